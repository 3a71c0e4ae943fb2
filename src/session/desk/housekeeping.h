#pragma once
// The one-second housekeeping clock of the main window without the window: the notice sound, the
// companion program's watchdog and the store-status countdown. The window's timer calls tick(); what
// the tick does goes through the hooks, so tests inject ticks and record the results.

#include "foundation/system/services.h"

#include <QString>

#include <functional>

namespace kv {

class HousekeepingTicker
{
public:
    // The actions are services: the main window installs them in housekeepingHooks() when it is made,
    // and one missing is reported when the tick asks for it. The three questions answer "no unread
    // notice", "second 0" and "not held" while unset.
    struct Hooks
    {
        std::function<bool()> hasUnreadNotices;                                      // gsl_Notice_No not empty
        kv::Hook<void(int)> playSound{"housekeeping.playSound"};                     // sound index
        kv::Hook<void()> refreshStoreStatus{"housekeeping.refreshStoreStatus"};      // the store-status list
        kv::Hook<void(const QString &)> showCountdown{"housekeeping.showCountdown"}; // "<n>초"
        kv::Hook<void()> companionWatchdog{"housekeeping.companionWatchdog"};        // every fifth tick
        std::function<int()> storeStatusGap;   // the store-status refresh second (0..9)
        std::function<bool()> storeStatusHeld; // the refresh is held back (picker open)
    };

    explicit HousekeepingTicker(Hooks hooks) : m_hooks(std::move(hooks)) {}

    // One second with the gap and hold-back from the hooks (0 and false when not given).
    void tick();
    // One second. storeGap is the refresh second (0..9), holdBack stops the refresh while the store
    // panel's picker is open.
    void tick(int storeGap, bool holdBack);

    // The tick counter, 1..60 after a tick (0 after the sixtieth).
    int tag() const { return m_tag; }

private:
    Hooks m_hooks;
    int m_tag = 0;
};

// The hooks the main window's TMR_CHK_PROCESS ticker uses; the notices, the store-status panel and the
// status bar fill in theirs.
HousekeepingTicker::Hooks &housekeepingHooks();

// Should the companion program be started? Only branch users who use the order-app link, when it is
// not running and it exists in the program folder.
bool companionWanted(const QString &trsAppUse, const QString &userTypeCd, bool running, bool fileExists);

inline constexpr const char *companionProgram = "TRANS_APP.exe";

} // namespace kv

#include "session/desk/housekeeping.h"

#include "foundation/system/services.h"
#include "session/messages/notices.h"

namespace kv {

HousekeepingTicker::Hooks &housekeepingHooks()
{
    // The notice reminder reads the notices' own alarm list unless a caller installs another.
    static HousekeepingTicker::Hooks h = [] {
        HousekeepingTicker::Hooks d;
        d.hasUnreadNotices = [] { return notices::hasUnconfirmedAlarms(); };
        return d;
    }();
    return h;
}

void HousekeepingTicker::tick()
{
    tick(m_hooks.storeStatusGap ? m_hooks.storeStatusGap() : 0, m_hooks.storeStatusHeld && m_hooks.storeStatusHeld());
}

void HousekeepingTicker::tick(int storeGap, bool holdBack)
{
    ++m_tag;
    if (m_tag % 3 == 0 && m_hooks.hasUnreadNotices && m_hooks.hasUnreadNotices())
        callService(m_hooks.playSound, "housekeeping.playSound", 0);
    if (m_tag % 5 == 0) {
        try {
            callService(m_hooks.companionWatchdog, "housekeeping.companionWatchdog");
        } catch (...) {
            // A failed start of the companion never stops the clock.
        }
    }
    const int b = m_tag % 10;
    const int a = storeGap;
    if (b != a) {
        callService(m_hooks.showCountdown, "housekeeping.showCountdown",
                    QString::number(b < a ? a - b : a - b + 10) + QStringLiteral("초"));
    } else if (!holdBack) {
        try {
            callService(m_hooks.refreshStoreStatus, "housekeeping.refreshStoreStatus");
        } catch (...) {
            // The next refresh comes ten seconds later.
        }
    }
    if (m_tag == 60)
        m_tag = 0;
}

bool companionWanted(const QString &trsAppUse, const QString &userTypeCd, bool running, bool fileExists)
{
    return trsAppUse == QLatin1String("1") && userTypeCd.startsWith(QLatin1Char('5')) && !running && fileExists;
}

} // namespace kv

#pragma once
// The money panel's reload on a click (the refresh picture or the balance panel itself). A click marks
// the panel and asks for one reload at the next tick; the panel stays marked for a second after the
// reload went out, and clicks meanwhile are ignored, so quick clicks run one reload. The window's timer
// (tmrCash) drives the ticks; its interval follows nextInterval().

#include "foundation/system/services.h"

#include <functional>

namespace kv {

class CashRefresh
{
public:
    enum class State
    {
        Idle,    // panel white, timer stopped
        Pending, // panel marked, the reload runs at the next tick
        Shown    // reload sent, panel still marked for a second
    };

    // The reload (queued on the connection; never waits for its reply) and the panel's mark.
    kv::Hook<void()> reload{"desk.reloadCash"};
    kv::Hook<void(bool marked)> mark{"desk.markCashPanel"};

    // A click: false when ignored (a reload is pending or the panel is still marked).
    bool click();
    // One tick of the timer; answers the interval to run the timer with next, 0 to stop it.
    int tick();

    State state() const { return m_state; }
    // The interval the timer runs with while the state lasts (0: stopped).
    int nextInterval() const;

private:
    State m_state = State::Idle;
};

} // namespace kv

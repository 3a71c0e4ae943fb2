/*
 * Runs the click-to-reload cycle as a small state machine: click() leaves Idle, and two ticks lead
 * through Pending and Shown back to it, each tick answering the interval until the next.
 */
#include "session/desk/cashrefresh.h"

#include "foundation/system/services.h"

namespace kv {

bool CashRefresh::click()
{
    if (m_state != State::Idle)
        return false;
    // The state changes before the hook runs, so a click arriving from inside the hook is already
    // ignored.
    m_state = State::Pending;
    callService(mark, "desk.markCashPanel", true);
    return true;
}

int CashRefresh::tick()
{
    switch (m_state) {
    case State::Pending:
        // The panel stays marked for a second even when the reload cannot go out.
        m_state = State::Shown;
        callService(reload, "desk.reloadCash");
        break;
    case State::Shown:
        m_state = State::Idle;
        callService(mark, "desk.markCashPanel", false);
        break;
    case State::Idle:
        break;
    }
    return nextInterval();
}

int CashRefresh::nextInterval() const
{
    switch (m_state) {
    case State::Pending:
        return 1;
    case State::Shown:
        return 1000;
    case State::Idle:
        break;
    }
    return 0;
}

} // namespace kv

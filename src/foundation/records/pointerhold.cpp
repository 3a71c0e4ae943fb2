/*
 * Pointer events and the timer both lead to update(), which works out the hold afresh, reports a
 * change through holdingChanged() and releases what waits. A refused mayMove() only notes that
 * something waits and since when, so released() comes from a later update(). A press runs out by
 * the clock alone, which is why the timer has to keep looking while a hold or a wait lasts.
 */
#include "foundation/records/pointerhold.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace kv {

namespace {

qint64 steadyMs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

PointerHold::PointerHold(QObject *parent) : PointerHold(Timing{}, steadyMs, parent)
{
}

PointerHold::PointerHold(Timing timing, std::function<qint64()> clock, QObject *parent)
    : QObject(parent), m_timing(timing), m_clock(std::move(clock))
{
    if (m_timing.tickMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_timing.tickMs);
        connect(m_timer, &QTimer::timeout, this, &PointerHold::tick);
    }
}

void PointerHold::pointerEntered()
{
    ++m_inside;
    update();
}

void PointerHold::pointerLeft()
{
    // Stops at 0, so a leave without its enter cannot cancel out the next enter.
    m_inside = std::max(0, m_inside - 1);
    update();
}

void PointerHold::pressed()
{
    m_pressUntil = m_clock() + m_timing.afterPressMs;
    m_pressed = true;
    update();
}

bool PointerHold::holding() const
{
    return m_inside > 0 || (m_pressed && m_clock() < m_pressUntil);
}

bool PointerHold::mayMove()
{
    if (!holding() || m_pass)
        return true;
    // Only the first refusal sets the time: with a bound of 5000, refusals at 1000 and 4000 are
    // both due at 6000.
    if (!m_waiting) {
        m_waiting = true;
        m_waitingSince = m_clock();
    }
    // Released by tick() or by a pointer event, never inside the change that asks.
    runTimer();
    return false;
}

void PointerHold::tick()
{
    // Cleared before update(), which may grant a new pass in this same tick.
    m_pass = false;
    update();
}

void PointerHold::update()
{
    const bool now = holding();
    if (!now)
        m_pressed = false;
    if (now != m_holding) {
        m_holding = now;
        emit holdingChanged(now);
    }
    if (m_waiting && (!now || m_clock() - m_waitingSince >= m_timing.boundMs))
        release();
    runTimer();
}

void PointerHold::runTimer()
{
    if (!m_timer)
        return;
    const bool needed = m_holding || m_waiting;
    if (needed && !m_timer->isActive())
        m_timer->start();
    else if (!needed)
        m_timer->stop();
}

void PointerHold::release()
{
    m_waiting = false;
    // Until the next tick, what waited goes through even while the hold holds (a bound that ran out).
    m_pass = holding();
    emit released();
}

} // namespace kv

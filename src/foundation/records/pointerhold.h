#pragma once
// What a poll may do to a grid or a card strip the user is pointing at. While the pointer rests on it,
// and for a moment after a press there (the release, the double-click and the menu that follow a press
// come within it, even when a menu has taken the pointer away), a change that would move rows under the
// pointer waits: a row's removal, a re-sort, a refilter, and a row inserted above others (it pushes the
// row under the pointer down, so it counts as a move). What moves no row may go on at once: a cell's new
// value, a row appended at the bottom. What waited applies together when the pointer has left and the
// moment after the press is over, or once the first of it has waited the bound, so that a board never
// shows a stale list for long; a bound that ran out while the pointer stays lets the next moves wait again.
//
// The class only decides when; a board keeps what waits (a queued batch, a filter to apply, a sort to
// redo) and applies it on released(). A board that cannot tell a change's moves from its cell changes
// before applying it (the order board's batches) lets the whole change wait. One hold may serve several
// views of a board: the pointer counts as resting while it is on any of them.
//
// No widgets: a view's pointer events reach it through PointerHoldFilter (widgets/pointerholdfilter.h).
// The clock and the tick are injectable (a timing without a tick interval starts no timer), so tests drive
// it without a window and without waiting.

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace kv {

// What an action says when the record it was started on (its press, its menu) left the list since:
// what names the record ("주문 107", "배송원 홍길동"). The action then sends nothing.
inline QString goneFromListText(const QString &what)
{
    return what + QStringLiteral("이(가) 목록에서 사라졌습니다.");
}

class PointerHold : public QObject
{
    Q_OBJECT
public:
    struct Timing
    {
        int afterPressMs = 1500; // the moment after a press that still holds
        int boundMs = 5000;      // the longest a move waits
        int tickMs = 250;        // how often the timer looks at the clock; 0: no timer (tick() by hand)
    };

    // The board's timing on the steady clock, ticked by its own timer.
    explicit PointerHold(QObject *parent = nullptr);
    // clock: milliseconds of a clock that never goes back.
    PointerHold(Timing timing, std::function<qint64()> clock, QObject *parent = nullptr);

    // The view's pointer events (a view that goes away while the pointer is on it counts as a leave).
    void pointerEntered();
    void pointerLeft();
    void pressed();

    // Whether moves wait now: the pointer rests on a view or a press was a moment ago.
    bool holding() const;
    // Asked by a change that moves rows: true when it may apply now. False: it waits, the board keeps it,
    // and released() tells when to apply it.
    bool mayMove();
    // Something waits for released().
    bool waiting() const { return m_waiting; }

    // Looks at the clock: the end of the moment after a press, the bound. The timer calls it while the
    // hold holds or something waits; tests call it after moving their clock. What a bound released goes
    // through until the next tick (the board applies it in a later turn of the event loop), then moves
    // wait again.
    void tick();

signals:
    // The hold started (true) or ended (false): a view that re-sorts by itself stops and starts doing so.
    void holdingChanged(bool holding);
    // What waited may apply now (the hold ended, or the bound ran out).
    void released();

private:
    void update();
    void release();
    void runTimer(); // runs the timer while it has something to look at

    Timing m_timing;
    std::function<qint64()> m_clock;
    QTimer *m_timer = nullptr;
    int m_inside = 0;
    qint64 m_pressUntil = 0;
    bool m_pressed = false; // a press's moment is counted
    bool m_holding = false; // as last told
    bool m_waiting = false;
    bool m_pass = false; // released by the bound: moves go through until the next tick
    qint64 m_waitingSince = 0;
};

} // namespace kv

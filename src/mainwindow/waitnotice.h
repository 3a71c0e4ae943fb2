#pragma once
// The user's view of a wait for the server (channel/serverwait.h): the busy cursor while it lasts and,
// once its notice is due, a small borderless window on top that names the wait, its time-out and the
// seconds gone. The notice takes no input and no focus; it sits centred over the window that was active
// when it appeared (the screen's centre without one). While the wait lasts the shown windows repaint
// every kRepaintMs, so that what a posted event changed meanwhile is on screen and the window is
// visibly alive.
// A message box always stands above the notice: while a box is open (one that came up during the wait,
// or a wait that began while a box was open, such as a reconnect behind a box) the notice stays hidden,
// and it comes back when the last box has gone and the wait still runs.

#include "channel/serverwait.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;

namespace kv {

class WidgetWaitPresenter : public WaitPresenter
{
public:
    WidgetWaitPresenter();
    ~WidgetWaitPresenter() override;
    WidgetWaitPresenter(const WidgetWaitPresenter &) = delete;
    WidgetWaitPresenter &operator=(const WidgetWaitPresenter &) = delete;

    static constexpr int kRepaintMs = 250;

    void begin(const QString &what, int timeoutMs) override;
    void tick(qint64 elapsedMs) override;
    void showNotice(const QString &text) override;
    void end() override;

    // The notice window (null before the first notice); tests read its text and visibility.
    QLabel *notice() const { return m_notice; }
    bool busy() const { return m_busy; }

    // Whether a message box is open now (one the notice gives way to).
    static bool messageBoxOpen();

private:
    class BoxWatch;
    // Shows or hides the notice: shown during a wait while it has a text and no box is open (`leavingBox`,
    // a box being hidden now, counts as gone).
    void placeNotice(const QObject *leavingBox = nullptr);

    std::unique_ptr<BoxWatch> m_boxWatch;
    QPointer<QLabel> m_notice;
    QString m_text; // the notice's text now; empty while none is due
    bool m_busy = false;
    qint64 m_repainted = -1; // elapsed time of the last repaint asked for, -1 none in this wait
};

} // namespace kv

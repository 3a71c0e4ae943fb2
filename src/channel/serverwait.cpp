#include "serverwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QThread>

#include <climits>

namespace kv {

ServiceRef<WaitPresenter> waitPresenter{"channel.waitPresenter"};

namespace {

struct WaitFrame
{
    QString what;
    int timeoutMs = 0;
    QElapsedTimer since;
};

// The running waits of the GUI thread, outermost first.
QList<WaitFrame> g_frames;
QElapsedTimer g_lastRound; // the end of the last event round
QString g_notice;          // the text the presenter shows
int g_rounds = 0;          // event rounds in progress (a posted event may start a wait of its own)
int g_pauses = 0;
bool g_shown = false; // the presenter heard begin() and not yet end()

bool onWaitThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool isHeldInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Held on the application while an event round of a wait runs. The window system's input stays queued
// through the round's flags; what reaches an object anyway (an input event posted or sent to it) is
// dropped, and the window manager's close request is declined: the window that waits must stay. A modal
// box that a posted event opens runs an event loop of its own, one level deeper: its input passes.
class WaitInputHold : public QObject
{
public:
    WaitInputHold() : m_level(QThread::currentThread()->loopLevel()) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (QThread::currentThread()->loopLevel() != m_level)
            return QObject::eventFilter(watched, event);
        if (isHeldInput(event->type())) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_level;
};

void beginShowingWait()
{
    if (g_shown || g_pauses > 0 || g_frames.isEmpty() || !waitPresenter)
        return;
    // The wait shown is the outermost one: what an inner wait (a reconnection inside a request) takes comes
    // out of its time-out, so that is the longest the user can be kept waiting.
    const WaitFrame &outer = g_frames.constFirst();
    g_shown = true;
    g_notice.clear();
    waitPresenter->begin(outer.what, outer.timeoutMs);
}

void endShowingWait()
{
    if (!g_shown)
        return;
    g_shown = false;
    g_notice.clear();
    if (waitPresenter)
        waitPresenter->end();
}

void updateWaitNotice()
{
    if (!g_shown || g_frames.isEmpty())
        return;
    QString text;
    if (g_frames.constFirst().since.elapsed() >= kWaitNoticeAfterMs) {
        const WaitFrame &top = g_frames.constLast();
        text = waitNoticeText(top.what, top.timeoutMs, top.since.elapsed());
    }
    if (text == g_notice)
        return;
    g_notice = text;
    if (waitPresenter)
        waitPresenter->showNotice(text);
}

} // namespace

QString waitingForReplyText()
{
    return QStringLiteral("서버의 응답을 기다리는 중입니다");
}

QString waitingForConnectText()
{
    return QStringLiteral("서버에 연결하는 중입니다");
}

QString waitingForKeysText()
{
    return QStringLiteral("서버와 보안 연결을 맺는 중입니다");
}

QString waitingForFinderText()
{
    return QStringLiteral("서버의 주소를 찾는 중입니다");
}

QString waitNoticeText(const QString &what, int timeoutMs, qint64 elapsedMs)
{
    const int seconds = int((qMax(0, timeoutMs) + 999) / 1000);
    QString text = what + QStringLiteral(" (최대 %1초").arg(seconds);
    if (elapsedMs >= 1000)
        text += QStringLiteral(", %1초 경과").arg(elapsedMs / 1000);
    return text + QLatin1Char(')');
}

ServerWait::ServerWait(const QString &what, int timeoutMs)
{
    if (!onWaitThread())
        return;
    m_counted = true;
    WaitFrame frame;
    frame.what = what;
    frame.timeoutMs = timeoutMs;
    frame.since.start();
    if (g_frames.isEmpty())
        g_lastRound.start();
    g_frames.append(frame);
    if (g_shown && waitPresenter)
        updateWaitNotice();
}

ServerWait::~ServerWait()
{
    if (!m_counted)
        return;
    g_frames.removeLast();
    if (g_frames.isEmpty())
        endShowingWait();
    else
        updateWaitNotice();
}

ServerWaitPause::ServerWaitPause()
{
    if (!serverWaitRunning())
        return;
    m_paused = true;
    ++g_pauses;
    endShowingWait();
}

ServerWaitPause::~ServerWaitPause()
{
    if (!m_paused)
        return;
    --g_pauses;
    // Shown again with the next event round, if the wait goes on that long.
}

bool serverWaitRunning()
{
    return onWaitThread() && !g_frames.isEmpty();
}

bool insideServerWait()
{
    return onWaitThread() && g_rounds > 0;
}

void processWaitEvents()
{
    if (!serverWaitRunning())
        return;
    beginShowingWait();
    updateWaitNotice();
    if (g_shown && waitPresenter)
        waitPresenter->tick(g_frames.constFirst().since.elapsed());
    WaitInputHold hold;
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(&hold);
    ++g_rounds;
    struct RoundEnd
    {
        QCoreApplication *app;
        WaitInputHold *hold;
        ~RoundEnd()
        {
            --g_rounds;
            app->removeEventFilter(hold);
            g_lastRound.start();
        }
    } roundEnd{app, &hold};
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

void breatheDuringWait()
{
    if (serverWaitRunning() && (!g_lastRound.isValid() || g_lastRound.elapsed() >= kWaitSliceMs))
        processWaitEvents();
}

bool waitInSlices(QDeadlineTimer deadline, const std::function<bool(int ms)> &waitSlice)
{
    for (;;) {
        const bool sliced = serverWaitRunning();
        int ms = -1; // for ever
        if (!deadline.isForever())
            ms = int(qBound(qint64(0), deadline.remainingTime(), qint64(INT_MAX)));
        if (sliced)
            ms = ms < 0 ? kWaitSliceMs : qMin(ms, kWaitSliceMs);
        if (waitSlice(ms))
            return true;
        if (deadline.hasExpired())
            return false;
        if (sliced)
            processWaitEvents();
    }
}

} // namespace kv

// A blocking request against a slow test server: the window keeps painting and posted events run while it
// waits, while user input, timers, the request queue and any second request wait for it; the presenter
// shows the wait (the notice only after a second) and is out of the way of a box.

#include "../channel_testbed.h"
#include "channel/outcome.h"
#include "channel/requestqueue.h"
#include "channel/servercall.h"
#include "channel/serverwait.h"
#include "msgboxanswerer.h"
#include "testenv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

using kv::test::ChannelTestbed;
using kv::test::MsgBoxAnswerer;

namespace {

const QString kSep = QStringLiteral("\u2502");
const QString kSlow = QStringLiteral("TS_SLOW");

// The scripted reply of the waiting request: code "1" and the value "v" after ms.
kvts::Reply slowReply(int ms)
{
    kvts::Reply r;
    r.delay(ms);
    const kvts::Reply answer = kvts::Reply::result(QStringLiteral("1"), QString(), QStringLiteral("v"));
    for (const kvts::Reply::Step &s : answer.steps())
        r.append(s);
    return r;
}

// The value of the slow request's reply ("v"), or what came instead.
QString callSlow(int timeoutMs = 5000)
{
    QString result;
    proc_ServerCall(go_TcpClient, kSlow, QStringLiteral("ADM1"), kSep, QString(), QString(), timeoutMs, result);
    return kv::ServerReply::parse(result).val();
}

class Target : public QWidget
{
public:
    Target()
    {
        resize(120, 80);
        setFocusPolicy(Qt::StrongFocus);
    }
    int paints = 0;
    int inputs = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
    void mousePressEvent(QMouseEvent *) override { ++inputs; }
    void mouseReleaseEvent(QMouseEvent *) override { ++inputs; }
    void keyPressEvent(QKeyEvent *) override { ++inputs; }
};

// Runs while the wait runs: each event round delivers it once (it posts itself again), and asks the
// target to paint.
class Ticker : public QObject
{
public:
    explicit Ticker(QWidget *target) : m_target(target) {}
    int ticks = 0;
    bool running = true;
    void post()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!running)
                    return;
                ++ticks;
                m_target->update();
                post();
            },
            Qt::QueuedConnection);
    }

private:
    QWidget *m_target;
};

struct PresenterCall
{
    QString kind; // begin, notice, end
    QString text;
    int timeoutMs = 0;
    qint64 atMs = 0;
    int boxes = 0; // boxes shown by then
};

class RecordingPresenter : public kv::WaitPresenter
{
public:
    RecordingPresenter()
    {
        clock.start();
        kv::waitPresenter = this;
    }
    ~RecordingPresenter() override { kv::waitPresenter = nullptr; }
    void begin(const QString &what, int timeoutMs) override { add(QStringLiteral("begin"), what, timeoutMs); }
    void tick(qint64 elapsedMs) override
    {
        ++ticks;
        lastTickMs = elapsedMs;
    }
    void showNotice(const QString &text) override { add(QStringLiteral("notice"), text, 0); }
    void end() override { add(QStringLiteral("end"), QString(), 0); }

    QStringList kinds() const
    {
        QStringList out;
        for (const PresenterCall &c : calls)
            out << c.kind;
        return out;
    }
    QStringList notices() const
    {
        QStringList out;
        for (const PresenterCall &c : calls)
            if (c.kind == QLatin1String("notice") && !c.text.isEmpty())
                out << c.text;
        return out;
    }
    QString report() const
    {
        QStringList out;
        for (const PresenterCall &c : calls)
            out << QStringLiteral("%1 %2 [%3] %4 ms").arg(c.kind, c.text).arg(c.timeoutMs).arg(c.atMs);
        return out.join(QLatin1Char('\n'));
    }

    QElapsedTimer clock;
    QList<PresenterCall> calls;
    int ticks = 0;
    qint64 lastTickMs = -1;

private:
    void add(const QString &kind, const QString &text, int timeoutMs)
    {
        calls.append({kind, text, timeoutMs, clock.elapsed(), int(kv::MsgBoxSeam::shown().size())});
    }
};

} // namespace

class TstServerWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The notice names the wait and its time-out in whole seconds, and the seconds gone from the first.
    void noticeText_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("just begun") << 30000 << qint64(0)
                                    << QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 30초)");
        QTest::newRow("under a second") << 30000 << qint64(999)
                                        << QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 30초)");
        QTest::newRow("one second") << 30000 << qint64(1000)
                                    << QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 30초, 1초 경과)");
        QTest::newRow("part second rounds up")
            << 2500 << qint64(12999) << QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 3초, 12초 경과)");
    }
    void noticeText()
    {
        QFETCH(int, timeoutMs);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(kv::waitNoticeText(kv::waitingForReplyText(), timeoutMs, elapsedMs), text);
    }

    // While the reply is on its way the window paints and posted events run; a click or a key sent to the
    // window meanwhile reaches nothing, the window manager's close request is declined, and timers wait
    // for the end of the request.
    void windowPaintsWhileInputWaits()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        Target target;
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        Ticker ticker(&target);
        int timerShots = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++timerShots; });
        timer.start(5);
        bool closeAccepted = false;
        QMetaObject::invokeMethod(
            &target,
            [&] {
                QTest::mouseClick(&target, Qt::LeftButton);
                QTest::keyClick(&target, Qt::Key_A);
                QCoreApplication::postEvent(&target,
                                            new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close); // as the window system sends it
                QCoreApplication::instance()->notify(&target, &close);
                closeAccepted = close.isAccepted();
            },
            Qt::QueuedConnection);
        ticker.post();
        const int paintsBefore = target.paints;
        bed.server.scriptReply(kSlow, slowReply(800));

        QElapsedTimer took;
        took.start();
        QCOMPARE(callSlow(), QStringLiteral("v"));
        const int ticks = ticker.ticks;
        const int paints = target.paints - paintsBefore;
        const int shotsDuring = timerShots;
        const int inputsDuring = target.inputs;
        ticker.running = false;

        QVERIFY2(took.elapsed() >= 700, qPrintable(QString::number(took.elapsed())));
        // A round every slice: far more than the few a frozen window would get.
        QVERIFY2(ticks >= 8, qPrintable(QString::number(ticks)));
        QVERIFY2(paints >= 5, qPrintable(QString::number(paints)));
        QCOMPARE(shotsDuring, 0);
        QCOMPARE(inputsDuring, 0);
        QVERIFY(!closeAccepted);
        QVERIFY(target.isVisible());
        // Afterwards the timers run again; what was dropped stays dropped.
        QTRY_VERIFY(timerShots > 0);
        QTest::qWait(20);
        QCOMPARE(target.inputs, 0);
    }

    // A load queued while the blocking request waits goes out after its reply, never beside it.
    void queueWaitsForTheBlockingRequest()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        const QString queued = QStringLiteral("TS_QUEUED");
        bed.server.scriptReply(queued, kvts::Reply::result(QStringLiteral("1"), QString(), QStringLiteral("q")));
        bed.server.scriptReply(kSlow, slowReply(500));
        int heard = 0;
        bool okHeard = false;
        int sentDuringWait = -1;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                kv::QueuedCall call;
                call.proc = queued;
                call.callType = QStringLiteral("ADM1");
                call.params = [] { return kSep; };
                call.paged = false;
                kv::queueServerCall(call, nullptr, [&](const QList<QByteArray> &, bool ok) {
                    ++heard;
                    okHeard = ok;
                });
            },
            Qt::QueuedConnection);
        // A second posted event, behind the queue's: by then the queue has had its chance to send.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [&] { sentDuringWait = int(bed.server.requests(queued).size()); },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        QCOMPARE(callSlow(), QStringLiteral("v"));
        QCOMPARE(sentDuringWait, 0);
        QCOMPARE(bed.server.requests(queued).size(), 0);
        QTRY_COMPARE(heard, 1);
        QVERIFY(okHeard);
        const QList<kvts::Request> all = bed.server.requests();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).procedure, kSlow);
        QCOMPARE(all.at(1).procedure, queued);
        QVERIFY(bed.server.protocolErrors().isEmpty());
    }

    // Whatever a posted event starts while a request waits stays off the wire: a user's request is
    // refused unsent (its outcome says so), a list is not read, the connection is neither rebuilt nor
    // a new one opened. The waiting request gets its own reply.
    void secondRequestInsideTheWaitIsNotSent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("user's request") << QStringLiteral("outcome") << QStringLiteral("TS_NESTED Waiting Not Send 1");
        QTest::newRow("list") << QStringLiteral("pages") << QStringLiteral("TS_NESTED Waiting Not Send 2");
        QTest::newRow("reconnect") << QStringLiteral("reconnect") << QStringLiteral("Socket Reconnect Busy : nested");
        QTest::newRow("own connection") << QStringLiteral("once") << QStringLiteral("TS_NESTED Waiting Not Send 1");
    }
    void secondRequestInsideTheWaitIsNotSent()
    {
        QFETCH(QString, how);
        QFETCH(QString, logLine);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        const QString nested = QStringLiteral("TS_NESTED");
        bed.server.scriptReply(kSlow, slowReply(400));
        bool ran = false;
        kv::Outcome outcome;
        QList<QByteArray> pages{QByteArray("stale")};
        QString once = QStringLiteral("stale");
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                ran = true;
                if (how == QLatin1String("outcome"))
                    outcome = kv::callForOutcome(go_TcpClient, nested, QStringLiteral("ADM1"), kSep, 3000);
                else if (how == QLatin1String("pages"))
                    pages = kv::serverCallPages(go_TcpClient, nested, QStringLiteral("ADM1"), kSep,
                                                QStringLiteral("100"), 3000);
                else if (how == QLatin1String("reconnect"))
                    proc_ReconnectServer(go_TcpClient, QStringLiteral("nested"));
                else
                    proc_ServerCallOnce(nested, QStringLiteral("ADM1"), kSep, 0, once);
            },
            Qt::QueuedConnection);
        QCOMPARE(callSlow(), QStringLiteral("v"));
        QVERIFY(ran);
        QVERIFY2(bed.logged(logLine), qPrintable(bed.logLines().join('\n')));
        QCOMPARE(bed.server.requests(nested).size(), 0);
        QCOMPARE(bed.server.requests().size(), 1);
        QCOMPARE(bed.server.acceptedConnections(), 1);
        QVERIFY(bed.server.protocolErrors().isEmpty());
        QVERIFY(gb_Connected);
        if (how == QLatin1String("outcome")) {
            QVERIFY(outcome.refused());
            QVERIFY(!outcome.sent);
            QCOMPARE(outcome.why, QStringLiteral("another request waits for its reply"));
            QVERIFY(!outcome.userText().isEmpty());
        } else if (how == QLatin1String("pages")) {
            QVERIFY(pages.isEmpty());
        } else if (how == QLatin1String("once")) {
            QVERIFY(once.isEmpty());
        }
        // Once the wait is over the same request goes out as usual.
        const kv::Outcome after = kv::callForOutcome(go_TcpClient, nested, QStringLiteral("ADM1"), kSep, 3000);
        QVERIFY(after.sent);
        QCOMPARE(bed.server.requests(nested).size(), 1);
    }

    // The presenter hears of a wait that lasts: begin with the first event round, the notice from the
    // first second on (naming the wait, its time-out and the seconds gone), end when the reply is in. A
    // reply that comes at once shows nothing.
    void presenterShowsTheWait_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("begins");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("at once") << 0 << false << QStringList();
        QTest::newRow("under a second") << 400 << true << QStringList();
        QTest::newRow("over a second") << 2300 << true
                                       << QStringList{
                                              QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 5초, 1초 경과)"),
                                              QStringLiteral("서버의 응답을 기다리는 중입니다 (최대 5초, 2초 경과)")};
    }
    // Waits nest (a request that reconnects first): the presenter hears the outermost wait's time-out, the
    // longest the user can be kept waiting, even when the first event round comes inside the inner wait and
    // after a box paused it; the notice names the inner wait that runs.
    void presenterHearsTheOutermostTimeOut()
    {
        RecordingPresenter presenter;
        {
            const kv::ServerWait request(kv::waitingForReplyText(), 30000);
            {
                const kv::ServerWait connect(kv::waitingForConnectText(), 10000);
                kv::processWaitEvents();
                {
                    const kv::ServerWaitPause box;
                }
                QElapsedTimer clock;
                clock.start();
                while (clock.elapsed() < kv::kWaitNoticeAfterMs + 100)
                    kv::processWaitEvents();
            }
        }
        const QString report = presenter.report();
        QStringList begins;
        for (const PresenterCall &c : std::as_const(presenter.calls))
            if (c.kind == QLatin1String("begin"))
                begins << QStringLiteral("%1 %2").arg(c.text).arg(c.timeoutMs);
        const QString outer = QStringLiteral("%1 30000").arg(kv::waitingForReplyText());
        QCOMPARE(begins, QStringList({outer, outer}));
        QVERIFY2(presenter.notices().contains(QStringLiteral("서버에 연결하는 중입니다 (최대 10초, 1초 경과)")),
                 qPrintable(report));
        QCOMPARE(presenter.calls.constLast().kind, QStringLiteral("end"));
    }
    void presenterShowsTheWait()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, begins);
        QFETCH(QStringList, notices);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        RecordingPresenter presenter;
        bed.server.scriptReply(kSlow, slowReply(delayMs));
        presenter.clock.restart();
        QCOMPARE(callSlow(5000), QStringLiteral("v"));
        const QString report = presenter.report();
        if (!begins) {
            QVERIFY2(presenter.calls.isEmpty(), qPrintable(report));
            return;
        }
        QVERIFY2(presenter.calls.size() >= 2, qPrintable(report));
        QCOMPARE(presenter.calls.constFirst().kind, QStringLiteral("begin"));
        QCOMPARE(presenter.calls.constFirst().text, kv::waitingForReplyText());
        QCOMPARE(presenter.calls.constFirst().timeoutMs, 5000);
        QCOMPARE(presenter.calls.constLast().kind, QStringLiteral("end"));
        QCOMPARE(presenter.kinds().count(QStringLiteral("begin")), 1);
        QCOMPARE(presenter.kinds().count(QStringLiteral("end")), 1);
        QCOMPARE(presenter.notices(), notices);
        // A tick every round: the windows may repaint all along.
        QVERIFY2(presenter.ticks >= delayMs / (2 * kv::kWaitSliceMs), qPrintable(QString::number(presenter.ticks)));
        QVERIFY(presenter.lastTickMs <= delayMs + 200);
        for (const PresenterCall &c : std::as_const(presenter.calls))
            if (c.kind == QLatin1String("notice") && !c.text.isEmpty())
                QVERIFY2(c.atMs >= kv::kWaitNoticeAfterMs, qPrintable(report));
        // No wait is left running: the next quick request shows nothing.
        presenter.calls.clear();
        bed.server.scriptReply(kSlow, slowReply(0));
        QCOMPARE(callSlow(), QStringLiteral("v"));
        QVERIFY2(presenter.calls.isEmpty(), qPrintable(presenter.report()));
    }

    // The connect routine waits the same way through a silent key exchange: the window paints, the notice
    // names the key exchange, and the failure box is shown with the wait out of the way.
    void connectWaitsAndStepsAsideForItsBox()
    {
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        boxes.ok();
        kv::channelTimings().keyTries = 3;
        bed.server.scriptKeyFault(kvts::KeyFault::of(kvts::KeyFault::SilentKeyRequest), -1);
        RecordingPresenter presenter;
        Target target;
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        Ticker ticker(&target);
        ticker.post();
        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(!func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000));
        ticker.running = false;
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY2(ticker.ticks >= 10, qPrintable(QString::number(ticker.ticks)));
        const QString report = presenter.report();
        QVERIFY2(!presenter.calls.isEmpty(), qPrintable(report));
        QCOMPARE(presenter.calls.constFirst().text, kv::waitingForConnectText());
        QVERIFY2(presenter.notices().contains(QStringLiteral("서버와 보안 연결을 맺는 중입니다 (최대 1초)")),
                 qPrintable(report));
        // Every stretch the wait was shown began and ended with the same boxes on screen.
        int shownSince = -1;
        for (const PresenterCall &c : std::as_const(presenter.calls)) {
            if (c.kind == QLatin1String("begin"))
                shownSince = c.boxes;
            else if (c.kind == QLatin1String("end"))
                QVERIFY2(c.boxes == shownSince, qPrintable(report));
        }
        QCOMPARE(presenter.calls.constLast().kind, QStringLiteral("end"));
    }
};

QTEST_MAIN(TstServerWait)
#include "tst_serverwait.moc"

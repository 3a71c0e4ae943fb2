// The non-blocking paged request against the local test server: the event loop keeps running while the
// server takes its time, one request owns the connection at a time, a blocking request waits for the
// one in flight, and a reply that never comes ends the request and marks the connection down.

#include "asynccallpeer.h"
#include "channel/asynccall.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using kv::test::ChannelTestbed;

namespace {

QJsonObject page(const QString &val)
{
    QJsonObject o = kvts::result(QStringLiteral("1"), QString(), val);
    o.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({{val, QStringLiteral("x")}}));
    return o;
}

// A procedure answering these pages (a handler, so that scripted faults play around it).
void servePages(ChannelTestbed &bed, const QString &proc, const QStringList &vals)
{
    bed.server.addProcedure(proc, QString(), [vals](const kvts::Request &, kvts::Dataset &) {
        QList<QJsonObject> pages;
        for (const QString &v : vals)
            pages << page(v);
        return kvts::Reply::pages(pages);
    });
}

} // namespace

namespace {

struct Outcome
{
    bool done = false;
    bool ok = false;
    QList<QByteArray> pages;
};

kv::AsyncServerCall *start(const QString &proc, Outcome &out, int timeoutMs = 5000)
{
    auto *call = kv::AsyncServerCallTestPeer::startPages(proc, timeoutMs);
    QObject::connect(call, &kv::AsyncServerCall::finished, call, [&out](const QList<QByteArray> &pages, bool ok) {
        out.done = true;
        out.ok = ok;
        out.pages = pages;
    });
    return call;
}

// A blocking request of TS_SYNC as a user's request sends it, beside whatever is in flight: how it went, its
// reply and how long the user waited.
struct Blocking
{
    kv::CallSent how = kv::CallSent::NoConnection;
    QString result;
    qint64 waitedMs = 0;
};

Blocking blockingSync(int timeoutMs)
{
    Blocking b;
    QElapsedTimer clock;
    clock.start();
    b.how = kv::serverCallSent(go_TcpClient, QStringLiteral("TS_SYNC"), QStringLiteral("X"), QStringLiteral("\u2502"),
                               timeoutMs, b.result, {}, {});
    b.waitedMs = clock.elapsed();
    return b;
}

// The next request on the persistent connection gets its own reply, not a late one, over newConnections
// connections more than before.
void nextRequestGetsItsOwnReply(ChannelTestbed &bed, int newConnections)
{
    const int before = bed.server.acceptedConnections();
    bed.server.scriptReply(QStringLiteral("TS_NEXT"), kvts::Reply::result("1", "", "next"));
    QString result;
    proc_ServerCall(go_TcpClient, QStringLiteral("TS_NEXT"), QStringLiteral("X"), QStringLiteral("\u2502"), {}, {},
                    3000, result);
    QCOMPARE(kv::ServerReply::parse(result).val(), QStringLiteral("next"));
    QVERIFY(gb_Connected);
    QCOMPARE(bed.server.acceptedConnections(), before + newConnections);
}

} // namespace

class TstAsyncCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void eventLoopRunsWhileReplyIsDelayed()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        servePages(bed, QStringLiteral("TS_SLOW"), {QStringLiteral("p1"), QStringLiteral("p2")});
        bed.server.scriptFault(QStringLiteral("TS_SLOW"), kvts::Fault::delay(2000));
        int beats = 0;
        QTimer beat;
        connect(&beat, &QTimer::timeout, this, [&beats] { ++beats; });
        beat.start(50);
        Outcome out;
        QElapsedTimer clock;
        clock.start();
        auto *call = start(QStringLiteral("TS_SLOW"), out);
        QVERIFY(call->wasSent());
        QVERIFY(clock.elapsed() < 500); // the send returned at once
        QTRY_VERIFY_WITH_TIMEOUT(out.done, 6000);
        QVERIFY(clock.elapsed() >= 1900);
        QVERIFY2(beats >= 25, qPrintable(QString::number(beats))); // ~40 beats in 2 s
        QVERIFY(out.ok);
        QCOMPARE(out.pages.size(), 2);
        QCOMPARE(kv::ServerReply::parse(out.pages.at(1)).val(), QStringLiteral("p2"));
        QVERIFY(gb_Connected);
        QVERIFY(gb_SendFree);
        QVERIFY(!go_TcpClient->requestPending());
    }

    void oneRequestInFlight()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        bed.server.scriptFault(QStringLiteral("TS_A"), kvts::Fault::delay(300));
        Outcome a, b, c;
        start(QStringLiteral("TS_A"), a);
        auto *second = start(QStringLiteral("TS_B"), b);
        QVERIFY(!second->wasSent());
        QTRY_VERIFY(a.done && b.done);
        QVERIFY(a.ok);
        QVERIFY(!b.ok);
        QVERIFY(bed.server.requests(QStringLiteral("TS_B")).isEmpty());
        QVERIFY(bed.logged(QStringLiteral("TS_B Busy Not Send 2")));
        QVERIFY(gb_Connected); // refusing a second request says nothing about the connection
        start(QStringLiteral("TS_B"), c);
        QTRY_VERIFY(c.done);
        QVERIFY(c.ok);
    }

    // A blocking request started while a non-blocking one waits reads that reply first, within its
    // own time-out; each gets its own reply.
    void blockingRequestWaitsForTheOneInFlight()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        servePages(bed, QStringLiteral("TS_ASYNC"), {QStringLiteral("async")});
        bed.server.scriptFault(QStringLiteral("TS_ASYNC"), kvts::Fault::delay(400));
        bed.server.scriptReply(QStringLiteral("TS_SYNC"), kvts::Reply::result("1", "", "sync"));
        Outcome a;
        start(QStringLiteral("TS_ASYNC"), a);
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("TS_SYNC"), QStringLiteral("X"), QStringLiteral("\u2502"), {}, {},
                        3000, result);
        QCOMPARE(kv::ServerReply::parse(result).val(), QStringLiteral("sync"));
        QVERIFY(!a.done); // heard of through the event loop only
        QTRY_VERIFY(a.done);
        QVERIFY(a.ok);
        QCOMPARE(kv::ServerReply::parse(a.pages.value(0)).val(), QStringLiteral("async"));
        QVERIFY(gb_Connected);
    }

    // The wait for the request in flight comes out of the blocking request's own time-out: the user waits
    // at most that time-out in all (the one the wait sign names). Too little left and the request is not
    // written at all, so its outcome is "not sent", not a lost reply.
    void blockingRequestKeepsItsOwnTimeOutInAll_data()
    {
        QTest::addColumn<int>("inFlightMs");
        QTest::addColumn<bool>("sent");
        QTest::newRow("time left: sent, and lost within the time-out") << 500 << true;
        QTest::newRow("too little left: not sent") << 1400 << false;
    }
    void blockingRequestKeepsItsOwnTimeOutInAll()
    {
        QFETCH(int, inFlightMs);
        QFETCH(bool, sent);
        constexpr int timeoutMs = 1500;
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        servePages(bed, QStringLiteral("TS_ASYNC"), {QStringLiteral("async")});
        bed.server.scriptFault(QStringLiteral("TS_ASYNC"), kvts::Fault::delay(inFlightMs));
        servePages(bed, QStringLiteral("TS_SYNC"), {QStringLiteral("sync")});
        bed.server.scriptFault(QStringLiteral("TS_SYNC"), kvts::Fault{kvts::Fault::Silence, 0, 0});
        Outcome a;
        start(QStringLiteral("TS_ASYNC"), a);
        const Blocking call = blockingSync(timeoutMs);
        const kv::CallSent how = call.how;
        const QString &result = call.result;
        const qint64 waited = call.waitedMs;
        QVERIFY2(waited < timeoutMs + 300, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
        QCOMPARE(how == kv::CallSent::Written, sent);
        QCOMPARE(bed.server.requests(QStringLiteral("TS_SYNC")).size(), sent ? 1 : 0);
        if (sent)
            QVERIFY2(kv::Outcome::fromReply(result).unknown(), qPrintable(result));
        else
            QVERIFY(result.isEmpty());
        QTRY_VERIFY(a.done);
        QVERIFY(a.ok); // the request in flight got its own reply
        if (!sent) {
            QVERIFY(bed.logged(QStringLiteral("TS_SYNC Busy Not Send (time-out spent waiting) 1")));
            QVERIFY(gb_SendFree); // the flag it took is given back
        }
    }

    // A reply in flight that the server went silent on is given up at its own time-out, not held for the
    // whole of the blocking request's: the blocking request then goes over a rebuilt connection and gets its
    // own reply, and the user waited about the time the lost reply had left.
    void blockingRequestGivesUpALostReplyAtItsOwnTimeOut()
    {
        constexpr int inFlightTimeoutMs = 400;
        constexpr int timeoutMs = 4000;
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        servePages(bed, QStringLiteral("TS_LOST"), {QStringLiteral("lost")});
        bed.server.scriptFault(QStringLiteral("TS_LOST"), kvts::Fault{kvts::Fault::Silence, 0, 0});
        bed.server.scriptReply(QStringLiteral("TS_SYNC"), kvts::Reply::result("1", "", "sync"));
        Outcome a;
        start(QStringLiteral("TS_LOST"), a, inFlightTimeoutMs);
        const int before = bed.server.acceptedConnections();
        const Blocking call = blockingSync(timeoutMs);
        const kv::CallSent how = call.how;
        const QString &result = call.result;
        const qint64 waited = call.waitedMs;
        QCOMPARE(how, kv::CallSent::Written);
        QCOMPARE(kv::ServerReply::parse(result).val(), QStringLiteral("sync"));
        QVERIFY2(waited < inFlightTimeoutMs + 1500, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
        QCOMPARE(bed.server.acceptedConnections(), before + 1);
        QTRY_VERIFY(a.done);
        QVERIFY(!a.ok); // the lost reply is told to its own receiver as lost
        QVERIFY(a.pages.isEmpty());
        QVERIFY(gb_Connected);
    }

    void timeOutMarksConnectionDown_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("silence") << int(kvts::Fault::Silence);
        QTest::newRow("half a frame") << int(kvts::Fault::DropMidReply);
    }
    void timeOutMarksConnectionDown()
    {
        QFETCH(int, fault);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        servePages(bed, QStringLiteral("TS_LOST"), {QStringLiteral("1"), QStringLiteral("2")});
        bed.server.scriptFault(QStringLiteral("TS_LOST"), kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        Outcome out;
        QElapsedTimer clock;
        clock.start();
        start(QStringLiteral("TS_LOST"), out, 300);
        QTRY_VERIFY_WITH_TIMEOUT(out.done, 3000);
        QVERIFY(clock.elapsed() < 2500);
        QVERIFY(!out.ok);
        QVERIFY(out.pages.isEmpty()); // half a reply is no reply
        QVERIFY(!gb_Connected);
        QVERIFY(gb_SendFree);
        QVERIFY(bed.loggedStarting(QStringLiteral("TS_LOST Send Except 2 ")));
        // The next request rebuilds the connection and gets its own reply, not the late one.
        nextRequestGetsItsOwnReply(bed, 1);
    }

    // A one-shot call (the admin button's login check) goes over a connection of its own and leaves the
    // persistent one as it found it. One marked down after a time-out, its socket still open with the late
    // reply on its way, stays down: the next request rebuilds it and gets its own reply, not the late one.
    // A live one stays up and carries the next request.
    void oneShotCallLeavesThePersistentConnectionAsItWas_data()
    {
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("down after a time-out") << true;
        QTest::newRow("live") << false;
    }
    void oneShotCallLeavesThePersistentConnectionAsItWas()
    {
        QFETCH(bool, timedOut);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        if (timedOut) {
            servePages(bed, QStringLiteral("TS_LATE"), {QStringLiteral("late")});
            bed.server.scriptFault(QStringLiteral("TS_LATE"), kvts::Fault::delay(900));
            Outcome out;
            start(QStringLiteral("TS_LATE"), out, 300);
            QTRY_VERIFY_WITH_TIMEOUT(out.done, 3000);
            QVERIFY(!out.ok);
            QVERIFY(!gb_Connected);
        }
        bed.server.scriptReply(kLoginProc, kvts::Reply::result("1", "", "login"));
        QString once;
        QCOMPARE(kv::serverCallOnceSent(kLoginProc, QStringLiteral("SLG1"), QStringLiteral("id\u2502pw\u2502"), once),
                 kv::CallSent::Written);
        QCOMPARE(kv::ServerReply::parse(once).val(), QStringLiteral("login"));
        QCOMPARE(gb_Connected, !timedOut);

        nextRequestGetsItsOwnReply(bed, timedOut ? 1 : 0);
    }

    void notConnectedIsReportedThroughTheLoop()
    {
        ChannelTestbed bed;
        Outcome out;
        auto *call = start(QStringLiteral("TS_X"), out); // go_TcpClient is null
        QVERIFY(!call->wasSent());
        QVERIFY(!out.done);
        QTRY_VERIFY(out.done);
        QVERIFY(!out.ok);
    }
};

QTEST_MAIN(TstAsyncCall)
#include "tst_asynccall.moc"

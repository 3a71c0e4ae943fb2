// The connection's request queue against the local test server: first in, first out, one request on the
// wire, a waiting load of a kind not queued twice, parameters read as the request goes out, a blocking
// request served between the one on the wire and the rest, a lost reply that frees the queue, and a
// disconnect that fails what waits exactly once.

#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using kv::test::ChannelTestbed;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// What one queued call's receiver heard.
struct Heard
{
    int calls = 0;
    bool ok = false;
    QString val; // OUT_VAL of the first page
};

// Answers every request of proc with its first value as OUT_VAL, so replies can be told apart.
void echo(ChannelTestbed &bed, const QString &proc)
{
    bed.server.addProcedure(proc, QString(), [](const kvts::Request &req, kvts::Dataset &) {
        return kvts::Reply::single(kvts::result(QStringLiteral("1"), QString(), req.value(0)));
    });
}

kv::QueuedCall call(const QString &proc, const QString &kind, std::function<QString()> params, int timeoutMs = 3000)
{
    kv::QueuedCall c;
    c.proc = proc;
    c.callType = s("ADM10");
    c.kind = kind;
    c.params = std::move(params);
    c.timeoutMs = timeoutMs;
    return c;
}

kv::QueuedDone record(Heard &h)
{
    return [&h](const QList<QByteArray> &pages, bool ok) {
        ++h.calls;
        h.ok = ok;
        h.val = pages.isEmpty() ? QString() : kv::ServerReply::parse(pages.first()).val();
    };
}

QStringList procsReceived(const ChannelTestbed &bed)
{
    QStringList out;
    for (const kvts::Request &r : bed.server.requests())
        out << r.procedure + QLatin1Char(':') + r.value(0);
    return out;
}

} // namespace

class TstRequestQueue : public QObject
{
    Q_OBJECT

    QObject m_receiver;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The loads of one tick leave in the order they were queued, each after the reply before it; a load
    // of a kind already waiting is that one; one on the wire does not count as waiting.
    void firstInFirstOutAndCoalesced()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        for (const char *p : {"TS_RIDERS", "TS_LIVE", "TS_STORE"})
            echo(bed, s(p));
        bed.server.scriptFault(s("TS_RIDERS"), kvts::Fault::delay(200));
        bed.server.clearRecords();
        Heard riders, live, liveAgain, store, riders2;
        kv::RequestQueue *q = kv::serverQueue();
        QVERIFY(q);
        QVERIFY(kv::queueServerCall(call(s("TS_RIDERS"), s("riders"), [] { return s("r\u2502"); }), &m_receiver,
                                    record(riders)));
        QVERIFY(q->busy()); // went out at once
        QVERIFY(kv::queueServerCall(call(s("TS_LIVE"), s("live"), [] { return s("l1\u2502"); }), &m_receiver,
                                    record(live)));
        QVERIFY(!kv::queueServerCall(call(s("TS_LIVE"), s("live"), [] { return s("l2\u2502"); }), &m_receiver,
                                     record(liveAgain)));
        QVERIFY(kv::queueServerCall(call(s("TS_STORE"), s("store"), [] { return s("s\u2502"); }), &m_receiver,
                                    record(store)));
        // The rider list is on the wire, not waiting: another one queues behind the rest.
        QVERIFY(kv::queueServerCall(call(s("TS_RIDERS"), s("riders"), [] { return s("r2\u2502"); }), &m_receiver,
                                    record(riders2)));
        QCOMPARE(q->waitingNames(), (QStringList{s("live"), s("store"), s("riders")}));
        QCOMPARE(bed.server.requests().size() <= 1, true);
        QTRY_COMPARE(riders2.calls, 1);
        QCOMPARE(procsReceived(bed),
                 (QStringList{s("TS_RIDERS:r"), s("TS_LIVE:l1"), s("TS_STORE:s"), s("TS_RIDERS:r2")}));
        for (const Heard *h : {&riders, &live, &store, &riders2}) {
            QCOMPARE(h->calls, 1);
            QVERIFY(h->ok);
        }
        QCOMPARE(live.val, s("l1"));
        QCOMPARE(liveAgain.calls, 0);
        QVERIFY(!q->busy());
        QCOMPARE(q->waitingCount(), 0);
        QVERIFY(gb_Connected);
        QVERIFY(gb_SendFree);
    }

    // A stamp-carrying load reads its stamp as it goes out: the one queued behind the first carries the
    // stamp of the first one's reply, not the one it saw when it was queued.
    void stampReadWhenTheRequestGoesOut()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_LIVE"));
        echo(bed, s("TS_OTHER"));
        bed.server.scriptFault(s("TS_OTHER"), kvts::Fault::delay(150));
        QString stamp;
        int sent = 0;
        const auto params = [&]() -> QString {
            ++sent;
            return (stamp.isEmpty() ? s("first") : stamp) + s("\u2502");
        };
        const auto take = [&](const QList<QByteArray> &pages, bool ok) {
            QVERIFY(ok);
            stamp = s("after-") + kv::ServerReply::parse(pages.first()).val();
        };
        Heard other;
        kv::queueServerCall(call(s("TS_OTHER"), QString(), [] { return s("o\u2502"); }), &m_receiver, record(other));
        kv::queueServerCall(call(s("TS_LIVE"), s("live"), params), &m_receiver, take);
        QCOMPARE(sent, 0); // waits behind TS_OTHER: nothing read yet
        QTRY_VERIFY(!stamp.isEmpty());
        kv::queueServerCall(call(s("TS_LIVE"), s("live"), params), &m_receiver, take);
        QTRY_COMPARE(bed.server.requests(s("TS_LIVE")).size(), 2);
        QTRY_COMPARE(stamp, s("after-after-first"));
        QCOMPARE(sent, 2);
        QCOMPARE(bed.server.requests(s("TS_LIVE")).at(1).value(0), s("after-first"));
    }

    // A user's blocking request waits for the request on the wire only, then goes out before the
    // queued ones; each reply reaches its own caller.
    void blockingCallGoesBetweenTheWireAndTheQueue()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_A"));
        echo(bed, s("TS_B"));
        echo(bed, s("TS_SAVE"));
        bed.server.scriptFault(s("TS_A"), kvts::Fault::delay(300));
        bed.server.clearRecords();
        Heard a, b;
        kv::queueServerCall(call(s("TS_A"), s("a"), [] { return s("a\u2502"); }), &m_receiver, record(a));
        kv::queueServerCall(call(s("TS_B"), s("b"), [] { return s("b\u2502"); }), &m_receiver, record(b));
        QString result;
        proc_ServerCall(go_TcpClient, s("TS_SAVE"), s("X"), s("save\u2502"), {}, {}, 3000, result);
        QCOMPARE(kv::ServerReply::parse(result).val(), s("save"));
        QCOMPARE(a.calls, 0); // heard of through the event loop
        QTRY_COMPARE(b.calls, 1);
        QCOMPARE(procsReceived(bed), (QStringList{s("TS_A:a"), s("TS_SAVE:save"), s("TS_B:b")}));
        QCOMPARE(a.val, s("a"));
        QCOMPARE(b.val, s("b"));
        QVERIFY(a.ok && b.ok);
    }

    // Waiting behind the request on the wire counts against the blocking request's own time-out, in
    // all: a reply that takes longer ends the wait; the blocking request is not sent and says so.
    void blockingCallWaitsAtMostItsTimeOut()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_SLOW"));
        echo(bed, s("TS_SAVE"));
        bed.server.scriptFault(s("TS_SLOW"), kvts::Fault::delay(3000));
        Heard slow;
        kv::queueServerCall(call(
                                s("TS_SLOW"), QString(), [] { return s("x\u2502"); }, 10000),
                            &m_receiver, record(slow));
        QElapsedTimer clock;
        clock.start();
        QString result = s("untouched");
        proc_ServerCall(go_TcpClient, s("TS_SAVE"), s("X"), s("save\u2502"), {}, {}, 400, result);
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(result.isEmpty());
        QVERIFY(bed.server.requests(s("TS_SAVE")).isEmpty());
        QVERIFY(bed.logged(s("TS_SAVE Busy Not Send 1")));
        QTRY_COMPARE(slow.calls, 1);
        QVERIFY(!slow.ok);
        QVERIFY(!gb_Connected); // its late reply must not be read as anyone's: the connection is rebuilt
    }

    // The request on the wire loses its connection (closed before or in its reply, or a reply that cannot
    // be read) while a user's blocking request waits behind it: the background request fails once, and the
    // user's request goes out over a rebuilt connection instead of being refused.
    void blockingCallGoesOnAfterTheWireFailed_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("closed before the reply") << int(kvts::Fault::DropBeforeReply);
        QTest::newRow("closed in the reply") << int(kvts::Fault::DropMidReply);
        QTest::newRow("unreadable reply") << int(kvts::Fault::GarbageFrame);
    }
    void blockingCallGoesOnAfterTheWireFailed()
    {
        QFETCH(int, fault);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_A"));
        echo(bed, s("TS_SAVE"));
        bed.server.scriptFault(s("TS_A"), kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        bed.server.clearRecords();
        const int accepted = bed.server.acceptedConnections();
        Heard a;
        kv::queueServerCall(call(s("TS_A"), s("a"), [] { return s("a\u2502"); }), &m_receiver, record(a));
        QVERIFY(bed.server.waitForRequests(1, s("TS_A")));
        QString result;
        proc_ServerCall(go_TcpClient, s("TS_SAVE"), s("X"), s("save\u2502"), {}, {}, 3000, result);
        QCOMPARE(kv::ServerReply::parse(result).val(), s("save"));
        QCOMPARE(bed.server.requests(s("TS_SAVE")).size(), 1);
        QCOMPARE(bed.server.acceptedConnections(), accepted + 1);
        QVERIFY(gb_Connected);
        QTRY_COMPARE(a.calls, 1);
        QVERIFY(!a.ok);
        QTest::qWait(100);
        QCOMPARE(a.calls, 1);
        QCOMPARE(bed.server.requests(s("TS_A")).size(), 1); // never sent again by itself
    }

    // A reply that never comes ends its request after its time-out, an unreadable one at once; the queue
    // goes on with the next request over a rebuilt connection (a late reply is never read as its own).
    void lostReplyFreesTheQueue_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("silence") << int(kvts::Fault::Silence);
        QTest::newRow("unreadable reply") << int(kvts::Fault::GarbageFrame);
    }
    void lostReplyFreesTheQueue()
    {
        QFETCH(int, fault);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_LOST"));
        echo(bed, s("TS_NEXT"));
        bed.server.scriptFault(s("TS_LOST"), kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        const int accepted = bed.server.acceptedConnections();
        Heard lost, next;
        kv::queueServerCall(call(
                                s("TS_LOST"), s("lost"), [] { return s("1\u2502"); }, 300),
                            &m_receiver, record(lost));
        kv::queueServerCall(call(s("TS_NEXT"), s("next"), [] { return s("n\u2502"); }), &m_receiver, record(next));
        QTRY_COMPARE_WITH_TIMEOUT(next.calls, 1, 8000);
        QCOMPARE(lost.calls, 1);
        QVERIFY(!lost.ok);
        QVERIFY(next.ok);
        QCOMPARE(next.val, s("n"));
        QVERIFY(gb_Connected);
        QCOMPARE(bed.server.acceptedConnections(), accepted + 1);
    }

    // A dropped connection fails the request on the wire and every waiting one exactly once and empties
    // the queue; what is queued after that goes out again.
    void disconnectFailsEveryWaitingCallOnce()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        for (const char *p : {"TS_A", "TS_B", "TS_C", "TS_D"})
            echo(bed, s(p));
        bed.server.scriptFault(s("TS_A"), kvts::Fault::silence());
        Heard a, b, c, d;
        kv::queueServerCall(call(
                                s("TS_A"), s("a"), [] { return s("a\u2502"); }, 5000),
                            &m_receiver, record(a));
        kv::queueServerCall(call(s("TS_B"), s("b"), [] { return s("b\u2502"); }), &m_receiver, record(b));
        kv::queueServerCall(call(s("TS_C"), QString(), [] { return s("c\u2502"); }), &m_receiver, record(c));
        QVERIFY(bed.server.waitForRequests(1, s("TS_A")));
        bed.server.dropConnections();
        QTRY_VERIFY(a.calls == 1 && b.calls == 1 && c.calls == 1);
        QCOMPARE(kv::serverQueue()->waitingCount(), 0);
        QVERIFY(!a.ok && !b.ok && !c.ok);
        QTest::qWait(100);
        QCOMPARE(a.calls + b.calls + c.calls, 3); // once each, never again
        QVERIFY(bed.server.requests(s("TS_B")).isEmpty());
        QVERIFY(bed.server.requests(s("TS_C")).isEmpty());
        kv::queueServerCall(call(s("TS_D"), s("d"), [] { return s("d\u2502"); }), &m_receiver, record(d));
        QTRY_COMPARE_WITH_TIMEOUT(d.calls, 1, 8000);
        QVERIFY(d.ok);
        QCOMPARE(d.val, s("d"));
    }

    // A receiver that went away is not asked for its parameters and hears nothing; the queue goes on.
    // Without a connection the receiver hears "not sent" from the event loop.
    void goneReceiverAndNoConnection()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_A"));
        echo(bed, s("TS_B"));
        echo(bed, s("TS_C"));
        bed.server.scriptFault(s("TS_A"), kvts::Fault::delay(150));
        Heard a, b, c;
        bool asked = false;
        auto gone = std::make_unique<QObject>();
        kv::queueServerCall(call(s("TS_A"), QString(), [] { return s("a\u2502"); }), &m_receiver, record(a));
        kv::queueServerCall(call(s("TS_B"), QString(),
                                 [&asked] {
                                     asked = true;
                                     return s("b\u2502");
                                 }),
                            gone.get(), record(b));
        kv::queueServerCall(call(s("TS_C"), QString(), [] { return s("c\u2502"); }), &m_receiver, record(c));
        gone.reset();
        QTRY_COMPARE(c.calls, 1);
        QVERIFY(!asked);
        QCOMPARE(b.calls, 0);
        QVERIFY(bed.server.requests(s("TS_B")).isEmpty());

        proc_FreeTcpClient(go_TcpClient);
        Heard none;
        QVERIFY(
            kv::queueServerCall(call(s("TS_A"), QString(), [] { return s("x\u2502"); }), &m_receiver, record(none)));
        QCOMPARE(none.calls, 0);
        QTRY_COMPARE(none.calls, 1);
        QVERIFY(!none.ok);
    }

    // Freeing the connection while calls wait or are on the wire: each receiver hears once.
    void freeingTheConnectionFailsWhatIsQueued()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        echo(bed, s("TS_A"));
        echo(bed, s("TS_B"));
        bed.server.scriptFault(s("TS_A"), kvts::Fault::delay(500));
        Heard a, b;
        kv::queueServerCall(call(s("TS_A"), QString(), [] { return s("a\u2502"); }), &m_receiver, record(a));
        kv::queueServerCall(call(s("TS_B"), QString(), [] { return s("b\u2502"); }), &m_receiver, record(b));
        proc_FreeTcpClient(go_TcpClient);
        QTRY_VERIFY(a.calls == 1 && b.calls == 1);
        QVERIFY(!a.ok && !b.ok);
        QTest::qWait(700);
        QCOMPARE(a.calls, 1);
        QCOMPARE(b.calls, 1);
    }
};

QTEST_MAIN(TstRequestQueue)
#include "tst_requestqueue.moc"

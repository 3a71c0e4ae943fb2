// A server that answers without end: pages that never reach the last one, small or large. Whichever way
// the request went (blocking single or paged, or read from the event loop), it ends within its time with no
// result, the error is logged, the connection is rebuilt and the next request is answered as usual.

#include "asynccallpeer.h"
#include "channel/asynccall.h"
#include "channel/frames.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QTest>

using kv::test::ChannelTestbed;

namespace {

enum class Path
{
    Single,
    Paged,
    Queued,
};

// What one request gave its caller: whether anything came back.
bool anyResult(Path path, const QString &proc, int timeoutMs = 20000)
{
    switch (path) {
    case Path::Single: {
        QString result = QStringLiteral("unchanged");
        proc_ServerCall(go_TcpClient, proc, QStringLiteral("ADM1"), QStringLiteral("a\u2502"), QString(), QString(),
                        timeoutMs, result);
        return !result.isEmpty();
    }
    case Path::Paged:
        return !kv::serverCallPages(go_TcpClient, proc, QStringLiteral("ADM10"), QStringLiteral("a\u2502"),
                                    QStringLiteral("3000"), timeoutMs)
                    .isEmpty();
    case Path::Queued: {
        bool done = false;
        bool any = false;
        auto *call = kv::AsyncServerCallTestPeer::startPages(proc, timeoutMs);
        QObject::connect(call, &kv::AsyncServerCall::finished, call, [&](const QList<QByteArray> &pages, bool ok) {
            done = true;
            any = ok || !pages.isEmpty();
        });
        if (!QTest::qWaitFor([&done] { return done; }, 30000))
            return true; // still going: as bad as a result
        return any;
    }
    }
    return true;
}

} // namespace

class TstReplyBounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void cleanup() { kv::replyLimits() = kv::ReplyLimits(); }

    void endlessRepliesEndTheRequest_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("pageBytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("limit");
        // Small pages under the real limits: the page count ends them (ten thousand pages is far more
        // than any list needs). Large pages: the byte ceiling, lowered here to keep the test quick.
        const qint64 real = kv::ReplyLimits().maxBytes;
        const qint64 low = 8LL * 1024 * 1024;
        const QString frames = QStringLiteral("frames");
        const QString bytes = QStringLiteral("bytes");
        QTest::newRow("single, small pages") << int(Path::Single) << 64 << real << frames;
        QTest::newRow("paged, small pages") << int(Path::Paged) << 64 << real << frames;
        QTest::newRow("queued, small pages") << int(Path::Queued) << 64 << real << frames;
        QTest::newRow("single, large pages") << int(Path::Single) << 256 * 1024 << low << bytes;
        QTest::newRow("paged, large pages") << int(Path::Paged) << 256 * 1024 << low << bytes;
        QTest::newRow("queued, large pages") << int(Path::Queued) << 256 * 1024 << low << bytes;
    }
    void endlessRepliesEndTheRequest()
    {
        QFETCH(int, path);
        QFETCH(int, pageBytes);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, limit);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        kv::replyLimits().maxBytes = maxBytes;
        const QString page = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"%1"})").arg(QString(pageBytes, u'x'));
        bed.server.scriptReply(QStringLiteral("TS_ENDLESS"), kvts::Reply::endlessPages(page));
        const int connections = bed.server.acceptedConnections();

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!anyResult(Path(path), QStringLiteral("TS_ENDLESS")));
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        bool logged = false;
        for (const QString &line : bed.logLines())
            logged = logged || (line.contains(QStringLiteral("reply over its limits")) && line.contains(limit));
        QVERIFY2(logged, qPrintable(bed.logLines().join(u'\n')));

        // The connection is rebuilt: the next request is answered in full.
        bed.server.addProcedure(QStringLiteral("TS_OK"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("1"), QString(), QStringLiteral("fine"));
        });
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("TS_OK"), QStringLiteral("ADM1"), QStringLiteral("a\u2502"),
                        QString(), QString(), 20000, result);
        QCOMPARE(kv::ServerReply::parse(result).val(), QStringLiteral("fine"));
        QVERIFY(bed.server.acceptedConnections() > connections);
        QVERIFY(gb_Connected);
        QVERIFY(gb_SendFree);
    }

    // A reply cut after its first pages (the connection closed, a frame that cannot be read, half a frame, or
    // silence) gives its caller nothing on every path: the pages before the cut are not the list. The
    // connection is rebuilt and the next request gets its whole reply.
    void cutRepliesGiveNothing_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("cut");
        const char *const paths[] = {"single", "paged", "queued"};
        const char *const cuts[] = {"closed", "unreadable frame", "half a frame", "silence"};
        for (int p = 0; p < 3; ++p)
            for (int c = 0; c < 4; ++c)
                QTest::addRow("%s, %s after two pages", paths[p], cuts[c]) << p << c;
    }
    void cutRepliesGiveNothing()
    {
        QFETCH(int, path);
        QFETCH(int, cut);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        const QString proc = QStringLiteral("TS_CUT");
        kvts::Reply reply;
        reply.frame(QStringLiteral("2"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p1")))
            .frame(QStringLiteral("2"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p2")));
        switch (cut) {
        case 0:
            reply.drop();
            break;
        case 1:
            reply.garbageFrame();
            break;
        case 2:
            reply.halfFrame(QStringLiteral("1"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p3")));
            reply.drop();
            break;
        default:
            reply.hang();
            break;
        }
        bed.server.scriptReply(proc, reply);
        QVERIFY(!anyResult(Path(path), proc, 1500));

        // The whole reply, once the connection is back.
        bed.server.scriptReply(
            proc, kvts::Reply::pages({kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p1")),
                                      kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p2")),
                                      kvts::result(QStringLiteral("1"), QString(), QStringLiteral("p3"))}));
        const QList<QByteArray> pages = kv::serverCallPages(go_TcpClient, proc, QStringLiteral("ADM10"),
                                                            QStringLiteral("a\u2502"), QStringLiteral("3000"), 20000);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(kv::ServerReply::parse(pages.last()).val(), QStringLiteral("p3"));
    }

    // A frame announcing the largest length and sending nothing more takes no memory ahead of its bytes
    // and ends by the read time-out; a reply within the limits is untouched by them.
    void limitsLeaveRealRepliesAlone()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        kv::replyLimits().maxFrames = 300;
        QList<QJsonObject> pages;
        for (int i = 0; i < 300; ++i)
            pages << kvts::result(QStringLiteral("1"), QString(), QString::number(i));
        bed.server.scriptReply(QStringLiteral("TS_PAGES"), kvts::Reply::pages(pages));
        const QList<QByteArray> got =
            kv::serverCallPages(go_TcpClient, QStringLiteral("TS_PAGES"), QStringLiteral("ADM10"),
                                QStringLiteral("a\u2502"), QStringLiteral("100"), 20000);
        QCOMPARE(got.size(), 300);
        QCOMPARE(kv::ServerReply::parse(got.last()).val(), QStringLiteral("299"));

        bed.server.scriptReply(QStringLiteral("TS_PAGES"), kvts::Reply().badLengthFrame(kv::kMaxFrameLength).hang());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(kv::serverCallPages(go_TcpClient, QStringLiteral("TS_PAGES"), QStringLiteral("ADM10"),
                                    QStringLiteral("a\u2502"), QStringLiteral("100"), 1000)
                    .isEmpty());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TstReplyBounds)
#include "tst_replybounds.moc"

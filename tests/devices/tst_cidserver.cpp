// The network caller-ID client: its request packets, the reading of both reply framings, and the client
// against a caller-ID server of our own (announce, polls, the at sign, back-off, reconnect, first instance).

#include "callerid_server.h"
#include "devices/cidserver.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "platform/platform.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QMutex>
#include <QTest>

#include <stdexcept>

using kv::cid::Framing;

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A client wired to a list of routed calls, pointed at a port.
struct Client
{
    kv::cid::CidServerClient client;
    kv::cid::ServerSettings settings;
    QList<HEADER> routed;
    int settingsReads = 0;
    int rejected = 0;
    QList<bool> lamps; // what the board's lamp was told, in order
    bool first = true;

    Client(quint16 port, Framing framing, const QString &extension = QStringLiteral("1001"))
    {
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = port;
        settings.extension = extension;
        settings.framing = framing;
        client.settings = [this] {
            ++settingsReads;
            return settings;
        };
        client.route = [this](const HEADER &h) { routed.append(h); };
        client.isFirstInstance = [this] { return first; };
        client.hostRejected = [this] { ++rejected; };
        client.showLamp = [this](bool active) { lamps.append(active); };
        client.settleMs = 0;
        client.pollReadTimeoutMs = 500;
    }
};

} // namespace

class TstCidServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        QVERIFY(m_folders.isValid());
        gs_LogFile = m_folders.logPath() + QStringLiteral("timers.log");
    }

    void requestPackets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("101 plain extension")
            << 101 << QStringLiteral("1001") << QStringLiteral("1010000") + sp(14) + QStringLiteral("100100") + sp(66);
        QTest::newRow("101 spaces removed, cut to 4")
            << 101 << QStringLiteral(" 12 3456 ")
            << QStringLiteral("1010000") + sp(14) + QStringLiteral("123400") + sp(66);
        QTest::newRow("101 short extension padded")
            << 101 << QStringLiteral("7") << QStringLiteral("1010000") + sp(14) + QStringLiteral("7   00") + sp(66);
        QTest::newRow("101 with comma: station, result, number")
            << 101 << QStringLiteral("12,345678901")
            << QStringLiteral("1019999") + sp(14) + QStringLiteral("12,345678901") + sp(8) + sp(52);
        QTest::newRow("101 with comma, under five characters")
            << 101 << QStringLiteral("12,3")
            << QStringLiteral("1019999") + sp(14) + QStringLiteral("12,3") + sp(2) + sp(66);
        QTest::newRow("101 with comma, six characters")
            << 101 << QStringLiteral("12,345")
            << QStringLiteral("1019999") + sp(14) + QStringLiteral("12,345") + sp(66);
        QTest::newRow("102 plain extension")
            << 102 << QStringLiteral("1001") << QStringLiteral("1020000") + sp(14) + QStringLiteral("100100") + sp(22);
        QTest::newRow("102 long extension cut")
            << 102 << QStringLiteral("123456")
            << QStringLiteral("1020000") + sp(14) + QStringLiteral("123400") + sp(22);
    }
    void requestPackets()
    {
        QFETCH(int, kind);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        const QString p = kind == 101 ? kv::cid::func_CidPacket101(extension) : kv::cid::func_CidPacket102(extension);
        QCOMPARE(p, expected);
        QCOMPARE(p.size(), kind == 101 ? 93 : 49);
    }

    void classicReplyFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields"); // type, line, called, station, result, calling, time, ward
        const QString full = QStringLiteral("201") + QStringLiteral("2   ") + QStringLiteral("0212340000    ") +
                             QStringLiteral("1001") + QStringLiteral("00") + QStringLiteral("01012345678   ") +
                             QStringLiteral("10:20:30") + sp(4) + QStringLiteral("강남구") + sp(17) + sp(20);
        QTest::newRow("every field at its position")
            << full
            << QStringList{"201", "2", "0212340000", "1001", "00", "01012345678", "10:20:30", QStringLiteral("강남구")};
        QTest::newRow("a short text gives empty fields")
            << QStringLiteral("201 1  021234") << QStringList{"201", "1", "021234", "", "", "", "", ""};
    }
    void classicReplyFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        HEADER h;
        QVERIFY(kv::cid::func_CidPacketParse(text, h));
        const QStringList got{h.sType,   h.sLine.str(),   h.sMainLn.str(),  h.sStation.str(),
                              h.sResult, h.sTelNum.str(), h.sSndTime.str(), h.sWardStr.str()};
        QCOMPARE(got, fields);
    }

    void newFramingCalls_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("calling");
        QTest::addColumn<int>("malformed");
        const QString a = QStringLiteral("1,0212340000,01011112222,10:00:00");
        const QString b = QStringLiteral("2,0212340000,01033334444,10:00:01");
        const QChar sep(1), etx(3);
        QTest::newRow("two calls") << a + sep + b + etx << QStringList{"01011112222", "01033334444"} << 0;
        QTest::newRow("a malformed call between two good ones")
            << a + sep + QStringLiteral("1,02") + sep + b << QStringList{"01011112222", "01033334444"} << 1;
        QTest::newRow("a closing separator adds nothing") << a + sep << QStringList{"01011112222"} << 0;
        QTest::newRow("empty values are routed as they are") << QStringLiteral(",,,") << QStringList{QString()} << 0;
    }
    void newFramingCalls()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, calling);
        QFETCH(int, malformed);
        int bad = -1;
        const QVector<HEADER> calls = kv::cid::parseNewFramingReply(reply, QStringLiteral("1001"), &bad);
        QCOMPARE(bad, malformed);
        QStringList got;
        for (const HEADER &h : calls) {
            got << h.sTelNum.str().trimmed();
            QCOMPARE(h.sType.str(), QStringLiteral("117"));
            QCOMPARE(h.sResult.str(), QStringLiteral("00"));
            QCOMPARE(h.sStation.str(), QStringLiteral("1001"));
            // A record of spaces: every field is filled up to its width.
            QCOMPARE(h.sMainLn.str().size(), 14);
        }
        QCOMPARE(got, calling);
    }

    // Replies that carry no call: "!" anywhere, blanks, a classic call without one of its numbers.
    void repliesWithoutCalls_data()
    {
        QTest::addColumn<int>("framing");
        QTest::addColumn<QString>("reply");
        QTest::newRow("new: exclamation mark") << 1 << QStringLiteral("1,0212340000,010!,10:00:00");
        QTest::newRow("new: blanks") << 1 << QStringLiteral("   ");
        QTest::newRow("classic: no calling number") << 0 << (QStringLiteral("2011   0212340000    100100") + sp(66));
        QTest::newRow("classic: no called number")
            << 0
            << (QStringLiteral("2011   ") + sp(14) + QStringLiteral("100100") + QStringLiteral("01012345678") + sp(55));
    }
    void repliesWithoutCalls()
    {
        QFETCH(int, framing);
        QFETCH(QString, reply);
        Client c(1, Framing(framing));
        c.client.readReply(reply, Framing(framing));
        QCOMPARE(c.routed.size(), 0);
    }

    // A call whose routing fails is logged; the other calls of the reply still go.
    void aFailingCallDoesNotStopTheOthers()
    {
        Client c(1, Framing::New);
        int tries = 0;
        c.client.route = [&](const HEADER &h) {
            ++tries;
            if (tries == 1)
                throw std::runtime_error("store look-up failed");
            c.routed.append(h);
        };
        c.client.readReply(QStringLiteral("1,0212340000,01011112222,10:00:00\x01"
                                          "2,0212340000,01033334444,10:00:01"),
                           Framing::New);
        QCOMPARE(tries, 2);
        QCOMPARE(c.routed.size(), 1);
        QCOMPARE(c.routed[0].sTelNum.str().trimmed(), QStringLiteral("01033334444"));
    }

    // Calls faster than anyone answers them: in one second the first few are routed, the next few kept in
    // the history only, the rest dropped; the user is told once, and the log holds a few frames, the
    // burst's start and, when a quiet second has passed, its counts.
    void aBurstOfCallsIsPaced()
    {
        const QString log = m_folders.logPath() + kv::dailyLogName(kv::platform::clock().now().date());
        QFile::remove(log);
        Client c(1, Framing::New);
        qint64 now = 5000;
        c.client.monotonicMs = [&now] { return now; };
        QList<HEADER> kept;
        int told = 0;
        c.client.keep = [&kept](const HEADER &h) { kept.append(h); };
        c.client.callsHeldBack = [&told] { ++told; };
        auto burst = [](int first, int count) {
            QStringList calls;
            for (int i = first; i < first + count; ++i)
                calls << QStringLiteral("1,0212340000,0101111%1,10:00:00").arg(i, 4, 10, QLatin1Char('0'));
            return calls.join(QChar(1));
        };

        c.client.readReply(burst(0, 20), Framing::New);
        QCOMPARE(c.routed.size(), kv::cid::kRoutedCallsPerSecond);
        QCOMPARE(kept.size(), kv::cid::kKeptCallsPerSecond);
        QCOMPARE(c.routed.first().sTelNum.str().trimmed(), QStringLiteral("01011110000"));
        QCOMPARE(kept.first().sTelNum.str().trimmed(),
                 QStringLiteral("0101111%1").arg(kv::cid::kRoutedCallsPerSecond, 4, 10, QLatin1Char('0')));
        QCOMPARE(told, 1);
        // More frames within the same second: nothing more is routed, kept or logged.
        for (int i = 0; i < 10; ++i)
            c.client.readReply(burst(100 + i, 1), Framing::New);
        QCOMPARE(c.routed.size(), kv::cid::kRoutedCallsPerSecond);
        QCOMPARE(kept.size(), kv::cid::kKeptCallsPerSecond);
        QCOMPARE(told, 1);

        // The next second routes again; a burst soon after is not told again, one much later is.
        now += 999;
        c.client.readReply(burst(200, 1), Framing::New);
        QCOMPARE(c.routed.size(), kv::cid::kRoutedCallsPerSecond);
        now += 1;
        c.client.readReply(burst(300, 1), Framing::New);
        QCOMPARE(c.routed.size(), kv::cid::kRoutedCallsPerSecond + 1);
        now += 2000;
        c.client.readReply(burst(400, 20), Framing::New);
        QCOMPARE(told, 1);
        now += kv::cid::kTellAgainMs;
        c.client.readReply(burst(500, 20), Framing::New);
        QCOMPARE(told, 2);

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        int frames = 0, starts = 0;
        QByteArrayList ends;
        for (const QByteArray &line : lines) {
            frames += line.contains("-CID READ : ");
            starts += line.contains("-CID: the server sends more than the console takes in a second");
            if (line.contains("-CID: the burst has ended"))
                ends << line.trimmed();
        }
        // The second's allowance of the first second's eleven frames, then one frame in each later second.
        QCOMPARE(frames, kv::cid::kLoggedFramesPerSecond + 3);
        QCOMPARE(starts, 3);
        QCOMPARE(ends.size(), 2);
        QVERIFY2(ends.first().endsWith(": 10 calls kept in the history only, 18 dropped, 7 frames not logged"),
                 ends.first().constData());
    }

    // Connect, announce, poll: the exact bytes on the wire in each framing, and a reported call routed.
    void announcesPollsAndRoutes_data()
    {
        QTest::addColumn<int>("framing");
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<QString>("type");
        const QByteArray p101 = "1010000" + QByteArray(14, ' ') + "100100" + QByteArray(66, ' ');
        const QByteArray p102 = "1020000" + QByteArray(14, ' ') + "100100" + QByteArray(22, ' ');
        QTest::newRow("classic: 101 without ETX") << 0 << p101 << QStringLiteral("201");
        QTest::newRow("new: 102 with ETX") << 1 << (p102 + '\x03') << QStringLiteral("117");
    }
    void announcesPollsAndRoutes()
    {
        QFETCH(int, framing);
        QFETCH(QByteArray, poll);
        QFETCH(QString, type);
        kvts::CallerIdServer server;
        server.setFraming(framing == 0 ? kvts::CallerIdServer::Framing::Classic : kvts::CallerIdServer::Framing::New);
        QVERIFY(server.listen());
        Client c(server.port(), Framing(framing));
        QVERIFY(c.client.connectAndAnnounce());
        QVERIFY(c.client.isConnected());
        QVERIFY(c.client.lampActive());
        QVERIFY(c.client.isPolling());
        const QByteArray announce = "1010000" + QByteArray(14, ' ') + "100100" + QByteArray(66, ' ') + '\x03';
        QCOMPARE(server.requests().value(0), announce);
        server.reportCall(QStringLiteral("3"), QStringLiteral("0212340000"), QStringLiteral("01012345678"),
                          QStringLiteral("10:20:30"));
        QTRY_COMPARE_WITH_TIMEOUT(c.routed.size(), 1, 5000);
        QCOMPARE(server.requests().value(1), poll);
        const HEADER &h = c.routed[0];
        QCOMPARE(h.sType.str(), type);
        QCOMPARE(h.sTelNum.str().trimmed(), QStringLiteral("01012345678"));
        QCOMPARE(h.sMainLn.str().trimmed(), QStringLiteral("0212340000"));
        QCOMPARE(h.sLine.str().trimmed(), QStringLiteral("3"));
        QCOMPARE(h.sSndTime.str().trimmed(), QStringLiteral("10:20:30"));
        // Polling goes on at 700 ms.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= 4, 5000);
        QCOMPARE(c.client.pollInterval(), 700);
        c.client.disconnectFromServer();
        QVERIFY(!c.client.lampActive());
    }

    // The at sign stops the polling and turns the lamp off; the connection stays open.
    void atSignStopsPolling()
    {
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        Client c(server.port(), Framing::New);
        QVERIFY(c.client.connectAndAnnounce());
        server.sendStopMark();
        QTRY_VERIFY_WITH_TIMEOUT(c.client.stopMark(), 5000);
        QVERIFY(!c.client.lampActive());
        QVERIFY(c.client.isConnected());
        QVERIFY(!c.client.isPolling());
        const int seen = int(server.requests().size());
        QTest::qWait(1500);
        QCOMPARE(server.requests().size(), seen);
        // A new connect starts polling again.
        QVERIFY(c.client.connectAndAnnounce());
        QVERIFY(c.client.isPolling());
        QVERIFY(c.client.lampActive());
        QVERIFY(!c.client.stopMark());
    }

    // Connect failures: an unusable address asks for the settings; an unreachable server reports false
    // (the failure is logged and the lamp shows it) and nothing polls.
    void failedConnects_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("rejected");
        QTest::addColumn<int>("portShift"); // added to the server's port; 65536 wraps back to it
        QTest::addColumn<bool>("listening");
        QTest::newRow("address under six characters") << QStringLiteral(" 1.2.3 ") << 1 << 0 << false;
        QTest::newRow("a name is no server address") << QStringLiteral("abc.def") << 1 << 0 << false;
        QTest::newRow("nobody listening") << QStringLiteral("127.0.0.1") << 0 << 0 << false;
        QTest::newRow("port beyond 16 bits") << QStringLiteral("127.0.0.1") << 0 << 65536 << true;
        QTest::newRow("port below 1") << QStringLiteral("127.0.0.1") << 0 << -65536 << true;
    }

    // Only a dotted IPv4 address is a caller-ID server address.
    void serverAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("usable");
        QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("blanks around") << QStringLiteral(" 192.168.0.10 ") << true;
        QTest::newRow("highest numbers") << QStringLiteral("255.255.255.255") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("name") << QStringLiteral("abc.def") << false;
        QTest::newRow("host name") << QStringLiteral("cid.example") << false;
        QTest::newRow("three numbers") << QStringLiteral("10.0.0") << false;
        QTest::newRow("five numbers") << QStringLiteral("10.0.0.1.2") << false;
        QTest::newRow("number over 255") << QStringLiteral("10.0.0.256") << false;
        QTest::newRow("empty number") << QStringLiteral("10..0.1") << false;
        QTest::newRow("sign") << QStringLiteral("10.0.0.+1") << false;
        QTest::newRow("blank inside") << QStringLiteral("10.0. 0.1") << false;
    }
    void serverAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, usable);
        QCOMPARE(kv::cid::serverAddressUsable(address), usable);
    }
    void failedConnects()
    {
        QFETCH(QString, host);
        QFETCH(int, rejected);
        QFETCH(int, portShift);
        QFETCH(bool, listening);
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        const quint16 port = server.port();
        server.dropConnections(!listening);
        Client c(port, Framing::New);
        c.settings.host = host;
        c.settings.port = port + portShift;
        QVERIFY(!c.client.connectAndAnnounce());
        QCOMPARE(c.rejected, rejected);
        QVERIFY(!c.client.isConnected());
        QVERIFY(!c.client.isPolling());
        QVERIFY(!c.client.lampActive());
        // The board's lamp says "not connected": the failure is seen, not only logged.
        QVERIFY(!c.lamps.isEmpty());
        QCOMPARE(c.lamps.last(), false);
    }

    // A tick without a connection lengthens the interval by a second and tries again; after the fourth
    // such tick polling gives up without trying.
    void backOffAndGiveUp()
    {
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        const quint16 port = server.port();
        server.dropConnections(true);
        Client c(port, Framing::New);
        QList<int> intervals;
        QList<int> attempts;
        for (int i = 0; i < 5; ++i) {
            const int before = c.settingsReads;
            c.client.tick();
            intervals << c.client.pollInterval();
            attempts << c.settingsReads - before;
        }
        QCOMPARE(intervals, (QList<int>{1700, 2700, 3700, 4700, 5700}));
        QCOMPARE(attempts, (QList<int>{1, 1, 1, 0, 0}));
        QCOMPARE(c.client.failureCount(), 5);
        QVERIFY(!c.client.isPolling());
    }

    // A poll that gets no answer in time, or an answer that never ends while it grows past any reply, is
    // logged to the timers' log and reconnects; polling goes on.
    void aSilentServerIsReconnected_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("no end mark, then silence") << QByteArray("no end mark") << QByteArray("read time-out");
        QTest::newRow("a flood without an end mark")
            << QByteArray(4 * kv::cid::kMaxFrameBytes, 'x') << QByteArray("a reply of more than 65536 bytes");
    }
    void aSilentServerIsReconnected()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, logged);
        QFile::remove(gs_LogFile);
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        Client c(server.port(), Framing::New);
        QVERIFY(c.client.connectAndAnnounce());
        server.sendRaw(sent);
        QTRY_COMPARE_WITH_TIMEOUT(server.announceCount(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 2, 5000);
        QVERIFY(c.client.isConnected());
        QVERIFY(c.client.isPolling());
        QFile log(gs_LogFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(QByteArray("INDY_CID_ERR : " + logged)));
        // A reported call still arrives on the new connection.
        server.reportCall(QStringLiteral("1"), QStringLiteral("0212340000"), QStringLiteral("01099998888"),
                          QStringLiteral("11:00:00"));
        QTRY_COMPARE_WITH_TIMEOUT(c.routed.size(), 1, 5000);
    }

    // The server closes the connection on polls (one, two in a row, every other one): a reported call waits
    // for the poll that is answered and is routed once.
    void droppedPollsKeepTheCall_data()
    {
        QTest::addColumn<QList<bool>>("drops"); // poll by poll after the call is reported: dropped or answered
        QTest::newRow("one drop") << QList<bool>{true};
        QTest::newRow("two drops in a row") << QList<bool>{true, true};
        QTest::newRow("every other poll") << QList<bool>{true, false, true, false, true};
    }
    void droppedPollsKeepTheCall()
    {
        QFETCH(QList<bool>, drops);
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        QMutex mutex;
        QList<bool> pending;
        server.setFaultDraw([&]() -> std::optional<kvts::FaultProfile::Kind> {
            QMutexLocker lock(&mutex);
            if (pending.isEmpty() || !pending.takeFirst())
                return std::nullopt;
            return kvts::FaultProfile::CallerIdDrop;
        });
        Client c(server.port(), Framing::New);
        QVERIFY(c.client.connectAndAnnounce());
        {
            QMutexLocker lock(&mutex);
            pending = drops;
        }
        server.reportCall(QStringLiteral("1"), QStringLiteral("0212340000"), QStringLiteral("01012345678"),
                          QStringLiteral("10:20:30"));
        QTRY_COMPARE_WITH_TIMEOUT(c.routed.size(), 1, 10000);
        QCOMPARE(c.routed.constFirst().sTelNum.str().trimmed(), QStringLiteral("01012345678"));
        QTest::qWait(1500);
        QCOMPARE(c.routed.size(), 1);
        QVERIFY(c.client.isPolling());
    }

    // A second running console announces itself but never polls.
    void onlyTheFirstInstancePolls()
    {
        kvts::CallerIdServer server;
        QVERIFY(server.listen());
        Client c(server.port(), Framing::New);
        c.first = false;
        QVERIFY(c.client.connectAndAnnounce());
        QCOMPARE(server.announceCount(), 1);
        QTest::qWait(1500);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(!c.client.isPolling());
    }

private:
    kv::test::TempLogFolders m_folders;
};

QTEST_MAIN(TstCidServer)
#include "tst_cidserver.moc"

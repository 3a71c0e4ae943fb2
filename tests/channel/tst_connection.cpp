// Connecting: the key exchange and its seven tries, the connection error box, reconnecting, the
// one-shot connection and freeing.

#include "channel/keyexchange.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using kv::test::ChannelTestbed;
using kv::test::MsgBoxAnswerer;

namespace {
const QString kBoxText = QStringLiteral("서버접속을 할수 없습니다.\r\n네트워크 연결후 실행하세요.");
}

class TstConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void keyReplyBecomesPem()
    {
        const QByteArray body(216, 'A');
        const QList<QByteArray> lines = kv::serverKeyPem(body).split('\n');
        QCOMPARE(lines.at(0), QByteArray("-----BEGIN PUBLIC KEY-----\r"));
        QCOMPARE(lines.at(1).size(), 65); // 64 characters and CR
        QCOMPARE(lines.at(3).size(), 65);
        QCOMPARE(lines.at(4), QByteArray(24, 'A') + '\r');
        QCOMPARE(lines.at(5), QByteArray("-----END PUBLIC KEY-----\r"));
        QVERIFY(kv::rsaWrap(kv::serverKeyPem(body), "key").isEmpty()); // not a key: no wrap, no crash
    }

    void connectAndExchange()
    {
        ChannelTestbed bed;
        proc_CreateTcpClient(go_TcpClient);
        QSignalSpy connected(go_TcpClient, &kv::TcpClient::connected);
        QVERIFY(func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000));
        QVERIFY(gb_Connected);
        QCOMPARE(connected.size(), 1);
        QCOMPARE(bed.server.keyRequestCount(), 1);
        QCOMPARE(bed.server.sessionKeys(), QStringList{kv::sessionKey()});
        QVERIFY(bed.logged(QStringLiteral("Connect Success")));
        // Already connected: nothing more happens.
        QVERIFY(func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000));
        QCOMPARE(bed.server.acceptedConnections(), 1);
        QVERIFY(bed.server.protocolErrors().isEmpty());
    }

    // Every failing exchange is tried seven times, then the box; the connection does not count as made.
    void failedExchange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("delivery answered \"ok\"") << int(kvts::KeyFault::DeliveryAnswer) << QByteArray("ok");
        QTest::newRow("delivery answered \"OK\\r\\n\"") << int(kvts::KeyFault::DeliveryAnswer) << QByteArray("OK\r\n");
        QTest::newRow("key request silent") << int(kvts::KeyFault::SilentKeyRequest) << QByteArray();
        QTest::newRow("empty key reply") << int(kvts::KeyFault::EmptyKeyReply) << QByteArray();
        QTest::newRow("garbage key reply") << int(kvts::KeyFault::GarbageKeyReply) << QByteArray();
        QTest::newRow("dropped on key request") << int(kvts::KeyFault::DropOnKeyRequest) << QByteArray();
        QTest::newRow("delivery silent") << int(kvts::KeyFault::SilentDelivery) << QByteArray();
    }
    void failedExchange()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, answer);
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        boxes.ok();
        bed.server.scriptKeyFault(kvts::KeyFault{kvts::KeyFault::Kind(kind), answer}, -1);
        proc_CreateTcpClient(go_TcpClient);
        // The refused connection is closed before the box goes up (not left open behind it).
        int boxesAtLastClose = -1;
        QObject::connect(go_TcpClient, &kv::TcpClient::disconnected, go_TcpClient,
                         [&] { boxesAtLastClose = boxes.shownCount(); });
        QVERIFY(!func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000));
        QVERIFY(!gb_Connected);
        QCOMPARE(bed.server.keyRequestCount(), 7);
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        QCOMPARE(boxes.last().text, kBoxText);
        QVERIFY(!go_TcpClient->isConnected());
        QCOMPARE(boxesAtLastClose, 0);
        QTRY_COMPARE(bed.server.openConnections(), 0);

        // Each failed try is in the log with what went wrong, the server's answer when it gave one.
        QStringList tries;
        for (const QString &line : bed.logLines()) {
            if (line.startsWith(QStringLiteral("Key Exchange Fail ")))
                tries << line;
        }
        QCOMPARE(tries.size(), 7);
        QVERIFY2(tries.constFirst().startsWith(QStringLiteral("Key Exchange Fail 1/7: ")),
                 qPrintable(tries.join('\n')));
        QVERIFY(tries.constLast().startsWith(QStringLiteral("Key Exchange Fail 7/7: ")));
        if (kind == kvts::KeyFault::DeliveryAnswer) {
            const QString shown = QStringLiteral("key delivery answered \"") +
                                  QString::fromLatin1(answer.toPercentEncoding(" !#$&'()*+,/:;=?@[]")) +
                                  QLatin1Char('"');
            for (const QString &line : std::as_const(tries))
                QVERIFY2(line.endsWith(shown), qPrintable(line));
        }

        // A request now reconnects first; with the server healthy again it goes through.
        bed.server.clearScripts();
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"), QStringLiteral("\u2502"),
                        QString(), QString(), 3000, result);
        QVERIFY(!result.isEmpty());
        QVERIFY(gb_Connected);
        QCOMPARE(bed.server.requests(QStringLiteral("CS01_11_V03")).size(), 1);
    }

    // Two consoles started in the same second deliver different keys, and neither holds what a listener
    // on the wire knows: the start time, the version, anything beyond the edition's letters.
    void consolesStartedTogetherSendDifferentKeys()
    {
        ChannelTestbed bed;
        const QDateTime start(QDate(2026, 12, 12), QTime(3, 57, 9));
        kv::platform::ScopedFakeClock clock(start);
        for (int console = 0; console < 2; ++console) {
            // What the main window does when it is made.
            kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
            kv::TcpClient *client = nullptr;
            proc_CreateTcpClient(client);
            QVERIFY(func_ConnectServer(client, bed.server.host(), bed.server.port(), 3000));
            proc_FreeTcpClient(client);
        }
        const QStringList keys = bed.server.sessionKeys();
        QCOMPARE(keys.size(), 2);
        QVERIFY(keys.at(0) != keys.at(1));
        const QRegularExpression form(QStringLiteral("^KVA[0-9]{29}$"));
        for (const QString &key : keys) {
            QVERIFY2(form.match(key).hasMatch(), qPrintable(key));
            for (const QString &known : {start.toString(QStringLiteral("yyyyMMddHHmmss")),
                                         start.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("000000000001301")})
                QVERIFY2(!key.contains(known), qPrintable(key));
        }
        QVERIFY(bed.server.protocolErrors().isEmpty());
    }

    // The office may pin the server's key. A server with another key is refused before the session key
    // leaves the console: no delivery, no second try, the box names the fault and the log holds both
    // fingerprints. Without a pin the fingerprint met is logged for the office to copy.
    void pinnedServerKey_data()
    {
        QTest::addColumn<QString>("pin"); // "server": the test server's own key; "other": another one
        QTest::addColumn<bool>("connects");
        QTest::newRow("not pinned") << QString() << true;
        QTest::newRow("pinned to the server's key") << QStringLiteral("server") << true;
        QTest::newRow("pinned to another key") << QStringLiteral("other") << false;
    }
    void pinnedServerKey()
    {
        QFETCH(QString, pin);
        QFETCH(bool, connects);
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        if (!connects)
            boxes.ok().ok();
        const QString serverKey = bed.server.publicKeySha256();
        QCOMPARE(serverKey.size(), 64);
        kv::Deployment d = kv::deployment();
        d.serverKeySha256 = pin.isEmpty()                    ? QString()
                            : pin == QLatin1String("server") ? serverKey
                                                             : QString(64, QLatin1Char('e'));
        kv::setDeployment(d);
        proc_CreateTcpClient(go_TcpClient);
        QCOMPARE(func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000), connects);
        QCOMPARE(gb_Connected, connects);
        QCOMPARE(bed.server.keyRequestCount(), 1);
        QCOMPARE(bed.server.keyDeliveryCount(), connects ? 1 : 0);
        QCOMPARE(bed.server.sessionKeys().size(), connects ? 1 : 0);
        QCOMPARE(
            bed.loggedStarting(QStringLiteral("Server Key : SHA-256 ") + serverKey + QStringLiteral(" (not pinned)")),
            pin.isEmpty());
        if (connects) {
            QCOMPARE(boxes.shownCount(), 0);
            return;
        }
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, kv::kServerKeyRefusedText);
        QVERIFY(!go_TcpClient->isConnected());
        QVERIFY(bed.loggedStarting(QStringLiteral("Server Key Refused : SHA-256 ") + serverKey +
                                   QStringLiteral(" (pinned ") + QString(64, QLatin1Char('e')) + QLatin1Char(')')));
        QTRY_COMPARE(bed.server.openConnections(), 0);
        // A request later reconnects and meets the same key: refused again, nothing delivered or sent.
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"), QStringLiteral("\u2502"),
                        QString(), QString(), 3000, result);
        QVERIFY(result.isEmpty());
        QCOMPARE(bed.server.keyDeliveryCount(), 0);
        QVERIFY(bed.server.requests(QStringLiteral("CS01_11_V03")).isEmpty());
        QCOMPARE(boxes.texts(), QStringList({kv::kServerKeyRefusedText, kv::kServerKeyRefusedText}));
    }

    // The one-shot call never sends a request the server cannot read.
    void oneShotWithFailedExchangeSendsNothing()
    {
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        boxes.ok();
        bed.server.scriptKeyFault(kvts::KeyFault::deliveryAnswer("NO"), -1);
        QString result = QStringLiteral("stale");
        proc_ServerCallOnce(kLoginProc, QStringLiteral("SLG1"), QStringLiteral("id\u2502pw\u2502"), 0, result);
        QCOMPARE(result, QString());
        QVERIFY(!gb_Connected);
        QCOMPARE(bed.server.requests().size(), 0);
        QVERIFY(bed.server.protocolErrors().isEmpty());
        QTRY_COMPARE(bed.server.openConnections(), 0);
    }

    // A timer that fires while the connect routine waits must not write a request before the keys are
    // exchanged (the main window's connect event has already marked the connection as up by then). It runs
    // inside the connect's wait: the request is refused there, its result left as passed (not sent).
    void requestDuringConnectIsNotSent()
    {
        ChannelTestbed bed;
        proc_CreateTcpClient(go_TcpClient);
        QObject::connect(go_TcpClient, &kv::TcpClient::connected, [] { gb_Connected = true; });
        QString nested = QStringLiteral("stale");
        QTimer::singleShot(0, [&] {
            proc_ServerCall(go_TcpClient, QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"),
                            QStringLiteral("\u2502"), QString(), QString(), 3000, nested);
        });
        QVERIFY(func_ConnectServer(go_TcpClient, bed.server.host(), bed.server.port(), 3000));
        QCOMPARE(nested, QStringLiteral("stale"));
        QVERIFY2(bed.server.protocolErrors().isEmpty(), qPrintable(bed.server.protocolErrors().join('\n')));
        QCOMPARE(bed.server.requests().size(), 0);
        QVERIFY(bed.logged(QStringLiteral("CS01_01_V07 Waiting Not Send 1")));
        QString after;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_01_V07"), QStringLiteral("ADM10"), QStringLiteral("\u2502"),
                        QString(), QString(), 3000, after);
        QVERIFY(!after.isEmpty());
    }

    void connectRefused()
    {
        ChannelTestbed bed;
        proc_CreateTcpClient(go_TcpClient);
        const quint16 port = bed.server.port();
        bed.server.stop();
        gb_Connected = true; // a failed connect leaves it as it was
        QVERIFY(!func_ConnectServer(go_TcpClient, QStringLiteral("127.0.0.1"), port, 1000));
        QVERIFY(gb_Connected);
        QVERIFY(!bed.logged(QStringLiteral("Connect Success")));
    }

    void reconnect()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        QSignalSpy down(go_TcpClient, &kv::TcpClient::disconnected);
        proc_ReconnectServer(go_TcpClient, QStringLiteral("why"));
        QCOMPARE(down.size(), 1);
        QVERIFY(gb_Connected);
        QVERIFY(go_TcpClient->isConnected());
        QCOMPARE(bed.server.acceptedConnections(), 2);
        const QStringList log = bed.logLines();
        const qsizetype a = log.indexOf(QStringLiteral("Socket DisConnect Succ : why"));
        const qsizetype b = log.indexOf(QStringLiteral("Socket Error : why"));
        const qsizetype c = log.indexOf(QStringLiteral("Server Check Success,1"));
        QVERIFY2(a >= 0 && a < b && b < c, qPrintable(log.join('\n')));
    }

    // A timer that asks for a reconnect while one is running leaves the running one alone.
    void nestedReconnectLeavesTheRunningOneAlone()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        bool fired = false;
        QObject::connect(go_TcpClient, &kv::TcpClient::connected, [&] {
            if (fired)
                return;
            fired = true;
            QTimer::singleShot(0, [] { proc_ReconnectServer(go_TcpClient, QStringLiteral("timer")); });
        });
        proc_ReconnectServer(go_TcpClient, QStringLiteral("outer"));
        QVERIFY(fired);
        QVERIFY(gb_Connected);
        QVERIFY(go_TcpClient->keyExchanged());
        QCOMPARE(bed.server.acceptedConnections(), 2); // no socket torn down mid-exchange
        QVERIFY(bed.server.protocolErrors().isEmpty());
        QVERIFY(bed.logged(QStringLiteral("Socket Reconnect Busy : timer")));
    }

    void freeing()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        QSignalSpy down(go_TcpClient, &kv::TcpClient::disconnected);
        proc_FreeTcpClient(go_TcpClient);
        QCOMPARE(down.size(), 1);
        QCOMPARE(go_TcpClient, nullptr);
        proc_FreeTcpClient(go_TcpClient); // twice is harmless
        QVERIFY(bed.server.waitForRequests(0));
    }
};

QTEST_MAIN(TstConnection)
#include "tst_connection.moc"

// Connection upkeep against the test server: the connect and disconnect events drive the order board's
// poll, a closed connection comes back, and the poll's ticks send the keep-alive and reconnect.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/cp949.h"
#include "mainwindow/desk/boardloads_binding.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <memory>
#include <stdexcept>

class TstConnection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kv::test::TempProgramFolder> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;
    std::unique_ptr<TFRM_MAIN> m_main;
    kv::platform::FakeProcesses m_processes;

    kvts::TestServer &server() { return m_fx->server(); }

    void tick(int n)
    {
        for (int i = 0; i < n; ++i)
            FRM_ORD->TMR_SEARCHTimer();
    }
    // What the server saw and what the console logged, for a failure message.
    QString report() const
    {
        QString text = m_fx->protocolReport();
        for (const QFileInfo &fi : QDir(gs_LogPath).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(fi.absoluteFilePath());
            if (f.open(QIODevice::ReadOnly))
                text += QStringLiteral("\n--- ") + fi.fileName() + QStringLiteral(" ---\n") +
                        kv::cp949::decode(f.readAll().right(4000));
        }
        return text;
    }
    // Connected, with the poll timer stopped so that the test drives every tick itself.
    void connectAndHoldPoll()
    {
        m_main->proc_SocketConnect();
        QVERIFY(gb_Connected);
        FRM_ORD->TMR_SEARCH->stop();
        gb_PollGate = true;
        gi_IdleSendCount = 0;
        server().clearRecords();
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void init()
    {
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setProcesses(&m_processes);
        m_folder = std::make_unique<kv::test::TempProgramFolder>();
        m_fx = std::make_unique<kv::test::ServerFixture>();
        QVERIFY(m_fx->pointDeploymentHere());
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), server().httpUrl());
        m_main = std::make_unique<TFRM_MAIN>();
        FRM_MAIN = m_main.get();
        FRM_ORD = new TFRM_ORD;
        m_main->proc_SetUserGubunValue();
        QCOMPARE(gs_ServerHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(gi_ServerPort, int(server().port()));
    }

    void cleanup()
    {
        m_main->Tag = 99; // no retry while the connection is freed
        proc_FreeTcpClient(go_TcpClient);
        delete FRM_ORD;
        FRM_ORD = nullptr;
        FRM_MAIN = nullptr;
        m_main.reset();
        m_fx.reset();
        m_folder.reset();
        kv::platform::setProcesses(nullptr);
    }

    void connectStartsThePollOnce()
    {
        m_main->proc_SocketConnect();
        QVERIFY(gb_Connected);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("imageIndex").toInt(), 2);
        QVERIFY(!m_main->TmrSocketConnRetry->isActive());

        m_main->proc_SocketConnect();
        QCOMPARE(server().acceptedConnections(), 1);
        QVERIFY2(m_fx->cleanRun(), qPrintable(m_fx->protocolReport()));
    }

    void failedFirstConnectArmsTheRetry()
    {
        gi_ServerPort = 1; // nothing listens there
        m_main->proc_SocketConnect();
        QVERIFY(go_TcpClient);
        QVERIFY(!gb_Connected);
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(m_main->TmrSocketConnRetry->isActive());
    }

    void serverCloseIsNoticedAndReconnected()
    {
        m_main->proc_SocketConnect();
        QVERIFY(gb_Connected);
        server().dropConnections();
        QTRY_VERIFY_WITH_TIMEOUT(!gb_Connected, 5000);
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("imageIndex").toInt(), 3);
        QVERIFY(m_main->TmrSocketConnRetry->isActive());

        m_main->TmrSocketConnRetryTimer();
        QVERIFY2(gb_Connected, qPrintable(report()));
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QCOMPARE(server().acceptedConnections(), 2);
        QVERIFY(!m_main->TmrSocketConnRetry->isActive());
    }

    void retryKeepsTryingWhileTheServerIsAway()
    {
        m_main->proc_SocketConnect();
        QVERIFY(gb_Connected);
        server().stop();
        QTRY_VERIFY_WITH_TIMEOUT(!gb_Connected, 5000);
        m_main->TmrSocketConnRetryTimer();
        QVERIFY2(!gb_Connected, qPrintable(report()));
        QVERIFY(m_main->TmrSocketConnRetry->isActive()); // armed again for the next try
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());

        // The server comes back on fresh ports (the old ones may have been taken meanwhile); the retry
        // looks the endpoint up again and finds it there.
        QVERIFY(server().start());
        QVERIFY(m_fx->pointDeploymentHere());
        m_main->TmrSocketConnRetryTimer();
        QVERIFY2(gb_Connected, qPrintable(report()));
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
    }

    // The login's one-shot connection has come and gone; the persistent connection then finds no server
    // (it comes up late). The console must be disconnected, say so, and the retry must bring it back.
    void failedConnectAfterTheLoginIsRetriedUntilTheServerComes()
    {
        QString reply;
        proc_ServerCallOnce(QStringLiteral("LN02_01_V02"), QStringLiteral("SLG1"),
                            QStringLiteral("demo\u2502demo1234!\u2502"), 0, reply);
        QVERIFY2(!reply.isEmpty(), qPrintable(report()));
        QVERIFY(!gb_Connected); // the one-shot connection is gone again
        server().stop();

        m_main->proc_SocketConnect();
        QVERIFY(go_TcpClient);
        QVERIFY(!gb_Connected);
        QVERIFY(m_main->TmrSocketConnRetry->isActive());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("imageIndex").toInt(), 3);

        QVERIFY(server().start());
        QVERIFY(m_fx->pointDeploymentHere());
        // The retry timer itself (every 2 s) brings the connection back and the poll with it.
        QTRY_VERIFY2_WITH_TIMEOUT(gb_Connected, qPrintable(report()), 10000);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_ORD->AWP_WS_STAT->isHidden());
        QCOMPARE(FRM_ORD->CIG_SERVER->property("imageIndex").toInt(), 2);
    }

    // A board load whose reply never comes marks the connection down and starts the main window's
    // reconnect timer, the live delivery-order load as much as the others.
    void boardLoadWithoutReplyStartsTheReconnectTimer_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::newRow("live delivery orders") << QStringLiteral("CS01_01_V07");
        QTest::newRow("money balance") << QStringLiteral("CS01_01_V07/CMM8");
        QTest::newRow("hub legs") << QStringLiteral("CS01_43_V02");
    }
    void boardLoadWithoutReplyStartsTheReconnectTimer()
    {
        QFETCH(QString, proc);
        connectAndHoldPoll();
        kv::bindBoardLoads(m_main.get());
        kv::orders::SameDayBoard *b = FRM_ORD->sameDayBoard();
        QVERIFY(b);
        server().scriptFault(proc.section(QLatin1Char('/'), 0, 0), kvts::Fault::silence());
        FRM_ORD->deliveryLoads()->timeoutMs = 300;
        b->balances.timeoutMs = 300;
        b->loads.timeoutMs = 300;
        QVERIFY(!m_main->TmrSocketConnRetry->isActive());
        if (proc == QLatin1String("CS01_01_V07"))
            FRM_ORD->deliveryLoads()->proc_Load_Order();
        else if (proc.endsWith(QLatin1String("CMM8")))
            b->balances.proc_Load_Cash();
        else
            b->loads.proc_Load_HUB_SameDay();
        QTRY_VERIFY2_WITH_TIMEOUT(m_main->TmrSocketConnRetry->isActive(), qPrintable(report()), 3000);
        QVERIFY(!gb_Connected);
    }

    void keepAliveAfterSixtyIdleTicks()
    {
        connectAndHoldPoll();
        tick(60);
        QVERIFY(server().requests(QStringLiteral("999")).isEmpty());
        QCOMPARE(gi_IdleSendCount, 60);
        tick(1);
        QTRY_COMPARE(server().requests(QStringLiteral("999")).size(), 1);
        const auto sent = server().requests(QStringLiteral("999"));
        QCOMPARE(sent.first().callType, QStringLiteral("DUM"));
        QTRY_COMPARE(gi_IdleSendCount, 0); // a completed request starts the count again
    }

    void closedGateKeepsThePollStill()
    {
        connectAndHoldPoll();
        gb_PollGate = false;
        tick(70);
        QCOMPARE(gi_IdleSendCount, 0);
        QVERIFY(server().requests().isEmpty());
    }

    void openButKeylessConnectionIsRebuiltEveryFifthTick()
    {
        connectAndHoldPoll();
        const int before = server().acceptedConnections();
        gb_Connected = false; // as after key exchanges that all failed on an open socket
        tick(4);
        QCOMPARE(server().acceptedConnections(), before);
        tick(1);
        QVERIFY(gb_Connected);
        QCOMPARE(server().acceptedConnections(), before + 1);
        QVERIFY(server().keyDeliveryCount() >= 1);
    }

    void messageAndGroupCountersCallTheirLoads()
    {
        connectAndHoldPoll();
        struct Hooks : kv::orders::PollHooks
        {
            QList<int> messageTicks;
            QList<int> groupTicks;
            int n = 0;
            bool replayed = false;
            void checkMessage(bool replay) override
            {
                replayed = replayed || replay;
                messageTicks << n;
                if (messageTicks.size() == 1)
                    throw std::runtime_error("poll failed");
            }
            void dvryInfo() override { groupTicks << n; }
            void dvryDisplay() override {}
        } hooks;
        FRM_ORD->pollTicker().setHooks(&hooks);
        for (hooks.n = 1; hooks.n <= 21; ++hooks.n)
            tick(1);
        FRM_ORD->pollTicker().setHooks(nullptr);
        QVERIFY(!hooks.replayed);
        // Both counters start at -1: the first load comes one tick after the interval.
        QCOMPARE(hooks.messageTicks, (QList<int>{6, 11, 16, 21}));
        QCOMPARE(hooks.groupTicks, (QList<int>{11, 21}));
    }
};

QTEST_MAIN(TstConnection)
#include "tst_connection.moc"

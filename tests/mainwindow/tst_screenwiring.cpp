// What the main window wires to its work screens, its devices and its status bar, offscreen against the
// test server: the code groups a screen needs on its first opening, the settings window's order columns
// and caller-ID servers, the device pages' reconnects and the money panel's reload on a click.

#include "../session/reflists_testkit.h"
#include "devices/channels.h"
#include "devices/cidserver.h"
#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "mainwindow/desk/main_devices.h"
#include "mainwindow/settings/frm_config.h"
#include "msgboxanswerer.h"
#include "orders/board/balances.h"
#include "orders/board/frm_ord.h"
#include "session/desk/cashrefresh.h"
#include "session/settings/settings.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A main window with the live board docked, on a connected session.
struct MainRig
{
    reftest::Session s{QStringLiteral("5001")};
    kv::platform::FakeProcesses processes;
    std::unique_ptr<TFRM_MAIN> main;

    MainRig()
    {
        if (!s.connected || !s.prepareMainWindow())
            return;
        kv::platform::setProcesses(&processes);
        main = std::make_unique<TFRM_MAIN>();
        FRM_ORD = new TFRM_ORD;
        main->addWorkScreen(FRM_ORD);
        s.fx->clearRecords();
    }
    ~MainRig()
    {
        if (main)
            main->proc_SubFormClose(0);
        main.reset();
        FRM_ORD = nullptr;
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
        kv::platform::setProcesses(nullptr);
    }
    bool ready() const { return main != nullptr; }
    QStringList codeGroupsAsked()
    {
        QStringList out;
        for (const kvts::Request &r : s.fx->requests(QStringLiteral("CS00_17_V02")))
            out << r.value(0);
        return out;
    }
    // The balance loads the server received (the live orders share the procedure, not the call type).
    int balanceLoads()
    {
        int n = 0;
        for (const kvts::Request &r : s.fx->requests(kv::orders::BalanceLists::kCashProc))
            n += r.callType == kv::orders::BalanceLists::kCashCallType ? 1 : 0;
        return n;
    }
};

} // namespace

class TestScreenWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The money panel's steps, click by click and tick by tick: one reload per marked period.
    void cashRefreshSteps_data()
    {
        QTest::addColumn<QString>("events"); // c = click, t = tick
        QTest::addColumn<int>("reloads");
        QTest::addColumn<QString>("marks"); // + marked, - unmarked, in order
        QTest::addColumn<int>("interval");  // what the timer runs with afterwards
        QTest::newRow("click") << "c" << 0 << "+" << 1;
        QTest::newRow("click, reload") << "ct" << 1 << "+" << 1000;
        QTest::newRow("whole round") << "ctt" << 1 << "+-" << 0;
        QTest::newRow("quick clicks") << "ccctc" << 1 << "+" << 1000;
        QTest::newRow("two rounds") << "cttctt" << 2 << "+-+-" << 0;
        QTest::newRow("tick while idle") << "t" << 0 << "" << 0;
    }
    void cashRefreshSteps()
    {
        QFETCH(QString, events);
        QFETCH(int, reloads);
        QFETCH(QString, marks);
        QFETCH(int, interval);
        kv::CashRefresh r;
        int loaded = 0;
        QString marked;
        r.reload = [&loaded] { ++loaded; };
        r.mark = [&marked](bool on) { marked += on ? QLatin1Char('+') : QLatin1Char('-'); };
        for (const QChar e : events) {
            if (e == QLatin1Char('c'))
                r.click();
            else
                r.tick();
        }
        QCOMPARE(loaded, reloads);
        QCOMPARE(marked, marks);
        QCOMPARE(r.nextInterval(), interval);
    }

    // A screen's first opening loads the code groups it needs; opening it again asks for nothing.
    void screensLoadTheirCodeGroupsOnce_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("staff") << "FRM_PEOPLE_NEW" << QStringList{"BT", "UT"};
        QTest::newRow("settlement") << "FRM_CALCULATE" << QStringList{"BT"};
        QTest::newRow("goods") << "FRM_PRODUCT" << QStringList{"C1", "C2"};
        QTest::newRow("statistics") << "FRM_STATISTICS" << QStringList{};
        QTest::newRow("stores") << "FRM_STOREINFO" << QStringList{};
    }
    void screensLoadTheirCodeGroupsOnce()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, groups);
        MainRig rig;
        QVERIFY(rig.ready());
        kv::test::MsgBoxAnswerer boxes; // none expected
        QWidget *first = rig.main->keptScreen(screen);
        QVERIFY(first);
        QCOMPARE(rig.codeGroupsAsked(), groups);
        QCOMPARE(rig.main->keptScreen(screen), first); // the same screen, kept
        QCOMPARE(rig.codeGroupsAsked(), groups);
        QCOMPARE(boxes.shownCount(), 0);
    }

    // "설정" opens the settings with the live grid's columns in its column list and the server list's
    // caller-ID servers in its server picker.
    void settingsShowTheBoardsColumnsAndServers()
    {
        MainRig rig;
        QVERIFY(rig.ready());
        TCONFIG_CODE_LIST server;
        server.CFG_TYPE = QStringLiteral("CID");
        server.CFG_NAME = QStringLiteral("본사CID");
        server.CFG_VALUE = QStringLiteral("10.1.1.1");
        server.DATA_STATUS = QStringLiteral("1");
        CONFIG_CODE_LIST = {server};
        rig.main->cxButton7Click();
        QVERIFY(FRM_CONFIG);
        QStringList listed;
        for (int i = 0; i < FRM_CONFIG->CHK_ORD_GRID->count(); ++i)
            listed << FRM_CONFIG->CHK_ORD_GRID->item(i)->text();
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed, FRM_ORD->orderColumnCaptions());
        QVERIFY(listed.contains(QStringLiteral("발주배송그룹")));
        QCOMPARE(FRM_CONFIG->CCB_CID_IP->count(), 2);
        QCOMPARE(FRM_CONFIG->CCB_CID_IP->itemText(1), QStringLiteral("본사CID"));
        CONFIG_CODE_LIST.clear();
    }

    // The settings window's printer save reaches the running channel: the old one goes, the new one
    // connects to the address and port now set.
    void printerSaveReconnectsTheChannel()
    {
        MainRig rig;
        QVERIFY(rig.ready());
        QTcpServer first, second;
        QVERIFY(first.listen(QHostAddress::LocalHost, 0));
        QVERIFY(second.listen(QHostAddress::LocalHost, 0));
        kv::MainDeviceReconnector devices(rig.main.get());
        TPRINT_SET &p = PRINT_SET[1];
        p.Use_yn = true;
        p.iType = 1;
        p.PRTNAME = QStringLiteral("127.0.0.1");
        const auto useServer = [&p](const QTcpServer &server) {
            p.Rate = QString::number(server.serverPort());
            kv::settings::settingsFile().WriteString(QStringLiteral("Print2"), QStringLiteral("RAGE"), p.Rate.str());
        };
        useServer(first);
        devices.reconnectPrinter(2);
        QVERIFY(p.PRT_CLT);
        QCOMPARE(p.PRT_CLT->peerPort(), first.serverPort());
        QPointer<QTcpSocket> old = p.PRT_CLT;
        useServer(second);
        devices.reconnectPrinter(2);
        QVERIFY(old.isNull()); // freed, not leaked
        QVERIFY(p.PRT_CLT);
        QCOMPARE(p.PRT_CLT->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(p.PRT_CLT->peerPort(), second.serverPort());
        // Switched off: the channel closes and none opens.
        p.Use_yn = false;
        devices.reconnectPrinter(2);
        QVERIFY(!p.PRT_CLT);
        p = TPRINT_SET{};
    }

    // Saving the caller-ID server settings connects the main window's client, which announces itself;
    // an unreachable server shows nothing (the client logs it).
    void callerIdServerSaveConnectsTheClient()
    {
        MainRig rig;
        QVERIFY(rig.ready());
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        kv::cid::ServerSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.serverPort();
        s.extension = QStringLiteral("1001");
        rig.main->idtCID->settings = [&s] { return s; };
        rig.main->idtCID->connectReadTimeoutMs = 200;
        rig.main->idtCID->settleMs = 0;
        kv::MainDeviceReconnector devices(rig.main.get());
        kv::test::MsgBoxAnswerer boxes;
        devices.reconnectCallerIdServer(); // nobody answers the announce in time: logged, not shown
        QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(2000));
        QTcpSocket *peer = server.nextPendingConnection();
        QVERIFY(peer);
        while (peer->bytesAvailable() < 94 && peer->waitForReadyRead(2000)) {
        }
        QCOMPARE(peer->readAll(),
                 QByteArray("1010000") + QByteArray(14, ' ') + "100100" + QByteArray(66, ' ') + '\x03');
        s.port = 1; // nothing listens there
        devices.reconnectCallerIdServer();
        QVERIFY(!rig.main->idtCID->isConnected());
        QCOMPARE(boxes.shownCount(), 0);
    }

    // Two quick clicks on the money panel send one balance load (queued, not waited for); the panel is
    // marked until a second after it.
    void moneyPanelClicksLoadTheBalanceOnce()
    {
        MainRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.main->imgRefresh);
        QLabel *panel = rig.main->DSB_STATUS_PANELS.at(3);
        QTest::mouseClick(rig.main->imgRefresh, Qt::LeftButton);
        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(rig.main->cashPanelMarked());
        QTRY_COMPARE(rig.balanceLoads(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.main->cashPanelMarked(), 3000);
        QCOMPARE(rig.balanceLoads(), 1);
        // Idle again: the next click reloads again.
        QTest::mouseClick(panel, Qt::LeftButton);
        QTRY_COMPARE(rig.balanceLoads(), 2);
    }
};

QTEST_MAIN(TestScreenWiring)
#include "tst_screenwiring.moc"

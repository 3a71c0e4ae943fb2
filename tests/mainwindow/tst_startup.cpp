// The start-up after the login, end to end against the local test server and step by step: the machine id
// of the login request, the order of the start-up, the poll gate, the intake windows, the keep time,
// the menu rights by user kind and grade, a failing step, and the idle logout.

#include "channel/outcome.h"
#include "courier/frm_accept_quick.h"
#include "intake/page/frm_accept.h"
#include "login_testkit.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "platform/fonts.h"
#include "platform/idle.h"
#include "platform/registry.h"
#include "platform/volume.h"
#include "session/login/session_pages.h"
#include "session/login/sessionidle.h"
#include "session/login/startup.h"
#include "session/settings/settings.h"
#include "testenv.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <stdexcept>

using namespace logintest;

namespace {

// The platform fakes and hooks a main-window start-up needs, removed again at the end.
struct StartRig
{
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    kv::platform::FakeVolumeSerial volume;
    kv::platform::FakeIdleTime idle;
    int keepTimeAsked = 0;
    QList<kv::startup::MenuRights> applied;

    explicit StartRig(Session &s)
    {
        // The main window opens the settings file of its own and frees the one it finds.
        (void)s.ini.release();
        const QString folder = s.folder.path();
        kv::IniFile deployment(folder + QStringLiteral("/deployment.ini"));
        deployment.WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        kv::platform::setVolumeSerial(&volume);
        kv::platform::setIdleTime(&idle);
        volume.serial = 0x1234ABCDu;
        kv::startup::hooks() = {};
        kv::startup::hooks().askKeepTime = [this] { ++keepTimeAsked; };
        kv::startup::hooks().applyMenuRights = [this](const kv::startup::MenuRights &r) { applied << r; };
    }
    ~StartRig()
    {
        delete FRM_ORD;
        FRM_ORD = nullptr;
        kv::startup::hooks() = {};
        kv::loginHook = nullptr;
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
        kv::platform::setVolumeSerial(nullptr);
        kv::platform::setIdleTime(nullptr);
    }
};

QStringList newLogLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int at = line.indexOf(QStringLiteral("NEW LOG : "));
        if (at >= 0)
            out << line.mid(at + 10);
    }
    return out;
}

// The main window owns the connection it opened: free it while the window still exists.
struct ConnectionGuard
{
    ~ConnectionGuard()
    {
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
    }
};

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void startUpEndToEnd()
    {
        Session s;
        QVERIFY(s.ok);
        StartRig rig(s);
        kv::loginHook = [] {
            Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
            return proc_Login(false);
        };
        TFRM_MAIN main;
        ConnectionGuard connection;
        FRM_ORD = new TFRM_ORD;
        main.addWorkScreen(FRM_ORD);
        kv::orders::PollHooks *boardHooks = FRM_ORD->pollTicker().hooks();
        kv::test::MsgBoxAnswerer boxes;
        // As the user left the settings: two store-status columns switched off, a serial caller-ID box on a
        // port this machine does not have.
        kv::IniFile &ini = kv::settings::settingsFile();
        ini.WriteString(QStringLiteral("User"), QStringLiteral("MainStatusTel"), QStringLiteral("N"));
        ini.WriteString(QStringLiteral("User"), QStringLiteral("MainStatusWkDay"), QStringLiteral("N"));
        ini.WriteString(QStringLiteral("COMCID1"), QStringLiteral("USE"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("COMCID1"), QStringLiteral("iType"), QStringLiteral("0"));
        ini.WriteString(QStringLiteral("COMCID1"), QStringLiteral("COMNAME"), QStringLiteral("ttyKVNONE1"));
        main.FormShow();

        // The login request carries this PC's machine id, formed before the login.
        const kvts::Request login = s.fx->lastRequest(QStringLiteral("LN02_01_V02"));
        QVERIFY2(login.values.contains(QStringLiteral("[A]1234-ABCD")), qPrintable(login.values.join(u'|')));
        QCOMPARE(USER_INFO.MC.str(), QStringLiteral("[A]1234-ABCD"));

        QCOMPARE(main.Tag, 1);
        QVERIFY(gb_PollGate);
        const QStringList steps = newLogLines(s.logText());
        const QStringList expected{QStringLiteral("Initialize Start"),
                                   QStringLiteral("Try Login Start"),
                                   QStringLiteral("Try Login End"),
                                   QStringLiteral("Bring and Setting Config Data"),
                                   QStringLiteral("Initialize Timer On"),
                                   QStringLiteral("Load Grid Setting End"),
                                   QStringLiteral("CID Setting End"),
                                   QStringLiteral("Print Setting End"),
                                   QStringLiteral("Order Accept create End"),
                                   QStringLiteral("Quick Accept create End"),
                                   QStringLiteral("Bring and Setting Config Data End"),
                                   QStringLiteral("Initialize end")};
        QStringList seen;
        for (const QString &l : steps)
            if (expected.contains(l))
                seen << l;
        QCOMPARE(seen, expected);

        // Five new-order windows on pages 0..4, five courier windows on pages 6..10, the modify windows.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(FRM_ACP_LIST[i]);
            QCOMPARE(FRM_ACP_LIST[i]->Tag, i);
            QCOMPARE(FRM_ACP_LIST[i]->GI_GUBUN, 0);
            QVERIFY(FRM_ACP_QUICK[i + 5]);
            QCOMPARE(FRM_ACP_QUICK[i + 5]->Tag, i + 6);
        }
        QVERIFY(FRM_MOD_LIST[0] && FRM_MOD_LIST[0]->GI_GUBUN == 1);
        QVERIFY(FRM_MOD_QUICK[1] && FRM_MOD_QUICK[1]->GI_GUBUN == 1);
        // The store-status columns start as the file says, and the file is not written back.
        TSidePanels *strip = main.ATP_MAIN;
        QVERIFY(!strip->chkStatusTel->isChecked() && strip->chkStatusAccount->isChecked());
        QVERIFY(!strip->chkStatusWkDay->isChecked());
        for (int c : {TSidePanels::SC_TEL, TSidePanels::SC_WK_TM, TSidePanels::SC_WK_DAY})
            QVERIFY(strip->CTV_STLIST_VIEW->isColumnHidden(c));
        QVERIFY(!strip->CTV_STLIST_VIEW->isColumnHidden(TSidePanels::SC_VBANK));
        QCOMPARE(ini.ReadString(QStringLiteral("User"), QStringLiteral("MainStatusAccount"), QStringLiteral("-")),
                 QStringLiteral("-"));
        // The caller-ID box that cannot be opened shows in status panel 5, in red.
        QCOMPARE(main.DSB_STATUS_PANELS.at(5)->text(), QStringLiteral("CID:ttyKVNONE1"));
        QVERIFY(main.DSB_STATUS_PANELS.at(5)->styleSheet().contains(QLatin1String("red")));
        // No printer is configured: "인쇄" stays off.
        QCOMPARE(rig.applied.size(), 1);
        QVERIFY(!rig.applied.first().print);
        // A first login of this ID asks the keep time; the idle timer runs either way.
        QCOMPARE(rig.keepTimeAsked, 1);
        QVERIFY(main.tmrSession->isActive());
        // A branch user's delivery groups are loaded once; the board's group button follows the grade.
        QCOMPARE(s.fx->requests(QStringLiteral("CS09_04_V01")).size(), 1);
        QVERIFY(!kv::test::namedControl<QPushButton>(FRM_ORD, "btnDvryGrpSet")->isHidden());
        // The loader armed by the start-up finishes too.
        QTRY_COMPARE_WITH_TIMEOUT(USER_INFO.DATA_STATUS.str(), QStringLiteral("1"), 20000);
        // The board's own poll hooks stay once the message windows exist; the group tick goes through
        // the main window's outer hooks to the information load.
        main.createMessageWindows();
        QCOMPARE(FRM_ORD->pollTicker().hooks(), boardHooks);
        // The store-status tab lists the head office's branches once they are loaded.
        emit main.ATP_MAIN->tabBarClicked(2);
        QVERIFY(main.ATP_MAIN->cbStStatusBR->count() > 0);
        const int infoLoads = s.fx->requests(QStringLiteral("CS00_00_V01")).size();
        gi_DvryInfoTick = gi_DvryInfoTicks - 1;
        FRM_ORD->pollTicker().tick();
        // Queued on the connection: it reaches the server while the event loop runs.
        QTRY_COMPARE(s.fx->requests(QStringLiteral("CS00_00_V01")).size(), infoLoads + 1);

        // The administrator button sends the saved login again first: a group state that changed on
        // the server counts (here it is back to normal, so no refusal box is shown).
        const int logins = s.fx->requests(QStringLiteral("LN02_01_V02")).size();
        USER_INFO.GRP_STATUS = QStringLiteral("2");
        QStringList opened;
        kv::desk::openUrlHook = [&opened](const QString &url) {
            opened << url;
            return true;
        };
        main.btnMainTopAdminClick();
        kv::desk::openUrlHook = nullptr;
        // The server's configuration names its administrator page, which the button opens.
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.value(0).startsWith(QLatin1String("http://127.0.0.1:")) &&
                     opened.value(0).endsWith(QLatin1String("/admin/")),
                 qPrintable(opened.join(QLatin1Char(' '))));
        QCOMPARE(s.fx->requests(QStringLiteral("LN02_01_V02")).size(), logins + 1);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("LN02_01_V02")).values, login.values);
        QCOMPARE(USER_INFO.GRP_STATUS.str(), QStringLiteral("1"));
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(!s.logText().contains(QStringLiteral("demo1234!"))); // the re-sent login carries the password
        QVERIFY(s.fx.cleanRun());
        FRM_ORD->setParent(nullptr);
    }

    void aBranchMasterWhoLeavesTheContractUnsignedEndsTheSession()
    {
        Session s;
        QVERIFY(s.ok);
        StartRig rig(s);
        kv::loginHook = [] {
            Session::typed(QStringLiteral("demomaster"), QStringLiteral("demo1234!"));
            return proc_Login(false);
        };
        gs_UrlPaySend = s.fx->httpUrl(QStringLiteral("/contract/pay_send.php"));
        TFRM_MAIN main;
        ConnectionGuard connection;
        kv::test::MsgBoxAnswerer boxes;
        // The page is left with its close button, without signing.
        QTimer press;
        connect(&press, &QTimer::timeout, this, [] {
            if (frmReqPay && frmReqPay->isVisible())
                frmReqPay->Chromium1->page()->runJavaScript(
                    QStringLiteral("var b = document.getElementById('close'); if (b) b.click();"));
        });
        press.start(200);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (frmReqPay)
                frmReqPay->reject();
        });
        guard.start(60000);
        main.FormShow();
        press.stop();
        QVERIFY(guard.isActive()); // the page's own dialog closed the window

        QCOMPARE(USER_INFO.USER_TYPE_CD.str(), QStringLiteral("5000"));
        const auto posts = s.fx->httpRequests(QStringLiteral("/contract/pay_send.php"));
        QCOMPARE(posts.size(), 1);
        QVERIFY(posts[0].body.contains("000008"));
        QCOMPARE(s.fx->requests(QStringLiteral("CS08_21_V01")).size(), 1);
        // The "N" answer ends this session: the program closes and the rest of the start-up never runs.
        QCOMPARE(main.Tag, 99);
        QCOMPARE(rig.processes.endCount, 1);
        QVERIFY(!newLogLines(s.logText()).contains(QStringLiteral("Initialize end")));
        QCOMPARE(rig.keepTimeAsked, 0);
        QVERIFY(!s.logText().contains(QStringLiteral("demo1234!")));
    }

    // A contract page without an address is not shown blank: the user is told before the unsigned
    // contract ends the session.
    void aContractPageThatCannotBeShownIsSaid()
    {
        Session s;
        QVERIFY(s.ok);
        StartRig rig(s);
        kv::loginHook = [] {
            Session::typed(QStringLiteral("demomaster"), QStringLiteral("demo1234!"));
            return proc_Login(false);
        };
        // The server's configuration names no contract page either.
        s.fx->data().setValue(QStringLiteral("SERVER_HTTP_URL"), QString());
        gs_UrlPaySend.clear();
        TFRM_MAIN main;
        ConnectionGuard connection;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        bool blankShown = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&blankShown] {
            if (frmReqPay) {
                blankShown = true;
                frmReqPay->reject();
            }
        });
        guard.start(20000);
        main.FormShow();
        QVERIFY(!blankShown);
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, kv::session::kContractPageFailedText);
        QCOMPARE(s.fx->requests(QStringLiteral("CS08_21_V01")).size(), 1);
        QCOMPARE(main.Tag, 99);
        QCOMPARE(rig.processes.endCount, 1);
    }

    void aKnownKeepTimeIsNotAskedAgain()
    {
        Session s;
        StartRig rig(s);
        kv::loginHook = [] {
            USER_INFO.ID = QStringLiteral("demo");
            return true;
        };
        // The login is skipped, so the channel is never opened: the list loader, which may run while the
        // window is shown, reads no list and says so once. Made before the window, so it outlives its timers.
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        TFRM_MAIN main;
        kv::settings::writeSessionKeepTime(kv::settings::settingsFile(), QStringLiteral("demo"),
                                           QStringLiteral("3600"));
        main.FormShow();
        boxes.dropPending();
        QVERIFY2(boxes.shownCount() <= 1, qPrintable(boxes.report()));
        QCOMPARE(rig.keepTimeAsked, 0);
        QCOMPARE(gs_SessionKeepTime, QStringLiteral("3600"));
        QVERIFY(main.tmrSession->isActive());
        QVERIFY(gb_PollGate);
    }

    // The contract checks of the start-up in their order: the payback page only after the reference lists
    // (its address comes with them), the distributor check after the page, nothing after a page left unsigned.
    void contractChecksInOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("paybackSigned");
        QTest::addColumn<QString>("distributorSigned");
        QTest::addColumn<bool>("leftUnsigned");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("goesOn");
        const QStringList listsPage{QStringLiteral("lists"), QStringLiteral("page")};
        QTest::newRow("branch master signs the payback page")
            << QStringLiteral("5000") << QStringLiteral("N") << QStringLiteral("Y") << false << listsPage << true;
        QTest::newRow("branch master leaves it unsigned")
            << QStringLiteral("5000") << QStringLiteral("N") << QStringLiteral("N") << true << listsPage << false;
        QTest::newRow("both unsigned, the page signed")
            << QStringLiteral("5000") << QStringLiteral("N") << QStringLiteral("N") << false
            << (listsPage + QStringList{QStringLiteral("distributor")}) << true;
        QTest::newRow("payback signed before") << QStringLiteral("5000") << QStringLiteral("Y") << QStringLiteral("N")
                                               << false << QStringList{QStringLiteral("distributor")} << true;
        QTest::newRow("branch staff") << QStringLiteral("5001") << QStringLiteral("N") << QStringLiteral("N") << true
                                      << QStringList{} << true;
        QTest::newRow("head-office master")
            << QStringLiteral("7000") << QStringLiteral("N") << QStringLiteral("N") << true << QStringList{} << true;
    }

    void contractChecksInOrder()
    {
        QFETCH(QString, type);
        QFETCH(QString, paybackSigned);
        QFETCH(QString, distributorSigned);
        QFETCH(bool, leftUnsigned);
        QFETCH(QStringList, steps);
        QFETCH(bool, goesOn);
        TUSER_INFO user;
        user.USER_TYPE_CD = type;
        user.PLATFORM_PAY_YN = paybackSigned;
        user.CONTRACT_YN = distributorSigned;
        QStringList ran;
        QString addressAtPage = QStringLiteral("none");
        gs_UrlPaySend.clear();
        kv::contracts::StartupSteps s;
        s.waitForLists = [&] {
            ran << QStringLiteral("lists");
            gs_UrlPaySend = QStringLiteral("http://127.0.0.1/contract/pay_send.php"); // the configuration read
        };
        s.paybackPage = [&] {
            ran << QStringLiteral("page");
            addressAtPage = gs_UrlPaySend;
            return leftUnsigned;
        };
        s.distributorCheck = [&] { ran << QStringLiteral("distributor"); };
        QCOMPARE(kv::contracts::runStartupChecks(user, s), goesOn);
        QCOMPARE(ran, steps);
        if (ran.contains(QStringLiteral("page")))
            QCOMPARE(addressAtPage, QStringLiteral("http://127.0.0.1/contract/pay_send.php"));
        gs_UrlPaySend.clear();
    }

    // The wait for the reference lists ends when the loader marks them read, not at its time limit, and
    // gives up at the limit when they never come.
    // The terms acceptance read as its outcome: done says nothing; a refusal shows the server's text; a reply
    // lost after the server took it (the connection closed, an unreadable frame) is told unknown in the box
    // that waits, without claiming a re-read, and nothing is sent again.
    void termsAcceptance_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("box");
        QTest::newRow("done") << "done" << true << QString();
        QTest::newRow("refused") << "refused" << false << QStringLiteral("인증에러:생년월일이 다릅니다.");
        QTest::newRow("connection closed") << "drop" << false << kv::unknownNotReadAgainText();
        QTest::newRow("unreadable frame") << "garbage" << false << kv::unknownNotReadAgainText();
    }
    void termsAcceptance()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QFETCH(QString, box);
        Session s;
        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(func_ConnectServer(go_TcpClient, s.fx.host(), s.fx.port(), 3000));
        const QString proc = QStringLiteral("GR01_04_V01");
        if (how == QLatin1String("refused"))
            s.fx->scriptReply(proc, kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("생년월일이 다릅니다.")));
        else if (how == QLatin1String("drop"))
            s.fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
        else if (how == QLatin1String("garbage"))
            s.fx->scriptFault(proc, kvts::Fault::appliedThenGarbage());
        kv::test::MsgBoxAnswerer boxes;
        if (!box.isEmpty())
            boxes.ok();
        QCOMPARE(kv::contracts::func_Term(), accepted);
        QCOMPARE(s.fx->requests(proc).size(), 1);
        if (box.isEmpty()) {
            QCOMPARE(boxes.shownCount(), 0);
        } else {
            QCOMPARE(boxes.texts(), QStringList{box});
            QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        }
    }

    void theListsWaitEndsWhenTheyAreRead()
    {
        const QString kept = USER_INFO.DATA_STATUS.str();
        USER_INFO.DATA_STATUS = QStringLiteral("0");
        QTimer::singleShot(150, [] { USER_INFO.DATA_STATUS = QStringLiteral("1"); });
        QElapsedTimer clock;
        clock.start();
        kv::contracts::waitForReferenceLists(30000);
        QVERIFY2(clock.elapsed() >= 100 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        USER_INFO.DATA_STATUS = QStringLiteral("0");
        clock.restart();
        kv::contracts::waitForReferenceLists(300);
        QVERIFY2(clock.elapsed() >= 300 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        USER_INFO.DATA_STATUS = kept;
    }

    void aFailingStepIsShownAndLogged()
    {
        Session s;
        StartRig rig(s);
        kv::loginHook = [] { return true; };
        kv::startup::hooks().loadGrid = [] { throw std::runtime_error("grid file broken"); };
        TFRM_MAIN main;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        main.FormShow();
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("frmMain[Proc_Initialization]:grid file broken"));
        QFile timerLog(gs_LogFile);
        QVERIFY(timerLog.open(QIODevice::ReadOnly));
        QVERIFY(kv::cp949::decode(timerLog.readAll())
                    .contains(QStringLiteral("frmMain[Proc_Initialization]:grid file broken")));
        // The rest of the start-up did not run, and the gate is not opened over half-built windows.
        QVERIFY(!gb_PollGate);
        QVERIFY(!newLogLines(s.logText()).contains(QStringLiteral("Initialize end")));
    }

    void menuRightsByUserKindAndGrade_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("sameDay");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("dvryMng");
        // admin statistic calculate calcVisible intake past product worker workerVisible settings panels
        // board groupSet workControl connectMoved
        QTest::addColumn<QString>("expected");
        QTest::newRow("head office master") << "7000" << 0 << 0 << "N"
                                            << "Y"
                                            << "111111111111110";
        QTest::newRow("branch grade 2") << "5002" << 2 << 0 << "Y"
                                        << "N"
                                        << "011101111111110";
        QTest::newRow("branch grade 3 without same-day") << "5003" << 3 << 0 << "N"
                                                         << "N"
                                                         << "000101111111100";
        QTest::newRow("store grade 3") << "3003" << 3 << 1 << "N"
                                       << "N"
                                       << "000011110111100";
        QTest::newRow("grade 4") << "5004" << 4 << 1 << "N"
                                 << "N"
                                 << "000100001001001";
        QTest::newRow("no grade") << "1010" << 10 << 1 << "N"
                                  << "Y"
                                  << "000000000000001";
    }
    void menuRightsByUserKindAndGrade()
    {
        QFETCH(QString, type);
        QFETCH(int, grade);
        QFETCH(int, sameDay);
        QFETCH(QString, brDvry);
        QFETCH(QString, dvryMng);
        QFETCH(QString, expected);
        TUSER_INFO u;
        u.USER_TYPE_CD = type;
        u.UserAuthGrade = grade;
        u.SAMEDAY_NORMAL_TYPE = sameDay;
        u.BR_DVRY_YN = brDvry;
        u.DVRY_MNG_YN = dvryMng;
        const kv::startup::MenuRights r = kv::startup::menuRights(u, false);
        QString got;
        for (bool b : {r.admin, r.statistic, r.calculate, r.calculateVisible, r.intake, r.pastDelivery, r.product,
                       r.worker, r.workerVisible, r.settings, r.sidePanels, r.board, r.groupSettings,
                       r.workControlVisible, r.connectViewMoved})
            got += b ? u'1' : u'0';
        QCOMPARE(got, expected);
        QCOMPARE(r.myInfoVisible, r.workerVisible);
        QVERIFY(kv::startup::menuRights(u, true).print);
    }

    void remoteSupportLinkOnlyWhenMissing()
    {
        QTemporaryDir dir;
        kv::platform::FakeSpecialFolders folders;
        folders.desktop = dir.path();
        kv::platform::setSpecialFolders(&folders);
        const QString client = dir.filePath(QStringLiteral("client.bin"));
        // No client installed: no link.
        QVERIFY(!kv::startup::remoteSupportLink(client));
        QVERIFY(folders.links.isEmpty());
        QFile f(client);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(kv::startup::remoteSupportLink(client));
        QCOMPARE(folders.links, QStringList{kv::startup::remoteSupportLinkName + QStringLiteral(" -> ") + client});
        // A launcher already on the desktop is kept as it is.
        QFile existing(dir.filePath(kv::startup::remoteSupportLinkName + QStringLiteral(".desktop")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(!kv::startup::remoteSupportLink(client));
        QCOMPARE(folders.links.size(), 1);
        kv::platform::setSpecialFolders(nullptr);
    }

    void idleLimits_data()
    {
        QTest::addColumn<QString>("keep");
        QTest::addColumn<uint>("idle");
        QTest::addColumn<bool>("expired");
        QTest::newRow("-1 ends at once") << "-1" << 0u << true;
        QTest::newRow("abc means 1800, below") << "abc" << 1799u << false;
        QTest::newRow("abc means 1800, reached") << "abc" << 1800u << true;
        QTest::newRow("empty means 1800") << "" << 1800u << true;
        QTest::newRow("equality counts") << "3600" << 3600u << true;
        QTest::newRow("active user") << "3600" << 5u << false;
    }
    void idleLimits()
    {
        QFETCH(QString, keep);
        QFETCH(uint, idle);
        QFETCH(bool, expired);
        QCOMPARE(kv::session::idleExpired(idle, keep), expired);
    }

    void idleSessionEndsTheConsole()
    {
        Session s;
        StartRig rig(s);
        TFRM_MAIN main;
        gs_SessionKeepTime = QStringLiteral("abc");
        rig.idle.seconds = 1799;
        main.tmrSession->start();
        main.tmrSessionTimer();
        QVERIFY(main.tmrSession->isActive());
        QCOMPARE(rig.processes.endCount, 0);

        gs_SessionKeepTime = QStringLiteral("-1");
        rig.idle.seconds = 0;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        main.tmrSessionTimer();
        QVERIFY(!main.tmrSession->isActive());
        QCOMPARE(boxes.last().text, QStringLiteral("로그인 유지시간이 만료되어 로그아웃 되었습니다."));
        QCOMPARE(rig.processes.endCount, 1);
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"

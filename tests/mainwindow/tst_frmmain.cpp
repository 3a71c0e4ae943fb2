// The main window's creation and shutdown, offscreen in a temporary program folder with the platform
// fakes: folders, log lines, settings file, pruning, session key, update hand-over and the shutdown order.

#include "channel/channel_globals.h"
#include "demoaddresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/cp949.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "mainwindow/desk/sidepanels.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/login/startup.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Everything a main-window test installs, removed again at its end.
struct Rig
{
    kv::test::TempProgramFolder folder;
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30, 456))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;

    Rig()
    {
        // The address names a first start would find missing (a box) come from the demo set.
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setClock(&clock);
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        setUpdateHost(QStringLiteral("http://127.0.0.1:1")); // nothing listens: no update
        kv::loginHook = nullptr;
        // The keep-time window of a first login is modal; these tests do not look at it.
        kv::startup::hooks() = {};
        kv::startup::hooks().askKeepTime = [] {};
    }
    ~Rig()
    {
        delete FRM_ORD;
        FRM_ORD = nullptr;
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
        kv::loginHook = nullptr;
        kv::startup::hooks() = {};
    }
    void setUpdateHost(const QString &host)
    {
        kv::IniFile ini(kv::programPath(QStringLiteral("deployment.ini")));
        ini.WriteString(QStringLiteral("update"), QStringLiteral("host"), host);
    }
    QStringList logLines() const
    {
        QFile f(folder.filePath(QStringLiteral("LOG/20260102.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = kv::cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString &l : lines)
            l = l.section(QLatin1Char('-'), 1); // drop the time stamp
        return lines;
    }
};

} // namespace

class TstFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void creationPreparesTheRun()
    {
        Rig rig;
        QVERIFY(QDir().mkpath(rig.folder.filePath(QStringLiteral("LOG"))));
        for (const char *n : {"20251101.log", "2026-01-02.log", "abc.log"}) {
            QFile f(rig.folder.filePath(QStringLiteral("LOG/") + QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        rig.registry.keys << QStringLiteral(
            "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION\\");

        TFRM_MAIN main;
        QVERIFY(!main.endRequested());
        QCOMPARE(main.windowTitle(), QStringLiteral("켈보라관리자"));
        for (const char *sub : {"LOG", "CID", "GOODS", "IMG"})
            QVERIFY2(QDir(rig.folder.filePath(QLatin1String(sub))).exists(), sub);
        QCOMPARE(gs_LogPath, rig.folder.path() + QStringLiteral("/LOG/"));
        QCOMPARE(gs_LogFile, gs_LogPath + QStringLiteral("2026-01-02.log"));
        QCOMPARE(gs_Version, QStringLiteral("1.3.01"));
        QCOMPARE(USER_INFO.GUBUN_MODE.str(), QStringLiteral("R"));
        QCOMPARE(gs_Sep, QStringLiteral("\u2502"));
        QCOMPARE(gs_LangCode, QStringLiteral("0001"));
        QVERIFY(!gb_PollGate);
        QCOMPARE(gi_MsgPollTick, -1);
        QCOMPARE(gi_MessageTicks, 5);
        QCOMPARE(gi_DvryInfoTicks, 10);
        QVERIFY(go_IniFile);
        QCOMPARE(go_IniFile->fileName(), rig.folder.path() + QStringLiteral("/KELVORATORV_env.ini"));

        // Old and foreign log files go; today's timer log stays.
        QVERIFY(!QFile::exists(rig.folder.filePath(QStringLiteral("LOG/20251101.log"))));
        QVERIFY(!QFile::exists(rig.folder.filePath(QStringLiteral("LOG/abc.log"))));
        QVERIFY(QFile::exists(rig.folder.filePath(QStringLiteral("LOG/2026-01-02.log"))));
        // The start's own lines were written (the log folder exists before the first of them).
        QVERIFY(QFile::exists(rig.folder.filePath(QStringLiteral("LOG/20260102.log"))));
        const QStringList lines = rig.logLines();
        QCOMPARE(lines.value(0), QStringLiteral("---------- START PROGRAM KELVORATORV ----------"));
        QCOMPARE(lines.value(1), QStringLiteral("Program Main FormCreate"));
        QCOMPARE(lines.value(2), QStringLiteral("Program Version Info : 1.3.01"));
        // The update check runs after the first lines and says how it went.
        QCOMPARE(lines.value(3), QStringLiteral("Update Check Start : http://127.0.0.1:1/ZEV_MAIN_INFO.xml"));
        QVERIFY2(lines.value(4).startsWith(QStringLiteral("Update Check End : no manifest (")),
                 qPrintable(lines.value(4)));
        QCOMPARE(lines.last(), QStringLiteral("NEW LOG : Form Create END"));

        // Fonts from the program folder, registered with the application only.
        QCOMPARE(rig.fonts.installed, (QStringList{rig.folder.path() + QStringLiteral("/NotoSansCJKkr-Bold.otf"),
                                                   rig.folder.path() + QStringLiteral("/NotoSansCJKkr-Regular.otf")}));
        // Only the key that exists gets the value.
        QCOMPARE(rig.registry.writes.size(), 1);
        QVERIFY(rig.registry.writes.first().endsWith(QLatin1String("=0")));

        // Session key: the edition code and 29 random digits; nothing of the injected time or the version.
        const QString key = kv::sessionKey();
        QVERIFY2(QRegularExpression(QStringLiteral("^KLV[0-9]{29}$")).match(key).hasMatch(), qPrintable(key));
        QVERIFY2(!key.contains(QLatin1String("20260102")) && !key.contains(QLatin1String("0000001301")),
                 qPrintable(key));
        QVERIFY(rig.processes.calls.isEmpty());
    }

    void updateHandsOverAndEndsOnlyThisProcess()
    {
        Rig rig;
        kv::test::ServerFixture fx;
        fx->addHttpRoute(QStringLiteral("/ZEV_MAIN_INFO.xml"), [](const kvts::HttpRequest &, kvts::Dataset &) {
            return kvts::HttpResponse::text(
                "<?xml version=\"1.0\"?><list><item><ed>32</ed><src>a</src><dst>missing.bin</dst>"
                "<t>2026-01-01 00:00:00</t></item></list>");
        });
        rig.setUpdateHost(fx->httpUrl());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();

        TFRM_MAIN main;
        QVERIFY(main.endRequested());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("프로그램 업데이트를 실행합니다.")});
        QCOMPARE(rig.processes.calls,
                 (QStringList{QStringLiteral("start ") + rig.folder.path() + QStringLiteral("/UpdaterKELVORATORV"),
                              QStringLiteral("end 0")}));
        QVERIFY(rig.processes.terminated.isEmpty());
    }

    void shutdownRunsItsStepsInOrder()
    {
        Rig rig;
        auto main = std::make_unique<TFRM_MAIN>();
        FRM_ORD = new TFRM_ORD;
        FRM_ORD->TMR_SEARCH->start();
        FRM_ORD->TMR_PASS_TIME->start();
        FRM_ORD->AWP_WS_STAT->setVisible(true);
        main->TmrSocketConnRetry->start();
        main->TMR_CHK_PROCESS->start();
        gsl_A1Queue << QStringLiteral("A1,0,stamp");
        gsl_A3Queue << QStringLiteral("A3,0,stamp");
        gsl_SelBrCode << QStringLiteral("B001");
        PRINT_SET[1].Use_yn = true;
        PRINT_SET[1].iType = 1;
        PRINT_SET[1].PRT_CLT = new QTcpSocket;
        QPointer<QTcpSocket> printerSocket = PRINT_SET[1].PRT_CLT;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();

        main->proc_Close(QStringLiteral("로그인 유지시간이 만료되어 로그아웃 되었습니다."));

        QVERIFY(!go_TcpClient);
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
        QVERIFY(!FRM_ORD->TMR_PASS_TIME->isActive());
        QVERIFY(!main->TmrSocketConnRetry->isActive());
        QVERIFY(!main->TMR_CHK_PROCESS->isActive());
        QVERIFY(FRM_ORD->AWP_WS_STAT->isHidden());
        QVERIFY(gsl_A1Queue.isEmpty());
        QVERIFY(gsl_A3Queue.isEmpty());
        QVERIFY(gsl_SelBrCode.isEmpty());
        QVERIFY(!printerSocket);
        QVERIFY(!PRINT_SET[1].PRT_CLT);
        QVERIFY(!go_IniFile);
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        // The companion viewer is ended by name; this console ends itself, never others by its name.
        QCOMPARE(rig.processes.calls, (QStringList{QStringLiteral("terminate WK_VIEW.exe"), QStringLiteral("end 0")}));
        const QStringList lines = rig.logLines();
        const qsizetype before = lines.indexOf(QStringLiteral("Proc Close KillProcess Before"));
        const qsizetype message = lines.indexOf(
            QStringLiteral("Proc Close KillProcess Message:로그인 유지시간이 만료되어 로그아웃 되었습니다."));
        QVERIFY2(message >= 0 && before > message, qPrintable(lines.join(QLatin1Char('\n'))));

        // A second close does nothing more.
        main->proc_Close(QString());
        QCOMPARE(rig.processes.endCount, 1);
    }

    void closingTheWindowShutsDownOnce()
    {
        Rig rig;
        TFRM_MAIN main;
        QCloseEvent ev;
        QCoreApplication::sendEvent(&main, &ev);
        QCOMPARE(main.Tag, 99);
        QCOMPARE(rig.processes.endCount, 1);
        QVERIFY(rig.logLines().contains(QStringLiteral("FormClose")));
    }

    void serverForcedEndClosesAfterTheRequestUnwinds()
    {
        Rig rig;
        {
            TFRM_MAIN main;
            QVERIFY(kv::closeMainWindowHook);
            kv::closeMainWindowHook();
            // Nothing is torn down while the request that carried the forced end is still on the stack.
            QCOMPARE(rig.processes.endCount, 0);
            QTRY_COMPARE(rig.processes.endCount, 1);
            QCOMPARE(main.Tag, 99);
        }
        QVERIFY(!kv::closeMainWindowHook);
    }

    void loginBringsTheBoardForwardByGrade_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("board");
        QTest::newRow("head-office master") << 0 << true;
        QTest::newRow("grade 4 watches the board") << 4 << true;
        QTest::newRow("grade 5 stays home") << 5 << false;
        QTest::newRow("no grade") << 10 << false;
    }

    void loginBringsTheBoardForwardByGrade()
    {
        QFETCH(int, grade);
        QFETCH(bool, board);
        Rig rig;
        kv::loginHook = [grade] {
            USER_INFO.UserAuthGrade = grade;
            return true;
        };
        TFRM_MAIN main;
        FRM_ORD = new TFRM_ORD;
        QWidget home;
        main.addWorkScreen(&home);
        main.addWorkScreen(FRM_ORD);
        main.showWorkScreen(&home);
        // The rig frees the board; the window must not free it too, whatever the checks below say.
        const auto releaseBoard = qScopeGuard([] {
            if (FRM_ORD)
                FRM_ORD->setParent(nullptr);
        });
        gs_CurForm.clear();
        // The login arms the reference-list loader, which brings the first work screen forward. The timer
        // may already have fired when the login returns (it processes events on the way), so count its
        // firing instead of asking whether it is still running.
        QSignalSpy loaderRuns(main.tmr_Initialization, &QTimer::timeout);
        // No server here: the loader reads no list, and says so once.
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        main.FormShow();
        QTRY_COMPARE(loaderRuns.count(), 1);
        QTRY_COMPARE(USER_INFO.DATA_STATUS.str(), QStringLiteral("1"));
        QTRY_COMPARE(boxes.shownCount(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("서버에서 다음 목록을 읽지 못했습니다")));
        QCOMPARE(main.pnlMainBoard->currentWidget() == FRM_ORD, board);
        QCOMPARE(gs_CurForm, board ? QStringLiteral("FRM_ORD") : QString());
        QVERIFY(gb_PollGate);
        QVERIFY(FRM_PROGRESS && !FRM_PROGRESS->isVisible()); // closed at the loader's end
    }

    // The board's six tabs by the kinds of work the user searches; agents see the store orders instead.
    // "배달&&TAKE" then opens the first tab the user searches, never a hidden one.
    void orderTabsFollowTheUsersSearchKinds_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("flags"); // normal, same-day, hub
        QTest::addColumn<QString>("shown"); // tbOrdNow, tbA2Ord, tbA3SameDay, tbEndSameDay, tbHUBSameDay
        QTest::addColumn<QString>("front"); // the tab "배달&&TAKE" opens
        QTest::newRow("branch, deliveries only") << "5001"
                                                 << "YNN"
                                                 << "10000"
                                                 << "tbOrdNow";
        QTest::newRow("branch, same-day and hub") << "5001"
                                                  << "NYY"
                                                  << "00111"
                                                  << "tbA3SameDay";
        QTest::newRow("branch, hub only") << "5001"
                                          << "NNY"
                                          << "00001"
                                          << "tbHUBSameDay";
        QTest::newRow("head office, everything") << "7001"
                                                 << "YYY"
                                                 << "10111"
                                                 << "tbOrdNow";
        QTest::newRow("agent, whatever is set") << "1001"
                                                << "NYY"
                                                << "11000"
                                                << "tbOrdNow";
    }

    void orderTabsFollowTheUsersSearchKinds()
    {
        QFETCH(QString, userType);
        QFETCH(QString, flags);
        QFETCH(QString, shown);
        QFETCH(QString, front);
        Rig rig;
        TFRM_MAIN main;
        FRM_ORD = new TFRM_ORD;
        USER_INFO.USER_TYPE_CD = userType;
        USER_SET.SEARCHNORMAL = flags.mid(0, 1);
        USER_SET.SEARCHSAMEDAY = flags.mid(1, 1);
        USER_SET.SEARCHSAMEDAY_HUB = flags.mid(2, 1);
        main.procOrderTabVisibleCheck();
        QTabWidget *tabs = FRM_ORD->cxPageControl1;
        QString visible;
        for (QWidget *tab :
             {FRM_ORD->tbOrdNow, FRM_ORD->tbA2Ord, FRM_ORD->tbA3SameDay, FRM_ORD->tbEndSameDay, FRM_ORD->tbHUBSameDay})
            visible += tabs->isTabVisible(tabs->indexOf(tab)) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(visible, shown);
        // Without the delivery tabs the completed one is hidden too (with them it follows the board's rights).
        if (shown.at(0) == QLatin1Char('0'))
            QVERIFY(!tabs->isTabVisible(tabs->indexOf(FRM_ORD->tbOrdComp)));
        // The poll loads only what is shown.
        QCOMPARE(FRM_ORD->sameDayTabVisible(kv::orders::PollHooks::A2Ord), shown.at(1) == QLatin1Char('1'));
        QCOMPARE(FRM_ORD->sameDayTabVisible(kv::orders::PollHooks::HubSameDay), shown.at(4) == QLatin1Char('1'));

        // Start from a tab the user does not search, as a board left on another tab would be.
        tabs->setCurrentWidget(FRM_ORD->tbEndSameDay);
        main.addWorkScreen(FRM_ORD);
        USER_INFO.UserAuthGrade = 4;
        main.cxButton5Click();
        QCOMPARE(tabs->currentWidget()->objectName(), front);
        QVERIFY(tabs->isTabVisible(tabs->currentIndex()));
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD"));
        QCOMPARE(main.pnlMainBoard->currentWidget(), FRM_ORD);
        // The rig frees the board; the window must not free it too.
        FRM_ORD->setParent(nullptr);
    }

    // The rights applied once the printers are read: "인쇄" follows any printer in use, the side strip
    // the grade. The login's earlier pass (no printers read yet) must not decide them.
    void startupRightsFollowPrintersAndGrade_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("printerInUse"); // 0 none, else that printer (1..4)
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("strip");
        QTest::newRow("grade 3, no printer") << 3 << 0 << false << true;
        QTest::newRow("grade 3, printer 1") << 3 << 1 << true << true;
        QTest::newRow("grade 4, printer 4") << 4 << 4 << true << false;
        QTest::newRow("grade 5, no printer") << 5 << 0 << false << false;
    }

    void startupRightsFollowPrintersAndGrade()
    {
        QFETCH(int, grade);
        QFETCH(int, printerInUse);
        QFETCH(bool, print);
        QFETCH(bool, strip);
        Rig rig;
        TFRM_MAIN main;
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.UserAuthGrade = grade;
        const int attendance = main.ATP_MAIN->indexOf(main.ATP_MAIN->AdvToolPanel4);
        QVERIFY(main.ATP_MAIN->isTabVisible(attendance));
        main.applyMenuRights(); // the login's pass, before the printers
        QVERIFY(!main.btnMainTopPrint->isEnabled());
        // The staff-attendance panel is not shown to a logged-in user.
        QVERIFY(!main.ATP_MAIN->isTabVisible(attendance));
        if (printerInUse > 0)
            PRINT_SET[size_t(printerInUse - 1)].Use_yn = true;
        const kv::startup::MenuRights rights = kv::startup::menuRights(USER_INFO, func_AnyPrintSetUsed());
        main.applyStartupRights(rights.sidePanels);
        QCOMPARE(main.btnMainTopPrint->isEnabled(), print);
        QCOMPARE(!main.ATP_MAIN->isHidden(), strip);
        QCOMPARE(!main.ATP_MAIN->parentWidget()->isHidden(), strip);
    }

    void showRunsTheLoginOnceAndEndsWhenItIsLeft_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("login accepted") << true;
        QTest::newRow("login window left") << false;
    }

    void showRunsTheLoginOnceAndEndsWhenItIsLeft()
    {
        QFETCH(bool, accepted);
        Rig rig;
        int logins = 0;
        kv::loginHook = [&] {
            ++logins;
            return accepted;
        };
        // An accepted login arms the list loader, which may run while the window is shown: without a server
        // it reads no list and says so once. Made before the window, so it outlives the window's timers.
        kv::test::MsgBoxAnswerer boxes;
        if (accepted)
            boxes.ok();
        TFRM_MAIN main;
        main.FormShow();
        main.FormShow(); // shown again (an incoming message): no second start-up
        boxes.dropPending();
        QVERIFY2(boxes.shownCount() <= 1, qPrintable(boxes.report()));
        QCOMPARE(logins, 1);
        QCOMPARE(main.Tag, accepted ? 1 : 99);
        QCOMPARE(rig.processes.endCount, accepted ? 0 : 1);
        QVERIFY(rig.processes.terminated.filter(QStringLiteral("kelvora"), Qt::CaseInsensitive).isEmpty());
    }
};

QTEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"

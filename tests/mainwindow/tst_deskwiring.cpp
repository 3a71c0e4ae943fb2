// The main window's wiring of the desk: the store-status refresh driven by the housekeeping clock (its
// second, the countdown and the hold-back while the branch list is open), the store-status branch picker
// by user kind, and the order board's group-settings button with the branches it offers.

#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "intake/page/frm_accept.h"
#include "mainwindow/desk/boardloads_binding.h"
#include "mainwindow/desk/deskwiring.h"
#include "mainwindow/desk/frm_dvry_set.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/messages/frm_article.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/sameday/samedayboard.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "session/messages/notices.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Gives a test a real main window in a temporary program folder, with the clock, processes, fonts
// and registry replaced by fakes. The clock stands at 2026-01-02 10:20:30 and moves when a test
// advances it, so file names and times are predictable.
struct Rig
{
    kv::test::TempProgramFolder folder;
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    TFRM_MAIN *main = nullptr;

    Rig()
    {
        // The order matters: the folder must be filled before anything reads from it, and the
        // globals are reset before the edition and user kind are set, or the reset would wipe
        // them.
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        // The fakes go in before the main window is built, so that its constructor already meets
        // them.
        kv::platform::setClock(&clock);
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        // The update host points to a local port where no server is expected, which keeps a lookup
        // by the window away from real servers.
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        // Hooks are process-wide as well, so whatever an earlier test left in them is dropped
        // before the new window is created.
        kv::loginHook = nullptr;
        kv::housekeepingHooks() = {};
        main = new TFRM_MAIN;
    }
    ~Rig()
    {
        // The window goes first, while the fakes it may still use are installed; the fakes
        // themselves are members and die after this body. A test may have deleted the window
        // already and set main to null, which makes this delete harmless.
        delete main;
        FRM_ORD = nullptr;
        kv::housekeepingHooks() = {};
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
    }
    TSidePanels *strip() const { return main->ATP_MAIN; }
    QString countdown() const { return strip()->lbStoreStatusRefresh->text(); }
    // Ticks of the housekeeping clock until its counter reaches tag.
    void tickTo(int tag)
    {
        // Ticks one by one, so each second in between is processed as in a running console.
        // Nothing happens if the counter is already at tag. The counter wraps at 60, so tag must
        // lie between 0 and 59, or the loop would not end.
        while (main->m_processTimerTag != tag)
            main->TMR_CHK_PROCESSTimer();
    }
};

// An empty type stands for a branch without a delivery group, a case that the group settings test
// relies on.
TBR_LIST branch(const QString &hd, const QString &code, const QString &name, const QString &type)
{
    TBR_LIST b;
    b.HD_CODE = hd;
    b.BR_CODE = code;
    b.BR_Name = name;
    b.DATA_STATUS = QStringLiteral("1");
    b.DVRY_TYPE_CD = type;
    return b;
}

// Two head offices: H0001 with two branches, H0002 with one.
void seedBranches()
{
    THD_LIST h1;
    h1.HD_CODE = QStringLiteral("H0001");
    h1.BR_LIST = {
        branch(QStringLiteral("H0001"), QStringLiteral("B000001"), QStringLiteral("강남지사"), QStringLiteral("D001")),
        branch(QStringLiteral("H0001"), QStringLiteral("B000002"), QStringLiteral("서초지사"), QString())};
    THD_LIST h2;
    h2.HD_CODE = QStringLiteral("H0002");
    h2.BR_LIST = {
        branch(QStringLiteral("H0002"), QStringLiteral("B000003"), QStringLiteral("부산지사"), QStringLiteral("D003"))};
    // HD_LIST and gsl_HdNo are filled in the same order, so that an index found in one fits the
    // other. Assigning and clearing first means that seeding twice does not double the branches.
    HD_LIST = {h1, h2};
    gsl_HdNo.clear();
    gsl_HdNo.append(QStringLiteral("H0001"));
    gsl_HdNo.append(QStringLiteral("H0002"));
}

// Returns the stored codes in list order, not the captions, so the checks do not depend on the
// Korean names.
QStringList pickerValues(const kv::ImageComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemValue(i);
    return out;
}

} // namespace

class TstDeskWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void storeStatusRefreshFollowsTheClock()
    {
        Rig r;
        // The gap is the last digit of the seconds at which the list is refreshed: 7 means seconds
        // 7, 17, 27 and so on. At second 1 the countdown is therefore 7 - 1 = 6.
        r.strip()->FI_STORE_STATUS_ST_GAP = 7;
        r.tickTo(1);
        QCOMPARE(r.countdown(), QStringLiteral("6초"));
        r.tickTo(6);
        QCOMPARE(r.countdown(), QStringLiteral("1초"));
        // Second 7 refreshes the list and takes this tick's second as the next refresh second.
        r.tickTo(7);
        QCOMPARE(r.countdown(), QStringLiteral("정보업데이트중"));
        // Second 7 has the last digit 7, so the gap stays as it was and the next refresh is due at
        // 17; at second 8 that leaves 9.
        QCOMPARE(r.strip()->FI_STORE_STATUS_ST_GAP, 7);
        r.tickTo(8);
        QCOMPARE(r.countdown(), QStringLiteral("9초"));

        // "검색" at second 2 moves the cycle there.
        r.tickTo(12);
        // The click comes at second 12, so the gap becomes 12 mod 10 = 2. The next refresh is due
        // at 22, which is 9 seconds away at second 13.
        r.strip()->cxButton18->click();
        QCOMPARE(r.strip()->FI_STORE_STATUS_ST_GAP, 2);
        r.tickTo(13);
        QCOMPARE(r.countdown(), QStringLiteral("9초"));

        // While the branch list is open the second passes without a refresh; ten seconds later it comes.
        r.tickTo(21);
        {
            // Adding the first item to an empty combo box also selects it, and that would look
            // like a choice by the user. The signals are blocked in this small scope so that they
            // work again before the popup opens.
            const QSignalBlocker quiet(r.strip()->cbStStatusBR); // a list to drop down, not a choice
            r.strip()->cbStStatusBR->addImageItem(QStringLiteral("B000001"), QStringLiteral("강남지사"));
        }
        r.strip()->cbStStatusBR->showPopup();
        QVERIFY(r.strip()->FB_STORE_STATUS_ST_POP);
        // Second 22 would refresh, but the open list holds it back. The text "1초" is the one
        // written at second 21 and is simply left standing.
        r.tickTo(22);
        QCOMPARE(r.countdown(), QStringLiteral("1초"));
        r.strip()->cbStStatusBR->hidePopup();
        QVERIFY(!r.strip()->FB_STORE_STATUS_ST_POP);
        // Closing the list does not make up for the missed refresh at once: the cycle runs on,
        // with one second left at 31 and the refresh at 32.
        r.tickTo(31);
        QCOMPARE(r.countdown(), QStringLiteral("1초"));
        r.tickTo(32);
        QCOMPARE(r.countdown(), QStringLiteral("정보업데이트중"));

        // The clock wraps at 60 and keeps the cycle.
        r.tickTo(0);
        r.tickTo(1);
        QCOMPARE(r.countdown(), QStringLiteral("1초"));
        r.tickTo(2);
        QCOMPARE(r.countdown(), QStringLiteral("정보업데이트중"));
    }

    void callerIdTabListsTodaysCallsNewestFirst()
    {
        Rig r;
        // Both calls carry the same device time, so their order in the list cannot come from that
        // field.
        const auto call = [](const char *tel, const char *line) {
            HEADER h;
            h.sTelNum = QString::fromLatin1(tel);
            h.sMainLn = QStringLiteral("0212345678");
            h.sLine = QString::fromLatin1(line);
            h.sSndTime = QStringLiteral("10203040");
            proc_WriteCidLog(h);
        };
        call("01011112222", "1");
        // A minute passes between the calls, so their log entries differ in time and the newer one
        // can be told apart.
        r.clock.advanceMs(60000);
        call("01033334444", "2");
        {
            // A damaged line in the file is passed over.
            QFile f(gs_CidPath + kv::dailyLogName(QDate(2026, 1, 2)));
            QVERIFY(f.open(QIODevice::Append));
            f.write("garbage without the form\n(2026-01-02 10:22:00:000) cut,line\n");
        }
        // The signal is emitted directly in place of a mouse click on the tab, which is enough to
        // start the load of the call list.
        emit r.strip()->tabBarClicked(3);
        QTableWidget *grid = r.strip()->CTV_CID_LOG;
        // Two rows and no more: neither damaged line may leave an empty or half-filled row.
        QCOMPARE(grid->rowCount(), 2);
        // Columns: the device's time, caller and called number formatted, "수신", the line.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("010-3333-4444"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("수신"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("2"));
        // Eleven digits are split 3-4-4. The called number below has ten digits and the two-digit
        // area code 02, so it is split 2-4-4.
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("010-1111-2222"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("10203040"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("02-1234-5678"));
        // No history yet for another day: the list empties.
        r.clock.advanceMs(24LL * 3600 * 1000);
        // The clock is now on 2026-01-03, a day without a log file. The load must clear the grid
        // even though there is nothing to read, or yesterday's calls would pass for today's.
        r.main->proc_Load_CidLog();
        QCOMPARE(grid->rowCount(), 0);
    }

    void storeStatusBranchesByUserKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("hd");
        QTest::addColumn<QStringList>("expected");
        // With head office H0001 the branch user sees both of its branches, including B000002,
        // which has no delivery type.
        QTest::newRow("branch: its head office") << "5001"
                                                 << "H0001" << QStringList{"B000001", "B000002"};
        QTest::newRow("head office: its own") << "7001"
                                              << "H0002" << QStringList{"B000003"};
        // The head office passed for an agent is H0001, yet the branch of H0002 is listed too, so
        // the argument must not narrow the list for this kind.
        QTest::newRow("agent: every branch") << "1003"
                                             << "H0001" << QStringList{"B000001", "B000002", "B000003"};
        QTest::newRow("store: unchanged") << "3003"
                                          << "H0001" << QStringList{"KEEP"};
    }
    void storeStatusBranchesByUserKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, hd);
        QFETCH(QStringList, expected);
        Rig r;
        seedBranches();
        // The marker item shows both outcomes: it must be gone where the list is filled anew and
        // still be there where the user kind leaves the picker alone.
        r.strip()->cbStStatusBR->addImageItem(QStringLiteral("KEEP"), QStringLiteral("이전 값"));
        r.strip()->fillStoreStatusBranches(type, hd);
        QCOMPARE(pickerValues(r.strip()->cbStStatusBR), expected);
    }

    void riderPanelShowsBranchesToHeadOffices()
    {
        // Both user kinds are prepared on the same panel one after the other, so the second call
        // must also undo what the first one showed: the branch column is hidden again and the
        // width drops by 150.
        Rig r;
        r.strip()->prepareRiderPanel(QStringLiteral("7001"));
        QVERIFY(!r.strip()->grdDataWorker->isColumnHidden(0));
        QCOMPARE(r.strip()->riderPanelWidth, 1210);
        r.strip()->prepareRiderPanel(QStringLiteral("5001"));
        QVERIFY(r.strip()->grdDataWorker->isColumnHidden(0));
        QCOMPARE(r.strip()->riderPanelWidth, 1060);
    }

    void groupSettingsOfferTheTickedBranches()
    {
        kv::CheckComboBox names;
        kv::CheckComboBox codes;
        // Names and codes live in two boxes that are matched by position. Both start with a ticked
        // "all" item, which must not be offered as a branch.
        names.addCheckItem(QStringLiteral("전체"), {}, 0, true);
        codes.addCheckItem(QStringLiteral("0"), {}, 0, true);
        const QStringList n{QStringLiteral("강남지사"), QStringLiteral("서초지사"), QStringLiteral("부산지사")};
        const QStringList c{QStringLiteral("B000001"), QStringLiteral("B000002"), QStringLiteral("B000003")};
        for (int i = 0; i < 3; ++i) {
            // The middle branch is left unticked in both boxes, so a pairing that went by count
            // instead of by index would join the wrong name and code.
            names.addCheckItem(n[i], {}, 0, i != 1);
            codes.addCheckItem(c[i], {}, 0, i != 1);
        }
        const auto ticked = kv::desk::tickedBranches(names, codes);
        // Four items, three of them ticked, give two pairs: the "all" item is dropped and index 1
        // was not ticked.
        QCOMPARE(ticked.size(), 2);
        QCOMPARE(ticked[0], qMakePair(n[0], c[0]));
        QCOMPARE(ticked[1], qMakePair(n[2], c[2]));
    }

    void groupSettingsWindowPostsTheFirstBranch()
    {
        seedBranches();
        USER_INFO.ID = QStringLiteral("kim");
        // The "&" is there on purpose: in a form body it would end the field, so it has to be sent
        // as %26.
        USER_INFO.PW = QStringLiteral("pw&1");
        USER_INFO.MC = QStringLiteral("[A]1234-ABCD");
        gs_UrlPaySend.clear();
        {
            TFRM_DVRY_SET w;
            kv::test::MsgBoxAnswerer boxes;
            // The branches are given in the reverse of their order in HD_LIST. The first one
            // handed over decides what is posted, so the body must end with D003, the group of
            // B000003.
            w.prepare({{QStringLiteral("부산지사"), QStringLiteral("B000003")},
                       {QStringLiteral("서초지사"), QStringLiteral("B000002")}});
            QCOMPARE(w.ccbBrDvrySelected->count(), 2);
            QCOMPARE(boxes.shownCount(), 0);
            QVERIFY(w.lastBody().endsWith(QStringLiteral("│D003│").toUtf8()));
            QVERIFY(w.lastBody().contains("pw%261"));
            // A branch without a delivery group cannot open its page.
            boxes.ok();
            w.ccbBrDvrySelected->setCurrentIndex(1);
            QCOMPARE(boxes.shownCount(), 1);
            QCOMPARE(boxes.last().text, QStringLiteral("배송그룹을 조회할 수 없습니다."));
        }
    }

    // Long search criteria on the board move neither the divider between the board and the rider panel nor
    // the rider panel's list, at the size the console opens with.
    void searchCriteriaLeaveTheRiderPanelInPlace()
    {
        Rig r;
        kv::test::MsgBoxAnswerer boxes;
        FRM_ORD = new TFRM_ORD;
        r.main->addWorkScreen(FRM_ORD);
        r.main->showWorkScreen(FRM_ORD);
        r.main->Tag = 1; // shown again, not for a start: no login
        r.main->show();
        // Geometry is not final until the window is really on screen and the pending layout events
        // have run, so the reference values are taken after both.
        QVERIFY(QTest::qWaitForWindowExposed(r.main));
        QCoreApplication::processEvents();
        auto *dock = r.main->findChild<QDockWidget *>(QStringLiteral("dockMainSide"));
        QVERIFY(dock && dock->isVisible());
        const QSize window = r.main->size();
        const QRect dockPlace = dock->geometry();
        const QRect boardPlace = FRM_ORD->geometry();
        // The minimum width is recorded as well as the size: a long text could raise it without
        // moving anything yet, and the window would then refuse to shrink.
        const int minimum = r.main->minimumSizeHint().width();
        QTableView *riders = r.strip()->grdDataWorker;
        const int riderScroll = riders->horizontalScrollBar()->value();

        // Sixty wide Hangul syllables make a text far longer than the room for it, which is the
        // case that could push the layout.
        kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME")->setText(QString(60, QChar(0xAC00)));
        kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_ADDR")
            ->setText(
                QStringLiteral("서울특별시 강남구 테헤란로 152 데모파이낸스타워 지하 1층 데모가게 앞 골목 두 번째 집"));
        FRM_ORD->filters()->proc_Filter();
        // Layout changes are posted as events. Without running them here the comparisons below
        // would see the old geometry and pass whatever happened.
        QCoreApplication::processEvents();
        // Makes sure that the criteria are in fact shown; with the label hidden, unchanged places
        // would prove nothing.
        QVERIFY(kv::test::namedControl<kv::ElidedLabel>(FRM_ORD, "lbSearchActive")->isVisible());
        QCOMPARE(r.main->size(), window);
        QCOMPARE(r.main->minimumSizeHint().width(), minimum);
        QCOMPARE(dock->geometry(), dockPlace);
        QCOMPARE(FRM_ORD->geometry(), boardPlace);
        QCOMPARE(riders->horizontalScrollBar()->value(), riderScroll);
        r.main->hide();
    }

    void boardButtonOpensTheGroupSettings()
    {
        Rig r;
        seedBranches();
        FRM_ORD = new TFRM_ORD;
        r.main->addWorkScreen(FRM_ORD);
        // The button starts out hidden. The click() used further down works on a hidden button
        // too, as long as it is enabled.
        QVERIFY(kv::test::namedControl<QPushButton>(FRM_ORD, "btnDvryGrpSet")->isHidden());
        // The name and the code of the branch go into two separate boxes at the same position,
        // which is how the pair is found again when the settings open.
        kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")
            ->addCheckItem(QStringLiteral("강남지사"), {}, 0, true);
        kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrCode")
            ->addCheckItem(QStringLiteral("B000001"), {}, 0, true);
        // The board's own poll hooks stay; the main window's go in as its outer hooks.
        kv::orders::PollHooks *own = FRM_ORD->pollTicker().hooks();
        r.main->installBoardHooks();
        QCOMPARE(FRM_ORD->pollTicker().hooks(), own);

        QStringList offered;
        // The settings window is modal, so the click below does not return until it is closed.
        // This call is queued beforehand and runs inside the window's own event loop, where it
        // reads the branches and then closes the window.
        QTimer::singleShot(0, this, [&offered] {
            auto *w = qobject_cast<TFRM_DVRY_SET *>(QApplication::activeModalWidget());
            if (!w)
                return;
            for (int i = 0; i < w->ccbBrDvrySelected->count(); ++i)
                offered << w->ccbBrDvrySelected->itemData(i).toString();
            w->CBT_PEOPLE_POINT_CLOSE->click();
        });
        // If another modal window comes up, or the settings open too late for the call above, this
        // closes whatever is open after ten seconds, so the test fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (auto *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(10000);
        kv::test::namedControl<QPushButton>(FRM_ORD, "btnDvryGrpSet")->click();
        QCOMPARE(offered, QStringList{QStringLiteral("B000001")});
    }

    // The group tick feeds the board's ticker from the pinned notices; a click on an entry opens that
    // notice in the article window.
    void tickerEntryOpensItsArticle()
    {
        Rig r;
        kv::notices::resetNotices();
        // The pinned notice carries number 32, the same as the second ticker entry; that number
        // ties an entry to its article.
        TNotice pinned;
        pinned.ARTICLE_TYPE = kv::notices::kPartnerKind;
        pinned.ARTICLE_TITLE = QStringLiteral("제휴 안내");
        pinned.ARTICLE_BODY = QStringLiteral("본문");
        pinned.SEQ_NO = QStringLiteral("32");
        NOTICE_TOP_LIST = {pinned};
        // An entry is the title, the separator character 0x02 and the notice number. Number 34 has
        // no pinned notice in this test, so the test moves on to the second entry before it
        // clicks.
        kv::notices::noticeState().ticker = {QStringLiteral("플랫폼 안내") + QChar(0x02) + QStringLiteral("34"),
                                             QStringLiteral("제휴 안내") + QChar(0x02) + QStringLiteral("32")};
        // The flag tells the display step that the ticker has to be filled again. It must be down
        // afterwards, or the ticker would be refilled on every group tick.
        kv::notices::noticeState().pinnedChanged = true;
        FRM_ORD = new TFRM_ORD;
        r.main->addWorkScreen(FRM_ORD);
        r.main->installBoardHooks();
        // Calls the step directly through the board's hooks, so the path from the board to the
        // main window is covered without waiting for the poll.
        FRM_ORD->pollTicker().hooks()->dvryDisplay();
        QVERIFY(!kv::notices::noticeState().pinnedChanged);
        QCOMPARE(kv::test::namedControl<kv::orders::NoticeTicker>(FRM_ORD, "dxWheelPicker1")->count(), 2);
        // The shown text is the bare title: separator and number must not reach the user.
        QCOMPARE(kv::test::namedControl<kv::orders::NoticeTicker>(FRM_ORD, "dxWheelPicker1")->text(),
                 QStringLiteral("플랫폼 안내"));

        // Moves from the first entry to the second, so the click must follow the entry now shown
        // and not the start of the list.
        kv::test::namedControl<kv::orders::NoticeTicker>(FRM_ORD, "dxWheelPicker1")->advance();
        QTest::mouseClick(kv::test::namedControl<kv::orders::NoticeTicker>(FRM_ORD, "dxWheelPicker1"), Qt::LeftButton);
        QVERIFY(FRM_ARTICLE);
        QVERIFY(FRM_ARTICLE->isVisible());
        QVERIFY(FRM_ARTICLE->bArticle);
        QCOMPARE(FRM_ARTICLE->rowCount(), 1);
        QCOMPARE(FRM_ARTICLE->CTE_TITLE->text(), QStringLiteral("제휴 안내"));
        // Notices are shared state that the Rig does not clear by name, so the test removes what
        // it put in.
        kv::notices::resetNotices();
        NOTICE_TOP_LIST.clear();
    }

    // The rider popup: each canned item goes out with its tag and caption to the rider last clicked (a
    // send without a rider is refused before any request); "직접입력" opens the compose window on him.
    void riderPopupMessagesTheClickedRider_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("text");
        // The first column is the object name by which the menu item is looked up. Tag and caption
        // are both sent on, so a changed caption changes the message the rider receives.
        QTest::newRow("call-back request") << "NEtcSubSenderTelMsg" << 4 << "제휴본사/총판으로 전화주세요.";
        QTest::newRow("plain, trailing blank kept") << "N22" << 3 << "대기자 콜수행해주세요. ";
    }

    void riderPopupMessagesTheClickedRider()
    {
        QFETCH(QString, item);
        QFETCH(int, tag);
        QFETCH(QString, text);
        Rig r;
        TSidePanels *strip = r.strip();
        QAction *action = strip->PPM_LIST->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->property("tag").toInt(), tag);

        // The main window's send would go to the server: only the panel's choice is watched here.
        QVERIFY(QObject::disconnect(strip, &TSidePanels::cannedMessageChosen, r.main, nullptr));
        QSignalSpy chosen(strip, &TSidePanels::cannedMessageChosen);
        // The popup works on the rider remembered from the last click, so setting this field
        // stands in for clicking a row.
        strip->FSELECT_WK_CODE = QStringLiteral("W00002");
        action->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), tag);
        QCOMPARE(chosen.at(0).at(1).toString(), text);
        QCOMPARE(chosen.at(0).at(2).toString(), QStringLiteral("W00002"));
    }

    void riderPopupWithoutARiderSendsNothing()
    {
        Rig r;
        kv::test::MsgBoxAnswerer boxes;
        // The answer is set up before the item is triggered, because the message box would
        // otherwise wait for a user.
        boxes.answer(1);
        r.strip()->FSELECT_WK_CODE.clear();
        r.strip()->PPM_LIST->findChild<QAction *>(QStringLiteral("N17"))->trigger();
        // Comparing the whole list of texts means exactly one box: the refusal, with no second
        // message about a failed send.
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다.")});
    }

    void directInputOpensTheComposeWindowOnTheRider()
    {
        Rig r;
        USER_INFO.GRP_NAME = QStringLiteral("데모 지사");
        // The compose window takes its recipient from the remembered rider: the type "W" and this
        // code must both arrive in gMsg, or the message would have no valid target.
        r.strip()->FSELECT_WK_CODE = QStringLiteral("W00003");
        r.strip()->PPM_LIST->findChild<QAction *>(QStringLiteral("N26"))->trigger();
        QVERIFY(FRM_SEND_MSG && FRM_SEND_MSG->isVisible());
        QCOMPARE(FRM_SEND_MSG->gMsg.RCV_GRP_TYPE.str(), QStringLiteral("W"));
        QCOMPARE(FRM_SEND_MSG->gMsg.RCV_GRP_CODE.str(), QStringLiteral("W00003"));
        QCOMPARE(FRM_SEND_MSG->FPOP_GRP_NAME, QStringLiteral("데모 지사"));
        // Title and body must be empty, so that the caption of the menu item does not end up in
        // the message as the canned ones do.
        QVERIFY(FRM_SEND_MSG->CTE_TITLE->text().isEmpty());
        QVERIFY(FRM_SEND_MSG->CMM_BODY->toPlainText().isEmpty());
        // The window goes with the main window, and the global with it.
        delete r.main;
        // Keeps the Rig's destructor from deleting the same window a second time.
        r.main = nullptr;
        QVERIFY(!FRM_SEND_MSG);
    }

    // "인증단말기" on the board opens the registered-PC window modally, owned by the board, and frees it.
    void boardButtonOpensTheRegisteredPcs()
    {
        Rig r;
        FRM_ORD = new TFRM_ORD;
        r.main->addWorkScreen(FRM_ORD);
        // The hook is set by hand here with the board as owner; the rest of the path, from the
        // button to the modal window, runs as usual.
        FRM_ORD->groupButtons()->btnRegDeviceClickHook = [] { openRegDeviceAdmin(FRM_ORD); };
        QWidget *owner = nullptr;
        QTimer::singleShot(0, this, [&owner] {
            if (auto *w = qobject_cast<TfrmRegDeviceAdmin *>(QApplication::activeModalWidget())) {
                // The parent is read before the window closes, since the window is freed after
                // that and could no longer be asked.
                owner = w->parentWidget();
                w->close();
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (auto *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(10000);
        kv::test::namedControl<QPushButton>(FRM_ORD, "btnRegDevice")->click();
        QCOMPARE(owner, FRM_ORD);
        // Both the global pointer and the board's children are checked: a window that was merely
        // closed would still hang on the board, and each further click would add one.
        QVERIFY(!frmRegDeviceAdmin);
        QVERIFY(!FRM_ORD->findChild<TfrmRegDeviceAdmin *>());
    }

    // The board's balance load shows the user's own balances in the intake and modify windows on screen,
    // and only when the user may see balances.
    void ownBalanceReachesTheOpenIntakeWindows()
    {
        Rig r;
        FRM_ORD = new TFRM_ORD;
        r.main->addWorkScreen(FRM_ORD);
        kv::bindBoardLoads(r.main);
        // These windows live on the stack and are entered in the global lists below at scattered
        // positions, so the update has to go through whole lists and not stop at the first empty
        // slot.
        TFRM_ACCEPT shownAccept, hiddenAccept, modify;
        TFRM_ACCEPT_QUICK shownQuick, modifyQuick;
        FRM_ACP_LIST[1] = &shownAccept;
        FRM_ACP_LIST[2] = &hiddenAccept;
        FRM_MOD_LIST[0] = &modify;
        FRM_ACP_QUICK[6] = &shownQuick;
        FRM_MOD_QUICK[1] = &modifyQuick;
        // hiddenAccept is registered but not shown. It is the counter-example: being in the list
        // is not enough to receive a balance.
        for (QWidget *w : std::initializer_list<QWidget *>{&shownAccept, &modify, &shownQuick, &modifyQuick})
            w->show();
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.UserAuthGrade = 5; // may not see balances
        kv::orders::BalanceLoads &balances = FRM_ORD->sameDayBoard()->balances;
        // Column 1 holds the code of the user's own branch, which makes this row his own balance.
        // The amounts used are 120000, 20000 and 5000.
        const QStringList own{QStringLiteral("2"),      QStringLiteral("B000001"), QStringLiteral("1"),
                              QStringLiteral("120000"), QStringLiteral("20000"),   QString(),
                              QStringLiteral("5000")};
        balances.applyCashRow(own);
        // The same row is applied twice with different grades, so the grade alone explains why the
        // field is empty now and filled later.
        QVERIFY(kv::test::namedControl<QLineEdit>(&shownAccept, "cxCurrencyEdit2")->text().isEmpty());

        USER_INFO.UserAuthGrade = 2;
        balances.applyCashRow(own);
        for (TFRM_ACCEPT *w : {&shownAccept, &modify}) {
            // 120,000 - 5,000 gives 115,000 for the first field, and taking off a further 20,000
            // gives 95,000 for the second.
            QCOMPARE(kv::test::namedControl<QLineEdit>(w, "cxCurrencyEdit2")->text(), QStringLiteral("115,000"));
            QCOMPARE(kv::test::namedControl<QLineEdit>(w, "cxCurrencyEdit3")->text(), QStringLiteral("95,000"));
        }
        for (TFRM_ACCEPT_QUICK *w : {&shownQuick, &modifyQuick}) {
            QCOMPARE(w->cxCurrencyEdit2->text(), QStringLiteral("115,000"));
            QCOMPARE(w->cxCurrencyEdit3->text(), QStringLiteral("95,000"));
        }
        QVERIFY(kv::test::namedControl<QLineEdit>(&hiddenAccept, "cxCurrencyEdit2")->text().isEmpty());
        // The lists hold plain pointers to windows that die at the end of this function, before
        // the Rig deletes the main window. They are emptied here so that nothing reaches a dead
        // window afterwards.
        FRM_ACP_LIST = {};
        FRM_MOD_LIST = {};
        FRM_ACP_QUICK = {};
        FRM_MOD_QUICK = {};
    }
};

QTEST_MAIN(TstDeskWiring)
#include "tst_deskwiring.moc"

// The incoming-call routine's intake path: the store of the call, the page it opens and what it shows.

#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "mainwindow/desk/sidepanels.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "session/desk/ridercall.h"
#include "session/lists/reflists_common.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Builds a store row with just the fields the tests depend on. The name passes through fromUtf8
// because it is Korean text, while the codes and numbers are plain ASCII. In the rows made below,
// status "2" marks the two stores expected to raise the suspended-store box, and kinds "4" and "6"
// mark the two expected in a courier window.
TST_LIST store(const char *code, const char *name, const char *tel, const char *status, const char *shop)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QString::fromUtf8(name);
    st.ST_TEL = tel;
    st.DATA_STAUS = status;
    st.SHOP_TYPE = shop;
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.GOODS_SYNC_DT = "20260101000000"; // goods loaded: no request
    return st;
}

// Builds a phone-table row. ST_Idx is the row of the owning store in ST_LIST and gsl_StNo, so a
// second number of the same store carries the same row, and the number is stored without dashes.
TST_TEL_LIST storePhone(const QString &code, const QString &tel, int row)
{
    TST_TEL_LIST p;
    p.ST_CODE = code;
    // remove() works in place, so it runs on a copy and leaves the const argument alone:
    // "010-4001-0001" would be stored as "01040010001".
    p.ST_TEL = QString(tel).remove(QLatin1Char('-'));
    p.ACT_TYPE = "1";
    p.ST_Idx = row;
    return p;
}

// The rider-call popup's reply pages, and what was asked for.
struct FakePages : kv::reflists::PageSource
{
    // Handed back for whatever procedure is requested, so a test must fill it in before the call
    // under test.
    QStringList reply;
    QStringList asked; // procedure, call type, parameters
    // Each request overwrites the previous one in asked, so a test compares the last request made.
    // The fourth and fifth arguments are not recorded.
    QStringList pages(const QString &proc, const QString &callType, const QString &params, const QString &,
                      int) override
    {
        asked = {proc, callType, params};
        return reply;
    }
};

// Builds a call record whose two numbers are padded with spaces to 14 characters: "01012345678"
// gets three spaces, "0299990000" four. The padding has to be stripped by the routine under test,
// since tab captions and the history line are compared with the bare numbers.
HEADER callFrom(const QString &calling, const QString &called)
{
    HEADER h;
    h.sType = "917";
    h.sLine = "1   ";
    h.sMainLn = called.leftJustified(14, QLatin1Char(' '));
    h.sStation = "1";
    h.sResult = "00";
    h.sTelNum = calling.leftJustified(14, QLatin1Char(' '));
    // The same time of day as the fake clock in Rig, so both times in the expected history line
    // read 10:20:30.
    h.sSndTime = "10:20:30";
    return h;
}

// Builds a row of the rider phone table. The number is kept as given, dashes included, so a call
// from "01077778888" has to be matched with a row holding "010-7777-8888".
TWK_TEL_LIST rider(const char *code, const char *tel)
{
    TWK_TEL_LIST r;
    r.WK_CODE = code;
    r.WK_TEL = tel;
    return r;
}

// Gives an empty string both for an empty file and for one that cannot be opened, so a caller may
// test for "nothing written" without checking that the file exists.
QString readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The desk a test runs against: fake platform services, the main window with its screens, five
// hidden intake pages and five stores. A test makes its own on the stack. QCOMPARE and QVERIFY
// leave the test function by returning, so the destructor puts the globals back after a failed
// check as well. Courier windows are not part of it; tests that want them fill FRM_ACP_QUICK
// themselves.
struct Rig
{
    kv::test::TempProgramFolder folder;
    // Stands at 2026-01-02 10:20:30 and zero milliseconds. The tests look for the daily log and
    // history under that date and compare the history stamp to the millisecond.
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    TFRM_MAIN *main = nullptr;

    // The order matters. The globals are reset first, so that the values set afterwards stand. The
    // fakes and deployment.ini are in place before the main window is created, so code that runs
    // while a window is being built already meets them.
    Rig()
    {
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setClock(&clock);
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        // Points the update host at port 1 of this machine, so an update request from the windows
        // would not go out to the network.
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::loginHook = nullptr;
        // The destructor deletes only this object. The screens handed to addWorkScreen are not
        // deleted separately; their global pointers are merely set to null once main is gone.
        main = new TFRM_MAIN;
        FRM_CHR_MAIN = new TFRM_CHR_MAIN;
        main->addWorkScreen(FRM_CHR_MAIN);
        FRM_ACP = new TFRM_ACP;
        main->addWorkScreen(FRM_ACP);
        // The delivery pages fill slots 0 to 4. A hidden page counts as free and a shown one as
        // taken, which is how the tests occupy pages.
        for (int i = 0; i < 5; ++i) {
            FRM_ACP_LIST[size_t(i)] = new TFRM_ACCEPT(FRM_ACP);
            FRM_ACP_LIST[size_t(i)]->hide();
        }
        // A user who may take calls. callsThatOpenNoPage replaces these two values with "5004" and
        // 4 and then expects the call to be ignored.
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.UserAuthGrade = 3;
        // The first row matters by its position: an unknown caller is given the page of the first
        // store. The other rows cover the remaining paths: a suspended delivery store, a courier
        // store, a second active delivery store and a suspended courier store.
        ST_LIST = {
            store("S000001", "첫가게", "0212340000", "1", "1"), store("S000002", "정지가게", "025551234", "2", "1"),
            store("S000003", "퀵고객", "0311112222", "1", "4"), store("S000004", "둘째가게", "0233334444", "1", "3"),
            store("S000005", "정지퀵", "0315556666", "2", "6")};
        gsl_StNo.clear();
        // The store-phone table: every store's phone, and a second number of the fourth store.
        ST_TEL_LIST.clear();
        // gsl_StNo.count() is read before the code is appended, so it equals the row the store is
        // about to take. For S000003 two codes are already there, ST_Idx becomes 2 and the code
        // lands at index 2.
        for (const TST_LIST &st : ST_LIST) {
            ST_TEL_LIST.append(storePhone(st.ST_CODE.str(), st.ST_TEL.str(), int(gsl_StNo.count())));
            gsl_StNo.append(st.ST_CODE.str());
        }
        // Row 3 is S000004, the same row its first number was given in the loop above.
        ST_TEL_LIST.append(storePhone(QStringLiteral("S000004"), QStringLiteral("01040010001"), 3));
        // A known starting screen. A test can then tell a call that switched to the intake screen,
        // "FRM_ACP", from one that left the desk as it was.
        gs_CurForm = QStringLiteral("FRM_ORD");
    }
    // Takes things down in the reverse order. The windows go first, while the fakes are still
    // installed for whatever their destructors call. The globals are then emptied so the next Rig
    // finds no dangling pointers, and the fakes are uninstalled last. The fake objects are
    // members, so they outlive this whole body.
    ~Rig()
    {
        main->proc_SubFormClose(0);
        delete main;
        FRM_CHR_MAIN = nullptr;
        FRM_ACP = nullptr;
        FRM_ACP_LIST.fill(nullptr);
        ST_LIST.clear();
        ST_TEL_LIST.clear();
        gsl_StNo.clear();
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
    }
};

} // namespace

class TstIntakeCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // An unknown caller opens the first free page for the first store, with the caller's number in it.
    void anUnknownCallerOpensThePageOfTheFirstStore()
    {
        Rig rig;
        // No answer is queued, since this call should raise no box; shownCount() confirms it at
        // the end.
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
        TFRM_ACCEPT *w = FRM_ACP_LIST[0];
        QVERIFY(!w->isHidden());
        QCOMPARE(w->GI_GUBUN, 0);
        QCOMPARE(w->GI_ORD, 1);
        QCOMPARE(w->GI_ACP_NUM, 0);
        // The caption keeps the number exactly as it arrived, while the two input fields checked
        // further down show it with dashes.
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), QStringLiteral("01012345678"));
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 0);
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(w->CTE_ST_NAME->text(), QStringLiteral("첫가게"));
        QCOMPARE(w->cxGroupBox17Tag, 0);
        QCOMPARE(kv::test::namedControl<QLineEdit>(w, "CTE_CU_TEL")->text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(w, "edtCuTel")->text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(w->cxPageControl1->currentIndex(), 1); // the delivery groups
        QVERIFY(w->GB_LOAD);
        QVERIFY(w->GB_CAL_CHARGE);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        QCOMPARE(boxes.shownCount(), 0);
    }

    // A call from a suspended store's own phone names the store, opens on the store list and has no
    // customer number.
    void aSuspendedStoreIsNamedAndTheStoreListShown()
    {
        Rig rig;
        FRM_ACP->cxPageControl1->setTabVisible(0, true); // the first tab is taken
        kv::test::MsgBoxAnswerer boxes;
        // The answer is queued before the call because the box comes up inside proc_New_Cid.
        boxes.ok();
        rig.main->proc_New_Cid(QStringLiteral("02-555-1234"), QString());
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        QCOMPARE(boxes.last().text, QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요"));
        TFRM_ACCEPT *w = FRM_ACP_LIST[0];
        QVERIFY(!w->isHidden());
        // Tag follows the tab and not the slot. Slot 0 is still hidden and is therefore used, but
        // tab 0 is occupied, so the page goes on tab 1.
        QCOMPARE(w->Tag, 1);
        // The number came in with dashes and the store-phone table holds "025551234". The store is
        // found all the same, and the caption keeps the dashes.
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(1), QStringLiteral("02-555-1234"));
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000002"));
        QVERIFY(kv::test::namedControl<QLineEdit>(w, "CTE_CU_TEL")->text().isEmpty());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
    }

    // A courier store's call opens the first free courier window on its page, with the store and the number.
    void aCourierStoreCallOpensTheCourierWindow()
    {
        Rig rig;
        // Courier windows take slots 5 to 9 of FRM_ACP_QUICK. Like the delivery pages they start
        // hidden, which means free.
        for (int i = 5; i < 10; ++i) {
            FRM_ACP_QUICK[size_t(i)] = new TFRM_ACCEPT_QUICK(FRM_ACP);
            FRM_ACP_QUICK[size_t(i)]->hide();
        }
        FRM_ACP_QUICK[5]->show(); // the first courier window is taken
        // Tab 6 belongs to slot 5, so both are marked as taken. The call must move on to slot 6
        // and tab 7.
        FRM_ACP->cxPageControl1->setTabVisible(6, true);
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(QStringLiteral("0311112222"), QString());
        TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[6];
        QVERIFY(!w->isHidden());
        QVERIFY(FRM_ACP_LIST[0]->isHidden());
        QCOMPARE(w->GI_GUBUN, 0);
        // GI_ACP_NUM is the slot and Tag the tab. For courier windows the tab is the slot plus
        // one, here 6 and 7.
        QCOMPARE(w->GI_ACP_NUM, 6);
        QCOMPARE(w->Tag, 7);
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 7);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(7), QStringLiteral("0311112222"));
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000003"));
        QCOMPARE(w->CTE_ST_NAME->text(), QStringLiteral("퀵고객"));
        QCOMPARE(w->cbOrdType->currentData().toString(), QStringLiteral("1005"));
        QVERIFY(w->GB_LOAD);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        // Rig's destructor does not touch this array, so the windows are deleted here while
        // FRM_ACP, their parent, still exists. Iterating by reference lets the loop set the slots
        // themselves to null.
        for (TFRM_ACCEPT_QUICK *&q : FRM_ACP_QUICK) {
            delete q;
            q = nullptr;
        }
    }

    // A courier customer's call with no courier window, a user below grade 3 and five open pages open no
    // intake page.
    void callsThatOpenNoPage()
    {
        {
            // This block and the two after it have a Rig of their own, so a screen change or user
            // type from one cannot leak into the next.
            Rig rig;
            rig.main->proc_New_Cid(QStringLiteral("0311112222"), QString());
            QVERIFY(FRM_ACP_LIST[0]->isHidden());
            // With no courier window to open, the call still brings the intake screen to the
            // front. A refused user, in the next block, does not even get that far.
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        }
        {
            Rig rig;
            USER_INFO.USER_TYPE_CD = QStringLiteral("5004");
            USER_INFO.UserAuthGrade = 4;
            rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
            QVERIFY(FRM_ACP_LIST[0]->isHidden());
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD"));
        }
        {
            Rig rig;
            for (TFRM_ACCEPT *w : FRM_ACP_LIST) {
                w->show();
                // The customer name serves as a marker: a page taken for the new call would have
                // its fields reset and lose this text.
                kv::test::namedControl<QLineEdit>(w, "CTE_CU_NAME")->setText(QStringLiteral("통화중"));
            }
            rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
            for (TFRM_ACCEPT *w : FRM_ACP_LIST)
                QCOMPARE(kv::test::namedControl<QLineEdit>(w, "CTE_CU_NAME")->text(),
                         QStringLiteral("통화중")); // no page was reset
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        }
    }

    // A call record: a rider's number opens the rider-call popup filled from the server; a store's
    // number (also one a rider shares) or an unknown one opens an intake page.
    void callRecordsAreRoutedByNumber_data()
    {
        // riderPopup decides which half of the checks runs. The caption column matters only for
        // rows that open an intake page, so the rider rows leave it empty.
        QTest::addColumn<QString>("calling");
        QTest::addColumn<QString>("called");
        QTest::addColumn<bool>("riderPopup");
        QTest::addColumn<QString>("caption");
        QTest::newRow("rider calling") << QStringLiteral("010-7777-8888") << QStringLiteral("0299990000") << true
                                       << QString();
        QTest::newRow("rider's number as the called one")
            << QStringLiteral("01000000000") << QStringLiteral("01077778888") << true << QString();
        // The calling number belongs to S000001 and the called one to rider W00002. Expecting the
        // page shows that a store match takes precedence over a rider match.
        QTest::newRow("a store phone a rider shares routes as the store")
            << QStringLiteral("0212340000") << QStringLiteral("01077778888") << false << QStringLiteral("0212340000");
        // The caption here is the called number, because that is the one that matched a store. In
        // the row above the store matched on the calling number, and the caption follows it.
        QTest::newRow("a store's called number wins over a rider calling")
            << QStringLiteral("01077778888") << QStringLiteral("0212340000") << false << QStringLiteral("0212340000");
        QTest::newRow("unknown caller") << QStringLiteral("01012345678") << QStringLiteral("0299990000") << false
                                        << QStringLiteral("01012345678");
    }
    void callRecordsAreRoutedByNumber()
    {
        QFETCH(QString, calling);
        QFETCH(QString, called);
        QFETCH(bool, riderPopup);
        QFETCH(QString, caption);
        Rig rig;
        // The rider who calls is in the second row, so the lookup has to get past the first; the
        // request checked below must name W00002.
        WK_TEL_LIST = {rider("W00001", "010-1111-2222"), rider("W00002", "010-7777-8888")};
        ST_LIST[0].ST_TEL = "0212340000";
        // These two values return as the third and fourth parameters of the rider request.
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = QStringLiteral("B000001");
        FakePages pages;
        const QString sep = gs_Sep;
        // Fields in a row end with gs_Sep. OUT_ROW1 carries the rider's name, branch and phone,
        // and OUT_ROW2 three counts, so 3, 2 and 1 must come out as "배차:3/출발:2/완료:1".
        pages.reply = {QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_ROW1\":[\"김배송") + sep +
                       QStringLiteral("강남지사") + sep + QStringLiteral("01077778888") + sep +
                       QStringLiteral("\"],\"OUT_ROW2\":[\"3") + sep + QStringLiteral("2") + sep + QStringLiteral("1") +
                       sep + QStringLiteral("\"]}")};
        kv::reflists::setPageSource(&pages);
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(callFrom(calling, called));
        // Uninstalled before the first check. A failing check returns at once, and the global
        // would otherwise keep pointing at the local pages object.
        kv::reflists::setPageSource(nullptr);
        // The pointer is tested first because a call routed to an intake page may not have created
        // a popup. This line and the next one together demand exactly one of the two: popup or
        // page.
        QCOMPARE(FRM_WK_CALL_POP && FRM_WK_CALL_POP->isVisible(), riderPopup);
        QCOMPARE(FRM_ACP_LIST[0]->isHidden(), riderPopup);
        if (riderPopup) {
            // The parameters are user type, rider code, head office and branch, followed by an
            // empty fifth field, which is why two separators stand at the end.
            QCOMPARE(pages.asked,
                     (QStringList{QStringLiteral("CS07_38_V01"), QStringLiteral("ADM3"),
                                  QStringLiteral("5003") + sep + QStringLiteral("W00002") + sep +
                                      QStringLiteral("H0001") + sep + QStringLiteral("B000001") + sep + sep}));
            QCOMPARE(FRM_WK_CALL_POP->edtWkName->text(), QStringLiteral("김배송"));
            QCOMPARE(FRM_WK_CALL_POP->edtBrName->text(), QStringLiteral("강남지사"));
            QCOMPARE(FRM_WK_CALL_POP->edtWkTel->text(), QStringLiteral("010-7777-8888"));
            QCOMPARE(FRM_WK_CALL_POP->edtWkStatusCnt->text(), QStringLiteral("배차:3/출발:2/완료:1"));
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD")); // the screen on top stays
        } else {
            QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), caption);
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        }
        // The popup is a global outside Rig, so it is removed here and the next data row starts
        // without one. Deleting a null pointer does nothing, which covers the rows that opened a
        // page.
        delete FRM_WK_CALL_POP;
        FRM_WK_CALL_POP = nullptr;
    }

    // The day's history gets the call; a history that cannot be written is logged and the call still
    // opens its page.
    void theHistoryIsWrittenOrItsFailureLogged_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("history written") << true;
        QTest::newRow("history folder unusable") << false;
    }
    void theHistoryIsWrittenOrItsFailureLogged()
    {
        QFETCH(bool, writable);
        Rig rig;
        // Set up for both rows: the failing row needs a writable log, since that is where the
        // failure must show up.
        gs_LogPath = rig.folder.path() + QStringLiteral("/LOG/");
        QVERIFY(QDir().mkpath(gs_LogPath));
        // A file where the folder should be: nothing can be written under it.
        const QString blocker = rig.folder.path() + QStringLiteral("/blocker");
        // The temporary QFile creates an empty file and closes it again at the end of the
        // statement.
        QFile(blocker).open(QIODevice::WriteOnly);
        gs_CidPath = writable ? rig.folder.path() + QStringLiteral("/CID/") : blocker + QStringLiteral("/CID/");
        // The folder is made only for the writable row. In the other row mkpath is not even tried,
        // because a path below a plain file cannot be created.
        QVERIFY(!writable || QDir().mkpath(gs_CidPath));
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(callFrom(QStringLiteral("01012345678"), QStringLiteral("0299990000")));
        QVERIFY(!FRM_ACP_LIST[0]->isHidden());
        const QString history = readAll(gs_CidPath + kv::dailyLogName(QDate(2026, 1, 2)));
        const QString log = readAll(gs_LogPath + kv::dailyLogName(QDate(2026, 1, 2)));
        if (writable) {
            // The line is the stamp of the fake clock followed by the sent time, the called
            // number, the calling number and a final 1. The spaces that callFrom added to the
            // numbers are gone.
            QCOMPARE(history, QStringLiteral("(2026-01-02 10:20:30:000) 10:20:30,0299990000,01012345678,1\n"));
            QVERIFY(!log.contains(QStringLiteral("proc_WriteCidLog Err")));
        } else {
            QVERIFY(history.isEmpty());
            QVERIFY2(log.contains(QStringLiteral("proc_WriteCidLog Err")), qPrintable(log));
        }
        // Both paths point into the folder of this test's rig, so they are cleared before the rig
        // goes away.
        gs_LogPath.clear();
        gs_CidPath.clear();
    }

    // A double-click on a history row routes that call again: the page opens once more, and the history,
    // which holds the call already, gets neither a second line nor a second row.
    void aHistoryRowIsRoutedAgain()
    {
        Rig rig;
        gs_CidPath = rig.folder.path() + QStringLiteral("/CID/");
        QVERIFY(QDir().mkpath(gs_CidPath));
        CID_INFO.NaeSun = QStringLiteral("1001");
        kv::test::MsgBoxAnswerer boxes;
        TSidePanels *panels = rig.main->ATP_MAIN;
        // The history page has to be visible and current before the call arrives, because the row
        // is expected in an open list.
        panels->setTabVisible(3, true);
        panels->setCurrentIndex(3);
        rig.main->proc_New_Cid(callFrom(QStringLiteral("01012345678"), QStringLiteral("0299990000")));
        // Hiding the page and its tab makes slot 0 and tab 0 free again, so the repeated call is
        // expected in the same place. Without this it would have to take another page.
        FRM_ACP_LIST[0]->hide();
        FRM_ACP->cxPageControl1->setTabVisible(0, false);
        QTableWidget *grid = panels->CTV_CID_LOG;
        QCOMPARE(grid->rowCount(), 1);
        panels->CTV_CID_LOGCellDblClick(0);
        QVERIFY2(!FRM_ACP_LIST[0]->isHidden(), "the double-click opened no page");
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), QStringLiteral("01012345678"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(FRM_ACP_LIST[0], "CTE_CU_TEL")->text(),
                 QStringLiteral("010-1234-5678"));
        // The history line ends with a newline, so a plain split would yield an extra empty piece
        // and a size of 2 for one call.
        const QStringList lines =
            readAll(gs_CidPath + kv::dailyLogName(QDate(2026, 1, 2))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(grid->rowCount(), 1);
        rig.main->ATP_MAIN->CTV_CID_LOGCellDblClick(5); // no such row: nothing
        QCOMPARE(grid->rowCount(), 1);
        gs_CidPath.clear();
    }

    // While the user looks at the caller-ID history, each new call is listed as it comes in.
    void anOpenHistoryListsEachNewCall()
    {
        Rig rig;
        gs_CidPath = rig.folder.path() + QStringLiteral("/CID/");
        QVERIFY(QDir().mkpath(gs_CidPath));
        CID_INFO.NaeSun = QStringLiteral("1001");
        kv::test::MsgBoxAnswerer boxes;
        TSidePanels *panels = rig.main->ATP_MAIN;
        QVERIFY(panels);
        panels->setTabVisible(3, true);
        panels->setCurrentIndex(3);
        rig.main->proc_New_Cid(callFrom(QStringLiteral("01012345678"), QStringLiteral("0299990000")));
        QCOMPARE(panels->CTV_CID_LOG->rowCount(), 1);
        // A different caller from the first, so it is a new call and not a repeat. The count goes
        // from 1 to 2 without the page being left or reopened.
        rig.main->proc_New_Cid(callFrom(QStringLiteral("01098765432"), QStringLiteral("0299990000")));
        QCOMPARE(panels->CTV_CID_LOG->rowCount(), 2);
        gs_CidPath.clear();
    }

    // A call no page can take (no stores loaded, as for an agent, or only stores the board's orders named,
    // which have no kind) leaves the screen on top as it was, tells the user why and logs a line.
    void aCallNoPageCanTakeLeavesTheScreen_data()
    {
        QTest::addColumn<QString>("stores");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no stores") << "none"
                                   << "no stores loaded";
        // The two spaces in the expected text are intended: the kind stands between them and is
        // empty for this store.
        QTest::newRow("a store known only from the board") << "board"
                                                           << "store S000177 of kind  opens";
    }
    void aCallNoPageCanTakeLeavesTheScreen()
    {
        QFETCH(QString, stores);
        QFETCH(QString, logged);
        Rig rig;
        // Only ST_LIST is emptied. The store-phone table still has its rows, but the caller's
        // number is not among them, so the call falls through to the first store of the list.
        ST_LIST.clear();
        if (stores == QLatin1String("board")) {
            // A store with nothing but a code. As the only row it is also the first, so the
            // unknown caller is sent to it and its empty SHOP_TYPE selects no window.
            TST_LIST board;
            board.ST_CODE = QStringLiteral("S000177");
            ST_LIST << board;
        }
        gs_LogPath = rig.folder.path() + QStringLiteral("/LOG/");
        QVERIFY(QDir().mkpath(gs_LogPath));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        rig.main->proc_New_Cid(callFrom(QStringLiteral("01012345678"), QStringLiteral("0299990000")));
        for (TFRM_ACCEPT *w : FRM_ACP_LIST)
            QVERIFY(w->isHidden());
        // Unlike a courier call that finds no courier window, this one must not switch to the
        // intake screen.
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD"));
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("010-1234-5678")) &&
                     boxes.last().text.contains(QStringLiteral("접수창을 열지 않았습니다")),
                 qPrintable(boxes.last().text));
        QVERIFY(readAll(gs_LogPath + kv::dailyLogName(QDate(2026, 1, 2))).contains(logged));
        gs_LogPath.clear();
    }

    // A courier store's call opens the first free courier page with the call's caption.
    void aCourierStoreOpensACourierPage()
    {
        Rig rig;
        for (int i = 5; i < 10; ++i) {
            FRM_ACP_QUICK[size_t(i)] = new TFRM_ACCEPT_QUICK(FRM_ACP);
            FRM_ACP_QUICK[size_t(i)]->hide();
        }
        FRM_ACP_QUICK[5]->show(); // the first courier window is busy
        FRM_ACP->cxPageControl1->setTabVisible(6, true);
        // Routes a whole call record, where the earlier courier test passes the number as a
        // string. The called number matches no store, so the calling one has to find S000003.
        rig.main->proc_New_Cid(callFrom(QStringLiteral("0311112222"), QStringLiteral("0299990000")));
        QVERIFY(!FRM_ACP_QUICK[6]->isHidden());
        QCOMPARE(FRM_ACP_QUICK[6]->GI_ACP_NUM, 6);
        QCOMPARE(FRM_ACP_QUICK[6]->GI_GUBUN, 0);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(7), QStringLiteral("0311112222"));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 7);
        QVERIFY(FRM_ACP_LIST[0]->isHidden());
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
    }

    // A call record through the whole routing: the store-phone table finds the store by any of its
    // numbers; a store that takes no orders is named and its page, delivery or courier, opens on the store
    // choice; an unknown number opens the first store's page for a customer.
    void aCallOpensThePageOfItsStore_data()
    {
        QTest::addColumn<QString>("calling");
        QTest::addColumn<bool>("courier");
        QTest::addColumn<QString>("storeCode");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("tab"); // the window's page: 0 the store choice
        QTest::newRow("a store's first number") << "0233334444" << false << "S000004"
                                                << ""
                                                << "" << 1;
        // The number arrives with dashes and is in the table without them, under row 3. ST_LIST
        // itself holds another number for S000004, so the store can be found through the table
        // alone.
        QTest::newRow("a store's second number from the store-phone table") << "010-4001-0001" << false << "S000004"
                                                                            << ""
                                                                            << "" << 1;
        QTest::newRow("a courier store taking orders") << "0311112222" << true << "S000003"
                                                       << ""
                                                       << "" << 1;
        QTest::newRow("a suspended courier store")
            << "0315556666" << true << "S000005"
            << "" << QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요") << 0;
        QTest::newRow("an unknown number") << "01012345678" << false << "S000001"
                                           << "010-1234-5678"
                                           << "" << 1;
    }
    void aCallOpensThePageOfItsStore()
    {
        QFETCH(QString, calling);
        QFETCH(bool, courier);
        QFETCH(QString, storeCode);
        QFETCH(QString, customer);
        QFETCH(QString, box);
        QFETCH(int, tab);
        Rig rig;
        for (int i = 5; i < 10; ++i) {
            FRM_ACP_QUICK[size_t(i)] = new TFRM_ACCEPT_QUICK(FRM_ACP);
            FRM_ACP_QUICK[size_t(i)]->hide();
        }
        kv::test::MsgBoxAnswerer boxes;
        // An answer is queued only for the rows that expect a box; the shown count below is then
        // 1, and 0 for the others.
        if (!box.isEmpty())
            boxes.ok();
        rig.main->proc_New_Cid(callFrom(calling, QStringLiteral("0299990000")));
        // The two arrays hold different window types, so one side is cast to give the conditional
        // expression a common type, QWidget*.
        QWidget *opened = courier ? static_cast<QWidget *>(FRM_ACP_QUICK[5]) : FRM_ACP_LIST[0];
        QWidget *other = courier ? static_cast<QWidget *>(FRM_ACP_LIST[0]) : FRM_ACP_QUICK[5];
        QVERIFY(!opened->isHidden());
        QVERIFY(other->isHidden());
        // The windows are all free in this test, so a courier call takes slot 5 with tab 6, and a
        // delivery call takes slot 0 with tab 0.
        const int page = courier ? 6 : 0;
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), page);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(page), calling);
        if (courier) {
            QCOMPARE(FRM_ACP_QUICK[5]->CTE_ST_NO->text(), storeCode);
            QCOMPARE(FRM_ACP_QUICK[5]->CTE_CU_TEL->text(), customer);
            QCOMPARE(FRM_ACP_QUICK[5]->cxPageControl1->currentIndex(), tab);
        } else {
            QCOMPARE(FRM_ACP_LIST[0]->CTE_ST_NO->text(), storeCode);
            QCOMPARE(kv::test::namedControl<QLineEdit>(FRM_ACP_LIST[0], "CTE_CU_TEL")->text(), customer);
            QCOMPARE(FRM_ACP_LIST[0]->cxPageControl1->currentIndex(), tab);
        }
        QCOMPARE(boxes.shownCount(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxes.last().kind, QStringLiteral("E"));
            QCOMPARE(boxes.last().text, box);
        }
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        // As the courier windows were created by this test and not by Rig, they are deleted here,
        // before the rig takes their parent down.
        for (TFRM_ACCEPT_QUICK *&q : FRM_ACP_QUICK) {
            delete q;
            q = nullptr;
        }
    }
};

QTEST_MAIN(TstIntakeCall)
#include "tst_intakecall.moc"

// The courier window against the test server: its opening paths (order button, incoming call, modify),
// the default order time under a fixed clock, the store list, and the save that puts the order on the
// live list, or keeps the window and its input when the save fails.
#include "../intake/intake_testkit.h"
#include "intake/save/madeorder.h"

#include "channel/outcome.h"
#include "courier/courierorder.h"
#include "courier/courierstatus.h"
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/system/questions.h"
#include "intake/customer/customerlookup.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_acp.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "procs_intake_history.h"
#include "procs_orders.h"

#include <QTabBar>
#include <QTest>

using intaketest::RecordingCalls;
using intaketest::ScriptedCalls;
using intaketest::Session;

namespace {

// Builds one row of the global store list. The shop type decides what the window does with the
// store: the tests expect "4" to give order type 1005, "5" to give 1006 and "6" to give 1007,
// while a store of type "2" is left out of the window's list. The multi type "S" marks a store
// that is listed but not taken as the default.
TST_LIST store(const QString &code, const QString &shop, const QString &multi = QStringLiteral("N"))
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("퀵가게 ") + code;
    st.SHOP_TYPE = shop;
    st.MULTI_TYPE = multi;
    st.ST_SHAREYN = QStringLiteral("N");
    st.DATA_STAUS = QStringLiteral("1");
    st.TEL_TYPE_CD = QStringLiteral("2");
    st.ST_LAT_Y = QStringLiteral("37.500001");
    st.ST_LNG_X = QStringLiteral("127.020001");
    st.ST_APP_NAME = QStringLiteral("앱") + code;
    st.GOODS_SYNC_DT = QStringLiteral("20260101000000"); // goods already loaded
    return st;
}

// Replaces the global store list, its list of codes and the phone codes. The window reads these
// globals, so a test calls this before it builds or resets a window; an empty vector gives a
// window without stores.
void prepareStores(const QVector<TST_LIST> &stores)
{
    ST_LIST = stores;
    // Rebuilt in the order of ST_LIST, so a code's position here equals its row's index there.
    // Changing one list without the other would point to the wrong store.
    gsl_StNo = kv::CodeList();
    for (const TST_LIST &st : stores)
        gsl_StNo.append(st.ST_CODE.str());
    // Emptied first so that repeated calls do not pile up rows: after each call the table holds
    // the two O3 entries "1" and "2" and nothing from an earlier test.
    COM_CODE_LIST.clear();
    for (const QString &code : {QStringLiteral("1"), QStringLiteral("2")}) {
        TCOM_CODE_LIST c;
        c.SY_CODE = QStringLiteral("O3");
        c.DT_CODE = code;
        c.DT_NAME = QStringLiteral("전화") + code;
        c.DT_VALUE = QStringLiteral("1");
        c.DT_VALUE2 = QStringLiteral("11 1");
        COM_CODE_LIST.append(c);
    }
}

// Writes both places and the customer's phone straight into the fields, without any address
// search. Call it after the reset, which would otherwise clear input again: proc_Init empties the
// phone, for one. The start's coordinates are not set here; in a new order they come from the
// store's row.
void fillAddresses(TFRM_ACCEPT_QUICK &w)
{
    w.edtStArea1->setText(QStringLiteral("서울특별시"));
    w.edtStArea2->setText(QStringLiteral("서초구"));
    // The district name goes into the tooltip, not the text, here and for CTE_ADDR1 below. Filling
    // the text instead would leave the tooltip empty.
    w.edtStAddr1->setToolTip(QStringLiteral("서초동"));
    w.edtStAddr10->setText(QStringLiteral("출발빌딩"));
    w.edtStAddrDetail->setText(QStringLiteral("1층 로비"));
    w.CTE_AREA1->setText(QStringLiteral("서울특별시"));
    w.CTE_AREA2->setText(QStringLiteral("강남구"));
    w.CTE_ADDR1->setToolTip(QStringLiteral("역삼동"));
    w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("서울특별시 강남구 역삼동 736-1"));
    // The blank matters: the field keeps it, while the request carries "12층안내데스크" without it.
    w.CM_ADDR_DETAIL->setText(QStringLiteral("12층 안내데스크"));
    w.CTE_CU_MAP_X->setText(QStringLiteral("127.036"));
    w.CTE_CU_MAP_Y->setText(QStringLiteral("37.500"));
    // Typed with hyphens on purpose; the request must carry the bare digits 01022223333.
    w.CTE_CU_TEL->setText(QStringLiteral("010-2222-3333"));
}

// Courier store S000001 against the test server, the window's calls recorded.
struct StoreOnServer
{
    // Declared before the recorder, and the destructor's body runs before either member is
    // destroyed, so the global pointer is dropped while both still exist.
    Session s;
    RecordingCalls calls;
    StoreOnServer()
    {
        // The hook keeps a pointer to this object's own member, so the object has to stay in place
        // for as long as a window may make calls.
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000001"), QStringLiteral("4"))});
    }
    // Runs as well when a failed QVERIFY or QCOMPARE returns from the test early. Declare the
    // window after this object, so that the window is destroyed first.
    ~StoreOnServer() { kv::intake::setIntakeCalls(nullptr); }
};

// The window reset for store S000001, by the order button or, with a caller's number, for an incoming call.
void resetForStore(TFRM_ACCEPT_QUICK &w, bool fromCall)
{
    // Both paths start from the same store and phone, so a difference seen afterwards comes from
    // the routine chosen. GI_GUBUN and GI_ORD must be set before this call, as the reset depends
    // on them.
    w.CTE_ST_NO->setText(QStringLiteral("S000001"));
    w.CTE_CU_TEL->setText(QStringLiteral("01099998888"));
    if (fromCall)
        w.proc_Acc_init();
    else
        w.proc_Init();
}

} // namespace

// Qt Test runs the private slots one after another in one process, and a slot named with "_data"
// supplies the rows for the slot it is named after. The store list, USER_INFO, USER_SET and the
// call and desk hooks are globals that outlive a slot, so each slot sets what it depends on and
// unhooks its local recorders before they go out of scope.
class TstCourierWindow : public QObject
{
    Q_OBJECT
private slots:
    // Resets a window that still holds an old number and phone, with three stores that each meet a
    // different rule: S000001 is no courier store, S000002 is listed but dependent, and S000003
    // becomes the default. The checks then follow that store's row into the fields.
    void orderButtonOpensANewOrder()
    {
        Session s;
        QVERIFY(s.connected);
        // Set before the reset, which computes the default order time from this clock. Five
        // minutes before midnight makes the date roll over as well as the hour.
        s.clock.set(QDateTime(QDate(2026, 6, 30), QTime(23, 55)));
        RecordingCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TST_LIST rich = store(QStringLiteral("S000003"), QStringLiteral("6"));
        rich.CASH_ST = "25000";
        prepareStores({store(QStringLiteral("S000001"), QStringLiteral("2")),
                       store(QStringLiteral("S000002"), QStringLiteral("5"), QStringLiteral("S")), rich});
        TFRM_ACCEPT_QUICK w;
        // Leftovers of an earlier order, there so that the checks for empty fields further down
        // prove the reset cleared them.
        w.CTE_CU_TEL->setText(QStringLiteral("0101111"));
        w.CTE_ORD_NO->setText(QStringLiteral("old"));
        w.GI_GUBUN = 0;
        w.proc_Init();
        // Only courier stores are listed; the dependent first one is passed over.
        QCOMPARE(w.stListModel->rowCount(), 2);
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000003"));
        // The store's money with its thousands marks.
        bool listed = false;
        // Searches by code rather than by a fixed row, so the order of the list is not pinned
        // here. The flag makes the test fail if the store is missing, since the comparison inside
        // the loop would then not run.
        for (int r = 0; r < w.stListModel->rowCount(); ++r)
            if (w.stListModel->item(r, 0)->text() == QStringLiteral("S000003")) {
                QCOMPARE(w.stListModel->item(r, 5)->text(), QStringLiteral("25,000"));
                listed = true;
            }
        QVERIFY(listed);
        QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("퀵가게 S000003"));
        // Shop type "6" of S000003 leads to order type 1007.
        QCOMPARE(w.cbOrdType->currentData().toString(), QStringLiteral("1007"));
        QCOMPARE(w.CTE_ST_MAX_Y->text(), QStringLiteral("37.500001"));
        // S000003 stands at index 2 of ST_LIST, counted from zero; the filtered list has just rows
        // 0 and 1, so this is no row number of that list.
        QCOMPARE(w.FI_DVRY_IDX, 2);
        QVERIFY(w.CTE_ORD_NO->text().isEmpty());
        QVERIFY(w.CTE_CU_TEL->text().isEmpty());
        // Default order time: 23:55 plus nine minutes is the next day at midnight.
        QCOMPARE(w.CDE_FROM0->date(), QDate(2026, 7, 1));
        QCOMPARE(w.cbWkFromHH->currentText(), QStringLiteral("00"));
        QCOMPARE(w.cbWkFromMM->currentText(), QStringLiteral("00"));
        // With "now" chosen the date field still holds the computed default but is locked;
        // choosing the reserved time below unlocks it.
        QVERIFY(w.radOrdDateNow->isChecked());
        QVERIFY(!w.CDE_FROM0->isEnabled());
        // The buttons for a new order and those for a modify are two groups of which one is shown;
        // the modify test expects the reverse.
        QVERIFY(!w.CGB_ACC->isHidden());
        QVERIFY(w.CGB_MOD->isHidden());
        QVERIFY(w.cxPageControl1->isTabVisible(0));
        QVERIFY(!w.cxPageControl1->isTabVisible(6));
        // A new-order window has wider tabs than a modify window, which is expected to use 100.
        QCOMPARE(w.cxPageControl1->tabBar()->tabRect(0).width(), 130);
        QVERIFY(w.GB_LOAD);
        QVERIFY(w.btnPayType2->isChecked());
        // "지정" opens the time fields.
        w.radOrdDateReserv->click();
        QVERIFY(w.CDE_FROM0->isEnabled());
        // The recorder is a local object, so the global hook must let go of it before the slot
        // ends.
        kv::intake::setIntakeCalls(nullptr);
    }

    // "상세문구" of either side opens the keypad for that side; "확인" goes back to the store page.
    void detailKeypadWritesTheChosenSide()
    {
        prepareStores({});
        TFRM_ACCEPT_QUICK w;
        w.show();
        // The button does two things: it turns to page 3 with the keypad on top, and it fixes
        // which detail field the following keys write to.
        w.btnStDetail->click();
        QCOMPARE(w.cxPageControl1->currentIndex(), 3);
        QCOMPARE(w.cxPageControl2->currentWidget(), w.pageDetailKeys);
        w.pressDetailKey(QStringLiteral("3"));
        w.pressDetailKey(QStringLiteral("층"));
        // Switching sides sends later keys to the destination and leaves the start's text alone:
        // "3" and "층" have joined to "3층" there, and "지하" must not be added to it.
        w.btnEdDetail->click();
        w.pressDetailKey(QStringLiteral("지하"));
        QCOMPARE(w.edtStAddrDetail->text(), QStringLiteral("3층"));
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("지하"));
        w.findChild<QPushButton *>(QStringLiteral("btnDetailDone"))->click();
        QCOMPARE(w.cxPageControl1->currentIndex(), 0);
    }

    // The user's phrases: "저장" keeps the five texts; the stock-phrase menu ends with the non-empty ones.
    void userPhrases()
    {
        // A value already in the settings shows that opening the panel loads the fields from
        // USER_SET.
        USER_SET.Msg1 = QStringLiteral("old");
        TFRM_ACCEPT_QUICK w;
        w.showUserPhrasePanel();
        QCOMPARE(w.CTE_USER_MSG[0]->text(), QStringLiteral("old"));
        // Phrases 1 and 3 are filled and the others empty, so the menu has to skip a gap in the
        // middle as well as the empty end.
        const QStringList texts = {QStringLiteral("문 앞"), QString(), QStringLiteral("경비실"), QString(), QString()};
        for (int i = 0; i < 5; ++i)
            w.CTE_USER_MSG[size_t(i)]->setText(texts.at(i));
        w.findChild<QPushButton *>(QStringLiteral("btnUserMsgSave"))->click();
        QCOMPARE(USER_SET.Msg1, QStringLiteral("문 앞"));
        QCOMPARE(USER_SET.Msg3, QStringLiteral("경비실"));
        // Saving stores the texts but leaves the panel open.
        QVERIFY(!w.pnlUserMsg->isHidden());
        w.PPM_USER_MSG->clear(); // only the user's items follow a menu of one fixed item
        w.PPM_USER_MSG->addAction(QStringLiteral("고정 문구"));
        for (int round = 0; round < 2; ++round) { // opened twice: the user's items are not doubled
            w.refreshUserPhraseItems();
            QStringList shown;
            for (QAction *a : w.PPM_USER_MSG->actions())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // The fixed item stays first, then one separator, then the phrases in the order of
            // their numbers. The same result in both rounds shows that the user's earlier items
            // are removed before new ones are added.
            QCOMPARE(shown, (QStringList{QStringLiteral("고정 문구"), QStringLiteral("-"), QStringLiteral("문 앞"),
                                         QStringLiteral("경비실")}));
        }
        // Clearing the settings serves two ends: the next refresh must take the old phrases and
        // the separator away, and later tests do not inherit these texts.
        USER_SET.Msg1.clear();
        USER_SET.Msg3.clear();
        w.refreshUserPhraseItems();
        QCOMPARE(w.PPM_USER_MSG->actions().size(), 1); // no separator without phrases
    }

    // Clicking the fee label opens the breakdown when there is text in it. The first click, with
    // an empty text, must do nothing; the second, after a text is set, opens the box, and its own
    // button closes it.
    void feeLabelShowsTheBreakdown()
    {
        TFRM_ACCEPT_QUICK w;
        // The window has to be on screen, because isVisible is true for a child only when its
        // parents are shown too.
        w.show();
        QTest::mouseClick(w.cxLabel4, Qt::LeftButton);
        QVERIFY(w.CGB_DVRY_CHARGE->isHidden()); // nothing to show
        w.CMM_DVRY_CHARGE->setPlainText(QStringLiteral("기본 4000"));
        QTest::mouseClick(w.cxLabel4, Qt::LeftButton);
        QVERIFY(w.CGB_DVRY_CHARGE->isVisible());
        w.findChild<QPushButton *>(QStringLiteral("btnDvryChargeClose"))->click();
        QVERIFY(w.CGB_DVRY_CHARGE->isHidden());
    }

    // The reset for a call works on what was put into the window beforehand: it keeps the store
    // and the caller's number where the order button's reset picks a default store and empties the
    // phone.
    void callKeepsStoreAndPhone()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000001"), QStringLiteral("4")),
                       store(QStringLiteral("S000002"), QStringLiteral("5"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        // The second store is used on purpose: with S000001 first in the list, a reset that fell
        // back to the first store would be noticed.
        w.CTE_ST_NO->setText(QStringLiteral("S000002"));
        w.CTE_CU_TEL->setText(QStringLiteral("01099998888"));
        w.proc_Acc_init();
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000002"));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("01099998888"));
        // The order type follows the kept store: shop type "5" gives 1006.
        QCOMPARE(w.cbOrdType->currentData().toString(), QStringLiteral("1006"));
        // A call opens on page 1, since the store is already known; the order button's window
        // keeps the store page at index 0.
        QCOMPARE(w.cxPageControl1->currentIndex(), 1);
        QCOMPARE(w.cxPageControl1->tabBar()->tabRect(0).width(), 130);
        QCOMPARE(w.CTV_BUNJI2->item(0)->text(), QStringLiteral("0"));
        QVERIFY(w.GB_LOAD);
        kv::intake::setIntakeCalls(nullptr);
    }

    // Every reset starts with all status actions enabled, whatever the window's last order left; a window
    // opened from the past orders, by the order button, a modify or an incoming call, takes none.
    void resetsSetTheStatusActions_data()
    {
        // The origin is the value put into GI_ORD: 1 for the live board, 2 for the past orders, 0
        // for another screen. In these rows 2 alone leads to disabled actions.
        QTest::addColumn<QString>("reset");
        QTest::addColumn<int>("origin");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new order from the live board") << "new" << 1 << true;
        QTest::newRow("incoming call on the live board") << "call" << 1 << true;
        QTest::newRow("incoming call on another screen") << "call" << 0 << true;
        QTest::newRow("incoming call on the past orders") << "call" << 2 << false;
        QTest::newRow("modify from the live board") << "modify" << 1 << true;
        QTest::newRow("modify from the past orders") << "modify" << 2 << false;
    }
    void resetsSetTheStatusActions()
    {
        QFETCH(QString, reset);
        QFETCH(int, origin);
        QFETCH(bool, enabled);
        StoreOnServer server;
        QVERIFY(server.s.connected);
        TFRM_ACCEPT_QUICK w;
        // Starting from disabled buttons makes the enabled rows meaningful; on a fresh window they
        // might pass without the reset doing anything.
        w.proc_Set_Status_Buttons(false); // as the window's last order may have left them
        for (const char *name : {"CBT_AJ_RECALC", "CBT_AJ_CANCEL"})
            w.findChild<QPushButton *>(QLatin1String(name))->setEnabled(false);
        w.GI_ORD = origin;
        // A new order and a modify both go through proc_Init, and GI_GUBUN tells them apart: 1 is
        // a modify, 0 a new order.
        w.GI_GUBUN = reset == QLatin1String("modify") ? 1 : 0;
        if (reset == QLatin1String("modify")) {
            // A modify needs the status and number of an existing order in place before the reset;
            // new orders have neither.
            w.GS_ST_CD = QStringLiteral("2001");
            w.CTE_ORD_NO->setText(QStringLiteral("Q1"));
        }
        resetForStore(w, reset == QLatin1String("call"));
        const QStringList names = kv::courier::statusActionButtonNames();
        // Pins the size of the list, so a status button added or removed there has to be reflected
        // here.
        QCOMPARE(names.size(), 27);
        for (const QString &name : names) {
            // One name may belong to several buttons in the window, so all matches are compared,
            // not just the first.
            const QList<QPushButton *> buttons = w.findChildren<QPushButton *>(name);
            // Without this check a name that matches no button would pass silently, because the
            // loop below would have nothing to run over.
            QVERIFY2(!buttons.isEmpty(), qPrintable(name));
            for (QPushButton *b : buttons)
                QVERIFY2(b->isEnabled() == enabled, qPrintable(name));
        }
        // The settlement buttons are not status actions: a new order's reset leaves them as they were.
        if (reset != QLatin1String("modify"))
            for (const char *name : {"CBT_AJ_RECALC", "CBT_AJ_CANCEL"})
                QVERIFY2(!w.findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
        kv::intake::setIntakeCalls(nullptr);
    }

    // An incoming call's window shows the delivery group beside the fee in place of the delivery count; the
    // order button's window keeps the count.
    void deliveryGroupBesideTheFee_data()
    {
        QTest::addColumn<bool>("fromCall");
        QTest::newRow("order button") << false;
        QTest::newRow("incoming call") << true;
    }
    void deliveryGroupBesideTheFee()
    {
        QFETCH(bool, fromCall);
        StoreOnServer server;
        QVERIFY(server.s.connected);
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        resetForStore(w, fromCall);
        // The window is not shown in this test, so isVisible would be false for both fields.
        // isVisibleTo asks whether the field would appear if the window were shown.
        QCOMPARE(w.CCB_O8->isVisibleTo(&w), fromCall);
        QCOMPARE(w.CCB_DEL_CNT->isVisibleTo(&w), !fromCall);
        // Sharing the fee label's parent is what places the group beside the fee and not on
        // another page.
        QCOMPARE(w.CCB_O8->parentWidget(), w.cxLabel4->parentWidget());
        if (fromCall)
            QVERIFY(w.CCB_O8->count() > 0); // the store's delivery groups
        kv::intake::setIntakeCalls(nullptr);
    }

    // A double-click on a past order of the business day opens it through the main window's modify routines,
    // from a new-order window and from the modify window alike; an order of an earlier day opens nothing.
    void pastOrderOpensFromEveryWindow_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("opened");
        const QString today = QStringLiteral("2026-06-30 13:05:00");
        // The expected text is what the desk recorder writes for an opening: the routine, then the
        // order number and the status code among its values. Courier types 1004 and 1006 go to
        // "quick", delivery type 1002 to "modify", whichever window the click came from.
        QTest::newRow("new-order window, courier order")
            << 0 << today << "1006" << QStringList{QStringLiteral("quick Q26063000012 3001 1 12")};
        QTest::newRow("modify window, courier order")
            << 1 << today << "1004" << QStringList{QStringLiteral("quick Q26063000012 3001 1 12")};
        QTest::newRow("modify window, delivery order")
            << 1 << today << "1002" << QStringList{QStringLiteral("modify Q26063000012 3001 1 12")};
        QTest::newRow("modify window, order of yesterday")
            << 1 << QStringLiteral("2026-06-29 13:05:00") << "1006" << QStringList{};
    }
    void pastOrderOpensFromEveryWindow()
    {
        QFETCH(int, gubun);
        QFETCH(QString, taken);
        QFETCH(QString, type);
        QFETCH(QStringList, opened);
        // The fixed clock makes the dates in the rows stable: 13:05 on 30 June is 55 minutes ago,
        // and the order of 29 June belongs to an earlier day.
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 6, 30), QTime(14, 0)));
        prepareStores({});
        intaketest::DeskRecorder desk;
        kv::intake::setIntakeDesk(&desk);
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = gubun;
        // Each column gets an item first, because the lines below write through row[...] and need
        // one there. The model takes over the items when the row is appended.
        QList<QStandardItem *> row;
        for (int c = 0; c < w.cuOrdModel->columnCount(); ++c)
            row << new QStandardItem;
        row[kv::intake::PO_TIME2]->setText(taken);
        row[kv::intake::PO_ORD_NO]->setText(QStringLiteral("Q26063000012"));
        row[kv::intake::PO_ORD_TYPE_CD]->setText(type);
        row[kv::intake::PO_STATUS]->setText(QStringLiteral("배차"));
        // The cell shows the caption, while the code sits under the user role. The expected 3001
        // can come from that role alone, as the caption does not contain it.
        row[kv::intake::PO_STATUS]->setData(QStringLiteral("3001"), Qt::UserRole);
        w.cuOrdModel->appendRow(row);
        // The signal is emitted directly, so the window need not be shown. The click lands on the
        // short time column, yet the day has to be judged from the full time in PO_TIME2.
        emit w.CTV_CU_ORD->doubleClicked(w.cuOrdModel->index(0, kv::intake::PO_TIME));
        QCOMPARE(desk.opened, opened);
        kv::intake::setIntakeDesk(nullptr);
    }

    // "닫기" hides the window and its host tab, then shows another open intake tab or, with none, returns to
    // the screen the window was opened from.
    void closingReturnsToTheScreenOfOrigin_data()
    {
        // Origins 0 and 1 both lead back to FRM_ORD, and origin 2 to FRM_ORD_OLD. With another
        // intake tab open the list is empty, since the host stays in front and no screen is
        // called.
        QTest::addColumn<int>("giOrd");
        QTest::addColumn<bool>("otherTab");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("live board") << 1 << false << QStringList{QStringLiteral("back:FRM_ORD")};
        QTest::newRow("other screen") << 0 << false << QStringList{QStringLiteral("back:FRM_ORD")};
        QTest::newRow("past orders") << 2 << false << QStringList{QStringLiteral("back:FRM_ORD_OLD")};
        QTest::newRow("another intake tab open") << 1 << true << QStringList{};
    }
    void closingReturnsToTheScreenOfOrigin()
    {
        QFETCH(int, giOrd);
        QFETCH(bool, otherTab);
        QFETCH(QStringList, opened);
        prepareStores({});
        intaketest::DeskRecorder desk;
        kv::intake::setIntakeDesk(&desk);
        TFRM_ACP host;
        // Closing finds its host through this global pointer, so it must be set before the click
        // and cleared before the local host is gone.
        FRM_ACP = &host;
        auto *w = new TFRM_ACCEPT_QUICK;
        // The tag equals the page the window is placed on below. Closing uses it to find the tab
        // to hide, so the two numbers must agree.
        w->Tag = 7;
        w->GI_ORD = giOrd;
        // Set to a non-zero value so that the check for 0 after closing proves it was reset.
        w->ApplicationEvents1Tag = 1;
        host.placeOnPage(7, w);
        host.cxPageControl1->setTabVisible(7, true);
        // A visible tab is enough to count as another open intake window; nothing is placed on
        // page 2.
        if (otherTab)
            host.cxPageControl1->setTabVisible(2, true);
        w->show();
        w->CBT_CLOSE->click();
        QVERIFY(w->isHidden());
        QVERIFY(!host.cxPageControl1->isTabVisible(7));
        QCOMPARE(w->ApplicationEvents1Tag, 0);
        QCOMPARE(desk.opened, opened);
        if (otherTab)
            QCOMPARE(host.cxPageControl1->currentIndex(), 2);
        FRM_ACP = nullptr;
        kv::intake::setIntakeDesk(nullptr);
    }

    // A modify keeps the order's number and status through the reset, hides the store page and
    // opens on the history page. Its save button follows the origin: enabled from the live board,
    // disabled from the past orders.
    void modifyWindowShowsHistoryPages_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<bool>("canModify");
        QTest::newRow("live board") << 1 << true;
        QTest::newRow("past orders are read-only") << 2 << false;
    }
    void modifyWindowShowsHistoryPages()
    {
        QFETCH(int, origin);
        QFETCH(bool, canModify);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000001"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.GI_ORD = origin;
        w.GS_ST_CD = QStringLiteral("2001");
        w.CTE_ORD_NO->setText(QStringLiteral("Q1"));
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        // The entry has to be on the server before the reset, because proc_Init is what reads the
        // history. Its status 2001 must appear as "요청" and its user kind 1 as "상담원".
        kvts::orderhist::addOrderHistory(s.fx->data(), QStringLiteral("Q1"), QStringLiteral("2001"),
                                         QStringLiteral("agent01"), QStringLiteral("1"), QStringLiteral("상태변경"));
        w.proc_Init();
        // The history shows the status and the user kind by their captions.
        QCOMPARE(w.ordHistModel->rowCount(), 1);
        QCOMPARE(w.ordHistModel->index(0, 1).data().toString(), QStringLiteral("요청"));
        QCOMPARE(w.ordHistModel->index(0, 3).data().toString(), QStringLiteral("상담원"));
        // The caption replaces the text in the cell, but the raw code remains readable under the
        // user role.
        QCOMPARE(w.ordHistModel->index(0, 3).data(Qt::UserRole).toString(), QStringLiteral("1"));
        QCOMPARE(w.CTE_ORD_NO->text(), QStringLiteral("Q1"));
        QCOMPARE(w.GS_ST_CD, QStringLiteral("2001"));
        QVERIFY(!w.cxPageControl1->isTabVisible(0));
        QVERIFY(w.cxPageControl1->isTabVisible(4));
        QCOMPARE(w.cxPageControl1->currentIndex(), 4);
        QCOMPARE(w.cxPageControl1->tabBar()->tabRect(4).width(), 100);
        QVERIFY(w.CGB_ACC->isHidden());
        QVERIFY(!w.CGB_MOD->isHidden());
        QCOMPARE(w.CBT_10009->isEnabled(), canModify);
        kv::intake::setIntakeCalls(nullptr);
    }

    // Follows a new order the whole way: fields, request, the number that comes back, the
    // follow-up request, the closed window and at last the order as the server holds it.
    void acceptPutsTheOrderOnTheLiveList()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        // The reset comes before the addresses are filled in, since it clears input.
        w.proc_Init();
        w.show();
        fillAddresses(w);
        w.CBT_ACCEPT->click();
        const auto sent = s.fx->requests(QStringLiteral("CS01_05_V12"));
        QCOMPARE(sent.size(), 1);
        // The request is a plain list of values told apart by position alone. Checking the length
        // first makes an inserted or dropped value show up before the indexes below are read.
        QCOMPARE(sent.at(0).values.size(), 74);
        QCOMPARE(sent.at(0).values.at(3), QStringLiteral("1001"));
        QCOMPARE(sent.at(0).values.at(5), QStringLiteral("S000004"));
        // Phone and detail text are changed on the way out: the hyphens of 010-2222-3333 and the
        // blank in the detail are gone.
        QCOMPARE(sent.at(0).values.at(6), QStringLiteral("01022223333"));
        QCOMPARE(sent.at(0).values.at(14), QStringLiteral("앱S000004"));
        QCOMPARE(sent.at(0).values.at(19), QStringLiteral("12층안내데스크"));
        QCOMPARE(sent.at(0).values.at(51), QString()); // "즉시"
        // The start's latitude was not typed; it reached the request from the store's row through
        // the reset.
        QCOMPARE(sent.at(0).values.at(65), QStringLiteral("37.500001"));
        // Empty in a new order until the save succeeds, so a text here is the number from the
        // reply. The follow-up request must carry exactly this number.
        const QString ordNo = w.CTE_ORD_NO->text();
        QVERIFY(!ordNo.isEmpty());
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_19_V01")).values, QStringList{ordNo});
        QVERIFY(w.isHidden()); // closed after the save
        bool onList = false;
        // Looks at the server's own data, not at the window. The flag turns true when the order
        // with this number has type 1005, from shop type "4", and both places as typed.
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder *o : gen.live(QString()))
                if (o->ordNo == ordNo)
                    onList = o->ordType == QLatin1String("1005") && o->saAddr10 == QStringLiteral("출발빌딩") &&
                             o->address == QStringLiteral("서울특별시 강남구 역삼동 736-1");
        });
        QVERIFY(onList);
        kv::intake::setIntakeCalls(nullptr);
    }

    // Two kinds of answer leave it open whether the order was made: a text that cannot be read as
    // a reply, and no reply at all. Both must end the same way, with the input kept.
    void failedSaveKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("unreadable reply") << QStringLiteral("<html>oops</html>");
        QTest::newRow("no reply") << QString();
    }
    void failedSaveKeepsTheWindow()
    {
        QFETCH(QString, answer);
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        calls.answer = answer;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        w.proc_Init();
        w.show();
        fillAddresses(w);
        // Without a server the store's places were not read, which the window told when it opened.
        const qsizetype boxesBefore = calls.boxes.size();
        w.CBT_REQ->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_05_V12")).size(), 1);
        // The reply lost: the caller's orders are read again (that reading is lost too here), and nothing
        // more goes out; the window keeps the input and says it could not check.
        QVERIFY(calls.sent.at(calls.sent.size() - 2).startsWith(QStringLiteral("CS01_05_V12:")));
        QVERIFY(calls.sent.last().startsWith(kv::intake::kCustomerLookupProc + QLatin1Char(':')));
        QVERIFY(w.isVisible());
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("12층 안내데스크"));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-2222-3333"));
        // One box carries both messages, the unknown outcome and the failed check, joined by a
        // blank line; two separate boxes would fail here.
        QCOMPARE(calls.boxes.mid(boxesBefore), QStringList{QStringLiteral("E:") + kv::unknownOutcomeText() +
                                                           QStringLiteral("\n\n") + kv::intake::madeOrderUnreadText()});
        kv::intake::setIntakeCalls(nullptr);
    }

    // A new order whose reply is lost after the server took it: one request, the caller's orders read
    // again, and the window becomes the modify window of the order found, told in one box that waits. When
    // that reading is lost too, the window keeps the input and sends no second order: the next "접수"
    // reads and sends nothing. The server holds the order once.
    void lostOrderBecomesItsModifyWindow_data()
    {
        QTest::addColumn<bool>("readingLost");
        QTest::newRow("orders read at once") << false;
        QTest::newRow("reading lost too: the next press reads") << true;
    }
    void lostOrderBecomesItsModifyWindow()
    {
        QFETCH(bool, readingLost);
        StoreOnServer on;
        QVERIFY(on.s.connected);
        intaketest::DeskRecorder desk;
        kv::intake::setIntakeDesk(&desk);
        // Takes the place of the store S000001 that StoreOnServer prepared, so the orders of this
        // test can be told apart by the code S000004.
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        // Collects the numbers of the store's live orders from the server's data, so that the
        // state before and after the save can be compared.
        const auto liveOfStore = [&on] {
            QStringList found;
            kvts::orders::withOrderGenerator(on.s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
                for (const kvts::orders::DemoOrder *o : gen.live(QString()))
                    if (o->store.code == QLatin1String("S000004"))
                        found << o->ordNo;
            });
            return found;
        };
        // The server may already hold orders for this store, so the new one is found as the
        // difference from this list and not by an absolute count.
        const QStringList before = liveOfStore();
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        w.proc_Init();
        w.show();
        fillAddresses(w);
        // Opening the window makes requests and may show boxes of its own; both records are
        // emptied so that the counts below belong to the save.
        on.s.fx->clearRecords();
        on.calls.boxes.clear();
        // The server stores the order and then drops the reply, so the window sees a lost answer
        // although the order exists.
        on.s.fx->scriptFault(QStringLiteral("CS01_05_V12"), kvts::Fault::appliedThenDrop());
        if (readingLost)
            on.s.fx->scriptFault(kv::intake::kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        w.CBT_ACCEPT->click();
        QCOMPARE(on.s.fx->requests(QStringLiteral("CS01_05_V12")).size(), 1);
        // The request that follows a confirmed save must not go out while the outcome is unknown.
        QCOMPARE(on.s.fx->requests(QStringLiteral("CS01_19_V01")).size(), 0);
        QCOMPARE(on.s.fx->requests(kv::intake::kCustomerLookupProc).size(), 1);
        // Removing the earlier numbers must leave exactly one: none would mean the order was not
        // stored, two that it was sent again.
        QStringList made = liveOfStore();
        for (const QString &n : before)
            made.removeOne(n);
        QCOMPARE(made.size(), 1);
        const QString found = kv::intake::madeOrderFoundText(made.first(), kv::intake::kUnsavedConfirmation);
        const QString unknown = QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n");
        if (readingLost) {
            QCOMPARE(on.calls.boxes, QStringList{unknown + kv::intake::madeOrderUnreadText()});
            QVERIFY(w.isVisible());
            QVERIFY(desk.opened.isEmpty());
            QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("12층 안내데스크"));
            w.CBT_ACCEPT->click(); // reads the orders, sends no order
            // The count of saves stays at 1 while the count of readings rises from 1 to 2, so the
            // second press repeated the check and not the order. The scripted loss is used up by
            // then, and this reading succeeds.
            QCOMPARE(on.s.fx->requests(QStringLiteral("CS01_05_V12")).size(), 1);
            QCOMPARE(on.s.fx->requests(kv::intake::kCustomerLookupProc).size(), 2);
            QCOMPARE(on.calls.boxes.last(), QStringLiteral("E:") + found);
        } else {
            QCOMPARE(on.calls.boxes, QStringList{unknown + found});
        }
        // The modify window is opened once, for the number found on the server, with status 1001
        // and order type 1005 of the store.
        QCOMPARE(desk.opened.filter(QStringLiteral("made ")),
                 QStringList{QStringLiteral("made ") + made.first() + QStringLiteral(" 1001 1005 0")});
        QVERIFY(w.isHidden());
        QCOMPARE(liveOfStore().size(), before.size() + 1);
        kv::intake::setIntakeDesk(nullptr);
    }

    // A call opening the window after a lost save whose reading was lost too starts without that reading: its
    // "접수" sends the new call's order, never the earlier caller's reading, and opens no earlier order.
    void aCallOpensTheWindowWithoutTheEarlierLostSave()
    {
        StoreOnServer on;
        QVERIFY(on.s.connected);
        intaketest::DeskRecorder desk;
        kv::intake::setIntakeDesk(&desk);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        w.proc_Init();
        w.show();
        fillAddresses(w);
        on.s.fx->clearRecords();
        // Both replies are lost, the save's and the reading's, which leaves the window waiting to
        // read the caller's orders at the next press.
        on.s.fx->scriptFault(QStringLiteral("CS01_05_V12"), kvts::Fault::appliedThenDrop());
        on.s.fx->scriptFault(kv::intake::kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        w.CBT_ACCEPT->click();
        QCOMPARE(on.s.fx->requests(QStringLiteral("CS01_05_V12")).size(), 1);
        w.hide();

        // What the incoming-call routine puts into the window before it opens it.
        w.GI_GUBUN = 0;
        // The store is set before the call's reset, which keeps it; the phone follows with the
        // addresses.
        w.CTE_ST_NO->setText(QStringLiteral("S000004"));
        w.proc_Acc_init();
        w.show();
        fillAddresses(w);
        w.CBT_ACCEPT->click();
        // One request from the lost save and one from the new call make two. Had the pending
        // reading survived the reset, this press would have read orders instead and the count
        // would still be 1.
        QCOMPARE(on.s.fx->requests(QStringLiteral("CS01_05_V12")).size(), 2);
        QVERIFY(desk.opened.filter(QStringLiteral("made ")).isEmpty());
        kv::intake::setIntakeDesk(nullptr);
    }

    // A status action whose reply is lost reads the order's history again and shows it.
    void lostStatusActionReadsTheHistory()
    {
        ScriptedCalls calls; // every reply lost
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.GI_ORD = 1;
        w.GS_ST_CD = QStringLiteral("1001");
        w.CTE_ORD_NO->setText(QStringLiteral("Q2601000077"));
        w.proc_Init();
        w.show();
        auto *hold = w.findChild<QPushButton *>(QStringLiteral("CBT_11002")); // "대기"
        QVERIFY(hold);
        // Opening a modify window reads the history too. Emptying the record here makes the single
        // history request below the one caused by the status action.
        calls.sent.clear();
        hold->click();
        QVERIFY2(!calls.sent.isEmpty(), "the status request went out");
        // The history has to come last, after the status request, or it would show the order as it
        // was before the action.
        const QString last = calls.sent.last();
        QVERIFY2(last.startsWith(kv::intake::kOrderHistProc + QLatin1Char(':')), qPrintable(calls.sent.join(u'|')));
        QCOMPARE(calls.sent.filter(kv::intake::kOrderHistProc + QLatin1Char(':')).size(), 1);
        // Compared through the history table's parent, so the check holds even if the page's index
        // changes.
        QCOMPARE(w.cxPageControl1->currentWidget(), w.CTV_ORD_HIST->parentWidget());
        QVERIFY(w.isVisible());
        kv::intake::setIntakeCalls(nullptr);
    }

    // "닫기" of a status group asks before typed work is dropped, as the window's own "닫기" does.
    void statusGroupCloseAsksFirst()
    {
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.GI_ORD = 1;
        w.GS_ST_CD = QStringLiteral("1001");
        w.CTE_ORD_NO->setText(QStringLiteral("Q2601000077"));
        w.proc_Init();
        w.show();
        auto *close = w.findChild<QPushButton *>(QStringLiteral("CBT_10010"));
        QVERIFY(close);
        // Typed after the reset, so it counts as unsaved work; without a change there would be
        // nothing to ask about.
        w.CM_ETC->setText(QStringLiteral("문 앞에 두세요"));
        {
            // Each press has its own answerer in its own block, so the texts and counts refer to
            // that press alone: first "no" keeps the window and the text, then "yes" closes it.
            kv::test::MsgBoxAnswerer boxes;
            boxes.no();
            close->click();
            QCOMPARE(boxes.texts(), QStringList{kv::kDiscardChangesQuestion});
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.CM_ETC->text(), QStringLiteral("문 앞에 두세요"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.yes();
            close->click();
            QCOMPARE(boxes.shownCount(), 1);
        }
        QVERIFY(w.isHidden());
        kv::intake::setIntakeCalls(nullptr);
    }

    // Without any store the save stops at its first check: a box names the missing store, the
    // window turns to the store page and no order is sent.
    void inputChecksStopBeforeSending()
    {
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        w.proc_Init();
        // Moves away from the store page, so that index 0 after the click shows that the failed
        // check turned back to it.
        w.cxPageControl1->setCurrentIndex(2);
        w.CBT_ACCEPT->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("가맹점을 선택해야 합니다.")});
        QCOMPARE(w.cxPageControl1->currentIndex(), 0);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_05_V12")).isEmpty());
        kv::intake::setIntakeCalls(nullptr);
    }

    // "접수" on a blank page (a store, but neither start nor destination) saves nothing: a box says why and
    // the page stays.
    void blankPageIsNoOrder()
    {
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 0;
        w.proc_Init();
        w.show();
        // Confirms the starting point: the store is already chosen, so the check for a missing
        // store passes and the one for the places is what stops the save.
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000004"));
        w.CBT_ACCEPT->click();
        QCOMPARE(boxes.texts(), QStringList{kv::courier::inputFaultText(kv::courier::InputFault::Places)});
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_05_V12")).isEmpty());
        QVERIFY(w.isVisible());
        kv::intake::setIntakeCalls(nullptr);
    }

    // A modify window whose order did not load holds no values of that order: nothing is sent.
    void modifyWithoutTheOrderSendsNothing()
    {
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.GI_ORD = 1;
        // GB_ORDER_LOADED is left alone after this reset, unlike in the saving test below. The
        // filled addresses therefore do not help: the save must stop although the fields look
        // complete.
        w.proc_Init();
        fillAddresses(w);
        w.show();
        w.CBT_10009->click();
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_22_V14")).isEmpty());
        QVERIFY(w.isVisible());
        kv::intake::setIntakeCalls(nullptr);
    }

    // Changes an order that really exists on the server and checks the request, the follow-up, the
    // box, the closed window and the stored result.
    void modifySavesAndCloses()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        kv::intake::setIntakeCalls(&calls);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok(); // "수정했습니다."
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        // An order of the live list to change.
        QString ordNo;
        // The order is put on the server first, as a modify needs a target. It is created without
        // a start building, so finding one afterwards proves that the save wrote it.
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            kvts::orders::DemoOrder o;
            o.store.code = QStringLiteral("S000004");
            o.status = QStringLiteral("1001");
            o.ordType = QStringLiteral("1005");
            ordNo = gen.takeOrder(o);
        });
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.GI_ORD = 1;
        w.GS_ST_CD = QStringLiteral("1001");
        w.CTE_ORD_NO->setText(ordNo);
        w.CTE_ST_NO->setText(QStringLiteral("S000004"));
        w.proc_Init();
        w.show();
        fillAddresses(w);
        // The order is not read into the window here, so the test marks it as loaded by hand;
        // without the mark the save would send nothing.
        w.GB_ORDER_LOADED = true;
        // Date, hour and minute join into one value with zero seconds: 2 July 2026, 09 and 30
        // become 20260702093000.
        w.chkOrdDate->setChecked(true);
        w.CDE_FROM0->setDate(QDate(2026, 7, 2));
        w.cbWkFromHH->setCurrentText(QStringLiteral("09"));
        w.cbWkFromMM->setCurrentText(QStringLiteral("30"));
        // Both start coordinates are filled in, because a missing one makes the save ask about an
        // inexact address, and here just the "수정했습니다." box is expected.
        w.CTE_ST_MAX_X->setText(QStringLiteral("127.020001"));
        w.CTE_ST_MAX_Y->setText(QStringLiteral("37.500001"));
        w.CBT_10009->click();
        const kvts::Request sent = s.fx->lastRequest(QStringLiteral("CS01_22_V14"));
        QCOMPARE(sent.values.size(), 69);
        QCOMPARE(sent.values.at(0), ordNo);
        QCOMPARE(sent.values.at(4), QStringLiteral("1001"));
        QCOMPARE(sent.values.at(24), QStringLiteral("1"));
        QCOMPARE(sent.values.at(46), QStringLiteral("20260702093000"));
        // A modify is followed by the same request as a new order, carrying the number of the
        // changed order.
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_19_V01")).values, QStringList{ordNo});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("수정했습니다.")});
        QVERIFY(w.isHidden());
        QString saved;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            // An order that cannot be found gives an empty text, so the comparison below fails
            // cleanly and no null pointer is followed.
            saved = gen.order(ordNo) ? gen.order(ordNo)->saAddr10 : QString();
        });
        QCOMPARE(saved, QStringLiteral("출발빌딩"));
        kv::intake::setIntakeCalls(nullptr);
    }

    // A start without its x coordinate counts as inexact, so the save asks first. With "no" as the
    // answer it reports false and sends nothing.
    void modifyAsksWhenAnAddressIsInexact()
    {
        kv::test::MsgBoxAnswerer boxes;
        boxes.no();
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStores({store(QStringLiteral("S000004"), QStringLiteral("4"))});
        TFRM_ACCEPT_QUICK w;
        w.GI_GUBUN = 1;
        w.CTE_ST_NO->setText(QStringLiteral("S000004"));
        w.proc_Init();
        fillAddresses(w);
        w.GB_ORDER_LOADED = true;
        // One missing coordinate is enough; the y value and the address texts are left as they
        // are.
        w.CTE_ST_MAX_X->clear();
        // Calls the save routine itself, because its return value is what tells the caller that
        // the order was not saved.
        QVERIFY(!w.proc_Order_Update());
        QCOMPARE(boxes.last().kind, QStringLiteral("Q"));
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_22_V14")).isEmpty());
        kv::intake::setIntakeCalls(nullptr);
    }
};

// Supplies main() with the application object the widgets need. The generated moc source is
// included after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TstCourierWindow)
#include "tst_courierwindow.moc"

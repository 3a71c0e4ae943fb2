// The modify page opened on a store app or table order against the test server: the reduced view with
// the panel pnlA2, the order's goods, its own save through "수정", and the full view back on the next
// opening. A page that could not read the order sends no save.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"
#include "intake/status/pagestatusactions.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"

#include "foundation/records/records.h"
#include "session/lists/codetables.h"

using namespace intaketest;
using namespace kv::intake;

namespace {

// The first store orders the board's generator makes: a take-out order and a table order.
const QString kTakeOut = QStringLiteral("26010002");
const QString kTable = QStringLiteral("26010004");

// The store of an order, as its load names it; that store becomes the user's only store.
QString prepareStoreOf(Session &s, RecordingCalls &calls, const QString &ordNo)
{
    const AppOrderLoad load = readAppOrder(
        kv::pageTexts(calls.pages(kAppOrderLoadProc, kAppCallType, *appOrderLoadParams(ordNo, USER_INFO.ID, "1"),
                                  kAppPageCount, kIntakeTimeoutMs)));
    const QString code = load.header ? load.header->at(12) : QString();
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = load.header ? load.header->at(13) : QString();
    st.DATA_STAUS = QStringLiteral("1");
    st.SHOP_TYPE = QStringLiteral("1");
    st.ST_SHAREYN = QStringLiteral("N");
    st.MULTI_TYPE = QStringLiteral("N");
    ST_LIST = {st};
    gsl_StNo = QStringList{code};
    s.fx->clearRecords();
    return code;
}

void openForModify(TFRM_ACCEPT &page, const QString &ordNo, const QString &orderType = kAppOrderType)
{
    page.GI_GUBUN = 1;
    page.GI_ORD = 1;
    page.sOrderType = orderType;
    page.CTE_ORD_NO->setText(ordNo);
    page.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
    page.proc_Init();
}

// "수정" of the status group the order shows.
QPushButton *shownEditButton(TFRM_ACCEPT &page)
{
    auto *box = page.findChild<QGroupBox *>(page.statusActions()->shownStatusGroup());
    if (!box)
        return nullptr;
    for (QPushButton *b : box->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("수정"))
            return b;
    return nullptr;
}

} // namespace

class TstIntakeAppOrder : public QObject
{
    Q_OBJECT

private slots:
    // A take-out order opens in the reduced view with its panel and goods; the changed remark goes out
    // with "수정" through the order's own save (no goods reset while the goods are untouched), and the
    // page closes after "수정했습니다.". The next opening of a delivery order shows the full view again.
    void takeOutOrder()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        const QString store = prepareStoreOf(s, calls, kTakeOut);
        QVERIFY(!store.isEmpty());
        TFRM_ACCEPT page;
        openForModify(page, kTakeOut);
        QCOMPARE(s.fx->requests().value(0).procedure, kAppOrderLoadProc);
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_13_V01")).size(), 0);
        QVERIFY(page.appOrder()->isAppOrderView());
        QVERIFY(page.appOrder()->appOrderLoaded());
        QVERIFY(kv::test::namedControl<QWidget>(&page, "pnlCustArea")->isHidden());
        QVERIFY(!kv::test::namedControl<QWidget>(&page, "pnlA22F")->isHidden());
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtGubun")->text(), QStringLiteral("포장"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtTel")->text(), QStringLiteral("010-9876-5432"));
        QCOMPARE(page.CTE_ST_NO->text(), store);
        QCOMPARE(page.GS_ST_CD, QStringLiteral("1001"));
        QCOMPARE(page.statusActions()->shownStatusGroup(), QStringLiteral("CGB_ST3003"));
        for (int t : {0, 1, 3, 6, 7})
            QVERIFY2(!page.cxPageControl1->isTabVisible(t), qPrintable(QString::number(t)));
        QCOMPARE(page.goods()->basket().count(), 2);
        QCOMPARE(page.goods()->basket().lines().at(1).addOns.size(), 1);
        QCOMPARE(page.goods()->basket().lines().at(0).cell(PosOwnName), QStringLiteral("짜장면"));
        QVERIFY(!page.GB_GOODS);

        kv::test::namedControl<QLineEdit>(&page, "edtMemo")->setText(QStringLiteral("문 앞에 두세요"));
        QPushButton *edit = shownEditButton(page);
        QVERIFY(edit);
        s.fx->clearRecords();
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            edit->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("수정했습니다.")});
        }
        const kvts::Request saved = s.fx->lastRequest(kAppOrderSaveProc);
        QCOMPARE(saved.callType, kAppCallType);
        QCOMPARE(saved.values.size(), 17);
        QCOMPARE(saved.values.at(2), kTakeOut);
        QCOMPARE(saved.values.at(15), QStringLiteral("문 앞에 두세요"));
        QCOMPARE(saved.values.at(14), QStringLiteral("01098765432"));
        QCOMPARE(saved.values.at(6).size(), 14); // today, the visit's hour and minute, "00"
        QVERIFY(saved.values.at(6).endsWith(QStringLiteral("00")));
        QCOMPARE(s.fx->requests(kAppGoodsResetProc).size(), 0);
        QCOMPARE(s.fx->requests(kAppConfirmProc).size(), 1);
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), 0);

        // Opened again: the history ("CS01_57_V01") shows the change.
        openForModify(page, kTakeOut);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_57_V01")).values, (QStringList{kTakeOut, "agent01", "1"}));
        QVERIFY(page.loadedOrder()->history()->rowCount() > 0);
        QCOMPARE(page.loadedOrder()
                     ->history()
                     ->index(page.loadedOrder()->history()->rowCount() - 1, HC_CHANGE)
                     .data()
                     .toString(),
                 QStringLiteral("주문수정"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtMemo")->text(), QStringLiteral("문 앞에 두세요"));

        // A delivery order on the same page: the panel is gone, the order conditions whole again.
        openForModify(page, QStringLiteral("D-none"), QStringLiteral("1"));
        QVERIFY(!page.appOrder()->isAppOrderView());
        QVERIFY(!kv::test::namedControl<QWidget>(&page, "pnlCustArea")->isHidden());
        QVERIFY(calls.boxes.isEmpty() || !calls.boxes.join(u'\n').contains(QStringLiteral("E:")));
        setIntakeCalls(nullptr);
    }

    // An app order of a store outside the user's list: the page has no groups of that store, so the
    // delivery-group combo takes the main window's groups.
    void storeOutsideTheListTakesTheMainGroups()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        QVERIFY(!prepareStoreOf(s, calls, kTakeOut).isEmpty());
        ST_LIST[0].ST_CODE = "S0OTHER";
        gsl_StNo = QStringList{QStringLiteral("S0OTHER")};
        const kv::CodeItems saved = kv::codePickers().CCB_O8;
        kv::codePickers().CCB_O8 = {{QStringLiteral("G01"), QStringLiteral("강남그룹")},
                                    {QStringLiteral("G02"), QStringLiteral("서초그룹")}};
        TFRM_ACCEPT page;
        openForModify(page, kTakeOut);
        kv::codePickers().CCB_O8 = saved;
        QVERIFY(page.appOrder()->appOrderLoaded());
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_O8")->count(), 2);
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_O8")->itemData(1).toString(), QStringLiteral("G02"));
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_O8")->itemText(1), QStringLiteral("서초그룹"));
        setIntakeCalls(nullptr);
    }

    // A table order hides the visit and kitchen times and sends no visit time; its changed goods are reset
    // and sent again with their names.
    void tableOrderWithChangedGoods()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStoreOf(s, calls, kTable);
        TFRM_ACCEPT page;
        openForModify(page, kTable);
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtGubun")->text(), QStringLiteral("테이블주문"));
        QVERIFY(kv::test::namedControl<QWidget>(&page, "pnlA22F")->isHidden());
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtTableNo")->text(), QStringLiteral("3"));

        QVERIFY(pressPlus(&page, 0));
        QVERIFY(page.GB_GOODS);
        s.fx->clearRecords();
        QVERIFY(page.appOrder()->proc_A2_Order_Update());
        QCOMPARE(s.fx->lastRequest(kAppOrderSaveProc).values.at(6), QString());
        QCOMPARE(s.fx->lastRequest(kAppOrderSaveProc).values.at(7),
                 QString::number(page.goods()->basket().goodsTotal()));
        QCOMPARE(s.fx->requests(kAppGoodsResetProc).size(), 1);
        const QList<kvts::Request> lines = s.fx->requests(kAppGoodsLineProc);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).values.at(4), QStringLiteral("3")); // two and one more
        QCOMPARE(lines.at(0).values.at(11), QStringLiteral("짜장면"));
        QCOMPARE(lines.at(1).values.at(11), QStringLiteral("탕수육"));

        TFRM_ACCEPT again;
        openForModify(again, kTable);
        QCOMPARE(again.goods()->basket().lines().at(0).quantity, 3);
        QCOMPARE(again.goods()->basket().lines().at(0).name, page.goods()->basket().lines().at(0).name);
        QCOMPARE(again.goods()->basket().lines().at(1).name, page.goods()->basket().lines().at(1).name);
        QCOMPARE(again.goods()->basket().goodsTotal(), page.goods()->basket().goodsTotal());
        setIntakeCalls(nullptr);
    }

    // A goods line of a changed table order whose reply is lost after the goods were reset: every request
    // goes once (the confirmation too), the user is told the outcome is unknown, the order is read again
    // from the server, and "수정" neither says "수정했습니다." nor closes the page.
    void lostGoodsLineIsNotShownAsSaved()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStoreOf(s, calls, kTable);
        TFRM_ACCEPT page;
        openForModify(page, kTable);
        page.show();
        QVERIFY(pressPlus(&page, 0));
        QPushButton *save = shownEditButton(page);
        QVERIFY(save);
        s.fx->clearRecords();
        calls.boxes.clear();
        s.fx->scriptFault(kAppGoodsLineProc, kvts::Fault::appliedThenDrop());
        {
            kv::test::MsgBoxAnswerer boxes; // no "수정했습니다." may show
            save->click();
            QCOMPARE(boxes.shownCount(), 0);
        }
        QCOMPARE(s.fx->requests(kAppOrderSaveProc).size(), 1);
        QCOMPARE(s.fx->requests(kAppGoodsResetProc).size(), 1);
        QCOMPARE(s.fx->requests(kAppGoodsLineProc).size(), 2);
        QCOMPARE(s.fx->requests(kAppConfirmProc).size(), 1);
        QCOMPARE(s.fx->requests(kAppOrderLoadProc).size(), 1); // read again
        QVERIFY2(calls.boxes.contains(QStringLiteral("E:") + kv::unknownOutcomeText()),
                 qPrintable(calls.boxes.join('|')));
        QCOMPARE(calls.boxes.filter(QStringLiteral("처리 결과를 알 수 없는 상품")).size(), 1);
        QVERIFY(page.isVisible());
        QVERIFY(!page.GB_GOODS); // the page shows the order as the server holds it now
        setIntakeCalls(nullptr);
    }

    // A status button of an app order goes out as the order's own status change ("CS01_63_V01", call type
    // "ADM3") and closes the page; the board's next store-order list carries the new status.
    void statusButton()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        ServerStatusActionServices services;
        setStatusActionServices(&services);
        prepareStoreOf(s, calls, kTakeOut);
        TFRM_ACCEPT page;
        openForModify(page, kTakeOut);
        page.show();
        QCOMPARE(page.statusActions()->shownStatusGroup(), QStringLiteral("CGB_ST3003"));
        auto *done = page.findChild<QPushButton *>(QStringLiteral("CBT_44001"));
        QVERIFY(done);
        s.fx->clearRecords();
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            done->click();
            QCOMPARE(boxes.texts(), QStringList{LAN_STATUS_CHANGED});
        }
        const kvts::Request req = s.fx->lastRequest(QStringLiteral("CS01_63_V01"));
        QCOMPARE(req.callType, kAppCallType);
        QCOMPARE(req.values.size(), 7);
        QCOMPARE(req.values.at(0), kTakeOut);
        QCOMPARE(req.values.mid(3), (QStringList{"1001", "4001", "", ""}));
        QVERIFY(!page.isVisible());
        QCOMPARE(readAppOrder(kv::pageTexts(calls.pages(kAppOrderLoadProc, kAppCallType,
                                                        *appOrderLoadParams(kTakeOut, USER_INFO.ID, "1"), kAppPageCount,
                                                        kIntakeTimeoutMs)))
                     .header->at(10),
                 QStringLiteral("4001"));
        setStatusActionServices(nullptr);
        setIntakeCalls(nullptr);
    }

    // A load the server refused leaves nothing to save: "수정" sends no order and says why.
    void refusedLoadSendsNoSave()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStoreOf(s, calls, kTakeOut);
        s.fx->scriptReply(kAppOrderLoadProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("없는 주문")));
        TFRM_ACCEPT page;
        openForModify(page, kTakeOut);
        QVERIFY(page.appOrder()->isAppOrderView());
        QVERIFY(!page.appOrder()->appOrderLoaded());
        QVERIFY(calls.logs.contains(QStringLiteral("CS01_56_V01 is Fail 0:없는 주문")));
        QCOMPARE(page.goods()->basket().count(), 0);
        s.fx->clearRecords();
        QVERIFY(!page.appOrder()->proc_A2_Order_Update());
        QCOMPARE(s.fx->requests(kAppOrderSaveProc).size(), 0);
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY(calls.boxes.first().startsWith(QStringLiteral("E:")));
        setIntakeCalls(nullptr);
    }
};

QTEST_MAIN(TstIntakeAppOrder)
#include "tst_intakeapporder.moc"

// The requests of the intake page's openers against the test server: a new order and an incoming call,
// in the order they go out.
#include "../intake_testkit.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"
#include "intake/save/modifysave.h"
#include "intake/status/pagestatusactions.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"

#include "foundation/records/records.h"
#include "foundation/text/params.h"

#include "orders_seed.h"
#include "procs_intake_history.h"
#include "procs_orders.h"

using namespace intaketest;
using namespace kv::intake;

namespace {

const QString kGoodsProc = QStringLiteral("CS00_06_V04");
const QString kCustomerProc = QStringLiteral("CS01_03_V02");
const QString kFeeProc = QStringLiteral("CS01_09_V04");
const QString kDetailProc = QStringLiteral("CS01_13_V01");
const QString kModifyProc = QStringLiteral("CS01_22_V14");
const QString kDeleteProc = QStringLiteral("CS01_23_V01");
const QString kLineProc = QStringLiteral("CS01_06_V05");
const QString kAddOnProc = QStringLiteral("CS01_08_V03");
const QString kConfirmProc = QStringLiteral("CS01_19_V01");
const QString kHistProc = QStringLiteral("CS01_16_V01");
const QString kSameDayDetail = QStringLiteral("CS01_44_V01");
const QString kSameDayHist = QStringLiteral("CS01_36_V01");
const QString kDiscountProc = QStringLiteral("CS01_15_V01");

// A received order of the server's live list (the generator runs until one exists).
kvts::orders::DemoOrder liveOrder(Session &s)
{
    kvts::orders::DemoOrder found;
    kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (int i = 0; i < 200 && found.ordNo.isEmpty(); ++i) {
            for (const kvts::orders::DemoOrder &o : gen.orders())
                if (o.status == QLatin1String("1001") || o.status == QLatin1String("2001")) {
                    found = o;
                    break;
                }
            if (found.ordNo.isEmpty())
                gen.advance();
        }
    });
    return found;
}

// The modify page as the main window's modify routine prepares it.
void openForModify(TFRM_ACCEPT &page, const QString &ordNo)
{
    page.GI_GUBUN = 1;
    page.GI_ORD = 1;
    page.sOrderType = QStringLiteral("1");
    page.CTE_ORD_NO->setText(ordNo);
    page.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
    page.proc_Init();
}

void prepareStore()
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.ST_NAME = QStringLiteral("지사본점 1");
    st.ST_LAT_Y = QStringLiteral("37.500001");
    st.ST_LNG_X = QStringLiteral("127.020001");
    st.READY_TIME = QStringLiteral("20");
    st.DVRY_TYPE_CD = QStringLiteral("1001");
    st.DATA_STAUS = QStringLiteral("1");
    st.SHOP_TYPE = QStringLiteral("1");
    st.ST_SHAREYN = QStringLiteral("N");
    st.MULTI_TYPE = QStringLiteral("N");
    ST_LIST = {st};
    gsl_StNo.clear();
    gsl_StNo << st.ST_CODE.str();
    TDVRY_GRP_INFO own;
    own.DVRY_TYPE_CD = QStringLiteral("1001");
    own.STATUS_TYPE = QStringLiteral("1");
    DVRY_GRP_INFO = {own};
}

// The procedures the server received since its records were cleared, in arrival order.
QStringList sent(Session &s)
{
    QStringList procs;
    for (const kvts::Request &r : s.fx->requests())
        procs << r.procedure;
    return procs;
}

QStringList only(const QStringList &procs, const QStringList &keep)
{
    QStringList out;
    for (const QString &p : procs)
        if (keep.contains(p))
            out << p;
    return out;
}

// The server's calls, with one more page after the order detail's own: the detail then comes only in part.
class PartlyReadDetailCalls : public RecordingCalls
{
public:
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        QList<QByteArray> got = RecordingCalls::pages(proc, callType, params, pageCount, timeoutMs);
        if (proc == kDetailProc && !got.isEmpty() && !extraPage.isEmpty())
            got << extraPage;
        return got;
    }
    QByteArray extraPage;
};

} // namespace

class TstIntakeOpeners : public QObject
{
    Q_OBJECT

private slots:
    // "접수": the store's goods are loaded when missing, before anything else of the page; an empty page
    // has no destination, so no fee goes out. Opened again, nothing is loaded twice.
    void newOrder()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        page.GI_GUBUN = 0;
        page.proc_Init();
        const QStringList first = sent(s);
        QCOMPARE(only(first, {kGoodsProc, kCustomerProc, kFeeProc}), QStringList{kGoodsProc});
        QCOMPARE(page.CTE_ST_NO->text(), QStringLiteral("S000001"));
        QVERIFY(page.GB_LOAD);
        QVERIFY(page.GB_CAL_CHARGE);

        ST_LIST[0].GOODS_SYNC_DT = QStringLiteral("20260101000000"); // as the goods reader leaves it
        s.fx->clearRecords();
        page.proc_Init();
        QCOMPARE(only(sent(s), {kGoodsProc, kCustomerProc, kFeeProc}), QStringList{});
        setIntakeCalls(nullptr);
    }

    // An incoming call: the goods, then the caller's record, then one fee request for the caller's last
    // address once opening lets fees go out.
    void incomingCall()
    {
        Session s;
        QVERIFY(s.connected);
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), QStringLiteral("1200"));
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        // What the incoming-call routine puts into the page before it opens it.
        page.GI_GUBUN = 0;
        page.CTE_ST_NO->setText(QStringLiteral("S000001"));
        page.CTE_ST_NAME->setText(QStringLiteral("지사본점 1"));
        page.cxGroupBox17Tag = 0;
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("010-1234-5678"));
        kv::test::namedControl<QLineEdit>(&page, "edtCuTel")->setText(QStringLiteral("010-1234-5678"));
        page.proc_Acc_init();
        const QStringList order = only(sent(s), {kGoodsProc, kCustomerProc, kFeeProc});
        QCOMPARE(order, (QStringList{kGoodsProc, kCustomerProc, kFeeProc}));
        QCOMPARE(s.fx->lastRequest(kCustomerProc).values, (QStringList{"S000001", "01012345678"}));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->text(),
                 QStringLiteral("010-1234-5678")); // the caller's number stays
        QVERIFY(!kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text().isEmpty());
        QVERIFY(!page.GS_DELIVERY_CHARGE.isEmpty());
        QCOMPARE(page.cxPageControl1->currentIndex(), 1);
        QVERIFY(calls.boxes.isEmpty());
        setIntakeCalls(nullptr);
    }

    // The modify page: the order detail first (order number, user, list kind), then what the order's store
    // and customer need; the goods come back from the detail with their add-on, the status panel of the
    // order's state is shown.
    void modifyOrder()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        QVERIFY(!o.ordNo.isEmpty());
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        s.fx->clearRecords();
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        const QStringList order = only(sent(s), {kDetailProc, kGoodsProc, kCustomerProc, kFeeProc});
        QVERIFY2(!order.isEmpty() && order.first() == kDetailProc, qPrintable(order.join(QLatin1Char(','))));
        QCOMPARE(order.mid(1, 2), (QStringList{kGoodsProc, kCustomerProc}));
        QCOMPARE(s.fx->lastRequest(kDetailProc).values, (QStringList{o.ordNo, QStringLiteral("agent01"), "1"}));
        QCOMPARE(s.fx->lastRequest(kDetailProc).callType, QStringLiteral("ADM1"));
        QCOMPARE(page.CTE_ST_NO->text(), o.store.code);
        QCOMPARE(page.GS_ST_CD, o.status);
        QCOMPARE(page.statusActions()->shownStatusGroup(),
                 o.status == QLatin1String("1001") ? QStringLiteral("CGB_ST1001") : QStringLiteral("CGB_ST2001"));
        QCOMPARE(page.goods()->basket().count(), 2);
        QCOMPARE(page.goods()->basket().lines().at(0).addOns.size(), 1);
        QCOMPARE(page.goods()->basket().goodsTotal(), qint64(o.amount));
        QCOMPARE(wonFromBox(kv::test::namedControl<QLineEdit>(&page, "CCR_GOODS_AMT")->text()).value_or(-1),
                 qint64(o.amount));
        QVERIFY(!page.GB_GOODS);
        QVERIFY(calls.boxes.isEmpty());
        setIntakeCalls(nullptr);
    }

    // "수정" with untouched goods sends the header and the confirmation only; with a changed quantity it
    // also replaces the goods, and loading the order again shows the new goods with the add-on, and the
    // live list carries the new amount.
    void modifySaveRoundTrip()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        kv::test::MsgBoxAnswerer answers;
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.021234"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.501234"));

        s.fx->clearRecords();
        QVERIFY(page.proc_Order_Update());
        const QStringList saveProcs = {kModifyProc, kDeleteProc, kLineProc, kAddOnProc, kConfirmProc};
        QCOMPARE(only(sent(s), saveProcs), (QStringList{kModifyProc, kConfirmProc}));
        QCOMPARE(s.fx->lastRequest(kModifyProc).values.size(), 69);

        QVERIFY(pressPlus(&page, 1));
        QVERIFY(page.GB_GOODS);
        const qint64 total = page.goods()->basket().goodsTotal();
        s.fx->clearRecords();
        QVERIFY(page.proc_Order_Update());
        QCOMPARE(only(sent(s), saveProcs),
                 (QStringList{kModifyProc, kDeleteProc, kLineProc, kAddOnProc, kLineProc, kConfirmProc}));
        QCOMPARE(s.fx->lastRequest(kModifyProc).values.value(25), QString::number(total));

        TFRM_ACCEPT again;
        openForModify(again, o.ordNo);
        QCOMPARE(again.goods()->basket().count(), 2);
        QCOMPARE(again.goods()->basket().lines().at(1).quantity, page.goods()->basket().lines().at(1).quantity);
        QCOMPARE(again.goods()->basket().lines().at(0).addOns.size(), 1);
        QCOMPARE(again.goods()->basket().goodsTotal(), total);
        QCOMPARE(wonFromBox(kv::test::namedControl<QLineEdit>(&again, "CCR_GOODS_AMT")->text()).value_or(-1), total);
        QVERIFY(calls.boxes.isEmpty());
        setIntakeCalls(nullptr);
    }

    // An order whose detail came only in part (a later page refused or unreadable) opens without its goods.
    // "수정" then sends nothing: neither the page's empty basket in place of the order's goods nor the blank
    // goods summary reach the server, and the user is told to open the order again.
    void partlyReadOrderIsNotSaved_data()
    {
        QTest::addColumn<QByteArray>("extraPage");
        QTest::newRow("refused page") << QByteArray(R"({"OUT_CODE":"0","OUT_MSG":"잠시 후 다시"})");
        QTest::newRow("unreadable page") << QByteArray("<html>");
    }
    void partlyReadOrderIsNotSaved()
    {
        QFETCH(QByteArray, extraPage);
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        PartlyReadDetailCalls calls;
        calls.extraPage = extraPage;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        kv::test::MsgBoxAnswerer answers;
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        QVERIFY(!page.orderDetailFailed);
        QCOMPARE(page.CTE_ORD_NO->text(), o.ordNo);
        QVERIFY(page.goods()->basket().isEmpty());
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.021234"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.501234"));
        page.goods()->proc_Charge(); // as leaving an amount box does
        QVERIFY(page.GB_GOODS);

        s.fx->clearRecords();
        calls.boxes.clear();
        QVERIFY(!page.proc_Order_Update());
        QCOMPARE(only(sent(s), {kModifyProc, kDeleteProc, kLineProc, kAddOnProc, kConfirmProc}), QStringList{});
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + kv::intake::kModifyNotLoadedText});

        calls.extraPage.clear();
        TFRM_ACCEPT again;
        openForModify(again, o.ordNo);
        QCOMPARE(again.goods()->basket().count(), 2);
        setIntakeCalls(nullptr);
    }

    // A refused goods line keeps the page's save false and names the line; a refused header sends no goods.
    void modifySaveRefusals()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        kv::test::MsgBoxAnswerer answers;
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.021234"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.501234"));
        QVERIFY(pressPlus(&page, 0));

        s.fx->scriptReply(kLineProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("상품 오류")));
        QVERIFY(!page.proc_Order_Update());
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY(calls.boxes.first().startsWith(QStringLiteral("E:")));
        QVERIFY(calls.boxes.first().contains(page.goods()->basket().lines().at(0).ownName));

        calls.boxes.clear();
        s.fx->clearRecords();
        s.fx->scriptReply(kModifyProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("마감")));
        QVERIFY(!page.proc_Order_Update());
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:실패했습니다.\n마감")});
        QCOMPARE(only(sent(s), {kDeleteProc, kLineProc, kConfirmProc}), QStringList{kConfirmProc});
        setIntakeCalls(nullptr);
    }

    // After the detail: the discount lines (only for an order with a discount), then the history, then the
    // money-transfer receivers. The history grid shows the order's steps, the discount its lines, and the
    // destination photo button shows for an order that has one. A save adds a history row.
    void modifyLoadsHistoryAndDiscount()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        QVERIFY(!o.ordNo.isEmpty());
        s.fx->data().appendRow(kvts::orderhist::tDiscounts, {o.ordNo, QStringLiteral("쿠폰"), QStringLiteral("1000")});
        s.fx->data().appendRow(kvts::orderhist::tDiscounts, {o.ordNo, QStringLiteral("적립금"), QStringLiteral("500")});
        s.fx->data().appendRow(kvts::orderhist::tPhotos, {o.ordNo, QStringLiteral("dest/a.jpg"), QString()});
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        s.fx->clearRecords();
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        QCOMPARE(only(sent(s), {kDetailProc, kDiscountProc, kHistProc, kReceiversProc}),
                 (QStringList{kDetailProc, kDiscountProc, kHistProc, kReceiversProc}));
        QCOMPARE(s.fx->lastRequest(kHistProc).values, (QStringList{o.ordNo, QStringLiteral("agent01"), "1"}));
        QCOMPARE(s.fx->lastRequest(kDiscountProc).values, (QStringList{o.ordNo, QStringLiteral("agent01"), "1"}));
        QCOMPARE(wonFromBox(kv::test::namedControl<QLineEdit>(&page, "CCR_DOWN_AMT")->text()).value_or(-1),
                 qint64(1500));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CCR_DOWN_AMT")->toolTip(),
                 QStringLiteral("쿠폰 : 1000\n\r적립금 : 500"));
        QVERIFY(kv::test::namedControl<QPushButton>(&page, "btnImgUrl")->isVisibleTo(&page));
        const int steps = page.loadedOrder()->history()->rowCount();
        QVERIFY(steps >= 1);
        QCOMPARE(page.loadedOrder()->history()->index(0, 1).data(Qt::UserRole).toString(), QStringLiteral("1001"));
        QCOMPARE(page.loadedOrder()->history()->index(0, 4).data().toString(), QStringLiteral("주문접수"));
        QCOMPARE(page.loadedOrder()->history()->index(steps - 1, 1).data(Qt::UserRole).toString(), o.status);

        // The photos open only under the image root.
        QList<QUrl> opened, pages;
        photoOpenHook() = [&](const QUrl &url) { opened << url; };
        photoPageHook() = [&](QWidget *, const QUrl &url) { pages << url; };
        gs_UrlImageDown = QStringLiteral("http://img.test:8083/photos/");
        kv::test::namedControl<QPushButton>(&page, "btnImgUrl")->click();
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://img.test:8083/photos/dest/a.jpg"))});
        kv::test::namedControl<QLineEdit>(&page, "edtImgUrl")->setText(QStringLiteral("../admin"));
        kv::test::namedControl<QPushButton>(&page, "btnImgUrl")->click();
        kv::test::namedControl<QLineEdit>(&page, "edtEaEndImg")->setText(QStringLiteral("http://elsewhere.test/a.jpg"));
        kv::test::namedControl<QPushButton>(&page, "btnOrdPictureShow")->click();
        kv::test::namedControl<QLineEdit>(&page, "edtEaEndImg")->clear();
        kv::test::namedControl<QPushButton>(&page, "btnOrdPictureShow")->click();
        kv::test::namedControl<QLineEdit>(&page, "edtEaEndImg")
            ->setText(QStringLiteral("http://img.test:8083/photos/sameday/b.jpg"));
        kv::test::namedControl<QPushButton>(&page, "btnOrdPictureShow")->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(pages, QList<QUrl>{QUrl(QStringLiteral("http://img.test:8083/photos/sameday/b.jpg"))});
        photoOpenHook() = nullptr;
        photoPageHook() = nullptr;

        // A save adds a row; the next opening shows it. Without a discount no discount request goes out: the
        // discount is taken off the page before the save (the server keeps the amount a save sends) and off
        // the server's discount lines.
        kv::test::MsgBoxAnswerer answers;
        kv::test::namedControl<QLineEdit>(&page, "CCR_DOWN_AMT")->setText(QStringLiteral("0"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.021234"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.501234"));
        QVERIFY(page.proc_Order_Update());
        s.fx->data().removeRows(kvts::orderhist::tDiscounts, 0, o.ordNo);
        s.fx->clearRecords();
        TFRM_ACCEPT again;
        openForModify(again, o.ordNo);
        QCOMPARE(only(sent(s), {kDiscountProc}), QStringList{});
        QCOMPARE(again.loadedOrder()->history()->rowCount(), steps + 1);
        QCOMPARE(again.loadedOrder()->history()->index(steps, 4).data().toString(), QStringLiteral("주문수정"));
        QVERIFY(kv::test::namedControl<QLineEdit>(&again, "CCR_DOWN_AMT")->toolTip().isEmpty());

        // A status change adds its row after the steps the order had; the steps themselves stay.
        const QString changed = calls.call(kStatusChangeProc, kStatusCallType,
                                           *kv::joinParams({o.ordNo,
                                                            QStringLiteral("agent01"),
                                                            QStringLiteral("1"),
                                                            o.status,
                                                            QStringLiteral("1002"),
                                                            {},
                                                            {},
                                                            {}}),
                                           30000);
        QVERIFY(!changed.isEmpty());
        again.loadedOrder()->proc_Load_Ord_Hist();
        QCOMPARE(again.loadedOrder()->history()->rowCount(), steps + 2);
        QCOMPARE(again.loadedOrder()->history()->index(steps - 1, 1).data(Qt::UserRole).toString(), o.status);
        QCOMPARE(again.loadedOrder()->history()->index(steps + 1, 1).data(Qt::UserRole).toString(),
                 QStringLiteral("1002"));
        QCOMPARE(again.loadedOrder()->history()->index(steps + 1, 2).data().toString(), QStringLiteral("agent01"));
        QCOMPARE(again.loadedOrder()->history()->index(steps + 1, 4).data().toString(), QStringLiteral("상태변경"));

        // A refused history empties the grid and is only logged.
        s.fx->scriptReply(kHistProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("권한없음")));
        again.loadedOrder()->proc_Load_Ord_Hist();
        QCOMPARE(again.loadedOrder()->history()->rowCount(), 0);
        QVERIFY(calls.logs.contains(QStringLiteral("CS01_16_V01 is Fail 0:권한없음")));
        QVERIFY(calls.boxes.isEmpty());
        setIntakeCalls(nullptr);
    }

    // A same-day order loads through its own procedures and shows the same-day panel of its state.
    void sameDayOrderPanel()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        USER_INFO.SAMEDAY_NORMAL_TYPE = 1;
        s.fx->clearRecords();
        TFRM_ACCEPT page;
        page.GI_GUBUN = 1;
        page.GI_ORD = 1;
        page.sOrderType = QStringLiteral("1009");
        page.CTE_ORD_NO->setText(o.ordNo);
        page.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
        page.proc_Init();
        QCOMPARE(only(sent(s), {kSameDayDetail, kSameDayHist}), (QStringList{kSameDayDetail, kSameDayHist}));
        QCOMPARE(s.fx->lastRequest(kSameDayHist).values, (QStringList{o.ordNo, QStringLiteral("agent01")}));
        QVERIFY(kv::test::namedControl<QGroupBox>(&page, "pnlSameDayEdit")->isVisibleTo(&page));
        QCOMPARE(page.statusActions()->shownStatusGroup(), QString());
        if (o.status == QLatin1String("1001")) {
            QCOMPARE(kv::test::namedControl<QPushButton>(&page, "btnSameDayReq")->text(), QStringLiteral("집하요청"));
            QCOMPARE(kv::test::namedControl<QPushButton>(&page, "btnSameDayReq")->property("Tag").toInt(), 6101);
            QVERIFY(!kv::test::namedControl<QPushButton>(&page, "btnSameDayChg")->isVisibleTo(&page));
        } else {
            QCOMPARE(kv::test::namedControl<QPushButton>(&page, "btnSameDayReq")->text(), QStringLiteral("배차"));
            QCOMPARE(kv::test::namedControl<QPushButton>(&page, "btnSameDayChg")->text(), QStringLiteral("출발"));
            QVERIFY(!kv::test::namedControl<QPushButton>(&page, "btnSameDayCancel")->isEnabled());
        }
        QVERIFY(page.loadedOrder()->history()->rowCount() >= 1);
        USER_INFO.SAMEDAY_NORMAL_TYPE = 0;
        setIntakeCalls(nullptr);
    }

    // The modify page lives for the run: after a masked past order, a live order opens with its phone
    // editable, its detail address editable, its map button on and the customer tab shown.
    void maskLiftedForTheNextOrder()
    {
        Session s;
        QVERIFY(s.connected);
        const kvts::orders::DemoOrder o = liveOrder(s);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        ST_LIST[0].ST_CODE = o.store.code;
        gsl_StNo = QStringList{o.store.code};
        gsl_O3Flag2.clear();
        TFRM_ACCEPT page;
        openForModify(page, o.ordNo);
        page.CTE_ORD_NO->setToolTip(QStringLiteral("2")); // found by the past-orders search: masked at once
        page.proc_Init();
        QCOMPARE(int(page.m_mask), int(DetailMask::C));
        QVERIFY(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->isReadOnly());
        QVERIFY(!kv::test::namedControl<QPushButton>(&page, "CBT_MAP")->isEnabled());
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->text(), QStringLiteral("***-****-****"));

        openForModify(page, o.ordNo);
        QCOMPARE(int(page.m_mask), int(DetailMask::None));
        QVERIFY(!kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->isReadOnly());
        QVERIFY(!kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->isReadOnly());
        QVERIFY(kv::test::namedControl<QPushButton>(&page, "CBT_MAP")->isEnabled());
        QVERIFY(kv::test::namedControl<QPushButton>(&page, "CBT_ADDR")->isEnabled());
        QVERIFY(page.cxPageControl1->isTabVisible(2));
        QVERIFY(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->text().contains(o.tel.right(4)));
        setIntakeCalls(nullptr);
    }
};

QTEST_MAIN(TstIntakeOpeners)
#include "tst_intakeopeners.moc"

// The requests of the intake page's openers against the test server: a new order and an incoming call,
// in the order they go out.
#include "intake/frm_accept.h"
#include "intake/intakecalls.h"
#include "intake_testkit.h"

#include "foundation/records.h"

using namespace intaketest;
using namespace kv::intake;

namespace {

const QString kGoodsProc = QStringLiteral("CS00_06_V04");
const QString kCustomerProc = QStringLiteral("CS01_03_V02");
const QString kFeeProc = QStringLiteral("CS01_09_V04");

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
        page.CTE_CU_TEL->setText(QStringLiteral("010-1234-5678"));
        page.edtCuTel->setText(QStringLiteral("010-1234-5678"));
        page.proc_Acc_init();
        const QStringList order = only(sent(s), {kGoodsProc, kCustomerProc, kFeeProc});
        QCOMPARE(order, (QStringList{kGoodsProc, kCustomerProc, kFeeProc}));
        QCOMPARE(s.fx->lastRequest(kCustomerProc).values, (QStringList{"S000001", "01012345678"}));
        QCOMPARE(page.CTE_CU_TEL->text(), QStringLiteral("010-1234-5678")); // the caller's number stays
        QVERIFY(!page.CTE_CU_NAME->text().isEmpty());
        QVERIFY(!page.GS_DELIVERY_CHARGE.isEmpty());
        QCOMPARE(page.cxPageControl1->currentIndex(), 1);
        QVERIFY(calls.boxes.isEmpty());
        setIntakeCalls(nullptr);
    }
};

QTEST_MAIN(TstIntakeOpeners)
#include "tst_intakeopeners.moc"

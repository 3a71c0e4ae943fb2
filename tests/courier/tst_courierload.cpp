// The courier order's detail load: the reply row read column by column (short rows read their missing
// columns as empty), the status strip and group of the loaded order, the window filled from a reply, and
// against the test server the round trip of a load and an unchanged modify, and the delivery request.
#include "../intake/intake_testkit.h"

#include "courier/courierload.h"
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"
#include "intake/money/transferpanel.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "procs_orders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

using intaketest::RecordingCalls;
using intaketest::ScriptedCalls;
using intaketest::Session;
using namespace kv::courier;

namespace {

const QString S = QStringLiteral("\u2502");

// A complete row of an order in status 1001 of store S000004.
QStringList fullRow()
{
    QStringList v(kDetailColumns, QString());
    v[0] = QStringLiteral("Q0001");
    v[1] = QStringLiteral("77");
    v[2] = QStringLiteral("1001");
    v[3] = QStringLiteral("2");
    v[4] = QStringLiteral("S000004");
    v[5] = QStringLiteral("퀵가게 본점");
    v[6] = QStringLiteral("0212345678");
    v[7] = QStringLiteral("C0009");
    v[8] = QStringLiteral("01022223333");
    v[11] = QStringLiteral("2026-07-02 09:30:15");
    v[12] = QStringLiteral("서류 봉투");
    v[13] = QStringLiteral("N");
    v[25] = QStringLiteral("37.4900");
    v[26] = QStringLiteral("127.0100");
    v[27] = QStringLiteral(" 역삼동 ");
    v[28] = QStringLiteral(" 서울특별시 강남구 역삼동 736-1 ");
    v[29] = QStringLiteral(" 12층 ");
    v[30] = QStringLiteral("37.5000");
    v[31] = QStringLiteral("127.0360");
    v[33] = QStringLiteral("500");
    v[34] = QStringLiteral("3");
    v[35] = QStringLiteral("1004");
    v[37] = QStringLiteral("3000");
    v[38] = QStringLiteral("D002");
    v[39] = QStringLiteral("6500.4");
    v[40] = QStringLiteral("2");
    v[44] = QStringLiteral("11404.7");
    v[51] = QStringLiteral("499.5");
    v[53] = QStringLiteral("B01");
    v[54] = QStringLiteral(" 서울특별시 강남구 테헤란로 152 ");
    v[55] = QStringLiteral("앱주소");
    v[57] = QStringLiteral("서울특별시");
    v[58] = QStringLiteral("강남구");
    v[62] = QStringLiteral("역삼1동");
    v[63] = QStringLiteral("테헤란로");
    v[64] = QStringLiteral("강남파이낸스");
    v[65] = QStringLiteral("736-1");
    v[66] = QStringLiteral("152");
    v[68] = QStringLiteral("H01");
    v[69] = QStringLiteral("N");
    v[70] = QStringLiteral("0");
    v[71] = QStringLiteral("01055556666");
    v[72] = QStringLiteral("01099990000");
    v[73] = QStringLiteral("서울특별시");
    v[74] = QStringLiteral("서초구");
    v[75] = QStringLiteral(" 서초동 ");
    v[76] = QStringLiteral(" 1층 로비 ");
    v[77] = QStringLiteral("서초2동");
    v[78] = QStringLiteral("반포대로");
    v[79] = QStringLiteral("출발빌딩");
    v[80] = QStringLiteral("1337-2");
    v[81] = QStringLiteral("58");
    v[82] = QStringLiteral(" 0311112222 ");
    v[83] = QStringLiteral(" 경비실 ");
    v[84] = QStringLiteral("01033334444");
    v[85] = QStringLiteral(" 안내데스크 ");
    return v;
}

QString page(const QString &code, const QList<QStringList> &rows, const QString &msg = {})
{
    QJsonArray texts;
    for (const QStringList &r : rows)
        texts.append(QString(r.join(S) + S));
    QJsonObject p{{QStringLiteral("OUT_CODE"), code},
                  {QStringLiteral("OUT_MSG"), msg},
                  {QStringLiteral("OUT_VAL"), QString()},
                  {QStringLiteral("OUT_ROW1"), texts}};
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

QString fieldOf(const CourierDetail &d, const QString &name)
{
    if (name == QLatin1String("start.newAddr"))
        return d.start.newAddr;
    if (name == QLatin1String("start.shown"))
        return d.start.shown;
    if (name == QLatin1String("start.oldAddr"))
        return d.start.oldAddr;
    if (name == QLatin1String("dest.detail"))
        return d.dest.detail;
    if (name == QLatin1String("dest.shown"))
        return d.dest.shown;
    if (name == QLatin1String("contactTel"))
        return d.contactTel;
    if (name == QLatin1String("fee"))
        return QString::number(d.fee);
    if (name == QLatin1String("surcharge"))
        return QString::number(d.surcharge);
    if (name == QLatin1String("serviceFee"))
        return QString::number(d.serviceFee);
    if (name == QLatin1String("orderTime"))
        return d.orderDate ? d.orderDate->toString(Qt::ISODate) + QLatin1Char(' ') + d.orderHour + QLatin1Char(':') +
                                 d.orderMinute
                           : QStringLiteral("none");
    if (name == QLatin1String("distanceText"))
        return d.distanceText;
    if (name == QLatin1String("hasSource"))
        return d.hasSourceOrder() ? QStringLiteral("yes") : QStringLiteral("no");
    return QStringLiteral("?") + name;
}

QString settingsText(const QList<ButtonSetting> &settings)
{
    QStringList out;
    for (const ButtonSetting &s : settings) {
        QStringList parts;
        if (s.enabled)
            parts << (*s.enabled ? QStringLiteral("on") : QStringLiteral("off"));
        if (s.caption)
            parts << *s.caption;
        if (s.fontSize)
            parts << QString::number(*s.fontSize);
        if (s.tag)
            parts << QString::number(*s.tag);
        out << s.name + QLatin1Char(':') + parts.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(';'));
}

TST_LIST courierStore(const QString &code)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("퀵가게 ") + code;
    st.SHOP_TYPE = QStringLiteral("4");
    st.MULTI_TYPE = QStringLiteral("N");
    st.ST_SHAREYN = QStringLiteral("N");
    st.DATA_STAUS = QStringLiteral("1");
    st.TEL_TYPE_CD = QStringLiteral("1");
    st.ST_LAT_Y = QStringLiteral("37.500001");
    st.ST_LNG_X = QStringLiteral("127.020001");
    st.DVRY_TYPE_CD = QStringLiteral("D001");
    st.GOODS_SYNC_DT = QStringLiteral("20260101000000");
    return st;
}

void prepareStore(const QString &code)
{
    ST_LIST = {courierStore(code)};
    gsl_StNo = kv::CodeList();
    gsl_StNo.append(code);
    COM_CODE_LIST.clear();
    for (const QString &c : {QStringLiteral("1"), QStringLiteral("2")}) {
        TCOM_CODE_LIST item;
        item.SY_CODE = QStringLiteral("O3");
        item.DT_CODE = c;
        item.DT_NAME = QStringLiteral("전화") + c;
        item.DT_VALUE = QStringLiteral("1");
        item.DT_VALUE2 = QStringLiteral("11 1");
        COM_CODE_LIST.append(item);
    }
}

// The modify window of that order, opened as the board opens it.
void openModify(TFRM_ACCEPT_QUICK &w, const QString &ordNo)
{
    w.GI_GUBUN = 1;
    w.GI_ORD = 1;
    w.CTE_ORD_NO->setText(ordNo);
    w.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
    w.proc_Init();
}

QString takeCourierOrder(Session &s, const QString &status)
{
    QString ordNo;
    kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        kvts::orders::DemoOrder o;
        o.store.code = QStringLiteral("S000004");
        o.store.name = QStringLiteral("퀵가게 S000004");
        o.status = status;
        o.ordType = QStringLiteral("1005");
        o.tel = QStringLiteral("01022223333");
        o.address = QStringLiteral("서울특별시 강남구 역삼동 736-1");
        o.fee = 6000;
        o.saArea1 = QStringLiteral("서울특별시");
        o.saArea2 = QStringLiteral("서초구");
        o.saY = QStringLiteral("37.49");
        o.saX = QStringLiteral("127.01");
        ordNo = gen.takeOrder(o);
    });
    return ordNo;
}

} // namespace

// A courier store of a branch user against the test server, the window's calls recorded and the boxes
// answered by the test.
struct ServerCourier
{
    Session s;
    RecordingCalls calls;
    kv::test::MsgBoxAnswerer boxes;
    ServerCourier()
    {
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
    }
    ~ServerCourier() { kv::intake::setIntakeCalls(nullptr); }
};

class TstCourierLoad : public QObject
{
    Q_OBJECT
private slots:
    void aCompleteRowGivesEveryField()
    {
        const CourierDetail d = courierDetailFromColumns(fullRow());
        QCOMPARE(d.columns, kDetailColumns);
        QCOMPARE(d.status, QStringLiteral("1001"));
        QCOMPARE(d.groupHint, QStringLiteral("77"));
        QCOMPARE(d.groupCode, QStringLiteral("D002"));
        QCOMPARE(d.pathCd, QStringLiteral("2"));
        QCOMPARE(d.storeCode, QStringLiteral("S000004"));
        QCOMPARE(d.callerTel, QStringLiteral("010-2222-3333"));
        QCOMPARE(d.contactTel, QStringLiteral("010-5555-6666"));
        QCOMPARE(d.brCode, QStringLiteral("B01"));
        QCOMPARE(d.hdCode, QStringLiteral("H01"));
        QVERIFY(!d.hasSourceOrder());
        QCOMPARE(fieldOf(d, "orderTime"), QStringLiteral("2026-07-02 09:30"));
        // Destination: trimmed texts, the two address forms joined.
        QCOMPARE(d.dest.oldAddr, QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(d.dest.newAddr, QStringLiteral("서울특별시 강남구 테헤란로 152"));
        QVERIFY(d.dest.shown.startsWith(d.dest.oldAddr + QLatin1Char('[')));
        QCOMPARE(d.dest.legalDong, QStringLiteral("역삼동"));
        QCOMPARE(d.dest.detail, QStringLiteral("12층"));
        QCOMPARE(d.destApp, QStringLiteral("앱주소"));
        QCOMPARE((QStringList{d.dest.addr8, d.dest.addr9, d.dest.addr10, d.dest.addr11, d.dest.addr12}),
                 (QStringList{"역삼1동", "테헤란로", "강남파이낸스", "736-1", "152"}));
        QCOMPARE(d.dest.placeName, QStringLiteral("강남파이낸스"));
        QCOMPARE(d.dest.y, QStringLiteral("37.5000"));
        QCOMPARE(d.dest.x, QStringLiteral("127.0360"));
        QCOMPARE(d.dest.phone, QStringLiteral("010-3333-4444"));
        QCOMPARE(d.dest.memo, QStringLiteral("안내데스크"));
        // Start.
        QCOMPARE(d.start.y, QStringLiteral("37.4900"));
        QCOMPARE(d.start.x, QStringLiteral("127.0100"));
        QCOMPARE(d.start.oldAddr, QStringLiteral("서울특별시 서초구  서초동  1337-2"));
        QCOMPARE(d.start.newAddr, QStringLiteral("서울특별시 서초구 반포대로 58"));
        QCOMPARE(d.start.legalDong, QStringLiteral("서초동"));
        QCOMPARE(d.start.placeName, QStringLiteral("출발빌딩"));
        QCOMPARE(d.start.detail, QStringLiteral("1층 로비"));
        QCOMPARE(d.start.phone, QStringLiteral("031-111-2222"));
        QCOMPARE(d.start.memo, QStringLiteral("경비실"));
        // Amounts.
        QCOMPARE(d.serviceFee, 3000);
        QCOMPARE(d.discount, 500);
        QCOMPARE(d.payer, QStringLiteral("3"));
        QCOMPARE(d.payType, QStringLiteral("1004"));
        QCOMPARE(d.fee, 6500);
        QCOMPARE(d.surcharge, 500);
        QCOMPARE(d.deliveryCount, QStringLiteral("2"));
        QCOMPARE(d.distance, QStringLiteral("11404.7"));
        QCOMPARE(d.distanceText, QStringLiteral("11.404Km"));
    }

    void derivedValues_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start road form empty without road and number") << 78 << ""
                                                                       << "start.newAddr"
                                                                       << "";
        QTest::newRow("start shows the parcel form alone then") << 78 << "  "
                                                                << "start.shown"
                                                                << "서울특별시 서초구  서초동  1337-2";
        QTest::newRow("start road form from the road name alone") << 78 << "반포대로"
                                                                  << "start.newAddr"
                                                                  << "서울특별시 서초구 반포대로 ";
        QTest::newRow("destination detail from the outside app") << 29 << " "
                                                                 << "dest.detail"
                                                                 << "앱주소";
        QTest::newRow("contact phone from column 72 when 71 is blank") << 71 << "  "
                                                                       << "contactTel"
                                                                       << "010-9999-0000";
        QTest::newRow("fee rounded") << 39 << "6500.5"
                                     << "fee"
                                     << "6501";
        QTest::newRow("negative fee is 0") << 39 << "-100"
                                           << "fee"
                                           << "0";
        QTest::newRow("fee no number is 0") << 39 << "abc"
                                            << "fee"
                                            << "0";
        QTest::newRow("surcharge with separators") << 51 << "1,200"
                                                   << "surcharge"
                                                   << "1200";
        QTest::newRow("service fee no number is 0") << 37 << "3천"
                                                    << "serviceFee"
                                                    << "0";
        QTest::newRow("no order time") << 11 << ""
                                       << "orderTime"
                                       << "none";
        QTest::newRow("order time no date") << 11 << "어제"
                                            << "orderTime"
                                            << "none";
        QTest::newRow("distance no number") << 44 << "x"
                                            << "distanceText"
                                            << "0Km";
        QTest::newRow("source order") << 70 << "Q0000"
                                      << "hasSource"
                                      << "yes";
        QTest::newRow("empty source reads as none") << 70 << ""
                                                    << "hasSource"
                                                    << "no";
    }
    void derivedValues()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QStringList row = fullRow();
        row[column] = value;
        if (field.startsWith(QLatin1String("start.")))
            row[81] = QString(); // without a building number only the road name decides
        QCOMPARE(fieldOf(courierDetailFromColumns(row), field), expected);
    }

    // A short row never reads past its end: what it has is applied, the rest reads as empty.
    void shortRowsReadTheirMissingColumnsAsEmpty_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("nothing") << 0;
        QTest::newRow("up to the store") << 5;
        QTest::newRow("up to the fee") << 40;
        QTest::newRow("up to the source order") << 71;
        QTest::newRow("all but the last") << 85;
    }
    void shortRowsReadTheirMissingColumnsAsEmpty()
    {
        QFETCH(int, length);
        const CourierDetail d = courierDetailFromColumns(fullRow().mid(0, length));
        QCOMPARE(d.columns, length);
        QCOMPARE(d.storeCode.isEmpty(), length <= 4);
        QCOMPARE(d.fee == 0, length <= 39);
        QCOMPARE(d.dest.area1.isEmpty(), length <= 57);
        QCOMPARE(d.start.area1.isEmpty(), length <= 73);
        QCOMPARE(d.start.memo.isEmpty(), length <= 83);
        QVERIFY(d.dest.memo.isEmpty());
        // Missing contact columns give an empty phone, not a made-up one.
        if (length <= 71)
            QVERIFY(d.contactTel.isEmpty());

        const CourierDetailLoad load = readCourierDetail({page("1", {fullRow().mid(0, length)})});
        QCOMPARE(load.outcome, CourierDetailLoad::Loaded);
        QVERIFY(load.detail.has_value());
        QCOMPARE(load.logLines.size(), 1);
        // An empty text row still reads as one empty column.
        QCOMPARE(load.detail->columns, std::max(length, 1));
        QVERIFY(load.logLines.first().startsWith(
            QStringLiteral("CS01_13_V02 short row: %1 of 86").arg(load.detail->columns)));
    }

    void replyPages_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("store"); // store code of the detail, "-" for none
        QTest::addColumn<QStringList>("logs");
        QStringList other = fullRow();
        other[4] = QStringLiteral("S000009");
        QTest::newRow("no page") << QStringList{} << int(CourierDetailLoad::NoReply) << "-"
                                 << QStringList{"CS01_13_V02 ERR[NO RESULT]"};
        QTest::newRow("refused") << QStringList{page("0", {}, "주문 없음")} << int(CourierDetailLoad::Refused) << "-"
                                 << QStringList{"CS01_13_V02 is Fail 0:주문 없음"};
        QTest::newRow("a page without rows is skipped") << QStringList{page("1", {fullRow()}), page("1", {})}
                                                        << int(CourierDetailLoad::Loaded) << "S000004" << QStringList{};
        QTest::newRow("every page's first row in turn")
            << QStringList{page("1", {fullRow()}), page("1", {other, fullRow()})} << int(CourierDetailLoad::Loaded)
            << "S000009" << QStringList{};
        QTest::newRow("a refusal after a row keeps that row")
            << QStringList{page("1", {fullRow()}), page("9", {}, "끝")} << int(CourierDetailLoad::Refused) << "S000004"
            << QStringList{"CS01_13_V02 is Fail 9:끝"};
        QTest::newRow("a page that is no reply")
            << QStringList{QStringLiteral("<html>")} << int(CourierDetailLoad::Broken) << "-"
            << QStringList{"CS01_13_V02 Exception Err the reply page is not a JSON object"};
    }
    void replyPages()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, outcome);
        QFETCH(QString, store);
        QFETCH(QStringList, logs);
        const CourierDetailLoad load = readCourierDetail(pages);
        QCOMPARE(int(load.outcome), outcome);
        QCOMPARE(load.detail ? load.detail->storeCode : QStringLiteral("-"), store);
        QCOMPARE(load.logLines, logs);
    }

    void statusView_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<bool>("source");
        QTest::addColumn<QString>("userKind");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("tabHidden");
        QTest::addColumn<QString>("settings");
        QTest::newRow("received") << "1001"
                                  << "N"
                                  << "" << false << "5"
                                  << "CBT_1001"
                                  << "CGB_ST1001" << false << "";
        QTest::newRow("not a number reads as received") << "abc"
                                                        << "N"
                                                        << "" << false << "5"
                                                        << "CBT_1001"
                                                        << "CGB_ST1001" << false << "";
        QTest::newRow("held") << "1007"
                              << "N"
                              << "" << false << "5"
                              << "CBT_1002"
                              << "CGB_ST1002" << false << "";
        QTest::newRow("requested, first variant") << "2001"
                                                  << "N"
                                                  << "" << false << "5"
                                                  << "CBT_2001"
                                                  << "CGB_ST2001" << false << "";
        QTest::newRow("requested, second variant") << "2002"
                                                   << "Y"
                                                   << "" << false << "5"
                                                   << "CBT_2001"
                                                   << "CGB_ST3003" << true << "";
        QTest::newRow("dispatched") << "3001"
                                    << "N"
                                    << "" << false << "5"
                                    << "CBT_3001"
                                    << "CGB_ST3001" << false << "";
        QTest::newRow("started") << "3005"
                                 << "N"
                                 << "" << false << "5"
                                 << "CBT_3003"
                                 << "CGB_ST3003" << false << "";
        QTest::newRow("inquiry, first variant")
            << "4003"
            << "N"
            << "" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << false << "CBT_71001:on,접수,10,1001;CBT_72001:on;CBT_AJ_CANCEL:off";
        QTest::newRow("hold released, second variant")
            << "1003"
            << "Y"
            << "" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << true << "CBT_71001:on,접수,10,1001;CBT_72001:on;CBT_AJ_CANCEL:off;CBT_70009:on";
        QTest::newRow("cancelled, settled, no source")
            << "4002"
            << "N"
            << "A" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << false << "CBT_71001:on,취소건신규접수,9,1006;CBT_72001:off;CBT_AJ_CANCEL:on";
        QTest::newRow("cancelled, settled, with source, second variant")
            << "4002"
            << "Y"
            << "A" << true << "5"
            << "CBT_4002"
            << "CGB_ST5001" << true
            << "CBT_71001:on,취소건신규접수,9,1006;CBT_72001:off;CBT_AJ_CANCEL:off;CBT_70009:off";
        QTest::newRow("completed for a store user") << "4001"
                                                    << "N"
                                                    << "A" << false << "3"
                                                    << "CBT_4001"
                                                    << "CGB_ST4001" << false << "CBT_AJ_RECALC:off";
        QTest::newRow("completed, not settled") << "4001"
                                                << "N"
                                                << "N" << false << "7"
                                                << "CBT_4001"
                                                << "CGB_ST4001" << false << "CBT_AJ_RECALC:off";
        QTest::newRow("completed, settled, head office") << "4001"
                                                         << "N"
                                                         << "A" << false << "7"
                                                         << "CBT_4001"
                                                         << "CGB_ST4001" << false << "CBT_AJ_RECALC:on;CBT_540021:on";
        QTest::newRow("completed, settled, with source") << "4001"
                                                         << "N"
                                                         << "A" << true << "5"
                                                         << "CBT_4001"
                                                         << "CGB_ST4001" << false << "CBT_AJ_RECALC:off;CBT_540021:off";
        QTest::newRow("unknown status") << "9999"
                                        << "N"
                                        << "" << false << "5"
                                        << ""
                                        << "" << false << "";
    }
    void statusView()
    {
        QFETCH(QString, status);
        QFETCH(QString, variant);
        QFETCH(QString, settled);
        QFETCH(bool, source);
        QFETCH(QString, userKind);
        QFETCH(QString, pressed);
        QFETCH(QString, group);
        QFETCH(bool, tabHidden);
        QFETCH(QString, settings);
        const StatusView v = statusViewOf(status, variant, settled, source, userKind);
        QCOMPARE(v.pressed, pressed);
        QCOMPARE(v.group, group);
        QCOMPARE(v.dispatchTabHidden, tabHidden);
        QCOMPARE(settingsText(v.settings), settings);
    }

    // The loaded order's group on the window, with every button of it: caption, tag and enabled state
    // ("name caption tag on|off"; tag 0 for none).
    void theLoadedOrderShowsItsGroupsButtons_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("requested, first variant")
            << "2001"
            << "N"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST2001"
            << QStringList{"CBT_20009 수정 1009 on", "CBT_20010 닫기 0 on",    "CBT_22001 배차 3001 on",
                           "CBT_23003 출발 3003 on", "CBT_21002 대기 1002 on", "CBT_24002 취소 4002 on"};
        QTest::newRow("requested, second variant") << "2001"
                                                   << "Y"
                                                   << "N"
                                                   << "0"
                                                   << "5102"
                                                   << "CGB_ST3003"
                                                   << QStringList{"CBT_40009 수정 1009 on", "CBT_40010 닫기 0 on",
                                                                  "CBT_44001 완료 4001 on", "CBT_44002 취소 4002 on"};
        QTest::newRow("cancelled, settled, no source order")
            << "4002"
            << "N"
            << "A"
            << "0"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 on", "CBT_70010 닫기 0 on", "CBT_71001 취소건신규접수 1006 on",
                           "CBT_72001 준비 2001 off", "CBT_AJ_CANCEL 정산취소 2001 on"};
        QTest::newRow("cancelled, settled, made from another order")
            << "4002"
            << "Y"
            << "A"
            << "Q0009"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 off", "CBT_70010 닫기 0 on", "CBT_71001 취소건신규접수 1006 on",
                           "CBT_72001 준비 2001 off", "CBT_AJ_CANCEL 정산취소 2001 off"};
        QTest::newRow("asked, second variant")
            << "4003"
            << "Y"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 on", "CBT_70010 닫기 0 on", "CBT_71001 접수 1001 on",
                           "CBT_72001 준비 2001 on", "CBT_AJ_CANCEL 정산취소 2001 off"};
        QTest::newRow("completed, settled, branch user")
            << "4001"
            << "N"
            << "A"
            << "0"
            << "5102"
            << "CGB_ST4001"
            << QStringList{"CBT_50009 수정 1009 on", "CBT_50010 닫기 0 on", "CBT_AJ_RECALC 수정정산 1009 on",
                           "CBT_54002 취소 4002 on", "CBT_540021 취소+정산취소 4002 on"};
        QTest::newRow("completed, settled, user kind 3")
            << "4001"
            << "N"
            << "A"
            << "0"
            << "3101"
            << "CGB_ST4001"
            << QStringList{"CBT_50009 수정 1009 on", "CBT_50010 닫기 0 on", "CBT_AJ_RECALC 수정정산 1009 off",
                           "CBT_54002 취소 4002 on", "CBT_540021 취소+정산취소 4002 on"};
        QTest::newRow("status not a number is received")
            << "abc"
            << "N"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST1001"
            << QStringList{"CBT_10009 수정 1009 on", "CBT_10010 닫기 0 on", "cxButton86 배달요청 2001 on",
                           "CBT_11002 대기 1002 on", "CBT_14002 취소 4002 on"};
        QTest::newRow("held") << "1002"
                              << "N"
                              << "N"
                              << "0"
                              << "5102"
                              << "CGB_ST1002"
                              << QStringList{"CBT_60009 수정 1009 on", "CBT_60010 닫기 0 on",
                                             "CBT_61003 대기해제 1003 on", "CBT_64002 취소 4002 on"};
        QTest::newRow("dispatched") << "3001"
                                    << "N"
                                    << "N"
                                    << "0"
                                    << "5102"
                                    << "CGB_ST3001"
                                    << QStringList{"CBT_30009 수정 1009 on", "CBT_30010 닫기 0 on",
                                                   "CBT_33003 출발 3003 on", "CBT_33002 배차취소 3002 on",
                                                   "CBT_34002 취소 4002 on"};
    }
    void theLoadedOrderShowsItsGroupsButtons()
    {
        QFETCH(QString, status);
        QFETCH(QString, variant);
        QFETCH(QString, settled);
        QFETCH(QString, source);
        QFETCH(QString, userType);
        QFETCH(QString, group);
        QFETCH(QStringList, buttons);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = status;
        row[13] = variant;
        row[69] = settled;
        row[70] = source;
        calls.pages = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = userType;
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QCOMPARE(w.shownStatusGroup(), group);
        auto *box = w.findChild<QGroupBox *>(group);
        QVERIFY(box && box->isVisible());
        QStringList shown;
        for (QPushButton *b : box->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            shown << QStringList{b->objectName(), b->text(), QString::number(b->property("Tag").toInt()),
                                 b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")}
                         .join(QLatin1Char(' '));
        QCOMPARE(shown, buttons);
        QVERIFY(w.CBT_MOD_CLOSE->isHidden()); // the group's own "닫기" closes
        kv::intake::setIntakeCalls(nullptr);
    }

    // "배차" opens the rider page; a click on a rider's "즉시배차" dispatches to that rider and closes the
    // window once the server accepted; both resets enable the action buttons again.
    void dispatchFromTheRiderPage()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("2001");
        calls.pages = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QPushButton *dispatch = w.shownGroupButton(QStringLiteral("배차"));
        QVERIFY(dispatch);
        dispatch->click();
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_18_V03")).isEmpty());
        QCOMPARE(w.cxPageControl1->currentIndex(), 6);
        w.dvryModel->appendRow({new QStandardItem(QStringLiteral("김배송")), new QStandardItem(), new QStandardItem(),
                                new QStandardItem(), new QStandardItem(), new QStandardItem(),
                                new QStandardItem(QStringLiteral("W00003"))});
        calls.answer = page("1", {}, QStringLiteral("ok"));
        w.riderCellClicked(w.dvryModel->index(0, kv::WkColEmpty));
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_18_V03")),
                 QStringList{"CS01_18_V03:Q0001" + S + "agent01" + S + "5" + S + "W00003" + S + S + "1" + S});
        QVERIFY(calls.boxes.contains(QStringLiteral("I:배차되었습니다.\r\nok")));
        QVERIFY(w.isHidden());

        w.proc_Set_Status_Buttons(false);
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("CBT_22001"))->isEnabled());
        QVERIFY(!w.cxButton86->isEnabled());
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("CBT_22001"))->isEnabled());
        kv::intake::setIntakeCalls(nullptr);
    }

    // An order of a store outside the user's list: the input area is disabled and only the shared-order
    // group's dispatch actions are offered, on the rider page.
    void aSharedOrderOffersOnlyTheDispatch_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dispatch");
        QTest::addColumn<bool>("dispatchCancel");
        QTest::newRow("requested") << "2001" << true << false;
        QTest::newRow("dispatched") << "3001" << false << true;
        QTest::newRow("started") << "3003" << false << false;
    }
    void aSharedOrderOffersOnlyTheDispatch()
    {
        QFETCH(QString, status);
        QFETCH(bool, dispatch);
        QFETCH(bool, dispatchCancel);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = status;
        row[4] = QStringLiteral("S000777");
        calls.pages = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("cxGroupBox10"));
        QVERIFY(!w.pnlInput->isEnabled());
        QCOMPARE(w.cxButton28->isEnabled(), dispatch);
        QCOMPARE(w.cxButton32->isEnabled(), dispatchCancel);
        QCOMPARE(w.cxPageControl1->currentIndex(), 6);
        QVERIFY(!w.cxPageControl1->isTabVisible(5));
        // The window's next order of the user's own store is editable again.
        row[4] = QStringLiteral("S000004");
        calls.pages = {page("1", {row})};
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.pnlInput->isEnabled());
        QVERIFY(w.shownStatusGroup().startsWith(QStringLiteral("CGB_ST")));
        kv::intake::setIntakeCalls(nullptr);
    }

    // A cancel button remembers its kind; the reason chosen then cancels (and cancels the settlement).
    void aCancelReasonCancels()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("1001");
        calls.pages = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QAction *reason = w.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
        reason->setData(4101);
        w.FICANCEL_TYPE = 0;
        w.proc_ppm_Click(reason); // no cancel button pressed: nothing
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_11_V03")).isEmpty());
        w.shownGroupButton(QStringLiteral("취소"))->click();
        w.PPM_CANCEL->hide();
        QCOMPARE(w.FICANCEL_TYPE, 1);
        calls.answer = page("1", {});
        w.proc_ppm_Click(reason);
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_11_V03")),
                 QStringList{"CS01_11_V03:Q0001" + S + "agent01" + S + "5" + S + "1001" + S + "4002" + S + "4101" + S +
                             S + S});
        QVERIFY(w.isHidden());
        kv::intake::setIntakeCalls(nullptr);
    }

    // The amount to collect follows the typed amounts; money above the customer's balance is refused on
    // leaving the amounts and leaves the amount as it was.
    void moneyAgainstTheCustomersBalance_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<bool>("refused");
        QTest::newRow("12,000 of 12,000") << 12000 << false;
        QTest::newRow("12,001 of 12,000") << 12001 << true;
    }
    void moneyAgainstTheCustomersBalance()
    {
        QFETCH(int, money);
        QFETCH(bool, refused);
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TFRM_ACCEPT_QUICK w;
        w.CCR_SRV_AMT->setValue(20000);
        w.edtDisAmt->setValue(1000);
        QCOMPARE(w.CCR_AMOUNT->value(), 19000);
        w.CTE_VELTO_PAY->setText(QStringLiteral("12,000"));
        w.edtMileageAmt->setValue(money);
        QCOMPARE(w.CCR_AMOUNT->value(), 19000 - money);
        w.CCR_SRV_AMTExit();
        if (refused) {
            QCOMPARE(calls.boxes, QStringList{QStringLiteral(
                                      "I:보유하신 페이보다 입력값이 큽니다.\r\n보유하신 페이는 12,000 입니다.")});
            QCOMPARE(w.cxPageControl1->currentIndex(), 2);
        } else {
            QVERIFY(calls.boxes.isEmpty());
        }
        kv::intake::setIntakeCalls(nullptr);
    }

    // "머니" takes no negative amount, typed or set: the amount to collect never grows by it.
    void negativeMoneyIsRefused()
    {
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TFRM_ACCEPT_QUICK w;
        w.CCR_SRV_AMT->setValue(20000);
        w.CTE_VELTO_PAY->setText(QStringLiteral("12,000"));
        w.edtMileageAmt->clear();
        QTest::keyClicks(w.edtMileageAmt, QStringLiteral("-500"));
        QCOMPARE(w.edtMileageAmt->value(), 500);
        QCOMPARE(w.CCR_AMOUNT->value(), 19500);
        w.edtMileageAmt->setValue(-500);
        QCOMPARE(w.edtMileageAmt->value(), 0);
        QCOMPARE(w.CCR_AMOUNT->value(), 20000);
        kv::intake::setIntakeCalls(nullptr);
    }

    // The receivers of the order, the transfer checks and the transfer; after a sent transfer the amount and
    // the PIN are gone, so a second click sends nothing.
    void payTransfer()
    {
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        USER_INFO.BR = QStringLiteral("B01");
        USER_INFO.GRP_CASH = QStringLiteral("50000");
        USER_INFO.CASH_DEPOSIT = QStringLiteral("10000");
        USER_INFO.CASH_OSTD = QStringLiteral("0");
        TFRM_ACCEPT_QUICK w;
        w.CTE_ORD_NO->setText(QStringLiteral("Q0001"));
        calls.pages = {page("1", {{"5", "C0009", " ", "01022223333", "2"}, {"4", "W00001", "김배송", "", "1"}})};
        w.proc_Load_Send_Cash();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_20_V02")),
                 QStringList{QStringLiteral("CS01_20_V02:Q0001") + S});
        QCOMPARE(w.sendCash->sendCashModel->rowCount(), 2);
        QCOMPARE(w.sendCash->sendCashModel->index(0, 2).data().toString(), QStringLiteral("고객"));
        kv::intake::TransferPanel &p = *w.sendCash;
        p.CTV_SEND_CASH->setCurrentIndex(p.sendCashModel->index(1, 2));
        p.proc_Select_Send_Cash();
        QCOMPARE(p.cxTextEdit4->text(), QStringLiteral("김배송"));
        QCOMPARE(p.cxTextEdit4->toolTip(), QStringLiteral("W00001"));
        QCOMPARE(p.cxTextEdit4Tag, 4);

        // An empty amount is refused like 0; above the transferable 40,000 too.
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        p.cxCurrencyEdit1->clear();
        p.cxButton29->click();
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:송금액을 입력하세요"));
        p.cxCurrencyEdit1->setValue(40001);
        p.cxButton29->click();
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:송금가능액을 초과했습니다."));
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_21_V03")).isEmpty());

        p.cxCurrencyEdit1->setValue(5000);
        p.edtPayMemo->setText(QStringLiteral("수고비"));
        calls.answer = page("1", {});
        p.cxButton29->click();
        const QStringList transfer = {"1234", "2", "B01", "4", "W00001", "1005", "5000", "Q0001", "수고비", "agent01"};
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")),
                 QStringList{QStringLiteral("CS01_21_V03:") + transfer.join(S) + S});
        QCOMPARE(p.cxCurrencyEdit1->value(), 0);
        QVERIFY(p.cxTextEdit3->text().isEmpty());
        p.cxButton29->click(); // the second click is refused by the checks
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        kv::intake::setIntakeCalls(nullptr);
    }

    // The group balances beside the transfer: shown with the grade to see them, otherwise 0 behind the
    // password echo, both when a store is applied and after an amount above the transferable one.
    void groupBalancesFollowTheGrade_data()
    {
        QTest::addColumn<int>("authGrade");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("transferable");
        QTest::newRow("grade 1") << 1 << true << "50,000"
                                 << "40,000";
        QTest::newRow("grade 2") << 2 << true << "50,000"
                                 << "40,000";
        QTest::newRow("grade 3") << 3 << false << "0"
                                 << "0";
    }
    void groupBalancesFollowTheGrade()
    {
        QFETCH(int, authGrade);
        QFETCH(bool, shown);
        QFETCH(QString, balance);
        QFETCH(QString, transferable);
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        const int keptGrade = USER_INFO.UserAuthGrade;
        USER_INFO.UserAuthGrade = authGrade;
        USER_INFO.GRP_CASH = QStringLiteral("50000");
        USER_INFO.CASH_DEPOSIT = QStringLiteral("10000");
        USER_INFO.CASH_OSTD = QStringLiteral("0");
        TFRM_ACCEPT_QUICK w;
        const QLineEdit::EchoMode echo = shown ? QLineEdit::Normal : QLineEdit::Password;
        // A store applied.
        w.showGroupBalances();
        QCOMPARE(w.cxCurrencyEdit2->text(), balance);
        QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        QCOMPARE(w.cxCurrencyEdit2->echoMode(), echo);
        QCOMPARE(w.cxCurrencyEdit3->echoMode(), echo);
        // An amount above the transferable one, after the board's balance load wrote other numbers.
        w.showBalances(7, 7);
        kv::intake::TransferPanel &p = *w.sendCash;
        p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        p.cxCurrencyEdit1->setValue(40001);
        p.cxButton29->click();
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:송금가능액을 초과했습니다.")});
        QCOMPARE(w.cxCurrencyEdit2->text(), balance);
        QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        QCOMPARE(w.cxCurrencyEdit3->echoMode(), echo);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_21_V03")).isEmpty());
        USER_INFO.UserAuthGrade = keptGrade;
        kv::intake::setIntakeCalls(nullptr);
    }

    void theWindowShowsTheLoadedOrder()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("2001");
        row[13] = QStringLiteral("Y");
        calls.pages = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_13_V02")),
                 QStringList{"CS01_13_V02:Q0001" + S + "agent01" + S + "1" + S});
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.GS_ST_CD, QStringLiteral("2001"));
        QCOMPARE(w.GS_BR_CD, QStringLiteral("B01"));
        QCOMPARE(w.pressedStatusButton(), QStringLiteral("CBT_2001"));
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("CGB_ST3003"));
        QVERIFY(!w.cxPageControl1->isTabVisible(6));
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000004"));
        QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("퀵가게 본점"));
        // A group the store's list lacks is kept, so the modify sends it back.
        QCOMPARE(w.CCB_O8->currentData().toString(), QStringLiteral("D002"));
        QCOMPARE(w.CCB_O8->toolTip(), QStringLiteral("77"));
        QCOMPARE(w.CCB_O3->currentData().toString(), QStringLiteral("2"));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-2222-3333"));
        QCOMPARE(w.edtCuTel->text(), QStringLiteral("010-5555-6666"));
        QCOMPARE(w.CM_ETC->text(), QStringLiteral("서류 봉투"));
        // The order time is shown and locked until "변경".
        QVERIFY(w.radOrdDateReserv->isChecked());
        QVERIFY(w.radOrdDateNow->isHidden() && w.radOrdDateReserv->isHidden());
        QVERIFY(!w.chkOrdDate->isHidden() && !w.chkOrdDate->isChecked());
        QCOMPARE(w.CDE_FROM0->date(), QDate(2026, 7, 2));
        QCOMPARE(w.cbWkFromHH->currentText(), QStringLiteral("09"));
        QCOMPARE(w.cbWkFromMM->currentText(), QStringLiteral("30"));
        QVERIFY(!w.CDE_FROM0->isEnabled());
        // Both sides.
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(w.CTE_ADDR1->toolTip(), QStringLiteral("역삼동"));
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("12층"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.0360"));
        QCOMPARE(w.CTE_CU_ADDR_10->text(), QStringLiteral("강남파이낸스"));
        QCOMPARE(w.CTE_ST_MAX_Y->text(), QStringLiteral("37.4900"));
        QCOMPARE(w.edtStAddr1->toolTip(), QStringLiteral("서초동"));
        QCOMPARE(w.edtStAddr10->text(), QStringLiteral("출발빌딩"));
        QCOMPARE(w.edtStAddrDetail->text(), QStringLiteral("1층 로비"));
        QCOMPARE(w.edtStCuTel->text(), QStringLiteral("031-111-2222"));
        QCOMPARE(w.edtEdMemo->text(), QStringLiteral("안내데스크"));
        // Amounts, payer and pay type.
        QCOMPARE(w.CCR_SRV_AMT->value(), 3000);
        QCOMPARE(w.edtDisAmt->value(), 500);
        QCOMPARE(w.CCR_AMOUNT->value(), 2500);
        QCOMPARE(w.CSE_DEL_FEE->value(), 6500);
        QCOMPARE(w.edtDvryExtChg->text(), QStringLiteral("500"));
        QCOMPARE(w.CCB_DEL_CNT->currentText(), QStringLiteral("2"));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("11.404Km"));
        QVERIFY(w.btnPayType4->isChecked());
        QVERIFY(w.btnChargeType3->isChecked());
        kv::intake::setIntakeCalls(nullptr);
    }

    void aShortRowFillsWhatItHasAndEmptiesTheRest()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        calls.pages = {page("1", {fullRow().mid(0, 40)})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        // What an earlier order left in the window is not kept.
        w.edtStAddr10->setText(QStringLiteral("지난 주문"));
        w.CTE_AREA1->setText(QStringLiteral("지난 주문"));
        openModify(w, QStringLiteral("Q0001"));
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000004"));
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("12층"));
        QCOMPARE(w.CSE_DEL_FEE->value(), 6500);
        QVERIFY(w.edtStAddr10->text().isEmpty());
        QVERIFY(w.CTE_AREA1->text().isEmpty());
        QVERIFY(w.edtEdMemo->text().isEmpty());
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("CGB_ST1001"));
        QCOMPARE(calls.logs.filter(QStringLiteral("short row")).size(), 1);
        kv::intake::setIntakeCalls(nullptr);
    }

    void noReplyKeepsTheWindowAndRefusesTheModify()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(!w.GB_ORDER_LOADED);
        QVERIFY(calls.boxes.contains(QStringLiteral("I:") + LAN_NET_FAIL));
        QVERIFY(calls.logs.contains(QStringLiteral("CS01_13_V02 ERR[NO RESULT]")));
        QVERIFY(w.shownStatusGroup().isEmpty());
        boxes.ok(); // "주문 정보를 불러오지 못해 수정할 수 없습니다."
        QVERIFY(!w.proc_Order_Update());
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_22_V14")).isEmpty());
        kv::intake::setIntakeCalls(nullptr);
    }

    // A load followed by an unchanged "수정" sends back what the last save sent: nothing of the order is
    // lost or changed by going through the window.
    void anUnchangedModifyAfterALoadSendsTheValuesAsReceived()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        kv::test::MsgBoxAnswerer &boxes = server.boxes;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("1001"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("CGB_ST1001"));
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(w.CSE_DEL_FEE->value(), 6000);
        // A first change of nearly everything.
        w.CM_ETC->setText(QStringLiteral("깨지기 쉬움"));
        w.CTE_AREA1->setText(QStringLiteral("서울특별시"));
        w.CTE_AREA2->setText(QStringLiteral("강남구"));
        w.CTE_ADDR1->setToolTip(QStringLiteral("역삼동"));
        w.CTE_ADDR_NAME_NEW->setText(QStringLiteral("서울특별시 강남구 테헤란로 152"));
        w.CM_ADDR_DETAIL->setText(QStringLiteral("12층 안내"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.036"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5"));
        w.CTE_CU_ADDR_8->setText(QStringLiteral("역삼1동"));
        w.CTE_CU_ADDR_10->setText(QStringLiteral("강남파이낸스"));
        w.CTE_CU_ADDR_11->setText(QStringLiteral("736-1"));
        w.edtEdCuTel->setText(QStringLiteral("010-3333-4444"));
        w.edtEdMemo->setText(QStringLiteral("안내데스크"));
        w.edtStAddr1->setToolTip(QStringLiteral("서초동"));
        w.edtStAddr10->setText(QStringLiteral("출발빌딩"));
        w.edtStAddr11->setText(QStringLiteral("1337-2"));
        w.edtStAddrDetail->setText(QStringLiteral("1층"));
        w.edtStCuTel->setText(QStringLiteral("031-111-2222"));
        w.edtStMemo->setText(QStringLiteral("경비실"));
        w.CCR_SRV_AMT->setValue(3000);
        w.edtDisAmt->setValue(500);
        w.CCR_AMOUNT->setValue(2500);
        w.CSE_DEL_FEE->setValue(7000);
        w.CCB_DEL_CNT->setCurrentText(QStringLiteral("2"));
        w.btnChargeType2->setChecked(true);
        w.btnPayType4->setChecked(true);
        boxes.ok(); // "수정했습니다."
        w.CBT_10009->click();
        QVERIFY(w.isHidden());
        const QStringList first = s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values;
        QCOMPARE(first.size(), 69);

        // Opened again and saved unchanged.
        TFRM_ACCEPT_QUICK again;
        openModify(again, ordNo);
        QVERIFY(again.GB_ORDER_LOADED);
        QCOMPARE(again.CM_ETC->text(), QStringLiteral("깨지기 쉬움"));
        QCOMPARE(again.CSE_DEL_FEE->value(), 7000);
        boxes.ok();
        again.CBT_10009->click();
        const QStringList second = s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values;
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), 2);
        QCOMPARE(second, first);
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_19_V01")).size(), 2);
        kv::intake::setIntakeCalls(nullptr);
    }

    // "배달요청" saves the changes, then requests the delivery (status 2001), then closes the window.
    void deliveryRequestSavesThenRequests()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        RecordingCalls &calls = server.calls;
        kv::test::MsgBoxAnswerer &boxes = server.boxes;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("1001"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.cxButton86 && w.cxButton86->isVisible());
        w.CM_ETC->setText(QStringLiteral("빨리"));
        w.cxButton86->click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), 1);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values.value(10), QStringLiteral("빨리"));
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_11_V03")).values,
                 (QStringList{ordNo, "agent01", "5", "1001", "2001", "", "", ""}));
        QVERIFY(calls.boxes.filter(QStringLiteral("상태가 변경되었습니다.")).size() == 1);
        QVERIFY(w.isHidden());
        QString status;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            status = gen.order(ordNo) ? gen.order(ordNo)->status : QString();
        });
        QCOMPARE(status, QStringLiteral("2001"));
        QCOMPARE(boxes.shownCount(), 0);
        kv::intake::setIntakeCalls(nullptr);
    }

    // A cancelled order taken again names the cancelled one as its source: once the new order is cancelled
    // too, its settlement cannot be cancelled on its own, while the first order's still can.
    void aRetakenOrderNamesItsSource()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("4002"));
        const auto settlementCancel = [](TFRM_ACCEPT_QUICK &w) {
            return w.findChild<QPushButton *>(QStringLiteral("CBT_AJ_CANCEL"));
        };
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.CTE_ORG_ORD_NO, QStringLiteral("0"));
        QVERIFY(settlementCancel(w)->isEnabled());
        QPushButton *retake = w.shownGroupButton(QStringLiteral("취소건신규접수"));
        QVERIFY(retake);
        retake->click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_30_V01")).size(), 1);
        QVERIFY(w.isHidden());
        QString copy;
        kvts::orders::withOrderGenerator(
            s.fx->data(), [&](kvts::orders::OrderGenerator &gen) { copy = gen.orders().constLast().ordNo; });
        QVERIFY(!copy.isEmpty() && copy != ordNo);

        TFRM_ACCEPT_QUICK again;
        openModify(again, copy);
        again.show();
        QCOMPARE(again.CTE_ORG_ORD_NO, ordNo);
        QCOMPARE(again.shownStatusGroup(), QStringLiteral("CGB_ST1001"));
        QAction *reason = again.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
        reason->setData(4101);
        again.shownGroupButton(QStringLiteral("취소"))->click();
        again.PPM_CANCEL->hide();
        again.proc_ppm_Click(reason);
        QVERIFY(again.isHidden());

        TFRM_ACCEPT_QUICK cancelled;
        openModify(cancelled, copy);
        QCOMPARE(cancelled.shownStatusGroup(), QStringLiteral("CGB_ST5001"));
        QCOMPARE(cancelled.CTE_ORG_ORD_NO, ordNo);
        QVERIFY(!settlementCancel(cancelled)->isEnabled());
        TFRM_ACCEPT_QUICK first;
        openModify(first, ordNo);
        QVERIFY(settlementCancel(first)->isEnabled());
        kv::intake::setIntakeCalls(nullptr);
    }

    // The settlement actions of a finished courier order against the test server: each sends its checked
    // request with the order's status as the server knows it, shows the server's answer and closes the
    // window once accepted; "아니오" to the question sends nothing and keeps the window.
    void settlementActionsOfAFinishedOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("question"); // 0: none asked; 1 예, 2 아니오
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QStringList>("tail"); // the values after order, user and kind; empty: nothing sent
        QTest::addColumn<QString>("okText");
        QTest::newRow("수정정산 of a completed order")
            << "4001"
            << "수정정산" << 0 << "CS01_28_V01" << QStringList{"4001"} << "수정 후 다시 정산하였습니다.";
        QTest::newRow("정산취소 of a cancelled order, 예")
            << "4002"
            << "정산취소" << 1 << "CS01_27_V01" << QStringList{"4002"} << "정산취소되었습니다.";
        QTest::newRow("정산취소 of a cancelled order, 아니오")
            << "4002"
            << "정산취소" << 2 << "CS01_27_V01" << QStringList{} << "";
        QTest::newRow("취소+정산취소 of a completed order")
            << "4001"
            << "취소+정산취소" << 0 << "CS01_27_V01" << QStringList{"4002"} << "";
    }
    void settlementActionsOfAFinishedOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(int, question);
        QFETCH(QString, proc);
        QFETCH(QStringList, tail);
        QFETCH(QString, okText);
        // The window's own boxes go to the recorded calls; the question is answered as the row says.
        class AnsweringCalls : public RecordingCalls
        {
        public:
            int showMsg(const QString &text, const QString &kind) override
            {
                RecordingCalls::showMsg(text, kind);
                return kind == QLatin1String("Q") ? answer : 0;
            }
            int answer = 0;
        };
        Session s;
        QVERIFY(s.connected);
        AnsweringCalls calls;
        calls.answer = question;
        kv::test::MsgBoxAnswerer boxes;
        kv::intake::setIntakeCalls(&calls);
        const auto unset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        const QString ordNo = takeCourierOrder(s, status);
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.GB_ORDER_LOADED);
        QPushButton *b = w.shownGroupButton(button);
        QVERIFY2(b && b->isEnabled(), qPrintable(w.shownStatusGroup()));
        b->click();
        if (button == QStringLiteral("취소+정산취소")) {
            w.PPM_CANCEL->hide();
            QCOMPARE(w.FICANCEL_TYPE, 2);
            QAction *reason = w.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
            reason->setData(4101);
            w.proc_ppm_Click(reason);
            QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_11_V03")).values,
                     (QStringList{ordNo, "agent01", "5", "4001", "4002", "4101", "", ""}));
        }
        const QList<kvts::Request> sent = s.fx->requests(proc);
        if (tail.isEmpty()) {
            QVERIFY(sent.isEmpty());
            QVERIFY(w.isVisible());
            return;
        }
        const QString seen = calls.boxes.join(QLatin1Char('|')) + calls.logs.join(QLatin1Char('|')) + boxes.report();
        QVERIFY2(sent.size() == 1, qPrintable(seen));
        QCOMPARE(sent.constLast().values, (QStringList{ordNo, "agent01", "5"} + tail));
        // A recalculation saves the order first; a cancel leaves the order cancelled on the server.
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), button == QStringLiteral("수정정산") ? 1 : 0);
        QString now;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            now = gen.order(ordNo) ? gen.order(ordNo)->status : QString();
        });
        QCOMPARE(now, button == QStringLiteral("취소+정산취소") ? QStringLiteral("4002") : status);
        QVERIFY2(w.isHidden(), qPrintable(calls.boxes.join(QLatin1Char('|')) + boxes.report()));
        // The checked call shows no box: its OK text is told once, by the window (the modify before a
        // recalculation shows none).
        if (!okText.isEmpty())
            QVERIFY2(calls.boxes.filter(QStringLiteral("I:") + okText).size() == 1,
                     qPrintable(calls.boxes.join(QLatin1Char('|'))));
        QVERIFY(boxes.allAnswersConsumed());
    }

    void aRefusedSaveRequestsNoDelivery()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        calls.pages = {page("1", {fullRow()})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        calls.answer = page("0", {}, "수정 불가");
        w.cxButton86->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_22_V14")).size(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_11_V03")).isEmpty());
        QVERIFY(calls.boxes.contains(QStringLiteral("I:") + LAN_FAIL + QStringLiteral("\n수정 불가")));
        QVERIFY(w.isVisible());
        kv::intake::setIntakeCalls(nullptr);
    }
};

QTEST_MAIN(TstCourierLoad)
#include "tst_courierload.moc"

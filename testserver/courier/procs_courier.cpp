// The courier order saves: a new courier order ("CS01_05_V12", "ADM1", 74 values) joins the live orders
// with its start and destination, so the next live list carries it; a changed one ("CS01_22_V14", "ADM1",
// 69 values) changes that order (the confirmation after either is the intake's "CS01_19_V01"). The intake's
// handlers of these procedures hand courier requests over (procs_courier.h). A request with another number of values is
// refused, so a client that shifts a value is caught by the server as well as by the journal. Both saves also keep the
// values the generated order has no place for (destination parts, contacts, payer and pay type, amounts, group) in the
// table COURIER_SAVED, and the detail load of the courier window ("CS01_13_V02", "ADM3"; order number, user ID, order
// origin) answers the order in 86 text columns from the order and that table.

#include "procs_courier.h"

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_intake_customer.h"
#include "procs_orders.h"
#include "procs_pastorders.h"

#include <QJsonArray>

#include <optional>

namespace {

using kvts::orders::DemoOrder;
using kvts::orders::OrderGenerator;

inline constexpr int kInsertValues = 74;
inline constexpr int kModifyValues = 69;

int amount(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

QString destinationText(const QString &oldAddr, const QString &newAddr)
{
    return oldAddr.isEmpty() ? newAddr : oldAddr;
}

// The values of COURIER_SAVED, one row per order (column 0 its number).
enum Saved
{
    SvOrdNo,
    SvGroupHint,
    SvArea1,
    SvArea2,
    SvDong,
    SvRoad,
    SvY,
    SvX,
    SvDiscount,
    SvPayer,
    SvPayType,
    SvServiceFee,
    SvGroup,
    SvDelCnt,
    SvAddr8,
    SvStartPhone = SvAddr8 + 5,
    SvStartMemo,
    SvDestPhone,
    SvDestMemo,
    SvCount
};
const QString kSavedTable = QStringLiteral("COURIER_SAVED");

// Where the saved values stand in a request (0-based), by save.
struct SavedLayout
{
    int groupHint, area1, area2, dong, road, y, x, discount, payer, payType, serviceFee, group, delCnt, addr8,
        startPhone, startMemo, destPhone, destMemo;
};
constexpr SavedLayout kInsertLayout{-1, 15, 16, 17, 20, 22, 23, 26, 27, 28, 31, 32, -1, 45, 61, 62, 63, 64};
constexpr SavedLayout kModifyLayout{3, 16, 17, 18, 21, 22, 23, 26, 27, 28, 31, 32, 37, 41, 56, 57, 58, 59};

void keepSaved(kvts::Dataset &data, const QString &ordNo, const kvts::Request &req, const SavedLayout &at)
{
    QStringList row(SvCount, QString());
    if (const auto old = data.findRow(kSavedTable, SvOrdNo, ordNo))
        row = *old;
    while (row.size() < SvCount)
        row << QString();
    const auto put = [&](int column, int index) {
        if (index >= 0)
            row[column] = req.value(index);
    };
    row[SvOrdNo] = ordNo;
    put(SvGroupHint, at.groupHint);
    put(SvArea1, at.area1);
    put(SvArea2, at.area2);
    put(SvDong, at.dong);
    put(SvRoad, at.road);
    put(SvY, at.y);
    put(SvX, at.x);
    put(SvDiscount, at.discount);
    put(SvPayer, at.payer);
    put(SvPayType, at.payType);
    put(SvServiceFee, at.serviceFee);
    put(SvGroup, at.group);
    put(SvDelCnt, at.delCnt);
    for (int i = 0; i < 5; ++i)
        put(SvAddr8 + i, at.addr8 + i);
    put(SvStartPhone, at.startPhone);
    put(SvStartMemo, at.startMemo);
    put(SvDestPhone, at.destPhone);
    put(SvDestMemo, at.destMemo);
    data.removeRows(kSavedTable, SvOrdNo, ordNo);
    data.appendRow(kSavedTable, row);
}

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// The 86 columns of the courier window's detail load.
QStringList detailColumns(const DemoOrder &o, const QStringList &saved)
{
    const auto sv = [&saved](int i) { return saved.value(i); };
    QStringList v(86, QString());
    v[0] = o.ordNo;
    v[1] = orDefault(sv(SvGroupHint), QStringLiteral("0"));
    v[2] = o.status;
    v[3] = o.pathCd;
    v[4] = o.store.code;
    v[5] = o.store.name;
    v[7] = QStringLiteral("0");
    v[8] = o.tel;
    v[11] = o.ordDate;
    v[12] = o.memo;
    v[13] = QStringLiteral("N");
    v[25] = o.saY;
    v[26] = o.saX;
    v[27] = sv(SvDong);
    v[28] = o.address;
    v[29] = o.addrDetail;
    v[30] = orDefault(sv(SvY), QStringLiteral("37.501234"));
    v[31] = orDefault(sv(SvX), QStringLiteral("127.021234"));
    v[33] = orDefault(sv(SvDiscount), QStringLiteral("0"));
    v[34] = orDefault(sv(SvPayer), QStringLiteral("1"));
    v[35] = orDefault(sv(SvPayType), QStringLiteral("1001"));
    v[37] = orDefault(sv(SvServiceFee), QString::number(o.amount));
    v[38] = orDefault(sv(SvGroup), o.store.dvryType.isEmpty() ? QStringLiteral("01") : o.store.dvryType);
    v[39] = QString::number(o.fee);
    v[40] = orDefault(sv(SvDelCnt), QStringLiteral("1"));
    v[44] = QString::number(800 + (o.todayNo % 7) * 350);
    v[51] = QStringLiteral("0");
    v[53] = o.store.brCode;
    v[54] = sv(SvRoad);
    v[57] = sv(SvArea1);
    v[58] = sv(SvArea2);
    for (int i = 0; i < 5; ++i)
        v[62 + i] = sv(SvAddr8 + i);
    v[68] = o.store.hdCode;
    v[70] = QStringLiteral("0");
    v[72] = o.tel;
    v[73] = o.saArea1;
    v[74] = o.saArea2;
    v[75] = o.saDong;
    v[76] = o.saDetail;
    v[77] = o.saAddr8;
    v[78] = o.saAddr9;
    v[79] = o.saAddr10;
    v[80] = o.saAddr11;
    v[81] = o.saAddr12;
    v[82] = sv(SvStartPhone);
    v[83] = sv(SvStartMemo);
    v[84] = sv(SvDestPhone);
    v[85] = sv(SvDestMemo);
    return v;
}

kvts::Reply wrongCount(int want)
{
    return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("값의 개수가 %1개가 아닙니다.").arg(want));
}

} // namespace

namespace kvts::courier {

bool isCourierType(const QString &ordType)
{
    return ordType == QLatin1String("1005") || ordType == QLatin1String("1006") || ordType == QLatin1String("1007");
}

bool isCourierOrder(const QString &ordNo, kvts::Dataset &data)
{
    bool courier = false;
    kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        if (const DemoOrder *o = gen.order(ordNo))
            courier = isCourierType(o->ordType);
    });
    return courier;
}

kvts::Reply insertOrder(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.values.size() != kInsertValues || !req.valTerminated)
        return wrongCount(kInsertValues);
    if (req.value(5).size() != 7)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("가맹점코드가 올바르지 않습니다."));
    DemoOrder o;
    o.ordType = req.value(2);
    o.status = req.value(3);
    o.pathCd = req.value(4);
    o.store.code = req.value(5);
    o.tel = req.value(6);
    o.memo = req.value(9);
    o.address = destinationText(req.value(18), req.value(20));
    o.addrDetail = req.value(19);
    o.amount = amount(req.value(29));
    o.fee = amount(req.value(36));
    o.saArea1 = req.value(52);
    o.saArea2 = req.value(53);
    o.saDong = req.value(54);
    o.saAddr8 = req.value(55);
    o.saAddr9 = req.value(56);
    o.saAddr10 = req.value(57);
    o.saAddr11 = req.value(58);
    o.saAddr12 = req.value(59);
    o.saDetail = req.value(60);
    o.saY = req.value(65);
    o.saX = req.value(66);
    QString ordNo;
    if (!kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
            ordNo = gen.takeOrder(o);
            if (const DemoOrder *made = gen.order(ordNo))
                o = *made;
        }))
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("주문을 저장할 수 없습니다."));
    keepSaved(data, ordNo, req, kInsertLayout);
    kvts::intake::notePastOrder(data, o);
    return kvts::Reply::result(QStringLiteral("1"), QString(), ordNo);
}

kvts::Reply modifyOrder(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.values.size() != kModifyValues || !req.valTerminated)
        return wrongCount(kModifyValues);
    bool found = false;
    kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        found = gen.editOrder(req.value(0), [&req](DemoOrder &o) {
            o.ordType = req.value(5);
            o.pathCd = req.value(6);
            o.tel = req.value(7);
            o.memo = req.value(10);
            o.address = destinationText(req.value(19), req.value(21));
            o.addrDetail = req.value(20);
            o.amount = amount(req.value(29));
            o.fee = amount(req.value(36));
            o.saArea1 = req.value(47);
            o.saArea2 = req.value(48);
            o.saDong = req.value(49);
            o.saAddr8 = req.value(50);
            o.saAddr9 = req.value(51);
            o.saAddr10 = req.value(52);
            o.saAddr11 = req.value(53);
            o.saAddr12 = req.value(54);
            o.saDetail = req.value(55);
            o.saY = req.value(60);
            o.saX = req.value(61);
        });
    });
    if (!found)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
    keepSaved(data, req.value(0), req, kModifyLayout);
    return kvts::Reply::result(QStringLiteral("1"));
}

const QString kDetailMarksTable = QStringLiteral("courier_detail_marks");

kvts::Reply detail(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.values.size() != 3 || !req.valTerminated)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("조회 값의 개수가 올바르지 않습니다."));
    std::optional<DemoOrder> order;
    kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        if (const DemoOrder *o = gen.order(req.value(0)))
            order = *o;
    });
    // The past-order list's courier orders have their detail too.
    if (!order)
        order = kvts::pastorders::pastDemoOrder(data, req.value(0), req.value(1));
    if (!order)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("주문 정보가 없습니다."));
    const QStringList saved = data.findRow(kSavedTable, SvOrdNo, order->ordNo).value_or(QStringList());
    QStringList columns = detailColumns(*order, saved);
    // The variant, the settlement mark and the source order: a settled order says so ("A"), a re-taken
    // order names the cancelled one it was made from; a test may script all three for an order (table
    // "courier_detail_marks": order, variant, settled, source).
    columns[69] = order->settled() ? QStringLiteral("A") : QStringLiteral("N");
    if (const auto source = data.findRow(kvts::orders::tOrderSources, 0, order->ordNo))
        columns[70] = source->value(1, columns[70]);
    if (const auto marks = data.findRow(kDetailMarksTable, 0, order->ordNo)) {
        columns[13] = marks->value(1, columns[13]);
        columns[69] = marks->value(2, columns[69]);
        columns[70] = marks->value(3, columns[70]);
    }
    QJsonObject page = kvts::result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), QJsonArray{kvts::serverRowText(columns)});
    return kvts::Reply::single(page);
}

} // namespace kvts::courier

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(courier, {"CS01_13_V02", kvts::ProcedureKind::Read}) // courier order detail

KVTS_PROCEDURE_SET(courier)
{
    server.addProcedure(QStringLiteral("CS01_13_V02"), QStringLiteral("ADM3"), &kvts::courier::detail);
}

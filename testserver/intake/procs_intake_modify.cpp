// Loading and saving an existing order on the intake's modify page. The detail "CS01_13_V01" ("ADM1";
// order number, user ID, list kind) and its same-day twin "CS01_44_V01" (one more, empty, value) answer
// the header of the generator's order in 87 columns, with every value the console saved for it laid over
// it (procs_intake_save.h), and its goods: the lines and add-ons the console
// saved for it (procs_intake_save.h) once it saved any or replaced them, else the demo goods of the order
// (the same as the new-order alarm's, adding up to its amount). An order of the past-order history
// (procs_pastorders.h) has its detail as well, as the asking user's past list shows it. The modify save "CS01_22_V14"
// (69 values) and "CS01_38_V01" (40 values) change the order's phone, remarks, address and detail, amount and fee, so
// the next live list carries them, and every value the detail answers, as a save does; the goods deletes "CS01_23_V01"
// and "CS01_42_V01" (order number, user ID) drop the order's saved lines, and the lines sent after them become its
// goods. Unknown orders and wrong value counts are refused; faults are scripted with the server's scripts.

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_courier.h"
#include "procs_intake_history.h"
#include "procs_intake_save.h"
#include "procs_orders.h"
#include "procs_pastorders.h"

#include <QJsonArray>

namespace kvts::intakemodify {

namespace {

const QString kRefused = QStringLiteral("0");
// Rows: order number, for orders whose demo goods were deleted.
const QString kReplaced = QStringLiteral("INTAKE_GOODS_REPLACED");

QStringList headerOf(const orders::DemoOrder &o, bool sameDay)
{
    QStringList v(87, QString());
    v[0] = o.ordNo;
    v[1] = sameDay ? QStringLiteral("1009") : QStringLiteral("1001");
    v[2] = o.status;
    v[3] = o.pathCd;
    v[4] = o.store.code;
    v[5] = o.store.name;
    v[7] = QStringLiteral("0");
    v[8] = o.tel;
    v[11] = o.ordDate;
    v[12] = o.memo;
    v[13] = QStringLiteral("N");
    v[20] = o.isFinished() ? o.modDate : QString();
    v[25] = QStringLiteral("37.500001");
    v[26] = QStringLiteral("127.020001");
    v[27] = o.address;
    v[28] = o.address;
    v[29] = o.addrDetail.isEmpty() ? QStringLiteral("%1호").arg(100 + o.todayNo) : o.addrDetail;
    v[30] = QStringLiteral("37.501234");
    v[31] = QStringLiteral("127.021234");
    v[32] = QString::number(o.amount);
    v[33] = QStringLiteral("0");
    v[34] = QStringLiteral("1");
    v[35] = o.todayNo % 2 == 0 ? QStringLiteral("1001") : QStringLiteral("1002");
    v[36] = QString::number(o.amount);
    v[37] = QStringLiteral("0");
    v[38] = o.store.dvryType.isEmpty() ? QStringLiteral("01") : o.store.dvryType;
    v[39] = QString::number(o.fee);
    v[40] = QStringLiteral("1");
    // The cooking time as the board counts it: the preparation minutes from the request.
    v[43] = QString::number(orders::preparationMinutes(o));
    v[44] = QString::number(800 + (o.todayNo % 7) * 350);
    v[51] = QStringLiteral("0");
    v[53] = o.store.brCode;
    v[56] = QStringLiteral("10");
    v[57] = QStringLiteral("서울특별시");
    v[58] = QStringLiteral("강남구");
    v[59] = QStringLiteral("0");
    v[60] = QStringLiteral("N");
    v[62] = o.addr8;
    v[67] = o.status == QLatin1String("1001") ? QString() : orders::requestTime(o);
    v[68] = o.store.hdCode;
    v[69] = o.settled() ? QStringLiteral("A") : QStringLiteral("N");
    v[70] = QStringLiteral("0");
    v[72] = o.tel;
    v[73] = sameDay ? o.customer : QStringLiteral("0");
    v[74] = QStringLiteral("0");
    v[75] = sameDay ? QString() : QStringLiteral("0");
    v[83] = QStringLiteral("0");
    v[84] = o.grpNo;
    v[85] = QStringLiteral("0");
    v[86] = QStringLiteral("0");
    intakesave::laySavedHeader(o, v);
    return v;
}

// A saved goods line (order number, line number, then the 28 or 27 values received) as a detail row.
QStringList detailGoodsRow(const Dataset::Row &r)
{
    const auto at = [&r](int i) { return r.value(2 + i); };
    QStringList v(21, QString());
    v[0] = r.value(0);
    v[1] = at(3);
    v[2] = at(11);
    v[3] = at(4);
    v[4] = at(6);
    v[5] = at(7);
    v[6] = QStringLiteral("1");
    v[7] = at(12);
    v[8] = at(13);
    v[9] = at(14);
    v[10] = at(15);
    v[11] = r.value(1);
    v[12] = at(16);
    v[13] = at(17);
    v[14] = at(21);
    v[15] = at(22);
    v[16] = at(20);
    v[17] = at(24);
    v[18] = at(25);
    v[19] = at(23);
    v[20] = at(26);
    return v;
}

// A saved add-on line (order number, parent line number, then the 12 or 11 values received).
QStringList detailAddOnRow(const Dataset::Row &r)
{
    const auto at = [&r](int i) { return r.value(2 + i); };
    return {r.value(1), r.value(0), at(6), at(7), at(8), QString(), at(5), at(11)};
}

Reply detail(bool sameDay, const Request &req, Dataset &data)
{
    if (req.values.size() != (sameDay ? 4 : 3))
        return Reply::result(kRefused, QStringLiteral("조회 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(0);
    std::optional<orders::DemoOrder> order;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        if (const orders::DemoOrder *o = gen.order(ordNo))
            order = *o;
    });
    // The past-order list's orders have their detail too.
    if (!order)
        order = pastorders::pastDemoOrder(data, ordNo, req.value(1));
    if (!order)
        return Reply::result(kRefused, QStringLiteral("주문 정보가 없습니다."));
    QList<QStringList> goods, addOns;
    const QList<Dataset::Row> saved = data.findRows(intakesave::kGoodsLines, 0, ordNo);
    if (!saved.isEmpty() || data.findRow(kReplaced, 0, ordNo)) {
        for (const Dataset::Row &r : saved)
            goods << detailGoodsRow(r);
        for (const Dataset::Row &r : data.findRows(intakesave::kAddOnLines, 0, ordNo))
            addOns << detailAddOnRow(r);
    } else {
        goods = orders::alarmGoodsRows(*order);
        addOns = orders::alarmOptionRows(*order);
    }
    if (goods.isEmpty()) // the server's "no goods" line
        goods << QStringList{ordNo, QStringLiteral("0"), QString()};
    QJsonObject page = result(QStringLiteral("1"));
    QStringList header = headerOf(*order, sameDay);
    // Discount lines and photos the dataset holds for the order.
    if (const int discount = orderhist::discountTotal(data, ordNo))
        header[33] = QString::number(-discount);
    const QStringList photos = orderhist::photosOf(data, ordNo);
    header[82] = photos.at(0);
    if (sameDay)
        header[75] = photos.at(1);
    page.insert(QStringLiteral("OUT_ROW1"), objectRows({header}));
    page.insert(QStringLiteral("OUT_ROW2"), objectRows(goods));
    page.insert(QStringLiteral("OUT_ROW3"), objectRows(addOns));
    return Reply::single(page);
}

Reply modify(bool sameDay, const Request &req, Dataset &data)
{
    if (req.values.size() != (sameDay ? 40 : 69))
        return Reply::result(kRefused, QStringLiteral("주문 값의 개수가 올바르지 않습니다."));
    bool changed = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        changed = gen.amend(req.value(0), [&](orders::DemoOrder &o) {
            intakesave::keepHeader(
                o, sameDay ? intakesave::HeaderRequest::SameDayModify : intakesave::HeaderRequest::DeliveryModify,
                req.values);
        });
    });
    if (!changed)
        return Reply::result(kRefused, QStringLiteral("수정할 수 없는 주문입니다."));
    orderhist::addOrderHistory(data, req.value(0), req.value(4), req.value(1), req.value(2),
                               QStringLiteral("주문수정"));
    return Reply::result(QStringLiteral("1"));
}

Reply deleteGoods(const Request &req, Dataset &data)
{
    const QString ordNo = req.value(0);
    bool known = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) { known = gen.order(ordNo) != nullptr; });
    if (req.values.size() != 2 || !known)
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    data.removeRows(intakesave::kGoodsLines, 0, ordNo);
    data.removeRows(intakesave::kAddOnLines, 0, ordNo);
    if (!data.findRow(kReplaced, 0, ordNo))
        data.appendRow(kReplaced, {ordNo});
    return Reply::result(QStringLiteral("1"));
}

} // namespace

} // namespace kvts::intakemodify

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intakemodify, {"CS01_13_V01", kvts::ProcedureKind::Read}, // order detail
                     {"CS01_44_V01", kvts::ProcedureKind::Read},               // same-day detail
                     {"CS01_22_V14", kvts::ProcedureKind::Write},              // order modify
                     {"CS01_23_V01", kvts::ProcedureKind::Write},              // delete the order's goods lines
                     {"CS01_38_V01", kvts::ProcedureKind::Write},              // same-day modify
                     {"CS01_42_V01", kvts::ProcedureKind::Write})              // delete a same-day order's goods lines

KVTS_PROCEDURE_SET(intakemodify)
{
    using namespace kvts::intakemodify;
    const QString adm1 = QStringLiteral("ADM1");
    server.addProcedure(QStringLiteral("CS01_13_V01"), adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return detail(false, r, d); });
    server.addProcedure(QStringLiteral("CS01_44_V01"), adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return detail(true, r, d); });
    server.addProcedure(QStringLiteral("CS01_22_V14"), adm1, [](const kvts::Request &r, kvts::Dataset &d) {
        // A courier order is changed through the same procedure, with the courier window's values.
        if (kvts::courier::isCourierOrder(r.value(0), d))
            return kvts::courier::modifyOrder(r, d);
        return modify(false, r, d);
    });
    server.addProcedure(QStringLiteral("CS01_38_V01"), adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return modify(true, r, d); });
    server.addProcedure(QStringLiteral("CS01_23_V01"), adm1, &deleteGoods);
    server.addProcedure(QStringLiteral("CS01_42_V01"), adm1, &deleteGoods);
}

/*
 * Stores an order in steps that build on each other: saving it yields an order number, a goods
 * line needs that number and yields a line number, and an add-on needs both. The confirmation
 * needs only a known order. Orders live in the generator shared with the other order procedures,
 * while goods lines, add-ons and confirmations become rows of dataset tables. The registrations at
 * the end pair each procedure with a shared handler, telling same-day from ordinary requests by a
 * layout or a flag.
 */
#include "procs_intake_save.h"

#include "orders_seed.h"
#include "procedureset.h"
#include "procs_courier.h"
#include "procs_orders.h"

#include <QJsonArray>

namespace kvts::intakesave {

namespace {

const QString kRefused = QStringLiteral("0");

// The result stays false when the generator can't be reached, so callers refuse such a request
// just like one with an unknown number.
bool knownOrder(Dataset &data, const QString &ordNo)
{
    bool known = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) { known = gen.order(ordNo) != nullptr; });
    return known;
}

// Text that isn't a whole number counts as 0 and doesn't refuse the order: " 3000 " gives 3000,
// while "" and "12,000" give 0.
int whole(const QString &text)
{
    return text.trimmed().toInt();
}

// The positions of the two order requests (0-based).
struct SaveLayout
{
    int count, phone, name, memo, addrOld, detail, addrNew, goods, fee, takeout;
};
// A position of -1 marks a field the request doesn't carry: this one has no customer name, the
// same-day one no takeout flag.
constexpr SaveLayout kDeliveryLayout{74, 6, -1, 9, 18, 19, 20, 25, 36, 10};
constexpr SaveLayout kSameDayLayout{40, 6, 8, 9, 13, 14, 15, 25, 35, -1};

// The count is checked first because every position in the layout holds only for a request of
// exactly that length.
Reply saveOrder(const SaveLayout &at, const Request &req, Dataset &data)
{
    if (req.values.size() != at.count)
        return Reply::result(kRefused, QStringLiteral("주문 값의 개수가 올바르지 않습니다."));
    orders::DemoOrder o;
    o.status = req.value(3);
    if (o.status.isEmpty())
        return Reply::result(kRefused, QStringLiteral("주문 상태가 없습니다."));
    o.pathCd = req.value(4).isEmpty() ? QStringLiteral("1001") : req.value(4);
    o.tel = req.value(at.phone);
    o.customer = at.name >= 0 ? req.value(at.name) : QString();
    o.memo = req.value(at.memo);
    o.addrRoad = req.value(at.addrNew);
    // The old address wins; without one the road address stands in both fields.
    o.address = req.value(at.addrOld).isEmpty() ? o.addrRoad : req.value(at.addrOld);
    o.addrDetail = req.value(at.detail);
    o.takeoutYn =
        at.takeout >= 0 && req.value(at.takeout) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    o.amount = whole(req.value(at.goods));
    o.fee = whole(req.value(at.fee));
    // This compares addresses, not contents, so a caller must pass kSameDayLayout itself; a copy
    // would be saved without the same-day order type.
    if (&at == &kSameDayLayout)
        o.ordType = orders::kSameDayOrderType;
    QString ordNo;
    const bool ready =
        orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) { ordNo = gen.receive(o, req.value(5)); });
    // An empty number means the generator didn't take the order, and it gets the same answer as a
    // generator that wasn't ready.
    if (!ready || ordNo.isEmpty())
        return Reply::result(kRefused, QStringLiteral("가맹점을 찾을 수 없습니다."));
    QJsonArray rows;
    // A test sets this value to "1" to get one row with a successful save; otherwise OUT_ROW1 is
    // present but empty.
    if (data.value(kSaveRowsValue) == QLatin1String("1"))
        rows.append(QStringLiteral("1") + kSep + QStringLiteral("확인 필요") + kSep);
    return Reply::result(QStringLiteral("1"), QString(), ordNo, {{QStringLiteral("OUT_ROW1"), rows}});
}

Reply goodsLine(bool sameDay, const Request &req, Dataset &data)
{
    const int full = sameDay ? 27 : 28;
    // The placeholder of an order without goods goes to the ordinary procedure for every order: 26 values, and
    // for a same-day order a 27th, its number again.
    const qsizetype count = req.values.size();
    // For a same-day order 27 is also the full count, so only the "0" in value 3 tells a
    // placeholder from real goods. An ordinary request of 27 values passes only if its last value
    // repeats the order number.
    const bool placeholder = req.value(3) == QLatin1String("0") &&
                             (sameDay ? count == 27 : count == 26 || (count == 27 && req.value(26) == req.value(2)));
    if (req.values.size() != full && !placeholder)
        return Reply::result(kRefused, QStringLiteral("상품 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(2);
    if (!knownOrder(data, ordNo))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    // A placeholder stores no row and uses up no line number.
    if (placeholder)
        return Reply::result(QStringLiteral("1"), QString(), QStringLiteral("0"));
    const QString lineNo = QString::number(data.nextNumber(QStringLiteral("INTAKE_GOODS_LINE_NO")));
    // The two leading columns shift the request, so its value n stands in column n + 2. addOnLine
    // relies on columns 0 and 1 to find the line again.
    data.appendRow(kGoodsLines, QStringList{ordNo, lineNo} + req.values);
    return Reply::result(QStringLiteral("1"), QString(), lineNo);
}

Reply addOnLine(bool sameDay, const Request &req, Dataset &data)
{
    if (req.values.size() != (sameDay ? 11 : 12))
        return Reply::result(kRefused, QStringLiteral("추가상품 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(2), lineNo = req.value(3);
    bool parent = false;
    // The line number alone isn't enough: the line must belong to the same order, or the add-on is
    // refused.
    for (const Dataset::Row &r : data.findRows(kGoodsLines, 1, lineNo))
        parent = parent || r.value(0) == ordNo;
    if (!parent)
        return Reply::result(kRefused, QStringLiteral("상품 순번을 찾을 수 없습니다."));
    data.appendRow(kAddOnLines, QStringList{ordNo, lineNo} + req.values);
    return Reply::result(QStringLiteral("1"));
}

// Each accepted confirmation appends a row, so confirming an order twice leaves two.
Reply confirm(const Request &req, Dataset &data)
{
    if (req.values.size() != 1 || !knownOrder(data, req.value(0)))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    data.appendRow(kConfirmed, {req.value(0)});
    return Reply::result(QStringLiteral("1"));
}

} // namespace

} // namespace kvts::intakesave

KVTS_PROCEDURE_SET(intakesave)
{
    using namespace kvts::intakesave;
    const QString adm1 = QStringLiteral("ADM1");
    // The order kind is looked at before the count, so a courier request of the wrong length gets
    // the courier handler's refusal.
    server.addProcedure(kSaveProc, adm1, [](const kvts::Request &r, kvts::Dataset &d) {
        // The courier window saves through the same procedure, with its own order kinds.
        if (kvts::courier::isCourierType(r.value(2)))
            return kvts::courier::insertOrder(r, d);
        return saveOrder(kDeliveryLayout, r, d);
    });
    server.addProcedure(kSameDaySaveProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return saveOrder(kSameDayLayout, r, d); });
    server.addProcedure(kGoodsProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return goodsLine(false, r, d); });
    server.addProcedure(kSameDayGoodsProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return goodsLine(true, r, d); });
    server.addProcedure(kAddOnProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return addOnLine(false, r, d); });
    server.addProcedure(kSameDayAddOnProc, adm1,
                        [](const kvts::Request &r, kvts::Dataset &d) { return addOnLine(true, r, d); });
    server.addProcedure(kConfirmProc, adm1, [](const kvts::Request &r, kvts::Dataset &d) { return confirm(r, d); });
}

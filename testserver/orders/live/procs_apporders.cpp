// A store's app and table orders on the modify page (procs_apporders.h). The board's procedure set
// (procs_board.cpp) installs these with access to its generator.

#include "procs_apporders.h"

#include "procedurekinds.h"
#include "procs_intake_history.h"
#include "reference_seed.h"
#include "serverreply.h"
#include "testserver.h"

#include <QDateTime>
#include <QJsonArray>

namespace kvts::apporders {

namespace {

// All six procedures are registered under this one call type; addProcedures passes it each time.
const QString kCallType = QStringLiteral("ADM3");
const QString kRefused = QStringLiteral("0");
// The counter of the line numbers given.
const QString kLineCounter = QStringLiteral("APP_LINE_NO");

// Returns a copy, not the generator's pointer, because the generator is only handed out inside the
// board callback and the callers go on using the order after it. An unknown number gives an empty
// optional, which the callers turn into a refusal.
std::optional<orders::DemoStoreOrder> findOrder(const BoardAccess &board, Dataset &data, const QString &ordNo)
{
    std::optional<orders::DemoStoreOrder> found;
    board(data, [&](orders::BoardGenerator &gen) {
        if (const orders::DemoStoreOrder *o = gen.storeOrder(ordNo))
            found = *o;
    });
    return found;
}

// The store's goods item (name, price) from the reference data; fallbacks when it is missing.
std::pair<QString, QString> goodsOf(const Dataset &data, const QString &st, const QString &goodsNo, const QString &name,
                                    const QString &price)
{
    // Column 0 is the store code, 1 the goods number, 2 the name and 10 the price; the first row
    // with a matching number wins.
    for (const Dataset::Row &r : data.findRows(reference::tGoods, 0, st))
        if (r.value(1) == goodsNo)
            return {r.value(2), r.value(10)};
    return {name, price};
}

// Builds the 21 values of a goods row for both demo and saved goods, so the column order is kept
// in one place.
QStringList goodsRow(const QString &ordNo, const QString &code, const QString &name, const QString &qty,
                     const QString &price, const QString &lineNo, const QStringList &options)
{
    // options: four (code, name, price) triples.
    const auto op = [&](int k, int part) { return options.value(3 * k + part); };
    // The positions are uneven: the first two options put name and price before the line number
    // (index 11) and their codes after it, while the third and fourth follow as name, price, code.
    // For example op(2, 1) reads options.value(7), the third option's name. A list that is too
    // short yields empty texts.
    return {ordNo,    code,     name,     qty,      price,    price,    QStringLiteral("1"),
            op(0, 1), op(0, 2), op(1, 1), op(1, 2), lineNo,   op(0, 0), op(1, 0),
            op(2, 1), op(2, 2), op(2, 0), op(3, 1), op(3, 2), op(3, 0), QString()};
}

// The demo goods of an order: two plain dishes and one dish with options and an add-on.
void demoGoods(const Dataset &data, const orders::DemoStoreOrder &o, QList<QStringList> &goods,
               QList<QStringList> &addOns)
{
    const QString st = o.store.code;
    const auto [name1, price1] =
        goodsOf(data, st, QStringLiteral("00001"), QStringLiteral("짜장면"), QStringLiteral("8500"));
    const auto [name3, price3] =
        goodsOf(data, st, QStringLiteral("00003"), QStringLiteral("탕수육"), QStringLiteral("9500"));
    const QString none = QStringLiteral("0");
    // An unused option slot carries code "0", an empty name and price "0".
    goods << goodsRow(o.ordNo, QStringLiteral("00001"), name1, QStringLiteral("2"), price1, QStringLiteral("1"),
                      {none, {}, none, none, {}, none, none, {}, none, none, {}, none});
    goods << goodsRow(o.ordNo, QStringLiteral("00003"), name3, QStringLiteral("1"), price3, QStringLiteral("2"),
                      {QStringLiteral("12"),
                       QStringLiteral("대"),
                       QStringLiteral("5000"),
                       none,
                       {},
                       none,
                       QStringLiteral("31"),
                       QStringLiteral("찍먹"),
                       none,
                       none,
                       {},
                       none});
    // The leading "2" ties the add-on to the line number given to goods 00003 above; the two must
    // change together.
    addOns << QStringList{QStringLiteral("2"), o.ordNo,   QStringLiteral("군만두"), QStringLiteral("3000"),
                          QStringLiteral("1"), QString(), QStringLiteral("51")};
}

// A kept goods line (order number, line number, then the 26 values received) as a goods row.
QStringList savedGoodsRow(const Dataset::Row &r)
{
    // Skips the two columns goodsLine puts in front, so the indexes below are those of the
    // request: at(4), the quantity, is column 6 of the kept row.
    const auto at = [&r](int i) { return r.value(2 + i); };
    return goodsRow(r.value(0), at(3), at(11), at(4), at(6), r.value(1),
                    {at(12), at(13), at(14), at(15), at(16), at(17), at(18), at(19), at(20), at(21), at(22), at(23)});
}

// A kept add-on (order number, goods line number, then the 11 values received) as an add-on row.
QStringList savedAddOnRow(const Dataset::Row &r)
{
    // The same shift as for goods lines. The row starts with the goods line number, then the order
    // number, the reverse of how they are kept.
    const auto at = [&r](int i) { return r.value(2 + i); };
    return {r.value(1), r.value(0), at(6), at(7), at(8), QString(), at(5)};
}

QJsonArray texts(const QList<QStringList> &rows)
{
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(serverRowText(r));
    return a;
}

Reply load(const BoardAccess &board, const Request &req, Dataset &data)
{
    // Three values are required, though only the first, the order number, is used here.
    if (req.values.size() != 3)
        return Reply::result(kRefused, QStringLiteral("조회 값의 개수가 올바르지 않습니다."));
    const std::optional<orders::DemoStoreOrder> o = findOrder(board, data, req.value(0));
    if (!o)
        return Reply::result(kRefused, QStringLiteral("주문 정보가 없습니다."));
    QList<QStringList> goods, addOns;
    const QList<Dataset::Row> kept = data.findRows(kGoodsLines, 0, o->ordNo);
    // Kept lines replace the demo goods. The marker row covers an order that was reset and then
    // got no lines: without it the demo goods would come back on the next load.
    if (!kept.isEmpty() || data.findRow(kReplaced, 0, o->ordNo)) {
        for (const Dataset::Row &r : kept)
            goods << savedGoodsRow(r);
        for (const Dataset::Row &r : data.findRows(kAddOnLines, 0, o->ordNo))
            addOns << savedAddOnRow(r);
    } else {
        // Demo goods are built anew at each load and never stored.
        demoGoods(data, *o, goods, addOns);
    }
    if (goods.isEmpty()) // the server's "no goods" line
        goods << QStringList{o->ordNo, QStringLiteral("0"), QString()};
    QJsonObject page = result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), texts({headerValues(*o)}));
    page.insert(QStringLiteral("OUT_ROW2"), texts(goods));
    page.insert(QStringLiteral("OUT_ROW3"), texts(addOns));
    return Reply::single(page);
}

Reply save(const BoardAccess &board, const Request &req, Dataset &data)
{
    if (req.values.size() != 17)
        return Reply::result(kRefused, QStringLiteral("주문 값의 개수가 올바르지 않습니다."));
    // Stays false when the generator does not accept the change, so the code after the callback
    // can tell a refusal from a save.
    bool changed = false;
    board(data, [&](orders::BoardGenerator &gen) {
        changed = gen.amendStoreOrder(req.value(2), [&](orders::DemoStoreOrder &o) {
            o.tableGroupNo = req.value(4);
            o.tableNo = req.value(5);
            // "20260105183000" is kept as "2026-01-05 18:30:00"; an empty or unreadable time
            // clears the visit.
            const QDateTime visit = QDateTime::fromString(req.value(6), QStringLiteral("yyyyMMddHHmmss"));
            o.visit = visit.isValid() ? visit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
            // A text that is not a number becomes 0.
            o.amount = req.value(7).trimmed().toLongLong();
            o.discount = req.value(8).trimmed().toLongLong();
            o.payKind = req.value(9);
            o.payType = req.value(10);
            o.goodsNames = req.value(13);
            o.tel = req.value(14);
            o.memo = req.value(15);
            o.kitchen = req.value(16);
        });
    });
    // Returning here keeps a refused change out of the order's history.
    if (!changed)
        return Reply::result(kRefused, QStringLiteral("수정할 수 없는 주문입니다."));
    // The order's history ("CS01_57_V01") shows the change.
    orderhist::addOrderHistory(data, req.value(2), req.value(3), req.value(0), req.value(1),
                               QStringLiteral("주문수정"));
    return Reply::result(QStringLiteral("1"));
}

// First step of replacing an order's goods: goodsLine and addOnLine only append, so the old lines
// have to go before new ones are sent. Add-ons go too, since they refer to the removed lines'
// numbers.
Reply resetGoods(const BoardAccess &board, const Request &req, Dataset &data)
{
    const QString ordNo = req.value(0);
    if (req.values.size() != 2 || !findOrder(board, data, ordNo))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    data.removeRows(kGoodsLines, 0, ordNo);
    data.removeRows(kAddOnLines, 0, ordNo);
    // One marker per order is enough, however often its goods are reset.
    if (!data.findRow(kReplaced, 0, ordNo))
        data.appendRow(kReplaced, {ordNo});
    return Reply::result(QStringLiteral("1"));
}

// One counter serves all orders, so numbering does not restart with each order.
QString nextLineNo(Dataset &data)
{
    return QString::number(data.nextNumber(kLineCounter));
}

Reply goodsLine(const BoardAccess &board, const Request &req, Dataset &data)
{
    const QString ordNo = req.value(2);
    if (req.values.size() != 26 || !findOrder(board, data, ordNo))
        return Reply::result(kRefused, QStringLiteral("상품을 저장할 수 없습니다."));
    // Nothing is stored and no number is used up; the reply gives "0" as the line number.
    if (req.value(3) == QLatin1String("0")) // an order without goods
        return Reply::result(QStringLiteral("1"), {}, QStringLiteral("0"));
    const QString lineNo = nextLineNo(data);
    // The kept row has 28 values: order number, line number, then the 26 received, the layout
    // savedGoodsRow reads.
    data.appendRow(kGoodsLines, Dataset::Row{ordNo, lineNo} + req.values);
    // The reply carries the new number because addOnLine has to name it for each add-on of this
    // line.
    return Reply::result(QStringLiteral("1"), {}, lineNo);
}

Reply addOnLine(const Request &req, Dataset &data)
{
    // The board is not asked here: a kept goods line of the same order is proof enough. The goods
    // line must therefore be saved before its add-ons.
    const QString ordNo = req.value(2), lineNo = req.value(3);
    bool known = false;
    for (const Dataset::Row &r : data.findRows(kGoodsLines, 0, ordNo))
        known = known || r.value(1) == lineNo;
    if (req.values.size() != 11 || !known)
        return Reply::result(kRefused, QStringLiteral("추가상품을 저장할 수 없습니다."));
    data.appendRow(kAddOnLines, Dataset::Row{ordNo, lineNo} + req.values);
    return Reply::result(QStringLiteral("1"));
}

Reply confirm(const BoardAccess &board, const Request &req, Dataset &data)
{
    if (req.values.size() != 1 || !findOrder(board, data, req.value(0)))
        return Reply::result(kRefused, QStringLiteral("주문을 찾을 수 없습니다."));
    // Only the order number is recorded; the order in the generator stays as it is.
    data.appendRow(kConfirmed, {req.value(0)});
    return Reply::result(QStringLiteral("1"));
}

} // namespace

QStringList headerValues(const orders::DemoStoreOrder &o)
{
    // The header is read by position, so it has a fixed 47 values and those not set below stay
    // empty.
    QStringList v(47, QString());
    v[0] = o.ordNo;
    v[3] = o.pathCd;
    v[10] = o.status;
    v[11] = o.pathCd;
    v[12] = o.store.code;
    v[13] = o.store.name;
    v[15] = o.tel;
    v[20] = o.tel;
    v[23] = o.ordDate;
    v[24] = o.kind;
    v[25] = o.tableNo;
    v[26] = o.visit;
    v[27] = o.kitchen;
    v[28] = o.memo;
    v[33] = QString::number(o.amount);
    v[34] = QString::number(-o.discount); // the server sends the discount negative
    v[35] = o.payKind;
    v[37] = o.payType;
    // What remains to pay: an amount of 26500 with a discount of 2000 gives "24500" here and
    // "-2000" in v[34].
    v[38] = QString::number(o.amount - o.discount);
    v[44] = o.tableGroupNo;
    v[46] = QStringLiteral("0");
    return v;
}

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(apporders, {"CS01_56_V01", kvts::ProcedureKind::Read}, // store order detail
                     {"CS01_58_V01", kvts::ProcedureKind::Write},           // store order goods reset
                     {"CS01_59_V01", kvts::ProcedureKind::Write},           // store order goods line
                     {"CS01_60_V01", kvts::ProcedureKind::Write},           // store order confirmation
                     {"CS01_61_V01", kvts::ProcedureKind::Write},           // store order add-on line
                     {"CS01_62_V01", kvts::ProcedureKind::Write})           // store order modify

void addProcedures(TestServer &server, const BoardAccess &board)
{
    const auto add = [&](const QString &proc, Reply (*fn)(const BoardAccess &, const Request &, Dataset &)) {
        // The board access is captured by value, since the handler runs long after addProcedures
        // has returned and its parameter may be gone.
        server.addProcedure(proc, kCallType, [board, fn](const Request &r, Dataset &d) { return fn(board, r, d); });
    };
    add(kLoadProc, &load);
    add(kSaveProc, &save);
    add(kResetProc, &resetGoods);
    add(kGoodsProc, &goodsLine);
    add(kConfirmProc, &confirm);
    // Registered directly, as addOnLine takes no board access and does not fit the helper's
    // signature.
    server.addProcedure(kAddOnProc, kCallType, &addOnLine);
}

} // namespace kvts::apporders

/*
 * Builds an order's change list afresh on each read: steps derived from a status come first, then
 * the rows appended since. The status is the generator order's own until noteStatusChange has
 * stored a base row. From then on history lays that row's status and rider over a copy of the
 * order, so later changes do not rewrite the derived steps. Discount lines and photos are plain
 * lookups by order number in their own tables, which the order detail reads too.
 */
#include "procs_intake_history.h"

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"
#include "procs_quick_customer.h"

#include <QDateTime>

namespace kvts::orderhist {

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The steps a generated order's status implies, oldest first.
QList<QStringList> impliedSteps(const orders::DemoOrder &o)
{
    const auto row = [](const QString &at, const QString &status, const QString &user, const QString &kind,
                        const QString &change, const QString &tel,
                        const QString &name) { return QStringList{at, status, user, kind, change, tel, name}; };
    QList<QStringList> rows{row(o.ordDate, QStringLiteral("1001"), QStringLiteral("agent01"), QStringLiteral("1"),
                                QStringLiteral("주문접수"), QStringLiteral("0215881234"), QStringLiteral("상담원"))};
    // Every step after the first carries this one time, since the order holds no time per step.
    const QString last = o.modDate.isEmpty() ? o.ordDate : o.modDate;
    // The array order is the progress order. Status "3003" gives reached = 2, so the rows are
    // 1001, 2001, 3001 and 3003.
    static const char *const flow[] = {"2001", "3001", "3003", "4001"};
    int reached = -1;
    for (int i = 0; i < 4; ++i)
        if (o.status == QLatin1String(flow[i]))
            reached = i;
    for (int i = 0; i <= reached; ++i) {
        const QString st = QLatin1String(flow[i]);
        if (st == QLatin1String("2001"))
            rows << row(last, st, QStringLiteral("SYSTEM"), QStringLiteral("9"), QStringLiteral("배차요청"), QString(),
                        QString());
        else
            rows << row(last, st, o.rider.code, QStringLiteral("W"),
                        st == QLatin1String("3001")   ? QStringLiteral("배차")
                        : st == QLatin1String("3003") ? QStringLiteral("픽업")
                                                      : QStringLiteral("배달완료"),
                        QStringLiteral("01020010001"), o.rider.name);
    }
    // A status outside the flow, such as "4002", leaves reached at -1 and gets one row of its own.
    // "1001" is excluded because the first row already shows it.
    if (reached < 0 && o.status != QLatin1String("1001"))
        rows << row(last, o.status, QStringLiteral("agent01"), QStringLiteral("1"),
                    o.status == QLatin1String("4002") ? QStringLiteral("주문취소") : QStringLiteral("상태변경"),
                    QStringLiteral("0215881234"), QStringLiteral("상담원"));
    return rows;
}

Reply history(int valueCount, const Request &req, Dataset &data)
{
    if (req.values.size() != valueCount)
        return Reply::result(QStringLiteral("0"), QStringLiteral("조회 값의 개수가 올바르지 않습니다."));
    const QString ordNo = req.value(0);
    QList<QStringList> rows;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        const orders::DemoOrder *o = gen.order(ordNo);
        // An unknown order derives no steps, but rows appended under its number are still answered
        // below.
        if (!o)
            return;
        // Work on a copy, so the base row's status and rider never reach the generator's order.
        // The step times still come from the order's present modDate.
        orders::DemoOrder first = *o;
        if (const std::optional<Dataset::Row> base = data.findRow(tHistBase, 0, ordNo)) {
            first.status = base->value(1);
            first.rider.code = base->value(2);
            first.rider.name = base->value(3);
        }
        rows = impliedSteps(first);
    });
    data.locked([&] {
        // Dropping the order number leaves the seven values in the same column order as the
        // derived steps.
        for (const Dataset::Row &r : data.findRows(quick::tOrdHist, 0, ordNo))
            rows << r.mid(1);
        return 0;
    });
    return pagedRows(objectRows(rows), 50);
}

// Needs exactly three values but reads only the first, the order number. An order without lines
// gets an empty list, not a refusal.
Reply discounts(const Request &req, Dataset &data)
{
    if (req.values.size() != 3)
        return Reply::result(QStringLiteral("0"), QStringLiteral("조회 값의 개수가 올바르지 않습니다."));
    QList<QStringList> rows;
    for (const Dataset::Row &r : data.findRows(tDiscounts, 0, req.value(0)))
        rows << r.mid(1);
    return pagedRows(objectRows(rows), 50);
}

} // namespace

void addOrderHistory(Dataset &data, const QString &ordNo, const QString &status, const QString &userId,
                     const QString &userKind, const QString &change)
{
    // The values must keep the column order of the derived steps; phone and user name stay empty.
    data.appendRow(quick::tOrdHist, {ordNo, QDateTime::currentDateTime().toString(kStamp), status, userId, userKind,
                                     change, QString(), QString()});
}

void noteStatusChange(Dataset &data, const orders::DemoOrder &before, const QString &status, const QString &userId,
                      const QString &userKind)
{
    if (before.ordNo.isEmpty())
        return;
    // Only the first change stores a base. For 1001 to 2001 to 4002 the base stays 1001, so
    // `before` must be taken before the order is changed.
    if (!data.findRow(tHistBase, 0, before.ordNo))
        data.appendRow(tHistBase, {before.ordNo, before.status, before.rider.code, before.rider.name});
    addOrderHistory(data, before.ordNo, status, userId, userKind,
                    status == QLatin1String("4002") ? QStringLiteral("주문취소") : QStringLiteral("상태변경"));
}

int discountTotal(Dataset &data, const QString &ordNo)
{
    int sum = 0;
    // An amount that is not a whole number counts as 0. Lines of 1000 and 500 give 1500, which the
    // detail shows as -1500.
    for (const Dataset::Row &r : data.findRows(tDiscounts, 0, ordNo))
        sum += r.value(2).toInt();
    return sum;
}

QStringList photosOf(Dataset &data, const QString &ordNo)
{
    const std::optional<Dataset::Row> r = data.findRow(tPhotos, 0, ordNo);
    // Two entries come back even without a row, so callers can index 0 and 1 unchecked.
    return {r ? r->value(1) : QString(), r ? r->value(2) : QString()};
}

} // namespace kvts::orderhist

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intake_history, {"CS01_15_V01", kvts::ProcedureKind::Read}, // discount lines
                     {"CS01_16_V01", kvts::ProcedureKind::Read},                 // order history
                     {"CS01_36_V01", kvts::ProcedureKind::Read},                 // same-day history
                     {"CS01_57_V01", kvts::ProcedureKind::Read})                 // store order history

KVTS_PROCEDURE_SET(intake_history)
{
    using namespace kvts::orderhist;
    server.addProcedure(QStringLiteral("CS01_16_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return history(3, r, d); });
    // The same-day request carries two values where the other two history requests carry three.
    server.addProcedure(QStringLiteral("CS01_36_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return history(2, r, d); });
    server.addProcedure(QStringLiteral("CS01_57_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return history(3, r, d); });
    server.addProcedure(QStringLiteral("CS01_15_V01"), QString(), &discounts);
}

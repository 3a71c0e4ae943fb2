// The new-order alarm's procedures: the order detail "CS01_13_V01" ("ADM3"; values: order number, user ID,
// "1") with the order row, its goods and their options, derived from the order generator's order; and the
// answer "CS01_12_V02" ("ADM1"; values: order number, user ID, current status, code 1001 or 2001, arrival
// minutes), which confirms the order in the generator so that the next live list brings it with its
// arrival time (and status 2001 for a delivery request). The rejection goes through the status change
// "CS01_11_V03" of procs_orders.cpp.

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"

#include <QJsonArray>

namespace kvts::alarm {

namespace {

const QString kDetailProc = QStringLiteral("CS01_13_V01");
const QString kConfirmProc = QStringLiteral("CS01_12_V02");

QJsonArray rowsOf(const QList<QStringList> &rows)
{
    QJsonArray out;
    for (const QStringList &r : rows)
        out.append(serverRowText(r));
    return out;
}

Reply detail(const Request &req, Dataset &data)
{
    QJsonObject page;
    bool found = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        const orders::DemoOrder *o = gen.order(req.value(0));
        if (!o)
            return;
        found = true;
        page = result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"), QJsonArray{serverRowText(orders::alarmOrderValues(*o))});
        page.insert(QStringLiteral("OUT_ROW2"), rowsOf(orders::alarmGoodsRows(*o)));
        page.insert(QStringLiteral("OUT_ROW3"), rowsOf(orders::alarmOptionRows(*o)));
    });
    if (!found)
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문 정보가 없습니다."));
    return Reply::single(page);
}

Reply confirm(const Request &req, Dataset &data)
{
    bool done = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        const orders::DemoOrder *o = gen.order(req.value(0));
        // The status the console saw must still be the order's.
        if (o && o->status == req.value(2))
            done = gen.confirm(req.value(0), req.value(3), req.value(4));
    });
    if (!done)
        return Reply::result(QStringLiteral("0"), QStringLiteral("이미 처리된 주문입니다."));
    return Reply::result(QStringLiteral("1"), QStringLiteral("주문이 확인되었습니다."));
}

} // namespace

} // namespace kvts::alarm

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(alarm, {"CS01_12_V02", kvts::ProcedureKind::Write}) // alarm confirmation with arrival minutes

KVTS_PROCEDURE_SET(alarm)
{
    server.addProcedure(kvts::alarm::kDetailProc, QStringLiteral("ADM3"), &kvts::alarm::detail);
    server.addProcedure(kvts::alarm::kConfirmProc, QStringLiteral("ADM1"), &kvts::alarm::confirm);
}

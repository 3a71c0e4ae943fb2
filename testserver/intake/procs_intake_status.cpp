// The status actions of the intake's modify page that the order procedures do not serve already:
//   "CS01_30_V01" (ADM1) re-taking a cancelled order (order number, user ID, user kind, "1"): a new
//                        received order of the generator, copied from it, that the next live list carries
//                        and whose detail names the cancelled order as its source;
//   "CS01_28_V01" (ADM1) the settlement of a completed order done again after its change (order number,
//                        user ID, user kind, status): accepted for a completed order of the generator, whose
//                        settlement then stands again.
// The other status actions of the page are the order procedures' (procs_orders.h: "CS01_11_V03",
// "CS01_65_V01", "CS01_27_V01"), the rider assignments' (procs_resend.h) and the board's same-day change
// ("CS01_34_V01"). Every request is kept in the server's request records.

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"

namespace kvts::intakestatus {

namespace {

Reply retake(const Request &req, Dataset &data)
{
    if (req.values.size() != 4 || req.value(3) != QLatin1String("1"))
        return Reply::result(QStringLiteral("0"), QStringLiteral("요청 값이 올바르지 않습니다."));
    QString copy;
    bool cancelled = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        const orders::DemoOrder *o = gen.order(req.value(0));
        cancelled = o && o->status == QLatin1String("4002");
        if (cancelled)
            copy = gen.copyOrder(req.value(0), false);
    });
    if (!cancelled)
        return Reply::result(QStringLiteral("0"), QStringLiteral("취소된 주문이 아닙니다."));
    if (copy.isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
    data.appendRow(orders::tOrderSources, {copy, req.value(0)});
    return Reply::result(QStringLiteral("1"), QStringLiteral("접수번호 : ") + copy);
}

Reply recalc(const Request &req, Dataset &data)
{
    if (req.values.size() != 4)
        return Reply::result(QStringLiteral("0"), QStringLiteral("요청 값이 올바르지 않습니다."));
    bool completed = false;
    orders::withOrderGenerator(data,
                               [&](orders::OrderGenerator &gen) { completed = gen.setSettled(req.value(0), true); });
    if (!completed)
        return Reply::result(QStringLiteral("0"), QStringLiteral("완료된 주문이 아닙니다."));
    return Reply::result(QStringLiteral("1"));
}

} // namespace

} // namespace kvts::intakestatus

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(intakestatus, {"CS01_28_V01", kvts::ProcedureKind::Write}, // modify and settle again
                     {"CS01_30_V01", kvts::ProcedureKind::Write})               // order copy

KVTS_PROCEDURE_SET(intakestatus)
{
    server.addProcedure(QStringLiteral("CS01_30_V01"), QStringLiteral("ADM1"), &kvts::intakestatus::retake);
    server.addProcedure(QStringLiteral("CS01_28_V01"), QStringLiteral("ADM1"), &kvts::intakestatus::recalc);
}

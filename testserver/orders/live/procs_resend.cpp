#include "procs_resend.h"

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"

namespace kvts::resend {

namespace {

// Where the rider code and the confirmation flag stand: "order│user│kind│rider││flag│" for
// "CS01_18_V03" and "CS01_46_V01", "order│user│rider│flag│machine│" for "CS01_66_V01".
struct AssignValues
{
    QString ordNo, rider, flag;
};

AssignValues valuesOf(const Request &req)
{
    if (req.procedure == QLatin1String("CS01_66_V01"))
        return {req.value(0), req.value(2), req.value(3)};
    return {req.value(0), req.value(3), req.values.isEmpty() ? QString() : req.values.constLast()};
}

QString ruleOf(const QString &ordNo, Dataset &data)
{
    return data.locked([&]() -> QString {
        if (const auto rule = data.findRow(tRules, 0, ordNo))
            return rule->value(1);
        const QStringList asked = data.value(kAskValue).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return asked.contains(ordNo) ? QStringLiteral("ASK") : QString();
    });
}

} // namespace

Reply assignOrder(const Request &req, Dataset &data)
{
    const AssignValues v = valuesOf(req);
    const QString kind = ruleOf(v.ordNo, data);
    const bool asks = kind == QLatin1String("ASK") || kind == QLatin1String("REFUSE");
    if (asks && v.flag != QLatin1String("2"))
        return Reply::result(QStringLiteral("5"), askText);
    if (kind == QLatin1String("REFUSE"))
        return Reply::result(QStringLiteral("3"), refuseText);
    bool known = false, assigned = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        known = gen.order(v.ordNo) != nullptr;
        assigned = known && gen.assign(v.ordNo, v.rider);
    });
    // An order of the generator must really be assignable; a scripted order (one with a rule the
    // generator does not know) is taken as it is.
    if (known ? !assigned : kind.isEmpty())
        return Reply::result(QStringLiteral("3"), unknownText);
    data.appendRow(tAssignments, {req.procedure, v.ordNo, v.rider, v.flag});
    return Reply::result(QStringLiteral("1"), QStringLiteral("배차 처리되었습니다."));
}

} // namespace kvts::resend

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(resend, {"CS01_18_V03", kvts::ProcedureKind::Write}, // rider assignment
                     {"CS01_66_V01", kvts::ProcedureKind::Write}) // rider assignment asking the rider's confirmation

KVTS_PROCEDURE_SET(resend)
{
    using namespace kvts::resend;
    server.data().setRows(tRules, {{QStringLiteral("R0001"), QStringLiteral("ASK")},
                                   {QStringLiteral("R0002"), QStringLiteral("REFUSE")}});
    server.addProcedure(QStringLiteral("CS01_18_V03"), QString(), &assignOrder);
    server.addProcedure(QStringLiteral("CS01_46_V01"), QString(), &assignOrder);
    server.addProcedure(QStringLiteral("CS01_66_V01"), QString(), &assignOrder);
}

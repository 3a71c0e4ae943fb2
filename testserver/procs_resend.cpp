/*
 * Decides rider assignments for two procedures with one handler, which looks up a rule by order
 * number and then asks back, refuses or records. Nothing is kept between the question and the
 * resend; the flag alone tells them apart.
 */
#include "procs_resend.h"

#include "procedureset.h"

namespace kvts::resend {

namespace {

// The confirmation flag is the last value; the rider code stands before the empty value for
// "CS01_18_V03" ("order│user│kind│rider││flag│") and is value 2 for "CS01_46_V01".
Reply assign(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString ordNo = req.value(0);
        // A request without values gets an empty flag, which counts as unconfirmed.
        const QString flag = req.values.isEmpty() ? QString() : req.values.constLast();
        const QString rider = req.procedure == QLatin1String("CS01_18_V03") ? req.value(3) : req.value(2);
        const auto rule = data.findRow(tRules, 0, ordNo);
        const QString kind = rule ? rule->value(1) : QString();
        // This must precede the refusal, since a refused order is asked about too: R0002 gets "5"
        // with flag "1" and "3" with flag "2".
        if (!kind.isEmpty() && flag != QLatin1String("2"))
            return Reply::result(QStringLiteral("5"), askText);
        if (kind == QLatin1String("REFUSE"))
            return Reply::result(QStringLiteral("3"), refuseText);
        data.appendRow(tAssignments, {req.procedure, ordNo, rider, flag});
        return Reply::result(QStringLiteral("1"), QStringLiteral("배차 처리되었습니다."));
    });
}

} // namespace

} // namespace kvts::resend

KVTS_PROCEDURE_SET(resend)
{
    using namespace kvts::resend;
    server.data().setRows(tRules, {{QStringLiteral("R0001"), QStringLiteral("ASK")},
                                   {QStringLiteral("R0002"), QStringLiteral("REFUSE")}});
    server.addProcedure(QStringLiteral("CS01_18_V03"), QString(), &assign);
    server.addProcedure(QStringLiteral("CS01_46_V01"), QString(), &assign);
}

// The rider-call popup: "CS07_38_V01" (ADM3) with the user kind, rider code, head office, branch and store.
// OUT_ROW1 holds the rider's name, branch name and phone from "ref_riders"; OUT_ROW2 today's dispatch counts
// (assigned, departed, completed) from "rider_call_counts" (WK_CODE and the three counts) when a row is
// there, else zeros. An unknown rider gets empty row sets.

#include "procedurekinds.h"
#include "procedureset.h"

namespace {

kvts::Reply riderCall(const kvts::Request &req, kvts::Dataset &data)
{
    const QString wk = req.value(1);
    const QString t = QStringLiteral("ref_riders");
    const int code = data.column(t, QStringLiteral("WK_CODE"));
    const int name = data.column(t, QStringLiteral("WK_NAME"));
    const int branch = data.column(t, QStringLiteral("BR_NAME"));
    const int tel = data.column(t, QStringLiteral("WK_TEL"));
    QList<QStringList> rider;
    for (const kvts::Dataset::Row &r : data.rows(t))
        if (code >= 0 && r.value(code) == wk)
            rider << QStringList{r.value(name), r.value(branch), r.value(tel)};
    QList<QStringList> counts;
    if (!rider.isEmpty()) {
        counts << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        for (const kvts::Dataset::Row &r : data.rows(QStringLiteral("rider_call_counts")))
            if (r.value(0) == wk)
                counts[0] = QStringList{r.value(1), r.value(2), r.value(3)};
    }
    QJsonObject page = kvts::result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), kvts::textRows(rider));
    page.insert(QStringLiteral("OUT_ROW2"), kvts::textRows(counts));
    return kvts::Reply::single(page);
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(ridercall, {"CS07_38_V01", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(ridercall)
{
    server.addProcedure(QStringLiteral("CS07_38_V01"), QStringLiteral("ADM3"), &riderCall);
}

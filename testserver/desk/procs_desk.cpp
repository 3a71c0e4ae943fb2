// The desk's procedures: the delivery groups of the main window's frame. The full load ("CS09_04_V01")
// and the single load ("CS09_03_V01") answer rows of one layout, the information poll ("CS00_00_V01")
// rows of another with the live counts, a stamp and the poll intervals. The counts of requested,
// dispatched and picked-up orders are those of the live orders (procs_orders.h) of the group's delivery
// type at the time of the poll, so the ticker moves with the board.
//
// Tables (a test may replace them):
//   desk_dvry_grp   one row per delivery group in the full layout (34 columns; column 0 the type code).
//                   Seeded on first use from the delivery types of ref_br.
// Values: DESK_DVRY_TICKS and DESK_MSG_TICKS (the intervals OUT_ROW2 hands back, default "10" and "5"),
// DESK_DVRY_STAMP (the stamp of the information reply, default "1").

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"
#include "reference_seed.h"
#include "serverreply.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace kvts::desk {

namespace {

const QString tGroups = QStringLiteral("desk_dvry_grp");
const QString kSep = QStringLiteral("\u2502");

Dataset::Row groupRow(const QString &code, int n)
{
    Dataset::Row r(34);
    r[0] = code;
    r[1] = QStringLiteral("Y");
    r[2] = QString::number(500 * (n + 1));
    r[3] = QStringLiteral("2200");
    r[4] = QStringLiteral("0600");
    r[5] = QStringLiteral("1");
    r[6] = QStringLiteral("배송그룹 ") + code;
    r[7] = QString::number(10 + n);
    r[8] = QStringLiteral("N");
    r[9] = QStringLiteral("0600");
    r[10] = QStringLiteral("2200");
    r[11] = QStringLiteral("20");
    r[30] = QStringLiteral("22:00~06:00");
    r[31] = QStringLiteral("1");
    r[32] = QStringLiteral("N");
    r[33] = QStringLiteral("1");
    return r;
}

// Called with the data locked.
void ensureSeeded(Dataset &data)
{
    if (!data.rows(tGroups).isEmpty())
        return;
    const int typeAt = data.column(reference::tBr, QStringLiteral("DVRY_TYPE_CD"));
    QStringList codes;
    if (typeAt >= 0)
        for (const Dataset::Row &br : data.rows(reference::tBr))
            if (!br.value(typeAt).isEmpty() && !codes.contains(br.value(typeAt)))
                codes << br.value(typeAt);
    if (codes.isEmpty())
        codes << QStringLiteral("D001");
    codes.sort();
    QList<Dataset::Row> rows;
    for (int i = 0; i < codes.size(); ++i)
        rows << groupRow(codes.at(i), i);
    data.setRows(tGroups, rows);
}

QJsonArray textRows(const QList<QStringList> &rows)
{
    QJsonArray out;
    for (const QStringList &r : rows)
        out.append(QString(r.join(kSep) + kSep));
    return out;
}

Reply rowsReply(const QList<QStringList> &rows, const QJsonObject &extra = {})
{
    QJsonObject page = result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), textRows(rows));
    for (auto it = extra.begin(); it != extra.end(); ++it)
        page.insert(it.key(), it.value());
    return Reply::pages({page});
}

// The live orders of a delivery type by status: requested (2001), dispatched (3001), picked up (3003).
struct LiveCounts
{
    int requested = 0, assigned = 0, departed = 0;
};

QHash<QString, LiveCounts> liveCounts(Dataset &data)
{
    QHash<QString, LiveCounts> counts;
    orders::withOrderGenerator(data, [&counts](orders::OrderGenerator &gen) {
        for (const orders::DemoOrder *o : gen.live(QString())) {
            // A store without its own type carries the generic "01", as the order lists say.
            LiveCounts &c = counts[o->store.dvryType.isEmpty() ? QStringLiteral("01") : o->store.dvryType];
            if (o->status == QLatin1String("2001"))
                ++c.requested;
            else if (o->status == QLatin1String("3001"))
                ++c.assigned;
            else if (o->status == QLatin1String("3003"))
                ++c.departed;
        }
    });
    return counts;
}

// The information layout of a group: the full layout's values moved to their columns, plus the counts.
QStringList infoRow(const Dataset::Row &g, int n, const LiveCounts &live)
{
    QStringList r(40);
    r[0] = g.value(0);
    for (int i = 1; i <= 5; ++i)
        r[i] = g.value(i);
    r[6] = QString::number(live.assigned);
    r[7] = QString::number(live.departed);
    r[8] = QString::number(5 + n); // riders at work
    for (int i = 6; i <= 11; ++i)
        r[i + 3] = g.value(i);
    r[15] = QString::number(live.requested);
    for (int i = 12; i <= 24; ++i)
        r[i + 4] = g.value(i);
    r[34] = QString::number(1);
    r[35] = QString::number(1);
    r[36] = QString::number(2);
    r[37] = g.value(30);
    r[39] = g.value(33);
    return r;
}

Reply fullLoad(const Request &, Dataset &data)
{
    return data.locked([&] {
        ensureSeeded(data);
        return rowsReply(data.rows(tGroups));
    });
}

Reply singleLoad(const Request &req, Dataset &data)
{
    return data.locked([&] {
        ensureSeeded(data);
        QList<QStringList> rows;
        if (auto g = data.findRow(tGroups, 0, req.value(0)))
            rows << *g;
        return rowsReply(rows);
    });
}

Reply infoLoad(const Request &req, Dataset &data)
{
    // Read before the data's lock: the order procedures take their own lock first.
    const QHash<QString, LiveCounts> live = liveCounts(data);
    return data.locked([&] {
        ensureSeeded(data);
        const QStringList asked = req.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<QStringList> rows;
        int n = 0;
        for (const Dataset::Row &g : data.rows(tGroups)) {
            if (asked.contains(g.value(0)))
                rows << infoRow(g, n, live.value(g.value(0)));
            ++n;
        }
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_VAL"), data.value(QStringLiteral("DESK_DVRY_STAMP"), QStringLiteral("1")));
        extra.insert(QStringLiteral("OUT_ROW2"),
                     textRows({{data.value(QStringLiteral("DESK_DVRY_TICKS"), QStringLiteral("10")),
                                data.value(QStringLiteral("DESK_MSG_TICKS"), QStringLiteral("5"))}}));
        return rowsReply(rows, extra);
    });
}

} // namespace

void install(TestServer &server)
{
    server.addProcedure(QStringLiteral("CS09_04_V01"), {}, fullLoad);
    server.addProcedure(QStringLiteral("CS09_03_V01"), {}, singleLoad);
    server.addProcedure(QStringLiteral("CS00_00_V01"), {}, infoLoad);
}

} // namespace kvts::desk

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(desk, {"CS00_00_V01", kvts::ProcedureKind::Read}, {"CS09_03_V01", kvts::ProcedureKind::Read},
                     {"CS09_04_V01", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(desk)
{
    kvts::desk::install(server);
}

// The reference lists loaded after login: codes, head offices and branches, delivery types, stores, goods
// groups and one store's goods, answered from the demo organisation of reference_seed.h. Long lists come
// in pages (kind "2" frames, then a last kind "1"), in the row form each list uses: "│"-joined texts for
// codes, stores and goods, "C_n" objects for head offices, branches, delivery types and goods groups.
//
// What a user sees follows the request's first four values (user type, head office, branch, store): a
// call-centre agent (kind '1') everything, a head office (kind '7') its own organisation, a branch its own
// branch; a store code in the fourth value narrows the store list to that store.
//
//   demoagent / demo1234!  call-centre agent (kind '1')
//   demohq    / demo1234!  head office (kind '7')
//   demohub   / demo1234!  branch user who also works the hubs (kind '5', same-day legs)

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_goods.h"
#include "reference_seed.h"

#include <QSet>

#include <functional>

namespace kvts::reference {

namespace {

constexpr int kPageRows = 250;

// Text rows as the server writes them: every value followed by the separator.
QJsonArray terminatedRows(const QList<Dataset::Row> &rows)
{
    QJsonArray out;
    for (const Dataset::Row &r : rows)
        out.append(QString(r.join(kSep) + kSep));
    return out;
}

struct Viewer
{
    QChar kind;
    QString hd, br, st;
    static Viewer of(const Request &req)
    {
        const QString type = req.value(0);
        return {type.isEmpty() ? QChar() : type.at(0), req.value(1), req.value(2), req.value(3)};
    }
    bool all() const { return kind == QLatin1Char('1'); }
    bool seesHd(const QString &code) const { return all() || code == hd; }
    bool seesBranch(const QString &hdCode, const QString &brCode) const
    {
        if (all())
            return true;
        if (kind == QLatin1Char('7'))
            return hdCode == hd;
        return brCode == br;
    }
};

Reply paged(const QList<Dataset::Row> &rows, bool asObjects, int pageRows = kPageRows,
            const std::function<void(QJsonObject &, int from, int to)> &extra = {})
{
    QList<QJsonObject> pages;
    for (int from = 0; from < rows.size() || pages.isEmpty(); from += pageRows) {
        const QList<Dataset::Row> part = rows.mid(from, pageRows);
        QJsonObject p = result(QStringLiteral("1"));
        p.insert(QStringLiteral("OUT_ROW1"), asObjects ? objectRows(part) : terminatedRows(part));
        if (extra)
            extra(p, from, from + int(part.size()));
        pages << p;
        if (rows.isEmpty())
            break;
    }
    return Reply::pages(pages);
}

QSet<QString> visibleStores(const Dataset &data, const Viewer &v)
{
    QSet<QString> codes;
    for (const Dataset::Row &r : data.rows(tStores)) {
        if (!v.st.isEmpty() ? r.value(S_ST_CODE) == v.st : v.seesBranch(r.value(S_HD_CODE), r.value(S_BR_CODE)))
            codes.insert(r.value(S_ST_CODE));
    }
    return codes;
}

QList<Dataset::Row> rowsOfStores(const Dataset &data, const QString &table, const QSet<QString> &stores)
{
    QList<Dataset::Row> out;
    for (const Dataset::Row &r : data.rows(table))
        if (stores.contains(r.value(0)))
            out << r;
    return out;
}

Reply codes(const Request &, Dataset &data)
{
    // The order paths and POS kinds come through their own group procedure, which the console appends to
    // the common codes: here they would be listed twice.
    QList<Dataset::Row> rows;
    for (const Dataset::Row &r : data.rows(tCodes))
        if (r.value(0) != QLatin1String("O3") && r.value(0) != QLatin1String("PT"))
            rows << r.mid(0, 11);
    return paged(rows, false);
}

Reply codeGroup(const Request &req, Dataset &data)
{
    return paged(data.findRows(tCodes, 0, req.value(0)), false);
}

Reply headOffices(const Request &req, Dataset &data)
{
    const Viewer v = Viewer::of(req);
    QList<Dataset::Row> rows;
    for (const Dataset::Row &r : data.rows(tHd))
        if (v.seesHd(r.value(0)))
            rows << r;
    return paged(rows, true);
}

Reply branches(const Request &req, Dataset &data)
{
    const Viewer v = Viewer::of(req);
    QList<Dataset::Row> rows;
    for (const Dataset::Row &r : data.rows(tBr))
        if (v.seesBranch(r.value(9), r.value(0)))
            rows << r;
    return paged(rows, true);
}

Reply deliveryTypes(const Request &req, Dataset &data)
{
    return data.locked([&] { return paged(rowsOfStores(data, tDvryOut, visibleStores(data, Viewer::of(req))), true); });
}

Reply stores(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QSet<QString> seen = visibleStores(data, Viewer::of(req));
        QList<Dataset::Row> rows;
        for (const Dataset::Row &r : data.rows(tStores))
            if (seen.contains(r.value(S_ST_CODE)))
                rows << r;
        return paged(rows, false);
    });
}

Reply goodsGroups(const Request &req, Dataset &data)
{
    return data.locked(
        [&] { return paged(rowsOfStores(data, tGoodsGrp, visibleStores(data, Viewer::of(req))), true, 500); });
}

// One store's goods: OUT_ROW1 the goods, OUT_ROW2 each goods item as a member of group 1 or 2, OUT_ROW3
// the options and add-ons of the goods on the page.
// A request with a sync stamp gets no rows (nothing changed since).
Reply storeGoods(const Request &req, Dataset &data)
{
    const QString st = req.value(0);
    const QList<Dataset::Row> rows = req.value(1).isEmpty() ? data.findRows(tGoods, 0, st) : QList<Dataset::Row>{};
    return paged(rows, false, 2000, [&](QJsonObject &p, int from, int to) {
        p.insert(QStringLiteral("OUT_VAL"), QStringLiteral("20260101000000"));
        // The goods items, then the same goods as members of the store's first group.
        QList<Dataset::Row> items, members, options;
        for (int i = from; i < to; ++i) {
            items << rows.at(i);
            const Dataset::Row &g = rows.at(i);
            options << kvts::goods::optionRows(data, g.value(0), g.value(1));
            Dataset::Row m(39);
            m[0] = g.value(0);
            // The first six goods belong to group 1, the others to group 2.
            m[1] = g.value(1).toInt() <= 6 ? QStringLiteral("1") : QStringLiteral("2");
            for (int c = 1; c < 38; ++c)
                m[c + 1] = g.value(c);
            members << m;
        }
        p.insert(QStringLiteral("OUT_ROW1"), terminatedRows(items));
        p.insert(QStringLiteral("OUT_ROW2"),
                 terminatedRows(kvts::goods::memberRows(data, st, items, [&] { return members; })));
        p.insert(QStringLiteral("OUT_ROW3"), terminatedRows(options));
    });
}

} // namespace

} // namespace kvts::reference

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(reference, {"CS00_01_V02", kvts::ProcedureKind::Read}, {"CS00_02_V01", kvts::ProcedureKind::Read},
                     {"CS00_03_V01", kvts::ProcedureKind::Read}, {"CS00_04_V02", kvts::ProcedureKind::Read},
                     {"CS00_05_V01", kvts::ProcedureKind::Read}, {"CS00_06_V04", kvts::ProcedureKind::Read},
                     {"CS00_08_V01", kvts::ProcedureKind::Read},
                     {"CS00_13_V04", kvts::ProcedureKind::Read}, // no handler here; a read the console may send
                     {"CS00_17_V02", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(reference)
{
    using namespace kvts::reference;
    Sizes sizes;
    sizes.scale = server.scale();
    seedOrganisation(server.data(), sizes);
    seedSameDayStore(server.data());
    seedUsers(server.data());
    server.addProcedure(QStringLiteral("CS00_01_V02"), {}, codes);
    server.addProcedure(QStringLiteral("CS00_17_V02"), {}, codeGroup);
    server.addProcedure(QStringLiteral("CS00_02_V01"), {}, headOffices);
    server.addProcedure(QStringLiteral("CS00_03_V01"), {}, branches);
    server.addProcedure(QStringLiteral("CS00_08_V01"), {}, deliveryTypes);
    server.addProcedure(QStringLiteral("CS00_04_V02"), {}, stores);
    server.addProcedure(QStringLiteral("CS00_05_V01"), {}, goodsGroups);
    server.addProcedure(QStringLiteral("CS00_06_V04"), {}, storeGoods);
}

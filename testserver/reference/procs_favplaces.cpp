// The frequent places of the stores ("CS00_07_V05"): the place groups (OUT_ROW1) and the places
// (OUT_ROW2) of one store, in one page, as "│"-terminated texts whose value 0 is the store code.
//
// Tables (a test may replace either):
//   ref_fav_grp    C_0 store, C_1 group number, C_2 name, C_3 status, C_4 display order
//   ref_fav_place  C_0 store, C_1 group number, C_2 place number, C_3 name, C_4 province, C_5 district,
//                  C_6 legal dong, C_7 lot-number address, C_8 road-name address, C_9 administrative dong,
//                  C_10 road name, C_11 building name, C_12 lot number, C_13 building number,
//                  C_14 latitude, C_15 longitude, C_16 display order
// Rows whose store is "*" serve every store that has no rows of its own in either table (the demo's places lie around
// the demo stores in 역삼동; one lies in 수원 and one in 세종, beyond the usual search radius).

#include "procedurekinds.h"
#include "procedureset.h"
#include "serverreply.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kvts::favplaces {

namespace {

const QString tGroups = QStringLiteral("ref_fav_grp");
const QString tPlaces = QStringLiteral("ref_fav_place");
const QString kAny = QStringLiteral("*");

Dataset::Row row(std::initializer_list<const char *> values)
{
    Dataset::Row r;
    for (const char *v : values)
        r << QString::fromUtf8(v);
    return r;
}

void seed(Dataset &data)
{
    data.setRows(tGroups, {row({"*", "1", "단골", "1", "1"}), row({"*", "2", "관공서", "1", "2"})});
    data.setRows(
        tPlaces,
        {row({"*", "1", "1001", "데모파이낸스타워", "서울특별시", "강남구", "역삼동", "서울 강남구 역삼동 737",
              "서울 강남구 테헤란로 152", "역삼1동", "테헤란로", "데모파이낸스타워", "737", "152", "37.500060",
              "127.036400", "1"}),
         row({"*", "1", "1002", "역삼데모빌딩", "서울특별시", "강남구", "역삼동", "서울 강남구 역삼동 648",
              "서울 강남구 논현로 508", "역삼2동", "논현로", "데모빌딩", "648", "508", "37.503400", "127.036900", "2"}),
         row({"*", "2", "1003", "데모시청", "경기도", "수원시", "인계동", "경기 수원시 인계동 1111",
              "경기 수원시 효원로 241", "인계동", "효원로", "데모시청", "1111", "241", "37.263600", "127.028600", "1"}),
         row({"*", "0", "1004", "데모청사", "세종특별자치시", "", "보람동", "세종 보람동 651", "세종 한누리대로 2130",
              "보람동", "한누리대로", "데모청사", "651", "2130", "36.480000", "127.289000", "1"})});
}

QJsonArray texts(const QList<Dataset::Row> &rows, const QString &store)
{
    QJsonArray out;
    for (Dataset::Row r : rows) {
        if (!r.isEmpty())
            r[0] = store;
        out.append(QString(r.join(kSep) + kSep));
    }
    return out;
}

// A store with rows of its own in either table (it changed its places) is served only its own rows.
QList<Dataset::Row> rowsOf(const Dataset &data, const QString &table, const QString &store)
{
    const bool owns = !data.findRows(tGroups, 0, store).isEmpty() || !data.findRows(tPlaces, 0, store).isEmpty();
    return data.findRows(table, 0, owns ? store : kAny);
}

Reply places(const Request &req, Dataset &data)
{
    const QString store = req.value(0);
    QJsonObject page = result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), texts(rowsOf(data, tGroups, store), store));
    page.insert(QStringLiteral("OUT_ROW2"), texts(rowsOf(data, tPlaces, store), store));
    page.insert(QStringLiteral("OUT_ROW3"), QJsonArray());
    return Reply::pages({page});
}

} // namespace

} // namespace kvts::favplaces

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(favplaces, {"CS00_07_V05", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(favplaces)
{
    kvts::favplaces::seed(server.data());
    server.addProcedure(QStringLiteral("CS00_07_V05"), {}, kvts::favplaces::places);
}

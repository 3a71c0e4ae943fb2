// Writes to the stores' frequent places, served back by "CS00_07_V05" (procs_favplaces.cpp):
//   "CS08_07_V01" (ADM1, paged) saves one group (store, user, name, number, "1" keep / "0" delete,
//                 position); an empty number makes a group whose number comes back in OUT_VAL. A name
//                 equal to the value GRP_REFUSE_NAME is refused with "-1".
//   "CS08_08_V01" (CMM1) the places of a group, six values a row (store, user, group, first-row flag,
//                 place number, position); a first row flagged "0" replaces the group's places; an empty
//                 number ("ONLY_DELETE") adds nothing. A place's fields come from the store's own rows,
//                 the shared "*" rows or the demo address names.
//   "CS08_09_V01" (CMM1) removes places, four values a row (store, user, group, place number).
//   "CS08_10_V01" (ADM1) removes every place of a store (store, user); the groups stay.
// A store served from the shared "*" rows gets its own copy of them on its first write.

#include "demoaddresses.h"
#include "procedurekinds.h"
#include "procedureset.h"

namespace kvts::storeplaces {

namespace {

const QString tGroups = QStringLiteral("ref_fav_grp");
const QString tPlaces = QStringLiteral("ref_fav_place");
const QString kAny = QStringLiteral("*");

// Makes the store's own rows from the shared ones before its first change.
void ownCopy(Dataset &data, const QString &store)
{
    if (!data.findRows(tGroups, 0, store).isEmpty() || !data.findRows(tPlaces, 0, store).isEmpty())
        return;
    for (Dataset::Row r : data.findRows(tGroups, 0, kAny)) {
        r[0] = store;
        data.appendRow(tGroups, r);
    }
    for (Dataset::Row r : data.findRows(tPlaces, 0, kAny)) {
        r[0] = store;
        data.appendRow(tPlaces, r);
    }
}

// A place row of the table for number, or nothing when no source knows it.
std::optional<Dataset::Row> placeFields(const Dataset &data, const QString &store, const QString &number)
{
    for (const QString &owner : {store, kAny})
        for (const Dataset::Row &r : data.findRows(tPlaces, 0, owner))
            if (r.value(2) == number)
                return r;
    QList<demoaddr::Line> lines = demoaddr::allFileLines();
    lines << demoaddr::newerLines();
    for (const demoaddr::Line &l : lines) {
        if (l.value(0) != number)
            continue;
        return Dataset::Row{store,      QString(),  number,      l.value(15), l.value(3), l.value(4),
                            l.value(5), l.value(6), l.value(7),  l.value(8),  QString(),  l.value(10),
                            QString(),  QString(),  l.value(13), l.value(14), QString()};
    }
    return std::nullopt;
}

Reply saveGroup(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString store = req.value(0), name = req.value(2), number = req.value(3), keep = req.value(4);
        const QString position = QString::number(req.value(5).toInt() + 1);
        if (store.isEmpty() || name.trimmed().isEmpty())
            return Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 요청입니다."));
        if (!data.value(QStringLiteral("GRP_REFUSE_NAME")).isEmpty() &&
            data.value(QStringLiteral("GRP_REFUSE_NAME")) == name)
            return Reply::result(QStringLiteral("-1"), QStringLiteral("사용할 수 없는 그룹명입니다."));
        ownCopy(data, store);
        const QString status = keep == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
        if (number.isEmpty()) {
            const QString no = QString::number(data.nextNumber(QStringLiteral("FAV_GRP_NO"), 100));
            data.appendRow(tGroups, {store, no, name, status, position});
            return Reply::result(QStringLiteral("1"), QStringLiteral("등록되었습니다."), no);
        }
        int found = 0;
        QList<Dataset::Row> rows = data.rows(tGroups);
        for (Dataset::Row &r : rows)
            if (r.value(0) == store && r.value(1) == number) {
                r[2] = name;
                r[3] = status;
                r[4] = position;
                ++found;
            }
        if (!found)
            return Reply::result(QStringLiteral("-2"), QStringLiteral("그룹이 없습니다."));
        data.setRows(tGroups, rows);
        return Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."), number);
    });
}

Reply saveGroupPlaces(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const int cols = 6;
        for (qsizetype i = 0; i + cols <= req.values.size(); i += cols) {
            const QString store = req.value(int(i)), group = req.value(int(i) + 2), number = req.value(int(i) + 4);
            ownCopy(data, store);
            if (req.value(int(i) + 3) == QLatin1String("0")) {
                QList<Dataset::Row> kept;
                for (const Dataset::Row &r : data.rows(tPlaces))
                    if (!(r.value(0) == store && r.value(1) == group))
                        kept << r;
                data.setRows(tPlaces, kept);
            }
            if (number.isEmpty())
                continue;
            std::optional<Dataset::Row> row = placeFields(data, store, number);
            if (!row)
                return Reply::result(QStringLiteral("-2"), QStringLiteral("주소가 없습니다: ") + number);
            (*row)[0] = store;
            (*row)[1] = group;
            while (row->size() < 17)
                row->append(QString());
            (*row)[16] = QString::number(req.value(int(i) + 5).toInt() + 1);
            data.appendRow(tPlaces, *row);
        }
        return Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."));
    });
}

Reply deletePlaces(const Request &req, Dataset &data)
{
    return data.locked([&] {
        for (qsizetype i = 0; i + 4 <= req.values.size(); i += 4) {
            const QString store = req.value(int(i)), group = req.value(int(i) + 2), number = req.value(int(i) + 3);
            ownCopy(data, store);
            QList<Dataset::Row> kept;
            for (const Dataset::Row &r : data.rows(tPlaces))
                if (!(r.value(0) == store && r.value(1) == group && r.value(2) == number))
                    kept << r;
            data.setRows(tPlaces, kept);
        }
        return Reply::result(QStringLiteral("1"), QStringLiteral("삭제되었습니다."));
    });
}

Reply deleteAllPlaces(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString store = req.value(0);
        ownCopy(data, store);
        data.removeRows(tPlaces, 0, store);
        return Reply::result(QStringLiteral("1"), QStringLiteral("삭제되었습니다."));
    });
}

} // namespace

} // namespace kvts::storeplaces

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(storeplaces, {"CS08_07_V01", kvts::ProcedureKind::Write}, // address group save
                     {"CS08_08_V01", kvts::ProcedureKind::Write},              // address group entries
                     {"CS08_09_V01", kvts::ProcedureKind::Write},              // delete places
                     {"CS08_10_V01", kvts::ProcedureKind::Write})              // delete all places

KVTS_PROCEDURE_SET(storeplaces)
{
    using namespace kvts::storeplaces;
    server.addProcedure(QStringLiteral("CS08_07_V01"), {},
                        kvts::storeplaces::saveGroup); // named in full: unity builds join files
    server.addProcedure(QStringLiteral("CS08_08_V01"), {}, saveGroupPlaces);
    server.addProcedure(QStringLiteral("CS08_09_V01"), {}, deletePlaces);
    server.addProcedure(QStringLiteral("CS08_10_V01"), {}, deleteAllPlaces);
}

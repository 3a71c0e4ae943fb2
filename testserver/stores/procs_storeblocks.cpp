// The delivery blocks of the stores and their points:
//   "CS08_01_V01" (ADM1) the blocks of a store in priority order, deleted ones left out (OUT_ROW1 objects
//                 C_0 number, C_1 name, C_2 store, C_3 status, C_4 price, C_5 position, C_6 price type);
//   "CS08_02_V01" (ADM1) the points of a block in drawing order (C_0 block, C_1 latitude, C_2 longitude);
//   "CS08_06_V01" (ADM1) the points of every block in use of a store, block after block;
//   "CS08_03_V02" (ADM1) saves a block (store, status, number, name, price, price type, user); an empty
//                 number makes a new block whose number comes back in OUT_VAL;
//   "CS08_05_V01" (CMM1) the points of a block, five values a row (first-row flag, block, latitude,
//                 longitude, position); a first row flagged "0" replaces the block's points;
//   "CS08_04_V01" (CMM1) the priority order, three values a row (block, position, user);
//   "CS08_19_V01" (ADM1) the change-done notice (user, store), kept in ST_BLOCK_SYNC.
// Tables: ST_BLOCKS (the columns above), ST_BLOCK_XY (block, position, latitude, longitude). A store's
// blocks are made on its first load: three blocks around the store's position, except for every seventh
// store of "ref_stores" counting from the fourth (index 3, 10, ...), which has none; a store without a
// position (reference::kNoPositionStore) gets its blocks around a default point. A test may set
// ST_BLOCKS_SEEDED_<store> to "1" to keep a store as it is.

#include "procedurekinds.h"
#include "procedureset.h"

#include <QJsonArray>

namespace kvts::storeblocks {

namespace {

const QString tBlocks = QStringLiteral("ST_BLOCKS");
const QString tPoints = QStringLiteral("ST_BLOCK_XY");
const QString tSync = QStringLiteral("ST_BLOCK_SYNC");

enum Col
{
    B_NO,
    B_NAME,
    B_ST,
    B_STATUS,
    B_PRICE,
    B_ORDER,
    B_TYPE
};

bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

void seedStore(Dataset &data, const QString &store)
{
    const QString mark = QStringLiteral("ST_BLOCKS_SEEDED_") + store;
    if (data.value(mark) == QLatin1String("1"))
        return;
    data.setValue(mark, QStringLiteral("1"));
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int lat = data.column(t, QStringLiteral("ST_LAT_Y"));
    const int lng = data.column(t, QStringLiteral("ST_LNG_X"));
    double y = 37.5000, x = 127.0364;
    const QList<Dataset::Row> stores = data.rows(t);
    for (qsizetype i = 0; code >= 0 && i < stores.size(); ++i) {
        if (stores.at(i).value(code) != store)
            continue;
        if (i % 7 == 3)
            return;
        bool okY = false, okX = false;
        const double sy = stores.at(i).value(lat).toDouble(&okY);
        const double sx = stores.at(i).value(lng).toDouble(&okX);
        if (okY && okX) {
            y = sy;
            x = sx;
        }
        break;
    }
    struct Seed
    {
        const char *name;
        const char *price;
        const char *type;
        const char *status;
        double dy, dx, r;
    };
    const Seed seeds[] = {{"기본구역", "0", "1", "1", 0.0, 0.0, 0.010},
                          {"북쪽 할증", "1000", "2", "1", 0.018, 0.0, 0.006},
                          {"동쪽 \"외곽\"", "2500", "2", "2", 0.0, 0.022, 0.006}};
    int order = 0;
    for (const Seed &s : seeds) {
        const QString no = QString::number(data.nextNumber(QStringLiteral("ST_BLOCK_NO"), 101));
        data.appendRow(tBlocks, {no, QString::fromUtf8(s.name), store, QString::fromLatin1(s.status),
                                 QString::fromLatin1(s.price), QString::number(order++), QString::fromLatin1(s.type)});
        const double cy = y + s.dy, cx = x + s.dx;
        const double pts[4][2] = {
            {cy + s.r, cx - s.r}, {cy + s.r, cx + s.r}, {cy - s.r, cx + s.r}, {cy - s.r, cx - s.r}};
        for (int p = 0; p < 4; ++p)
            data.appendRow(tPoints, {no, QString::number(p + 1), QString::number(pts[p][0], 'f', 6),
                                     QString::number(pts[p][1], 'f', 6)});
    }
}

QList<Dataset::Row> blocksOf(Dataset &data, const QString &store)
{
    seedStore(data, store);
    QList<Dataset::Row> rows;
    for (const Dataset::Row &r : data.findRows(tBlocks, B_ST, store))
        if (r.value(B_STATUS) != QLatin1String("0"))
            rows << r;
    std::stable_sort(rows.begin(), rows.end(), [](const Dataset::Row &a, const Dataset::Row &b) {
        return a.value(B_ORDER).toInt() < b.value(B_ORDER).toInt();
    });
    return rows;
}

QList<QStringList> pointsOf(const Dataset &data, const QString &block)
{
    QList<Dataset::Row> rows = data.findRows(tPoints, 0, block);
    std::stable_sort(rows.begin(), rows.end(), [](const Dataset::Row &a, const Dataset::Row &b) {
        return a.value(1).toInt() < b.value(1).toInt();
    });
    QList<QStringList> out;
    for (const Dataset::Row &r : rows)
        out << QStringList{block, r.value(2), r.value(3)};
    return out;
}

Reply blocks(const Request &req, Dataset &data)
{
    return data.locked([&] { return pagedRows(objectRows(blocksOf(data, req.value(0))), 3000); });
}

Reply points(const Request &req, Dataset &data)
{
    return data.locked([&] { return pagedRows(objectRows(pointsOf(data, req.value(0))), 3000); });
}

Reply allPoints(const Request &req, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        for (const Dataset::Row &b : blocksOf(data, req.value(0)))
            if (b.value(B_STATUS) == QLatin1String("1"))
                rows << pointsOf(data, b.value(B_NO));
        return pagedRows(objectRows(rows), 3000);
    });
}

Reply save(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString store = req.value(0), status = req.value(1), no = req.value(2), name = req.value(3).trimmed();
        const QString price = req.value(4), type = req.value(5);
        if (store.isEmpty() || name.isEmpty() || !isNumber(price) ||
            (status != QLatin1String("0") && status != QLatin1String("1") && status != QLatin1String("2")))
            return Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 요청입니다."));
        seedStore(data, store);
        if (no.isEmpty()) {
            const QString newNo = QString::number(data.nextNumber(QStringLiteral("ST_BLOCK_NO"), 101));
            int order = 0;
            for (const Dataset::Row &r : data.findRows(tBlocks, B_ST, store))
                order = qMax(order, r.value(B_ORDER).toInt() + 1);
            data.appendRow(tBlocks, {newNo, name, store, status, price, QString::number(order), type});
            return Reply::result(QStringLiteral("1"), QStringLiteral("등록되었습니다."), newNo);
        }
        const int n = data.updateRows(tBlocks, B_NO, no, [&](Dataset::Row &r) {
            if (r.value(B_ST) != store)
                return;
            r[B_NAME] = name;
            r[B_STATUS] = status;
            r[B_PRICE] = price;
            r[B_TYPE] = type;
        });
        if (n == 0)
            return Reply::result(QStringLiteral("-2"), QStringLiteral("블록이 없습니다."));
        return Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."), no);
    });
}

Reply savePoints(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const int cols = 5;
        for (qsizetype i = 0; i + cols <= req.values.size(); i += cols) {
            const QString block = req.value(int(i) + 1);
            if (!data.findRow(tBlocks, B_NO, block))
                return Reply::result(QStringLiteral("-2"), QStringLiteral("블록이 없습니다."));
            if (!isNumber(req.value(int(i) + 2)) || !isNumber(req.value(int(i) + 3)))
                return Reply::result(QStringLiteral("-1"), QStringLiteral("좌표가 잘못되었습니다."));
        }
        for (qsizetype i = 0; i + cols <= req.values.size(); i += cols) {
            const QString block = req.value(int(i) + 1);
            if (req.value(int(i)) == QLatin1String("0"))
                data.removeRows(tPoints, 0, block);
            data.appendRow(tPoints, {block, req.value(int(i) + 4), req.value(int(i) + 2).trimmed(),
                                     req.value(int(i) + 3).trimmed()});
        }
        return Reply::result(QStringLiteral("1"), QStringLiteral("좌표가 저장되었습니다."));
    });
}

Reply priority(const Request &req, Dataset &data)
{
    return data.locked([&] {
        for (qsizetype i = 0; i + 3 <= req.values.size(); i += 3) {
            const QString position = req.value(int(i) + 1);
            data.updateRows(tBlocks, B_NO, req.value(int(i)), [&](Dataset::Row &r) { r[B_ORDER] = position; });
        }
        return Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."));
    });
}

Reply changeDone(const Request &req, Dataset &data)
{
    return data.locked([&] {
        data.appendRow(tSync, {req.value(0), req.value(1)});
        return Reply::result(QStringLiteral("1"));
    });
}

} // namespace

} // namespace kvts::storeblocks

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(storeblocks, {"CS08_01_V01", kvts::ProcedureKind::Read},
                     {"CS08_02_V01", kvts::ProcedureKind::Read}, {"CS08_06_V01", kvts::ProcedureKind::Read},
                     {"CS08_03_V02", kvts::ProcedureKind::Write}, // block save
                     {"CS08_04_V01", kvts::ProcedureKind::Write}, // block priority order
                     {"CS08_05_V01", kvts::ProcedureKind::Write}, // block points
                     {"CS08_19_V01", kvts::ProcedureKind::Write}) // block change done

KVTS_PROCEDURE_SET(storeblocks)
{
    using namespace kvts::storeblocks;
    server.addProcedure(QStringLiteral("CS08_01_V01"), {}, blocks);
    server.addProcedure(QStringLiteral("CS08_02_V01"), {}, points);
    server.addProcedure(QStringLiteral("CS08_06_V01"), {}, allPoints);
    server.addProcedure(QStringLiteral("CS08_03_V02"), {}, save);
    server.addProcedure(QStringLiteral("CS08_05_V01"), {}, savePoints);
    server.addProcedure(QStringLiteral("CS08_04_V01"), {}, priority);
    server.addProcedure(QStringLiteral("CS08_19_V01"), {}, changeDone);
}

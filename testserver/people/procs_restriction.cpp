// Dispatch restrictions of riders towards stores:
//   "CS07_33_V01" (ADM1) a pair's state with the names (OUT_ROW1, one object row) and its history of
//                 changes (OUT_ROW2, object rows); values: rider code, store code;
//   "CS07_35_V01" (ADM1) a new state with its reason; values: user ID, rider code, store code, state
//                 ("0", "1" or "2"), reason. A state outside those, or the value RSTR_REFUSE set to "1",
//                 is refused with "-1".
// The states live in WK_RSTR (rider, store, state) and the changes in WK_RSTR_LOG (number, date, user,
// rider, store, state, reason). Names come from "ref_riders" and "ref_stores" when present.

#include "procedurekinds.h"
#include "procedureset.h"

#include <QDateTime>
#include <QJsonArray>

namespace kvts::restriction {

namespace {

const QString tRestrictState = QStringLiteral("WK_RSTR");
const QString tRestrictLog = QStringLiteral("WK_RSTR_LOG");
const QString kGroupName = QStringLiteral("기본배송그룹");

QString columnOf(const kvts::Dataset &data, const QString &table, const char *keyColumn, const QString &key,
                 const char *valueColumn)
{
    const int k = data.column(table, QString::fromLatin1(keyColumn));
    const int v = data.column(table, QString::fromLatin1(valueColumn));
    if (k < 0 || v < 0)
        return QString();
    if (const auto row = data.findRow(table, k, key))
        return row->value(v);
    return QString();
}

QString pairState(const kvts::Dataset &data, const QString &wk, const QString &st)
{
    for (const kvts::Dataset::Row &r : data.findRows(tRestrictState, 0, wk))
        if (r.value(1) == st)
            return r.value(2);
    return QStringLiteral("0");
}

kvts::Reply load(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        const QString wk = req.value(0);
        const QString st = req.value(1);
        const QString riders = QStringLiteral("ref_riders");
        QString wkName = columnOf(data, riders, "WK_CODE", wk, "WK_NAME");
        if (wkName.isEmpty())
            wkName = wk;
        QString stName = columnOf(data, QStringLiteral("ref_stores"), "ST_CODE", st, "ST_NAME");
        if (stName.isEmpty())
            stName = st;
        const QString brName = columnOf(data, riders, "WK_CODE", wk, "BR_NAME");
        QStringList head(10);
        head[0] = wk;
        head[1] = st;
        head[2] = pairState(data, wk, st);
        head[6] = wkName;
        head[7] = stName;
        head[8] = brName;
        head[9] = kGroupName;
        QList<QStringList> history;
        for (const kvts::Dataset::Row &r : data.rows(tRestrictLog))
            if (r.value(3) == wk && r.value(4) == st)
                history.append({r.value(0), r.value(1), r.value(2), wk, st, r.value(5), r.value(6)});
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({head}));
        payload.insert(QStringLiteral("OUT_ROW2"), kvts::objectRows(history));
        return kvts::Reply::single(payload);
    });
}

kvts::Reply save(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&]() -> kvts::Reply {
        const QString user = req.value(0);
        const QString wk = req.value(1);
        const QString st = req.value(2);
        const QString state = req.value(3);
        if (data.value(QStringLiteral("RSTR_REFUSE")) == QLatin1String("1"))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("변경할 수 없는 배송원입니다."));
        if (wk.isEmpty() || st.isEmpty() ||
            (state != QLatin1String("0") && state != QLatin1String("1") && state != QLatin1String("2")))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 요청입니다."));
        bool found = false;
        QList<kvts::Dataset::Row> rows = data.rows(tRestrictState);
        for (kvts::Dataset::Row &r : rows)
            if (r.value(0) == wk && r.value(1) == st) {
                r[2] = state;
                found = true;
            }
        if (!found)
            rows.append({wk, st, state});
        data.setRows(tRestrictState, rows);
        const QString no = QString::number(data.nextNumber(QStringLiteral("WK_RSTR_LOG_NO")));
        data.appendRow(tRestrictLog, {no, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                      user, wk, st, state, req.value(4)});
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("변경되었습니다."));
    });
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(restriction, {"CS07_33_V01", kvts::ProcedureKind::Read},
                     {"CS07_35_V01", kvts::ProcedureKind::Write}) // dispatch restriction change

KVTS_PROCEDURE_SET(restriction)
{
    server.addProcedure(QStringLiteral("CS07_33_V01"), QString(), &load);
    server.addProcedure(QStringLiteral("CS07_35_V01"), QString(), &save);
}

} // namespace kvts::restriction

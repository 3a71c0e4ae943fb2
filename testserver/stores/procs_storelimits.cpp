// The restriction list of a branch ("CS07_34_V01", ADM1, paged; value: branch code): every rider and
// store pair of WK_RSTR (written by "CS07_35_V01", procs_restriction.cpp) whose store belongs to the
// branch, as OUT_ROW1 objects: C_0 rider, C_1 store, C_2 state, C_3 warnings, C_4 restrictions (counted
// in WK_RSTR_LOG), C_6 delivery group, C_7 rider name, C_8 store name. On the first list of a branch two
// of its riders get a warning and a restriction at its first stores, so the page has rows to show.

#include "procedurekinds.h"
#include "procedureset.h"

#include <QDateTime>

namespace kvts::storelimits {

namespace {

const QString tState = QStringLiteral("WK_RSTR");
const QString tLog = QStringLiteral("WK_RSTR_LOG");

QString named(const Dataset &data, const QString &table, const char *key, const QString &value, const char *column)
{
    const int k = data.column(table, QString::fromLatin1(key));
    const int c = data.column(table, QString::fromLatin1(column));
    if (k < 0 || c < 0)
        return {};
    const auto row = data.findRow(table, k, value);
    return row ? row->value(c) : QString();
}

QStringList codesOfBranch(const Dataset &data, const QString &table, const char *codeColumn, const QString &branch)
{
    const int code = data.column(table, QString::fromLatin1(codeColumn));
    const int br = data.column(table, QStringLiteral("BR_CODE"));
    QStringList out;
    if (code < 0 || br < 0)
        return out;
    for (const Dataset::Row &r : data.rows(table))
        if (r.value(br) == branch)
            out << r.value(code);
    return out;
}

void seedBranch(Dataset &data, const QString &branch)
{
    const QString mark = QStringLiteral("WK_RSTR_SEEDED_") + branch;
    if (data.value(mark) == QLatin1String("1"))
        return;
    data.setValue(mark, QStringLiteral("1"));
    const QStringList riders = codesOfBranch(data, QStringLiteral("ref_riders"), "WK_CODE", branch);
    const QStringList stores = codesOfBranch(data, QStringLiteral("ref_stores"), "ST_CODE", branch);
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int i = 0; i < 2 && i < riders.size() && i < stores.size(); ++i) {
        const QString state = QString::number(i + 1);
        data.appendRow(tState, {riders.at(i), stores.at(i), state});
        const QString no = QString::number(data.nextNumber(QStringLiteral("WK_RSTR_LOG_NO")));
        data.appendRow(
            tLog, {no, when, QStringLiteral("demo"), riders.at(i), stores.at(i), state, QStringLiteral("배차 지연")});
    }
}

Reply list(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString branch = req.value(0);
        seedBranch(data, branch);
        const QStringList stores = codesOfBranch(data, QStringLiteral("ref_stores"), "ST_CODE", branch);
        QList<QStringList> rows;
        for (const Dataset::Row &r : data.rows(tState)) {
            if (!stores.contains(r.value(1)))
                continue;
            int warnings = 0, limits = 0;
            for (const Dataset::Row &l : data.rows(tLog)) {
                if (l.value(3) != r.value(0) || l.value(4) != r.value(1))
                    continue;
                if (l.value(5) == QLatin1String("1"))
                    ++warnings;
                else if (l.value(5) == QLatin1String("2"))
                    ++limits;
            }
            QString wkName = named(data, QStringLiteral("ref_riders"), "WK_CODE", r.value(0), "WK_NAME");
            QString stName = named(data, QStringLiteral("ref_stores"), "ST_CODE", r.value(1), "ST_NAME");
            rows << QStringList{r.value(0),
                                r.value(1),
                                r.value(2),
                                QString::number(warnings),
                                QString::number(limits),
                                QString(),
                                QStringLiteral("기본배송그룹"),
                                wkName.isEmpty() ? r.value(0) : wkName,
                                stName.isEmpty() ? r.value(1) : stName};
        }
        return pagedRows(objectRows(rows), 3000);
    });
}

} // namespace

} // namespace kvts::storelimits

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(storelimits, {"CS07_34_V01", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(storelimits)
{
    server.addProcedure(QStringLiteral("CS07_34_V01"), {}, kvts::storelimits::list);
}

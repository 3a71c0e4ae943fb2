#pragma once
// What the server's journal says about a step of a road: the requests of one procedure sent since a mark,
// the values of the last one and the rows the server answered it with, and the board's live loads.

#include "serverfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace roadjournal {

struct Sent
{
    int count = 0;      // requests of the procedure since the mark
    QStringList values; // the last one's values
    QString itemCount, colCount;
    QList<QStringList> rows; // the rows of "OUT_ROW1" the server answered the last one with
};

// An "OUT_ROW1" item: a "│"-joined text or an object of "C_0", "C_1", ...
inline QStringList rowCells(const QJsonValue &item)
{
    if (item.isString())
        return item.toString().split(QChar(0x2502));
    const QJsonObject o = item.toObject();
    QStringList cells;
    for (int c = 0; o.contains(QStringLiteral("C_%1").arg(c)); ++c)
        cells << o.value(QStringLiteral("C_%1").arg(c)).toVariant().toString();
    return cells;
}

inline Sent sentSince(kv::test::ServerFixture &fx, qsizetype mark, const QString &procedure)
{
    Sent s;
    int sequence = -1;
    const QList<kvts::JournalEntry> journal = fx.journal();
    for (const kvts::JournalEntry &e : journal.mid(mark)) {
        if (e.procedure != procedure)
            continue;
        if (e.isRequest()) {
            ++s.count;
            s.values = e.values;
            s.itemCount = e.itemCount;
            s.colCount = e.colCount;
            s.rows.clear();
            sequence = e.sequence;
        } else if (e.isReply() && e.sequence == sequence) {
            for (const QString &payload : e.payloads)
                for (const QJsonValue &item :
                     QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray())
                    s.rows << rowCells(item);
        }
    }
    return s;
}

// Every request of the procedure since the mark, as its values.
inline QList<QStringList> allSentSince(kv::test::ServerFixture &fx, qsizetype mark, const QString &procedure)
{
    QList<QStringList> out;
    const QList<kvts::JournalEntry> journal = fx.journal();
    for (const kvts::JournalEntry &e : journal.mid(mark))
        if (e.isRequest() && e.procedure == procedure)
            out << e.values;
    return out;
}

// The order board's live loads since the mark.
inline int liveLoadsSince(kv::test::ServerFixture &fx, qsizetype mark)
{
    int n = 0;
    const QList<kvts::JournalEntry> journal = fx.journal();
    for (const kvts::JournalEntry &e : journal.mid(mark))
        n += e.isRequest() && e.procedure == QLatin1String("CS01_01_V07") && e.values.value(5) == QLatin1String("0");
    return n;
}

} // namespace roadjournal

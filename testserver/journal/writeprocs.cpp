#include "writeprocs.h"

#include "procedurekinds.h"
#include "secrets.h"
#include "serverreply.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kvts {

namespace {

// What a write applied a second time with the same values means.
enum class Twice
{
    Duplicate, // the effect is applied again: a duplicate
    Harmless,  // nothing more changes (a confirmation, a removal, a mark, a notice of a change): never one
};

// A write whose repetition is judged otherwise than "every value the same: the same effect again".
struct DuplicateRule
{
    QString code;
    Twice twice = Twice::Duplicate;
    // The positions of the values that name the write's effect; empty: every value. A status change names
    // the order and the status it goes to (the status it comes from, as the console saw it, does not make a
    // second change another one).
    QList<int> keyValues = {};
};

// The writes judged otherwise; every other write is a duplicate when all its values are the same again.
// Which procedures write is declared beside their handlers (procedurekinds.h).
const QList<DuplicateRule> &duplicateRules()
{
    static const QList<DuplicateRule> rules = {
        {QStringLiteral("CS01_19_V01"), Twice::Harmless},          // order confirmation
        {QStringLiteral("CS01_23_V01"), Twice::Harmless},          // delete the order's goods lines
        {QStringLiteral("CS01_42_V01"), Twice::Harmless},          // delete a same-day order's goods lines
        {QStringLiteral("CS01_58_V01"), Twice::Harmless},          // store order goods reset
        {QStringLiteral("CS01_60_V01"), Twice::Harmless},          // store order confirmation
        {QStringLiteral("CS01_11_V03"), Twice::Duplicate, {0, 4}}, // status change
        {QStringLiteral("CS01_34_V01"), Twice::Duplicate, {0, 4}}, // same-day status change
        {QStringLiteral("CS01_63_V01"), Twice::Duplicate, {0, 4}}, // store order status change
        {QStringLiteral("CS05_11_V01"), Twice::Harmless},          // option recount
        {QStringLiteral("CS05_14_V01"), Twice::Harmless},          // upload start and end marks
        {QStringLiteral("CS08_09_V01"), Twice::Harmless},          // delete places
        {QStringLiteral("CS08_10_V01"), Twice::Harmless},          // delete all places
        {QStringLiteral("CS08_19_V01"), Twice::Harmless},          // block change done
    };
    return rules;
}

// The declared procedures of one kind, each once.
QSet<QString> declaredOfKind(ProcedureKind kind)
{
    QSet<QString> out;
    for (const DeclaredProcedure &d : declaredProcedures()) {
        if (d.kind == kind)
            out.insert(d.code);
    }
    return out;
}

const QSet<QString> &writeSet()
{
    static const QSet<QString> set = declaredOfKind(ProcedureKind::Write);
    return set;
}

// Writes whose repetition changes nothing more.
const QSet<QString> &repeatableWrites()
{
    static const QSet<QString> set = [] {
        QSet<QString> out;
        for (const DuplicateRule &r : duplicateRules()) {
            if (r.twice == Twice::Harmless)
                out.insert(r.code);
        }
        return out;
    }();
    return set;
}

// Writes whose effect is named by some of their values, by position.
const QHash<QString, QList<int>> &keyPositions()
{
    static const QHash<QString, QList<int>> positions = [] {
        QHash<QString, QList<int>> out;
        for (const DuplicateRule &r : duplicateRules()) {
            if (!r.keyValues.isEmpty())
                out.insert(r.code, r.keyValues);
        }
        return out;
    }();
    return positions;
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

bool isWriteProcedure(const QString &proc)
{
    return writeSet().contains(proc);
}

QStringList writeProcedures()
{
    return sorted(writeSet());
}

QStringList readProcedures()
{
    return sorted(declaredOfKind(ProcedureKind::Read));
}

QString AppliedWrite::describe() const
{
    return QStringLiteral("#%1 %2/%3 [%4]")
        .arg(sequence)
        .arg(procedure, callType, maskSecretValues(procedure, values).join(kSep));
}

QString duplicateKey(const AppliedWrite &write)
{
    if (repeatableWrites().contains(write.procedure))
        return {};
    // Emptying a bundle group before it is filled again is a removal; adding an order to it is not.
    if (write.procedure == QLatin1String("CS01_55_V01") && write.values.value(0) == QLatin1String("4"))
        return {};
    QStringList parts = {write.procedure, write.callType};
    const auto positions = keyPositions().constFind(write.procedure);
    if (positions != keyPositions().cend()) {
        for (const int i : *positions)
            parts.append(write.values.value(i));
    } else {
        parts.append(write.values);
    }
    // Each part with its length: two writes whose values join alike keep keys of their own.
    QString key;
    for (const QString &part : std::as_const(parts))
        key += QString::number(part.size()) + QLatin1Char(':') + part;
    return key;
}

QString DuplicateWrite::describe() const
{
    return QStringLiteral("%1 applied again as #%2").arg(first.describe()).arg(second.sequence);
}

QList<DuplicateWrite> duplicateWrites(const QList<AppliedWrite> &writes)
{
    QList<DuplicateWrite> out;
    QHash<QString, qsizetype> firstOf; // key -> index of its first write
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const QString key = duplicateKey(writes.at(i));
        if (key.isEmpty())
            continue;
        const auto it = firstOf.constFind(key);
        if (it == firstOf.cend())
            firstOf.insert(key, i);
        else
            out.append({writes.at(*it), writes.at(i)});
    }
    return out;
}

} // namespace kvts

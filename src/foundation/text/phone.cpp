#include "phone.h"

namespace {

// Drops the separators people type into numbers. Both parentheses go: a number written "(031)123-4567"
// has to count as ten digits, not eleven characters with a stray "(".
QString stripSeparators(const QString &number)
{
    QString d;
    d.reserve(number.size());
    for (const QChar c : number) {
        if (c != QLatin1Char('-') && c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char(')'))
            d += c;
    }
    return d;
}

// Slice from 1-based position `from` to `to`, inclusive.
QString part(const QString &d, qsizetype from, qsizetype to)
{
    return d.mid(from - 1, to - from + 1);
}

QString joinGroups(const QString &d, std::initializer_list<qsizetype> sizes)
{
    QString out;
    qsizetype at = 0;
    for (const qsizetype size : sizes) {
        if (!out.isEmpty())
            out += QLatin1Char('-');
        out += d.mid(at, size);
        at += size;
    }
    return out;
}

} // namespace

QString func_FormatTelNo(const QString &number, int mask)
{
    const QString d = stripSeparators(number);
    const qsizetype len = d.size();
    if (len <= 3)
        return d;
    const bool masked = mask == 1 && !d.startsWith(QLatin1String("050"));
    const QString last4 = part(d, len - 3, len);
    switch (len) {
    case 5:
    case 6:
    case 7:
        return masked ? QString(QStringLiteral("****-") + last4) : part(d, 1, len - 4) + QLatin1Char('-') + last4;
    case 8:
        return masked ? QString(QStringLiteral("****-") + last4) : part(d, 1, 4) + QLatin1Char('-') + last4;
    case 9:
        return part(d, 1, 2) + QLatin1Char('-') + (masked ? QStringLiteral("***") : part(d, 3, 5)) + QLatin1Char('-') +
               last4;
    case 10:
        if (d.startsWith(QLatin1String("02")))
            return part(d, 1, 2) + QLatin1Char('-') + (masked ? QStringLiteral("****") : part(d, 3, 6)) +
                   QLatin1Char('-') + last4;
        return part(d, 1, 3) + QLatin1Char('-') + (masked ? QStringLiteral("***") : part(d, 4, 6)) + QLatin1Char('-') +
               last4;
    case 11:
        return part(d, 1, 3) + QLatin1Char('-') + (masked ? QStringLiteral("****") : part(d, 4, 7)) + QLatin1Char('-') +
               last4;
    case 12:
        return part(d, 1, 4) + QLatin1Char('-') + (masked ? QStringLiteral("****") : part(d, 5, 8)) + QLatin1Char('-') +
               last4;
    default:
        return number;
    }
}

QString func_FormatTelNoLong(const QString &number, int mask)
{
    const QString d = stripSeparators(number);
    if (mask == 1)
        return d.left(3) + QStringLiteral("-****-") + d.mid(7);
    switch (d.size()) {
    case 11:
        return joinGroups(d, {3, 4, 4});
    case 12:
        return joinGroups(d, {4, 4, 4});
    case 13:
        return joinGroups(d, {2, 3, 4, 4});
    case 14:
        return joinGroups(d, {2, 4, 4, 4});
    case 15:
        return joinGroups(d, {3, 4, 4, 4});
    case 16:
        return joinGroups(d, {4, 4, 4, 4});
    default:
        return number;
    }
}

QString func_MaskName(const QString &name, int mask)
{
    if (mask == 1 && name.size() == 3)
        return name.left(2) + QLatin1Char('*');
    return name;
}

QString func_RemoveDash(const QString &text)
{
    QString s = text;
    return s.remove(QLatin1Char('-'));
}

QString func_DigitsOnly(const QString &text)
{
    QString d;
    d.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    }
    return d;
}

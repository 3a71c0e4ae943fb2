// The reading of deduction rules shared by every rule grid.

#include "people/deduct/rulerange.h"

namespace kv::people {

// Turns the codes of deduction rules into the names, ranges and charge texts that grids and
// pickers show. The tables are static locals, built on first use and returned by reference, so
// callers may keep the reference but cannot change the entries. Name lookups go through nameIn,
// and the choice between count and fee range rests on isFeeRangeType, so caption and bounds always
// agree.
const QList<QPair<QString, QString>> &deliveryKinds()
{
    static const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("1"), QStringLiteral("내가게")},
        {QStringLiteral("2"), QStringLiteral("타가게")},
        {QStringLiteral("3"), QStringLiteral("세무처리")},
        {QStringLiteral("4"), QStringLiteral("할인가맹점")},
    };
    return kinds;
}

namespace {
QString nameIn(const QList<QPair<QString, QString>> &table, const QString &code)
{
    // The first match wins, and an unknown code falls through to an empty string.
    for (const auto &item : table)
        if (item.first == code)
            return item.second;
    return QString();
}
} // namespace

QString deliveryKindName(const QString &code)
{
    return nameIn(deliveryKinds(), code.trimmed());
}

const QList<QPair<QString, QString>> &groupSettingTypes()
{
    static const QList<QPair<QString, QString>> types = {
        {QStringLiteral("1"), QStringLiteral("당일전체건수별")},
        {QStringLiteral("3"), QStringLiteral("대행료구간별")},
    };
    return types;
}

// Type "2" yields an empty name, though ruleRange still reads such a group by its counts.
QString groupSettingTypeName(const QString &code)
{
    return nameIn(groupSettingTypes(), code.trimmed());
}

bool isFeeRangeType(const QString &groupType)
{
    return groupType.trimmed() == QLatin1String("3");
}

QString ruleRangeCaption(const QString &groupType)
{
    return isFeeRangeType(groupType) ? kFeeRangeCaption : kCountRangeCaption;
}

RuleRange ruleRange(const QString &groupType, const QString &countFrom, const QString &countTo, const QString &feeFrom,
                    const QString &feeTo)
{
    if (isFeeRangeType(groupType))
        return {feeFrom, feeTo, kFeeRangeCaption};
    return {countFrom, countTo, kCountRangeCaption};
}

const QList<QPair<QString, QString>> &chargeKinds()
{
    static const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("1"), QStringLiteral("정액")},
        {QStringLiteral("2"), QStringLiteral("정률")},
    };
    return kinds;
}

// The charge is passed on as text, neither parsed nor rounded: "500" of kind "1" gives "500원",
// "10" of kind "2" gives "10%".
QString chargeText(const QString &charge, const QString &chargeKind)
{
    if (chargeKind == QLatin1String("1"))
        return charge + QStringLiteral("원");
    if (chargeKind == QLatin1String("2"))
        return charge + QStringLiteral("%");
    return QString();
}

} // namespace kv::people

#pragma once
// How a deduction rule reads: the one table of the four delivery kinds, the group setting types, the range
// a rule is tiered by (the day's completed count, or the agency fee for a fee-range group) and the charge
// with its unit. Every grid of rules (the deduction-group tab, the assignment window and the person
// editor's delivery settings) reads a rule through these, so the three never disagree.

#include <QList>
#include <QPair>
#include <QString>

namespace kv::people {

// Delivery kinds of a rule: "1" "내가게", "2" "타가게", "3" "세무처리", "4" "할인가맹점".
const QList<QPair<QString, QString>> &deliveryKinds();
// The name of a delivery kind; empty for an unknown code.
QString deliveryKindName(const QString &code);

// Group setting types offered: "1" "당일전체건수별" and "3" "대행료구간별" (type 2 has no name).
const QList<QPair<QString, QString>> &groupSettingTypes();
QString groupSettingTypeName(const QString &code);

// A group of setting type "3" tiers by the agency fee; every other type by the completed count.
bool isFeeRangeType(const QString &groupType);

inline const QString kCountRangeCaption = QStringLiteral("완료건수");
inline const QString kFeeRangeCaption = QStringLiteral("배달대행료");
// The range band of a group type: "배달대행료" for a fee-range group, "완료건수" for any other.
QString ruleRangeCaption(const QString &groupType);

struct RuleRange
{
    QString from, to;
    QString caption; // the range band: "배달대행료" or "완료건수"
};
// The range of a rule row from its count range ("C_2", "C_3") and fee range ("C_4", "C_5").
RuleRange ruleRange(const QString &groupType, const QString &countFrom, const QString &countTo, const QString &feeFrom,
                    const QString &feeTo);

// Charge kinds: "1" "정액" (an amount, "원"), "2" "정률" (a percentage, "%").
const QList<QPair<QString, QString>> &chargeKinds();
// The charge with its unit; empty for any other charge kind.
QString chargeText(const QString &charge, const QString &chargeKind);

} // namespace kv::people

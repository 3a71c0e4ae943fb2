#pragma once
// Deduction-group rules without widgets: which range a rule of a group type shows and under which band
// caption, and a rule row read from a reply. Every rule grid (the deduction-groups tab, the rule editor,
// the person editor's read-only list) takes its range from here, so a group never shows the other range.

#include <QList>
#include <QString>
#include <QStringList>

namespace kv {
class ServerReply;
}

namespace kv::people {

inline const QString kFeeRangeType = QStringLiteral("3");
inline const QString kCountRangeCaption = QStringLiteral("완료건수");
inline const QString kFeeRangeCaption = QStringLiteral("배달대행료");

// The range of one group type: fee groups (type "3") read "C_4" and "C_5" under "배달대행료", every
// other type the completed counts "C_2" and "C_3" under "완료건수".
struct RuleRangeColumns
{
    int from = 2, to = 3;
    QString caption;
};
RuleRangeColumns ruleRangeColumns(const QString &groupType);

// One rule as the rule grids show it.
struct WkGrpRuleRow
{
    QString ruleNo, dvryType, rangeFrom, rangeTo, charge, chargeType, modDate, modUser;
};

// The charge text: the value followed by "원" (kind "1") or "%" (kind "2"); empty for another kind.
QString ruleChargeText(const QString &chargeType, const QString &value);

// Row `row` of OUT_ROW1 read as a rule of the group type.
WkGrpRuleRow ruleFromReply(const ServerReply &reply, int row, const QString &groupType);

} // namespace kv::people

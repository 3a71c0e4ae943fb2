#pragma once
// A deduction-group rule row read from a reply, for the person editor's read-only rule list. Which range a
// rule shows and how its charge reads come from people/deduct/rulerange.h, the one reading every rule grid
// shares, so a group never shows the other range.

#include "people/deduct/rulerange.h"

#include <QString>

namespace kv {
class ServerReply;
}

namespace kv::people {

// One rule as the rule grids show it.
struct WkGrpRuleRow
{
    QString ruleNo, dvryType, rangeFrom, rangeTo, charge, chargeType, modDate, modUser;
};

// Row `row` of OUT_ROW1 read as a rule of the group type: the count range "C_2", "C_3" or, for a fee-range
// group, the fee range "C_4", "C_5"; the charge with its unit.
WkGrpRuleRow ruleFromReply(const ServerReply &reply, int row, const QString &groupType);

} // namespace kv::people

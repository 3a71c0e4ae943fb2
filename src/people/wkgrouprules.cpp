// Deduction-group rule rows of a reply.

#include "people/wkgrouprules.h"

#include "channel/reply.h"

namespace kv::people {

// Turns one reply row into display texts, handing all four range cells to ruleRange, which picks
// the pair to show by the group type.
WkGrpRuleRow ruleFromReply(const ServerReply &reply, int row, const QString &groupType)
{
    const RuleRange range = ruleRange(groupType, reply.rowValue(1, row, 2), reply.rowValue(1, row, 3),
                                      reply.rowValue(1, row, 4), reply.rowValue(1, row, 5));
    WkGrpRuleRow r;
    r.ruleNo = reply.rowValue(1, row, 0);
    r.dvryType = reply.rowValue(1, row, 1);
    r.rangeFrom = range.from;
    r.rangeTo = range.to;
    // Must be set before the charge, because chargeText takes it from the record.
    r.chargeType = reply.rowValue(1, row, 6);
    r.charge = chargeText(reply.rowValue(1, row, 7), r.chargeType);
    r.modDate = reply.rowValue(1, row, 8);
    r.modUser = reply.rowValue(1, row, 9);
    return r;
}

} // namespace kv::people

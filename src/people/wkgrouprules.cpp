// Deduction-group rule ranges and rows.

#include "people/wkgrouprules.h"

#include "channel/reply.h"

namespace kv::people {

RuleRangeColumns ruleRangeColumns(const QString &groupType)
{
    if (groupType == kFeeRangeType)
        return {4, 5, kFeeRangeCaption};
    return {2, 3, kCountRangeCaption};
}

QString ruleChargeText(const QString &chargeType, const QString &value)
{
    if (chargeType == QLatin1String("1"))
        return value + QStringLiteral("원");
    if (chargeType == QLatin1String("2"))
        return value + QStringLiteral("%");
    return QString();
}

WkGrpRuleRow ruleFromReply(const ServerReply &reply, int row, const QString &groupType)
{
    const RuleRangeColumns range = ruleRangeColumns(groupType);
    WkGrpRuleRow r;
    r.ruleNo = reply.rowValue(1, row, 0);
    r.dvryType = reply.rowValue(1, row, 1);
    r.rangeFrom = reply.rowValue(1, row, range.from);
    r.rangeTo = reply.rowValue(1, row, range.to);
    r.chargeType = reply.rowValue(1, row, 6);
    r.charge = ruleChargeText(r.chargeType, reply.rowValue(1, row, 7));
    r.modDate = reply.rowValue(1, row, 8);
    r.modUser = reply.rowValue(1, row, 9);
    return r;
}

} // namespace kv::people

// Grids of deduction groups and rules.

#include "people/deduct/rulegrid.h"

#include "people/deduct/rulerange.h"
#include "people/peoplecommon.h"

namespace kv::people {

// Builds the models behind the group and rule grids and turns loaded records into their rows. Each
// fill replaces all rows between beginBulk and endBulk, giving codes as names and keeping the raw
// codes and numbers in hidden columns. Cells are placed by position, so a column list, the row
// appended for it and the column constants in the header must change together.
kv::TextRowModel *newGroupModel(QObject *parent)
{
    const auto col = [](const char *name, const QString &caption, bool shown) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, false};
    };
    return new kv::TextRowModel(
        {col("PWG_NAME", QStringLiteral("차감그룹명"), true), col("PWG_TYPE", QStringLiteral("설정구분"), true),
         col("PWG_STATUS", QStringLiteral("설정상태"), true), col("PWG_CNT", QStringLiteral("적용수"), true),
         col("PWG_MOD_DATE", QStringLiteral("수정일자"), true), col("PWG_MOD_USER", QStringLiteral("수정자"), true),
         col("PWG_NO", QStringLiteral("그룹No"), false), col("PWG_TYPE_CD", QStringLiteral("설정구분코드"), false)},
        parent);
}

void fillGroups(kv::TextRowModel &model, const QList<DeductGroup> &groups)
{
    model.beginBulk();
    model.clearRows();
    // The type code goes in twice: as a name to read, and raw in column 7, since an unlisted type
    // such as "2" has an empty name. A rider count that cannot be read shows as 0.
    for (const DeductGroup &g : groups)
        model.appendRow({g.name, groupSettingTypeName(g.type), personStatusText(g.status),
                         groupedWhole(double(wholeOf(g.riders).value_or(0))), g.modDate, g.modUser, g.no, g.type});
    model.endBulk();
}

kv::TextRowModel *newRuleModel(QObject *parent)
{
    const auto col = [](const char *name, const QString &caption, bool shown) {
        return kv::GridColumn{QString::fromLatin1(name), caption, shown, false, false};
    };
    return new kv::TextRowModel(
        {col("PWG_RULE_TYPE", QStringLiteral("배달대행구분"), true), col("PWG_RULE_S", QStringLiteral("이상"), true),
         col("PWG_RULE_E", QStringLiteral("이하"), true), col("PWG_RULE_CHARGE", QStringLiteral("수수료"), true),
         col("PWG_RULE_CHARGE_TYPE", QStringLiteral("수수료구분"), false),
         col("PWG_RULE_MOD_DATE", QStringLiteral("수정일시"), true),
         col("PWG_RULE_MOD_USER", QStringLiteral("수정자"), true), col("PWG_RULE_NO", QStringLiteral("기타"), false),
         col("PWG_RULE_KIND", QStringLiteral("구분코드"), false)},
        parent);
}

QString fillRules(kv::TextRowModel &model, const QList<DeductRule> &rules, const QString &groupType)
{
    // Taken with empty bounds before the loop, because the caption depends on the group type alone
    // and must be right even for a group without rules.
    QString caption = ruleRange(groupType, {}, {}, {}, {}).caption;
    model.beginBulk();
    model.clearRows();
    for (const DeductRule &r : rules) {
        // The group's type picks which pair of bounds is shown: with counts 1 to 10 and fees 3000
        // to 4000, type "3" shows 3000 and 4000, type "1" shows 1 and 10.
        const RuleRange range = ruleRange(groupType, r.countFrom, r.countTo, r.feeFrom, r.feeTo);
        model.appendRow({deliveryKindName(r.kind), range.from, range.to, chargeText(r.charge, r.chargeKind),
                         r.chargeKind, r.modDate, r.modUser, r.no, r.kind});
    }
    model.endBulk();
    return caption;
}

} // namespace kv::people

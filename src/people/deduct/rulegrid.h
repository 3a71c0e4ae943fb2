#pragma once
// The grids of deduction groups and rules, shared by the deduction-group tab and the assignment window.

#include "foundation/records/rowmodel.h"
#include "people/deduct/deductions.h"

namespace kv::people {

// "차감그룹명", "설정구분", "설정상태", "적용수", "수정일자", "수정자", hidden "그룹No" and "설정구분코드".
kv::TextRowModel *newGroupModel(QObject *parent);
void fillGroups(kv::TextRowModel &model, const QList<DeductGroup> &groups);
inline constexpr int kGroupNoColumn = 6;
inline constexpr int kGroupTypeColumn = 7;

// "배달대행구분", "이상", "이하", "수수료", hidden "수수료구분", "수정일시", "수정자", hidden "기타" (the
// rule number) and hidden "구분코드"; the range read for the group's setting type.
kv::TextRowModel *newRuleModel(QObject *parent);
// Fills the rules and returns the range band's caption.
QString fillRules(kv::TextRowModel &model, const QList<DeductRule> &rules, const QString &groupType);
inline constexpr int kRuleNoColumn = 7;
inline constexpr int kRuleKindColumn = 8;

} // namespace kv::people

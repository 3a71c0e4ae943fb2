#pragma once
// Riders' deduction groups and their rules, without widgets: the group and rule lists of a branch master
// store ("CS07_28_V01", "CS07_30_V01"), the single-record loads the editors open with, the checks and saves
// of the group editor ("CS07_29_V01") and the rule editor ("CS07_31_V01"), and the assignment of riders to
// a group ("CS07_32_V01", one bulk write of three values per rider). Each save is read as an outcome and
// told once (done, the server's refusal, or unknown); after a done save the editor closes and the list it
// came from is read again. After an unknown one the list is read again before the box, and the editor
// closes only when that read holds the record as typed: otherwise it keeps what the user typed. A list that
// could not be read then is told in the unknown outcome's one box (unknownListUnreadText()).

#include "channel/outcome.h"
#include "people/peopleservices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::people {

inline const QString kGroupsProc = QStringLiteral("CS07_28_V01");
inline const QString kGroupSaveProc = QStringLiteral("CS07_29_V01");
inline const QString kRulesProc = QStringLiteral("CS07_30_V01");
inline const QString kRuleSaveProc = QStringLiteral("CS07_31_V01");
inline const QString kAssignProc = QStringLiteral("CS07_32_V01");
inline const QString kRuleLoadFailed =
    QStringLiteral("정보를 불러오는데 실패했습니다. \r\n검색 후 다시 수정하시기 바랍니다.");
inline const QString kAssignDone = QStringLiteral("정상적으로 처리되었습니다.");
inline const QString kNoGroupChoice = QStringLiteral("00");

struct DeductGroup
{
    QString no, name, modDate, modUser, status, type, riders;
};

struct DeductRule
{
    QString no, kind, countFrom, countTo, feeFrom, feeTo, chargeKind, charge, modDate, modUser, status;
};

// The groups of a store (mode "0"); nothing when no reply came (logged and told).
std::optional<QList<DeductGroup>> loadGroups(PeopleServices &services, const QString &stCode);
// One group's record; nothing when it could not be read.
std::optional<DeductGroup> loadGroupRecord(PeopleServices &services, const QString &stCode, const QString &grpNo);
// The rules of a group (mode "0").
std::optional<QList<DeductRule>> loadRules(PeopleServices &services, const QString &grpNo);
// One rule's record. A rule that cannot be read is told with kRuleLoadFailed and gives nothing, so the
// editor never opens empty over a rule it would then overwrite.
std::optional<DeductRule> loadRuleRecord(PeopleServices &services, const QString &grpNo, const QString &ruleNo);

// Told, in the box that waits, for a save of unknown outcome whose list could not be read again either: the
// result is not known, the list was not read, and the user reads it again ("검색") before doing it again.
QString unknownListUnreadText();

// Whether a list that did not come is told by the read itself (LAN_NET_FAIL), or left to the caller, whose
// own box then says what the user is to do.
enum class ListFailure
{
    Told,
    LeftToCaller
};

// The group editor's save.
struct GroupInput
{
    QString stCode, userId, grpNo, status, name, type;
};
// The first refused check's message, empty when the group may be sent.
QString checkGroup(const GroupInput &in);
// found (when given) receives, after an unknown outcome, what groupSaved read before the box was shown:
// nothing when the list could not be read, which the box then says instead of a box of the list's own.
kv::Outcome saveGroup(PeopleServices &services, const GroupInput &in, std::optional<bool> *found = nullptr);
// The store's groups read again: whether they hold the group as typed (a changed group: its number with the
// typed name and status; a new one: a group of the typed name, status and setting type last saved by this
// user). Nothing when the list could not be read whole (no reply, or a page refused or unreadable).
std::optional<bool> groupSaved(PeopleServices &services, const GroupInput &in, ListFailure failure = ListFailure::Told);

// The rule editor's save; the range and the charge as typed.
struct RuleInput
{
    QString ruleNo, userId, status, grpNo, groupType, kind, chargeKind;
    QString from, to, charge;
};
QString checkRule(const RuleInput &in);
// The eleven values sent, in order; nothing when a number cannot be read.
std::optional<QStringList> ruleValues(const RuleInput &in);
// found: as for saveGroup, from ruleSaved.
kv::Outcome saveRule(PeopleServices &services, const RuleInput &in, std::optional<bool> *found = nullptr);
// The group's rules read again: whether they hold the rule as typed (kind, range, charge kind, charge, and
// status where the list gives one; a changed rule by its number, a new one last saved by this user). Nothing when the
// list could not be read whole.
std::optional<bool> ruleSaved(PeopleServices &services, const RuleInput &in, ListFailure failure = ListFailure::Told);
// The range labels of the rule editor for a group's setting type.
QPair<QString, QString> ruleRangeLabels(const QString &groupType);

// The assignment picker: "선택안함" ("00") first, then every group at status "1", its value the setting
// type followed by the group number.
QList<QPair<QString, QString>> assignmentItems(const QList<DeductGroup> &groups);
// The group number of a picker value ("0" for "선택안함").
QString assignmentGroupNo(const QString &pickerValue);
// The group's setting type of a picker value.
QString assignmentGroupType(const QString &pickerValue);
// The bulk parameter text and its row count: rider code, user ID, group number per non-empty code.
struct BulkParams
{
    QString text;
    int rows = 0;
};
std::optional<BulkParams> assignmentParams(const QStringList &wkCodes, const QString &userId, const QString &grpNo);
kv::Outcome saveAssignment(PeopleServices &services, const QStringList &wkCodes, const QString &userId,
                           const QString &pickerValue);

} // namespace kv::people

// Deduction groups and rules: loads, checks, saves and the riders' assignment.

#include "people/deduct/deductions.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "people/deduct/rulerange.h"
#include "people/peoplecommon.h"

#include <algorithm>
#include <functional>

namespace kv::people {

namespace {

// A record's pages, or with whole those of a list that decides whether a save of unknown outcome landed:
// none when cut short, as the record may stand on the page that did not come.
std::optional<QList<ServerReply>> listPages(PeopleServices &services, const QString &proc, const QStringList &values,
                                            bool whole = false, ListFailure failure = ListFailure::Told)
{
    const auto read = loadPages(services, proc, kAdm1, values, false, failure == ListFailure::Told);
    if (!read || (whole && read->cutShort))
        return std::nullopt;
    return read->replies;
}

// A list to be shown: the pages read before a refused or unreadable one, that failure told, so a list cut
// short is never taken for the whole list.
std::optional<QList<ServerReply>> shownPages(PeopleServices &services, const QString &proc, const QStringList &values)
{
    const auto read = loadPages(services, proc, kAdm1, values, true);
    if (!read)
        return std::nullopt;
    return read->replies;
}

DeductGroup groupOf(const ServerReply &r, int i)
{
    const auto v = [&](int c) { return r.rowValue(1, i, c); };
    return {v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
}

DeductRule ruleOf(const ServerReply &r, int i)
{
    const auto v = [&](int c) { return r.rowValue(1, i, c); };
    return {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10)};
}

// Every row of a list's pages, each made by rowOf.
template <typename Row> QList<Row> rowsOf(const QList<ServerReply> &replies, Row (*rowOf)(const ServerReply &, int))
{
    QList<Row> rows;
    for (const ServerReply &r : replies)
        for (int i = 0; i < r.rowCount(1); ++i)
            rows << rowOf(r, i);
    return rows;
}

// A single save read as an outcome: LAN_DONE or the given success text when done, the server's message
// when refused, the unknown text when the reply was lost or cannot be read (the caller reads the list again).
// After an unknown outcome, reread (when given) reads the list again before the box and says whether the
// list came; one that did not is told in the same box (unknownListUnreadText()), not in a box of its own.
kv::Outcome runSave(PeopleServices &services, const QString &proc, const QString &params, const QString &done,
                    const std::function<bool()> &reread = {})
{
    const kv::Outcome o = services.write(proc, kAdm1, params, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(proc));
    const bool listRead = !o.unknown() || !reread || reread();
    services.showMsg(listRead ? o.userText(done) : unknownListUnreadText(), o.boxKind());
    return o;
}

// The reread of runSave for a save whose caller asked what the list holds: found receives the list's
// answer (nothing when it could not be read), whose failure is left to the save's one box.
std::function<bool()> rereadInto(std::optional<bool> *found, const std::function<std::optional<bool>()> &saved)
{
    if (!found)
        return {};
    return [found, saved] {
        *found = saved();
        return found->has_value();
    };
}

// Two amounts as the editors and the list give them ("1,000", "1000.00"): equal when both read as the same
// whole number, else (either no number, "nan", "inf" or beyond 64 bits) when the texts are equal.
bool sameAmount(const QString &a, const QString &b)
{
    const auto wholeA = func_WholeAmount(a), wholeB = func_WholeAmount(b);
    if (wholeA && wholeB)
        return *wholeA == *wholeB;
    QString x = a.trimmed(), y = b.trimmed();
    x.remove(QLatin1Char(','));
    y.remove(QLatin1Char(','));
    return x == y;
}

// Refused before anything was sent, with the text told.
kv::Outcome refusedHere(PeopleServices &services, const QString &text)
{
    services.showMsg(text, QStringLiteral("I"));
    kv::Outcome o = kv::Outcome::notSent(QStringLiteral("refused before sending"));
    o.msg = text;
    return o;
}

// A whole number of the editors' boxes: at most 8 digits, "," allowed as grouping.
std::optional<qint64> boxNumber(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return 0;
    const auto v = wholeOf(t);
    if (!v || *v > 99999999 || *v < -99999999)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<QList<DeductGroup>> loadGroups(PeopleServices &services, const QString &stCode)
{
    const auto replies = shownPages(services, kGroupsProc, {stCode, QStringLiteral("0")});
    if (!replies)
        return std::nullopt;
    return rowsOf(*replies, groupOf);
}

std::optional<DeductGroup> loadGroupRecord(PeopleServices &services, const QString &stCode, const QString &grpNo)
{
    const auto replies = listPages(services, kGroupsProc, {stCode, grpNo});
    if (!replies)
        return std::nullopt;
    for (const ServerReply &r : *replies)
        if (r.rowCount(1) > 0 && !r.rowValue(1, 0, 0).isEmpty())
            return groupOf(r, 0);
    return std::nullopt;
}

std::optional<QList<DeductRule>> loadRules(PeopleServices &services, const QString &grpNo)
{
    const auto replies = shownPages(services, kRulesProc, {grpNo, QStringLiteral("0")});
    if (!replies)
        return std::nullopt;
    return rowsOf(*replies, ruleOf);
}

std::optional<DeductRule> loadRuleRecord(PeopleServices &services, const QString &grpNo, const QString &ruleNo)
{
    const auto replies = listPages(services, kRulesProc, {grpNo, ruleNo});
    if (!replies)
        return std::nullopt;
    for (const ServerReply &r : *replies)
        if (r.rowCount(1) > 0 && !r.rowValue(1, 0, 0).isEmpty())
            return ruleOf(r, 0);
    services.log(kRulesProc + QStringLiteral(" rule ") + ruleNo + QStringLiteral(" could not be read"));
    services.showMsg(kRuleLoadFailed, QStringLiteral("I"));
    return std::nullopt;
}

QString unknownListUnreadText()
{
    // The unknown-outcome text first, as every write of unknown outcome is told; then the list not read.
    return kv::unknownOutcomeText() +
           QStringLiteral("\r\n\r\n목록을 다시 읽지 못했습니다. \"검색\"을 눌러 목록을 다시 읽은 뒤 확인하세요.");
}

QString checkGroup(const GroupInput &in)
{
    const QString name = in.name.trimmed();
    if (name.toUtf8().size() > 100)
        return QStringLiteral("차감그룹명은 최대 100자리 입니다.");
    if (name.isEmpty())
        return QStringLiteral("차감그룹명이 없습니다.");
    if (in.grpNo.isEmpty() && in.status != QLatin1String("1"))
        return QStringLiteral("차감그룹 등록의 상태는 정상만 가능합니다.");
    return QString();
}

kv::Outcome saveGroup(PeopleServices &services, const GroupInput &in, std::optional<bool> *found)
{
    if (const QString refused = checkGroup(in); !refused.isEmpty())
        return refusedHere(services, refused);
    const auto params = joinParams({in.stCode, in.userId, in.grpNo, in.status, in.name.trimmed(), in.type});
    if (!params)
        return refusedHere(services, kSeparatorRefused);
    return runSave(services, kGroupSaveProc, *params, LAN_DONE,
                   rereadInto(found, [&] { return groupSaved(services, in, ListFailure::LeftToCaller); }));
}

std::optional<bool> groupSaved(PeopleServices &services, const GroupInput &in, ListFailure failure)
{
    const auto replies = listPages(services, kGroupsProc, {in.stCode, QStringLiteral("0")}, true, failure);
    if (!replies)
        return std::nullopt;
    const QList<DeductGroup> groups = rowsOf(*replies, groupOf);
    const QString name = in.name.trimmed();
    // A changed group keeps its number; a new one is known by what was typed and who saved it (the server
    // keeps the setting type of a group it changes).
    return std::any_of(groups.cbegin(), groups.cend(), [&](const DeductGroup &g) {
        if (!in.grpNo.isEmpty())
            return g.no == in.grpNo && g.name == name && g.status == in.status;
        return g.name == name && g.status == in.status && g.type == in.type && g.modUser == in.userId;
    });
}

QString checkRule(const RuleInput &in)
{
    const auto from = boxNumber(in.from), to = boxNumber(in.to), charge = boxNumber(in.charge);
    if (!from || !to || !charge)
        return QStringLiteral("시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다.");
    if (*from > *to)
        return QStringLiteral("시작구간 값이 종료구간 값보다 큽니다.");
    if (*from < 0)
        return QStringLiteral("시작구간 값이 0보다 작습니다.");
    if (*charge < 0)
        return QStringLiteral("수수료는 0보다 작을 수 없습니다.");
    if (in.chargeKind == QLatin1String("2") && *charge > 100)
        return QStringLiteral("정률의 수수료 값은 100보다 클 수 없습니다.");
    return QString();
}

std::optional<QStringList> ruleValues(const RuleInput &in)
{
    const auto from = boxNumber(in.from), to = boxNumber(in.to), charge = boxNumber(in.charge);
    if (!from || !to || !charge)
        return std::nullopt;
    const QString zero = QStringLiteral("0");
    QString countFrom = zero, countTo = zero, feeFrom = zero, feeTo = zero;
    if (isFeeRangeType(in.groupType)) {
        feeFrom = QString::number(*from);
        feeTo = QString::number(*to);
    } else {
        countFrom = QString::number(*from);
        countTo = QString::number(*to);
    }
    return QStringList{in.ruleNo,
                       in.userId,
                       in.status,
                       in.grpNo,
                       in.kind,
                       countFrom,
                       countTo,
                       feeFrom,
                       feeTo,
                       in.chargeKind,
                       QString::number(*charge)};
}

kv::Outcome saveRule(PeopleServices &services, const RuleInput &in, std::optional<bool> *found)
{
    if (const QString refused = checkRule(in); !refused.isEmpty()) {
        if (refused.startsWith(QStringLiteral("시작구간 또는")))
            services.log(QStringLiteral("btnWkGrpRuleSaveClick 숫자 변환 오류"));
        return refusedHere(services, refused);
    }
    const auto values = ruleValues(in);
    const auto params = values ? joinParams(*values) : std::nullopt;
    if (!params)
        return refusedHere(services, kSeparatorRefused);
    return runSave(services, kRuleSaveProc, *params, LAN_DONE,
                   rereadInto(found, [&] { return ruleSaved(services, in, ListFailure::LeftToCaller); }));
}

std::optional<bool> ruleSaved(PeopleServices &services, const RuleInput &in, ListFailure failure)
{
    const auto values = ruleValues(in);
    if (!values)
        return false;
    const auto replies = listPages(services, kRulesProc, {in.grpNo, QStringLiteral("0")}, true, failure);
    if (!replies)
        return std::nullopt;
    const QList<DeductRule> rules = rowsOf(*replies, ruleOf);
    const QStringList &v = *values;
    return std::any_of(rules.cbegin(), rules.cend(), [&](const DeductRule &r) {
        const bool same = r.kind == v.at(4) && sameAmount(r.countFrom, v.at(5)) && sameAmount(r.countTo, v.at(6)) &&
                          sameAmount(r.feeFrom, v.at(7)) && sameAmount(r.feeTo, v.at(8)) && r.chargeKind == v.at(9) &&
                          sameAmount(r.charge, v.at(10)) && (r.status.isEmpty() || r.status == in.status);
        if (!in.ruleNo.isEmpty())
            return same && r.no == in.ruleNo;
        return same && r.modUser == in.userId;
    });
}

QPair<QString, QString> ruleRangeLabels(const QString &groupType)
{
    if (isFeeRangeType(groupType))
        return {QStringLiteral("요금시작구간(이상)"), QStringLiteral("요금종료구간(이하)")};
    return {QStringLiteral("횟수시작구간(이상)"), QStringLiteral("횟수종료구간(이하)")};
}

QList<QPair<QString, QString>> assignmentItems(const QList<DeductGroup> &groups)
{
    QList<QPair<QString, QString>> items{{kNoGroupChoice, QStringLiteral("선택안함")}};
    for (const DeductGroup &g : groups)
        if (g.status == QLatin1String("1"))
            items.append({g.type + g.no, g.name});
    return items;
}

QString assignmentGroupNo(const QString &pickerValue)
{
    const QString no = pickerValue.mid(1);
    return no.isEmpty() ? QStringLiteral("0") : no;
}

QString assignmentGroupType(const QString &pickerValue)
{
    return pickerValue.left(1);
}

std::optional<BulkParams> assignmentParams(const QStringList &wkCodes, const QString &userId, const QString &grpNo)
{
    BulkParams bulk;
    for (const QString &code : wkCodes) {
        if (code.isEmpty())
            continue;
        const auto line = joinParams({code, userId, grpNo});
        if (!line)
            return std::nullopt;
        bulk.text += *line;
        ++bulk.rows;
    }
    return bulk;
}

kv::Outcome saveAssignment(PeopleServices &services, const QStringList &wkCodes, const QString &userId,
                           const QString &pickerValue)
{
    const auto bulk = assignmentParams(wkCodes, userId, assignmentGroupNo(pickerValue));
    if (!bulk)
        return refusedHere(services, kSeparatorRefused);
    if (bulk->rows == 0)
        return kv::Outcome::notSent(QStringLiteral("no rider"));
    const kv::Outcome o = services.bulkWrite(kAssignProc, bulk->text, bulk->rows, 3, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(kAssignProc));
    if (o.refused())
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + o.code + QLatin1Char(':') + o.msg, o.boxKind());
    else
        services.showMsg(o.userText(kAssignDone), o.boxKind());
    return o;
}

} // namespace kv::people

// The dispatch-restriction tab's loads, panel and saves.

#include "people/wklimittab.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "people/peoplecommon.h"
#include "session/restriction/wklimit.h"

namespace kv::people {

namespace {

// Loads and saves dispatch restrictions: parameters are joined, sent through PeopleServices, and
// the replies become plain records or an outcome. Both save paths go through saveState, which logs
// but shows nothing: applyState changes one store after a question, and restrictAtCheckedStores
// sends one request per checked store in turn. The server lists are read with readPages. Nothing
// is kept here between calls, and registerStores sends no request, reading the shared ST_LIST
// instead.
constexpr int kYes = 1; // "Q": yes 1, no 2

// One "CS07_35_V01" of this tab read as an outcome and logged; the caller tells it (the bulk names the store).
kv::Outcome saveState(PeopleServices &services, const QString &params)
{
    const QString proc = kv::session::kWorkLimitSaveProc;
    const kv::Outcome o = services.write(proc, kLimitTabCallType, params, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(proc));
    return o;
}

QStringList textFields(const ServerReply &reply, int row)
{
    return func_SplitText(kParamSep, reply.rowText(1, row));
}

} // namespace

QString limitStateName(const QString &code)
{
    if (code == kv::session::kWorkLimitStateNone)
        return QStringLiteral("제한없음");
    if (code == kv::session::kWorkLimitStateWarn)
        return QStringLiteral("배차경고");
    if (code == kv::session::kWorkLimitStateRestrict)
        return QStringLiteral("배차제한");
    return code;
}

std::optional<QList<BranchRider>> loadBranchRiders(PeopleServices &services, const QString &brCode)
{
    // Parameters that cannot be joined end the load before any request, with no message from here.
    // An empty list, in contrast, means pages did come back.
    const auto params = joinParams({brCode});
    if (!params)
        return std::nullopt;
    const QList<QByteArray> pages =
        services.pages(kBranchRidersProc, kLimitTabCallType, *params, kPageCount, kTimeoutMs);
    if (pages.isEmpty()) {
        services.log(kBranchRidersProc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    QList<BranchRider> riders;
    // A page refused ends the list there and is told, as no reply is: a list cut short never passes for the
    // branch's riders.
    for (const ServerReply &reply : readPages(services, kBranchRidersProc, pages).replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QStringList f = textFields(reply, i);
            // value() gives an empty text past the end, so a short row becomes a rider with blank
            // last fields, not an invalid access.
            riders.append({f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5)});
        }
    return riders;
}

QList<StoreLimit> loadRiderLimits(PeopleServices &services, const QString &wkCode, const QString &brCode)
{
    QList<StoreLimit> limits;
    // An empty result has several causes: no rider code, parameters that cannot be joined, no
    // reply or no rows. The caller cannot tell them apart by the list.
    if (wkCode.isEmpty())
        return limits;
    const auto params = joinParams({wkCode, brCode});
    if (!params)
        return limits;
    const QList<QByteArray> pages =
        services.pages(kRiderLimitsProc, kLimitListCallType, *params, kPageCount, kTimeoutMs);
    if (pages.isEmpty()) {
        services.log(kRiderLimitsProc + QStringLiteral(" ERR[NO RESULT]"));
        return limits;
    }
    // Looping over a data member of the returned value keeps that value alive until the loop ends;
    // a getter returning a reference might not.
    for (const ServerReply &reply : readPages(services, kRiderLimitsProc, pages).replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const auto v = [&](int c) { return reply.rowValue(1, i, c); };
            // The values follow the member order of StoreLimit, not the reply's. A count that is
            // not a number becomes 1, while a readable 0 stays 0.
            limits.append({v(6), v(2), v(5), v(1), wholeOf(v(3)).value_or(1), wholeOf(v(4)).value_or(1)});
        }
    return limits;
}

QList<RegStore> registerStores(const QString &brCode)
{
    QList<RegStore> stores;
    for (const TST_LIST &st : ST_LIST) {
        // brCode must equal the stored code exactly, as it is not trimmed here.
        if (st.BR_CODE.str() != brCode || wholeOf(st.DATA_STAUS.str()).value_or(1) == 0)
            continue;
        stores.append({false, st.ST_NAME, st.ST_CODE.str(), st.DVRY_TYPE_CD.str()});
    }
    return stores;
}

std::optional<QList<RegRider>> loadRegRiders(PeopleServices &services, const QString &stCode, const QString &dvryType,
                                             int kind, const QString &text)
{
    const QString needle = text.trimmed();
    // Checked before the store, so with both missing only the search message appears.
    if (needle.isEmpty()) {
        services.showMsg(kNoSearchText, QStringLiteral("I"));
        return std::nullopt;
    }
    if (stCode.isEmpty()) {
        services.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return std::nullopt;
    }
    // Any kind other than 1 goes out as 0, the name search.
    const auto params = joinParams({stCode, dvryType, kind == 1 ? QStringLiteral("1") : QStringLiteral("0"), needle});
    if (!params) {
        services.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return std::nullopt;
    }
    QList<RegRider> riders;
    const QList<QByteArray> pages = services.pages(kRegRidersProc, kLimitTabCallType, *params, kPageCount, kTimeoutMs);
    if (pages.isEmpty()) {
        // Told: an empty list alone would read as no rider found.
        services.log(kRegRidersProc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        // An empty list, not nothing: the request was made, whereas nothing means it never went
        // out.
        return riders;
    }
    for (const ServerReply &reply : readPages(services, kRegRidersProc, pages).replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QStringList f = textFields(reply, i);
            riders.append(
                {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6), f.value(7)});
        }
    return riders;
}

void StatePanel::preset(const QString &state)
{
    // Clearing all three first keeps the buttons exclusive whatever was down before; an empty or
    // unfamiliar state ends at none.
    none = warn = restrict = false;
    if (state == kv::session::kWorkLimitStateWarn)
        warn = true;
    else if (state == kv::session::kWorkLimitStateRestrict)
        restrict = true;
    else
        none = true;
}

kv::Outcome applyState(PeopleServices &services, const QString &userId, const StatePanel &panel)
{
    // Returned by every exit before the save, so the caller can tell an abandoned change from a
    // done or unknown one.
    const kv::Outcome notSent = kv::Outcome::notSent(QStringLiteral("nothing sent"));
    if (panel.stCode.trimmed().isEmpty() || panel.wkCode.trimmed().isEmpty())
        return notSent;
    QString state, label;
    // If several flags are set, restriction wins over warning, and warning over none.
    if (panel.restrict) {
        state = kv::session::kWorkLimitStateRestrict;
        label = QStringLiteral("배차제한");
    } else if (panel.warn) {
        state = kv::session::kWorkLimitStateWarn;
        label = QStringLiteral("배차경고");
    } else if (panel.none) {
        state = kv::session::kWorkLimitStateNone;
        label = QStringLiteral("배차제한해제");
    } else {
        services.showMsg(kChooseState, QStringLiteral("I"));
        return notSent;
    }
    if (services.showMsg(label + QStringLiteral(" 하시겠습니까?"), QStringLiteral("Q")) != kYes)
        return notSent;
    const auto params = kv::session::workLimitSaveParams(userId, panel.wkCode, panel.stCode, state, QString());
    if (!params) {
        services.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return notSent;
    }
    const kv::Outcome o = saveState(services, *params);
    // A refusal is worded here, the server's code above its text; userText covers the other
    // outcomes.
    if (o.refused())
        services.showMsg(o.code + QLatin1Char('\n') + o.msg, o.boxKind());
    else
        services.showMsg(o.userText(kLimitDone), o.boxKind());
    return o;
}

BulkResult restrictAtCheckedStores(PeopleServices &services, const QString &userId, const QString &wkCode,
                                   const QList<RegStore> &stores)
{
    BulkResult result;
    // Pointers into the caller's list, which must stay unchanged during the call. With none
    // checked, tried stays 0 and allDone() is false.
    QList<const RegStore *> checked;
    for (const RegStore &s : stores)
        if (s.checked)
            checked << &s;
    if (checked.isEmpty())
        return result;
    // Every code is checked first: an empty one would otherwise end the loop half-way.
    bool emptyCode = wkCode.trimmed().isEmpty();
    for (const RegStore *s : checked)
        emptyCode = emptyCode || s->stCode.trimmed().isEmpty();
    if (emptyCode) {
        services.log(QStringLiteral("bulk restriction not started: an empty rider or store code"));
        services.showMsg(kBulkEmptyCode, QStringLiteral("I"));
        return result;
    }
    // Declared outside the loop because the closing loop lists the stores from this position on.
    // With A to E checked, A done, B unknown and C refused: tried is 3, done 1, unknown B, notDone
    // C, D, E.
    int at = 0;
    for (; at < checked.size(); ++at) {
        const RegStore &s = *checked.at(at);
        // Counted before the parameters are built, so a store that fails there also keeps
        // allDone() false.
        ++result.tried;
        const auto params =
            kv::session::workLimitSaveParams(userId, wkCode, s.stCode, kv::session::kWorkLimitStateRestrict, QString());
        if (!params) {
            services.showMsg(kSeparatorRefused, QStringLiteral("I"));
            result.notDone << s.stName;
            // Steps past the store just listed; otherwise the closing loop would name it twice.
            ++at;
            break;
        }
        const kv::Outcome o = saveState(services, *params);
        if (o.done()) {
            ++result.done;
            continue;
        }
        // A store whose outcome is unknown may be restricted now: it is no failure, and the next goes on.
        if (o.unknown()) {
            result.unknown << s.stName;
            continue;
        }
        // Neither done nor unknown: this store's answer is shown at once, and the summary follows
        // after the loop.
        result.notDone << s.stName;
        services.showMsg(s.stCode + QLatin1Char('\n') + o.code + QLatin1Char('\n') + o.msg, QStringLiteral("I"));
        ++at;
        break;
    }
    for (; at < checked.size(); ++at)
        result.notDone << checked.at(at)->stName;
    // True only when each checked store was done, since a stop or a lost reply leaves done below
    // tried. The summary counts against the checked stores, not the tried ones: 1 of 5 in the
    // example above.
    if (result.allDone()) {
        services.showMsg(kBulkDone, QStringLiteral("I"));
    } else {
        QString text =
            QStringLiteral("체크한 가맹점 %1곳 중 %2곳이 배차제한 되었습니다.").arg(checked.size()).arg(result.done);
        if (!result.notDone.isEmpty())
            text += QStringLiteral("\n배차제한 되지 않은 가맹점: ") + result.notDone.join(QStringLiteral(", "));
        if (!result.unknown.isEmpty())
            text += QStringLiteral("\n결과를 알 수 없는 가맹점: ") + result.unknown.join(QStringLiteral(", ")) +
                    QStringLiteral("\n\n") + kv::unknownOutcomeText();
        const bool allDone = result.notDone.isEmpty() && result.unknown.isEmpty();
        services.showMsg(text, allDone ? QStringLiteral("I") : kv::notDoneBoxKind());
    }
    return result;
}

} // namespace kv::people

// The same-day popup menu's rules and its status and arrival requests.

#include "orders/sameday/samedaymenu.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::orders {

namespace {

using I = SameDayItem;

const char *const kNames[] = {
    "mnDayChgStatus",
    "mnDayChgSta6301",
    "mnDayChgSta7301",
    "mnDayChgSta8301",
    "mnDayChgSta2001",
    "mnDayChg6101",
    "mnDayChg1001",
    "mna32001",
    "mnDayChg1003",
    "mnDayChgArrive",
    "mnDayChg4002",
    "N4",
    "mnDayChg3003",
    "mnDayChg3004",
    "mnDayChg2001",
    "mnDayChg4001",
    "N15",
    "mnDayChgMine",
    "mnDayChgYour",
    "N3",
    "mnDayMSGStore",
    "mnDayMSGWKBR",
    "mnDayMSGWKST",
    "mnDayMSGWorker",
    "mnA3TBNowLIst",
};
// The names are looked up by the item's enum value, so both lists must keep the same order. This
// check catches a missing or extra name but not two swapped ones.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kSameDayItemCount);

bool in(const QString &status, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (status == QLatin1String(c))
            return true;
    return false;
}

// Gates the message items in liveRules; each of them then adds its own condition on the row.
bool deliveryStage(const QString &s)
{
    return in(s, {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "2001", "2002", "3001", "3002", "3003",
                  "3004", "3005", "3006", "4001", "4002", "4003"});
}

// The statuses at which arrivalOpen answers no whatever the leg says. A code left out here, such
// as 1001 or 4003, stays open for arrival.
bool noArrival(const QString &s)
{
    return in(s, {"1002", "4002", "4001", "2001", "2002", "3001", "3002", "3003", "3004"});
}

bool beforePickupUnloading(const QString &s)
{
    return in(s, {"6101", "6201", "6203"});
}

// The three unloading tests are nested, each taking in the one before: 3 codes, then 7, then 10.
// Status 7101 fails the pickup test but passes this one and the branch test. A code added to an
// inner list therefore also opens the items of the outer ones.
bool beforeTrunkUnloading(const QString &s)
{
    return beforePickupUnloading(s) || in(s, {"6301", "7101", "7201", "7203"});
}

bool beforeBranchUnloading(const QString &s)
{
    return beforeTrunkUnloading(s) || in(s, {"8101", "8201", "8203"});
}

// Mostly switches items on, so it relies on the caller having hidden them and filled f from the
// row first.
void liveRules(SameDayMenuState &st, const PopupFields &f, const SameDayMenuRow &row, const SameDayMenuContext &ctx)
{
    const bool g3 = ctx.hasGrade(3);
    const QString &s = f.orderStatus;
    st.set(I::mnA3TBNowLIst, !f.extUrl.isEmpty());
    if (s == QLatin1String("4003")) {
        st.set(I::mnDayChg4002, g3);
        st.set(I::mnDayChg1001, g3);
    } else if (s == QLatin1String("1002")) {
        st.set(I::mnDayChg4002, g3);
        st.set(I::mnDayChg1003, g3);
    } else if (s == QLatin1String("1007")) {
        st.set(I::mnDayChg1003, g3);
    } else if (s == QLatin1String("1001")) {
        // The one item here that asks for grade 7; the others in this branch ask for grade 3.
        if (row.ordType == QLatin1String("1015"))
            st.set(I::mna32001, ctx.hasGrade(7));
        st.set(I::mnDayChg4002, g3);
        st.set(I::mnDayChg6101, g3);
    }
    if (deliveryStage(s)) {
        st.set(I::mnDayMSGStore, g3);
        st.set(I::mnDayMSGWKBR, !f.cthBrCode.isEmpty() && f.cthBrCode != ctx.userBr && g3);
        st.set(I::mnDayMSGWKST, !f.cthStCode.isEmpty() && f.cthStCode == f.ordStCode && g3);
        // Needs at least seven characters: a text of six keeps the item hidden.
        st.set(I::mnDayMSGWorker, f.ordStTel.size() > 6 && g3);
    }
    if (s == QLatin1String("2001")) {
        st.set(I::mnDayChg3003, g3);
        st.set(I::mnDayChg4001, g3);
        st.set(I::mnDayChgMine, g3);
    } else if (s == QLatin1String("3001")) {
        st.set(I::mnDayChg3003, g3);
        st.set(I::mnDayChgMine, g3);
        st.set(I::mnDayChg4001, g3);
        // Both parts must hold to withhold the item: user kind '1' with any other orderService
        // still gets it. orderService is not filled from the row in evaluateSameDayMenu, so the
        // caller has to supply it in f.
        if (!(ctx.userKind == QLatin1Char('1') && f.orderService == QLatin1String("Y")))
            st.set(I::mnDayChg2001, g3);
    } else if (s == QLatin1String("3003")) {
        st.set(I::mnDayChg3004, g3);
        st.set(I::mnDayChg4001, g3);
        st.set(I::mnDayChgMine, g3);
    }
}

} // namespace

QString sameDayItemName(SameDayItem item)
{
    const int i = static_cast<int>(item);
    // A value outside the table gives an empty text instead of reading past the names.
    return i >= 0 && i < kSameDayItemCount ? QLatin1String(kNames[i]) : QString();
}

// The names come out in table order, with visible separators among them.
QStringList SameDayMenuState::visibleNames() const
{
    QStringList out;
    for (int i = 0; i < kSameDayItemCount; ++i)
        if (visible[i])
            out << QLatin1String(kNames[i]);
    return out;
}

// Copies what the rules need from the session, so that evaluateSameDayMenu depends on its
// arguments alone.
SameDayMenuContext sessionSameDayContext()
{
    SameDayMenuContext ctx;
    ctx.userKind = userKind(USER_INFO.USER_TYPE_CD);
    ctx.authGrade = USER_INFO.UserAuthGrade;
    ctx.userBr = USER_INFO.BR;
    ctx.hubWork = USER_INFO.SAMEDAY_GANSUN_TYPE == 1 || USER_INFO.SAMEDAY_JISUN_TYPE == 1;
    return ctx;
}

// Works in a fixed order: hide the items, copy the row into f, apply the live rules, then the
// rules shared by the tabs, and last the separators, which depend on what became visible. A
// missing row ends it after the hiding, with f untouched; so does a row with an error on the live
// and hub tabs.
void evaluateSameDayMenu(SameDayMenuState &st, PopupFields &f, SameDayTab tab, const SameDayMenuRow *row,
                         const SameDayMenuContext &ctx)
{
    // Every item but the separators starts hidden; the separators keep their state when the rules stop
    // early.
    for (int i = 0; i < kSameDayItemCount; ++i) {
        const auto item = SameDayItem(i);
        if (item != I::N4 && item != I::N15 && item != I::N3)
            st.set(item, false);
    }
    switch (tab) {
    case SameDayTab::Live:
        if (!row || !row->error.isEmpty())
            return;
        f.orderStatus = row->status;
        f.orderNo = row->ordNo;
        f.ordStCode = row->ordStCode;
        f.cthWkCode = row->cthWkCode;
        f.cthStCode = row->cthStCode;
        f.cthBrCode = row->cthBrCode;
        f.extUrl = row->extUrl;
        f.ordStTel = row->cthStTel;
        liveRules(st, f, *row, ctx);
        break;
    // Only the status is taken over here and for the completed tab; the other fields of f keep
    // what they held.
    case SameDayTab::Hub:
        if (!row || !row->error.isEmpty())
            return;
        f.orderStatus = row->status;
        break;
    case SameDayTab::Completed:
        if (!row)
            return;
        f.orderStatus = row->status;
        break;
    }
    const QString &s = f.orderStatus;
    // row can be read here because each case above has returned on a null one.
    if (ctx.hubWork && ctx.userKind == QLatin1Char('5') && arrivalOpen(s, row->legDone))
        st.set(I::mnDayChgArrive, ctx.hasGrade(3));
    if (ctx.userKind == QLatin1Char('7')) {
        const bool g1 = ctx.hasGrade(1);
        // Overrides the live rules for this user kind: at status 1001 they set the item by grade
        // 3, and here grade 1 decides.
        if (!in(s, {"4001", "4002"}))
            st.set(I::mnDayChg4002, g1);
        // The steps build on each other. Status 6201 opens all four targets, 7101 all but
        // mnDayChgSta6301, and 8101 only mnDayChgSta8301 and mnDayChgSta2001.
        if (beforePickupUnloading(s))
            st.set(I::mnDayChgSta6301, g1);
        if (beforeTrunkUnloading(s))
            st.set(I::mnDayChgSta7301, g1);
        if (beforeBranchUnloading(s)) {
            st.set(I::mnDayChgSta8301, g1);
            st.set(I::mnDayChgSta2001, g1);
        }
        // mnDayChgSta2001 needs no test of its own, as it is set together with mnDayChgSta8301
        // under the same condition.
        st.set(I::mnDayChgStatus, st.isVisible(I::mnDayChgSta6301) || st.isVisible(I::mnDayChgSta7301) ||
                                      st.isVisible(I::mnDayChgSta8301));
    }
    const auto any = [&st](std::initializer_list<SameDayItem> items) {
        for (SameDayItem i : items)
            if (st.isVisible(i))
                return true;
        return false;
    };
    // Must stay behind all the item rules: a separator computed earlier would miss items switched
    // on later.
    st.set(I::N4, any({I::mnDayChg6101, I::mnDayChg1001, I::mnDayChg1003, I::mnDayChg4002, I::mnDayChgArrive}));
    st.set(I::N15, any({I::mnDayChg3003, I::mnDayChg3004, I::mnDayChg2001, I::mnDayChg4001}));
    st.set(I::N3, st.isVisible(I::mnDayChgMine));
}

// Eight fields, the last two empty. The reason goes out only with target 4002; for another target
// it is dropped before joining, so a separator in it cannot get the request refused.
std::optional<QString> sameDayStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                           const QString &current, const QString &target, const QString &reason)
{
    return kv::joinParams({ordNo, userId, userKind, current, target,
                           target == QLatin1String("4002") ? reason : QString(), QString(), QString()});
}

// Six fields, of which the last three stay empty.
std::optional<QString> sameDayArriveParams(const QString &ordNo, const QString &userId, const QString &userKind)
{
    return kv::joinParams({ordNo, userId, userKind, QString(), QString(), QString()});
}

// Needed before changeStatus or arrive, which put these two values into their requests.
void SameDayActions::setUser(const QString &id, const QString &kind)
{
    m_userId = id;
    m_userKind = kind;
}

// True only for a confirmed change. False covers a request never sent, a refusal and an unknown
// outcome, so a caller must not take it to mean that the parcel is unchanged.
bool SameDayActions::send(const QString &proc, const QString &ordNo, const std::optional<QString> &params)
{
    if (!params) {
        m_services.log(proc + QStringLiteral(" refused: a value holds the separator"));
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    const Outcome r = callAction(m_services, proc, kSameDayCallType, *params);
    if (r.unknown()) {
        // The change may or may not have been made: told so, and the same-day orders are read again. The
        // parcel is held until that re-read has come back, so that a second press sends nothing meanwhile.
        if (m_holds)
            m_holds->hold(StatusTab::SameDay, ordNo);
        // Comes after the hold, so that the parcel is already blocked when the re-read is asked
        // for.
        tellUnknown(m_services, StatusTab::SameDay);
        return false;
    }
    // The server's answer is known here, so no hold and no re-read are needed.
    if (r.refused()) {
        m_services.showMsg(QStringLiteral("실패했습니다.\n") + r.msg, kv::notDoneBoxKind());
        return false;
    }
    m_services.showMsg(kStatusChangedText + QStringLiteral("\r\n") + r.msg, QStringLiteral("I"));
    return true;
}

// Not a silent test: it shows the pending text when the parcel is held. Without m_holds nothing
// counts as held.
bool SameDayActions::heldNow(const QString &ordNo)
{
    if (!m_holds || !m_holds->held(ordNo))
        return false;
    m_services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
    return true;
}

bool SameDayActions::changeStatus(const QString &caption, const QString &target, const QString &reason,
                                  const std::function<std::optional<std::pair<QString, QString>>()> &focusedParcel)
{
    // The parcel is read before the question, which names it: the grid may be reloaded while it is open.
    const auto parcel = focusedParcel ? focusedParcel() : std::nullopt;
    // heldNow stands last because it needs a parcel with a number and may open a message box.
    if (!parcel || parcel->first.isEmpty() || heldNow(parcel->first))
        return false;
    if (m_services.showMsg(kv::statusChangeQuestion(parcel->first, caption), QStringLiteral("Q")) != 1)
        return false;
    // The pair holds the order number and the current status. Both were read before the question,
    // so the request names the status the user decided on, even if the grid has changed since.
    return send(kSameDayStatusProc, parcel->first,
                sameDayStatusParams(parcel->first, m_userId, m_userKind, parcel->second, target, reason));
}

// For example, 6301 with the leg not done is open, while 3001, or any status with the leg done, is
// closed.
bool arrivalOpen(const QString &status, bool legDone)
{
    return !legDone && !noArrival(status);
}

// The caller judges open beforehand. A held parcel is reported first, so the closed text appears
// only for one that is not waiting for a re-read.
bool SameDayActions::arrive(const QString &ordNo, bool open)
{
    if (ordNo.isEmpty() || heldNow(ordNo))
        return false;
    if (!open) {
        m_services.showMsg(kArrivalClosedText, QStringLiteral("I"));
        return false;
    }
    if (m_services.showMsg(kv::statusChangeQuestion(ordNo), QStringLiteral("Q")) != 1)
        return false;
    return send(kSameDayArriveProc, ordNo, sameDayArriveParams(ordNo, m_userId, m_userKind));
}

} // namespace kv::orders

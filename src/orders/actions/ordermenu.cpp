// The order popup menu's rules: the live tab, the store-order tab and the completed tab.

#include "orders/actions/ordermenu.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_logic.h"
#include "foundation/text/datetime.h"

namespace kv::orders {

namespace {

using M = MenuItem;

// Decides from one order row and the user's context which popup menu items show and whether the
// menu may open. An evaluation with a row first resets the items, then copies the row's key values
// into the state's fields, then turns items on by status code, takeout flag, grade and user kind.
// The live and completed evaluations share startMenu for this, while the store-order one does its
// own reset. sessionMenuContext gathers the user's side from the session records. The name table
// is indexed by MenuItem, so its order must match the enum.
const char *const kNames[kMenuItemCount] = {"NStatusTitle",
                                            "NStatusOrderCheck",
                                            "NStatusReady",
                                            "NStatusStart",
                                            "NStatusStartCancel",
                                            "NStatusWait",
                                            "NStatusWaitFree",
                                            "NStatusCancelDvryReady",
                                            "NStatusCancelWait",
                                            "NOrdBundleOneCancel",
                                            "NOrdBundleAllCancel",
                                            "NOrdBundleOneCancelWait",
                                            "NStatusComplete",
                                            "NStatusCancel",
                                            "NStatusCancelNAcc",
                                            "NOrderCopy1001",
                                            "NOrderCopy2001",
                                            "NEtcTitle",
                                            "NEtcDvry",
                                            "NEtcDvryAnother",
                                            "NEtcDvryShow",
                                            "NEtcDvryRSTR",
                                            "nOrdBundle",
                                            "NEtcStMsg",
                                            "NEtcWkBrMsg",
                                            "NEtcWkStMsg",
                                            "NEtcDvryMsg",
                                            "NEtcSubSenderTelMsg",
                                            "NEtcSubOrdStTelMsg",
                                            "NCardAppr"};

bool is(const QString &s, const char *v)
{
    return s == QLatin1String(v);
}

// Step 3 of the live tab: every status and other item hidden, the title shown.
void hideStatusAndOtherItems(OrderMenuState &st)
{
    // The store message and the two copy items are missing from this list, so each caller has to
    // set them itself. With those three and the title, an evaluation decides the visibility of the
    // whole menu and nothing is left over from the previous order.
    for (M item : {M::NStatusReady,
                   M::NStatusStart,
                   M::NStatusStartCancel,
                   M::NStatusWait,
                   M::NStatusCancelDvryReady,
                   M::NStatusComplete,
                   M::NStatusCancel,
                   M::NStatusCancelNAcc,
                   M::NStatusWaitFree,
                   M::NStatusOrderCheck,
                   M::NEtcTitle,
                   M::NEtcDvry,
                   M::NEtcDvryAnother,
                   M::NEtcDvryShow,
                   M::NEtcDvryRSTR,
                   M::NEtcDvryMsg,
                   M::NEtcWkBrMsg,
                   M::NEtcWkStMsg,
                   M::NEtcSubOrdStTelMsg,
                   M::NEtcSubSenderTelMsg,
                   M::nOrdBundle,
                   M::NOrdBundleOneCancel,
                   M::NOrdBundleAllCancel,
                   M::NStatusCancelWait,
                   M::NOrdBundleOneCancelWait,
                   M::NCardAppr})
        st.set(item, false);
    st.set(M::NStatusTitle, true);
}

// The group number is not copied here; evaluateLiveMenu stores it itself. restrictionItem and
// messageItems read these fields instead of the row, so they must run after this.
void fillFields(PopupFields &f, const OrderMenuRow &row)
{
    f.orderService = row.takeoutYn;
    f.orderStatus = row.status;
    f.orderNo = row.ordNo;
    f.readyTime = row.readyTime;
    f.ordStCode = row.ordStCode;
    f.cthWkCode = row.cthWkCode;
    f.cthStCode = row.cthStCode;
    f.cthBrCode = row.cthBrCode;
    f.ordStTel = row.ordStTel;
}

// The dispatch-restriction item: a rider is assigned and the ordering store belongs to the user's branch
// (or, for a head office, to one of its branches).
void restrictionItem(OrderMenuState &st, const OrderMenuContext &ctx)
{
    // Calling an empty std::function throws, so a context without the store lookup simply leaves
    // the item hidden.
    if (st.fields.cthWkCode.isEmpty() || !ctx.storeBranch)
        return;
    const QString br = ctx.storeBranch(st.fields.ordStCode);
    // An unknown store has an empty branch, which would otherwise match a user whose own branch is
    // empty.
    if (br.isEmpty())
        return;
    if (br == ctx.userBr || (ctx.userKind == QLatin1Char('7') && ctx.hdBranches.contains(br)))
        st.set(M::NEtcDvryRSTR, ctx.grade3);
}

// Adds the message items on top of the status rules. The codes and telephone numbers decide here,
// not the order's status, so the items can be set even when the evaluation returns false.
void messageItems(OrderMenuState &st, const OrderMenuContext &ctx)
{
    const PopupFields &f = st.fields;
    // The rider's branch is offered as a receiver just when it differs from the user's own branch.
    if (!f.cthBrCode.isEmpty() && f.cthBrCode != ctx.userBr)
        st.set(M::NEtcWkBrMsg, true);
    if (!f.cthStCode.isEmpty() && f.cthStCode == f.ordStCode)
        st.set(M::NEtcWkStMsg, true);
    // A number needs at least 7 characters to count as one that can be called back; 6 or fewer
    // leave the item hidden.
    if (f.ordStTel.size() > 6)
        st.set(M::NEtcSubOrdStTelMsg, true);
    if (ctx.authTel.size() > 6)
        st.set(M::NEtcSubSenderTelMsg, true);
}

// A head office (kind 7) owns an order through the head office code, kind 5 through the branch
// code. Other kinds own none, so the order-check item stays hidden for them.
bool ownOrder(const OrderMenuRow &row, const OrderMenuContext &ctx)
{
    if (ctx.userKind == QLatin1Char('7'))
        return row.ordHdCode == ctx.userHd;
    if (ctx.userKind == QLatin1Char('5'))
        return row.brCode == ctx.userBr;
    return false;
}

// Swaps the single-order cancel items for their bundle counterparts. It has to run after the
// status branch has set NStatusCancelDvryReady and NStatusCancelWait, or both sets would show
// together.
void bundleItems(OrderMenuState &st)
{
    st.set(M::NOrdBundleOneCancel, true);
    st.set(M::NOrdBundleAllCancel, true);
    st.set(M::NOrdBundleOneCancelWait, true);
    st.set(M::NStatusCancelDvryReady, false);
    st.set(M::NStatusCancelWait, false);
}

} // namespace

QString menuItemName(MenuItem item)
{
    const int i = static_cast<int>(item);
    // The range check also covers MenuItem::Count, which yields an empty name instead of reading
    // past the table.
    return i >= 0 && i < kMenuItemCount ? QLatin1String(kNames[i]) : QString();
}

MenuItem menuItemByName(const QString &name)
{
    for (int i = 0; i < kMenuItemCount; ++i)
        if (name == QLatin1String(kNames[i]))
            return static_cast<MenuItem>(i);
    // Count is one past the last index of `visible`, so the caller must test for it before passing
    // the result to set or isVisible.
    return MenuItem::Count;
}

QStringList OrderMenuState::visibleNames() const
{
    QStringList names;
    for (int i = 0; i < kMenuItemCount; ++i)
        if (visible[i])
            names << QLatin1String(kNames[i]);
    return names;
}

// The checks run from the broadest to the narrowest: user kind and group first, then the group's
// flag, then the row's own lock time. A row without a change time has nothing to wait for and is
// unlocked.
bool dispatchUnlocked(const OrderMenuRow &row, const OrderMenuContext &ctx)
{
    if (ctx.userKind == QLatin1Char('1') || ctx.groupLockCth < 0)
        return false;
    if (ctx.groupLockCth == 1 || row.readyChangeDate.trimmed().isEmpty())
        return true;
    const auto changed = kv::parseDateTime(row.readyChangeDate);
    if (!changed)
        return false; // an unreadable time is no proof that the lock is over
    bool ok = false;
    const qint64 lock = row.lockTimeSec.trimmed().toLongLong(&ok);
    // The comparison is strict: changed at 12:00:00 with a lock of 300 seconds, the row is still
    // locked at 12:05:00 and free just after. A lock time that is not a number counts as 0
    // seconds.
    return changed->addSecs(ok ? lock : 0) < ctx.now;
}

// There are two independent ways to manage a type: the user's own managed type code while brDvryYn
// is set, or, for kind 7, membership in the list of managed types.
bool managedType(const OrderMenuRow &row, const OrderMenuContext &ctx)
{
    if (ctx.brDvryYn && row.dvryTypeCd == ctx.mngDvryTypeCd)
        return true;
    return ctx.userKind == QLatin1Char('7') && ctx.managedTypes.contains(row.dvryTypeCd);
}

namespace {

// What the live and completed menus share before their status rules: every status item hidden, the
// copy items by the managed type, the store message by grade 3, and the order's fields filled.
struct MenuBasis
{
    // The evaluations unpack this struct by position into unlocked, managed, g3 and agent. As all
    // four are bool, reordering or inserting a member would still compile or need only a new name,
    // yet swap the meanings.
    bool unlocked = false, managed = false, g3 = false, agent = false;
};

// Must come before restrictionItem and messageItems: the reset would clear what they turn on, and
// they depend on the fields filled here.
MenuBasis startMenu(OrderMenuState &st, const OrderMenuRow &row, const OrderMenuContext &ctx)
{
    MenuBasis b;
    b.unlocked = dispatchUnlocked(row, ctx);
    b.managed = managedType(row, ctx);
    b.g3 = ctx.grade3;
    b.agent = ctx.userKind == QLatin1Char('1');
    hideStatusAndOtherItems(st);
    st.set(M::NOrderCopy1001, b.managed);
    st.set(M::NOrderCopy2001, b.managed);
    st.set(M::NEtcStMsg, b.g3);
    fillFields(st.fields, row);
    return b;
}

} // namespace

// Runs the shared start, the restriction item, one branch per status and last the messages. A
// false result with a row still leaves the items and fields changed to that row, so the caller
// must go by the return value.
bool evaluateLiveMenu(OrderMenuState &st, const OrderMenuRow *row, const OrderMenuContext &ctx)
{
    st.fields.selectBm = QStringLiteral("0");
    if (!row)
        return false;
    const auto [unlocked, managed, g3, agent] = startMenu(st, *row, ctx);
    st.fields.ordGrpNo = row->grpNo;
    bool result = true;
    // Has to precede the status chain, whose last condition looks at whether this item became
    // visible.
    restrictionItem(st, ctx);

    const QString &s = row->status;
    const bool takeout = st.fields.orderService == QLatin1String("Y");
    if (is(s, "1001")) {
        const QString pathValue = ctx.pathValue2 ? ctx.pathValue2(row->ordPathCd) : QString();
        // The third character of the path value must be '1': "001" qualifies, "000" does not, and
        // "01" is stopped by the length test before at(2) could read past its end.
        if (ownOrder(*row, ctx) && row->arrTime.isEmpty() && pathValue.size() >= 3 &&
            pathValue.at(2) == QLatin1Char('1'))
            st.set(M::NStatusOrderCheck, true);
        if (!takeout) {
            st.set(M::NStatusReady, true);
            st.set(M::NStatusWait, g3);
        }
        st.set(M::NStatusCancel, g3);
        st.set(M::NStatusComplete, g3);
        if (managed && !takeout) {
            st.set(M::NEtcTitle, true);
            if (unlocked)
                st.set(M::NEtcDvry, true);
        }
    } else if (is(s, "2001") || is(s, "2002")) {
        // A takeout order has no dispatch, so it loses the start and dispatch items but can still
        // be held or completed.
        if (!takeout)
            st.set(M::NStatusStart, g3);
        st.set(M::NStatusWait, g3);
        st.set(M::NStatusComplete, g3);
        if (!agent)
            st.set(M::NStatusCancel, g3);
        if (!takeout) {
            st.set(M::NEtcTitle, true);
            if (unlocked)
                st.set(M::NEtcDvry, true);
        }
        if (is(row->manualGrpYn, "Y"))
            st.set(M::nOrdBundle, true);
        // An order shared by a group whose type the user does not manage is cut down to
        // dispatching. This undoes the settings above and therefore must stay last in the branch.
        // The dispatch item is set again even for a takeout order, while nOrdBundle keeps its
        // value.
        if (is(row->shareGroup, "1") && !managed) {
            for (M item : {M::NStatusTitle, M::NStatusStart, M::NStatusWait, M::NStatusComplete, M::NStatusCancel,
                           M::NEtcStMsg, M::NEtcTitle})
                st.set(item, false);
            if (unlocked)
                st.set(M::NEtcDvry, true);
        }
    } else if (is(s, "3001")) {
        if (!takeout) {
            st.set(M::NStatusStart, g3);
            if (unlocked)
                st.set(M::NEtcDvry, true);
            st.set(M::NEtcDvryMsg, true);
        }
        st.set(M::NStatusComplete, g3);
        st.set(M::NStatusCancel, g3);
        // Only the combination of agent and takeout loses these two items; an agent keeps them for
        // a delivered order. Unlike in status 3003, grade 3 is not asked for.
        if (!(agent && takeout)) {
            st.set(M::NStatusCancelDvryReady, true);
            st.set(M::NStatusCancelWait, true);
        }
        st.set(M::NEtcTitle, true);
        // A group number means the order is part of a bundle, so the bundle cancels replace the
        // single ones set just above.
        if (!row->grpNo.isEmpty())
            bundleItems(st);
    } else if (is(s, "3003")) {
        st.set(M::NStatusComplete, g3);
        if (!takeout) {
            st.set(M::NStatusCancelDvryReady, g3);
            st.set(M::NStatusCancelWait, g3);
            if (unlocked)
                st.set(M::NEtcDvry, true);
            st.set(M::NEtcDvryMsg, true);
        }
        if (!agent)
            st.set(M::NStatusCancel, g3);
        st.set(M::NEtcTitle, true);
        if (!row->grpNo.isEmpty())
            bundleItems(st);
    } else if (is(s, "4001")) {
        if (!agent)
            st.set(M::NStatusCancel, g3);
        st.set(M::NEtcTitle, true);
        if (!takeout)
            st.set(M::NEtcDvryMsg, true);
    } else if (is(s, "4002")) {
        // With an end date the menu stays closed. Without one it opens, though this branch adds no
        // status item.
        if (!row->endDate.isEmpty())
            result = false;
    } else if (is(s, "1002") || is(s, "1007")) {
        // Dispatching depends here on the lock alone; neither takeout nor the managed type is
        // looked at.
        st.set(M::NStatusWaitFree, g3);
        st.set(M::NStatusCancel, g3);
        if (unlocked)
            st.set(M::NEtcDvry, true);
    } else if (st.isVisible(M::NEtcDvryRSTR)) {
        // A status without a branch of its own still opens the menu if the restriction item is
        // there to be used; otherwise the result is false.
        st.set(M::NEtcTitle, true);
    } else {
        result = false;
    }
    messageItems(st, ctx);
    return result;
}

// Needs no context because neither grade nor user kind plays a part: complete is offered for any
// row and the copy items are hidden.
bool evaluateStoreMenu(OrderMenuState &st, const OrderMenuRow *row)
{
    st.fields.selectBm = QStringLiteral("0");
    if (!row)
        return false;
    const bool storeMsg = true;
    hideStatusAndOtherItems(st);
    st.set(M::NOrderCopy1001, false);
    st.set(M::NOrderCopy2001, false);
    st.set(M::NEtcStMsg, storeMsg);
    PopupFields &f = st.fields;
    // Store orders are marked like takeout, so code reading the fields later treats them as having
    // no delivery.
    f.orderService = QStringLiteral("Y");
    f.orderStatus = row->status;
    f.orderNo = row->ordNo;
    f.ordStCode = row->ordStCode;
    // The state may still hold the rider and telephone values of an order evaluated before;
    // clearing them keeps an action from using them for this one.
    f.readyTime.clear();
    f.cthWkCode.clear();
    f.cthStCode.clear();
    f.cthBrCode.clear();
    f.ordStTel.clear();
    st.set(M::NStatusComplete, true);
    st.set(M::NStatusCancel, !is(row->status, "4002"));
    return true;
}

// Follows the live evaluation's order of steps, with its own status rules, the copy refusal and
// the card item. It does not write the group number.
bool evaluateCompletedMenu(OrderMenuState &st, const OrderMenuRow *row, const OrderMenuContext &ctx)
{
    st.fields.selectBm = QStringLiteral("0");
    if (!row)
        return false;
    // The store-message item follows the same grade rule as on the live tab rather than whatever the
    // previous evaluation left behind.
    const auto [unlocked, managed, g3, agent] = startMenu(st, *row, ctx);
    bool result = true;

    const QString &s = row->status;
    if (is(row->ordPathCd, "1004") && is(s, "4001")) {
        const auto end = kv::parseDateTime(row->endDate);
        // A missing or unreadable end time is replaced by now, which gives zero elapsed hours and
        // so no refusal.
        const QDateTime endAt = end ? *end : ctx.now;
        // Whole hours are compared: 2:59:59 is 10799 seconds, which divides to 2 and still allows
        // the copy, while 10800 seconds gives 3 and refuses it. An end time in the future gives no
        // refusal either.
        if (endAt.secsTo(ctx.now) / 3600 >= 3)
            st.fields.selectBm = QStringLiteral("1");
    }
    restrictionItem(st, ctx);

    const bool takeout = st.fields.orderService == QLatin1String("Y");
    const bool card = row->payType == QStringLiteral("카드");
    if (is(s, "1001")) {
        // Unlike on the live tab, ready and hold are offered for takeout orders too.
        st.set(M::NStatusReady, true);
        st.set(M::NStatusWait, g3);
        st.set(M::NStatusCancel, g3);
        st.set(M::NStatusComplete, g3);
        if (managed && !takeout) {
            st.set(M::NEtcTitle, true);
            if (unlocked)
                st.set(M::NEtcDvry, true);
        }
    } else if (is(s, "2001") || is(s, "2002")) {
        st.set(M::NStatusStart, g3);
        st.set(M::NStatusWait, g3);
        st.set(M::NStatusComplete, g3);
        if (!agent)
            st.set(M::NStatusCancel, g3);
        if (!takeout) {
            st.set(M::NEtcTitle, true);
            if (unlocked)
                st.set(M::NEtcDvry, true);
        }
    } else if (is(s, "3001")) {
        st.set(M::NStatusStart, g3);
        st.set(M::NStatusComplete, g3);
        st.set(M::NStatusCancel, g3);
        // Agents get neither cancel item here, whether or not the order is takeout.
        if (!agent) {
            st.set(M::NStatusCancelDvryReady, true);
            st.set(M::NStatusCancelWait, true);
        }
        st.set(M::NEtcTitle, true);
        if (unlocked)
            st.set(M::NEtcDvry, true);
        st.set(M::NEtcDvryMsg, true);
    } else if (is(s, "3003")) {
        st.set(M::NStatusComplete, g3);
        // This is the one branch in the menu rules that offers NStatusStartCancel; the live tab
        // uses NStatusCancelDvryReady and NStatusCancelWait in this status.
        st.set(M::NStatusStartCancel, true);
        if (!agent)
            st.set(M::NStatusCancel, g3);
        st.set(M::NEtcTitle, true);
        if (unlocked)
            st.set(M::NEtcDvry, true);
        st.set(M::NEtcDvryMsg, true);
    } else if (is(s, "4001")) {
        if (!agent) {
            st.set(M::NStatusCancel, g3);
            // Shown in addition to the normal cancel, and only if both values match exactly; an
            // empty orgOrdNo is not "0" and fails the test.
            if (is(row->cancelAjAble, "A") && is(row->orgOrdNo, "0"))
                st.set(M::NStatusCancelNAcc, g3);
        }
        st.set(M::NEtcTitle, true);
        if (!takeout)
            st.set(M::NEtcDvryMsg, true);
        st.set(M::NCardAppr, card);
    } else if (is(s, "4002")) {
        st.set(M::NCardAppr, card);
        if (!row->endDate.isEmpty())
            result = false;
    } else if (is(s, "1002") || is(s, "1007")) {
        st.set(M::NStatusWaitFree, g3);
        st.set(M::NStatusCancel, g3);
    } else if (st.isVisible(M::NEtcDvryRSTR)) {
        st.set(M::NEtcTitle, true);
    } else {
        result = false;
    }
    messageItems(st, ctx);
    return result;
}

// Takes `now` from the caller so that the lock and copy-age rules of one evaluation measure
// against the same moment.
OrderMenuContext sessionMenuContext(const QDateTime &now)
{
    OrderMenuContext ctx;
    const QString type = USER_INFO.USER_TYPE_CD;
    // at(0) needs a non-empty string. The null QChar used instead equals none of the kinds tested,
    // so such a user gets no agent, branch or head office rule.
    ctx.userKind = type.isEmpty() ? QChar() : type.at(0);
    ctx.grade3 = func_HasAuthGrade(3);
    ctx.userHd = USER_INFO.HD;
    ctx.userBr = USER_INFO.BR;
    ctx.authTel = USER_INFO.AUTH_TEL;
    ctx.brDvryYn = USER_INFO.BR_DVRY_YN == "Y";
    ctx.mngDvryTypeCd = USER_INFO.MNG_DVRY_TYPE_CD;
    for (const QString &c : gsl_BrCode2)
        ctx.managedTypes << c;
    for (const QString &c : gsl_BrCode)
        ctx.hdBranches << c;
    if (!gsl_SelDvryTypeCd.isEmpty()) {
        // Just the first selected type counts, and the first group carrying it decides. If none
        // does, groupLockCth keeps -1 and dispatch stays locked.
        const QString first = gsl_SelDvryTypeCd.constFirst();
        for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO) {
            if (g.DVRY_TYPE_CD == first) {
                ctx.groupLockCth = g.DVRY_LOCKTIME_CTH_YN == "Y" ? 1 : 0;
                break;
            }
        }
    }
    ctx.now = now;
    // The lookup captures nothing and reads the session lists when it is called, not when the
    // context is built.
    ctx.storeBranch = [](const QString &stCode) {
        const qsizetype i = gsl_StNo.indexOf(stCode);
        // gsl_StNo and ST_LIST are paired by position. The test covers both a store not found (-1)
        // and a store number without an entry in ST_LIST.
        return i >= 0 && i < ST_LIST.size() ? ST_LIST.at(i).BR_CODE.str() : QString();
    };
    ctx.pathValue2 = [](const QString &pathCd) { return func_ComCodeValue(QStringLiteral("O3"), pathCd, 2); };
    return ctx;
}

} // namespace kv::orders

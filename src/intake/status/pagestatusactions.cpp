/*
 * Carries out the status buttons of an order page: which buttons a status group has, what each
 * request sends and what the page does afterwards. A handler turns a press into one or more
 * requests, whose values are joined in fixed positions, sent through the services object and told
 * to the user by tell or tellChecked. Handlers answer Close, Stay or DispatchTab, and
 * statusFollowUp combines that answer with the remembered lost replies, so that an unclear change
 * makes the page read the order again. Dialogs, printing and the network sit behind
 * StatusActionServices, which lets the rules run without a window.
 */
#include "intake/status/pagestatusactions.h"

#include "intake/page/intakecalls.h"
#include "intake/save/orderdetail.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "devices/labelprinter.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/params.h"

namespace kv::intake {

namespace {

kv::ServiceRef<StatusActionServices> g_services{"intake.statusActions"};
// Connects a lost re-take to the board's list: the owner of the list sets it through
// liveOrdersRereadHook, and rereadLiveOrders calls it.
kv::Hook<void()> g_liveOrdersReread{"intake.liveOrdersReread"};

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");
const QString kInfo = QStringLiteral("I");

} // namespace

// ---- Services ----

StatusActionServices::Answer ServerStatusActionServices::askYesNo(const QString &text)
{
    // "예" 6, "아니오" 7; a box closed without a button gives neither.
    const int r = func_ShowMsgDlg(
        gs_AdminTitle, text, QStringLiteral("Q"), kv::MsgDlgType::Custom, kv::MsgDlgButton::Yes | kv::MsgDlgButton::No,
        0, {LAN_YES.isEmpty() ? QStringLiteral("예") : LAN_YES, LAN_NO.isEmpty() ? QStringLiteral("아니오") : LAN_NO});
    if (r == 6)
        return Answer::Yes;
    if (r == 7)
        return Answer::No;
    // Kept apart from No because the two differ for the caller: in dispatchCancel, No still
    // cancels the dispatch of the single order, while a closed box cancels nothing.
    return Answer::Closed;
}

// Without a printer the missing service is reported and the method returns normally, so the status
// change that came before it keeps its result.
void ServerStatusActionServices::printSameDayLabel(const QString &ordNo, const QString &kind)
{
    if (auto *printer = kv::devices::sameDayLabelPrinter())
        printer->printLabels({ordNo}, kind);
    else
        kv::reportMissingService(QStringLiteral("devices.sameDayLabelPrinter"));
}

// An unset hook gives an outcome of the not-sent kind, so dispatchWithResend can tell it in the
// same way as a request that failed to leave.
kv::Outcome StatusActionServices::resendDispatch(const QString &params)
{
    if (!kv::resendOrdStatusHook)
        return kv::Outcome::notSent(QStringLiteral("resend not available"));
    return kv::resendOrdStatusHook(params, QString());
}

void StatusActionServices::rereadLiveOrders()
{
    kv::callService(g_liveOrdersReread, "intake.liveOrdersReread");
}

// Returns the hook by reference so that its owner can set or replace it.
kv::Hook<void()> &liveOrdersRereadHook()
{
    return g_liveOrdersReread;
}

void setStatusActionServices(StatusActionServices *services)
{
    g_services = services;
}

StatusActionServices *statusActionServices()
{
    return g_services;
}

// ---- The buttons of the status groups ----

const QList<StatusButton> &statusGroupButtons()
{
    using A = StatusAction;
    // Built once, at the first call, and shared by later ones. Its order is the order in which
    // buttonsOfGroup returns the buttons, so moving an entry moves it in that list.
    static const QList<StatusButton> table = [] {
        QList<StatusButton> t;
        // Group and control names are read as Latin-1 and must stay plain ASCII, since
        // buttonsOfGroup compares them as text. Captions are Korean and go through UTF-8. An entry
        // is visible unless the last argument says otherwise.
        const auto add = [&t](const char *group, const char *name, const char *caption, int tag, A action,
                              bool hidden = false) {
            t.append({QLatin1String(group), QLatin1String(name), QString::fromUtf8(caption), tag, action, hidden});
        };
        add("CGB_ST1001", "CBT_10009", "수정", 1009, A::Save);
        add("CGB_ST1001", "CBT_10010", "닫기", 0, A::Close);
        // Shares its caption and tag with the next entry but is hidden. The visible one has the
        // DeliveryRequest action, whose handler saves the order before it asks for status 2001; a
        // plain status change would skip that save.
        add("CGB_ST1001", "CBT_12001", "배달요청", 2001, A::Status, true);
        add("CGB_ST1001", "cxButton86", "배달요청", 2001, A::DeliveryRequest);
        add("CGB_ST1001", "CBT_11002", "대기", 1002, A::Status);
        add("CGB_ST1001", "CBT_14002", "취소", 4002, A::Cancel);
        add("CGB_ST2001", "CBT_20009", "수정", 1009, A::Save);
        add("CGB_ST2001", "CBT_20010", "닫기", 0, A::Close);
        add("CGB_ST2001", "CBT_22001", "지정배차", 3001, A::Status);
        add("CGB_ST2001", "CBT_23003", "출발", 3003, A::Status);
        add("CGB_ST2001", "CBT_21002", "대기", 1002, A::Status);
        add("CGB_ST2001", "CBT_24002", "취소", 4002, A::Cancel);
        add("CGB_ST3001", "CBT_30009", "수정", 1009, A::Save);
        add("CGB_ST3001", "CBT_30010", "닫기", 0, A::Close);
        add("CGB_ST3001", "CBT_33003", "출발", 3003, A::Status);
        // Has its own action because an order with a group number needs the bundle question first.
        // Without a group number, dispatchCancel falls back to the plain status change to 3002.
        add("CGB_ST3001", "CBT_33002", "배차취소", 3002, A::DispatchCancel);
        add("CGB_ST3001", "CBT_34002", "취소", 4002, A::Cancel);
        add("CGB_ST3003", "CBT_40009", "수정", 1009, A::Save);
        add("CGB_ST3003", "CBT_40010", "닫기", 0, A::Close);
        add("CGB_ST3003", "CBT_44001", "완료", 4001, A::Status);
        add("CGB_ST3003", "CBT_44002", "취소", 4002, A::Cancel);
        add("CGB_ST4001", "CBT_50009", "수정", 1009, A::Save);
        add("CGB_ST4001", "CBT_50010", "닫기", 0, A::Close);
        add("CGB_ST4001", "CBT_AJ_RECALC", "수정정산", 1009, A::Recalc);
        add("CGB_ST4001", "CBT_54002", "취소", 4002, A::Cancel);
        // Has the same tag as the cancel button above it, so the tag alone cannot tell them apart:
        // the action decides whether the settlement is cancelled as well.
        add("CGB_ST4001", "CBT_540021", "취소+정산취소", 4002, A::CancelWithSettlement);
        add("CGB_ST1002", "CBT_60009", "수정", 1009, A::Save);
        add("CGB_ST1002", "CBT_60010", "닫기", 0, A::Close);
        add("CGB_ST1002", "CBT_61003", "대기해제", 1003, A::Status);
        add("CGB_ST1002", "CBT_63001", "배차", 3001, A::Status);
        add("CGB_ST1002", "CBT_64002", "취소", 4002, A::Cancel);
        add("CGB_ST5001", "CBT_70009", "수정", 1009, A::Save);
        add("CGB_ST5001", "CBT_70010", "닫기", 0, A::Close);
        add("CGB_ST5001", "CBT_71001", "접수", 1001, A::Status);
        add("CGB_ST5001", "CBT_72001", "준비", 2001, A::Status);
        // cancelSettlement takes no tag and sends the order's current status, so the 2001 here
        // does not reach its request.
        add("CGB_ST5001", "CBT_AJ_CANCEL", "정산취소", 2001, A::SettlementCancel);
        // The buttons a modified order of another store keeps (hidden unless that rule shows them).
        add("cxGroupBox10", "cxButton30", "닫기", 0, A::Close);
        add("cxGroupBox10", "cxButton28", "지정배차", 1009, A::DispatchTab);
        add("cxGroupBox10", "cxButton32", "배차취소", 3002, A::Status);
        return t;
    }();
    return table;
}

// Gives the buttons of one group in table order, and an empty list for a group the table does not
// know. Outside the courier desk hidden entries are returned too, with their flag set, so the
// caller has to respect it.
QList<StatusButton> buttonsOfGroup(const QString &group, StatusDesk desk)
{
    QList<StatusButton> out;
    // Works on a copy of each entry: the courier changes below must not reach the shared table,
    // which the other desk reads as well.
    for (StatusButton b : statusGroupButtons()) {
        if (b.group != group)
            continue;
        if (desk == StatusDesk::Courier) {
            // In group "CGB_ST1002" this leaves four of the five buttons for the courier desk,
            // since CBT_63001 is dropped.
            if (b.hidden || b.name == QLatin1String("CBT_63001"))
                continue;
            // For CBT_22001 only the caption changes, as its tag is 3001 already. cxButton28 goes
            // from 1009 to 3001.
            if (b.name == QLatin1String("CBT_22001") || b.name == QLatin1String("cxButton28")) {
                b.caption = QStringLiteral("배차");
                b.tag = 3001;
            }
        }
        out.append(b);
    }
    return out;
}

// Both conditions must hold: status "3001" with user kind "5" gives true, while "4001" with kind
// "5" or "3001" with another kind gives false.
bool riderListAllowed(const QString &status, const QString &userKind)
{
    static const QStringList listed = {QStringLiteral("1002"), QStringLiteral("2001"), QStringLiteral("2002"),
                                       QStringLiteral("3001"), QStringLiteral("3003")};
    return listed.contains(status) && userKind == QLatin1String("5");
}

// ---- Request texts ----

std::optional<QString> statusChangeParams(const StatusOrder &o, const QString &target, const QString &value1,
                                          const QString &value2)
{
    // Eight positions, of which the last is empty. The present status goes before the target, so
    // an order at 2001 that is to start sends "2001" and then "3003". The result is empty when a
    // value holds the separator.
    return kv::joinParams({o.ordNo, o.userId, o.userKind, o.status, target, value1, value2, QString()});
}

// dispatchParams tests the same flag and builds the matching layout. The two must change together,
// or values would go to a procedure that expects others.
QString dispatchProc(const StatusOrder &o)
{
    return o.confirmMsg ? kDispatchConfirmProc : kDispatchProc;
}

std::optional<QString> dispatchParams(const StatusOrder &o, const QString &wkCode, const QString &confirm)
{
    // The two layouts differ in length and in where the confirm flag stands: five values with the
    // flag fourth, or six with the flag last after an empty value.
    if (o.confirmMsg)
        return kv::joinParams({o.ordNo, o.userId, wkCode, confirm, o.machine});
    return kv::joinParams({o.ordNo, o.userId, o.userKind, wkCode, QString(), confirm});
}

std::optional<QString> retakeParams(const StatusOrder &o)
{
    return kv::joinParams({o.ordNo, o.userId, o.userKind, QStringLiteral("1")});
}

std::optional<QString> sameDayStatusParams(const StatusOrder &o, const QString &target, const QString &value1,
                                           const QString &value2)
{
    // The same eight positions as statusChangeParams, but meant for kSameDayStatusProc. For an
    // assignment value1 carries the rider's code, and for a cancellation the reason.
    return kv::joinParams({o.ordNo, o.userId, o.userKind, o.status, target, value1, value2, QString()});
}

std::optional<QString> appStatusParams(const StatusOrder &o, const QString &target, const QString &value)
{
    // Seven values: there is room for one extra value, which cancelWithReason fills with the
    // reason and statusButton leaves empty.
    return kv::joinParams({o.ordNo, o.userId, o.userKind, o.status, target, value, QString()});
}

// The order number and status come from the arguments, and only the user from o, because
// dispatchCancel may replace an empty status. allFlag is "2" for the whole bundle and "1" for this
// order alone.
std::optional<QString> bundleCancelParams(const StatusOrder &o, const QString &ordNo, const QString &status,
                                          const QString &allFlag)
{
    return kv::joinParams({ordNo, o.userId, o.userKind, status, allFlag});
}

// The status is a parameter because the callers differ: cancelling an order with its settlement
// passes "4002", while recalculating or cancelling just the settlement passes the order's present
// status.
std::optional<QString> settlementParams(const StatusOrder &o, const QString &status)
{
    return kv::joinParams({o.ordNo, o.userId, o.userKind, status});
}

// ---- Requests ----

std::optional<kv::Outcome> PageStatusActions::send(const QString &proc, const QString &callType,
                                                   const std::optional<QString> &params)
{
    // An empty result means that no request was made, which callers must keep apart from a refusal
    // by the server. It is logged here, so tell has nothing to add for it.
    if (!params) {
        m_services.log(proc + QStringLiteral(" Exception Err a value holds the separator"));
        return std::nullopt;
    }
    return m_services.write(proc, callType, *params, kIntakeTimeoutMs);
}

// Shows the result of one request and returns true when it was done, which the handlers turn into
// Close. A lost reply also sets m_unknown, which statusFollowUp later turns into reading the order
// again.
bool PageStatusActions::tell(const QString &proc, const std::optional<kv::Outcome> &o, const QString &okText)
{
    if (!o)
        return false;
    if (o->done()) {
        m_services.showMsg(okText + kCrLf + o->msg, kInfo);
        return true;
    }
    m_services.log(o->logLine(proc));
    if (o->unknown()) {
        // The change may or may not have been made: the page reads the order again to show which, and
        // nothing is sent again by itself.
        m_unknown = true;
        m_services.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
        return false;
    }
    // A refusal shows the server's message under the general failure text. A request that was not
    // sent has no server message, so the outcome's own text is shown.
    m_services.showMsg(o->sent ? LAN_FAIL + kLf + o->msg : o->userText(), o->boxKind());
    return false;
}

// The counterpart of tell for calls made through callChecked. The success box is skipped when
// there is no text for it, and the advice is added to failures only.
bool PageStatusActions::tellChecked(const kv::CheckedOutcome &c, const QString &notDoneAdvice, bool adviseWhenUnknown)
{
    // A declined call ends without a box and without marking the outcome as unknown, so the page
    // simply stays.
    if (c.declined)
        return false;
    if (c.done()) {
        if (const QString text = c.userText(); !text.isEmpty())
            m_services.showMsg(text, c.boxKind());
        return true;
    }
    // The checked call logged a refusal or a lost reply itself.
    if (c.unknown())
        m_unknown = true;
    QString text = c.userText(QString(), LAN_FAIL);
    // After a lost reply the advice is left out unless the caller asks for it, since the step may
    // have been made. cancelWithReason does ask for it, because the order itself is already
    // cancelled by then.
    if (!notDoneAdvice.isEmpty() && (adviseWhenUnknown || !c.unknown()))
        text += kCrLf + notDoneAdvice;
    m_services.showMsg(text, c.boxKind());
    return false;
}

// Serves three requests. A rider code makes it a dispatch, and the status argument is then not
// sent; status "1006" makes it a re-take; anything else is a plain status change. The rider test
// comes first, so value1 and value2 count for the plain change alone.
bool PageStatusActions::changeStatus(const QString &status, const QString &wkCode, const QString &value1,
                                     const QString &value2)
{
    if (!wkCode.isEmpty()) {
        // "1" goes out for an order that has no rider yet. An order at 3001 or 3003 sends "2", and
        // only after the user has agreed; any other answer returns before a request is made.
        QString confirm = QStringLiteral("1");
        if (m_order.status == QLatin1String("3001") || m_order.status == QLatin1String("3003")) {
            // A dispatched or started order changes rider only once the user confirms it.
            if (m_services.showMsg(kv::dispatchQuestion(m_order.ordNo, QString()), QStringLiteral("Q")) != 1)
                return false;
            confirm = QStringLiteral("2");
        }
        // An order with this flag goes through the plain procedure and may be sent a second time,
        // whatever confirmMsg says.
        if (m_order.resendConfirmedDispatch)
            return dispatchWithResend(wkCode, confirm);
        // A refusal (code "5" included) is final here: nothing more is sent.
        const QString proc = dispatchProc(m_order);
        return tell(proc, send(proc, kStatusCallType, dispatchParams(m_order, wkCode, confirm)), LAN_DISPATCHED);
    }
    if (status == QLatin1String("1006")) {
        const std::optional<kv::Outcome> o = send(kRetakeProc, kStatusCallType, retakeParams(m_order));
        // Done before tell, so that the board already has its fresh list when the box opens. tell
        // then sets m_unknown as well, which is why statusFollowUp looks at the re-take first.
        if (o && o->unknown()) {
            // The copy may have been made, as a new order the cancelled one's history never shows: the
            // board's list is read again (while the box waits), and the page disables the re-take and closes,
            // so that a second press cannot make a second copy.
            m_retakeUnknown = true;
            m_services.rereadLiveOrders();
        }
        return tell(kRetakeProc, o, kRetakenText);
    }
    return tell(kStatusChangeProc,
                send(kStatusChangeProc, kStatusCallType, statusChangeParams(m_order, status, value1, value2)),
                LAN_STATUS_CHANGED);
}

bool PageStatusActions::dispatchWithResend(const QString &wkCode, const QString &confirm)
{
    // Always the plain assignment: order, user, kind, rider, an empty value and the change flag.
    const QStringList values = {m_order.ordNo, m_order.userId, m_order.userKind, wkCode, QString()};
    // With the flag appended, the values have the same six positions as the plain layout of
    // dispatchParams. They are kept without it because the resend takes only the first five.
    const std::optional<kv::Outcome> r =
        send(kDispatchProc, kStatusCallType, kv::joinParams(values + QStringList{confirm}));
    // A resend needs a reply that really came and refused with code "5"; every other result is
    // told and ends here. Past this test the values are known to join, since a separator would
    // already have left r empty, so the fallback to an empty text below does not come into play.
    if (!r || !r->refused() || !r->sent || r->code != QLatin1String("5"))
        return tell(kDispatchProc, r, LAN_DISPATCHED);
    // The server asks for the confirmed assignment: the same values less the flag go again with "2". The
    // order is dispatched when that resend was accepted, so the window must not stay on the old status;
    // when its reply was lost the window reads the order again, and the next rider chosen is asked about
    // as for a dispatched order.
    return tell(kDispatchProc, m_services.resendDispatch(kv::joinParams(values).value_or(QString())), LAN_DISPATCHED);
}

// The request for same-day orders: it carries rider assignments, cancellations and the other
// status buttons. The result is kept in a variable because the label has to wait for it.
bool PageStatusActions::assignWorker(const QString &status, const QString &value1, const QString &value2)
{
    const bool accepted =
        tell(kSameDayStatusProc,
             send(kSameDayStatusProc, kStatusCallType, sameDayStatusParams(m_order, status, value1, value2)),
             LAN_STATUS_CHANGED);
    // The pick-up label belongs to an accepted request only: a refused one leaves no parcel to label.
    if (accepted && status == QLatin1String("6101"))
        m_services.printSameDayLabel(m_order.ordNo, QStringLiteral("1"));
    return accepted;
}

bool PageStatusActions::statusMsg(const QString &status, const QString &value)
{
    const std::optional<kv::Outcome> r =
        send(kAppStatusProc, kAppStatusCallType, appStatusParams(m_order, status, value));
    // tell handles the cases that failed, so its success text is empty and stays unused. Success
    // is shown below because the server's message gets a box of its own here.
    if (!r || !r->done())
        return tell(kAppStatusProc, r, QString());
    m_services.showMsg(LAN_STATUS_CHANGED, kInfo);
    // A blank message opens no second box and is not logged. The return value does not depend on
    // it: the change is already done.
    if (!r->msg.trimmed().isEmpty()) {
        m_services.log(kStatusMsgLogPrefix + r->msg);
        m_services.showMsg(r->msg, kInfo);
    }
    return true;
}

bool PageStatusActions::bundleCancel(const QString &ordNo, const QString &status, const QString &allFlag)
{
    const std::optional<kv::Outcome> r =
        send(kBundleCancelProc, kStatusCallType, bundleCancelParams(m_order, ordNo, status, allFlag));
    // As in statusMsg, only a missing, refused, unsent or lost result goes to tell. A lost one
    // marks the order as unknown there.
    if (!r || !r->done())
        return tell(kBundleCancelProc, r, QString());
    if (!r->msg.trimmed().isEmpty())
        m_services.showMsg(r->msg, kInfo);
    m_services.showMsg(LAN_STATUS_CHANGED + kCrLf + r->msg, kInfo);
    return true;
}

// ---- Handlers ----

AfterAction PageStatusActions::statusButton(int tag)
{
    // The button's tag is the target status as a number, so 3003 becomes "3003" in the request.
    const QString status = QString::number(tag);
    // Tested before the dispatch tab: an order with this flag sends even 3001 as a status message
    // and does not open the tab.
    if (m_order.appOrder)
        return statusMsg(status, QString()) ? AfterAction::Close : AfterAction::Stay;
    if (tag == 3001)
        return AfterAction::DispatchTab;
    return changeStatus(status, QString(), QString(), QString()) ? AfterAction::Close : AfterAction::Stay;
}

AfterAction PageStatusActions::deliveryRequest(const std::function<bool()> &saveOrder)
{
    // The save has to succeed before the status is asked for; a missing save function counts as a
    // failed save. If the status change is then refused, the saved values remain and the page
    // stays open.
    if (!saveOrder || !saveOrder())
        return AfterAction::Stay;
    return changeStatus(QStringLiteral("2001"), QString(), QString(), QString()) ? AfterAction::Close
                                                                                 : AfterAction::Stay;
}

AfterAction PageStatusActions::dispatchCancel()
{
    if (m_order.groupNo.isEmpty())
        return statusButton(3002);
    const StatusActionServices::Answer a = m_services.askYesNo(kBundleQuestion);
    // Closing the question cancels nothing: only "예" and "아니오" choose what is cancelled.
    if (a == StatusActionServices::Answer::Closed)
        return AfterAction::Stay;
    // The request needs a present status, so an order without one is sent as dispatched, "3001".
    const QString status = m_order.status.isEmpty() ? QStringLiteral("3001") : m_order.status;
    // Yes cancels the dispatch of the whole bundle with "2", No just this order's with "1".
    const QString all = a == StatusActionServices::Answer::Yes ? QStringLiteral("2") : QStringLiteral("1");
    return bundleCancel(m_order.ordNo, status, all) ? AfterAction::Close : AfterAction::Stay;
}

AfterAction PageStatusActions::cancelWithReason(int cancelType, const QString &reason)
{
    const QString cancel = QStringLiteral("4002");
    // Comes before the cancel types, so an order with this flag sends its one status message
    // whatever type was chosen, and no settlement request follows.
    if (m_order.appOrder)
        return statusMsg(cancel, reason) ? AfterAction::Close : AfterAction::Stay;
    switch (cancelType) {
    case 1:
        return changeStatus(cancel, QString(), reason, QString()) ? AfterAction::Close : AfterAction::Stay;
    case 2: {
        // The settlement is touched only after the order's cancellation was accepted. On a refusal
        // or a lost reply the settlement stays as it was.
        if (!changeStatus(cancel, QString(), reason, QString()))
            return AfterAction::Stay;
        // The order stays cancelled whatever the settlement did; the user is told to cancel it again (after
        // a lost reply: to look at it again).
        if (const std::optional<QString> params = settlementParams(m_order, cancel)) {
            // The result is not used: the order is cancelled by now, so the page closes either
            // way. The last argument keeps the advice in the box even when this reply is lost.
            tellChecked(m_services.callChecked(kSettlementCancelProc, kStatusCallType, QString(), kSettlementOnlyFailed,
                                               *params),
                        kSettlementRetryAdvice, true);
        } else {
            m_services.log(kSettlementCancelProc + QStringLiteral(" Exception Err a value holds the separator"));
            m_services.showMsg(kv::kSeparatorRefused + kCrLf + kSettlementRetryAdvice, kv::notDoneBoxKind());
        }
        return AfterAction::Close;
    }
    case 3:
        return assignWorker(cancel, reason, QString()) ? AfterAction::Close : AfterAction::Stay;
    // An unknown cancel type sends nothing and leaves the page open.
    default:
        return AfterAction::Stay;
    }
}

AfterAction PageStatusActions::sameDayRequest(int tag)
{
    if (tag == 3001)
        return AfterAction::DispatchTab;
    const QString status = QString::number(tag);
    // The status goes out twice, as target and as first value: tag 6101 sends "6101" in both
    // places and, once accepted, prints the pick-up label.
    return assignWorker(status, status, QString()) ? AfterAction::Close : AfterAction::Stay;
}

AfterAction PageStatusActions::riderChosen(const QString &wkCode)
{
    const QString dispatch = QStringLiteral("3001");
    // A same-day order carries the rider as the first value of its status request, while other
    // orders use the dispatch procedures. wkCode must not be empty: changeStatus would take an
    // empty one for a plain change to 3001.
    const bool ok = m_order.orderType == kSameDayOrderType ? assignWorker(dispatch, wkCode, QString())
                                                           : changeStatus(dispatch, wkCode, QString(), QString());
    return ok ? AfterAction::Close : AfterAction::Stay;
}

AfterAction PageStatusActions::recalcSettlement(const std::function<bool()> &saveOrder)
{
    // The recalculation is asked for only after the page's input was saved; a missing save
    // function counts as a failed save and no request goes out.
    if (!saveOrder || !saveOrder())
        return AfterAction::Stay;
    // Sends the status the page holds for the order, which the save above does not change in
    // m_order.
    const std::optional<QString> params = settlementParams(m_order, m_order.status);
    if (!params) {
        m_services.log(kRecalcProc + QStringLiteral(" Exception Err a value holds the separator"));
        return AfterAction::Stay;
    }
    // Done: the recalculated text (and the server's message) in one box. A lost reply leaves the settlement
    // unknown: told so, and the page reads the order again.
    return tellChecked(m_services.callChecked(kRecalcProc, kStatusCallType, kRecalcDone, QString(), *params),
                       kRecalcFailed)
               ? AfterAction::Close
               : AfterAction::Stay;
}

AfterAction PageStatusActions::cancelSettlement()
{
    // Any answer but 1 leaves the settlement alone, and no request is built.
    if (m_services.showMsg(kSettlementCancelQuestion, QStringLiteral("Q")) != 1)
        return AfterAction::Stay;
    const std::optional<QString> params = settlementParams(m_order, m_order.status);
    if (!params) {
        m_services.log(kSettlementCancelProc + QStringLiteral(" Exception Err a value holds the separator"));
        return AfterAction::Stay;
    }
    // No advice is passed, so a failure shows just the text of the outcome. Closing depends on the
    // done result, because a settlement that was not cancelled keeps the page open.
    return tellChecked(m_services.callChecked(kSettlementCancelProc, kStatusCallType, kSettlementCancelled,
                                              kSettlementCancelFailed, *params),
                       QString())
               ? AfterAction::Close
               : AfterAction::Stay;
}

// Turns a handler's answer into the page's next step, and is meant to be called after that handler
// has run. Close and DispatchTab pass straight through; the remembered lost replies matter only
// when the page would stay.
StatusFollowUp statusFollowUp(AfterAction after, const PageStatusActions &actions)
{
    switch (after) {
    case AfterAction::Close:
        return StatusFollowUp::Close;
    case AfterAction::DispatchTab:
        return StatusFollowUp::DispatchTab;
    case AfterAction::Stay:
        break;
    }
    // A lost re-take sets both flags, so this test must come first. Otherwise the page would read
    // the cancelled order again and stay open, where a second press could make a second copy.
    if (actions.retakeUnknown())
        return StatusFollowUp::Close;
    return actions.outcomeUnknown() ? StatusFollowUp::Reread : StatusFollowUp::Stay;
}

} // namespace kv::intake

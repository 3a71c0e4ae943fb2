// The map board's server actions.

#include "dispatch/mapboard/mapactions.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "dispatch/dispatchresult.h"
#include "dispatch/leftticks.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"

#include <QSet>

namespace kv::dispatch {

namespace {

const QString kBundleAdm = QStringLiteral("ADM3");
const QString kOnlyDispatched = QStringLiteral("배차인 주문만 배차취소 할 수 있습니다.");
const QString kOnlyStarted = QStringLiteral("출발인 주문만 출발취소 할 수 있습니다.");
const QString kOnlyRequested = QStringLiteral("요청인 주문만 대기로 변경 할 수 있습니다.");
const QString kOnlyWaiting = QStringLiteral("대기인 주문만 대기해제 할 수 있습니다.");
const QString kBundleMixed = QStringLiteral("묶음그룹이 다른 주문들이 있습니다.\r재설정 부탁드립니다");

void addCodeOnce(QStringList &list, const QString &code)
{
    if (!list.contains(code))
        list << code;
}

} // namespace

// ---- outcomes ----

Outcome sendForOutcome(MapActionServices &s, const QString &proc, const QString &callType, const QString &params)
{
    const Outcome o = s.write(proc, callType, params, kMapTimeoutMs);
    if (!o.done())
        s.log(o.logLine(proc));
    return o;
}

bool riderStillListed(MapActionServices &s, const QString &wkCode)
{
    if (riderByCode(wkCode))
        return true;
    s.showMsg(riderGoneText(wkCode), QStringLiteral("I"));
    return false;
}

bool tellOutcome(MapActionServices &s, const Outcome &o, const QString &refusedFallback)
{
    if (o.done())
        return true;
    // The request may have been carried out: the board reads what the server holds before anything else,
    // and the read goes on while the box waits.
    if (o.unknown())
        s.reloadOrders();
    s.showMsg(o.userText(QString(), refusedFallback), o.boxKind());
    return false;
}

const CheckedOutcome &tellChecked(MapActionServices &s, const QString &proc, const CheckedOutcome &result,
                                  const QString &refusedFallback)
{
    if (result.declined)
        return result;
    if (result.unknown())
        s.log(result.outcome.logLine(proc));
    // The request may have been carried out: the board reads what the server holds before anything else,
    // and the read goes on while the box waits.
    if (result.unknown())
        s.reloadOrders();
    const QString text = result.userText(QString(), refusedFallback);
    if (!text.isEmpty())
        s.showMsg(text, result.boxKind());
    return result;
}

// ---- rules and texts ----

bool lockedAt(const WaitingRow &row, const QDateTime &now)
{
    QDateTime changed = QDateTime::fromString(row.readyChangeDate.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!changed.isValid())
        changed = QDateTime::fromString(row.readyChangeDate.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!changed.isValid())
        return false;
    bool ok = false;
    const qint64 seconds = row.lockTime.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    // The change time is the server's wall-clock time and the board's clock gives the wall-clock time as well
    // (marked as UTC): both are compared by their date and time of day, whatever zone each is marked with, so
    // the lock lasts its seconds in every time zone.
    const auto wall = [](const QDateTime &t) { return QDateTime(t.date(), t.time(), Qt::UTC); };
    return wall(now) <= wall(changed).addSecs(seconds);
}

QString lockText(const WaitingRow &row)
{
    return QStringLiteral("해당 주문건은 락타임 시간동안 지정배차가 불가합니다. \r\n\r\n[가맹점] : ") + row.stName +
           QStringLiteral("\r\n") + QStringLiteral("[고객주소] : ") + row.cuAddr;
}

std::optional<QString> mapStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                       const QString &current, const QString &target, const QString &reason)
{
    return kv::joinParams({ordNo, userId, userKind, current, target, reason, QString()});
}

QString mapStatusProc(const QString &ordTypeCd)
{
    return ordTypeCd == QLatin1String("7") ? kMapSameDayStatusProc : kMapStatusProc;
}

QString mapReceiptNo(const QString &ordNo)
{
    bool ok = false;
    const qulonglong n = ordNo.mid(6).toULongLong(&ok);
    return QString::number(ok ? n : 0);
}

// ---- the real neighbours ----

void ChannelMapActionServices::reloadOrders()
{
    if (FRM_ORD && FRM_ORD->deliveryLoads())
        FRM_ORD->deliveryLoads()->proc_Load_Order();
    else
        proc_WriteLog(QStringLiteral("reloadOrders: the order board is not open"));
}

// ---- dispatch ----

CheckedOutcome MapBoardActions::dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &flag)
{
    // Found among all the grid's rows: an order ticked in the filtered-order panel may be one the grid's own
    // filters hide.
    const std::optional<WaitingRow> waiting = m_view.waitingRowOf(ordNo);
    if (!waiting)
        return dispatchNotSent(kTextNoOrderNo);
    const bool sameDay = waiting->type == QLatin1String("1");
    // The same-day and the confirming request name the selected rider, the plain one the rider given.
    const QString rider = sameDay || m_user.confirmMsg ? m_sel.riderCode : wkCode;
    const auto req = orders::assignRequest(ordNo, rider, flag, sameDay, m_user);
    if (!req) {
        m_services.log(QStringLiteral("dispatchOrder Error : a value holds the separator ") + ordNo);
        return dispatchNotSent(kv::kSeparatorRefused);
    }
    return m_services.callChecked(req->proc, kMapCallType, QString(), QString(), req->params);
}

void MapBoardActions::takeOffBoard(const QString &ordNo)
{
    m_view.deleteOrderPins(ordNo);
    const int at = go_A1Orders.indexOf(ordNo);
    if (at >= 0)
        go_A1Orders.removeAt(at);
    const qsizetype no = gsl_A1OrdNo.indexOf(ordNo);
    if (no >= 0)
        gsl_A1OrdNo.removeAt(no);
}

bool MapBoardActions::dispatchOne(const QString &ordNo, const QString &status, const QString &todayAllNo,
                                  DispatchSummary &summary, QStringList &lostDayNos, QString &lastNo,
                                  QString &lastStatus, QString &lastSeq)
{
    lastNo = ordNo;
    lastStatus = status;
    lastSeq = todayAllNo;
    const CheckedOutcome result = dispatchOrder(ordNo, m_sel.riderCode, QStringLiteral("1"));
    // Only an accepted request dispatched the order: a declined question, a failed resend or a lost reply
    // leaves it on the board until the server's orders say otherwise.
    const DispatchResult outcome = summary.add(ordNo, todayAllNo, result);
    if (outcome == DispatchResult::Unknown)
        lostDayNos << todayAllNo;
    if (outcome != DispatchResult::Dispatched)
        return false;
    // A dispatched order's own words (the server's message) are told as it is dispatched; the rest wait for
    // the run's summary.
    if (const QString text = result.userText(); !text.isEmpty())
        m_services.showMsg(text, result.boxKind());
    takeOffBoard(ordNo);
    m_lastDispatched << ordNo;
    return true;
}

void MapBoardActions::dispatchChecked()
{
    m_lastDispatched.clear();
    if (m_sel.riderCode.isEmpty()) {
        m_services.showMsg(kTextNoRider, QStringLiteral("I"));
        return;
    }
    if (!riderStillListed(m_services, m_sel.riderCode))
        return;
    const bool lockRule = m_lockFlag && *m_lockFlag == QLatin1String("N");
    int counted = 0;
    DispatchSummary summary(QStringLiteral("순번"));
    QString lastNo, lastStatus, lastSeq;
    const QList<WaitingRow> rows = m_view.waitingRows();
    QSet<QString> bundles;
    // The orders this press has settled (sent, refused, left to an unknown outcome, locked, gone or sent with
    // their bundle): an order ticked in the grid and in the filtered panel as well goes once.
    QSet<QString> settled;
    QSet<QString> dispatchedDayNos; // the day numbers of the orders this press dispatched
    QStringList lostDayNos;         // and of those whose reply was lost: they may have gone to the rider
    QStringList gone;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const WaitingRow &row = rows.at(i);
        if (row.chk != QLatin1String("Y"))
            continue;
        settled.insert(row.ordNo);
        if (lockRule && lockedAt(row, m_services.now())) {
            m_services.showMsg(lockText(row), QStringLiteral("I"));
            continue;
        }
        // The server dispatches a bundle whole: one request for its first checked order.
        if (!row.grpNo2.isEmpty()) {
            if (bundles.contains(row.grpNo2))
                continue;
            bundles.insert(row.grpNo2);
        }
        // An order that left the board's waiting list since it was ticked (another desk dispatched or
        // cancelled it) is not sent, and the user is told so.
        if (!gsl_A1OrdNo.contains(row.ordNo)) {
            gone << row.todayAllNo;
            continue;
        }
        ++counted;
        if (dispatchOne(row.ordNo, row.status, row.todayAllNo, summary, lostDayNos, lastNo, lastStatus, lastSeq))
            dispatchedDayNos.insert(row.todayAllNo);
    }
    if (m_view.filteredPanelShown()) {
        for (const FilteredRow &row : m_view.filteredRows()) {
            if (row.chk != QLatin1String("Y") || settled.contains(row.ordNo) || !gsl_A1OrdNo.contains(row.ordNo))
                continue;
            settled.insert(row.ordNo);
            // The panel shows orders of the waiting grid, shown there or not: their lock and bundle hold here as
            // there.
            const std::optional<WaitingRow> waiting = m_view.waitingRowOf(row.ordNo);
            if (waiting) {
                if (lockRule && lockedAt(*waiting, m_services.now())) {
                    m_services.showMsg(lockText(*waiting), QStringLiteral("I"));
                    continue;
                }
                if (!waiting->grpNo2.isEmpty()) {
                    if (bundles.contains(waiting->grpNo2))
                        continue;
                    bundles.insert(waiting->grpNo2);
                }
            }
            ++counted;
            if (dispatchOne(row.ordNo, row.status, row.todayAllNo, summary, lostDayNos, lastNo, lastStatus, lastSeq))
                dispatchedDayNos.insert(row.todayAllNo);
        }
        m_view.hideFilteredPanel();
    }
    // The ticked orders the lists took off the grid before the press are not sent either: told the same way.
    // An order this press dispatched, which the lists took off while its box was up, is not one of them, nor
    // one whose reply was lost (told as of unknown outcome), nor one the run already found gone (told once).
    for (const QString &no : m_view.takeLeftTicks())
        if (!dispatchedDayNos.contains(no) && !lostDayNos.contains(no) && !gone.contains(no))
            gone << no;
    const QString goneText = notWaitingText(gone);
    if (counted == 0) {
        if (!goneText.isEmpty())
            m_services.showMsg(goneText, notDoneBoxKind());
        if (!m_sel.riderCode.isEmpty()) {
            if (riderByCode(m_sel.riderCode))
                m_view.resetRiderPin(m_sel.riderCode);
            m_sel.riderCode.clear();
            m_view.riderDeselected();
        }
        m_view.refreshChangedRiders();
        m_view.filterWaiting();
        return;
    }
    addCodeOnce(gsl_WkOrdChanged, m_sel.riderCode);
    addCodeOnce(gsl_WkPosChange, m_sel.riderCode);
    m_view.resetRiderPin(m_sel.riderCode);
    m_view.reloadWaiting();
    m_view.refreshChangedRiders();
    if (summary.anyUnknown())
        m_services.reloadOrders();
    if (summary.anyFailed() || summary.anyUnknown()) {
        m_services.log(kv::formatDateTime(m_services.now(), QStringLiteral("YYYYMMDD HHNNSS,SSS")) +
                       QStringLiteral("배차실패: ") + lastNo + QLatin1Char('|') + lastStatus + QLatin1Char('|') +
                       lastSeq + QLatin1Char('|') + summary.logText());
        m_services.showMsg(goneText.isEmpty() ? summary.text() : summary.text() + QStringLiteral("\r\n") + goneText,
                           notDoneBoxKind());
    } else if (!goneText.isEmpty()) {
        m_services.showMsg(m_lastDispatched.isEmpty() ? goneText : kTextSuccess + QStringLiteral("\r\n\r\n") + goneText,
                           notDoneBoxKind());
    } else if (!m_lastDispatched.isEmpty()) {
        m_services.showMsg(kTextSuccess, QStringLiteral("I"));
    }
}

// ---- status changes ----

void MapBoardActions::changeWaitingStatus(const QString &status, const QString &hint)
{
    if (hint != kNoQuestionHint &&
        m_services.showMsg(kv::statusQuestionFor(m_sel.waitingNo, status), QStringLiteral("Q")) != 1)
        return;
    if (m_sel.waitingStatus == status || m_sel.waitingNo.isEmpty())
        return;
    const auto params = mapStatusParams(m_sel.waitingNo, m_user.id, m_user.kind, m_sel.waitingStatus, status,
                                        status == QLatin1String("4002") ? hint : QString());
    if (!params) {
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return;
    }
    const QString proc = mapStatusProc(m_sel.waitingType);
    const CheckedOutcome result = m_services.callChecked(proc, kMapCallType, kTextSuccess, kTextFail, *params);
    if (!tellChecked(m_services, proc, result, kTextFail).done())
        return;
    const QString shown = status == QLatin1String("1003") ? QStringLiteral("2001") : status;
    if (const PA1Order order = go_A1Orders.find(m_sel.waitingNo)) {
        order->OLD_ORDER.set(A1Old::ORD_STATUS_CD, order->ORD_STATUS_CD());
        order->OLD_ORDER.set(A1Old::EA_LAT_Y, order->EA_LAT_Y());
        order->OLD_ORDER.set(A1Old::EA_LNG_X, order->EA_LNG_X());
        order->set(A1::ORD_STATUS_CD, shown);
        m_view.readyOrderChanged(order);
    }
    m_sel.waitingStatus = shown;
}

void MapBoardActions::changeOrderStatus(const QString &status, const QString &hint)
{
    if (m_services.showMsg(kv::statusQuestionFor(m_sel.orderNo, status), QStringLiteral("Q")) != 1)
        return;
    if (m_sel.orderStatus == status || m_sel.orderNo.isEmpty())
        return;
    const auto params = mapStatusParams(m_sel.orderNo, m_user.id, m_user.kind, m_sel.orderStatus, status,
                                        status == QLatin1String("4002") ? hint : QString());
    if (!params) {
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return;
    }
    const QString proc = mapStatusProc(m_sel.orderType);
    tellChecked(m_services, proc, m_services.callChecked(proc, kMapCallType, kTextSuccess, kTextFail, *params),
                kTextFail);
}

void MapBoardActions::cancelToWaiting()
{
    m_cancellingToWaiting = false;
    if (m_sel.orderNo.isEmpty()) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    if (m_sel.orderStatus != QLatin1String("3001")) {
        m_services.showMsg(kOnlyDispatched, QStringLiteral("I"));
        return;
    }
    const QString bundle = m_view.boardBundleNo(m_sel.orderNo);
    if (bundle.isEmpty()) {
        m_cancellingToWaiting = true;
        if (m_services.showMsg(kv::statusChangeQuestion(m_sel.orderNo), QStringLiteral("Q")) != 1) {
            m_cancellingToWaiting = false;
            return;
        }
        const auto params = mapStatusParams(m_sel.orderNo, m_user.id, m_user.kind, m_sel.orderStatus,
                                            QStringLiteral("3002"), QString());
        if (!params) {
            m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
            m_cancellingToWaiting = false;
            return;
        }
        // Nothing known of the cancel, or refused: the user is told, and no hold follows.
        const CheckedOutcome result =
            m_services.callChecked(kMapStatusProc, kMapCallType, QString(), kTextFail, *params);
        if (!tellChecked(m_services, kMapStatusProc, result, kTextFail).done())
            m_cancellingToWaiting = false;
    } else {
        if (m_services.showMsg(kv::statusChangeQuestion(m_sel.orderNo), QStringLiteral("Q")) != 1)
            return;
        m_cancellingToWaiting = true;
        const auto params =
            kv::joinParams({m_sel.orderNo, m_user.id, m_user.kind, QStringLiteral("3001"), QStringLiteral("1")});
        if (!params) {
            m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
            m_cancellingToWaiting = false;
            return;
        }
        const Outcome o = sendForOutcome(m_services, kMapBundleCancelProc, kMapCallType, *params);
        if (o.refused()) {
            m_services.showMsg(kTextFail + QStringLiteral("\r\n") + o.msg, o.boxKind());
            m_cancellingToWaiting = false;
            return;
        }
        // Nothing is known of the cancel: the user is told, the board read again, and no hold follows.
        if (!tellOutcome(m_services, o)) {
            m_cancellingToWaiting = false;
            return;
        }
        if (!o.msg.isEmpty())
            m_services.showMsg(o.msg, QStringLiteral("I"));
    }
    if (!m_cancellingToWaiting)
        return;
    m_sel.waitingNo = m_sel.orderNo;
    m_sel.waitingStatus = QStringLiteral("2001");
    m_sel.waitingType = m_sel.orderType;
    changeWaitingStatus(QStringLiteral("1002"), kNoQuestionHint);
}

// ---- bundles ----

void MapBoardActions::bundleChecked()
{
    QStringList groups, loose;
    const QList<WaitingRow> rows = m_view.waitingRows();
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const WaitingRow &row = rows.at(i);
        if (row.chk != QLatin1String("Y"))
            continue;
        if (!row.grpNo2.isEmpty())
            addCodeOnce(groups, row.grpNo2);
        else
            loose << row.ordNo;
    }
    if (loose.isEmpty() || (loose.size() == 1 && groups.isEmpty())) {
        m_services.showMsg(kBundleMixed, QStringLiteral("I"));
        return;
    }
    if (groups.size() > 1) {
        m_services.showMsg(kBundleMixed + QLatin1Char('.'), QStringLiteral("I"));
        return;
    }
    bool ok = true;
    m_groupSaveLost = false;
    if (groups.isEmpty()) {
        ok = saveBundle(QStringLiteral("0"), QString(), loose.join(QLatin1Char(',')) + QLatin1Char(','));
    } else {
        for (const QString &ordNo : std::as_const(loose)) {
            ok = saveBundle(QStringLiteral("1"), groups.constFirst(), ordNo);
            if (!ok)
                break;
        }
    }
    // A save whose reply was lost was told as such: it may have been made, so it is no plain failure.
    if (!m_groupSaveLost)
        m_services.showMsg(ok ? QStringLiteral("성공하였습니다") : kTextFail,
                           ok ? QStringLiteral("I") : notDoneBoxKind());
}

bool MapBoardActions::saveBundle(const QString &mode, const QString &grpNo, const QString &ordNos)
{
    const auto params = kv::joinParams({mode, m_user.id, m_user.kind, grpNo, ordNos});
    if (!params)
        return false;
    const Outcome o = sendForOutcome(m_services, kMapBundleProc, kBundleAdm, *params);
    if (o.done())
        return true;
    if (o.refused()) {
        m_services.showMsg(kTextFail + QStringLiteral("\r\n") + o.msg, o.boxKind());
    } else {
        m_groupSaveLost = true;
        tellOutcome(m_services, o);
    }
    return false;
}

// ---- off duty ----

void MapBoardActions::sendRiderOffDuty()
{
    if (m_sel.riderCode.isEmpty()) {
        m_services.showMsg(kTextNoRider + QStringLiteral(" - 1"), QStringLiteral("I"));
        m_view.hideLeaveButton();
        return;
    }
    const TMyWorker *rider = riderByCode(m_sel.riderCode);
    if (!rider) {
        m_services.showMsg(kTextNoRider + QStringLiteral(" - 2"), QStringLiteral("I"));
        m_view.hideLeaveButton();
        return;
    }
    const auto params =
        kv::joinParams({rider->WkCode, QStringLiteral("0002"), rider->WkLatY.str(), rider->WkLanX.str()});
    if (!params) {
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return;
    }
    const CheckedOutcome result = m_services.callChecked(kMapLeaveProc, kMapCallType, QString(), QString(), *params);
    if (!tellChecked(m_services, kMapLeaveProc, result, kTextFail).done())
        return;
    m_sel.riderCode.clear();
    m_view.riderDeselected();
    m_view.hideLeaveButton();
    m_view.rebuildAllRiders();
}

// ---- cancel and copy of a rider order ----

void MapBoardActions::cancelRiderOrder()
{
    riderOrderAction(RiderOrderAct::Cancel);
}

void MapBoardActions::copyRiderOrder()
{
    riderOrderAction(RiderOrderAct::Copy);
}

void MapBoardActions::riderOrderAction(RiderOrderAct act)
{
    if (!m_sel.riderOrderFocused) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    const TMyWorker *rider = riderByCode(m_sel.riderCode);
    if (!rider || !rider->WKOrders)
        return;
    const PA1Order order = rider->WKOrders->find(m_sel.orderNo);
    if (!order || order->ORD_TYPE() == QLatin1String("1"))
        return;
    const QString status = order->ORD_STATUS_CD();
    const QString question =
        QLatin1Char('[') + (status == QLatin1String("3001") ? QStringLiteral("배차") : QStringLiteral("출발")) +
        QStringLiteral("] ") + order->ORD_ST_NAME() + QStringLiteral(" -> ") + order->GetAddr() + QStringLiteral("\n") +
        (act == RiderOrderAct::Cancel ? QStringLiteral("취소로 변경하시겠습니까?")
                                      : QStringLiteral("주문 복사(요청) 하시겠습니까?"));
    if (m_services.showMsg(question, QStringLiteral("Q")) != 1)
        return;
    const QString ordNo = order->ORD_NO();
    if (act == RiderOrderAct::Cancel) {
        const auto params = mapStatusParams(ordNo, m_user.id, m_user.kind, status, QStringLiteral("4002"), QString());
        if (!params) {
            m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
            return;
        }
        const Outcome o = sendForOutcome(m_services, kMapStatusProc, kMapCallType, *params);
        if (o.refused())
            m_services.showMsg(kTextFail + QStringLiteral("\r\n") + o.msg, o.boxKind());
        else if (o.done())
            m_services.showMsg(o.msg.trimmed().isEmpty() ? kTextSuccess : o.msg, QStringLiteral("I"));
        else
            tellOutcome(m_services, o);
        return;
    }
    const auto params = kv::joinParams({ordNo, m_user.id, m_user.kind, QStringLiteral("2")});
    if (!params) {
        m_services.showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return;
    }
    const Outcome o = sendForOutcome(m_services, kMapCopyProc, kBundleAdm, *params);
    if (o.refused()) {
        m_services.showMsg(kTextFail + QStringLiteral("\r\n") + o.msg, o.boxKind());
    } else if (o.done()) {
        m_services.showMsg(kTextSuccess, QStringLiteral("I"));
        if (!o.msg.isEmpty())
            m_services.showMsg(o.msg, QStringLiteral("I"));
    } else {
        // The copy may have been taken: the user is told and the board read again.
        tellOutcome(m_services, o);
    }
}

// ---- menu rules ----

void MapBoardActions::cancelDispatch(const QString &hint)
{
    if (m_sel.orderStatus.isEmpty() || m_sel.orderNo.isEmpty()) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    if (m_sel.orderStatus != QLatin1String("3001")) {
        m_services.showMsg(kOnlyDispatched, QStringLiteral("I"));
        return;
    }
    changeOrderStatus(QStringLiteral("3002"), hint);
}

void MapBoardActions::cancelStart(const QString &hint)
{
    if (m_sel.orderStatus.isEmpty() || m_sel.orderNo.isEmpty()) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    if (m_sel.orderStatus != QLatin1String("3003")) {
        m_services.showMsg(kOnlyStarted, QStringLiteral("I"));
        return;
    }
    changeOrderStatus(QStringLiteral("3004"), hint);
}

void MapBoardActions::holdWaiting(const QString &hint)
{
    if (m_sel.waitingStatus.isEmpty() || m_sel.waitingNo.isEmpty()) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    if (m_sel.waitingStatus != QLatin1String("2001")) {
        m_services.showMsg(kOnlyRequested, QStringLiteral("I"));
        return;
    }
    changeWaitingStatus(QStringLiteral("1002"), hint);
}

void MapBoardActions::releaseWaiting(const QString &hint)
{
    if (m_sel.waitingStatus.isEmpty() || m_sel.waitingNo.isEmpty()) {
        m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
        return;
    }
    if (m_sel.waitingStatus != QLatin1String("1002")) {
        m_services.showMsg(kOnlyWaiting, QStringLiteral("I"));
        return;
    }
    changeWaitingStatus(QStringLiteral("1003"), hint);
}

void MapBoardActions::showNoOrder()
{
    m_services.showMsg(kTextNoOrder, QStringLiteral("I"));
}

std::optional<MapBoardActions::WaitMenu> MapBoardActions::waitMenu() const
{
    if (!m_sel.waitingFocused || m_sel.waitingNo.isEmpty())
        return std::nullopt;
    const bool requested = m_sel.waitingStatus == QLatin1String("2001");
    return WaitMenu{requested, !requested};
}

} // namespace kv::dispatch

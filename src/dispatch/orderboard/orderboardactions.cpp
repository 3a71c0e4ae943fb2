// The order-driven board's actions: dispatching the ticked strip orders to a rider, the rider change and
// status change of a rider order, and the messages.

#include "dispatch/orderboard/orderboard.h"

#include "channel/reply.h"

#include "dispatch/dispatchresult.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "session/messages/messages_send.h"

#include <exception>

namespace kv::dispatch {

namespace {

} // namespace

CheckedOutcome OrderBoard::dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &kind)
{
    try {
        std::optional<QString> params;
        QString proc;
        if (user.confirmMsg) {
            // The rider the dispatch was started for, also when another rider is selected on the map.
            proc = QStringLiteral("CS01_66_V01");
            params = kv::joinParams({ordNo, user.id, wkCode, kind, user.machine});
        } else {
            proc = QStringLiteral("CS01_18_V03");
            params = kv::joinParams({ordNo, user.id, user.kind, wkCode, QString(), kind});
        }
        if (!params) {
            services.log(QStringLiteral("dispatchOrder Error : a value holds the separator ") + ordNo);
            return dispatchNotSent(kv::kSeparatorRefused);
        }
        return services.callChecked(proc, kMapCallType, LAN_DISPATCHED, LAN_FAIL, *params);
    } catch (const std::exception &e) {
        // Whether the request left is not known: read as a lost reply.
        services.log(QStringLiteral("dispatchOrder Error : ") + QString::fromUtf8(e.what()));
        CheckedOutcome lost;
        lost.outcome = Outcome::fromReply(QString());
        return lost;
    }
}

void OrderBoard::dispatchChecked(const QString &wkCode)
{
    if (wkCode.isEmpty()) {
        services.showMsg(kTextNoRider, QStringLiteral("I"));
        return;
    }
    const bool lockRule = lockFlag && *lockFlag == QLatin1String("N");
    int n = 0;
    DispatchSummary summary(LAN_SEQ);
    // The ticked orders from the strip's end, by number: the boxes of the run (a lock, the server's question,
    // a dispatched order's words) let the lists change the strip meanwhile, so each order's row is found
    // again when its turn comes, and an order gone from the strip by then is not sent (the lists noted it).
    QStringList ticked;
    for (int r = stripRows.rowCount() - 1; r >= 0; --r)
        if (stripRows.text(r, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"))
            ticked << stripRows.text(r, QStringLiteral("DMO_ORD_NO"));
    for (const QString &ordNo : std::as_const(ticked)) {
        const int r = waitingRow(ordNo);
        if (r < 0)
            continue;
        auto cell = [&](const char *name) { return stripRows.text(r, QString::fromLatin1(name)); };
        if (cell("DMO_ORD_CHK") != QLatin1String("Y"))
            continue;
        WaitingRow row;
        row.chk = cell("DMO_ORD_CHK");
        row.ordNo = cell("DMO_ORD_NO");
        row.todayAllNo = cell("DMO_ORD_TODAY_ALL_NO");
        row.status = cell("DMO_ORD_STATUS");
        row.readyChangeDate = cell("DMO_READY_CHANGE_DATE");
        row.lockTime = cell("DMO_DVRY_LOCK_TIME");
        row.stName = cell("DMO_ST_NAME");
        row.cuAddr = cell("DMO_CU_ADDR");
        if (lockRule) {
            // An unreadable change time locks nothing: the order goes and the run keeps its summary.
            if (!row.readyChangeDate.isEmpty() && !kv::parseDateTime(row.readyChangeDate))
                services.log(QStringLiteral("dispatchChecked: unreadable ready-change time ") + row.readyChangeDate +
                             QStringLiteral(" of ") + row.ordNo);
            if (lockedAt(row, services.now())) {
                services.showMsg(lockText(row), QStringLiteral("I"));
                continue;
            }
        }
        if (cell("DMO_CTH_WK_CODE") == wkCode)
            continue;
        ++n;
        const CheckedOutcome result = dispatchOrder(row.ordNo, wkCode, QStringLiteral("1"));
        // The user's own "아니오" leaves the order ticked in the strip and out of the summary.
        const DispatchResult done = summary.add(row.ordNo, row.todayAllNo, result);
        if (done == DispatchResult::Dispatched) {
            // A dispatched order's own words are told as it goes; the rest wait for the summary.
            if (const QString text = result.userText(); !text.isEmpty())
                services.showMsg(text, result.boxKind());
            addOrRemoveWaitingOrder(row.ordNo, 3);
            if (orderDesk)
                orderDesk->uncheckOrder(row.ordNo);
            // The lists may have taken it off the strip while its box was up (it is the rider's now): it is
            // no tick that left unsent.
            leftTicks.takeBack(row.ordNo);
        } else if (done == DispatchResult::Unknown) {
            // Kept in the strip without its tick: a second press sends it only when ticked again.
            if (const int now = waitingRow(row.ordNo); now >= 0)
                stripRows.setValue(now, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
            // It may have gone to the rider, and the lists take it off the strip when it did: it is told as of
            // unknown outcome, never as a tick that left unsent.
            leftTicks.takeBack(row.ordNo);
        }
    }
    if (summary.anyUnknown())
        services.reloadOrders();
    // The ticked orders the lists took off the strip before the press were not sent: told beside the rest.
    const QString goneText = notWaitingText(leftTicks.take(m_waitingOrders));
    const auto withGone = [&goneText](const QString &text) {
        return goneText.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + goneText;
    };
    if (n == 0 && !goneText.isEmpty())
        services.showMsg(goneText, kv::notDoneBoxKind());
    else if (n == 0)
        services.showMsg(QStringLiteral("체크된 주문이 없습니다."), QStringLiteral("I"));
    else if (summary.anyFailed() || summary.anyUnknown())
        services.showMsg(withGone(summary.text()), kv::notDoneBoxKind());
    else if (summary.dispatched() > 0)
        services.showMsg(withGone(LAN_SUCCESS), goneText.isEmpty() ? QStringLiteral("I") : kv::notDoneBoxKind());
    else if (!goneText.isEmpty())
        services.showMsg(goneText, kv::notDoneBoxKind());
}

QList<QPair<QString, QString>> OrderBoard::riderMenuItems()
{
    QList<QPair<QString, QString>> out;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        out.append({w.WkCode, w.Wkname});
    return out;
}

bool OrderBoard::handOrderTo(const QString &wkCode)
{
    if (m_menuOrder.ordNo.isEmpty())
        return false;
    // Told once: done with the dispatched text, a refusal with the server's text, a lost reply with the
    // unknown text and the board read again (the order may have gone to the rider).
    const QString ordNo = m_menuOrder.ordNo;
    if (!tellChecked(services, QStringLiteral("rider change ") + ordNo,
                     dispatchOrder(ordNo, wkCode, QStringLiteral("2")), LAN_FAIL)
             .done())
        return false;
    emit closeRequested();
    return true;
}

void OrderBoard::changeOrderStatus(const QString &status, const QString &reason)
{
    if (services.showMsg(kv::statusQuestionFor(m_menuOrder.ordNo, status), QStringLiteral("Q")) != 1 ||
        m_menuOrder.status == status)
        return;
    const std::optional<QString> params =
        kv::joinParams({m_menuOrder.ordNo, user.id, user.kind, m_menuOrder.status, status,
                        status == QLatin1String("4002") ? reason : QString(), QString(), QString()});
    if (!params) {
        services.log(QStringLiteral("changeOrderStatus Error : a value holds the separator ") + m_menuOrder.ordNo);
        return;
    }
    tellChecked(services, kMapStatusProc,
                services.callChecked(kMapStatusProc, kMapCallType, LAN_SUCCESS, LAN_FAIL, *params), LAN_FAIL);
}

bool OrderBoard::deskReady(const char *what)
{
    if (desk)
        return true;
    services.log(QString::fromLatin1(what) + QStringLiteral(": the main window's services are not available"));
    services.showMsg(QStringLiteral("사용할 수 없는 기능입니다."), QStringLiteral("I"));
    return false;
}

void OrderBoard::riderPreset(int tag, const QString &caption)
{
    if (deskReady("riderPreset"))
        desk->sendRiderText(tag, caption, m_menuRider);
}

void OrderBoard::riderCompose()
{
    if (deskReady("riderCompose"))
        desk->openCompose(kv::directRiderRecord(m_menuRider), QString(), USER_INFO.GRP_NAME, true);
}

void OrderBoard::orderMenuOpened(int row)
{
    // The menu acts on the row under the click alone: a click beside the rows leaves no order, never the one
    // right-clicked before (maybe another rider's, from a list read again since).
    m_menuOrder = {};
    if (row < 0 || row >= riderOrderRows.rowCount())
        return;
    m_menuOrder.ordNo = riderOrderRows.text(row, QStringLiteral("CTV_WK_ORD_ORD_NO"));
    m_menuOrder.rider = riderOrderRows.text(row, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"));
}

bool OrderBoard::menuOrderReady()
{
    if (!m_menuOrder.ordNo.isEmpty())
        return true;
    services.showMsg(kTextNoOrder, QStringLiteral("I"));
    return false;
}

void OrderBoard::sendOrderPreset(int tag, const QString &text)
{
    if (!deskReady("sendOrderPreset") || !menuOrderReady())
        return;
    MapSelection sel;
    sel.orderNo = m_menuOrder.ordNo;
    sel.orderRider = m_menuOrder.rider;
    QString tel;
    if (tag == 5) {
        // Only about a row whose store is known and has a phone: the rider is told whom to call.
        const int row = riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), m_menuOrder.ordNo);
        const TST_LIST *s =
            row >= 0 ? storeByCode(riderOrderRows.text(row, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"))) : nullptr;
        if (!s || s->ST_TEL.str().trimmed().isEmpty()) {
            services.log(QStringLiteral("sendOrderPreset: no store phone for ") + m_menuOrder.ordNo);
            // Nothing goes out: the user learns why.
            services.showMsg(kTextNoStorePhone, QStringLiteral("I"));
            return;
        }
        tel = s->ST_TEL.str();
    }
    desk->sendMessage(mapPresetRecord(tag, text, sel, tel));
}

void OrderBoard::orderCompose()
{
    if (!deskReady("orderCompose") || !menuOrderReady())
        return;
    MapSelection sel;
    sel.orderNo = m_menuOrder.ordNo;
    sel.orderRider = m_menuOrder.rider;
    desk->openCompose(mapOrderComposeRecord(sel), mapReceiptNo(m_menuOrder.ordNo), USER_INFO.GRP_NAME, false);
}

} // namespace kv::dispatch

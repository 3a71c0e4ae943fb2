// The classic board's dispatch and order actions.

#include "dispatch/classic/classicactions.h"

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

std::optional<QString> classicStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                           const QString &current, const QString &target, const QString &reason)
{
    return kv::joinParams({ordNo, userId, userKind, current, target,
                           target == QLatin1String("4002") ? reason : QString(), QString(), QString()});
}

QList<RiderMenuItem> chkMenuRiders()
{
    QList<RiderMenuItem> out;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        out.append({w.WkCode, w.Wkname});
    return out;
}

QList<RiderMenuItem> chgMenuRiders()
{
    QList<RiderMenuItem> out;
    if (!USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('5')))
        return out;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (gsl_SelBrCode.contains(w.BrCode))
            out.append({w.WkCode, w.Wkname});
    return out;
}

QString ClassicActions::storeTel(const QString &stCode, bool *found) const
{
    const TST_LIST *s = storeByCode(stCode);
    if (found)
        *found = s != nullptr;
    return s ? s->ST_TEL.str() : QString();
}

MapSelection ClassicActions::selection() const
{
    MapSelection s;
    s.riderCode = m_state.selectedRider;
    s.orderNo = m_state.menuOrder.ordNo;
    s.orderStatus = m_state.menuOrder.status;
    s.orderTodayNo = m_state.menuOrder.todayNo;
    s.orderRider = m_state.menuOrder.rider;
    s.orderType = m_state.menuOrder.type;
    s.riderOrderFocused = !m_state.menuOrder.ordNo.isEmpty();
    return s;
}

bool ClassicActions::deskReady(const char *what)
{
    if (m_desk)
        return true;
    m_board.actionServices().log(QString::fromLatin1(what) +
                                 QStringLiteral(": the main window's services are not available"));
    m_board.actionServices().showMsg(QStringLiteral("사용할 수 없는 기능입니다."), QStringLiteral("I"));
    return false;
}

CheckedOutcome ClassicActions::dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &flag)
{
    try {
        const QList<WaitingRow> rows = m_board.waitingRowList();
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const WaitingRow &r) { return r.ordNo == ordNo; });
        if (it == rows.end())
            return dispatchNotSent(kTextNoOrderNo);
        const bool sameDay = it->type == QLatin1String("1");
        const QString rider = sameDay || m_user.confirmMsg ? m_state.selectedRider : wkCode;
        const auto req = orders::assignRequest(ordNo, rider, flag, sameDay, m_user);
        if (!req) {
            m_board.actionServices().log(QStringLiteral("dispatchOrder Error : a value holds the separator ") + ordNo);
            return dispatchNotSent(kv::kSeparatorRefused);
        }
        return m_board.actionServices().callChecked(req->proc, kMapCallType, QString(), QString(), req->params);
    } catch (const std::exception &e) {
        // Whether the request left is not known: read as a lost reply.
        m_board.actionServices().log(QStringLiteral("dispatchOrder Error : ") + QString::fromUtf8(e.what()));
        CheckedOutcome lost;
        lost.outcome = Outcome::fromReply(QString());
        return lost;
    }
}

void ClassicActions::dispatchChecked()
{
    if (m_state.selectedRider.isEmpty()) {
        m_board.actionServices().showMsg(kTextNoRider, QStringLiteral("I"));
        return;
    }
    if (!riderStillListed(m_board.actionServices(), m_state.selectedRider))
        return;
    try {
        const bool lockRule = m_lockFlag && *m_lockFlag == QLatin1String("N");
        const QList<WaitingRow> rows = m_board.waitingRowList();
        int tried = 0;
        DispatchSummary summary(LAN_SEQ);
        QString lastNo, lastStatus, lastSeq, stamp;
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            const WaitingRow &row = rows.at(i);
            if (row.chk != QLatin1String("Y"))
                continue;
            // The boxes of the run let the lists change the grid: an order they took off since the press is
            // not sent, and the ticks that left tell it (it is no failure of the run).
            if (m_board.waitingRow(row.ordNo) < 0)
                continue;
            if (lockRule && lockedAt(row, m_board.actionServices().now())) {
                m_board.actionServices().showMsg(lockText(row), QStringLiteral("I"));
                continue;
            }
            ++tried;
            stamp = kv::formatDateTime(m_board.actionServices().now(), QStringLiteral("YYYYMMDD HHNNSS,SSS"));
            lastNo = row.ordNo;
            lastStatus = row.status;
            lastSeq = row.todayAllNo;
            const CheckedOutcome result = dispatchOrder(row.ordNo, m_state.selectedRider, QStringLiteral("1"));
            // A declined question is no failure: the order stays ticked and out of the summary.
            if (summary.add(row.ordNo, row.todayAllNo, result) == DispatchResult::Dispatched) {
                // A dispatched order's own words are told as it goes; the rest wait for the summary.
                if (const QString text = result.userText(); !text.isEmpty())
                    m_board.actionServices().showMsg(text, result.boxKind());
                m_board.removeWaiting(m_board.waitingRow(row.ordNo));
                // The lists may have taken it off the grid while its box was up (it is the rider's now): it
                // is no tick that left unsent.
                m_state.leftTicks.takeBack(row.ordNo);
            }
        }
        // An order whose reply was lost may have gone to the rider, and the lists take it off the grid when it
        // did (while a later order's box is up, too): it is told as of unknown outcome, never as a tick that
        // left unsent.
        for (const QString &no : summary.unknownOrders())
            m_state.leftTicks.takeBack(no);
        // The ticked orders the lists took off the grid before the press were not sent: told beside the rest.
        const QString goneText = notWaitingText(m_state.leftTicks.take(m_state.waitingOrders));
        const auto withGone = [&goneText](const QString &text) {
            return goneText.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + goneText;
        };
        if (tried == 0) {
            if (!goneText.isEmpty())
                m_board.actionServices().showMsg(goneText, notDoneBoxKind());
            return;
        }
        if (summary.anyUnknown()) {
            for (const QString &no : summary.unknownOrders()) {
                const int r = m_board.waitingRow(no);
                if (r < 0)
                    continue;
                m_board.untickWaiting(r);
            }
            m_board.actionServices().reloadOrders();
        }
        if (summary.anyFailed() || summary.anyUnknown()) {
            m_board.actionServices().log(stamp + QStringLiteral("배차실패: ") + lastNo + QLatin1Char('|') + lastStatus +
                                         QLatin1Char('|') + lastSeq + QLatin1Char('|') + summary.logText());
            m_board.actionServices().showMsg(withGone(summary.text()), notDoneBoxKind());
        } else if (summary.dispatched() > 0) {
            m_board.actionServices().showMsg(withGone(LAN_SUCCESS),
                                             goneText.isEmpty() ? QStringLiteral("I") : notDoneBoxKind());
        } else if (!goneText.isEmpty()) {
            m_board.actionServices().showMsg(goneText, notDoneBoxKind());
        }
        m_board.updateRiderOrderHeight();
    } catch (const std::exception &) {
        // The handler ends quietly; what was dispatched is gone from the grid already.
    }
}

void ClassicActions::changeOrderStatus(const QString &status, const QString &reason)
{
    try {
        if (m_board.actionServices().showMsg(kv::statusQuestionFor(m_state.menuOrder.ordNo, status),
                                             QStringLiteral("Q")) != 1)
            return;
        if (m_state.menuOrder.status == status || m_state.menuOrder.ordNo.isEmpty())
            return;
        const auto params = classicStatusParams(m_state.menuOrder.ordNo, m_user.id, m_user.kind,
                                                m_state.menuOrder.status, status, reason);
        if (!params) {
            m_board.actionServices().showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
            return;
        }
        tellChecked(
            m_board.actionServices(), kClassicStatusProc,
            m_board.actionServices().callChecked(kClassicStatusProc, kMapCallType, LAN_SUCCESS, LAN_FAIL, *params),
            LAN_FAIL);
    } catch (const std::exception &e) {
        m_board.actionServices().log(QStringLiteral("changeOrderStatus Error : ") + QString::fromUtf8(e.what()));
    }
}

void ClassicActions::openOrderModify()
{
    static const QStringList delivery{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
    static const QStringList courier{QStringLiteral("1004"), QStringLiteral("1005"), QStringLiteral("1006"),
                                     QStringLiteral("1007")};
    const QString type = m_state.menuOrder.type;
    if (!delivery.contains(type) && !courier.contains(type))
        return;
    if (!deskReady("openOrderModify"))
        return;
    if (delivery.contains(type))
        m_desk->openModify(m_state.menuOrder.ordNo, m_state.menuOrder.status, QStringLiteral("1"),
                           m_state.menuOrder.todayNo, QString(), QString());
    else
        m_desk->openCourierModify(m_state.menuOrder.ordNo, m_state.menuOrder.status, QStringLiteral("1"),
                                  m_state.menuOrder.todayNo);
}

CheckedOutcome ClassicActions::handOver(const QString &ordNo, const QString &wkCode)
{
    const auto req = orders::assignRequest(ordNo, wkCode, QStringLiteral("2"), false, m_user);
    if (!req)
        return dispatchNotSent(kv::kSeparatorRefused);
    return m_board.actionServices().callChecked(req->proc, kMapCallType, LAN_DISPATCHED, LAN_FAIL, req->params);
}

bool ClassicActions::handOrderTo(const QString &wkCode)
{
    try {
        // Told once: done with the dispatched text; a refusal with the server's text; a lost reply with the
        // unknown text, and the board is read again.
        const QString ordNo = m_state.menuOrder.ordNo;
        // The menu's riders were listed when it was built: one the lists no longer hold is sent nothing.
        if (!riderStillListed(m_board.actionServices(), wkCode))
            return false;
        if (tellChecked(m_board.actionServices(), QStringLiteral("hand-over ") + ordNo, handOver(ordNo, wkCode),
                        LAN_FAIL)
                .done()) {
            const int row = m_board.riderOrderGrid().findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), ordNo);
            if (row >= 0)
                m_board.riderOrderGrid().removeRowAt(row);
            return true;
        }
    } catch (const std::exception &e) {
        m_board.actionServices().log(QStringLiteral("handOrderTo Error : ") + QString::fromUtf8(e.what()));
    }
    return false;
}

void ClassicActions::handCheckedOrdersTo(const QString &wkCode)
{
    try {
        // As handOrderTo: the menu's rider may have left the lists since it was built.
        if (!riderStillListed(m_board.actionServices(), wkCode))
            return;
        MapGridModel &g = m_board.riderOrderGrid();
        const QString noCol = QStringLiteral("CTV_WK_ORD_ORD_NO"), chkCol = QStringLiteral("CTV_WK_ORD_CHK");
        QStringList ticked, lost;
        for (int r = g.rowCount() - 1; r >= 0; --r)
            if (g.text(r, chkCol) == QLatin1String("Y") && !g.text(r, noCol).isEmpty())
                ticked << g.text(r, noCol);
        // The order threads may change the grid while a hand-over's boxes are up: each order's row is
        // found again by its number, and an order no longer listed or ticked is left alone.
        for (const QString &no : std::as_const(ticked)) {
            const int before = g.findRow(noCol, no);
            if (before < 0 || g.text(before, chkCol) != QLatin1String("Y"))
                continue;
            const CheckedOutcome result = handOver(no, wkCode);
            if (result.declined)
                continue;
            const Outcome &o = result.outcome;
            if (o.done()) {
                if (const QString text = result.userText(); !text.isEmpty())
                    m_board.actionServices().showMsg(text, result.boxKind());
                if (const int row = g.findRow(noCol, no); row >= 0)
                    g.removeRowAt(row);
            } else if (o.unknown()) {
                // The order may have gone to the rider: told once the run is over, with the board read again.
                // Its row loses its tick, so that a second press sends it only when the user ticks it again.
                m_board.actionServices().log(o.logLine(QStringLiteral("hand-over ") + no));
                lost << no;
                if (const int row = g.findRow(noCol, no); row >= 0)
                    g.setValue(row, chkCol, QStringLiteral("N"));
            } else {
                m_board.actionServices().showMsg(no + QStringLiteral(" 주문 배차에 실패하였습니다.\r\n") +
                                                     o.userText(QString(), LAN_FAIL),
                                                 result.boxKind());
            }
        }
        if (!lost.isEmpty()) {
            // The re-read starts first: it goes on while the box waits for the user.
            m_board.actionServices().reloadOrders();
            m_board.actionServices().showMsg(
                lost.join(QStringLiteral(", ")) + QStringLiteral("\r\n") + unknownOutcomeText(), notDoneBoxKind());
        }
    } catch (const std::exception &e) {
        m_board.actionServices().log(QStringLiteral("handCheckedOrdersTo Error : ") + QString::fromUtf8(e.what()));
    }
}

void ClassicActions::sendRiderOffDuty()
{
    const QString code = m_state.selectedRider;
    if (code.isEmpty()) {
        m_board.actionServices().showMsg(kTextNoRider + QStringLiteral(" - 1"), QStringLiteral("I"));
        m_board.setLeaveVisible(false);
        m_board.announcePanels();
        return;
    }
    const TMyWorker *w = riderByCode(code);
    if (!w) {
        m_board.actionServices().showMsg(kTextNoRider + QStringLiteral(" - 2"), QStringLiteral("I"));
        m_board.setLeaveVisible(false);
        m_board.announcePanels();
        return;
    }
    const auto params = kv::joinParams({w->WkCode, QStringLiteral("0002"), w->WkLatY.str(), w->WkLanX.str()});
    if (!params) {
        m_board.actionServices().showMsg(kv::kSeparatorRefused, QStringLiteral("I"));
        return;
    }
    const CheckedOutcome result =
        m_board.actionServices().callChecked(kClassicLeaveProc, kMapCallType, QString(), QString(), *params);
    if (!tellChecked(m_board.actionServices(), kClassicLeaveProc, result, LAN_FAIL).done())
        return;
    m_state.selectedRider.clear();
    m_board.setLeaveVisible(false);
    m_board.showAllRiders();
}

void ClassicActions::sendOrderPreset(int tag, const QString &text)
{
    if (!deskReady("sendOrderPreset"))
        return;
    const MapSelection sel = selection();
    QString tel;
    if (tag == 5) {
        // Only about a row whose store is known and has a phone.
        const int row = m_board.riderOrderGrid().findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), m_state.menuOrder.ordNo);
        if (row < 0)
            return;
        bool found = false;
        tel = storeTel(m_board.riderOrderGrid().text(row, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")), &found);
        if (!found || tel.trimmed().isEmpty()) {
            // Not sent, and said so: a store the user's lists do not hold, or one without a phone.
            m_board.actionServices().showMsg(kTextNoStorePhone, QStringLiteral("I"));
            return;
        }
    }
    m_desk->sendMessage(mapPresetRecord(tag, text, sel, tel));
}

void ClassicActions::sendRiderPreset(int tag, const QString &caption)
{
    if (deskReady("sendRiderPreset"))
        m_desk->sendRiderText(tag, caption, m_state.menuRider);
}

void ClassicActions::composeToRider()
{
    if (deskReady("composeToRider"))
        m_desk->openCompose(kv::directRiderRecord(m_state.menuRider), QString(), USER_INFO.GRP_NAME, false);
}

void ClassicActions::composeAboutOrder()
{
    if (deskReady("composeAboutOrder"))
        m_desk->openCompose(mapOrderComposeRecord(selection()), mapReceiptNo(m_state.menuOrder.ordNo),
                            USER_INFO.GRP_NAME, false);
}

void ClassicActions::dropDeletedWaiting()
{
    try {
        for (qsizetype i = m_state.deletedWaiting.size() - 1; i >= 0; --i) {
            const int row = m_board.waitingRow(m_state.deletedWaiting.at(i));
            if (row >= 0)
                m_board.removeWaiting(row);
        }
    } catch (const std::exception &e) {
        m_board.actionServices().log(QStringLiteral("dropDeletedWaiting Error : ") + QString::fromUtf8(e.what()));
    }
}

void ClassicActions::waitingChanged()
{
    m_board.updateRiderOrderHeight();
}

} // namespace kv::dispatch

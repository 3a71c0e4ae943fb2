// The board's status changes and the two-step dispatch cancel.

#include "orders/actions/orderstatusactions.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/params.h"

#include <algorithm>

namespace kv::orders {

namespace {

// Sends an order's status change and tells the user how it ended, either as a single change or as
// the two steps that cancel a dispatch and then hold the same order. changeStatus carries out one
// step: held check, question, local checks, request, optional settlement cancel and reload. In the
// two-step path the marker passed as cancel code makes it record success in m_lastStepDone.
// holdAfterFirstStep evaluates the order anew and sends the second step only if it is still the
// same order.
const QString kCallType = QStringLiteral("ADM1");
const QString kSettleProc = QStringLiteral("CS01_27_V01");
constexpr int kTimeoutMs = 30000;

} // namespace

QString statusChangeProc(StatusTab tab)
{
    // The live and completed tabs share one procedure; store orders have their own, which also
    // takes one value fewer.
    return tab == StatusTab::Store ? QStringLiteral("CS01_63_V01") : QStringLiteral("CS01_11_V03");
}

std::optional<QString> statusChangeParams(const StatusRequest &req)
{
    // The values are read by position, so a cancel code that does not apply is sent as an empty
    // value instead of being dropped. With target "4002" the sixth value is the code, with "1002"
    // it is empty.
    QStringList values{req.ordNo,   req.userId, req.userKind,
                       req.current, req.target, req.target == QLatin1String("4002") ? req.cancelCode : QString(),
                       QString()};
    // Seven values go out for a store order, eight for the others.
    if (!req.storeOrder)
        values << QString();
    return kv::joinParams(values);
}

std::optional<QString> settlementCancelParams(const QString &ordNo, const QString &userId, const QString &userKind)
{
    return kv::joinParams({ordNo, userId, userKind, QStringLiteral("4002")});
}

void OrderStatusActions::setUser(const QString &id, const QString &kind)
{
    m_userId = id;
    m_userKind = kind;
}

bool OrderStatusActions::changeStatus(const PopupFields &fields, StatusTab tab, const QString &target,
                                      const QString &cancelCode, int groupNo)
{
    const bool marked = cancelCode == kTwoStepMarker;
    // Checked before the question so that the user is not asked about a change that cannot be
    // sent. Clearing the flag stops a second step from following.
    if (held(fields.orderNo)) {
        m_lastStepDone = false;
        m_services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
        return false;
    }
    const QString question = kv::statusQuestionFor(fields.orderNo, target);
    if (!marked) {
        if (m_services.showMsg(question, QStringLiteral("Q")) != 1)
            return false;
    } else {
        // Success is assumed at the start of a marked step, so each later exit without success
        // must lower the flag again, which is what `fail` does. Only the first step (3002) asks;
        // the hold after it goes out without a question.
        m_lastStepDone = true;
        if (target == QLatin1String("3002") && m_services.showMsg(question, QStringLiteral("Q")) != 1) {
            m_lastStepDone = false;
            return false;
        }
    }
    const auto fail = [&] {
        if (marked)
            m_lastStepDone = false;
        return false;
    };
    // Nothing is sent when the order already has the target status or has no number; the call ends
    // without a message.
    if (fields.orderStatus == target || fields.orderNo.isEmpty())
        return fail();

    const QString proc = statusChangeProc(tab);
    const auto params = statusChangeParams({fields.orderNo, m_userId, m_userKind, fields.orderStatus, target,
                                            marked ? QString() : cancelCode, tab == StatusTab::Store});
    if (!params) {
        m_services.log(proc + QStringLiteral(" refused: a value holds the separator"));
        m_services.showMsg(QStringLiteral("입력값에 사용할 수 없는 문자(│)가 있습니다."), QStringLiteral("I"));
        return fail();
    }

    const Outcome outcome = m_services.write(proc, kCallType, *params, kTimeoutMs);
    if (outcome.unknown()) {
        // No reply, one cut off on the way or one that cannot be read: the change may or may not have been
        // made. The user is told so and the board reads the order again; nothing is sent again by itself.
        m_services.log(outcome.logLine(proc));
        // The order is held before the reload and the message box, so a repeated change of it is
        // already turned away while the box is open.
        m_holds.hold(tab, fields.orderNo);
        m_services.reload(tab);
        m_services.showMsg(unknownOutcomeText(), notDoneBoxKind());
        return fail();
    }
    if (outcome.refused()) {
        m_services.showMsg(QStringLiteral("실패했습니다.\r\n") + outcome.msg, outcome.boxKind());
        m_services.log(outcome.logLine(proc));
        return fail();
    }
    if (!outcome.msg.trimmed().isEmpty())
        m_services.showMsg(outcome.msg, QStringLiteral("I"));
    // The status change has gone through by now. A failing settlement cancel is reported on its
    // own and does not alter the result, which stays true.
    if (groupNo == 1) {
        const auto settle = settlementCancelParams(fields.orderNo, m_userId, m_userKind);
        const QString failed = QStringLiteral("정산취소만 실패했습니다.");
        CheckedOutcome settled;
        if (settle) {
            settled = m_services.callChecked(kSettleProc, kCallType, QString(), failed, *settle);
        } else {
            // Builds an outcome for a request that could not be formed, so that it takes the same
            // log and message path as a failed call.
            settled.outcome = Outcome::notSent(QStringLiteral("a value holds the separator"));
            settled.outcome.msg = kv::kSeparatorRefused;
        }
        // A lost reply is told as unknown (the order's settlement may have been cancelled); a refusal or a
        // request that never left with its text. Either way the modify page is where to check and cancel.
        if (!settled.done()) {
            m_services.log(settled.outcome.logLine(kSettleProc));
            m_services.showMsg(settled.userText(QString(), failed) +
                                   QStringLiteral("\r\n수정창을 다시 열어 정산취소 하시기 바랍니다."),
                               settled.boxKind());
        }
    }
    // The first of two steps stays quiet on success; the box appears once, after the final hold
    // (1002).
    if (!marked || target == QLatin1String("1002"))
        m_services.showMsg(QStringLiteral("성공했습니다."), QStringLiteral("I"));
    if (tab != StatusTab::Completed)
        m_services.reload(tab);
    return true;
}

void OrderStatusActions::cancelDispatchThenHold(
    const PopupFields &fields, int groupNo,
    const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate)
{
    const QString ordNo = fields.orderNo; // before any box: the focus may move while one is open
    changeStatus(fields, StatusTab::Live, QStringLiteral("3002"), kTwoStepMarker, groupNo);
    // A declined question, a held order, a refusal and a lost reply all leave the flag false, and
    // the hold is not sent.
    if (!m_lastStepDone)
        return;
    holdAfterFirstStep(ordNo, QStringLiteral("NStatusCancelWaitClick"), false, groupNo, reevaluate);
}

void OrderStatusActions::holdAfterFirstStep(
    const QString &ordNo, const QString &handler, bool leftBundle, int groupNo,
    const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate)
{
    std::optional<PopupFields> again = reevaluate ? reevaluate(ordNo) : std::nullopt;
    // Comparing the number keeps the hold from going to another order. A missing callback counts
    // as an order that is gone.
    if (!again || again->orderNo != ordNo) {
        m_services.log(handler + QStringLiteral(": order ") + ordNo +
                       QStringLiteral(" is no longer on the board; the hold is not sent"));
        return;
    }
    // As the order stands after the first step.
    again->orderStatus = QStringLiteral("2001");
    // The dispatch has just been cancelled, so the rider's values no longer apply. The group
    // number is emptied only if the first step took the order out of its bundle.
    again->cthWkCode.clear();
    again->cthStCode.clear();
    again->cthBrCode.clear();
    if (leftBundle)
        again->ordGrpNo.clear();
    // The marker suppresses a second question, and m_lastStepDone afterwards tells how the hold
    // went.
    changeStatus(*again, StatusTab::Live, QStringLiteral("1002"), kTwoStepMarker, groupNo);
}

void ChannelStatusServices::reload(StatusTab tab)
{
    // Without an installed callback the reload is skipped with a log line; the status change
    // itself still counts as done.
    if (m_reload)
        m_reload(tab);
    else
        proc_WriteLog(QStringLiteral("status change: no reload installed for the board"));
}

} // namespace kv::orders

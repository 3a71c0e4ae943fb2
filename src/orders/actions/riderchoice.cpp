// Rider assignment and recommendation of the rider-choice window.

#include "orders/actions/riderchoice.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "session/messages/messages_send.h"

#include <cmath>

namespace kv::orders {

namespace {

// Turns a press in the rider-choice window into server requests and reports how it ended as a
// ChoiceOutcome. assign picks the single or the checked path from Tag; both build each request
// with assignRequest, send it through callChecked and sort the reply into done, declined, unknown
// or refused. recommend sends a message to the rider instead of an assignment. A lost reply is
// kept apart from a refusal on all three paths, because the server may already have acted on the
// request. The session is read from globals: USER_INFO for the sender, MY_WORKER for the rider's
// name in the questions.
const QString kNoReceiver = QStringLiteral("받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다.");

// Decides the change flag in single-order mode: with either of these statuses assignSingle asks
// the user first and sends "2". Every other status, an empty one included, goes out as "1" without
// a question.
bool isDispatched(const QString &status)
{
    return status == QLatin1String("3001") || status == QLatin1String("3003");
}

} // namespace

AssignUser sessionAssignUser()
{
    AssignUser u;
    u.id = USER_INFO.ID;
    // An empty type code gives an empty kind; assignRequest sends it as it is, as an empty value
    // in its place.
    u.kind = USER_INFO.USER_TYPE_CD.str().left(1);
    u.machine = USER_INFO.MC.str();
    u.confirmMsg = USER_SET.bOrdConfirmMsg;
    return u;
}

// The values are positional, so their order in each list must stay as it is. sameDay is tested
// first: a same-day order uses its own procedure even while confirmMsg is set.
std::optional<AssignRequest> assignRequest(const QString &ordNo, const QString &riderCode, const QString &flag,
                                           bool sameDay, const AssignUser &user)
{
    AssignRequest r;
    std::optional<QString> params;
    if (sameDay) {
        r.proc = kAssignSameDayProc;
        // The empty fifth value keeps its place so that the flag stays the sixth.
        params = kv::joinParams({ordNo, user.id, user.kind, riderCode, QString(), flag});
    } else if (user.confirmMsg) {
        r.proc = kAssignConfirmProc;
        // This procedure takes a shorter list: no user kind and no empty place, the flag fourth
        // and the machine code last.
        params = kv::joinParams({ordNo, user.id, riderCode, flag, user.machine});
    } else {
        r.proc = kAssignProc;
        params = kv::joinParams({ordNo, user.id, user.kind, riderCode, QString(), flag});
    }
    if (!params)
        return std::nullopt;
    r.params = *params;
    return r;
}

QString assignFailureText(const QString &ordNo, const QString &result)
{
    return QStringLiteral("배차실패: 주문번호 : ") + ordNo + QStringLiteral(" 결과 : ") + result;
}

namespace {

// The box line of a refused assignment: the server's text (its code when it gave none).
QString refusedText(const QString &ordNo, const kv::CheckedOutcome &o)
{
    return assignFailureText(ordNo, o.userText(QString(), LAN_FAIL));
}

} // namespace

QString assignResultLogText(const kv::CheckedOutcome &result)
{
    // The tests run from declined to done to unknown, so that the last line is reached by refusals
    // only, where the code and text come from the server.
    if (result.declined)
        return QStringLiteral("0") + kParamSep;
    if (result.done())
        return QStringLiteral("1") + kParamSep;
    if (result.unknown())
        return QStringLiteral("999") + kParamSep + result.outcome.why;
    return result.outcome.code + kParamSep + result.outcome.msg;
}

// assignSingle writes this line for every reply, accepted ones too, while assignChecked writes it
// only for orders refused, unknown or not sent. The part after the status therefore tells how the
// request ended.
QString assignLogLine(const QDateTime &now, const QString &ordNo, const QString &status, const QString &result)
{
    return kv::formatDateTime(now, QStringLiteral("YYYYMMDD HHNNSS,SSS")) + QStringLiteral("배차실패: ") + ordNo +
           QLatin1Char('|') + status + QLatin1Char('|') + result;
}

QString recommendAmountText(const QString &amount)
{
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    const qint64 n = ok && std::isfinite(value) && std::fabs(value) < 1e15 ? qRound64(value) : 0;
    QString digits = QString::number(n < 0 ? -n : n);
    // Commas go in from the right, so an insertion never shifts a position still to come:
    // "1234567" becomes "1234,567" at 4 and "1,234,567" at 1, while "123" starts at 0 and gets
    // none. The sign is added afterwards so that it is not counted as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

TMSG_LIST recommendationMessage(const RecommendInputs &in, const QString &riderCode)
{
    TMSG_LIST m;
    m.CHNL_TYPE = QStringLiteral("1");
    m.VIEW_TYPE = QStringLiteral("2");
    m.MSG_TYPE_CD = QStringLiteral("1005");
    m.MSG_TITLE = QStringLiteral("추천배차");
    // Only the price is formatted; the other values go in as the board gave them. A price of
    // "15000" and a distance of "3.2" give the lines "금액:15,000" and "거리:3.2km".
    m.MSG_CONTENT = QStringLiteral("금액:") + recommendAmountText(in.price) + QStringLiteral("\n") +
                    QStringLiteral("거리:") + in.distance + QStringLiteral("km") + QStringLiteral("\n") +
                    QStringLiteral("출발지:") + in.startName + QStringLiteral("\n") + QStringLiteral("도착지:") +
                    in.destination + QStringLiteral("\n");
    m.CON_TYPE = QStringLiteral("1");
    m.CON_SEQ_NO = in.ordNo;
    m.ADD_VALUE_1 = QStringLiteral("2001");
    m.SND_GRP_TYPE = USER_INFO.USER_TYPE_CD.str().left(1);
    m.SND_GRP_CODE = USER_INFO.USER_CODE.str();
    m.SND_GRP_ID = USER_INFO.ID;
    m.SND_DEVICE_ID = USER_INFO.MC.str();
    m.SND_DEVICE_TYPE = QStringLiteral("C");
    m.RCV_GRP_TYPE = QStringLiteral("W");
    // The receiver is not checked here; recommend looks at this field before it sends.
    m.RCV_GRP_CODE = riderCode;
    return m;
}

// ---- the real neighbours ----

RiderChoiceServices::SendResult ChannelRiderChoiceServices::sendMessage(const TMSG_LIST &msg)
{
    const kv::SendOutcome o = kv::sendMessage(msg);
    // Filled by position: the order must match SendResult's fields ok, error, text, unknown.
    return {o.ok, o.error, o.text, o.unknown};
}

void ChannelRiderChoiceServices::reloadBoard(bool sameDay)
{
    if (!FRM_ORD) {
        proc_WriteLog(QStringLiteral("지정배차: the order board is not open, nothing read again"));
        return;
    }
    // The second branch tests !sameDay again on purpose: without a same-day board a same-day
    // reload must do nothing and not fall through to the delivery orders.
    if (sameDay && FRM_ORD->sameDayBoard())
        FRM_ORD->sameDayBoard()->loads.proc_Load_A3_SameDay(SameDayLoads::searchType());
    else if (!sameDay && FRM_ORD->deliveryLoads())
        FRM_ORD->deliveryLoads()->proc_Load_Order();
}

// ---- the rider choice ----

namespace {

// The name of a rider of the session's rider list; empty for one it does not hold.
QString riderName(const QString &code)
{
    // The position found in the code list is used in the rider list, so both must keep the same
    // order; the size test covers a rider list that is shorter. An empty name only changes the
    // question's text and does not stop the assignment.
    const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(code);
    return i >= 0 && i < MY_WORKER.MyWorkerArray.size() ? MY_WORKER.MyWorkerArray.at(i).Wkname : QString();
}

} // namespace

// Mode 1 works from FORDER_NO, FORDER_STATUS_CD and sOrdTypeCD and ignores `checked`; mode 2 works
// from `checked` and ignores those fields.
ChoiceOutcome RiderChoice::assign(const QString &riderCode, const AssignUser &user, const QList<CheckedOrder> &checked)
{
    if (Tag == 1)
        return assignSingle(riderCode, user);
    if (Tag == 2)
        return assignChecked(riderCode, user, checked);
    return ChoiceOutcome::Nothing;
}

ChoiceOutcome RiderChoice::assignSingle(const QString &riderCode, const AssignUser &user)
{
    if (riderCode.trimmed().isEmpty() || FORDER_NO.isEmpty()) {
        m_services.log(QStringLiteral("지정배차: no rider or no order, nothing sent"));
        return ChoiceOutcome::Nothing;
    }
    QString flag = QStringLiteral("1");
    if (isDispatched(FORDER_STATUS_CD)) {
        // Only the answer 1 goes on; any other leaves before a request is built, so the order
        // keeps its present rider.
        if (m_services.showMsg(kv::dispatchQuestion(FORDER_NO, riderName(riderCode)), QStringLiteral("Q")) != 1)
            return ChoiceOutcome::Nothing;
        flag = QStringLiteral("2");
    }
    const auto req = assignRequest(FORDER_NO, riderCode, flag, sOrdTypeCD == QLatin1String("1009"), user);
    if (!req) {
        m_services.log(QStringLiteral("지정배차: a value holds the separator, nothing sent ") + FORDER_NO);
        m_services.showMsg(kv::freeTextProblem(kParamSep), QStringLiteral("I"));
        return ChoiceOutcome::Nothing;
    }
    const kv::CheckedOutcome result =
        m_services.callChecked(req->proc, kAssignCallType, QString(), QString(), req->params);
    // Logged before any box opens, so the line is already written while the user is still reading
    // the outcome.
    m_services.log(assignLogLine(m_services.now(), FORDER_NO, FORDER_STATUS_CD, assignResultLogText(result)));
    // The user answered "아니오" to the server's question: nothing was assigned and nothing failed.
    if (result.declined)
        return ChoiceOutcome::Declined;
    if (result.done()) {
        m_services.showMsg(result.userText(LAN_SUCCESS), result.boxKind());
        return ChoiceOutcome::Success;
    }
    if (result.unknown()) {
        // The rider may have the order already: told so, and the board shows what the server holds.
        m_services.showMsg(result.userText(), result.boxKind());
        // Only a lost reply reads the board again here, after its box; the procedure that was sent
        // tells which orders to load.
        m_services.reloadBoard(req->proc == kAssignSameDayProc);
        return ChoiceOutcome::Unknown;
    }
    m_services.showMsg(refusedText(FORDER_NO, result), result.boxKind());
    return ChoiceOutcome::Failed;
}

// Sends one request per checked order and collects the outcomes, so that a refusal of one order
// does not keep the later ones from being sent. The user gets one question before the loop and at
// most one summary box after it.
ChoiceOutcome RiderChoice::assignChecked(const QString &riderCode, const AssignUser &user,
                                         const QList<CheckedOrder> &checked)
{
    if (riderCode.trimmed().isEmpty()) {
        m_services.log(QStringLiteral("지정배차: no rider, nothing sent"));
        return ChoiceOutcome::Nothing;
    }
    // The map board's checks may all have been taken off while the window was open.
    if (checked.isEmpty()) {
        m_services.showMsg(kNoCheckedOrders, QStringLiteral("I"));
        return ChoiceOutcome::Nothing;
    }
    QStringList numbers;
    for (const CheckedOrder &o : checked)
        numbers << o.ordNo;
    if (m_services.showMsg(kv::dispatchQuestion(numbers.join(QStringLiteral(", ")), riderName(riderCode)),
                           QStringLiteral("Q")) != 1)
        return ChoiceOutcome::Nothing;
    // Unlike single-order mode the flag does not depend on the order's status, which is used for
    // the log line only.
    const QString flag = QStringLiteral("2");
    QStringList failures, unknown;
    // Two switches instead of a reload inside the loop: each kind of order is read again at most
    // once, and only when one of its own replies was lost.
    bool unknownSameDay = false, unknownDelivery = false;
    int declined = 0;
    for (const CheckedOrder &o : checked) {
        const auto req = assignRequest(o.ordNo, riderCode, flag, o.type == QLatin1String("1"), user);
        QString logged;
        if (!req) {
            logged = kv::freeTextProblem(kParamSep);
            failures << assignFailureText(o.ordNo, logged);
        } else {
            const kv::CheckedOutcome result =
                m_services.callChecked(req->proc, kAssignCallType, QString(), QString(), req->params);
            // Accepted and declined orders leave the loop body here or just below, before the log
            // line at its end.
            if (result.done())
                continue;
            if (result.declined) {
                ++declined;
                continue;
            }
            if (result.unknown()) {
                unknown << o.ordNo;
                (req->proc == kAssignSameDayProc ? unknownSameDay : unknownDelivery) = true;
            } else {
                failures << refusedText(o.ordNo, result);
            }
            logged = assignResultLogText(result);
        }
        m_services.log(assignLogLine(m_services.now(), o.ordNo, o.status, logged));
    }
    // Lost replies outrank refusals, and refusals outrank declines. With one order accepted, one
    // refused and one unknown, the box shows the refusal, a blank line, the heading and the
    // unknown order's number, and the result is Unknown.
    if (!unknown.isEmpty()) {
        // The orders whose reply was lost may be the rider's already: listed apart, and the board read again.
        QStringList lines = failures;
        if (!lines.isEmpty())
            lines << QString();
        lines << kAssignUnknownHeading << unknown << QString() << kv::unknownOutcomeText();
        m_services.showMsg(lines.join(QLatin1Char('\n')), kv::notDoneBoxKind());
        if (unknownDelivery)
            m_services.reloadBoard(false);
        if (unknownSameDay)
            m_services.reloadBoard(true);
        return ChoiceOutcome::Unknown;
    }
    if (!failures.isEmpty()) {
        m_services.showMsg(failures.join(QLatin1Char('\n')), kv::notDoneBoxKind());
        return ChoiceOutcome::Failed;
    }
    // One declined order is enough for this result, even when the others were accepted; no box is
    // shown then. The success box below is reached only when every order was accepted.
    if (declined > 0)
        return ChoiceOutcome::Declined;
    m_services.showMsg(LAN_SUCCESS, QStringLiteral("I"));
    return ChoiceOutcome::Success;
}

// recommend does not test the status itself, so the caller has to ask here before offering the
// button.
bool RiderChoice::recommendOffered() const
{
    return FORDER_STATUS_CD == QLatin1String("2001") || FORDER_STATUS_CD == QLatin1String("2002");
}

ChoiceOutcome RiderChoice::recommend(const RecommendInputs &in, const QString &riderCode)
{
    // Works on a copy so that the window's own order number replaces whatever the caller's inputs
    // carry.
    RecommendInputs order = in;
    order.ordNo = FORDER_NO;
    const TMSG_LIST msg = recommendationMessage(order, riderCode);
    if (msg.RCV_GRP_CODE.str().trimmed().isEmpty()) {
        m_services.showMsg(kNoReceiver, QStringLiteral("I"));
        return ChoiceOutcome::Nothing;
    }
    const RiderChoiceServices::SendResult r = m_services.sendMessage(msg);
    if (r.ok) {
        m_services.showMsg(LAN_SUCCESS, QStringLiteral("I"));
        return ChoiceOutcome::Success;
    }
    if (r.unknown) {
        // The rider may have the recommendation: the message list was read again by the send, and the
        // window closes so that the next press cannot send it a second time.
        m_services.showMsg(r.text, kv::notDoneBoxKind());
        return ChoiceOutcome::Unknown;
    }
    // Not sent for certain: the error mark chooses between the box for things not done and the
    // plain information box.
    m_services.showMsg(r.text, r.error ? kv::notDoneBoxKind() : QStringLiteral("I"));
    return ChoiceOutcome::Failed;
}

} // namespace kv::orders

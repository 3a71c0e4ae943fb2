#include "courier/couriersave.h"
#include "courier/courierload.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/goods/ordergoods.h"
#include "intake/page/intakecalls.h"
#include "intake/save/ordersave.h"

#include <exception>

namespace kv::courier {

namespace {

const QString kCallType = QStringLiteral("ADM1");
const QString kInfo = QStringLiteral("I");

} // namespace

InsertOutcome insertOrder(kv::intake::IntakeCalls &calls, const OrderForm &form, const User &user,
                          const QString &newStatus)
{
    InsertOutcome out;
    try {
        const auto params = joinParams(newOrderValues(form, user, newStatus));
        if (!params) {
            calls.showMsg(kSeparatorRefused, kInfo);
            return out;
        }
        const kv::intake::NewOrderReply reply =
            kv::intake::sendNewOrder(calls, kInsertProc, *params, kv::intake::NewOrderRows::Refuse);
        out.unknown = reply.outcome.unknown();
        if (!reply.outcome.done())
            return out;
        out.ordNo = reply.ordNo;
        if (!reply.outcome.msg.trimmed().isEmpty())
            calls.showMsg(reply.outcome.msg, kInfo);
    } catch (const std::exception &e) {
        // An error of our own before the order went out: the input stays.
        calls.log(QStringLiteral("Acc_Err:") + QString::fromStdString(e.what()));
        calls.showMsg(LAN_FAIL, kInfo);
        return InsertOutcome{};
    }
    // A refused confirmation is told and the order stands; a lost one leaves the order to be read again.
    kv::OutcomeKind confirmation = kv::OutcomeKind::Refused;
    kv::intake::confirmOrder(calls, out.ordNo, {}, &confirmation, false);
    out.unknown = confirmation == kv::OutcomeKind::Unknown;
    out.saved = !out.unknown;
    return out;
}

kv::OutcomeKind updateOrder(kv::intake::IntakeCalls &calls, const OrderForm &form, const User &user)
{
    const auto params = joinParams(modifyValues(form, user));
    if (!params) {
        calls.showMsg(kSeparatorRefused, kInfo);
        return kv::OutcomeKind::Refused;
    }
    // No reply, a cut one or one that cannot be read: the change may have been made. The user is told so
    // (never silently), and the caller reads the order again.
    const kv::Outcome o = calls.write(kModifyProc, kCallType, *params, kv::intake::kIntakeTimeoutMs);
    if (o.unknown()) {
        calls.tell(o, kModifyProc);
        return o.kind;
    }
    if (o.done()) {
        if (!o.msg.trimmed().isEmpty())
            calls.showMsg(o.msg, kInfo);
    } else {
        // A refusal in the box that stays until closed; a request that never left with the network text.
        calls.log(o.logLine(kModifyProc));
        calls.showMsg(o.sent ? LAN_FAIL + QLatin1Char('\n') + o.msg : o.userText(), o.boxKind());
        if (!o.sent)
            return o.kind; // nothing reached the server: there is no answered change to confirm
    }
    kv::courier::confirmOrder(calls, form.ordNo, user.id);
    return o.kind;
}

bool confirmOrder(kv::intake::IntakeCalls &calls, const QString &ordNo, const QString &userId)
{
    return kv::intake::confirmOrder(calls, ordNo, [&calls, &ordNo, &userId] {
        const std::optional<QString> params = detailParams(ordNo, userId, QStringLiteral("1"));
        if (!params)
            return false;
        const CourierDetailLoad load = readCourierDetail(kv::pageTexts(
            calls.pages(kDetailProc, kDetailCallType, *params, kDetailPageCount, kv::intake::kIntakeTimeoutMs)));
        for (const QString &line : load.logLines)
            calls.log(line);
        return load.detail.has_value();
    });
}

QString delayGuardText(int delayMinutes)
{
    return QStringLiteral("선택한 배송그룹에 지연시간(%1분)이 적용 중이라 주문을 수정하지 않았습니다.")
        .arg(delayMinutes);
}

} // namespace kv::courier

#include "courier/couriersave.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/page/intakecalls.h"

#include <stdexcept>

namespace kv::courier {

namespace {

const QString kCallType = QStringLiteral("ADM1");
const QString kInfo = QStringLiteral("I");

// The reply read as a result; a payload that cannot serve as one is a failure of the reading.
ServerReply readReply(const QString &text)
{
    ServerReply reply = ServerReply::parse(text);
    const ReplyFault fault = replyFault(reply);
    if (fault != ReplyFault::None)
        throw std::runtime_error(replyFaultLogText(fault).toStdString());
    return reply;
}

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
        const QString text = calls.call(kInsertProc, kCallType, *params, kv::intake::kIntakeTimeoutMs);
        if (text.isEmpty()) {
            calls.log(kInsertProc + QStringLiteral(" ERR[NO RESULT]"));
            calls.showMsg(LAN_NET_FAIL, kInfo);
            return out;
        }
        const ServerReply reply = readReply(text);
        if (reply.isSuccess() && reply.rowCount(1) == 0) {
            out.saved = true;
            out.ordNo = reply.val();
            if (!reply.msg().trimmed().isEmpty())
                calls.showMsg(reply.msg(), kInfo);
        } else {
            const QString refusal = reply.code() + QLatin1Char(' ') + reply.msg();
            calls.showMsg(refusal, kInfo);
            calls.log(refusal);
            return out;
        }
    } catch (const std::exception &e) {
        // The order may or may not have reached the server: the input stays so the user can check the
        // board and press again.
        calls.log(QStringLiteral("Acc_Err:") + QString::fromStdString(e.what()));
        calls.showMsg(LAN_FAIL, kInfo);
        return InsertOutcome{};
    }
    confirmOrder(calls, out.ordNo);
    return out;
}

bool updateOrder(kv::intake::IntakeCalls &calls, const OrderForm &form, const User &user)
{
    const auto params = joinParams(modifyValues(form, user));
    if (!params) {
        calls.showMsg(kSeparatorRefused, kInfo);
        return false;
    }
    const QString text = calls.call(kModifyProc, kCallType, *params, kv::intake::kIntakeTimeoutMs);
    if (text.isEmpty()) {
        calls.log(kModifyProc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, kInfo);
        return false;
    }
    bool ok = false;
    try {
        const ServerReply reply = readReply(text);
        if (reply.isSuccess()) {
            ok = true;
            if (!reply.msg().trimmed().isEmpty())
                calls.showMsg(reply.msg(), kInfo);
        } else {
            calls.showMsg(LAN_FAIL + QLatin1Char('\n') + reply.msg(), kInfo);
        }
    } catch (const std::exception &e) {
        calls.log(kModifyProc + QStringLiteral(" Exception Err ") + QString::fromStdString(e.what()));
        return false;
    }
    confirmOrder(calls, form.ordNo);
    return ok;
}

bool confirmOrder(kv::intake::IntakeCalls &calls, const QString &ordNo)
{
    try {
        const auto params = joinParams({ordNo});
        if (!params)
            return false;
        const QString text = calls.call(kConfirmProc, kCallType, *params, kv::intake::kIntakeTimeoutMs);
        if (text.isEmpty()) {
            calls.log(kConfirmProc + QStringLiteral(" ERR[NO RESULT]"));
            calls.showMsg(LAN_NET_FAIL, kInfo);
            return false;
        }
        const ServerReply reply = readReply(text);
        if (reply.isSuccess())
            return true;
        calls.showMsg(reply.msg(), QStringLiteral("E"));
        return false;
    } catch (const std::exception &e) {
        calls.log(kConfirmProc + QStringLiteral(" Exception Err ") + QString::fromStdString(e.what()));
        return false;
    }
}

QString delayGuardText(int delayMinutes)
{
    return QStringLiteral("선택한 배송그룹에 지연시간(%1분)이 적용 중이라 주문을 수정하지 않았습니다.")
        .arg(delayMinutes);
}

} // namespace kv::courier

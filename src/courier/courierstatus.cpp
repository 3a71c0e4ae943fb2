#include "courier/courierstatus.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/page/intakecalls.h"

namespace kv::courier {

QStringList statusChangeValues(const QString &ordNo, const User &user, const QString &currentStatus,
                               const QString &newStatus, const QString &reason, const QString &extra)
{
    return {ordNo, user.id, user.typeCd.left(1), currentStatus, newStatus, reason, extra, QString()};
}

bool changeStatus(kv::intake::IntakeCalls &calls, const QString &ordNo, const User &user, const QString &currentStatus,
                  const QString &newStatus)
{
    const QString info = QStringLiteral("I");
    const auto params = joinParams(statusChangeValues(ordNo, user, currentStatus, newStatus));
    if (!params) {
        calls.showMsg(kSeparatorRefused, info);
        return false;
    }
    const QString text = calls.call(kStatusProc, QStringLiteral("ADM1"), *params, kv::intake::kIntakeTimeoutMs);
    if (text.isEmpty()) {
        calls.log(kStatusProc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, info);
        return false;
    }
    const ServerReply reply = ServerReply::parse(text);
    const ReplyFault fault = replyFault(reply);
    if (fault != ReplyFault::None) {
        calls.log(kStatusProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
        return false;
    }
    if (reply.isSuccess()) {
        calls.showMsg(QStringLiteral("상태가 변경되었습니다.\r\n") + reply.msg(), info);
        return true;
    }
    calls.showMsg(LAN_FAIL + QLatin1Char('\n') + reply.msg(), info);
    return false;
}

} // namespace kv::courier

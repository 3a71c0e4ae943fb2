#include "channel/resend.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"

kv::ResendResult proc_ResendOrdStatus(const QString &params, const QString &ordType)
{
    const QString proc =
        ordType == QLatin1String("1009") ? QStringLiteral("CS01_46_V01") : QStringLiteral("CS01_18_V03");
    const QString sent = params + QStringLiteral("2") + gs_Sep;
    QString reply;
    proc_ServerCall(go_TcpClient, proc, QStringLiteral("ADM1"), sent, QString(), QString(), 30000, reply);
    if (reply.isEmpty()) {
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return {QStringLiteral("999"), LAN_NET_FAIL};
    }
    const kv::ServerReply r = kv::ServerReply::parse(reply);
    if (!r.isValid() || r.code().isEmpty()) {
        // A reply that says nothing is no success: the assignment may not have been made.
        proc_WriteLog(proc + QStringLiteral(" Exception Err reply is not a result"));
        func_ShowMsg(LAN_NET_FAIL, kv::notDoneBoxKind());
        return {QStringLiteral("999"), LAN_NET_FAIL};
    }
    if (r.code() != QLatin1String("1")) {
        proc_WriteLog(proc + QStringLiteral(" is Fail ") + r.code() + QLatin1Char(':') + r.msg());
        func_ShowMsg(LAN_FAIL + QLatin1Char('\n') + r.msg(), kv::notDoneBoxKind());
        return {r.code(), r.msg()};
    }
    func_ShowMsg(LAN_DISPATCHED + QStringLiteral("\r\n") + r.msg(), QStringLiteral("I"));
    return {QStringLiteral("1"), r.msg()};
}

/*
 * Holds the installed call service and turns a raw reply text into either an accepted reply or a
 * message to the user. intakeCalls hands out the service silently, while intakeCallsOrReport also
 * reports a missing one; both can return null.
 */
#include "intake/page/intakecalls.h"

#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"

namespace kv::intake {

namespace {
kv::ServiceRef<IntakeCalls> g_calls{"intake.calls"};
} // namespace

void setIntakeCalls(IntakeCalls *calls)
{
    g_calls = calls;
}

IntakeCalls *intakeCalls()
{
    return g_calls;
}

IntakeCalls *intakeCallsOrReport()
{
    if (!g_calls)
        kv::reportMissingService(QStringLiteral("intake.calls"));
    return g_calls;
}

std::optional<kv::ServerReply> acceptedReply(IntakeCalls &calls, const QString &proc, const QString &text,
                                             const QString &icon, bool logRefusal)
{
    // The checks run from coarse to fine: no text, then a reply that cannot be read, then a
    // refusal. Each one ends the call, so the user sees one message at most, and code() and msg()
    // are read only from a reply without a fault.
    if (text.isEmpty()) {
        calls.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    kv::ServerReply r = kv::ServerReply::parse(text);
    const kv::ReplyFault fault = kv::replyFault(r);
    if (fault != kv::ReplyFault::None) {
        calls.log(proc + QStringLiteral(" Exception Err ") + kv::replyFaultLogText(fault));
        calls.showMsg(LAN_FAIL + QStringLiteral("\n") + kv::replyFaultUserText(fault), icon);
        return std::nullopt;
    }
    if (!r.isSuccess()) {
        if (logRefusal)
            calls.log(proc + QStringLiteral(" is Fail ") + r.code() + QStringLiteral(":") + r.msg());
        calls.showMsg(LAN_FAIL + QStringLiteral("\n") + r.msg(), icon);
        return std::nullopt;
    }
    return r;
}

} // namespace kv::intake

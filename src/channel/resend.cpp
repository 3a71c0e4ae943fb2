/*
 * Makes one blocking call on the shared go_TcpClient and hands its outcome back, logging it first
 * unless it is done.
 */
#include "channel/resend.h"

#include "channel/outcome.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"

kv::Outcome proc_ResendOrdStatus(const QString &params, const QString &ordType)
{
    const QString proc =
        ordType == QLatin1String("1009") ? QStringLiteral("CS01_46_V01") : QStringLiteral("CS01_18_V03");
    // params must already end in gs_Sep: without it a last value "7" would reach the server as
    // "72".
    const QString sent = params + QStringLiteral("2") + gs_Sep;
    const kv::Outcome o = kv::callForOutcome(go_TcpClient, proc, QStringLiteral("ADM1"), sent, 30000);
    if (!o.done())
        proc_WriteLog(o.logLine(proc));
    return o;
}

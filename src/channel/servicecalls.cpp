/*
 * Forwards the shared service calls to the program-wide functions, adding no checks or state; the
 * four request calls read go_TcpClient anew each time, so they use whichever client it holds at
 * that moment.
 */
#include "channel/servicecalls.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/datetime.h"

namespace kv {

int channelShowMsg(const QString &text, const QString &kind)
{
    return func_ShowMsg(text, kind);
}

void channelLog(const QString &line)
{
    proc_WriteLog(line);
}

QDateTime channelNow()
{
    return wallNow();
}

QString channelCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
{
    // proc_ServerCall hands the text back through its last argument; starting empty means a call
    // that leaves it untouched yields an empty string.
    QString result;
    proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
    return result;
}

// ChannelCalls::write passes neither count, so a bulk write has to call this directly.
Outcome channelWrite(const QString &proc, const QString &callType, const QString &params, int timeoutMs,
                     const QString &itemCount, const QString &colCount)
{
    return callForOutcome(go_TcpClient, proc, callType, params, timeoutMs, itemCount, colCount);
}

QList<QByteArray> channelPages(const QString &proc, const QString &callType, const QString &params,
                               const QString &pageCount, int timeoutMs)
{
    return serverCallPages(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

// Unlike the other request calls, this one takes no time-out from its caller.
CheckedOutcome channelCallChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                  const QString &failMsg, const QString &params)
{
    return func_ServerCallChecked(go_TcpClient, proc, callType, okMsg, failMsg, params, 0);
}

} // namespace kv

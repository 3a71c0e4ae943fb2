#include "settlement/settlecalls.h"

#include "channel/asynccall.h"
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace kv::settlement {

QString SettleServerCalls::call(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
{
    if (!go_TcpClient || !gb_Connected) {
        // A connection that is down is rebuilt by the blocking call first.
        QString result;
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
        return result;
    }
    QEventLoop loop;
    QString result;
    bool done = false;
    AsyncServerCall *request =
        AsyncServerCall::start(go_TcpClient, proc, callType, params, QString(), false, timeoutMs, &loop);
    QObject::connect(request, &AsyncServerCall::finished, &loop, [&](const QList<QByteArray> &pages, bool ok) {
        if (ok && !pages.isEmpty())
            result = QString::fromUtf8(unescapeReplyPayload(pages.first()));
        done = true;
        loop.quit();
    });
    // The request keeps its own per-frame time-out; this bound only keeps the wait from outliving it.
    QTimer::singleShot(timeoutMs + 1000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return result;
}

QStringList SettleServerCalls::callPages(const QString &proc, const QString &callType, const QString &params,
                                         const QString &pageCount, int timeoutMs)
{
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QList<QByteArray> SettleServerCalls::callPageBytes(const QString &proc, const QString &callType, const QString &params,
                                                   const QString &pageCount, int timeoutMs)
{
    return kv::serverCallPages(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

int SettleServerCalls::showMsg(const QString &text, const QString &kind)
{
    return func_ShowMsg(text, kind);
}

void SettleServerCalls::log(const QString &line)
{
    proc_WriteLog(line);
}

} // namespace kv::settlement

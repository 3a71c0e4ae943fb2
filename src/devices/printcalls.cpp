#include "devices/printcalls.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"

namespace kv::devices {

QStringList sessionCallRows(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs)
{
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QString sessionUserId()
{
    return USER_INFO.ID;
}

} // namespace kv::devices

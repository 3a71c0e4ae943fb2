/*
 * Hands the paged call of the settlement screens unchanged to func_ServerCallRows on the shared
 * client go_TcpClient and gives back the rows it returns.
 */
#include "settlement/settlecalls.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

namespace kv::settlement {

QStringList SettleServerCalls::callPages(const QString &proc, const QString &callType, const QString &params,
                                         const QString &pageCount, int timeoutMs)
{
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

} // namespace kv::settlement

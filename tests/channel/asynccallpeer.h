#pragma once
// Only the request queue starts a call in the program; the channel's tests start them one by one, through
// this peer of the call's private start.

#include "channel/asynccall.h"
#include "channel/channel_globals.h"

namespace kv {

struct AsyncServerCallTestPeer
{
    static AsyncServerCall *startPages(const QString &proc, int timeoutMs)
    {
        return AsyncServerCall::startPages(go_TcpClient, proc, QStringLiteral("ADM10"), QStringLiteral("a\u2502"),
                                           QStringLiteral("3000"), timeoutMs);
    }
};

} // namespace kv

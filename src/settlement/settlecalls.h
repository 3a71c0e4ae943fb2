#pragma once
// The settlement and statistics screens' calls over the persistent connection. A single request waits
// for its reply with the window's events running (within its time-out), so clicks and keys arrive during
// the wait: the money sends guard against that themselves. Lists block as every list load does.

#include "session/money/servercalls.h"

namespace kv::settlement {

class SettleServerCalls : public session::ServerCalls
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override;
    QStringList callPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                          int timeoutMs) override;
    int showMsg(const QString &text, const QString &kind) override;
    void log(const QString &line) override;
};

} // namespace kv::settlement

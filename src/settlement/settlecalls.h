#pragma once
// The settlement and statistics screens' calls over the persistent connection. A single request waits
// for its reply with the window's events running (within its time-out), so clicks and keys arrive during
// the wait: the money sends guard against that themselves. Lists block as every list load does.

#include "session/money/servercalls.h"

#include <memory>

namespace kv::settlement {

class SettleServerCalls : public session::ServerCalls
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override;
    QStringList callPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                          int timeoutMs) override;
    QList<QByteArray> callPageBytes(const QString &proc, const QString &callType, const QString &params,
                                    const QString &pageCount, int timeoutMs) override;
    int showMsg(const QString &text, const QString &kind) override;
    void log(const QString &line) override;
};

// The calls a settlement screen makes: the server's until a test hands the screen its own.
class ScreenCalls
{
public:
    ScreenCalls() : m_own(std::make_unique<SettleServerCalls>()), m_calls(m_own.get()) {}
    void set(session::ServerCalls *calls) { m_calls = calls; }
    session::ServerCalls *operator->() const { return m_calls; }
    session::ServerCalls &operator*() const { return *m_calls; }

private:
    std::unique_ptr<session::ServerCalls> m_own;
    session::ServerCalls *m_calls;
};

} // namespace kv::settlement

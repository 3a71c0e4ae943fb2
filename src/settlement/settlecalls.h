#pragma once
// The settlement and statistics screens' calls over the persistent connection, all on the blocking path
// of a user's request: a background load on the wire is read to its end first, then the request goes out
// and the window waits for its reply within the request's time-out. A reply that does not come is
// "unknown" to the caller (an empty text or no pages); nothing here sends a request twice.

#include "channel/servicecalls.h"
#include "session/money/servercalls.h"

#include <memory>

namespace kv::settlement {

class SettleServerCalls : public kv::ChannelCalls<session::ServerCalls>
{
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

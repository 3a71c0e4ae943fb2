#pragma once
// Creating, connecting, re-connecting and freeing server connections. Connecting and re-connecting are
// waits (serverwait.h): the windows keep painting while they last; user input and timers wait for them.

#include <QString>

namespace kv {
class TcpClient;
}

// Creates a client; notes whether the request-log folder exists.
void proc_CreateTcpClient(kv::TcpClient *&client);
// Disconnects (when connected) and frees the client; client becomes null.
void proc_FreeTcpClient(kv::TcpClient *&client);
// Connects to host:port and exchanges keys (seven tries; then the connection error box). True only when
// the socket is connected and its key exchange succeeded.
bool func_ConnectServer(kv::TcpClient *client, const QString &host, int port, int connectTimeoutMs);
// Drops the connection, looks the endpoint up again and connects anew; callers test gb_Connected.
void proc_ReconnectServer(kv::TcpClient *client, const QString &reason);

namespace kv {
// Sleeps in 10 ms steps while processing window messages (a wait's event round inside a wait), at most
// polls times or until done() is true.
// Returns whether done() became true.
template <typename Pred> bool pollWithEvents(int polls, Pred done);
void sleepAndProcessEvents();
} // namespace kv

template <typename Pred> bool kv::pollWithEvents(int polls, Pred done)
{
    for (int i = 0; i < polls; ++i) {
        sleepAndProcessEvents();
        if (done())
            return true;
    }
    return false;
}

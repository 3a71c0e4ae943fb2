/*
 * Puts the console's global connection flags and the test server into the state a test row asks
 * for, and hands a held connection back.
 */
#include "rowconnection.h"

#include "channel/channel_globals.h"
#include "channel/tcpclient.h"
#include "testserver.h"

namespace kv::test {

void giveUpConnectingSoon()
{
    kv::channelTimings().keyTries = 1;
    kv::channelTimings().connectPolls = 50;
}

RowConnection::RowConnection(kvts::TestServer &server, const QString &how)
{
    if (how == QLatin1String("down")) {
        server.stop();
        gb_Connected = false;
    } else if (how == QLatin1String("gone")) {
        server.stop();
    } else if (how == QLatin1String("busy") && go_TcpClient) {
        gb_SendFree = false;
        go_TcpClient->setRequestPending(true);
        m_busy = true;
    }
}

void RowConnection::release()
{
    // The destructor calls this again after an explicit release(); without the flag it could free
    // a connection that a later request owns.
    if (!m_busy)
        return;
    if (go_TcpClient)
        go_TcpClient->setRequestPending(false);
    gb_SendFree = true;
    m_busy = false;
}

void addCountingProcedure(kvts::TestServer &server, const QString &proc, int &applied)
{
    // The handler keeps a reference, so the counter must outlive its use by the server.
    server.addProcedure(proc, QString(), [&applied](const kvts::Request &, kvts::Dataset &) {
        ++applied;
        return kvts::Reply::result(QStringLiteral("1"), QString());
    });
}

} // namespace kv::test

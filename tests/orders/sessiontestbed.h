#pragma once
// A branch user's session against the demo test server, as the board's window tests use it: clean
// globals, log folders, the first message set and the edition's texts, the session globals a request
// reads, a server fixture with every procedure set, and go_TcpClient connected to it.
//
//   void init()    { m_bed = std::make_unique<SessionTestbed>(); /* extra globals, data */ QVERIFY(m_bed->connect()); }
//   void cleanup() { /* windows first */ m_bed.reset(); }

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "orderfixtures.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"

#include <QDateTime>

#include <memory>

namespace kv::test {

class SessionTestbed
{
public:
    // Everything up to a running server; the test may still change globals and the server's data.
    SessionTestbed()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        gs_LogPath = m_folder->logPath();
        gs_Version = QStringLiteral("1.3.01");
        branchSession();
        USER_INFO.ID = QStringLiteral("tester");
        m_fx = std::make_unique<ServerFixture>();
    }

    ~SessionTestbed()
    {
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        m_fx.reset();
        kv::channelTimings() = kv::ChannelTimings();
        kv::resetGlobals();
        m_folder.reset();
    }

    SessionTestbed(const SessionTestbed &) = delete;
    SessionTestbed &operator=(const SessionTestbed &) = delete;

    // A session key, short key waits, go_TcpClient connected; the server forgets the key exchange's
    // requests.
    bool connect()
    {
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        const bool ok = func_ConnectServer(go_TcpClient, m_fx->host(), m_fx->port(), 3000);
        server().clearRecords();
        return ok;
    }

    ServerFixture &fixture() { return *m_fx; }
    // The values each request of the procedure brought, in arrival order.
    QStringList sent(const QString &proc)
    {
        QStringList out;
        for (const kvts::Request &r : server().requests(proc))
            out << r.rawVal;
        return out;
    }
    kvts::TestServer &server() { return m_fx->server(); }
    TempLogFolders &folders() { return *m_folder; }

private:
    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<ServerFixture> m_fx;
};

} // namespace kv::test

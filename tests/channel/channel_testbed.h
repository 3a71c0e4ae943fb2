#pragma once
// What the channel's tests against the local test server share: a temporary program folder with a LOG
// folder, the session globals a request reads, a session key, the deployment pointed at the server's
// finder routes, short waits, and a recorder of forced ends. Header-only; used by tst_*.cpp here.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/cp949.h"
#include "platform/platform.h"
#include "tempprogramfolder.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace kv::test {

class ChannelTestbed
{
public:
    ChannelTestbed() : ChannelTestbed(kvts::TestServer::Options()) {}
    // A server made with these options (a journal, a held live load ...).
    explicit ChannelTestbed(const kvts::TestServer::Options &options) : server(options)
    {
        QDir(folder.path()).mkpath(QStringLiteral("LOG"));
        gs_LogPath = folder.path() + QStringLiteral("/LOG/");
        gs_LangCode = QStringLiteral("0001");
        gs_EditionCode = QStringLiteral("KVA");
        gs_Version = QStringLiteral("1.3.01");
        gs_Sep = QStringLiteral("\u2502");
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.MC = QStringLiteral("[A]1234-ABCD");
        USER_INFO.GUBUN = QStringLiteral("T");
        kv::applyMessageSet(kv::MessageSet::First);
        kv::setSessionKey(kv::makeSessionKey(QStringLiteral("KVA")));
        gb_Connected = false;
        gb_SendFree = true;
        gi_IdleSendCount = 0;
        kv::setRequestLogEnabled(false);
        kv::requestLogLimits() = kv::RequestLogLimits();

        kv::ChannelTimings &t = kv::channelTimings();
        t = kv::ChannelTimings();
        t.keyReadTimeoutMs = 400;
        t.keyRetryPauseMs = 5;
        t.sendFlagPolls = 30;

        kv::closeMainWindowHook = [this] { ++closeRequests; };
        kv::resendOrdStatusHook = nullptr;

        QVERIFY(server.start());
        kv::Deployment d = kv::builtInDeployment();
        d.finderPrimary = server.primaryFinderFormat();
        d.finderFallback = server.fallbackFinderFormat();
        kv::setDeployment(d);
        gs_ServerHost = server.host();
        gi_ServerPort = server.port();
    }

    ~ChannelTestbed()
    {
        proc_FreeTcpClient(go_TcpClient);
        kv::closeMainWindowHook = nullptr;
        kv::resendOrdStatusHook = nullptr;
        kv::channelTimings() = kv::ChannelTimings();
        kv::setRequestLogEnabled(false);
        kv::requestLogLimits() = kv::RequestLogLimits();
        gs_LogPath.clear();
        gb_SendFree = true;
        gb_Connected = false;
        server.stop();
    }

    // Creates go_TcpClient and connects it to the test server.
    bool connectGlobal()
    {
        proc_CreateTcpClient(go_TcpClient);
        return func_ConnectServer(go_TcpClient, server.host(), server.port(), 3000);
    }

    // The day's log lines without their time stamps.
    QStringList logLines() const
    {
        QStringList out;
        QDir dir(gs_LogPath);
        const QStringList files = dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = kv::cp949::decode(f.readAll());
            for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
                const qsizetype dash = line.indexOf(QLatin1Char('-'));
                out << (dash >= 0 ? line.mid(dash + 1) : line);
            }
        }
        return out;
    }
    bool logged(const QString &line) const { return logLines().contains(line); }
    bool loggedStarting(const QString &prefix) const
    {
        for (const QString &l : logLines())
            if (l.startsWith(prefix))
                return true;
        return false;
    }

    TempProgramFolder folder;
    kvts::TestServer server;
    int closeRequests = 0;
};

} // namespace kv::test

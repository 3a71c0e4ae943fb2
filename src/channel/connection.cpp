#include "connection.h"

#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "channel/endpoint_finder.h"
#include "channel/keyexchange.h"
#include "channel/serverwait.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace kv {

void sleepAndProcessEvents()
{
    QThread::msleep(10);
    // Connecting and reconnecting run inside their wait: the windows paint, user input and timers wait.
    if (serverWaitRunning())
        processWaitEvents();
    else
        QCoreApplication::processEvents();
}

} // namespace kv

void proc_CreateTcpClient(kv::TcpClient *&client)
{
    kv::setRequestLogEnabled(QDir(kv::requestLogFolder()).exists());
    client = new kv::TcpClient();
}

void proc_FreeTcpClient(kv::TcpClient *&client)
{
    if (!client)
        return;
    if (client->isConnected())
        client->disconnectFromServer();
    delete client;
    client = nullptr;
}

namespace {

// Runs the key exchange up to the configured number of tries. A try that broke the transport leaves
// the byte stream in an unknown state, so the socket is re-opened before the next one.
bool exchangeKeys(kv::TcpClient *client)
{
    const kv::ChannelTimings &t = kv::channelTimings();
    for (int attempt = 0; attempt < t.keyTries; ++attempt) {
        if (attempt > 0 && (kv::lastKeyExchangeBrokeTransport() || !client->isConnected())) {
            client->disconnectFromServer();
            try {
                client->connectToServer();
            } catch (const kv::ChannelError &) {
                // counted as a failed try
            }
        }
        if (!client->isConnected()) {
            proc_WriteLog(QStringLiteral("Key Exchange Fail %1/%2: not connected").arg(attempt + 1).arg(t.keyTries));
        } else if (GetRsa(client)) {
            return true;
        } else {
            proc_WriteLog(QStringLiteral("Key Exchange Fail %1/%2: ").arg(attempt + 1).arg(t.keyTries) +
                          kv::lastKeyExchangeFailure());
            // Another try meets the same key.
            if (kv::lastKeyExchangeRefusedKey())
                return false;
        }
        if (attempt + 1 < t.keyTries) {
            QThread::msleep(ulong(t.keyRetryPauseMs));
            kv::breatheDuringWait();
        }
    }
    return false;
}

} // namespace

bool func_ConnectServer(kv::TcpClient *client, const QString &host, int port, int connectTimeoutMs)
{
    if (!client)
        return false;
    client->setHost(host);
    client->setPort(port);
    client->setConnectTimeout(connectTimeoutMs);
    if (client->isConnected())
        return client->keyExchanged();
    // Started from inside another request's wait: that request owns the wire and the waiting.
    if (kv::insideServerWait()) {
        proc_WriteLog(QStringLiteral("Connect Waiting Not Connect"));
        return false;
    }
    const kv::ServerWait wait(kv::waitingForConnectText(), connectTimeoutMs);
    kv::ConnectingGuard connecting(client);
    try {
        client->connectToServer();
        kv::pollWithEvents(kv::channelTimings().connectPolls, [&] {
            if (!client->isConnected())
                return false;
            proc_WriteLog(QStringLiteral("Connect Success"));
            gb_Connected = true;
            const bool exchanged = exchangeKeys(client);
            client->setKeyExchanged(exchanged && client->isConnected());
            if (!exchanged) {
                // A connection the server refused is of no use: close it before the box, which may stay
                // up a long time, so that neither side holds it meanwhile.
                client->disconnectFromServer();
                gb_Connected = false;
                const kv::ServerWaitPause box;
                if (kv::lastKeyExchangeRefusedKey())
                    func_ShowMsg(kv::kServerKeyRefusedText, QStringLiteral("E"));
                else
                    func_ShowMsg(QStringLiteral("서버접속을 할수 없습니다.\r\n네트워크 연결후 실행하세요."),
                                 QStringLiteral("E"));
            }
            return true;
        });
    } catch (const kv::ChannelError &) {
        // refused, unreachable or timed out: the caller sees False
    }
    return client->isConnected() && client->keyExchanged();
}

void proc_ReconnectServer(kv::TcpClient *client, const QString &reason)
{
    if (!client)
        return;
    // Called again from a timer while this connection is still being (re)connected: leave it to the
    // running attempt instead of tearing its socket down mid-exchange.
    if (client->isConnecting() || kv::insideServerWait()) {
        proc_WriteLog(QStringLiteral("Socket Reconnect Busy : ") + reason);
        return;
    }
    const kv::ServerWait wait(kv::waitingForConnectText(), client->connectTimeout());
    kv::ConnectingGuard connecting(client);
    bool wentDown = false;
    client->disconnectFromServer();
    kv::pollWithEvents(kv::channelTimings().connectPolls, [&] {
        if (client->isConnected())
            return false;
        proc_WriteLog(QStringLiteral("Socket DisConnect Succ : ") + reason);
        wentDown = true;
        return true;
    });
    proc_WriteLog(QStringLiteral("Socket Error : ") + reason);
    gb_Connected = !wentDown;
    proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
    func_ConnectServer(client, gs_ServerHost, gi_ServerPort, 10000);
}

#include "channel_globals.h"

#include "channel/resend.h"
#include "foundation/system/programfolder.h"

#include <QRandomGenerator>

kv::TcpClient *go_TcpClient = nullptr;
bool gb_Connected = false;
bool gb_SendFree = true;
int gi_IdleSendCount = 0;

namespace kv {

namespace {
QString g_sessionKey;
bool g_requestLog = false;
} // namespace

std::function<ResendResult(const QString &, const QString &)> resendOrdStatusHook = &proc_ResendOrdStatus;
kv::Hook<void()> closeMainWindowHook{"channel.closeMainWindow"};

QString sessionKey()
{
    return g_sessionKey;
}

void setSessionKey(const QString &key)
{
    g_sessionKey = key;
}

QString makeSessionKey(const QString &editionCode)
{
    QString key = editionCode.left(3);
    key.reserve(kSessionKeyLength);
    // bounded() draws without bias; system() is the operating system's cryptographic source.
    QRandomGenerator *random = QRandomGenerator::system();
    while (key.size() < kSessionKeyLength)
        key += QLatin1Char(char('0' + random->bounded(10)));
    return key;
}

bool requestLogEnabled()
{
    return g_requestLog;
}

void setRequestLogEnabled(bool enabled)
{
    g_requestLog = enabled;
}

QString requestLogFolder()
{
    return programPath(QStringLiteral("1T"));
}

ChannelTimings &channelTimings()
{
    static ChannelTimings timings;
    return timings;
}

} // namespace kv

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

std::function<Outcome(const QString &, const QString &)> resendOrdStatusHook = &proc_ResendOrdStatus;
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
    // system() is the operating system's cryptographic source. Each digit is a 32-bit draw below the
    // largest multiple of ten (a draw at or above it is drawn again), so every digit is equally likely.
    QRandomGenerator *random = QRandomGenerator::system();
    constexpr quint32 kFairLimit = 4294967290U; // 429496729 * 10
    while (key.size() < kSessionKeyLength) {
        const quint32 draw = random->generate();
        if (draw < kFairLimit)
            key += QLatin1Char(char('0' + draw % 10));
    }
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

RequestLogLimits &requestLogLimits()
{
    static RequestLogLimits limits;
    return limits;
}

ChannelTimings &channelTimings()
{
    static ChannelTimings timings;
    return timings;
}

} // namespace kv

#include "systemtime.h"

#include <QDebug>

namespace kv::platform {

namespace {
SystemTime *g_systemTime = nullptr;
} // namespace

SystemTime &systemTime()
{
    static LinuxSystemTime defaultService;
    return g_systemTime ? *g_systemTime : defaultService;
}

void setSystemTime(SystemTime *service)
{
    g_systemTime = service;
}

bool LinuxSystemTime::setUtc(const QDateTime &utc)
{
    qInfo().noquote() << QStringLiteral("system clock left to the time-sync service; wanted UTC %1")
                             .arg(utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    return false;
}

} // namespace kv::platform

/*
 * Logs the wanted time, converted to UTC, and returns false to tell the caller that the clock was
 * not set.
 */
#include "platform/linux/linuxsystemtime.h"

#include <QDebug>

namespace kv::platform {

bool LinuxSystemTime::setUtc(const QDateTime &utc)
{
    qInfo().noquote() << QStringLiteral("system clock left to the time-sync service; wanted UTC %1")
                             .arg(utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    return false;
}

} // namespace kv::platform

/*
 * Reads the keep time as seconds, tests idle time against it and lists the selectable times.
 */
#include "session/login/sessionidle.h"

#include <QList>

namespace kv::session {

int idleLimit(const QString &keepTime)
{
    bool ok = false;
    const int limit = keepTime.trimmed().toInt(&ok);
    return ok ? limit : defaultKeepTimeSeconds;
}

bool idleExpired(quint32 idleSeconds, const QString &keepTime)
{
    const int limit = idleLimit(keepTime);
    // Widening keeps the comparison signed without overflow; a limit of 0 ends the session even at
    // 0 idle seconds.
    return limit < 0 || static_cast<qint64>(idleSeconds) >= limit;
}

QList<KeepTimeChoice> keepTimeChoices()
{
    QList<KeepTimeChoice> out{{QStringLiteral("30분"), 1800}};
    for (int h = 1; h <= 10; ++h)
        out.append({QStringLiteral("%1시간").arg(h), h * 3600});
    return out;
}

} // namespace kv::session

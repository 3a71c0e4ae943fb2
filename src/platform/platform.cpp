/*
 * Hands out the clock and the instance marker, each an installed replacement or a Linux default
 * built on first use.
 */
#include "platform/platform.h"

#include "platform/linux/clock.h"
#include "platform/linux/instancemarker.h"

namespace kv::platform {

namespace {
Clock *g_clock = nullptr;
InstanceMarker *g_marker = nullptr;
} // namespace

qint64 Clock::wallMsecs() const
{
    const QDateTime t = now();
    // Labels the local date and time as UTC without converting them: 01:00 on 1970-01-02 gives
    // 90000000 in whatever zone.
    return QDateTime(t.date(), t.time(), Qt::UTC).toMSecsSinceEpoch();
}

Clock &clock()
{
    static LinuxClock defaultClock;
    return g_clock ? *g_clock : defaultClock;
}

void setClock(Clock *c)
{
    g_clock = c;
}

InstanceMarker &instanceMarker()
{
    static LinuxInstanceMarker defaultMarker;
    return g_marker ? *g_marker : defaultMarker;
}

void setInstanceMarker(InstanceMarker *marker)
{
    g_marker = marker;
}

} // namespace kv::platform

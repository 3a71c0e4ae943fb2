#include "platform/linux/clock.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace kv::platform {

QDateTime LinuxClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 LinuxClock::wallMsecs() const
{
    timespec at{};
    if (clock_gettime(CLOCK_REALTIME, &at) != 0)
        return Clock::wallMsecs();
    // The zone's rules are read again (a changed TZ or zone file) at most once a second: each reading
    // looks at the zone file, which costs more than the rest of the reading together.
    static std::atomic<qint64> rulesRead{std::numeric_limits<qint64>::min()};
    timespec tick{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &tick);
    const qint64 second = qint64(tick.tv_sec);
    if (rulesRead.exchange(second, std::memory_order_relaxed) != second)
        tzset();
    const time_t secs = at.tv_sec;
    tm local{};
    if (!localtime_r(&secs, &local))
        return Clock::wallMsecs();
    return (qint64(secs) + qint64(local.tm_gmtoff)) * 1000 + qint64(at.tv_nsec / 1000000);
}

} // namespace kv::platform

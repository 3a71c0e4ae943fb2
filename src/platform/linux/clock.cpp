#include "platform/linux/clock.h"

namespace kv::platform {

QDateTime LinuxClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace kv::platform

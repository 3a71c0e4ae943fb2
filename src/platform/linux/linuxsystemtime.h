#pragma once
// The clock on Linux belongs to the time-sync service: the console only reports the wanted change.

#include "platform/systemtime.h"

namespace kv::platform {

// Leaves the clock alone and writes the wanted time to the Qt message log.
class LinuxSystemTime : public SystemTime
{
public:
    bool setUtc(const QDateTime &utc) override;
};

} // namespace kv::platform

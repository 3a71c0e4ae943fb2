#pragma once
// Linux implementations of the platform services.

#include "platform.h"

namespace kv::platform {

class LinuxClock : public Clock
{
public:
    QDateTime now() const override;
};

// A lock file in the user's runtime folder that every running copy holds with flock(): the kernel drops
// the lock when the process ends, so a crashed console never leaves a stale marker behind.
class LinuxInstanceMarker : public InstanceMarker
{
public:
    ~LinuxInstanceMarker() override;
    bool acquire(const QString &name) override;
    void release() override;

private:
    int m_fd = -1;
};

} // namespace kv::platform

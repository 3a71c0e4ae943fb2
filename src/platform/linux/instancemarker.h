#pragma once
// The instance marker on Linux: a lock file in the user's runtime folder that every running copy holds
// with flock(). The kernel drops the lock when the process ends, so a crashed console never leaves a
// stale marker behind.

#include "platform/platform.h"

namespace kv::platform {

class LinuxInstanceMarker : public InstanceMarker
{
public:
    LinuxInstanceMarker() = default;
    ~LinuxInstanceMarker() override;
    LinuxInstanceMarker(const LinuxInstanceMarker &) = delete;
    LinuxInstanceMarker &operator=(const LinuxInstanceMarker &) = delete;

    bool acquire(const QString &name) override;
    void release() override;

private:
    int m_fd = -1;
};

} // namespace kv::platform

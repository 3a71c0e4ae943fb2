#pragma once
// The wall clock on Linux.

#include "platform/platform.h"

namespace kv::platform {

class LinuxClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 wallMsecs() const override;
};

} // namespace kv::platform

#pragma once
// Seconds since the user last touched keyboard or mouse.

#include <QtGlobal>

namespace kv::platform {

class IdleTime
{
public:
    virtual ~IdleTime() = default;
    virtual quint32 idleSeconds() const = 0;
};

IdleTime &idleTime();
void setIdleTime(IdleTime *idle);

// Starts the default service's watch on the running application's keyboard and mouse input; the idle time
// counts from here. The composition root calls it once, after the application object exists. Reading the
// idle time never starts a watch.
void startIdleWatch();

} // namespace kv::platform

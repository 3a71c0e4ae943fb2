#pragma once
// Operating-system services behind small interfaces. The console reaches the OS only through these, so
// tests can install recording fakes and never touch the machine (clock, processes, registry, fonts).
// Each service has a Linux implementation installed by default; setX() replaces it (pass nullptr to
// go back to the default). The caller keeps ownership of what it installs.

#include <QDateTime>
#include <QString>

namespace kv::platform {

// Wall clock. Everything that stamps a time (logs, business day) asks this.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The reading's date and time of day as milliseconds counted from 1970-01-01 00:00 on the same
    // zone-less reckoning: what now()'s date and time come to, without building a date-time.
    virtual qint64 wallMsecs() const;
};

// The named cross-process marker the console opens at start. A second copy of the console is allowed;
// it only needs to know whether it is the first.
class InstanceMarker
{
public:
    virtual ~InstanceMarker() = default;
    // Opens or creates the marker called name. Returns true when no other live process holds it.
    virtual bool acquire(const QString &name) = 0;
    virtual void release() = 0;
};

Clock &clock();
void setClock(Clock *clock);

InstanceMarker &instanceMarker();
void setInstanceMarker(InstanceMarker *marker);

} // namespace kv::platform

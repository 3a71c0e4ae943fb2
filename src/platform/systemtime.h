#pragma once
// Setting the PC's clock. The login moves the clock to the server's time; tests install a recording fake
// and read what was asked for.

#include <QDateTime>
#include <QList>
#include <QString>

namespace kv::platform {

class SystemTime
{
public:
    virtual ~SystemTime() = default;
    // Asks to set the system clock to utc. False when the change was not made (no privilege, or the
    // platform leaves the clock to another service); the caller goes on either way.
    virtual bool setUtc(const QDateTime &utc) = 0;
};

SystemTime &systemTime();
// Installs a replacement (nullptr goes back to the default). The caller keeps ownership.
void setSystemTime(SystemTime *service);

// Installs a service for one scope and puts the previous default back afterwards.
class SystemTimeInstall
{
public:
    explicit SystemTimeInstall(SystemTime *service) { setSystemTime(service); }
    ~SystemTimeInstall() { setSystemTime(nullptr); }
    SystemTimeInstall(const SystemTimeInstall &) = delete;
    SystemTimeInstall &operator=(const SystemTimeInstall &) = delete;
};

} // namespace kv::platform

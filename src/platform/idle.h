#pragma once
// Seconds since the user last touched keyboard or mouse. On Linux the console counts its own input
// events (the session-wide idle time is not available on every display server), which is what the idle
// logout needs: the operator works in the console.

#include <QElapsedTimer>
#include <QObject>

namespace kv::platform {

class IdleTime
{
public:
    virtual ~IdleTime() = default;
    virtual quint32 idleSeconds() const = 0;
};

IdleTime &idleTime();
void setIdleTime(IdleTime *idle);

// Watches the application's keyboard and mouse input; installed on first use of the default service.
class LinuxIdleTime : public QObject, public IdleTime
{
public:
    LinuxIdleTime();
    quint32 idleSeconds() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureWatching() const;
    mutable bool m_watching = false;
    mutable QElapsedTimer m_sinceInput;
};

class FakeIdleTime : public IdleTime
{
public:
    quint32 idleSeconds() const override { return seconds; }
    quint32 seconds = 0;
};

} // namespace kv::platform

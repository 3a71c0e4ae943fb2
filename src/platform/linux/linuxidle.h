#pragma once
// The idle time on Linux: the console counts its own input events (the session-wide idle time is not
// available on every display server), which is what the idle logout needs: the operator works in the
// console.

#include "platform/idle.h"

#include <QElapsedTimer>
#include <QObject>

namespace kv::platform {

class LinuxIdleTime : public QObject, public IdleTime
{
public:
    LinuxIdleTime();
    // Watches the application's keyboard and mouse input from now on; the count starts again. A second
    // call changes nothing.
    void watch(QObject *application);
    bool isWatching() const { return m_watching; }
    // Whole seconds since the last input, or since creation or the start of the watch.
    quint32 idleSeconds() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_watching = false;
    QElapsedTimer m_sinceInput;
};

} // namespace kv::platform

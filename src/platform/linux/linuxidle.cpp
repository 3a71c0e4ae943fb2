/*
 * Measures idle time with one elapsed timer, restarted when the watch begins and again by the
 * event filter on the listed key, mouse and wheel events.
 */
#include "platform/linux/linuxidle.h"

#include <QEvent>

namespace kv::platform {

LinuxIdleTime::LinuxIdleTime()
{
    m_sinceInput.start();
}

void LinuxIdleTime::watch(QObject *application)
{
    if (m_watching || !application)
        return;
    m_watching = true;
    m_sinceInput.restart();
    application->installEventFilter(this);
}

quint32 LinuxIdleTime::idleSeconds() const
{
    // Part seconds are cut off: 1999 ms gives 1.
    return quint32(quint64(m_sinceInput.elapsed()) / 1000);
}

bool LinuxIdleTime::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        m_sinceInput.restart();
        break;
    default:
        break;
    }
    // The base filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace kv::platform

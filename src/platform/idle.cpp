#include "platform/idle.h"

#include <QCoreApplication>
#include <QEvent>

namespace kv::platform {

namespace {
IdleTime *g_idle = nullptr;
} // namespace

IdleTime &idleTime()
{
    static LinuxIdleTime defaultIdle;
    return g_idle ? *g_idle : defaultIdle;
}

void setIdleTime(IdleTime *idle)
{
    g_idle = idle;
}

LinuxIdleTime::LinuxIdleTime()
{
    m_sinceInput.start();
}

void LinuxIdleTime::ensureWatching() const
{
    if (m_watching || !QCoreApplication::instance())
        return;
    m_watching = true;
    QCoreApplication::instance()->installEventFilter(const_cast<LinuxIdleTime *>(this));
}

quint32 LinuxIdleTime::idleSeconds() const
{
    ensureWatching();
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
    return QObject::eventFilter(watched, event);
}

} // namespace kv::platform

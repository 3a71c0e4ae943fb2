/*
 * Hands out the installed idle service or one shared Linux default; the watch is started on that
 * default even while a replacement is installed.
 */
#include "platform/idle.h"

#include "platform/linux/linuxidle.h"

#include <QCoreApplication>

namespace kv::platform {

namespace {
IdleTime *g_idle = nullptr;

LinuxIdleTime &defaultIdle()
{
    static LinuxIdleTime idle;
    return idle;
}
} // namespace

IdleTime &idleTime()
{
    return g_idle ? *g_idle : defaultIdle();
}

void setIdleTime(IdleTime *idle)
{
    g_idle = idle;
}

void startIdleWatch()
{
    // Without an application object nothing happens, and a later call can still start the watch.
    if (QCoreApplication *app = QCoreApplication::instance())
        defaultIdle().watch(app);
}

} // namespace kv::platform

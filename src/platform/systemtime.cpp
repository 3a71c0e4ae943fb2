/*
 * Hands out the clock service; a replacement counts from the next call, while references taken
 * earlier keep the former one.
 */
#include "platform/systemtime.h"

#include "platform/linux/linuxsystemtime.h"

namespace kv::platform {

namespace {
SystemTime *g_systemTime = nullptr;
} // namespace

SystemTime &systemTime()
{
    static LinuxSystemTime defaultService;
    return g_systemTime ? *g_systemTime : defaultService;
}

void setSystemTime(SystemTime *service)
{
    g_systemTime = service;
}

} // namespace kv::platform

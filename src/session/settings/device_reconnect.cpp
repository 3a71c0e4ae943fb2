/*
 * Gives callers one reconnector to talk to: the bound one, or a logging fallback when none is
 * bound, so they need no check of their own.
 */
#include "session/settings/device_reconnect.h"

#include "foundation/system/services.h"

#include "foundation/system/log.h"

namespace kv {

namespace {

kv::ServiceRef<DeviceReconnector> bound{"devices.reconnector"};

} // namespace

bool LoggingDeviceReconnector::reconnectCallerIdServer()
{
    proc_WriteLog(QStringLiteral("reconnect: caller-ID server (no device bound)"));
    // Reports success, so having no device bound doesn't look like an unreachable server.
    return true;
}

void LoggingDeviceReconnector::telephonyLogin()
{
    proc_WriteLog(QStringLiteral("reconnect: telephony login (no device bound)"));
}

QString LoggingDeviceReconnector::reconnectCallerIdDevice(int n)
{
    proc_WriteLog(QStringLiteral("reconnect: caller-ID device %1 (no device bound)").arg(n));
    return QString();
}

void LoggingDeviceReconnector::reconnectPrinter(int n)
{
    proc_WriteLog(QStringLiteral("reconnect: printer %1 (no device bound)").arg(n));
}

DeviceReconnector &deviceReconnector()
{
    // Built on first use and kept until exit, so the returned reference outlives any unbinding.
    static LoggingDeviceReconnector fallback;
    return bound ? *bound : fallback;
}

void bindDeviceReconnector(DeviceReconnector *reconnector)
{
    bound = reconnector;
}

bool deviceReconnectorBound()
{
    return bound != nullptr;
}

} // namespace kv

#pragma once
// How the settings window asks the running devices to take their new settings: the caller-ID server,
// the telephony login, the serial caller-ID devices and the receipt printers. The device objects of the
// main window bind an implementation at start-up; until then (and in tests that install nothing) the
// default only logs what would be reconnected.

#include <QString>

namespace kv {

class DeviceReconnector
{
public:
    virtual ~DeviceReconnector() = default;
    // The network caller-ID server with the current CID_INFO; false when it could not be reached (the
    // reason is logged).
    virtual bool reconnectCallerIdServer() = 0;
    // The telephony control login with the current CID_KT_INFO.
    virtual void telephonyLogin() = 0;
    // Caller-ID device n (1 or 2) from COM_CID_INFO[n-1]; the serial port's open error (empty when it
    // opened or nothing is opened). A library device that fails is switched off in COM_CID_INFO.
    virtual QString reconnectCallerIdDevice(int n) = 0;
    // Receipt printer n (1 to 4) from PRINT_SET[n-1].
    virtual void reconnectPrinter(int n) = 0;
};

// Logs each request and does nothing else.
class LoggingDeviceReconnector : public DeviceReconnector
{
public:
    bool reconnectCallerIdServer() override;
    void telephonyLogin() override;
    QString reconnectCallerIdDevice(int n) override;
    void reconnectPrinter(int n) override;
};

// The bound reconnector (the logging default when none is bound). The caller keeps ownership of what it
// binds and unbinds it (nullptr) before freeing it.
DeviceReconnector &deviceReconnector();
void bindDeviceReconnector(DeviceReconnector *reconnector);
bool deviceReconnectorBound();

} // namespace kv

#pragma once
// The running program's devices as the settings window reconnects them: the caller-ID server and the
// telephony login of the main window, its two serial caller-ID devices and the four printer channels.

#include "session/settings/device_reconnect.h"

class TFRM_MAIN;

namespace kv {

class MainDeviceReconnector : public DeviceReconnector
{
public:
    explicit MainDeviceReconnector(TFRM_MAIN *main) : m(main) {}
    bool reconnectCallerIdServer() override;
    void telephonyLogin() override;
    QString reconnectCallerIdDevice(int n) override;
    void reconnectPrinter(int n) override;

private:
    TFRM_MAIN *m;
};

} // namespace kv

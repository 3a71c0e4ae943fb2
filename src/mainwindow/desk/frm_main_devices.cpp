#include "devices/callerid.h"
#include "devices/channels.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/main_devices.h"
#include "mainwindow/devices/maincid.h"
#include "session/settings/settings.h"

#include <QSerialPort>

namespace kv {

bool MainDeviceReconnector::reconnectCallerIdServer()
{
    // A failed connect is logged by the client and shown by the board's lamp; polling waits for the next
    // connect.
    return m && m->fnc_cid_conf();
}

void MainDeviceReconnector::telephonyLogin()
{
    // The key and the password go to the control only, never to the log; a failure shows its box.
    if (m && m->cidDevices)
        m->cidDevices->telephony().func_Kt_Login();
}

QString MainDeviceReconnector::reconnectCallerIdDevice(int n)
{
    if (!m || n < 1 || n > 2)
        return QString();
    // A device switched off closes; one in use opens again with its new port and rate.
    if (QSerialPort *port = n == 1 ? m->CP_CID1 : m->CP_CID2)
        port->close();
    return m->proc_CallerIdDevice(n);
}

void MainDeviceReconnector::reconnectPrinter(int n)
{
    if (!m || n < 1 || n > 4)
        return;
    TPRINT_SET &p = PRINT_SET[size_t(n - 1)];
    devices::closePrinterChannel(p);
    const bool portKey = settings::settingsFile().ValueExists(QStringLiteral("Print%1").arg(n), QStringLiteral("RAGE"));
    devices::openPrinterChannel(n, p, m->GSL_PRT, portKey);
}

} // namespace kv

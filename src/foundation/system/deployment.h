#pragma once
// Deployment settings of the platform in one place: the two endpoint-finder addresses, the built-in
// server endpoints per server mode and the hosts of the platform's web pages. An optional
// "deployment.ini" in the program folder replaces any of them (the demo and the tests point them at the
// local test server):
//
//   [finder]    primary=<url with three %s>   fallback=<url with three %s>
//   [endpoint]  R_host, R_port, R_test_edition_host, R_test_edition_port, T_host, T_port
//   [hosts]     admin, qr, static, console, map_service, image, test, row2_admin, row2_qr
//   [web_R]     <web key>=<url>   (ADMIN_PAGE, MAIN_HOME, ... replaces one production address)
//   [web_T]     <web key>=<url>   (the same for the test server)
//   [devices]   label_printer=<platform printer name>   label_pdf_folder=<folder>   telephony_key=<key>
//               serial_ports=<port>,<port>   (serial ports of this installation the system does not list)

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kv {

struct Deployment
{
    QString finderPrimary;  // "?p=%s,%s,%s": edition code, mode, version digits
    QString finderFallback; // the same query, second host

    QString prodHost; // ordinary editions on the production server
    int prodPort = 7996;
    QString prodTestEditionHost; // the test edition (row 0) on the production server
    int prodTestEditionPort = 7995;
    QString testHost; // every edition on the test server
    int testPort = 8995;

    QString adminHost; // "http://host[:port]" without a trailing "/"
    QString qrHost;
    QString staticHost;
    QString consoleHost;
    QString mapServiceHost; // includes its port
    QString imageHost;
    QString testWebHost;   // the test server's web host, without a port
    QString row2AdminHost; // edition row 2's own admin and QR hosts
    QString row2QrHost;

    // The same-day label printer: the platform printer of this queue name or description; a PDF folder
    // (relative to the program folder) replaces it with a PDF file per print.
    QString labelPrinterName;
    QString labelPdfFolder;
    // The authentication key the telephony service issued for this deployment (never logged).
    QString telephonyKey;
    // Serial ports this installation has besides the ones the system lists (a caller-ID box behind a
    // virtual or network serial port); the settings window offers them with the system's own.
    QStringList extraSerialPorts;

    QMap<QString, QString> webOverridesR; // web key -> whole address
    QMap<QString, QString> webOverridesT;
};

// The built-in values.
Deployment builtInDeployment();
// The built-in values with whatever the INI file at path sets (a missing file changes nothing).
Deployment loadDeployment(const QString &iniPath);

// The settings in force: loaded from programPath("deployment.ini") at the first call.
const Deployment &deployment();
// Reads programPath("deployment.ini") again (tests call it after writing one).
void reloadDeployment();
void setDeployment(const Deployment &d);

struct Endpoint
{
    QString host;
    int port = 0;
};

// The built-in socket endpoint of a server mode ('R' or 'T'); testEdition is true when the running
// product id is that of edition row 0. Any other mode gives an empty endpoint.
Endpoint defaultEndpoint(QChar mode, bool testEdition);

// The web keys of the server configuration list that have built-in addresses, in table order.
QStringList webAddressKeys();
// The built-in web addresses of a server mode by key; row2Edition selects edition row 2's own admin and
// QR hosts in production. Any other mode gives an empty map.
QMap<QString, QString> defaultWebAddresses(QChar mode, bool row2Edition);

} // namespace kv

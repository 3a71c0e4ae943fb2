#pragma once
// Deployment settings of the platform in one place: the two endpoint-finder addresses, the built-in
// server endpoints per server mode, the hosts of the platform's web pages and the update host. The
// deployment files (kv::deploymentFiles(): an installed console's /etc/kelvora/deployment.ini, then
// "deployment.ini" in the program folder) replace any of them, a later file's values an earlier one's (the
// demo and the tests point them at the local test server):
//
//   [finder]    primary=<url with three %s>   fallback=<url with three %s>
//   [endpoint]  R_host, R_port, R_test_edition_host, R_test_edition_port, T_host, T_port
//   [hosts]     admin, qr, static, console, map_service, image, test, row2_admin, row2_qr
//   [web_R]     <web key>=<url>   (ADMIN_PAGE, MAIN_HOME, ... replaces one production address)
//   [web_T]     <web key>=<url>   (the same for the test server)
//   [devices]   label_printer=<platform printer name>   label_pdf_folder=<folder>   telephony_key=<key>
//               remote_support=<program>   remote_support_installer=<program>
//               serial_ports=<port>,<port>   (serial ports of this installation the system does not list)
//   [update]    host=<url>   (where the update check reads its manifest)
//   [developer] browser_debug_port=<port>   (the embedded browser's remote debugging on 127.0.0.1; off
//               unless a developer sets it)
//   [server]    key_sha256=<64 hex digits, ":" allowed>   (the SHA-256 of the public key the server sends in
//               the key exchange; a server with another key is refused)
//
// What the office alone decides: on an installed console the browser's debugging port, the remote-support
// program and its installer (programs the console starts) and the server's key are read only from the
// office's file; the same keys in the user's own file are ignored (and listed for the log). A user's file
// may still point the console at another server. A build's own file sets everything for its developer.

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kv {

struct ProgramLayout;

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
    // The remote-support program "원격" starts, and its installer (relative paths are in the program
    // folder). No program: the button offers the installer; the installer defaults to the one the
    // updater places in the program folder.
    QString remoteSupportProgram;
    QString remoteSupportInstaller = QStringLiteral("ezHelpClient.exe");

    QString updateHost; // "http://host[:port]"; the update check's manifest lies at its root

    // The loopback port of the embedded browser's remote debugging; 0 (the default) keeps it closed. Any
    // program on the PC could drive the pages, with the user's session, through an open port.
    int browserDebugPort = 0;

    // Serial ports this installation has besides the ones the system lists (a caller-ID box behind a
    // virtual or network serial port); the settings window offers them with the system's own.
    QStringList extraSerialPorts;

    // The SHA-256 of the server's public key (its DER form, as the key exchange carries it in base64), in
    // 64 lower-case hex digits; empty: any key is taken and its fingerprint logged.
    QString serverKeySha256;

    QMap<QString, QString> webOverridesR; // web key -> whole address
    QMap<QString, QString> webOverridesT;

    // "<file>: <key>" for every key only the office may set that a user's file set (and was ignored).
    QStringList ignoredUserKeys;
};

// The keys only the office's file sets on an installed console.
QStringList officeOnlyDeploymentKeys();

// A fingerprint as an office writes it ("AB:cd:..." or plain hex, blanks around) in the form kept:
// 64 lower-case hex digits; empty when it is not a SHA-256 in hex.
QString normalizedFingerprint(const QString &text);

// The built-in values.
Deployment builtInDeployment();
// The built-in values with whatever the INI file at path sets (a missing file changes nothing).
Deployment loadDeployment(const QString &iniPath);
// The built-in values with what each file sets, in order: a later file's value replaces an earlier one's.
Deployment loadDeployment(const QStringList &iniPaths);
// The same for a program layout's files: on an installed console the keys only the office decides are
// taken from its office file alone.
Deployment loadDeployment(const ProgramLayout &layout);

// The settings in force: loaded from the deployment files at the first call.
const Deployment &deployment();
// Reads the deployment files again (tests call it after writing one).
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

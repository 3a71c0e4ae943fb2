/*
 * Builds the settings the console runs with: compiled-in values first, then the values of INI
 * files laid over them in order. One result is kept for the process. deployment() loads it on
 * first use, while reloadDeployment() and setDeployment() replace that same stored value.
 * Endpoints and web addresses are worked out from it at each call, so a replacement shows at the
 * next call. A web address is put together from a table row and a host setting, unless an override
 * for its key exists.
 */
#include "deployment.h"

#include "foundation/system/programfolder.h"

#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace kv {

namespace {

// Empty means that nothing has been loaded or set yet, which is what deployment() tests. Being a
// local static, it is constructed at its first use, whatever the order of static initialisation
// elsewhere.
std::optional<Deployment> &current()
{
    static std::optional<Deployment> d;
    return d;
}

// A hand-written value with commas (the finder's "?p=%s,%s,%s") reads as a list: join it back.
QString textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// An absent key leaves target alone, but a key present with an empty value sets it to empty, so a
// file can blank out a value that came before it.
void readText(QSettings &ini, const char *key, QString &target)
{
    const QString k = QString::fromLatin1(key);
    if (ini.contains(k))
        target = textOf(ini.value(k)).trimmed();
}

// Unlike in readText(), an unusable value counts as no value: "abc", "0" and "65536" all leave
// target as it was. A file can therefore change a port but not set it back to 0.
void readPort(QSettings &ini, const char *key, int &target)
{
    const QString k = QString::fromLatin1(key);
    if (!ini.contains(k))
        return;
    bool ok = false;
    const int port = textOf(ini.value(k)).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536)
        target = port;
}

// Keys are stored in upper case because defaultWebAddresses() looks them up by the table's
// upper-case names: "main_home" in the file overrides MAIN_HOME. Keys already in target from an
// earlier file stay unless this file names them too.
void readGroup(QSettings &ini, const char *group, QMap<QString, QString> &target)
{
    ini.beginGroup(QString::fromLatin1(group));
    const QStringList keys = ini.childKeys();
    for (const QString &key : keys)
        target.insert(key.toUpper(), textOf(ini.value(key)).trimmed());
    ini.endGroup();
}

// One web key with its two forms. In production the host comes from the settings and prodPath is
// appended; on the test server the rows share one host and differ by testPort and testPath.
struct WebRow
{
    const char *key;
    int prodHost; // index into the host list below
    const char *prodPath;
    int testPort;
    const char *testPath;
};

// The order must match the hosts array in defaultWebAddresses(), which is indexed with these
// values: Static is 2, and hosts[2] there is the static host.
enum HostIx
{
    Admin,
    Qr,
    Static,
    Console,
    MapService,
    Image
};

// The paths begin with "/" because they are appended directly to a host or a port number. A path
// may differ between the modes: ADDR_SEARCH2 lies at the root of the map service host in
// production but under /linkage/kakao on the test server.
constexpr WebRow kWebRows[] = {
    {"ADMIN_PAGE", Admin, "/LINKAGE/LINKAGE_SPEED_LOGIN.asp", 8080, "/LINKAGE/LINKAGE_SPEED_LOGIN.asp"},
    {"WORK_ATTEND", Qr, "/", 8093, "/"},
    {"ADDR_MAP", Static, "/QLX/daumMap.html", 8081, "/QLX/daumMap.html"},
    {"ADDR_WK_VIEW", Static, "/QLX/daumMapWK.html", 8081, "/QLX/daumMapWK.html"},
    {"STORE_AROUND_DELIVERY", Static, "/QLX/daumMapWKOrd.html", 8081, "/QLX/daumMapWKOrd.html"},
    {"WORK_CONTROL", Admin, "/linkage/kakao/kakaoMultiMap_V03.html", 8080, "/linkage/kakao/kakaoMultiMap_V03.html"},
    {"MAIN_HOME", Console, "/", 8092, "/"},
    {"ADDR_URL", Admin, "/linkage/kakao/kakao_addr_sch.asp", 8080, "/linkage/kakao/kakao_addr_sch.asp"},
    {"POLYGON_VIEW", Admin, "/linkage/kakao/map_polygon_view.html", 8080, "/linkage/kakao/map_polygon_view.html"},
    {"POLYGON_DRAW", Admin, "/linkage/kakao/map_polygon_draw.html", 8080, "/linkage/kakao/map_polygon_draw.html"},
    {"ADDR_SEARCH2", MapService, "/kakaoGISXY_V02.asp", 8080, "/linkage/kakao/kakaoGISXY_V02.asp"},
    {"ADDR_WORD_ADD", Console, "/popup/word_addr_info.asp", 8092, "/popup/word_addr_info.asp"},
    {"IMAGE_FILE_DEL", Admin, "/linkage/fileDelete.asp", 8080, "/linkage/fileDelete.asp"},
    {"IMAGE_FILE_UP", Admin, "/linkage/fileUpload.asp", 8080, "/linkage/fileUpload.asp"},
    {"IMAGE_FILE_DOWN", Image, "/", 8083, "/"},
};

} // namespace

// Fields not assigned here keep the defaults of the struct, such as an empty PDF folder and a
// closed debugging port.
Deployment builtInDeployment()
{
    Deployment d;
    d.finderPrimary = QStringLiteral("https://finder.kelvora.example/api/FindServerEndPoint?p=%s,%s,%s");
    d.finderFallback = QStringLiteral("https://www.kelvora.example:8443/connectInfo.jsp?p=%s,%s,%s");
    d.prodHost = QStringLiteral("lb.kelvora.example");
    d.prodPort = 7996;
    d.prodTestEditionHost = QStringLiteral("203.0.113.10");
    d.prodTestEditionPort = 7995;
    d.testHost = QStringLiteral("203.0.113.10");
    d.testPort = 8995;
    d.adminHost = QStringLiteral("http://admin.kelvora.example");
    d.qrHost = QStringLiteral("http://qr.kelvora.example");
    d.staticHost = QStringLiteral("http://static.kelvora.example");
    d.consoleHost = QStringLiteral("http://console.kelvora.example");
    // The port belongs to the host text here, since production addresses add nothing but the path.
    d.mapServiceHost = QStringLiteral("http://map.kelvora.example:8091");
    d.imageHost = QStringLiteral("http://image.kelvora.example");
    d.testWebHost = QStringLiteral("http://203.0.113.20");
    d.row2AdminHost = QStringLiteral("http://admin2.kelvora.example");
    d.row2QrHost = QStringLiteral("http://qr2.kelvora.example");
    d.labelPrinterName = QStringLiteral("Xprinter XP-DT108B");
    d.telephonyKey = QStringLiteral("7e21f40ad93b6c5e0f8a2d1b47c9e36f05a1d8b2");
    d.updateHost = QStringLiteral("http://update.kelvora.example");
    return d;
}

namespace {

// This list serves reporting: applyDeploymentFile() puts the matching fields back one by one, so a
// key added here also needs its field restored there.
const char *const kOfficeOnlyKeys[] = {"developer/browser_debug_port", "devices/remote_support",
                                       "devices/remote_support_installer", "server/key_sha256"};

// Whatever the INI file at iniPath sets replaces d's value (a missing file changes nothing). A file that
// may not decide the office's keys leaves them as they were; the ones it names are listed.
void applyDeploymentFile(const QString &iniPath, Deployment &d, bool mayDecideOfficeKeys)
{
    if (!QFileInfo::exists(iniPath))
        return;
    QSettings ini(iniPath, QSettings::IniFormat);
    // Holds what the built-in values and the earlier files gave, so that the office's keys can
    // return to that state and not to the built-in one.
    const Deployment before = d;
    readText(ini, "finder/primary", d.finderPrimary);
    readText(ini, "finder/fallback", d.finderFallback);
    readText(ini, "endpoint/R_host", d.prodHost);
    readPort(ini, "endpoint/R_port", d.prodPort);
    readText(ini, "endpoint/R_test_edition_host", d.prodTestEditionHost);
    readPort(ini, "endpoint/R_test_edition_port", d.prodTestEditionPort);
    readText(ini, "endpoint/T_host", d.testHost);
    readPort(ini, "endpoint/T_port", d.testPort);
    readText(ini, "hosts/admin", d.adminHost);
    readText(ini, "hosts/qr", d.qrHost);
    readText(ini, "hosts/static", d.staticHost);
    readText(ini, "hosts/console", d.consoleHost);
    readText(ini, "hosts/map_service", d.mapServiceHost);
    readText(ini, "hosts/image", d.imageHost);
    readText(ini, "hosts/test", d.testWebHost);
    readText(ini, "hosts/row2_admin", d.row2AdminHost);
    readText(ini, "hosts/row2_qr", d.row2QrHost);
    readText(ini, "devices/label_printer", d.labelPrinterName);
    readText(ini, "devices/label_pdf_folder", d.labelPdfFolder);
    readText(ini, "devices/telephony_key", d.telephonyKey);
    readText(ini, "update/host", d.updateHost);
    readText(ini, "devices/remote_support", d.remoteSupportProgram);
    readText(ini, "devices/remote_support_installer", d.remoteSupportInstaller);
    readPort(ini, "developer/browser_debug_port", d.browserDebugPort);
    // Serial ports add up over the files instead of replacing each other: "COM5" in one file and
    // "COM5, COM7" in the next give COM5 and COM7.
    QString ports;
    readText(ini, "devices/serial_ports", ports);
    for (const QString &port : ports.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!port.trimmed().isEmpty() && !d.extraSerialPorts.contains(port.trimmed()))
            d.extraSerialPorts << port.trimmed();
    // The pin goes through a local text so that three cases stay apart: an absent key keeps the
    // pin of an earlier file, an empty value removes it, and any other text is normalized or,
    // failing that, marked as unreadable.
    QString pin;
    readText(ini, "server/key_sha256", pin);
    if (ini.contains(QStringLiteral("server/key_sha256")))
        d.serverKeySha256 = pin.isEmpty() ? QString() : normalizedFingerprint(pin);
    // A fingerprint that is no SHA-256 must not read as "no pin": it pins a key no server has.
    if (!pin.isEmpty() && d.serverKeySha256.isEmpty())
        d.serverKeySha256 = QStringLiteral("unreadable:") + pin.left(80);
    readGroup(ini, "web_R", d.webOverridesR);
    readGroup(ini, "web_T", d.webOverridesT);
    if (mayDecideOfficeKeys)
        return;
    // The file has been read in full by now, so these four fields are put back from the copy. A
    // key is listed because it is present, even when its value equals the one in force.
    d.browserDebugPort = before.browserDebugPort;
    d.remoteSupportProgram = before.remoteSupportProgram;
    d.remoteSupportInstaller = before.remoteSupportInstaller;
    d.serverKeySha256 = before.serverKeySha256;
    for (const char *key : kOfficeOnlyKeys)
        if (ini.contains(QString::fromLatin1(key)))
            d.ignoredUserKeys << iniPath + QStringLiteral(": ") + QString::fromLatin1(key);
}

} // namespace

Deployment loadDeployment(const QString &iniPath)
{
    return loadDeployment(QStringList{iniPath});
}

// Each file is applied with the right to set the office's keys; the restriction exists only in the
// overload that takes a ProgramLayout.
Deployment loadDeployment(const QStringList &iniPaths)
{
    Deployment d = builtInDeployment();
    for (const QString &path : iniPaths)
        applyDeploymentFile(path, d, true);
    return d;
}

// When the layout is not installed, each file may set the office's keys. When it is, only the path
// equal to officeDeploymentFile may. That is a comparison of text, so both places must spell the
// path the same way.
Deployment loadDeployment(const ProgramLayout &layout)
{
    Deployment d = builtInDeployment();
    for (const QString &path : layout.deploymentFiles)
        applyDeploymentFile(path, d, !layout.installed || path == layout.officeDeploymentFile);
    return d;
}

QStringList officeOnlyDeploymentKeys()
{
    QStringList keys;
    for (const char *key : kOfficeOnlyKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

// Colons are removed before the length is checked, so 32 pairs joined by 31 colons (95 characters)
// come down to the required 64 digits.
QString normalizedFingerprint(const QString &text)
{
    QString hex = text.trimmed().toLower();
    hex.remove(QLatin1Char(':'));
    if (hex.size() != 64)
        return {};
    // The ranges are spelled out because QChar::isDigit() also accepts digits of other scripts.
    for (const QChar c : std::as_const(hex))
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return {};
    return hex;
}

// The reference points into the stored value. A later reload or set assigns to that same object,
// so a reference held across one sees the new contents; copy what must stay unchanged.
const Deployment &deployment()
{
    if (!current())
        reloadDeployment();
    return *current();
}

// Discards whatever setDeployment() put in place, as the result is built anew from the built-in
// values and the files.
void reloadDeployment()
{
    current() = loadDeployment(programLayout());
}

// When called before the first deployment(), this also keeps the files from being read, because
// the stored value is then no longer empty.
void setDeployment(const Deployment &d)
{
    current() = d;
}

// The mode is compared by case, so 'r' gives the empty endpoint with port 0 too. testEdition makes
// a difference in mode 'R' alone.
Endpoint defaultEndpoint(QChar mode, bool testEdition)
{
    const Deployment &d = deployment();
    if (mode == QLatin1Char('R'))
        return testEdition ? Endpoint{d.prodTestEditionHost, d.prodTestEditionPort} : Endpoint{d.prodHost, d.prodPort};
    if (mode == QLatin1Char('T'))
        return Endpoint{d.testHost, d.testPort};
    return {};
}

QStringList webAddressKeys()
{
    QStringList keys;
    for (const WebRow &row : kWebRows)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

// Each table key gets an entry in both modes. In mode 'T', MAIN_HOME becomes the test web host
// followed by ":8092/"; in mode 'R' it is the console host followed by "/".
QMap<QString, QString> defaultWebAddresses(QChar mode, bool row2Edition)
{
    const Deployment &d = deployment();
    QMap<QString, QString> out;
    if (mode == QLatin1Char('R')) {
        // The slots follow HostIx. The second one holds the place of Qr so that Static and those
        // after it keep their index; rows with Qr take their host from qr below.
        const QString hosts[] = {row2Edition ? d.row2AdminHost : d.adminHost,
                                 d.adminHost,
                                 d.staticHost,
                                 d.consoleHost,
                                 d.mapServiceHost,
                                 d.imageHost};
        const QString qr = row2Edition ? d.row2QrHost : d.qrHost;
        for (const WebRow &row : kWebRows) {
            const QString key = QString::fromLatin1(row.key);
            // Only the speed-login page and the attendance page have edition row 2's own hosts.
            QString host;
            if (row.prodHost == Admin)
                host = key == QLatin1String("ADMIN_PAGE") ? hosts[0] : d.adminHost;
            else if (row.prodHost == Qr)
                host = qr;
            else
                host = hosts[row.prodHost];
            // An override replaces host and path together. The composed address is used only when
            // the key has no override, so an override with empty text gives an empty address.
            out.insert(key, d.webOverridesR.value(key, host + QString::fromLatin1(row.prodPath)));
        }
    } else if (mode == QLatin1Char('T')) {
        for (const WebRow &row : kWebRows) {
            const QString key = QString::fromLatin1(row.key);
            const QString url =
                d.testWebHost + QLatin1Char(':') + QString::number(row.testPort) + QString::fromLatin1(row.testPath);
            out.insert(key, d.webOverridesT.value(key, url));
        }
    }
    return out;
}

} // namespace kv

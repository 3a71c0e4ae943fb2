/*
 * Prepares the program's surroundings at start: it sets the global paths, clears old logs, records
 * where the program keeps its files and fills in the server addresses of the current mode. Results
 * go mostly into globals, so setProgramPaths has to run before code that reads the paths.
 * pruneLogFolder walks the folder and leaves the verdict on each name to keepLogFile, then applies
 * a size limit to what is left. applyServerModeDefaults depends on USER_INFO.GUBUN and
 * gs_ProductId being set already.
 */
#include "session/login/mainlife.h"

#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "platform/platform.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kv {

void setProgramPaths(const QDate &today)
{
    // The other paths are built from this one, so it has to be assigned first, with its closing
    // slash.
    gs_AppPath = programFolder() + QLatin1Char('/');
    gs_LogPath = gs_AppPath + QStringLiteral("LOG/");
    gs_CidPath = gs_AppPath + QStringLiteral("CID/");
    gs_GoodsPath = gs_AppPath + QStringLiteral("GOODS/");
    gs_ImgPath = gs_AppPath + QStringLiteral("IMG/");
    // The dashed date matches one of the forms keepLogFile reads, so this file can age out by its
    // name.
    gs_LogFile = gs_LogPath + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
    gs_CidLogFile = gs_LogPath + QStringLiteral("CIDLOG.log");
    gs_IniFile = gs_AppPath + gs_EnvIniName;
}

namespace {

// Accepts ASCII digits only and refuses an empty text. keepLogFile relies on this before it turns
// part of a name into a number.
bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// Packs year, month and day into one number that orders like the calendar, so a date taken from a
// file name can be compared without building a QDate.
int dateNumber(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

} // namespace

bool keepLogFile(const QString &fileName, const QDate &today, const QDateTime &modified)
{
    // addMonths stops at the end of a shorter month: on 31 March the limit is the last day of
    // February. A file dated on the limit itself is kept.
    const int limit = dateNumber(today.addMonths(-1));
    // The eight digits are compared as a number and not checked as a calendar date; whatever
    // follows them in the name does not matter.
    if (fileName.size() > 7 && allDigits(QStringView(fileName).left(8)))
        return fileName.left(8).toInt() >= limit;
    // "yyyy-mm-dd...": the timer log's form.
    if (fileName.size() >= 10 && fileName.at(4) == QLatin1Char('-') && fileName.at(7) == QLatin1Char('-') &&
        allDigits(QStringView(fileName).left(4)) && allDigits(QStringView(fileName).mid(5, 2)) &&
        allDigits(QStringView(fileName).mid(8, 2))) {
        const QString digits = fileName.left(4) + fileName.mid(5, 2) + fileName.mid(8, 2);
        return digits.toInt() >= limit;
    }
    // This name carries no date, so the time of the last write decides; without a valid time the
    // file is not kept.
    if (fileName.compare(QLatin1String("CIDLOG.log"), Qt::CaseInsensitive) == 0)
        return modified.isValid() && dateNumber(modified.date()) >= limit;
    // An unknown name means deletion, so a new kind of file in the log folder needs its own rule
    // above.
    return false;
}

QStringList pruneLogFolder(const QString &folder, const QDate &today, qint64 maxBytes)
{
    QStringList deleted;
    QList<QFileInfo> kept;
    qint64 total = 0;
    const QDir dir(folder);
    // Listing by name matters later: the stable sort keeps this order among files with the same
    // modification time. Subfolders are not listed.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (keepLogFile(fi.fileName(), today, fi.lastModified())) {
            kept << fi;
            total += fi.size();
            continue;
        }
        // A file that resists deletion still takes up space, so it counts towards the total, but
        // it is not tried again in the second pass.
        if (QFile::remove(fi.absoluteFilePath()))
            deleted << fi.fileName();
        else
            total += fi.size();
    }
    if (total <= maxBytes)
        return deleted;
    // Within the month the folder still holds too much (a flood of log lines, say): the oldest go first.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    // With three files of 100 MB and a limit of 256 MB, only the oldest goes, as 200 MB then fits.
    // A failed deletion leaves the total alone, so the next oldest is tried.
    for (const QFileInfo &fi : kept) {
        if (total <= maxBytes)
            break;
        if (QFile::remove(fi.absoluteFilePath())) {
            deleted << fi.fileName();
            // QFileInfo caches the size it read in the first pass, so it can still be subtracted
            // after the file is gone.
            total -= fi.size();
        }
    }
    return deleted;
}

QString fileTimeText(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return {};
    // Case matters in this format: MM is the month, mm the minutes.
    return fi.lastModified().toString(QStringLiteral("yyyyMMddHHmm"));
}

void logProgramFolder(const ProgramLayout &layout, const FolderPreparation &preparation)
{
    proc_WriteLog(QStringLiteral("Program Folder : ") + layout.programFolder +
                  (layout.installed
                       ? QStringLiteral(" (installed, programs in ") + layout.programsFolder + QLatin1Char(')')
                       : QStringLiteral(" (build)")));
    if (preparation.created)
        proc_WriteLog(QStringLiteral("Program Folder : made for this user"));
    if (preparation.narrowed)
        proc_WriteLog(QStringLiteral("Program Folder : made owner-only (others could read it)"));
    if (!preparation.copied.isEmpty())
        proc_WriteLog(QStringLiteral("Program Folder : shipped defaults copied: ") +
                      preparation.copied.join(QStringLiteral(", ")));
    if (!preparation.error.isEmpty()) {
        proc_WriteLog(QStringLiteral("Program Folder Err : ") + preparation.error);
        // Without its folder the console would lose the user's settings and logs without a word.
        func_ShowMsg(
            QStringLiteral("프로그램 폴더를 준비하지 못했습니다. 설정과 기록이 저장되지 않을 수 있습니다.\r\n") +
                preparation.error,
            QStringLiteral("E"));
    }
    // Only files that exist are listed; when there are none, the log says "built-in".
    QStringList read;
    for (const QString &file : layout.deploymentFiles)
        if (QFileInfo::exists(file))
            read << file;
    proc_WriteLog(QStringLiteral("Deployment Settings : ") +
                  (read.isEmpty() ? QStringLiteral("built-in") : read.join(QStringLiteral(", "))));
    // The settings are loaded here just for their list of ignored keys; the rest of the result is
    // dropped.
    for (const QString &ignored : loadDeployment(layout).ignoredUserKeys)
        proc_WriteLog(QStringLiteral("Deployment Settings : ignored, only the office's file sets it: ") + ignored);
}

QStringList consoleFontFiles()
{
    return {programFilesPath(QStringLiteral("NotoSansCJKkr-Bold.otf")),
            programFilesPath(QStringLiteral("NotoSansCJKkr-Regular.otf"))};
}

QStringList browserEmulationKeys()
{
    return {
        QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION\\"),
        QStringLiteral(
            "SOFTWARE\\Wow6432Node\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION\\")};
}

QStringList applyBrowserEmulation(const QString &programFileName)
{
    QStringList written;
    auto &reg = platform::registry();
    for (const QString &key : browserEmulationKeys()) {
        // The existence test comes first so that a missing key is passed over and no write is
        // attempted for it.
        if (reg.machineKeyExists(key) && reg.writeMachineDword(key, programFileName, 0))
            written << key;
    }
    return written;
}

void applyServerModeDefaults()
{
    const QString mode = USER_INFO.GUBUN;
    // Leaving here keeps every address global as it was. Past this point the mode is exactly one
    // character, so at(0) is valid.
    if (mode != QLatin1String("R") && mode != QLatin1String("T"))
        return;
    const QChar m = mode.at(0);
    const auto &table = EDITION_TABLE();
    // The edition is recognised by its row number, so reordering EDITION_TABLE would change the
    // outcome. An empty product id counts as neither edition.
    const bool testEdition = !gs_ProductId.isEmpty() && gs_ProductId == table[0].productId;
    const bool row2Edition = !gs_ProductId.isEmpty() && gs_ProductId == table[2].productId;
    const Endpoint ep = defaultEndpoint(m, testEdition);
    gs_ServerHost = ep.host;
    gi_ServerPort = ep.port;
    const QMap<QString, QString> web = defaultWebAddresses(m, row2Edition);
    const std::pair<const char *, QString *> targets[] = {
        {"ADMIN_PAGE", &gs_UrlSpeedLogin},
        {"WORK_ATTEND", &gs_UrlWorkAttend},
        {"ADDR_MAP", &gs_UrlAddrMap},
        {"ADDR_WK_VIEW", &gs_UrlAddrWkView},
        {"STORE_AROUND_DELIVERY", &gs_UrlStoreAroundMap},
        {"WORK_CONTROL", &gs_UrlWorkControlMap},
        {"MAIN_HOME", &gs_UrlMainHome},
        {"ADDR_URL", &gs_UrlAddr},
        {"POLYGON_VIEW", &gs_UrlPolygonView},
        {"POLYGON_DRAW", &gs_UrlPolygonDraw},
        {"ADDR_SEARCH2", &gs_UrlGeocode},
        {"ADDR_WORD_ADD", &gs_UrlWordAddrAdd},
        {"IMAGE_FILE_DEL", &gs_UrlImageDelete},
        {"IMAGE_FILE_UP", &gs_UrlImageUpload},
        {"IMAGE_FILE_DOWN", &gs_UrlImageDown},
    };
    // A key the map lacks yields an empty string, so the target is cleared rather than left with
    // an older address.
    for (const auto &[key, target] : targets)
        *target = web.value(QString::fromLatin1(key));
}

} // namespace kv

/*
 * Gives windows one place to ask the desktop for things such as idle time, processes, folders and
 * the volume serial, and to look up names in the shared reference lists. The system calls go
 * through the kv::platform objects, and their failures come back as plain values such as false,
 * zeros or RUN_PROCESS_NO_WAIT. Colour settings pass from the ini file through
 * colorFromSettingText, which turns names and numbers into a QColor. The lookups keep no state of
 * their own: they read the global lists, so those must be filled first.
 */
#include "foundation/syshelpers.h"

#include "foundation/globals.h"
#include "foundation/inifile.h"
#include "foundation/log.h"
#include "foundation/programfolder.h"
#include "platform/folders.h"
#include "platform/idle.h"
#include "platform/processes.h"
#include "platform/volume.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPalette>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <utility>

// Handlers run inside this call, so a caller must expect its window or shared data to have changed
// when it returns.
void proc_Delay(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Checked again after the events, because handling them may have used up the time; this
        // also lets a delay of 0 leave without sleeping.
        if (t.elapsed() >= ms)
            break;
        QThread::msleep(1);
    } while (t.elapsed() < ms);
}

quint32 func_GetIdleSeconds()
{
    return kv::platform::idleTime().idleSeconds();
}

QString func_GetOsMajorVersion()
{
    // Takes the text before the first dot, so a kernel version "6.8.0" gives "6".
    return QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0);
}

bool func_Is64BitOS()
{
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

quint32 func_RunProcess(const QString &commandLine, quint16 showState, bool wait, quint32 *processId)
{
    Q_UNUSED(showState) // windows of started programs open as they like on Linux
    QStringList words = QProcess::splitCommand(commandLine);
    // takeFirst needs a non-empty list, so a blank command line leaves here with the same value as
    // a failed start.
    if (words.isEmpty())
        return RUN_PROCESS_NO_WAIT;
    const QString program = words.takeFirst();
    auto &procs = kv::platform::processes();
    if (wait) {
        const int rc = procs.runAndWait(program, words);
        // A negative result means no usable exit code and becomes RUN_PROCESS_NO_WAIT. *processId
        // is not written on this path.
        return rc < 0 ? RUN_PROCESS_NO_WAIT : quint32(rc);
    }
    const qint64 pid = procs.start(program, words);
    // After a failed start *processId keeps its old value, so a caller that needs to tell the
    // cases apart should preset it.
    if (pid >= 0 && processId)
        *processId = quint32(pid);
    return RUN_PROCESS_NO_WAIT;
}

bool func_KillProcess(const QString &name)
{
    return kv::platform::processes().terminateByName(name);
}

bool func_ExitWindows(quint32 flags)
{
    proc_WriteLog(QStringLiteral("func_ExitWindows(%1): ending the session is left to the operator").arg(flags));
    return false;
}

QString func_GetSpecialFolder(int folderId)
{
    return kv::platform::specialFolders().path(folderId);
}

bool func_Link_Make(const QString &target, const QString &name)
{
    if (!kv::platform::specialFolders().makeDesktopLink(target, name)) {
        proc_WriteLog(QStringLiteral("func_Link_Make Err:") + QStringLiteral("cannot write the link ") + name);
        return false;
    }
    return true;
}

void proc_SplitFilePath(QString &folder, QString &file, const QString &path)
{
    // Both outputs are cleared before path is read, so path must not be the same string object as
    // either of them.
    folder.clear();
    file.clear();
    // Starting one short of the end keeps a trailing backslash from counting as the split:
    // "C:\a\b.txt" gives "C:\a\" and "b.txt", while "C:\a\" gives "C:\" and "a\".
    for (qsizetype i = path.size() - 2; i >= 0; --i) {
        if (path.at(i) == QLatin1Char('\\')) {
            folder = path.left(i + 1);
            file = path.mid(i + 1);
            return;
        }
    }
}

QString func_GetVolumeSerial(const QString &drive)
{
    Q_UNUSED(drive) // one volume matters: the program folder's
    const auto serial = kv::platform::volumeSerial().serialOf(kv::programFolder());
    // An unreadable serial becomes 0. The high 16 bits go before the dash and the low 16 after it,
    // each padded to four digits: 0x1A2B3C4D gives "1A2B-3C4D".
    const quint32 v = serial.value_or(0);
    return QStringLiteral("%1-%2")
        .arg(v >> 16, 4, 16, QLatin1Char('0'))
        .arg(v & 0xFFFFu, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QWidget *func_FindFormByClass(const QString &className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The meta-object's name includes any namespace, and a class without Q_OBJECT reports its
        // nearest base that has it.
        if (QString::fromLatin1(w->metaObject()->className()).compare(className, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

namespace kv {

QColor colorFromSettingText(const QString &text)
{
    // Values are in blue-green-red order, with red in the lowest byte: clRed is 0x0000FF and
    // clBlue is 0xFF0000.
    static const std::pair<const char *, quint32> names[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},
    };
    // The three names below have no fixed value; they are read from the current palette on each
    // call and so follow the theme.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("clWindow"), Qt::CaseInsensitive) == 0)
        return QPalette().color(QPalette::Base);
    if (t.compare(QLatin1String("clBtnFace"), Qt::CaseInsensitive) == 0)
        return QPalette().color(QPalette::Button);
    if (t.compare(QLatin1String("clWindowText"), Qt::CaseInsensitive) == 0)
        return QPalette().color(QPalette::Text);
    quint32 bgr = 0;
    bool found = false;
    for (const auto &[name, value] : names) {
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            bgr = value;
            found = true;
            break;
        }
    }
    if (!found) {
        bool ok = false;
        const qint64 v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
        // The top byte must be zero, so only 0 to 0xFFFFFF passes. Empty or unreadable text fails
        // the conversion and gives an invalid QColor, which callers can test with isValid().
        if (!ok || v < 0 || v > 0xFFFFFFFFLL || (v >> 24) != 0)
            return {};
        bgr = quint32(v);
    }
    // Unpacks from the low byte up: "$00FF8000" gives red 0, green 128, blue 255, and decimal
    // "255" gives pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace kv

QColor func_ReadIniColor(const QString &fileName, const QString &section, const QString &key,
                         const QString &defaultText)
{
    // defaultText plays no part when the file is missing; it stands in only for a missing key and
    // is then parsed like any stored text.
    if (!QFileInfo::exists(fileName))
        return QPalette().color(QPalette::Base);
    const kv::IniFile ini(fileName);
    return kv::colorFromSettingText(ini.ReadString(section, key, defaultText));
}

bool func_WriteIniStr(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    if (!QFileInfo::exists(fileName))
        return false;
    kv::IniFile ini(fileName);
    return ini.WriteString(section, key, value);
}

QString func_GetHdName(const QString &hdCode)
{
    if (hdCode.trimmed().isEmpty())
        return {};
    // gsl_HdNo and HD_LIST are parallel: a code's position in the first is its record's index in
    // the second, so they must be filled in the same order. The bound check covers a shorter
    // HD_LIST. Trimming serves only the blank test; the code is searched as given.
    const qsizetype i = gsl_HdNo.indexOf(hdCode);
    if (i < 0 || i >= HD_LIST.size())
        return {};
    return HD_LIST.at(i).HD_Name;
}

QString func_GetBranchName(const QString &hdCode, const QString &brCode)
{
    if (hdCode.trimmed().isEmpty())
        return {};
    const qsizetype i = gsl_HdNo.indexOf(hdCode);
    if (i < 0 || i >= HD_LIST.size())
        return {};
    // Branch codes are searched only within the record found for hdCode, and the first match wins.
    for (const TBR_LIST &br : HD_LIST.at(i).BR_LIST)
        if (br.BR_CODE.str() == brCode)
            return br.BR_Name;
    return {};
}

QString func_GetBranchDvryType(const QString &brCode)
{
    // The shorter of the two lists sets the end, so neither is read out of range. A matching
    // branch counts only in a row whose BR_MASTER_YN is "Y"; its other rows are passed over.
    for (qsizetype i = 0; i < gsl_StNo.size() && i < ST_LIST.size(); ++i) {
        const TST_LIST &st = ST_LIST.at(i);
        if (st.BR_CODE.str() == brCode && st.BR_MASTER_YN.str() == QLatin1String("Y"))
            return st.DVRY_TYPE_CD;
    }
    return {};
}

bool func_AnyPrintSetUsed()
{
    for (const TPRINT_SET &p : PRINT_SET)
        if (p.Use_yn)
            return true;
    return false;
}

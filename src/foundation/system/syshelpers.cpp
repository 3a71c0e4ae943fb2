/*
 * Wraps system tasks (waiting, processes, folders, volume serial), converts colours to and from
 * settings text, and looks up names in the global reference lists. System calls go through the
 * kv::platform objects, and their failures come back as plain return values. A colour text is
 * matched against the named colours, then the system colour names, then read as a number, whose
 * high byte selects a direct colour or a system one. Reading a colour key falls back from the key
 * to the default text and then to the window colour.
 */
#include "foundation/system/syshelpers.h"

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "platform/folders.h"
#include "platform/idle.h"
#include "platform/processes.h"
#include "platform/volume.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <array>
#include <utility>

void proc_Delay(int ms)
{
    QElapsedTimer t;
    t.start();
    // The body runs before the time is tested, so a wait of 0 still processes pending events once.
    // Handlers may run inside this call, so a caller's state can change while it waits.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Tested again after the events, which may have used up the time, to skip a needless
        // sleep.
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
    // Takes the part before the first dot: "6.8.0" gives "6".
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
    // An empty or blank command line gives no words, and takeFirst() needs at least one.
    if (words.isEmpty())
        return RUN_PROCESS_NO_WAIT;
    const QString program = words.takeFirst();
    auto &procs = kv::platform::processes();
    if (wait) {
        const int rc = procs.runAndWait(program, words);
        // A negative result means there is no exit code to pass on; it becomes the same value as a
        // failed start.
        return rc < 0 ? RUN_PROCESS_NO_WAIT : quint32(rc);
    }
    const qint64 pid = procs.start(program, words);
    // A failed start leaves *processId as the caller set it. The return value is the same either
    // way, so a caller that must tell them apart presets the id and checks whether it changed.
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
    folder.clear();
    file.clear();
    // Starting one before the last character keeps a trailing backslash from being the split
    // point: "C:\a\b\" gives "C:\a\" and "b\". A path shorter than two characters never enters the
    // loop, so both parts stay empty.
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
    // An unreadable serial becomes 0. The high and low 16 bits are each padded to four digits, so
    // 0x0012ABCD gives "0012-ABCD".
    const quint32 v = serial.value_or(0);
    return QStringLiteral("%1-%2")
        .arg(v >> 16, 4, 16, QLatin1Char('0'))
        .arg(v & 0xFFFFu, 4, 16, QLatin1Char('0'))
        .toUpper();
}

namespace kv {

namespace {

// Blue is in the high byte and red in the low one, so 0x0000FF is red; the system colour table
// below holds RGB instead.
struct NamedColour
{
    const char *name;
    quint32 bgr;
};

// The named colours in the order a colour's name is looked up when it is written.
constexpr std::array<NamedColour, 20> namedColours{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

// System colours by index, with the usual desktop values (as RGB) for when no palette says otherwise.
struct SystemColour
{
    const char *name;
    int index;
    quint32 rgb;
};

constexpr std::array<SystemColour, 30> systemColours{{
    {"clScrollBar", 0, 0xC8C8C8},
    {"clBackground", 1, 0x000000},
    {"clActiveCaption", 2, 0x99B4D1},
    {"clInactiveCaption", 3, 0xBFCDDB},
    {"clMenu", 4, 0xF0F0F0},
    {"clWindow", 5, 0xFFFFFF},
    {"clWindowFrame", 6, 0x646464},
    {"clMenuText", 7, 0x000000},
    {"clWindowText", 8, 0x000000},
    {"clCaptionText", 9, 0x000000},
    {"clActiveBorder", 10, 0xB4B4B4},
    {"clInactiveBorder", 11, 0xF4F7FC},
    {"clAppWorkSpace", 12, 0xABABAB},
    {"clHighlight", 13, 0x0078D7},
    {"clHighlightText", 14, 0xFFFFFF},
    {"clBtnFace", 15, 0xF0F0F0},
    {"clBtnShadow", 16, 0xA0A0A0},
    {"clGrayText", 17, 0x6D6D6D},
    {"clBtnText", 18, 0x000000},
    {"clInactiveCaptionText", 19, 0x000000},
    {"clBtnHighlight", 20, 0xFFFFFF},
    {"cl3DDkShadow", 21, 0x696969},
    {"cl3DLight", 22, 0xE3E3E3},
    {"clInfoText", 23, 0x000000},
    {"clInfoBk", 24, 0xFFFFE1},
    {"clHotLight", 26, 0x0066CC},
    {"clGradientActiveCaption", 27, 0xB9D1EA},
    {"clGradientInactiveCaption", 28, 0xD7E4F2},
    {"clMenuHighlight", 29, 0x3399FF},
    {"clMenuBar", 30, 0xF0F0F0},
}};

// Red comes from the low byte: 0x000080 gives red 128 with green and blue 0.
QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::optional<QColor> systemColour(int index)
{
    // The palette exists only with a GUI application; without one, and for indexes the switch does
    // not list, the fixed table answers.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QPalette pal = QGuiApplication::palette();
        switch (index) {
        case 5:
            return pal.color(QPalette::Base);
        case 8:
            return pal.color(QPalette::Text);
        case 13:
            return pal.color(QPalette::Highlight);
        case 14:
            return pal.color(QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button);
        case 18:
            return pal.color(QPalette::ButtonText);
        case 23:
            return pal.color(QPalette::ToolTipText);
        case 24:
            return pal.color(QPalette::ToolTipBase);
        default:
            break;
        }
    }
    for (const SystemColour &s : systemColours)
        if (s.index == index)
            return QColor::fromRgb(s.rgb);
    // An index absent from the table, such as 25, is no colour.
    return std::nullopt;
}

std::optional<QColor> fromValue(qint64 value)
{
    // A colour with the high bit set may be stored as a negative signed 32-bit number. Adding 2^32
    // restores its bits: -16777211 becomes 0xFF000005, system colour 5. What is still outside 32
    // bits is rejected next.
    if (value < 0)
        value += Q_INT64_C(0x100000000);
    if (value < 0 || value > Q_INT64_C(0xFFFFFFFF))
        return std::nullopt;
    const auto v = static_cast<quint32>(value);
    // The high byte tells the kind: 00 to 02 carry the colour in the low 24 bits, FF carries a
    // system colour index in the low byte, and the rest name no colour.
    switch (v >> 24) {
    case 0x00:
    case 0x01:
    case 0x02:
        return fromBgr(v & 0xFFFFFF);
    case 0xFF:
        return systemColour(int(v & 0xFF));
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QColor> colourFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const NamedColour &n : namedColours)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return fromBgr(n.bgr);
    // Resolved by index rather than from the table's value, so a palette colour takes precedence.
    for (const SystemColour &s : systemColours)
        if (t.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return systemColour(s.index);

    // "$00FF0000" and "0x00FF0000" are hexadecimal and give blue; text without a prefix is read as
    // decimal. A prefix with no digits after it fails the conversion and yields nothing.
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return fromValue(value);
}

QString colourToText(const QColor &colour)
{
    const QColor c = colour.toRgb();
    // Packs the channels with red lowest and leaves alpha out: red 255, green 128, blue 0 becomes
    // 0x0080FF and is written as "$000080FF". System names are not used here, so a white window
    // colour is stored as "clWhite".
    const quint32 bgr = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    for (const NamedColour &n : namedColours)
        if (n.bgr == bgr)
            return QLatin1String(n.name);
    return QLatin1Char('$') + QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QColor windowColour()
{
    // Index 5 is in both the palette switch and the fixed table, so there is a value to
    // dereference with or without a GUI application.
    return *systemColour(5);
}

QColor readIniColour(const IniFile &ini, const QString &section, const QString &key, const QString &defaultText)
{
    if (!ini.exists())
        return windowColour();
    if (const auto c = colourFromText(ini.ReadString(section, key, defaultText)))
        return *c;
    // Reached when the key's text names no colour; the default text can itself be unusable, which
    // leaves the window colour.
    if (const auto c = colourFromText(defaultText))
        return *c;
    return windowColour();
}

} // namespace kv

QColor func_ReadIniColor(const QString &fileName, const QString &section, const QString &key,
                         const QString &defaultText)
{
    // No settings file at all: the window colour, without touching the disk further.
    if (!QFileInfo::exists(fileName))
        return kv::windowColour();
    return kv::readIniColour(kv::IniFile(fileName), section, key, defaultText);
}

bool func_WriteIniStr(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    // Checked before writing, so a missing settings file is reported as false and not created
    // here.
    if (!QFileInfo::exists(fileName))
        return false;
    kv::IniFile ini(fileName);
    return ini.WriteString(section, key, value);
}

QString func_GetHdName(const QString &hdCode)
{
    if (hdCode.trimmed().isEmpty())
        return {};
    // The position in gsl_HdNo is used as the index into HD_LIST, so both must keep the same
    // order. The bounds check covers a code whose entry HD_LIST does not have.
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
    // Branch codes are searched only within the given head entry, so the same code under another
    // one does not match.
    for (const TBR_LIST &br : HD_LIST.at(i).BR_LIST)
        if (br.BR_CODE.str() == brCode)
            return br.BR_Name;
    return {};
}

QString func_GetBranchDvryType(const QString &brCode)
{
    // ST_LIST is walked no further than the shorter of the two lists. The first row with this
    // branch code and the master mark "Y" decides; a branch without such a row gives an empty
    // type.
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

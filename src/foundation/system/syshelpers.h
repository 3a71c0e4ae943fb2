#pragma once
// Thin wrappers over the operating system (through src/platform) and a few lookups in the reference
// lists that many windows need.

#include <QColor>
#include <QString>

#include <optional>

// Returns when at least ms milliseconds of wall-clock time have passed, processing pending window
// messages meanwhile (1 ms sleeps in between). 0 processes messages once.
void proc_Delay(int ms);

// Whole seconds since the last keyboard or mouse input.
quint32 func_GetIdleSeconds();

// The operating system's major version in decimal (the kernel's on Linux).
QString func_GetOsMajorVersion();
// True on a 64-bit operating system.
bool func_Is64BitOS();

// The value func_RunProcess returns for "started, not waited" and for "could not start".
inline constexpr quint32 RUN_PROCESS_NO_WAIT = 0xFFFFFFFFu;
// Starts the command line (program path first, then blank-separated arguments; a double-quoted part is
// one word). Without wait: stores the process id in *processId when given and returns
// RUN_PROCESS_NO_WAIT. With wait: returns the exit code. A program that cannot start returns
// RUN_PROCESS_NO_WAIT.
quint32 func_RunProcess(const QString &commandLine, quint16 showState, bool wait, quint32 *processId = nullptr);
// Ends every other process whose executable name (or full path) equals name ignoring case. False when
// nothing matched.
bool func_KillProcess(const QString &name);
// Ending the operating-system session is not done by this console on Linux: logged, returns false.
bool func_ExitWindows(quint32 flags);

// The path of a special folder (0 = the desktop), without a trailing separator.
QString func_GetSpecialFolder(int folderId);
// Creates or replaces the desktop link called name pointing at target. Failures are logged as
// "func_Link_Make Err:" + the reason and return false.
bool func_Link_Make(const QString &target, const QString &name);
// Splits at the last backslash, searched from the second-to-last character backwards: folder keeps the
// backslash, file is the rest; without a backslash both are empty.
void proc_SplitFilePath(QString &folder, QString &file, const QString &path);
// The volume serial of drive (a drive letter; on Linux the volume of the program folder) as "%.4X-%.4X";
// "0000-0000" when it cannot be read.
QString func_GetVolumeSerial(const QString &drive);

// When the file exists: the key's colour (the default text's when the key is missing or names no colour);
// otherwise the window colour.
QColor func_ReadIniColor(const QString &fileName, const QString &section, const QString &key,
                         const QString &defaultText);
// Writes the key only when the file exists; true when written.
bool func_WriteIniStr(const QString &fileName, const QString &section, const QString &key, const QString &value);

namespace kv {

class IniFile;

// Colours as the settings files keep them: a colour name such as "clWhite" for the named colours, otherwise
// "$" and eight hexadecimal digits 00BBGGRR (blue, green, red). Decimal numbers and the system colour names
// ("clWindow", "clBtnFace", ...) are read as well.

// The colour a text names, or nothing for a text that names no colour ("clNone", garbage, a number whose
// high byte is not a colour kind).
std::optional<QColor> colourFromText(const QString &text);

// The text the settings file stores for a colour: its name when it has one, else "$00BBGGRR".
QString colourToText(const QColor &colour);

// The system's window background colour (what a colour key gives when there is no settings file at all).
QColor windowColour();

// A colour key: the key's colour, the default's when the key is missing or names no colour, and the
// window colour when the file does not exist.
QColor readIniColour(const IniFile &ini, const QString &section, const QString &key, const QString &defaultText);

} // namespace kv

// Lookups in the reference lists.
QString func_GetHdName(const QString &hdCode);
QString func_GetBranchName(const QString &hdCode, const QString &brCode);
QString func_GetBranchDvryType(const QString &brCode);
bool func_AnyPrintSetUsed();

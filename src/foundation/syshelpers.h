#pragma once
// Thin wrappers over the operating system (through src/platform) and a few lookups in the reference
// lists that many windows need.

#include <QColor>
#include <QString>

class QWidget;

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

// The first top-level window whose class name equals className ignoring case; null when none.
QWidget *func_FindFormByClass(const QString &className);

// When the file exists: the key's colour (default text when missing); otherwise the window colour.
QColor func_ReadIniColor(const QString &fileName, const QString &section, const QString &key,
                         const QString &defaultText);
// Writes the key only when the file exists; true when written.
bool func_WriteIniStr(const QString &fileName, const QString &section, const QString &key, const QString &value);

namespace kv {
// A colour from a settings text: colour names ("clWhite", "clRed", ...), "$00BBGGRR" or a decimal
// number (blue-green-red order). Invalid texts give an invalid colour.
QColor colorFromSettingText(const QString &text);
} // namespace kv

// Lookups in the reference lists.
QString func_GetHdName(const QString &hdCode);
QString func_GetBranchName(const QString &hdCode, const QString &brCode);
QString func_GetBranchDvryType(const QString &brCode);
bool func_AnyPrintSetUsed();

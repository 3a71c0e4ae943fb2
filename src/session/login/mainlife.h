#pragma once
// The main window's life-cycle rules that need no window: program folders, which log files a start
// prunes, the font files, the browser-emulation switch and the server-mode defaults.

#include "foundation/system/programfolder.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kv {

// Sets gs_AppPath, gs_LogPath, gs_CidPath, gs_GoodsPath, gs_ImgPath, gs_LogFile, gs_CidLogFile and
// gs_IniFile from the program folder (each folder path ends with a separator).
void setProgramPaths(const QDate &today);

// The start's log pruning: a file of the log folder is kept when its name starts with a date of the last
// month or later, either as yyyymmdd (the daily log and the caller-ID history) or as yyyy-mm-dd (the
// timer log); the caller-ID log, whose name has no date, is kept while it was written within the last
// month. Any other name is pruned.
bool keepLogFile(const QString &fileName, const QDate &today, const QDateTime &modified);
// The most the log folder's files may hold together after a start's pruning.
inline constexpr qint64 kLogFolderMaxBytes = 256LL * 1024 * 1024;
// Applies keepLogFile to every file (not folder) of folder, then, while the files left hold more than
// maxBytes together, deletes the oldest of them (by modification time, then name) first. Returns the
// names deleted. A file that cannot be deleted is skipped.
QStringList pruneLogFolder(const QString &folder, const QDate &today, qint64 maxBytes = kLogFolderMaxBytes);

// The modification time of a file as "YYYYMMDDHHNN"; empty when the file cannot be read.
QString fileTimeText(const QString &path);

// Logs where this run keeps its files (installed or from a build), what the first start or a newer
// package added to the program folder, a failure to make it or to fill it (also shown to the user), and
// the deployment files read.
void logProgramFolder(const ProgramLayout &layout, const FolderPreparation &preparation);

// The two font files the console ships that its texts use.
QStringList consoleFontFiles();

// The browser-emulation keys written at start, native view first.
QStringList browserEmulationKeys();
// Writes the value 0 named after the program's file name under each key that exists. Returns the keys
// written; a failed write is skipped.
QStringList applyBrowserEmulation(const QString &programFileName);

// Writes the built-in socket endpoint and web addresses of the server mode in USER_INFO.GUBUN
// ("R" production, "T" test); any other mode writes nothing.
void applyServerModeDefaults();

} // namespace kv

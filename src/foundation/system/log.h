#pragma once
// The console's plain-text logs beside the program: the daily log in gs_LogPath, any file a caller names,
// the day's caller-ID history in gs_CidPath, and the slow-operation log of the test edition.
//
// Every line is opened, appended and closed on its own, in code page 949. Whatever a line's text holds, it
// stays one line: control characters (CR, LF, tab and the others) are written as escapes ("\r", "\n",
// "\t", "\x1b"), so text from a server, a device or a file never starts a line of its own. The daily log
// and the named files never disturb the caller: a line that cannot be written (missing folder, locked file,
// full disk) is dropped. The caller-ID history is different: its failure is thrown to the incoming-call routine,
// which decides what to do. The routines never create folders; the main window does that at start.
// GUI thread only.

#include "foundation/records/records_devices.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

// Appends "dd hh:mm:ss:zzz-<text>" CR LF to gs_LogPath + "yyyymmdd.log" of the current day.
void proc_WriteLog(const QString &text);

// Appends "dd hh:mm:ss.zzz-<text>" CR LF (a point before the milliseconds) to the named file.
void proc_WriteLogFile(const QString &text, const QString &fileName);

// Appends "(yyyy-mm-dd hh:mm:ss:zzz) sSndTime,sMainLn,sTelNum,sLine" LF to gs_CidPath + "yyyymmdd.log".
// Each field is trimmed of blanks and its control characters escaped. Throws kv::LogWriteError when the file cannot be
// opened or written.
void proc_WriteCidLog(const HEADER &packet);

// The slow-operation log, written only in the test edition (edition index 0): when the whole seconds
// between start and end exceed limitSeconds, logs "WriteTimeGapOver(<limit>):<text>".
void WriteTimeGapOver(const QString &text, int limitSeconds, const QDateTime &start, const QDateTime &end);

// The current local time in one of six layouts: "yyyy-mm-dd hh:mm:ss", "yyyymmddhhmmss", "yyyymmdd",
// "yyyy-mm-dd", "hhmmss", "yyyy-mm-dd hh:mm:ss:zzz" (exact, case-sensitive). Any other layout gives "".
QString func_NowStr(const QString &format);

namespace kv {

// Thrown by proc_WriteCidLog when the caller-ID history cannot be written.
class LogWriteError : public std::runtime_error
{
public:
    explicit LogWriteError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// The line bodies as they go into the files (text, before conversion to code page 949); exposed so the
// layouts can be checked without a file.
QString logLine(const QDateTime &at, const QString &text);
QString logFileLine(const QDateTime &at, const QString &text);
QString cidLogLine(const QDateTime &at, const HEADER &packet);

// The text with every control character (C0, DEL, C1 and the Unicode line and paragraph separators)
// written as an escape: "\r", "\n", "\t", else "\xHH" (or "\uHHHH" past 0xFF). Text without them comes
// back as it is, backslashes included.
QString escapeControls(const QString &text);

// How much of a peer's frame a log line shows.
inline constexpr int kLogExcerptChars = 200;
// At most the first maxChars characters of text; a longer text ends with " ... (<n> characters)".
QString logExcerpt(const QString &text, int maxChars = kLogExcerptChars);

// The daily file name of a day: "yyyymmdd.log".
QString dailyLogName(const QDate &day);

// Inside a catch block: the text of the exception being handled, for a log line ("unknown error" for one
// that is not a std::exception).
QString currentExceptionText();

} // namespace kv

#include "foundation/system/log.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/text/cp949.h"
#include "foundation/text/strutil.h"
#include "platform/platform.h"

#include <QFile>
#include <QTimeZone>

#include <exception>

namespace {

// Appends bytes to a file, creating it when missing but never its folder. Returns false on any failure.
bool appendBytes(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = file.write(bytes) == bytes.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

namespace kv {

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString escapeControls(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && !isControl(text.at(first).unicode()))
        ++first;
    if (first == text.size())
        return text;
    QString out = text.left(first);
    out.reserve(text.size() + 8);
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isControl(c))
            out += QChar(c);
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c <= 0xFF)
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString logExcerpt(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    return text.left(maxChars) + QStringLiteral(" ... (%1 characters)").arg(text.size());
}

namespace {

// A line's own end is the writer's: line ends a caller put at the end of its text are dropped, not escaped.
QString withoutLineEnd(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == u'\r' || text.at(n - 1) == u'\n'))
        --n;
    return text.left(n);
}

} // namespace

QString logLine(const QDateTime &at, const QString &text)
{
    return at.toString(QStringLiteral("dd HH:mm:ss:zzz")) + QLatin1Char('-') + escapeControls(withoutLineEnd(text)) +
           QLatin1String("\r\n");
}

QString logFileLine(const QDateTime &at, const QString &text)
{
    return at.toString(QStringLiteral("dd HH:mm:ss.zzz")) + QLatin1Char('-') + escapeControls(withoutLineEnd(text)) +
           QLatin1String("\r\n");
}

QString cidLogLine(const QDateTime &at, const HEADER &packet)
{
    auto field = [](const auto &value) { return escapeControls(kv::trimBlanks(value)); };
    return QLatin1Char('(') + at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")) + QLatin1String(") ") +
           field(packet.sSndTime) + QLatin1Char(',') + field(packet.sMainLn) + QLatin1Char(',') +
           field(packet.sTelNum) + QLatin1Char(',') + field(packet.sLine) + QLatin1Char('\n');
}

QString dailyLogName(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QLatin1String(".log");
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace kv

void proc_WriteLog(const QString &text)
{
    // Before the main window has set the folder there is no log: writing "<date>.log" relative to the
    // current directory would scatter files wherever the console was started from. (Checked first: a
    // reading of the local clock costs a time-zone check, and a line that goes nowhere needs none.)
    if (gs_LogPath.isEmpty())
        return;
    // One reading of the clock names the file and stamps the line, so a line written at 23:59:59.999
    // stays in that day's file.
    const QDateTime now = kv::platform::clock().now();
    appendBytes(gs_LogPath + kv::dailyLogName(now.date()), kv::cp949::encode(kv::logLine(now, text)));
}

void proc_WriteLogFile(const QString &text, const QString &fileName)
{
    const QDateTime now = kv::platform::clock().now();
    appendBytes(fileName, kv::cp949::encode(kv::logFileLine(now, text)));
}

void proc_WriteCidLog(const HEADER &packet)
{
    const QDateTime now = kv::platform::clock().now();
    if (gs_CidPath.isEmpty())
        throw kv::LogWriteError(QStringLiteral("caller-ID history folder is not set"));
    const QString fileName = gs_CidPath + kv::dailyLogName(now.date());
    if (!appendBytes(fileName, kv::cp949::encode(kv::cidLogLine(now, packet))))
        throw kv::LogWriteError(QStringLiteral("cannot write the caller-ID history ") + fileName);
}

void WriteTimeGapOver(const QString &text, int limitSeconds, const QDateTime &start, const QDateTime &end)
{
    if (gi_EditionIndex != 0)
        return;
    // Whole seconds of the local clock readings, each truncated, as the stamps show them.
    auto wholeSeconds = [](const QDateTime &t) {
        return QDateTime(t.date(), t.time(), QTimeZone::utc()).toSecsSinceEpoch();
    };
    if (wholeSeconds(end) - wholeSeconds(start) > limitSeconds)
        proc_WriteLog(QStringLiteral("WriteTimeGapOver(") + QString::number(limitSeconds) + QStringLiteral("):") +
                      text);
}

QString func_NowStr(const QString &format)
{
    static const struct
    {
        const char *name;
        const char *qtFormat;
    } formats[] = {
        {"yyyy-mm-dd hh:mm:ss", "yyyy-MM-dd HH:mm:ss"},
        {"yyyymmddhhmmss", "yyyyMMddHHmmss"},
        {"yyyymmdd", "yyyyMMdd"},
        {"yyyy-mm-dd", "yyyy-MM-dd"},
        {"hhmmss", "HHmmss"},
        {"yyyy-mm-dd hh:mm:ss:zzz", "yyyy-MM-dd HH:mm:ss:zzz"},
    };
    for (const auto &f : formats) {
        if (format == QLatin1String(f.name))
            return kv::platform::clock().now().toString(QLatin1String(f.qtFormat));
    }
    return {};
}

/*
 * Turns the text of a caller-ID log into rows and a chosen row back into a call record.
 * readCidHistory() reads and decodes the file, cidHistoryRows() parses it from the last line up,
 * and replayedCall() pads the row's values to fixed widths.
 */
#include "session/desk/cidhistory.h"

#include "foundation/text/cp949.h"

#include <QFile>
#include <QRegularExpression>

namespace kv::panels {

QVector<CidHistoryRow> cidHistoryRows(const QString &text)
{
    // The three digits after the seconds must be there but are not captured. No field may hold a
    // comma, so a line with more or fewer than four fields is dropped.
    static const QRegularExpression form(
        QStringLiteral("^\\((\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}):\\d{3}\\) ([^,]*),([^,]*),([^,]*),([^,]*)$"));
    QVector<CidHistoryRow> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        // Trimming takes off the carriage return of a CRLF line, which the last field would
        // otherwise keep.
        const QRegularExpressionMatch m = form.match(it->trimmed());
        if (!m.hasMatch())
            continue;
        rows.append({m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)});
    }
    return rows;
}

QVector<CidHistoryRow> readCidHistory(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A day of calls is small; of a file grown beyond that only the newest part is read (its first,
    // possibly cut, line does not match and is skipped).
    constexpr qint64 maxBytes = 8 * 1024 * 1024;
    if (f.size() > maxBytes)
        f.seek(f.size() - maxBytes);
    return cidHistoryRows(kv::cp949::decode(f.read(maxBytes)));
}

HEADER replayedCall(const CidHistoryRow &row, const QString &extension)
{
    // Dashes go before the cut, so they take no room: at width 14 "010-1234-5678" becomes eleven
    // digits and three spaces.
    const auto field = [](QString value, int width) {
        value.remove(QLatin1Char('-'));
        return value.left(width).leftJustified(width, QLatin1Char(' '));
    };
    HEADER h;
    h.sType = QStringLiteral("117");
    h.sLine = field(row.line, 4);
    h.sMainLn = field(row.mainLine, 14);
    h.sStation = field(extension, 4);
    h.sResult = QStringLiteral("00");
    h.sTelNum = field(row.telNo, 14);
    h.sSndTime = field(row.sendTime, 8);
    h.sCityStr = field(QString(), 4);
    h.sWardStr = field(QString(), 20);
    h.sPostStr = field(QString(), 20);
    return h;
}

} // namespace kv::panels

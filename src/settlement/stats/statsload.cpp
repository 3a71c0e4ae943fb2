#include "settlement/stats/statsload.h"

#include "channel/reply.h"
#include "foundation/replies/pagecells.h"
#include "foundation/text/params.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"
#include "widgets/textrowmodel.h"

#include <optional>

namespace kv::settlement {

namespace {

// A row read in one pass mapped onto the columns as statsRowCells maps its text: the value at each tag,
// "0" for an empty one; nothing when the row is shorter than the highest tag. The empty piece after a
// closing separator is no value.
std::optional<QList<QVariant>> mappedCells(const PageCells &page, int row, const QList<int> &tags, CellTexts &texts)
{
    int count = page.valueCount(0, row);
    if (count >= 2 && page.value(0, row, count - 1).isEmpty())
        --count;
    const QVariant zero(QStringLiteral("0"));
    QList<QVariant> cells;
    cells.reserve(tags.size());
    for (int c = 0; c < tags.size(); ++c) {
        const int tag = tags.at(c);
        if (tag < 0 || tag >= count)
            return std::nullopt;
        const QByteArrayView v = page.value(0, row, tag);
        cells.append(v.isEmpty() ? zero : QVariant(texts.text(c, v)));
    }
    return cells;
}

} // namespace

StatsRead readStatsPages(session::ServerCalls &calls, const QString &proc, const char *gridName, int tab,
                         const QList<QByteArray> &pages, TextRowModel &model)
{
    const QList<int> tags = statsTags(tab);
    const auto shortRow = [&](int i) {
        // A short row ends the reading; the rows before it stay.
        calls.log(proc + QLatin1Char('(') + QLatin1String(gridName) +
                  QStringLiteral(") Exception Err row %1 is shorter than its columns").arg(i));
        calls.showMsg(kStatsReadError, QStringLiteral("I"));
        return StatsRead::ShortRow;
    };
    const auto refused = [&](const QString &code, const QString &msg) {
        calls.showMsg(QStringLiteral("Code") + code + QStringLiteral(": ") + msg, QStringLiteral("I"));
        calls.log(proc + QStringLiteral(" is Fail ") + code + QLatin1Char(':') + msg);
        return StatsRead::Refused;
    };
    PageCells page;
    CellTexts texts;
    for (const QByteArray &utf8 : pages) {
        if (readPageCellsInPlace(utf8, kParamSep.at(0), true, page)) {
            if (page.code != QLatin1String("1"))
                return refused(page.code, page.msg);
            texts.clear();
            for (int i = 0; i < page.rowCount(0); ++i) {
                std::optional<QList<QVariant>> cells = mappedCells(page, i, tags, texts);
                if (!cells)
                    return shortRow(i);
                if (tab == StatsRider) {
                    QStringList values;
                    for (const QVariant &v : std::as_const(*cells))
                        values << v.toString();
                    procAvDistance(values);
                    cells = QList<QVariant>(values.begin(), values.end());
                }
                model.appendRow(std::move(*cells));
            }
            continue;
        }
        // A page the one-pass reader does not take on: read whole.
        const ServerReply reply = ServerReply::parse(utf8);
        if (!reply.isSuccess())
            return refused(reply.code(), reply.msg());
        for (int i = 0; i < reply.rowCount(1); ++i) {
            std::optional<QStringList> cells = statsRowCells(reply.rowText(1, i), tags);
            if (!cells)
                return shortRow(i);
            if (tab == StatsRider)
                procAvDistance(*cells);
            model.appendRow(QList<QVariant>(cells->begin(), cells->end()));
        }
    }
    return StatsRead::Complete;
}

} // namespace kv::settlement

#include "settlement/stats/statsload.h"

#include "channel/reply.h"
#include "foundation/replies/pagecells.h"
#include "foundation/text/params.h"
#include "settlement/ledger/ledger.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"

namespace kv::settlement {

StatsRead readStatsPages(session::ServerCalls &calls, const QString &proc, const char *gridName,
                         const QList<QByteArray> &pages, StatsModel &model)
{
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
    for (const QByteArray &utf8 : pages) {
        PageCells page;
        if (model.readPage(utf8, page)) {
            if (page.code != QLatin1String("1"))
                return refused(page.code, page.msg);
            const int kept = model.keepPage(std::move(page));
            const PageCells &cells = model.page(kept);
            for (int i = 0; i < cells.rowCount(0); ++i) {
                // The empty piece after a closing separator is no value.
                int count = cells.valueCount(0, i);
                if (count >= 2 && cells.value(0, i, count - 1).isEmpty())
                    --count;
                if (!model.reachesEveryTag(count))
                    return shortRow(i);
                model.addRow(kept, i);
            }
            continue;
        }
        // A page the one-pass reader does not take on: read whole.
        const ServerReply reply = ServerReply::parse(utf8);
        if (!reply.isSuccess())
            return refused(reply.code(), reply.msg());
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QString text = reply.rowText(1, i);
            QStringList values = splitRowText(text);
            // Every value is followed by the separator: the piece after the last one is no value.
            if (text.endsWith(kParamSep) && !values.isEmpty())
                values.removeLast();
            if (!model.reachesEveryTag(int(values.size())))
                return shortRow(i);
            model.addPlainRow(std::move(values));
        }
    }
    return StatsRead::Complete;
}

} // namespace kv::settlement

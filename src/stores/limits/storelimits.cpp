// The restriction list of a branch.

#include "stores/limits/storelimits.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::stores {

namespace {

// A count as the server gives it, a decimal rounded; "nan", "inf" and a count beyond int read as 0, never
// as a wrapped count.
int wholeOr0(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const double rounded = std::round(v);
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return 0;
    return int(rounded);
}

} // namespace

QList<LimitRow> loadLimitRows(StoreCalls &calls, const QString &brCode)
{
    QList<LimitRow> rows;
    if (brCode.isEmpty())
        return rows;
    const auto params = joinParams({brCode});
    if (!params)
        return rows;
    const QList<QByteArray> pages = calls.pages(kLimitListProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        calls.log(kLimitListProc + QStringLiteral(" ERR[NO RESULT]"));
        // The page has emptied its lists: without a word a lost reply would read as a branch without
        // warned or restricted riders.
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return rows;
    }
    readPages(
        calls, kLimitListProc, pages,
        [&rows](const ServerReply &reply) {
            for (int r = 0; r < reply.rowCount(1); ++r) {
                LimitRow l;
                l.wkCode = reply.rowValue(1, r, 0);
                l.stCode = reply.rowValue(1, r, 1);
                l.state = reply.rowValue(1, r, 2);
                l.warnCount = wholeOr0(reply.rowValue(1, r, 3));
                l.restrictCount = wholeOr0(reply.rowValue(1, r, 4));
                l.groupName = reply.rowValue(1, r, 6);
                l.wkName = reply.rowValue(1, r, 7);
                l.stName = reply.rowValue(1, r, 8);
                rows.append(l);
            }
        },
        true);
    // The list is shown by store name.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LimitRow &a, const LimitRow &b) { return a.stName.localeAwareCompare(b.stName) < 0; });
    return rows;
}

QList<int> limitRowsOfStore(const QList<LimitRow> &rows, const QString &stCode)
{
    QList<int> out;
    const bool all = stCode.isEmpty() || stCode == QLatin1String("0");
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (all || rows.at(i).stCode == stCode)
            out.append(int(i));
    return out;
}

bool canClearLimit(const QString &state)
{
    return state == QLatin1String("1") || state == QLatin1String("2");
}

kv::Outcome clearLimit(StoreCalls &calls, const QString &userId, const LimitRow &row)
{
    if (row.wkCode.isEmpty() || row.stCode.isEmpty())
        return kv::Outcome::notSent(QStringLiteral("no rider or store code"));
    const int current = row.state.toInt();
    return kv::session::saveWorkLimit(calls, userId, row.wkCode, row.stCode, current, 0, QString());
}

} // namespace kv::stores

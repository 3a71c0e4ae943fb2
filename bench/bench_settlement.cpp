// The settlement screens' loads beside what they cannot avoid, measured in the same run and checked:
// - 20,000 ledger rows fetched in five seven-day windows (one page each) into the ledger grid's model
//   behind its filter, against a bare parse of the same pages (the JSON and splitting every row into its
//   values): at most 3 times the bare parse, every row shown;
// - 5,000 rows of the store tab of the statistics with their footers, against the bare parse of the
//   same page: at most 3 times, every row shown and the footers right.
// The screens keep their models and a search replaces the rows of the one before, so each grid's model
// lives through all runs, is filled once before the timing, and every timed load clears the rows of the
// previous load as a repeated search does: freeing them is part of the load, as freeing its values is
// part of the bare parse. The paths are interleaved so that a busy machine slows them alike; the fastest
// run of each counts. The program fails when a result is wrong or a ratio is over its limit.

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "settlement/frm_calculate.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace kv::settlement;

const QChar kSep(0x2502);
constexpr int kLedgerRows = 20000;
constexpr int kWindows = 5;
constexpr int kStoreRows = 5000;

QString page(const QStringList &rows)
{
    QJsonArray arr;
    for (const QString &r : rows)
        arr.append(r);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                                                       {QStringLiteral("OUT_MSG"), QString()},
                                                       {QStringLiteral("OUT_ROW1"), arr}})
                                 .toJson(QJsonDocument::Compact));
}

QString ledgerRowText(int n)
{
    const QStringList v = {QString::number(100000 + n),
                           QStringLiteral("2026-03-%1 10:%2:00")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 60, 2, 10, QLatin1Char('0')),
                           n % 3 ? QStringLiteral("배달대행료") : QStringLiteral("머니송금"),
                           QStringLiteral("배달대행료 정산 %1").arg(n % 97),
                           QString::number((n % 7 - 3) * 1000),
                           QString::number(500000 + n),
                           QString::number(n % 100),
                           QStringLiteral("D2603%1").arg(n, 6, 10, QLatin1Char('0')),
                           n % 3 ? QStringLiteral("3001") : QStringLiteral("1005"),
                           QString::number(1 + n % 4),
                           QStringLiteral("S%1").arg(n % 400, 6, 10, QLatin1Char('0')),
                           QStringLiteral("가맹점%1").arg(n % 400)};
    return v.join(kSep) + kSep;
}

QString storeRowText(int n)
{
    QStringList v(28, QStringLiteral("0"));
    v[0] = QStringLiteral("가맹점%1").arg(n);
    for (int i = 1; i <= 25; ++i)
        v[i] = QString::number((n * 7 + i * 13) % 1000);
    v[21] = QStringLiteral("S%1").arg(n, 6, 10, QLatin1Char('0'));
    v[23] = QString::number(n % 3);
    v[26] = v[21];
    v[27] = QStringLiteral("123-45-%1").arg(n, 5, 10, QLatin1Char('0'));
    return v.join(kSep) + kSep;
}

class PagesCalls : public kv::session::ServerCalls
{
public:
    QList<QStringList> windows;
    int next = 0;
    QString call(const QString &, const QString &, const QString &, int) override { return {}; }
    QStringList callPages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return windows.value(next++);
    }
    int showMsg(const QString &, const QString &) override { return 0; }
    void log(const QString &) override {}
};

int bareParse(const QStringList &pages)
{
    int values = 0;
    for (const QString &p : pages) {
        const kv::ServerReply reply = kv::ServerReply::parse(p);
        for (int r = 0; r < reply.rowCount(1); ++r)
            values += int(reply.rowColumns(1, r).size());
    }
    return values;
}

qint64 timedNs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed();
}

bool check(const char *name, qint64 bare, qint64 path, double limit, bool right)
{
    const double ratio = double(path) / double(bare);
    std::printf("%-44s bare parse %8.2f ms, load %8.2f ms, ratio %.2f (limit %.1f), result %s\n", name, bare / 1e6,
                path / 1e6, ratio, limit, right ? "right" : "WRONG");
    return right && ratio <= limit;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    USER_INFO.UserAuthGrade = 1;

    QList<QStringList> windows;
    QStringList allLedger;
    for (int w = 0; w < kWindows; ++w) {
        QStringList rows;
        for (int n = w * kLedgerRows / kWindows; n < (w + 1) * kLedgerRows / kWindows; ++n)
            rows << ledgerRowText(n);
        windows << QStringList{page(rows)};
        allLedger << windows.last();
    }
    QStringList storeRows;
    for (int n = 0; n < kStoreRows; ++n)
        storeRows << storeRowText(n);
    const QStringList storePage{page(storeRows)};

    LedgerFilter every;
    every.detailCodes = {QStringLiteral("3001"), QStringLiteral("1005")};
    qint64 bestBareLedger = LLONG_MAX, bestLedger = LLONG_MAX, bestBareStore = LLONG_MAX, bestStore = LLONG_MAX;
    int shownLedger = 0, shownStore = 0;
    QString storeCount;

    kv::TextRowModel ledgerModel{QList<kv::GridColumn>(LedgerColumnCount)};
    LedgerFilterModel ledgerFilter;
    ledgerFilter.setSourceModel(&ledgerModel);
    // The ledger search as the screen runs it: empty the grid, the windows' rows in, sorted, filtered.
    const auto loadLedger = [&] {
        PagesCalls calls;
        calls.windows = windows;
        const QDate from(2026, 3, 1);
        ledgerModel.clearRows();
        ledgerModel.beginBulk();
        LedgerProgress progress;
        progress.row = [&ledgerModel](LedgerRow &row) { ledgerModel.appendRow(takeCells(row)); };
        fetchLedger(calls, ledgerWindows(from, from.addDays(34)), 5000, QStringLiteral("B1"), from, from.addDays(34),
                    true, progress);
        ledgerModel.sortRows(LedgerSeq, true);
        ledgerModel.endBulk();
        ledgerFilter.setLedgerFilter(every);
        shownLedger = ledgerFilter.rowCount();
    };

    const QList<int> tags = statsTags(StatsStore);
    kv::TextRowModel storeModel{QList<kv::GridColumn>(tags.size())};
    // The store tab's search: the grid emptied, the page's rows in, the footers over them.
    const auto loadStore = [&] {
        QList<QStringList> rows;
        storeModel.clearRows();
        storeModel.beginBulk();
        const kv::ServerReply reply = kv::ServerReply::parse(storePage.first());
        rows.reserve(reply.rowCount(1));
        for (int i = 0; i < reply.rowCount(1); ++i) {
            std::optional<QStringList> cells = statsRowCells(reply.rowText(1, i), tags);
            if (!cells)
                break;
            storeModel.appendRow(QList<QVariant>(cells->begin(), cells->end()));
            rows << std::move(*cells);
        }
        storeModel.endBulk();
        const QStringList footers = statsFooters(StatsStore, rows);
        shownStore = storeModel.rowCount();
        storeCount = footers.value(0);
    };
    loadLedger();
    loadStore();

    for (int run = 0; run < 7; ++run) {
        int values = 0;
        bestBareLedger = std::min(bestBareLedger, timedNs([&] { values = bareParse(allLedger); }));
        bestLedger = std::min(bestLedger, timedNs(loadLedger));
        bestBareStore = std::min(bestBareStore, timedNs([&] { values = bareParse(storePage); }));
        bestStore = std::min(bestStore, timedNs(loadStore));
        Q_UNUSED(values);
    }
    std::printf("rows: ledger %d in %d windows, store tab %d\n", kLedgerRows, kWindows, kStoreRows);
    const bool ledgerOk =
        check("ledger, 5 windows into the filtered model", bestBareLedger, bestLedger, 3.0, shownLedger == kLedgerRows);
    const bool storeOk = check("store tab with its footers", bestBareStore, bestStore, 3.0,
                               shownStore == kStoreRows && storeCount == QStringLiteral("전체: 5,000"));
    return ledgerOk && storeOk ? 0 : 1;
}

// The board's counters and elapsed times beside what they cannot avoid, measured in the same run and
// checked:
//  1. a completed reload of 20,000 orders with the payment summary, the status sums, the store counters
//     and the completed rows' stage times, against a bare parse of the same pages (JSON and splitting
//     the rows): at most 2.5 times; a second reload of the same pages leaves every count as it was;
//  2. the elapsed-time pass over 5,000 live rows with the grid's filter model attached: at most 3 ms.
// The Google Benchmark table comes first; the checks after it interleave the paths they compare, print
// the figures and fail the program when a result is wrong or a figure is over its limit.

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "orders/board/boardcounters.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderrecords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kv::orders;

// Ends each value of a row in rowText; bareParse splits rows on the same character.
const QChar kSep(0x2502);
constexpr int kLive = 5000;
constexpr int kComp = 20000;

// Pads to two digits, so 7 becomes "07" and the stamps in rowText keep a fixed width.
QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A delivery-order row as the server sends it, with its stage times filled.
QString rowText(int n, const QString &status, const QString &stamp)
{
    QStringList v;
    v.reserve(kA1RowValues);
    // Every cell gets text first, so a row has a realistic length; the assignments below then
    // overwrite the cells that matter here. Any cell not named below keeps this filler.
    for (int i = 0; i < kA1RowValues; ++i)
        v << (i % 7 == 3 ? QStringLiteral("메모 %1 내용").arg(n * 7 + i) : QString::number(n * 131 + i * 17));
    const QString day = QStringLiteral("2026-01-02 ");
    // The number is derived from n alone, so a reload sends the same orders again, and live (0 to
    // 4999) and completed (5000 to 24999) rows never share one.
    v[0] = QStringLiteral("2026010200%1").arg(n, 6, 10, QLatin1Char('0'));
    v[2] = QStringLiteral("0");
    v[3] = QString::number(n % 1000);
    v[5] = status;
    // The stage times of one row share the minute n % 60 and rise in the order 6, 51, 50, 105, 8,
    // 10. For n = 5 they are 08:05:00, 08:05:30, 09:05:10, 09:05:20 (status 4002 only), 09:05:50
    // and 10:05:00 (statuses starting with 4 only).
    v[6] = day + QStringLiteral("08:%1:00").arg(two(n % 60));
    v[51] = day + QStringLiteral("08:%1:30").arg(two(n % 60));
    v[50] = day + QStringLiteral("09:%1:10").arg(two(n % 60));
    v[8] = day + QStringLiteral("09:%1:50").arg(two(n % 60));
    v[10] = status.startsWith(QLatin1Char('4')) ? day + QStringLiteral("10:%1:00").arg(two(n % 60)) : QString();
    v[105] = status == QLatin1String("4002") ? day + QStringLiteral("09:%1:20").arg(two(n % 60)) : QString();
    // Times the rows do not carry are empty, as the server sends them.
    v[7] = v[9] = v[67] = v[107] = QString();
    v[11] = QStringLiteral("010%1").arg(n % 100000000, 8, 10, QLatin1Char('0'));
    v[13] = QStringLiteral("서울 강남구 역삼동 %1-%2 상가 %3호").arg(n % 900).arg(n % 37).arg(n % 300);
    // The three codes take turns by n % 3, while cell 90 is "2" on every seventh row. As 3 and 7
    // share no factor, each code meets both values; "1001" with "2" comes once in 21 rows, for
    // example at n = 5019.
    v[20] = QLatin1String(n % 3 == 0 ? "1001" : n % 3 == 1 ? "1002" : "1003");
    // The remainder is taken before the multiplication, so amounts run from 10000 to 14900; n = 57
    // gives 10700.
    v[21] = QString::number(10000 + n % 50 * 100);
    v[24] = QStringLiteral("배송원%1").arg(n % 200);
    v[29] = QStringLiteral("01");
    v[32] = QStringLiteral("N");
    v[33] = QStringLiteral("S%1").arg(n % 150);
    v[34] = QStringLiteral("가게 %1호점").arg(n % 150);
    v[35] = QStringLiteral("D1");
    v[38] = QString::number(10 + n % 20);
    v[43] = QStringLiteral("B1");
    v[47] = QStringLiteral("B1");
    v[49] = QStringLiteral("09%1").arg(two(n % 60));
    v[65] = QStringLiteral("H1");
    v[68] = QLatin1String(n % 2 ? "Y" : "N");
    v[71] = QStringLiteral("W%1").arg(n % 200);
    v[79] = QStringLiteral("N");
    v[87] = stamp;
    v[90] = QLatin1String(n % 7 == 0 ? "2" : "1");
    QString t;
    // The separator follows the last value too, so splitting a row gives one empty piece more than
    // kA1RowValues.
    for (const QString &s : std::as_const(v))
        t += s + kSep;
    return t;
}

// Wraps the rows in a successful reply, each row one string of OUT_ROW1. An empty list still gives
// a well-formed reply with an empty array.
QString pageOf(const QStringList &rows)
{
    QJsonArray arr;
    for (const QString &r : rows)
        arr.append(r);
    const QJsonObject o{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                        {QStringLiteral("OUT_MSG"), QString()},
                        {QStringLiteral("OUT_VAL"), QStringLiteral("S")},
                        {QStringLiteral("OUT_ROW1"), arr}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QStringList pages(int first, int count, const std::function<QString(int)> &status)
{
    QStringList out, rows;
    for (int n = first; n < first + count; ++n) {
        rows << rowText(n, status(n), QStringLiteral("1"));
        // Pages are cut at 2500 rows: the 5,000 live orders make two, the 20,000 completed ones
        // eight.
        if (rows.size() == 2500) {
            out << pageOf(rows);
            rows.clear();
        }
    }
    // Adds the last, shorter page. A count that is a multiple of 2500 leaves nothing over, and a
    // count of 0 still yields one empty page.
    if (!rows.isEmpty() || out.isEmpty())
        out << pageOf(rows);
    return out;
}

const QStringList &compPages()
{
    // Numbering starts at kLive to stay clear of the live orders. Multiples of 5 become "4002",
    // which makes 4,000 of them against 16,000 of "4001"; completedReload checks this split.
    static const QStringList p = pages(kLive, kComp, [](int n) { return QLatin1String(n % 5 ? "4001" : "4002"); });
    return p;
}

const QStringList &livePages()
{
    static const char *const statuses[] = {"1001", "2001", "3001", "3003", "1002"};
    static const QStringList p = pages(0, kLive, [](int n) { return QLatin1String(statuses[n % 5]); });
    return p;
}

// Returns the number of pieces split off, so that the caller has a result to hand to DoNotOptimize
// and the work cannot be dropped.
int bareParse(const QStringList &pageTexts)
{
    int values = 0;
    for (const QString &page : pageTexts) {
        const kv::ServerReply reply = kv::ServerReply::parse(page, true);
        for (int r = 0; r < reply.rowCount(1); ++r)
            values += int(reply.rowText(1, r).split(kSep).size());
    }
    return values;
}

// A fixed 10:30 on the day of the rows' stamps. With it the minutes that elapsedPass expects do
// not depend on when the program runs.
const qint64 kNowMs = QDateTime(QDate(2026, 1, 2), QTime(10, 30), Qt::UTC).toMSecsSinceEpoch();

// Puts the process-wide user and settings records into a known state. The reset must come first,
// or it would undo the assignments; the codes "B1" and "H1" are the ones rowText writes into the
// rows.
void session()
{
    kv::resetGlobals();
    USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
    USER_INFO.BR = QStringLiteral("B1");
    USER_INFO.HD = QStringLiteral("H1");
    USER_INFO.DATA_STATUS = QStringLiteral("1");
    USER_SET.ORDER_TIME_VIEW = QStringLiteral("0000");
    USER_SET.COOK_VIEW_TYPE = QStringLiteral("1");
    gsl_SelBrCode = QStringList{QStringLiteral("B1")};
    gi_SelBrCount = 2;
}

// A board without its window: two models sharing one set of counters, a filter on each, and the
// applier that feeds them. The members are declared in order of dependence, because the models
// hold the address of counters and the applier holds those of the models; destruction then runs
// the other way round. Building one resets the global records through session().
struct Board
{
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    DeliveryOrderModel comp{DeliveryOrderModel::Grid::Completed, &counters};
    QSortFilterProxyModel liveFilter, compFilter;
    DeliveryApplier applier{&live, &comp};
    Board()
    {
        session();
        liveFilter.setSourceModel(&live);
        compFilter.setSourceModel(&comp);
        live.setClock([] { return kNowMs; });
        comp.setClock([] { return kNowMs; });
        applier.setClock([] { return kNowMs; });
    }
    // Takes pages the whole way into a grid within the call: build the batch, queue it, apply it.
    // The parsing is therefore part of any time measured around it, and the batch is moved out and
    // not used afterwards.
    void apply(bool completed, const QStringList &pageTexts)
    {
        BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, QString(), pageTexts);
        applier.enqueue(std::move(*b.batch));
        applier.applyNext();
    }
    // What the board does after a completed batch: the texts of its labels and footer.
    QString showCounts()
    {
        // The recount comes before the texts, which are built from the counters.
        proc_RecountStatusCalls(live, comp);
        // All nine texts are built, so their cost is measured, though only the first goes into the
        // result.
        const std::array<QString, 9> labels = counterLabelTexts(callSums(counters), true);
        return labels[0] + QLatin1Char(' ') + paymentSummaryText(counters);
    }
};

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

void BM_BareParseCompletedPages(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(compPages()));
}
BENCHMARK(BM_BareParseCompletedPages)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CompletedReloadWithCounts(benchmark::State &state)
{
    // The board is built outside the timed loop. The first iteration fills an empty grid, the
    // other two load the same orders over it.
    Board b;
    for (auto _ : state) {
        b.apply(true, compPages());
        benchmark::DoNotOptimize(b.showCounts());
    }
}
BENCHMARK(BM_CompletedReloadWithCounts)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ElapsedPass5000(benchmark::State &state)
{
    Board b;
    b.apply(false, livePages());
    qint64 now = kNowMs;
    for (auto _ : state) {
        // Moving the clock a minute gives each pass new values to write; with a fixed time the
        // later passes would find the same minutes again.
        now += 60 * 1000;
        b.live.recomputeElapsed(now, false);
    }
}
BENCHMARK(BM_ElapsedPass5000)->Iterations(50)->Unit(benchmark::kMicrosecond);

// Collects the outcome of the checks. A failure is printed and the run goes on, so one run shows
// them all; ok never returns to true.
struct Verdict
{
    bool ok = true;
    void check(bool within, const char *what)
    {
        if (!within) {
            std::printf("  OVER OR WRONG: %s\n", what);
            ok = false;
        }
    }
};

void completedReload(Verdict &v)
{
    const QStringList &p = compPages();
    bareParse(p); // warm-up
    Board b;
    // The first load is not timed, so every measured round is a reload over a full grid; its texts
    // are the reference for the later ones.
    b.apply(true, p);
    const QString first = b.showCounts();
    qint64 bare = 0, reload = 0;
    const int runs = 5;
    QString shown;
    for (int i = 0; i < runs; ++i) {
        bare += timedNs([&] { benchmark::DoNotOptimize(bareParse(p)); });
        reload += timedNs([&] {
            b.apply(true, p);
            shown = b.showCounts();
        });
    }
    // Both sums cover the same number of rounds, so their quotient equals the ratio of the means.
    const double ratio = double(reload) / double(bare);
    std::printf("2. completed reload of %d orders with the payment summary and counters: %.1f ms, bare parse "
                "%.1f ms; ratio %.2f (limit 2.50)\n   shown after %d reloads: %s\n",
                kComp, double(reload) / runs / 1e6, double(bare) / runs / 1e6, ratio, runs + 1, qPrintable(shown));

    // The expected counts from the rows themselves.
    BoardCounters expect;
    int done = 0, cancelled = 0;
    for (int r = 0; r < b.comp.rowCount(); ++r) {
        const TA1ORDER &o = *b.comp.orderAt(r);
        if (o.ORD_STATUS_CD() == QLatin1String("4002")) {
            ++cancelled;
            continue;
        }
        ++done;
        // Slot 3 takes "1001" with goods type "2", slot 0 the other "1001" rows, slot 1 "1002" and
        // slot 2 everything else. The goods type matters under "1001" only: "1002" with "2" still
        // lands in slot 1.
        const size_t k = o.PAY_TYPE_CD() == QLatin1String("1001")
                             ? (o.CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2") ? 3 : 0)
                         : o.PAY_TYPE_CD() == QLatin1String("1002") ? 1
                                                                    : 2;
        expect.FI_AMT_SUM[k] += o.PAY_AMT;
        ++expect.FI_AMT_CNT[k];
    }
    // Six loads of the same pages must leave 20,000 rows, 16,000 done and 4,000 cancelled; rows
    // added instead of replaced would show here.
    v.check(b.comp.rowCount() == kComp && done == kComp * 4 / 5 && cancelled == kComp / 5,
            "the completed grid does not hold every order");
    v.check(b.counters.count(QStringLiteral("4001")) == done && b.counters.count(QStringLiteral("4002")) == cancelled,
            "the status sums do not match the rows");
    v.check(shown == first, "a reload changed the counts");
    v.check(paymentSummaryText(b.counters) == paymentSummaryText(expect), "the payment summary does not match");
    const QString end = b.comp.cellValue(0, ColId::END_DATE).toString();
    v.check(!end.isEmpty() && end.contains(QStringLiteral("분")), "a completed row has no stage time");
    v.check(ratio <= 2.5, "completed reload");
}

void elapsedPass(Verdict &v)
{
    Board b;
    b.apply(false, livePages());
    v.check(b.live.rowCount() == kLive, "the live grid does not hold 5,000 orders");
    int changes = 0;
    // Connected after the load, so only the passes count, and on the filter rather than the model,
    // so the signal must have come through it.
    QObject::connect(&b.liveFilter, &QAbstractItemModel::dataChanged, &b.liveFilter, [&changes] { ++changes; });
    std::vector<double> runs;
    qint64 now = kNowMs;
    for (int i = 0; i < 60; ++i) {
        now += 60 * 1000; // every pass ages the rows by a minute
        runs.push_back(double(timedNs([&] { b.live.recomputeElapsed(now, false); })) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    // With 60 runs this is element 30 of the sorted times, the upper of the two middle ones. Using
    // the median keeps a single interrupted pass from failing the check.
    const double median = runs[runs.size() / 2];
    std::printf("3. elapsed-time pass over %d live rows: median %.2f ms, slowest %.2f ms (limit 3.00); %d change "
                "signals for %d passes\n",
                kLive, median, runs.back(), changes, int(runs.size()));
    // Row 0 was ordered at 08:00 and requested at 08:00:30; 60 passes later it is 11:30.
    v.check(b.live.cellValue(0, ColId::ADD_TIME_ALL) == QVariant(210), "the minutes since the order are wrong");
    v.check(b.live.cellValue(0, ColId::READY_TIME) == QVariant(200), "the ready time is wrong");
    // One signal per pass means 60 in all; a signal for each row would be up to 5,000 per pass.
    v.check(changes == int(runs.size()), "a pass did not signal once");
    v.check(median <= 3.0, "elapsed-time pass");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, so whatever is left counts as unrecognized and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Verdict v;
    // Each check builds its own Board, and the second runs even if the first failed.
    completedReload(v);
    elapsedPass(v);
    if (!v.ok)
        std::printf("FAILED\n");
    return v.ok ? 0 : 1;
}

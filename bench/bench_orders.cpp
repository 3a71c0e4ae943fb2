// The order board's cost beside what it cannot avoid, each measured in the same run and checked:
//  1. a full live load of 5,000 orders (two pages, about 7 MB) into empty models with an attached filter
//     model, against simdjson's own parse of the same pages: at most 4 times; and the same load at 1, 4 and
//     16 times that board (5,000, 20,000 and 80,000 live orders, in pages of 2,500 as the server sends
//     them), whose cost per order at 16 times stays within 1.3 times its cost at 1 time (the ratio to
//     simdjson's parse printed at each size); beside it the load's two halves (the pages read into records
//     on two threads, the apply on the calling one) and its floor (see floorLoad), printed, not checked;
//  2. an incremental batch of 200 changed rows into models holding 5,000 live and 20,000 completed
//     orders, against the least any apply pays (see floorApply) on a board of the same size: at most 2 times,
//     and no model reset; an empty batch costs the same on a board of 1,000 and of 25,000 orders (within
//     20 %). Both are printed beside simdjson's parse of those 200 rows alone, which they cannot match: the
//     floor alone fetches and writes the records the batch changes, memory the parse never touches. The
//     floor's result is checked, and the same floor run again at once over the same rows, the board's
//     records then still in the cache, is printed too (how much of the floor is that fetching), and so is
//     the floor that also keeps each record's previous state first (the apply tells what changed by it);
//  3. the elapsed-time pass over 5,000 live rows is measured and checked by bench_board_counters;
//  4. memory: at most 4 KB per order with its previous state.
// The Google Benchmark table comes first; the checks after it interleave the paths they compare, so that
// a busy machine slows both alike (a ratio checked is the median of the runs' own ratios), print the
// figures and fail the program when a result is wrong or a figure is over its limit.

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderrecords.h"
#include "platform/memory.h"
#include "received.h"
#include "scale.h"
#include "simdjson_baseline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kv::orders;

const QChar kSep(0x2502);
constexpr int kLive = 5000;
constexpr int kComp = 20000;
constexpr int kChanged = 200;

const char *const kLiveStatuses[] = {"1001", "1001", "3001", "3003", "3003", "1002", "2001", "3001", "3003", "1001"};

// A delivery-order row as the server sends it: 123 values, each followed by the separator.
QString rowText(int n, const QString &status, const QString &stamp)
{
    QStringList v;
    v.reserve(kA1RowValues);
    for (int i = 0; i < kA1RowValues; ++i) {
        if (i % 7 == 3)
            v << QStringLiteral("메모 %1 내용").arg(n * 7 + i);
        else
            v << QString::number(n * 131 + i * 17);
    }
    v[0] = QStringLiteral("2026010200%1").arg(n, 6, 10, QLatin1Char('0'));
    v[2] = QStringLiteral("0");
    v[3] = QString::number(n % 1000);
    v[5] = status;
    v[6] = QStringLiteral("2026-01-02 09:%1:00").arg(n % 60, 2, 10, QLatin1Char('0'));
    v[10] = status.startsWith(QLatin1Char('4')) ? QStringLiteral("2026-01-02 10:00:00") : QString();
    v[11] = QStringLiteral("010%1").arg(n % 100000000, 8, 10, QLatin1Char('0'));
    v[13] = QStringLiteral("서울 강남구 역삼동 %1-%2 상가 %3호").arg(n % 900).arg(n % 37).arg(n % 300);
    v[20] = QStringLiteral("1");
    v[24] = QStringLiteral("배송원%1").arg(n % 200);
    v[29] = QStringLiteral("01");
    v[32] = QStringLiteral("N");
    v[33] = QStringLiteral("S%1").arg(n % 150);
    v[34] = QStringLiteral("가게 %1호점").arg(n % 150);
    v[35] = QStringLiteral("D1");
    v[43] = QStringLiteral("B1");
    v[47] = QStringLiteral("B1");
    v[65] = QStringLiteral("H1");
    v[71] = QStringLiteral("W%1").arg(n % 200);
    v[79] = QStringLiteral("N");
    v[87] = stamp;
    QString t;
    for (const QString &s : std::as_const(v))
        t += s + kSep;
    return t;
}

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

// `count` orders from `first`, in pages of at most 2,500 rows.
QStringList pages(int first, int count, const std::function<QString(int)> &status, const QString &stamp)
{
    QStringList out, rows;
    for (int n = first; n < first + count; ++n) {
        rows << rowText(n, status(n), stamp);
        if (rows.size() == 2500) {
            out << pageOf(rows);
            rows.clear();
        }
    }
    if (!rows.isEmpty() || out.isEmpty())
        out << pageOf(rows);
    return out;
}

QString liveStatus(int n)
{
    return QLatin1String(kLiveStatuses[n % 10]);
}

const QStringList &livePages()
{
    static const QStringList p = pages(0, kLive, liveStatus, QStringLiteral("20260102090000000"));
    return p;
}

const QList<QByteArray> &liveReceived()
{
    static const QList<QByteArray> r = bench::receivedPages(livePages());
    return r;
}

// What any reader of the pages pays at least: simdjson's own parse of their bytes.
long long bareParse(const std::vector<bench::PaddedPage> &pages)
{
    return bench::simdjsonParse(pages);
}

void session()
{
    kv::resetGlobals();
    USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
    USER_INFO.BR = QStringLiteral("B1");
    USER_INFO.HD = QStringLiteral("H1");
    USER_INFO.DATA_STATUS = QStringLiteral("1");
    gsl_SelBrCode = QStringList{QStringLiteral("B1")};
    gi_SelBrCount = 2;
}

// The board without its window: both models, the live grid's filter model and the applier.
struct Board
{
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    DeliveryOrderModel comp{DeliveryOrderModel::Grid::Completed, &counters};
    QSortFilterProxyModel liveFilter, compFilter;
    DeliveryApplier applier{&live, &comp};
    int resets = 0;
    Board()
    {
        session();
        liveFilter.setSourceModel(&live);
        compFilter.setSourceModel(&comp);
        QObject::connect(&live, &QAbstractItemModel::modelReset, &live, [this] { ++resets; });
        QObject::connect(&comp, &QAbstractItemModel::modelReset, &comp, [this] { ++resets; });
    }
    // The pages as the connection hands them to the loads: UTF-8, with the room after the text that the
    // channel's decoder leaves (the parser reads them in place).
    void apply(bool completed, const QString &stamp, const QList<QByteArray> &received)
    {
        BatchBuild b = buildA1BatchUtf8(QStringLiteral("CS01_01_V07"), completed, stamp, received);
        applier.enqueue(std::move(*b.batch));
        applier.applyNext();
    }
    void apply(bool completed, const QString &stamp, const QStringList &pageTexts)
    {
        apply(completed, stamp, bench::receivedPages(pageTexts));
    }
};

// A board of `live` live orders and `comp` completed ones (numbered after the live ones).
std::unique_ptr<Board> filledBoard(int live, int comp)
{
    auto b = std::make_unique<Board>();
    b->apply(false, QString(), live == kLive ? livePages() : pages(0, live, liveStatus, QStringLiteral("1")));
    if (comp > 0)
        b->apply(true, QString(),
                 pages(
                     kLive, comp, [](int n) { return QLatin1String(n % 5 ? "4001" : "4002"); }, QStringLiteral("1")));
    return b;
}

// What any way of applying changed rows to the board pays at least, with none of the board's rules: the
// page read into rows, each row read into the record the board holds (found by its number), and the view
// told of the row. keepPrevious: each record's previous state is kept first, as the apply keeps it to tell
// what a row changed. Returns how many rows it applied.
int floorApply(Board &b, const QList<QByteArray> &received, bool keepPrevious = false)
{
    BatchBuild built = buildA1BatchUtf8(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S"), received);
    if (!built.batch)
        return 0;
    const int last = b.live.columnCount() - 1;
    int applied = 0;
    for (const kv::PackedRow &row : std::as_const(built.batch->rows)) {
        const QByteArrayView number = row.value(0);
        const int r = b.live.rowOf(kv::KeyIndex::keyOf(number), number);
        if (r < 0)
            continue;
        TA1ORDER &rec = *b.live.orderAt(r);
        if (keepPrevious)
            proc_SnapA1Order(rec.OLD_ORDER, rec);
        proc_ReadA1Row(rec, row);
        emit b.live.dataChanged(b.live.index(r, 0), b.live.index(r, last));
        ++applied;
    }
    return applied;
}

// 200 changed rows of orders on the live grid: every 25th live order moves on a status.
QStringList changedPages(int round)
{
    const QString stamp = QStringLiteral("2026010210%1").arg(round, 7, 10, QLatin1Char('0'));
    QStringList rows;
    for (int k = 0; k < kChanged; ++k) {
        const int n = k * (kLive / kChanged) + 1; // statuses 1001 and 3001 in the cycle above
        rows << rowText(n, (round + k) % 2 ? QStringLiteral("3003") : QStringLiteral("3001"), stamp);
    }
    return {pageOf(rows)};
}

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

// Interleaved runs of a path and its baseline: their sums, and the median of the runs' own ratios (a busy
// machine slows a pair alike more often than a sum does).
struct Pairs
{
    qint64 path = 0, bare = 0;
    std::vector<double> ratios, paths, bares;
    void add(qint64 pathNs, qint64 bareNs)
    {
        path += pathNs;
        bare += bareNs;
        ratios.push_back(double(pathNs) / double(bareNs));
        paths.push_back(double(pathNs));
        bares.push_back(double(bareNs));
    }
    static double medianMs(std::vector<double> ns)
    {
        std::sort(ns.begin(), ns.end());
        return ns[ns.size() / 2] / 1e6;
    }
    double medianPathMs() const { return medianMs(paths); }
    double medianBareMs() const { return medianMs(bares); }
    double medianRatio()
    {
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 2];
    }
};

void BM_SimdjsonParseLivePages(benchmark::State &state)
{
    const std::vector<bench::PaddedPage> padded = bench::paddedPages(livePages());
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(padded));
}
BENCHMARK(BM_SimdjsonParseLivePages)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FullLiveLoad(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Board>();
        state.ResumeTiming();
        b->apply(false, QString(), liveReceived());
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullLiveLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IncrementalBatch200(benchmark::State &state)
{
    auto b = filledBoard(kLive, kComp);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QByteArray> p = bench::receivedPages(changedPages(++round));
        state.ResumeTiming();
        b->apply(false, QStringLiteral("S"), p);
    }
}
BENCHMARK(BM_IncrementalBatch200)->Iterations(20)->Unit(benchmark::kMicrosecond);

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

// What a full load cannot go below: every page read into the packed rows the board keeps, on the same two
// threads as the load, and every value of every row read once (its bytes looked at), with no record made.
// Returns the values read.
long long floorLoad(const QList<QByteArray> &received)
{
    std::atomic<long long> values{0}, sum{0};
    kv::PageRead visit;
    visit.rows = [&](qsizetype, const kv::PackedPage &page, qsizetype from, qsizetype to) {
        long long n = 0, s = 0;
        for (qsizetype r = from; r < to; ++r) {
            const kv::PackedRow &row = page.rows.at(r);
            const int count = row.count();
            for (int i = 0; i < count; ++i) {
                const QByteArrayView v = row.value(i);
                s += v.isEmpty() ? 0 : v.size() + v.front();
            }
            n += count;
        }
        values += n;
        sum += s;
    };
    std::vector<kv::PackedPage> read;
    std::vector<char> taken;
    kv::readPackedPagesInPlace(received, kSep, true, read, taken, visit);
    benchmark::DoNotOptimize(sum.load());
    return values.load();
}

void fullLoad(Verdict &v)
{
    const QStringList &p = livePages();
    const std::vector<bench::PaddedPage> padded = bench::paddedPages(p);
    qint64 bytes = 0;
    for (const QString &s : p)
        bytes += s.toUtf8().size();
    // The baseline must read every value: per page 4 keys and 3 texts, per row one text.
    v.check(bareParse(padded) == qint64(p.size()) * 7 + kLive, "simdjson's parse does not read every row");
    Pairs runs;
    int rows = 0;
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        const qint64 t = timedNs([&] { benchmark::DoNotOptimize(bareParse(padded)); });
        auto b = std::make_unique<Board>();
        runs.add(timedNs([&] { b->apply(false, QString(), liveReceived()); }), t);
        rows = b->liveFilter.rowCount();
    }
    // The load's two halves (the pages read into records on two threads, then the apply on this one) and its
    // floor, interleaved with the parse as above.
    Pairs readHalf, applyHalf, floorRuns, overFloor;
    long long floorValues = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 t = timedNs([&] { benchmark::DoNotOptimize(bareParse(padded)); });
        auto b = std::make_unique<Board>();
        BatchBuild built;
        const qint64 readNs =
            timedNs([&] { built = buildA1BatchUtf8(QStringLiteral("CS01_01_V07"), false, QString(), liveReceived()); });
        const qint64 applyNs = timedNs([&] {
            b->applier.enqueue(std::move(*built.batch));
            b->applier.applyNext();
        });
        const qint64 floorNs = timedNs([&] { floorValues = floorLoad(liveReceived()); });
        readHalf.add(readNs, t);
        applyHalf.add(applyNs, t);
        floorRuns.add(floorNs, t);
        overFloor.add(readNs + applyNs, floorNs);
    }
    const double ratio = runs.medianRatio();
    std::printf("1. full live load of %d orders (%d pages, %.1f MB of UTF-8): load %.1f ms, simdjson parse %.1f ms "
                "(means); median ratio %.2f (limit 4.00)\n",
                kLive, int(p.size()), double(bytes) / 1e6, double(runs.path) / count / 1e6,
                double(runs.bare) / count / 1e6, ratio);
    std::printf("   its halves: the pages read into records on two threads %.2f ms, the apply %.2f ms, the parse "
                "%.2f ms (medians); median ratios to the parse %.2f and %.2f\n",
                readHalf.medianPathMs(), applyHalf.medianPathMs(), readHalf.medianBareMs(), readHalf.medianRatio(),
                applyHalf.medianRatio());
    std::printf("   floor (the pages read into the packed rows the board keeps, on the same two threads, every value "
                "read once, no record made): %.2f ms (median); median ratio %.2f to the parse (not checked); the "
                "load's median ratio to the floor %.2f\n",
                floorRuns.medianPathMs(), floorRuns.medianRatio(), overFloor.medianRatio());
    v.check(floorValues == qint64(kLive) * (kA1RowValues + 1), "the floor did not read every value");
    v.check(rows == kLive, "the filter model does not show every live order");
    v.check(ratio <= 4.0, "full live load");
}

// The full live load at 1, 4 and 16 times the board of 5,000 orders: the best of a few loads into an empty
// board at each size (the board made and dropped outside the time), the sizes taking turns run after run so that
// a machine whose speed drifts meanwhile moves every size alike, with simdjson's parse of the same pages.
void fullLoadGrowth(Verdict &v)
{
    struct Size
    {
        int orders = 0;
        QList<QByteArray> received;
        double parse = 0, best = 1e300;
        int shown = 0;
    };
    std::vector<Size> sizes;
    for (const int scale : bench::kScales) {
        Size z;
        z.orders = kLive * scale;
        const QStringList texts =
            scale == 1 ? livePages() : pages(0, z.orders, liveStatus, QStringLiteral("20260102090000000"));
        z.received = scale == 1 ? liveReceived() : bench::receivedPages(texts);
        const std::vector<bench::PaddedPage> padded = bench::paddedPages(texts);
        z.parse = bench::bestSeconds([&] { benchmark::DoNotOptimize(bareParse(padded)); });
        sizes.push_back(std::move(z));
    }
    for (int run = 0; run <= 8; ++run)
        for (Size &z : sizes) {
            auto b = std::make_unique<Board>();
            const qint64 ns = timedNs([&] { b->apply(false, QString(), z.received); });
            if (run > 0) // the first run warms the allocator and the store list
                z.best = std::min(z.best, double(ns) / 1e9);
            z.shown = b->liveFilter.rowCount();
        }
    std::vector<bench::ScalePoint> points;
    std::printf("   the full live load at 1, 4 and 16 times (against simdjson's parse of the same pages), the sizes "
                "taking turns:\n");
    for (size_t k = 0; k < sizes.size(); ++k) {
        const Size &z = sizes[k];
        std::printf("   %2dx: %6d orders, load %.1f ms, simdjson parse %.1f ms, ratio %.2f\n", bench::kScales[k],
                    z.orders, z.best * 1e3, z.parse * 1e3, z.best / z.parse);
        v.check(z.shown == z.orders, "the filter model does not show every live order at a larger size");
        points.push_back({bench::kScales[k], z.orders, z.best});
    }
    v.check(bench::reportGrowth("the full live load", points), "the full live load does not grow linearly");
}

void incremental(Verdict &v)
{
    auto b = filledBoard(kLive, kComp);
    v.check(b->live.rowCount() == kLive && b->comp.rowCount() == kComp, "the board does not hold 5,000 + 20,000");
    // A board of the same size for the floor, so that the board measured keeps its own state.
    auto f = filledBoard(kLive, kComp);
    auto k = filledBoard(kLive, kComp); // and one for the floor that keeps the previous state
    const int resetsBefore = b->resets;
    Pairs pairs, floorPairs, warmPairs, overFloor, overKeeping;
    int floorRows = 0;
    const int runs = 81;
    for (int i = 1; i <= runs; ++i) {
        const QStringList p = changedPages(i);
        const QList<QByteArray> received = bench::receivedPages(p);
        const std::vector<bench::PaddedPage> padded = bench::paddedPages(p);
        if (i == 1)
            v.check(bareParse(padded) == 7 + kChanged, "simdjson's parse does not read every changed row");
        const qint64 t = timedNs([&] { benchmark::DoNotOptimize(bareParse(padded)); });
        const qint64 applyNs = timedNs([&] { b->apply(false, QStringLiteral("S"), received); });
        const qint64 floorNs = timedNs([&] { floorRows = floorApply(*f, received); });
        pairs.add(applyNs, t);
        floorPairs.add(floorNs, t);
        overFloor.add(applyNs, floorNs);
        v.check(floorRows == kChanged, "the floor did not apply every changed row");
        warmPairs.add(timedNs([&] { floorRows = floorApply(*f, received); }), t);
        v.check(floorRows == kChanged, "the floor with its records in the cache did not apply every changed row");
        overKeeping.add(applyNs, timedNs([&] { floorRows = floorApply(*k, received, true); }));
        v.check(floorRows == kChanged, "the floor keeping the previous state did not apply every changed row");
    }
    const double ratio = overFloor.medianRatio();
    std::printf("2. incremental batch of %d changed rows on %d + %d orders: apply %.3f ms, simdjson parse %.3f ms "
                "(means); median ratio %.2f (not checked), model resets %d\n",
                kChanged, kLive, kComp, double(pairs.path) / runs / 1e6, double(pairs.bare) / runs / 1e6,
                pairs.medianRatio(), b->resets - resetsBefore);
    std::printf("   floor (rows read, each read into the record held, the view told; no board rules): %.3f ms "
                "(mean); median ratio %.2f to the parse; the apply's median ratio to the floor %.2f (limit 2.00)\n",
                double(floorPairs.path) / runs / 1e6, floorPairs.medianRatio(), ratio);
    std::printf("   the same floor again at once, the records in the cache: %.3f ms (mean); median ratio %.2f\n",
                double(warmPairs.path) / runs / 1e6, warmPairs.medianRatio());
    std::printf("   the floor keeping each record's previous state first: %.3f ms (mean); the apply's median ratio "
                "to it %.2f (not checked)\n",
                double(overKeeping.bare) / runs / 1e6, overKeeping.medianRatio());
    const PA1Order last =
        b->live.orderAt(b->live.rowOf(QStringLiteral("2026010200%1").arg(1, 6, 10, QLatin1Char('0'))));
    v.check(last && last->ORD_STATUS_CD() == QLatin1String(runs % 2 ? "3003" : "3001"),
            "the changed row was not applied");
    const PA1Order floorLast = f->live.orderAt(f->live.rowOf(last ? last->ORD_NO() : QString()));
    v.check(floorLast && floorLast->ORD_STATUS_CD() == last->ORD_STATUS_CD(), "the floor did not read the rows");
    v.check(b->resets == resetsBefore, "an incremental batch reset a model");
    v.check(ratio <= 2.0, "incremental batch over its floor");

    // An empty batch: its cost must not grow with the board.
    auto small = filledBoard(1000, 0);
    const QList<QByteArray> empty = bench::receivedPages({pageOf({})});
    qint64 onSmall = 0, onBig = 0;
    const int emptyRuns = 2000;
    for (int i = 0; i < 200; ++i) {
        small->apply(false, QStringLiteral("S"), empty);
        b->apply(false, QStringLiteral("S"), empty);
    }
    // Medians of blocks of 100: robust against a busy machine's pauses.
    std::vector<double> s, g;
    for (int blk = 0; blk < emptyRuns / 100; ++blk) {
        qint64 a = 0, c = 0;
        for (int i = 0; i < 100; ++i) {
            a += timedNs([&] { small->apply(false, QStringLiteral("S"), empty); });
            c += timedNs([&] { b->apply(false, QStringLiteral("S"), empty); });
        }
        s.push_back(double(a) / 100);
        g.push_back(double(c) / 100);
        onSmall += a;
        onBig += c;
    }
    std::sort(s.begin(), s.end());
    std::sort(g.begin(), g.end());
    const double ms = s[s.size() / 2] / 1e3, mg = g[g.size() / 2] / 1e3;
    const double spread = mg / ms;
    std::printf("   empty batch: %.1f us on 1,000 orders, %.1f us on 25,000 (medians); ratio %.2f (limit 1.20)\n", ms,
                mg, spread);
    v.check(spread <= 1.2 && spread >= 1 / 1.2, "empty batch grows with the board");
}

void elapsedPass()
{
    std::printf("3. elapsed-time pass: measured and checked by bench_board_counters\n");
}

void memory(Verdict &v)
{
    // Every order once in a full load and once more in a batch that changes it, so that each record also
    // holds its previous state.
    const QStringList again = pages(
        0, kLive, [](int n) { return QLatin1String(n % 2 ? "3003" : "3001"); }, QStringLiteral("20260102100000000"));
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto b = std::make_unique<Board>();
    b->apply(false, QString(), livePages());
    b->apply(false, QStringLiteral("S"), again);
    malloc_trim(0);
    const size_t after = mallinfo2().uordblks;
    const double perOrder = double(after - before) / kLive;
    const PA1Order o = b->live.orderAt(0);
    std::printf("4. memory: %.0f bytes per order with its previous state (limit 4096); the record itself is %zu "
                "bytes (%zu of them its previous state, %zu its derived texts) before any text it holds\n",
                perOrder, sizeof(TA1ORDER), sizeof(TA1OLDORDER), sizeof(TA1DERIVED));
    v.check(b->live.rowCount() == kLive && o && !o->OLD_ORDER.ORD_STATUS_CD().isEmpty(),
            "the orders or their previous state are missing");
    v.check(perOrder <= 4096, "memory per order");
}

} // namespace

int main(int argc, char **argv)
{
    kv::platform::keepFreedMemory(); // as the program starts
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::printSimdjsonKernel();
    Verdict v;
    fullLoad(v);
    fullLoadGrowth(v);
    incremental(v);
    elapsedPass();
    memory(v);
    if (!v.ok)
        std::printf("FAILED\n");
    bench::printMachine(); // the machine again: how busy the other cores were during the run
    return v.ok ? 0 : 1;
}

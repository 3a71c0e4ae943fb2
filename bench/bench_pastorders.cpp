// The past-order window's delivery search beside what it cannot avoid, measured in the same run and
// checked: 20,000 past orders in the server's paged reply (page count 10,000, so two pages), loaded into
// the grid's model behind its filter, against a bare parse of the same pages (the JSON and splitting every
// row into its values). A search into the empty grid may cost at most twice the bare parse and must show
// every row. Also printed, not checked: keeping the split rows alone, and a search written over the rows
// of the one before (the window's later searches), which also drops the old rows.
// The same search is also measured at 1, 4 and 16 times that reply (20,000, 80,000 and 320,000 orders,
// in pages of 10,000 as the server sends them): its cost per order at 16 times stays within 1.3 times its
// cost at 1 time, and each size prints its ratio to the bare parse (the largest size holds about 2.5 GB at
// its peak: the reply's pages and one grid of 320,000 rows). simdjson's parse of the 20,000 orders
// is printed beside, with the kernel it chose on this machine.
// The Google Benchmark table comes first (its ratio counter is the same comparison); the check after it
// interleaves the paths, so that a busy machine slows them alike, takes the fastest run of each, prints
// the figures and fails the program when a result is wrong or the ratio is over its limit.

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "orders/grids/criteriafilter.h"
#include "orders/past/pastorders.h"
#include "platform/memory.h"
#include "scale.h"
#include "simdjson_baseline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace kv::orders;

const QChar kSep(0x2502);
constexpr int kRows = 20000;
constexpr int kPerPage = 10000;

const char *const kStatuses[] = {"4001", "4001", "4001", "4002", "4001", "4003", "4001", "1002"};
const char *const kPaths[] = {"1001", "1016", "1039", "1069"};

// A past delivery order as the server sends it: 122 values, each followed by the separator.
QString rowText(int n)
{
    QStringList v(122, QString());
    const int day = 1 + n % 28, minute = n % 60, hour = 10 + n % 12;
    const QString date = QStringLiteral("2026-02-%1 %2:%3:00")
                             .arg(day, 2, 10, QLatin1Char('0'))
                             .arg(hour, 2, 10, QLatin1Char('0'))
                             .arg(minute, 2, 10, QLatin1Char('0'));
    v[0] = QStringLiteral("P2602%1").arg(n, 7, 10, QLatin1Char('0'));
    v[1] = QString::number(n % 300);
    v[2] = QStringLiteral("0");
    v[3] = QString::number(n % 900);
    v[4] = n % 5 ? QStringLiteral("1001") : QStringLiteral("1005");
    v[5] = QLatin1String(kStatuses[n % 8]);
    v[6] = date;
    v[8] = date;
    v[9] = date;
    v[10] = date;
    v[11] = QStringLiteral("010%1").arg(n % 100000000, 8, 10, QLatin1Char('0'));
    v[12] = QString::number(n % 9);
    v[13] = QStringLiteral("서울특별시 강남구 역삼동");
    v[14] = QString::number(500 + n % 4000);
    v[15] = QStringLiteral("3500");
    v[16] = QString::number(10000 + n % 20000);
    v[17] = QStringLiteral("0");
    v[18] = QStringLiteral("0");
    v[19] = QString::number(1 + n % 3);
    v[20] = n % 2 ? QStringLiteral("1001") : QStringLiteral("1002");
    v[21] = QString::number(13500 + n % 20000);
    v[22] = QStringLiteral("0");
    v[23] = n % 2 ? QString() : QStringLiteral("11");
    v[24] = QStringLiteral("배송원%1").arg(n % 200);
    v[25] = QStringLiteral("0105555%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
    v[26] = QStringLiteral("문 앞에 놓아 주세요 %1").arg(n % 50);
    v[27] = QStringLiteral("수주가게 %1").arg(n % 40);
    v[28] = QStringLiteral("1");
    v[29] = QLatin1String(kPaths[n % 4]);
    v[30] = QStringLiteral("0212345678");
    v[31] = QStringLiteral("홍길동");
    v[32] = n % 13 ? QStringLiteral("N") : QStringLiteral("Y");
    v[33] = QStringLiteral("S%1").arg(n % 150);
    v[34] = QStringLiteral("가게 %1호점").arg(n % 150);
    v[35] = QStringLiteral("0001");
    v[36] = QStringLiteral("1");
    v[37] = QStringLiteral("%1-%2").arg(n % 900).arg(n % 37);
    v[38] = QStringLiteral("15");
    v[39] = QStringLiteral("치킨 1, 콜라 1");
    v[40] = v[20];
    v[43] = QStringLiteral("B1");
    v[44] = n % 3 ? QStringLiteral("래미안 %1동").arg(100 + n % 20) : QString();
    v[49] = QStringLiteral("%1").arg(hour * 100 + minute);
    v[50] = date;
    v[51] = date;
    v[57] = QStringLiteral("1");
    v[58] = QStringLiteral("300");
    v[66] = QStringLiteral("0");
    v[70] = n % 4 ? QString() : QStringLiteral("래미안");
    v[71] = QStringLiteral("W%1").arg(n % 200);
    v[73] = QStringLiteral("37.50%1").arg(n % 100);
    v[74] = QStringLiteral("127.03%1").arg(n % 100);
    v[76] = QStringLiteral("37.4979");
    v[77] = QStringLiteral("127.0276");
    v[88] = QStringLiteral("0311234567");
    v[90] = QString::number(1 + n % 2);
    v[93] = QStringLiteral("서울 강남구");
    v[95] = QStringLiteral("테헤란로");
    v[96] = QStringLiteral("역삼동");
    v[97] = QStringLiteral("123");
    v[98] = QStringLiteral("45");
    v[106] = QStringLiteral("01077776666");
    v[109] = QStringLiteral("1");
    v[110] = QStringLiteral("서울");
    v[111] = QStringLiteral("강남구");
    v[112] = QStringLiteral("역삼동");
    QString t;
    for (const QString &s : std::as_const(v))
        t += s + kSep;
    return t;
}

// The pages of a reply of `count` orders as the connection hands them over (UTF-8 bytes).
QList<QByteArray> pagesOf(int count)
{
    QList<QByteArray> out;
    for (int from = 0; from < count; from += kPerPage) {
        QJsonArray rows;
        for (int n = from; n < from + kPerPage && n < count; ++n)
            rows.append(rowText(n));
        out << QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                                         {QStringLiteral("OUT_MSG"), QString()},
                                         {QStringLiteral("OUT_ROW1"), rows}})
                   .toJson(QJsonDocument::Compact);
    }
    return out;
}

const QList<QByteArray> &replyPages()
{
    static const QList<QByteArray> pages = pagesOf(kRows);
    return pages;
}

// What any reader of the pages pays: the JSON parse and splitting every row into its values.
int bareParse(const QList<QByteArray> &pages)
{
    int values = 0;
    for (const QByteArray &page : pages) {
        const kv::ServerReply reply = kv::ServerReply::parse(page, true);
        for (int r = 0; r < reply.rowCount(1); ++r)
            values += int(reply.rowColumns(1, r).size());
    }
    return values;
}

PastRowContext context()
{
    PastRowContext ctx;
    ctx.now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    ctx.areaNames = kv::regionWords();
    ctx.o3Flag1 = QStringList{QStringLiteral("1016")};
    ctx.o3Flag2 = QStringList{QStringLiteral("1039"), QStringLiteral("1016")};
    ctx.payCaption = [](const QString &code) {
        return code == QLatin1String("1001")   ? QStringLiteral("현금")
               : code == QLatin1String("1002") ? QStringLiteral("카드")
                                               : QString();
    };
    return ctx;
}

// The window's grid without the window: the model and the filter it is shown through.
struct Grid
{
    TextRowModel model{pastDeliveryColumns()};
    GridFilterProxy filter;
    QSet<QString> stores; // the window asks the session's hashed store index
    Grid() { filter.setSourceModel(&model); }
    Grid(const QList<QByteArray> &pages, const PastRowContext &ctx) : Grid() { load(pages, ctx); }
    PastSearchResult load(const QList<QByteArray> &pages, const PastRowContext &ctx)
    {
        ctx.storePhones.clear(); // each search works its texts out afresh
        ctx.initials.clear();
        PastSearchResult r = loadPastDeliveryPages(pages, model, ctx, [this](const QString &st) {
            if (!stores.contains(st))
                stores.insert(st);
        });
        filter.apply();
        return r;
    }
};

qint64 timedNs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed();
}

void BM_BareParsePastPages(benchmark::State &state)
{
    const QList<QByteArray> &p = replyPages();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(p));
}
BENCHMARK(BM_BareParsePastPages)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PastSearchLoad(benchmark::State &state)
{
    const QList<QByteArray> &p = replyPages();
    const PastRowContext ctx = context();
    qint64 bare = 0, load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += timedNs([&] { benchmark::DoNotOptimize(bareParse(p)); });
        auto g = std::make_unique<Grid>();
        state.ResumeTiming();
        load += timedNs([&] { benchmark::DoNotOptimize(g->load(p, ctx)); });
        state.PauseTiming();
        state.counters["rows"] = g->filter.rowCount();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = double(load) / double(bare);
}
BENCHMARK(BM_PastSearchLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

// What keeping the split rows alone costs (a grid must keep its rows): the reference for the figures.
int keptParse(const QList<QByteArray> &pages, QList<QStringList> &kept)
{
    kept.clear();
    for (const QByteArray &page : pages) {
        const kv::ServerReply reply = kv::ServerReply::parse(page, true);
        for (int r = 0; r < reply.rowCount(1); ++r)
            kept.append(reply.rowColumns(1, r));
    }
    return int(kept.size());
}

bool check()
{
    const QList<QByteArray> &p = replyPages();
    const PastRowContext ctx = context();
    qint64 bytes = 0;
    for (const QByteArray &s : p)
        bytes += s.size();
    bareParse(p); // warm-up
    std::vector<double> bare, first, again, kept;
    int rows = 0, rowsAgain = 0, stores = 0;
    PastSearchOutcome outcome = PastSearchOutcome::NotRun, outcomeAgain = PastSearchOutcome::NotRun;
    const int runs = 9;
    Grid reused(p, ctx); // the window keeps one grid: a later search writes over the rows of the one before
    for (int i = 0; i < runs; ++i) {
        bare.push_back(double(timedNs([&] { benchmark::DoNotOptimize(bareParse(p)); })));
        auto g = std::make_unique<Grid>();
        first.push_back(double(timedNs([&] { outcome = g->load(p, ctx).outcome; })));
        rows = g->filter.rowCount();
        stores = int(g->stores.size());
        g.reset();
        again.push_back(double(timedNs([&] { outcomeAgain = reused.load(p, ctx).outcome; })));
        rowsAgain = reused.filter.rowCount();
        QList<QStringList> k;
        kept.push_back(double(timedNs([&] { benchmark::DoNotOptimize(keptParse(p, k)); })));
    }
    // The fastest run of each path: what the work itself costs, without the pauses a busy machine adds to
    // some runs (other builds share it).
    const auto fastest = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    const double ratio = fastest(first) / fastest(bare);
    std::printf("past delivery search of %d orders (%d pages, %.1f MB of UTF-8), fastest of %d runs:\n"
                "  bare parse %.1f ms; the split rows only kept %.1f ms (%.2f x)\n"
                "  search into the empty grid %.1f ms: ratio %.2f (limit 2.00); %d rows shown, %d stores met\n"
                "  search again over the previous rows %.1f ms (%.2f x); %d rows shown\n",
                kRows, int(p.size()), double(bytes) / 1e6, runs, fastest(bare) / 1e6, fastest(kept) / 1e6,
                fastest(kept) / fastest(bare), fastest(first) / 1e6, ratio, rows, stores, fastest(again) / 1e6,
                fastest(again) / fastest(bare), rowsAgain);
    std::vector<bench::PaddedPage> padded;
    for (const QByteArray &page : p)
        padded.emplace_back(page);
    const double simdjson = bench::bestSeconds([&] { benchmark::DoNotOptimize(bench::simdjsonParse(padded)); });
    std::printf("  simdjson's parse of the same pages %.1f ms (the bare parse is %.2f x that)\n", simdjson * 1e3,
                fastest(bare) / 1e9 / simdjson);
    bool ok = true;
    if (outcome != PastSearchOutcome::Loaded || outcomeAgain != PastSearchOutcome::Loaded || rows != kRows ||
        rowsAgain != kRows || stores != 150) {
        std::printf("  WRONG: the grid does not show every order\n");
        ok = false;
    }
    if (ratio > 2.0) {
        std::printf("  OVER: the search costs more than twice the bare parse\n");
        ok = false;
    }
    return ok;
}

// The search into an empty grid at 1, 4 and 16 times the reply: the fastest of a few runs at each size (the
// grid made and dropped outside the time), beside the fastest bare parse of the same pages.
bool growth()
{
    const PastRowContext ctx = context();
    std::vector<bench::ScalePoint> points;
    bool ok = true;
    std::printf("past delivery search at 1, 4 and 16 times (against the bare parse of the same pages):\n");
    for (const int scale : bench::kScales) {
        const int orders = kRows * scale;
        const QList<QByteArray> pages = scale == 1 ? replyPages() : pagesOf(orders);
        const int runs = 5;
        double bare = 1e300, load = 1e300;
        int rows = 0;
        for (int run = 0; run <= runs; ++run) { // run 0 warms the allocator and the caches
            const double b = double(timedNs([&] { benchmark::DoNotOptimize(bareParse(pages)); })) / 1e9;
            auto g = std::make_unique<Grid>();
            const double l = double(timedNs([&] { g->load(pages, ctx); })) / 1e9;
            rows = g->filter.rowCount();
            if (run > 0) {
                bare = std::min(bare, b);
                load = std::min(load, l);
            }
        }
        std::printf("  %2dx: %6d orders, search %.1f ms, bare parse %.1f ms, ratio %.2f\n", scale, orders, load * 1e3,
                    bare * 1e3, load / bare);
        if (rows != orders) {
            std::printf("  WRONG: the grid does not show every order at %dx\n", scale);
            ok = false;
        }
        points.push_back({scale, orders, load});
    }
    return bench::reportGrowth("the past delivery search", points) && ok;
}

} // namespace

int main(int argc, char **argv)
{
    kv::platform::keepFreedMemory(); // as the program starts
    QCoreApplication app(argc, argv);
    kv::resetGlobals();
    gs_Sep = QString(kSep);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSimdjsonKernel();
    bool ok = check();
    ok = growth() && ok;
    if (!ok)
        std::printf("FAILED\n");
    bench::printMachine(); // the machine again: how busy the other cores were during the run
    return ok ? 0 : 1;
}

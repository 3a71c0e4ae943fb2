// The rider list's merge beside what it cannot avoid, measured in the same run and checked:
//  1. a full answer of 2,000 riders ("CSDVRY" rows) merged into an empty rider table, against a bare parse
//     of the same pages (JSON and splitting the rows): at most 2 times; the counters kept by difference
//     must equal a recount;
//  2. an incremental answer of 50 changed riders costs the same on a table of 200 and of 2,000 riders
//     (medians of blocks, within 20 %).
// The Google Benchmark table comes first; the checks interleave the paths they compare, print the
// figures and fail the program when a result is wrong or a figure is over its limit.

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "orders/delivery/riderlist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kv::orders;

const QChar kSep(0x2502);
constexpr int kRiders = 2000;
constexpr int kSmall = 200;
constexpr int kChanged = 50;

QString riderText(int n, int round)
{
    static const char *const attends[] = {"0001", "0001", "0001", "0002", "0003"};
    QStringList v(30, QString());
    v[0] = QStringLiteral("W%1").arg(n, 5, 10, QLatin1Char('0'));
    v[1] = QStringLiteral("H1");
    v[2] = QStringLiteral("B%1").arg(n % 4);
    v[3] = QStringLiteral("S%1").arg(n % 150);
    v[4] = QLatin1String(attends[(n + round) % 5]);
    v[5] = QStringLiteral("1");
    v[6] = QString::number(10000 + n);
    v[9] = QString::number(37.5 + (n % 100) * 0.001 + round * 0.0001, 'f', 6);
    v[10] = QString::number(127.0 + (n % 100) * 0.001, 'f', 6);
    v[11] = QStringLiteral("배송원 %1").arg(n);
    v[12] = QStringLiteral("123-45-%1").arg(n, 5, 10, QLatin1Char('0'));
    v[14] = QStringLiteral("010%1").arg(n, 8, 10, QLatin1Char('0'));
    v[22] = QStringLiteral("0");
    v[23] = QStringLiteral("12.5");
    v[24] = QStringLiteral("Y");
    v[25] = QString::number((n + round) % 3);
    v[26] = QString::number((n + round) % 2);
    v[27] = QString::number(n % 7 + round);
    v[28] = QStringLiteral("Y");
    v[29] = QStringLiteral("12가%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
    QString t;
    for (const QString &s : std::as_const(v))
        t += s + kSep;
    return t;
}

QStringList pagesOf(int first, int count, int round)
{
    QJsonArray rows;
    for (int n = first; n < first + count; ++n)
        rows.append(riderText(n, round));
    const QJsonObject o{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                        {QStringLiteral("OUT_MSG"), QString()},
                        {QStringLiteral("OUT_VAL"), QString::number(round)},
                        {QStringLiteral("OUT_ROW1"), rows}};
    return {QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))};
}

int bareParse(const QStringList &pages)
{
    int values = 0;
    for (const QString &page : pages) {
        const kv::ServerReply reply = kv::ServerReply::parse(page, true);
        for (int r = 0; r < reply.rowCount(1); ++r)
            values += int(reply.rowText(1, r).split(kSep).size());
    }
    return values;
}

void emptyTable()
{
    MY_WORKER = TMyWorkerArray();
    gsl_WkRefresh.clear();
    gsl_WkPosChange.clear();
    setMainRiderCounts({});
    gi_WkWorkOutCnt = gi_WkRestCnt = gi_WkWorkCnt = gi_WkWaitCnt = 0;
    gi_Work3001Cnt = gi_Work3003Cnt = gi_Work4001Cnt = 0;
}

void session()
{
    USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
    USER_INFO.HD = QStringLiteral("H1");
    USER_INFO.BR = QStringLiteral("B1");
    gsl_SelBrCode = QStringList{QStringLiteral("B0"), QStringLiteral("B1")};
}

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

void BM_BareParse2000(benchmark::State &state)
{
    const QStringList p = pagesOf(0, kRiders, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(p));
}
BENCHMARK(BM_BareParse2000)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Merge2000(benchmark::State &state)
{
    const QStringList p = pagesOf(0, kRiders, 0);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable();
        RiderList list;
        state.ResumeTiming();
        list.apply(p);
    }
}
BENCHMARK(BM_Merge2000)->Iterations(20)->Unit(benchmark::kMillisecond);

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

void fullMerge(Verdict &v)
{
    const QStringList p = pagesOf(0, kRiders, 0);
    bareParse(p);
    // Median of the per-run ratios: a busy machine slows a pair alike more often than a sum does.
    std::vector<double> ratios;
    qint64 bare = 0, merge = 0;
    const int runs = 21;
    for (int i = 0; i < runs; ++i) {
        const qint64 b = timedNs([&] { benchmark::DoNotOptimize(bareParse(p)); });
        emptyTable();
        RiderList list;
        list.mainBranches = {QStringLiteral("B2")};
        const qint64 m = timedNs([&] { list.apply(p); });
        bare += b;
        merge += m;
        ratios.push_back(double(m) / double(b));
        v.check(boardRiderCounts() == countRiders(gsl_SelBrCode) && mainRiderCounts() == countRiders(list.mainBranches),
                "the counters differ from a recount");
    }
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 2];
    std::printf(
        "3. rider merge of %d rows: merge %.2f ms, bare parse %.2f ms (means); median ratio %.2f (limit 2.00)\n",
        kRiders, double(merge) / runs / 1e6, double(bare) / runs / 1e6, ratio);
    v.check(MY_WORKER.MyWorkerWkArray.size() == kRiders, "not every rider was merged");
    v.check(ratio <= 2.0, "rider merge");
}

void incremental(Verdict &v)
{
    // Two rider tables, swapped into the global one in turns so that both are measured alike.
    auto fill = [](int riders) {
        emptyTable();
        RiderList list;
        list.apply(pagesOf(0, riders, 0));
        gsl_WkRefresh.clear();
        gsl_WkPosChange.clear();
        return MY_WORKER;
    };
    TMyWorkerArray smallTable = fill(kSmall);
    TMyWorkerArray bigTable = fill(kRiders);
    RiderList smallList, bigList;
    std::vector<double> s, g;
    const int blocks = 15, perBlock = 20;
    int round = 1;
    for (int blk = 0; blk < blocks; ++blk) {
        qint64 a = 0, c = 0;
        for (int i = 0; i < perBlock; ++i, ++round) {
            // The same 50 riders change in both tables.
            const QStringList p = pagesOf(100, kChanged, round);
            std::swap(MY_WORKER, smallTable);
            a += timedNs([&] { smallList.apply(p); });
            std::swap(MY_WORKER, smallTable);
            gsl_WkRefresh.clear();
            gsl_WkPosChange.clear();
            std::swap(MY_WORKER, bigTable);
            c += timedNs([&] { bigList.apply(p); });
            std::swap(MY_WORKER, bigTable);
            gsl_WkRefresh.clear();
            gsl_WkPosChange.clear();
        }
        s.push_back(double(a) / perBlock);
        g.push_back(double(c) / perBlock);
    }
    std::sort(s.begin(), s.end());
    std::sort(g.begin(), g.end());
    const double ms = s[s.size() / 2] / 1e3, mg = g[g.size() / 2] / 1e3;
    const double spread = mg / ms;
    std::printf("   incremental answer of %d riders: %.1f us on %d riders, %.1f us on %d (medians); ratio %.2f "
                "(limit 1.20)\n",
                kChanged, ms, kSmall, mg, kRiders, spread);
    v.check(smallTable.MyWorkerWkArray.size() == kSmall && bigTable.MyWorkerWkArray.size() == kRiders,
            "an incremental answer added riders");
    v.check(spread <= 1.2 && spread >= 1 / 1.2, "incremental answer grows with the table");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    session();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Verdict v;
    fullMerge(v);
    incremental(v);
    if (!v.ok)
        std::printf("FAILED\n");
    return v.ok ? 0 : 1;
}

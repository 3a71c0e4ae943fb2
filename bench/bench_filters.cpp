// The board's filters beside what they cannot avoid, measured in the same run and checked:
//  1. the rebuild after a two-character destination search and a status toggle on 5,000 live and
//     20,000 completed orders, against a bare linear scan of the destination column of both grids for the
//     same text: at most 3 times;
//  2. a run in which no group changed (what follows every applied batch): at most 1 ms.
// The Google Benchmark table comes first; the checks after it interleave the paths they compare, print
// the figures and fail the program when a result is wrong or a figure is over its limit.

#include "foundation/records/globals.h"
#include "orders/board/boardfilter.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderrecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace kv::orders;

constexpr int kLive = 5000;
constexpr int kComp = 20000;

const char *const kDistricts[] = {"강남구 역삼동", "서초구 반포동", "송파구 잠실동", "마포구 서교동",
                                  "해운대구 우동", "수성구 범어동", "강남구 삼성동", "중구 명동"};
const char *const kLiveStatuses[] = {"1001", "2001", "3001", "3003", "1002"};

PA1Order order(int n, const QString &status)
{
    QStringList v;
    for (int i = 0; i < kA1RowValues; ++i)
        v << QString();
    v[0] = QStringLiteral("2026010200%1").arg(n, 6, 10, QLatin1Char('0'));
    v[2] = QStringLiteral("0");
    v[3] = QString::number(n % 1000);
    v[5] = status;
    v[6] = QStringLiteral("2026-01-02 09:00:00");
    v[13] = QStringLiteral("서울 %1 %2-%3").arg(QString::fromUtf8(kDistricts[n % 8])).arg(n % 900).arg(n % 37);
    v[19] = QStringLiteral("1");
    v[20] = QStringLiteral("01");
    v[24] = QStringLiteral("배송원%1").arg(n % 200);
    v[32] = QStringLiteral("N");
    v[33] = QStringLiteral("S%1").arg(n % 150);
    v[34] = QStringLiteral("가게 %1호점").arg(n % 150);
    v[35] = QStringLiteral("D1");
    v[43] = QStringLiteral("B1");
    v[65] = QStringLiteral("H1");
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, v);
    refreshDerived(*o);
    return o;
}

struct Board
{
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    DeliveryOrderModel comp{DeliveryOrderModel::Grid::Completed, &counters};
    GridFilterProxy liveFilter, compFilter;
    BoardFilter filter;
    int liveAddr = -1, compAddr = -1;
    Board()
    {
        kv::resetGlobals();
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.BR = QStringLiteral("B1");
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        QList<PA1Order> l, c;
        for (int n = 0; n < kLive; ++n)
            l << order(n, QLatin1String(kLiveStatuses[n % 5]));
        for (int n = kLive; n < kLive + kComp; ++n)
            c << order(n, QLatin1String(n % 5 ? "4001" : "4002"));
        live.resetOrders(l);
        comp.resetOrders(c);
        liveFilter.setSourceModel(&live);
        compFilter.setSourceModel(&comp);
        filter.attach(BoardGrid::Live, &liveFilter);
        filter.attach(BoardGrid::Completed, &compFilter);
        liveAddr = live.columnOf(QStringLiteral("CTV_MAIN_ADDR4"));
        compAddr = comp.columnOf(QStringLiteral("CTV_MAIN_COMP_ADDR4"));
        filter.run(inputs(0));
    }
    // Round r: a two-character destination text and one status button, both different from round r - 1.
    static BoardFilterInputs inputs(int round)
    {
        BoardFilterInputs in;
        in.userKind = QLatin1Char('5');
        in.selBrCode = gsl_SelBrCode;
        in.checkedBranches = {{QStringLiteral("B1"), QStringLiteral("D1")}};
        in.distance = 9999;
        if (round > 0) {
            in.addr = round % 2 ? QStringLiteral("역삼") : QStringLiteral("반포");
            in.stAll = false;
            in.stAcc = round % 2;
            in.stReady = !in.stAcc;
        }
        return in;
    }
};

// What any search of the column pays: every cell of the destination column of both grids read through
// its model and tested for the text.
int bareScan(const Board &b, const QString &text)
{
    int hits = 0;
    for (const auto &[m, c] : {std::pair{&b.live, b.liveAddr}, std::pair{&b.comp, b.compAddr}})
        for (int r = 0; r < m->rowCount(); ++r)
            hits += m->data(m->index(r, c)).toString().contains(text, Qt::CaseInsensitive);
    return hits;
}

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

Board &board()
{
    static Board b;
    return b;
}

void BM_BareScan(benchmark::State &state)
{
    Board &b = board();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareScan(b, QStringLiteral("역삼")));
}
BENCHMARK(BM_BareScan)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FilterRebuild(benchmark::State &state)
{
    Board &b = board();
    int round = 0;
    for (auto _ : state) {
        b.filter.run(Board::inputs(++round));
        benchmark::DoNotOptimize(b.liveFilter.rowCount() + b.compFilter.rowCount());
    }
}
BENCHMARK(BM_FilterRebuild)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FilterUnchanged(benchmark::State &state)
{
    Board &b = board();
    const BoardFilterInputs in = Board::inputs(1);
    b.filter.run(in);
    for (auto _ : state)
        b.filter.run(in);
}
BENCHMARK(BM_FilterUnchanged)->Iterations(1000)->Unit(benchmark::kMicrosecond);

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

void rebuild(Verdict &v)
{
    Board &b = board();
    b.filter.run(Board::inputs(0));
    qint64 bare = 0, rebuild = 0;
    const int runs = 20;
    bool right = true;
    for (int i = 1; i <= runs; ++i) {
        const BoardFilterInputs in = Board::inputs(i);
        int hits = 0;
        bare += timedNs([&] { hits = bareScan(b, in.addr); });
        BoardFilter::RunResult r;
        // The grids ask for their rows at once; a lazy proxy is paid for here.
        rebuild += timedNs([&] {
            r = b.filter.run(in);
            benchmark::DoNotOptimize(b.liveFilter.rowCount() + b.compFilter.rowCount());
        });
        // The shown rows are those the scan found, less the live ones of other statuses.
        const QString wanted = in.stAcc ? QStringLiteral("1001") : QStringLiteral("2001");
        int liveHits = 0;
        for (int row = 0; row < b.live.rowCount(); ++row)
            liveHits += b.live.data(b.live.index(row, b.liveAddr)).toString().contains(in.addr) &&
                        b.live.orderAt(row)->ORD_STATUS_CD() == wanted;
        int compHits = hits;
        for (int row = 0; row < b.live.rowCount(); ++row)
            compHits -= b.live.data(b.live.index(row, b.liveAddr)).toString().contains(in.addr);
        right = right && r.changedGroups == QList<int>({1, 4}) && b.liveFilter.rowCount() == liveHits &&
                b.compFilter.rowCount() == compHits && liveHits > 0 && compHits > 0;
    }
    const double ratio = double(rebuild) / double(bare);
    std::printf("1. filter rebuild (2-character destination and a status toggle) on %d + %d orders: rebuild %.2f ms, "
                "bare scan of the column %.2f ms; ratio %.2f (limit 3.00)\n",
                kLive, kComp, double(rebuild) / runs / 1e6, double(bare) / runs / 1e6, ratio);
    v.check(right, "the filtered grids do not show the rows the scan found");
    v.check(ratio <= 3.0, "filter rebuild");
}

void unchanged(Verdict &v)
{
    Board &b = board();
    const BoardFilterInputs in = Board::inputs(3);
    b.filter.run(in);
    const int before = b.liveFilter.rebuildCount() + b.compFilter.rebuildCount();
    const int runs = 1000;
    qint64 worst = 0, total = 0;
    for (int i = 0; i < runs; ++i) {
        const qint64 t = timedNs([&] { b.filter.run(in); });
        worst = std::max(worst, t);
        total += t;
    }
    const int after = b.liveFilter.rebuildCount() + b.compFilter.rebuildCount();
    std::printf("2. run without a changed group: mean %.4f ms, worst %.4f ms (limit 1.00), rows re-evaluated %s\n",
                double(total) / runs / 1e6, double(worst) / 1e6, after == before ? "never" : "YES");
    v.check(after == before, "an unchanged run re-evaluated rows");
    v.check(double(total) / runs / 1e6 <= 1.0, "unchanged run");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Verdict v;
    rebuild(v);
    unchanged(v);
    if (!v.ok)
        std::printf("FAILED\n");
    return v.ok ? 0 : 1;
}

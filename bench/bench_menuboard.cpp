// The intake page's menu board beside what it cannot avoid, measured in the same run and checked:
//  1. building the board of a store of 2,500 goods (no group, no filter) against a bare pass that reads
//     the same goods' names and prices: at most 3 times;
//  2. filtering that board by one initial ("ㅁ-ㅂ") against the same bare pass: at most 3 times.
// The Google Benchmark table comes first; the checks after it interleave the paths they compare, print
// the figures and fail the program when a result is wrong or a figure is over its limit.

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/text/hangul.h"
#include "intake/goods/menuboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using namespace kv::intake;

constexpr int kGoods = 2500;

const char *const kNames[] = {"짜장면", "짬뽕",   "탕수육", "군만두", "빨간짬뽕", "떡볶이", "볶음밥", "냉면",
                              "콜라",   "사이다", "Pizza",  "마라탕", "김밥",     "라면",   "순대",   "호떡"};

TST_LIST &store()
{
    static TST_LIST st = [] {
        TST_LIST s;
        s.ST_CODE = "S000001";
        s.SHOP_TYPE = "2";
        for (int i = 0; i < kGoods; ++i) {
            TGOODS_LIST g;
            g.ST_CODE = s.ST_CODE;
            g.ST_GOODS_NO = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            g.GOODS_NAME = QString::fromUtf8(kNames[i % 16]) + QString::number(i);
            g.GOODS_NAM = func_FirstHanInitial(g.GOODS_NAME);
            g.DATA_STATUS = "1";
            g.ORD_STATUS = i % 9 ? "1" : "2";
            g.ORD_PRICE = QString::number(3000 + (i % 40) * 1000);
            g.SELL_PRICE = g.ORD_PRICE;
            g.OPTION_1_CNT = i % 7 ? "0" : "2";
            s.GOODS_LIST.append(g);
            s.SL_GOODS_NO.append(g.ST_GOODS_NO);
        }
        return s;
    }();
    return st;
}

// What any board pays: every goods item's name and price read, the price as a number.
qint64 barePass(const TST_LIST &st)
{
    qint64 sum = 0;
    for (const TGOODS_LIST &g : st.GOODS_LIST) {
        const QString name = g.GOODS_NAME;
        const QString price = func_GoodsPrice(0, g);
        sum += name.size() + price.trimmed().toLongLong();
    }
    return sum;
}

const MenuFilter kAll{};
const MenuFilter kInitial{QString(), QString(), 0, 3};

template <typename F> qint64 timedNs(F fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed();
}

void BM_BarePass(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(barePass(store()));
}
BENCHMARK(BM_BarePass)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_BuildBoard(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(menuBoardTiles(store(), kAll, 0).size());
}
BENCHMARK(BM_BuildBoard)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_FilterByInitial(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(menuBoardTiles(store(), kInitial, 0).size());
}
BENCHMARK(BM_FilterByInitial)->Iterations(50)->Unit(benchmark::kMicrosecond);

// Each path's best of many interleaved runs, so that a busy machine's pauses do not decide the ratio.
bool compare(const char *what, const MenuFilter &filter, int expected)
{
    const int runs = 200;
    qint64 bare = std::numeric_limits<qint64>::max();
    qint64 board = bare;
    bool right = true;
    for (int i = 0; i < runs; ++i) {
        bare = std::min(bare, timedNs([&] { benchmark::DoNotOptimize(barePass(store())); }));
        QVector<MenuTile> tiles;
        board = std::min(board, timedNs([&] { tiles = menuBoardTiles(store(), filter, 0); }));
        right = right && tiles.size() == expected;
    }
    const double ratio = double(board) / double(bare);
    std::printf("%s of %d goods: board %.3f ms, bare pass %.3f ms (best of %d); ratio %.2f (limit 3.00)%s\n", what,
                kGoods, double(board) / 1e6, double(bare) / 1e6, runs, ratio, right ? "" : " WRONG TILES");
    return right && ratio <= 3.0;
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

    // Under ㅁ-ㅂ fall 빨간짬뽕 (ㅃ), 볶음밥 (ㅂ) and 마라탕 (ㅁ): 3 of every 16 names.
    int initialHits = 0;
    for (int i = 0; i < kGoods; ++i) {
        const int n = i % 16;
        initialHits += (n == 4 || n == 6 || n == 11) ? 1 : 0;
    }
    bool ok = compare("1. building the menu board", kAll, kGoods);
    ok = compare("2. filtering it by one initial (ㅁ-ㅂ)", kInitial, initialHits) && ok;
    if (!ok)
        std::printf("FAILED\n");
    return ok ? 0 : 1;
}

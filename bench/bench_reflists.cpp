// The reference loaders' cost of turning reply pages into the session's lists and their indexes: 2,000
// stores (text rows), 2,000 delivery types, 20,000 goods-group rows and 20,000 goods (C_n objects, read by
// the goods tables' parser) and 500 common codes (text rows), beside simdjson's own parse of the same pages. The
// loaders should stay within 3 times that parse: BM_LoadersOverSimdjsonParse reports the ratio ("ratio",
// "within_limit"), and the summary after the table prints it again from a quiet re-run and checks what the loaders
// built and that the baseline read every row. The checked ratio is that of a load at login, into empty lists;
// a reload's figure (the lists of the load before freed on the way) is printed beside it.

#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "session/lists/codetables.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"
#include "session/lists/storelists.h"
#include "simdjson_baseline.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

namespace {

const QString kSep = QStringLiteral("\u2502");
constexpr int kStores = 2000;
constexpr int kGroupsPerStore = 10; // 20,000 rows
constexpr int kCodes = 500;
constexpr int kGoodsPerStore = 10; // 20,000 goods
const QString kGoodsProc = QStringLiteral("CS00_06_V04");

QString code(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString page(const QJsonArray &rows)
{
    QJsonObject p{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                  {QStringLiteral("OUT_MSG"), QString()},
                  {QStringLiteral("OUT_VAL"), QString()},
                  {QStringLiteral("OUT_ROW1"), rows}};
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

template <class MakeRow> QStringList makePages(int count, int perPage, MakeRow make)
{
    QStringList out;
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(make(i));
        if (rows.size() == perPage || i + 1 == count) {
            out << page(rows);
            rows = QJsonArray();
        }
    }
    return out;
}

QJsonObject objectRow(const QStringList &v)
{
    QJsonObject o;
    for (int i = 0; i < v.size(); ++i)
        o.insert(QStringLiteral("C_%1").arg(i), v.at(i));
    return o;
}

struct Fixture : kv::reflists::PageSource
{
    QHash<QString, QStringList> byProc;

    Fixture()
    {
        byProc[QStringLiteral("CS00_01_V02")] = makePages(kCodes, 250, [](int i) {
            return QJsonValue(QStringList{QStringLiteral("Z%1").arg(i % 20), QStringLiteral("그룹"), code("C", i),
                                          QStringLiteral("코드 이름 %1").arg(i), QStringLiteral("20260101000000"),
                                          QStringLiteral("1"), QString(), QString(), QStringLiteral("1"),
                                          QStringLiteral("1"), QStringLiteral("120000000002"), QString()}
                                  .join(kSep) +
                              kSep);
        });
        byProc[QStringLiteral("CS00_08_V01")] = makePages(kStores, 1000, [](int i) {
            return QJsonValue(objectRow(
                {code("S", i), QStringLiteral("D%1").arg(i % 40, 3, 10, QLatin1Char('0')), QStringLiteral("배달"),
                 code("B", i % 40), QStringLiteral("3000"), QStringLiteral("1000"), QStringLiteral("N"),
                 QStringLiteral("0"), QStringLiteral("2200"), QStringLiteral("0600"), QStringLiteral("0212345678")}));
        });
        byProc[QStringLiteral("CS00_04_V02")] = makePages(kStores, 500, [](int i) {
            QStringList v(37);
            v[0] = code("S", i);
            v[1] = QStringLiteral("데모가게 %1").arg(i);
            v[2] = QStringLiteral("0212345678");
            v[6] = QStringLiteral("1");
            v[7] = QStringLiteral("37.500000");
            v[8] = QStringLiteral("127.020000");
            v[10] = QStringLiteral("D%1").arg(i % 40, 3, 10, QLatin1Char('0'));
            v[15] = QStringLiteral("앱 이름");
            v[16] = i < 40 ? QStringLiteral("Y") : QStringLiteral("N");
            v[20] = QStringLiteral("5");
            v[23] = QStringLiteral("32");
            v[29] = code("B", i % 40);
            v[31] = QStringLiteral("서울특별시");
            v[33] = QStringLiteral("역삼동 123-45");
            v[34] = QStringLiteral("1");
            v[36] = QStringLiteral("1");
            return QJsonValue(v.join(kSep) + kSep);
        });
        byProc[QStringLiteral("CS00_05_V01")] = makePages(kStores * kGroupsPerStore, 3000, [](int i) {
            return QJsonValue(objectRow({code("S", i / kGroupsPerStore), QString::number(i % kGroupsPerStore + 1),
                                         QStringLiteral("그룹 %1").arg(i), QStringLiteral("1"),
                                         i % kGroupsPerStore == 0 ? QStringLiteral("5") : QStringLiteral("1")}));
        });
    }

    // The goods of every store, as the goods window's all-stores load receives them.
    void makeGoods()
    {
        byProc[kGoodsProc] = makePages(kStores * kGoodsPerStore, 2000, [](int i) {
            QStringList v(39);
            v[0] = code("S", i / kGoodsPerStore);
            v[1] = QString::number(i % kGoodsPerStore + 1);
            v[2] = QStringLiteral("상품 이름 %1").arg(i);
            v[3] = QStringLiteral("1");
            v[5] = QStringLiteral("01");
            v[7] = QStringLiteral("식사");
            v[9] = QStringLiteral("1");
            v[10] = QStringLiteral("12000");
            v[12] = QStringLiteral("1");
            v[15] = QStringLiteral("12000");
            v[17] = QStringLiteral("1");
            v[24] = QStringLiteral("Y");
            v[25] = QStringLiteral("0");
            v[33] = QStringLiteral("맛있는 메뉴");
            v[34] = QStringLiteral("N");
            return QJsonValue(objectRow(v));
        });
    }

    QStringList pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        return byProc.value(proc);
    }

    void runLoaders()
    {
        kv::proc_syscode();
        kv::proc_Dvry_Out_List();
        kv::proc_StList();
        kv::proc_Goods_group();
        proc_LoadAllStGoods(byProc.value(kGoodsProc), 1);
    }

    // simdjson's parse of every page, padded once beforehand; answers the keys and values read.
    long long bareParse()
    {
        if (padded.empty())
            for (const QStringList &list : std::as_const(byProc))
                for (const QString &p : list)
                    padded.emplace_back(p);
        return bench::simdjsonParse(padded);
    }

    // Every row read by the baseline: per page 4 keys and 3 texts, per row its values (and their keys).
    bool bareParseOk()
    {
        long long want = 0;
        for (const QStringList &list : std::as_const(byProc))
            for (const QString &p : list) {
                const QJsonArray rows =
                    QJsonDocument::fromJson(p.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray();
                want += 7;
                for (const QJsonValue &r : rows)
                    want += r.isObject() ? 2 * r.toObject().size() : 1;
            }
        return bareParse() == want;
    }

    std::vector<bench::PaddedPage> padded;

    bool resultOk() const
    {
        return COM_CODE_LIST.size() == kCodes && gsl_StNo.count() == kStores && DVRY_OUT_ARR.size() == kStores &&
               ST_LIST.at(kStores - 1).GOODS_GRP_LST.size() == kGroupsPerStore + 1 && GRP_PRINT.size() == kStores &&
               ST_LIST.at(7).DVRY_OUT_LIST.size() == 1 && goodsOk();
    }

    static bool goodsOk()
    {
        qsizetype goods = 0;
        for (int i = 0; i < kStores; ++i) {
            const TST_LIST &st = ST_LIST.at(i);
            if (st.SL_GOODS_NO.count() != kGoodsPerStore || st.GOODS_LIST.size() != kGoodsPerStore)
                return false;
            goods += st.GOODS_LIST.size();
        }
        const TGOODS_LIST &last = ST_LIST.at(kStores - 1).GOODS_LIST.at(kGoodsPerStore - 1);
        return goods == kStores * kGoodsPerStore && last.ST_GOODS_NO == "10" && last.SELL_PRICE == "12000" &&
               last.GOODS_NAME == QStringLiteral("상품 이름 %1").arg(kStores * kGoodsPerStore - 1);
    }
};

Fixture &fixture()
{
    static Fixture f = [] {
        Fixture made;
        made.makeGoods();
        return made;
    }();
    return f;
}

void setUp()
{
    USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
    gs_Sep = kSep;
    kv::reflists::setPageSource(&fixture());
}

void BM_SimdjsonParse(benchmark::State &state)
{
    setUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().bareParse());
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_Loaders(benchmark::State &state)
{
    setUp();
    for (auto _ : state)
        fixture().runLoaders();
    state.counters["result_ok"] = fixture().resultOk() ? 1 : 0;
}
BENCHMARK(BM_Loaders)->Unit(benchmark::kMillisecond);

// The session as at login: the lists the loaders fill start empty.
void freshSession()
{
    kv::resetGlobals();
    setUp();
}

// Mean times over n runs of each, interleaved. The loaders run as at login, into empty lists (freeing the
// lists of the run before is done untimed); with reload set they run over the lists of the run before,
// as a reload does, and the time includes freeing those.
double ratio(int n, double *loaderMs, double *bareMs, bool reload = false)
{
    setUp();
    qint64 loaders = 0, bare = 0;
    for (int i = 0; i < n; ++i) {
        if (!reload)
            freshSession();
        QElapsedTimer t;
        t.start();
        fixture().runLoaders();
        loaders += t.nsecsElapsed();
        t.restart();
        benchmark::DoNotOptimize(fixture().bareParse());
        bare += t.nsecsElapsed();
    }
    *loaderMs = loaders / 1e6 / n;
    *bareMs = bare / 1e6 / n;
    return double(loaders) / double(bare);
}

constexpr double kLimit = 3.0;

void BM_LoadersOverSimdjsonParse(benchmark::State &state)
{
    double r = 0, l = 0, b = 0;
    for (auto _ : state)
        r = ratio(3, &l, &b);
    setUp();
    state.counters["ratio"] = r;
    state.counters["within_limit"] = r <= kLimit ? 1 : 0;
}
BENCHMARK(BM_LoadersOverSimdjsonParse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The heap keeps room above its top: otherwise the JSON parser's growing buffers make the heap grow
    // and shrink back page by page, and the baseline measured after the loaders (which leave the top of
    // the heap in use) pays several times its own cost in page faults, flattering the ratio.
    mallopt(M_TOP_PAD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSimdjsonKernel();
    double rl = 0, rb = 0;
    const double reloadRatio = ratio(10, &rl, &rb, true);
    double l = 0, b = 0;
    const double r = ratio(10, &l, &b);
    const bool ok = fixture().resultOk();
    const bool bareOk = fixture().bareParseOk();
    std::printf("reference loaders (into empty lists, as at login): %.2f ms, simdjson parse: %.2f ms, mean ratio %.2f "
                "(limit %.2f): %s; lists %s; baseline %s\n",
                l, b, r, kLimit, r <= kLimit ? "within" : "OVER", ok ? "complete" : "WRONG",
                bareOk ? "read every row" : "WRONG");
    std::printf("reload over the lists of a load before (freeing them included): %.2f ms, simdjson parse: %.2f ms, "
                "ratio %.2f (not checked)\n",
                rl, rb, reloadRatio);
    // A wrong result or a ratio over the limit fails, as in the other benchmarks.
    return ok && bareOk && r <= kLimit ? 0 : 1;
}

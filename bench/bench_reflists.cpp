// The reference loaders' cost of turning reply pages into the session's lists and their indexes, beside simdjson's
// own parse of the same pages, at 1, 4 and 16 times the demo's organisation. The pages are made from the test
// server's own generator (reference_seed.h), in the row forms and page sizes its reference procedures send:
// common codes and stores as text rows, delivery types and goods groups as "C_n" objects, and the goods of
// every store as the goods window's all-stores load receives them ("C_n" objects, 2,000 a page).
//
// Checked, and the program exits non-zero otherwise:
// - at every size, the loaders (into empty lists, as at login) within 3 times simdjson's parse;
// - the loaders' cost per row at 16x within 1.3 times the cost at 1x (best runs, the sizes taking turns);
// - what the loaders built, and that the baseline read every row.
// A reload's ratio (the lists of the load before freed on the way) is printed beside each size.
//
// Then the head-office login at 16x: the list steps the loader runs after a head office's login (codes, order
// paths, head offices, branches, delivery types, stores and goods groups, then the branch master stores), over
// the pages the test server sends the demo's head-office user of the 16x organisation. A benchmark cannot run
// the whole login (windows, connection, address files), so the loader's steps are driven here over those
// pages. The lists end when the loader brings the board to the front and the board asks for its first rows;
// the board's first full live load follows (the reply the test server gives that user at 16x to the first
// live-order request, on a day under way as the demo opens, fetched over the server's connection before any
// clock starts), applied into the board's models as the order benchmark applies it. Printed: the lists' time,
// the first rows' time, the whole (the first list request to the board's first rows) and the rows shown,
// and the memory the lists hold per store. The lists' ratio to simdjson's parse is printed (the median over runs
// each paired with a parse timed right after it), and the whole's to the parse of the login's and the board's
// pages, beside the floor of the work no loader of those pages can skip (the loaders' page reader over every
// page, each row's key made into a text): the store rows come as one text each, which simdjson reads as one
// string while a loader must cut them into their 37 values and keep them, so the login's lists, unlike the
// goods that dominate the sizes above, stay well above 3 times the parse. Last, each list's step by itself
// beside the parse of that list's own pages (the median of paired runs again), which shows where the lists'
// time goes.
// Checked:
// the login's lists are complete, the floor reached every row and the board shows every live row of its reply.

#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/replydoc.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "orders_seed.h"
#include "platform/memory.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "received.h"
#include "reference_seed.h"
#include "scale.h"
#include "serverreply.h"
#include "session/lists/codetables.h"
#include "session/lists/loader.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"
#include "session/lists/storelists.h"
#include "simdjson_baseline.h"
#include "testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

namespace {

namespace ref = kvts::reference;
using kvts::Dataset;

const QString kGoodsProc = QStringLiteral("CS00_06_V04");
const QString kCodeGroupProc = QStringLiteral("CS00_17_V02");
const QString kHeadOffice = QStringLiteral("H0001"); // the demo's head-office user's

QString page(const QJsonArray &rows)
{
    QJsonObject p = kvts::result(QStringLiteral("1"));
    p.insert(QStringLiteral("OUT_ROW1"), rows);
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

// The rows in pages of perPage, as text rows (every value followed by the separator) or as objects.
QStringList makePages(const QList<Dataset::Row> &rows, bool asObjects, int perPage, long long *rowCount)
{
    QStringList out;
    for (qsizetype from = 0; from < rows.size(); from += perPage) {
        const QList<Dataset::Row> part = rows.mid(from, perPage);
        if (asObjects) {
            out << page(kvts::objectRows(part));
            continue;
        }
        QJsonArray texts;
        for (const Dataset::Row &r : part)
            texts.append(QString(r.join(kvts::kSep) + kvts::kSep));
        out << page(texts);
    }
    *rowCount += rows.size();
    return out;
}

// The pages of one organisation's reference lists, for every user (the scale benchmark) or for the head
// office's user (the login).
struct Fixture : kv::reflists::PageSource
{
    int scale = 1;
    bool headOffice = false;
    QHash<QString, QStringList> byProc;
    long long rows = 0;        // the rows of every page
    long long goodsRows = 0;   // of them, goods
    qsizetype codes = 0;       // common codes sent
    qsizetype stores = 0;      // stores sent
    qsizetype liveStores = 0;  // of them, not deleted (a deleted store is listed without its code)
    qsizetype groups = 0;      // goods groups of those stores
    qsizetype goodsOfLive = 0; // goods of those stores
    QString lastStore;         // the last store sent, its goods count and its last goods item's name and price
    qsizetype lastStoreGoods = 0;
    QString lastGoodsName, lastGoodsPrice;
    QStringList branches; // the head office's branches, every one checked on a first login's board
    std::vector<bench::PaddedPage> padded;

    Fixture(int scaleOf, bool forHeadOffice) : scale(scaleOf), headOffice(forHeadOffice)
    {
        Dataset data;
        ref::Sizes sizes;
        sizes.scale = scale;
        ref::seedOrganisation(data, sizes);
        ref::seedSameDayStore(data);
        // Codes as the server's code list sends them: the order paths and POS kinds come on their own.
        QList<Dataset::Row> codeRows, pathRows;
        for (const Dataset::Row &r : data.rows(ref::tCodes)) {
            if (r.value(0) == QLatin1String("O3"))
                pathRows << r;
            else if (r.value(0) != QLatin1String("PT"))
                codeRows << r.mid(0, 11);
        }
        codes = codeRows.size();
        byProc[QStringLiteral("CS00_01_V02")] = makePages(codeRows, false, 250, &rows);
        QSet<QString> seen;
        QList<Dataset::Row> storeRows;
        for (const Dataset::Row &r : data.rows(ref::tStores))
            if (!headOffice || r.value(ref::S_HD_CODE) == kHeadOffice) {
                seen.insert(r.value(ref::S_ST_CODE));
                storeRows << r;
            }
        stores = storeRows.size();
        QSet<QString> live;
        for (const Dataset::Row &r : std::as_const(storeRows))
            if (r.value(ref::S_DATA_STAUS) != QLatin1String("0"))
                live.insert(r.value(ref::S_ST_CODE));
        liveStores = live.size();
        lastStore = storeRows.constLast().value(ref::S_ST_CODE);
        const auto ofStores = [&](const QString &table) {
            QList<Dataset::Row> out;
            for (const Dataset::Row &r : data.rows(table))
                if (seen.contains(r.value(0)))
                    out << r;
            return out;
        };
        const QList<Dataset::Row> groupRows = ofStores(ref::tGoodsGrp);
        for (const Dataset::Row &r : groupRows)
            groups += live.contains(r.value(0)) ? 1 : 0;
        byProc[QStringLiteral("CS00_08_V01")] = makePages(ofStores(ref::tDvryOut), true, 250, &rows);
        byProc[QStringLiteral("CS00_04_V02")] = makePages(storeRows, false, 250, &rows);
        byProc[QStringLiteral("CS00_05_V01")] = makePages(groupRows, true, 500, &rows);
        if (headOffice) {
            QList<Dataset::Row> hd, br;
            for (const Dataset::Row &r : data.rows(ref::tHd))
                if (r.value(0) == kHeadOffice)
                    hd << r;
            for (const Dataset::Row &r : data.rows(ref::tBr))
                if (r.value(9) == kHeadOffice) {
                    br << r;
                    branches << r.value(0);
                }
            byProc[kCodeGroupProc] = makePages(pathRows, false, 250, &rows);
            codes += pathRows.size(); // the order paths are appended to the common codes
            byProc[QStringLiteral("CS00_02_V01")] = makePages(hd, true, 250, &rows);
            byProc[QStringLiteral("CS00_03_V01")] = makePages(br, true, 250, &rows);
            return;
        }
        const QList<Dataset::Row> goods = ofStores(ref::tGoods);
        for (const Dataset::Row &g : goods) {
            goodsOfLive += live.contains(g.value(0)) ? 1 : 0;
            if (g.value(0) == lastStore) {
                ++lastStoreGoods;
                lastGoodsName = g.value(2);
                lastGoodsPrice = g.value(15);
            }
        }
        const long long before = rows;
        byProc[kGoodsProc] = makePages(goods, true, 2000, &rows);
        goodsRows = rows - before;
    }

    QStringList pages(const QString &proc, const QString &, const QString &params, const QString &, int) override
    {
        // The code-group request asks for the order paths only here; any other group has no rows.
        if (proc == kCodeGroupProc && !params.startsWith(QLatin1String("O3")))
            return {page(QJsonArray())};
        return byProc.value(proc);
    }

    // The same pages as the connection hands them to a loader (UTF-8 with the reader's room after each), made
    // once before any clock starts.
    QList<QByteArray> pagesUtf8(const QString &proc, const QString &, const QString &params, const QString &,
                                int) override
    {
        if (proc == kCodeGroupProc && !params.startsWith(QLatin1String("O3")))
            return noRows;
        return received.value(proc);
    }
    void makeReceived()
    {
        for (auto it = byProc.cbegin(); it != byProc.cend(); ++it)
            received.insert(it.key(), bench::receivedPages(it.value()));
        noRows = bench::receivedPages({page(QJsonArray())});
    }
    QHash<QString, QList<QByteArray>> received;
    QList<QByteArray> noRows;

    void setUp() const
    {
        USER_INFO.USER_TYPE_CD = headOffice ? QStringLiteral("7001") : QStringLiteral("5001");
        USER_INFO.HD = headOffice ? kHeadOffice : QString();
        gs_Sep = kvts::kSep;
        if (headOffice) {
            // As the board of a first login on this computer: the user's id, every branch checked.
            USER_INFO.ID = QStringLiteral("demohq");
            USER_INFO.DATA_STATUS = QStringLiteral("1");
            gsl_SelBrCode = branches;
            gi_SelBrCount = int(branches.size());
        }
    }

    void runLoaders()
    {
        kv::loadSystemCodes();
        kv::loadDeliveryTypes();
        kv::loadStores();
        kv::loadGoodsGroups();
        proc_LoadAllStGoods(received.value(kGoodsProc), 1);
    }

    // The list steps of a head office's login, in the loader's order; with stepMs, each step's time in ms
    // (kSteps of them: codes and order paths, head offices and branches, delivery types, stores, goods groups,
    // the branch master stores).
    static constexpr int kSteps = 6;
    void runLogin(double *stepMs = nullptr)
    {
        QElapsedTimer clock;
        if (stepMs)
            clock.start();
        const auto lap = [&clock, stepMs](int step) {
            if (stepMs) {
                stepMs[step] = clock.nsecsElapsed() / 1e6;
                clock.restart();
            }
        };
        kv::loadSystemCodes();
        kv::loadO3Codes();
        lap(0);
        kv::loadHeadOffices();
        kv::loadBranches();
        lap(1);
        kv::loadDeliveryTypes();
        lap(2);
        kv::loadStores();
        lap(3);
        kv::loadGoodsGroups();
        lap(4);
        gsl_BrStShortName.clear();
        gsl_BrStCode.clear();
        gsl_BrStName.clear();
        SetBrStCodeList();
        lap(5);
    }
    // The lists each step reads, by step.
    static QStringList stepProcs(int step)
    {
        switch (step) {
        case 0:
            return {QStringLiteral("CS00_01_V02"), kCodeGroupProc};
        case 1:
            return {QStringLiteral("CS00_02_V01"), QStringLiteral("CS00_03_V01")};
        case 2:
            return {QStringLiteral("CS00_08_V01")};
        case 3:
            return {QStringLiteral("CS00_04_V02")};
        case 4:
            return {QStringLiteral("CS00_05_V01")};
        default:
            return {};
        }
    }

    // The work no loader of these pages can skip: each page read by the loaders' page reader (the bytes as
    // received cut into rows and values) and each row's key (its first value) made into a text for its list's
    // index. Answers the rows reached.
    // (The loaders make a row's texts together when its first is read: the key alone is made here as the
    // pages' reader gives it, each page's repeated keys shared.)
    long long floorRead()
    {
        long long reached = 0;
        kv::PageCells page;
        kv::CellTexts texts;
        for (auto it = received.cbegin(); it != received.cend(); ++it)
            for (const QByteArray &p : it.value()) {
                texts.clear();
                if (!kv::readPageCellsInPlace(p, gs_Sep.at(0), true, page) || page.code != QLatin1String("1"))
                    return -1;
                for (int i = 0; i < page.rowCount(0); ++i) {
                    benchmark::DoNotOptimize(texts.text(0, page.value(0, i, 0)));
                    ++reached;
                }
            }
        return reached;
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
                const QJsonArray rowsOfPage =
                    QJsonDocument::fromJson(p.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray();
                want += 7;
                for (const QJsonValue &r : rowsOfPage)
                    want += r.isObject() ? 2 * r.toObject().size() : 1;
            }
        return bareParse() == want;
    }

    // What the loaders built: every code, store, delivery type and goods group sent, each store's goods.
    bool resultOk() const
    {
        if (COM_CODE_LIST.size() != codes || gsl_StNo.count() != liveStores || DVRY_OUT_ARR.size() != stores ||
            ST_LIST.size() != stores)
            return false;
        qsizetype groupRows = 0;
        for (const TST_LIST &st : ST_LIST)
            groupRows += st.SL_GROUP_NO.count();
        if (groupRows != groups)
            return false;
        if (headOffice)
            return HD_LIST.size() == 1 && !gsl_BrStCode.isEmpty();
        qsizetype goods = 0;
        for (const TST_LIST &st : ST_LIST) {
            if (st.SL_GOODS_NO.count() != st.GOODS_LIST.size())
                return false;
            goods += st.GOODS_LIST.size();
        }
        const qsizetype at = gsl_StNo.indexOf(lastStore);
        if (at < 0 || at >= ST_LIST.size())
            return false;
        const TST_LIST &last = ST_LIST.at(at);
        return goods == goodsOfLive && last.ST_CODE == lastStore && last.GOODS_LIST.size() == lastStoreGoods &&
               last.GOODS_LIST.constLast().GOODS_NAME == lastGoodsName &&
               last.GOODS_LIST.constLast().SELL_PRICE == lastGoodsPrice;
    }
};

Fixture &fixture(int scale, bool headOffice = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> made;
    std::unique_ptr<Fixture> &f = made[{scale, headOffice}];
    if (!f) {
        f = std::make_unique<Fixture>(scale, headOffice);
        f->makeReceived();
    }
    return *f;
}

// The session as at login: the lists the loaders fill start empty.
void freshSession(Fixture &f)
{
    kv::resetGlobals();
    f.setUp();
    kv::reflists::setPageSource(&f);
}

// The login's list steps, each timed by itself over runs, and each list's pages parsed by simdjson right after
// the login (paired, as the lists' ratio is): per step its best time in ms and the median of its runs' ratios to
// that parse (0 for a step that reads no pages).
void loginSteps(Fixture &f, int runs, double (&bestMs)[Fixture::kSteps], double (&medianRatio)[Fixture::kSteps])
{
    std::vector<bench::PaddedPage> pagesOf[Fixture::kSteps];
    for (int k = 0; k < Fixture::kSteps; ++k)
        for (const QString &proc : Fixture::stepProcs(k))
            for (const QString &p : f.byProc.value(proc))
                pagesOf[k].emplace_back(p);
    std::vector<double> ratios[Fixture::kSteps];
    std::fill(std::begin(bestMs), std::end(bestMs), 1e300);
    for (int r = 0; r < runs; ++r) {
        freshSession(f);
        double ms[Fixture::kSteps];
        f.runLogin(ms);
        for (int k = 0; k < Fixture::kSteps; ++k) {
            bestMs[k] = std::min(bestMs[k], ms[k]);
            if (pagesOf[k].empty())
                continue;
            QElapsedTimer clock;
            clock.start();
            benchmark::DoNotOptimize(bench::simdjsonParse(pagesOf[k]));
            ratios[k].push_back(ms[k] / (clock.nsecsElapsed() / 1e6));
        }
    }
    for (int k = 0; k < Fixture::kSteps; ++k) {
        std::sort(ratios[k].begin(), ratios[k].end());
        medianRatio[k] = ratios[k].empty() ? 0.0 : ratios[k][ratios[k].size() / 2];
    }
}

// The board without its window, as the order benchmark drives it: both models, the live grid's filter model
// and the applier.
struct Board
{
    kv::orders::BoardCounters counters;
    kv::orders::DeliveryOrderModel live{kv::orders::DeliveryOrderModel::Grid::Live, &counters};
    kv::orders::DeliveryOrderModel comp{kv::orders::DeliveryOrderModel::Grid::Completed, &counters};
    QSortFilterProxyModel liveFilter;
    kv::orders::DeliveryApplier applier{&live, &comp};
    Board() { liveFilter.setSourceModel(&live); }
    // The first live reply as the board's live load takes it: the pages as received, the stamp it asked with
    // (none: the whole list). False when a page was not readable.
    bool applyFirstLoad(const QList<QByteArray> &received)
    {
        kv::orders::BatchBuild b =
            kv::orders::buildA1BatchUtf8(kv::orders::DeliveryLoads::kProc, false, QString(), received);
        if (!b.batch)
            return false;
        applier.enqueue(std::move(*b.batch));
        applier.applyNext();
        return true;
    }
};

// The reply the test server gives the head office's user of the 16x organisation to the board's first live
// request, on a day under way as the demo opens: asked for once over the server's own connection, before any
// clock starts, and kept as the channel hands pages to the load (UTF-8 with the reader's room after the text).
struct FirstLiveReply
{
    QList<QByteArray> received;
    qsizetype rows = 0;     // the rows of every page
    qsizetype liveRows = 0; // of them, live orders (neither completed nor cancelled)
    qsizetype bytes = 0;
    bool ok = false;
};

FirstLiveReply fetchFirstLiveReply(const QString &params)
{
    FirstLiveReply out;
    kvts::TestServer::Options options;
    options.scale = ref::kMaxScale;
    kvts::TestServer server(options);
    server.data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
    rawclient::Client client;
    if (!server.start() || !client.connectTo(server.port()) ||
        client.exchangeKey().value_or(QByteArray()) != QByteArrayLiteral("OK"))
        return out;
    const QStringList frames =
        client.call(rawclient::requestJson(kv::orders::DeliveryLoads::kProc, kv::orders::DeliveryLoads::kCallType,
                                           params, QStringLiteral("3000")),
                    60000);
    for (const QString &frame : frames) {
        const QByteArray utf8 = frame.mid(1).toUtf8();
        const QJsonObject p = QJsonDocument::fromJson(utf8).object();
        if (p.value(QStringLiteral("OUT_CODE")).toString() != QLatin1String("1"))
            return out;
        for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
            const QString status = row.toString().section(kvts::kSep, 5, 5);
            ++out.rows;
            out.liveRows += status.startsWith(QLatin1Char('4')) ? 0 : 1;
        }
        out.bytes += utf8.size();
        out.received << bench::receivedPage(utf8);
    }
    out.ok = !out.received.isEmpty() && frames.constLast().startsWith(QLatin1Char('1'));
    return out;
}

// The reply to the head office's first live request, fetched once (the session set up as at its login).
const FirstLiveReply &firstLiveReply(Fixture &hq)
{
    static const FirstLiveReply reply = [&hq] {
        freshSession(hq);
        return fetchFirstLiveReply(kv::orders::DeliveryLoads(nullptr).requestParams(false));
    }();
    return reply;
}

void BM_SimdjsonParse(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.bareParse());
    state.counters["rows"] = double(f.rows);
}
BENCHMARK(BM_SimdjsonParse)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Loaders(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    freshSession(f);
    f.runLoaders(); // the heap grown to the lists' size once, untimed
    for (auto _ : state)
        f.runLoaders();
    state.counters["rows"] = double(f.rows);
    state.counters["result_ok"] = f.resultOk() ? 1 : 0;
}
BENCHMARK(BM_Loaders)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The lists of the login, then the board's first full live load into a board made beforehand.
void BM_HeadOfficeLogin16(benchmark::State &state)
{
    Fixture &f = fixture(16, true);
    const FirstLiveReply &reply = firstLiveReply(f);
    int shown = -1;
    for (auto _ : state) {
        state.PauseTiming();
        freshSession(f);
        auto board = std::make_unique<Board>();
        state.ResumeTiming();
        f.runLogin();
        if (!board->applyFirstLoad(reply.received))
            shown = -1;
        else
            shown = board->liveFilter.rowCount();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["result_ok"] = f.resultOk() ? 1 : 0;
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_HeadOfficeLogin16)->Unit(benchmark::kMillisecond);

struct Timing
{
    double loaderMs = 0, bareMs = 0; // means
    double bestLoaderMs = 1e300;
    double ratio() const { return loaderMs / bareMs; }
};

// Times over n runs of each, interleaved. The loaders run as at login, into empty lists (freeing the lists of
// the run before is done untimed); with reload set they run over the lists of the run before, as a reload
// does, and the time includes freeing those.
Timing timeLoaders(Fixture &f, int n, bool reload)
{
    freshSession(f);
    f.runLoaders(); // a warm-up, which also gives a reload lists to free
    Timing t;
    qint64 loaders = 0, bare = 0;
    for (int i = 0; i < n; ++i) {
        if (!reload)
            freshSession(f);
        QElapsedTimer clock;
        clock.start();
        f.runLoaders();
        const qint64 ns = clock.nsecsElapsed();
        loaders += ns;
        t.bestLoaderMs = std::min(t.bestLoaderMs, ns / 1e6);
        clock.restart();
        benchmark::DoNotOptimize(f.bareParse());
        bare += clock.nsecsElapsed();
    }
    t.loaderMs = loaders / 1e6 / n;
    t.bareMs = bare / 1e6 / n;
    return t;
}

constexpr double kLimit = 3.0;

// The bytes the heap holds in use.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks) + qint64(mallinfo2().hblkhd);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program starts. The heap keeps room above its top: otherwise the JSON parser's growing buffers
    // make the heap grow and shrink back page by page, and the baseline measured after the loaders (which
    // leave the top of the heap in use) pays several times its own cost in page faults, flattering the ratio.
    kv::platform::keepFreedMemory();
    QCoreApplication app(argc, argv); // the board's models and the test server's connection
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSimdjsonKernel();

    bool ok = true;
    std::vector<bench::ScalePoint> growth;
    for (const int scale : bench::kScales) {
        Fixture &f = fixture(scale);
        const int runs = scale == 1 ? 20 : scale == 4 ? 10 : 6;
        const Timing reload = timeLoaders(f, runs, true);
        const Timing login = timeLoaders(f, runs, false);
        const bool built = f.resultOk();
        const bool bareOk = f.bareParseOk();
        const bool within = login.ratio() <= kLimit;
        ok = ok && built && bareOk && within;
        std::printf("%2dx: %lld rows (%lld goods, %lld stores): reference loaders (into empty lists, as at login) "
                    "%.2f ms, simdjson parse %.2f ms, mean ratio %.2f (limit %.2f): %s; lists %s; baseline %s\n",
                    scale, f.rows, f.goodsRows, qint64(f.stores), login.loaderMs, login.bareMs, login.ratio(), kLimit,
                    within ? "within" : "OVER", built ? "complete" : "WRONG", bareOk ? "read every row" : "WRONG");
        std::printf("     reload over the lists of a load before (freeing them included): %.2f ms, simdjson parse "
                    "%.2f ms, ratio %.2f (not checked)\n",
                    reload.loaderMs, reload.bareMs, reload.ratio());
        growth.push_back({scale, f.rows, login.bestLoaderMs / 1e3});
    }
    // The growth from the best run at each size, the sizes taking turns run after run: a machine that speeds up
    // or slows down meanwhile moves every size alike, not the last size measured alone.
    for (int round = 0; round < 6; ++round)
        for (bench::ScalePoint &p : growth) {
            Fixture &f = fixture(p.scale);
            freshSession(f);
            QElapsedTimer clock;
            clock.start();
            f.runLoaders();
            p.seconds = std::min(p.seconds, clock.nsecsElapsed() / 1e9);
        }
    ok =
        bench::reportGrowth("the reference loaders (best run, into empty lists, the sizes taking turns)", growth) && ok;

    // The head-office login at 16x, into an empty session, up to the board's first rows: the list steps, then
    // the first full live load (the reply the test server gives that user, fetched beforehand) applied into a
    // board made before the clock starts. The first run starts with the heap given back to the system, as in a
    // program that has just logged in (the lists' memory is faulted in as they grow); the best of the runs
    // after it reuses the heap. The heap the lists hold once loaded is the same in every run (the pages
    // themselves are the fixture's, made beforehand).
    Fixture &hq = fixture(16, true);
    const FirstLiveReply &first = firstLiveReply(hq);
    double coldListsMs = 0, coldRowsMs = 0, warmListsMs = 1e300, warmRowsMs = 1e300, warmTotalMs = 1e300;
    qint64 held = 0, boardHeld = 0;
    int shown = -1;
    bool applied = first.ok;
    std::vector<bench::PaddedPage> boardPadded;
    for (const QByteArray &p : first.received)
        boardPadded.emplace_back(p);
    // Each run on a used heap is paired with simdjson's parse of the same pages and with the floor, timed right
    // after it: the ratios are the medians of the pairs' own, so that a machine whose speed drifts from run to
    // run moves both sides of a pair alike.
    std::vector<double> listRatios, totalRatios, floorRatios, overFloor;
    long long reached = 0;
    for (int i = 0; i < 11; ++i) {
        freshSession(hq);
        auto board = std::make_unique<Board>();
        // Reading the heap's figures merges its free chunks, which slows the next run's allocations: only the
        // first run, on the heap given back, is measured for memory (outside the time).
        const qint64 before = i == 0 ? (malloc_trim(0), heapInUse()) : 0;
        QElapsedTimer clock;
        clock.start();
        hq.runLogin();
        const double listsMs = clock.nsecsElapsed() / 1e6;
        const qint64 afterLists = i == 0 ? heapInUse() : 0;
        clock.restart();
        applied = board->applyFirstLoad(first.received) && applied;
        const double rowsMs = clock.nsecsElapsed() / 1e6;
        shown = board->liveFilter.rowCount();
        if (i == 0) {
            coldListsMs = listsMs;
            coldRowsMs = rowsMs;
            held = afterLists - before;
            boardHeld = heapInUse() - afterLists;
        } else {
            warmListsMs = std::min(warmListsMs, listsMs);
            warmRowsMs = std::min(warmRowsMs, rowsMs);
            warmTotalMs = std::min(warmTotalMs, listsMs + rowsMs);
            clock.restart();
            benchmark::DoNotOptimize(hq.bareParse());
            const double bareMs = clock.nsecsElapsed() / 1e6;
            clock.restart();
            benchmark::DoNotOptimize(bench::simdjsonParse(boardPadded));
            const double boardMs = clock.nsecsElapsed() / 1e6;
            clock.restart();
            reached = hq.floorRead();
            const double floorMs = clock.nsecsElapsed() / 1e6;
            listRatios.push_back(listsMs / bareMs);
            totalRatios.push_back((listsMs + rowsMs) / (bareMs + boardMs));
            floorRatios.push_back(floorMs / bareMs);
            overFloor.push_back(listsMs / floorMs);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const bool loginOk = hq.resultOk() && hq.bareParseOk();
    // Every live row of the reply on the board (none of them completed or cancelled).
    const bool rowsOk = first.ok && applied && first.liveRows > 0 && shown == first.liveRows;
    // The same limit against simdjson's parse of the login's pages, on a used heap as the sizes above; the whole
    // against the parse of those pages and of the board's.
    const double loginBareMs = bench::bestSeconds([&hq] { benchmark::DoNotOptimize(hq.bareParse()); }) * 1e3;
    const double boardBareMs =
        bench::bestSeconds([&boardPadded] { benchmark::DoNotOptimize(bench::simdjsonParse(boardPadded)); }) * 1e3;
    const bool boardBareOk = bench::simdjsonParse(boardPadded) == qint64(boardPadded.size()) * 7 + qint64(first.rows);
    const double loginRatio = median(listRatios);
    const double totalRatio = median(totalRatios);
    const double floorMs = bench::bestSeconds([&hq, &reached] { reached = hq.floorRead(); }) * 1e3;
    ok = ok && loginOk && rowsOk && boardBareOk && reached == hq.rows;
    std::printf("head-office login at 16x (%lld stores, %lld rows), from the first list request to the board's "
                "first rows:\n",
                qint64(hq.stores), hq.rows);
    std::printf("     lists %.1f ms, first rows %.2f ms, total %.1f ms on a used heap (bests); %.1f + %.2f = %.1f ms "
                "on a fresh one\n",
                warmListsMs, warmRowsMs, warmTotalMs, coldListsMs, coldRowsMs, coldListsMs + coldRowsMs);
    std::printf("     the board's first live reply (%lld pages, %.2f MB, %lld rows, %lld live): rows shown %d: %s\n",
                qint64(first.received.size()), double(first.bytes) / 1048576.0, qint64(first.rows),
                qint64(first.liveRows), shown, rowsOk ? "every live row" : "WRONG");
    std::printf("     the lists hold %.1f MB, %.0f bytes a store; the board %.1f MB; lists %s\n", held / 1048576.0,
                double(held) / double(hq.stores), boardHeld / 1048576.0, loginOk ? "complete" : "WRONG");
    std::printf("     simdjson parse of the login's pages %.2f ms (best), lists' median ratio %.2f (limit %.2f): %s\n",
                loginBareMs, loginRatio, kLimit,
                loginRatio <= kLimit ? "within" : "over, not checked: the floor below is reported");
    std::printf("     simdjson parse of the login's and the board's pages %.2f ms (the board's %.3f ms, %s), total's "
                "median ratio %.2f (not checked)\n",
                loginBareMs + boardBareMs, boardBareMs, boardBareOk ? "every row read" : "WRONG", totalRatio);
    std::printf("     floor (the pages read by the loaders' reader, each row's key made): %.2f ms (best), median "
                "ratio %.2f to the simdjson parse; the lists' median ratio to the floor %.2f (%lld rows reached)\n",
                floorMs, median(floorRatios), median(overFloor), reached);
    // Where the lists' time goes: each step by itself (best of several logins) against simdjson's parse of that
    // list's own pages. A store comes as one text of 37 values, which the parse reads as one string and the
    // loader cuts into the store's fields.
    double stepMs[Fixture::kSteps], stepRatio[Fixture::kSteps];
    loginSteps(hq, 11, stepMs, stepRatio);
    const char *const stepNames[Fixture::kSteps] = {"codes",  "head office, branches", "delivery types",
                                                    "stores", "goods groups",          "branch stores"};
    std::printf("     by list: the list's step (best), its median ratio to simdjson's parse of its own pages\n");
    for (int k = 0; k < Fixture::kSteps; ++k) {
        if (stepRatio[k] > 0)
            std::printf("       %-22s %6.2f ms  ratio %5.1f\n", stepNames[k], stepMs[k], stepRatio[k]);
        else
            std::printf("       %-22s %6.2f ms  (no pages of its own)\n", stepNames[k], stepMs[k]);
    }
    // A wrong result, a ratio over the limit or a growth past linear fails, as in the other benchmarks.
    bench::printMachine(); // the machine again: how busy the other cores were during the run
    return ok ? 0 : 1;
}

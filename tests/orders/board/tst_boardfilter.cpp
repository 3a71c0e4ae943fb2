// The board's filter panel as criteria on the real order grids: each group as a table of cases, a run in
// which nothing changed, a store-order grid that changes its criteria while empty, a grid attached late,
// and a failed build that still leaves the filter applied, is logged and is built again next run.

#include "../orderfixtures.h"
#include "orders/board/boardfilter.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderrecords.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace kv::orders;
using namespace kv::test;

using Tweak = std::function<void(BoardFilterInputs &)>;
// A test table column passes through QVariant, so a function type must be registered before
// addColumn and QFETCH can carry it. The macro specialises a Qt template and therefore has to stay
// outside the namespaces below.
Q_DECLARE_METATYPE(Tweak)

namespace {

// Rows are filled by position, so a new field goes at the same place in both tables. The number
// must be one letter and one digit, since order() computes the day number from those two
// characters.
struct OrderRow
{
    const char *no, *status, *addr, *br, *dvryType, *grpType, *path, *pos, *pay;
    bool far;
};

// Live rows L1..L4 and completed rows C1, C2.
const OrderRow kLiveRows[] = {
    {"L1", "1001", "서울 강남구 역삼동", "B1", "D1", "", "1001", "P1", "01", false},
    {"L2", "2001", "부산 해운대구", "B2", "D2", "2", "1002", "P2", "02", false},
    {"L3", "3001", "서울 서초구", "B1", "D3", "", "1003", "P1", "03", true},
    {"L4", "1002", "대구 중구", "B3", "D1", "", "1004", "P3", "01", false},
};
// The two statuses differ on purpose: the completed button keeps 4001 and drops 4002, so C1 stays
// and C2 goes.
const OrderRow kCompRows[] = {
    {"C1", "4001", "서울 종로구", "B1", "D1", "", "1001", "P1", "01", false},
    {"C2", "4002", "부산 동래구", "B2", "D2", "", "1002", "P2", "02", false},
};

// Builds a record in three stages that must keep their order: parse a value list, overwrite single
// fields, then recompute what depends on them.
PA1Order order(const OrderRow &s)
{
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, a1Values(QString::fromLatin1(s.no), QString::fromLatin1(s.status), QStringLiteral("S"),
                                 {{ADDR4, QString::fromUtf8(s.addr)},
                                  {PAY_TYPE, QString::fromLatin1(s.pay)},
                                  {CHARGE, QStringLiteral("1")}, // the receiver pays: the caption as it is
                                  {BR_CODE, QString::fromLatin1(s.br)}}));
    // Set after the parse, so these values replace whatever the parsed row left in the same
    // fields.
    o->set(A1::DVRY_TYPE_CD, QString::fromLatin1(s.dvryType));
    o->set(A1::DVRY_GRP_TYPE, QString::fromLatin1(s.grpType));
    o->set(A1::ORD_PATH_CD, QString::fromLatin1(s.path));
    o->set(A1::POS_TYPE_CD, QString::fromLatin1(s.pos));
    // Day numbers 101.. for live rows, 201.. for completed ones.
    o->ORD_TODAY_ALL_NO = (s.no[0] == 'L' ? 100 : 200) + (s.no[1] - '0');
    // L3 alone gets coordinates here. Start and end share a latitude and differ by 0.05 degrees of
    // longitude; at 37.5 degrees north one degree is about 88 km, which gives the distance and
    // puts L3 beyond the limit of 1 used in the distance case.
    if (s.far) {
        o->set(A1::SA_LNG_X, QStringLiteral("126.9"));
        o->set(A1::SA_LAT_Y, QStringLiteral("37.5"));
        o->set(A1::EA_LNG_X, QStringLiteral("126.95")); // about 4.4 km
        o->set(A1::EA_LAT_Y, QStringLiteral("37.5"));
    }
    // Has to follow the last set(), or the derived values would be computed from fields that
    // change afterwards.
    refreshDerived(*o);
    return o;
}

// A head office with branches B1 (D1), B2 (D2) and B3 (D3) checked, "전체" too.
BoardFilterInputs headOffice()
{
    BoardFilterInputs in;
    in.userKind = QLatin1Char('7');
    in.allBranchesChecked = true;
    // Pass "1" adds the pair B1/D1 to the checked branches, B1 to the branch codes and D1 to the
    // delivery types. A case that narrows the branches has to keep these lists in step itself.
    for (const char *b : {"1", "2", "3"}) {
        in.checkedBranches.append({QStringLiteral("B") + QLatin1String(b), QStringLiteral("D") + QLatin1String(b)});
        in.selBrCode << QStringLiteral("B") + QLatin1String(b);
        in.selDvryTypeCd << QStringLiteral("D") + QLatin1String(b);
    }
    // A fixed time keeps the results independent of the clock of the machine running the test.
    in.nowText = QStringLiteral("2026-01-02 12:00:00");
    return in;
}

// Changes the four branch fields together and leaves the user kind alone, so a case may set the
// kind before or after calling it.
void onlyBranch1(BoardFilterInputs &in)
{
    in.allBranchesChecked = false;
    in.checkedBranches = {{QStringLiteral("B1"), QStringLiteral("D1")}};
    in.selBrCode = {QStringLiteral("B1")};
    in.selDvryTypeCd = {QStringLiteral("D1")};
}

// Joins the cell texts in the proxy's row order without a separator, so one comparison checks
// which rows are visible and in what order. With no visible rows the result is empty.
QString shown(const QAbstractItemModel &m, int column)
{
    QString out;
    for (int r = 0; r < m.rowCount(); ++r)
        out += m.index(r, column).data().toString();
    return out;
}

QStandardItemModel *storeModel(QObject *parent)
{
    // The two columns are created up front because QStandardItemModel refuses header data for a
    // section that does not exist. The column names are stored under UserRole, not as the visible
    // caption.
    auto *m = new QStandardItemModel(0, 2, parent);
    m->setHeaderData(0, Qt::Horizontal, QStringLiteral("CTV_TAKEOUT_ORD_TODAY_ALL_NO"), Qt::UserRole);
    m->setHeaderData(1, Qt::Horizontal, QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"), Qt::UserRole);
    return m;
}

} // namespace

// Each test gets fresh models, proxies and filter from init(). Cases start from headOffice(),
// change some inputs, run the filter and compare the visible order numbers of the grids.
class TestBoardFilter : public QObject
{
    Q_OBJECT

    BoardCounters m_counters;
    DeliveryOrderModel *m_live = nullptr, *m_comp = nullptr;
    GridFilterProxy *m_liveProxy = nullptr, *m_compProxy = nullptr;
    BoardFilter m_filter;
    int m_liveNo = 0, m_compNo = 0;

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        // Replaces the caption lookup for the whole class. Any code other than 01 and 02 gets the
        // prepaid caption, which is how L3 with code 03 counts as prepaid in the payment cases.
        payTypeCaption = [](const QString &code) {
            return code == QLatin1String("01")   ? QStringLiteral("현금")
                   : code == QLatin1String("02") ? QStringLiteral("카드")
                                                 : QStringLiteral("선결제");
        };
    }
    void init()
    {
        // The reset comes first, because it would otherwise wipe the user type that
        // headOfficeGlobals() sets.
        kv::resetGlobals();
        headOfficeGlobals();
        m_live = new DeliveryOrderModel(DeliveryOrderModel::Grid::Live, &m_counters, this);
        m_comp = new DeliveryOrderModel(DeliveryOrderModel::Grid::Completed, &m_counters, this);
        for (const OrderRow &s : kLiveRows)
            m_live->appendOrder(order(s));
        for (const OrderRow &s : kCompRows)
            m_comp->appendOrder(order(s));
        m_liveProxy = new GridFilterProxy(this);
        m_liveProxy->setSourceModel(m_live);
        m_compProxy = new GridFilterProxy(this);
        m_compProxy->setSourceModel(m_comp);
        // Parented to the live proxy, so it is deleted with it. Until then, any inconsistent model
        // signal or index from the filtered grid fails the running test.
        new QAbstractItemModelTester(m_liveProxy, QAbstractItemModelTester::FailureReportingMode::QtTest, m_liveProxy);
        // A new object drops the grids and the remembered inputs of the test before, so the first
        // run of every test starts from nothing.
        m_filter = BoardFilter();
        m_filter.attach(BoardGrid::Live, m_liveProxy);
        m_filter.attach(BoardGrid::Completed, m_compProxy);
        // The two grids name their order number column differently, so each index is looked up in
        // its own model. The proxies are read with the same indexes.
        m_liveNo = m_live->columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
        m_compNo = m_comp->columnOf(QStringLiteral("CTV_MAIN_COMP_ORD_NO"));
    }
    void cleanup()
    {
        // The proxies go before the models they read from, so no proxy is left reacting to the
        // destruction of its source.
        delete m_liveProxy;
        delete m_compProxy;
        delete m_live;
        delete m_comp;
    }
    static void headOfficeGlobals() { USER_INFO.USER_TYPE_CD = QStringLiteral("7001"); }

    // What the board names as the criteria in force: every search box that holds text, in the boxes'
    // order; nothing while all are empty.
    void searchCriteriaText_data()
    {
        QTest::addColumn<Tweak>("tweak");
        QTest::addColumn<QString>("text");
        QTest::newRow("no criterion") << Tweak([](BoardFilterInputs &) {}) << QString();
        QTest::newRow("store name written by a call")
            << Tweak([](BoardFilterInputs &in) { in.name = QStringLiteral("데모가게 1"); })
            << QStringLiteral("가맹점명 [데모가게 1]");
        // The boxes are filled in the reverse of the expected order, which shows that the text
        // follows its own fixed order.
        QTest::newRow("every box") << Tweak([](BoardFilterInputs &in) {
            in.ordNo = QStringLiteral("D1");
            in.tel = QStringLiteral("0101");
            in.name = QStringLiteral("가게");
            in.wk = QStringLiteral("김");
            in.addr = QStringLiteral("서울");
        }) << QStringLiteral("도착지 [서울], 배송원 [김], 가맹점명 [가게], 고객전화 [0101], 접수번호 [D1]");
        // The text is looked for among the orders the buttons let through: both are named.
        QTest::newRow("number among the requested") << Tweak([](BoardFilterInputs &in) {
            in.ordNo = QStringLiteral("157");
            in.stAll = false;
            in.stReady = true;
        }) << QStringLiteral("접수번호 [157], 상태 [요청]");
        QTest::newRow("number among two statuses and a payment") << Tweak([](BoardFilterInputs &in) {
            in.ordNo = QStringLiteral("157");
            in.stAll = false;
            in.stAcc = true;
            in.stWait = true;
            in.payAll = false;
            in.payCash = true;
        }) << QStringLiteral("접수번호 [157], 상태 [접수, 대기], 결제 [현금]");
        // The same button is named when a search text stands beside it, as in the 157 cases above;
        // alone it yields an empty text.
        QTest::newRow("buttons alone: no text in force") << Tweak([](BoardFilterInputs &in) {
            in.stAll = false;
            in.stReady = true;
        }) << QString();
    }
    void searchCriteriaText()
    {
        QFETCH(Tweak, tweak);
        QFETCH(QString, text);
        // Plain default inputs are enough here, since no expected text mentions a branch. The call
        // below needs its namespace because this slot has the same name and would hide the free
        // function.
        BoardFilterInputs in;
        tweak(in);
        QCOMPARE(kv::orders::searchCriteriaText(in), text);
    }

    void groups_data()
    {
        QTest::addColumn<Tweak>("tweak");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("comp");
        auto row = [](const char *name, Tweak t, const char *live, const char *comp) {
            QTest::newRow(name) << t << QString::fromLatin1(live) << QString::fromLatin1(comp);
        };
        row(
            "defaults show every row", [](BoardFilterInputs &) {}, "L1L2L3L4", "C1C2");
        row(
            "status received", [](BoardFilterInputs &in) { in.stAll = false, in.stAcc = true; }, "L1", "C1C2");
        row(
            "status requested covers 2001", [](BoardFilterInputs &in) { in.stAll = false, in.stReady = true; }, "L2",
            "C1C2");
        row(
            "status waiting covers 1002", [](BoardFilterInputs &in) { in.stAll = false, in.stWait = true; }, "L4",
            "C1C2");
        row(
            "status completed only restricts the completed grid",
            [](BoardFilterInputs &in) { in.stAll = false, in.stEnd = true; }, "L1L2L3L4", "C1");
        row(
            "every status released shows all", [](BoardFilterInputs &in) { in.stAll = false; }, "L1L2L3L4", "C1C2");
        row(
            "destination text", [](BoardFilterInputs &in) { in.addr = QStringLiteral("서울"); }, "L1L3", "C1");
        // The two consonants are the initials of 부산, the city in the addresses of L2 and C2.
        row(
            "destination by initials", [](BoardFilterInputs &in) { in.addr = QStringLiteral("ㅂㅅ"); }, "L2", "C2");
        // L3 has day number 103, while 201 and 202 hold no 3, so the completed grid ends up empty.
        row(
            "order number", [](BoardFilterInputs &in) { in.ordNo = QStringLiteral("3"); }, "L3", "");
        row(
            "payment card", [](BoardFilterInputs &in) { in.payAll = false, in.payCard = true; }, "L2", "C2");
        row(
            "payment cash or prepaid",
            [](BoardFilterInputs &in) { in.payAll = false, in.payCash = true, in.payPre = true; }, "L1L3L4", "C1");
        row("head office, one branch", onlyBranch1, "L1L3", "C1");
        // B3 is taken out of the lists while the all flag stays set. L4 belongs to B3 and still
        // shows in the live grid; C1 and C2 belong to B1 and B2, which remain selected.
        row(
            "head office with all checked: completed still by branch",
            [](BoardFilterInputs &in) {
                in.checkedBranches.removeLast();
                in.selBrCode.removeLast();
            },
            "L1L2L3L4", "C1C2");
        row(
            "branch user: live grid not by branch",
            [](BoardFilterInputs &in) {
                in.userKind = QLatin1Char('5');
                onlyBranch1(in);
            },
            "L1L2L3L4", "C1");
        // L1 and L4 match by type D1, and L2 has type D2 but passes through its group kind 2. L3,
        // with D3 and no group kind, is left out.
        row(
            "own group (types of the branch, or group kind 2)",
            [](BoardFilterInputs &in) {
                in.userKind = QLatin1Char('5');
                onlyBranch1(in);
                in.ordInEnabled = true, in.wkIn = false;
            },
            "L1L2L4", "C1");
        // Among completed rows the branch leaves just C1, whose type D1 makes it an own order, so
        // the complement is empty.
        row(
            "shared group is the complement",
            [](BoardFilterInputs &in) {
                in.userKind = QLatin1Char('5');
                onlyBranch1(in);
                in.ordInEnabled = true, in.ordIn = false;
            },
            "L3", "");
        row(
            "own and shared together: no share criterion",
            [](BoardFilterInputs &in) {
                in.userKind = QLatin1Char('5');
                onlyBranch1(in);
                in.ordInEnabled = true;
            },
            "L1L2L3L4", "C1");
        row(
            "designated dispatch: requested orders of the selected types",
            [](BoardFilterInputs &in) {
                in.ordIn = in.wkIn = false;
                in.selectBaeCha = in.selectBaeChaEnabled = in.myReadyCall = true;
            },
            "L2", "");
        // Path 1002 brings in L2 and C2, POS type P1 brings in L1, L3 and C1. L4 has path 1004 and
        // type P3, matches neither and is hidden.
        row(
            "agent: a path or a POS type keeps the row",
            [](BoardFilterInputs &in) {
                in.userKind = QLatin1Char('1');
                in.pathTags = {QStringLiteral("1002")};
                in.posTags = {QStringLiteral("P1")};
            },
            "L1L2L3", "C1C2");
        row(
            "distance limit", [](BoardFilterInputs &in) { in.distance = 1; }, "L1L2L4", "C1C2");
    }
    void groups()
    {
        QFETCH(Tweak, tweak);
        QFETCH(QString, live);
        QFETCH(QString, comp);
        // Starts from the full head office selection, so a case states just its difference from
        // the defaults.
        BoardFilterInputs in = headOffice();
        tweak(in);
        const BoardFilter::RunResult r = m_filter.run(in);
        QVERIFY(!r.failed);
        QCOMPARE(shown(*m_liveProxy, m_liveNo), live);
        QCOMPARE(shown(*m_compProxy, m_compNo), comp);
        // Back to the defaults: every criterion of the case goes again.
        m_filter.run(headOffice());
        QCOMPARE(shown(*m_liveProxy, m_liveNo), QStringLiteral("L1L2L3L4"));
        QCOMPARE(shown(*m_compProxy, m_compNo), QStringLiteral("C1C2"));
    }

    // A run after a batch with unchanged inputs rebuilds nothing; a changed search text rebuilds only its
    // group.
    void unchangedRunTouchesNothing()
    {
        BoardFilterInputs in = headOffice();
        in.stAll = false, in.stAcc = true;
        QCOMPARE(m_filter.run(in).rebuiltGrids, 2);
        // Taken after the first run, so the builds of that run do not count against the second
        // one.
        const int liveBuilds = m_liveProxy->rebuildCount(), compBuilds = m_compProxy->rebuildCount();
        const BoardFilter::RunResult again = m_filter.run(in);
        QCOMPARE(again.rebuiltGrids, 0);
        QVERIFY(again.changedGroups.isEmpty());
        QCOMPARE(m_liveProxy->rebuildCount(), liveBuilds);
        QCOMPARE(m_compProxy->rebuildCount(), compBuilds);

        in.addr = QStringLiteral("서울");
        const BoardFilter::RunResult search = m_filter.run(in);
        // Group 1 is the search. The text alone would show L1 and L3, so seeing L1 alone proves
        // that the status criterion built earlier is still in force.
        QCOMPARE(search.changedGroups, QList<int>{1});
        QCOMPARE(shown(*m_liveProxy, m_liveNo), QStringLiteral("L1"));
    }

    // The store-order grid keeps its own change state: a criterion removed while it held no rows does not
    // hide the rows that come later.
    void emptyStoreGridFollowsChanges()
    {
        QStandardItemModel *store = storeModel(this);
        GridFilterProxy proxy;
        proxy.setSourceModel(store);
        m_filter.attach(BoardGrid::Store, &proxy);
        BoardFilterInputs in = headOffice();
        in.stAll = false, in.stEnd = true;
        m_filter.run(in);
        // The status criterion is lifted while the grid has no rows. If this change were skipped
        // for an empty grid, A1 with status 1001 would stay hidden once it is added.
        in.stAll = true, in.stEnd = false;
        m_filter.run(in);
        store->appendRow({new QStandardItem(QStringLiteral("A1")), new QStandardItem(QStringLiteral("1001"))});
        store->appendRow({new QStandardItem(QStringLiteral("A2")), new QStandardItem(QStringLiteral("4001"))});
        QCOMPARE(shown(proxy, 0), QStringLiteral("A1A2"));
        // And the store grid's own status rules: completed orders and received ones, not dispatched.
        in.stAll = false, in.stEnd = true;
        m_filter.run(in);
        QCOMPARE(shown(proxy, 0), QStringLiteral("A2"));
        // The filter outlives this local proxy, so the proxy is taken out before it is destroyed.
        m_filter.detach(&proxy);
    }

    // A grid attached after the panel changed is built from the current inputs on its next run.
    void lateGridIsBuilt()
    {
        BoardFilterInputs in = headOffice();
        in.stAll = false, in.stAcc = true;
        m_filter.run(in);
        GridFilterProxy late;
        late.setSourceModel(m_live);
        m_filter.attach(BoardGrid::Live, &late);
        // The inputs equal those of the run before, so the grid from init() is current and the one
        // rebuild belongs to the new proxy. Both proxies are attached as live grids over the same
        // model.
        const BoardFilter::RunResult r = m_filter.run(in);
        QCOMPARE(r.rebuiltGrids, 1);
        QCOMPARE(shown(late, m_liveNo), QStringLiteral("L1"));
    }

    // A failed build is logged, the grid's filter is applied with what was built, and the failed group is
    // built again on the next run although its inputs did not change.
    void failedBuildIsRetried()
    {
        TempLogFolders folder;
        BoardFilterInputs in = headOffice();
        // A successful run first, so that the next one has just the search and the status as
        // changed groups.
        m_filter.run(in);
        in.addr = QStringLiteral("서울");
        in.stAll = false, in.stReady = true;
        int failures = 1;
        m_filter.beforeBuild = [&failures](BoardGrid g, int group) {
            // The counter is tested last, so builds of other grids or groups do not use it up. The
            // first live status build sees 1 and throws; the retry sees 0 and passes.
            if (g == BoardGrid::Live && group == 4 && failures-- > 0)
                throw std::runtime_error("status list");
        };
        const BoardFilter::RunResult r = m_filter.run(in);
        QVERIFY(r.failed);
        QCOMPARE(shown(*m_liveProxy, m_liveNo), QStringLiteral("L1L3")); // the search was applied
        QCOMPARE(shown(*m_compProxy, m_compNo), QStringLiteral("C1"));   // the other grid went on
        QString log;
        // Reads every file in the folder, so the test does not depend on the name of the log file.
        for (const QFileInfo &f : QDir(folder.logPath()).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            log += QString::fromUtf8(file.readAll());
        }
        QVERIFY2(log.contains(QStringLiteral("proc_filter 1-5 status list")), qPrintable(log));

        const BoardFilter::RunResult retry = m_filter.run(in);
        QVERIFY(!retry.failed);
        // The search group was built before the failure was reported and is not repeated; the
        // status group alone comes back.
        QCOMPARE(retry.changedGroups, QList<int>{4});
        // With both criteria in force nothing is left: L2 is the requested order but lies in 부산,
        // while L1 and L3 match the search with other statuses.
        QCOMPARE(shown(*m_liveProxy, m_liveNo), QString());
        // The hook refers to the local counter, so it must be removed before this function
        // returns.
        m_filter.beforeBuild = nullptr;
    }
};

// Supplies main() for the class. Because the class with Q_OBJECT is declared in a source file, its
// generated moc code has to be included after it.
QTEST_MAIN(TestBoardFilter)
#include "tst_boardfilter.moc"

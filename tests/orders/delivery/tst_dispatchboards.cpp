// What the delivery-order applier asks of the open dispatch board: the first full set of waiting
// orders, the rebuilt waiting grid of a full load (keeping the same-day entries) and the order-driven
// board's waiting grid as orders get dispatched, finished or leave the user's view.

#include "../orderfixtures.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/orderlists.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::orders;
using namespace kv::test;
using K = DispatchBoards::Kind;

// Feeds built batches, or ready-made order sets, to the delivery code and checks what a recording
// set of boards ends up with. A test marks a board kind as open in m_boards, seeds its waiting
// rows, stamps and selection, sets the global first-set flags, then compares the rows and the
// recorded call strings. Much of the state lives in globals (the held orders, their numbers, the
// flags, the user info), so init() and cleanup() both reset them around each test. Calls are
// cleared midway wherever only the last batch should count.
class TestDispatchBoards : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    // Declared before the models that receive its raw pointer, so it is destroyed after them.
    std::unique_ptr<BoardCounters> m_counters;
    std::unique_ptr<DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<DeliveryApplier> m_applier;
    RecordingBoards m_boards;

    // An empty stamp makes the batch a full load, a non-empty one a live batch. A failing QVERIFY
    // here leaves only this helper: the calling test is marked as failed but still runs on.
    void apply(const QString &stamp, const QList<QStringList> &rows)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), false, stamp, {page(rows)});
        m_applier->enqueue(*b.batch);
        QVERIFY(m_applier->applyNext());
    }
    // The fixed stamp "100" is what tests look for to see that a board's row was written anew; the
    // seeded rows carry "1".
    static PA1Order record(const QString &ordNo, const QString &status, const QString &type = QStringLiteral("0"))
    {
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, ordNo);
        o->set(A1::ORD_STATUS_CD, status);
        o->set(A1::ORD_TYPE, type);
        o->set(A1::MOD_DATE_STAMP, QStringLiteral("100"));
        return o;
    }
    // The order list and the number list run in parallel by index, so an order has to be appended
    // to both.
    static void ready(const PA1Order &o)
    {
        go_A1Orders.add(o);
        gsl_A1OrdNo.append(o->ORD_NO());
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_counters = std::make_unique<BoardCounters>();
        m_live = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Live, m_counters.get());
        m_comp = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Completed, m_counters.get());
        m_applier = std::make_unique<DeliveryApplier>(m_live.get(), m_comp.get());
        // Assigning a fresh recorder drops the previous test's rows and calls; the member's
        // address stays the same, so the pointer given to the applier below is good for the whole
        // test.
        m_boards = RecordingBoards();
        m_applier->setBoards(&m_boards);
    }
    void cleanup()
    {
        // The applier goes first because it was built on raw pointers to both models.
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        kv::resetGlobals();
    }

    void firstSetRebuildsTheWaitingGrid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("selectionEmptied");
        QTest::newRow("map board") << int(K::Map) << true;
        QTest::newRow("classic board keeps its selection") << int(K::Classic) << false;
    }
    // Of the four held orders, 2001, 1002 and 2002 count as waiting and 3001 does not, so the grid
    // becomes 1, 2, 4. The seeded "stale" row disappears, and row "2", present before and after,
    // takes stamp "100" in place of "1", which shows a rebuild and not a merge.
    void firstSetRebuildsTheWaitingGrid()
    {
        QFETCH(int, kind);
        QFETCH(bool, selectionEmptied);
        const K k = K(kind);
        m_boards.open.insert(k);
        m_boards.waiting[k] = QStringList{"stale", "2"};
        m_boards.stamps[k] = QStringList{"1", "1"};
        m_boards.selection[k] = QStringList{"stale"};
        for (const auto &[no, st] : {std::pair{"1", "2001"}, {"2", "1002"}, {"3", "3001"}, {"4", "2002"}})
            ready(record(QLatin1String(no), QLatin1String(st)));
        // The set passed in is empty, so the rows can only come from the global lists filled by
        // ready().
        SetWorkControlFirstReadyData(&m_boards, TA1Orders());
        QCOMPARE(m_boards.waiting.value(k), (QStringList{"1", "2", "4"}));
        QCOMPARE(m_boards.stamps.value(k), (QStringList{"100", "100", "100"}));
        QCOMPARE(m_boards.selection.value(k).isEmpty(), selectionEmptied);
    }

    // Order 1 is waiting too, yet it is not added: this board's grid keeps its own choice of rows,
    // and only "2", already listed, gets an update call.
    void firstSetOnTheOrderBoardOnlyRewritesItsRows()
    {
        m_boards.open.insert(K::OrderDriven);
        m_boards.waiting[K::OrderDriven] = QStringList{"2"};
        m_boards.stamps[K::OrderDriven] = QStringList{"1"};
        // Here the orders come in through the argument; the global lists stay empty.
        TA1Orders live;
        live.add(record(QStringLiteral("1"), QStringLiteral("2001")));
        live.add(record(QStringLiteral("2"), QStringLiteral("2002")));
        live.add(record(QStringLiteral("3"), QStringLiteral("3001")));
        SetWorkControlFirstReadyData(&m_boards, live);
        QCOMPARE(m_boards.waiting.value(K::OrderDriven), QStringList{"2"});
        QCOMPARE(m_boards.calls, QStringList{QStringLiteral("update 3 2")});
    }

    // Only the flag of the open board's kind is raised; the order-driven board is closed, so its
    // own flag stays down. A "clear" call marks a handover of the set: none for the second batch,
    // exactly one after the flag is lowered by hand.
    void firstBatchHandsTheBoardItsSetOnce()
    {
        m_boards.open.insert(K::Map);
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("100"))});
        QVERIFY(gb_WkFirstReadyData);
        QVERIFY(!gb_WkFirstReadyDataO);
        QCOMPARE(m_boards.waiting.value(K::Map), QStringList{"1001"});
        m_boards.calls.clear();
        apply(QStringLiteral("S1"), {});
        QVERIFY(m_boards.calls.filter(QStringLiteral("clear")).isEmpty());
        // Opening another board clears the flag: the next batch hands it the set again.
        gb_WkFirstReadyData = false;
        // The batch has no rows, so the grid can only be refilled from the orders already held.
        apply(QStringLiteral("S2"), {});
        QCOMPARE(m_boards.calls.filter(QStringLiteral("clear")).size(), 1);
        QCOMPARE(m_boards.waiting.value(K::Map), QStringList{"1001"});
    }

    // The map board follows every changed order and every rider brought by a live batch: the change step
    // and then the rider re-read, both or neither.
    void mapBoardServedAfterEveryChange_data()
    {
        QTest::addColumn<bool>("orders");
        QTest::addColumn<bool>("riders");
        QTest::addColumn<bool>("completedList");
        QTest::addColumn<QStringList>("calls");
        const QStringList both{QStringLiteral("change 2"), QStringLiteral("read 2")};
        QTest::newRow("nothing changed") << false << false << false << QStringList();
        QTest::newRow("riders only") << false << true << false << both;
        QTest::newRow("orders only") << true << false << false << both;
        QTest::newRow("both") << true << true << false << both;
        // A batch for the completed list leaves the map board alone, even with changed orders and
        // riders pending.
        QTest::newRow("completed orders") << true << true << true << QStringList();
    }
    void mapBoardServedAfterEveryChange()
    {
        QFETCH(bool, orders);
        QFETCH(bool, riders);
        QFETCH(bool, completedList);
        QFETCH(QStringList, calls);
        m_boards.open.insert(K::Map);
        // With the flag already up, the batch is not taken for the board's first set.
        gb_WkFirstReadyData = true;
        // The batch carries order rows only, so the rider change is put in the global list before
        // the batch is applied.
        if (riders)
            gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        QList<QStringList> rows;
        if (orders)
            rows << a1Values(QStringLiteral("1001"), QStringLiteral("4001"), QStringLiteral("100"));
        // Built here and not through apply(), which always passes false for the completed list.
        const BatchBuild b =
            buildA1Batch(QStringLiteral("CS01_01_V07"), completedList, QStringLiteral("S1"), {page(rows)});
        m_applier->enqueue(*b.batch);
        QVERIFY(m_applier->applyNext());
        // The space after the name keeps out longer call names such as "changeMulti".
        const QStringList served = m_boards.calls.filter(QRegularExpression(QStringLiteral("^(change|read) ")));
        QCOMPARE(served, calls);
    }

    // Four orders cover the cases: "A3-1" stays though the load lacks it, because its type is "1";
    // "gone", of type "0", is dropped; 1001 comes in as waiting; 1002, at 3001, does not. The
    // number list ends up equal to the grid. Unlike the first set, a full load does empty the
    // classic board's selection.
    void fullLoadRebuildsTheWaitingGridKeepingSameDayEntries()
    {
        m_boards.open.insert(K::Classic);
        gb_WkFirstReadyData = true;
        ready(record(QStringLiteral("A3-1"), QStringLiteral("2001"), QStringLiteral("1"))); // a same-day entry
        ready(record(QStringLiteral("gone"), QStringLiteral("2001")));
        m_boards.waiting[K::Classic] = QStringList{"A3-1", "gone"};
        m_boards.stamps[K::Classic] = QStringList{"1", "1"};
        m_boards.selection[K::Classic] = QStringList{"gone"};
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1002"), QStringLiteral("3001"), QStringLiteral("100"))});
        QCOMPARE(m_boards.waiting.value(K::Classic), (QStringList{"A3-1", "1001"}));
        QCOMPARE(gsl_A1OrdNo, (QStringList{"A3-1", "1001"}));
        QVERIFY(m_boards.selection.value(K::Classic).isEmpty());
    }

    void orderBoardLosesOrdersThatLeaveWaiting_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("calls");
        // The order of calls is part of the expectation: for a dispatch the pin is redrawn before
        // the row is removed, while in the other cases the row goes first and the pin after it.
        QTest::newRow("dispatched: waiting row goes, pin becomes a dispatch pin")
            << "3001" << QStringList{"baechaPin 1001 2", "remove 3 1001"};
        QTest::newRow("received again: row and pin go") << "1001" << QStringList{"remove 3 1001", "mapDelete S1 1"};
        QTest::newRow("completed: row and pin go") << "4001" << QStringList{"remove 3 1001", "mapDelete S1 1"};
        QTest::newRow("cancelled: row and pin go") << "4002" << QStringList{"remove 3 1001", "mapDelete S1 1"};
    }
    void orderBoardLosesOrdersThatLeaveWaiting()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, calls);
        m_boards.open.insert(K::OrderDriven);
        gb_WkFirstReadyDataO = true;
        // The order must first be held as waiting, so that the live batch below is a change of
        // status and not a new order.
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("100"),
                                   {{ALL_NO, QStringLiteral("1")}})});
        // The row is seeded by hand, since the removal needs something to remove; clearing the
        // calls then leaves only those of the live batch.
        m_boards.waiting[K::OrderDriven] = QStringList{"1001"};
        m_boards.stamps[K::OrderDriven] = QStringList{"100"};
        m_boards.calls.clear();
        apply(QStringLiteral("S1"),
              {a1Values(QStringLiteral("1001"), status, QStringLiteral("101"), {{ALL_NO, QStringLiteral("1")}})});
        QVERIFY(m_boards.waiting.value(K::OrderDriven).isEmpty());
        QStringList seen = m_boards.calls;
        // Keeps the removal and pin calls in their recorded order and drops the rest, so that the
        // comparison does not depend on other upkeep.
        seen.erase(std::remove_if(seen.begin(), seen.end(),
                                  [](const QString &c) {
                                      return !c.startsWith(QLatin1String("remove")) &&
                                             !c.startsWith(QLatin1String("mapDelete")) &&
                                             !c.startsWith(QLatin1String("baechaPin"));
                                  }),
                   seen.end());
        // The first removal matters: a pin may be redrawn after it by the live upkeep.
        QCOMPARE(seen.mid(0, calls.size()), calls);
    }

    void changedOrdersAreCollectedOnlyForTheOrderBoard()
    {
        // Nobody empties the list while the order-driven board is closed: it must not grow meanwhile.
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1002"), QStringLiteral("3001"), QStringLiteral("100"))});
        QVERIFY(gsl_OrdChangeMulti.isEmpty());
        m_boards.open.insert(K::OrderDriven);
        gb_WkFirstReadyDataO = true;
        // The same order comes twice in one batch, with stamps 101 and 102, and must be collected
        // once.
        apply(QStringLiteral("S1"), {a1Values(QStringLiteral("1001"), QStringLiteral("3001"), QStringLiteral("101")),
                                     a1Values(QStringLiteral("1001"), QStringLiteral("3003"), QStringLiteral("102"))});
        QCOMPARE(gsl_OrdChangeMulti, QStringList{"1001"});
    }

    // Each live batch re-checks the order-driven board's strip; the board is served, a changed order
    // included, only for a branch-delivery user or a user of kind 7.
    void orderBoardServedByUserKind_data()
    {
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("served");
        QTest::newRow("branch delivery") << "Y"
                                         << "5" << true;
        QTest::newRow("head office kind 7") << "N"
                                            << "7" << true;
        QTest::newRow("other users") << "N"
                                     << "5" << false;
    }
    // The kind is the leading character of the user type code: "7" gives "701". The status stays
    // 2001 in both batches, so the newer row with stamp 101 is the whole change.
    void orderBoardServedByUserKind()
    {
        QFETCH(QString, brDvry);
        QFETCH(QString, kind);
        QFETCH(bool, served);
        m_boards.open.insert(K::OrderDriven);
        gb_WkFirstReadyDataO = true;
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("100"))});
        // Set after the full load, so that the user's kind matters only for the live batch being
        // checked.
        USER_INFO.BR_DVRY_YN = brDvry;
        USER_INFO.USER_TYPE_CD = kind + QStringLiteral("01");
        m_boards.calls.clear();
        gsl_WkOrdChanged.clear();
        apply(QStringLiteral("S1"), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("101"))});
        // The strip check runs once for every user kind in the table; only the "change 3" call
        // depends on the kind. That lookup matches the whole string, so "changeMulti" cannot
        // satisfy it.
        QCOMPARE(m_boards.calls.filter(QStringLiteral("changeMulti")).size(), 1);
        QCOMPARE(m_boards.calls.contains(QStringLiteral("change 3")), served);
    }

    // A change to 4001 takes the row and pin away when the order-driven board is open alone; with
    // the classic board open as well, the seeded row stays and no pin is deleted.
    void orderBoardIsLeftAloneWhileTheClassicBoardIsOpen()
    {
        m_boards.open = {K::OrderDriven, K::Classic};
        gb_WkFirstReadyData = gb_WkFirstReadyDataO = true;
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("3001"), QStringLiteral("100"))});
        m_boards.waiting[K::OrderDriven] = QStringList{"1001"};
        m_boards.stamps[K::OrderDriven] = QStringList{"100"};
        apply(QStringLiteral("S1"), {a1Values(QStringLiteral("1001"), QStringLiteral("4001"), QStringLiteral("101"))});
        QCOMPARE(m_boards.waiting.value(K::OrderDriven), QStringList{"1001"});
        QVERIFY(m_boards.calls.filter(QStringLiteral("mapDelete")).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestDispatchBoards)
#include "tst_dispatchboards.moc"

// The board's counters and payment summary over the order models and the applier, the elapsed-time
// cells computed from the records' numeric times, and the colour roles from a palette file with a
// fixed clock.

#include "../orderfixtures.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/datetime.h"
#include "orders/board/boardcounters.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/ordermodel.h"
#include "orders/grids/elapsedtimes.h"
#include "orders/grids/rowcolours.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QFont>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

using Fields = QMap<int, QString>;

// Keys for the Fields maps passed to a1Values, used next to keys such as ORD_DATE and PAY_AMT. The
// enum is unscoped so that its names convert to the int keys of the map without a cast.
enum More
{
    PICKUP = 8,
    TRAN = 23,
    XY_ACC = 36,
    READY_MIN = 38,
    ARR_CLOCK = 49,
    CTH_DATE = 50,
    READY_DATE = 51,
    ARR_DATE = 67,
    READY_CTH = 68,
    ARR_TIME = 89,
    CANCEL = 105,
    POS_TYPE = 122
};

// Makes an order straight from a text row, for tests that append to a model themselves instead of
// going through the applier. refreshDerived has to follow the parse, because it works on the
// record the parse has just filled.
PA1Order record(const QStringList &values)
{
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, values);
    refreshDerived(*o);
    return o;
}

// The instant that the expected minutes are measured from. With now at 10:00, the clock text
// "1015" in the arrival rows lies 15 minutes ahead and "945" lies 15 minutes back.
const QDateTime kNow(QDate(2026, 1, 2), QTime(10, 0, 0), Qt::UTC);

// Gives a record time relative to kNow: at(1200) is 09:40:00 and a negative argument lies in the
// future, so at(-1200) is 10:20:00. The text carries no zone.
QString at(int secondsBeforeNow)
{
    return kNow.addSecs(-secondsBeforeNow).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Each test row runs against a new pair of grids that share one BoardCounters. Batches go in
// through apply(), or records are appended to a grid directly, and the results are read back from
// the counters, the global store list ST_LIST or the cells. Session, selection and user settings
// are globals that tests write directly, so init() has to reset them before the next row.
class TestBoardCounters : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    // Both models get this object as a raw pointer, so it has to outlive them. It is declared
    // before them, which makes it the later one to be destroyed.
    std::unique_ptr<BoardCounters> m_counters;
    std::unique_ptr<DeliveryOrderModel> m_live, m_comp;
    // Works on the two models through raw pointers, so it is released before they are.
    std::unique_ptr<DeliveryApplier> m_applier;

    // Runs one batch to its end, so grids and counters can be checked as soon as it returns. An
    // empty stamp makes the batch a full load of the live or the completed grid; the tests pass
    // "S" for an incremental one. A failing QVERIFY leaves only this helper, not the calling test,
    // but it does stop a null batch from being dereferenced.
    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_applier->enqueue(*b.batch);
        QVERIFY(m_applier->applyNext());
    }
    static QStringList paid(const QString &no, const QString &status, const QString &stamp, const QString &pay,
                            int amount, const Fields &more = {})
    {
        // The kind and the amount are inserted after the copy, so they replace any PAY_TYPE or
        // PAY_AMT the caller put in more.
        Fields m = more;
        m.insert(PAY_TYPE, pay);
        m.insert(PAY_AMT, QString::number(amount));
        return a1Values(no, status, stamp, m);
    }
    // Adds up one of the five status counters over all stores. Pass 1 to 5: any value other than 1
    // to 4 reads IST5.
    int storeCount(int field) const
    {
        int n = 0;
        for (const TST_LIST &s : ST_LIST)
            n += field == 1 ? s.IST1 : field == 2 ? s.IST2 : field == 3 ? s.IST3 : field == 4 ? s.IST4 : s.IST5;
        return n;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls this before every test function and again before every data row, so rows of
    // one table do not see each other's orders or counts.
    void init()
    {
        // Has to come before branchSession(), which sets up the session on clean globals. Without
        // it a USER_TYPE_CD or a branch selection set by one row would decide what the next row
        // counts.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_counters = std::make_unique<BoardCounters>();
        // Both grids are given the same counters, so callSums() and count() cover live and
        // completed orders together.
        m_live = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Live, m_counters.get());
        m_comp = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Completed, m_counters.get());
        m_applier = std::make_unique<DeliveryApplier>(m_live.get(), m_comp.get());
    }
    // Takes things down against the order of use: the applier before the models it points to. The
    // counters stay until the next init() replaces them, when no model refers to them any more.
    void cleanup()
    {
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        m_folder.reset();
    }

    // --- Labels and the payment summary ---

    void labelTexts_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("completedLoaded");
        QTest::addColumn<QStringList>("labels"); // total, 1001, 2001, 3001, 3003, 4001, 1002, 4002, 4003
        QTest::newRow("none") << QStringList{} << true << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"};
        // 2002 adds to the 2001 label, giving 2 with the real 2001, and 1007 adds to the 1002
        // label. The last label collects 4003 and the unknown 5555, so all five orders still show
        // up somewhere below the total of 5.
        QTest::newRow("2002 requested, 1007 waiting, 4003 and unknown in the last slot")
            << QStringList{"2002", "1007", "4003", "5555", "2001"} << true
            << QStringList{"5", "0", "2", "0", "0", "0", "1", "0", "2"};
        // Of the five orders, the two 4001 and the one 4002 are left out, so the total is 2 (1001
        // and 3003). Their labels show a dash rather than 0, since the completed orders are not
        // known yet.
        QTest::newRow("before the completed load: dashes, total without them")
            << QStringList{"1001", "4001", "4001", "4002", "3003"} << false
            << QStringList{"2", "1", "0", "0", "1", "-", "0", "-", "0"};
    }
    // Needs no grid: the status map is filled by hand, so this checks just the grouping in
    // callSums() and the texts made from it.
    void labelTexts()
    {
        QFETCH(QStringList, statuses);
        QFETCH(bool, completedLoaded);
        BoardCounters c;
        for (const QString &s : statuses)
            ++c.byStatus[s];
        const std::array<QString, 9> texts = counterLabelTexts(callSums(c), completedLoaded);
        QFETCH(QStringList, labels);
        QCOMPARE(QStringList(texts.begin(), texts.end()), labels);
    }

    void paymentSummary_data()
    {
        // The rows are loaded as completed orders, and the summary text gives for each kind the
        // number of orders in brackets and then the amount.
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("summary");
        QTest::newRow("no completed orders")
            << QList<QStringList>{} << QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0");
        // Orders 1 and 4 are both kind 1001: 1,234,500 + 5,000 = 1,239,500 from two orders. Order
        // 5 is 1001 as well, but its GOODS_PAY of "2" moves its 7,000 to the separate (P) entry.
        // 1002 feeds the last entry and 1003 the first, so the text is not in the order of the
        // codes.
        QTest::newRow("kinds and thousands")
            << QList<QStringList>{paid("1", "4001", "1", "1001", 1234500), paid("2", "4001", "1", "1002", 18000),
                                  paid("3", "4001", "1", "1003", 9000), paid("4", "4001", "1", "1001", 5000),
                                  paid("5", "4001", "1", "1001", 7000, {{GOODS_PAY, "2"}})}
            << QStringLiteral("선결제(1):9,000 현금(2):1,239,500 현금(P)(1):7,000 카드(1):18,000");
        // Order 1 drops out by its status and order 2 because both its own and its dispatching
        // branch are B9. Just the 3,000 of order 3 is left.
        QTest::newRow("cancelled and other branches' orders are not paid")
            << QList<QStringList>{paid("1", "4002", "1", "1001", 1000),
                                  paid("2", "4001", "1", "1001", 2000, {{BR_CODE, "B9"}, {CTH_BR, "B9"}}),
                                  paid("3", "4001", "1", "1001", 3000)}
            << QStringLiteral("선결제(0):0 현금(1):3,000 현금(P)(0):0 카드(0):0");
    }
    void paymentSummary()
    {
        QFETCH(QList<QStringList>, rows);
        apply(QString(), rows, true);
        QFETCH(QString, summary);
        QCOMPARE(paymentSummaryText(*m_counters), summary);
    }

    // --- The counts never grow by reloads or rewrites ---

    void completedReloadReplacesTheEarlierContributions()
    {
        // Two completed orders and one cancelled one. If a reload added to the earlier
        // contributions instead of replacing them, the four loads would give a count of 8 for
        // 4001, not 2. The cancelled order has no store counter, hence ist5 is 2 and not 3.
        const QList<QStringList> rows{paid("1", "4001", "1", "1001", 10000), paid("2", "4001", "1", "1002", 20000),
                                      paid("3", "4002", "1", "1001", 5000)};
        apply(QString(), rows, true);
        const QString once = paymentSummaryText(*m_counters);
        const int ist5 = storeCount(5);
        for (int i = 0; i < 3; ++i)
            apply(QString(), rows, true);
        QCOMPARE(paymentSummaryText(*m_counters), once);
        QCOMPARE(m_counters->count(QStringLiteral("4001")), 2);
        QCOMPARE(m_counters->count(QStringLiteral("4002")), 1);
        QCOMPARE(storeCount(5), ist5);
        QCOMPARE(ist5, 2);
    }

    void rewrittenCompletedRowReplacesItsContribution()
    {
        // The order enters by a completed load and is then rewritten by an incremental batch that
        // is not marked completed, with the newer row stamp "2". The rewrite has to find the row
        // in the completed grid and swap the amount: 12,000 from one order, not 22,000 from two.
        apply(QString(), {paid("1", "4001", "1", "1001", 10000)}, true);
        apply(QStringLiteral("S"), {paid("1", "4001", "2", "1001", 12000)});
        QCOMPARE(paymentSummaryText(*m_counters), QStringLiteral("선결제(0):0 현금(1):12,000 현금(P)(0):0 카드(0):0"));
        QCOMPARE(m_counters->count(QStringLiteral("4001")), 1);
        // A completed order that is cancelled afterwards counts down as completed and up as cancelled,
        // and leaves the payment summary.
        apply(QStringLiteral("S"), {paid("1", "4002", "3", "1001", 12000)});
        QCOMPARE(m_counters->count(QStringLiteral("4001")), 0);
        QCOMPARE(m_counters->count(QStringLiteral("4002")), 1);
        QCOMPARE(storeCount(5), 0);
        QCOMPARE(paymentSummaryText(*m_counters), QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0"));
    }

    void fullLiveRebuildStartsTheCountsAfresh()
    {
        // A full live load takes the completed order out of the counts as well. The total is
        // therefore 2 and not 3, the IST5 part of the store sum is 0 and the payment summary is
        // empty again. Loading the same two rows twice shows that the second load does not make it
        // 4.
        apply(QString(), {paid("1", "4001", "1", "1001", 10000)}, true);
        apply(QString(), {a1Values("2", "1001", "1"), a1Values("3", "3001", "1")});
        apply(QString(), {a1Values("2", "1001", "1"), a1Values("3", "3001", "1")});
        QCOMPARE(callSums(*m_counters)[0], 2);
        QCOMPARE(storeCount(1) + storeCount(3) + storeCount(5), 2);
        QCOMPARE(paymentSummaryText(*m_counters), QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0"));
    }

    // A full load that stops half-way (its rows decided, never committed) leaves the grid, its index and
    // every count as the last load left them; a committed one replaces them all.
    void unfinishedFullLoadLeavesRowsAndCounts()
    {
        apply(QString(), {a1Values("2", "1001", "1"), a1Values("3", "3001", "1")});
        const int calls = callSums(*m_counters)[0];
        const int stores = storeCount(1) + storeCount(3);
        {
            // The inner block matters: load is destroyed at its end without a commit, which has to
            // drop the staged rows before the checks below run.
            DeliveryOrderModel::Reload load(m_live.get(), 2);
            load.add(std::make_shared<TA1ORDER>());
            auto o = std::make_shared<TA1ORDER>();
            proc_ParseA1Row(*o, a1Values("9", "3003", "1"));
            load.add(o);
        }
        QCOMPARE(m_live->rowCount(), 2);
        // rowOf() answers with the row index and with -1 for a number the grid does not hold, so
        // the next two checks show that the old index is intact and nothing staged got into it.
        QCOMPARE(m_live->rowOf(QStringLiteral("3")), 1);
        QCOMPARE(m_live->rowOf(QStringLiteral("9")), -1);
        QCOMPARE(callSums(*m_counters)[0], calls);
        QCOMPARE(storeCount(1) + storeCount(3), stores);

        DeliveryOrderModel::Reload load(m_live.get(), 1);
        auto o = std::make_shared<TA1ORDER>();
        proc_ParseA1Row(*o, a1Values("9", "3003", "1"));
        load.add(o);
        load.commit();
        load.commit(); // once only
        QCOMPARE(m_live->rowCount(), 1);
        QCOMPARE(m_live->rowOf(QStringLiteral("9")), 0);
        // The commit takes back the 1001 of the replaced rows and counts the new 3003 once, even
        // though commit() was called twice.
        QCOMPARE(m_counters->count(QStringLiteral("1001")), 0);
        QCOMPARE(m_counters->count(QStringLiteral("3003")), 1);
    }

    // Each row is one order seen by one user type. Fields left out of the map keep what a1Values
    // gives them, which for the first row is an order of the user's own branch, B1.
    void recountFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<Fields>("row");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("counted");
        QTest::newRow("own branch") << "5003" << Fields{} << "3001" << true;
        QTest::newRow("other branch dispatched by ours")
            << "5003" << Fields{{BR_CODE, "B9"}, {CTH_BR, "B1"}} << "3001" << true;
        // This row and the next differ in nothing but the status. An order of another branch with
        // no dispatching branch counts for user type 5003 while it is still requested (2001), and
        // stops counting once it is dispatched (3001).
        QTest::newRow("branch user: no dispatch branch, not dispatched")
            << "5003" << Fields{{BR_CODE, "B9"}} << "2001" << true;
        QTest::newRow("branch user: no dispatch branch, dispatched")
            << "5003" << Fields{{BR_CODE, "B9"}} << "3001" << false;
        // The same order as in the undispatched row above, but user type 7003 does not get that
        // exception, so it is not counted.
        QTest::newRow("head office: no dispatch branch") << "7003" << Fields{{BR_CODE, "B9"}} << "2001" << false;
        QTest::newRow("agent by path") << "1003" << Fields{{PATH, "P1"}} << "1001" << true;
        // P9 is not among the selected paths, yet T1 is among the selected POS types. One match of
        // the two is enough, and the next row, with neither, is not counted.
        QTest::newRow("agent by POS type after the path")
            << "1003" << Fields{{PATH, "P9"}, {POS_TYPE, "T1"}} << "1001" << true;
        QTest::newRow("agent: neither") << "1003" << Fields{{PATH, "P9"}, {POS_TYPE, "T9"}} << "1001" << false;
    }
    void recountFollowsTheSelection()
    {
        QFETCH(QString, userType);
        QFETCH(Fields, row);
        QFETCH(QString, status);
        // User type and selections are set before the order is appended, so the append and the
        // recount both decide by the same rule.
        USER_INFO.USER_TYPE_CD = userType;
        gsl_SelPathCd = QStringList{QStringLiteral("P1")};
        gsl_SelPosTypeCd = QStringList{QStringLiteral("T1")};
        m_live->appendOrder(record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"), row)));
        // The recount is handed the two grids and not the counters. Its result arrives in
        // m_counters because both models were built on that object.
        proc_RecountStatusCalls(*m_live, *m_comp);
        QFETCH(bool, counted);
        QCOMPARE(callSums(*m_counters)[0], counted ? 1 : 0);
        // Counting again changes nothing, and removing the row takes back exactly what it counted.
        proc_RecountStatusCalls(*m_live, *m_comp);
        QCOMPARE(callSums(*m_counters)[0], counted ? 1 : 0);
        m_live->removeOrderAt(0);
        QCOMPARE(callSums(*m_counters)[0], 0);
    }

    // Applies random batches and after each one compares the counters, which are kept up step by
    // step, with sums worked out anew from the rows in the grids. A contribution that is lost or
    // counted twice shows up at the batch that caused it.
    void countersMatchARecountAfterRandomBatches()
    {
        // A fixed seed, so that a failure comes back on the next run.
        QRandomGenerator rng(77);
        const QStringList statuses{"1001", "1002", "2001", "3001", "3003", "4001", "4002", "4003"};
        // B1 stands in the list twice, so about half of the orders belong to the user's own
        // branch.
        const QStringList branches{"B1", "B1", "B2", "B3"};
        const QStringList pays{"1001", "1002", "1003"};
        // The last stamp given out for each order number. bounded(1, 3) yields 1 or 2, so the
        // stamp of an order rises with every row made for it and a later row counts as the newer
        // one.
        QHash<QString, int> stamps;
        auto row = [&](const QString &no) {
            const int s = stamps[no] += rng.bounded(1, 3);
            return paid(no, statuses.at(rng.bounded(int(statuses.size()))),
                        QStringLiteral("%1").arg(s, 6, 10, QLatin1Char('0')), pays.at(rng.bounded(3)),
                        rng.bounded(1, 200) * 100,
                        {{BR_CODE, branches.at(rng.bounded(4))},
                         {CTH_BR, rng.bounded(3) == 0 ? branches.at(rng.bounded(4)) : QString()},
                         {ST_CODE, QStringLiteral("S%1").arg(rng.bounded(5))},
                         {GOODS_PAY, rng.bounded(4) == 0 ? QStringLiteral("2") : QString()}});
        };
        apply(QString(), {});
        // Each of the 150 batches has 1 to 9 rows drawn from 40 order numbers, so orders are often
        // rewritten, change status or move between the grids, and a number can even occur twice in
        // one batch.
        for (int b = 0; b < 150; ++b) {
            QList<QStringList> rows;
            for (int i = rng.bounded(1, 10); i > 0; --i)
                rows << row(QString::number(rng.bounded(40)));
            // Out of twelve draws, one on average is a completed load, one a full live load and
            // the other ten are incremental batches.
            const int kind = rng.bounded(12);
            if (kind == 0) {
                // A changed branch selection reloads the completed orders, which decides their payments
                // again; the status sums are recounted by the new selection.
                if (rng.bounded(2) == 0)
                    gsl_SelBrCode = rng.bounded(2) ? QStringList{"B1"} : QStringList{"B1", "B2"};
                apply(QString(), rows, true);
            } else if (kind == 1) {
                apply(QString(), rows); // a full live load
            } else {
                apply(QStringLiteral("S"), rows);
            }
            // The selection may just have changed, and sums counted under the old one would not
            // match the check below, which asks by the current one.
            proc_RecountStatusCalls(*m_live, *m_comp);

            // From scratch: the status sums by the selection over both grids, the payment summary of the
            // completed grid, the store counters of the rows each was written under.
            QHash<QString, int> sums;
            // A second BoardCounters, of which just the payment arrays are filled, so that both
            // sides of the comparison go through the same text routine.
            BoardCounters pay;
            for (DeliveryOrderModel *m : {m_live.get(), m_comp.get()}) {
                for (int r = 0; r < m->rowCount(); ++r) {
                    const TA1ORDER &o = *m->orderAt(r);
                    if (func_CheckOrderViewYN(o.ORD_BR_CODE(), o.CTH_BR_CODE(), o.ORD_PATH_CD(), o.POS_TYPE_CD(),
                                              statusNumberOr1001(o.ORD_STATUS_CD())))
                        ++sums[o.ORD_STATUS_CD()];
                    // The payments go by the view flag kept in the record, while the status sums
                    // above ask the current selection afresh. The two agree because a changed
                    // selection is followed by a completed load.
                    if (m == m_comp.get() && o.ORD_STATUS_CD() == QLatin1String("4001") && o.GetOrderViewYN()) {
                        // The slot of each payment kind: 1001 is 0, or 3 when the goods pay type
                        // is "2"; 1002 is 1; the remaining kind drawn here, 1003, is 2.
                        const size_t k = o.PAY_TYPE_CD() == QLatin1String("1001")
                                             ? (o.CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2") ? 3 : 0)
                                         : o.PAY_TYPE_CD() == QLatin1String("1002") ? 1
                                                                                    : 2;
                        pay.FI_AMT_SUM[k] += o.PAY_AMT;
                        ++pay.FI_AMT_CNT[k];
                    }
                }
            }
            // Goes through the full list of statuses and not just those found, so a count left
            // behind for a status that no order has any more is caught: sums.value() gives 0 for
            // it.
            for (const QString &s : statuses)
                QCOMPARE(m_counters->count(s), sums.value(s));
            QCOMPARE(paymentSummaryText(*m_counters), paymentSummaryText(pay));
            // Taking back a contribution that was never added, or from the wrong store, would
            // drive a counter below zero.
            for (const TST_LIST &s : ST_LIST)
                QVERIFY(s.IST1 >= 0 && s.IST2 >= 0 && s.IST3 >= 0 && s.IST4 >= 0 && s.IST5 >= 0);
        }
        // Once every row has left, nothing is left counted anywhere.
        apply(QString(), {});
        QCOMPARE(callSums(*m_counters)[0], 0);
        QCOMPARE(storeCount(1) + storeCount(2) + storeCount(3) + storeCount(4) + storeCount(5), 0);
        QCOMPARE(paymentSummaryText(*m_counters), QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0"));
    }

    // A full load counts each store's rows under the counter of their status: received, requested,
    // dispatched, started and completed; any other status under none.
    void fullLoadCountsStoresByStatus()
    {
        const QStringList statuses{"1001", "2001", "2002", "3001", "3003", "4001", "1002", "9999", "1001", "3003"};
        QList<QStringList> rows;
        // Odd indexes go to S1 and even ones to S2, five rows each. S2 gets 1001 twice, 2002 and
        // 3003, hence 2, 1, 0, 1, 0. S1 gets 2001, 3001, 4001 and 3003, hence 0, 1, 1, 1, 1. The
        // fifth row of each store has a status without a counter and adds nothing.
        for (int i = 0; i < statuses.size(); ++i)
            rows << a1Values(QString::number(i + 1), statuses.at(i), QStringLiteral("100"),
                             {{ST_CODE, i % 2 ? QStringLiteral("S1") : QStringLiteral("S2")}});
        apply(QString(), rows);
        // gsl_StNo and ST_LIST run in parallel: the index of a store code in the first is the
        // index of its counters in the second. The check that follows keeps a missing store, index
        // -1, from reaching at().
        const int s1 = int(gsl_StNo.indexOf(QStringLiteral("S1"))), s2 = int(gsl_StNo.indexOf(QStringLiteral("S2")));
        QVERIFY(s1 >= 0 && s2 >= 0);
        const auto counts = [](const TST_LIST &s) { return QList<int>{s.IST1, s.IST2, s.IST3, s.IST4, s.IST5}; };
        // S2: 1001, 2002, 3003, 9999, 1001; S1: 2001, 3001, 4001, 1002, 3003.
        QCOMPARE(counts(ST_LIST.at(s2)), (QList<int>{2, 1, 0, 1, 0}));
        QCOMPARE(counts(ST_LIST.at(s1)), (QList<int>{0, 1, 1, 1, 1}));
        // A second full load takes back what the first counted.
        apply(QString(), {rows.at(0)});
        QCOMPARE(counts(ST_LIST.at(s2)), (QList<int>{1, 0, 0, 0, 0}));
        QCOMPARE(counts(ST_LIST.at(s1)), (QList<int>{0, 0, 0, 0, 0}));
    }

    void storeOrderCounts()
    {
        QStandardItemModel shown;
        for (const char *s : {"1001", "1002", "2001", "4001", "4002", "3003", "x"})
            shown.appendRow({new QStandardItem(QStringLiteral("n")), new QStandardItem(QLatin1String(s))});
        // The second argument is the column that holds the status texts; column 0 here is just
        // filler. The four group counts checked below, 3 + 1 + 1 + 2, add up to the total of 7 in
        // c[0], so no row is dropped or counted in two groups.
        const StoreOrderCounts c = procA2Check(&shown, 1);
        QCOMPARE(c[0], 7);
        QCOMPARE(c[1], 3);
        QCOMPARE(c[5], 1);
        QCOMPARE(c[7], 1);
        QCOMPARE(c[8], 2); // 3003 and the unreadable status
    }

    // --- Elapsed-time cells ---

    void stageTimesAgreeWithTheTextRoutine_data()
    {
        // Seconds before now of the order, request, pick-up, completion and dispatch times; -1: none.
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QString>("view");
        QTest::newRow("open, every stage") << QList<int>{3600, 3000, 1800, -1, 2400} << "0000";
        QTest::newRow("open, clock texts") << QList<int>{3600, 3000, 1800, -1, 2400} << "1111";
        // Times that are not whole minutes, such as 3725 s (1 h 2 min 5 s) and 2459 s (40 min 59
        // s), so that any difference in rounding or in the seconds shows.
        QTest::newRow("open, spans") << QList<int>{3725, 3000, 1801, -1, 2459} << "2222";
        QTest::newRow("finished") << QList<int>{7300, 7000, 3000, 600, 5000} << "0120";
        QTest::newRow("received only") << QList<int>{90, -1, -1, -1, -1} << "0000";
        QTest::newRow("no order time: the request stops it") << QList<int>{-1, 600, -1, -1, -1} << "0000";
        // The view text has one digit here where the other rows have four, so this also covers a
        // setting that is too short.
        QTest::newRow("pick-up without dispatch") << QList<int>{3600, 3000, 1200, -1, -1} << "2";
        // 90000 s is 25 hours, so the stages cross a date and the hours pass 24.
        QTest::newRow("over a day") << QList<int>{90000, 87000, -1, -1, -1} << "0000";
        QTest::newRow("in the future") << QList<int>{-300 * 0 - 1, -1, -1, -1, -1} << "0000";
    }
    // Runs two routines on the same times: one reads date texts, the other works on milliseconds.
    // The first is the yardstick, so no expected texts are written down and a row passes when both
    // give the same cells.
    void stageTimesAgreeWithTheTextRoutine()
    {
        QFETCH(QList<int>, times);
        QFETCH(QString, view);
        // DateTimeToAddStr4 is not handed the present time, unlike computeStageTimes, so the clock
        // is fixed at the same instant for it.
        kv::platform::ScopedFakeClock clock(kNow);
        USER_SET.ORDER_TIME_VIEW = view;
        auto text = [](int s) { return s < 0 ? QString() : at(s); };
        // A missing stage is kNoTime here and an empty string in the text form above; both have to
        // lead to the same cells.
        auto ms = [](int s) { return s < 0 ? TA1ORDER::kNoTime : kNow.addSecs(-s).toMSecsSinceEpoch(); };
        int all = 0;
        QString add, req, cth, start, end;
        DateTimeToAddStr4(all, add, req, cth, start, end, QStringLiteral("1001"), text(times[0]), text(times[1]),
                          text(times[2]), text(times[3]), text(times[4]));
        const StageTimes s = computeStageTimes(ms(times[0]), ms(times[1]), ms(times[2]), ms(times[3]), ms(times[4]),
                                               kNow.toMSecsSinceEpoch(), view);
        QCOMPARE(s.req, req);
        QCOMPARE(s.cth, cth);
        QCOMPARE(s.start, start);
        QCOMPARE(s.end, end);
        QCOMPARE(s.addTimeAll, all);
        // The text routine leaves the minutes empty when there are none to give, while the numeric
        // one marks that with -999999.
        QCOMPARE(s.addTime, add.isEmpty() ? -999999 : add.toInt());
    }

    // The cells have two sources. The "refresh" columns are what appending the order or a count
    // refresh writes, the "pass" columns what the timed pass writes over it. For the same order
    // they can differ, because they start from different times.
    void readyAndArrivalCells_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<Fields>("row");
        QTest::addColumn<QString>("cookView");
        QTest::addColumn<QVariant>("passReady");
        QTest::addColumn<QVariant>("refreshReady");
        QTest::addColumn<QString>("passArrival");
        QTest::addColumn<QString>("refreshArrival");
        const QVariant null;
        // The pass takes the minutes since the order less the preparation time: 20 - 15 = 5. A
        // negative result, as in the next row with 10 - 15 = -5, means minutes still to go.
        QTest::newRow("received, prepared 15 of 20 minutes ago")
            << "1001" << Fields{{ORD_DATE, at(1200)}, {READY_MIN, "15"}, {READY_CTH, "N"}} << "1" << QVariant(5) << null
            << ""
            << "";
        QTest::newRow("received 10 minutes ago: 5 left")
            << "1001" << Fields{{ORD_DATE, at(600)}, {READY_MIN, "15"}, {READY_CTH, "N"}} << "1" << QVariant(-5) << null
            << ""
            << "";
        QTest::newRow("departed: no ready time")
            << "3003" << Fields{{ORD_DATE, at(1200)}, {READY_MIN, "15"}, {READY_CTH, "N"}} << "2" << null << null << ""
            << "";
        // The two starting points give different results: the pass counts from the order, 50 - 15
        // = 35, and the refresh from the request, 20 - 15 = 5.
        QTest::newRow("requested: from the request")
            << "2001" << Fields{{ORD_DATE, at(3000)}, {READY_DATE, at(1200)}, {READY_MIN, "15"}, {READY_CTH, "N"}}
            << "1" << QVariant(35) << QVariant(5) << ""
            << "";
        // With view "2" the refresh shows the 15 minutes as they are, without a starting time. The
        // blanks around the number must not stop it from being read.
        QTest::newRow("plain preparation time")
            << "2001" << Fields{{ORD_DATE, at(3000)}, {READY_MIN, " 15 "}, {READY_CTH, "N"}} << "2" << QVariant(35)
            << QVariant(15) << ""
            << "";
        // With READY_CTH "Y" the refresh counts from the dispatch, 20 - 10 = 10, while the pass
        // stays with the order, 50 - 10 = 40. The arrival splits too: the pass uses the clock text
        // 10:15, 15 minutes ahead, and the refresh the date-time 10:20, 20 minutes ahead. Ahead is
        // negative.
        QTest::newRow("dispatched: rider due at a clock time and a date-time")
            << "3001" << Fields{{ORD_DATE, at(3000)}, {CTH_DATE, at(1200)}, {READY_MIN, "10"},
                                {READY_CTH, "Y"},     {ARR_CLOCK, "1015"},  {ARR_DATE, at(-1200)}}
            << "1" << QVariant(40) << QVariant(10) << "-15분"
            << "-20분";
        // Without a preparation time the pass shows the full 50 minutes since the order. With no
        // arrival date-time the refresh falls back on the clock text, so both give 15 minutes
        // late.
        QTest::newRow("rider late") << "3001" << Fields{{ORD_DATE, at(3000)}, {ARR_CLOCK, "945"}} << "9" << QVariant(50)
                                    << null << "15분"
                                    << "15분";
        // The clock is the last four characters of the text, zeros in front of a shorter one.
        QTest::newRow("clock of five digits")
            << "3001" << Fields{{ORD_DATE, at(3000)}, {ARR_CLOCK, "00945"}} << "9" << QVariant(50) << null << "15분"
            << "15분";
        QTest::newRow("clock with a colon: none")
            << "3001" << Fields{{ORD_DATE, at(3000)}, {ARR_CLOCK, "9:45"}} << "9" << QVariant(50) << null << ""
            << "";
        QTest::newRow("hour 24: none") << "3001" << Fields{{ORD_DATE, at(3000)}, {ARR_CLOCK, "2410"}} << "9"
                                       << QVariant(50) << null << ""
                                       << "";
    }
    void readyAndArrivalCells()
    {
        QFETCH(QString, status);
        QFETCH(Fields, row);
        QFETCH(QString, cookView);
        USER_SET.COOK_VIEW_TYPE = cookView;
        kv::platform::ScopedFakeClock clock(kNow);
        // Has to be set before the order is appended, because the append already fills the cells
        // that are checked first.
        m_live->setClock([] { return kNow.toMSecsSinceEpoch(); });
        m_live->appendOrder(record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"), row)));
        QFETCH(QVariant, refreshReady);
        QFETCH(QString, refreshArrival);
        QCOMPARE(m_live->cellValue(0, ColId::READY_TIME), refreshReady);
        QCOMPARE(m_live->cellValue(0, ColId::CTH_WK_ARR_TIME).toString(), refreshArrival);
        // With false this is the timed pass, which overwrites the cells just checked; with true,
        // further down, it is the count refresh.
        m_live->recomputeElapsed(kNow.toMSecsSinceEpoch(), false);
        QFETCH(QVariant, passReady);
        QFETCH(QString, passArrival);
        QCOMPARE(m_live->cellValue(0, ColId::READY_TIME), passReady);
        QCOMPARE(m_live->cellValue(0, ColId::CTH_WK_ARR_TIME).toString(), passArrival);
        // The count refresh writes its own ready time again; a ready-time view it does not know leaves
        // the cell as the pass wrote it.
        m_live->recomputeElapsed(kNow.toMSecsSinceEpoch(), true);
        QCOMPARE(m_live->cellValue(0, ColId::READY_TIME), cookView == QLatin1String("9") ? passReady : refreshReady);
        QCOMPARE(m_live->cellValue(0, ColId::COOK_AFT).toString(),
                 row.value(READY_CTH) == QLatin1String("N") ? QStringLiteral("요청후") : QStringLiteral("배차후"));
    }

    void minutesAgeWithThePassAndKeepWithoutARequest()
    {
        qint64 now = kNow.toMSecsSinceEpoch();
        // The clock reads now by reference, so moving the variable also moves the model's idea of
        // the present.
        m_live->setClock([&now] { return now; });
        QSignalSpy changed(m_live.get(), &QAbstractItemModel::dataChanged);
        m_live->appendOrder(record(a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("1"),
                                            {{ORD_DATE, at(3000)}, {READY_DATE, at(1800)}})));
        // Requested 1800 s ago gives 30 minutes and ordered 3000 s ago gives 50. Ten minutes later
        // the first has to read 40.
        QCOMPARE(m_live->cellValue(0, ColId::ADD_TIME), QVariant(30));
        QCOMPARE(m_live->cellValue(0, ColId::ADD_TIME_ALL), QVariant(50));
        now += 10 * 60 * 1000;
        m_live->recomputeElapsed(now, false);
        QCOMPARE(changed.count(), 1); // one signal for the whole pass
        QCOMPARE(m_live->cellValue(0, ColId::ADD_TIME), QVariant(40));
        m_live->recomputeElapsed(now, false);
        QCOMPARE(changed.count(), 1); // nothing aged: no signal
        // The request time goes away: the minutes since the request stay; no order time: empty.
        m_live->setOrder(0, record(a1Values(QStringLiteral("1"), QStringLiteral("2001"), QStringLiteral("2"),
                                            {{ORD_DATE, QString()}})));
        QCOMPARE(m_live->cellValue(0, ColId::ADD_TIME), QVariant(40));
        QCOMPARE(m_live->cellValue(0, ColId::ADD_TIME_ALL), QVariant());
    }

    // The first order was placed 40 minutes ago and cancelled 10 minutes ago, so its time stops at
    // 30 minutes. Had its end time of one minute ago been used, it would be 39. The second has an
    // end but no order time, so there is no span to show and the cell stays empty.
    void completedStagesEndAtTheCancelTime()
    {
        kv::platform::ScopedFakeClock clock(kNow);
        USER_SET.ORDER_TIME_VIEW = QStringLiteral("2222");
        m_comp->setClock([] { return kNow.toMSecsSinceEpoch(); });
        m_comp->appendOrder(record(a1Values(QStringLiteral("1"), QStringLiteral("4002"), QStringLiteral("1"),
                                            {{ORD_DATE, at(2400)}, {CANCEL, at(600)}, {END_DATE, at(60)}})));
        m_comp->appendOrder(record(a1Values(QStringLiteral("2"), QStringLiteral("4001"), QStringLiteral("1"),
                                            {{ORD_DATE, QString()}, {END_DATE, at(60)}})));
        QCOMPARE(m_comp->cellValue(0, ColId::ADD_TIME_ALL).toString(), QStringLiteral("30분"));
        QCOMPARE(m_comp->cellValue(0, ColId::END_DATE).toString(), QStringLiteral("30분00초"));
        QCOMPARE(m_comp->cellValue(1, ColId::ADD_TIME_ALL), QVariant());
    }

    // Restarting after tick 13 puts the next firing at 13 + 10 = 23. Without the restart it would
    // have come at 20.
    void timerRecomputesOnEveryTenthTick()
    {
        ElapsedTicker t;
        QList<int> fired;
        for (int i = 1; i <= 25; ++i) {
            if (t.tick())
                fired << i;
            if (i == 13)
                t.restart(); // the count refresh starts the count again
        }
        QCOMPARE(fired, (QList<int>{10, 23}));
    }

    // --- Colours ---

    void colourRoles_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Fields>("row");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground"); // "" when the grid's own
        QTest::addColumn<int>("bold");           // -1 when the grid's own
        const Fields p1016at11{{PATH, "1016"}, {ORD_DATE, at(11)}};
        // Meets several rules at once, to fix which one wins: the unanswered colours beat the
        // low-accuracy background, and the font is left to the grid even though the order is paid
        // in cash.
        QTest::newRow("unanswered after 11 s, low accuracy too")
            << false << "1001" << Fields{{PATH, "1016"}, {ORD_DATE, at(11)}, {XY_ACC, "3"}} << true << "#0000ff"
            << "#ffff00" << -1;
        // The limit is strict: 10 seconds still shows the normal status colour, 11 seconds does
        // not. From here on a bold value of 0 means that the model sets a font which is not bold,
        // unlike -1, where it sets none.
        QTest::newRow("not yet at 10 s") << false << "1001" << Fields{{PATH, "1016"}, {ORD_DATE, at(10)}} << false
                                         << "#00ff00"
                                         << "" << 0;
        QTest::newRow("another path") << false << "1001" << Fields{{PATH, "1017"}, {ORD_DATE, at(60)}} << true
                                      << "#00ff00"
                                      << "" << 1;
        QTest::newRow("an expected arrival answers it")
            << false << "1001" << Fields{{PATH, "1016"}, {ORD_DATE, at(60)}, {ARR_TIME, "10:30"}} << false << "#00ff00"
            << "" << 0;
        // A position accuracy of "3" replaces the blue that 3001 would have. The next row shows
        // that a takeout order keeps its status colour.
        QTest::newRow("low-accuracy delivery whatever the status")
            << false << "3001" << Fields{{XY_ACC, "3"}} << false << "#ff8000"
            << "" << 0;
        QTest::newRow("low-accuracy takeout keeps its status")
            << false << "3001" << Fields{{XY_ACC, "3"}, {TAKEOUT, "Y"}} << false << "#0000ff"
            << "" << 0;
        QTest::newRow("1007 fixed") << false << "1007" << Fields{} << false << "#898c22"
                                    << "" << 0;
        // 2002 is drawn with the colour of CB_2001. The file holds an unreadable text for that
        // key, so the supplied default, silver, appears.
        QTest::newRow("2002 requested") << false << "2002" << Fields{} << false << "#c0c0c0"
                                        << "" << 0;
        QTest::newRow("unknown status") << false << "5555" << Fields{} << false << "#fafafa"
                                        << "" << 0;
        QTest::newRow("card approval cancelled") << false << "3003" << Fields{{TRAN, " 12 "}} << false << "#b362f4"
                                                 << "#ff0000" << 0;
        QTest::newRow("card approved") << false << "3003" << Fields{{TRAN, "11"}} << false << "#b362f4"
                                       << "#101010" << 0;
        QTest::newRow("unreadable kind counts as approved")
            << false << "3003" << Fields{{TRAN, "x"}} << false << "#b362f4"
            << "#101010" << 0;
        // The completed grid has its own colour for 4001, and 22 turns the text red just as 12
        // does in the live grid. The next row shows 3001 there in the normal background, not in
        // its status blue.
        QTest::newRow("completed") << true << "4001" << Fields{{TRAN, "22"}} << true << "#80ff80"
                                   << "#ff0000" << 1;
        QTest::newRow("completed grid: other status normal") << true << "3001" << Fields{} << false << "#fafafa"
                                                             << "" << 0;
    }
    void colourRoles()
    {
        const QString file = m_folder->filePath(QStringLiteral("palette.ini"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The numeric texts hold blue, green, red from left to right, so $00FF0000 is pure
            // blue, which the test reads back as #0000ff.
            f.write("[Status]\r\nCB_1001=clLime\r\nCB_3001=$00FF0000\r\nCB_4001=$0080FF80\r\nCB_2001=garbage\r\n");
        }
        // The callback supplies the text for keys that the file lacks or gives in an unreadable
        // form. Its $00F462B3 for CB_3003 is the #b362f4 that the table expects, the bytes again
        // being in reverse order.
        RowPalette palette = readStatusPalette(file, [](const QString &key) {
            return key == QLatin1String("CB_2001")   ? QStringLiteral("clSilver")
                   : key == QLatin1String("CB_3003") ? QStringLiteral("$00F462B3")
                                                     : QStringLiteral("clWhite");
        });
        USER_SET.ColorNormalB = QColor(0xFA, 0xFA, 0xFA);
        USER_SET.ColorNormalF = QColor(0x10, 0x10, 0x10);
        USER_SET.ColorOrdStNoChkB = QColor(Qt::blue);
        USER_SET.ColorOrdStNoChkF = QColor(Qt::yellow);
        USER_SET.ColorOrdDvryNoAddrB = QColor(0xFF, 0x80, 0x00);
        USER_SET.ColorOrdCardCancelF = QColor(Qt::red);
        // Takes the colours over from USER_SET, so it has to come after the assignments above.
        palette.takePersonalColours();

        QFETCH(bool, completed);
        QFETCH(QString, status);
        QFETCH(Fields, row);
        QFETCH(bool, cash);
        DeliveryOrderModel &m = completed ? *m_comp : *m_live;
        // The model is given a pointer to the local palette, which therefore has to live for as
        // long as cells are read here.
        m.setPalette(&palette);
        m.setClock([] { return kNow.toMSecsSinceEpoch(); });
        const PA1Order o = record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"), row));
        // Overrides the derived payment text before the append. Cash is what makes the row bold in
        // the cases without the unanswered colours.
        o->DERIVED().set(A1Derived::payType, cash ? QStringLiteral("현금") : QStringLiteral("카드"));
        m.appendOrder(o);
        QFETCH(QString, background);
        QFETCH(QString, foreground);
        QFETCH(int, bold);
        for (int c : {0, 7, m.columnCount() - 1}) { // every cell of the row alike
            const QModelIndex i = m.index(0, c);
            QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>().name(), background);
            const QVariant fg = i.data(Qt::ForegroundRole);
            // An invalid variant means that the model leaves the colour to the grid, which the
            // table writes as an empty text.
            QCOMPARE(fg.isValid() ? fg.value<QColor>().name() : QString(), foreground);
            const QVariant font = i.data(Qt::FontRole);
            QCOMPARE(font.isValid() ? int(font.value<QFont>().bold()) : -1, bold);
        }
    }

    void paletteTextsRoundTrip()
    {
        const QString file = m_folder->filePath(QStringLiteral("env.ini"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Status]\r\nCB_1001=clRed\r\nCB_2001=$00C08040\r\n");
        }
        // Read without a callback for defaults, so a key missing from an existing file, like
        // CB_4003 below, comes out white.
        const RowPalette p = readStatusPalette(file, {});
        QCOMPARE(p.of(1001), QColor(Qt::red));
        QCOMPARE(p.of(2001), QColor(0x40, 0x80, 0xC0));
        QCOMPARE(p.of(4003), QColor(Qt::white)); // missing key: its default
        // A colour that has a name goes back as that name, clRed, and others as a hex text with
        // the bytes reversed: 12 34 56 becomes $00563412. An unknown key is refused and leaves no
        // line behind.
        QVERIFY(writeStatusColour(file, QStringLiteral("CB_1001"), p.of(1001)));
        QVERIFY(writeStatusColour(file, QStringLiteral("CB_2001"), p.of(2001)));
        QVERIFY(writeStatusColour(file, QStringLiteral("CB_3001"), QColor(0x12, 0x34, 0x56)));
        QVERIFY(!writeStatusColour(file, QStringLiteral("CB_9999"), QColor(Qt::red)));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Read in binary mode so that the checks below also see the line ends, which have to stay
        // CR LF.
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("CB_1001=clRed\r\n"), text.constData());
        QVERIFY2(text.contains("CB_2001=$00C08040\r\n"), text.constData());
        QVERIFY2(text.contains("CB_3001=$00563412\r\n"), text.constData());
        QVERIFY(!text.contains("CB_9999"));
        QCOMPARE(readStatusPalette(file, {}).of(3001), QColor(0x12, 0x34, 0x56));

        // Without a settings file every status reads the window colour, and nothing is written.
        const QString none = m_folder->filePath(QStringLiteral("none.ini"));
        QCOMPARE(readStatusPalette(none, {}).of(1001), kv::windowColour());
        QVERIFY(!writeStatusColour(none, QStringLiteral("CB_1001"), QColor(Qt::red)));
        QVERIFY(!QFile::exists(none));
    }

    void sameDayStoreAndHubLooks_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("extra"); // error cell, charge history or selected ("1")
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        QTest::newRow("same-day 6101: collection colour") << "sameDay"
                                                          << "6101"
                                                          << ""
                                                          << "#010600"
                                                          << "#000000";
        QTest::newRow("same-day 9001 keeps the grid's") << "sameDay"
                                                        << "9001"
                                                        << ""
                                                        << ""
                                                        << "#000000";
        // Here 2002 is drawn with the colour of 3001, whereas the live delivery grid draws it with
        // that of 2001. The non-empty error text turns the foreground red.
        QTest::newRow("same-day 2002 takes the dispatched colour") << "sameDay"
                                                                   << "2002"
                                                                   << "x"
                                                                   << "#010301"
                                                                   << "#ff0000";
        QTest::newRow("same-day 1007 waits") << "sameDay"
                                             << "1007"
                                             << ""
                                             << "#010102"
                                             << "#000000";
        QTest::newRow("store order 1007 waits") << "takeout"
                                                << "1007"
                                                << ""
                                                << "#010102"
                                                << "";
        // An unknown status falls back to white here, not to the grid's own background as in the
        // same-day list, and the charge code 22 still turns the text red.
        QTest::newRow("store order unknown: white") << "takeout"
                                                    << "5555"
                                                    << "22"
                                                    << "#ffffff"
                                                    << "#ff0000";
        QTest::newRow("store order card approved") << "takeout"
                                                   << "3003"
                                                   << "11"
                                                   << "#010303"
                                                   << "#000000";
        QTest::newRow("hub row without key") << "hub"
                                             << ""
                                             << "err"
                                             << ""
                                             << "#800080";
        QTest::newRow("hub selected cell") << "hub"
                                           << ""
                                           << "1"
                                           << ""
                                           << "#ffffff";
    }
    void sameDayStoreAndHubLooks()
    {
        RowPalette p;
        // A colour that names its key: #01, the thousands digit, the units digit (1001 #010101, 6000 #010600).
        for (const PaletteKey &k : paletteKeys())
            p.setStatus(QLatin1String(k.key), QColor(1, k.code / 1000, k.code % 10));
        QFETCH(QString, grid);
        QFETCH(QString, status);
        QFETCH(QString, extra);
        RowLook look;
        if (grid == QLatin1String("sameDay"))
            look = sameDayRowLook(status, extra, p);
        else if (grid == QLatin1String("takeout"))
            look = takeoutRowLook(status, extra, QStringLiteral("카드"), p);
        else
            look = hubRowLook(extra == QLatin1String("1") ? QString() : extra, extra == QLatin1String("1"));
        QFETCH(QString, background);
        QFETCH(QString, foreground);
        // An unset colour in the look is compared as an empty text, meaning that the grid's own
        // colour stays.
        QCOMPARE(look.background ? look.background->name() : QString(), background);
        QCOMPARE(look.foreground ? look.foreground->name() : QString(), foreground);
    }
};

QTEST_MAIN(TestBoardCounters)
#include "tst_boardcounters.moc"

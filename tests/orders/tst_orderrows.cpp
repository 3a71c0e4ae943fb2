/*
 * Checks the way of an order row from reply text to the board: value lists are parsed into
 * records, the records go into indexed lists and the grid model, and the model turns them into
 * cells. The last cases leave the grid and call the procedures that keep the riders' orders and
 * the ready list in step with an order's status. User, riders, ready orders and store numbers are
 * globals, so each case starts from reset globals and a branch session, and Qt Test repeats that
 * for each data row.
 */
#include "orderfixtures.h"
#include "orders/deliveryapplier.h"
#include "orders/orderlists.h"
#include "orders/ordermodel.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Works in two steps: the parse fills the fields, then refreshDerived fills what is worked out
// from them, so the calls cannot be swapped.
PA1Order record(const QStringList &values)
{
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, values);
    refreshDerived(*o);
    return o;
}

} // namespace

class TestOrderRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The reset comes before branchSession, whose session values it would otherwise wipe. The
        // previous case's folders live until the assignment here replaces them, since cleanup only
        // resets globals.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    void cleanup() { kv::resetGlobals(); }

    // A separator at the end counts as the start of one more, empty value: the same row gives 124
    // values with it and 123 after chopped(1) takes it off.
    void rowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("values");
        const QStringList v = a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"));
        QTest::newRow("trailing separator") << a1RowText(v) << 124;
        QTest::newRow("without trailing separator") << a1RowText(v).chopped(1) << 123;
    }
    void rowText()
    {
        QFETCH(QString, text);
        QFETCH(int, values);
        // The row text goes into the JSON string unescaped, so a double quote or backslash in it
        // would break or change the reply.
        const BatchBuild b =
            kv::orders::buildA1Batch(QStringLiteral("P"), false, QStringLiteral("S"),
                                     {QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"%1\"]}").arg(text)});
        QVERIFY(b.batch);
        QCOMPARE(b.batch->rows.size(), 1);
        QCOMPARE(b.batch->rows.at(0).count(), values);
        QCOMPARE(b.batch->rows.at(0).text(0), QStringLiteral("1"));
    }

    // Text that is not a number as a whole becomes 0 instead of failing the row. The amount 1,000
    // is such a text: the comma makes it 0, neither 1 nor 1000.
    void numbersThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("wantDistance");
        QTest::addColumn<int>("wantAmount");
        QTest::newRow("decimal") << "1.5"
                                 << "3000" << 1.5 << 3000;
        QTest::newRow("letters") << "abc"
                                 << "1,000" << 0.0 << 0;
        QTest::newRow("empty") << ""
                               << "" << 0.0 << 0;
    }
    void numbersThatAreNotNumbers()
    {
        QFETCH(QString, distance);
        QFETCH(QString, amount);
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{DISTANCE, distance}, {DVRY_AMT, amount}}));
        QFETCH(double, wantDistance);
        QCOMPARE(o->DVRY_DISTANCE, wantDistance + 0.0);
        QFETCH(int, wantAmount);
        QCOMPARE(o->DVRY_AMT, wantAmount + 0);
    }

    // Both taking fields survive at status 3003 and 4001 and come out empty at 2001 and 4002. A
    // status that is no number falls on the emptying side.
    void takingStoreKeptOnlyWhileDispatched_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("2001") << "2001" << false;
        QTest::newRow("3003") << "3003" << true;
        QTest::newRow("4001") << "4001" << true;
        QTest::newRow("4002") << "4002" << false;
        QTest::newRow("not a number") << "x" << false;
    }
    void takingStoreKeptOnlyWhileDispatched()
    {
        QFETCH(QString, status);
        const PA1Order o = record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                           {{CTH_ST, QStringLiteral("T1")}, {CTH_DVRY_TYPE, QStringLiteral("D1")}}));
        QFETCH(bool, kept);
        QCOMPARE(o->CTH_ST_CODE().isEmpty(), !kept);
        QCOMPARE(o->CTH_DVRY_TYPE_CD().isEmpty(), !kept);
    }

    // Lookup by order number has to stay right when positions shift. Orders 0 to 9 go in; after
    // the removals at positions 2 and 5, order 3 has moved down by one to 2 and order 9 by two to
    // 7. Removed numbers give -1, not a stale position.
    void orderListIndexFollowsRemovals()
    {
        TA1Orders list;
        for (int i = 0; i < 10; ++i) {
            auto o = std::make_shared<TA1ORDER>();
            o->set(A1::ORD_NO, QString::number(i));
            list.add(o);
        }
        list.removeAt(2);
        list.removeAt(5); // was "6"
        QCOMPARE(list.indexOf(QStringLiteral("3")), 2);
        QCOMPARE(list.indexOf(QStringLiteral("9")), 7);
        QCOMPARE(list.indexOf(QStringLiteral("2")), -1);
        QCOMPARE(list.indexOf(QStringLiteral("6")), -1);
        // A record held by two lists survives its removal from one.
        TA1Orders other;
        other.add(list.at(0));
        // The weak pointer watches the record without keeping it alive. Clearing list leaves the
        // share held by other; clearing other drops the last one, so a leftover reference in
        // either list would fail the final check.
        std::weak_ptr<TA1ORDER> weak = list.at(0);
        list.clear();
        QVERIFY(!weak.expired());
        other.clear();
        QVERIFY(weak.expired());
    }

    // With goods pay 2 the charge picks the text: 1 gives plain cash, 3 adds the start-point
    // prefix, 2 gives prepaid without a cash mark.
    void payType_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("goodsPay");
        QTest::addColumn<QString>("want");
        QTest::newRow("destination cash to rider") << "1"
                                                   << "2"
                                                   << "현금(P)";
        QTest::newRow("start cash to rider") << "3"
                                             << "2"
                                             << "출발지-현금(P)";
        QTest::newRow("prepaid") << "2"
                                 << "2"
                                 << "선결제";
    }
    void payType()
    {
        QFETCH(QString, charge);
        QFETCH(QString, goodsPay);
        const PA1Order o =
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{CHARGE, charge}, {PAY_TYPE, QStringLiteral("1001")}, {GOODS_PAY, goodsPay}}));
        QFETCH(QString, want);
        QCOMPARE(o->GetPayType(), want);
    }

    // The map holds only the values that differ from the default row, keyed by value number. The
    // column travels as int, and liveCells turns it back into a ColId.
    void liveCells_data()
    {
        QTest::addColumn<QMap<int, QString>>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("want");
        using M = QMap<int, QString>;
        QTest::newRow("takeout fee 0") << M{{TAKEOUT, "Y"}, {DVRY_AMT, "3000"}} << int(ColId::DVRY_AMT) << QVariant(0);
        QTest::newRow("mng fee 2001") << M{{STATUS, "2001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(0);
        QTest::newRow("mng fee 3001") << M{{STATUS, "3001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(500);
        // The fraction is cut before the division by 1000: 1234.9 becomes 1234 and then 1.234,
        // where rounding would give 1.235. A negative distance shows as 0.
        QTest::newRow("distance") << M{{DISTANCE, "1234.9"}} << int(ColId::DISTANCE) << QVariant(1.234);
        QTest::newRow("negative distance") << M{{DISTANCE, "-5"}} << int(ColId::DISTANCE) << QVariant(0.0);
        // Replacing the path code takes service type 2 as well: 1039 becomes 5000 and 1069 becomes
        // 5001, while 1039 with service type 1 stays as it is.
        QTest::newRow("path 1039/2") << M{{PATH, "1039"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5000"));
        QTest::newRow("path 1039/1") << M{{PATH, "1039"}, {SERVICE_TYPE, "1"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("1039"));
        QTest::newRow("path 1069/2") << M{{PATH, "1069"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5001"));
    }
    void liveCells()
    {
        using RowMap = QMap<int, QString>;
        QFETCH(RowMap, row);
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        const int r = model.appendOrder(
            record(a1Values(QStringLiteral("1"), row.value(STATUS, QStringLiteral("1001")), QStringLiteral("1"), row)));
        QFETCH(int, column);
        QFETCH(QVariant, want);
        QCOMPARE(model.cellValue(r, ColId(column)), want);
    }

    // For a branch user the phone is masked when the order belongs to another branch and its store
    // is not in gsl_StNo; an own order or a known store lifts the mask. The agent row has the same
    // foreign order as the masked one and differs in user type alone.
    void customerPhoneMaskedByUserKind_data()
    {
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("orderBranch");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("masked");
        QTest::newRow("branch, own order") << "5003"
                                           << "B1"
                                           << "S1" << false;
        QTest::newRow("branch, foreign order") << "5003"
                                               << "B2"
                                               << "S1" << true;
        QTest::newRow("branch, foreign order of a known store") << "5003"
                                                                << "B2"
                                                                << "KNOWN" << false;
        QTest::newRow("agent") << "1003"
                               << "B2"
                               << "S1" << false;
    }
    void customerPhoneMaskedByUserKind()
    {
        QFETCH(QString, typeCode);
        USER_INFO.USER_TYPE_CD = typeCode;
        gsl_StNo = QStringList{QStringLiteral("KNOWN")};
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QFETCH(QString, orderBranch);
        QFETCH(QString, store);
        model.appendOrder(
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{BR_CODE, orderBranch}, {ST_CODE, store}, {CU_TEL2, QStringLiteral("01099998888")}})));
        const QString tel = model.cellValue(0, ColId::CU_TEL).toString();
        QFETCH(bool, masked);
        QCOMPARE(tel.contains(QLatin1Char('*')), masked);
        QVERIFY(!model.cellValue(0, ColId::CU_TEL2).toString().contains(QLatin1Char('*')));
    }

    // The limit is three hours after the end date and includes the exact moment: 179 minutes leave
    // the row as it is, 180 hide it. The status then decides how much goes: 4001 keeps a shortened
    // address, 4002 shows asterisks. A path listed in gsl_O3Flag2 exempts the row, as P2 does at
    // 180 minutes.
    void completedRowPrivacy_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minutesAfter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mask"); // 0 kept, 1 short address, 2 asterisks
        QTest::newRow("finished 2h59") << "4001" << 179 << "" << 0;
        QTest::newRow("finished 3h") << "4001" << 180 << "" << 1;
        QTest::newRow("cancelled 2h59") << "4002" << 179 << "" << 0;
        QTest::newRow("cancelled 3h") << "4002" << 180 << "" << 2;
        QTest::newRow("finished 3h, export path") << "4001" << 180 << "P2" << 0;
    }
    void completedRowPrivacy()
    {
        QFETCH(QString, status);
        gsl_O3Flag2 = QStringList{QStringLiteral("P2")};
        // The same moment as END_DATE below, so minutesAfter is the row's exact age: 180 puts the
        // fake clock at 12:00:00.
        const QDateTime base(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        QFETCH(int, minutesAfter);
        kv::platform::ScopedFakeClock clock(base.addSecs(60LL * minutesAfter));
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Completed, &counters);
        model.setClock(&nowStamp);
        QFETCH(QString, path);
        const PA1Order o = record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                           {{END_DATE, QStringLiteral("2026-01-02 09:00:00")}, {PATH, path}}));
        // The memo has to be filled, since an empty one would look hidden in the check below.
        o->set(A1::ORD_MEMO, QStringLiteral("memo"));
        model.appendOrder(o);
        QFETCH(int, mask);
        QCOMPARE(model.cellValue(0, ColId::CU_TEL).toString() == QLatin1String("***-****-****"), mask != 0);
        QCOMPARE(model.cellValue(0, ColId::ORD_MEMO).toString().isEmpty(), mask != 0);
        const QString addr = model.cellValue(0, ColId::ADDR4).toString();
        if (mask == 2)
            QCOMPARE(addr, QString(30, QLatin1Char('*')));
        else if (mask == 1)
            QCOMPARE(addr, o->DERIVED.bmAddr());
        else
            QCOMPARE(addr, o->GetAddr());
    }

    // Both testers are attached while the model is still empty, so each insert, change and removal
    // below is checked, directly and through a proxy.
    void modelPassesTheTesterAndEmitsRowChanges()
    {
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 5; ++i)
            model.appendOrder(record(a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("1"))));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setData(model.index(2, model.columnOf(ColId::CHK)), Qt::Checked, Qt::CheckStateRole);
        model.setOrder(2, record(a1Values(QStringLiteral("2"), QStringLiteral("3001"), QStringLiteral("2"))));
        // One signal comes from setData and one from setOrder. The corners of the second both lie
        // in row 2, so rewriting an order announces that row alone.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(1).at(1).toModelIndex().row(), 2);
        // Rewriting a row clears its check mark.
        QCOMPARE(model.data(model.index(2, model.columnOf(ColId::CHK)), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        // The rows are passed from the bottom up, so taking out row 4 does not move row 0. Orders
        // 1, 2 and 3 remain, which puts 3 at row 2.
        model.removeOrders({4, 0});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.rowOf(QStringLiteral("3")), 2);
        QCOMPARE(reset.count(), 0);
        // Five orders were counted at 1001; rewriting order 2 moved one to 3001 and the removal
        // took off two more, leaving 2 and 1.
        QCOMPARE(counters.count(QStringLiteral("1001")), 2);
        QCOMPARE(counters.count(QStringLiteral("3001")), 1);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live).size(), 134);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).size(), 131);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).at(0).name,
                 QStringLiteral("CTV_MAIN_COMP_CHK"));
    }

    void riderTransitions_data()
    {
        // Rider lists as a transition table: the previous and new rider, the status, and where the
        // order ends up.
        QTest::addColumn<QString>("oldRider");
        QTest::addColumn<QString>("newRider");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("carriedBy");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("assigned") << ""
                                  << "W1"
                                  << "3001" << QStringList{"W1"} << QStringList{"W1"};
        QTest::newRow("same rider, started") << "W1"
                                             << "W1"
                                             << "3003" << QStringList{"W1"} << QStringList{};
        QTest::newRow("moved") << "W1"
                               << "W2"
                               << "3001" << QStringList{"W2"} << QStringList{"W1", "W2"};
        QTest::newRow("rider removed") << "W1"
                                       << ""
                                       << "2001" << QStringList{} << QStringList{"W1"};
        // WX is not among the riders set up in riderTransitions, so it can neither carry the order
        // nor be marked; only the known side of the change counts.
        QTest::newRow("from unknown rider") << "WX"
                                            << "W2"
                                            << "3001" << QStringList{"W2"} << QStringList{"W2"};
        QTest::newRow("to unknown rider") << "W1"
                                          << "WX"
                                          << "3001" << QStringList{} << QStringList{"W1"};
        // Completing or cancelling takes the order off its rider, and marks the rider, although
        // the rider code stays the same.
        QTest::newRow("same rider, completed") << "W1"
                                               << "W1"
                                               << "4001" << QStringList{} << QStringList{"W1"};
        QTest::newRow("same rider, cancelled") << "W1"
                                               << "W1"
                                               << "4002" << QStringList{} << QStringList{"W1"};
    }
    void riderTransitions()
    {
        QFETCH(QString, oldRider);
        for (const QString &code : {QStringLiteral("W1"), QStringLiteral("W2")}) {
            TMyWorker w;
            w.WkCode = code;
            MY_WORKER.MyWorkerArray.append(w);
            MY_WORKER.MyWorkerWkArray.append(code);
        }
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, QStringLiteral("1"));
        if (oldRider == QLatin1String("W1")) { // the order is carried by W1 already
            o->set(A1::ORD_STATUS_CD, QStringLiteral("3001"));
            o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
            // This first call puts the order into W1's lists, so that the later one has something
            // to move or take away.
            proc_WkAddA1Order(o);
        }
        // The setup call may have marked W1 already; that mark would mix with those of the
        // transition under test.
        gsl_WkOrdChanged.clear();
        // The record is changed in place, so its former rider is lost once the new code is set;
        // OLD_ORDER is where it is kept.
        o->OLD_ORDER.set(A1Old::CTH_WK_CODE, oldRider);
        QFETCH(QString, newRider);
        o->set(A1::CTH_WK_CODE, newRider);
        QFETCH(QString, status);
        o->set(A1::ORD_STATUS_CD, status);
        proc_WkAddA1Order(o);
        QStringList carrying;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
            // A rider holds its orders twice, as records and as numbers, and both must have the
            // same length after each transition.
            QCOMPARE(w.WKOrders->count(), int(w.WkOrderNo.size()));
            if (w.WkOrderNo.contains(QStringLiteral("1")))
                carrying << w.WkCode;
        }
        QFETCH(QStringList, carriedBy);
        QCOMPARE(carrying, carriedBy);
        QFETCH(QStringList, marked);
        QCOMPARE(gsl_WkOrdChanged, marked);
    }

    void readyList_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("2001") << "2001" << true;
        QTest::newRow("1002") << "1002" << true;
        QTest::newRow("2002") << "2002" << false;
        QTest::newRow("3001") << "3001" << false;
    }
    void readyList()
    {
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, QStringLiteral("1"));
        o->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        // The order enters the list at 2001 first, so the second call tests both staying and
        // leaving. It must not list the order twice either, which comparing gsl_A1OrdNo with the
        // keys would show.
        proc_SetA1ReadyOrder(o, nullptr, 0);
        QFETCH(QString, status);
        o->set(A1::ORD_STATUS_CD, status);
        proc_SetA1ReadyOrder(o, nullptr, 0);
        QFETCH(bool, listed);
        QCOMPARE(go_A1Orders.contains(QStringLiteral("1")), listed);
        QCOMPARE(gsl_A1OrdNo, go_A1Orders.keys());
    }
};

QTEST_MAIN(TestOrderRows)
#include "tst_orderrows.moc"

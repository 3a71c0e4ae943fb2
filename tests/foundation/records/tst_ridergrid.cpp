// The rider grid's rows from MY_WORKER and its four-list filter.

#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Appends the rider to both the record array and the code array, so a rider's code sits at the
// same position in each.
void addRider(const QString &code, const QString &name, const QString &br, const QString &state, const QString &attend,
              const QString &tel)
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = name;
    w.BrCode = br;
    w.DataStatus = state;
    w.WkAttendCD = attend;
    w.WkTel = tel;
    // Fixed counts: rows() expects the orders column to show their sum, 2 + 1 = 3.
    w.Wk3001Cnt = 2;
    w.Wk3003Cnt = 1;
    MY_WORKER.MyWorkerArray << w;
    MY_WORKER.MyWorkerWkArray << code;
}

// Takes the abstract model, so it reads the loaded model and the filter over it alike; codes come
// in row order, which the comparisons depend on.
QStringList shownCodes(const QAbstractItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, kv::WkColCode).data().toString();
    return out;
}

} // namespace

class TstRiderGrid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest calls init() before every test function and every data row, so without the reset
        // the riders would pile up: six on the second run.
        kv::resetGlobals();
        // Only W1 has both state "1" and attendance "0001"; W2 differs in attendance and W3 in
        // state.
        addRider("W1", "김철수", "B1", "1", "0001", "01012345678");
        addRider("W2", "이영희", "B2", "1", "0002", "01098765432");
        addRider("W3", "박민수", "B1", "2", "0001", "0212345678");
    }
    void cleanupTestCase() { kv::resetGlobals(); }

    void rows()
    {
        QStandardItemModel model;
        // A leftover row: the count of 3 below, not 4, shows that loading replaces what the model
        // held.
        model.appendRow(new QStandardItem("stale"));
        QVERIFY(proc_LoadWorker(&model));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(shownCodes(model), (QStringList{"W1", "W2", "W3"}));
        QCOMPARE(model.index(0, kv::WkColName).data().toString(), QStringLiteral("김철수"));
        QCOMPARE(model.index(0, kv::WkColOrders).data().toString(), QStringLiteral("3"));
        QCOMPARE(model.index(0, kv::WkColTel).data().toString(), QStringLiteral("01012345678"));
        QVERIFY(model.index(0, kv::WkColTelShown).data().toString().contains(QLatin1Char('-')));
        QCOMPARE(model.index(2, kv::WkColState).data().toString(), QStringLiteral("2"));
    }

    void filter_data()
    {
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("active and waiting") << QStringList{} << "" << QStringList{"W1"};
        QTest::newRow("other branch") << QStringList{"B2"} << "" << QStringList{};
        QTest::newRow("either branch") << QStringList{"B2", "B1"} << "" << QStringList{"W1"};
        // "5678" ends the phones of both W1 and W3; W3 stays out by its state "2".
        QTest::newRow("search by phone") << QStringList{} << "5678" << QStringList{"W1"};
        // The text starts W2's name, but attendance "0002" keeps that rider out.
        QTest::newRow("search misses") << QStringList{} << "이영" << QStringList{};
    }
    void filter()
    {
        QFETCH(QStringList, branches);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QStandardItemModel model;
        QVERIFY(proc_LoadWorker(&model));
        kv::WkListFilter f;
        QAbstractItemModelTester tester(&f, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.setSourceModel(&model);
        QCOMPARE(f.rowCount(), 3); // off until set
        // The branches reach the filter through this global, not as an argument, so it is set
        // before the call.
        gsl_SelBrCode = branches;
        proc_SetWkListFilter(&f, kv::WkColState, kv::WkColAttend, kv::WkColBranch, kv::WkColName, kv::WkColTel, search);
        QVERIFY(f.isFilterOn());
        QCOMPARE(shownCodes(f), shown);
        // Lists joined by OR: any one list passing shows the row.
        f.setListsOrJoined(true);
        f.setFilterOn(true);
        // Only a lower bound: OR may let in more rows than the joined lists did.
        QVERIFY(f.rowCount() >= shown.size());
    }
};

QTEST_APPLESS_MAIN(TstRiderGrid)
#include "tst_ridergrid.moc"

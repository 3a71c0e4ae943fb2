// The store-status list's rows: the money of each store as the server gives it.
#include "session/desk/panellogic.h"

#include <QtTest>

// Turns the money texts of a store into the whole numbers its list row shows. Each text of the
// table is put into both CASH_ST and CASH_OSTD, and the row must show the same number in pay and
// cashOstd, so the two columns cannot drift apart in rounding or in range handling.
class TestStoreStatus : public QObject
{
    Q_OBJECT

private slots:
    void money_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("whole") << QStringLiteral("125000") << qint64(125000);
        QTest::newRow("decimals rounded") << QStringLiteral("1234.6") << qint64(1235);
        QTest::newRow("negative") << QStringLiteral("-5000") << qint64(-5000);
        QTest::newRow("not a number") << QStringLiteral("x") << qint64(0);
        // Ten digits exceed a 32-bit integer, so this row fails if the amount passes through an
        // int.
        QTest::newRow("ten digits") << QStringLiteral("9999999999") << qint64(9999999999);
        // The store's fields hold ten characters: a number beyond 64 bits comes with an exponent.
        QTest::newRow("just beyond 64 bits") << QStringLiteral("1e19") << qint64(0);
        // Converting a floating-point value that does not fit the integer type is undefined in
        // C++, so the range has to be checked first.
        QTest::newRow("far beyond 64 bits") << QStringLiteral("1e30") << qint64(0);
        QTest::newRow("far below 64 bits") << QStringLiteral("-9.9e99") << qint64(0);
        QTest::newRow("inf") << QStringLiteral("inf") << qint64(0);
        QTest::newRow("nan") << QStringLiteral("nan") << qint64(0);
    }

    void money()
    {
        QFETCH(QString, cash);
        QFETCH(qint64, shown);
        QVector<TST_LIST> stores(1);
        stores[0].BR_CODE = QStringLiteral("B1");
        stores[0].CASH_ST = cash;
        stores[0].CASH_OSTD = cash;
        const QVector<kv::panels::StoreStatusRow> rows =
            kv::panels::storeStatusRows(stores, {QStringLiteral("S1")}, {}, QStringLiteral("B1"));
        // A failed comparison leaves the function, so at(0) below is not reached with an empty
        // list.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).pay, shown);
        QCOMPARE(rows.at(0).cashOstd, shown);
    }
};

QTEST_GUILESS_MAIN(TestStoreStatus)
#include "tst_storestatus.moc"

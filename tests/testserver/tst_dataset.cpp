// The test server's dataset and procedure sets: state kept across requests and connections, and sets
// that register themselves from their own files.

#include "procedureset.h"
#include "rawclient.h"
#include "testserver.h"

#include <QtTest>
#include <thread>

using namespace rawclient;

// A set defined here, as a procedure file would define one.
KVTS_PROCEDURE_SET(zz_selftest)
{
    // Rows hold the order number and then the status. Every server that installs the set starts
    // with this one order.
    server.data().setRows(QStringLiteral("ORDERS"), {{QStringLiteral("1001"), QStringLiteral("1001")}});
    server.addProcedure(QStringLiteral("ZZ01_01_V01"), QString(), [](const kvts::Request &req, kvts::Dataset &data) {
        // Saves an order and answers its new number; the status starts as sent.
        const QString number = QString::number(data.nextNumber(QStringLiteral("order"), 5001));
        // The first saved order gets 5001, the next 5002; the counter belongs to the dataset, so
        // it goes on across connections.
        data.appendRow(QStringLiteral("ORDERS"), {number, req.value(0)});
        return kvts::Reply::result(QStringLiteral("1"), {}, number);
    });
    // Sets the status of the rows whose first column equals the first request value. The count of
    // touched rows decides the answer: none gives code "0", otherwise "1".
    server.addProcedure(QStringLiteral("ZZ01_02_V01"), QString(), [](const kvts::Request &req, kvts::Dataset &data) {
        const int touched = data.updateRows(QStringLiteral("ORDERS"), 0, req.value(0),
                                            [&](kvts::Dataset::Row &row) { row[1] = req.value(1); });
        return touched ? kvts::Reply::result(QStringLiteral("1")) : kvts::Reply::result(QStringLiteral("0"), "없음");
    });
}

// The first tests work on a bare Dataset without a server; the later ones check that sets get
// installed and that a running server keeps its data between requests. The set defined above
// serves both of the later tests.
class TestDataset : public QObject
{
    Q_OBJECT

private slots:
    void rowOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("touched");
        QTest::addColumn<QStringList>("firstColumn");

        QTest::newRow("update matching") << "update a" << 2 << QStringList{"a", "b", "a"};
        QTest::newRow("update none") << "update z" << 0 << QStringList{"a", "b", "a"};
        QTest::newRow("remove matching") << "remove a" << 2 << QStringList{"b"};
        QTest::newRow("remove none") << "remove z" << 0 << QStringList{"a", "b", "a"};
        // Column 5 does not exist in these two-column rows; such a row counts as no match and
        // stays.
        QTest::newRow("column past a short row") << "remove5 a" << 0 << QStringList{"a", "b", "a"};
    }

    void rowOperations()
    {
        QFETCH(QString, operation);
        QFETCH(int, touched);
        QFETCH(QStringList, firstColumn);

        kvts::Dataset d;
        d.setRows("T", {{"a", "1"}, {"b", "2"}, {"a", "3"}});
        // Takes what follows the first space, so "remove5 a" gives the key "a".
        const QString key = operation.section(' ', 1);
        int n = -1;
        // "remove5" has to be tested before the plain remove, which is the fallback for everything
        // else.
        if (operation.startsWith("update"))
            n = d.updateRows("T", 0, key, [](kvts::Dataset::Row &r) { r[1] = "x"; });
        else if (operation.startsWith("remove5"))
            n = d.removeRows("T", 5, key);
        else
            n = d.removeRows("T", 0, key);
        QCOMPARE(n, touched);
        QStringList got;
        for (const auto &r : d.rows("T"))
            got.append(r.value(0));
        // Compares order as well as content: the rows that remain keep their sequence.
        QCOMPARE(got, firstColumn);
        // The first column looks the same after an update, so the changed second column is checked
        // separately.
        if (operation == "update a")
            QCOMPARE(d.findRows("T", 1, "x").size(), 2);
    }

    void valuesCountersAndColumns()
    {
        kvts::Dataset d;
        QCOMPARE(d.value("missing", "fb"), QStringLiteral("fb"));
        QVERIFY(!d.hasValue("missing"));
        // A counter returns its start value first and counts up from there. Counters are separate
        // by name, and without a start value they begin at 1.
        QCOMPARE(d.nextNumber("n", 10), 10);
        QCOMPARE(d.nextNumber("n", 10), 11);
        QCOMPARE(d.nextNumber("m"), 1);
        d.setColumns("USERS", {"ID", "PW", "NAME"});
        QCOMPARE(d.column("USERS", "PW"), 1);
        QCOMPARE(d.column("USERS", "NOPE"), -1);
        // Named columns alone do not make a row, so the search finds nothing until one is
        // appended.
        QVERIFY(!d.findRow("USERS", 0, "x"));
        d.appendRow("USERS", {"x", "y"});
        QCOMPARE(d.findRow("USERS", 0, "x")->value(1), QStringLiteral("y"));
        d.setExtra("list", QStringList{"1", "2"});
        QCOMPARE(d.extra("list").toStringList().size(), 2);
        // Only the table is listed; the counters and the extra stored above do not appear.
        QCOMPARE(d.tableNames(), QStringList{"USERS"});
        d.clear();
        QVERIFY(d.tableNames().isEmpty());
        // Clearing drops the counters too: "n" had reached 11 and starts at 10 again.
        QCOMPARE(d.nextNumber("n", 10), 10);
    }

    void lockedChangesDoNotInterleave()
    {
        kvts::Dataset d;
        d.setValue("count", "0");
        auto bump = [&d] {
            for (int i = 0; i < 2000; ++i) {
                // The read and the write must happen under one lock. If each were locked alone,
                // both threads could read the same count and one increment would be lost, ending
                // below 2 x 2000 = 4000.
                d.locked([&d] { d.setValue("count", QString::number(d.value("count").toInt() + 1)); });
            }
        };
        std::thread a(bump);
        std::thread b(bump);
        // Both threads use the local dataset by reference, so they must end before it is read or
        // destroyed.
        a.join();
        b.join();
        QCOMPARE(d.value("count"), QStringLiteral("4000"));
    }

    void procedureSetsInstallThemselves()
    {
        QStringList names;
        for (const auto &set : kvts::procedureSets())
            names.append(set.name);
        QVERIFY(names.contains("zz_selftest"));

        kvts::TestServer::Options none;
        // Without automatic installation the server starts with no such procedure, which shows
        // that the call by name below is what adds it.
        none.installProcedureSets = false;
        kvts::TestServer bare(none);
        QVERIFY(!bare.hasProcedure("ZZ01_01_V01"));
        QVERIFY(kvts::installProcedureSet(bare, "zz_selftest"));
        QVERIFY(bare.hasProcedure("ZZ01_01_V01"));
        // An unknown name is reported by the return value.
        QVERIFY(!kvts::installProcedureSet(bare, "no such set"));

        kvts::TestServer full;
        QVERIFY(full.hasProcedure("ZZ01_01_V01"));
    }

    void stateOutlivesRequestsAndConnections()
    {
        kvts::TestServer server;
        QVERIFY(server.start());
        auto call = [&](const QString &proc, const QString &val) {
            // A new client for every call, so whatever carries over between calls is held by the
            // server. A failed connection or key exchange gives an empty object, which the
            // comparisons then reject.
            Client c;
            if (!c.connectTo(server.port()) || c.exchangeKey().value_or("") != "OK")
                return QJsonObject();
            return payloadOf(c.call(requestJson(proc, "CMM1", val)).value(0));
        };
        QCOMPARE(call("ZZ01_01_V01", "1001" + kSep).value("OUT_VAL").toString(), QStringLiteral("5001"));
        QCOMPARE(call("ZZ01_01_V01", "1001" + kSep).value("OUT_VAL").toString(), QStringLiteral("5002"));
        QCOMPARE(call("ZZ01_02_V01", "5002" + kSep + "2001" + kSep).value("OUT_CODE").toString(), QStringLiteral("1"));
        QCOMPARE(call("ZZ01_02_V01", "9999" + kSep + "2001" + kSep).value("OUT_CODE").toString(), QStringLiteral("0"));
        QCOMPARE(server.data().findRow("ORDERS", 0, "5002")->value(1), QStringLiteral("2001"));
        // The seeded order plus the two saved ones; the update for 9999 added no row.
        QCOMPARE(server.data().rows("ORDERS").size(), 3);
        // The test changes the state the next request sees.
        server.data().removeRows("ORDERS", 0, "5002");
        QCOMPARE(call("ZZ01_02_V01", "5002" + kSep + "2001" + kSep).value("OUT_CODE").toString(), QStringLiteral("0"));
        // One successful update and two that found nothing: requests answered with "0" are
        // recorded as well.
        QCOMPARE(server.requests("ZZ01_02_V01").size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"

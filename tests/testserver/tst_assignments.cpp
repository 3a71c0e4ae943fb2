// Rider assignments over the wire: each of the three assignment procedures really dispatches the
// generator's order to the rider of that code, so the next live list brings the order in 3001 with the
// rider; the server's question ("5") comes for the orders a test names at run time and yields to the
// confirmed resend; unknown and finished orders and unknown riders are refused. A same-day parcel of the
// last mile goes to the rider the same way and stays with the desk once the desk put it back to requested.

#include "orders_seed.h"
#include "procs_orders.h"
#include "procs_resend.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

namespace {

const QString kRider = QStringLiteral("W00002"); // a rider of "ref_riders"

QString params(const QString &proc, const QString &ordNo, const QString &rider, const QString &flag)
{
    if (proc == QLatin1String("CS01_66_V01"))
        return ordNo + kSep + QStringLiteral("demo") + kSep + rider + kSep + flag + kSep + QStringLiteral("MC1") + kSep;
    return ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + rider + kSep + kSep + flag +
           kSep;
}

} // namespace

class TestAssignments : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    QJsonObject call(const QString &proc, const QString &val)
    {
        const QStringList pages = m_client->call(requestJson(proc, QStringLiteral("ADM1"), val));
        return pages.isEmpty() ? QJsonObject() : payloadOf(pages.constFirst());
    }
    // The live list after the stamp: rows by order number.
    QHash<QString, QStringList> liveAfter(const QString &stamp, QString *newStamp = nullptr)
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5001") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B0001") + kSep + kSep + QStringLiteral("0") + kSep + stamp + kSep +
                            QStringLiteral("0") + kSep;
        QHash<QString, QStringList> rows;
        for (const QString &page :
             m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val))) {
            const QJsonObject p = payloadOf(page);
            if (newStamp)
                *newStamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                rows.insert(values.value(0), values);
            }
        }
        return rows;
    }
    // The live same-day list after the stamp: rows by parcel number.
    QHash<QString, QStringList> sameDayAfter(const QString &stamp, QString *newStamp = nullptr)
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5001") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B0001") + kSep + kSep + QStringLiteral("0") + kSep + stamp + kSep;
        QHash<QString, QStringList> rows;
        for (const QString &page :
             m_client->call(requestJson(QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"), val))) {
            const QJsonObject p = payloadOf(page);
            if (newStamp)
                *newStamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                QStringList values = row.toString().split(kSep);
                for (QString &v : values)
                    v = kvts::serverUnescape(v);
                rows.insert(values.value(0), values);
            }
        }
        return rows;
    }
    QString status(const QString &ordNo)
    {
        QString s;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                s = o->status;
        });
        return s;
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void assignmentDispatchesTheOrderToTheRider_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::newRow("delivery") << QStringLiteral("CS01_18_V03");
        QTest::newRow("same-day") << QStringLiteral("CS01_46_V01");
        QTest::newRow("with confirmation message") << QStringLiteral("CS01_66_V01");
    }
    void assignmentDispatchesTheOrderToTheRider()
    {
        QFETCH(QString, proc);
        const QString ordNo = QStringLiteral("D2601000002");
        QString stamp;
        QCOMPARE(liveAfter(QString(), &stamp).value(ordNo).value(5), QStringLiteral("1001"));
        const QJsonObject r = call(proc, params(proc, ordNo, kRider, QStringLiteral("1")));
        QCOMPARE(r.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
        QString next;
        const QHash<QString, QStringList> rows = liveAfter(stamp, &next);
        QCOMPARE(rows.keys(), QStringList{ordNo}); // the assignment is the only change
        QCOMPARE(rows.value(ordNo).value(5), QStringLiteral("3001"));
        QCOMPARE(rows.value(ordNo).value(71), kRider);                   // CTH_WK_CODE
        QCOMPARE(rows.value(ordNo).value(24), QStringLiteral("이서연")); // the rider's name
        QCOMPARE(next.toLongLong(), stamp.toLongLong() + 1);
        QCOMPARE(m_server->data().rows(kvts::resend::tAssignments),
                 (QList<kvts::Dataset::Row>{{proc, ordNo, kRider, QStringLiteral("1")}}));
        // A change of rider moves it to the other rider the same way.
        QCOMPARE(call(proc, params(proc, ordNo, QStringLiteral("W00001"), QStringLiteral("2")))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("1"));
        QCOMPARE(liveAfter(next).value(ordNo).value(71), QStringLiteral("W00001"));
    }

    // The taking branch (CTH_BR_CODE 47, CTH_ST_CODE 48, CTH_DVRY_TYPE_CD 52) follows the desk's assignment: a
    // rider of the demo branch given another branch's order takes it for the demo branch (its own store and
    // delivery type), so the demo board, which shows a dispatched foreign order only when its own store took
    // it, keeps the order it dispatched; an order of the rider's own branch stays with its store; a dispatch
    // cancel gives the order back to its store's branch.
    void assignmentNamesTheTakingBranch_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("proc");
        QTest::newRow("another branch's order") << true << QStringLiteral("CS01_18_V03");
        QTest::newRow("another branch's order, confirmation message") << true << QStringLiteral("CS01_66_V01");
        QTest::newRow("the rider's own branch's order") << false << QStringLiteral("CS01_18_V03");
    }
    void assignmentNamesTheTakingBranch()
    {
        QFETCH(bool, foreign);
        QFETCH(QString, proc);
        const QString demoBranch = QStringLiteral("B000001"); // the branch of every rider of "ref_riders"
        QString ordNo, storeBranch, storeCode;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder &o : gen.orders())
                if (!o.isFinished() && (o.store.brCode != demoBranch) == foreign && ordNo.isEmpty()) {
                    ordNo = o.ordNo;
                    storeBranch = o.store.brCode;
                    storeCode = o.store.code;
                }
        });
        QVERIFY2(!ordNo.isEmpty(), "the day holds an open order of that kind");
        // The demo branch's own store as the reference data names it.
        kvts::Dataset &data = m_server->data();
        const QString ts = QStringLiteral("ref_stores");
        QString ownStore, ownType;
        for (const kvts::Dataset::Row &r : data.rows(ts))
            if (r.value(data.column(ts, QStringLiteral("BR_CODE"))) == demoBranch &&
                r.value(data.column(ts, QStringLiteral("BR_MASTER_YN"))) == QLatin1String("Y")) {
                ownStore = r.value(data.column(ts, QStringLiteral("ST_CODE")));
                ownType = r.value(data.column(ts, QStringLiteral("DVRY_TYPE_CD")));
            }
        QVERIFY(!ownStore.isEmpty());

        QString stamp;
        const QStringList before = liveAfter(QString(), &stamp).value(ordNo);
        QCOMPARE(before.value(47), storeBranch);
        QCOMPARE(before.value(48), storeCode);
        QCOMPARE(
            call(proc, params(proc, ordNo, kRider, QStringLiteral("1"))).value(QStringLiteral("OUT_CODE")).toString(),
            QStringLiteral("1"));
        QString next;
        const QStringList taken = liveAfter(stamp, &next).value(ordNo);
        QCOMPARE(taken.value(5), QStringLiteral("3001"));
        QCOMPARE(taken.value(71), kRider);
        QCOMPARE(taken.value(47), foreign ? demoBranch : storeBranch);
        QCOMPARE(taken.value(48), foreign ? ownStore : storeCode);
        QCOMPARE(taken.value(52), foreign ? (ownType.isEmpty() ? QStringLiteral("01") : ownType) : QString());

        // The picked-up order is still the taking branch's; a dispatch cancel gives it back.
        kvts::orders::withOrderGenerator(data, [&](kvts::orders::OrderGenerator &gen) { gen.moveOn(ordNo); });
        QString afterPickup;
        QCOMPARE(liveAfter(next, &afterPickup).value(ordNo).value(47), foreign ? demoBranch : storeBranch);
        kvts::orders::withOrderGenerator(
            data, [&](kvts::orders::OrderGenerator &gen) { QVERIFY(gen.changeStatus(ordNo, QStringLiteral("3004"))); });
        const QStringList back = liveAfter(afterPickup).value(ordNo);
        QCOMPARE(back.value(5), QStringLiteral("2001"));
        QCOMPARE(back.value(47), storeBranch);
        QCOMPARE(back.value(48), storeCode);
        QCOMPARE(back.value(52), QString());
    }

    // A parcel of the last mile is dispatched to the rider (code and name on the next live list, one change,
    // the assignment recorded); a parcel the desk put back to requested waits for the desk however many steps
    // the day runs; a parcel on a hub leg and an unknown rider are refused and nothing changes.
    void sameDayParcelGoesToTheRider_data()
    {
        QTest::addColumn<QString>("status"); // the parcel's status when it is assigned
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("dispatched to another rider") << QStringLiteral("3001") << kRider << true;
        QTest::newRow("picked up") << QStringLiteral("3003") << kRider << true;
        QTest::newRow("put back to requested by the desk") << QStringLiteral("2001") << kRider << true;
        QTest::newRow("on a hub leg") << QStringLiteral("6101") << kRider << false;
        QTest::newRow("unknown rider") << QStringLiteral("3001") << QStringLiteral("W99999") << false;
    }
    void sameDayParcelGoesToTheRider()
    {
        QFETCH(QString, status);
        QFETCH(QString, rider);
        QFETCH(bool, accepted);
        m_server->data().setValue(kvts::orders::kEarlierStepsValue, QStringLiteral("300"));
        QString stamp;
        QHash<QString, QStringList> rows = sameDayAfter(QString(), &stamp);
        const QString wanted = status == QLatin1String("2001") ? QStringLiteral("3001") : status;
        QString ordNo;
        for (auto it = rows.cbegin(); it != rows.cend() && ordNo.isEmpty(); ++it)
            if (it.value().value(5) == wanted && it.value().value(56) != kRider)
                ordNo = it.key();
        QVERIFY2(!ordNo.isEmpty(), qPrintable(QStringLiteral("no parcel at ") + wanted));
        if (status == QLatin1String("2001")) {
            // The desk's dispatch cancel; then the day runs on.
            const QString cancel = ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep +
                                   QStringLiteral("3001") + kSep + QStringLiteral("3002") + kSep + kSep + kSep + kSep;
            QCOMPARE(call(QStringLiteral("CS01_34_V01"), cancel).value(QStringLiteral("OUT_CODE")).toString(),
                     QStringLiteral("1"));
            m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("40"));
            for (int i = 0; i < 5; ++i)
                rows = sameDayAfter(QString(), &stamp);
            QCOMPARE(rows.value(ordNo).value(5), QStringLiteral("2001"));
            QCOMPARE(rows.value(ordNo).value(56), QString());
            m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
            rows = sameDayAfter(QString(), &stamp);
        }
        const QStringList before = rows.value(ordNo);
        const QString proc = QStringLiteral("CS01_46_V01");
        const QJsonObject r = call(proc, params(proc, ordNo, rider, QStringLiteral("1")));
        QCOMPARE(r.value(QStringLiteral("OUT_CODE")).toString(), accepted ? QStringLiteral("1") : QStringLiteral("3"));
        QString next;
        const QHash<QString, QStringList> after = sameDayAfter(stamp, &next);
        if (!accepted) {
            QVERIFY(after.isEmpty());
            QCOMPARE(sameDayAfter(QString()).value(ordNo), before);
            QVERIFY(m_server->data().rows(kvts::resend::tAssignments).isEmpty());
            return;
        }
        QCOMPARE(after.keys(), QStringList{ordNo}); // the assignment is the only change
        QCOMPARE(after.value(ordNo).value(5), QStringLiteral("3001"));
        QCOMPARE(after.value(ordNo).value(56), kRider);
        QCOMPARE(after.value(ordNo).value(20), QStringLiteral("이서연"));
        QCOMPARE(next.toLongLong(), stamp.toLongLong() + 1);
        QCOMPARE(m_server->data().rows(kvts::resend::tAssignments),
                 (QList<kvts::Dataset::Row>{{proc, ordNo, kRider, QStringLiteral("1")}}));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("rider");
        QTest::newRow("unknown order") << QStringLiteral("D2601999999") << kRider;
        QTest::newRow("unknown rider") << QStringLiteral("D2601000001") << QStringLiteral("W99999");
        QTest::newRow("no rider") << QStringLiteral("D2601000001") << QString();
        QTest::newRow("finished order") << QStringLiteral("D2601000003") << kRider;
    }
    void refusals()
    {
        QFETCH(QString, ordNo);
        QFETCH(QString, rider);
        kvts::orders::withOrderGenerator(m_server->data(), [](kvts::orders::OrderGenerator &gen) {
            gen.changeStatus(QStringLiteral("D2601000003"), QStringLiteral("4002"));
        });
        const QString before = status(ordNo);
        const QJsonObject r = call(QStringLiteral("CS01_18_V03"),
                                   params(QStringLiteral("CS01_18_V03"), ordNo, rider, QStringLiteral("1")));
        QCOMPARE(r.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("3"));
        QCOMPARE(r.value(QStringLiteral("OUT_MSG")).toString(), kvts::resend::unknownText);
        QCOMPARE(status(ordNo), before);
        QVERIFY(m_server->data().rows(kvts::resend::tAssignments).isEmpty());
    }

    // An order named at run time is asked about ("5") until the resend confirms it with flag "2"; the
    // rule holds for every procedure (the console treats a "5" of the other two as a failure).
    void questionUntilConfirmed_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::newRow("delivery") << QStringLiteral("CS01_18_V03");
        QTest::newRow("with confirmation message") << QStringLiteral("CS01_66_V01");
    }
    void questionUntilConfirmed()
    {
        QFETCH(QString, proc);
        const QString ordNo = QStringLiteral("D2601000004");
        m_server->data().setValue(kvts::resend::kAskValue, QStringLiteral("D2601000001,") + ordNo);
        const QJsonObject asked = call(proc, params(proc, ordNo, kRider, QStringLiteral("1")));
        QCOMPARE(asked.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("5"));
        QCOMPARE(asked.value(QStringLiteral("OUT_MSG")).toString(), kvts::resend::askText);
        QCOMPARE(status(ordNo), QStringLiteral("1001"));
        QCOMPARE(
            call(proc, params(proc, ordNo, kRider, QStringLiteral("2"))).value(QStringLiteral("OUT_CODE")).toString(),
            QStringLiteral("1"));
        QCOMPARE(status(ordNo), QStringLiteral("3001"));
        // A rule row added while the server runs counts the same.
        const QString other = QStringLiteral("D2601000005");
        m_server->data().appendRow(kvts::resend::tRules, {other, QStringLiteral("REFUSE")});
        QCOMPARE(
            call(proc, params(proc, other, kRider, QStringLiteral("1"))).value(QStringLiteral("OUT_CODE")).toString(),
            QStringLiteral("5"));
        QCOMPARE(
            call(proc, params(proc, other, kRider, QStringLiteral("2"))).value(QStringLiteral("OUT_CODE")).toString(),
            QStringLiteral("3"));
        QCOMPARE(status(other), QStringLiteral("1001"));
    }
};

QTEST_GUILESS_MAIN(TestAssignments)
#include "tst_assignments.moc"

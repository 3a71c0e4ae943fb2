// The desk states a test asks for (deskstate.h), as the console receives them over the wire: an order (or a
// same-day parcel) kept dispatched to a rider comes in the next live list in 3001 with his code and stays so
// however long the day runs, its rider comes at work in the next rider list and stays so; the desk's own
// changes still apply to both; once let go they move with the day again. Orders, parcels and riders the calls
// refuse change nothing.

#include "deskstate.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>

using namespace rawclient;

namespace {

// Two riders of "ref_riders" in service (W00004 and W00006 are out of it).
const QString kRider = QStringLiteral("W00003");
const QString kOtherRider = QStringLiteral("W00002");

struct Rows
{
    QString stamp;
    QHash<QString, QStringList> byKey; // order number or rider code -> the row's values
};

} // namespace

class TestDeskState : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    Rows call(const QString &proc, const QString &callType, const QString &val)
    {
        Rows out;
        for (const QString &page : m_client->call(requestJson(proc, callType, val))) {
            const QJsonObject p = payloadOf(page);
            out.stamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                QStringList values = row.toString().split(kSep);
                for (QString &v : values)
                    v = kvts::serverUnescape(v);
                out.byKey.insert(values.value(0), values);
            }
        }
        return out;
    }
    // The live delivery-order list after the stamp (the whole list without one), as the board asks for it.
    Rows orders(const QString &stamp = {})
    {
        return call(kvts::orders::kOrderProc, QStringLiteral("ADM10"),
                    QStringList{QStringLiteral("demo"), QStringLiteral("5001"), QStringLiteral("H0001"),
                                QStringLiteral("B0001"), QString(), QStringLiteral("0"), stamp, QStringLiteral("0"),
                                QString()}
                        .join(kSep));
    }
    // The rider list after the stamp (every rider without one).
    Rows riders(const QString &stamp = {})
    {
        return call(QStringLiteral("CSDVRY"), QStringLiteral("SWK2"),
                    QStringList{QStringLiteral("demo"), QStringLiteral("5"), QStringLiteral("H0001"),
                                QStringLiteral("B000001"), QString(), QStringLiteral("Y"), stamp, QString()}
                        .join(kSep));
    }
    // The live same-day list after the stamp (every open parcel without one).
    Rows parcels(const QString &stamp = {})
    {
        return call(QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"),
                    QStringList{QStringLiteral("demo"), QStringLiteral("5001"), QStringLiteral("H0001"),
                                QStringLiteral("B0001"), QString(), QStringLiteral("0"), stamp, QString()}
                        .join(kSep));
    }
    // The hub legs of a parcel in the whole hub list: "leg:status" each.
    QStringList hubLegs(const QString &parcelNo)
    {
        const QString val = QStringList{QStringLiteral("demo"),
                                        QStringLiteral("5"),
                                        QStringLiteral("H0001"),
                                        QStringLiteral("B0001"),
                                        QString(),
                                        QStringLiteral("1"),
                                        QString(),
                                        QString()}
                                .join(kSep);
        QStringList out;
        for (const QString &page :
             m_client->call(requestJson(QStringLiteral("CS01_43_V02"), QStringLiteral("ADM13"), val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                if (values.value(0) == parcelNo)
                    out << values.value(1) + QLatin1Char(':') + values.value(2);
            }
        out.sort();
        return out;
    }
    // An open parcel in that status not with kRider, the day run on (a few steps a list) until one is there;
    // the steps stopped again.
    QString parcelIn(const QString &status)
    {
        setSteps(3);
        QString found;
        for (int i = 0; i < 200 && found.isEmpty(); ++i) {
            const Rows live = parcels();
            for (auto it = live.byKey.cbegin(); it != live.byKey.cend() && found.isEmpty(); ++it)
                if (it.value().value(5) == status && it.value().value(56) != kRider)
                    found = it.key();
        }
        setSteps(0);
        return found;
    }
    QString resultCode(const QString &proc, const QStringList &values)
    {
        const QStringList pages = m_client->call(requestJson(proc, QStringLiteral("ADM1"), values.join(kSep)));
        return pages.isEmpty() ? QString() : payloadOf(pages.constFirst()).value(QStringLiteral("OUT_CODE")).toString();
    }
    void setSteps(int steps) { m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QString::number(steps)); }
    // The first live order in that status (received ones of a platform left aside: they wait for the desk).
    QString orderIn(const Rows &live, const QString &status)
    {
        QStringList numbers = live.byKey.keys();
        numbers.sort();
        for (const QString &no : std::as_const(numbers)) {
            const QStringList &v = live.byKey[no];
            if (v.value(5) == status && v.value(29) == QLatin1String("1001"))
                return no;
        }
        return {};
    }
    // Status and rider code of the order as the server holds it.
    QString held(const QString &ordNo)
    {
        QString out;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                out = o->status + QLatin1Char('/') + o->rider.code;
        });
        return out;
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        m_server->data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
        QVERIFY(m_server->start());
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }

    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    // An order in any open status goes to the rider: the next live list carries it, and only it, dispatched
    // with his code and name; the next rider list carries him at work when he was off duty.
    void dispatchedOrderComesWithItsRider_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("riderOffDuty");
        QTest::newRow("received") << "1001" << false;
        QTest::newRow("requested") << "2001" << true;
        QTest::newRow("dispatched to a rider") << "3001" << false;
        QTest::newRow("picked up") << "3003" << true;
    }
    void dispatchedOrderComesWithItsRider()
    {
        QFETCH(QString, status);
        QFETCH(bool, riderOffDuty);
        setSteps(0);
        const Rows live = orders();
        const QString ordNo = orderIn(live, status);
        QVERIFY2(!ordNo.isEmpty(), qPrintable(status));
        const QString rider = live.byKey[ordNo].value(71) == kRider ? kOtherRider : kRider;
        const Rows before = riders();
        if (riderOffDuty)
            QCOMPARE(resultCode(QStringLiteral("CS07_39_V01"), {rider, QStringLiteral("0002")}), QStringLiteral("1"));
        const QString riderStamp = riders().stamp;
        QVERIFY(!before.byKey.isEmpty());

        QVERIFY(kvts::deskstate::keepDispatched(m_server->data(), ordNo, rider));
        const Rows after = orders(live.stamp);
        QCOMPARE(after.byKey.keys(), QStringList{ordNo});
        QCOMPARE(after.byKey[ordNo].value(5), QStringLiteral("3001"));
        QCOMPARE(after.byKey[ordNo].value(71), rider);
        QVERIFY(!after.byKey[ordNo].value(24).isEmpty()); // the rider's name
        QVERIFY(!after.byKey[ordNo].value(50).isEmpty()); // the dispatch time
        const Rows atWork = riders(riderStamp);
        if (riderOffDuty) {
            QCOMPARE(atWork.byKey.keys(), QStringList{rider});
            QCOMPARE(atWork.byKey[rider].value(4), QStringLiteral("0001"));
        } else {
            QVERIFY(atWork.byKey.isEmpty() || atWork.byKey.value(rider).value(4) == QLatin1String("0001"));
            QCOMPARE(riders().byKey[rider].value(4), QStringLiteral("0001"));
        }
    }

    // While the day runs on (many steps a list), the kept order stays dispatched to the rider and the rider at
    // work, while the other orders and riders change; let go, both move with the day again.
    void keptStateOutlastsTheDay()
    {
        setSteps(0);
        const Rows live = orders();
        const QString ordNo = orderIn(live, QStringLiteral("2001"));
        QVERIFY(!ordNo.isEmpty());
        QVERIFY(kvts::deskstate::keepDispatched(m_server->data(), ordNo, kRider));
        const Rows ridersBefore = riders();
        setSteps(10);
        int othersMoved = 0;
        QSet<QString> otherAttendance;
        for (int i = 0; i < 30; ++i) {
            const Rows l = orders();
            QVERIFY2(l.byKey.contains(ordNo), qPrintable(QString::number(i)));
            QCOMPARE(l.byKey[ordNo].value(5), QStringLiteral("3001"));
            QCOMPARE(l.byKey[ordNo].value(71), kRider);
            for (auto it = live.byKey.cbegin(); it != live.byKey.cend(); ++it)
                othersMoved += it.key() != ordNo && l.byKey.value(it.key()).value(5) != it.value().value(5);
            const Rows r = riders();
            QCOMPARE(r.byKey[kRider].value(4), QStringLiteral("0001"));
            for (auto it = r.byKey.cbegin(); it != r.byKey.cend(); ++it)
                if (it.key() != kRider && it.value().value(4) != ridersBefore.byKey.value(it.key()).value(4))
                    otherAttendance.insert(it.key());
        }
        QVERIFY(othersMoved > 0);
        QVERIFY(!otherAttendance.isEmpty());

        kvts::deskstate::letGo(m_server->data(), {ordNo}, {kRider});
        bool orderMoved = false, riderLeft = false;
        for (int i = 0; i < 30 && !(orderMoved && riderLeft); ++i) {
            orderMoved = orderMoved || held(ordNo) != QStringLiteral("3001/") + kRider;
            riderLeft = riderLeft || riders().byKey[kRider].value(4) != QLatin1String("0001");
            (void)orders();
        }
        QVERIFY2(orderMoved, qPrintable(held(ordNo)));
        QVERIFY(riderLeft);
    }

    // The desk's own requests still change what a test keeps: a dispatch cancel puts the order back to
    // requested, where it stays while the day runs (kept); the rider sent off duty stays off duty.
    void deskChangesStillApply()
    {
        setSteps(0);
        const Rows live = orders();
        const QString ordNo = orderIn(live, QStringLiteral("2001"));
        QVERIFY(kvts::deskstate::keepDispatched(m_server->data(), ordNo, kRider));
        QCOMPARE(resultCode(kvts::orders::kStatusProc,
                            {ordNo, QStringLiteral("demo"), QStringLiteral("5"), QStringLiteral("3001"),
                             QStringLiteral("3002"), QString(), QString(), QString()}),
                 QStringLiteral("1"));
        QCOMPARE(resultCode(QStringLiteral("CS07_39_V01"), {kRider, QStringLiteral("0002")}), QStringLiteral("1"));
        setSteps(10);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(orders().byKey[ordNo].value(5), QStringLiteral("2001"));
            QCOMPARE(riders().byKey[kRider].value(4), QStringLiteral("0002"));
        }
        QCOMPARE(held(ordNo), QStringLiteral("2001/"));
    }

    // A same-day parcel anywhere on its road goes to the rider past its hub legs: the next same-day list carries
    // it, and only it, dispatched with his code, the hub list shows each of its legs done, and it stays so while
    // the day runs on; let go, it moves on again.
    void parcelDispatchedAndKept_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("on the first leg") << "6101";
        QTest::newRow("on the trunk leg") << "7201";
        QTest::newRow("at the last hub") << "8421";
        QTest::newRow("dispatched") << "3001";
        QTest::newRow("picked up") << "3003";
    }
    void parcelDispatchedAndKept()
    {
        QFETCH(QString, status);
        const QString parcelNo = parcelIn(status);
        QVERIFY2(!parcelNo.isEmpty(), qPrintable(QStringLiteral("no parcel in %1").arg(status)));
        const Rows live = parcels();

        QVERIFY(kvts::deskstate::keepParcelDispatched(m_server->data(), parcelNo, kRider));
        const Rows after = parcels(live.stamp);
        QCOMPARE(after.byKey.keys(), QStringList{parcelNo});
        QCOMPARE(after.byKey[parcelNo].value(5), QStringLiteral("3001"));
        QCOMPARE(after.byKey[parcelNo].value(56), kRider);
        QCOMPARE(hubLegs(parcelNo),
                 (QStringList{QStringLiteral("1:4001"), QStringLiteral("2:4001"), QStringLiteral("3:4001")}));
        QCOMPARE(riders().byKey[kRider].value(4), QStringLiteral("0001"));

        setSteps(10);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(parcels().byKey[parcelNo].value(5), QStringLiteral("3001"));
        kvts::deskstate::letGo(m_server->data(), {parcelNo}, {kRider});
        bool moved = false;
        for (int i = 0; i < 30 && !moved; ++i)
            moved = parcels().byKey.value(parcelNo).value(5) != QLatin1String("3001");
        QVERIFY(moved);
    }

    // A parcel kept where it is: nothing goes out for it now, and it keeps its status and rider however long
    // the day runs; let go, it moves on again.
    void parcelKeptWhereItIs_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("on the first leg") << "6101";
        QTest::newRow("at the last hub") << "8421";
        QTest::newRow("dispatched") << "3001";
        QTest::newRow("picked up") << "3003";
    }
    void parcelKeptWhereItIs()
    {
        QFETCH(QString, status);
        const QString parcelNo = parcelIn(status);
        QVERIFY2(!parcelNo.isEmpty(), qPrintable(QStringLiteral("no parcel in %1").arg(status)));
        const Rows live = parcels();
        const QString rider = live.byKey[parcelNo].value(56);

        QVERIFY(kvts::deskstate::keepParcel(m_server->data(), parcelNo));
        QCOMPARE(parcels(live.stamp).byKey.keys(), QStringList{});
        setSteps(10);
        for (int i = 0; i < 30; ++i) {
            const QStringList now = parcels().byKey.value(parcelNo);
            QCOMPARE(now.value(5), status);
            QCOMPARE(now.value(56), rider);
        }
        kvts::deskstate::letGo(m_server->data(), {parcelNo}, {});
        bool moved = false;
        for (int i = 0; i < 30 && !moved; ++i)
            moved = parcels().byKey.value(parcelNo).value(5) != status;
        QVERIFY(moved);
    }

    void keepParcelRefusals_data()
    {
        QTest::addColumn<QString>("parcel"); // "finished": a delivered one
        QTest::newRow("unknown parcel") << "P2601999999";
        QTest::newRow("finished parcel") << "finished";
        QTest::newRow("no number") << "";
    }
    void keepParcelRefusals()
    {
        QFETCH(QString, parcel);
        setSteps(0);
        const Rows live = parcels();
        if (parcel == QLatin1String("finished")) {
            parcel = live.byKey.keys().value(0);
            QCOMPARE(resultCode(QStringLiteral("CS01_34_V01"),
                                {parcel, QStringLiteral("demo"), QStringLiteral("5"), live.byKey[parcel].value(5),
                                 QStringLiteral("4001"), QString(), QString(), QString()}),
                     QStringLiteral("1"));
        }
        QVERIFY(!kvts::deskstate::keepParcel(m_server->data(), parcel));
    }

    void parcelRefusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("parcel"); // "" an open parcel; "finished" a delivered one
        QTest::addColumn<QString>("rider");
        QTest::newRow("unknown parcel") << "P2601999999" << kRider;
        QTest::newRow("finished parcel") << "finished" << kRider;
        QTest::newRow("unknown rider") << ""
                                       << "W09999";
        QTest::newRow("rider out of service") << ""
                                              << "W00006";
    }
    void parcelRefusalsChangeNothing()
    {
        QFETCH(QString, parcel);
        QFETCH(QString, rider);
        setSteps(0);
        const Rows live = parcels();
        if (parcel.isEmpty()) {
            parcel = live.byKey.keys().value(0);
        } else if (parcel == QLatin1String("finished")) {
            parcel = live.byKey.keys().value(0);
            QCOMPARE(resultCode(QStringLiteral("CS01_34_V01"),
                                {parcel, QStringLiteral("demo"), QStringLiteral("5"), live.byKey[parcel].value(5),
                                 QStringLiteral("4001"), QString(), QString(), QString()}),
                     QStringLiteral("1"));
        }
        const QString stamp = parcels(live.stamp).stamp;
        const Rows ridersNow = riders();
        QVERIFY(!kvts::deskstate::keepParcelDispatched(m_server->data(), parcel, rider));
        QCOMPARE(parcels(stamp).byKey.keys(), QStringList{});
        QCOMPARE(riders(ridersNow.stamp).byKey.keys(), QStringList{});
    }

    // A refused call changes nothing: the next lists carry no order and no rider.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("order"); // "" the first requested order; "finished" a completed one
        QTest::addColumn<QString>("rider");
        QTest::newRow("unknown order") << "D2601999999" << kRider;
        QTest::newRow("finished order") << "finished" << kRider;
        QTest::newRow("unknown rider") << ""
                                       << "W09999";
        QTest::newRow("rider out of service (2)") << ""
                                                  << "W00004";
        QTest::newRow("rider out of service (0)") << ""
                                                  << "W00006";
        QTest::newRow("no rider") << ""
                                  << "";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, order);
        QFETCH(QString, rider);
        setSteps(0);
        const Rows live = orders();
        const Rows ridersNow = riders();
        if (order.isEmpty()) {
            order = orderIn(live, QStringLiteral("2001"));
        } else if (order == QLatin1String("finished")) {
            order = orderIn(live, QStringLiteral("3003"));
            QVERIFY(!order.isEmpty());
            kvts::orders::withOrderGenerator(m_server->data(),
                                             [&](kvts::orders::OrderGenerator &gen) { QVERIFY(gen.moveOn(order)); });
            QCOMPARE(held(order).left(4), QStringLiteral("4001"));
        }
        const QString stamp = orders(live.stamp).stamp;
        const QString before = held(order);
        QVERIFY(!kvts::deskstate::keepDispatched(m_server->data(), order, rider));
        if (rider != kRider)
            QVERIFY(!kvts::deskstate::keepAtWork(m_server->data(), rider));
        QCOMPARE(held(order), before);
        QCOMPARE(orders(stamp).byKey.keys(), QStringList{});
        QCOMPARE(riders(ridersNow.stamp).byKey.keys(), QStringList{});
    }

    // A rider off duty is put at work and kept so; one already at work stays so without a change to list.
    void keepAtWorkListsTheRiderOnce()
    {
        setSteps(0);
        QCOMPARE(resultCode(QStringLiteral("CS07_39_V01"), {kRider, QStringLiteral("0002")}), QStringLiteral("1"));
        const Rows off = riders();
        QCOMPARE(off.byKey[kRider].value(4), QStringLiteral("0002"));
        QVERIFY(kvts::deskstate::keepAtWork(m_server->data(), kRider));
        const Rows at = riders(off.stamp);
        QCOMPARE(at.byKey.keys(), QStringList{kRider});
        QCOMPARE(at.byKey[kRider].value(4), QStringLiteral("0001"));
        QVERIFY(kvts::deskstate::keepAtWork(m_server->data(), kRider));
        QCOMPARE(riders(at.stamp).byKey.keys(), QStringList{});
    }
};

QTEST_MAIN(TestDeskState)
#include "tst_deskstate.moc"

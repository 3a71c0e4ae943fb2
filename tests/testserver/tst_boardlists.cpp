// The demo organisation's live-board lists as the console receives them over the wire: the delivery-order
// lists with the control that moves one order on (ORDERS_MOVE), and the rider list against the reference
// riders.

#include "board_seed.h"
#include "orders_seed.h"
#include "procs_login.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "reference_seed.h"
#include "testserver.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace rawclient;

namespace {

// One answer of the list: its stamp and its rows by order number (each row's values, un-escaped).
struct Answer
{
    bool ok = false;
    QString stamp;
    QStringList numbers; // in reply order
    QHash<QString, QStringList> rows;

    QString status(const QString &ordNo) const { return rows.value(ordNo).value(5); }
};

QString nextStatus(const QString &status)
{
    static const QHash<QString, QString> next = {{QStringLiteral("1001"), QStringLiteral("2001")},
                                                 {QStringLiteral("2001"), QStringLiteral("3001")},
                                                 {QStringLiteral("3001"), QStringLiteral("3003")},
                                                 {QStringLiteral("3003"), QStringLiteral("4001")}};
    return next.value(status);
}

} // namespace

class TestBoardLists : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    // The live list (completed false) by its stamp, or the completed list, as the board asks for them.
    Answer list(bool completed, const QString &stamp = {})
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5001") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B0001") + kSep + kSep +
                            (completed ? QStringLiteral("1") : QStringLiteral("0")) + kSep + stamp + kSep +
                            QStringLiteral("0") + kSep;
        Answer a;
        const QStringList pages = m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val));
        for (const QString &page : pages) {
            const QJsonObject p = payloadOf(page);
            if (p.value(QStringLiteral("OUT_CODE")).toString() != QLatin1String("1"))
                return a;
            a.stamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                QStringList values = row.toString().split(kSep);
                for (QString &v : values)
                    v = kvts::serverUnescape(v);
                a.numbers << values.value(0);
                a.rows.insert(values.value(0), values);
            }
        }
        a.ok = !pages.isEmpty();
        return a;
    }

    QString moveValue() const { return m_server->data().value(kvts::orders::kMoveValue); }

    // A fresh day, or a day under way with its earlier steps played; the generator's own steps stopped.
    static void dayTable()
    {
        QTest::addColumn<int>("earlierSteps");
        QTest::newRow("fresh day") << 0;
        QTest::newRow("day under way") << kvts::orders::kEarlierDaySteps;
    }
    void startDay(int earlierSteps)
    {
        if (earlierSteps > 0)
            m_server->data().setValue(kvts::orders::kEarlierStepsValue, QString::number(earlierSteps));
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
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

    // Without the generator's own steps, each move is the only change: the next live list carries exactly
    // that order, one status on, with the next stamp; a finished order moves no further.
    void moveControlMovesTheOrderOneStatus_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("status");
        QTest::newRow("received to requested") << 1 << QStringLiteral("2001");
        QTest::newRow("to dispatched") << 2 << QStringLiteral("3001");
        QTest::newRow("to picked up") << 3 << QStringLiteral("3003");
        QTest::newRow("to completed") << 4 << QStringLiteral("4001");
        QTest::newRow("a completed order stays") << 6 << QStringLiteral("4001");
    }
    void moveControlMovesTheOrderOneStatus()
    {
        QFETCH(int, moves);
        QFETCH(QString, status);
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        const QString ordNo = QStringLiteral("D2601000002");
        Answer full = list(false);
        QVERIFY(full.ok);
        QCOMPARE(full.status(ordNo), QStringLiteral("1001"));
        QString stamp = full.stamp;
        QString expected = QStringLiteral("1001");
        for (int i = 0; i < moves; ++i) {
            m_server->data().setValue(kvts::orders::kMoveValue, ordNo);
            const Answer a = list(false, stamp);
            QVERIFY(a.ok);
            QCOMPARE(moveValue(), QString()); // used once
            const QString next = nextStatus(expected);
            if (next.isEmpty()) {
                QCOMPARE(a.numbers, QStringList{});
                QCOMPARE(a.stamp, stamp);
                continue;
            }
            QCOMPARE(a.numbers, QStringList{ordNo});
            QCOMPARE(a.status(ordNo), next);
            QCOMPARE(a.stamp.toLongLong(), stamp.toLongLong() + 1);
            QCOMPARE(a.rows.value(ordNo).value(87), a.stamp); // the row's change sequence
            if (next == QLatin1String("3001"))                // dispatched to one of the demo riders
                QVERIFY(a.rows.value(ordNo).value(71).startsWith(QLatin1Char('W')));
            stamp = a.stamp;
            expected = next;
        }
        QCOMPARE(expected, status);
        const bool finished = status == QLatin1String("4001");
        QCOMPARE(list(false).rows.contains(ordNo), !finished);
        QCOMPARE(list(true).rows.contains(ordNo), finished);
    }

    // With the generator's own steps running, the moved order still moves exactly one status: it sits out
    // those steps. Ten moves, each of another open order.
    void movedOrderSitsOutTheGeneratorSteps()
    {
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("3"));
        for (int round = 0; round < 10; ++round) {
            // The full list gives every open order's status now and the stamp of that moment.
            const Answer now = list(false);
            QVERIFY(!now.numbers.isEmpty());
            const QString ordNo = now.numbers.at(round % now.numbers.size());
            m_server->data().setValue(kvts::orders::kMoveValue, ordNo);
            const Answer a = list(false, now.stamp);
            QVERIFY2(a.rows.contains(ordNo), qPrintable(ordNo));
            QCOMPARE(a.status(ordNo), nextStatus(now.status(ordNo)));
            QVERIFY(a.numbers.size() > 1); // the generator's steps ran as well
            QCOMPARE(moveValue(), QString());
        }
    }

    void unknownOrderMovesNothing()
    {
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        const Answer full = list(false);
        m_server->data().setValue(kvts::orders::kMoveValue, QStringLiteral("D2601999999"));
        const Answer a = list(false, full.stamp);
        QVERIFY(a.ok);
        QCOMPARE(a.numbers, QStringList{});
        QCOMPARE(a.stamp, full.stamp);
        QCOMPARE(moveValue(), QString());
        // The completed list does not take the value: it waits for the next live list.
        m_server->data().setValue(kvts::orders::kMoveValue, QStringLiteral("D2601000001"));
        QVERIFY(list(true).ok);
        QCOMPARE(moveValue(), QStringLiteral("D2601000001"));
        QCOMPARE(list(false, full.stamp).numbers, QStringList{QStringLiteral("D2601000001")});
    }

    // An order the console saves reaches the next live list in the status it was saved with, however many
    // generator steps run before that list; once a list carried it, it moves on like any other order.
    // Delivery orders come in through the intake's save, courier orders through the courier window's.
    void savedOrderIsListedAsSaved_data()
    {
        QTest::addColumn<bool>("courier");
        QTest::addColumn<int>("steps");
        QTest::newRow("delivery, one step") << false << 1;
        QTest::newRow("delivery, many steps") << false << 40;
        QTest::newRow("courier, one step") << true << 1;
        QTest::newRow("courier, many steps") << true << 40;
    }
    void savedOrderIsListedAsSaved()
    {
        QFETCH(bool, courier);
        QFETCH(int, steps);
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QString::number(steps));
        const Answer before = list(false);
        QVERIFY(before.ok);
        QString ordNo;
        QVERIFY(kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            kvts::orders::DemoOrder o;
            o.status = QStringLiteral("1001");
            const QString store = gen.orders().constFirst().store.code;
            if (courier) {
                o.ordType = QStringLiteral("1005");
                o.store.code = store;
                ordNo = gen.takeOrder(o);
            } else {
                ordNo = gen.receive(o, store);
            }
        }));
        QVERIFY(!ordNo.isEmpty());
        const Answer first = list(false, before.stamp);
        QVERIFY2(first.rows.contains(ordNo), qPrintable(first.numbers.join(QLatin1Char(','))));
        QCOMPARE(first.status(ordNo), QStringLiteral("1001"));
        QVERIFY(first.numbers.size() > 1); // the generator's steps ran, and moved other orders
        // Listed once, it takes part in the steps again.
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("40"));
        QString stamp = first.stamp;
        QString status = first.status(ordNo);
        for (int i = 0; i < 10 && status == QLatin1String("1001"); ++i) {
            const Answer a = list(false, stamp);
            if (a.rows.contains(ordNo))
                status = a.status(ordNo);
            stamp = a.stamp;
        }
        QVERIFY2(status != QLatin1String("1001"), qPrintable(ordNo));
    }

    // A head office gets the orders of its own head office only, live and completed; a branch user's list
    // is not cut by head office.
    void headOfficeGetsItsOwnOrders()
    {
        for (int i = 0; i < 30; ++i)
            list(false); // orders arrive and some finish
        const auto rowsOf = [this](const QString &type, const QString &hd, bool completed) {
            const QString val = QStringLiteral("hq") + kSep + type + kSep + hd + kSep + kSep + kSep +
                                (completed ? QStringLiteral("1") : QStringLiteral("0")) + kSep + kSep +
                                QStringLiteral("0") + kSep;
            QList<QStringList> rows;
            for (const QString &page :
                 m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val)))
                for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                    rows << row.toString().split(kSep);
            return rows;
        };
        for (bool completed : {false, true}) {
            const QList<QStringList> own = rowsOf(QStringLiteral("7001"), QStringLiteral("H0001"), completed);
            const QList<QStringList> all = rowsOf(QStringLiteral("5001"), QStringLiteral("H0001"), completed);
            QVERIFY(!own.isEmpty());
            QVERIFY2(own.size() < all.size(), qPrintable(QStringLiteral("%1 of %2").arg(own.size()).arg(all.size())));
            for (const QStringList &row : own)
                QCOMPARE(row.value(65), QStringLiteral("H0001"));
        }
    }

    // Two orders of three arrive at the demo branch's stores, so the demo branch user's board has orders of
    // its own; the third at any store of the organisation.
    void demoBranchGetsTwoOrdersOfThree()
    {
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("20"));
        Answer all = list(false);
        const Answer done = list(true);
        for (const QString &n : done.numbers)
            all.rows.insert(n, done.rows.value(n));
        QVERIFY(all.rows.size() > 12);
        QSet<QString> elsewhere;
        for (const QStringList &row : std::as_const(all.rows)) {
            const int number = row.value(1).toInt(); // the order's number of the day
            QVERIFY2(number > 0, qPrintable(row.value(0)));
            // The order names its store's own branch, as the reference data does.
            const QList<kvts::Dataset::Row> branch = m_server->data().findRows(kvts::reference::tBr, 0, row.value(43));
            QCOMPARE(branch.size(), 1);
            QCOMPARE(row.value(75), branch.first().value(1));
            if (number % 3 != 0)
                QCOMPARE(row.value(43), kvts::login::demoBranch); // the store's branch
            else
                elsewhere.insert(row.value(43));
        }
        QVERIFY(elsewhere.size() > 1); // the others are spread over the organisation
    }

    // A day under way (ORDERS_EARLIER_STEPS): the first live list already holds the day's earlier orders,
    // some thirty at the demo branch in every live status, the dispatched and picked-up ones with a rider,
    // the riders all at work and most of them carrying orders;
    // the completed list holds completed and cancelled ones. Every time lies before the base time, the last
    // change at it. A received platform order still waits for its confirmation and can be confirmed, and
    // new orders keep arriving. Without the value the day starts at the base time with a handful of orders.
    void dayUnderWayOpensOnABusyBoard_data() { dayTable(); }
    void dayUnderWayOpensOnABusyBoard()
    {
        QFETCH(int, earlierSteps);
        startDay(earlierSteps);
        const Answer live = list(false);
        const Answer done = list(true);
        QVERIFY(live.ok && done.ok);
        const QString base = QStringLiteral("2026-01-05 09:00:00");
        QMap<QString, int> home; // status -> live orders at the demo branch
        QString last;
        QStringList waiting; // received platform orders not yet confirmed
        for (const QStringList &row : std::as_const(live.rows)) {
            if (row.value(43) == kvts::login::demoBranch)
                ++home[row.value(5)];
            const bool dispatched = row.value(5) == QLatin1String("3001") || row.value(5) == QLatin1String("3003");
            QCOMPARE(!row.value(71).isEmpty(), dispatched); // the rider's code
            QVERIFY2(row.value(6) <= row.value(7), qPrintable(row.join(QLatin1Char(','))));
            last = std::max(last, row.value(7));
            if (row.value(5) == QLatin1String("1001") && row.value(89).isEmpty() &&
                (row.value(29) == QLatin1String("1014") || row.value(29) == QLatin1String("1028")))
                waiting << row.value(0);
        }
        int homeLive = 0;
        for (int n : std::as_const(home))
            homeLive += n;
        // The riders are all at work; on a day under way most of them carry orders.
        const QString riderVal = QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + QStringLiteral("H0001") +
                                 kSep + QStringLiteral("B000001") + kSep + kSep + QStringLiteral("Y") + kSep + kSep;
        int riders = 0, atWork = 0, carrying = 0;
        for (const QString &page :
             m_client->call(requestJson(QStringLiteral("CSDVRY"), QStringLiteral("SWK2"), riderVal)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                ++riders;
                atWork += values.value(4) == QLatin1String("0001");
                carrying += values.value(25).toInt() + values.value(26).toInt() > 0;
            }
        QVERIFY(riders >= 6);
        QCOMPARE(atWork, riders);
        QVERIFY2(earlierSteps == 0 ? carrying == 0 : carrying >= riders / 2, qPrintable(QString::number(carrying)));
        if (earlierSteps == 0) {
            QVERIFY2(live.rows.size() < 10, qPrintable(QString::number(live.rows.size())));
            QCOMPARE(last, base.left(16) + QStringLiteral(":35")); // five arrivals, seven seconds apart
            return;
        }
        QVERIFY2(homeLive >= 25 && homeLive <= 45, qPrintable(QString::number(homeLive)));
        for (const char *status : {"1001", "2001", "3001", "3003"})
            QVERIFY2(home.value(QLatin1String(status)) >= 2, status);
        QStringList finished;
        for (const QStringList &row : std::as_const(done.rows)) {
            finished << row.value(5);
            last = std::max(last, row.value(7));
        }
        QCOMPARE(last, base); // every time before it
        QVERIFY(finished.count(QStringLiteral("4001")) >= 10);
        QVERIFY(finished.contains(QStringLiteral("4002")));

        QVERIFY(!waiting.isEmpty());
        bool confirmed = false;
        QVERIFY(kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            confirmed = gen.confirm(waiting.first(), QStringLiteral("1001"), QStringLiteral("30"));
        }));
        QVERIFY(confirmed);
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
        QStringList arrived;
        QString stamp = live.stamp;
        for (int i = 0; i < 10; ++i) {
            const Answer next = list(false, stamp);
            stamp = next.stamp;
            for (const QString &n : next.numbers)
                if (!live.rows.contains(n) && !done.rows.contains(n))
                    arrived << n;
        }
        QVERIFY(!arrived.isEmpty());
    }

    // What the dispatch boards read of a live delivery row: the order is delivered ("N", so its destination
    // text shows), its waiting counts from its request time (never before the order, never after its last
    // change; a requested order's last change is its request), its distance is in metres, and it starts at
    // its store's position with its destination near it (none for the store without a position).
    void rowsCarryWhatTheDispatchBoardsShow_data() { dayTable(); }
    void rowsCarryWhatTheDispatchBoardsShow()
    {
        QFETCH(int, earlierSteps);
        startDay(earlierSteps);
        const Answer live = list(false);
        QVERIFY(live.ok && !live.rows.isEmpty());
        kvts::Dataset &data = m_server->data();
        const QString stores = QStringLiteral("ref_stores");
        const int code = data.column(stores, QStringLiteral("ST_CODE"));
        const int lat = data.column(stores, QStringLiteral("ST_LAT_Y"));
        const int lng = data.column(stores, QStringLiteral("ST_LNG_X"));
        QHash<QString, std::pair<QString, QString>> position;
        for (const kvts::Dataset::Row &r : data.rows(stores))
            position.insert(r.value(code), {r.value(lat), r.value(lng)});
        int placed = 0, requested = 0;
        for (const QStringList &row : std::as_const(live.rows)) {
            const QString what = row.mid(0, 8).join(QLatin1Char(','));
            QCOMPARE(row.value(32), QStringLiteral("N"));
            const QString ready = row.value(51);
            QVERIFY2(!ready.isEmpty() && row.value(6) <= ready && ready <= row.value(7), qPrintable(what));
            if (row.value(5) == QLatin1String("2001")) {
                QCOMPARE(ready, row.value(7));
                ++requested;
            }
            bool whole = false;
            QVERIFY2(row.value(14).toInt(&whole) >= 300 && whole, qPrintable(row.value(14)));
            // A preparation time, so the cooking minutes are not the minutes since the request.
            QVERIFY2(row.value(38).toInt(&whole) >= 10 && whole, qPrintable(row.value(38)));
            const auto [stLat, stLng] = position.value(row.value(33));
            QCOMPARE(row.value(76), stLat);
            QCOMPARE(row.value(77), stLng);
            if (stLat.isEmpty()) {
                QCOMPARE(row.value(73), QString());
                QCOMPARE(row.value(74), QString());
                continue;
            }
            QVERIFY2(std::abs(row.value(73).toDouble() - stLat.toDouble()) < 0.01, qPrintable(what));
            QVERIFY2(std::abs(row.value(74).toDouble() - stLng.toDouble()) < 0.01, qPrintable(what));
            ++placed;
        }
        QVERIFY(placed > 0);
        if (earlierSteps > 0)
            QVERIFY(requested > 0);
    }

    // The board and the order's modify page count the same cooking time: the store's preparation minutes,
    // counted from the request (the cook-after-dispatch flag "N" in both, so the board's row does not read
    // an empty flag as counting from the dispatch), from the request time the board shows.
    void boardAndModifyPageCountTheSameCookingTime_data() { dayTable(); }
    void boardAndModifyPageCountTheSameCookingTime()
    {
        QFETCH(int, earlierSteps);
        startDay(earlierSteps);
        const Answer live = list(false);
        QVERIFY(live.ok && !live.rows.isEmpty());
        QSet<QString> statuses;
        for (const QString &ordNo : live.numbers) {
            const QStringList row = live.rows.value(ordNo);
            QCOMPARE(row.value(68), QStringLiteral("N"));
            const QString val = ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("1") + kSep;
            const QStringList pages =
                m_client->call(requestJson(QStringLiteral("CS01_13_V01"), QStringLiteral("ADM1"), val));
            QVERIFY2(!pages.isEmpty(), qPrintable(ordNo));
            const QJsonArray header = payloadOf(pages.constFirst()).value(QStringLiteral("OUT_ROW1")).toArray();
            QVERIFY2(!header.isEmpty(), qPrintable(ordNo));
            const QJsonObject h = header.first().toObject();
            const auto c = [&h](int i) { return h.value(QStringLiteral("C_%1").arg(i)).toString(); };
            QCOMPARE(c(43), row.value(38));
            QCOMPARE(c(60), row.value(68));
            // A received order has no request yet; a requested one counts from its request time.
            QCOMPARE(c(67), row.value(5) == QLatin1String("1001") ? QString() : row.value(51));
            statuses.insert(row.value(5));
        }
        if (earlierSteps > 0)
            QVERIFY(statuses.contains(QStringLiteral("2001")) && statuses.contains(QStringLiteral("3001")));
    }

    // A call-centre agent's board shows and counts the orders of the paths its path picker lists (the order
    // paths whose DT_VALUE2 has "1" as its tenth character), on the live grid and on the store-order grid
    // alike: the demo has such paths, live orders on them, and every store order comes on one of them.
    void agentsPathsCarryOrders_data() { dayTable(); }
    void agentsPathsCarryOrders()
    {
        QFETCH(int, earlierSteps);
        startDay(earlierSteps);
        kvts::Dataset &data = m_server->data();
        const QString t = kvts::reference::tCodes;
        const int group = data.column(t, QStringLiteral("SY_CODE"));
        const int dt = data.column(t, QStringLiteral("DT_CODE"));
        const int value2 = data.column(t, QStringLiteral("DT_VALUE2"));
        QSet<QString> agentPaths;
        for (const kvts::Dataset::Row &r : data.rows(t))
            if (r.value(group) == QLatin1String("O3") && r.value(value2).size() >= 10 &&
                r.value(value2).at(9) == QLatin1Char('1'))
                agentPaths.insert(r.value(dt));
        QVERIFY(!agentPaths.isEmpty());

        const Answer live = list(false);
        QVERIFY(live.ok);
        QHash<QString, int> byPath;
        for (const QStringList &row : std::as_const(live.rows))
            ++byPath[row.value(29)];
        int counted = 0;
        for (const QString &path : std::as_const(agentPaths))
            counted += byPath.value(path);
        // Most of the board's orders are the agent's, not all: the ordering platforms' are not.
        QVERIFY2(counted > 0 && counted < live.rows.size(), qPrintable(QString::number(counted)));

        const QString val = QStringLiteral("demoagent") + kSep + QStringLiteral("1001") + kSep +
                            QStringLiteral("H0001") + kSep + QStringLiteral("B000001") + kSep + kSep +
                            QStringLiteral("0") + kSep + kSep;
        int storeOrders = 0;
        for (const QString &page :
             m_client->call(requestJson(QStringLiteral("CS01_48_V01"), QStringLiteral("ADM9"), val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                QVERIFY2(agentPaths.contains(values.value(11)), qPrintable(values.join(QLatin1Char(','))));
                ++storeOrders;
            }
        if (earlierSteps > 0)
            QVERIFY(storeOrders > 0);
    }

    // Store orders carry the day's times and numbers as the delivery orders do: on the fixed day, or from a
    // hand-run server's start (ORDERS_BASE_TIME); a day under way ends its earlier store orders at the base
    // time. Their numbers of the day count 1, 2, 3 ... over all stores and within each store.
    void storeOrdersCarryTheDaysTimesAndNumbers_data()
    {
        QTest::addColumn<int>("earlierSteps");
        QTest::addColumn<QString>("baseTime"); // empty: the fixed day
        QTest::newRow("fixed day, fresh") << 0 << QString();
        QTest::newRow("fixed day, under way") << kvts::orders::kEarlierDaySteps << QString();
        QTest::newRow("own start, fresh") << 0 << QStringLiteral("2026-03-03 12:00:00");
        QTest::newRow("own start, under way")
            << kvts::orders::kEarlierDaySteps << QStringLiteral("2026-03-03 12:00:00");
    }
    void storeOrdersCarryTheDaysTimesAndNumbers()
    {
        QFETCH(int, earlierSteps);
        QFETCH(QString, baseTime);
        if (!baseTime.isEmpty())
            m_server->data().setValue(QStringLiteral("ORDERS_BASE_TIME"), baseTime);
        startDay(earlierSteps);
        const QString base = baseTime.isEmpty() ? QStringLiteral("2026-01-05 09:00:00") : baseTime;
        const Answer live = list(false);
        QVERIFY(live.ok);
        QList<QStringList> rows;
        for (const QString &page : m_client->call(
                 requestJson(QStringLiteral("CS01_48_V01"), QStringLiteral("ADM9"), kSep.repeated(6) + kSep)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                rows << row.toString().split(kSep);
        QVERIFY(rows.size() >= 3);
        if (earlierSteps > 0)
            QVERIFY(rows.size() > 10);
        // The delivery orders' day: the store orders keep to it, before the base on a day under way.
        QString lastDelivery;
        for (const QStringList &row : std::as_const(live.rows))
            lastDelivery = std::max(lastDelivery, row.value(7));
        QHash<QString, int> perStore;
        int all = 0;
        for (const QStringList &row : std::as_const(rows)) {
            const QString when = row.value(4);
            QVERIFY2(when.left(10) == base.left(10), qPrintable(when));
            QVERIFY2(earlierSteps > 0 ? when <= base : when >= base, qPrintable(when));
            QCOMPARE(row.value(22), when);
            QCOMPARE(row.value(7).toInt(), ++all);                     // the day's number over all stores
            QCOMPARE(row.value(8).toInt(), ++perStore[row.value(12)]); // and in the order's store
        }
        QVERIFY2(lastDelivery.left(10) == base.left(10), qPrintable(lastDelivery));
        QVERIFY(perStore.size() > 1);
        // The demo spreads its store orders thinly; two stores show the count within a store.
        const kvts::orders::DemoStore a{QStringLiteral("S1"), QStringLiteral("가"), QStringLiteral("B1"),
                                        QStringLiteral("H1")};
        kvts::orders::DemoStore b = a;
        b.code = QStringLiteral("S2");
        kvts::orders::BoardGenerator gen(3, {a, b}, {});
        for (int i = 0; i < 30; ++i)
            gen.advance();
        QHash<QString, int> inStore;
        const QList<const kvts::orders::DemoStoreOrder *> orders = gen.storeOrders(QString());
        for (int i = 0; i < orders.size(); ++i) {
            QCOMPARE(orders.at(i)->todayAllNo, i + 1);
            QCOMPARE(orders.at(i)->todayNo, ++inStore[orders.at(i)->store.code]);
        }
        QVERIFY(inStore.value(QStringLiteral("S1")) > 2 && inStore.value(QStringLiteral("S2")) > 2);
    }

    // The console's code list is the common codes followed by the order paths and POS kinds, each group
    // asked for on its own and appended: the common codes leave those two groups to their own procedure,
    // so each path is listed once (in the agent's path picker, the intake's path list).
    void pathsAndPosKindsComeOnceInTheCodeList()
    {
        const auto rowsOf = [this](const QString &proc, const QString &val) {
            QList<QStringList> rows;
            for (const QString &page : m_client->call(requestJson(proc, QStringLiteral("CMM1"), val)))
                for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                    rows << row.toString().split(kSep);
            return rows;
        };
        QList<QStringList> loaded = rowsOf(QStringLiteral("CS00_01_V02"), QStringLiteral("0001") + kSep);
        QVERIFY(!loaded.isEmpty());
        for (const QString &group : {QStringLiteral("O3"), QStringLiteral("PT")}) {
            const QList<QStringList> own = rowsOf(QStringLiteral("CS00_17_V02"), group + kSep.repeated(6));
            QVERIFY2(!own.isEmpty(), qPrintable(group));
            loaded << own;
        }
        QHash<QString, int> seen;
        for (const QStringList &row : std::as_const(loaded))
            ++seen[row.value(0) + QLatin1Char('/') + row.value(2)];
        QCOMPARE(seen.value(QStringLiteral("O3/1001")), 1);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }

    // A move to requested stamps the order's request time with that change.
    void requestTimeFollowsTheRequest()
    {
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        const QString ordNo = QStringLiteral("D2601000002");
        const Answer full = list(false);
        QCOMPARE(full.status(ordNo), QStringLiteral("1001"));
        QCOMPARE(full.rows.value(ordNo).value(51), full.rows.value(ordNo).value(6)); // received: its order time
        // Other orders change first, so the request comes later than the order.
        QVERIFY(kvts::orders::withOrderGenerator(m_server->data(), [&ordNo](kvts::orders::OrderGenerator &gen) {
            gen.advance(ordNo);
            gen.advance(ordNo);
        }));
        m_server->data().setValue(kvts::orders::kMoveValue, ordNo);
        const Answer a = list(false);
        const QStringList row = a.rows.value(ordNo);
        QCOMPARE(row.value(5), QStringLiteral("2001"));
        QCOMPARE(row.value(51), row.value(7));
        QVERIFY2(row.value(51) > row.value(6), qPrintable(row.value(51)));
    }

    // A run on its own clock (a base time given) changes every seven seconds of its own time, faster than
    // the clock goes: its times stop at the clock instead of running ahead of it, and never fall before the
    // run's start. A base in the past keeps its pace until it reaches the clock.
    void ownClockNeverRunsAhead_data()
    {
        QTest::addColumn<int>("startAgo"); // seconds before the clock
        QTest::addColumn<bool>("reachesClock");
        QTest::newRow("starting now") << 0 << true;
        QTest::newRow("an hour ago, 100 steps") << 3600 << false;
        QTest::newRow("ten seconds ago") << 10 << true;
    }
    void ownClockNeverRunsAhead()
    {
        QFETCH(int, startAgo);
        QFETCH(bool, reachesClock);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QDateTime base = QDateTime::currentDateTime().addSecs(-startAgo);
        kvts::orders::OrderGenerator gen(7, {}, {}, {}, QDateTime::fromString(base.toString(format), format));
        for (int i = 0; i < 100; ++i)
            gen.advance();
        const QString clock = QDateTime::currentDateTime().addSecs(1).toString(format);
        QString last;
        for (const kvts::orders::DemoOrder &o : gen.orders()) {
            for (const QString &t : {o.ordDate, o.modDate, o.readyDate}) {
                if (t.isEmpty())
                    continue;
                QVERIFY2(t <= clock, qPrintable(t + QStringLiteral(" > ") + clock));
                QVERIFY2(t >= base.toString(format), qPrintable(t));
                last = std::max(last, t);
            }
        }
        // Without the stop, 100 steps of about two changes would run some 20 minutes on.
        QCOMPARE(last >= QDateTime::currentDateTime().addSecs(-5).toString(format), reachesClock);
    }

    // The rider list ("CSDVRY") keeps each reference rider in its own head office and branch with its data
    // status, as the reference rider list ("CS00_16_V01") gives them: the board's rider panel reads both.
    void riderListAgreesWithTheReferenceRiders()
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B000001") + kSep + kSep + QStringLiteral("Y") + kSep + kSep;
        QHash<QString, QStringList> listed;
        for (const QString &page : m_client->call(requestJson(QStringLiteral("CSDVRY"), QStringLiteral("SWK2"), val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                listed.insert(values.value(0), values);
            }
        const QList<kvts::Dataset::Row> reference = m_server->data().rows(QStringLiteral("ref_riders"));
        QVERIFY(reference.size() >= 6);
        QCOMPARE(listed.size(), reference.size());
        for (const kvts::Dataset::Row &r : reference) {
            const QStringList row = listed.value(r.value(5));
            QVERIFY2(!row.isEmpty(), qPrintable(r.value(5)));
            QCOMPARE(row.value(1), r.value(0));  // head office
            QCOMPARE(row.value(2), r.value(2));  // branch
            QCOMPARE(row.value(5), r.value(7));  // data status
            QCOMPARE(row.value(11), r.value(6)); // name
        }
    }

    // The boards name a rider's attendance by the common codes of group "WA" (their status buttons "퇴근"
    // and "휴식" compare those names): every code the rider lists carry has its name there.
    void attendanceCodesAreNamed_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("at work") << "0001"
                                 << "출근";
        QTest::newRow("off duty") << "0002"
                                  << "퇴근";
        QTest::newRow("resting") << "0003"
                                 << "휴식";
    }
    void attendanceCodesAreNamed()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        kvts::Dataset &data = m_server->data();
        const QString t = kvts::reference::tCodes;
        const int group = data.column(t, QStringLiteral("SY_CODE"));
        const int dt = data.column(t, QStringLiteral("DT_CODE"));
        const int dtName = data.column(t, QStringLiteral("DT_NAME"));
        QStringList found;
        for (const kvts::Dataset::Row &r : data.rows(t))
            if (r.value(group) == QLatin1String("WA") && r.value(dt) == code)
                found << r.value(dtName);
        QCOMPARE(found, QStringList{name});
    }

    // With RIDERS_DRIVE every rider at work moves with each rider-list answer and is sent again; the others
    // stay where they are.
    void ridersAtWorkDrive()
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B000001") + kSep + kSep + QStringLiteral("Y") + kSep + kSep;
        auto list = [&](const QString &stamp, QString *next) {
            QString v = val;
            QStringList parts = v.split(kSep);
            parts[6] = stamp;
            QHash<QString, QStringList> rows;
            for (const QString &page :
                 m_client->call(requestJson(QStringLiteral("CSDVRY"), QStringLiteral("SWK2"), parts.join(kSep)))) {
                const QJsonObject o = payloadOf(page);
                *next = o.value(QStringLiteral("OUT_VAL")).toString();
                for (const QJsonValue &row : o.value(QStringLiteral("OUT_ROW1")).toArray()) {
                    const QStringList values = row.toString().split(kSep);
                    rows.insert(values.value(0), values);
                }
            }
            return rows;
        };
        m_server->data().setValue(QStringLiteral("RIDERS_DRIVE"), QStringLiteral("1"));
        QString stamp;
        const QHash<QString, QStringList> first = list(QString(), &stamp);
        const QHash<QString, QStringList> second = list(stamp, &stamp);
        m_server->data().setValue(QStringLiteral("RIDERS_DRIVE"), QString());
        int atWork = 0;
        for (auto it = second.begin(); it != second.end(); ++it) {
            if (it.value().value(4) != QLatin1String("0001"))
                continue;
            ++atWork;
            const QStringList before = first.value(it.key());
            QVERIFY2(it.value().value(9) != before.value(9) || it.value().value(10) != before.value(10),
                     qPrintable(it.key()));
        }
        QVERIFY(atWork > 0);
    }

    // The hub user's own store is the master store of its branch and a hub of the parcels' legs: the board
    // shows such a user only the legs that start or end there, so the hub list carries some.
    void hubUsersStoreIsAHubOfTheLegs()
    {
        kvts::Dataset &data = m_server->data();
        const QString t = QStringLiteral("ref_stores");
        const std::optional<kvts::Dataset::Row> store =
            data.findRow(t, data.column(t, QStringLiteral("ST_CODE")), kvts::reference::kSameDayStore);
        QVERIFY(store);
        QCOMPARE(store->value(data.column(t, QStringLiteral("BR_MASTER_YN"))), QStringLiteral("Y"));
        const QString val = QStringLiteral("demohub") + kSep + QStringLiteral("5") + kSep + QStringLiteral("H0001") +
                            kSep + store->value(data.column(t, QStringLiteral("BR_CODE"))) + kSep +
                            kvts::reference::kSameDayStore + kSep + QStringLiteral("1") + kSep + kSep;
        int starting = 0, ending = 0;
        for (const QString &page :
             m_client->call(requestJson(QStringLiteral("CS01_43_V02"), QStringLiteral("ADM13"), val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                starting += values.value(21) == kvts::reference::kSameDayStore;
                ending += values.value(22) == kvts::reference::kSameDayStore;
            }
        QVERIFY2(starting + ending > 0, qPrintable(QStringLiteral("%1 start, %2 end").arg(starting).arg(ending)));
    }

    // A hub leg's "수정일자" (value 10) is the time of the parcel's last change, and it grows with every
    // change, so that the board takes a changed leg again.
    void hubLegsCarryTheirChangeTime()
    {
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("5"));
        const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));
        QHash<QString, QString> changed; // order and leg -> value 10
        QString stamp;
        int again = 0;
        for (int call = 0; call < 12; ++call) {
            // The live same-day list runs the day on; the hub list then carries the legs that changed.
            m_client->call(
                requestJson(QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"),
                            QStringList{QStringLiteral("demo"), QStringLiteral("5"), QStringLiteral("H0001"),
                                        QStringLiteral("B0001"), QStringLiteral("3"), QStringLiteral("0"), QString()}
                                .join(kSep)));
            const QString val = QStringList{QStringLiteral("demo"),
                                            QStringLiteral("5"),
                                            QStringLiteral("H0001"),
                                            QStringLiteral("B0001"),
                                            QString(),
                                            QStringLiteral("1"),
                                            stamp,
                                            QString()}
                                    .join(kSep);
            for (const QString &page :
                 m_client->call(requestJson(QStringLiteral("CS01_43_V02"), QStringLiteral("ADM13"), val))) {
                const QJsonObject p = payloadOf(page);
                stamp = p.value(QStringLiteral("OUT_VAL")).toString();
                for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                    const QStringList v = row.toString().split(kSep);
                    const QString key = v.value(0) + QLatin1Char('_') + v.value(1);
                    QVERIFY2(dateTime.match(v.value(10)).hasMatch(), qPrintable(v.value(10)));
                    if (changed.contains(key)) {
                        QVERIFY2(v.value(10) > changed.value(key), qPrintable(changed.value(key) + " " + v.value(10)));
                        ++again;
                    }
                    changed.insert(key, v.value(10));
                }
            }
        }
        QVERIFY(!changed.isEmpty());
        QVERIFY(again > 0);
    }
};

QTEST_GUILESS_MAIN(TestBoardLists)
#include "tst_boardlists.moc"

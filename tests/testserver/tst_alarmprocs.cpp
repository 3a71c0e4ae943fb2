// The new-order alarm's procedures over the wire: the order detail generated from the order generator
// (order row, goods and options adding up to the order's amount), the orders of the ordering platforms
// waiting for confirmation, and the confirmation changing the order so that the next live list brings it.

#include "orders_seed.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

namespace {

const QString kWaiting = QStringLiteral("D2601000005"); // path "1028", received, waiting for confirmation

QStringList split(const QJsonValue &row)
{
    return row.toString().split(kSep);
}

} // namespace

class TestAlarmProcs : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    QJsonObject call(const QString &proc, const QString &callType, const QString &val)
    {
        const QStringList pages = m_client->call(requestJson(proc, callType, val));
        return pages.isEmpty() ? QJsonObject() : payloadOf(pages.constFirst());
    }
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
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray())
                rows.insert(split(row).value(0), split(row));
        }
        return rows;
    }
    QJsonObject confirm(const QString &ordNo, const QString &status, const QString &code, const QString &minutes)
    {
        return call(QStringLiteral("CS01_12_V02"), QStringLiteral("ADM1"),
                    ordNo + kSep + QStringLiteral("demo") + kSep + status + kSep + code + kSep + minutes + kSep);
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

    // The detail of an order: its row with status, path, time, amount and number of the day; goods whose
    // amounts with their options' add up to the order's amount; option rows keyed to their goods.
    void detailMatchesTheOrder()
    {
        const QHash<QString, QStringList> live = liveAfter(QString());
        const QStringList row = live.value(kWaiting);
        QCOMPARE(row.value(5), QStringLiteral("1001"));
        QCOMPARE(row.value(29), QStringLiteral("1028"));
        QVERIFY(row.value(89).isEmpty());
        QCOMPARE(live.value(QStringLiteral("D2601000001")).value(29), QStringLiteral("1001")); // an ordinary order

        const QJsonObject p = call(QStringLiteral("CS01_13_V01"), QStringLiteral("ADM3"),
                                   kWaiting + kSep + QStringLiteral("demo") + kSep + QStringLiteral("1") + kSep);
        QCOMPARE(p.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
        const QStringList order = split(p.value(QStringLiteral("OUT_ROW1")).toArray().at(0));
        QVERIFY(order.size() >= 65);
        QCOMPARE(order.at(2), QStringLiteral("1001"));
        QCOMPARE(order.at(3), QStringLiteral("1028"));
        QCOMPARE(order.at(11), row.value(6));
        QCOMPARE(order.at(36), row.value(16));
        QCOMPARE(order.at(45), QStringLiteral("5"));
        qint64 total = 0;
        QStringList keys;
        for (const QJsonValue &g : p.value(QStringLiteral("OUT_ROW2")).toArray()) {
            const QStringList v = split(g);
            QCOMPARE(v.at(6), QStringLiteral("1"));
            total += (v.at(4).toLongLong() + v.at(8).toLongLong()) * v.at(3).toLongLong();
            keys << v.at(11);
        }
        for (const QJsonValue &o : p.value(QStringLiteral("OUT_ROW3")).toArray()) {
            const QStringList v = split(o);
            QVERIFY(keys.contains(v.at(0)));
            total += v.at(3).toLongLong() * v.at(4).toLongLong();
        }
        QCOMPARE(QString::number(total), row.value(16));

        const QJsonObject unknown =
            call(QStringLiteral("CS01_13_V01"), QStringLiteral("ADM3"),
                 QStringLiteral("D2601999999") + kSep + QStringLiteral("demo") + kSep + QStringLiteral("1") + kSep);
        QCOMPARE(unknown.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("0"));
    }

    // Waiting orders sit out the generator's steps for a while; one nobody answers then moves on like any
    // other order (the platform cancels or passes it on).
    void waitingOrdersWait()
    {
        const auto waiting = [this](QString *status) {
            int n = 0;
            kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
                *status = gen.order(kWaiting)->status;
                for (const kvts::orders::DemoOrder &o : gen.orders())
                    n += o.awaitsConfirmation() ? 1 : 0;
            });
            return n;
        };
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("3")); // 15 steps: within the wait
        for (int i = 0; i < 5; ++i)
            liveAfter(QString());
        QString status;
        QVERIFY(waiting(&status) >= 2);
        QCOMPARE(status, QStringLiteral("1001"));
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("200"));
        liveAfter(QString());
        waiting(&status);
        QVERIFY2(status != QLatin1String("1001"), qPrintable(status));
    }

    // A hand-run server may start its orders at its own start (ORDERS_BASE_TIME): every order, the first
    // ones included, is then stamped from that time on instead of the fixed day, so a received order's
    // deadline lies ahead of the console's clock.
    void ordersFromTheServersStart()
    {
        kvts::TestServer other;
        other.data().setValue(QStringLiteral("ORDERS_BASE_TIME"), QStringLiteral("2026-12-12 19:00:00"));
        QVERIFY(other.start());
        QStringList dates;
        QVERIFY(kvts::orders::withOrderGenerator(other.data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder &o : gen.orders())
                dates << o.ordDate;
        }));
        QVERIFY(!dates.isEmpty());
        for (const QString &d : std::as_const(dates))
            QVERIFY2(d >= QLatin1String("2026-12-12 19:00:00") && d < QLatin1String("2026-12-12 20:00:00"),
                     qPrintable(d));
        // Without it the fixed day stands.
        QVERIFY(kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            QVERIFY(gen.orders().constFirst().ordDate.startsWith(QLatin1String("2026-01-05")));
        }));
        other.stop();
    }

    // The confirmation: the next live list brings the order with its arrival time and the status of the
    // code; a second confirmation, a stale status, a bad code and unknown orders are refused.
    void confirmation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("status");
        QTest::newRow("as received") << "1001"
                                     << "1001";
        QTest::newRow("as requested") << "2001"
                                      << "2001";
    }
    void confirmation()
    {
        QFETCH(QString, code);
        QFETCH(QString, status);
        QString stamp;
        liveAfter(QString(), &stamp);
        QCOMPARE(confirm(kWaiting, QStringLiteral("2001"), code, QStringLiteral("45"))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("0")); // the console saw another status
        QCOMPARE(confirm(kWaiting, QStringLiteral("1001"), QStringLiteral("3001"), QStringLiteral("45"))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("0"));
        QCOMPARE(confirm(kWaiting, QStringLiteral("1001"), code, QStringLiteral("45"))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("1"));
        const QHash<QString, QStringList> changed = liveAfter(stamp);
        QCOMPARE(changed.keys(), QStringList{kWaiting});
        QCOMPARE(changed.value(kWaiting).value(5), status);
        // Confirmed in the generator's first minute (09:00 and a few seconds): 45 minutes later.
        QCOMPARE(changed.value(kWaiting).value(89), QStringLiteral("09:45"));
        QCOMPARE(confirm(kWaiting, status, code, QStringLiteral("45")).value(QStringLiteral("OUT_CODE")).toString(),
                 QStringLiteral("0"));
        QCOMPARE(confirm(QStringLiteral("D2601999999"), QStringLiteral("1001"), code, QStringLiteral("45"))
                     .value(QStringLiteral("OUT_CODE"))
                     .toString(),
                 QStringLiteral("0"));
        QCOMPARE(m_server->requests(QStringLiteral("CS01_12_V02")).size(), 5);
        QCOMPARE(m_server->requests(QStringLiteral("CS01_12_V02")).at(2).values,
                 (QStringList{kWaiting, "demo", "1001", code, "45"}));
    }
};

QTEST_MAIN(TestAlarmProcs)
#include "tst_alarmprocs.moc"

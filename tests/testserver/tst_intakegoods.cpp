// Orders saved from the intake page: a same-day order at the same-day store is listed with the same-day parcels
// and not with the delivery orders, and the goods placeholder of an order without goods is taken for a delivery
// order (26 values) and for a same-day order (27, the last the order number again) alike.

#include "procs_intake_save.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "reference_seed.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

// Saves orders through the intake procedures and checks where they turn up and how the goods
// procedure treats a placeholder for them. save() creates an order and returns the number that the
// rest of a test works with, either searched for in the live lists or sent back in the goods
// values. Each test, and each row of a table, runs against a fresh server with its own connected
// client.
class TestIntakeGoods : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    // Only the first page is read. Without a page the object is empty, so fields read from it are
    // empty strings and fail the callers' checks.
    QJsonObject reply(const QString &proc, const QStringList &values)
    {
        const QStringList pages = m_client->call(requestJson(proc, QStringLiteral("ADM1"), values.join(kSep) + kSep));
        return pages.isEmpty() ? QJsonObject() : payloadOf(pages.constFirst());
    }
    // A new order of the store; its number.
    QString save(bool sameDay, const QString &store)
    {
        // The two save procedures take value lists of different length, 40 for a same-day order
        // and 74 for a delivery order. The four values set below have the same positions in both;
        // the others stay empty.
        QStringList v(sameDay ? 40 : 74, QString());
        v[0] = QStringLiteral("demo");
        v[3] = QStringLiteral("1001");
        v[5] = store;
        v[6] = QStringLiteral("01012345678");
        const QJsonObject r = reply(sameDay ? kvts::intakesave::kSameDaySaveProc : kvts::intakesave::kSaveProc, v);
        // A refused save returns an empty string, which callers must check before using the
        // number.
        return r.value(QStringLiteral("OUT_CODE")).toString() == QLatin1String("1")
                   ? r.value(QStringLiteral("OUT_VAL")).toString()
                   : QString();
    }
    // The order numbers of a live list.
    QStringList listed(const QString &proc, const QString &callType)
    {
        // The parcel list and the order list are asked with the same values; only the procedure
        // and call type differ.
        const QString val = QStringList{QStringLiteral("demo"),
                                        QStringLiteral("5001"),
                                        QStringLiteral("H0001"),
                                        QStringLiteral("B000001"),
                                        QString(),
                                        QStringLiteral("0"),
                                        QString(),
                                        QStringLiteral("0")}
                                .join(kSep) +
                            kSep;
        QStringList out;
        for (const QString &page : m_client->call(requestJson(proc, callType, val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                out << row.toString().split(kSep).value(0);
        return out;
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
        // The client goes first, so it disconnects while its server still exists.
        m_client.reset();
        m_server.reset();
    }

    void sameDayOrderIsListedWithTheParcels()
    {
        const QString sameDay = save(true, kvts::reference::kSameDayStore);
        const QString delivery = save(false, QStringLiteral("S000001"));
        QVERIFY(!sameDay.isEmpty());
        QVERIFY(!delivery.isEmpty());
        // Both lists are fetched after both saves, so an order missing from one is a matter of
        // sorting, not of timing.
        const QStringList parcels = listed(QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"));
        const QStringList orders = listed(kvts::orders::kOrderProc, QStringLiteral("ADM10"));
        QVERIFY(parcels.contains(sameDay));
        QVERIFY(!parcels.contains(delivery));
        QVERIFY(orders.contains(delivery));
        QVERIFY(!orders.contains(sameDay));
    }

    void placeholderLine_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("orderNoLast");
        QTest::addColumn<QString>("code");
        QTest::newRow("delivery order, 26 values") << false << 26 << false << "1";
        QTest::newRow("same-day order, 27 values, the order number last") << true << 27 << true << "1";
        // Differs from the accepted row above only in the last value: the length of 27 is not
        // enough without the order number.
        QTest::newRow("27 values, something else last") << true << 27 << false << "0";
        // One value short of the delivery order's form, and refused with "0".
        QTest::newRow("25 values") << false << 25 << false << "0";
    }
    void placeholderLine()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, values);
        QFETCH(bool, orderNoLast);
        QFETCH(QString, code);
        const QString ordNo = save(sameDay, sameDay ? kvts::reference::kSameDayStore : QStringLiteral("S000001"));
        QVERIFY(!ordNo.isEmpty());
        // Every value starts as "0"; the store, user, order number and the "N" at index 5 then
        // replace theirs.
        QStringList v(values, QStringLiteral("0"));
        v[0] = sameDay ? kvts::reference::kSameDayStore : QStringLiteral("S000001");
        v[1] = QStringLiteral("demo");
        v[2] = ordNo;
        v[5] = QStringLiteral("N");
        // Index 26 exists only in the list of 27 values, so the shorter lists must not reach this
        // assignment.
        if (values == 27)
            v[26] = orderNoLast ? ordNo : QStringLiteral("1");
        const QJsonObject r = reply(kvts::intakesave::kGoodsProc, v);
        // Both outcomes are checked by the reply's code: "1" for an accepted placeholder, "0" for
        // a refused one.
        QCOMPARE(r.value(QStringLiteral("OUT_CODE")).toString(), code);
        // A placeholder makes no goods line.
        QVERIFY(m_server->data().findRows(kvts::intakesave::kGoodsLines, 0, ordNo).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIntakeGoods)
#include "tst_intakegoods.moc"

// Every order the past-order list shows has its detail over the wire: the delivery detail ("CS01_13_V01")
// for a delivery order and the courier detail ("CS01_13_V02") for a courier order, each with the store and
// status the list showed, and the delivery detail's address parts as the list's; a number of no order is refused with
// the server's message.

#include "procs_pastorders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

// Asks the test server for a stretch of past orders, then opens each listed order through the
// detail procedure its kind calls for and compares the two answers. A second test asks for numbers
// the history does not hold. Both send through pages(), over a client that has finished its key
// exchange. The tests share a server whose history is pinned to a fixed day and a fixed number of
// orders a day, so expected counts and order numbers can be written out.
class TestPastDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    // Declared after the server and so destroyed before it, the same order cleanup() keeps.
    std::unique_ptr<Client> m_client;

    // Returns one decoded object for each frame of the reply. Callers compare the size first,
    // because at(0) on an empty list is out of range.
    QList<QJsonObject> pages(const QString &proc, const QString &callType, const QStringList &values)
    {
        QList<QJsonObject> out;
        // join() puts separators between the values only; the one added here ends the last value,
        // as VAL ends each value with its own.
        for (const QString &page : m_client->call(requestJson(proc, callType, values.join(kSep) + kSep)))
            out << payloadOf(page);
        return out;
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        // Must be set before a request reads the history. With the 20th as today, the 17th and
        // 18th asked for below are past days.
        m_server->data().setValue(QStringLiteral("PAST_TODAY"), QStringLiteral("20260120"));
        m_server->data().setValue(QStringLiteral("PAST_PER_DAY"), QStringLiteral("12"));
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void everyListedOrderHasItsDetail()
    {
        QList<QStringList> listed;
        for (const QJsonObject &p :
             pages(kvts::pastorders::kPastProc, QStringLiteral("ADM3"),
                   {QStringLiteral("demo"), QStringLiteral("5001"), QStringLiteral("H0001"), QStringLiteral("B000001"),
                    QString(), QStringLiteral("20260117"), QStringLiteral("20260118"), QStringLiteral("0")}))
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray())
                listed << row.toString().split(kSep);
        // Two days at 12 orders each make 24. This also stops an empty list from passing the loop
        // unchecked.
        QCOMPARE(listed.size(), 24);
        int courier = 0;
        for (const QStringList &v : listed) {
            const QString ordNo = v.at(0), status = v.at(5), store = v.at(33);
            QString detailStore, detailStatus;
            // Column 4 chooses the procedure. The courier detail comes back as one separated text
            // read by position, the delivery detail as an object read by its C_ names.
            if (v.at(4) == QLatin1String("1005")) {
                ++courier;
                const QList<QJsonObject> d = pages(QStringLiteral("CS01_13_V02"), QStringLiteral("ADM3"),
                                                   {ordNo, QStringLiteral("demo"), QStringLiteral("2")});
                QCOMPARE(d.size(), 1);
                QCOMPARE(d.at(0).value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
                const QStringList c = d.at(0).value(QStringLiteral("OUT_ROW1")).toArray().at(0).toString().split(kSep);
                detailStatus = c.value(2);
                detailStore = c.value(4);
            } else {
                const QList<QJsonObject> d = pages(QStringLiteral("CS01_13_V01"), QStringLiteral("ADM1"),
                                                   {ordNo, QStringLiteral("demo"), QStringLiteral("2")});
                QCOMPARE(d.size(), 1);
                QCOMPARE(d.at(0).value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
                const QJsonObject h = d.at(0).value(QStringLiteral("OUT_ROW1")).toArray().at(0).toObject();
                detailStatus = h.value(QStringLiteral("C_2")).toString();
                detailStore = h.value(QStringLiteral("C_4")).toString();
                // Province, district and dong each once: the masked view joins them into the short
                // address the list shows.
                const QString area = h.value(QStringLiteral("C_57")).toString() + QLatin1Char(' ') +
                                     h.value(QStringLiteral("C_58")).toString() + QLatin1Char(' ') +
                                     h.value(QStringLiteral("C_62")).toString();
                QCOMPARE(area, v.at(110) + QLatin1Char(' ') + v.at(111) + QLatin1Char(' ') + v.at(112));
            }
            QCOMPARE(detailStatus, status);
            QCOMPARE(detailStore, store);
        }
        // Without a single courier order the first branch would never have run and its checks
        // would prove nothing.
        QVERIFY(courier > 0);
    }

    void orderOfNoHistoryIsRefused_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("callType");
        QTest::addColumn<QString>("ordNo");
        // Today is pinned to 20260120, so a number of that day lies after the history; 2601170013
        // would be the thirteenth order of a day that has 12.
        QTest::newRow("delivery, after the history") << "CS01_13_V01"
                                                     << "ADM1"
                                                     << "P2601200001";
        QTest::newRow("delivery, beyond the day's orders") << "CS01_13_V01"
                                                           << "ADM1"
                                                           << "P2601170013";
        QTest::newRow("courier, no such number") << "CS01_13_V02"
                                                 << "ADM3"
                                                 << "X2601170001";
    }
    void orderOfNoHistoryIsRefused()
    {
        QFETCH(QString, proc);
        QFETCH(QString, callType);
        QFETCH(QString, ordNo);
        const QList<QJsonObject> d = pages(proc, callType, {ordNo, QStringLiteral("demo"), QStringLiteral("2")});
        // A refusal is an ordinary one-frame reply with OUT_CODE 0, not a closed connection.
        QCOMPARE(d.size(), 1);
        QCOMPARE(d.at(0).value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("0"));
        QCOMPARE(d.at(0).value(QStringLiteral("OUT_MSG")).toString(), QStringLiteral("주문 정보가 없습니다."));
    }
};

QTEST_GUILESS_MAIN(TestPastDetail)
#include "tst_pastdetail.moc"

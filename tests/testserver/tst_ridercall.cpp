// The rider-call popup's procedure over the wire: the rider's name, branch and phone from the rider list,
// and today's counts when the dataset holds them.

#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

// Asks a test server for the rider-call popup's data over a live client connection and compares
// the answer with the dataset the server itself holds. Qt Test runs init and cleanup around each
// data row, so each case has its own server, connection and key exchange. The request code and the
// expected name, branch and phone come from the first rider row, not from fixed text. Counts have
// to be in the dataset before the call is made.
class TestRiderCall : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        // value_or turns a missing answer into an empty array, so a failed exchange shows as a
        // plain mismatch with "OK".
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        // The client goes first, so its connection ends while the server still exists.
        m_client.reset();
        m_server.reset();
    }

    void riderCallInfo_data()
    {
        QTest::addColumn<bool>("knownRider");
        QTest::addColumn<bool>("withCounts");
        QTest::addColumn<QString>("counts");
        QTest::newRow("a rider without counts") << true << false << QStringLiteral("0/0/0");
        QTest::newRow("a rider with counts") << true << true << QStringLiteral("5/3/2");
        QTest::newRow("an unknown rider") << false << false << QString();
    }
    void riderCallInfo()
    {
        QFETCH(bool, knownRider);
        QFETCH(bool, withCounts);
        QFETCH(QString, counts);
        kvts::Dataset &data = m_server->data();
        const QString t = QStringLiteral("ref_riders");
        QVERIFY(!data.rows(t).isEmpty());
        const kvts::Dataset::Row first = data.rows(t).constFirst();
        // "ZZZZZZ" stands for a code that no rider has; the expected empty rows depend on that.
        const QString code =
            knownRider ? first.value(data.column(t, QStringLiteral("WK_CODE"))) : QStringLiteral("ZZZZZZ");
        if (withCounts)
            data.setRows(QStringLiteral("rider_call_counts"),
                         {{code, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2")}});
        const QString val = QStringLiteral("5003") + kSep + code + kSep + QStringLiteral("H0001") + kSep +
                            QStringLiteral("B0001") + kSep + kSep;
        const QStringList pages =
            m_client->call(requestJson(QStringLiteral("CS07_38_V01"), QStringLiteral("ADM3"), val));
        QCOMPARE(pages.size(), 1);
        const QJsonObject p = payloadOf(pages.constFirst());
        // An unknown rider is still a successful call: the code stays "1" and both row lists are
        // empty.
        QCOMPARE(p.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
        const QJsonArray rider = p.value(QStringLiteral("OUT_ROW1")).toArray();
        const QJsonArray count = p.value(QStringLiteral("OUT_ROW2")).toArray();
        QCOMPARE(rider.size(), knownRider ? 1 : 0);
        // A known rider gets a count row even with no counts stored, and it then reads 0/0/0.
        QCOMPARE(count.size(), knownRider ? 1 : 0);
        if (knownRider) {
            const QStringList v = rider.at(0).toString().split(kSep);
            QCOMPARE(v.value(0), first.value(data.column(t, QStringLiteral("WK_NAME"))));
            QCOMPARE(v.value(1), first.value(data.column(t, QStringLiteral("BR_NAME"))));
            QCOMPARE(v.value(2), first.value(data.column(t, QStringLiteral("WK_TEL"))));
            // Only the first three values are compared, so 5, 3 and 2 become "5/3/2" whatever
            // follows them.
            QCOMPARE(count.at(0).toString().split(kSep).mid(0, 3).join(QLatin1Char('/')), counts);
        }
    }
};

QTEST_MAIN(TestRiderCall)
#include "tst_ridercall.moc"

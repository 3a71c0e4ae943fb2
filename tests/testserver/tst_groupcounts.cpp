// The delivery groups' live counts ("CS00_00_V01", the ticker of the desk) are those of the live orders of
// each group's delivery type, so they move with the board as the orders move.

#include "orders_seed.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

#include <algorithm>
#include <array>

using namespace rawclient;

// Compares what the server reports per delivery type with a tally taken directly from its order
// generator. Each test gets a fresh server and one client on it. runBoard() sends board requests
// that move the orders, polled() reads the counts over the wire and expected() counts the
// generator's live orders, both as the same "a/b/c" text. The two readings belong to one state of
// the board, so no board request may come between them.
class TestGroupCounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    // Flattens a paged reply into one list of split rows, in page order; a reply without pages
    // gives an empty list.
    QList<QStringList> textRows(const QString &proc, const QString &callType, const QString &val)
    {
        QList<QStringList> rows;
        for (const QString &page : m_client->call(requestJson(proc, callType, val)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                rows << row.toString().split(kSep);
        return rows;
    }
    // Type code -> "requested/dispatched/picked up" as the generator holds its live orders.
    QHash<QString, QString> expected()
    {
        QHash<QString, std::array<int, 3>> n;
        // The tally reads the generator inside the server's own data, not a copy built from
        // replies, so it is independent of the protocol.
        kvts::orders::withOrderGenerator(m_server->data(), [&n](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder *o : gen.live(QString())) {
                // An order without a type counts under "01". The first access to a key creates
                // three zeros, so the additions need no setup.
                auto &c = n[o->store.dvryType.isEmpty() ? QStringLiteral("01") : o->store.dvryType];
                // Each comparison adds 0 or 1. An order in another status adds nothing but still
                // leaves its type in the hash, possibly as "0/0/0".
                c[0] += o->status == QLatin1String("2001");
                c[1] += o->status == QLatin1String("3001");
                c[2] += o->status == QLatin1String("3003");
            }
        });
        QHash<QString, QString> out;
        for (auto it = n.cbegin(); it != n.cend(); ++it)
            out.insert(it.key(), QStringLiteral("%1/%2/%3").arg(it.value()[0]).arg(it.value()[1]).arg(it.value()[2]));
        return out;
    }
    QHash<QString, QString> polled(const QStringList &codes)
    {
        QHash<QString, QString> out;
        // One request asks for all codes, joined by commas. Columns 15, 6 and 7 of a row are put
        // in the order expected() uses.
        for (const QStringList &r :
             textRows(QStringLiteral("CS00_00_V01"), QStringLiteral("CMM5"),
                      QStringLiteral("demo") + kSep + codes.join(QLatin1Char(',')) + kSep + kSep))
            out.insert(r.value(0), r.value(15) + QLatin1Char('/') + r.value(6) + QLatin1Char('/') + r.value(7));
        return out;
    }
    void runBoard(int requests)
    {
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
        // The replies are dropped; the requests are made for their effect on the orders.
        for (int i = 0; i < requests; ++i)
            m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val));
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        // Both settings are in place before the first request can reach the generator.
        m_server->data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("5"));
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        // A failed key exchange becomes an empty array here, so it fails the comparison.
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void countsFollowTheLiveOrders()
    {
        QStringList codes;
        for (const QStringList &g : textRows(QStringLiteral("CS09_04_V01"), QStringLiteral("ADM3"),
                                             QStringLiteral("5001") + kSep + QStringLiteral("B000001") + kSep +
                                                 QStringLiteral("H0001") + kSep))
            codes << g.value(0);
        QVERIFY(!codes.isEmpty());
        runBoard(1);
        const QHash<QString, QString> first = polled(codes);
        QHash<QString, QString> want = expected();
        // A type without live orders is missing from the tally and stands for "0/0/0", while a
        // code missing from the poll yields an empty string and fails.
        for (const QString &code : codes)
            QCOMPARE(first.value(code), want.value(code, QStringLiteral("0/0/0")));
        // A day under way: some group has live orders to count.
        QVERIFY(
            std::any_of(first.cbegin(), first.cend(), [](const QString &c) { return c != QLatin1String("0/0/0"); }));

        // The board runs on: the counts follow, and they are not the ones of the first poll.
        runBoard(20);
        const QHash<QString, QString> later = polled(codes);
        want = expected();
        for (const QString &code : codes)
            QCOMPARE(later.value(code), want.value(code, QStringLiteral("0/0/0")));
        // The hashes are compared whole, so one changed group is enough.
        QVERIFY(later != first);
    }
};

QTEST_GUILESS_MAIN(TestGroupCounts)
#include "tst_groupcounts.moc"

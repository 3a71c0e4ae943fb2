// Bundles over the wire ("CS01_64_V01"): a bundle of requested orders is created, joined, left and
// dissolved in the order generator, so the next live list carries the orders' group numbers; requests
// that cannot be carried out answer "0" as the group number and change nothing.

#include "orders_seed.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

namespace {

// The request name is shared by all four bundle actions; the first value sent with it, from "0" to
// "3", picks the action.
const QString kProc = QStringLiteral("CS01_64_V01");
// Zero-based position of the group number among the values of a live list row, so a row needs at
// least 115 values to carry one.
constexpr int kGrpNo = 114;

// Pads the number with zeros to six digits, so no(3) gives "D2601000003".
QString no(int n)
{
    return QStringLiteral("D2601%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Joins the request values in their fixed order, each closed by a separator. Kind "0" creates, "1"
// joins, "2" leaves and "3" dissolves. A create takes its orders as a list with a comma after each
// number, join and leave take one bare number, and dissolve leaves the order blank.
QString params(const QString &kind, const QString &grp, const QString &order)
{
    return kind + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + grp + kSep + order + kSep;
}

} // namespace

// Each test sends a bundle request through bundle() and then reads its effect through
// changedGroups(), which asks for the live list after the last stamp. Because that stamp moves
// with every call, a test must read the changes after each step, or they turn up in the next
// comparison.
class TestBundles : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    // Declared after the server, and so destroyed before it, the same order cleanup() follows.
    std::unique_ptr<Client> m_client;
    // Stamp of the last live list received; while it is empty the next list is a full one.
    QString m_stamp;

    // The answer's code and the first value of its first row.
    QPair<QString, QString> bundle(const QString &val)
    {
        // Only the first page is read. With no reply at all both strings come back empty, so the
        // caller's comparison fails instead of the test crashing.
        const QStringList pages = m_client->call(requestJson(kProc, QStringLiteral("ADM3"), val));
        const QJsonObject p = pages.isEmpty() ? QJsonObject() : payloadOf(pages.constFirst());
        const QString row = p.value(QStringLiteral("OUT_ROW1")).toArray().at(0).toString();
        return {p.value(QStringLiteral("OUT_CODE")).toString(), row.split(kSep).value(0)};
    }
    // Group numbers of the orders changed since the last call (all orders on the first).
    QHash<QString, QString> changedGroups()
    {
        // The request is built before any page is read, so the stamp updates in the loop below
        // affect only the next call.
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5001") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B0001") + kSep + kSep + QStringLiteral("0") + kSep + m_stamp + kSep +
                            QStringLiteral("0") + kSep;
        QHash<QString, QString> out;
        for (const QString &page :
             m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val))) {
            const QJsonObject p = payloadOf(page);
            m_stamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                // An order without a group is entered with an empty string, which is how a test
                // sees that it left its bundle.
                out.insert(values.value(0), values.value(kGrpNo));
            }
        }
        return out;
    }
    void setStatus(int n, const QString &status)
    {
        // Changes the generator directly, not through a request. A failed QVERIFY only leaves the
        // lambda, so the calling test goes on with the failure recorded.
        kvts::orders::withOrderGenerator(
            m_server->data(), [&](kvts::orders::OrderGenerator &gen) { QVERIFY(gen.changeStatus(no(n), status)); });
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        // With no steps the day stands still, so later lists carry only what the test itself
        // changed.
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
        m_stamp.clear();
        QVERIFY(changedGroups().contains(no(3))); // the generator exists with its first orders
        for (int n : {1, 2, 3})
            setStatus(n, QStringLiteral("2001"));
        // Takes up the three status changes just made, so that each test starts with an empty list
        // of changes.
        changedGroups();
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void bundleLifecycle()
    {
        const QString create = no(1) + QLatin1Char(',') + no(2) + QLatin1Char(',');
        const auto created = bundle(params(QStringLiteral("0"), QString(), create));
        QCOMPARE(created.first, QStringLiteral("1"));
        const QString grp = created.second;
        QVERIFY(!grp.isEmpty() && grp != QLatin1String("0"));
        // The whole map is compared, which also proves that no other order was touched.
        QCOMPARE(changedGroups(), (QHash<QString, QString>{{no(1), grp}, {no(2), grp}}));

        QCOMPARE(bundle(params(QStringLiteral("1"), grp, no(3))).second, grp);
        // Orders 1 and 2 stay in the group but are not sent again, as nothing changed for them.
        QCOMPARE(changedGroups(), (QHash<QString, QString>{{no(3), grp}}));

        QCOMPARE(bundle(params(QStringLiteral("2"), grp, no(2))).second, grp);
        QCOMPARE(changedGroups(), (QHash<QString, QString>{{no(2), QString()}}));

        QCOMPARE(bundle(params(QStringLiteral("3"), grp, QString())).second, grp);
        // Order 2 left earlier, so dissolving reports just the two remaining members.
        QCOMPARE(changedGroups(), (QHash<QString, QString>{{no(1), QString()}, {no(3), QString()}}));
    }

    void refusedRequestsAnswerZero_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("grp");
        QTest::addColumn<QString>("order");
        QTest::newRow("one order") << "0" << QString() << no(1) + QLatin1Char(',');
        QTest::newRow("unknown order") << "0" << QString() << no(1) + QStringLiteral(",D2601999999,");
        // Relies on the test body moving order 3 out of "2001" first.
        QTest::newRow("order not requested") << "0" << QString() << no(1) + QLatin1Char(',') + no(3) + QLatin1Char(',');
        QTest::newRow("join without group") << "1" << QString() << no(1);
        QTest::newRow("join unknown group") << "1" << QStringLiteral("123") << no(1);
        QTest::newRow("leave a group it is not in") << "2" << QStringLiteral("123") << no(1);
        QTest::newRow("dissolve unknown group") << "3" << QStringLiteral("123") << QString();
    }
    void refusedRequestsAnswerZero()
    {
        QFETCH(QString, kind);
        QFETCH(QString, grp);
        QFETCH(QString, order);
        // Done for every row, though only one needs it; the next call then takes up this change so
        // that it is not mistaken for an effect of the request.
        setStatus(3, QStringLiteral("3001"));
        changedGroups();
        // The code is still "1" here: the refusal shows only in the group number.
        QCOMPARE(bundle(params(kind, grp, order)), (QPair<QString, QString>{QStringLiteral("1"), QStringLiteral("0")}));
        QVERIFY(changedGroups().isEmpty());
    }

    void refusalSwitch()
    {
        // With this value set, even a valid create fails, and with the code "-1" instead of the
        // group number "0". Each test has its own server, so the value needs no reset.
        m_server->data().setValue(QStringLiteral("BUNDLE_REFUSE"), QStringLiteral("1"));
        const QString create = no(1) + QLatin1Char(',') + no(2) + QLatin1Char(',');
        QCOMPARE(bundle(params(QStringLiteral("0"), QString(), create)).first, QStringLiteral("-1"));
        QVERIFY(changedGroups().isEmpty());
    }
};

QTEST_MAIN(TestBundles)
#include "tst_bundles.moc"

// The logged-in group's money is one figure on every screen: the live board's balance row of the user's
// own group ("CS01_01_V07", CMM8) answers what the balance read ("CS04_02_V02") answers, however long
// the board's generator runs, and follows a change of that money with a new change stamp; the login
// reply carries the same figure.

#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

class TestGroupMoney : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    struct Balances
    {
        QString stamp;
        QHash<QString, QStringList> rows; // kind + code -> row
    };
    Balances balances(const QString &userType, const QString &hd, const QString &br, const QString &stamp)
    {
        const QString val =
            QStringList{QStringLiteral("demo"), userType, hd, br, QString(), QString(), stamp, QStringLiteral("0")}
                .join(kSep) +
            kSep;
        Balances b;
        for (const QString &page : m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("CMM8"), val))) {
            const QJsonObject p = payloadOf(page);
            b.stamp = p.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : p.value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList v = row.toString().split(kSep);
                b.rows.insert(v.value(0) + v.value(1), v);
            }
        }
        return b;
    }
    QString balanceRead(const QString &memberKind, const QString &userCode)
    {
        const QStringList pages = m_client->call(
            requestJson(QStringLiteral("CS04_02_V02"), QStringLiteral("ADM1"), memberKind + kSep + userCode + kSep));
        if (pages.isEmpty())
            return {};
        const QJsonObject row =
            payloadOf(pages.constFirst()).value(QStringLiteral("OUT_ROW1")).toArray().at(0).toObject();
        return row.value(QStringLiteral("C_0")).toString();
    }
    // The board's other lists (here the riders) run the generator that moves the stores' balances.
    void runBoard(int requests)
    {
        const QString val = QStringList{QStringLiteral("demo"),
                                        QStringLiteral("5"),
                                        QStringLiteral("H0001"),
                                        QStringLiteral("B000001"),
                                        QString(),
                                        QStringLiteral("Y"),
                                        QString()}
                                .join(kSep) +
                            kSep;
        for (int i = 0; i < requests; ++i)
            m_client->call(requestJson(QStringLiteral("CSDVRY"), QStringLiteral("SWK2"), val));
    }

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        m_server->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("10"));
        m_client = std::make_unique<Client>();
        QVERIFY(m_client->connectTo(m_server->port()));
        QCOMPARE(m_client->exchangeKey().value_or(QByteArray()), QByteArray("OK"));
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void oneFigureOnEveryScreen_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("kind");       // the group's balance row kind
        QTest::addColumn<QString>("memberKind"); // the balance read's member kind
        QTest::newRow("branch") << "5001"
                                << "2"
                                << "2";
        QTest::newRow("head office") << "7001"
                                     << "1"
                                     << "1";
    }
    void oneFigureOnEveryScreen()
    {
        QFETCH(QString, userType);
        QFETCH(QString, kind);
        QFETCH(QString, memberKind);
        // The generator's groups: find the user's own in the full list.
        const Balances first = balances(QStringLiteral("1001"), QString(), QString(), QString());
        QString code;
        for (auto it = first.rows.cbegin(); it != first.rows.cend(); ++it)
            if (it.value().value(0) == kind)
                code = it.value().value(1);
        QVERIFY(!code.isEmpty());
        const QString hd = kind == QLatin1String("1") ? code : QString();
        const QString br = kind == QLatin1String("2") ? code : QString();

        Balances b = balances(userType, hd, br, QString());
        QCOMPARE(b.rows.value(kind + code).value(3), balanceRead(memberKind, code));
        QCOMPARE(b.rows.value(kind + code).value(3), QStringLiteral("50000"));
        QCOMPARE(b.rows.value(kind + code).value(4), QStringLiteral("10000"));

        // The board's generator runs on: the stores' balances move, the group's money does not drift.
        runBoard(30);
        const Balances later = balances(userType, hd, br, b.stamp);
        QVERIFY(!later.rows.isEmpty());
        QVERIFY(!later.rows.contains(kind + code));
        QCOMPARE(balances(userType, hd, br, QString()).rows.value(kind + code).value(3), QStringLiteral("50000"));

        // The money changes (a transfer, a withdrawal): the next incremental list carries the new figure.
        m_server->data().setValue(QStringLiteral("MONEY_BALANCE"), QStringLiteral("42000"));
        const Balances changed = balances(userType, hd, br, later.stamp);
        QCOMPARE(changed.rows.value(kind + code).value(3), QStringLiteral("42000"));
        QCOMPARE(balanceRead(memberKind, code), QStringLiteral("42000"));
        QVERIFY(changed.stamp.toLongLong() > later.stamp.toLongLong());
    }

    // The login reply's group money (column 8) is the figure the balance read answers, before and after
    // the money changed, so the status bar and the withdrawal panel agree after a reconnect.
    void loginCarriesTheSameMoney()
    {
        const auto loginMoney = [this] {
            const QStringList pages = m_client->call(requestJson(
                QStringLiteral("LN02_01_V02"), QStringLiteral("LGN1"),
                QStringList{QStringLiteral("demo"), QStringLiteral("demo1234!"), QStringLiteral("[A]1")}.join(kSep) +
                    kSep));
            if (pages.isEmpty())
                return QString();
            const QJsonObject p = payloadOf(pages.constFirst());
            return p.value(QStringLiteral("OUT_ROW1"))
                .toArray()
                .at(0)
                .toObject()
                .value(QStringLiteral("C_8"))
                .toString();
        };
        QCOMPARE(loginMoney(), balanceRead(QStringLiteral("2"), QStringLiteral("B000001")));
        m_server->data().setValue(QStringLiteral("MONEY_BALANCE"), QStringLiteral("45000"));
        QCOMPARE(loginMoney(), QStringLiteral("45000"));
        QCOMPARE(balanceRead(QStringLiteral("2"), QStringLiteral("B000001")), QStringLiteral("45000"));
    }
};

QTEST_GUILESS_MAIN(TestGroupMoney)
#include "tst_groupmoney.moc"

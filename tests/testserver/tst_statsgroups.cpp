// The statistics the server answers a head office: grouped by target, the period and settlement tabs list
// the branches by name and total exactly what the grouping by date totals; the rates of the rows are cut
// to one decimal, like the screen's footers.

#include "rawclient.h"
#include "testserver.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace rawclient;

class TestStatsGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;

    QList<QStringList> rows(const QString &proc, const QStringList &values)
    {
        QList<QStringList> out;
        for (const QString &page : m_client->call(requestJson(proc, QStringLiteral("ADM3"), values.join(kSep) + kSep)))
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray())
                out << row.toString().split(kSep);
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
        m_client.reset();
        m_server.reset();
    }

    void byTargetTotalsByDate_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("rangeKind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("labelAt");    // the position of the row's date or target name
        QTest::addColumn<int>("firstValue"); // the first summed position
        QTest::newRow("period, days") << "CS02_03_V01"
                                      << "1"
                                      << "20260101"
                                      << "20260131" << 0 << 1;
        QTest::newRow("period, months") << "CS02_03_V01"
                                        << "2"
                                        << "202601"
                                        << "202603" << 0 << 1;
        QTest::newRow("settlement, days") << "CS02_07_V01"
                                          << "1"
                                          << "20260101"
                                          << "20260131" << 1 << 2;
        QTest::newRow("settlement, months") << "CS02_07_V01"
                                            << "2"
                                            << "202601"
                                            << "202603" << 1 << 2;
    }
    void byTargetTotalsByDate()
    {
        QFETCH(QString, proc);
        QFETCH(QString, rangeKind);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, labelAt);
        QFETCH(int, firstValue);
        const bool settlement = proc == QLatin1String("CS02_07_V01");
        const auto ask = [&](const QString &grouping) {
            // ID, user kind, head office, target ("all"), range kind, [target kind,] start, end, grouping.
            QStringList v{QStringLiteral("hq"), QStringLiteral("7001"), QStringLiteral("H0001"), QString(), rangeKind};
            if (settlement)
                v << QStringLiteral("0");
            v << start << end << grouping;
            return rows(proc, v);
        };
        const QList<QStringList> byDate = ask(QStringLiteral("2"));
        const QList<QStringList> byTarget = ask(QStringLiteral("1"));
        QVERIFY(!byDate.isEmpty());
        QVERIFY(byTarget.size() >= 2);

        const QRegularExpression dateLike(QStringLiteral("^\\d{4}-\\d{2}(-\\d{2})?$"));
        for (const QStringList &r : byDate)
            QVERIFY2(dateLike.match(r.value(labelAt)).hasMatch(), qPrintable(r.value(labelAt)));
        for (const QStringList &r : byTarget) {
            QVERIFY2(!r.value(labelAt).isEmpty() && !dateLike.match(r.value(labelAt)).hasMatch(),
                     qPrintable(r.value(labelAt)));
            if (settlement)
                QCOMPARE(r.value(0), QStringLiteral("2"));
        }

        // Every count and amount column totals the same either way (rates are not summed).
        const int width = int(byDate.constFirst().size());
        for (int c = firstValue; c < width; ++c) {
            if (byDate.constFirst().value(c).contains(QLatin1Char('.')))
                continue;
            qint64 a = 0, b = 0;
            for (const QStringList &r : byDate)
                a += r.value(c).toLongLong();
            for (const QStringList &r : byTarget)
                b += r.value(c).toLongLong();
            QVERIFY2(a == b, qPrintable(QStringLiteral("position %1: %2 by date, %3 by target").arg(c).arg(a).arg(b)));
        }
    }

    // A row's rate is its count over its whole, cut to one decimal: 2 of 3 is "66.6", as the footer says.
    void ratesAreCutLikeTheFooter()
    {
        const QList<QStringList> byDate =
            rows(QStringLiteral("CS02_02_V01"),
                 {QStringLiteral("demo"), QStringLiteral("5001"), QStringLiteral("B000001"), QStringLiteral("1"),
                  QStringLiteral("20260101"), QStringLiteral("20260131")});
        QCOMPARE(byDate.size(), 31);
        for (const QStringList &r : byDate) {
            const qint64 payments = r.value(1).toLongLong(), mine = r.value(4).toLongLong();
            QVERIFY(payments > 0);
            const qint64 tenths = mine * 1000 / payments;
            QCOMPARE(r.value(5), QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10));
        }
    }
};

QTEST_GUILESS_MAIN(TestStatsGroups)
#include "tst_statsgroups.moc"

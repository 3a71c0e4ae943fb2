// Order states the status procedures leave over the wire. An order's settlement: a finished order is settled and its
// list row and detail say so
// ("A"); the settlement cancel ("CS01_27_V01") takes it away and the settlement done again ("CS01_28_V01")
// brings a completed order's back, as the next list shows; a second cancel, a cancel of an order
// on its way and a settlement again of a cancelled order are refused. A completed order may still be
// changed before it is settled again; a cancelled one may not. The bundle-dispatch cancel ("CS01_65_V01") of
// one order ("1") or of its whole bundle ("2").

#include "orders_seed.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "testserver.h"

#include <QJsonArray>
#include <QtTest>

using namespace rawclient;

class TestOrderStates : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvts::TestServer> m_server;
    std::unique_ptr<Client> m_client;
    QString m_completed, m_cancelled, m_onWay;

    QString call(const QString &proc, const QString &ordNo, const QString &status)
    {
        const QString val = ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + status + kSep;
        const QStringList pages = m_client->call(requestJson(proc, QStringLiteral("ADM1"), val));
        return pages.isEmpty() ? QString() : payloadOf(pages.constFirst()).value(QStringLiteral("OUT_CODE")).toString();
    }
    // The completed list (the whole list each time), by order number.
    QHash<QString, QStringList> completed()
    {
        const QString val = QStringLiteral("demo") + kSep + QStringLiteral("5001") + kSep + QStringLiteral("H0001") +
                            kSep + QStringLiteral("B0001") + kSep + kSep + QStringLiteral("1") + kSep + kSep +
                            QStringLiteral("0") + kSep;
        QHash<QString, QStringList> rows;
        for (const QString &page :
             m_client->call(requestJson(kvts::orders::kOrderProc, QStringLiteral("ADM10"), val))) {
            for (const QJsonValue &row : payloadOf(page).value(QStringLiteral("OUT_ROW1")).toArray()) {
                const QStringList values = row.toString().split(kSep);
                rows.insert(values.value(0), values);
            }
        }
        return rows;
    }
    // The settlement mark of the modify page's detail (column 69).
    QString detailMark(const QString &ordNo)
    {
        const QString val = ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("1") + kSep;
        const QStringList pages =
            m_client->call(requestJson(QStringLiteral("CS01_13_V01"), QStringLiteral("ADM1"), val));
        if (pages.isEmpty())
            return QStringLiteral("(no reply)");
        const QJsonArray rows = payloadOf(pages.constFirst()).value(QStringLiteral("OUT_ROW1")).toArray();
        return rows.isEmpty() ? QStringLiteral("(no row)")
                              : rows.first().toObject().value(QStringLiteral("C_69")).toString();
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
        // Three orders of the day: one taken to completion, one cancelled, one left on its way.
        m_completed = QStringLiteral("D2601000001");
        m_cancelled = QStringLiteral("D2601000002");
        m_onWay = QStringLiteral("D2601000003");
        completed(); // the generator made
        kvts::orders::withOrderGenerator(m_server->data(), [this](kvts::orders::OrderGenerator &gen) {
            while (gen.order(m_completed) && !gen.order(m_completed)->isFinished() && gen.moveOn(m_completed)) {
            }
            gen.changeStatus(m_cancelled, QStringLiteral("4002"));
        });
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void cancelAndSettleAgain()
    {
        QHash<QString, QStringList> rows = completed();
        QCOMPARE(rows.value(m_completed).value(5), QStringLiteral("4001"));
        QCOMPARE(rows.value(m_completed).value(100), QStringLiteral("A")); // CANCEL_AJ_YN
        QCOMPARE(rows.value(m_completed).value(103), QStringLiteral("0")); // ORG_ORD_NO
        QCOMPARE(rows.value(m_cancelled).value(100), QStringLiteral("A"));
        QCOMPARE(detailMark(m_completed), QStringLiteral("A"));

        QCOMPARE(call(QStringLiteral("CS01_27_V01"), m_completed, QStringLiteral("4001")), QStringLiteral("1"));
        rows = completed();
        QCOMPARE(rows.value(m_completed).value(100), QString());
        QCOMPARE(rows.value(m_cancelled).value(100), QStringLiteral("A")); // the other orders keep theirs
        QCOMPARE(detailMark(m_completed), QStringLiteral("N"));
        QCOMPARE(call(QStringLiteral("CS01_27_V01"), m_completed, QStringLiteral("4001")), QStringLiteral("0"));

        QCOMPARE(call(QStringLiteral("CS01_28_V01"), m_completed, QStringLiteral("4001")), QStringLiteral("1"));
        rows = completed();
        QCOMPARE(rows.value(m_completed).value(100), QStringLiteral("A"));
        QCOMPARE(detailMark(m_completed), QStringLiteral("A"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<int>("which"); // 0 on its way, 1 cancelled, 2 unknown
        QTest::newRow("cancel of an order on its way") << QStringLiteral("CS01_27_V01") << 0;
        QTest::newRow("cancel of an unknown order") << QStringLiteral("CS01_27_V01") << 2;
        QTest::newRow("settlement again of an order on its way") << QStringLiteral("CS01_28_V01") << 0;
        QTest::newRow("settlement again of a cancelled order") << QStringLiteral("CS01_28_V01") << 1;
    }
    void refusals()
    {
        QFETCH(QString, proc);
        QFETCH(int, which);
        const QString ordNo = which == 0 ? m_onWay : which == 1 ? m_cancelled : QStringLiteral("D2601999999");
        const QHash<QString, QStringList> before = completed();
        QCOMPARE(call(proc, ordNo, QStringLiteral("4002")), QStringLiteral("0"));
        QCOMPARE(completed(), before); // nothing changed
    }

    // Another desk on the same order: the next status change finds its order given the other desk's status just
    // before it, and the desk is gone. After its cancel the server refuses the user's hold with its own text;
    // after another status the hold goes on top. Each change is recorded with the request it went before; an
    // order already finished is left alone.
    void otherDeskFirst_data()
    {
        QTest::addColumn<int>("which"); // 0 on its way, 1 cancelled
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("code"); // the reply to the user's hold
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("another desk cancels first: the hold is refused") << 0 << "4002"
                                                                         << "0"
                                                                         << "4002" << true;
        QTest::newRow("another desk dispatches first: the hold goes on top") << 0 << "3001"
                                                                             << "1"
                                                                             << "1002" << true;
        QTest::newRow("no other desk: the hold goes through") << 0 << ""
                                                              << "1"
                                                              << "1002" << false;
        QTest::newRow("a cancelled order is left alone") << 1 << "2001"
                                                         << "0"
                                                         << "4002" << false;
    }
    void otherDeskFirst()
    {
        QFETCH(int, which);
        QFETCH(QString, otherDesk);
        QFETCH(QString, code);
        QFETCH(QString, status);
        QFETCH(bool, recorded);
        const QString ordNo = which == 0 ? m_onWay : m_cancelled;
        m_server->data().setValue(kvts::orders::kOtherDeskValue, otherDesk);
        const QString val = ordNo + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep + kSep +
                            QStringLiteral("1002") + kSep + kSep + kSep;
        const QStringList pages = m_client->call(requestJson(kvts::orders::kStatusProc, QStringLiteral("ADM1"), val));
        QVERIFY(!pages.isEmpty());
        const QJsonObject reply = payloadOf(pages.constFirst());
        QCOMPARE(reply.value(QStringLiteral("OUT_CODE")).toString(), code);
        if (code != QLatin1String("1"))
            QCOMPARE(reply.value(QStringLiteral("OUT_MSG")).toString(),
                     QStringLiteral("상태를 변경할 수 없는 주문입니다."));
        QString now;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            now = gen.order(ordNo) ? gen.order(ordNo)->status : QString();
        });
        QCOMPARE(now, status);
        const QList<kvts::Dataset::Row> changes = m_server->data().rows(kvts::orders::kOtherDeskChanges);
        if (recorded)
            QCOMPARE(changes, (QList<kvts::Dataset::Row>{
                                  {ordNo, otherDesk,
                                   QString::number(m_server->lastRequest(kvts::orders::kStatusProc).sequence)}}));
        else
            QVERIFY(changes.isEmpty());
        // The other desk acts once: the value is gone whatever it found.
        QVERIFY(m_server->data().value(kvts::orders::kOtherDeskValue).isEmpty());
    }

    // The modify save of a completed order is taken (its settlement is then done again); a cancelled
    // order's is refused.
    void modifyOfFinishedOrders()
    {
        bool completed = false, cancelled = true;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            completed = gen.amend(m_completed, [](kvts::orders::DemoOrder &o) { o.memo = QStringLiteral("x"); });
            cancelled = gen.amend(m_cancelled, [](kvts::orders::DemoOrder &o) { o.memo = QStringLiteral("x"); });
        });
        QVERIFY(completed);
        QVERIFY(!cancelled);
    }

    void bundleCancel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("statuses"); // of the two orders of the bundle afterwards
        QTest::newRow("this order") << QStringLiteral("1")
                                    << QStringList{QStringLiteral("2001"), QStringLiteral("3001")};
        QTest::newRow("the whole bundle")
            << QStringLiteral("2") << QStringList{QStringLiteral("2001"), QStringLiteral("2001")};
    }
    void bundleCancel()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, statuses);
        QStringList bundle;
        QStringList now;
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (int i = 0; i < 2; ++i) {
                const QString no = gen.copyOrder(m_onWay, true);
                gen.setGroup(no, QStringLiteral("G1"));
                gen.assign(no, QStringLiteral("W00002"));
                bundle << no;
            }
        });
        const QString val = bundle.value(0) + kSep + QStringLiteral("demo") + kSep + QStringLiteral("5") + kSep +
                            QStringLiteral("3001") + kSep + type + kSep;
        const QStringList pages =
            m_client->call(requestJson(kvts::orders::kBundleCancelProc, QStringLiteral("ADM1"), val));
        QVERIFY(!pages.isEmpty());
        QCOMPARE(payloadOf(pages.constFirst()).value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
        kvts::orders::withOrderGenerator(m_server->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const QString &no : std::as_const(bundle))
                now << gen.order(no)->status;
        });
        QCOMPARE(now, statuses);
    }
};

QTEST_MAIN(TestOrderStates)
#include "tst_orderstates.moc"

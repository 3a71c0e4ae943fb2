// The channel against a server that sends one frame too many: every reply is followed by a copy of its
// last frame. The copy answers no request; read as the next request's reply it would put the connection one
// reply behind for good (the live load would read an old page, its stamp would go back and its own reply
// would be thrown away). Driven through the order board's live load, the keep-alive and a blocking call.

#include "../../orders/orderfixtures.h"
#include "../channel_testbed.h"

#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "channel/servercall.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kv::orders;

class TstStrayFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::ChannelTestbed> m_bed;
    std::unique_ptr<BoardCounters> m_counters;
    std::unique_ptr<DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<DeliveryApplier> m_applier;
    std::unique_ptr<DeliveryLoads> m_loads;

    // Queues the live load behind whatever the queue holds and waits for its outcome: whether it queued
    // a batch (the applier has applied it on return).
    bool liveOnce()
    {
        QSignalSpy spy(m_loads.get(), &DeliveryLoads::liveLoaded);
        m_loads->proc_Load_Order();
        if (!spy.wait(5000))
            return false;
        QCoreApplication::processEvents(); // the applier's wake-up
        return spy.first().first().toBool();
    }

    // A new order of the server's generator, carried by the next live list; its number.
    QString newOrderLike(const QString &ordNo)
    {
        QString made;
        kvts::orders::withOrderGenerator(m_bed->server.data(),
                                         [&](kvts::orders::OrderGenerator &g) { made = g.copyOrder(ordNo, true); });
        return made;
    }

    int droppedFrames() const
    {
        int n = 0;
        for (const QString &line : m_bed->logLines())
            n += line.contains(QLatin1String(" Unsolicited Frame Dropped kind 1, ")) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_bed = std::make_unique<kv::test::ChannelTestbed>();
        kv::test::branchSession();
        USER_INFO.ID = QStringLiteral("tester");
        QVERIFY(m_bed->connectGlobal());
        m_counters = std::make_unique<BoardCounters>();
        m_live = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Live, m_counters.get());
        m_comp = std::make_unique<DeliveryOrderModel>(DeliveryOrderModel::Grid::Completed, m_counters.get());
        m_applier = std::make_unique<DeliveryApplier>(m_live.get(), m_comp.get());
        m_loads = std::make_unique<DeliveryLoads>(m_applier.get());
        m_loads->timeoutMs = 2000;
    }
    void cleanup()
    {
        m_loads.reset();
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        m_bed.reset();
        kv::resetGlobals();
    }

    // Ten live loads, each behind a keep-alive and every third behind a blocking call too, all answered
    // with a copy of their last frame: each load carries the stamp of the one before, reads its own reply
    // (a new order made just before it is on the board after it) and every copy is logged and dropped,
    // on the one connection. The whole list is large: it leaves the server in pieces, and its copy comes
    // a moment after it.
    void stampChainHoldsOverTenLiveLoads_data()
    {
        QTest::addColumn<QString>("pageRows");
        QTest::addColumn<bool>("wholeList");
        QTest::newRow("changes, one page per reply") << QString() << false;
        QTest::newRow("changes, several pages per reply") << QStringLiteral("4") << false;
        QTest::newRow("the whole list every time") << QString() << true;
    }
    void stampChainHoldsOverTenLiveLoads()
    {
        QFETCH(QString, pageRows);
        QFETCH(bool, wholeList);
        if (!pageRows.isEmpty())
            m_bed->server.data().setValue(QStringLiteral("ORDERS_PAGE_ROWS"), pageRows);
        // A loaded machine may hold the copy of a large reply (the whole live list, or the completed list the
        // first load brings) back a while: the test gives it more time than the console does.
        kv::channelTimings().straySettleMs = 100;
        QVERIFY(liveOnce());
        QVERIFY(m_live->rowCount() > 0);
        const QString model = m_live->orderAt(0)->ORD_NO();
        QStringList stamps{m_loads->gsSyncDate};
        QVERIFY(!stamps.constLast().isEmpty());
        const int accepted = m_bed->server.acceptedConnections();
        m_bed->server.setRepeatLastFrame(true);
        // Every third load a user's request goes between them, answered with a plain success.
        m_bed->server.addProcedure(
            QStringLiteral("CS09_01_V01"), QString(),
            [](const kvts::Request &, kvts::Dataset &) { return kvts::Reply::result(QStringLiteral("1")); });

        for (int i = 1; i <= 10; ++i) {
            if (wholeList)
                m_loads->gsSyncDate.clear();
            const QString made = newOrderLike(model);
            QVERIFY(!made.isEmpty());
            kv::queueHeartbeat();
            if (i % 3 == 0) {
                QString reply;
                proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), gs_Sep, QString(),
                                QString(), 2000, reply);
                QCOMPARE(kv::ServerReply::parse(reply).code(), QStringLiteral("1"));
            }
            QVERIFY2(liveOnce(), qPrintable(QStringLiteral("load %1").arg(i)));
            const QString stamp = m_loads->gsSyncDate;
            QVERIFY2(stamp.toLongLong() > stamps.constLast().toLongLong(),
                     qPrintable(QStringLiteral("load %1: stamp %2 after %3").arg(i).arg(stamp, stamps.constLast())));
            QVERIFY2(m_live->rowOf(made) >= 0,
                     qPrintable(QStringLiteral("load %1: %2 not on the board").arg(i).arg(made)));
            stamps.append(stamp);
        }

        // Every live request carried the stamp of the reply before it.
        const QList<kvts::Request> sent = m_bed->server.requests(kvts::orders::kOrderProc);
        QCOMPARE(sent.size(), 11);
        for (int i = 1; i < sent.size(); ++i)
            QCOMPARE(sent.at(i).value(6), wholeList ? QString() : stamps.at(i - 1));
        QVERIFY(gb_Connected);
        QCOMPARE(m_bed->server.acceptedConnections(), accepted); // dropped, never reconnected
        // The copies of ten keep-alives, three blocking calls and nine live loads were read before a request
        // went out (the last load's copy still waits: nothing has been sent after it).
        QCOMPARE(droppedFrames(), 22);
        QVERIFY2(m_bed->server.protocolErrors().isEmpty(), qPrintable(m_bed->server.protocolErrors().join('\n')));
    }
};

QTEST_MAIN(TstStrayFrames)
#include "tst_strayframes.moc"

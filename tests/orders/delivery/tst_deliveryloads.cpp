// The delivery-order loads against the local test server: request values, stamps, scripted faults and
// their logs, the rebuilt connection after a load without a reply, and the whole road from the poll
// through the non-blocking requests and the applier to the order lists with a fast timer.

#include "../../channel/channel_testbed.h"
#include "../orderfixtures.h"

#include "channel/reply.h"
#include "orders/board/polltick.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "procs_orders.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kv::orders;

namespace {

// The board's hooks reduced to the live tab.
struct LiveTabHooks : PollHooks
{
    DeliveryLoads *loads = nullptr;
    void checkMessage(bool) override {}
    void dvryInfo() override {}
    void dvryDisplay() override {}
    bool tabVisible(Tab t) const override { return t == OrdNow; }
    void loadTab(Tab t) override
    {
        if (t == OrdNow)
            loads->proc_Load_Order();
    }
};

} // namespace

class TstDeliveryLoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::ChannelTestbed> m_bed;
    std::unique_ptr<BoardCounters> m_counters;
    std::unique_ptr<DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<DeliveryApplier> m_applier;
    std::unique_ptr<DeliveryLoads> m_loads;

    // Waits for the live load's outcome; whether it queued a batch.
    bool liveOnce()
    {
        QSignalSpy spy(m_loads.get(), &DeliveryLoads::liveLoaded);
        m_loads->proc_Load_Order();
        if (!spy.wait(5000))
            return false;
        QCoreApplication::processEvents(); // the applier's wake-up
        return spy.first().first().toBool();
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
        m_loads->timeoutMs = 400;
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

    void requestValuesAndStamps()
    {
        USER_INFO.BTOB_YN = QStringLiteral("Y");
        QVERIFY(liveOnce());
        const kvts::Request first = m_bed->server.lastRequest(kvts::orders::kOrderProc);
        QCOMPARE(first.callType, QStringLiteral("ADM10"));
        QCOMPARE(first.field(QStringLiteral("PAGECOUNT")), QStringLiteral("3000"));
        QCOMPARE(first.values,
                 (QStringList{QStringLiteral("tester"), QStringLiteral("5003"), QStringLiteral("H1"),
                              QStringLiteral("B1"), QString(), QStringLiteral("0"), QString(), QStringLiteral("1")}));
        QVERIFY(!m_loads->gsSyncDate.isEmpty());
        QVERIFY(m_live->rowCount() > 0);
        const QString stamp = m_loads->gsSyncDate;
        QVERIFY(liveOnce());
        QCOMPARE(m_bed->server.lastRequest(kvts::orders::kOrderProc).value(6), stamp);
        QVERIFY(m_loads->gsSyncDate.toLongLong() > stamp.toLongLong());
    }

    // A stamp emptied while a live request is out (the reset search) is not overwritten by that
    // request's reply: the load queued behind it asks for the whole list.
    void stampEmptiedWhileOutAsksForTheWholeList()
    {
        QVERIFY(liveOnce());
        QVERIFY(!m_loads->gsSyncDate.isEmpty());
        m_bed->server.scriptFault(kvts::orders::kOrderProc, kvts::Fault::delay(200));
        QSignalSpy spy(m_loads.get(), &DeliveryLoads::liveLoaded);
        m_loads->proc_Load_Order();
        QVERIFY(m_bed->server.waitForRequests(2, kvts::orders::kOrderProc));
        m_loads->gsSyncDate.clear();
        m_loads->proc_Load_Order();
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 5000);
        const auto sent = m_bed->server.requests(kvts::orders::kOrderProc);
        QCOMPARE(sent.size(), 3);
        QVERIFY(!sent.at(1).value(6).isEmpty());
        QCOMPARE(sent.at(2).value(6), QString());
        QVERIFY(!m_loads->gsSyncDate.isEmpty()); // the whole list's own stamp
    }

    // A load asked for while one of its kind is on the wire goes out after it: the one on the wire was read
    // before the request that asks (a status change whose reply was lost reads its tab again). One asked
    // for while one waits is that one.
    void loadAskedWhileOneIsOut_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("live") << false;
        QTest::newRow("completed") << true;
    }
    void loadAskedWhileOneIsOut()
    {
        QFETCH(bool, completed);
        QVERIFY(liveOnce());
        const QString proc = kvts::orders::kOrderProc;
        const auto sentOfKind = [&] {
            int n = 0;
            for (const kvts::Request &r : m_bed->server.requests(proc))
                n += r.value(5) == (completed ? QLatin1String("1") : QLatin1String("0")) ? 1 : 0;
            return n;
        };
        const int before = sentOfKind();
        const auto load = [&] { completed ? m_loads->procLoadA1OrderFinish() : m_loads->proc_Load_Order(); };
        QSignalSpy spy(m_loads.get(), completed ? &DeliveryLoads::completedLoaded : &DeliveryLoads::liveLoaded);
        m_bed->server.scriptFault(proc, kvts::Fault::delay(200));
        load();
        QTRY_COMPARE_WITH_TIMEOUT(sentOfKind(), before + 1, 5000);
        load(); // the first is on the wire
        load(); // the second waits
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 5000);
        QCOMPARE(sentOfKind(), before + 2);
        QVERIFY(spy.at(0).first().toBool());
        QVERIFY(spy.at(1).first().toBool());
        QVERIFY(!(completed ? m_loads->completedInFlight() : m_loads->liveInFlight()));
        QTest::qWait(100);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(sentOfKind(), before + 2);
    }

    // A re-read ends on the reply of the load that answers for it: a load on the wire as it is asked for was
    // read before the change that asks, and its reply does not end it; a load waiting in the queue is the
    // re-read itself.
    void rereadEndsOnItsOwnReply_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("ahead");  // loads asked for before: 0 none, 1 one on the wire, 2 and one waiting
        QTest::addColumn<int>("endsAt"); // the reply, counted from the first load asked for, that ends it
        QTest::newRow("live, nothing ahead") << false << 0 << 1;
        QTest::newRow("live, one on the wire") << false << 1 << 2;
        QTest::newRow("live, one on the wire and one waiting") << false << 2 << 2;
        QTest::newRow("completed, nothing ahead") << true << 0 << 1;
        QTest::newRow("completed, one on the wire") << true << 1 << 2;
        QTest::newRow("completed, one on the wire and one waiting") << true << 2 << 2;
    }
    void rereadEndsOnItsOwnReply()
    {
        QFETCH(bool, completed);
        QFETCH(int, ahead);
        QFETCH(int, endsAt);
        QVERIFY(liveOnce());
        const QString proc = kvts::orders::kOrderProc;
        const auto sentOfKind = [&] {
            int n = 0;
            for (const kvts::Request &r : m_bed->server.requests(proc))
                n += r.value(5) == (completed ? QLatin1String("1") : QLatin1String("0")) ? 1 : 0;
            return n;
        };
        const int before = sentOfKind();
        QSignalSpy spy(m_loads.get(), completed ? &DeliveryLoads::completedLoaded : &DeliveryLoads::liveLoaded);
        if (ahead > 0) {
            m_bed->server.scriptFault(proc, kvts::Fault::delay(300));
            completed ? m_loads->procLoadA1OrderFinish() : m_loads->proc_Load_Order();
            QTRY_COMPARE_WITH_TIMEOUT(sentOfKind(), before + 1, 5000);
        }
        if (ahead > 1)
            completed ? m_loads->procLoadA1OrderFinish() : m_loads->proc_Load_Order();
        QList<int> ended; // the replies heard when the re-read ended
        const auto onEnded = [&] { ended << int(spy.size()); };
        completed ? m_loads->rereadCompleted(this, onEnded) : m_loads->rereadLive(this, onEnded);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), endsAt, 5000);
        QTest::qWait(100);
        QCOMPARE(ended, QList<int>{endsAt});
        QCOMPARE(sentOfKind(), before + endsAt);
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("stampMoves");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("failure code") << 0 << true << true << true << QStringLiteral("CS01_01_V07 is Fail 0:busy");
        // A refusal without a stamp: the stamp stays, so the next load asks for the same changes again, never
        // for the whole list (whose rebuild prints nothing of the orders taken meanwhile).
        QTest::newRow("refusal without a stamp")
            << 4 << true << false << true << QStringLiteral("CS01_01_V07 is Fail -1:처리 중 오류가 발생했습니다.");
        QTest::newRow("no reply") << 1 << false << false << false << QStringLiteral("CS01_01_V07 ERR[NO RESULT] - 2");
        QTest::newRow("page not JSON") << 2 << false << false << true
                                       << QStringLiteral("CS01_01_V07 page 2 is not JSON");
        QTest::newRow("short row") << 3 << true << true << true << QString();
    }
    void faults()
    {
        QFETCH(int, fault);
        QFETCH(bool, queued);
        QFETCH(bool, stampMoves);
        QFETCH(bool, connected);
        QFETCH(QString, logLine);
        QVERIFY(liveOnce());
        const QString stamp = m_loads->gsSyncDate;
        const int rows = m_live->rowCount();
        const QString proc = kvts::orders::kOrderProc;
        switch (fault) {
        case 0:
            m_bed->server.scriptReply(proc, kvts::orders::failedOrderReply(QStringLiteral("0"), QStringLiteral("busy"),
                                                                           QStringLiteral("777")));
            break;
        case 1:
            m_bed->server.scriptFault(proc, kvts::Fault::silence());
            break;
        case 2:
            m_bed->server.scriptReply(proc, kvts::orders::notJsonOrderReply());
            break;
        case 3:
            m_bed->server.scriptReply(proc, kvts::orders::shortRowOrderReply(QStringLiteral("778")));
            break;
        case 4:
            m_bed->server.scriptReply(
                proc, kvts::orders::failedOrderReply(QStringLiteral("-1"),
                                                     QStringLiteral("처리 중 오류가 발생했습니다."), QString()));
            break;
        }
        QCOMPARE(liveOnce(), queued);
        QCOMPARE(m_loads->gsSyncDate != stamp, stampMoves);
        QCOMPARE(gb_Connected, connected);
        if (!logLine.isEmpty())
            QVERIFY2(m_bed->logged(logLine), qPrintable(m_bed->logLines().join(QLatin1Char('\n'))));
        QCOMPARE(m_applier->pending(), 0);
        if (fault == 2)
            QCOMPARE(m_live->rowOf(QStringLiteral("D2601999999")), -1); // nothing of a half-read batch
        if (fault == 3) {
            QVERIFY(m_live->rowOf(QStringLiteral("D2601888888")) >= 0); // the whole row of the page
            QCOMPARE(m_live->rowCount(), rows + 1);
        }
        // A reply read without moving the stamp: the next load carries the same stamp.
        if (queued && !stampMoves) {
            QVERIFY(liveOnce());
            QCOMPARE(m_bed->server.lastRequest(proc).value(6), stamp);
        }
    }

    // A live load without a reply leaves the socket open and the connection marked down: the poll's
    // not-connected branch rebuilds it and the loads go on from the same stamp.
    void noReplyIsRecoveredByThePoll()
    {
        QVERIFY(liveOnce());
        const QString stamp = m_loads->gsSyncDate;
        m_bed->server.scriptFault(kvts::orders::kOrderProc, kvts::Fault::silence());
        QVERIFY(!liveOnce());
        QVERIFY(!gb_Connected);
        QVERIFY(go_TcpClient->isConnected()); // the socket itself is still up
        gb_PollGate = true;
        PollTicker ticker;
        LiveTabHooks hooks;
        hooks.loads = m_loads.get();
        ticker.setHooks(&hooks);
        const int before = m_bed->server.acceptedConnections();
        for (int i = 0; i < PollTicker::ticksPerReconnect; ++i)
            ticker.tick();
        QVERIFY(gb_Connected);
        QCOMPARE(m_bed->server.acceptedConnections(), before + 1);
        QSignalSpy spy(m_loads.get(), &DeliveryLoads::liveLoaded);
        for (int i = 0; i < PollTicker::ticksPerLoad; ++i)
            ticker.tick();
        QVERIFY(spy.wait(3000));
        QVERIFY(spy.first().first().toBool());
        QCOMPARE(m_bed->server.requests(kvts::orders::kOrderProc).constLast().value(6), stamp);
    }

    // The whole road with a 30 ms poll: orders appear, change status and move to the completed list.
    void ordersAppearAndChangeLive()
    {
        m_bed->server.data().setValue(QStringLiteral("ORDERS_PAGE_ROWS"), QStringLiteral("3"));
        gb_PollGate = true;
        PollTicker ticker;
        LiveTabHooks hooks;
        hooks.loads = m_loads.get();
        ticker.setHooks(&hooks);
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticker] { ticker.tick(); });
        timer.start(30);
        QTRY_VERIFY_WITH_TIMEOUT(m_live->rowCount() >= 3, 5000);
        const PA1Order first = m_live->orderAt(0);
        const QString firstStatus = first->ORD_STATUS_CD();
        QTRY_VERIFY_WITH_TIMEOUT(first->ORD_STATUS_CD() != firstStatus || m_comp->rowOf(first->ORD_NO()) >= 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_comp->rowCount() > 0, 15000);
        timer.stop();
        // Several pages per reply were read, and the texts arrived as the server holds them.
        QVERIFY(m_bed->server.requests(kvts::orders::kOrderProc).size() >= 3);
        bool memoSeen = false;
        for (int i = 0; i < m_live->rowCount(); ++i)
            memoSeen =
                memoSeen || m_live->orderAt(i)->ORD_MEMO() == QStringLiteral("문 앞 \"벨\" 누르지 마세요 \\ 감사");
        QVERIFY(memoSeen || m_comp->rowCount() > 0);
        for (int i = 0; i < m_live->rowCount(); ++i) {
            const PA1Order o = m_live->orderAt(i);
            QVERIFY2(o->ORD_STATUS_CD() != QLatin1String("4001") && o->ORD_STATUS_CD() != QLatin1String("4002"),
                     qPrintable(o->ORD_NO()));
        }
        for (int i = 0; i < m_comp->rowCount(); ++i)
            QCOMPARE(m_live->rowOf(m_comp->orderAt(i)->ORD_NO()), -1);
    }
};

QTEST_MAIN(TstDeliveryLoads)
#include "tst_deliveryloads.moc"

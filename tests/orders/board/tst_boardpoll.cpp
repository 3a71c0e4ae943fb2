// The board's poll with its own hooks, a branch user's session and a running event loop, against the
// local test server: one load tick's requests arrive in the tick's order, each after the reply before
// it (none dropped because the connection was busy), and the live list's stamp chain holds.

#include "../../channel/channel_testbed.h"

#include "../orderfixtures.h"
#include "channel/requestqueue.h"
#include "orders/board/frm_ord.h"
#include "orders/board/polltick.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "procs_orders.h"
#include "testenv.h"

#include <QTabWidget>
#include <QtTest>

using namespace kv::orders;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

class TstBoardPoll : public QObject
{
    Q_OBJECT

    // The procedures the server received, in order, without the ones no load tick sends.
    static QStringList received(const kv::test::ChannelTestbed &bed)
    {
        QStringList out;
        for (const kvts::Request &r : bed.server.requests())
            out << r.procedure + QLatin1Char('/') + r.callType;
        return out;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init() { kv::resetGlobals(); }
    void cleanup() { kv::resetGlobals(); }

    void oneLoadTickInOrder_data()
    {
        QTest::addColumn<bool>("otherTabs");
        QTest::addColumn<QStringList>("expected");
        const QString riders = s("CSDVRY/SWK2"), live = s("CS01_01_V07/ADM10"), status = s("1/SOK1");
        QTest::newRow("live tab only") << false << QStringList{riders, live, status};
        QTest::newRow("every tab")
            << true
            << QStringList{riders, live, s("CS01_48_V01/ADM9"), s("CS01_32_V02/ADM12"), s("CS01_43_V02/ADM13"), status};
    }
    void oneLoadTickInOrder()
    {
        QFETCH(bool, otherTabs);
        QFETCH(QStringList, expected);
        kv::test::ChannelTestbed bed;
        kv::test::branchSession();
        USER_INFO.ID = s("tester");
        USER_INFO.SAMEDAY_NORMAL_TYPE = 1;
        QVERIFY(bed.connectGlobal());
        // The rider list takes its time: the loads asked for meanwhile must wait for it, not be skipped.
        bed.server.scriptFault(s("CSDVRY"), kvts::Fault::delay(150), -1);
        TFRM_ORD board;
        for (QWidget *tab : {board.tbA2Ord, board.tbA3SameDay, board.tbHUBSameDay})
            board.cxPageControl1->setTabVisible(board.cxPageControl1->indexOf(tab), otherTabs);
        gb_PollGate = true;
        bed.server.clearRecords();
        PollTicker &poll = board.pollTicker();
        for (int i = 0; i < PollTicker::ticksPerLoad; ++i)
            poll.tick();
        QTRY_VERIFY2_WITH_TIMEOUT(received(bed).size() >= expected.size(), qPrintable(received(bed).join(u' ')), 5000);
        QTRY_VERIFY(!kv::serverQueue()->busy() && kv::serverQueue()->waitingCount() == 0);
        QCOMPARE(received(bed), expected);
        QVERIFY(gb_Connected);

        // The next load tick's live request carries the stamp of the reply before it.
        QTRY_VERIFY(!board.gsSyncDate.isEmpty());
        const QString stamp = board.gsSyncDate;
        QCOMPARE(bed.server.lastRequest(kvts::orders::kOrderProc).value(6), QString());
        for (int i = 0; i < PollTicker::ticksPerLoad; ++i)
            poll.tick();
        QTRY_COMPARE(bed.server.requests(kvts::orders::kOrderProc).size(), 2);
        QCOMPARE(bed.server.lastRequest(kvts::orders::kOrderProc).value(6), stamp);
        QTRY_VERIFY(!kv::serverQueue()->busy() && kv::serverQueue()->waitingCount() == 0);
        QCOMPARE(received(bed), expected + expected);
    }

    // A load tick while the rider list of the tick before still waits for its reply: nothing is asked
    // twice and nothing is lost.
    void ticksFasterThanTheServer()
    {
        kv::test::ChannelTestbed bed;
        kv::test::branchSession();
        USER_INFO.ID = s("tester");
        QVERIFY(bed.connectGlobal());
        bed.server.scriptFault(s("CSDVRY"), kvts::Fault::delay(400), 1);
        TFRM_ORD board;
        for (QWidget *tab : {board.tbA2Ord, board.tbA3SameDay, board.tbHUBSameDay})
            board.cxPageControl1->setTabVisible(board.cxPageControl1->indexOf(tab), false);
        gb_PollGate = true;
        bed.server.clearRecords();
        PollTicker &poll = board.pollTicker();
        for (int i = 0; i < 2 * PollTicker::ticksPerLoad; ++i)
            poll.tick();
        // Two ticks' loads while the first rider list is on the wire: one of each kind waits.
        QCOMPARE(kv::serverQueue()->waitingNames(),
                 (QStringList{DeliveryLoads::kLiveKind, BalanceLoads::kStatusKind, RiderListLoad::kKind}));
        QTRY_VERIFY_WITH_TIMEOUT(!kv::serverQueue()->busy() && kv::serverQueue()->waitingCount() == 0, 5000);
        QCOMPARE(received(bed), (QStringList{s("CSDVRY/SWK2"), s("CS01_01_V07/ADM10"), s("1/SOK1"), s("CSDVRY/SWK2")}));
    }
};

QTEST_MAIN(TstBoardPoll)
#include "tst_boardpoll.moc"

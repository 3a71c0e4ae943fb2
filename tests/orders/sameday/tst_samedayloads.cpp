// The same-day, hub and store-order loads against the local test server: request values, stamps, the
// completed list's loaded flag, loads asked for while another request is on the connection, and the
// road from the poll to the grids with a fast timer.

#include "../../channel/channel_testbed.h"
#include "../orderfixtures.h"
#include "channel/requestqueue.h"

#include "orders/board/polltick.h"
#include "orders/sameday/samedayboard.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kv::orders;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

struct BoardTabHooks : PollHooks
{
    SameDayBoard *board = nullptr;
    void checkMessage(bool) override {}
    void dvryInfo() override {}
    void dvryDisplay() override {}
    bool tabVisible(Tab t) const override { return t != OrdNow; }
    void loadTab(Tab t) override { board->loadTab(t); }
};

} // namespace

class TstSameDayLoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::ChannelTestbed> m_bed;
    std::unique_ptr<SameDayBoard> m_board;

    bool a3Once(bool completed)
    {
        QSignalSpy spy(&m_board->loads, &SameDayLoads::a3Loaded);
        if (completed)
            m_board->loads.procLoadA3OrderFinish(s("3"));
        else
            m_board->loads.proc_Load_A3_SameDay(s("3"));
        if (!spy.wait(5000))
            return false;
        QCoreApplication::processEvents(); // the applier's turn
        return spy.first().at(1).toBool();
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_bed = std::make_unique<kv::test::ChannelTestbed>();
        kv::test::branchSession();
        USER_INFO.ID = s("tester");
        USER_INFO.SAMEDAY_NORMAL_TYPE = 1;
        USER_INFO.SAMEDAY_GANSUN_TYPE = 1;
        QVERIFY(m_bed->connectGlobal());
        m_board = std::make_unique<SameDayBoard>();
        m_board->loads.timeoutMs = 400;
    }
    void cleanup()
    {
        m_board.reset();
        m_bed.reset();
        kv::resetGlobals();
    }

    void searchTypes_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("legs");
        QTest::addColumn<QString>("type");
        QTest::newRow("head office") << s("7001") << 0 << 0 << s("1");
        QTest::newRow("branch, both") << s("5003") << 1 << 1 << s("3");
        QTest::newRow("branch, normal") << s("5003") << 1 << 0 << s("1");
        QTest::newRow("branch, legs") << s("5003") << 0 << 1 << s("2");
        QTest::newRow("branch, none") << s("5003") << 0 << 0 << QString();
        QTest::newRow("store") << s("3001") << 1 << 1 << QString();
    }
    void searchTypes()
    {
        QFETCH(QString, userType);
        QFETCH(int, normal);
        QFETCH(int, legs);
        QFETCH(QString, type);
        USER_INFO.USER_TYPE_CD = userType;
        USER_INFO.SAMEDAY_NORMAL_TYPE = normal;
        USER_INFO.SAMEDAY_GANSUN_TYPE = 0;
        USER_INFO.SAMEDAY_JISUN_TYPE = legs;
        QCOMPARE(SameDayLoads::searchType(), type);
    }

    void liveListFullThenIncremental()
    {
        QVERIFY(a3Once(false));
        const kvts::Request first = m_bed->server.lastRequest(s("CS01_32_V02"));
        QCOMPARE(first.callType, s("ADM12"));
        QCOMPARE(first.values, (QStringList{s("tester"), s("5"), s("H1"), s("B1"), s("3"), s("0"), QString()}));
        QVERIFY(m_board->live.rowCount() > 0);
        const QString stamp = m_board->loads.sA3DaySyncDate;
        QVERIFY(!stamp.isEmpty());
        QVERIFY(a3Once(false));
        QCOMPARE(m_bed->server.lastRequest(s("CS01_32_V02")).value(6), stamp);
        const auto kept = m_board->applier.iA3SameDayCount;
        m_board->applier.recount();
        QCOMPARE(kept, m_board->applier.iA3SameDayCount);
    }

    // The completed list counts as loaded only when its pages came back: a load without a reply is
    // tried again on the next tab change.
    void completedListLoadedOnlyWithPages()
    {
        m_bed->server.scriptFault(s("CS01_32_V02"), kvts::Fault::silence());
        QVERIFY(!a3Once(true));
        QVERIFY(!m_board->loads.bA3FinOrd);
        QVERIFY(!gb_Connected);
        QVERIFY(func_ConnectServer(go_TcpClient, m_bed->server.host(), m_bed->server.port(), 3000));
        QVERIFY(a3Once(true));
        QVERIFY(m_board->loads.bA3FinOrd);
        QCOMPARE(m_bed->server.lastRequest(s("CS01_32_V02")).value(5), s("1"));
    }

    // A reply one of whose pages was refused is applied for what it holds, but does not count as the list:
    // the live stamp stays the one sent (the same changes, or the whole list, are asked for again) and the
    // completed list is loaded again on the next tab change.
    void aRefusedPageLoadsTheListAgain_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("live list") << false;
        QTest::newRow("completed list") << true;
    }
    void aRefusedPageLoadsTheListAgain()
    {
        QFETCH(bool, completed);
        QVERIFY(a3Once(false));
        const QString stamp = m_board->loads.sA3DaySyncDate;
        QVERIFY(!stamp.isEmpty());
        const QJsonObject answered{{s("OUT_CODE"), s("1")},
                                   {s("OUT_MSG"), QString()},
                                   {s("OUT_VAL"), s("NEXT")},
                                   {s("OUT_ROW1"), QJsonArray()}};
        const QJsonObject refused{{s("OUT_CODE"), s("-1")}, {s("OUT_MSG"), s("busy")}, {s("OUT_VAL"), QString()}};
        m_bed->server.scriptReply(s("CS01_32_V02"), kvts::Reply::pages({answered, refused}));
        QVERIFY(a3Once(completed));
        if (completed)
            QVERIFY(!m_board->loads.bA3FinOrd);
        QCOMPARE(m_board->loads.sA3DaySyncDate, stamp);
        QVERIFY(a3Once(completed));
        QCOMPARE(m_board->loads.bA3FinOrd, completed);
        if (!completed) {
            QCOMPARE(m_bed->server.lastRequest(s("CS01_32_V02")).value(6), stamp);
            QVERIFY(m_board->loads.sA3DaySyncDate != stamp);
        }
    }

    // A re-read of the store orders or of the live same-day list ends on the reply of the load that answers
    // for it: a load on the wire as it is asked for was read before the change that asks, and its reply does
    // not end it; a load waiting in the queue is the re-read itself.
    void rereadEndsOnItsOwnReply_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<int>("ahead");  // loads asked for before: 0 none, 1 one on the wire, 2 and one waiting
        QTest::addColumn<int>("endsAt"); // the reply, counted from the first load asked for, that ends it
        for (const bool sameDay : {false, true}) {
            const char *list = sameDay ? "same-day parcels" : "store orders";
            QTest::addRow("%s, nothing ahead", list) << sameDay << 0 << 1;
            QTest::addRow("%s, one on the wire", list) << sameDay << 1 << 2;
            QTest::addRow("%s, one on the wire and one waiting", list) << sameDay << 2 << 2;
        }
    }
    void rereadEndsOnItsOwnReply()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, ahead);
        QFETCH(int, endsAt);
        SameDayLoads &loads = m_board->loads;
        const QString searchType = s("1");
        const QString proc = sameDay ? SameDayLoads::kA3Proc : StoreOrderList::kProc;
        const auto load = [&] { sameDay ? loads.proc_Load_A3_SameDay(searchType) : loads.proc_Load_A2_Order_new(); };
        QSignalSpy told(&loads, sameDay ? &SameDayLoads::a3LiveAnswered : &SameDayLoads::storeLoaded);
        const qsizetype sentBefore = m_bed->server.requests(proc).size();
        if (ahead > 0) {
            m_bed->server.scriptFault(proc, kvts::Fault::delay(300));
            load();
            QTRY_COMPARE_WITH_TIMEOUT(m_bed->server.requests(proc).size(), sentBefore + 1, 5000);
        }
        if (ahead > 1)
            load();
        QList<int> ended; // the replies heard when the re-read ended
        const auto onEnded = [&] { ended << int(told.size()); };
        sameDay ? loads.rereadSameDay(searchType, this, onEnded) : loads.rereadStore(this, onEnded);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), endsAt, 5000);
        QTest::qWait(100);
        QCOMPARE(ended, QList<int>{endsAt});
        QCOMPARE(m_bed->server.requests(proc).size(), sentBefore + endsAt);
    }

    // A user who loads no same-day parcels reads nothing again: the wait ends at once.
    void sameDayRereadWithoutSearchTypeEndsAtOnce()
    {
        const qsizetype sent = m_bed->server.requests(SameDayLoads::kA3Proc).size();
        int ended = 0;
        m_board->loads.rereadSameDay(QString(), this, [&ended] { ++ended; });
        QCOMPARE(ended, 1);
        QTest::qWait(50);
        QCOMPARE(m_bed->server.requests(SameDayLoads::kA3Proc).size(), sent);
    }

    void hubAndStoreOrdersFill()
    {
        QSignalSpy hub(&m_board->loads, &SameDayLoads::hubLoaded);
        QSignalSpy store(&m_board->loads, &SameDayLoads::storeLoaded);
        m_board->loads.proc_Load_HUB_SameDay();
        // Asked for while the hub request is on the connection: goes out after it.
        m_board->loads.proc_Load_A2_Order_new();
        QCOMPARE(kv::serverQueue()->waitingNames(), QStringList{SameDayLoads::kStoreKind});
        QVERIFY(hub.wait(5000));
        QTRY_COMPARE_WITH_TIMEOUT(store.size(), 1, 5000);
        QVERIFY(hub.first().first().toBool());
        QVERIFY(store.first().first().toBool());
        QVERIFY(m_board->hub.model()->rowCount() > 0);
        QVERIFY(m_board->store.model()->rowCount() > 0);
        QCOMPARE(m_board->store.rowOrderNos().size(), m_board->store.model()->rowCount());
        const kvts::Request req = m_bed->server.lastRequest(s("CS01_48_V01"));
        QCOMPARE(req.callType, s("ADM9"));
        QCOMPARE(req.values.mid(0, 2), (QStringList{s("tester"), s("5003")}));
        QCOMPARE(m_bed->server.lastRequest(s("CS01_43_V02")).values.value(5), s("1"));
    }

    void ridersAndBalancesFromTheServer()
    {
        QSignalSpy riders(&m_board->riders, &RiderListLoad::loaded);
        QSignalSpy cash(&m_board->balances, &BalanceLoads::cashLoaded);
        QSignalSpy states(&m_board->balances, &BalanceLoads::statusLoaded);
        m_board->riders.proc_Dvry_List();
        m_board->balances.proc_Load_Cash(); // waits for the rider request
        m_board->balances.procLoadStStatus();
        QVERIFY(riders.wait(5000));
        QTRY_COMPARE_WITH_TIMEOUT(cash.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 5000);
        QVERIFY(riders.first().first().toBool());
        QVERIFY(MY_WORKER.MyWorkerWkArray.size() > 0);
        QVERIFY(!gs_DvryListStamp.isEmpty());
        QCOMPARE(m_bed->server.lastRequest(s("CSDVRY")).values,
                 (QStringList{s("tester"), s("5"), s("H1"), s("B1"), QString(), s("Y"), QString()}));
        QCOMPARE(boardRiderCounts(), countRiders(gsl_SelBrCode));
        QVERIFY(cash.first().first().toBool());
        QVERIFY(!m_board->balances.cashStamp().isEmpty());
        QCOMPARE(m_bed->server.lastRequest(s("1")).callType, s("SOK1"));
        QVERIFY(states.first().first().toBool());
        QVERIFY(gb_Connected);
        // The next rider answer carries only what changed.
        const QString stamp = gs_DvryListStamp;
        m_board->riders.proc_Dvry_List();
        QVERIFY(riders.wait(5000));
        QCOMPARE(m_bed->server.lastRequest(s("CSDVRY")).value(6), stamp);
    }

    // The main window hands the rider list its branches only once it is bound, after the first answer came;
    // from then on every answer, each moving one rider of the server, leaves both counter sets equal to a
    // recount of the rider table.
    void riderCountersFollowTheServer()
    {
        QSignalSpy riders(&m_board->riders, &RiderListLoad::loaded);
        m_board->riders.proc_Dvry_List();
        QVERIFY(riders.wait(5000));
        QStringList branches;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
            if (!branches.contains(w.BrCode))
                branches << w.BrCode;
        QVERIFY(!branches.isEmpty());
        gsl_SelBrCode = branches;
        m_board->riders.mainBranchList = [branches] { return branches; };
        for (int i = 0; i < 12; ++i) {
            m_board->riders.proc_Dvry_List();
            QVERIFY(riders.wait(5000));
            QVERIFY(riders.last().first().toBool());
            QCOMPARE(mainRiderCounts(), countRiders(branches));
            QCOMPARE(boardRiderCounts(), countRiders(branches));
        }
    }

    // The whole road with a 30 ms poll: every tab fills and moves on.
    void tabsFillFromThePoll()
    {
        gb_PollGate = true;
        PollTicker ticker;
        BoardTabHooks hooks;
        hooks.board = m_board.get();
        ticker.setHooks(&hooks);
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticker] { ticker.tick(); });
        timer.start(30);
        QTRY_VERIFY_WITH_TIMEOUT(m_board->live.rowCount() > 0 && m_board->hub.model()->rowCount() > 0 &&
                                     m_board->store.model()->rowCount() > 0,
                                 8000);
        QTRY_VERIFY_WITH_TIMEOUT(m_bed->server.requests(s("CS01_32_V02")).size() >= 4, 8000);
        timer.stop();
        QVERIFY(gb_Connected);
        const auto kept = m_board->applier.iA3SameDayCount;
        m_board->applier.recount();
        QCOMPARE(kept, m_board->applier.iA3SameDayCount);
    }
};

QTEST_MAIN(TstSameDayLoads)
#include "tst_samedayloads.moc"

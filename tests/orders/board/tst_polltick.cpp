// The order board's poll logic without its window, against the local test server: the gate, the
// keep-alive, the rebuilt connection and the cadences of the message and group loads.

#include "../../channel/channel_testbed.h"

#include "channel/requestqueue.h"
#include "orders/board/polltick.h"

#include <QTest>

#include <stdexcept>

namespace {

struct RecordingHooks : kv::orders::PollHooks
{
    kv::orders::PollTicker *ticker = nullptr;
    QList<int> messageTicks;
    QList<int> groupTicks;
    int n = 0;
    bool replayed = false;
    bool throwFirst = false;
    void checkMessage(bool replay) override
    {
        replayed = replayed || replay;
        messageTicks << n;
        if (ticker)
            ticker->tick(); // a timer firing inside a load: no tick within a tick
        if (throwFirst && messageTicks.size() == 1)
            throw std::runtime_error("poll failed");
    }
    void dvryInfo() override { groupTicks << n; }
    void dvryDisplay() override {}
};

// Records the board's loads per tick; the branch picker and the visible tabs are set by the test.
struct BoardHooks : kv::orders::PollHooks
{
    int n = 0;
    bool pickerOpen = false;
    QList<int> riderTicks, liveTicks, storeTicks, sameDayTicks, statusTicks, cashTicks;
    void checkMessage(bool) override {}
    void dvryInfo() override {}
    void dvryDisplay() override {}
    void dvryList() override { riderTicks << n; }
    bool branchPickerDropped() const override { return pickerOpen; }
    bool tabVisible(Tab t) const override { return t != HubSameDay; }
    void loadTab(Tab t) override { (t == OrdNow ? liveTicks : t == A2Ord ? storeTicks : sameDayTicks) << n; }
    void loadStStatus() override { statusTicks << n; }
    void loadCash() override { cashTicks << n; }
};

} // namespace

class TstPollTick : public QObject
{
    Q_OBJECT

private:
    // Connected to the test server with the gate open and fresh counters, as after the start-up.
    static void openPoll()
    {
        gb_PollGate = true;
        gi_IdleSendCount = 0;
        gi_MsgPollTick = -1;
        gi_DvryInfoTick = -1;
        gi_MessageTicks = 5;
        gi_DvryInfoTicks = 10;
    }

private slots:
    void init() { kv::resetGlobals(); }

    void closedGateDoesNothing()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        openPoll();
        gb_PollGate = false;
        bed.server.clearRecords();
        kv::orders::PollTicker ticker;
        RecordingHooks hooks;
        ticker.setHooks(&hooks);
        for (int i = 0; i < 70; ++i)
            ticker.tick();
        QCOMPARE(gi_IdleSendCount, 0);
        QVERIFY(hooks.messageTicks.isEmpty());
        QVERIFY(hooks.groupTicks.isEmpty());
        QVERIFY(bed.server.requests().isEmpty());

        // Down and closed: no reconnect either.
        const int accepted = bed.server.acceptedConnections();
        gb_Connected = false;
        for (int i = 0; i < 10; ++i)
            ticker.tick();
        QCOMPARE(ticker.searchTag(), 0);
        QCOMPARE(bed.server.acceptedConnections(), accepted);
    }

    // The keep-alive goes once more connected ticks than the channel's timings allow (60 unless a test
    // shortens them) passed without a completed request.
    void keepAliveAfterTheIdleTicks_data()
    {
        QTest::addColumn<int>("idleTicks");
        QTest::newRow("sixty, the rule") << 0;
        QTest::newRow("shortened to two") << 2;
    }
    void keepAliveAfterTheIdleTicks()
    {
        QFETCH(int, idleTicks);
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        if (idleTicks > 0)
            kv::channelTimings().keepAliveIdleTicks = idleTicks;
        else
            idleTicks = 60;
        QCOMPARE(kv::channelTimings().keepAliveIdleTicks, idleTicks);
        openPoll();
        bed.server.clearRecords();
        kv::orders::PollTicker ticker;
        for (int i = 0; i < idleTicks; ++i)
            ticker.tick();
        QCOMPARE(gi_IdleSendCount, idleTicks);
        QVERIFY(bed.server.requests(QStringLiteral("999")).isEmpty());
        ticker.tick();
        // Queued on the connection and answered through the event loop.
        QTRY_COMPARE(bed.server.requests(QStringLiteral("999")).size(), 1);
        const auto sent = bed.server.requests(QStringLiteral("999"));
        QCOMPARE(sent.first().callType, QStringLiteral("DUM"));
        QVERIFY(bed.logged(QStringLiteral("Dummy Send")));
        QTRY_COMPARE(gi_IdleSendCount, 0); // the completed keep-alive starts the count again
        ticker.tick();
        QCOMPARE(bed.server.requests(QStringLiteral("999")).size(), 1);
    }

    void connectionDownIsRebuiltEveryFifthTick()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        openPoll();
        kv::orders::PollTicker ticker;
        RecordingHooks hooks;
        ticker.setHooks(&hooks);
        const int before = bed.server.acceptedConnections();
        gb_Connected = false; // as after key exchanges that all failed on an open socket
        for (int i = 0; i < 4; ++i)
            ticker.tick();
        QCOMPARE(ticker.searchTag(), 4);
        QCOMPARE(bed.server.acceptedConnections(), before);
        ticker.tick();
        QCOMPARE(ticker.searchTag(), 0);
        QVERIFY(gb_Connected);
        QCOMPARE(bed.server.acceptedConnections(), before + 1);
        // No loads while the connection was down.
        QVERIFY(hooks.messageTicks.isEmpty());
        QVERIFY(hooks.groupTicks.isEmpty());
        // A connected tick clears the count of a down period that had begun.
        gb_Connected = false;
        ticker.tick();
        QCOMPARE(ticker.searchTag(), 1);
        gb_Connected = true;
        ticker.tick();
        QCOMPARE(ticker.searchTag(), 0);
    }

    void noConnectionObjectNoReconnect()
    {
        kv::test::ChannelTestbed bed;
        openPoll();
        kv::orders::PollTicker ticker;
        for (int i = 0; i < 10; ++i)
            ticker.tick();
        QCOMPARE(ticker.searchTag(), 0);
        QCOMPARE(bed.server.acceptedConnections(), 0);
    }

    void cadences_data()
    {
        QTest::addColumn<int>("messageTicks");
        QTest::addColumn<int>("groupTicks");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<QList<int>>("groups");
        // The counters start at -1: each first load comes one tick after its interval.
        QTest::newRow("defaults") << 5 << 10 << 21 << QList<int>{6, 11, 16, 21} << QList<int>{11, 21};
        QTest::newRow("every tick and every third") << 1 << 3 << 7 << QList<int>{2, 3, 4, 5, 6, 7} << QList<int>{4, 7};
    }
    void cadences()
    {
        QFETCH(int, messageTicks);
        QFETCH(int, groupTicks);
        QFETCH(int, ticks);
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        openPoll();
        gi_MessageTicks = messageTicks;
        gi_DvryInfoTicks = groupTicks;
        kv::orders::PollTicker ticker;
        RecordingHooks hooks;
        hooks.ticker = &ticker;
        hooks.throwFirst = true;
        ticker.setHooks(&hooks);
        for (hooks.n = 1; hooks.n <= ticks; ++hooks.n)
            ticker.tick();
        QVERIFY(!hooks.replayed);
        QTEST(hooks.messageTicks, "messages");
        QTEST(hooks.groupTicks, "groups");
        // The failed first message poll was logged and the poll went on.
        QVERIFY(bed.logged(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_CHECK_Message Err:poll failed")));
    }

    // 130 ticks with the gate closed for a while, a branch picker held open for a while and the
    // connection marked down on every fifth tick: loads come every third connected tick with an open
    // gate, the picker stops only the tab lists, the balance every sixtieth connected tick and the
    // keep-alive after more than sixty idle connected ticks.
    void loadCadencesOverManyTicks()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        openPoll();
        bed.server.clearRecords();
        kv::orders::PollTicker ticker;
        BoardHooks hooks;
        ticker.setHooks(&hooks);
        QList<int> expectLoads, expectTabs, expectCash, expectKeepAlive;
        int connected = 0;
        int idle = 0;
        for (hooks.n = 1; hooks.n <= 130; ++hooks.n) {
            const bool gateOpen = hooks.n < 20 || hooks.n > 25;
            const bool down = hooks.n % 5 == 0;
            hooks.pickerOpen = hooks.n >= 40 && hooks.n <= 52;
            gb_PollGate = gateOpen;
            gb_Connected = !down;
            if (gateOpen && !down) {
                ++connected;
                if (connected % 3 == 0) {
                    expectLoads << hooks.n;
                    if (!hooks.pickerOpen)
                        expectTabs << hooks.n;
                }
                if (connected % 60 == 0)
                    expectCash << hooks.n;
                if (++idle > 60) {
                    expectKeepAlive << hooks.n;
                    idle = 0;
                }
            }
            const int keepAlives = bed.server.requests(QStringLiteral("999")).size();
            ticker.tick();
            // The keep-alive is queued on the connection: its reply (which starts the idle count again)
            // comes in before the next tick.
            QTRY_VERIFY(!kv::serverQueue()->busy() && kv::serverQueue()->waitingCount() == 0);
            if (bed.server.requests(QStringLiteral("999")).size() > keepAlives)
                QVERIFY2(expectKeepAlive.contains(hooks.n), qPrintable(QString::number(hooks.n)));
            gb_Connected = true;
        }
        QCOMPARE(hooks.riderTicks, expectLoads);
        QCOMPARE(hooks.statusTicks, expectLoads);
        QCOMPARE(hooks.liveTicks, expectTabs);
        QCOMPARE(hooks.storeTicks, expectTabs);
        QCOMPARE(hooks.sameDayTicks, expectTabs);
        QCOMPARE(hooks.cashTicks, expectCash);
        QVERIFY(!expectKeepAlive.isEmpty());
        QCOMPARE(bed.server.requests(QStringLiteral("999")).size(), expectKeepAlive.size());
        // Picker open over ticks 40..52: rider list on its ticks, no tab list.
        QVERIFY(
            std::any_of(hooks.riderTicks.begin(), hooks.riderTicks.end(), [](int t) { return t >= 40 && t <= 52; }));
        QVERIFY(std::none_of(hooks.liveTicks.begin(), hooks.liveTicks.end(), [](int t) { return t >= 40 && t <= 52; }));
        // Gate closed over 20..25: nothing at all.
        for (const QList<int> *l : {&hooks.riderTicks, &hooks.cashTicks})
            QVERIFY(std::none_of(l->begin(), l->end(), [](int t) { return t >= 20 && t <= 25; }));
    }
};

QTEST_MAIN(TstPollTick)
#include "tst_polltick.moc"

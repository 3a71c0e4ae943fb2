// The order board's poll logic without its window, against the local test server: the gate, the
// keep-alive, the rebuilt connection and the cadences of the message and group loads.

#include "../channel/channel_testbed.h"

#include "orders/polltick.h"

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

    void keepAliveAfterSixtyIdleTicks()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        openPoll();
        bed.server.clearRecords();
        kv::orders::PollTicker ticker;
        for (int i = 0; i < 60; ++i)
            ticker.tick();
        QCOMPARE(gi_IdleSendCount, 60);
        QVERIFY(bed.server.requests(QStringLiteral("999")).isEmpty());
        ticker.tick();
        const auto sent = bed.server.requests(QStringLiteral("999"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().callType, QStringLiteral("DUM"));
        QVERIFY(bed.logged(QStringLiteral("Dummy Send")));
        QCOMPARE(gi_IdleSendCount, 0); // the completed keep-alive starts the count again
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
};

QTEST_MAIN(TstPollTick)
#include "tst_polltick.moc"

// The settlement and statistics screens' requests while the order board polls a busy server: every reply
// to the board's live load is held 200 ms, so the one connection carries a background load most of the
// time. A user's transfer, withdrawal, balance read or statistics search must then wait for that load and
// go out, exactly once, never be refused because the wire is taken.

#include "../../channel/channel_testbed.h"

#include "channel/requestqueue.h"
#include "foundation/system/messages.h"
#include "orders/board/boardcounters.h"
#include "orders/board/polltick.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "session/money/moneyaccount.h"
#include "settlement/money/moneysend.h"
#include "settlement/settlecalls.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsload.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"
#include "testenv.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kv::settlement;

namespace {

// The board's poll as the board wires it, reduced to the live delivery list: every third tick loads it,
// and the message and group ticks queue a keep-alive each, so three kinds of background request share the
// queue.
class LiveListHooks : public kv::orders::PollHooks
{
public:
    explicit LiveListHooks(kv::orders::DeliveryLoads *loads) : m_loads(loads) {}
    void checkMessage(bool) override { kv::queueHeartbeat(); }
    void dvryInfo() override { kv::queueHeartbeat(); }
    void dvryDisplay() override {}
    bool tabVisible(Tab tab) const override { return tab == OrdNow; }
    void loadTab(Tab tab) override
    {
        if (tab == OrdNow)
            m_loads->proc_Load_Order();
    }

private:
    kv::orders::DeliveryLoads *m_loads;
};

// The screens' own calls to the server, with the boxes they show kept instead of shown.
class BoxKeepingCalls : public SettleServerCalls
{
public:
    QStringList boxes;
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
};

int countOf(const QList<kvts::JournalEntry> &journal, const QString &dir, const QString &proc)
{
    int n = 0;
    for (const kvts::JournalEntry &e : journal)
        n += e.dir == dir && e.procedure == proc ? 1 : 0;
    return n;
}

} // namespace

class TstBusyWire : public QObject
{
    Q_OBJECT

    QTemporaryDir m_journalDir;
    std::unique_ptr<kv::test::ChannelTestbed> m_bed;
    std::unique_ptr<kv::orders::BoardCounters> m_counters;
    std::unique_ptr<kv::orders::DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<kv::orders::DeliveryApplier> m_applier;
    std::unique_ptr<kv::orders::DeliveryLoads> m_loads;
    std::unique_ptr<LiveListHooks> m_hooks;
    kv::orders::PollTicker m_poll;
    QTimer m_pollTimer;

    QString journalPath() const { return m_journalDir.filePath(QStringLiteral("journal.jsonl")); }

    // Waits (the poll running) until the board's live load is on the wire, its reply held by the server:
    // the moment a request started beside the queue would be refused.
    bool liveLoadOnWire()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            // The outcome of a load read to its end by a blocking request reaches the queue from the event
            // loop: until then the queue still counts it as on the wire.
            QTest::qWait(1);
            const kv::RequestQueue *queue = kv::serverQueue();
            if (queue && queue->busy() && m_loads->liveInFlight() &&
                !queue->isWaiting(kv::orders::DeliveryLoads::kLiveKind))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        QVERIFY(m_journalDir.isValid());
    }

    void init()
    {
        kv::resetGlobals();
        kvts::TestServer::Options options;
        options.journalPath = journalPath();
        options.liveLoadHoldMs = 200;
        m_bed = std::make_unique<kv::test::ChannelTestbed>(options);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = QStringLiteral("B000001");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.DATA_STATUS = QStringLiteral("1");
        QVERIFY(m_bed->connectGlobal());
        m_bed->server.data().setValue(QStringLiteral("MONEY_BALANCE"), QStringLiteral("100000000"));
        m_bed->server.data().setValue(QStringLiteral("MONEY_TRANSFERABLE"), QStringLiteral("100000000"));

        m_counters = std::make_unique<kv::orders::BoardCounters>();
        m_live = std::make_unique<kv::orders::DeliveryOrderModel>(kv::orders::DeliveryOrderModel::Grid::Live,
                                                                  m_counters.get());
        m_comp = std::make_unique<kv::orders::DeliveryOrderModel>(kv::orders::DeliveryOrderModel::Grid::Completed,
                                                                  m_counters.get());
        m_applier = std::make_unique<kv::orders::DeliveryApplier>(m_live.get(), m_comp.get());
        m_loads = std::make_unique<kv::orders::DeliveryLoads>(m_applier.get());
        m_loads->timeoutMs = 5000;
        m_hooks = std::make_unique<LiveListHooks>(m_loads.get());
        m_poll.setHooks(m_hooks.get());
        gb_PollGate = true;
        // The board's one-second poll, faster: a live load every third tick.
        m_pollTimer.setInterval(20);
        connect(&m_pollTimer, &QTimer::timeout, this, [this] { m_poll.tick(); });
        m_pollTimer.start();
    }

    void cleanup()
    {
        m_pollTimer.stop();
        disconnect(&m_pollTimer, nullptr, this, nullptr);
        m_poll.setHooks(nullptr);
        m_hooks.reset();
        m_loads.reset();
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        m_counters.reset();
        m_bed.reset();
        kv::resetGlobals();
    }

    // Fifty rounds of a transfer, a withdrawal, a balance read and a statistics search, each started while
    // a held live load is on the wire: each goes out once, gets its reply, and nothing is refused as busy.
    void userRequestsGoOutWhileThePollHoldsTheWire()
    {
        BoxKeepingCalls calls;
        TUSER_INFO user = USER_INFO;
        user.ID = QStringLiteral("tester");
        MoneySendGuard guard;
        TransferInput transfer;
        transfer.amountText = QStringLiteral("1");
        transfer.pin = QStringLiteral("1234");
        transfer.memo = QStringLiteral("busy wire");
        transfer.transferable = 100000000;
        transfer.sourceType = transferSourceType(user);
        transfer.targetType = QStringLiteral("3");
        transfer.targetCode = QStringLiteral("S000001");
        WithdrawalInput withdrawal;
        withdrawal.amountText = QStringLiteral("1");
        withdrawal.pin = QStringLiteral("1234");
        withdrawal.withdrawableText = QStringLiteral("100,000,000");
        withdrawal.bank = QStringLiteral("1");
        withdrawal.account = QStringLiteral("1234567890123");
        withdrawal.owner = QStringLiteral("데모지사");
        const int statsTab = StatsWeek;
        const QString statsProc = statsProcedure(statsTab, true);
        StatsRange range;
        range.start = QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyyMMdd"));
        range.end = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        const QString statsParamText = statsParams(statsTab, user, StatsTarget{}, false, range, false);

        constexpr int rounds = 50;
        for (int i = 0; i < rounds; ++i) {
            const QString round = QStringLiteral("round %1: ").arg(i + 1);

            QVERIFY2(liveLoadOnWire(), qPrintable(round + QStringLiteral("no live load on the wire")));
            QCOMPARE(sendTransfer(calls, guard, transfer, user), SendOutcome::Sent);

            QVERIFY2(liveLoadOnWire(), qPrintable(round + QStringLiteral("no live load on the wire")));
            QCOMPARE(sendWithdrawal(calls, guard, withdrawal, user), SendOutcome::Sent);

            QVERIFY2(liveLoadOnWire(), qPrintable(round + QStringLiteral("no live load on the wire")));
            const std::optional<kv::session::MoneyAccount> account = kv::session::loadMoneyAccount(calls, user);
            QVERIFY2(account.has_value(), qPrintable(round + QStringLiteral("no balance")));

            QVERIFY2(liveLoadOnWire(), qPrintable(round + QStringLiteral("no live load on the wire")));
            const QList<QByteArray> pages =
                calls.pages(statsProc, QStringLiteral("ADM3"), statsParamText, QStringLiteral("10000"), 90000);
            StatsModel model{statsTab, QList<kv::GridColumn>(statsTags(statsTab).size())};
            QCOMPARE(readStatsPages(calls, statsProc, "grdWeekBndBand", pages, model), StatsRead::Complete);
            QVERIFY2(model.rowCount() > 0, qPrintable(round + QStringLiteral("an empty search")));
        }
        m_pollTimer.stop();

        // Each request went out once and was answered once; the poll kept loading meanwhile.
        QStringList errors;
        const QList<kvts::JournalEntry> journal = kvts::readJournal(journalPath(), &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QStringList procs{kTransferProc, kWithdrawProc, QStringLiteral("CS04_02_V02"), statsProc};
        for (const QString &proc : procs) {
            QCOMPARE(countOf(journal, QStringLiteral("req"), proc), rounds);
            QCOMPARE(countOf(journal, QStringLiteral("rep"), proc), rounds);
            QCOMPARE(countOf(journal, QStringLiteral("fault"), proc), 0);
        }
        // Every user request found a live load of its own on the wire.
        QVERIFY(countOf(journal, QStringLiteral("rep"), QStringLiteral("CS01_01_V07")) >= rounds * 4);
        QVERIFY(gb_Connected);
        // The boxes of a done transfer and withdrawal, none of an unknown outcome or a failed read.
        QCOMPARE(calls.boxes.size(), rounds * 3);
        QCOMPARE(calls.boxes.count(QStringLiteral("I:") + LAN_DONE), rounds);
        QCOMPARE(calls.boxes.count(QStringLiteral("I:") + LAN_SUCCESS), rounds);
        for (const QString &line : m_bed->logLines())
            QVERIFY2(!line.contains(QLatin1String("Not Send")), qPrintable(line));
    }
};

QTEST_MAIN(TstBusyWire)
#include "tst_busywire.moc"

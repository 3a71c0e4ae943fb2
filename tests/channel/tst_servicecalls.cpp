// The one channel adapter: kv::ChannelCalls<Interface> answers every shared call an interface takes (the
// box, the log, the plain request and the write, the paged request, the checked request, the clock) from the
// running program, and leaves the interface's own calls to the adapter. A write over the connection tells a
// request that never left from a lost reply; a reply text alone (the interface's default write) cannot.

#include "channel/reply.h"
#include "channel/servicecalls.h"
#include "channel_testbed.h"
#include "foundation/text/datetime.h"
#include "testenv.h"

#include <QTest>

#include <type_traits>

using kv::test::ChannelTestbed;

namespace {
const QString kProc = QStringLiteral("TS99_02_V01");
const QString kParams = QStringLiteral("a\u2502");

// An interface taking every shared call, with one call of its own.
class AllCalls : public kv::ServiceCalls,
                 public kv::RequestCalls,
                 public kv::PagedCalls,
                 public kv::CheckedCalls,
                 public kv::ClockCalls
{
public:
    virtual int ownCall() = 0;
};
class AllCallsAdapter : public kv::ChannelCalls<AllCalls>
{
public:
    int ownCall() override { return 7; }
};
// An interface with the log alone (a device's).
class LogOnly : public kv::LogCalls
{
};

// Every shared call is answered; the interface's own call stays the adapter's.
static_assert(!std::is_abstract_v<AllCallsAdapter>);
static_assert(std::is_abstract_v<kv::ChannelCalls<AllCalls>>);
static_assert(!std::is_abstract_v<kv::ChannelCalls<LogOnly>>);

// A test's fake: its request gives what the server answered, nothing when no reply came.
class ReplyFake : public AllCalls
{
public:
    int showMsg(const QString &, const QString &) override { return 1; }
    void log(const QString &) override {}
    QString call(const QString &, const QString &, const QString &, int) override { return reply; }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    kv::CheckedOutcome callChecked(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        return {};
    }
    QDateTime now() override { return {}; }
    int ownCall() override { return 0; }
    QString reply;
};
} // namespace

class TstServiceCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Over the connection: the request, the write, the paged request and the checked request reach the
    // server, each once, and come back as the server answered.
    void requestsOverTheConnection()
    {
        ChannelTestbed bed;
        bed.server.addProcedure(kProc, QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("1"), QString(), QStringLiteral("ok"));
        });
        QVERIFY(bed.connectGlobal());
        AllCallsAdapter calls;
        QVERIFY(!calls.call(kProc, QStringLiteral("ADM3"), kParams, 800).isEmpty());
        QCOMPARE(bed.server.requests(kProc).size(), 1);
        const kv::Outcome written = calls.write(kProc, QStringLiteral("ADM3"), kParams, 800);
        QVERIFY(written.done());
        QCOMPARE(bed.server.requests(kProc).size(), 2);
        const QList<QByteArray> pages =
            calls.pages(kProc, QStringLiteral("ADM3"), kParams, QStringLiteral("3000"), 800);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(kv::ServerReply::parse(pages.constFirst(), true).val(), QStringLiteral("ok"));
        QCOMPARE(bed.server.requests(kProc).size(), 3);
        const kv::CheckedOutcome checked =
            calls.callChecked(kProc, QStringLiteral("ADM3"), QStringLiteral("저장"), QString(), kParams);
        QVERIFY(checked.outcome.done());
        QCOMPARE(bed.server.requests(kProc).size(), 4);
        QCOMPARE(calls.ownCall(), 7);
    }

    // Without a connection nothing leaves: the adapter's write and checked request say "not sent", while
    // the interface's default write, reading an empty reply text, can only say unknown.
    void nothingLeavesWithoutAConnection()
    {
        ChannelTestbed bed;
        AllCallsAdapter calls;
        QVERIFY(calls.call(kProc, QStringLiteral("ADM3"), kParams, 300).isEmpty());
        const kv::Outcome written = calls.write(kProc, QStringLiteral("ADM3"), kParams, 300);
        QVERIFY(!written.sent);
        QVERIFY(!written.done());
        QVERIFY(calls.pages(kProc, QStringLiteral("ADM3"), kParams, QStringLiteral("3000"), 300).isEmpty());
        const kv::CheckedOutcome checked =
            calls.callChecked(kProc, QStringLiteral("ADM3"), QString(), QString(), kParams);
        QVERIFY(!checked.outcome.sent);
        QVERIFY(bed.server.requests(kProc).isEmpty());

        ReplyFake fake;
        const kv::Outcome lost = fake.write(kProc, QStringLiteral("ADM3"), kParams, 300);
        QVERIFY(lost.sent);
        QVERIFY(lost.unknown());
        fake.reply = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        QVERIFY(fake.write(kProc, QStringLiteral("ADM3"), kParams, 300).done());
    }

    // The clock is the wall clock.
    void clockIsTheWallClock()
    {
        AllCallsAdapter calls;
        const QDateTime before = kv::wallNow();
        const QDateTime now = calls.now();
        QVERIFY(now.isValid());
        QVERIFY(qAbs(before.secsTo(now)) <= 2);
    }
};

QTEST_GUILESS_MAIN(TstServiceCalls)
#include "tst_servicecalls.moc"

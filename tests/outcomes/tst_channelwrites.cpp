// The running program's service adapters send a user's write through the outcome path: a request that
// never left the console is "not sent" (nothing was done, the user may do it again), and only a request
// that was written and whose reply was then lost, cut, unreadable or late is unknown. One table over the
// adapters that used to read a reply text (and could not tell the two apart).

#include "../channel/channel_testbed.h"
#include "channel/outcome.h"
#include "dispatch/grouping/bundlegrouping.h"
#include "mainwindow/screens/peopleservices_main.h"
#include "msgboxanswerer.h"
#include "orders/actions/orderstatusactions.h"
#include "orders/alarm/alarmorder.h"
#include "rowconnection.h"
#include "session/login/login_calls.h"
#include "settlement/settlecalls.h"
#include "stores/storecalls.h"
#include "testenv.h"

#include <QTest>

#include <functional>

using kv::Outcome;
using kv::OutcomeKind;
using kv::test::ChannelTestbed;

namespace {

const QString kProc = QStringLiteral("TS99_02_V01");

// One adapter's write of kProc with one value; the time-out where the adapter takes one.
using Write = std::function<Outcome(int timeoutMs)>;

Outcome fromLogin(const kv::login::CheckedReply &r, bool sent)
{
    Outcome o;
    o.sent = sent;
    o.kind = r.ok() ? OutcomeKind::Done : r.unknown() ? OutcomeKind::Unknown : OutcomeKind::Refused;
    return o;
}

struct Adapter
{
    const char *name;
    bool takesTimeout; // false: the adapter's own time-out (30 s), too long for the time-out row
    Write write;
};

QList<Adapter> adapters()
{
    const QString params = QStringLiteral("a\u2502");
    return {
        {"stores", true,
         [params](int ms) { return kv::stores::ChannelStoreCalls().write(kProc, QStringLiteral("ADM1"), params, ms); }},
        {"stores, bulk rows", true,
         [](int ms) {
             return kv::stores::ChannelStoreCalls().writeRows(kProc, QStringLiteral("CMM1"),
                                                              QStringLiteral("a\u2502b\u2502"), QStringLiteral("1"),
                                                              QStringLiteral("2"), ms);
         }},
        {"board status", true,
         [params](int ms) {
             return kv::orders::ChannelStatusServices([](kv::orders::StatusTab) {})
                 .write(kProc, QStringLiteral("ADM1"), params, ms);
         }},
        {"alarm", true,
         [params](int ms) {
             return kv::orders::ChannelAlarmServices([](int) {}, [](const QString &) {})
                 .write(kProc, QStringLiteral("ADM1"), params, ms);
         }},
        {"grouping", true,
         [params](int ms) {
             return kv::dispatch::ChannelGroupingServices().write(kProc, kv::dispatch::kGroupCallType, params, ms);
         }},
        {"deductions, bulk rows", true,
         [](int ms) {
             return kv::PeopleMainServices().bulkWrite(kProc, QStringLiteral("a\u2502b\u2502c\u2502"), 1, 3, ms);
         }},
        {"settlement", true,
         [params](int ms) {
             return kv::settlement::SettleServerCalls().write(kProc, QStringLiteral("ADM1"), params, ms);
         }},
    };
}

} // namespace

Q_DECLARE_METATYPE(OutcomeKind)

class TstChannelWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void adapterWrites_data()
    {
        QTest::addColumn<int>("adapter");
        QTest::addColumn<QString>("how");
        QTest::addColumn<OutcomeKind>("kind");
        QTest::addColumn<bool>("sent");
        const QList<Adapter> all = adapters();
        for (int i = 0; i < all.size(); ++i) {
            const char *n = all.at(i).name;
            QTest::addRow("%s: not sent, connection down", n) << i << "down" << OutcomeKind::Refused << false;
            QTest::addRow("%s: not sent, connection busy", n) << i << "busy" << OutcomeKind::Refused << false;
            QTest::addRow("%s: applied, reply cut", n) << i << "cut" << OutcomeKind::Unknown << true;
            QTest::addRow("%s: applied, reply unreadable", n) << i << "garbage" << OutcomeKind::Unknown << true;
            if (all.at(i).takesTimeout)
                QTest::addRow("%s: no reply in time", n) << i << "silence" << OutcomeKind::Unknown << true;
            QTest::addRow("%s: answered by the forced end", n) << i << "forced end" << OutcomeKind::Unknown << true;
            QTest::addRow("%s: refused", n) << i << "refused" << OutcomeKind::Refused << true;
            QTest::addRow("%s: done", n) << i << "done" << OutcomeKind::Done << true;
        }
    }
    void adapterWrites()
    {
        QFETCH(int, adapter);
        QFETCH(QString, how);
        QFETCH(OutcomeKind, kind);
        QFETCH(bool, sent);
        const Adapter a = adapters().at(adapter);
        ChannelTestbed bed;
        kv::test::MsgBoxAnswerer boxes;
        kv::test::giveUpConnectingSoon();
        int applied = 0;
        kv::test::addCountingProcedure(bed.server, kProc, applied);
        QVERIFY(bed.connectGlobal());
        kv::test::RowConnection row(bed.server, how);
        if (how == QLatin1String("cut")) {
            bed.server.scriptFault(kProc, kvts::Fault::appliedThenHalf());
        } else if (how == QLatin1String("garbage")) {
            bed.server.scriptFault(kProc, kvts::Fault::appliedThenGarbage());
        } else if (how == QLatin1String("silence")) {
            bed.server.scriptFault(kProc, kvts::Fault::silence());
        } else if (how == QLatin1String("forced end")) {
            boxes.ok(); // the server's own message
            bed.server.scriptReply(kProc, kvts::Reply::forcedEnd(QStringLiteral("종료")));
        } else if (how == QLatin1String("refused")) {
            bed.server.scriptReply(kProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("거절합니다")));
        }
        const Outcome o = a.write(600);
        row.release();
        QCOMPARE(o.kind, kind);
        QCOMPARE(o.sent, sent);
        if (how != QLatin1String("down"))
            QCOMPARE(bed.server.requests(kProc).size(), sent ? 1 : 0);
        if (how == QLatin1String("cut") || how == QLatin1String("garbage") || how == QLatin1String("done"))
            QCOMPARE(applied, 1);
        // What the user is told: the server's text for a refusal, the unknown text only for a sent request
        // whose outcome is unknown, and for one never sent a text that does not say it may have been done.
        if (how == QLatin1String("refused"))
            QCOMPARE(o.userText(), QStringLiteral("거절합니다"));
        if (!sent) {
            QVERIFY(!o.userText().isEmpty());
            QVERIFY(o.userText() != kv::unknownOutcomeText());
        }
        if (kind == OutcomeKind::Unknown)
            QCOMPARE(o.userText(), kv::unknownOutcomeText());
        // The bulk rows keep their item and column counts.
        if (sent && QByteArray(a.name).contains("bulk")) {
            const kvts::Request r = bed.server.requests(kProc).value(0);
            QVERIFY(!r.fields.value(QStringLiteral("ITEM_CNT")).toString().isEmpty());
        }
    }

    // The login windows' checked request, on the persistent connection and, before there is one, on a
    // connection of its own: one that never left (the connection busy, or its own connection refused) is a
    // failure told with the network text, not an outcome nobody knows; one that left and whose reply was
    // cut is unknown.
    void loginCheckedRequest_data()
    {
        QTest::addColumn<bool>("oneOff");
        QTest::addColumn<QString>("how");
        QTest::addColumn<OutcomeKind>("kind");
        QTest::addColumn<QString>("boxKind");
        QTest::newRow("not sent, connection busy") << false << "busy" << OutcomeKind::Refused << "E";
        QTest::newRow("applied, reply cut") << false << "cut" << OutcomeKind::Unknown << "E";
        QTest::newRow("refused") << false << "refused" << OutcomeKind::Refused << "I";
        QTest::newRow("done") << false << "done" << OutcomeKind::Done << "";
        QTest::newRow("own connection: not sent, refused by the host") << true << "down" << OutcomeKind::Refused << "E";
        QTest::newRow("own connection: applied, reply cut") << true << "cut" << OutcomeKind::Unknown << "E";
        QTest::newRow("own connection: done") << true << "done" << OutcomeKind::Done << "";
    }
    void loginCheckedRequest()
    {
        QFETCH(bool, oneOff);
        QFETCH(QString, how);
        QFETCH(OutcomeKind, kind);
        QFETCH(QString, boxKind);
        ChannelTestbed bed;
        kv::test::MsgBoxAnswerer boxes;
        kv::test::giveUpConnectingSoon();
        int applied = 0;
        kv::test::addCountingProcedure(bed.server, kProc, applied);
        if (!oneOff)
            QVERIFY(bed.connectGlobal());
        QVERIFY(oneOff == !go_TcpClient);
        kv::test::RowConnection row(bed.server, how);
        if (how == QLatin1String("cut")) {
            bed.server.scriptFault(kProc, kvts::Fault::appliedThenHalf());
        } else if (how == QLatin1String("refused")) {
            bed.server.scriptReply(kProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("거절합니다")));
        }
        if (!boxKind.isEmpty())
            boxes.ok();
        const kv::login::CheckedReply r =
            kv::login::callChecked(kProc, QStringLiteral("ADM1"), QStringLiteral("a\u2502"));
        row.release();
        const bool sent = how != QLatin1String("busy") && how != QLatin1String("down");
        QCOMPARE(fromLogin(r, sent).kind, kind);
        if (how != QLatin1String("down"))
            QCOMPARE(bed.server.requests(kProc).size(), sent ? 1 : 0);
        if (how == QLatin1String("cut"))
            QCOMPARE(applied, 1);
        QCOMPARE(boxes.shownCount(), boxKind.isEmpty() ? 0 : 1);
        if (!boxKind.isEmpty()) {
            QCOMPARE(boxes.last().kind, boxKind);
            QCOMPARE(boxes.last().text == kv::unknownNotReadAgainText(), kind == OutcomeKind::Unknown);
        }
        // The call's own connection lends gb_Connected nothing once it is gone.
        if (oneOff)
            QVERIFY(!gb_Connected);
    }
};

QTEST_MAIN(TstChannelWrites)
#include "tst_channelwrites.moc"

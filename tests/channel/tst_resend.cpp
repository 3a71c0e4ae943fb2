// The confirmed resend of a rider assignment against the local test server: the checked call reports
// done only when the server accepted the resend, and the resend picks its procedure by order type.

#include "channel/resend.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "msgboxanswerer.h"
#include "procs_resend.h"
#include "testenv.h"

#include <QTest>

using kv::test::ChannelTestbed;
using kv::test::MsgBoxAnswerer;

namespace {
const QString kSep = QStringLiteral("\u2502");

// "order│user│kind│rider││flag│" as the board's assignment sends it.
QString assignParams(const QString &ordNo, const QString &flag)
{
    return ordNo + kSep + QStringLiteral("tester") + kSep + QStringLiteral("5") + kSep + QStringLiteral("W00001") +
           kSep + kSep + flag + kSep;
}
} // namespace

class TstResend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The real resend behind the checked call: the assignment is made only when the server accepted the
    // resend; a refusal or a lost reply is no success, and the call itself shows only the question.
    void checkedAssignment_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("dropResend");
        QTest::addColumn<int>("kind"); // 0 done, 1 refused, 2 unknown
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("assignments");
        QTest::newRow("confirmed and accepted")
            << "R0001" << false << 0 << QStringLiteral("배차되었습니다.\r\n배차 처리되었습니다.") << 1;
        QTest::newRow("confirmed but refused")
            << "R0002" << false << 1 << QStringLiteral("실패했습니다.\n") + kvts::resend::refuseText << 0;
        QTest::newRow("confirmed, resend lost") << "R0001" << true << 2 << kv::unknownOutcomeText() << 0;
    }
    void checkedAssignment()
    {
        QFETCH(QString, ordNo);
        QFETCH(bool, dropResend);
        QFETCH(int, kind);
        QFETCH(QString, told);
        QFETCH(int, assignments);
        ChannelTestbed bed;
        kv::resendOrdStatusHook = &proc_ResendOrdStatus;
        MsgBoxAnswerer boxes;
        boxes.yes();
        QVERIFY(bed.connectGlobal());
        if (dropResend) {
            // The question goes through; the confirmed request loses its connection.
            bed.server.addProcedure(QStringLiteral("CS01_18_V03"), QString(),
                                    [](const kvts::Request &req, kvts::Dataset &) {
                                        if (req.values.constLast() == QLatin1String("2"))
                                            return kvts::Reply().drop();
                                        return kvts::Reply::result(QStringLiteral("5"), kvts::resend::askText);
                                    });
        }
        const kv::CheckedOutcome got =
            func_ServerCallChecked(go_TcpClient, QStringLiteral("CS01_18_V03"), QStringLiteral("ADM1"), QString(),
                                   QString(), assignParams(ordNo, QStringLiteral("1")), 1);
        QVERIFY(got.resent);
        QCOMPARE(int(got.outcome.kind), kind);
        QCOMPARE(got.userText(), told);
        QCOMPARE(boxes.texts(), (QStringList{kvts::resend::askText}));
        QCOMPARE(bed.server.data().rows(kvts::resend::tAssignments).size(), assignments);
        const QList<kvts::Request> sent = bed.server.requests(QStringLiteral("CS01_18_V03"));
        QCOMPARE(sent.size(), 2);
        // The confirmation takes the place of the last value.
        QCOMPARE(sent.constLast().rawVal, assignParams(ordNo, QStringLiteral("2")));
    }

    // Declining the question sends nothing more and reports no success.
    void declinedQuestion()
    {
        ChannelTestbed bed;
        kv::resendOrdStatusHook = &proc_ResendOrdStatus;
        MsgBoxAnswerer boxes;
        boxes.no();
        QVERIFY(bed.connectGlobal());
        const kv::CheckedOutcome got =
            func_ServerCallChecked(go_TcpClient, QStringLiteral("CS01_18_V03"), QStringLiteral("ADM1"), QString(),
                                   QString(), assignParams(QStringLiteral("R0001"), QStringLiteral("1")), 1);
        QVERIFY(got.declined);
        QVERIFY(!got.done());
        QVERIFY(got.userText().isEmpty());
        QCOMPARE(bed.server.requests(QStringLiteral("CS01_18_V03")).size(), 1);
        QVERIFY(bed.server.data().rows(kvts::resend::tAssignments).isEmpty());
    }

    // A same-day order resends as "CS01_46_V01"; others as "CS01_18_V03".
    void procedureByOrderType_data()
    {
        QTest::addColumn<QString>("ordType");
        QTest::addColumn<QString>("proc");
        QTest::newRow("same-day") << "1009"
                                  << "CS01_46_V01";
        QTest::newRow("delivery") << "1001"
                                  << "CS01_18_V03";
        QTest::newRow("none") << ""
                              << "CS01_18_V03";
    }
    void procedureByOrderType()
    {
        QFETCH(QString, ordType);
        QFETCH(QString, proc);
        ChannelTestbed bed;
        MsgBoxAnswerer boxes; // the resend shows no box of its own
        QVERIFY(bed.connectGlobal());
        // A scripted order the server accepts at once (an order the server does not know is refused).
        bed.server.data().appendRow(kvts::resend::tRules, {QStringLiteral("A1"), QStringLiteral("ACCEPT")});
        const QString params = QStringLiteral("A1") + kSep + QStringLiteral("u") + kSep + QStringLiteral("W9") + kSep;
        const kv::Outcome r = proc_ResendOrdStatus(params, ordType);
        QVERIFY(r.done());
        QCOMPARE(bed.server.requests(proc).size(), 1);
        QCOMPARE(bed.server.lastRequest(proc).rawVal, params + QStringLiteral("2") + kSep);
        QCOMPARE(bed.server.lastRequest(proc).callType, QStringLiteral("ADM1"));
    }

    // A reply that is no result object is unknown, never a success; the resend shows no box of its own.
    void malformedReply()
    {
        ChannelTestbed bed;
        MsgBoxAnswerer boxes; // no answer queued: any box fails the test
        QVERIFY(bed.connectGlobal());
        bed.server.scriptReply(QStringLiteral("CS01_18_V03"), kvts::Reply::single(QStringLiteral("not json")));
        const kv::Outcome r = proc_ResendOrdStatus(QStringLiteral("A1") + kSep, QString());
        QVERIFY(r.unknown());
        QCOMPARE(boxes.shownCount(), 0);
    }
};

QTEST_MAIN(TstResend)
#include "tst_resend.moc"

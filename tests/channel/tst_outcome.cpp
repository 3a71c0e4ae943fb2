// A user request's outcome read from what the blocking path gives: done, refused with the server's
// text, or unknown for every kind of lost reply, including a request the server carried out before its
// reply was lost. Nothing is ever sent twice by the read.

#include "channel/outcome.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "msgboxanswerer.h"
#include "rowconnection.h"
#include "testenv.h"

#include <QTest>

using kv::Outcome;
using kv::OutcomeKind;
using kv::test::ChannelTestbed;

Q_DECLARE_METATYPE(kv::OutcomeKind)

class TstOutcome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void fromReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<OutcomeKind>("kind");
        QTest::addColumn<QString>("userText");

        const QString unknown = kv::unknownOutcomeText();
        QTest::newRow("done") << R"({"OUT_CODE":"1","OUT_MSG":""})" << OutcomeKind::Done << "저장";
        QTest::newRow("done, numeric code") << R"({"OUT_CODE":1})" << OutcomeKind::Done << "저장";
        QTest::newRow("refused with text") << R"({"OUT_CODE":"0","OUT_MSG":"이미 배차된 주문입니다."})"
                                           << OutcomeKind::Refused << "이미 배차된 주문입니다.";
        QTest::newRow("refused, blank text")
            << R"({"OUT_CODE":"-1","OUT_MSG":" "})" << OutcomeKind::Refused << "저장하지 못했습니다. (-1)";
        QTest::newRow("no reply") << QString() << OutcomeKind::Unknown << unknown;
        QTest::newRow("not json") << "garbage" << OutcomeKind::Unknown << unknown;
        QTest::newRow("an array") << "[1,2]" << OutcomeKind::Unknown << unknown;
        QTest::newRow("no code") << R"({"OUT_MSG":"x"})" << OutcomeKind::Unknown << unknown;
        QTest::newRow("blank code") << R"({"OUT_CODE":"","OUT_MSG":"x"})" << OutcomeKind::Unknown << unknown;
        QTest::newRow("channel 999") << R"({"OUT_CODE":"999","OUT_MSG":"네트워크"})" << OutcomeKind::Unknown << unknown;
    }
    void fromReply()
    {
        QFETCH(QString, reply);
        QFETCH(OutcomeKind, kind);
        QFETCH(QString, userText);
        const Outcome o = Outcome::fromReply(reply);
        QCOMPARE(o.kind, kind);
        QCOMPARE(o.userText(QStringLiteral("저장"), QStringLiteral("저장하지 못했습니다.")), userText);
        // A raw "999│" or code never reaches the user's text.
        QVERIFY(!o.userText().contains(QStringLiteral("999")));
        QVERIFY(!o.logLine(QStringLiteral("P")).isEmpty());
        // A board's re-read is queued and may still run while the box is up: the text never says it is over.
        if (o.unknown())
            QVERIFY2(!o.userText().contains(QStringLiteral("읽었습니다")), qPrintable(o.userText()));
    }

    // Against the server: a request it carried out and whose reply was then lost is unknown, and the
    // server saw it once; a refusal carries the server's text; a healthy reply is done.
    void overTheWire_data()
    {
        QTest::addColumn<int>("fault"); // -1: none; -2: a refusal
        QTest::addColumn<OutcomeKind>("kind");
        QTest::newRow("done") << -1 << OutcomeKind::Done;
        QTest::newRow("refused") << -2 << OutcomeKind::Refused;
        QTest::newRow("applied, dropped") << int(kvts::Fault::AppliedThenDrop) << OutcomeKind::Unknown;
        QTest::newRow("applied, unreadable") << int(kvts::Fault::AppliedThenGarbage) << OutcomeKind::Unknown;
        QTest::newRow("applied, half a frame") << int(kvts::Fault::AppliedThenHalf) << OutcomeKind::Unknown;
        QTest::newRow("no reply in time") << int(kvts::Fault::Silence) << OutcomeKind::Unknown;
    }
    void overTheWire()
    {
        QFETCH(int, fault);
        QFETCH(OutcomeKind, kind);
        ChannelTestbed bed;
        int applied = 0;
        bed.server.addProcedure(QStringLiteral("TS99_01_V01"), QString(),
                                [&applied](const kvts::Request &, kvts::Dataset &) {
                                    ++applied;
                                    return kvts::Reply::result(QStringLiteral("1"), QString());
                                });
        QVERIFY(bed.connectGlobal());
        if (fault == -2)
            bed.server.scriptReply(QStringLiteral("TS99_01_V01"),
                                   kvts::Reply::result(QStringLiteral("0"), QStringLiteral("거절합니다")));
        else if (fault >= 0)
            bed.server.scriptFault(QStringLiteral("TS99_01_V01"), kvts::Fault{kvts::Fault::Kind(fault), 0, 0});

        const Outcome o = kv::callForOutcome(go_TcpClient, QStringLiteral("TS99_01_V01"), QStringLiteral("ADM3"),
                                             QStringLiteral("a\u2502"), 800);
        QCOMPARE(o.kind, kind);
        QVERIFY(o.sent);
        QCOMPARE(bed.server.requests(QStringLiteral("TS99_01_V01")).size(), 1);
        if (kind == OutcomeKind::Refused)
            QCOMPARE(o.userText(), QStringLiteral("거절합니다"));
        // The faults that carry the request out changed the server's state once; the silent one ran nothing.
        if (fault == int(kvts::Fault::AppliedThenDrop) || fault == int(kvts::Fault::AppliedThenGarbage) ||
            fault == int(kvts::Fault::AppliedThenHalf) || fault == -1)
            QCOMPARE(applied, 1);
    }

    // A request that never left is not sent (refused with `sent` false: nothing was done), and one that
    // was written is read from what came back, also when that is the server's forced end: unknown.
    void sentOrNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("requests");
        QTest::newRow("no connection object") << "no client" << false << 0;
        QTest::newRow("connection down, server gone") << "down" << false << 0;
        QTest::newRow("connection carries another request") << "busy" << false << 0;
        QTest::newRow("answered by the forced end") << "forced end" << true << 1;
        QTest::newRow("written, server gone meanwhile") << "gone" << true << 0;
    }
    void sentOrNot()
    {
        QFETCH(QString, how);
        QFETCH(bool, sent);
        QFETCH(int, requests);
        ChannelTestbed bed;
        kv::test::MsgBoxAnswerer boxes;
        kv::test::giveUpConnectingSoon();
        if (how != QLatin1String("no client"))
            QVERIFY(bed.connectGlobal());
        kv::test::RowConnection row(bed.server, how);
        if (how == QLatin1String("forced end")) {
            boxes.ok(); // the server's message
            bed.server.scriptReply(QStringLiteral("TS99_01_V01"), kvts::Reply::forcedEnd(QStringLiteral("종료")));
        }
        const Outcome o = kv::callForOutcome(go_TcpClient, QStringLiteral("TS99_01_V01"), QStringLiteral("ADM3"),
                                             QStringLiteral("a\u2502"), 500);
        row.release();
        QCOMPARE(o.sent, sent);
        if (sent) {
            QVERIFY(o.unknown());
            QCOMPARE(o.userText(), kv::unknownOutcomeText());
        } else {
            QVERIFY(o.refused());
            QVERIFY(!o.userText().isEmpty());
            QVERIFY(o.userText() != kv::unknownOutcomeText());
        }
        if (how != QLatin1String("down") && how != QLatin1String("gone"))
            QCOMPARE(bed.server.requests(QStringLiteral("TS99_01_V01")).size(), requests);
    }
};

QTEST_MAIN(TstOutcome)
#include "tst_outcome.moc"

// Procedure calls against the local test server: the whole exchange, pages, forced ends, transport
// faults with their reconnect, the request flag, escaping both ways and the checked call.

#include "channel/aes.h"
#include "channel/channel_error.h"
#include "channel/endpoint_finder.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "channel/resend.h"
#include "channel/servercall.h"
#include "channel_testbed.h"
#include "msgboxanswerer.h"
#include "testenv.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using kv::test::ChannelTestbed;
using kv::test::MsgBoxAnswerer;

namespace {
// Each value in a parameter string is ended by this character, not merely separated by it: "a" +
// kSep + kSep reaches the server as the two values "a" and "", and kSep alone is one empty value.
const QString kSep = QStringLiteral("\u2502");

// What the first request of a checkedCall row meets. The test data carries it as an int, because
// the columns there are declared as plain int; the cast back happens in the test body.
enum class Answer
{
    Reply,   // the reply code and text
    Drop,    // the connection closes before a reply
    Cut,     // half of the reply, then the connection closes
    Garbage, // a frame that is no reply
    NoCode,  // a reply without OUT_CODE
    NotSent, // no connection: the request never leaves
};
// How the server answers the confirmed assignment that follows an accepted question. None doubles
// as the expectation that no resend happens, since the test compares c.resent with resend != None.
enum class Resend
{
    None,
    Done,
    Refused,
    Lost,
};
// The outcome a checkedCall row expects. Refused and NotSent both satisfy refused() and differ
// only in outcome.sent, while Declined is none of done, refused and unknown.
enum class Kind
{
    Done,
    Refused,
    Unknown,
    Declined,
    NotSent,
};

// One successful page. The value is stored twice, once as the result's value and once in the first
// column of OUT_ROW1, so a long value lengthens the payload by double; requestLogsStayBounded
// counts on that.
QJsonObject page(const QString &val)
{
    QJsonObject o = kvts::result(QStringLiteral("1"), QString(), val);
    o.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({{val, QStringLiteral("x")}}));
    return o;
}
} // namespace

// Qt Test runs the private slots in order and calls a test once for each row of its "_data" slot.
// The class has no fields: what the slots share are the client's globals (go_TcpClient,
// gb_Connected, gb_SendFree, gi_IdleSendCount), so a test sets the ones it depends on before the
// call and builds its own ChannelTestbed.
class TstServerCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Finder -> connect -> key exchange -> single and paged requests -> forced end, as the log tells it.
    void wholeExchange()
    {
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        // Wrong values on purpose: the two comparisons after the finder call can then hold only if
        // that call wrote both globals.
        gs_ServerHost = QStringLiteral("unset");
        gi_ServerPort = 1;
        proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
        QCOMPARE(gs_ServerHost, bed.server.host());
        QCOMPARE(gi_ServerPort, int(bed.server.port()));
        const kvts::HttpRequest finder = bed.server.httpRequests().constLast();
        QCOMPARE(finder.query.queryItemValue(QStringLiteral("p")), QStringLiteral("KVA,TT,1301"));

        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(func_ConnectServer(go_TcpClient, gs_ServerHost, gi_ServerPort, 3000));
        QVERIFY(gb_Connected);
        // The newest key the server holds equals the client's own, so the key exchange has
        // finished by the time func_ConnectServer returns true.
        QCOMPARE(bed.server.sessionKeys().constLast(), kv::sessionKey());

        bed.server.scriptReply(QStringLiteral("CS01_11_V03"), kvts::Reply::result("1", "ok", "4711"));
        QString single;
        // A non-zero start makes the reset visible: a request that gets its reply sets the counter
        // back to 0, whereas a failed one leaves it alone (transportFaultsReconnect keeps its 7).
        gi_IdleSendCount = 42;
        // The two empty arguments after the parameters are the item and column counts. Left empty
        // they add no members to the request, which is why the member list checked below ends with
        // INFO.
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"),
                        QStringLiteral("a") + kSep + kSep, QString(), QString(), 30000, single);
        QCOMPARE(kv::ServerReply::parse(single).val(), QStringLiteral("4711"));
        QCOMPARE(gi_IdleSendCount, 0);
        QVERIFY(gb_SendFree);
        const kvts::Request req = bed.server.lastRequest(QStringLiteral("CS01_11_V03"));
        QCOMPARE(req.callType, QStringLiteral("ADM1"));
        QCOMPARE(req.values, (QStringList{"a", ""}));
        // The order of the members is checked as well as their values, so adding or moving a
        // member in the request builder fails here even if each field still reads correctly.
        QCOMPARE(req.memberOrder,
                 (QStringList{"LANGUAGE", "VAL", "CALLTYPE", "REQNUM", "CALLSEQ", "DEVICE", "PAGECOUNT", "INFO"}));
        // A single request takes no page count from its caller and sends 100; the paged call
        // further down sends the 3000 it was given.
        QCOMPARE(req.field("PAGECOUNT"), QStringLiteral("100"));
        QCOMPARE(req.field("DEVICE"), QStringLiteral("KVA"));
        QCOMPARE(req.field("LANGUAGE"), QStringLiteral("0001"));
        QCOMPARE(req.field("INFO"), QStringLiteral("tester│[A]1234-ABCD│1.3.01│"));

        bed.server.scriptReply(QStringLiteral("CS01_01_V07"), kvts::Reply::pages({page("p1"), page("p2"), page("p3")}));
        const QStringList pages = func_ServerCallRows(go_TcpClient, QStringLiteral("CS01_01_V07"),
                                                      QStringLiteral("SWK2"), kSep, QStringLiteral("3000"), 30000);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(kv::ServerReply::parse(pages.at(2)).val(), QStringLiteral("p3"));
        const kvts::Request paged = bed.server.lastRequest(QStringLiteral("CS01_01_V07"));
        QCOMPARE(paged.field("PAGECOUNT"), QStringLiteral("3000"));
        // Paging alone does not bring RETTYPE into a request: the paged CS00_01_V01 call in
        // pagesReachEachHelper is checked to go without it.
        QCOMPARE(paged.field("RETTYPE"), QStringLiteral("1"));

        // The answer has to be queued before the call, because the box opens inside
        // proc_ServerCall and that call cannot return until the box is answered.
        boxes.ok();
        bed.server.scriptReply(QStringLiteral("MG00_01_V01"), kvts::Reply::forcedEnd(QStringLiteral("중복 로그인")));
        // A forced end leaves the caller's string as it was. That differs from a transport fault,
        // which empties it, so the start value must be something other than an empty string to
        // tell the two apart.
        QString ended = QStringLiteral("untouched");
        proc_ServerCall(go_TcpClient, QStringLiteral("MG00_01_V01"), QStringLiteral("MSG1"), kSep, QString(), QString(),
                        30000, ended);
        QCOMPARE(ended, QStringLiteral("untouched"));
        QCOMPARE(bed.closeRequests, 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        // The box is the server's own message followed by a fixed closing sentence on a new line.
        QCOMPARE(boxes.last().text, QStringLiteral("중복 로그인\r\n프로그램을 종료합니다."));

        const QStringList log = bed.logLines();
        // The suffix of a send line tells the helper: S1 for a single request, S2 for a paged one.
        // Other log lines may stand between these, as only their relative order is checked.
        const QStringList expected = {QStringLiteral("Server Check Success,1"), QStringLiteral("Connect Success"),
                                      QStringLiteral("CS01_11_V03 Send S1"), QStringLiteral("CS01_01_V07 Send S2"),
                                      QStringLiteral("MG00_01_V01 Send S1")};
        // Starting at -1 makes the first search begin at index 0. A missing line gives found = -1,
        // which is never greater than at, so one comparison catches both a missing line and one
        // that stands too early.
        qsizetype at = -1;
        for (const QString &line : expected) {
            const qsizetype found = log.indexOf(line, at + 1);
            QVERIFY2(found > at, qPrintable(line + QStringLiteral(" missing or out of order in:\n") + log.join('\n')));
            at = found;
        }
    }

    // Kinds "2", "2", "1": a single request keeps the first payload, a paged one all three.
    void pagesReachEachHelper()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        const kvts::Reply reply = kvts::Reply::pages({page("first"), page("second"), page("last")});
        // The count of 2 makes the same three-page reply answer both calls below, so the two
        // helpers are compared on identical input.
        bed.server.scriptReply(QStringLiteral("CS00_01_V01"), reply, 2);
        QString single;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("CMM8"), kSep, QString(), QString(),
                        30000, single);
        // Although only the first payload is kept, the other two frames still have to be read off
        // the socket; otherwise the paged call after this one would begin with leftovers.
        QCOMPARE(kv::ServerReply::parse(single).val(), QStringLiteral("first"));
        const QStringList pages = func_ServerCallRows(go_TcpClient, QStringLiteral("CS00_01_V01"),
                                                      QStringLiteral("CMM8"), kSep, QStringLiteral("2000"), 30000);
        QCOMPARE(pages.size(), 3);
        // This looks at the latest CS00_01_V01 request, which is the paged one.
        QVERIFY(!bed.server.lastRequest(QStringLiteral("CS00_01_V01")).has(QStringLiteral("RETTYPE")));
        // The connection is still in step: the next request gets its own reply.
        QString next;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("CMM8"), kSep, QString(), QString(),
                        30000, next);
        QCOMPARE(kv::ServerReply::parse(next).code(), QStringLiteral("1"));
    }

    // The login procedure reads a forced-end frame as an ordinary one in a single request only.
    void forcedEndAndTheLoginProcedure()
    {
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        // An ordinary refusal payload with code "9". The same object is sent in a frame of kind
        // "3" in both halves of the test, so only the way of calling decides whether it is a
        // result or a forced end.
        QJsonObject refusal = kvts::result(QStringLiteral("9"), QStringLiteral("stop"));
        kvts::Reply reply;
        // The kind "3" frame comes first and a kind "1" frame ends the reply. The single request
        // keeps the first payload, so code "9" rather than "1" shows that the forced-end frame was
        // read as an ordinary result.
        reply.frame(QStringLiteral("3"), refusal).frame(QStringLiteral("1"), kvts::result("1"));
        bed.server.scriptReply(kLoginProc, reply);
        QString result;
        // No connectGlobal has run at this point: proc_ServerCallOnce makes a connection of its
        // own for this one request and closes it afterwards.
        proc_ServerCallOnce(kLoginProc, QStringLiteral("SLG1"), QStringLiteral("id│pw│"), 0, result);
        QCOMPARE(kv::ServerReply::parse(result).code(), QStringLiteral("9"));
        QCOMPARE(bed.closeRequests, 0);
        QCOMPARE(boxes.shownCount(), 0);
        // The server notices the close some time after the client has made it, so the count is
        // polled instead of compared once.
        QTRY_COMPARE(bed.server.openConnections(), 0);

        QVERIFY(bed.connectGlobal());
        boxes.ok();
        // In a paged request the login procedure has no special treatment: the page before the
        // kind "3" frame is still handed to the caller, and the frame itself asks for the program
        // to close.
        bed.server.scriptReply(
            kLoginProc,
            kvts::Reply().frame(QStringLiteral("2"), kvts::result("1")).frame(QStringLiteral("3"), refusal));
        const QStringList pages =
            func_ServerCallRows(go_TcpClient, kLoginProc, QStringLiteral("SLG1"), kSep, QStringLiteral("3000"), 30000);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(bed.closeRequests, 1);
    }

    // A broken reply empties the result, drops and re-opens the connection (finder, connect, keys), and
    // the next request works again.
    void transportFaultsReconnect_data()
    {
        // The paged column does two jobs: it picks the helper under test and, for BadLength, which
        // of the two bad lengths is announced.
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("paged");
        QTest::newRow("dropped mid-reply, single") << int(kvts::Fault::DropMidReply) << false;
        QTest::newRow("dropped mid-reply, paged") << int(kvts::Fault::DropMidReply) << true;
        QTest::newRow("dropped before reply") << int(kvts::Fault::DropBeforeReply) << false;
        QTest::newRow("garbage frame") << int(kvts::Fault::GarbageFrame) << false;
        QTest::newRow("frame under another key") << int(kvts::Fault::WrongKeyFrame) << true;
        QTest::newRow("silence until the read time-out") << int(kvts::Fault::Silence) << false;
        QTest::newRow("length below 12") << int(kvts::Fault::BadLength) << false;
        QTest::newRow("length above 64 MiB") << int(kvts::Fault::BadLength) << true;
    }
    void transportFaultsReconnect()
    {
        QFETCH(int, fault);
        QFETCH(bool, paged);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        // Taken after the first connection, so the later "greater than" check can be met only by a
        // connection that the call under test opened.
        const int accepted = bed.server.acceptedConnections();
        // The last member is the length announced in a BadLength frame: 5 is below the minimum of
        // 12, and 0x7FFFFFFF (2147483647) is above 64 MiB (67108864). Rows with other faults get a
        // value too, but it matters only for BadLength.
        kvts::Fault f{kvts::Fault::Kind(fault), 0, paged ? 0x7FFFFFFFu : 5u};
        bed.server.addProcedure(QStringLiteral("CS02_01_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::pages({page("a"), page("b")});
        });
        bed.server.scriptFault(QStringLiteral("CS02_01_V01"), f);
        // The counter must come out unchanged: neither the failed request nor the reconnect after
        // it counts as a completed send.
        gi_IdleSendCount = 7;
        // Only silence waits for the time-out; every other fault answers at once, and a short time-out would
        // turn a slow machine's late answer into a time-out, which logs another line.
        const int timeoutMs = f.kind == kvts::Fault::Silence ? 500 : 10000;
        if (paged) {
            const QStringList pages =
                func_ServerCallRows(go_TcpClient, QStringLiteral("CS02_01_V01"), QStringLiteral("ADM10"), kSep,
                                    QStringLiteral("3000"), timeoutMs);
            // The reply has two pages, so a reply that breaks off can leave at most one complete
            // page. Whether that page was already taken depends on the fault, hence an upper limit
            // and not an exact count.
            QVERIFY(pages.size() <= 1);
            // The paged helper logs the failed request as its JSON text, which starts with the
            // LANGUAGE member, and marks the line with 2; the single helper marks its line with 1.
            QVERIFY(bed.loggedStarting(QStringLiteral("CS02_01_V01 Send Except 2 {\"LANGUAGE\"")));
        } else {
            QString result = QStringLiteral("stale");
            proc_ServerCall(go_TcpClient, QStringLiteral("CS02_01_V01"), QStringLiteral("ADM1"), kSep, QString(),
                            QString(), timeoutMs, result);
            // The caller's old text is cleared, so a caller that reuses a string cannot take the
            // previous reply for this one.
            QCOMPARE(result, QString());
            QVERIFY(bed.loggedStarting(QStringLiteral("CS02_01_V01 Send Except 1 ")));
        }
        QCOMPARE(gi_IdleSendCount, 7);
        // The flag is released on the failure path too. If it stayed held, the following request
        // would first have to sit out the whole flag wait.
        QVERIFY(gb_SendFree);
        // True again as soon as the call returns: the reconnect happens inside the failed call,
        // and no later request is needed to start it.
        QVERIFY(gb_Connected);
        QVERIFY(bed.loggedStarting(QStringLiteral("Socket Error : ")));
        QVERIFY(bed.logged(QStringLiteral("Server Check Success,1")));
        QVERIFY(bed.server.acceptedConnections() > accepted);

        QString after;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS02_02_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, after);
        QCOMPARE(kv::ServerReply::parse(after).code(), QStringLiteral("1"));
    }

    // The counterpart of the Silence row: an answer 200 ms late, with 3000 ms allowed, is an
    // ordinary reply and must not be treated as a broken connection.
    void delayWithinTheTimeoutIsFine()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        bed.server.addProcedure(QStringLiteral("CS02_01_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("1"));
        });
        bed.server.scriptFault(QStringLiteral("CS02_01_V01"), kvts::Fault::delay(200));
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS02_01_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, result);
        QCOMPARE(kv::ServerReply::parse(result).code(), QStringLiteral("1"));
    }

    // Parameters travel with the server's substitutions; a reply value with "&quot;" reaches the caller
    // as a quote and the reply stays parseable.
    void escapingBothWays()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        // Holds the characters that JSON text cannot carry unescaped: a quote, a backslash, a tab
        // and a line break. The Korean text around them shows that the neighbouring characters
        // survive.
        const QString memo = QStringLiteral("문 \"앞\"\\뒤\t줄\r\n끝");
        // The message has a backslash directly before a quote. Put into JSON text unescaped, the
        // pair would read as an escaped quote and the string would run on past its end, so this is
        // the hardest case for keeping the reply parseable.
        bed.server.scriptReply(QStringLiteral("CS01_04_V01"),
                               kvts::Reply::result("1", kvts::serverEscape(QStringLiteral("그가 \"네\\\" 했다"))));
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_04_V01"), QStringLiteral("ADM1"), memo + kSep, QString(),
                        QString(), 3000, result);
        const kvts::Request req = bed.server.lastRequest(QStringLiteral("CS01_04_V01"));
        // The raw value shows what is sent: the quote becomes "&quot;" and the backslash "&#92;".
        // The next check reads the decoded values and expects the original memo back, so the
        // substitution loses nothing.
        QVERIFY(req.rawVal.contains(QStringLiteral("&quot;앞&quot;&#92;뒤")));
        QCOMPARE(req.values, QStringList{memo});
        const kv::ServerReply r = kv::ServerReply::parse(result);
        QVERIFY2(r.isValid(), qPrintable(result));
        QCOMPARE(r.msg(), QStringLiteral("그가 \"네\\\" 했다"));
    }

    void itemAndColumnCounts()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        QString result;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS05_09_V01"), QStringLiteral("CMM1"), QStringLiteral("a│b│c│d│"),
                        QStringLiteral("2"), QStringLiteral("2"), 3000, result);
        const kvts::Request req = bed.server.lastRequest(QStringLiteral("CS05_09_V01"));
        QCOMPARE(req.field("ITEM_CNT"), QStringLiteral("2"));
        QCOMPARE(req.field("COL_CNT"), QStringLiteral("2"));
        // Index 7 is INFO, after the seven members LANGUAGE to PAGECOUNT. The two counts are
        // appended behind it when given, which leaves the order of the members before them as in a
        // request without counts.
        QCOMPARE(req.memberOrder.mid(7), (QStringList{"INFO", "ITEM_CNT", "COL_CNT"}));
    }

    // The flag is held: after the wait a request proceeds, unless its connection still waits for a reply.
    void requestFlag_data()
    {
        QTest::addColumn<bool>("connectionBusy");
        QTest::newRow("flag held, connection free: proceeds") << false;
        QTest::newRow("flag held, reply outstanding: not sent") << true;
    }
    void requestFlag()
    {
        QFETCH(bool, connectionBusy);
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        bed.server.addProcedure(QStringLiteral("CS03_01_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("1"));
        });
        // Plays a request that holds the flag and does not give it back during the wait.
        gb_SendFree = false;
        // The second half of the condition: the flag alone is only waited for, while an
        // outstanding reply on the same connection stops the request, because its answer could not
        // be told from the one still due.
        go_TcpClient->setRequestPending(connectionBusy);
        QString result = QStringLiteral("stale");
        QElapsedTimer timer;
        timer.start();
        proc_ServerCall(go_TcpClient, QStringLiteral("CS03_01_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, result);
        // 30 polls of 10 ms make 300 ms; the limit of 250 leaves room for timer inaccuracy and
        // still proves that the wait took place.
        QVERIFY(timer.elapsed() >= 250); // the configured 30 polls of 10 ms
        // The test set this mark, and no reply will ever clear it. It is taken back before the
        // comparisons below, since each of those leaves the function when it fails.
        go_TcpClient->setRequestPending(false);
        if (connectionBusy) {
            // A request given up as busy empties the result, unlike one given up because the
            // connection is down, which leaves the caller's text (downAndUnreachable).
            QCOMPARE(result, QString());
            QCOMPARE(bed.server.requests(QStringLiteral("CS03_01_V01")).size(), 0);
            QVERIFY(bed.logged(QStringLiteral("CS03_01_V01 Busy Not Send 1")));
            QVERIFY(!gb_SendFree); // still the other request's
        } else {
            QCOMPARE(kv::ServerReply::parse(result).code(), QStringLiteral("1"));
            // The request that went ahead releases the flag when it ends, although it was not the
            // one that had taken it.
            QVERIFY(gb_SendFree);
        }
    }

    // With the connection down and the server gone, a call returns without sending or waiting for the flag.
    void downAndUnreachable()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        // Only the global is cleared. The client then tries to reconnect before sending, and that
        // attempt is what the test makes fail.
        gb_Connected = false;
        gb_SendFree = false; // would cost the flag wait if the request got that far
        // The finder still answers, but with port 1 on the local machine, where nothing is
        // expected to listen. The reconnect therefore gets an address and then fails to connect.
        bed.server.setFinderAnswer(QByteArrayLiteral("127.0.0.1,1"));
        QString result = QStringLiteral("caller's");
        QElapsedTimer timer;
        timer.start();
        proc_ServerCall(go_TcpClient, QStringLiteral("CS03_02_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, result);
        // Nothing was sent, so the caller's string is not touched. Code that calls this must not
        // take a non-empty string as proof of a reply.
        QCOMPARE(result, QStringLiteral("caller's"));
        QVERIFY(!gb_Connected);
        QVERIFY(bed.logged(QStringLiteral("CS03_02_V01 DisConnect Not Send 1")));
        QVERIFY(bed.logged(QStringLiteral("Socket DisConnect Succ : CS03_02_V01")));
        QCOMPARE(bed.server.requests(QStringLiteral("CS03_02_V01")).size(), 0);
        const QStringList pages = func_ServerCallRows(go_TcpClient, QStringLiteral("CS03_02_V01"),
                                                      QStringLiteral("ADM1"), kSep, QStringLiteral("10"), 3000);
        QVERIFY(pages.isEmpty());
        QVERIFY(bed.logged(QStringLiteral("CS03_02_V01 DisConnect Not Send 2")));
        // The flag is a global that outlives this test; left at false, it would make a later
        // request wait.
        gb_SendFree = true;
    }

    void heartbeat()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        // Set high enough for proc_Heartbeat to send. The counter at 0 afterwards shows that the
        // heartbeat is itself a completed request and starts the idle count anew.
        gi_IdleSendCount = 61;
        proc_Heartbeat();
        const kvts::Request req = bed.server.lastRequest(QStringLiteral("999"));
        QCOMPARE(req.callType, QStringLiteral("DUM"));
        QCOMPARE(req.rawVal, kSep);
        QCOMPARE(gi_IdleSendCount, 0);
    }

    // The checked call's outcome, from every reply it can meet, and the one box the caller shows for it
    // (CheckedOutcome::userText in its box kind): the call itself shows none, only the question of the
    // assignment the server asks to confirm ("5" to "CS01_18_V03"), whose resend's outcome is the result.
    void checkedCall_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("okMsg");
        QTest::addColumn<QString>("failMsg");
        // 1 accepts the question and 2 declines it, as the row names at the end of the table show.
        QTest::addColumn<int>("question"); // the answer to the server's question; 0: none asked
        QTest::addColumn<int>("resend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("told"); // the one box the caller shows; empty: none
        QTest::addColumn<QString>("toldKind");
        QTest::addColumn<int>("requests");
        const QString unknown = kv::unknownOutcomeText();
        const QString ask = QStringLiteral("다른 배송원이 있습니다. 배정할까요?");
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        const int none = int(Resend::None);
        // When both texts exist, the caller's ok text comes first and the server's text follows on
        // a new line, "저장\r\nserver says".
        row("done, ok text and server text") << "CS01_20_V01" << int(Answer::Reply) << "1"
                                             << "server says"
                                             << "저장"
                                             << "" << 0 << none << int(Kind::Done) << "저장\r\nserver says"
                                             << "I" << 1;
        // A message of blanks only counts as no message. With no ok text either, there is nothing
        // to tell and no box appears.
        row("done, no texts") << "CS01_20_V01" << int(Answer::Reply) << "1"
                              << "  "
                              << ""
                              << "" << 0 << none << int(Kind::Done) << ""
                              << "" << 1;
        row("done, server text only") << "CS01_20_V01" << int(Answer::Reply) << "1"
                                      << "처리됨"
                                      << ""
                                      << "" << 0 << none << int(Kind::Done) << "처리됨"
                                      << "I" << 1;
        // The fail text itself is not shown. Giving one changes the form of the message: the code
        // is put on a line above the server's text, "4\nno", while the next row, without a fail
        // text, shows just "no".
        row("refused, fail text given") << "CS01_20_V01" << int(Answer::Reply) << "4"
                                        << "no"
                                        << "저장"
                                        << "실패" << 0 << none << int(Kind::Refused) << "4\nno"
                                        << "E" << 1;
        row("refused, no fail text") << "CS01_20_V01" << int(Answer::Reply) << "4"
                                     << "no"
                                     << ""
                                     << "" << 0 << none << int(Kind::Refused) << "no"
                                     << "E" << 1;
        // With neither a server text nor a fail text the box would be empty, so a general sentence
        // with the code in brackets takes its place.
        row("refused without a text") << "CS01_20_V01" << int(Answer::Reply) << "4"
                                      << ""
                                      << ""
                                      << "" << 0 << none << int(Kind::Refused) << "실패했습니다. (4)"
                                      << "E" << 1;
        // Code "5" is a question only for CS01_18_V03. From another procedure it is a refusal like
        // any other, and no resend may follow.
        row("code 5 elsewhere is a refusal") << "CS01_20_V01" << int(Answer::Reply) << "5"
                                             << "q"
                                             << ""
                                             << "" << 0 << none << int(Kind::Refused) << "q"
                                             << "E" << 1;
        // The request reached the server, which may have carried it out, so neither the ok text
        // nor the fail text would be true; the fixed unknown text is shown instead. The request
        // count of 1 also proves that it is not repeated.
        row("no reply") << "CS01_20_V01" << int(Answer::Drop) << ""
                        << ""
                        << "저장"
                        << "실패" << 0 << none << int(Kind::Unknown) << unknown << "E" << 1;
        row("cut reply") << "CS01_20_V01" << int(Answer::Cut) << ""
                         << ""
                         << "저장"
                         << "실패" << 0 << none << int(Kind::Unknown) << unknown << "E" << 1;
        row("garbage frame") << "CS01_20_V01" << int(Answer::Garbage) << ""
                             << ""
                             << "저장"
                             << "실패" << 0 << none << int(Kind::Unknown) << unknown << "E" << 1;
        row("missing OUT_CODE") << "CS01_20_V01" << int(Answer::NoCode) << ""
                                << ""
                                << "저장"
                                << "실패" << 0 << none << int(Kind::Unknown) << unknown << "E" << 1;
        // This is a definite failure and not an unknown one: the request count of 0 shows that
        // nothing arrived, so the user is told about the network and may simply try again.
        row("not sent") << "CS01_20_V01" << int(Answer::NotSent) << ""
                        << ""
                        << "저장"
                        << "실패" << 0 << none << int(Kind::NotSent) << LAN_NET_FAIL << "E" << 0;
        // Declining is the user's own decision, so no box follows it, and the server has seen only
        // the first request.
        row("question declined") << "CS01_18_V03" << int(Answer::Reply) << "5" << ask << ""
                                 << "" << 2 << none << int(Kind::Declined) << ""
                                 << "" << 1;
        // The caller gave no ok text, so the first line shown comes from the resend itself, and
        // the server's text is added on a new line as in the ordinary done case.
        row("question accepted, resend done")
            << "CS01_18_V03" << int(Answer::Reply) << "5" << ask << ""
            << "" << 1 << int(Resend::Done) << int(Kind::Done) << "배차되었습니다.\r\n배차 처리되었습니다."
            << "I" << 2;
        row("question accepted, resend refused")
            << "CS01_18_V03" << int(Answer::Reply) << "5" << ask << ""
            << "" << 1 << int(Resend::Refused) << int(Kind::Refused) << "실패했습니다.\n이미 배정됨"
            << "E" << 2;
        // A lost reply to the resend is just as uncertain as one to the first request. It must not
        // fall back to the first answer, which was a definite "5".
        row("question accepted, resend lost")
            << "CS01_18_V03" << int(Answer::Reply) << "5" << ask << ""
            << "" << 1 << int(Resend::Lost) << int(Kind::Unknown) << unknown << "E" << 2;
    }
    void checkedCall()
    {
        QFETCH(QString, proc);
        QFETCH(int, answer);
        QFETCH(QString, code);
        QFETCH(QString, msg);
        QFETCH(QString, okMsg);
        QFETCH(QString, failMsg);
        QFETCH(int, question);
        QFETCH(int, resend);
        QFETCH(int, kind);
        QFETCH(QString, told);
        QFETCH(QString, toldKind);
        QFETCH(int, requests);
        ChannelTestbed bed;
        MsgBoxAnswerer boxes;
        // The answers are queued in the order the boxes appear: the server's question first, then
        // the box the caller shows.
        if (question)
            boxes.answer(question);
        if (!told.isEmpty())
            boxes.ok();
        if (Answer(answer) != Answer::NotSent)
            QVERIFY(bed.connectGlobal());
        // Put in place before the call, because the rows with an accepted question need the resend
        // procedure to be reachable from the checked call.
        kv::resendOrdStatusHook = &proc_ResendOrdStatus;
        // The handler captures the fetched values by reference. They are declared before bed and
        // so are destroyed after it, which keeps the references valid for as long as the server
        // can call the handler; declare bed after them.
        bed.server.addProcedure(proc, QString(), [&](const kvts::Request &req, kvts::Dataset &) {
            // The confirmed assignment ends in "2".
            if (!req.values.isEmpty() && req.values.constLast() == QLatin1String("2")) {
                switch (Resend(resend)) {
                case Resend::Done:
                    return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("배차 처리되었습니다."));
                case Resend::Refused:
                    return kvts::Reply::result(QStringLiteral("3"), QStringLiteral("이미 배정됨"));
                case Resend::Lost:
                    return kvts::Reply().drop();
                // A row that expects no resend gets the ordinary answer here; the request count
                // and c.resent then show that a second request was made.
                case Resend::None:
                    break;
                }
            }
            return kvts::Reply::result(code, msg);
        });
        switch (Answer(answer)) {
        case Answer::Drop:
            bed.server.scriptFault(proc, kvts::Fault::dropBeforeReply());
            break;
        case Answer::Cut:
            bed.server.scriptFault(proc, kvts::Fault::dropMidReply());
            break;
        case Answer::Garbage:
            bed.server.scriptFault(proc, kvts::Fault::garbageFrame());
            break;
        case Answer::NoCode:
            // A well-formed object with a message but no OUT_CODE: it parses, so the outcome must
            // come from checking the code and not from a JSON error.
            bed.server.scriptReply(proc, kvts::Reply::single(QStringLiteral(R"({"OUT_MSG":"저장 안 됨"})")));
            break;
        case Answer::Reply:
        // Nothing to script: for Reply the handler above answers with the row's code and message,
        // and for NotSent no request arrives.
        case Answer::NotSent:
            break;
        }
        const QString params = QStringLiteral("o1│r2│1│");
        const kv::CheckedOutcome c =
            func_ServerCallChecked(go_TcpClient, proc, QStringLiteral("ADM1"), okMsg, failMsg, params, 1);

        // The call shows no box of its own: at most the server's question.
        QCOMPARE(boxes.shownCount(), question ? 1 : 0);
        switch (Kind(kind)) {
        case Kind::Done:
            QVERIFY(c.done());
            break;
        case Kind::Refused:
            QVERIFY(c.refused());
            QVERIFY(c.outcome.sent);
            break;
        case Kind::Unknown:
            QVERIFY(c.unknown());
            break;
        case Kind::Declined:
            QVERIFY(c.declined);
            QVERIFY(!c.done() && !c.refused() && !c.unknown());
            break;
        case Kind::NotSent:
            QVERIFY(c.refused());
            QVERIFY(!c.outcome.sent);
            break;
        }
        QCOMPARE(c.resent, resend != int(Resend::None));

        // The caller tells it once.
        const QString text = c.userText();
        // From here the test plays the caller. An empty text means that there is nothing to show,
        // so the box has to be skipped and not opened empty.
        QCOMPARE(text, told);
        if (!text.isEmpty())
            func_ShowMsg(text, c.boxKind());
        // For example, an accepted question whose resend is done gives 1 + 1 = 2 boxes, a declined
        // one 1 + 0 = 1, and a plain success without texts 0.
        QCOMPARE(boxes.shownCount(), (question ? 1 : 0) + (told.isEmpty() ? 0 : 1));
        if (!told.isEmpty()) {
            QCOMPARE(boxes.last().kind, toldKind);
            QVERIFY(!boxes.last().text.contains(QStringLiteral("999")));
        }
        // Nothing is sent again by itself: the question's resend is the only second request.
        QCOMPARE(bed.server.requests(proc).size(), requests);
        // The resend repeats the parameters and changes only the last value, from 1 to 2.
        if (requests == 2)
            QCOMPARE(bed.server.lastRequest(proc).rawVal, QStringLiteral("o1│r2│2│"));
        // The log line of a refusal joins procedure, parameters and message, for example
        // "CS01_20_V01 o1│r2│1│:no". Resent calls are left out because their outcome belongs to
        // the second request.
        if (Kind(kind) == Kind::Refused && !c.resent)
            QVERIFY(bed.logged(proc + QStringLiteral(" o1│r2│1│:") + msg));
        if (Kind(kind) == Kind::Unknown && !c.resent)
            QVERIFY(bed.loggedStarting(proc + QStringLiteral(" ERR[NO RESULT]")));
    }

    // A checked call whose reply carries no usable code is unknown: a log line with the reason, no box
    // (the caller shows the unknown text), never "│" or an empty box.
    void checkedCallWithoutCode_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no OUT_CODE") << R"({"OUT_MSG":"저장 안 됨"})"
                                     << "no OUT_CODE";
        QTest::newRow("OUT_CODE null") << R"({"OUT_CODE":null,"OUT_MSG":"m"})"
                                       << "no OUT_CODE";
        QTest::newRow("OUT_CODE blank") << R"({"OUT_CODE":" ","OUT_MSG":"m"})"
                                        << "no OUT_CODE";
        // An array cannot be read as a code even though it contains a 1; it has to count as
        // missing and not as success.
        QTest::newRow("OUT_CODE an array") << R"({"OUT_CODE":[1],"OUT_MSG":"m"})"
                                           << "no OUT_CODE";
        // The payload is the JSON string "1", quotes included. It looks like the success code but
        // is no object, and the log gives that as a reason of its own.
        QTest::newRow("not an object") << R"("1")"
                                       << "reply is not a JSON object";
    }
    void checkedCallWithoutCode()
    {
        QFETCH(QString, payload);
        QFETCH(QString, reason);
        ChannelTestbed bed;
        MsgBoxAnswerer boxes; // no answer queued: any box fails the test
        QVERIFY(bed.connectGlobal());
        bed.server.scriptReply(QStringLiteral("CS01_20_V01"), kvts::Reply::single(payload));
        const kv::CheckedOutcome c =
            func_ServerCallChecked(go_TcpClient, QStringLiteral("CS01_20_V01"), QStringLiteral("ADM1"),
                                   QStringLiteral("ok"), QStringLiteral("fail"), kSep, 1);
        QVERIFY(c.unknown());
        QCOMPARE(c.userText(), kv::unknownOutcomeText());
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY2(bed.loggedStarting(QStringLiteral("CS01_20_V01 ERR[NO RESULT] unreadable reply: ") + reason),
                 qPrintable(bed.logLines().join('\n')));
    }

    // A login whose reply is dropped leaves no password in any log, and nothing there that decrypts
    // with the session key (which a reader of the log can rebuild from its start time).
    void droppedLoginLeavesNoSecretInTheLog()
    {
        ChannelTestbed bed;
        // The folder has to exist before the client is created, since that is when it is noted;
        // created later, it would leave the request log out of the search below.
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T")));
        proc_CreateTcpClient(go_TcpClient); // notes the request-log folder
        // Plain ASCII, so its bytes are the same in CP949 and UTF-8 and a search finds it
        // whichever encoding a log file uses.
        const QString password = QStringLiteral("pw-Secret-4711");
        bed.server.scriptFault(kLoginProc, kvts::Fault::dropBeforeReply());
        QString result = QStringLiteral("stale");
        proc_ServerCallOnce(kLoginProc, QStringLiteral("SLG1"), QStringLiteral("tester│") + password + kSep, 0, result);
        QCOMPARE(result, QString());
        // Proof that the login, password included, really reached the server. Without it the
        // search could succeed merely because nothing had been sent.
        QCOMPARE(bed.server.requests(kLoginProc).size(), 1);
        // The user name stays readable in the failure line and only the password is replaced, so
        // the line is still of use for finding the cause.
        QVERIFY2(bed.logged(kLoginProc + QStringLiteral(" Send Except 1 tester│****│")),
                 qPrintable(bed.logLines().join('\n')));

        const QByteArray key = kv::sessionKey().toUtf8();
        // Runs of Base64 characters long enough to be ciphertext: AES works in blocks of 16 bytes,
        // and 16 bytes take 24 characters in Base64, so anything shorter cannot hold a whole
        // block.
        static const QRegularExpression tokens(QStringLiteral("[A-Za-z0-9+/=]{24,}"));
        QDirIterator it(bed.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray raw = f.readAll();
            // The bytes are decoded both ways and joined, so the search does not depend on knowing
            // the encoding of each file.
            const QString text = kv::cp949::decode(raw) + QString::fromUtf8(raw);
            ++files;
            QVERIFY2(!text.contains(password), qPrintable(f.fileName()));
            for (auto m = tokens.globalMatch(text); m.hasNext();) {
                const QString token = m.next().captured();
                // Many long runs are ordinary text, and decrypting them throws. That is the
                // expected result, so the error is swallowed and the search goes on to the next
                // run.
                try {
                    const QByteArray plain = kv::aesDecryptBytes(token.toLatin1(), key, {});
                    QVERIFY2(!plain.contains(kLoginProc.toLatin1()) && !plain.contains(password.toUtf8()),
                             qPrintable(f.fileName() + QStringLiteral(": ") + token));
                } catch (const kv::ChannelError &) {
                    // not a body of ours
                }
            }
        }
        // Without this count an empty folder, or a log that was never written, would pass the
        // search unnoticed.
        QVERIFY(files >= 2); // the daily log and the request log at least
    }

    // A server that sends one frame too many must not put the connection one reply behind: the stray
    // frame waiting before the next request is logged and dropped, and each later call gets its own reply.
    void strayFrameIsDroppedBeforeTheNextRequest()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        // The handler returns the first value of the request, so each reply names the request it
        // belongs to; a connection one reply behind would show up as the wrong letter.
        bed.server.addProcedure(QStringLiteral("CS09_01_V01"), QString(),
                                [](const kvts::Request &req, kvts::Dataset &) {
                                    return kvts::Reply::result(QStringLiteral("1"), QString(), req.value(0));
                                });
        // Both frames are of kind "1", which ends a reply. The client therefore stops reading
        // after "own", and "stray" stays behind on the connection.
        kvts::Reply twice;
        twice.frame(QStringLiteral("1"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("own")));
        twice.frame(QStringLiteral("1"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("stray")));
        bed.server.scriptReply(QStringLiteral("CS09_01_V01"), twice);
        QString first;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, first);
        QCOMPARE(kv::ServerReply::parse(first).val(), QStringLiteral("own"));
        // The stray frame has arrived (it may have come with the reply) before the next request goes out.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The buffer is checked first because the stray frame may already lie in it, and
                // waitForReadyRead reports only new data. Each wait is short so that the outer
                // limit of 3 seconds stays in control.
                return go_TcpClient->socket()->bytesAvailable() > 0 || go_TcpClient->socket()->waitForReadyRead(10);
            },
            3000));
        const int accepted = bed.server.acceptedConnections();

        QString a;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), QStringLiteral("a│"),
                        QString(), QString(), 3000, a);
        QCOMPARE(kv::ServerReply::parse(a).val(), QStringLiteral("a"));
        const QStringList b = func_ServerCallRows(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"),
                                                  QStringLiteral("b│"), QStringLiteral("10"), 3000);
        QCOMPARE(b.size(), 1);
        QCOMPARE(kv::ServerReply::parse(b.at(0)).val(), QStringLiteral("b"));
        QString c;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), QStringLiteral("c│"),
                        QString(), QString(), 3000, c);
        QCOMPARE(kv::ServerReply::parse(c).val(), QStringLiteral("c"));

        QCOMPARE(bed.server.acceptedConnections(), accepted); // dropped, not reconnected
        // Exactly one line is expected: the first call after the stray frame clears it, and the
        // paged call and the last single call find nothing left to drop.
        int dropped = 0;
        for (const QString &line : bed.logLines())
            dropped += line.startsWith(QStringLiteral("CS09_01_V01 Unsolicited Frame Dropped kind 1, ")) ? 1 : 0;
        QCOMPARE(dropped, 1);
        QVERIFY(bed.server.protocolErrors().isEmpty());
    }

    // Stray frames are dropped within one byte budget: past a few MiB (judged by the lengths announced,
    // before the bodies are read) the connection is given up and rebuilt, logged, and the request that
    // found them is not sent on it; the next one goes through on the new connection.
    void strayFramesPastTheBudgetRebuildTheConnection()
    {
        ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        bed.server.addProcedure(QStringLiteral("CS09_01_V01"), QString(),
                                [](const kvts::Request &req, kvts::Dataset &) {
                                    return kvts::Reply::result(QStringLiteral("1"), QString(), req.value(0));
                                });
        // Two frames with 2 MiB of text each come to more than 4 MiB together, which takes them
        // past kMaxWaitingBytes. The client can tell from the announced lengths.
        const QString big(2 * 1024 * 1024, QLatin1Char('x'));
        kvts::Reply flood;
        flood.frame(QStringLiteral("1"), kvts::result(QStringLiteral("1"), QString(), QStringLiteral("own")));
        for (int i = 0; i < 2; ++i)
            flood.frame(QStringLiteral("1"), kvts::result(QStringLiteral("1"), QString(), big));
        bed.server.scriptReply(QStringLiteral("CS09_01_V01"), flood);
        QString first;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, first);
        QCOMPARE(kv::ServerReply::parse(first).val(), QStringLiteral("own"));
        // It is enough that the first bytes have arrived. The megabytes behind them need not be
        // complete, because the budget is judged before the bodies are read.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return go_TcpClient->socket()->bytesAvailable() > 0 || go_TcpClient->socket()->waitForReadyRead(10);
            },
            3000));
        const int accepted = bed.server.acceptedConnections();

        QString a = QStringLiteral("stale");
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), QStringLiteral("a│"),
                        QString(), QString(), 3000, a);
        // The request that finds the flood fails like one hit by a transport fault: its result is
        // emptied, and the connection is ready again when it returns.
        QVERIFY(a.isEmpty());
        QVERIFY(bed.loggedStarting(QStringLiteral("Socket Error : unsolicited frames of more than %1 bytes")
                                       .arg(kv::TcpClient::kMaxWaitingBytes)));
        // One new connection exactly: the rebuild succeeds at the first attempt and is not
        // repeated.
        QCOMPARE(bed.server.acceptedConnections(), accepted + 1);
        QVERIFY(gb_Connected);
        // The requests seen so far carry an empty first value. One with "a" would mean that the
        // request was sent after all, on the old connection or again on the new one.
        for (const kvts::Request &r : bed.server.requests(QStringLiteral("CS09_01_V01")))
            QVERIFY(r.value(0) != QLatin1String("a"));

        QString c;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS09_01_V01"), QStringLiteral("ADM1"), QStringLiteral("c│"),
                        QString(), QString(), 3000, c);
        QCOMPARE(kv::ServerReply::parse(c).val(), QStringLiteral("c"));
    }

    // Request logs in "1T": one line per request in CallReqNum.log, one file per procedure, passwords
    // masked there and in the daily log.
    void requestLogs()
    {
        ChannelTestbed bed;
        // The request log depends on this folder being there when the client is created, so it is
        // made before connectGlobal.
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T")));
        QVERIFY(bed.connectGlobal());
        QVERIFY(kv::requestLogEnabled());
        // The reply has a secret of its own in the last column of its row, so the test covers
        // masking in the logged reply as well as in the parameters.
        bed.server.scriptReply(
            QStringLiteral("LN02_02_V01"),
            kvts::Reply::pages(
                {QJsonObject{{"OUT_CODE", "1"}, {"OUT_ROW1", kvts::objectRows({{"H1", "본사", "id2", "hdSecret"}})}}}));
        func_ServerCallRows(go_TcpClient, QStringLiteral("LN02_02_V01"), QStringLiteral("SLG1"),
                            QStringLiteral("tester│loginSecret│"), QStringLiteral("3000"), 3000);
        QString r;
        proc_ServerCall(go_TcpClient, QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"), kSep, QString(), QString(),
                        3000, r);
        // Gives an empty string for a file that cannot be opened. A check that something is absent
        // would then hold for a missing file, so each log is first checked for something it must
        // contain.
        auto read = [&](const QString &name) {
            QFile f(bed.folder.filePath(QStringLiteral("1T/") + name));
            return f.open(QIODevice::ReadOnly) ? kv::cp949::decode(f.readAll()) : QString();
        };
        const QString calls = read(QStringLiteral("CallReqNum.log"));
        QCOMPARE(calls.count(QStringLiteral("\r\n")), 2);
        QVERIFY(calls.contains(QLatin1String("LN02_02_V01")) && calls.contains(QLatin1String("CS01_11_V03")));
        const QString login = read(QStringLiteral("LN02_02_V01.log"));
        // The masked parameters stand directly before the reply, whose opening brace ends the
        // searched text; this shows that the entry holds both parts.
        QVERIFY(login.contains(QStringLiteral("LN02_02_V01 tester│****│ {")));
        QVERIFY(!login.contains(QLatin1String("loginSecret")));
        QVERIFY(!login.contains(QLatin1String("hdSecret")));
        QVERIFY(!read(QStringLiteral("CS01_11_V03.log")).isEmpty());
        for (const QString &line : bed.logLines())
            QVERIFY2(!line.contains(QLatin1String("Secret")), qPrintable(line));

        // A failure's daily-log line carries the request text: masked too.
        bed.server.scriptFault(QStringLiteral("LN02_02_V01"), kvts::Fault::dropBeforeReply());
        func_ServerCallRows(go_TcpClient, QStringLiteral("LN02_02_V01"), QStringLiteral("SLG1"),
                            QStringLiteral("tester│loginSecret│"), QStringLiteral("3000"), 3000);
        QVERIFY(bed.loggedStarting(QStringLiteral("LN02_02_V01 Send Except 2 ")));
        for (const QString &line : bed.logLines())
            QVERIFY2(!line.contains(QLatin1String("Secret")), qPrintable(line));
    }

    // A paged reply is logged as one entry below 100 pages and as one entry per page from 100 on.
    void pagedRequestLogSplitsAtOneHundredPages_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("entries");
        // The two rows stand on either side of the limit, so a comparison that is off by one fails
        // in one of them.
        QTest::newRow("99 pages: one entry") << 99 << 1;
        QTest::newRow("100 pages: one entry per page") << 100 << 100;
    }
    void pagedRequestLogSplitsAtOneHundredPages()
    {
        QFETCH(int, pageCount);
        QFETCH(int, entries);
        ChannelTestbed bed;
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T")));
        QVERIFY(bed.connectGlobal());
        QList<QJsonObject> payloads;
        for (int i = 0; i < pageCount; ++i)
            payloads << page(QStringLiteral("v%1").arg(i));
        bed.server.scriptReply(QStringLiteral("CS01_01_V07"), kvts::Reply::pages(payloads));
        const QStringList pages = func_ServerCallRows(go_TcpClient, QStringLiteral("CS01_01_V07"),
                                                      QStringLiteral("ADM10"), kSep, QStringLiteral("3000"), 3000);
        QCOMPARE(pages.size(), pageCount);
        QFile f(bed.folder.filePath(QStringLiteral("1T/CS01_01_V07.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = kv::cp949::decode(f.readAll());
        // The start of an entry: procedure, the parameters (here just kSep) and a blank. The
        // payloads do not contain this text, so counting it counts the entries.
        const QString head = QStringLiteral("CS01_01_V07 ") + kSep + QLatin1Char(' ');
        QCOMPARE(int(text.count(head)), entries);
        // Every page is in the file either way, in arrival order.
        QVERIFY(text.indexOf(QStringLiteral("\"v0\"")) < text.indexOf(QStringLiteral("\"v%1\"").arg(pageCount - 1)));
        // A page carries this name once, so the count equals the number of pages, whether they
        // share one entry or have one each.
        QCOMPARE(int(text.count(QStringLiteral("\"OUT_VAL\""))), pageCount);
    }

    // The request logs stay bounded however many requests go out: a log that would pass its limit moves
    // to "<name>.old" (the one before dropped), the newest line stays in the log itself, and a reply longer
    // than the limit is cut. Single, paged and queued requests alike.
    void requestLogsStayBounded_data()
    {
        QTest::addColumn<int>("way"); // 0 single, 1 paged, 2 queued
        QTest::addColumn<int>("replyChars");
        QTest::newRow("single requests") << 0 << 20;
        QTest::newRow("paged requests") << 1 << 20;
        QTest::newRow("queued requests") << 2 << 20;
        QTest::newRow("replies longer than the limit") << 0 << 3000;
    }
    void requestLogsStayBounded()
    {
        QFETCH(int, way);
        QFETCH(int, replyChars);
        // Small enough that 60 requests must overflow both logs: even the one-line-per-request log
        // passes 1024 bytes once its lines average 18 bytes (60 * 18 = 1080).
        constexpr qint64 kLimit = 1024;
        constexpr int kRequests = 60;
        const QString proc = QStringLiteral("CS09_01_V01");
        ChannelTestbed bed;
        // Lowered before the first request, so that every line written by this test falls under
        // the small limit.
        kv::requestLogLimits().fileBytes = kLimit;
        QVERIFY(QDir(bed.folder.path()).mkpath(QStringLiteral("1T")));
        QVERIFY(bed.connectGlobal());
        for (int i = 0; i < kRequests; ++i) {
            // Padded to three digits, n000 to n059, so that the number of the last request cannot
            // also match as part of another one.
            const QString params = QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')) + kSep;
            const QString val = QStringLiteral("r%1").arg(i) + QString(replyChars, QLatin1Char('x'));
            if (way == 0) {
                bed.server.scriptReply(proc, kvts::Reply::single(page(val)));
                QString result;
                proc_ServerCall(go_TcpClient, proc, QStringLiteral("ADM1"), params, QString(), QString(), 3000, result);
                QVERIFY(!result.isEmpty());
            } else if (way == 1) {
                bed.server.scriptReply(proc, kvts::Reply::pages({page(val)}));
                QCOMPARE(func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM1"), params, QStringLiteral("3000"),
                                             3000)
                             .size(),
                         1);
            } else {
                bed.server.scriptReply(proc, kvts::Reply::pages({page(val)}));
                kv::QueuedCall call;
                call.proc = proc;
                call.callType = QStringLiteral("ADM1");
                // Captures params by value, because the queue calls it whenever the request's turn
                // comes and not necessarily at this point.
                call.params = [params] { return params; };
                bool answered = false;
                kv::queueServerCall(std::move(call), nullptr, [&answered](const QList<QByteArray> &pages, bool ok) {
                    answered = ok && !pages.isEmpty();
                });
                // Queueing returns at once and the answer arrives through the event loop, which
                // this wait keeps running. Waiting here also keeps the requests in order, so the
                // newest log line is known.
                QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
            }
        }

        const QDir folder(bed.folder.filePath(QStringLiteral("1T")));
        const QString last = QStringLiteral("%1 n%2").arg(proc).arg(kRequests - 1, 3, 10, QLatin1Char('0'));
        for (const QString &name : QStringList{QStringLiteral("CallReqNum.log"), proc + QStringLiteral(".log")}) {
            QFile current(folder.filePath(name));
            QFile old(folder.filePath(name + QStringLiteral(".old")));
            // The ".old" file proves that the log was moved at least once; the size checks alone
            // would also hold for a log that never reached its limit.
            QVERIFY2(old.exists(), qPrintable(name));
            QVERIFY2(current.size() <= kLimit, qPrintable(name + QStringLiteral(" %1").arg(current.size())));
            QVERIFY2(old.size() <= kLimit, qPrintable(name + QStringLiteral(".old %1").arg(old.size())));
            QVERIFY(current.open(QIODevice::ReadOnly));
            const QStringList lines =
                kv::cp949::decode(current.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            QVERIFY(!lines.isEmpty());
            if (name == QLatin1String("CallReqNum.log"))
                QVERIFY(lines.constLast().endsWith(QLatin1Char('-') + proc));
            else
                QVERIFY2(lines.constLast().contains(last), qPrintable(lines.constLast()));
        }
        // Two logs with one ".old" each. A fifth file would mean that older generations pile up
        // and the total is no longer bounded.
        QCOMPARE(folder.entryList(QDir::Files).size(), 4);
        // The value is in the payload twice: 2 * 3000 = 6000 characters exceed the limit and the
        // entry must carry the note about the cut, while 2 * 20 = 40 stay far below it.
        if (replyChars * 2 > kLimit) {
            QFile f(folder.filePath(proc + QStringLiteral(".log")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(kv::cp949::decode(f.readAll()).contains(QStringLiteral(" characters)")));
        }
    }
};

QTEST_MAIN(TstServerCall)
#include "tst_servercall.moc"

// Replies, sends and canned messages against the test server's message procedures, and the demo script
// of messages arriving through the poll.
#include "../reflists_testkit.h"
#include "channel/outcome.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"
#include "session/messages/msgsendmulti.h"

using namespace reftest;

namespace {

// Stands in for the program's message effects and appends one tagged string per effect to events,
// in the order the code under test calls them. Alerts keep only their caption and inbox entries
// only their title, so a test looks up an entry such as "inbox:안내".
class CountingEffects : public kv::MessageEffects
{
public:
    void reloadCash() override { events << QStringLiteral("cash"); }
    void showAlert(const QString &caption, const QString &, const QString &) override
    {
        events << QStringLiteral("alert:") + caption;
    }
    void addToInbox(const TMSG_LIST &msg, bool) override { events << QStringLiteral("inbox:") + msg.MSG_TITLE; }
    void playMessageSound() override { events << QStringLiteral("sound"); }
    QStringList events;
};

// Same character the Session constructor puts in gs_Sep. The compose rows use it alone to work out
// the text expected when a typed body contains the separator.
const QString kSep = QStringLiteral("\u2502");

} // namespace

// Each slot drives the real send, reply or poll code over the connection held by session, then
// checks both the returned outcome and what the server recorded (requests or MSG_SENT rows). Slots
// ending in _data supply the rows for the slot of the same name. The signed-in user lives in
// globals, so init has to run before each row for the expected values to hold.
class TstMessagesSend : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test and every data row. The Session constructor resets the
    // globals and sets its own user, so these fields must be filled in after it. GRP_NAME and
    // AUTH_TEL reappear in the expected message bodies and in the canned call request.
    void init()
    {
        session = std::make_unique<Session>(QStringLiteral("5004"));
        QVERIFY(session->connected);
        USER_INFO.ID = QStringLiteral("user1");
        USER_INFO.MC = QStringLiteral("MC1");
        USER_INFO.HS = QStringLiteral("HS1");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.GRP_NAME = QStringLiteral("강남총판");
        USER_INFO.AUTH_TEL = QStringLiteral("0212345678");
    }
    // Destroys the old session before init builds the next. Assigning over a live one would
    // construct the new Session first, and the old destructor would then free the new connection,
    // because both use the global go_TcpClient.
    void cleanup() { session.reset(); }

    void replySendsExactValues()
    {
        TMSG_LIST asked;
        asked.MSG_NO = QStringLiteral("M7");
        asked.MSG_TYPE_CD = QStringLiteral("4001");
        asked.SND_GRP_TYPE = QStringLiteral("9");
        asked.SND_GRP_CODE = QStringLiteral("SYS0001");
        asked.SND_GRP_ID = QStringLiteral("system");
        asked.SND_DEVICE_ID = QStringLiteral("DEV");
        asked.SND_DEVICE_TYPE = QStringLiteral("C");
        // The asker's SND_ fields become the receiver of the reply, so each has its own distinct
        // value here and a swapped field would show up in the value list.
        const TMSG_LIST reply =
            kv::buildReplyMessage(asked, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("X12345000012"),
                                  QStringLiteral("배차 확인"), QStringLiteral("3명 가능"));
        const kv::SendOutcome out = kv::proc_Reply_Msg(reply, QStringLiteral("답장"));
        QVERIFY(out.ok);
        QCOMPARE(out.text, LAN_SUCCESS);
        const kvts::Request req = session->fx->lastRequest(kv::kMsgReplyProc);
        QCOMPARE(req.callType, QStringLiteral("MSG2"));
        // The order is positional: question number, reply kind, message type, receipt, title and
        // body, then the five values of the signed-in sender, then the five of the asker. The
        // title gains "Re:", and the body gains the receipt line, where X12345000012 is shown as
        // 12 without leading zeros, and the manager line from GRP_NAME.
        QCOMPARE(req.values, (QStringList{"M7", "4", "4001", "X12345000012", "Re:배차 확인",
                                          "3명 가능\n접수번호 : [ 12 ]\n관리자명 : [강남총판]", "5", "B000001", "user1",
                                          "MC1", "C", "9", "SYS0001", "system", "DEV", "C"}));
    }

    // The column sent says whether the server stores a row, and ok whether the sender is told it
    // worked. They differ only for the refused receiver.
    void refusalsAndFailures_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "W0001"
                               << "안녕하세요" << true << true;
        QTest::newRow("server refuses") << "W0666"
                                        << "안녕하세요" << true << false;
        // The body contains the character that separates values in row text, so the send must stop
        // before the server stores anything.
        QTest::newRow("separator typed") << "W0001"
                                         << "a\u2502b" << false << false;
        QTest::newRow("no receiver") << ""
                                     << "안녕하세요" << false << false;
    }
    void refusalsAndFailures()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, body);
        QFETCH(bool, sent);
        QFETCH(bool, ok);
        // Makes W0666 a receiver the server refuses. It has to be set before the send, and the
        // other rows are unaffected because they use a different receiver or none.
        session->fx->data().setRows(QStringLiteral("MSG_REFUSE"), {{QStringLiteral("W0666")}});
        TMSG_LIST m = kv::newOutgoingMessage(QStringLiteral("제목"), body);
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = receiver;
        const kv::SendOutcome out = kv::sendMessage(m);
        QCOMPARE(out.ok, ok);
        QVERIFY(!out.text.isEmpty());
        // A refused message still leaves one row, so the failure in that case comes from the
        // server's reply and not from a check made before sending.
        QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_SENT")).size(), sent ? 1 : 0);
        // The row is read only when one is expected, since at(0) on an empty list would assert.
        if (sent)
            QCOMPARE(session->fx->data().rows(QStringLiteral("MSG_SENT")).at(0).size(), 20);
    }

    // A reply lost after the server took the request: the user is told the outcome is unknown, the message list
    // is read again after the lost request, and nothing is sent twice.
    void lostReplyToldUnknownAndReadAgain_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<int>("fault");
        // In all three faults the server has applied the request before the reply is lost or
        // damaged, which is what makes the outcome unknown and not failed.
        const QList<std::pair<const char *, kvts::Fault>> faults = {{"dropped", kvts::Fault::appliedThenDrop()},
                                                                    {"garbage", kvts::Fault::appliedThenGarbage()},
                                                                    {"half", kvts::Fault::appliedThenHalf()}};
        for (const auto &[name, fault] : faults) {
            // Three faults times two procedures gives six rows. The fault travels as an int, so
            // the column needs no registered type, and the test body turns it back into a Kind.
            QTest::addRow("send, %s", name) << kv::kMsgSendProc << int(fault.kind);
            QTest::addRow("reply, %s", name) << kv::kMsgReplyProc << int(fault.kind);
        }
    }
    void lostReplyToldUnknownAndReadAgain()
    {
        QFETCH(QString, proc);
        QFETCH(int, fault);
        // The lost reply triggers a poll, so the message file is pointed into the temporary folder
        // before anything is sent.
        gs_MsgFilePath = session->folder.path() + QStringLiteral("/msg.Dat");
        QVERIFY(session->fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        session->fx->scriptFault(proc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        kv::SendOutcome out;
        if (proc == kv::kMsgSendProc) {
            out = kv::sendMessage(kv::cannedRiderRecord(3, QStringLiteral("안전운행해주세요."), "W0001"));
        } else {
            TMSG_LIST asked;
            asked.MSG_NO = QStringLiteral("M7");
            asked.MSG_TYPE_CD = QStringLiteral("4001");
            out = kv::proc_Reply_Msg(kv::buildReplyMessage(asked, QStringLiteral("4"), QStringLiteral("1"),
                                                           QStringLiteral("X12345000012"), QStringLiteral("t"),
                                                           QStringLiteral("r")),
                                     QString());
        }
        // Unknown is a third state beside success and error, so both other flags must stay false.
        // Setting either would tell the user something the program can't know.
        QVERIFY(out.unknown);
        QVERIFY(!out.ok);
        QVERIFY(!out.error);
        QCOMPARE(out.text, kv::unknownOutcomeText());
        // Told in the box that waits: an information box may close by itself.
        QCOMPARE(out.boxKind(), kv::notDoneBoxKind());
        const QList<kvts::Request> writes = session->fx->requests(proc);
        // Exactly one write proves there was no retry. The server already holds the first request,
        // so a second would deliver the message twice.
        QCOMPARE(writes.size(), 1);
        const QList<kvts::Request> polls = session->fx->requests(kv::kMsgPollProc);
        QCOMPARE(polls.size(), 1);
        QVERIFY(polls.constFirst().sequence > writes.constFirst().sequence);
    }

    // Many receivers: a lost reply among them reads the message list again once, after the last send; a run
    // where every reply came reads nothing.
    void manyReceiversReadAgainAfterALoss_data()
    {
        QTest::addColumn<bool>("lose");
        QTest::newRow("second reply lost") << true;
        QTest::newRow("every reply came") << false;
    }
    void manyReceiversReadAgainAfterALoss()
    {
        QFETCH(bool, lose);
        gs_MsgFilePath = session->folder.path() + QStringLiteral("/msg.Dat");
        QVERIFY(session->fx.pointDeploymentHere());
        QList<kv::msgmulti::Target> targets(3);
        for (int i = 0; i < targets.size(); ++i) {
            targets[i].code = QStringLiteral("W000%1").arg(i + 1);
            targets[i].checked = true;
        }
        // The script is used up in order: the first send gets a normal success, the second loses
        // its reply, and the third is answered by the server as usual. Without the scripted
        // success the fault would hit the first send.
        if (lose) {
            session->fx->scriptReply(kv::kMsgSendProc, kvts::Reply::result(QStringLiteral("1")));
            session->fx->scriptFault(kv::kMsgSendProc, kvts::Fault::appliedThenDrop());
        }
        const kv::msgmulti::MultiSendOutcome out =
            kv::msgmulti::sendToChecked(targets, kv::msgmulti::TargetKind::Rider, QStringLiteral("공지"));
        const QList<kvts::Request> sends = session->fx->requests(kv::kMsgSendProc);
        // Three sends in both rows: the loss in the middle neither stops the run nor causes a
        // repeat, which would make four.
        QCOMPARE(sends.size(), 3);
        const QList<kvts::Request> polls = session->fx->requests(kv::kMsgPollProc);
        QCOMPARE(out.unknown.size(), lose ? 1 : 0);
        QCOMPARE(polls.size(), lose ? 1 : 0);
        if (lose) {
            // The loss happens at the second send, yet the poll must come after the third, so
            // reading again waits for the whole run.
            QVERIFY(polls.constFirst().sequence > sends.constLast().sequence);
            QVERIFY(out.box.contains(kv::unknownOutcomeText()));
        }
    }

    void composeLimits_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("finalTitle");
        QTest::newRow("title from short first line") << ""
                                                     << "짧은 줄\n둘째"
                                                     << ""
                                                     << "짧은 줄";
        // Leading blanks are trimmed and the title takes the first ten characters, spaces
        // included, giving "열 글자를 넘는 긴".
        QTest::newRow("title from long body") << ""
                                              << "  열 글자를 넘는 긴 본문입니다"
                                              << ""
                                              << "열 글자를 넘는 긴";
        // The title is reported as too long but comes back uncut, so the user's text isn't lost.
        QTest::newRow("title too long") << QString(34, QChar(0xAC00)) << "x"
                                        << "제목을 줄이세요" << QString(34, QChar(0xAC00));
        // 500 - 27 - 18 leaves 455 one-byte letters, which still pass with no problem reported.
        QTest::newRow("body at limit") << "t" << QString(500 - 27 - 18, QLatin1Char('a')) << ""
                                       << "t";
        // Only 160 characters, far fewer than the 455 letters accepted above, yet refused: the
        // limit counts encoded bytes, and these take 480 in UTF-8.
        QTest::newRow("body too long") << "t" << QString(160, QChar(0xAC00)) << "내용을 줄이세요"
                                       << "t";
        QTest::newRow("separator") << "t"
                                   << "a\u2502b" << kv::freeTextProblem(kSep) << "t";
    }
    void composeLimits()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, problem);
        QFETCH(QString, finalTitle);
        QString p;
        const TMSG_LIST m =
            kv::composeMessage(kv::newOutgoingMessage({}, {}), title, body, {}, QStringLiteral("강남총판"), &p);
        // A problem that was never set leaves p null, which compares equal to the empty string
        // used in the rows.
        QCOMPARE(p, problem);
        QCOMPARE(m.MSG_TITLE, finalTitle);
    }

    // Follows a canned text from the list through the record to the request. The title is the text
    // in brackets, while the body has no brackets and gains the manager line. In a send request
    // the body is value 4 and the receiver values 15 and 16, unlike the reply layout, where value
    // 4 is the title.
    void cannedMessages()
    {
        QCOMPARE(kv::cannedRiderMessages().size(), 7);
        const TMSG_LIST call = kv::cannedRiderRecord(4, kv::cannedRiderMessages().at(0).text, QStringLiteral("W0001"));
        QCOMPARE(call.MSG_TITLE, QStringLiteral("[제휴본사/총판으로 전화주세요.]"));
        QCOMPARE(call.ADD_VALUE_1, QStringLiteral("0212345678"));
        QVERIFY(kv::sendMessage(call).ok);
        const kvts::Request req = session->fx->lastRequest(kv::kMsgSendProc);
        QCOMPARE(req.value(15), QStringLiteral("W"));
        QCOMPARE(req.value(16), QStringLiteral("W0001"));
        QCOMPARE(req.value(4), QStringLiteral("제휴본사/총판으로 전화주세요.\n관리자명 : [강남총판]"));
        // An item without a receiver kind goes nowhere.
        QVERIFY(!kv::sendMessage(kv::cannedRiderRecord(9, QStringLiteral("x"), QStringLiteral("W0001"))).ok);
    }

    // The compose window names the receiver: its kind, a store's name from the user's list, its code.
    void receiverIsNamed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("rider") << "W"
                               << "W0001"
                               << "배송원 (W0001)";
        QTest::newRow("store of the list") << "3"
                                           << "S000029"
                                           << "가맹점 데모가게 29 (S000029)";
        // Kinds 2 and 3 both read as a store. A code missing from ST_LIST drops the name but keeps
        // the kind and the code.
        QTest::newRow("rider's store outside the list") << "2"
                                                        << "S999999"
                                                        << "가맹점 (S999999)";
        QTest::newRow("branch") << "5"
                                << "B000001"
                                << "총판 (B000001)";
        QTest::newRow("head office") << "7"
                                     << "H0001"
                                     << "본사 (H0001)";
        // With no label for the kind, the code stands alone without brackets.
        QTest::newRow("unknown kind") << "Z"
                                      << "X1"
                                      << "X1";
        // An empty code gives empty text, even though the kind W has a label.
        QTest::newRow("no receiver") << "W"
                                     << ""
                                     << "";
    }
    void receiverIsNamed()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000029");
        st.ST_NAME = QStringLiteral("데모가게 29");
        // The list holds just S000029, so the name lookup succeeds for one store row and fails for
        // the other.
        ST_LIST = {st};
        TMSG_LIST m = kv::newOutgoingMessage({}, {});
        m.RCV_GRP_TYPE = type;
        m.RCV_GRP_CODE = code;
        QTEST(kv::receiverText(m), "text");
        ST_LIST.clear();
    }

    // The demo's scripted messages arrive on the first poll and not again on the next.
    void demoScriptArrives()
    {
        CountingEffects fx;
        kv::setMessageEffects(&fx);
        USER_SET.MsgAlramYN = 1;
        USER_SET.Alarm_Message = QStringLiteral("1");
        gs_MsgFilePath = session->folder.path() + QStringLiteral("/msg.Dat");
        // Clears the last message number left by earlier polls, so the first poll starts from the
        // beginning of the script.
        gs_MsgLastNo.clear();
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 4);
        QVERIFY(fx.events.contains(QStringLiteral("cash")));
        QVERIFY(fx.events.contains(QStringLiteral("inbox:안내"))); // a toast goes to the inbox without a stamp
        QVERIFY(fx.events.contains(QStringLiteral("inbox:배차 확인 요청")));
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 0);
        // fx is a local object known to the poll code only by pointer, so it is taken out before
        // it goes out of scope.
        kv::setMessageEffects(nullptr);
    }

private:
    // Filled by init and emptied by cleanup, so it is null between tests.
    std::unique_ptr<Session> session;
};

QTEST_GUILESS_MAIN(TstMessagesSend)
#include "tst_messages_send.moc"

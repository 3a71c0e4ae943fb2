// The message poll against the test server, the action of every message type, the day file and its
// replay.
#include "../reflists_testkit.h"
#include "session/messages/messages_poll.h"

#include <QSignalSpy>

using namespace reftest;

namespace {

// Feeds scripted server pages to the message poll and checks what it does with them. A test builds
// rows and pages, calls the poll, the replay or the handling of one message, then looks at the
// global message lists, the stamp, the day file and the effects. Effects such as closing the
// program, alerts and sounds go to a recorder that turns them into strings, so their order can be
// compared. The setup installs the recorder and a fake process starter through global pointers
// before a test, and the teardown takes them out again.
class RecordingEffects : public kv::MessageEffects
{
public:
    void closeProgram(const QString &text) override { events << QStringLiteral("close:") + text; }
    void reloadCash() override { events << QStringLiteral("cash"); }
    void reloadDvryGroup(const QString &code, int row) override
    {
        events << QStringLiteral("group:%1:%2").arg(code).arg(row);
    }
    void showAlert(const QString &caption, const QString &text, const QString &hint) override
    {
        events << QStringLiteral("alert:%1|%2|%3").arg(caption, text, hint);
    }
    void addToInbox(const TMSG_LIST &msg, bool viewFlag) override
    {
        // The flag is formatted as a number, so false gives "inbox:M1:0".
        events << QStringLiteral("inbox:%1:%2").arg(msg.MSG_NO.str()).arg(viewFlag);
        // The count feeds inboxHasRecords, so the code under test sees an inbox that fills up as
        // it adds messages.
        ++inbox;
    }
    void playMessageSound() override { events << QStringLiteral("sound"); }
    bool inboxHasRecords() override { return inbox > 0; }
    void showInbox() override { events << QStringLiteral("showInbox"); }
    QStringList events;
    int inbox = 0;
};

// A message row of 31 columns.
QStringList msgRow(const QString &no, const QString &type, const QString &content,
                   const QString &view = QStringLiteral("2"), const QString &mod = QStringLiteral("20280210100000"),
                   const QString &conf = QStringLiteral("N"))
{
    // All 31 columns exist from the start as empty strings, so a test can set further ones by
    // index, as typeActions does with column 15.
    QStringList r(31);
    r[0] = no;
    r[1] = QStringLiteral("20280210095900");
    r[2] = QStringLiteral("1");
    // "1" asks for a toast alert, as in the "toast alert" row below; the default "2" does not.
    r[3] = view;
    r[4] = type;
    // The title contains the message number, which is why the alert expected for M9 carries it.
    r[5] = QStringLiteral("제목 ") + no;
    r[6] = content;
    r[18] = QStringLiteral("5");
    r[19] = QStringLiteral("B000001");
    // The change time decides whether a known message is taken again: the same value means
    // unchanged, a later one means the row is rewritten.
    r[24] = mod;
    r[25] = conf;
    return r;
}

// Adds the stamp to a page of rows as OUT_VAL. The poll keeps it and sends it back next time, so
// the server can tell what has already been delivered.
QJsonObject pollPage(const QList<QStringList> &rows, const QString &stamp)
{
    QJsonObject p = Session::page(textRows(rows));
    p.insert(QStringLiteral("OUT_VAL"), stamp);
    return p;
}

} // namespace

class TstMessagesPoll : public QObject
{
    Q_OBJECT
private slots:
    // Builds a fresh session, ini file and user for each test. The session comes first because the
    // paths below lie in its folder.
    void init()
    {
        session = std::make_unique<Session>(QStringLiteral("5004"));
        QVERIFY(session->connected);
        USER_INFO.ID = QStringLiteral("user1");
        USER_INFO.MC = QStringLiteral("MC1");
        // Message handling is switched on by default; alarmOffStoresButDoesNotAct turns it off.
        USER_SET.MsgAlramYN = 1;
        USER_SET.Alarm_Message = QStringLiteral("1");
        // Tests start as if the replay were over. While it is not, a forced logout goes to the
        // inbox and does not close the program.
        gb_MsgReplayDone = true;
        gb_PollGate = true;
        gs_AppPath = session->folder.path() + QStringLiteral("/");
        gs_MsgFilePath = session->folder.path() + QStringLiteral("/20280210_user1.Dat");
        ini = std::make_unique<kv::IniFile>(session->folder.path() + QStringLiteral("/test.ini"));
        // The global is a plain pointer to an object owned by ini, so it must be cleared before
        // ini is reset.
        go_IniFile = ini.get();
        kv::setMessageEffects(&fx);
        kv::platform::setProcesses(&procs);
    }
    // The global pointers are cleared first and the objects behind them released afterwards, so no
    // global is left pointing at a destroyed ini file.
    void cleanup()
    {
        kv::setMessageEffects(nullptr);
        kv::platform::setProcesses(nullptr);
        go_IniFile = nullptr;
        ini.reset();
        session.reset();
        // Assigning a new recorder clears the events and also the inbox count, which would
        // otherwise make the next test's inbox look filled.
        fx = {};
        procs.startedArgs.clear();
        procs.started.clear();
    }

    // Follows one message through three polls: new, sent again unchanged, and sent again with a
    // later change time. The first poll also fixes the request's values and the places where the
    // new stamp is kept.
    void pollSendsStampAndMerges()
    {
        gs_MsgLastNo = QStringLiteral("S1");
        session->scriptPages(
            kv::kMsgPollProc,
            {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("안녕\n둘째 줄")),
                       msgRow(QStringLiteral("M2"), QStringLiteral("4001"), QStringLiteral("  "))},
                      QStringLiteral("S2"))});
        const kv::MessagePollResult r = kv::proc_CHECK_Message(false);
        QVERIFY(r.gotPages);
        QCOMPARE(r.counted, 1); // a blank body is ignored
        const kvts::Request req = session->fx->lastRequest(kv::kMsgPollProc);
        QCOMPARE(req.callType, QStringLiteral("MSG1"));
        // The nine values are compared by position. The stamp sent is at index 7, which later
        // tests read on its own.
        QCOMPARE(req.values, (QStringList{QStringLiteral("5"), QStringLiteral("H0001"), QStringLiteral("B000001"),
                                          QString(), QStringLiteral("user1"), QString(), QStringLiteral("MC1"),
                                          QStringLiteral("S1"), QStringLiteral("1")}));
        // The new stamp goes to the global for the next poll and to the ini file under the user's
        // ID, where the replay finds it.
        QCOMPARE(gs_MsgLastNo, QStringLiteral("S2"));
        QCOMPARE(ini->ReadString(QStringLiteral("Msg"), QStringLiteral("user1"), QString()), QStringLiteral("S2"));
        QCOMPARE(gsl_MsgNo, QStringList{QStringLiteral("M1")});
        QCOMPARE(RCV_MSG_LIST.size(), 1);
        // The message is put in the inbox first, then the sound is played, and the inbox is opened
        // at the end.
        QCOMPARE(fx.events,
                 (QStringList{QStringLiteral("inbox:M1:0"), QStringLiteral("sound"), QStringLiteral("showInbox")}));
        QVERIFY(QFile::exists(gs_MsgFilePath));

        // The same message again with the same change time is neither counted nor acted on; a later one
        // rewrites its row and acts again.
        fx.events.clear();
        // The body differs from the stored one but the change time does not. The change time alone
        // decides, so the new text is ignored.
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("x"))},
                                       QStringLiteral("S3"))});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 0);
        QVERIFY(fx.events.isEmpty());
        // The change time moves from 10:00 to 11:00, so the row counts as changed.
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("바뀜"),
                                               QStringLiteral("2"), QStringLiteral("20280210110000"))},
                                       QStringLiteral("S4"))});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        // Still one record: the changed message replaces its row and is not appended.
        QCOMPARE(RCV_MSG_LIST.size(), 1);
        QCOMPARE(RCV_MSG_LIST.at(0).MSG_CONTENT, QStringLiteral("바뀜"));
    }

    void typeActions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("replayDone");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("uploads");
        // The message body is followed by a line break and a fixed closing sentence.
        const QString end = QStringLiteral("close:관리자 종료\r\n프로그램을 종료합니다.");
        QTest::newRow("7001 ends") << "7001"
                                   << "2"
                                   << "관리자 종료" << true << QStringList{end} << 0;
        QTest::newRow("7002 ends") << "7002"
                                   << "2"
                                   << "관리자 종료" << true << QStringList{end} << 0;
        // The same message as in the first row, but with the replay still running: it is stored in
        // the inbox and the program is not closed.
        QTest::newRow("7001 in replay goes to inbox")
            << "7001"
            << "2"
            << "관리자 종료" << false << QStringList{QStringLiteral("inbox:M9:0")} << 0;
        QTest::newRow("7005 cash") << "7005"
                                   << "2"
                                   << "잔액" << true << QStringList{QStringLiteral("cash")} << 0;
        // Column 15 names the group D002, the second entry in DVRY_GRP_INFO, so the row passed on
        // is 1.
        QTest::newRow("7006 group") << "7006"
                                    << "2"
                                    << "" << true << QStringList{QStringLiteral("group:D002:1")} << 0;
        // The body holds two dates of eight digits joined by '~', 17 characters in all, which
        // become two separate arguments of the upload program.
        QTest::newRow("7011 upload") << "7011"
                                     << "2"
                                     << "20280201~20280209" << true << QStringList{} << 1;
        // Without the '~' the body has 16 characters and is not taken as a range, so no upload is
        // started.
        QTest::newRow("7011 short body") << "7011"
                                         << "2"
                                         << "2028020120280209" << true << QStringList{} << 0;
        // View "1" brings an alert in place of an inbox entry, and the hint passed along is the
        // message number.
        QTest::newRow("toast alert") << "4001"
                                     << "1"
                                     << "배달 지연" << true
                                     << QStringList{QStringLiteral("alert:총판[B000001]:제목 M9|배달 지연|M9")} << 0;
    }
    // Hands one message straight to proc_Process_Message without a poll, so the action depends on
    // the row and the globals set here.
    void typeActions()
    {
        QFETCH(QString, type);
        QFETCH(QString, view);
        QFETCH(QString, content);
        QFETCH(bool, replayDone);
        QFETCH(QStringList, events);
        QFETCH(int, uploads);
        gb_MsgReplayDone = replayDone;
        gs_LogUploadTarget = QStringLiteral("ftp://logs");
        USER_INFO.USER_SEQ_NO = QStringLiteral("77");
        USER_INFO.DEV_SEQ_NO = QStringLiteral("88");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        DVRY_GRP_INFO.resize(2);
        DVRY_GRP_INFO[0].DVRY_TYPE_CD = QStringLiteral("D001");
        DVRY_GRP_INFO[1].DVRY_TYPE_CD = QStringLiteral("D002");
        QStringList row = msgRow(QStringLiteral("M9"), type, content, view);
        row[15] = QStringLiteral("D002");
        kv::proc_Process_Message(kv::messageFromColumns(row), true, false, 1);
        QCOMPARE(fx.events, events);
        // The number of starts is compared first, so the at(0) calls below are reached only when
        // there is an entry.
        QCOMPARE(procs.startedArgs.size(), uploads);
        if (uploads) {
            QCOMPARE(procs.started.at(0), kv::logUploadProgram());
            // Order matters to the started program: user and device numbers, user code, target,
            // first and last day, and the message number at the end.
            QCOMPARE(procs.startedArgs.at(0),
                     (QStringList{QStringLiteral("77"), QStringLiteral("88"), QStringLiteral("B000001"),
                                  QStringLiteral("ftp://logs"), QStringLiteral("20280201"), QStringLiteral("20280209"),
                                  QStringLiteral("M9")}));
        }
    }

    // A user without grade 4 gets the forced logouts that follow ordinary rows in the same reply: the stamp
    // has already moved past them, so they would never come again.
    void lowGradeSkipsOrdinaryRowsButKeepsLogouts()
    {
        Session::setUser(QStringLiteral("5005"));
        // Set after setUser so that the stamp is looked up under "user1" at the end of the test.
        USER_INFO.ID = QStringLiteral("user1");
        gs_MsgLastNo = QStringLiteral("S1");
        // The ordinary row comes first, so stopping at it would lose the logout behind it.
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("일반")),
                                        msgRow(QStringLiteral("M2"), QStringLiteral("7001"), QStringLiteral("종료"))},
                                       QStringLiteral("S2"))});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        QCOMPARE(gsl_MsgNo, QStringList{QStringLiteral("M2")});
        // value(0) gives an empty string when nothing was recorded, so a missing event shows as a
        // failed comparison and not as an out-of-range access.
        QCOMPARE(fx.events.value(0), QStringLiteral("close:종료\r\n프로그램을 종료합니다."));
        QCOMPARE(ini->ReadString(QStringLiteral("Msg"), QStringLiteral("user1"), QString()), QStringLiteral("S2"));
    }

    // A later page refused: the first page's messages are taken, but the stamp stays the one sent, so the
    // next poll asks again for the messages of the page not read; the messages read before come again and
    // are passed over as unchanged (no second alert), the one of the page not read is taken then.
    void failedPageKeepsEarlierPages()
    {
        gs_MsgLastNo = QStringLiteral("S1");
        const QJsonObject first =
            pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("a"))}, QStringLiteral("S2"));
        // The second page carries the result "-1" and no rows, which the poll treats as a refusal.
        session->scriptPages(kv::kMsgPollProc, {first, Session::page({}, QStringLiteral("-1"))});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        QCOMPARE(gsl_MsgNo, QStringList{QStringLiteral("M1")});
        QCOMPARE(gs_MsgLastNo, QStringLiteral("S1"));
        // The test writes no stamp to the ini file itself, so the S1 found there was put there by
        // the poll.
        QCOMPARE(ini->ReadString(QStringLiteral("Msg"), QStringLiteral("user1"), QString()), QStringLiteral("S1"));

        session->scriptPages(
            kv::kMsgPollProc,
            {first, pollPage({msgRow(QStringLiteral("M2"), QStringLiteral("4001"), QStringLiteral("b"))},
                             QStringLiteral("S9"))});
        // Both pages arrive now. M1 is known and unchanged, so M2 is the one counted.
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        QCOMPARE(session->fx->lastRequest(kv::kMsgPollProc).values.value(7), QStringLiteral("S1"));
        QCOMPARE(gsl_MsgNo, (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
        // The stamp is taken from the first page of a complete reply; the S9 on the second page is
        // not used.
        QCOMPARE(gs_MsgLastNo, QStringLiteral("S2"));
        QCOMPARE(fx.events.count(QStringLiteral("inbox:M1:0")), 1);
    }

    // Puts a number and a string with too few columns ahead of a good row. The order after the two
    // prepends is 42, the short row, M2, so M2 is reached only if the loop goes on past both.
    void malformedRowIsSkipped()
    {
        QJsonArray rows = textRows({msgRow(QStringLiteral("M2"), QStringLiteral("4001"), QStringLiteral("b"))});
        rows.prepend(QStringLiteral("broken│row│"));
        rows.prepend(42);
        QJsonObject p = Session::page(rows);
        p.insert(QStringLiteral("OUT_VAL"), QStringLiteral("S2"));
        session->scriptPages(kv::kMsgPollProc, {p});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        QCOMPARE(gsl_MsgNo, QStringList{QStringLiteral("M2")});
    }

    // With no stamp the server may send a backlog. A message that asks for a toast with view "1"
    // goes to the inbox instead, without an alert or a sound, and the inbox is opened once.
    void firstPollWithoutStampSendsToastsToInboxSilently()
    {
        gs_MsgLastNo.clear();
        session->scriptPages(
            kv::kMsgPollProc,
            {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("t"), QStringLiteral("1"))},
                      QStringLiteral("S2"))});
        kv::proc_CHECK_Message(false);
        QCOMPARE(fx.events, (QStringList{QStringLiteral("inbox:M1:0"), QStringLiteral("showInbox")}));
    }

    // Type 7005 would normally reload the cash. With the alarm off the row is still counted and
    // the sound still plays, but no reload is recorded, and the inbox stays empty and closed.
    void alarmOffStoresButDoesNotAct()
    {
        USER_SET.MsgAlramYN = 0;
        gs_MsgLastNo = QStringLiteral("S1");
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("7005"), QStringLiteral("x"))},
                                       QStringLiteral("S2"))});
        QCOMPARE(kv::proc_CHECK_Message(false).counted, 1);
        QCOMPARE(fx.events, QStringList{QStringLiteral("sound")});
    }

    // Every text field survives the day file, line breaks and characters outside code page 949 included.
    void dayFileRoundTrip()
    {
        QStringList row = msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("a\r\nb"));
        // The emoji has no code in code page 949, so this title would be lost if the file were
        // still written in that encoding.
        row[5] = QStringLiteral("제목\n둘째 😀");
        row[8] = QStringLiteral("버튼\n1");
        row[15] = QStringLiteral("값\u00e9\u4e2d\n");
        RCV_MSG_LIST = {kv::messageFromColumns(row)};
        QVERIFY(kv::proc_Save_Message());
        QFile f(gs_MsgFilePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The one CR LF pair is the end of the record. Line breaks inside the fields must be
        // stored differently, or the file would split in the wrong places.
        QCOMPARE(bytes.count("\r\n"), 1);
        // Byte 2 stands for a line break inside a field and byte 3 ends the field. The literal is
        // in two pieces because "\x02b" would be read as a single longer hex escape.
        QVERIFY(bytes.contains(QByteArray("a\x02"
                                          "b\x03")));
        TMSG_LIST back;
        // The parser takes a line without its end, so the final CR LF is cut off first.
        QVERIFY(kv::parseMessageDayFileLine(kv::decodeMessageDayFile(bytes).chopped(2), back));
        // The CR LF in the body comes back as a single LF.
        QCOMPARE(back.MSG_CONTENT, QStringLiteral("a\nb"));
        QCOMPARE(back.MSG_TITLE, QStringLiteral("제목\n둘째 😀"));
        QCOMPARE(back.BTN_1_TEXT, QStringLiteral("버튼\n1"));
        QCOMPARE(back.ADD_VALUE_1, QStringLiteral("값\u00e9\u4e2d\n"));
        // The fields with special characters are checked by name above; the columns from 16 on are
        // compared as a block, which catches a field moved to a neighbouring column.
        QCOMPARE(kv::messageColumns(back).mid(16), kv::messageColumns(RCV_MSG_LIST.at(0)).mid(16));
    }

    // The day file's name from a user ID the server sent: the usual IDs as they are, anything else
    // encoded, so the file stays in its folder and two IDs never share one.
    void messageFileNameFromAnyUserId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("part");
        QTest::newRow("usual ID") << "kim_01-A"
                                  << "kim_01-A";
        QTest::newRow("empty") << ""
                               << "";
        // Dots are encoded as well as slashes, so neither a parent folder nor a separator is left
        // in the name.
        QTest::newRow("parent folders") << "../../x"
                                        << "%2E%2E%2F%2E%2E%2Fx";
        QTest::newRow("parent alone") << ".."
                                      << "%2E%2E";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "%2Fetc%2Fpasswd";
        QTest::newRow("windows separator") << "..\\x"
                                           << "%2E%2E%5Cx";
        // The percent sign itself becomes %25. Otherwise the IDs "a/" and "a%2F" would both give
        // "a%2F" and share a file.
        QTest::newRow("an encoded name is encoded again") << "a%2F"
                                                          << "a%252F";
        // Encoding works on UTF-8 bytes, so this one syllable gives three of them.
        QTest::newRow("hangul") << "김"
                                << "%EA%B9%80";
        QTest::newRow("control and blank") << QStringLiteral("a\nb c") << "a%0Ab%20c";
        // Built from a QChar because a C string literal would end at the NUL and give an empty ID.
        QTest::newRow("NUL") << QString(QChar(0)) << "%00";
    }
    void messageFileNameFromAnyUserId()
    {
        QFETCH(QString, id);
        QFETCH(QString, part);
        QCOMPARE(kv::fileNamePart(id), part);
        // The folder is joined as text and brings its own slash; then come the day, an underscore,
        // the encoded ID and the ending.
        const QString path = kv::messageDayFilePath(QStringLiteral("/cid/"), QStringLiteral("20280210"), id);
        QCOMPARE(path, QStringLiteral("/cid/20280210_") + part + QStringLiteral(".Dat"));
    }

    // A long ID is cut to a name a file system takes; the digest of the whole ID keeps two apart.
    void longUserIdsStayApart()
    {
        // Each slash encodes to three characters, so 300 of them would make a name of 900. The
        // second ID differs in its last character alone, far beyond the cut.
        const QString a = QString(300, QLatin1Char('/'));
        const QString b = QString(299, QLatin1Char('/')) + QLatin1Char('.');
        const QString pa = kv::fileNamePart(a);
        const QString pb = kv::fileNamePart(b);
        QCOMPARE(pa.size(), 64);
        QVERIFY(pa != pb);
        QVERIFY(!pa.contains(QLatin1Char('/')) && !pa.contains(QLatin1String("..")));
        // The '~' at index 47 separates the 47 characters before it from the 16 after it: 47 + 1 +
        // 16 = 64.
        QCOMPARE(pa.at(47), QLatin1Char('~'));
    }

    // Builds a line by hand in the older form, each column followed by byte 3 and the whole
    // encoded in code page 949. The decoder has to recognise that form, or messages stored that
    // way would come back garbled.
    void olderCodePageFileIsRead()
    {
        QStringList row = msgRow(QStringLiteral("M1"), QStringLiteral("4001"), QStringLiteral("한글 본문"));
        QString line;
        for (const QString &c : row)
            line += c + QChar(3);
        const QString text = kv::decodeMessageDayFile(kv::cp949::encode(line + QStringLiteral("\r\n")));
        TMSG_LIST back;
        QVERIFY(kv::parseMessageDayFileLine(text.chopped(2), back));
        QCOMPARE(back.MSG_CONTENT, QStringLiteral("한글 본문"));
    }

    // The replay lists the day's messages, brings up what is still pending without ending the program,
    // loads the stamp and then polls; a known message sent again is not added twice.
    void replay()
    {
        gb_MsgReplayDone = false;
        // Saved as the day file and then cleared from memory, so whatever the replay lists
        // afterwards was read from the file.
        RCV_MSG_LIST = {
            kv::messageFromColumns(msgRow(QStringLiteral("M1"), QStringLiteral("7001"), QStringLiteral("끝"))),
            kv::messageFromColumns(msgRow(QStringLiteral("M2"), QStringLiteral("4001"), QStringLiteral("보통")))};
        QVERIFY(kv::proc_Save_Message());
        RCV_MSG_LIST.clear();
        // The replay has to load this stamp before it polls; the request is checked for S5 below.
        ini->WriteString(QStringLiteral("Msg"), QStringLiteral("user1"), QStringLiteral("S5"));
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M1"), QStringLiteral("7001"), QStringLiteral("끝"))},
                                       QStringLiteral("S6"))});
        kv::proc_Load_Message();
        // The file's order is kept, and M1 appears once although the poll delivers it again.
        QCOMPARE(gsl_MsgNo, (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
        QCOMPARE(session->fx->lastRequest(kv::kMsgPollProc).value(7), QStringLiteral("S5"));
        // M1 is a forced logout, but during the replay it goes to the inbox and no close event is
        // recorded. The repeat from the poll adds no second entry.
        QCOMPARE(fx.events, (QStringList{QStringLiteral("inbox:M1:0"), QStringLiteral("showInbox")}));
    }

    void damagedDayFileRefetches()
    {
        QFile f(gs_MsgFilePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line has two fields where a message has 31, so it can't be parsed.
        f.write("M1\x03short\x03\r\n");
        f.close();
        gs_MsgLastNo = QStringLiteral("OLD");
        session->scriptPages(kv::kMsgPollProc,
                             {pollPage({msgRow(QStringLiteral("M3"), QStringLiteral("4001"), QStringLiteral("a"))},
                                       QStringLiteral("S2"))});
        kv::proc_Load_Message();
        // An empty stamp is sent in place of "OLD", which asks for the day's messages afresh.
        // Keeping the old one would leave out those lost with the file.
        QCOMPARE(session->fx->lastRequest(kv::kMsgPollProc).value(7), QString());
        QCOMPARE(gsl_MsgNo, QStringList{QStringLiteral("M3")});
    }

private:
    // Held by pointer so that init can build a new session for each test and cleanup can release
    // it.
    std::unique_ptr<Session> session;
    std::unique_ptr<kv::IniFile> ini;
    // A member, so the address given to setMessageEffects stays valid from init to cleanup.
    RecordingEffects fx;
    kv::platform::FakeProcesses procs;
};

// No GUI application is created; the actions that would open windows end in the recorder.
QTEST_GUILESS_MAIN(TstMessagesPoll)
#include "tst_messages_poll.moc"

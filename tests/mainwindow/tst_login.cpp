// The login attempt against the local test server: reply columns into the session, acceptance and
// refusal, the user kind, the clock, the password-change and verification branches, and what is left
// behind (connection, settings, log) in each case.

#include "login_testkit.h"
#include "namedcontrol.h"

#include "channel/outcome.h"
#include "foundation/text/twoletter.h"
#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/frm_login_hdlist.h"
#include "mainwindow/login/frm_pwchange.h"
#include "mainwindow/login/frm_verify.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/past/frm_ord_old.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace logintest;

namespace {

// Reads one session value by name, so that a data row can say as plain text which field it
// expects. A name not in the table gives "<no such field>", so a misspelt row fails its comparison
// instead of passing by chance.
QString fieldText(const QString &field)
{
    const TUSER_INFO &u = USER_INFO;
    // The table is built once, at the first call, but its lambdas run on each lookup and so return
    // the value of that moment. They read through u as bound in that first call, which relies on
    // USER_INFO staying the same object.
    static const QHash<QString, std::function<QString()>> fields = {
        {QStringLiteral("USER_SEQ_NO"), [&] { return u.USER_SEQ_NO.str(); }},
        {QStringLiteral("NM"), [&] { return u.NM.str(); }},
        {QStringLiteral("USER_TYPE_CD"), [&] { return u.USER_TYPE_CD.str(); }},
        {QStringLiteral("HD"), [&] { return u.HD.str(); }},
        {QStringLiteral("BR"), [&] { return u.BR.str(); }},
        {QStringLiteral("USER_CODE"), [&] { return u.USER_CODE.str(); }},
        {QStringLiteral("ST"), [&] { return u.ST.str(); }},
        {QStringLiteral("DEV_SEQ_NO"), [&] { return u.DEV_SEQ_NO.str(); }},
        {QStringLiteral("GRP_NAME"), [&] { return u.GRP_NAME; }},
        {QStringLiteral("GRP_CASH"), [&] { return u.GRP_CASH.str(); }},
        {QStringLiteral("AUTH_TEL"), [&] { return u.AUTH_TEL.str(); }},
        {QStringLiteral("gs_ServerLoginTime"), [] { return gs_ServerLoginTime; }},
        {QStringLiteral("VBank_Code"), [&] { return u.VBank_Code.str(); }},
        {QStringLiteral("VBank"), [&] { return u.VBank.str(); }},
        {QStringLiteral("PIN_NUM_YN"), [&] { return u.PIN_NUM_YN.str(); }},
        {QStringLiteral("MNG_DVRY_TYPE_CD"), [&] { return u.MNG_DVRY_TYPE_CD.str(); }},
        {QStringLiteral("BR_DVRY_YN"), [&] { return u.BR_DVRY_YN.str(); }},
        {QStringLiteral("DVRY_MNG_YN"), [&] { return u.DVRY_MNG_YN.str(); }},
        {QStringLiteral("GRP_STATUS"), [&] { return u.GRP_STATUS.str(); }},
        {QStringLiteral("SAMEDAY"),
         [&] {
             // Three separate flags are joined in the order normal, GANSUN, JISUN, so one string
             // checks them together: "101" means the first and third are set and the middle one is
             // not.
             return QStringLiteral("%1%2%3")
                 .arg(u.SAMEDAY_NORMAL_TYPE)
                 .arg(u.SAMEDAY_GANSUN_TYPE)
                 .arg(u.SAMEDAY_JISUN_TYPE);
         }},
        {QStringLiteral("VBank_Name"), [&] { return u.VBank_Name; }},
        {QStringLiteral("USER_TYPE_NAME"), [&] { return u.USER_TYPE_NAME; }},
        {QStringLiteral("BTOB_YN"), [&] { return u.BTOB_YN.str(); }},
        {QStringLiteral("EMP_SUPP_YN"), [&] { return u.EMP_SUPP_YN.str(); }},
        {QStringLiteral("CONTRACT_YN"), [&] { return u.CONTRACT_YN.str(); }},
        {QStringLiteral("PLATFORM_PAY_YN"), [&] { return u.PLATFORM_PAY_YN.str(); }},
        {QStringLiteral("DCF_CONTRACT_YN"), [&] { return u.DCF_CONTRACT_YN.str(); }},
        {QStringLiteral("DCF_BRAND_VALUE"), [&] { return u.DCF_BRAND_VALUE.str(); }},
        {QStringLiteral("UserAuthGrade"), [&] { return QString::number(u.UserAuthGrade); }},
        {QStringLiteral("HDBR_MASTER_YN"),
         [&] { return u.HDBR_MASTER_YN ? QStringLiteral("true") : QStringLiteral("false"); }},
    };
    // The default is itself a function, because the result of value() is called at once; without
    // it an unknown name would call an empty std::function, which throws.
    return fields.value(field, [] { return QStringLiteral("<no such field>"); })();
}

} // namespace

// The tests share one pattern: build a Session, script the server's reply or leave it to the
// server's demo users, put in the typed ID and password, call proc_Login, then read the result.
// Session data, settings, hooks and the connection are globals, so each test makes its Session
// before it sets them. Message boxes appear inside proc_Login, so their answers are queued on the
// MsgBoxAnswerer beforehand.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the environment is ready before a
    // Session is built.
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The login sound goes out once per accepted login when the settings ask for it, and not otherwise;
    // the board's rights are applied either way.
    void loginSoundFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("alarm");
        // The expected number of calls, not a flag, so a sound played twice for one login fails as
        // well.
        QTest::addColumn<int>("sounds");
        QTest::newRow("on") << QStringLiteral("1") << 1;
        QTest::newRow("off") << QStringLiteral("0") << 0;
    }
    void loginSoundFollowsTheSetting()
    {
        QFETCH(QString, alarm);
        QFETCH(int, sounds);
        Session s;
        s.scriptLogin(QStringLiteral("1"));
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        int played = 0, rights = 0;
        // Both hooks are replaced by counters held in this function's locals by reference, so they
        // must not be called after the function has returned.
        kv::login::hooks().playLoginSound = [&played] { ++played; };
        kv::login::hooks().applyBoardRights = [&rights] { ++rights; };
        USER_SET.Alam_Login = alarm;
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QCOMPARE(played, sounds);
        // One call is expected in both rows: rights do not depend on the sound setting, and they
        // are applied once per login.
        QCOMPARE(rights, 1);
    }

    // One accepted reply with a distinct value per column, then each column looked up in its field.
    void replyColumnsLandInTheirFields_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Builds the row's tag from column and field, for instance "C_4 -> USER_CODE", so a
        // failure names the pair at fault. Column and field names are read as Latin-1; the values
        // arrive as QString and may hold Korean text.
        auto row = [](const char *col, const QString &value, const char *field, const QString &expected) {
            QTest::newRow(qPrintable(QStringLiteral("%1 -> %2").arg(QLatin1String(col), QLatin1String(field))))
                << QString::fromLatin1(col) << value << QString::fromLatin1(field) << expected;
        };
        row("C_0", "900123", "USER_SEQ_NO", "900123");
        row("C_1", "홍길동", "NM", "홍길동");
        // Thirty Hangul syllables at two bytes each would need 60 bytes. The field holds 50, so 25
        // whole syllables are left.
        row("C_1", QString(30, QChar(0xAC00)), "NM", QString(25, QChar(0xAC00))); // 50 bytes kept
        row("C_2", "5001", "USER_TYPE_CD", "5001");
        row("C_3", "H0042", "HD", "H0042");
        row("C_4", "B004201", "BR", "B004201");
        row("C_4", "B004201", "USER_CODE", "B004201"); // branch user: the branch is the own organisation
        row("C_5", "S000777", "ST", "S000777");
        row("C_6", "31", "DEV_SEQ_NO", "31");
        row("C_7", "강남 지사", "GRP_NAME", "강남 지사");
        row("C_8", "123456", "GRP_CASH", "123456");
        row("C_9", "01098765432", "AUTH_TEL", "01098765432");
        row("C_10", "20261201093000", "gs_ServerLoginTime", "20261201093000");
        row("C_11", "088", "VBank_Code", "088");
        // Blanks around the account number are dropped on the way into the field; the bank name in
        // C_20 gets the same treatment.
        row("C_12", " 110-222-333 ", "VBank", "110-222-333");
        row("C_13", "Y", "PIN_NUM_YN", "Y");
        row("C_14", "D042", "MNG_DVRY_TYPE_CD", "D042");
        row("C_14", "D042", "BR_DVRY_YN", "Y");
        // The flag is derived from C_14: a code such as "D042" gives "Y", while a value of blanks
        // alone counts as no code and gives "N".
        row("C_14", "  ", "BR_DVRY_YN", "N");
        row("C_15", "Y", "DVRY_MNG_YN", "Y");
        // C_16 and C_17 are left out of this list because they do not simply fill a field; set to
        // "Y" they lead into the phone and device checks tested further down.
        row("C_18", "2", "GRP_STATUS", "2");
        // The column is a comma-separated list of codes, spread over three flags. 1001 and 1003
        // are named and 1002 is not, hence "101".
        row("C_19", "1001,1003", "SAMEDAY", "101");
        row("C_20", " 신한은행 ", "VBank_Name", "신한은행");
        row("C_21", "지사관리자", "USER_TYPE_NAME", "지사관리자");
        row("C_22", "Y", "BTOB_YN", "Y");
        row("C_23", "Y", "EMP_SUPP_YN", "Y");
        row("C_24", "N", "CONTRACT_YN", "N");
        row("C_25", "Y", "PLATFORM_PAY_YN", "Y");
        row("C_26", "Y", "DCF_CONTRACT_YN", "Y");
        row("C_27", "K7", "DCF_BRAND_VALUE", "K7");
        // The field keeps two characters, so the third one of "K7X" is cut off and the login still
        // succeeds.
        row("C_27", "K7X", "DCF_BRAND_VALUE", "K7");
    }
    void replyColumnsLandInTheirFields()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Session s;
        QVERIFY(s.ok);
        // Starts from a complete row and replaces a single column, because a row that lacks a
        // required column is refused before a field could be checked.
        QJsonObject row = fullRow();
        row.insert(column, value);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QCOMPARE(fieldText(field), expected);
    }

    // The columns from C_20 on are optional: a reply without them is still accepted, unlike one
    // without C_10, which incompleteRowIsRefused covers. The same reply carries a head-office
    // user, for whom some fields are derived differently.
    void headOfficeUserCodeAndLaterColumnsMissing()
    {
        Session s;
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_2"), QStringLiteral("7000"));
        // Takes out C_20 to C_27, the last eight columns.
        for (int i = 20; i < 28; ++i)
            row.remove(QStringLiteral("C_%1").arg(i));
        // C_21 comes back as a JSON null, so that both forms of "no value" are covered, a missing
        // key and a null. Either must end as an empty string.
        row.insert(QStringLiteral("C_21"), QJsonValue::Null);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("hq"), QStringLiteral("pw"));
        // Filled beforehand so that the last check proves something: if the login merely skipped
        // the missing C_24, this "Y" of an earlier user would survive.
        USER_INFO.CONTRACT_YN = QStringLiteral("Y");
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(proc_Login(false));
        QCOMPARE(USER_INFO.UserAuthGrade, 0);
        QVERIFY(USER_INFO.HDBR_MASTER_YN);
        QCOMPARE(USER_INFO.USER_CODE.str(), QStringLiteral("H0042")); // head office: the head-office code
        QCOMPARE(USER_INFO.BR_DVRY_YN.str(), QStringLiteral("N"));    // only branch users manage deliveries
        QCOMPARE(USER_INFO.USER_TYPE_NAME, QString());
        QCOMPARE(USER_INFO.CONTRACT_YN.str(), QString()); // a missing later column empties its field
    }

    // Grade and master flag are both derived from the user type code. In these rows the digits
    // after the first give the grade, so 7001 is grade 1, and grade 0 goes with the master flag
    // for head office and branch alike.
    void gradeAndMasterFlag_data()
    {
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("master");
        QTest::newRow("7000") << "7000" << 0 << true;
        QTest::newRow("7001") << "7001" << 1 << false;
        QTest::newRow("5000") << "5000" << 0 << true;
        // "ABC" is not a decimal number, so the grade falls back to 10 and the master flag stays
        // off. An unreadable code must not end as 0, which would make the user a master.
        QTest::newRow("5ABC") << "5ABC" << 10 << false;
    }
    void gradeAndMasterFlag()
    {
        QFETCH(QString, typeCd);
        Session s;
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_2"), typeCd);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("u"), QStringLiteral("p"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(proc_Login(false));
        // QTEST compares with the data column of that name directly, which is why grade and master
        // are not fetched above.
        QTEST(USER_INFO.UserAuthGrade, "grade");
        QTEST(USER_INFO.HDBR_MASTER_YN, "master");
    }

    // Four result codes count as an accepted login, not just "1". Each must connect without
    // showing a message box.
    void acceptedCodesConnect_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *c : {"1", "3", "4", "9"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void acceptedCodesConnect()
    {
        QFETCH(QString, code);
        Session s;
        s.scriptLogin(code);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(go_TcpClient);
        QVERIFY(gb_Connected);
        // The request text is kept after an accepted login, and it must match what the server
        // received character by character. A refused user's text is not kept, as
        // systemUserIsRefused checks.
        QCOMPARE(kv::login::savedLoginSend(), s.fx->lastRequest(QStringLiteral("LN02_01_V02")).rawVal);
        // The login went out on a connection of its own; the persistent one is a second connection.
        QCOMPARE(s.fx->acceptedConnections(), 2);
        // The log line shows that the steps after the login were reached, beyond the mere reply.
        QVERIFY(s.logText().contains(QStringLiteral("Program Main LoginAfter")));
    }

    // Refused codes fall into two groups: 17, 23 and 24 also open the password change, the others
    // only show their message.
    void refusedCodesShowCodeAndMessage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("passwordChange");
        QTest::newRow("2") << "2" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("99") << "99" << false;
        QTest::newRow("17") << "17" << true;
        QTest::newRow("23") << "23" << true;
        QTest::newRow("24") << "24" << true;
    }
    void refusedCodesShowCodeAndMessage()
    {
        QFETCH(QString, code);
        QFETCH(bool, passwordChange);
        Session s;
        s.scriptLogin(code, QStringLiteral("거절 사유"));
        QStringList opened;
        // The hook stands in for the password window and records the code it is handed, so the
        // test sees both whether it was called and with what.
        kv::login::hooks().openPasswordChange = [&](const QString &c) { opened << c; };
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        // The box joins code and server message with a colon, for example "17:거절 사유". Its kind is
        // "E", while the refusals decided on the client's side use "I".
        QCOMPARE(boxes.last().text, code + QStringLiteral(":거절 사유"));
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        // An empty list for the plain refusals proves that the hook was not called at all; a
        // single entry for the others rules out a second call.
        QCOMPARE(opened, passwordChange ? QStringList{code} : QStringList{});
        QVERIFY(!go_TcpClient);
        QCOMPARE(USER_INFO.ID, QStringLiteral("demo")); // the typed ID stays for the next try
    }

    // No reply is scripted here, so the test server checks the password against its own demo user
    // and answers with code 2.
    void demoServerRefusesWrongPassword()
    {
        Session s;
        Session::typed(QStringLiteral("demo"), QStringLiteral("wrong"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        // Only the code and colon are compared, because the rest of the message is the server's
        // own wording.
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("2:")));
        QVERIFY(!go_TcpClient);
    }

    // The server accepts this user with code 1; the refusal comes from the client, which looks at
    // the user type in C_2 and stops before the persistent connection is made.
    void systemUserIsRefused()
    {
        Session s;
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_2"), QStringLiteral("9001"));
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("sys"), QStringLiteral("pw"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        QCOMPARE(boxes.last().text, QStringLiteral("시스템 사용자는 로그인 할 수 없습니다."));
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        QVERIFY(!go_TcpClient);
        // The request text must not be kept for a user who was turned away, although the server
        // had accepted the request.
        QVERIFY(kv::login::savedLoginSend() != s.fx->lastRequest(QStringLiteral("LN02_01_V02")).rawVal);
    }

    // A row without a required column is refused even though its result code is 1. The user sees
    // the general failure text, and the missing column is named in the log alone.
    void incompleteRowIsRefused()
    {
        Session s;
        QJsonObject row = fullRow();
        row.remove(QStringLiteral("C_10"));
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        QCOMPARE(boxes.last().text, LAN_LOGIN_FAIL);
        QVERIFY(!go_TcpClient);
        QVERIFY(s.logText().contains(QStringLiteral("C_10")));
    }

    // The administrator button's second login takes its row into the session only when the row is whole:
    // a row short of its columns leaves the session's user kind and groups as they were, and is logged.
    void reloginTakesOnlyAWholeRow_data()
    {
        QTest::addColumn<QString>("dropped"); // a column the row lacks; "" none
        // An empty name stands for a row with nothing removed; the test derives its expectations
        // from that.
        QTest::newRow("whole row") << "";
        QTest::newRow("without C_3") << "C_3";
        QTest::newRow("without C_18") << "C_18";
    }
    void reloginTakesOnlyAWholeRow()
    {
        QFETCH(QString, dropped);
        Session s;
        // The session starts as a head-office user whose values all differ from those of the reply
        // row, so each field shows whether it was taken over or left alone.
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = QStringLiteral("B000101");
        USER_INFO.GRP_NAME = QStringLiteral("본사");
        USER_INFO.GRP_STATUS = QStringLiteral("1");
        QJsonObject row = fullRow();
        if (!dropped.isEmpty())
            row.remove(dropped);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        // This login gets its ID and password in one string, each ended by the U+2502 separator,
        // so no typed values are set up here.
        kv::session::proc_CheckChangeLoginInfo(QStringLiteral("demo\u2502demo1234!\u2502"));
        const bool whole = dropped.isEmpty();
        QCOMPARE(fieldText(QStringLiteral("USER_TYPE_CD")), whole ? QStringLiteral("5001") : QStringLiteral("7001"));
        QCOMPARE(fieldText(QStringLiteral("HD")), whole ? QStringLiteral("H0042") : QStringLiteral("H0001"));
        QCOMPARE(fieldText(QStringLiteral("GRP_NAME")), whole ? QStringLiteral("강남 지사") : QStringLiteral("본사"));
        QCOMPARE(fieldText(QStringLiteral("GRP_STATUS")), whole ? QStringLiteral("2") : QStringLiteral("1"));
        // One line serves both cases. With a dropped column the log must name it; with a whole row
        // the name is empty, so the check becomes that the phrase does not occur at all.
        QCOMPARE(s.logText().contains(QStringLiteral("reply row incomplete, missing ") + dropped), !whole);
    }

    void noReplyShowsNetworkAndLoginFailure()
    {
        Session s;
        // The server drops the connection before it answers, so the client has neither a code nor
        // a message to show.
        s.fx->scriptFault(QStringLiteral("LN02_01_V02"), kvts::Fault::dropBeforeReply());
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        // Both texts are shown in one box, the network failure first and then the login failure.
        QCOMPARE(boxes.last().text, LAN_NET_FAIL + LAN_LOGIN_FAIL);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
    }

    // A reply without a usable code is a failed attempt with its reason, never an empty ":" box.
    void replyWithoutCodeShowsFailureAndCause_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("cause");
        // Four of the rows share this cause: a code that is missing, null, blank or of the wrong
        // JSON type is treated alike, as no code.
        const QString noCode = QStringLiteral("서버 응답에 결과 코드가 없습니다.");
        QTest::newRow("no OUT_CODE") << R"({"OUT_MSG":"","OUT_VAL":""})" << noCode;
        QTest::newRow("OUT_CODE null") << R"({"OUT_CODE":null,"OUT_MSG":"x"})" << noCode;
        QTest::newRow("OUT_CODE blank") << R"({"OUT_CODE":"  ","OUT_MSG":"x"})" << noCode;
        QTest::newRow("OUT_CODE an object") << R"({"OUT_CODE":{},"OUT_MSG":"x"})" << noCode;
        // Valid JSON, but an array at the top level, so there is no object to look for a code in;
        // this has a cause text of its own.
        QTest::newRow("not an object") << R"(["1"])" << QStringLiteral("서버 응답을 읽을 수 없습니다.");
    }
    void replyWithoutCodeShowsFailureAndCause()
    {
        QFETCH(QString, payload);
        QFETCH(QString, cause);
        Session s;
        // The payload goes out as raw text, because loginPayload builds a regular reply and these
        // must be irregular.
        s.fx->scriptReply(QStringLiteral("LN02_01_V02"), kvts::Reply::single(payload));
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!proc_Login(false));
        // One box has to carry both failure and cause; a second box for the same attempt would be
        // an error.
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, LAN_NET_FAIL + LAN_LOGIN_FAIL + QStringLiteral("\r\n") + cause);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        QVERIFY(!go_TcpClient);
        QVERIFY(s.logText().contains(QStringLiteral("LN02_01_V02 reply unreadable: ")));
    }

    // The reply consists of two frames. The extra one after the login answer must neither trigger
    // the closing of the main window nor replace the answer already received.
    void forcedEndFrameDoesNotCloseTheConsole()
    {
        Session s;
        bool closed = false;
        kv::closeMainWindowHook = [&] { closed = true; };
        kvts::Reply r;
        // The order matters: the first frame carries the full user row, the second one only a
        // result code.
        r.frame(QStringLiteral("3"), loginPayload(QStringLiteral("1"), QString(), fullRow()));
        r.frame(QStringLiteral("1"), QJsonObject{{QStringLiteral("OUT_CODE"), QStringLiteral("1")}});
        s.fx->scriptReply(QStringLiteral("LN02_01_V02"), r);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QVERIFY(!closed);
        // The second frame has no user row, so this number can only have come from the first.
        QCOMPARE(USER_INFO.USER_SEQ_NO.str(), QStringLiteral("900123")); // the first frame's payload counted
        // The hook refers to the local variable closed, so it is removed before that variable goes
        // out of scope.
        kv::closeMainWindowHook = nullptr;
    }

    // The server sends local time nine hours ahead of UTC, and the system clock is set in UTC.
    // 03:15 on 1 January 2027 thus becomes 18:15 on 31 December 2026, across the change of year.
    // The 456 milliseconds come from the fake local clock, since the server time has whole seconds
    // only.
    void clockIsSetToServerTimeLessNineHours_data()
    {
        QTest::addColumn<QString>("serverTime");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("new year's morning")
            << "20270101031500" << QDateTime(QDate(2026, 12, 31), QTime(18, 15, 0, 456), Qt::UTC);
        QTest::newRow("afternoon") << "20261201153000" << QDateTime(QDate(2026, 12, 1), QTime(6, 30, 0, 456), Qt::UTC);
        // The same second as the fake clock shows, so there is nothing to correct. An invalid
        // QDateTime in this column means that no setting is expected.
        QTest::newRow("local clock already right") << "20260102102030" << QDateTime();
        // Not in the fourteen-digit form, so no time can be read from it. The login must still
        // succeed and leave the clock alone.
        QTest::newRow("unreadable") << "2026-01-02" << QDateTime();
    }
    void clockIsSetToServerTimeLessNineHours()
    {
        QFETCH(QString, serverTime);
        QFETCH(QDateTime, expected);
        Session s;
        kv::platform::FakeClock clock; // 2026-01-02 10:20:30.456 local
        kv::platform::setClock(&clock);
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_10"), serverTime);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        s.systemTime.accept = false; // a refused setting does not stop the login
        kv::test::MsgBoxAnswerer boxes;
        // The result is stored and not checked at once: a failing QVERIFY returns from the
        // function, and the fake clock, a local object, would then stay installed after its end.
        const bool done = proc_Login(false);
        kv::platform::setClock(nullptr);
        QVERIFY(done);
        if (expected.isValid())
            QCOMPARE(s.systemTime.requested, QList<QDateTime>{expected});
        else
            QVERIFY(s.systemTime.requested.isEmpty());
    }

    // The clock reads 04:30 on 2 December, yet the expected file name carries 20261201: the early
    // morning hours still count to the day before.
    void businessDateAndMessageFile()
    {
        Session s;
        kv::platform::FakeClock clock(QDateTime(QDate(2026, 12, 2), QTime(4, 30)));
        kv::platform::setClock(&clock);
        s.scriptLogin(QStringLiteral("1"));
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        // A leftover from an earlier session; the login has to clear it, or the new message file
        // would start with an old sync mark.
        USER_INFO.ST_MSG_SYNC_DT = QStringLiteral("old");
        kv::test::MsgBoxAnswerer boxes;
        const bool done = proc_Login(false);
        kv::platform::setClock(nullptr);
        QVERIFY(done);
        QCOMPARE(gs_MsgFilePath, gs_CidPath + QStringLiteral("20261201_demo.Dat"));
        QVERIFY(USER_INFO.ST_MSG_SYNC_DT.isEmpty());
    }

    // Uses the server's own demo user, so the real request with the typed password passes through
    // the logs, and the settings are written from the choices of the login window.
    void rememberChoicesAndMaskedLog()
    {
        Session s;
        kv::setRequestLogEnabled(true); // the per-request logs must mask the password too
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::login::RememberChoices remember; // as ticked in the login window
        remember.saveId = true;
        remember.savePw = false;
        kv::test::MsgBoxAnswerer boxes;
        // The only login in these tests that passes true, together with the choices to be stored.
        QVERIFY2(proc_Login(true, remember), qPrintable(boxes.report()));
        QCOMPARE(s.ini->ReadString(QStringLiteral("user"), QStringLiteral("SAVEID"), QString()), QStringLiteral("Y"));
        // The ID is not written to the settings as plain text but as letter pairs, so the expected
        // value goes through the same encoding.
        QCOMPARE(s.ini->ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()),
                 func_BytesToLetterPairs(QByteArrayLiteral("demo"), 0));
        QCOMPARE(s.ini->ReadString(QStringLiteral("USER"), QStringLiteral("SAVEPW"), QString()), QStringLiteral("N"));
        // The default "x" tells two cases apart: a missing entry would return "x", so an empty
        // result shows that the password entry was really written as empty.
        QCOMPARE(s.ini->ReadString(QStringLiteral("USER"), QStringLiteral("PW"), QStringLiteral("x")), QString());
        QCOMPARE(USER_SET.SaveId.str(), QStringLiteral("Y"));
        QCOMPARE(USER_SET.SavePw.str(), QStringLiteral("N"));
        const QString log = s.logText();
        QVERIFY(log.contains(QStringLiteral("LN02_01_V02")));
        QVERIFY2(!log.contains(QStringLiteral("demo1234!")), qPrintable(log));
        // This second check is needed because a log without the request would pass the first one
        // too. The request must be there, with the password replaced by four stars.
        QVERIFY2(log.contains(QStringLiteral("demo│****│")), qPrintable(log));
        // What the server received is the typed password, eleven values in all.
        const kvts::Request req = s.fx->lastRequest(QStringLiteral("LN02_01_V02"));
        QCOMPARE(req.values.size(), 11);
        QCOMPARE(req.value(1), QStringLiteral("demo1234!"));
        QCOMPARE(req.callType, QStringLiteral("SLG1"));
    }

    // Each expectation hangs on its own input. Order entry needs exactly one selected branch, so 0
    // and 2 both disable it. The Excel button is on for grades 1 and 2 and off for 3 and 4.
    // Control type "2" hides the check column, and grade 4 hides one tab.
    void boardButtonsFollowTheLogin_data()
    {
        QTest::addColumn<int>("selectedBranches");
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<QString>("controlType"); // USER_SET.ViewWorkControlType
        QTest::addColumn<bool>("orderIn");
        QTest::addColumn<bool>("excel");
        QTest::newRow("one branch, grade 1") << 1 << "5001"
                                             << "1" << true << true;
        QTest::newRow("two branches, grade 2") << 2 << "5002"
                                               << "" << false << true;
        QTest::newRow("no branch, grade 3") << 0 << "5003"
                                            << "2" << false << false;
        QTest::newRow("grade 4") << 1 << "5004"
                                 << "" << true << false;
    }
    // The board and the past-order window apply the session's rights themselves when they are shown.
    void boardButtonsFollowTheLogin()
    {
        QFETCH(int, selectedBranches);
        QFETCH(QString, typeCd);
        QFETCH(QString, controlType);
        QFETCH(bool, orderIn);
        QFETCH(bool, excel);
        Session s;
        // Both windows exist before the login, so the rights cannot come from their construction;
        // they have to be applied when the windows are shown.
        TFRM_ORD board;
        TFRM_ORD_OLD old;
        // Start from the opposite states.
        for (QPushButton *b : {kv::test::namedControl<QPushButton>(&board, "CBT_ORD_IN"), old.CBT_ORD_IN})
            b->setEnabled(!orderIn);
        // Set to the opposite of what is expected, so the check fails if showing the window leaves
        // the button as it was.
        kv::test::namedControl<QPushButton>(&board, "btnOrdExcelSave")->setEnabled(!excel);
        old.btnOrdOldExcelSave->setEnabled(!excel);
        gi_SelBrCount = selectedBranches;
        USER_SET.ViewWorkControlType = controlType;
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_2"), typeCd);
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(proc_Login(false));
        board.show();
        old.show();
        // The two windows use the same object names for these buttons, so one loop covers both.
        // The six work buttons are expected to be off in every row, whatever the grade.
        for (const auto *screen : std::initializer_list<const QWidget *>{&board, &old}) {
            QCOMPARE(screen->findChild<QPushButton *>(QStringLiteral("CBT_ORD_IN"))->isEnabled(), orderIn);
            for (const char *name :
                 {"CBT_WK_ALL", "CBT_WK_IN", "CBT_WK_OUT", "CBT_CTH_WK_ALL", "CBT_CTH_WK_IN", "CBT_CTH_WK_OUT"})
                QVERIFY2(!screen->findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
        }
        QCOMPARE(kv::test::namedControl<QPushButton>(&board, "btnOrdExcelSave")->isEnabled(), excel);
        QCOMPARE(old.btnOrdOldExcelSave->isEnabled(), excel);
        QCOMPARE(board.cxPageControl1->isTabVisible(board.cxPageControl1->indexOf(board.tbOrdComp)),
                 typeCd != QLatin1String("5004"));
        QCOMPARE(board.checkColumnHidden(), controlType == QLatin1String("2"));

        // Already on screen: the screen applies a later change when asked.
        gi_SelBrCount = orderIn ? 2 : 1;
        // The window is already visible, so no show event will do the work; without this call the
        // button would keep its old state.
        board.applyUserRights();
        QCOMPARE(kv::test::namedControl<QPushButton>(&board, "CBT_ORD_IN")->isEnabled(), !orderIn);
    }

    // ---- Verification branches ----

    void phoneVerificationCancelledKeepsUserOut()
    {
        Session s;
        QJsonObject row = fullRow();
        // With both columns set to "Y" the login asks for the phone check and for the device
        // registration, so the test can see which comes first and where it stops.
        row.insert(QStringLiteral("C_16"), QStringLiteral("Y"));
        row.insert(QStringLiteral("C_17"), QStringLiteral("Y"));
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        int phone = 0, device = 0;
        kv::login::hooks().verifyPhone = [&] {
            ++phone;
            return false;
        };
        // Would succeed if it were called, so the counter alone shows that a cancelled phone check
        // ends the login before this step.
        kv::login::hooks().registerDevice = [&] {
            ++device;
            return true;
        };
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(!proc_Login(false));
        QCOMPARE(phone, 1);
        QCOMPARE(device, 0);
        QVERIFY(!go_TcpClient); // no persistent connection for an unverified user
    }

    // The phone check succeeds here and the device step is cancelled. Passing the first check is
    // not enough: the login fails and no persistent connection is made.
    void deviceRegistrationCancelledKeepsUserOut()
    {
        Session s;
        QJsonObject row = fullRow();
        row.insert(QStringLiteral("C_16"), QStringLiteral("Y"));
        row.insert(QStringLiteral("C_17"), QStringLiteral("Y"));
        s.scriptLogin(QStringLiteral("1"), QString(), row);
        QStringList order;
        kv::login::hooks().verifyPhone = [&] {
            order << QStringLiteral("phone");
            return true;
        };
        kv::login::hooks().registerDevice = [&] {
            order << QStringLiteral("device");
            return false;
        };
        Session::typed(QStringLiteral("demo"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(!proc_Login(false));
        // Comparing the list checks order and number at once: phone first, then device, each asked
        // a single time.
        QCOMPARE(order, (QStringList{QStringLiteral("phone"), QStringLiteral("device")}));
        QVERIFY(!go_TcpClient);
    }

    void demoPhoneUserVerifiesThroughTheWindow()
    {
        Session s;
        Session::typed(QStringLiteral("demophone"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        bool missed = false;
        // Has to be set up before proc_Login, because the window opens inside that call and the
        // login waits for it. The missed flag reports a window that never appeared, in which case
        // none of these steps would have run.
        whenShown<TFRM_AUTH_PHONE>(
            FRM_AUTH_PHONE,
            [](TFRM_AUTH_PHONE *w) {
                // Typed with hyphens on purpose; the session and both requests are expected to
                // hold the digits alone, 01055556666.
                w->CTE_AUTH_PHONE->setText(QStringLiteral("010-5555-6666"));
                w->CBTN_REQ_AUTH_NUM->click();
                // Requesting the number starts the countdown, which has to show the full three
                // minutes at this point.
                QCOMPARE(w->CLB_AUTH_TIME->text(), QStringLiteral("03:00"));
                w->CTE_AUTH_NUM->setText(kvts::login::smsCode);
                w->CBTN_REG->click();
            },
            &missed);
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QVERIFY(!missed);
        QCOMPARE(USER_INFO.AUTH_TEL.str(), QStringLiteral("01055556666"));
        QVERIFY(go_TcpClient && gb_Connected);
        const kvts::Request reg = s.fx->lastRequest(QStringLiteral("LN00_04_V01"));
        // The first value is compared with itself and so left open; the other five must match
        // exactly, in this order.
        QCOMPARE(reg.values,
                 (QStringList{reg.value(0), kvts::login::smsCode, QStringLiteral("5"), kvts::login::demoBranch,
                              QStringLiteral("demophone"), QStringLiteral("01055556666")}));
        QCOMPARE(s.fx->lastRequest(QStringLiteral("LN00_03_V01")).values,
                 (QStringList{QStringLiteral("5"), kvts::login::demoBranch, QStringLiteral("demophone"),
                              QStringLiteral("1"), QStringLiteral("01055556666")}));
    }

    void demoPcUserRegistersThisPc()
    {
        Session s;
        Session::typed(QStringLiteral("demopc"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok(); // the server's "sent" message, then "등록되었습니다"
        bool missed = false;
        whenShown<TFRM_REG_DEVICE>(
            FRM_REG_DEVICE,
            [](TFRM_REG_DEVICE *w) {
                w->edtRegDeviceAuthPhoneNum->setText(QStringLiteral("01012345678"));
                w->CBTN_REQ_AUTH_NUM->click();
                w->CTE_AUTH_NUM->setText(kvts::login::smsCode);
                // The blanks around the name have to be gone both in the request and in the
                // server's device list.
                w->CTE_ALIAS_NAME->setText(QStringLiteral("  사무실 PC  "));
                w->CBTN_REG->click();
            },
            &missed);
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
        QVERIFY(!missed);
        QCOMPARE(boxes.last().text, QStringLiteral("등록되었습니다"));
        const kvts::Request reg = s.fx->lastRequest(QStringLiteral("LN00_05_V01"));
        QCOMPARE(reg.value(5), QStringLiteral("[A]1A2B-3C4D"));
        QCOMPARE(reg.value(6), QStringLiteral("P"));
        QCOMPARE(reg.value(7), QStringLiteral("사무실 PC"));
        // It is one of the user's devices, as "인증단말기" lists them.
        const auto listed = s.fx->data().findRow(QStringLiteral("SET_DEVICES"), 1, QStringLiteral("[A]1A2B-3C4D"));
        QVERIFY(listed);
        QCOMPARE(listed->value(4), QStringLiteral("사무실 PC"));
        QCOMPARE(listed->value(3), QStringLiteral("1"));
        // The registered PC is not asked again.
        proc_FreeTcpClient(go_TcpClient);
        // The first connection is released so that a fresh login can take place. The typed ID and
        // password are still set, and no window is expected, since the PC is now known to the
        // server.
        QVERIFY(proc_Login(false));
        // Still one registration request after two logins, which proves that the second one did
        // not register the PC again.
        QCOMPARE(s.fx->requests(QStringLiteral("LN00_05_V01")).size(), 1);
    }

    // Runs the whole password change through the window. The login itself still returns false,
    // because a changed password does not log the user in; a new attempt with the new password
    // does.
    void passwordChangeOpensForTheDemoUser()
    {
        Session s;
        kv::setRequestLogEnabled(true);
        Session::typed(QStringLiteral("demopw"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();  // "23:..."
        boxes.ok();  // 인증번호가 발송되었습니다.
        boxes.ok();  // 인증되었습니다.
        boxes.yes(); // 정보를 수정하시겠습니까?
        boxes.ok();  // changed
        bool missed = false;
        QString type;
        bool laterPanel = false;
        whenShown<TfrmPasswordChage>(
            frmPasswordChage,
            [&](TfrmPasswordChage *w) {
                // Type and panel state are read here, while the window exists; after the login its
                // pointer is null.
                type = w->typeCode();
                laterPanel = w->pnl180Change->isVisible();
                w->btnNowChange->click();
                w->edtId->setText(QStringLiteral("demopw"));
                w->edtPhoneNumber->setText(QStringLiteral("01012345678"));
                // The panel is enabled by hand, since click() does nothing on a button whose
                // parent is disabled.
                w->pnlReqAuth->setEnabled(true);
                w->btnReqAuth->click();
                w->edtAuthNum->setText(kvts::login::smsCode);
                w->btnAuth->click();
                // Both boxes take the new password, in spite of the first one's name.
                w->edtOrgPassWord->setText(QStringLiteral("Newpass123!"));
                w->edtNewPassword->setText(QStringLiteral("Newpass123!"));
                w->btnChangePassword->click();
            },
            &missed);
        QVERIFY(!proc_Login(false));
        QVERIFY(!missed);
        // The queue must be used up completely; an answer left over would mean that one of the
        // five expected boxes did not appear.
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
        QCOMPARE(type, QStringLiteral("23"));
        QVERIFY(laterPanel);
        QCOMPARE(boxes.last().text, QStringLiteral("비밀번호가 정상적으로 변경되었습니다!"));
        QVERIFY(!frmPasswordChage);
        QVERIFY(!go_TcpClient); // the change needed no persistent connection
        const kvts::Request change = s.fx->lastRequest(QStringLiteral("CS08_18_V01"));
        QCOMPARE(change.value(5), QStringLiteral("Newpass123!"));
        const QString log = s.logText();
        QVERIFY(!log.contains(QStringLiteral("Newpass123!")));
        // The log must contain the change request with stars in the password's place. Together
        // with the line before, this shows that the request was logged and that the password was
        // not.
        QVERIFY2(log.contains(QStringLiteral("U│demopw│****│N")), qPrintable(log)); // the change was logged, masked

        // The user logs in again with the new password.
        Session::typed(QStringLiteral("demopw"), QStringLiteral("Newpass123!"));
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
    }

    // Postponing needs neither a phone check nor a new password: one click sends the request. The
    // current attempt still ends without a login.
    void passwordChangePostponed()
    {
        Session s;
        kv::platform::FakeClock clock(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        kv::platform::setClock(&clock);
        Session::typed(QStringLiteral("demopw"), QStringLiteral("demo1234!"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok();
        whenShown<TfrmPasswordChage>(frmPasswordChage, [](TfrmPasswordChage *w) { w->btn90Change->click(); });
        const bool first = proc_Login(false);
        kv::platform::setClock(nullptr);
        QVERIFY(!first);
        // Ninety days from 1 December 2026: 30 to the end of December, 31 for January and 28 for
        // February make 89, so the ninetieth day is 1 March 2027.
        QCOMPARE(boxes.last().text, QStringLiteral("비밀번호변경을\r2027-03-01 까지 유예하였습니다"));
        // The same request as for a change, with the password left empty and "Y" as the last
        // value, where a real change sends "N".
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS08_18_V01")).values,
                 (QStringList{QStringLiteral("0"), QString(), QString(), QStringLiteral("U"), QStringLiteral("demopw"),
                              QString(), QStringLiteral("Y")}));
        // The same typed password works now, because the server has stored the postponement.
        QVERIFY(proc_Login(false));
    }

    // A change or postponement whose reply is lost after the server applied it: the unknown text (not a
    // silent stop), the window closes without sending again, and the next login reads what the server holds.
    void passwordChangeLostIsToldAndNotSentAgain_data()
    {
        QTest::addColumn<bool>("postpone");
        QTest::newRow("90-day postponement") << true;
        QTest::newRow("new password") << false;
    }
    void passwordChangeLostIsToldAndNotSentAgain()
    {
        QFETCH(bool, postpone);
        Session s;
        Session::typed(QStringLiteral("demopw"), QStringLiteral("demo1234!"));
        // The server carries out the request and then drops the connection before replying, so the
        // client cannot know whether the change took effect.
        s.fx->scriptFault(QStringLiteral("CS08_18_V01"), kvts::Fault::appliedThenDrop());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok(); // "23:..."
        // The way to a new password shows three more boxes than the postponement, and the answers
        // must be queued in the order in which the boxes appear.
        if (!postpone)
            boxes.ok().ok().yes(); // 인증번호가 발송되었습니다, 인증되었습니다, 정보를 수정하시겠습니까?
        boxes.ok();                // the outcome
        bool missed = false;
        whenShown<TfrmPasswordChage>(
            frmPasswordChage,
            [&](TfrmPasswordChage *w) {
                if (postpone) {
                    w->btn90Change->click();
                    return;
                }
                w->btnNowChange->click();
                w->edtId->setText(QStringLiteral("demopw"));
                w->edtPhoneNumber->setText(QStringLiteral("01012345678"));
                w->pnlReqAuth->setEnabled(true);
                w->btnReqAuth->click();
                w->edtAuthNum->setText(kvts::login::smsCode);
                w->btnAuth->click();
                w->edtOrgPassWord->setText(QStringLiteral("Newpass123!"));
                w->edtNewPassword->setText(QStringLiteral("Newpass123!"));
                w->btnChangePassword->click();
            },
            &missed);
        QVERIFY(!proc_Login(false));
        QVERIFY(!missed);
        QVERIFY2(boxes.allAnswersConsumed(), qPrintable(boxes.report()));
        // The box says that the outcome is unknown. Reporting a failure would be wrong here, since
        // the server has in fact applied the change.
        QCOMPARE(boxes.last().text, kv::unknownNotReadAgainText());
        QVERIFY(!frmPasswordChage);
        // One request in total: the client must not repeat it by itself, because the first one may
        // already have taken effect.
        QCOMPARE(s.fx->requests(QStringLiteral("CS08_18_V01")).size(), 1);

        // The next login shows what the server holds: the postponement, or the new password.
        Session::typed(QStringLiteral("demopw"),
                       postpone ? QStringLiteral("demo1234!") : QStringLiteral("Newpass123!"));
        // The postponed user gets in with the old password and the other one with the new
        // password, which proves that the server had applied the lost request in both cases.
        QVERIFY2(proc_Login(false), qPrintable(boxes.report()));
    }
};

// Supplies main(), which creates the application object and runs the private slots; a slot ending
// in _data feeds the test of the same name. The moc include below is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"

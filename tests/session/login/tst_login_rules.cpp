// Rules of the login that need no server: request text, reply verdicts, the reply row, kind and grade,
// same-day flags, the wanted clock, the new-password rules and the verification countdown.

#include "foundation/records/records_session.h"
#include "session/login/login_logic.h"
#include "session/login/login_rules.h"

#include <QTest>

using namespace kv::login;

// Checks the login rules as plain functions: values go in, and the returned text, verdict, row or
// flags are compared, with no server or window involved. The request and reply cases share this
// separator, which joins the values of the outgoing text and also splits a reply row that arrives
// as text instead of an object. Apart from it the slots share no state, since each builds its own
// request, row or countdown, so they can run in any order.
static const QString sep = QStringLiteral("│");

// Where a slot has a partner ending in _data, Qt Test runs that one first to fill a table, then
// runs the slot once per row. A new case is therefore usually just a new row, and the row name is
// what a failure report shows.
class TestLoginRules : public QObject
{
    Q_OBJECT

private slots:
    // Each of the eleven values is followed by a separator, so the text ends with one and splits
    // into twelve parts, the last empty. The dotted 1.3.01 goes out as 1301, the quote in the
    // password is not escaped, and the sixth and tenth values are empty but keep their places.
    void paramsCarryElevenValuesInOrder()
    {
        LoginRequest r{QStringLiteral("demo"),         QStringLiteral("pw\"1"), QStringLiteral("[A]1A2B-3C4D"),
                       QStringLiteral("10"),           QStringLiteral("R"),     QStringLiteral("1.3.01"),
                       QStringLiteral("202612010930"), QStringLiteral("KVR")};
        const QString text = loginParams(r, sep);
        QCOMPARE(text, QStringLiteral("demo│pw\"1│[A]1A2B-3C4D│P│10││R│1301│202612010930││R│"));
        QCOMPARE(text.count(sep), 11);
        const QString logged = loginParamsForLog(r, sep);
        // The logged text hides the password but keeps the positions: part 0 is still the user's
        // id and part 1 is the mask.
        QVERIFY(!logged.contains(QStringLiteral("pw\"1")));
        QCOMPARE(logged.split(sep).at(1), QStringLiteral("****"));
        QCOMPARE(logged.split(sep).at(0), QStringLiteral("demo"));
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("verdict");
        for (const char *c : {"1", "3", "4", "9"})
            QTest::newRow(c) << QString::fromLatin1(c) << int(ReplyVerdict::Accepted);
        for (const char *c : {"17", "23", "24"})
            QTest::newRow(c) << QString::fromLatin1(c) << int(ReplyVerdict::PasswordChange);
        // Codes are matched as whole text, not as numbers or prefixes: 01 is refused although 1 is
        // accepted, and 10 is refused although it starts with 1. An empty code gets a row name of
        // its own because its text would leave the name blank.
        for (const char *c : {"0", "2", "5", "-1", "", "10", "99", "01"})
            QTest::newRow(c[0] ? c : "empty") << QString::fromLatin1(c) << int(ReplyVerdict::Refused);
    }
    void verdicts()
    {
        QFETCH(QString, code);
        QFETCH(int, verdict);
        // Comparing as int lets the verdict travel through the data table without registering the
        // enum as a meta type.
        QCOMPARE(int(verdictFor(code)), verdict);
    }

    void replyRowObjectForm()
    {
        // The row stops at C_21, so reading c[27] below covers a column that was never sent. Such
        // late columns read as empty and are not listed in missing.
        const QString payload = QStringLiteral(
            R"({"OUT_CODE":"1","OUT_MSG":"ok","OUT_ROW1":[{"C_0":"11","C_1":"이름","C_2":"5001","C_3":"H0001",)"
            R"("C_4":"B000001","C_5":"","C_6":7,"C_7":"지사","C_8":"1000","C_9":"01012345678",)"
            R"("C_10":"20261201093000","C_11":null,"C_12":" 123 ","C_13":"N","C_14":"D001","C_15":"Y",)"
            R"("C_16":"N","C_17":"N","C_18":"1","C_19":"1001","C_20":" 은행 ","C_21":null}]})");
        const LoginReply r = parseLoginReply(payload, sep);
        QVERIFY(r.parsed);
        QCOMPARE(r.code, QStringLiteral("1"));
        QVERIFY(r.row);
        QVERIFY(r.missing.isEmpty());
        QCOMPARE(r.row->c[6], QStringLiteral("7")); // a number reads as its text
        QCOMPARE(r.row->c[11], QString());          // null reads as empty
        // Blanks around C_12 are kept, in contrast to C_20 below.
        QCOMPARE(r.row->c[12], QStringLiteral(" 123 "));
        QCOMPARE(r.row->c[20], QStringLiteral("은행")); // later columns are trimmed
        QCOMPARE(r.row->c[21], QString());
        QCOMPARE(r.row->c[27], QString()); // missing later column
        QVERIFY(r.row->hasC15);
    }

    void replyRowShortAndBroken_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("missing");
        // Text that is not JSON and JSON that is not an object both count as unparsed. An object
        // without OUT_ROW1 is parsed but has no row, and nothing is reported missing because there
        // is no row to check.
        QTest::newRow("not json") << "garbage{" << false << false << "";
        QTest::newRow("array") << "[1,2]" << false << false << "";
        QTest::newRow("no rows") << R"({"OUT_CODE":"1","OUT_MSG":""})" << true << false << "";
        // C_15 is absent here too but is not in the expected list. Its absence shows only through
        // hasC15, so it must not be added to the columns reported as missing.
        QTest::newRow("lacks C_3 and C_19") << R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0":"1","C_1":"a","C_2":"5001",)"
                                               R"("C_4":"","C_5":"","C_6":"","C_7":"","C_8":"","C_9":"","C_10":"",)"
                                               R"("C_11":"","C_12":"","C_13":"","C_14":"","C_16":"","C_17":"",)"
                                               R"("C_18":""}]})"
                                            << true << true << "C_3,C_19";
        // A text row is split at the separator. The three values fill C_0 to C_2, and the empty
        // part after the last separator does not count as C_3, so the missing list starts there.
        // It skips C_15 and ends at C_19.
        QTest::newRow("text row") << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a│b│5001│\"]}") << true << true
                                  << "C_3,C_4,C_5,C_6,C_7,C_8,C_9,C_10,C_11,C_12,C_13,C_14,C_16,C_17,C_18,C_19";
    }
    void replyRowShortAndBroken()
    {
        QFETCH(QString, payload);
        QFETCH(bool, parsed);
        QFETCH(bool, hasRow);
        QFETCH(QString, missing);
        const LoginReply r = parseLoginReply(payload, sep);
        QCOMPARE(r.parsed, parsed);
        QCOMPARE(bool(r.row), hasRow);
        QCOMPARE(r.missing.join(QLatin1Char(',')), missing);
    }

    void fifteenKeysLeaveC15Unread()
    {
        QString row;
        // Fifteen keys are C_0 to C_14, one short of C_15, which is the boundary hasC15 has to
        // notice.
        for (int i = 0; i < 15; ++i)
            row += QStringLiteral("\"C_%1\":\"v\",").arg(i);
        // Drops the comma after the last pair, which would make the JSON invalid.
        row.chop(1);
        const LoginReply r = parseLoginReply(QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{%1}]}").arg(row), sep);
        QVERIFY(r.row);
        QVERIFY(!r.row->hasC15);
    }

    void kindAndGrade_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("master");
        QTest::newRow("7001") << "7001"
                              << "7" << 1 << false;
        QTest::newRow("7000") << "7000"
                              << "7" << 0 << true;
        QTest::newRow("5000") << "5000"
                              << "5" << 0 << true;
        QTest::newRow("5001") << "5001"
                              << "5" << 1 << false;
        // The kind is the first character and the grade comes from what follows it: 9004 gives 4
        // and 7000 gives 0. When the rest is no number, or is absent as in the rows for a short
        // and an empty code, the grade is 10.
        QTest::newRow("5ABC") << "5ABC"
                              << "5" << 10 << false;
        // Grade 0 alone does not make a master. The kind must be 7 or 5 as well, so 7000 and 5000
        // qualify and 3000 does not.
        QTest::newRow("3000 store is no master") << "3000"
                                                 << "3" << 0 << false;
        QTest::newRow("9004") << "9004"
                              << "9" << 4 << false;
        QTest::newRow("short") << "5"
                               << "5" << 10 << false;
        QTest::newRow("empty") << ""
                               << "" << 10 << false;
    }
    void kindAndGrade()
    {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QFETCH(int, grade);
        QFETCH(bool, master);
        // An empty code yields a null character. Turning that into a QString directly would give a
        // string of length one, which does not equal the empty expected text, so it is mapped to
        // an empty string first.
        QCOMPARE(userKind(code).isNull() ? QString() : QString(userKind(code)), kind);
        QCOMPARE(authGradeFrom(code), grade);
        QCOMPARE(isHdBrMaster(code), master);
    }

    // The user's own organisation code follows the kind: head office for '7' and '1', branch for '5',
    // untouched otherwise; only a branch user with a delivery type manages deliveries.
    void userCodeAndDeliveryFlagByKind_data()
    {
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<QString>("dvryType");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("brDvry");
        QTest::newRow("head office 7") << "7001"
                                       << "D001"
                                       << "H0042"
                                       << "N";
        QTest::newRow("head office 1") << "1001"
                                       << ""
                                       << "H0042"
                                       << "N";
        QTest::newRow("branch with delivery type") << "5001"
                                                   << "D001"
                                                   << "B004201"
                                                   << "Y";
        // Three blanks count as no delivery type, so the test is on the trimmed text and not on
        // mere presence.
        QTest::newRow("branch, blank delivery type") << "5001"
                                                     << "   "
                                                     << "B004201"
                                                     << "N";
        QTest::newRow("store keeps the old code") << "3001"
                                                  << "D001"
                                                  << "OLD"
                                                  << "N";
    }
    void userCodeAndDeliveryFlagByKind()
    {
        QFETCH(QString, typeCd);
        QFETCH(QString, dvryType);
        LoginRow row;
        // The four columns the rule reads: 2 holds the type code, 3 the head office code, 4 the
        // branch code and 14 the delivery type.
        row.c[2] = typeCd;
        row.c[3] = QStringLiteral("H0042");
        row.c[4] = QStringLiteral("B004201");
        row.c[14] = dvryType;
        TUSER_INFO u;
        // A recognisable old value shows whether the code was replaced or left alone; the store
        // row expects to find it again.
        u.USER_CODE = QStringLiteral("OLD");
        u.BR_DVRY_YN = QStringLiteral("Y"); // a previous login's value must not survive
        applyLoginRow(row, u);
        QTEST(u.USER_CODE.str(), "userCode");
        QTEST(u.BR_DVRY_YN.str(), "brDvry");
    }

    void sameDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("trunk");
        QTest::addColumn<int>("branch");
        // Each code sets one flag: 1001 normal, 1002 trunk, 1003 branch. Order does not matter and
        // unknown items are ignored.
        QTest::newRow("1001 and 1003") << "1001, 1003" << 1 << 0 << 1;
        QTest::newRow("all") << "1003,1002,1001" << 1 << 1 << 1;
        QTest::newRow("unknown") << "1004,abc" << 0 << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        // Blanks are removed inside an item as well as around it, so "10 02" reads as 1002 and
        // sets trunk.
        QTest::newRow("blank inside an item") << "10 02" << 0 << 1 << 0;
    }
    void sameDay()
    {
        QFETCH(QString, text);
        const SameDayFlags f = sameDayFlagsFrom(text);
        QTEST(f.normal, "normal");
        QTEST(f.trunk, "trunk");
        QTEST(f.branch, "branch");
    }

    void wantedClock_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QDateTime>("expected"); // invalid: no change wanted
        QTest::addColumn<bool>("invalid");
        // The 250 milliseconds are there to be carried over: the server text has whole seconds
        // only, and the expected results keep the local fraction.
        const QDateTime local(QDate(2026, 12, 1), QTime(9, 30, 0, 250));
        // Server time is nine hours ahead of UTC, so 03:15 on 1 January becomes 18:15 on 31
        // December, and both the day and the year step back.
        QTest::newRow("new year's morning moves the date back")
            << "20270101031500" << local << QDateTime(QDate(2026, 12, 31), QTime(18, 15, 0, 250), Qt::UTC) << false;
        QTest::newRow("trailing text ignored")
            << "20261201120000.123xyz" << local << QDateTime(QDate(2026, 12, 1), QTime(3, 0, 0, 250), Qt::UTC) << false;
        // An empty result has two meanings, told apart by the invalid flag: here the clock already
        // agrees to the second, while the rows below hold text that cannot be read as a time.
        QTest::newRow("same second: no change") << "20261201093000" << local << QDateTime() << false;
        QTest::newRow("garbage") << "2026ab01093000" << local << QDateTime() << true;
        QTest::newRow("too short") << "2026120109" << local << QDateTime() << true;
        QTest::newRow("impossible date") << "20261332093000" << local << QDateTime() << true;
    }
    void wantedClock()
    {
        QFETCH(QString, server);
        QFETCH(QDateTime, local);
        QFETCH(QDateTime, expected);
        bool invalid = false;
        const auto got = wantedUtcClock(server, local, &invalid);
        QTEST(invalid, "invalid");
        QCOMPARE(bool(got), expected.isValid());
        if (got) {
            QCOMPARE(*got, expected);
            // QDateTime equality compares moments, so an equal time in another zone would pass the
            // line above. The UTC form is therefore checked separately.
            QCOMPARE(got->timeSpec(), Qt::UTC);
        }
    }

    void businessDateUsesDayChangeHour()
    {
        // With a day change at 5, 04:59 still belongs to the day before and 05:00 opens the new
        // day. The last case shows the step back crossing a year end.
        QCOMPARE(businessDate(QDateTime(QDate(2026, 12, 2), QTime(4, 59)), 5), QStringLiteral("20261201"));
        QCOMPARE(businessDate(QDateTime(QDate(2026, 12, 2), QTime(5, 0)), 5), QStringLiteral("20261202"));
        QCOMPARE(businessDate(QDateTime(QDate(2027, 1, 1), QTime(1, 0)), 5), QStringLiteral("20261231"));
    }

    void passwordRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << ""
                               << "" << 1 << "E";
        QTest::newRow("syllable") << "Abc12가!"
                                  << "Abc12가!" << 2 << "E";
        QTest::newRow("lone consonant") << "Abc12ㄱ!"
                                        << "Abc12ㄱ!" << 2 << "E";
        QTest::newRow("lone vowel") << "Abc12ㅏ!"
                                    << "Abc12ㅏ!" << 2 << "E";
        QTest::newRow("blank inside") << "Abc 123!"
                                      << "Abc 123!" << 3 << "E";
        // The rules are tried in order and the first broken one is reported. This text has 21
        // characters, so it breaks rule 4 too, but the blank is found first. Rules 1 to 3 give
        // kind E and rules 4 to 6 give kind I.
        QTest::newRow("trailing blank is rule 3 not 4") << "Abcdefghij1234567890 "
                                                        << "Abcdefghij1234567890 " << 3 << "E";
        QTest::newRow("21 characters") << "Abcdefghij12345678901"
                                       << "Abcdefghij12345678901" << 4 << "I";
        QTest::newRow("20 characters pass length") << "Abcdefghij1234567890"
                                                   << "Abcdefghij1234567890" << 0 << "";
        QTest::newRow("mismatch") << "Abcdef123!"
                                  << "Abcdef123?" << 5 << "I";
        // Upper and lower case count as separate classes, so with digits this reaches the three
        // that rule 6 asks for.
        QTest::newRow("upper lower digit") << "Abcdef1234"
                                           << "Abcdef1234" << 0 << "";
        // Unicode classes $ and + as symbols, not punctuation, and they add no class here:
        // abcdef123$ has only lower case and digits and fails rule 6 despite its ten characters.
        // The exclamation mark is punctuation, so abcd!1 passes with six.
        QTest::newRow("dollar is a symbol") << "abcdef123$"
                                            << "abcdef123$" << 6 << "I";
        QTest::newRow("plus is a symbol") << "abcdef123+"
                                          << "abcdef123+" << 6 << "I";
        QTest::newRow("six characters with punctuation") << "abcd!1"
                                                         << "abcd!1" << 0 << "";
        // The soft hyphen supplies the third class beside lower case and digits.
        QTest::newRow("soft hyphen counts")
            << QStringLiteral("abcd1\u00AD") << QStringLiteral("abcd1\u00AD") << 0 << "";
        QTest::newRow("two classes") << "abcdefgh12"
                                     << "abcdefgh12" << 6 << "I";
    }
    void passwordRules()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(int, rule);
        QFETCH(QString, kind);
        const PasswordVerdict v = checkNewPassword(password, again);
        QCOMPARE(v.ruleNo, rule);
        QCOMPARE(v.kind, kind);
        QCOMPARE(v.ok(), rule == 0);
        QCOMPARE(v.message.isEmpty(), rule == 0);
    }

    void phoneAndCodeChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changeMobile");
        QTest::addColumn<bool>("verifyPhone");
        QTest::newRow("010 eleven") << "01012345678" << true << true;
        QTest::newRow("ten digits") << "0101234567" << false << true;
        QTest::newRow("011 eleven") << "01112345678" << false << true;
        QTest::newRow("nine") << "010123456" << false << false;
        QTest::newRow("twelve") << "010123456789" << false << false;
        // The change check takes the text as typed, so dashes fail it. The verification check sees
        // only the digits, 01012345678, and accepts ten or eleven of them.
        QTest::newRow("dashed") << "010-1234-5678" << false << true;
    }
    void phoneAndCodeChecks()
    {
        QFETCH(QString, text);
        QTEST(isChangeMobileNumber(text), "changeMobile");
        QTEST(isVerifyPhoneDigits(digitsOnly(text)), "verifyPhone");
    }

    void codesAndAlias()
    {
        // Dropping the letter leaves 123, which is too short, while 1-2-3-4 leaves the four digits
        // that pass.
        QVERIFY(!isPlausibleCode(digitsOnly(QStringLiteral("12a3"))));
        QVERIFY(isPlausibleCode(digitsOnly(QStringLiteral("1-2-3-4"))));
        QCOMPARE(digitsOnly(QStringLiteral("０１2a3")), QStringLiteral("23")); // full-width digits dropped
        QVERIFY(aliasFits(QString(33, QChar(0xAC00))));                        // 99 bytes
        QString wide;
        // Each of these characters takes four bytes in UTF-8 but two QString units, so 26 of them
        // are 104 bytes and only 52 units. Counting units would let the alias through.
        for (int i = 0; i < 26; ++i)
            wide += QString::fromUcs4(U"\U0001F600");
        QVERIFY(!aliasFits(wide)); // 104 bytes
        // Outer blanks are trimmed before counting: 104 characters shrink to 100, and exactly 100
        // bytes still fits.
        QVERIFY(aliasFits(QStringLiteral("  ") + QString(100, QLatin1Char('a')) + QStringLiteral("  ")));
    }

    void countdown()
    {
        VerifyCountdown c;
        QVERIFY(!c.running());
        QCOMPARE(c.label(), QStringLiteral("00:00"));
        c.start();
        QCOMPARE(c.label(), QStringLiteral("03:00"));
        QVERIFY(c.running());
        QVERIFY(!c.tick());
        QCOMPARE(c.label(), QStringLiteral("02:59"));
        // One tick is already done, so 118 more make 119 and leave 61 of the 180 seconds, shown as
        // 01:01. This crosses a minute boundary on the way.
        for (int i = 0; i < 118; ++i)
            QVERIFY(!c.tick());
        QCOMPARE(c.label(), QStringLiteral("01:01"));
        // Sixty more ticks leave one second. The next tick is the 180th and the only one that
        // returns true; ticking a stopped countdown returns false and stays at 00:00.
        for (int i = 0; i < 60; ++i)
            QVERIFY(!c.tick());
        QCOMPARE(c.label(), QStringLiteral("00:01"));
        QVERIFY(c.tick()); // reaching zero is reported once
        QVERIFY(!c.running());
        QCOMPARE(c.label(), QStringLiteral("00:00"));
        QVERIFY(!c.tick());
    }
};

// Nothing here needs a window, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestLoginRules)
#include "tst_login_rules.moc"

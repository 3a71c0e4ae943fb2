// The person editor's logic without a window: golden parameter texts of every save, the save checks in
// order, the duplicate checks, the key rules, the load's control values and the deductions.

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/personrecord.h"
#include "people/editor/workterms.h"

#include "../peoplefakes.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

namespace {

// The sample person for most save tests. Several values are deliberately untidy so the expected
// texts show what a save cleans up: the spaces around both resident number halves and the real
// name go, and the phones lose their dashes. The space after "E77 " stays and is sent as typed.
// Change a value here and the golden texts in saveParams_data, which spell these values out, must
// change with it.
PersonBasic rider()
{
    PersonBasic p;
    p.stCode = "ST001";
    p.code = "W0007";
    p.id = "kim01";
    p.pass = "pw1234";
    p.name = "김배송";
    p.eno = "E77 ";
    p.authPhone = "010-1234-5678";
    p.phone = "010-8765-4321";
    p.birthYy = "90";
    p.birthMm = "03";
    p.birthDd = "07";
    p.sex = "F";
    p.hireDate = "20260101";
    p.address = "서울";
    p.status = "2";
    p.chargeBank = "04";
    p.jumin1 = " 900307";
    p.jumin2 = "2345678 ";
    p.realName = " 김실명 ";
    return p;
}

// Returns the reply unchanged. It only marks, where a reply is queued, that this one stands for a
// successful save.
QString ok(const QString &reply)
{
    return reply;
}

} // namespace

// Qt Test runs the private slots as test cases and calls a slot named with "_data" first to fill
// the table for its partner, which then runs once per row. Each test builds its own
// RecordingPeopleServices, so queued replies, requests, boxes and logs do not carry over from one
// test or row to the next. A failing QVERIFY or QCOMPARE returns from the test function at once,
// so the checks after it do not run for that row.
class TestPersonRecord : public QObject
{
    Q_OBJECT
private slots:
    void saveParams_data();
    void saveParams();
    void checkOrder_data();
    void checkOrder();
    void multiStoreSetsMaster();
    void duplicateCheck_data();
    void duplicateCheck();
    void keyRules();
    void birthFillsResident();
    void loadReadsControls_data();
    void loadReadsControls();
    void shortRecordIsNoRecord_data();
    void shortRecordIsNoRecord();
    void newRiderSaveTakesCode();
    void newSaveDoneWithoutCodeLooksUp_data();
    void newSaveDoneWithoutCodeLooksUp();
    void separatorRefusedBeforeSending();
    void deductionsSavedTwiceInsertOnce();
    void deductionSlashDateSentAsDigits();
    void deductionBadDateStops();
    void typedDeductionAmount_data();
    void typedDeductionAmount();
    void readDeductionAmount_data();
    void readDeductionAmount();
    void unsavedDeductionDeletedWithoutRequest();
    void deductionWriteOutcomes_data();
    void deductionWriteOutcomes();
    void personSaveWithoutReplyReadsAgain_data();
    void personSaveWithoutReplyReadsAgain();
    void termsSaveWithoutReplyReadsAgain_data();
    void termsSaveWithoutReplyReadsAgain();
    void payTermsLoadUnknownCodesClear();
    void shortSettingsRecordIsNotShown_data();
    void shortSettingsRecordIsNotShown();
    void groupLookupOrder_data();
    void groupLookupOrder();
    void groupNotOfferedIsKept();
    void groupListAndRules();
    void groupRulesCutShortAreTold_data();
    void groupRulesCutShortAreTold();
    void settingsCutShortAreReadAgain_data();
    void settingsCutShortAreReadAgain();
};

// Each row holds the whole parameter text of one save. Every value is followed by the separator,
// the last one too, so the number in a row's name equals the number of separators in its text. An
// empty value still takes its place: leaving it out would move all later values one position
// forward.
void TestPersonRecord::saveParams_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("text");
    const QString s = kv::kParamSep;
    // The nine values that the four person saves share: name, employee number, both phones as
    // digits, the birth date joined from "90", "03" and "07" to "900307", sex, hire date, an empty
    // value and the address. Each row puts its own values before them, and a rider's rows add more
    // after.
    const QString tail = "김배송" + s + "E77 " + s + "01012345678" + s + "01087654321" + s + "900307" + s + "F" + s +
                         "20260101" + s + "" + s + "서울" + s;
    // 17 is 4 values in front, the 9 shared ones and 4 for a rider: the bank "04", an empty value,
    // the resident number and the real name. The resident number is " 900307" and "2345678 "
    // trimmed and joined to 13 digits.
    QTest::newRow("rider new 17") << "W" << true << "CS07_18_V03"
                                  << "me" + s + "ST001" + s + "kim01" + s + "pw1234" + s + tail + "04" + s + s +
                                         "9003072345678" + s + "김실명" + s;
    // A modify names the person by code and adds the status, so it has 5 values in front instead
    // of 4. The rider's tail is one shorter: it starts with an empty value and does not carry the
    // bank "04", which gives 5 + 9 + 3 = 17 again. Equal counts therefore do not make the new and
    // modify texts interchangeable.
    QTest::newRow("rider modify 17") << "W" << false << "CS07_19_V03"
                                     << "me" + s + "W0007" + s + "2" + s + "ST001" + s + "pw1234" + s + tail + s +
                                            "9003072345678" + s + "김실명" + s;
    // An employee's save ends with the shared values: 4 + 9 = 13 for a new one and 5 + 9 = 14 for
    // a modify. The sample person has a bank, a resident number and a real name, so this row also
    // proves that they are not sent for an employee.
    QTest::newRow("employee new 13") << "E" << true << "CS06_52_V01"
                                     << "me" + s + "ST001" + s + "kim01" + s + "pw1234" + s + tail;
    QTest::newRow("employee modify 14") << "E" << false << "CS06_55_V01"
                                        << "me" + s + "W0007" + s + "2" + s + "ST001" + s + "pw1234" + s + tail;
    PayTerms t;
    t.bank = "88";
    t.account = "110-22-333";
    t.owner = " 김예금 ";
    t.calcType = "3";
    t.payType = "9";
    t.amount = 12000;
    t.workTime = "09302200";
    t.moveType = "02";
    // The account loses its dashes ("110-22-333" becomes "11022333") and the owner its outer
    // spaces. The two separators after the pay type "9" hold an empty value before the amount,
    // which brings the count to 11. The new mode column plays no part in this row or the next.
    QTest::newRow("pay terms 11") << "W" << false << "CS07_20_V01"
                                  << "me" + s + "W0007" + s + "88" + s + "11022333" + s + "김예금" + s + "3" + s + "9" +
                                         s + s + "12000" + s + "09302200" + s + "02" + s;
    // Flags are sent as letters: share false gives "N" and showFee true gives "Y". The "N" after
    // that "Y" belongs to a value that the test leaves at its default.
    QTest::newRow("delivery settings 13")
        << "W" << false << "CS07_21_V02"
        << "me" + s + "W0007" + s + "N" + s + "01000450" + s + "4" + s + "7" + s + "1" + s + "500" + s + "2" + s +
               "10" + s + "Y" + s + "N" + s + "12" + s;
}

// Runs one save and compares the single request it made with the golden text. The procedure name
// in the row decides which of the three save functions is called.
void TestPersonRecord::saveParams()
{
    QFETCH(QString, kind);
    QFETCH(bool, newMode);
    QFETCH(QString, proc);
    QFETCH(QString, text);
    RecordingPeopleServices services;
    // The reply carries a person code because a new person's save that is done without one goes on
    // to look the person up in the staff list. That would be a second request, and the check for
    // exactly one request below would fail.
    services.callReplies[proc].enqueue(QString::fromUtf8(page("1", "", objectRows({{"W0100"}}))));
    const PersonKind k = personKindOf(kind);
    if (proc == "CS07_20_V01") {
        PayTerms t;
        t.bank = "88";
        t.account = "110-22-333";
        t.owner = " 김예금 ";
        t.calcType = "3";
        t.payType = "9";
        t.amount = 12000;
        t.workTime = "09302200";
        t.moveType = "02";
        QVERIFY(saveDetail(services, k, "me", "W0007", t).outcome.done());
    } else if (proc == "CS07_21_V02") {
        DvrySettings d;
        d.share = false;
        d.noShareTime = "01000450";
        d.sameCount = "4";
        d.afterMinutes = "7";
        d.myKind = "1";
        d.myValue = 500;
        d.otherKind = "2";
        d.otherValue = 10;
        d.showFee = true;
        d.groupNo = "12";
        QVERIFY(saveDvry(services, "me", "W0007", d).outcome.done());
    } else {
        // The two true values say that the login ID and employee number checks have been made. A
        // new person is refused without them, as checkOrder shows, and nothing would be sent. The
        // three empty strings leave out the store data that multiStoreSetsMaster fills.
        SaveContext ctx{k, newMode, true, true, {}, {}, {}};
        QCOMPARE(saveProcedure(k, newMode), proc);
        QVERIFY(savePerson(services, ctx, "me", rider()).outcome.done());
    }
    QCOMPARE(services.requests.size(), 1);
    QCOMPARE(services.requests.first().proc, proc);
    QCOMPARE(services.requests.first().callType, QStringLiteral("ADM1"));
    QCOMPARE(services.requests.first().params, text);
    // Comparing the whole list, not just its last entry, also proves that the save told nothing
    // besides the success text.
    QCOMPARE(services.boxes, QStringList{kSaved});
}

// Each row spoils one field of an otherwise good person and names the message and the field that
// must get the focus. An empty message means that the save may go on.
void TestPersonRecord::checkOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus");
    const QString jumin = "주민등록번호가 맞지 않습니다.";
    // One digit short in either half is refused: five instead of six in the first, and in the next
    // row six instead of seven in the second.
    QTest::newRow("jumin1 five") << "W" << false << "jumin1"
                                 << "90030" << jumin << int(PersonField::Jumin1);
    QTest::newRow("jumin2 six") << "W" << false << "jumin2"
                                << "234567" << jumin << int(PersonField::Jumin2);
    // Two spaces count as no name at all, so the check looks at the trimmed text. The rows for the
    // name and the employee number test the same with one space.
    QTest::newRow("real name blank") << "W" << false << "realName"
                                     << "  "
                                     << "실명이 없습니다." << int(PersonField::RealName);
    // The same field that stops a rider may be empty for an employee, so the resident number check
    // depends on the kind of person.
    QTest::newRow("employee skips jumin") << "E" << false << "jumin1"
                                          << ""
                                          << "" << int(PersonField::None);
    QTest::newRow("id unchecked") << "W" << true << "idChecked"
                                  << ""
                                  << "아이디 중복체크를 해야합니다." << int(PersonField::Id);
    QTest::newRow("eno unchecked") << "E" << true << "enoChecked"
                                   << ""
                                   << "사번 중복체크를 해야합니다." << int(PersonField::Eno);
    QTest::newRow("password three") << "W" << false << "pass"
                                    << "abc"
                                    << "비밀번호는 4자이상 입력해야 합니다." << int(PersonField::Pass);
    QTest::newRow("name") << "E" << false << "name"
                          << " "
                          << "성명이 없습니다." << int(PersonField::Name);
    QTest::newRow("auth phone") << "W" << false << "authPhone"
                                << ""
                                << "인증 단말기번호가 없습니다." << int(PersonField::AuthPhone);
    QTest::newRow("phone") << "W" << false << "phone"
                           << ""
                           << "휴대폰 번호가 없습니다." << int(PersonField::Phone);
    QTest::newRow("eno") << "W" << false << "eno"
                         << " "
                         << "사번이 없습니다." << int(PersonField::Eno);
    QTest::newRow("empty store refused") << "W" << false << "stCode"
                                         << "" << kCheckStore << int(PersonField::Store);
    // Both fields are wrong here, and only the password is told. This row fixes the order of the
    // two checks; the single-fault rows above would pass in either order.
    QTest::newRow("password wins over name") << "W" << false << "pass+name"
                                             << ""
                                             << "비밀번호는 4자이상 입력해야 합니다." << int(PersonField::Pass);
}

// Starts from the good sample person and changes just the field named in the row, so a failure can
// be put down to that field alone.
void TestPersonRecord::checkOrder()
{
    QFETCH(QString, kind);
    QFETCH(bool, newMode);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(int, focus);
    // Both duplicate checks start as made, so they cannot hide the fault that a row is about. Two
    // rows clear one of them again below.
    SaveContext ctx{personKindOf(kind), newMode, true, true, {}, {}, {}};
    PersonBasic p = rider();
    if (field == "jumin1")
        p.jumin1 = value;
    else if (field == "jumin2")
        p.jumin2 = value;
    else if (field == "realName")
        p.realName = value;
    else if (field == "idChecked")
        ctx.idChecked = false;
    else if (field == "enoChecked")
        ctx.enoChecked = false;
    else if (field == "pass")
        p.pass = value;
    else if (field == "name")
        p.name = value;
    else if (field == "authPhone")
        p.authPhone = value;
    else if (field == "phone")
        p.phone = value;
    else if (field == "eno")
        p.eno = value;
    else if (field == "stCode")
        p.stCode = value;
    else if (field == "pass+name")
        p.pass = p.name = value;
    // checkBeforeSave gives back an optional: empty when the save may go on, otherwise the
    // message, the field to focus and, in the store case tested below, a store to set. It takes no
    // services object, so these checks cannot send a request or show a box themselves.
    const auto failure = checkBeforeSave(ctx, p);
    if (text.isEmpty()) {
        QVERIFY(!failure);
        return;
    }
    QVERIFY(failure);
    QCOMPARE(failure->text, text);
    // The table column is an int, so the enum is compared by its number; Qt Test would need extra
    // declarations to hold the enum itself in a column.
    QCOMPARE(int(failure->focus), focus);
}

// The last three context values describe a store setup in which a rider must be kept under another
// store. The sample rider has "ST001" and the context names "ST999", so the check fails and hands
// back "ST999" for the caller to set. With nothing changed but the kind, an employee passes, so
// the rule is for riders.
void TestPersonRecord::multiStoreSetsMaster()
{
    SaveContext ctx{PersonKind::Rider, false, true, true, "3", "M", "ST999"};
    const auto failure = checkBeforeSave(ctx, rider());
    QVERIFY(failure);
    QCOMPARE(failure->storeToSet, QStringLiteral("ST999"));
    ctx.kind = PersonKind::Employee;
    QVERIFY(!checkBeforeSave(ctx, rider()));
}

// Tag 1 checks a login ID and tag 2 an employee number. The "sent" column joins the procedure and
// its parameters with "|", and an empty one means that the value must be turned down without
// asking the server.
void TestPersonRecord::duplicateCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("box");
    const QString s = kv::kParamSep;
    const QString free = QString::fromUtf8(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"Y"})");
    const QString taken = QString::fromUtf8(R"({"OUT_CODE":"1","OUT_MSG":"사용중","OUT_VAL":"N"})");
    QTest::newRow("id of four free") << "W" << 1 << "abcd" << free << "Y"
                                     << "CS07_06_V01|abcd" + s << kUsable;
    // The queued reply says that the ID is free, yet the result must be "N". That proves the
    // length rule is applied locally and the server's answer is not reached.
    QTest::newRow("id of three refused") << "W" << 1 << "abc" << free << "N"
                                         << "" << kFourChars;
    QTest::newRow("id taken") << "E" << 1 << "abcde" << taken << "N"
                              << "CS06_51_V01|abcde" + s << "사용중";
    // "E12" has three characters and is refused although the store code "ST001" goes along in the
    // request. Measuring the joined text instead of the typed number would let it through.
    QTest::newRow("eno measures typed number") << "W" << 2 << "E12" << free << "N"
                                               << "" << kFourChars;
    QTest::newRow("eno of the store") << "E" << 2 << "E123" << free << "Y"
                                      << "CS06_50_V01|ST001" + s + "E123" + s << kUsable;
    // Without an answer the value counts as not usable. Taking silence for "free" would let a
    // person be saved with an ID that someone may already hold.
    QTest::newRow("no reply") << "W" << 1 << "abcd"
                              << ""
                              << "N"
                              << "CS07_06_V01|abcd" + s << "";
}

// Calls the check with a fixed store and compares the result, the request and what the user was
// told.
void TestPersonRecord::duplicateCheck()
{
    QFETCH(QString, kind);
    QFETCH(int, tag);
    QFETCH(QString, value);
    QFETCH(QString, reply);
    QFETCH(QString, result);
    QFETCH(QString, sent);
    QFETCH(QString, box);
    RecordingPeopleServices services;
    // The same reply is queued under all four procedure names. A wrong choice of procedure
    // therefore still gets an answer and shows up in the comparison of the request, where the
    // message says which one was called.
    for (const char *p : {"CS07_06_V01", "CS06_51_V01", "CS07_07_V01", "CS06_50_V01"})
        if (!reply.isEmpty())
            services.callReplies[QString::fromLatin1(p)].enqueue(reply);
    QCOMPARE(checkDuplicate(services, personKindOf(kind), tag, "ST001", value), result);
    if (sent.isEmpty()) {
        QVERIFY(services.requests.isEmpty());
    } else {
        QCOMPARE(services.requests.size(), 1);
        QCOMPARE(services.requests.first().proc + "|" + services.requests.first().params, sent);
    }
    // Only the "no reply" row has an empty box, so the log text can name that row's procedure
    // directly. A second row with an empty box would need its own expected log text.
    if (!box.isEmpty())
        QCOMPARE(services.boxes.value(0), box);
    else
        QCOMPARE(services.logs.value(0), QStringLiteral("CS07_06_V01 ERR[NO RESULT]"));
}

// The key filters decide on one typed character, given the text already in the field. An ID takes
// letters and digits and is full at 20 characters.
void TestPersonRecord::keyRules()
{
    QVERIFY(acceptsIdKey("abc", 'Z'));
    QVERIFY(acceptsIdKey("abc", '7'));
    QVERIFY(!acceptsIdKey("abc", '-'));
    // A Hangul syllable is a letter in Unicode, so a filter built on QChar::isLetter alone would
    // let it in. The ID must accept plain Latin letters and digits only.
    QVERIFY(!acceptsIdKey("abc", QChar(0xD55C)));
    QVERIFY(!acceptsIdKey(QString(20, 'a'), 'b'));
    // Backspace has to pass even when the field is full, or a text of 20 characters could not be
    // shortened from the keyboard.
    QVERIFY(acceptsIdKey(QString(20, 'a'), '\b'));
    QVERIFY(acceptsPhoneKey('-'));
    QVERIFY(acceptsPhoneKey('.'));
    QVERIFY(!acceptsPhoneKey('a'));
    QVERIFY(acceptsJumin1Key('5'));
    QVERIFY(!acceptsJumin1Key('-'));
    // The list runs from 100 years before the given year to 10 years before it: 1926 to 2016 for
    // 2026, which is 2016 - 1926 + 1 = 91 entries. The stored value is the two-digit year, and
    // since the span is under 100 years no two entries share one: "26" is 1926 and "16" is 2016.
    const auto years = birthYearItems(2026);
    QCOMPARE(years.size(), 91);
    QCOMPARE(years.first(), qMakePair(QStringLiteral("26"), QStringLiteral("1926년")));
    QCOMPARE(years.last(), qMakePair(QStringLiteral("16"), QStringLiteral("2016년")));
}

// The first half of the resident number follows the chosen birth date while the second half is
// empty, even over a first half that is already there ("881130" becomes "881201"). Once the second
// half holds anything, here just "1", the function gives back nothing and the typed number stays.
void TestPersonRecord::birthFillsResident()
{
    QCOMPARE(residentFromBirth("88", "12", "01", "", ""), std::optional<QString>("881201"));
    QCOMPARE(residentFromBirth("88", "12", "01", "881130", ""), std::optional<QString>("881201"));
    QVERIFY(!residentFromBirth("88", "12", "01", "881130", "1"));
}

// The values that a loaded record gives the editor's controls. A value that no control can show
// must come out empty instead of being passed on.
void TestPersonRecord::loadReadsControls_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("retire");
    QTest::addColumn<QString>("jumin");
    QTest::addColumn<QString>("expStatus");
    QTest::addColumn<QString>("expRetire");
    QTest::addColumn<QString>("expJumin1");
    QTest::addColumn<QString>("expRating");
    QTest::newRow("plain") << "9"
                           << "20260305"
                           << "9001011234567"
                           << "9"
                           << "20260305"
                           << "900101"
                           << "4.5";
    // Status "7" matches no choice, and "20261340" has a month 13, so both come out empty. With no
    // resident number in the record, its first half falls back to the birth date "880512"; the row
    // above has one and takes its first six digits, "900101".
    QTest::newRow("unknown status checks none") << "7"
                                                << "20261340"
                                                << ""
                                                << ""
                                                << ""
                                                << "880512"
                                                << "4.5";
    QTest::newRow("status not a number checks none") << "x"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "880512"
                                                     << "4.5";
}

// Loads one whole rider record and checks how its values are turned into what the editor shows.
void TestPersonRecord::loadReadsControls()
{
    QFETCH(QString, status);
    QFETCH(QString, retire);
    QFETCH(QString, jumin);
    QFETCH(QString, expStatus);
    QFETCH(QString, expRetire);
    QFETCH(QString, expJumin1);
    QFETCH(QString, expRating);
    RecordingPeopleServices services;
    // The values are read by position, 25 in all for a rider, so one added or removed here shifts
    // everything behind it. The rating "4.5" is 9 divided by 2, the two values that follow the
    // status.
    QStringList row{"ST001",       "",  "W0007",    "kim01", "pw",   "김",  "E1",         "01012345678", "0109876543",
                    "880512",      "X", "20250101", retire,  "서울", "04",  "1234567890", "15000.6",     "300",
                    "photo/a.png", "",  status,     "2",     "9",    jumin, "김실명"};
    services.callReplies["CS07_15_V01"].enqueue(QString::fromUtf8(page("1", "", objectRows({row}))));
    const auto load = loadPerson(services, PersonKind::Rider, "W0007");
    QVERIFY(load && load->hasRow);
    const PersonBasic &p = load->person;
    QCOMPARE(p.status, expStatus);
    QCOMPARE(p.retireDate, expRetire);
    QCOMPARE(p.jumin1, expJumin1);
    QCOMPARE(p.ratingText, expRating);
    // The record holds "X" for the sex, which is neither choice, and it reads as "0".
    QCOMPARE(p.sex, QStringLiteral("0"));
    // 15000.6 is rounded to the nearest whole amount, not cut to 15000.
    QCOMPARE(p.money, 15001.0);
    QCOMPARE(p.photo, QStringLiteral("photo/a.png"));
    QCOMPARE(p.authPhone, QStringLiteral("010-1234-5678"));
}

// A record short of its kind's values is no record: logged and told as unreadable, nothing to show, so
// nothing of it (a missing status read as "삭제", blank fields) can be saved back over the person.
void TestPersonRecord::shortRecordIsNoRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("values");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("rider, whole") << "W" << 25 << true;
    QTest::newRow("rider, without the legal name") << "W" << 24 << false;
    QTest::newRow("rider, an employee's record") << "W" << 17 << false;
    QTest::newRow("employee, whole") << "E" << 17 << true;
    QTest::newRow("employee, without the status") << "E" << 16 << false;
    QTest::newRow("employee, one value") << "E" << 1 << false;
}

// Builds a record of the given length and expects either a usable load or no load at all, with one
// box and one log line.
void TestPersonRecord::shortRecordIsNoRecord()
{
    QFETCH(QString, kind);
    QFETCH(int, values);
    QFETCH(bool, loaded);
    const PersonKind k = personKindOf(kind);
    RecordingPeopleServices services;
    // This constructor makes a list of that many empty strings, which are present but blank. The
    // number of values is thus what decides, not whether they are filled.
    QStringList row(values);
    row[0] = "ST001";
    // The one-value row has no positions 2 and 5, and writing to them would be outside the list.
    if (values > 5) {
        row[2] = "P0007";
        row[5] = "김";
    }
    services.callReplies[loadProcedure(k)].enqueue(QString::fromUtf8(page("1", "", objectRows({row}))));
    const auto load = loadPerson(services, k, "P0007");
    QCOMPARE(bool(load), loaded);
    if (loaded) {
        QVERIFY(load->hasRow);
        QVERIFY(services.boxes.isEmpty());
        return;
    }
    QCOMPARE(services.boxes, QStringList{LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다."});
    QCOMPARE(services.logs.size(), 1);
    QVERIFY(services.logs.first().startsWith(loadProcedure(k) + " record of " + QString::number(values)));
}

// Two replies wait under the same procedure, and each save takes the next one. The first is done
// and gives the new person's code "W0100". The second has the code "0", which is a refusal: the
// box ends with the server's text and the log names the procedure and the code.
void TestPersonRecord::newRiderSaveTakesCode()
{
    RecordingPeopleServices services;
    services.callReplies["CS07_18_V03"].enqueue(QString::fromUtf8(page("1", "", objectRows({{"W0100"}}))));
    services.callReplies["CS07_18_V03"].enqueue(QString::fromUtf8(page("0", "중복")));
    SaveContext ctx{PersonKind::Rider, true, true, true, {}, {}, {}};
    const PersonSave first = savePerson(services, ctx, "me", rider());
    QVERIFY(first.outcome.done());
    QCOMPARE(first.code, QStringLiteral("W0100"));
    QVERIFY(savePerson(services, ctx, "me", rider()).outcome.refused());
    QVERIFY(services.boxes.last().endsWith("중복"));
    QVERIFY(services.logs.last().startsWith("CS07_18_V03 refused 0:"));
}

// A new person's save done without "C_0": the person is looked up by login ID in the staff list, as after
// a lost reply; nothing is sent again.
void TestPersonRecord::newSaveDoneWithoutCodeLooksUp_data()
{
    QTest::addColumn<QStringList>("staffRow"); // empty: the list cannot be read
    QTest::addColumn<bool>("reread");
    QTest::addColumn<QString>("code");
    QTest::newRow("held") << QStringList{"W", "ST001", "본점", "E77", "W0100", "kim01"} << true << "W0100";
    // Having read the list and having found the person are separate results: here reread is true
    // with an empty code, while an unreadable list leaves reread false.
    QTest::newRow("not held") << QStringList{"W", "ST001", "본점", "E78", "W0099", "lee02"} << true << "";
    QTest::newRow("list unreadable") << QStringList{} << false << "";
}

// The save itself counts as done in all three rows; only what is known of the new code differs.
void TestPersonRecord::newSaveDoneWithoutCodeLooksUp()
{
    QFETCH(QStringList, staffRow);
    QFETCH(bool, reread);
    QFETCH(QString, code);
    RecordingPeopleServices services;
    // A success reply without any rows, so there is no code to take.
    services.callReplies["CS07_18_V03"].enqueue(QString::fromUtf8(page("1", "")));
    if (!staffRow.isEmpty())
        services.pageReplies["CS07_01_V02"] = {page("1", "", kv::test::textRows({staffRow}))};
    SaveContext ctx{PersonKind::Rider, true, true, true, {}, {}, {}};
    const PersonSave save = savePerson(services, ctx, "me", rider());
    QVERIFY(save.outcome.done());
    QCOMPARE(save.reread, reread);
    QCOMPARE(save.code, code);
    // A second insert could create the person twice, so the save procedure must appear once and
    // the staff list must be the last thing asked for.
    QCOMPARE(services.procs().count("CS07_18_V03"), 1);
    QCOMPARE(services.procs().last(), QStringLiteral("CS07_01_V02"));
    QVERIFY(services.boxes.contains(kSaved));
}

// A separator inside the address would split it into two values for the server and push those
// behind it out of place. The save is refused before the request is made, which the outcome shows
// by being refused with sent still false.
void TestPersonRecord::separatorRefusedBeforeSending()
{
    RecordingPeopleServices services;
    PersonBasic p = rider();
    p.address = "a" + kv::kParamSep + "b";
    SaveContext ctx{PersonKind::Rider, false, true, true, {}, {}, {}};
    const PersonSave save = savePerson(services, ctx, "me", p);
    QVERIFY(save.outcome.refused() && !save.outcome.sent);
    QVERIFY(services.requests.isEmpty());
    QCOMPARE(services.boxes, QStringList{kv::kSeparatorRefused});
}

// A row's number decides how it is sent: a row without one is inserted, a row with one is changed.
// If the caller did not take over the number from the reload, the next save would insert the same
// deduction again.
void TestPersonRecord::deductionsSavedTwiceInsertOnce()
{
    RecordingPeopleServices services;
    const QString okReply = ok(QString::fromUtf8(page("1", "")));
    services.callReplies["CS07_11_V01"] << okReply << QString::fromUtf8(page("0", "기간 중복"));
    services.callReplies["CS07_10_V01"] << okReply << okReply;
    // The first save inserts the new row; the reload gives it its number.
    QList<Deduction> rows{newDeduction("01", QDate(2026, 1, 1)), {"5", "02", 1000, "2026-01-01", "2026-01-31"}};
    // Inserts the unnumbered row and changes row "5", so each of the two procedures is called
    // once.
    DeductionSave first = saveDeductions(services, PersonKind::Rider, "me", "W0007", rows);
    QVERIFY(first.sent && first.refusedNew.isEmpty());
    rows[0].no = "6"; // as the reload brings it
    saveDeductions(services, PersonKind::Rider, "me", "W0007", rows);
    // After both saves there is one insert, from the first save, and three changes: row "5" in the
    // first, then "6" and "5" in the second.
    QCOMPARE(services.procs().count("CS07_11_V01"), 1);
    QCOMPARE(services.procs().count("CS07_10_V01"), 3);
    // A refused new row stays new for the next save.
    services.requests.clear();
    // The second save made no insert, so the queued refusal is still there for this one. The
    // message counts rows from 1, hence "1번째" for the only row.
    DeductionSave refused =
        saveDeductions(services, PersonKind::Rider, "me", "W0007", {newDeduction("01", QDate(2026, 2, 1))});
    QCOMPARE(refused.refusedNew.size(), 1);
    QVERIFY(refused.refusedNew.first().no.isEmpty());
    QCOMPARE(services.boxes.last(), QStringLiteral("1번째 Err:기간 중복"));
}

// Both ways of writing a date give the same eight digits: "2026/01/02" becomes "20260102" and
// "2026-02-01" becomes "20260201". The row has no number, so this is the insert text, which ends
// with the start and end dates.
void TestPersonRecord::deductionSlashDateSentAsDigits()
{
    RecordingPeopleServices services;
    services.callReplies["CS07_11_V01"] << QString::fromUtf8(page("1", ""));
    saveDeductions(services, PersonKind::Rider, "me", "W0007", {{"", "01", 500, "2026/01/02", "2026-02-01"}});
    const QString s = kv::kParamSep;
    QCOMPARE(services.requests.first().params,
             "me" + s + "W0007" + s + "01" + s + "500" + s + "20260102" + s + "20260201" + s);
}

// The first row is good and the second has an end date without a day. Nothing is sent, not even
// the first row, so all rows are checked before the first request and a list is not left half
// saved. badRow counts from 0 and is 1 here, while the message counts from 1 and says "2번째".
void TestPersonRecord::deductionBadDateStops()
{
    RecordingPeopleServices services;
    const DeductionSave save =
        saveDeductions(services, PersonKind::Rider, "me", "W0007",
                       {{"", "01", 500, "2026-01-02", "2026-02-01"}, {"4", "01", 500, "2026-01-02", "2026-02"}});
    QCOMPARE(save.badRow, 1);
    QVERIFY(save.badEnd && !save.badStart);
    QVERIFY(services.requests.isEmpty());
    QCOMPARE(services.boxes, QStringList{"2번째에 날짜형식이 안맞는게 있습니다."});
}

// The amount cell is edited as text: a number (grouped, signed, with a fraction rounded) is taken; text
// that is no number is refused and the row keeps its amount, so a typing slip is never saved as 0.
void TestPersonRecord::typedDeductionAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("plain") << "3000" << true << qint64(3000);
    QTest::newRow("grouped") << " 12,500 " << true << qint64(12500);
    QTest::newRow("negative") << "-500" << true << qint64(-500);
    QTest::newRow("fraction") << "1500.6" << true << qint64(1501);
    QTest::newRow("zero") << "0" << true << qint64(0);
    // The refused rows expect 7000, the amount the model starts with in the test below. An empty
    // cell is refused as well, although an empty amount from the server is read as 0.
    QTest::newRow("letters") << "abc" << false << qint64(7000);
    QTest::newRow("letter O for zero") << "10O0" << false << qint64(7000);
    QTest::newRow("with the unit") << "5000원" << false << qint64(7000);
    QTest::newRow("empty") << "" << false << qint64(7000);
}

// Edits the amount cell as a view would, through setData, whose result tells the view whether the
// text was taken.
void TestPersonRecord::typedDeductionAmount()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, amount);
    DeductionModel model;
    model.setDeductions({{"12", "01", 7000, "2026-01-01", "2026-01-31"}});
    QCOMPARE(model.setData(model.index(0, DeductionModel::Amount), typed), taken);
    QCOMPARE(model.deduction(0).amount, amount);
    // A save is given the whole list, so the list must show the same amount as the single row.
    QCOMPARE(model.deductions().first().amount, amount);
}

// A deduction amount the server sends is read as a typed one (grouped, decimal rounded; empty is 0). One
// that is no number is shown empty, not 0, and a save stops on its row before anything is sent (every row
// is sent, so a 0 would be written over the amount the server holds) until an amount is typed there.
void TestPersonRecord::readDeductionAmount_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("plain") << "3000" << true << qint64(3000);
    QTest::newRow("grouped") << "12,500" << true << qint64(12500);
    QTest::newRow("decimal") << "1500.6" << true << qint64(1501);
    QTest::newRow("empty") << "" << true << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("not a number") << "nan" << false << qint64(0);
    QTest::newRow("beyond any amount") << "1e300" << false << qint64(0);
}

// Follows one amount from the server's page through the model to a save, and for an unreadable one
// on through the correction.
void TestPersonRecord::readDeductionAmount()
{
    QFETCH(QString, sent);
    QFETCH(bool, read);
    QFETCH(qint64, amount);
    RecordingPeopleServices services;
    // The first set of rows holds a whole pay terms record of 11 values, so nothing but the amount
    // can be at fault. The second set holds the deduction, with its amount as the fifth value.
    services.pageReplies["CS07_16_V01"] = {
        page("1", "", objectRows({{"", "", "88", "1", "김", "1", "1", "1", "1000", "09002350", "02"}}),
             objectRows({{"3", "", "01", "", sent, "20260101", "20260131"}}))};
    const auto load = loadDetail(services, PersonKind::Rider, "W0007");
    QVERIFY(load && load->deductions.size() == 1);
    // The amount is 0 both for an empty value and for an unreadable one. Only this flag tells them
    // apart, so code that uses the amount must look at it first.
    QCOMPARE(load->deductions.first().amountUnread, !read);
    QCOMPARE(load->deductions.first().amount, amount);

    DeductionModel model;
    model.setDeductions(load->deductions);
    const QModelIndex cell = model.index(0, DeductionModel::Amount);
    QCOMPARE(cell.data().isValid(), read);
    // One reply is enough for both paths. A readable amount uses it in the save below; an
    // unreadable one stops that save before sending, and the reply is left for the save after the
    // correction.
    services.callReplies["CS07_10_V01"] << ok(QString::fromUtf8(page("1", "")));
    const DeductionSave save = saveDeductions(services, PersonKind::Rider, "me", "W0007", model.deductions());
    QCOMPARE(services.procs().count("CS07_10_V01"), read ? 1 : 0);
    QCOMPARE(save.badRow, read ? -1 : 0);
    QCOMPARE(save.badAmount, !read);
    if (read)
        return;
    QCOMPARE(services.boxes.last(), QStringLiteral("1번째 금액을 읽지 못했습니다. 금액을 입력하세요."));
    // Typing a number must also clear the unread mark, or the next save would stop on the same row
    // again.
    QVERIFY(model.setData(cell, QStringLiteral("2,000")));
    saveDeductions(services, PersonKind::Rider, "me", "W0007", model.deductions());
    QCOMPARE(services.procs().count("CS07_10_V01"), 1);
    QStringList amounts; // of the changes sent
    for (const auto &r : std::as_const(services.requests))
        if (r.proc == QLatin1String("CS07_10_V01"))
            amounts << r.params.split(kv::kParamSep).value(2);
    // The third value of the change text is the amount. It must be the typed "2,000" without its
    // comma, and the 0 that stood in for the unreadable amount must not have been sent.
    QCOMPARE(amounts, QStringList{QStringLiteral("2000")});
}

// A row without a number does not exist on the server, so it can be removed with no request and is
// still told as deleted. Without a person code the delete is refused, even for such a row, with
// the message to register the rider first.
void TestPersonRecord::unsavedDeductionDeletedWithoutRequest()
{
    RecordingPeopleServices services;
    QVERIFY(deleteDeduction(services, PersonKind::Rider, "me", "W0007", newDeduction("01", QDate(2026, 1, 1))).remove);
    QVERIFY(services.requests.isEmpty());
    QCOMPARE(services.boxes, QStringList{kDeleted});
    QVERIFY(!deleteDeduction(services, PersonKind::Rider, "me", "", newDeduction("01", QDate(2026, 1, 1))).remove);
    QCOMPARE(services.boxes.last(), QStringLiteral("배송원을 먼저 등록하셔야 합니다."));
}

// One deduction write whose reply is lost, cannot be read, or is refused. A lost or unreadable reply is
// unknown: the server may hold the change, so the list is read again, the unknown text is told and a new
// row is never kept as unsaved (the next "저장" would insert it again). A refusal tells the server's text.
void TestPersonRecord::deductionWriteOutcomes_data()
{
    QTest::addColumn<QString>("write"); // insert, change or delete
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("unknown");
    const QString noCode = QStringLiteral("{\"OUT_MSG\":\"\"}");
    const QString refused = QString::fromUtf8(page("0", "사용중인 차감입니다"));
    const QString net = QString::fromUtf8(page("999", "network"));
    // A null reply in this table means that none is queued. The next rows are cut-off JSON, whole
    // JSON without a result code, and the code "999"; all of them leave open whether the server
    // made the change. Only a clear code such as "0" counts as a refusal.
    QTest::newRow("insert, no reply") << "insert" << QString() << true;
    QTest::newRow("insert, unreadable") << "insert" << QStringLiteral("{\"OUT_CO") << true;
    QTest::newRow("insert, no code") << "insert" << noCode << true;
    QTest::newRow("insert, 999") << "insert" << net << true;
    QTest::newRow("insert, refused") << "insert" << refused << false;
    QTest::newRow("change, no reply") << "change" << QString() << true;
    QTest::newRow("change, refused") << "change" << refused << false;
    QTest::newRow("delete, no reply") << "delete" << QString() << true;
    QTest::newRow("delete, unreadable") << "delete" << QStringLiteral("not json") << true;
    QTest::newRow("delete, refused") << "delete" << refused << false;
}

// Runs one insert, change or delete and checks that its outcome, the list shown afterwards and the
// messages agree.
void TestPersonRecord::deductionWriteOutcomes()
{
    QFETCH(QString, write);
    QFETCH(QString, reply);
    QFETCH(bool, unknown);
    RecordingPeopleServices services;
    // A change and a delete go through the same procedure; only an insert has its own.
    const QString proc = write == "insert" ? QStringLiteral("CS07_11_V01") : QStringLiteral("CS07_10_V01");
    if (!reply.isEmpty())
        services.callReplies[proc] << reply;
    // What the server holds afterwards: the row, now with its number.
    services.pageReplies["CS07_16_V01"] = {page("1", "", objectRows({{"", "", "88"}}),
                                                objectRows({{"6", "W0007", "01", "", "500", "20260101", "20260131"}}))};
    const Deduction row = write == "insert" ? newDeduction("01", QDate(2026, 1, 1))
                                            : Deduction{"6", "01", 500, "2026-01-01", "2026-01-31"};
    QList<Deduction> shown;
    if (write == "delete") {
        const DeductionDelete del = deleteDeduction(services, PersonKind::Rider, "me", "W0007", row);
        // The row stays in all delete cases of this table: a refused delete left it on the server,
        // and an unknown one may have.
        QVERIFY(!del.remove);
        QCOMPARE(del.unknown, unknown);
        // A delete reads the list again only when its outcome is unknown. A save does so after a
        // refusal as well, as the branch below requires.
        QCOMPARE(del.reread.has_value(), unknown);
        if (del.reread)
            shown = *del.reread;
    } else {
        const DeductionSave save = saveDeductions(services, PersonKind::Rider, "me", "W0007", {row});
        QVERIFY(save.sent);
        QCOMPARE(save.unknown, unknown);
        QVERIFY(save.reread);
        shown = *save.reread;
        // Only a refused new row stays new; an unknown one is the server's to show.
        QCOMPARE(save.refusedNew.size(), write == "insert" && !unknown ? 1 : 0);
    }
    QCOMPARE(services.procs().count(proc), 1);
    if (unknown) {
        QCOMPARE(services.procs().last(), QStringLiteral("CS07_16_V01"));
        QCOMPARE(services.boxes.last(), kv::unknownOutcomeText());
        QVERIFY(services.logs.last().startsWith(proc + QStringLiteral(" outcome unknown")));
        QCOMPARE(shown.size(), 1);
        // The number "6" can only come from the list that was read again for an insert, since the
        // row was sent without one. This is what keeps the next save from inserting it a second
        // time.
        QCOMPARE(shown.first().no, QStringLiteral("6"));
    } else {
        const QString told = services.boxes.last();
        // Only the end of the box is compared because a save puts the row's position in front of
        // the server's text.
        QVERIFY2(told.endsWith(QStringLiteral("사용중인 차감입니다")), qPrintable(told));
        QVERIFY(!told.contains(kv::unknownOutcomeText()));
    }
}

// A save of the basic record whose reply is lost: a new person is looked up by its login ID in the
// store's staff list (opened when the server holds it, left new when not, and nothing may be sent while
// the list could not be read); a modified one is loaded again.
void TestPersonRecord::personSaveWithoutReplyReadsAgain_data()
{
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QStringList>("staffRow"); // empty: the list cannot be read
    QTest::addColumn<bool>("reread");
    QTest::addColumn<QString>("code");
    const QString sep = kv::kParamSep;
    QTest::newRow("new, held by the server")
        << true << QStringList{"W", "ST001", "본점", "E77", "W0100", "kim01"} << true << "W0100";
    QTest::newRow("new, not held") << true << QStringList{"W", "ST001", "본점", "E78", "W0099", "lee02"} << true << "";
    // Kind, store and login ID must all match. This row has the right ID in another store and the
    // next one has it for an employee; opening either would put the editor on a different person,
    // so the code stays empty.
    QTest::newRow("new, same ID in another store")
        << true << QStringList{"W", "ST002", "지점", "E77", "W0101", "kim01"} << true << "";
    QTest::newRow("new, same ID of an employee")
        << true << QStringList{"E", "ST001", "본점", "E77", "E0101", "kim01"} << true << "";
    QTest::newRow("new, list unreadable") << true << QStringList{} << false << "";
    QTest::newRow("modify") << false << QStringList{} << true << "W0007";
}

// No reply is queued for the save itself, which makes its outcome unknown. What follows depends on
// whether the person was new.
void TestPersonRecord::personSaveWithoutReplyReadsAgain()
{
    QFETCH(bool, newMode);
    QFETCH(QStringList, staffRow);
    QFETCH(bool, reread);
    QFETCH(QString, code);
    RecordingPeopleServices services;
    if (!staffRow.isEmpty())
        services.pageReplies["CS07_01_V02"] = {page("1", "", kv::test::textRows({staffRow}))};
    // A rider's whole length of 25 values is needed here, because a shorter record would be turned
    // down as unreadable in the modify row.
    QStringList row(25);
    row[2] = "W0007";
    row[5] = "김배송";
    services.callReplies["CS07_15_V01"] << QString::fromUtf8(page("1", "", objectRows({row})));
    SaveContext ctx{PersonKind::Rider, newMode, true, true, {}, {}, {}};
    const PersonSave save = savePerson(services, ctx, "me", rider());
    QVERIFY(save.outcome.unknown());
    QCOMPARE(save.reread, reread);
    QCOMPARE(save.code, code);
    QCOMPARE(services.procs().count(saveProcedure(PersonKind::Rider, newMode)), 1);
    // A new person has no code to load by, so the staff list is searched; a modified one is loaded
    // by the code that is already known.
    QCOMPARE(services.procs().last(), newMode ? QStringLiteral("CS07_01_V02") : QStringLiteral("CS07_15_V01"));
    QCOMPARE(services.boxes.last(), kv::unknownOutcomeText());
    if (!newMode) {
        QVERIFY(save.record && save.record->hasRow);
        QCOMPARE(save.record->person.name, QStringLiteral("김배송"));
    }
}

// The pay terms' and delivery settings' saves whose reply is lost are read again and told unknown, never
// "저장했습니다." nor the network failure alone.
void TestPersonRecord::termsSaveWithoutReplyReadsAgain_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("loadProc");
    QTest::newRow("pay terms") << "CS07_20_V01"
                               << "CS07_16_V01";
    QTest::newRow("delivery settings") << "CS07_21_V02"
                                       << "CS07_17_V01";
}

// One page serves both loads: its 13 values are a whole delivery settings record and more than the
// 11 that pay terms need.
void TestPersonRecord::termsSaveWithoutReplyReadsAgain()
{
    QFETCH(QString, proc);
    QFETCH(QString, loadProc);
    RecordingPeopleServices services;
    services.callReplies[proc] << QStringLiteral("{\"OUT_");
    services.pageReplies[loadProc] = {
        page("1", "", objectRows({{"", "", "N", "01000450", "3", "5", "1", "0", "1", "0", "N", "N", "0"}}))};
    kv::Outcome o;
    bool reread = false;
    if (proc == "CS07_20_V01") {
        const TermsSave save = saveDetail(services, PersonKind::Rider, "me", "W0007", PayTerms{});
        o = save.outcome;
        reread = save.reread.has_value();
    } else {
        const DvrySave save = saveDvry(services, "me", "W0007", DvrySettings{});
        o = save.outcome;
        // The third value, "N", must arrive as share false, which ties the returned settings to
        // the page that was read.
        reread = save.reread && save.settings && !save.settings->share;
    }
    QVERIFY(o.unknown());
    QVERIFY(reread);
    // The whole list is compared: one save and one read in that order, with no second try of the
    // save.
    QCOMPARE(services.procs(), (QStringList{proc, loadProc}));
    QCOMPARE(services.boxes, QStringList{kv::unknownOutcomeText()});
}

// Codes that no button stands for are handled differently: the basis "5" comes out empty, while
// the pay type "x" falls back to "1". The payment code "9" is kept as sent. Amounts are rounded to
// the nearest whole, so 1200.5 gives 1201 and 1500.4 gives 1500, and dates gain their dashes.
void TestPersonRecord::payTermsLoadUnknownCodesClear()
{
    RecordingPeopleServices services;
    QJsonArray row2 = objectRows({{"3", "", "01", "", "1500.4", "20260101", "20260131"}});
    services.pageReplies["CS07_16_V01"] = {
        page("1", "", objectRows({{"", "", "88", "1102", "김", "5", "x", "9", "1200.5", "09002350", "02"}}), row2)};
    const auto load = loadDetail(services, PersonKind::Rider, "W0007");
    QVERIFY(load && load->hasTerms);
    QCOMPARE(load->terms.calcType, QString()); // "5" checks no basis button
    QCOMPARE(load->terms.payType, QStringLiteral("1"));
    QCOMPARE(load->terms.payment, QStringLiteral("9"));
    QCOMPARE(load->terms.amount, 1201);
    QCOMPARE(load->deductions.size(), 1);
    QCOMPARE(load->deductions.first().start, QStringLiteral("2026-01-01"));
    QCOMPARE(load->deductions.first().amount, 1500);
}

// A pay-terms or delivery-settings record short of its values is not shown (logged, told as unreadable):
// its blanks would otherwise be saved back over the person. The deductions beside the terms still come.
void TestPersonRecord::shortSettingsRecordIsNotShown_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<int>("values");
    QTest::addColumn<bool>("shown");
    // Whole means 11 values for pay terms and 13 for delivery settings. The rows one short of that
    // check the exact limit.
    QTest::newRow("pay terms, whole") << "CS07_16_V01" << 11 << true;
    QTest::newRow("pay terms, without the work place") << "CS07_16_V01" << 10 << false;
    QTest::newRow("pay terms, three values") << "CS07_16_V01" << 3 << false;
    QTest::newRow("delivery settings, whole") << "CS07_17_V01" << 13 << true;
    QTest::newRow("delivery settings, without the group") << "CS07_17_V01" << 12 << false;
    QTest::newRow("delivery settings, three values") << "CS07_17_V01" << 3 << false;
}

// Loads a record of the given length and expects it to be shown, or else reported as unreadable in
// one box and a log line.
void TestPersonRecord::shortSettingsRecordIsNotShown()
{
    QFETCH(QString, proc);
    QFETCH(int, values);
    QFETCH(bool, shown);
    RecordingPeopleServices services;
    // All values are the same "2", so the rows differ only in how many there are.
    QStringList row(values, "2");
    services.pageReplies[proc] = {
        page("1", "", objectRows({row}), objectRows({{"6", "W0007", "01", "", "500", "20260101", "20260131"}}))};
    if (proc == "CS07_16_V01") {
        const auto load = loadDetail(services, PersonKind::Rider, "W0007");
        QVERIFY(load);
        QCOMPARE(load->hasTerms, shown);
        QCOMPARE(load->termsUnread, !shown);
        // This holds for the short records too: unreadable terms must not hide the deductions that
        // came in the same reply.
        QCOMPARE(load->deductions.size(), 1);
    } else {
        bool read = false;
        const auto load = loadDvry(services, "W0007", &read);
        QCOMPARE(load.has_value(), shown);
        QCOMPARE(read, shown);
    }
    if (shown) {
        QVERIFY(services.boxes.isEmpty());
        return;
    }
    QCOMPARE(services.boxes, QStringList{LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다."});
    QVERIFY(services.logs.last().startsWith(proc + " record of " + QString::number(values)));
}

// The picker's values are a type digit followed by the group number, while the settings hold only
// the number. For group "12" the values "112", "212" and "312" are tried in that order, so the
// first row gives "112" although "212" is offered too. With no match the picker goes to "0".
void TestPersonRecord::groupLookupOrder_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first try") << QStringList{"0", "112", "212"} << "112";
    QTest::newRow("second try") << QStringList{"0", "212", "312"} << "212";
    QTest::newRow("third try") << QStringList{"0", "312"} << "312";
    QTest::newRow("none") << QStringList{"0", "113"} << "0";
}

void TestPersonRecord::groupLookupOrder()
{
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    QCOMPARE(groupPickerValue(items, "12"), expected);
}

// The way back from picker to settings. "35" loses its type digit and gives "5". "0" means that
// nothing is picked: the number held before is then kept, so a group the picker could not show is
// not wiped by a save, and only without one is "0" sent.
void TestPersonRecord::groupNotOfferedIsKept()
{
    QCOMPARE(groupNoToSave("0", "12"), QStringLiteral("12"));
    QCOMPARE(groupNoToSave("35", ""), QStringLiteral("5"));
    QCOMPARE(groupNoToSave("0", ""), QStringLiteral("0"));
}

void TestPersonRecord::groupListAndRules()
{
    RecordingPeopleServices services;
    services.pageReplies["CS07_28_V01"] = {page("1", "",
                                                objectRows({{"11", "건수그룹", "", "", "1", "1"},
                                                            {"12", "요금그룹", "", "", "1", "3"},
                                                            {"13", "정지그룹", "", "", "2", "1"}}))};
    const auto groups = loadGroupChoices(services, "ST001");
    // Three entries from three rows, but not one for each: the list starts with the entry "0", and
    // group 13, the one with "2" as its fifth value, is left out. The third entry is group 12 with
    // its last value "3" in front, "312".
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups.at(0).value, QStringLiteral("0"));
    QCOMPARE(groups.at(2).value, QStringLiteral("312"));
    services.pageReplies["CS07_30_V01"] = {
        page("1", "", objectRows({{"1", "1", "1", "10", "0", "3000", "2", "5", "", "kim"}}))};
    // "312" is taken apart again: "12" goes to the server and the leading "3" selects the fee
    // caption. The last check loads "111", whose leading "1" selects the count caption.
    const GroupRules rules = loadGroupRules(services, "312");
    QCOMPARE(rules.caption, kFeeRangeCaption);
    QCOMPARE(rules.rules.first().rangeTo, QStringLiteral("3000"));
    QCOMPARE(rules.rules.first().charge, QStringLiteral("5%"));
    QCOMPARE(services.requests.last().params, "12" + kv::kParamSep + "0" + kv::kParamSep);
    QCOMPARE(loadGroupRules(services, "111").caption, kCountRangeCaption);
}

// The editor's rules of a group keep the rules before a refused or unreadable page and tell that failure, so
// a list cut short is never taken for the whole one.
void TestPersonRecord::groupRulesCutShortAreTold_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("box");
    QTest::newRow("refused") << page("-1", "잠김") << LAN_FAIL + "\r\n잠김";
    QTest::newRow("unreadable") << QByteArray("{\"OUT_CODE") << LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다.";
}

// The first page is good in both rows, so its one rule must remain while the box reports that the
// next page failed.
void TestPersonRecord::groupRulesCutShortAreTold()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, box);
    RecordingPeopleServices services;
    services.pageReplies["CS07_30_V01"] = {
        page("1", "", objectRows({{"1", "1", "1", "10", "0", "3000", "2", "5", "", "kim"}})), second};
    QCOMPARE(loadGroupRules(services, "312").rules.size(), 1);
    QCOMPARE(services.boxes, QStringList{box});
}

// Pay terms or delivery settings whose page is refused or unreadable before their record came are unread, not
// absent: the tab's defaults would otherwise be saved back over the person's record.
void TestPersonRecord::settingsCutShortAreReadAgain_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("read");
    const QByteArray refused = page("-1", "잠김");
    const QByteArray unreadable("{\"OUT_CODE");
    QTest::newRow("pay terms, refused") << "CS07_16_V01" << refused << false;
    QTest::newRow("pay terms, unreadable") << "CS07_16_V01" << unreadable << false;
    // Once the whole record has arrived, a failure on a later page does not make it unread. The
    // first page of this row holds 11 values and that of the delivery settings row 13, the whole
    // length of each.
    QTest::newRow("pay terms, record then refused")
        << "CS07_16_V01" << page("1", "", objectRows({QStringList(11, "2")})) << true;
    QTest::newRow("delivery settings, refused") << "CS07_17_V01" << refused << false;
    QTest::newRow("delivery settings, unreadable") << "CS07_17_V01" << unreadable << false;
    QTest::newRow("delivery settings, record then refused")
        << "CS07_17_V01" << page("1", "", objectRows({QStringList(13, "2")})) << true;
}

// The first page comes from the row and a refused page waits behind it, so each row meets a
// failure either before or after its record.
void TestPersonRecord::settingsCutShortAreReadAgain()
{
    QFETCH(QString, proc);
    QFETCH(QByteArray, first);
    QFETCH(bool, read);
    RecordingPeopleServices services;
    services.pageReplies[proc] = {first, page("-1", "잠김")};
    if (proc == "CS07_16_V01") {
        const auto load = loadDetail(services, PersonKind::Rider, "W0007");
        // The load gives a result even when its first page fails, and termsUnread says that the
        // terms in it are not the person's. Checking only that a result came back would miss this.
        QVERIFY(load);
        QCOMPARE(load->hasTerms, read);
        QCOMPARE(load->termsUnread, !read);
    } else {
        bool readOk = false;
        const auto load = loadDvry(services, "W0007", &readOk);
        QCOMPARE(load.has_value(), read);
        QCOMPARE(readOk, read);
    }
    // One box in each row. Where the first page already fails, loading must stop there, or the
    // refused page behind it would be told as a second failure.
    QCOMPARE(services.boxes.size(), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed; a test that creates a widget
// would need a different main macro. The moc include below has to stay because the Q_OBJECT class
// is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestPersonRecord)
#include "tst_personrecord.moc"

// Operator accounts: who opens and saves which account, the editor's checks, the fourteen values and the
// reset of a new account.

#include "../peoplefakes.h"
#include "foundation/system/messages.h"
#include "people/accounts/useraccount.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

namespace {

// The signed-in master. In fourteenValues its id, "demo", goes out as the seventh saved value, and
// H1, B1 and S1 fill the tenth to twelfth, so changing any of them here changes the expected text
// there.
const AccountUser kMasterUser{"demo", "5000", "H1", "B1", "S1"};
const AccountUser kBranchUser{"clerk", "5004", "H1", "B1", "S1"};

// Builds an edit of an existing account (regType "2") that passes checkAccount. checkedId stays
// empty, which an edit tolerates. A test that switches regType to "1" must also fill checkedId, or
// the duplicate-check refusal comes first and hides the rule under test.
AccountInput valid(const QString &id, const QString &type)
{
    AccountInput in;
    in.regType = "2";
    in.id = id;
    in.status = "1";
    in.seq = "12";
    in.password = "pass1";
    in.name = "홍길동";
    in.type = type;
    in.phone = "010-1234-5678";
    return in;
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the "_data" slot of the same
// name, running it once per row. Tests that talk to the server use a RecordingPeopleServices of
// their own: replies are queued first, the call is made, then the recorded requests, message boxes
// and logs are compared. Nothing carries over between rows.
class TestUserAccount : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row depends on a
    // message set that another one left selected.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    // The signed-in id is always "demo", so a taken id of "demo" means the user's own account and
    // an empty one a new account. The status can be changed only where a master opens something
    // other than their own account; a non-master is refused any other account.
    void opening_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("statusEnabled");
        QTest::newRow("master, own") << true << "demo" << true << false;
        QTest::newRow("master, other") << true << "clerk" << true << true;
        QTest::newRow("master, new") << true << "" << true << true;
        QTest::newRow("other user, own") << false << "demo" << true << false;
        QTest::newRow("other user, other") << false << "clerk" << false << false;
    }
    void opening()
    {
        QFETCH(bool, master);
        QFETCH(QString, taken);
        QFETCH(bool, allowed);
        QFETCH(bool, statusEnabled);
        const OpenRights r = openRights(master, "2", taken, "demo");
        QCOMPARE(r.allowed, allowed);
        QCOMPARE(r.statusEnabled, statusEnabled);
        // The refusal text must be empty exactly when opening is allowed, so a caller may test
        // either one.
        QCOMPARE(r.refusal.isEmpty(), r.allowed);
        if (!r.allowed)
            QCOMPARE(r.refusal, kNotMaster);
    }

    void saving_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        // One text covers two cases: a master moving their own account off the master type, and a
        // master giving the master type to another account.
        const QString masterType = "마스터 사용자는 사용자 구분을 수정할 수 없습니다.";
        QTest::newRow("master own stays master") << "5000" << true << "5000"
                                                 << "";
        QTest::newRow("master own to 5004") << "5000" << true << "5004" << masterType;
        QTest::newRow("master other 5004") << "5000" << false << "5004"
                                           << "";
        QTest::newRow("master other to master") << "5000" << false << "5000" << masterType;
        QTest::newRow("clerk own same type") << "5004" << true << "5004"
                                             << "";
        QTest::newRow("clerk own other type") << "5004" << true << "5001"
                                              << "사용자 구분을 수정할 수 없습니다.";
        // The chosen type equals the clerk's own, so the type rule cannot be the cause; the
        // refusal comes from the id alone.
        QTest::newRow("clerk other") << "5004" << false << "5004"
                                     << "자신의 아이디만 수정 가능합니다.";
        QTest::newRow("clerk own text type") << "5004" << true << "5ABC"
                                             << "사용자 구분을 수정할 수 없습니다.";
    }
    void saving()
    {
        QFETCH(QString, userType);
        QFETCH(bool, own);
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        const AccountUser user{"me", userType, "H1", "B1", "S1"};
        // Ownership is decided by comparing ids: "me" matches the user above, "other" does not.
        // "me" has only two characters and still passes, because the four-character minimum tested
        // in fields is not applied to an edit.
        const AccountInput in = valid(own ? "me" : "other", chosen);
        QCOMPARE(checkAccount(in, user), refusal);
    }

    // The first digit alone does not make a master: 5004 and 5ABC both begin like 5000 and must
    // fail, as must an empty type.
    void masterTypes()
    {
        QVERIFY(isMasterType("5000"));
        QVERIFY(isMasterType("7000"));
        QVERIFY(!isMasterType("5004"));
        QVERIFY(!isMasterType("5ABC"));
        QVERIFY(!isMasterType(""));
    }

    // The first column is a key for the if-chain in fields, not a member name. A new key needs a
    // branch there; without one the input stays valid and the value is never tried. An empty
    // refusal means the input is accepted.
    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("id of 3") << "newId"
                                 << "abc"
                                 << "사용자 ID는 4자 이상입니다.";
        QTest::newRow("id of 4") << "newId"
                                 << "abcd"
                                 << "";
        // "abce" is as long as the checked "abcd", so the length rule passes and only the mismatch
        // with checkedId can refuse it.
        QTest::newRow("id changed after its check")
            << "changed"
            << "abce"
            << "중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요.";
        QTest::newRow("id never checked") << "unchecked"
                                          << "abcd"
                                          << "사용자 ID를 중복확인 해주세요.";
        QTest::newRow("master type added") << "newType"
                                           << "5000"
                                           << "마스터 사용자는 등록할 수 없습니다.";
        QTest::newRow("password abc") << "password"
                                      << "abc"
                                      << "사용자 비밀번호는 4~20자리 입니다.";
        // Lengths count bytes, with two for a Hangul syllable: two syllables make 4 and reach the
        // minimum, while the three letters of "abc" make 3 and fall short.
        QTest::newRow("password 가나") << "password"
                                       << "가나"
                                       << "";
        // Five characters lie within 4 to 20, so only the blank can cause this refusal.
        QTest::newRow("password with a blank") << "password"
                                               << "ab cd"
                                               << "비밀번호에 공백입력을 할 수 없습니다.";
        QTest::newRow("phone 11 digits with dashes") << "phone"
                                                     << "010-1234-5678"
                                                     << "";
        QTest::newRow("phone 16 digits") << "phone"
                                         << "0101234567890123"
                                         << "전화번호는 최대 15자리 입니다.";
        // Sixteen syllables of two bytes give exactly the limit of 32; the extra "a" in the next
        // row makes 33 and is refused.
        QTest::newRow("name of 32 bytes") << "name" << QString(16, QChar(0xAC00)) << "";
        QTest::newRow("name of 33 bytes") << "name" << QString(16, QChar(0xAC00)) + "a"
                                          << "사용자명은 최대 32자리 입니다.";
        QTest::newRow("memo of 201 bytes") << "memo" << QString(201, 'm') << "메모는 최대 200자리 입니다.";
        QTest::newRow("guidance memo of 301 bytes")
            << "mngMemo" << QString(301, 'm') << "노출메모는 최대 300자리 입니다.";
    }
    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        AccountInput in = valid("abcd", "5004");
        in.regType = "1";
        // The base input is a new account whose id has already been checked, so each row breaks
        // one rule only.
        in.checkedId = "abcd";
        // Both ids move together here; otherwise "abc" would differ from the checked id as well as
        // being too short.
        if (field == "newId")
            in.id = in.checkedId = value;
        else if (field == "changed")
            in.id = value;
        else if (field == "unchecked")
            in.checkedId.clear();
        else if (field == "newType")
            in.type = value;
        else if (field == "password")
            in.password = value;
        else if (field == "phone")
            in.phone = value;
        else if (field == "name")
            in.name = value;
        else if (field == "memo")
            in.memo = value;
        else if (field == "mngMemo")
            in.mngMemo = value;
        QCOMPARE(checkAccount(in, kMasterUser), refusal);
    }

    // Pins the order and cleaning of the values sent on save: the phone loses its dashes, both
    // memos lose their outer blanks, and a separator follows every value, including the last.
    void fourteenValues()
    {
        AccountInput in = valid("clerk", "5004");
        in.memo = " 메모 ";
        in.mngYn = "Y";
        in.mngMemo = " 야간 연락 ";
        RecordingPeopleServices s;
        s.callReplies[kAccountSaveProc].enqueue(QString::fromUtf8(page("1", "")));
        QVERIFY(saveAccount(s, in, kMasterUser).done());
        QCOMPARE(s.requests.at(0).proc, QStringLiteral("CS07_27_V02"));
        QCOMPARE(s.requests.at(0).params,
                 QStringLiteral("clerk│1│12│pass1│홍길동│5004│demo│01012345678│메모│H1│B1│S1│Y│야간 연락│"));
        QCOMPARE(s.boxes, QStringList{LAN_DONE});
        // A new account sends no sequence number.
        in.regType = "1";
        // seq still holds "12" in the input; regType "1" alone blanks the third value. The place
        // is kept, so the count stays at fourteen and later values do not shift.
        QCOMPARE(accountValues(in, kMasterUser).at(2), QString());
        QCOMPARE(accountValues(in, kMasterUser).size(), 14);
    }

    // The user sees only the server's text, while the log also gets the procedure name and the
    // code -3.
    void refusedSaveStaysOpen()
    {
        RecordingPeopleServices s;
        s.callReplies[kAccountSaveProc].enqueue(QString::fromUtf8(page("-3", "중복")));
        QVERIFY(saveAccount(s, valid("clerk", "5004"), kMasterUser).refused());
        QCOMPARE(s.boxes, QStringList{"중복"});
        QCOMPARE(s.logs, QStringList{"CS07_27_V02 refused -3:중복"});
    }

    // A new account whose reply is lost or cannot be read may exist now: unknown, told once, one request.
    void saveWithoutReplyIsUnknown_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("no reply") << QString();
        QTest::newRow("unreadable") << QStringLiteral("{\"OUT_");
    }
    void saveWithoutReplyIsUnknown()
    {
        QFETCH(QString, reply);
        RecordingPeopleServices s;
        // For the "no reply" row nothing is queued, and saveAccount must then report an unknown
        // outcome.
        if (!reply.isEmpty())
            s.callReplies[kAccountSaveProc].enqueue(reply);
        AccountInput in = valid("clerk", "5004");
        in.regType = "1";
        in.seq.clear();
        in.checkedId = in.id;
        // Proves the input is acceptable first, so the unknown outcome below can come only from
        // the reply.
        QVERIFY(checkAccount(in, kMasterUser).isEmpty());
        QVERIFY(saveAccount(s, in, kMasterUser).unknown());
        // A single request shows that the save is not repeated by itself; the first one may
        // already have created the account.
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.boxes, QStringList{kv::unknownOutcomeText()});
    }

    // The accounts list keeps the rows before a refused or unreadable page and tells that failure, so a list
    // cut short is never taken for the whole one; the reread after a lost save reply tells only the outcome.
    void accountListCutShort_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("box");
        const QByteArray one =
            page("1", "",
                 objectRows({{"clerk", "1", "12", "pw", "홍", "5004", "01012345678", "", "H1", "B1", "S1", "N", ""}}));
        QTest::newRow("second page refused") << one << page("-1", "잠김") << 1 << LAN_FAIL + "\r\n잠김";
        QTest::newRow("second page unreadable")
            << one << QByteArray("{\"OUT_") << 1 << LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다.";
        // The good page queued second must not be used: loading stops at the first failure, which
        // leaves 0 rows.
        QTest::newRow("first page refused") << page("-1", "권한 없음") << one << 0 << LAN_FAIL + "\r\n권한 없음";
    }
    void accountListCutShort()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, rows);
        QFETCH(QString, box);
        RecordingPeopleServices s;
        s.pageReplies[kAccountsProc] = {first, second};
        const auto list = loadAccounts(s, "B1", "5000");
        // Even with 0 rows the list holds a value, so having a list does not prove that loading
        // succeeded; the message box is what tells the failure.
        QVERIFY(list);
        QCOMPARE(list->size(), rows);
        QCOMPARE(s.boxes, QStringList{box});

        // No save reply is queued here, so the outcome is unknown and the list is read again
        // through the same failing pages. The single box expected below shows that the list's own
        // failure text is held back.
        RecordingPeopleServices u;
        u.pageReplies[kAccountsProc] = {first, second};
        AccountReread reread{"B1", false};
        QVERIFY(saveAccount(u, valid("clerk", "5004"), kMasterUser, &reread).unknown());
        QCOMPARE(u.boxes, QStringList{kv::unknownOutcomeText()});
    }

    // The default type depends on the user's own: 5004 gives 5004 and 7000 gives 7004, but 1000
    // gives none, so callers must be ready for an empty type.
    void newAccountClearsTheGuidance()
    {
        const AccountInput in = newAccount(kBranchUser);
        QCOMPARE(in.mngYn, QStringLiteral("N"));
        QVERIFY(in.mngMemo.isEmpty());
        QCOMPARE(in.type, QStringLiteral("5004"));
        QCOMPARE(newAccount({"h", "7000", "", "", ""}).type, QStringLiteral("7004"));
        QCOMPARE(newAccount({"c", "1000", "", "", ""}).type, QString());
    }

    // Leaving the field puts dashes into an eleven-digit number, grouped 3-4-4, and saving takes
    // them out again. Sixteen digits are refused here with a different wording from
    // checkAccount's.
    void leavingThePhone()
    {
        QCOMPARE(leavePhone("0101234567890123").refusal, QStringLiteral("전화번호 길이가 너무 깁니다."));
        QVERIFY(leavePhone("010-1234-5678").refusal.isEmpty());
        QCOMPARE(leavePhone("01012345678").text, QStringLiteral("010-1234-5678"));
    }

    // The editor saves back every value it shows, so a record without its last values (memo, phone shown,
    // guidance memo) is no record: told and logged, nothing shown that a save would write back empty.
    void accountRecordNeedsEveryValue_data()
    {
        QTest::addColumn<int>("values");
        QTest::newRow("all fourteen") << 14;
        QTest::newRow("without the guidance memo") << 13;
        QTest::newRow("without the phone display") << 12;
        QTest::newRow("ten") << 10;
    }

    void accountRecordNeedsEveryValue()
    {
        QFETCH(int, values);
        // A loaded record is ordered differently from the saved values: the memo stands twelfth
        // here but ninth in a save. Empty strings still count as values; only a shorter row makes
        // the record incomplete.
        const QStringList whole{"clerk", "1", "", "pw12", "홍", "5004", "010", "", "", "", "", "m", "Y", "안내"};
        RecordingPeopleServices s;
        s.callReplies[kAccountLoadProc].enqueue(
            QString::fromUtf8(page("1", "짧음", objectRows({whole.mid(0, values)}))));
        const auto rec = loadAccount(s, "12");
        QCOMPARE(bool(rec), values == 14);
        if (rec) {
            QCOMPARE(rec->mngYn, QStringLiteral("Y"));
            QCOMPARE(rec->mngMemo, QStringLiteral("안내"));
            QVERIFY(s.boxes.isEmpty());
            return;
        }
        // The reply carries the success code "1", yet a short record is reported as a failure with
        // the server's text. The log gives the number of values, not their contents.
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + "\r\n짧음"});
        QCOMPARE(s.logs, QStringList{kAccountLoadProc + " record of " + QString::number(values) + " values"});
    }

    void loadAndCheck()
    {
        RecordingPeopleServices s;
        s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(
            page("1", "", objectRows({{"clerk", "1", "", "pw", "홍", "5004", "010", "", "", "", "", "m", "Y", "g"}}))));
        const auto rec = loadAccount(s, "12");
        QVERIFY(rec);
        QCOMPARE(rec->mngMemo, QStringLiteral("g"));
        QCOMPARE(rec->mngYn, QStringLiteral("Y"));
        // Fewer than ten values is no record.
        s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(page("1", "짧음", objectRows({{"a", "1"}}))));
        QVERIFY(!loadAccount(s, "12"));
        // The same services object serves every call in this test, so its boxes pile up and only
        // the last one belongs to the latest call.
        QCOMPARE(s.boxes.last(), LAN_FAIL + "\r\n짧음");
        s.callReplies[kAccountCheckProc].enqueue(QString::fromUtf8(page("1", "사용 가능")));
        // The id comes back trimmed, and checkAccount compares checkedId with the id exactly as
        // "abcd" against "abce" shows. Code "1" means the id is free; with "0" below there is no
        // id and the server's text is shown.
        QCOMPARE(checkAccountId(s, " abcd "), std::optional<QString>("abcd"));
        s.callReplies[kAccountCheckProc].enqueue(QString::fromUtf8(page("0", "사용중")));
        QVERIFY(!checkAccountId(s, "abcd"));
        QCOMPARE(s.boxes.last(), QStringLiteral("사용중"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestUserAccount)
#include "tst_useraccount.moc"

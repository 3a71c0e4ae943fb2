// Deduction groups and rules: how a rule reads, the editors' checks and values, the record loads and the
// riders' assignment.

#include "../peoplefakes.h"
#include "foundation/system/messages.h"
#include "people/deduct/deductions.h"
#include "people/deduct/rulerange.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

// Checks the deduction functions behind the tab and its editors by calling them directly, with no
// window. Pure helpers get literal input and their text or values are compared; loads and saves
// run against a recording fake that each such test builds for itself. Replies are put in the fake
// first, then the function runs, then the requests, boxes and logs it left are compared. A call
// with no reply queued stands for a lost one, which a save must report as unknown, not as failed.
// Each slot ending in _data feeds its rows to the slot named without that ending.
class TestDeductions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, so no case depends on the message set an earlier
    // one left.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void ruleReading_data()
    {
        QTest::addColumn<QString>("groupType");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caption");
        QTest::newRow("count group") << "1"
                                     << "1"
                                     << "10"
                                     << "완료건수";
        QTest::newRow("fee group") << "3"
                                   << "3000"
                                   << "5000"
                                   << "배달대행료";
        // Only type 3 reads the fee pair here; a type without a reading of its own falls back to
        // the counts instead of giving an empty range.
        QTest::newRow("unknown type reads counts") << "2"
                                                   << "1"
                                                   << "10"
                                                   << "완료건수";
    }
    void ruleReading()
    {
        QFETCH(QString, groupType);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caption);
        // The same rule goes in for all rows, counts 1 to 10 and fees 3000 to 5000, so the group
        // type alone decides which pair and caption come out.
        const RuleRange r = ruleRange(groupType, "1", "10", "3000", "5000");
        QCOMPARE(r.from, from);
        QCOMPARE(r.to, to);
        QCOMPARE(r.caption, caption);
    }

    // A code outside the known ones gives an empty text, not a default name. The second argument
    // of chargeText sets the unit: 2 makes 10 read as a percentage, 1 makes 500 read as won.
    void kindsAndCharges()
    {
        QCOMPARE(deliveryKindName("1"), QStringLiteral("내가게"));
        QCOMPARE(deliveryKindName("4"), QStringLiteral("할인가맹점"));
        QCOMPARE(deliveryKindName("9"), QString());
        QCOMPARE(chargeText("10", "2"), QStringLiteral("10%"));
        QCOMPARE(chargeText("500", "1"), QStringLiteral("500원"));
        QCOMPARE(chargeText("500", "3"), QString());
        // Type 2 has no name and is never offered.
        QCOMPARE(groupSettingTypes().size(), 2);
        // Type 3 stands at index 1, so a position in this list is not a type code; the code is the
        // first half of the pair.
        QCOMPARE(groupSettingTypes().at(1).first, QStringLiteral("3"));
    }

    // An empty refusal means the rule is accepted. The other rows compare the whole text, so
    // rewording a message or changing which check answers first shows up here.
    void ruleChecks_data()
    {
        QTest::addColumn<QString>("chargeKind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("refusal");
        // Both bounds may be equal and zero is a valid bound and charge: only a start above the
        // end is refused, as in 5..4 below.
        QTest::newRow("0..0") << "1"
                              << "0"
                              << "0"
                              << "0"
                              << "";
        QTest::newRow("5..4") << "1"
                              << "5"
                              << "4"
                              << "0"
                              << "시작구간 값이 종료구간 값보다 큽니다.";
        QTest::newRow("negative from") << "1"
                                       << "-1"
                                       << "4"
                                       << "0"
                                       << "시작구간 값이 0보다 작습니다.";
        QTest::newRow("negative charge") << "1"
                                         << "0"
                                         << "4"
                                         << "-1"
                                         << "수수료는 0보다 작을 수 없습니다.";
        // The upper limit includes 100 and holds for charge kind 2 only; the fixed charge of
        // 150,000 below passes under kind 1.
        QTest::newRow("100%") << "2"
                              << "0"
                              << "4"
                              << "100"
                              << "";
        QTest::newRow("101%") << "2"
                              << "0"
                              << "4"
                              << "101"
                              << "정률의 수수료 값은 100보다 클 수 없습니다.";
        // The comma is read as a thousands separator, so a charge typed that way is not refused as
        // a wrong number.
        QTest::newRow("fixed 150000") << "1"
                                      << "0"
                                      << "4"
                                      << "150,000"
                                      << "";
        QTest::newRow("not a number") << "1"
                                      << "x"
                                      << "4"
                                      << "0"
                                      << "시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다.";
        // 123456789 would fit a 32-bit integer, yet it gets the same refusal as the letter x: a
        // number this long counts as wrongly typed.
        QTest::newRow("nine digits") << "1"
                                     << "0"
                                     << "123456789"
                                     << "0"
                                     << "시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다.";
    }
    void ruleChecks()
    {
        QFETCH(QString, chargeKind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, charge);
        QFETCH(QString, refusal);
        // The fields not set here keep their defaults, so the verdict rests on the charge kind,
        // the two bounds and the charge.
        RuleInput in;
        in.chargeKind = chargeKind;
        in.from = from;
        in.to = to;
        in.charge = charge;
        QCOMPARE(checkRule(in), refusal);
    }

    void ruleValuesByType_data()
    {
        QTest::addColumn<QString>("groupType");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("counts") << "1" << QStringList{"3", "7", "0", "0"};
        QTest::newRow("fees") << "3" << QStringList{"0", "0", "3", "7"};
    }
    void ruleValuesByType()
    {
        QFETCH(QString, groupType);
        QFETCH(QStringList, ranges);
        // The braces fill the fields in declaration order. The group type is not sent as a value
        // of its own; it only decides where 3 and 7 go. For type 1 the eleven values are an empty
        // number, demo, 1, 12, 2, then 3, 7, 0, 0, then 2 and 10; for type 3 the middle four
        // become 0, 0, 3, 7.
        RuleInput in{"", "demo", "1", "12", groupType, "2", "2", "3", "7", "10"};
        const auto values = ruleValues(in);
        // The result may hold no values, so this must stand before the reads below; a failed
        // QVERIFY leaves the test at once.
        QVERIFY(values);
        QCOMPARE(values->size(), 11);
        QCOMPARE(values->mid(5, 4), ranges);
        QCOMPARE(values->mid(0, 5), (QStringList{"", "demo", "1", "12", "2"}));
        QCOMPARE(values->mid(9), (QStringList{"2", "10"}));
    }

    // An empty group number marks a new group. That alone decides whether the status is
    // restricted: a new group must be 1, while group 7 may be saved with status 0.
    void groupChecks_data()
    {
        QTest::addColumn<QString>("grpNo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new normal") << ""
                                    << "1"
                                    << "그룹"
                                    << "";
        QTest::newRow("new stopped") << ""
                                     << "2"
                                     << "그룹"
                                     << "차감그룹 등록의 상태는 정상만 가능합니다.";
        QTest::newRow("existing deleted") << "7"
                                          << "0"
                                          << "그룹"
                                          << "";
        // A name of spaces alone counts as missing, so the check looks past blanks just as the
        // save trims them before sending.
        QTest::newRow("blank name") << ""
                                    << "1"
                                    << "   "
                                    << "차감그룹명이 없습니다.";
        // The limit of 100 fits a count of UTF-8 bytes, not of characters: U+AC00 takes three
        // bytes, so 34 syllables make 102 and are refused, while 33 make 99 and pass.
        QTest::newRow("34 syllables") << ""
                                      << "1" << QString(34, QChar(0xAC00)) << "차감그룹명은 최대 100자리 입니다.";
        QTest::newRow("33 syllables") << ""
                                      << "1" << QString(33, QChar(0xAC00)) << "";
    }
    void groupChecks()
    {
        QFETCH(QString, grpNo);
        QFETCH(QString, status);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        GroupInput in{"S1", "demo", grpNo, status, name, "1"};
        QCOMPARE(checkGroup(in), refusal);
    }

    void groupSaveSends()
    {
        RecordingPeopleServices s;
        s.callReplies[kGroupSaveProc].enqueue(QString::fromUtf8(page("1", "ok")));
        QVERIFY(saveGroup(s, {"S1", "demo", "", "1", " 새그룹 ", "3"}).done());
        // The name goes out without its outer spaces, the empty number of a new group still holds
        // its place between two separators, and the last value is followed by a separator too.
        // Dropping an empty value would shift all those after it.
        QCOMPARE(s.requests.at(0).params, QStringLiteral("S1│demo││1│새그룹│3│"));
        QCOMPARE(s.boxes, QStringList{LAN_DONE});
        // A refused new group is never sent.
        RecordingPeopleServices r;
        // The group has no number and status 2, so the check refuses it before any call. The
        // second recorder is fresh, so its empty request list cannot be confused with the save
        // above.
        QVERIFY(!saveGroup(r, {"S1", "demo", "", "2", "그룹", "1"}).done());
        QVERIFY(r.requests.isEmpty());
    }

    // A group or rule save whose reply is lost or cannot be read is unknown: one request, the unknown text
    // (never the network failure nor "완료"); the editor's caller reads the list again.
    void groupAndRuleSaveWithoutReply_data()
    {
        // Three ways to lose the answer: nothing came, the JSON breaks off, or the JSON is whole
        // but carries no result code. In none of them can the save tell whether the server stored
        // the record.
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QString>("reply");
        QTest::newRow("group, no reply") << false << QString();
        QTest::newRow("group, unreadable") << false << QStringLiteral("{\"OUT_CODE");
        QTest::newRow("rule, no reply") << true << QString();
        QTest::newRow("rule, no code") << true << QStringLiteral("{\"OUT_MSG\":\"\"}");
    }
    void groupAndRuleSaveWithoutReply()
    {
        QFETCH(bool, rule);
        QFETCH(QString, reply);
        RecordingPeopleServices s;
        const QString proc = rule ? kRuleSaveProc : kGroupSaveProc;
        // An empty reply is not queued at all, so the fake has nothing to give for this save;
        // queuing an empty text would be a different case.
        if (!reply.isEmpty())
            s.callReplies[proc].enqueue(reply);
        const kv::Outcome o = rule ? saveRule(s, {"", "demo", "1", "12", "1", "1", "1", "0", "10", "500"})
                                   : saveGroup(s, {"S1", "demo", "", "1", "새그룹", "1"});
        QVERIFY(o.unknown());
        // One request only: the save does not try again by itself, since a second try could store
        // the record twice.
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.boxes, QStringList{kv::unknownOutcomeText()});
        // Only the start of the log line is compared, which leaves the reason after it free.
        QVERIFY(s.logs.last().startsWith(proc + QStringLiteral(" outcome unknown")));
    }

    // A group or rule list whose later page is refused or unreadable shows the rows read before it and tells
    // the failure, so a list cut short is never taken for the whole one.
    void listCutShortIsTold_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("box");
        QTest::newRow("groups, refused") << false << page("-1", "잠김") << LAN_FAIL + "\r\n잠김";
        QTest::newRow("groups, unreadable")
            << false << QByteArray("{\"OUT_CODE") << LAN_FAIL + "\r\n서버 응답을 읽을 수 없습니다.";
        QTest::newRow("rules, refused") << true << page("-1", "잠김") << LAN_FAIL + "\r\n잠김";
        QTest::newRow("rules, no code") << true << QByteArray("{\"OUT_MSG\":\"\"}")
                                        << LAN_FAIL + "\r\n서버 응답에 결과 코드가 없습니다.";
    }
    void listCutShortIsTold()
    {
        QFETCH(bool, rule);
        QFETCH(QByteArray, second);
        QFETCH(QString, box);
        RecordingPeopleServices s;
        const QStringList group{"12", "기본차감", "", "demo", "1", "1", "0"};
        const QStringList ruleRow{"7", "1", "1", "10", "0", "0", "1", "500", "20240101", "demo", "1"};
        // The first page succeeds with one row, seven values for a group or eleven for a rule, and
        // the second page is the one that fails.
        s.pageReplies[rule ? kRulesProc : kGroupsProc] = {page("1", "", objectRows({rule ? ruleRow : group})), second};
        // The loaders still hand back a value when a later page fails, so the row count alone does
        // not show that the list is short; the box compared below does.
        const qsizetype rows = rule ? loadRules(s, "12").value().size() : loadGroups(s, "S1").value().size();
        QCOMPARE(rows, 1);
        QCOMPARE(s.boxes, QStringList{box});
    }

    // After a lost reply a rule counts as saved only when the list holds its amounts: the server's "1,000.00"
    // is the typed 1000, while "nan", "inf" or an amount beyond 64 bits is no amount and matches none.
    void ruleSavedReadsServerAmounts_data()
    {
        // The stored row matches the typed rule in everything but the two values given here, so
        // each row shows what one differing amount does to the match.
        QTest::addColumn<QString>("countFrom");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<bool>("found");
        QTest::newRow("same amounts") << "0"
                                      << "1000" << true;
        QTest::newRow("separators and decimals") << "0.00"
                                                 << "1,000.00" << true;
        QTest::newRow("other charge") << "0"
                                      << "1001" << false;
        // Turning a nan, an infinity or a value beyond the range into an integer is undefined in
        // C++ and could happen to give the typed 0. Such text therefore has to be ruled out before
        // the amounts are compared.
        QTest::newRow("nan range") << "nan"
                                   << "1000" << false;
        QTest::newRow("-nan range") << "-nan"
                                    << "1000" << false;
        QTest::newRow("inf range") << "inf"
                                   << "1000" << false;
        QTest::newRow("-inf range") << "-inf"
                                    << "1000" << false;
        QTest::newRow("range beyond 64 bits") << "-1e30"
                                              << "1000" << false;
        // The same overflow written in plain digits: twenty nines are far below the lowest 64-bit
        // value, about -9.2e18, though nothing in the text looks like an exponent.
        QTest::newRow("whole range beyond 64 bits") << "-99999999999999999999"
                                                    << "1000" << false;
    }
    void ruleSavedReadsServerAmounts()
    {
        QFETCH(QString, countFrom);
        QFETCH(QString, charge);
        QFETCH(bool, found);
        RecordingPeopleServices s;
        s.pageReplies[kRulesProc] = {
            page("1", "", objectRows({{"7", "1", countFrom, "10", "0", "0", "1", charge, "20240101", "demo", "1"}}))};
        // The typed rule has no number yet while the stored one is 7, so the match rests on the
        // contents and not on the number.
        const auto saved = ruleSaved(s, {"", "demo", "1", "12", "1", "1", "1", "0", "10", "1000"});
        // Two answers are kept apart: whether there is a result at all, and whether the rule was
        // found. A false inside is a real answer that the rule is not in the list.
        QVERIFY(saved);
        QCOMPARE(*saved, found);
    }

    void ruleRecordFailureKeepsTheEditorShut()
    {
        RecordingPeopleServices s;
        // The page itself succeeds but holds no row, and a record that is not there is told with
        // the same box as a failed read.
        s.pageReplies[kRulesProc] = {page("1", "", objectRows({}))};
        QVERIFY(!loadRuleRecord(s, "12", "99"));
        QCOMPARE(s.boxes, QStringList{kRuleLoadFailed});
        // A refused page is no record either.
        RecordingPeopleServices r;
        r.pageReplies[kRulesProc] = {page("0", "bad")};
        QVERIFY(!loadRuleRecord(r, "12", "99"));
        // The server's own text is not shown and no second box appears; the general load failure
        // stands alone.
        QCOMPARE(r.boxes, QStringList{kRuleLoadFailed});
        // A found rule is read whole.
        RecordingPeopleServices f;
        f.pageReplies[kRulesProc] = {
            page("1", "", objectRows({{"99", "4", "0", "0", "1000", "5000", "2", "10", "20240101", "demo", "x"}}))};
        const auto rule = loadRuleRecord(f, "12", "99");
        QVERIFY(rule);
        QCOMPARE(rule->kind, QStringLiteral("4"));
        // This rule has 0 to 0 in its counts and 1000 to 5000 in its fees, so reading it as type 3
        // proves that the fee columns were not swapped with the count columns.
        QCOMPARE(ruleRange("3", rule->countFrom, rule->countTo, rule->feeFrom, rule->feeTo).to, QStringLiteral("5000"));
        QCOMPARE(f.requests.at(0).params, QStringLiteral("12│99│"));
    }

    void assignmentPicker()
    {
        // The fifth value is the status and the sixth the type. Groups B and C have status 2 and 0
        // and are left out, so four groups give two items besides the one for no group.
        const QList<DeductGroup> groups = {{"5", "A", "", "", "1", "3", "2"},
                                           {"6", "B", "", "", "2", "1", "0"},
                                           {"7", "C", "", "", "0", "1", "0"},
                                           {"8", "D", "", "", "1", "1", "0"}};
        const auto items = assignmentItems(groups);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), (QPair<QString, QString>{"00", "선택안함"}));
        // The key joins the type and the number: type 3 and group 5 make 35, type 1 and group 8
        // make 18.
        QCOMPARE(items.at(1), (QPair<QString, QString>{"35", "A"}));
        QCOMPARE(items.at(2), (QPair<QString, QString>{"18", "D"}));
        QCOMPARE(assignmentGroupNo("00"), QStringLiteral("0"));
        // Only the first character is the type, so numbers of several digits survive: 3512 splits
        // into type 3 and group 512, and 00 into type 0 and group 0.
        QCOMPARE(assignmentGroupNo("3512"), QStringLiteral("512"));
        QCOMPARE(assignmentGroupType("3512"), QStringLiteral("3"));
    }

    void assignmentSave_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("params");
        QTest::newRow("a group") << "35"
                                 << "W1│demo│5│W2│demo│5│";
        QTest::newRow("선택안함 sends 0") << "00"
                                          << "W1│demo│0│W2│demo│0│";
    }
    void assignmentSave()
    {
        QFETCH(QString, picker);
        QFETCH(QString, params);
        RecordingPeopleServices s;
        s.callReplies[kAssignProc].enqueue(QString::fromUtf8(page("1", "")));
        // The blank rider in the middle is skipped without ending the list. Each remaining rider
        // adds three values, its own code, the user and the group number, and all of them travel
        // in one request.
        QVERIFY(saveAssignment(s, {"W1", "", "W2"}, "demo", picker).done());
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("CMM1"));
        QCOMPARE(s.requests.at(0).params, params);
        QCOMPARE(s.bulkCounts.at(0), (QPair<int, int>{2, 3}));
        QCOMPARE(s.boxes, QStringList{kAssignDone});
    }

    void assignmentRefusedAndUnanswered()
    {
        RecordingPeopleServices s;
        // A refusal carries a code, so the outcome is known: the box gives the failure text, then
        // the code and the server's message.
        s.callReplies[kAssignProc].enqueue(QString::fromUtf8(page("-5", "잠김")));
        QVERIFY(saveAssignment(s, {"W1"}, "demo", "35").refused());
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + "\r\n-5:잠김"});
        // No reply: the riders may be in the group now, so the outcome is unknown, never a failure.
        RecordingPeopleServices n;
        QVERIFY(saveAssignment(n, {"W1"}, "demo", "35").unknown());
        QCOMPARE(n.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(n.logs, QStringList{"CS07_32_V01 outcome unknown: no reply"});
    }
};

// This main creates no GUI application, so a test in this class must not create widgets.
QTEST_GUILESS_MAIN(TestDeductions)
#include "tst_deductions.moc"

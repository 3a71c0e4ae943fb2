// Accounts, deduction groups, histories and detailed performance against the test server: a save is read
// back by the next load, an assignment renames the riders' group in the riders list, the histories page
// through their riders and a refused performance window is named.

#include "../peoplefakes.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "people/accounts/useraccount.h"
#include "people/deduct/deductions.h"
#include "people/deduct/rulerange.h"
#include "people/detail/detailgrade.h"
#include "people/editor/workterms.h"
#include "people/history/historypager.h"
#include "people/riders.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"

#include <QtTest>

#include <memory>

using namespace kv::people;

namespace {

// The store whose groups and riders the tests load; the group saves pass it as their first field.
const QString kMaster = QStringLiteral("S000001");

// The server-backed services, with the bulk saves going to the server too.
class ServerServices : public kv::test::ServerPeopleServices
{
public:
    // The base class answers bulk calls from scripted replies, so without this override an
    // assignment would never reach the server. The request is still recorded, but bulkCounts is
    // not filled here; the two counts travel as text arguments of the call.
    QString bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount, int timeoutMs) override
    {
        requests.append({proc, QStringLiteral("CMM1"), params});
        QString result;
        proc_ServerCall(go_TcpClient, proc, QStringLiteral("CMM1"), params, QString::number(itemCount),
                        QString::number(columnCount), timeoutMs, result);
        return result;
    }
};

} // namespace

// Runs the people functions against a test server that is started anew for each test function and
// data row, so no case sees records saved by another. Most tests follow one path: load, save, then
// load again and compare, because only the second load shows what the server kept. The services
// object records requests and boxes on the way, and the server's own request list confirms what
// arrived. The connection and much of the setup live in globals, which init() fills and cleanup()
// puts back.
class TestAccountsServer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The reset comes first because everything below fills globals again. The edition is
        // chosen before its strings are applied, and the session key is made from gs_EditionCode
        // only after that.
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        gs_LogPath = m_folder->logPath();
        gs_Version = QStringLiteral("1.3.01");
        m_fx = std::make_unique<kv::test::ServerFixture>();
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        // One key attempt of three seconds keeps a failed key exchange from holding up the test
        // run.
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(func_ConnectServer(go_TcpClient, m_fx->host(), m_fx->port(), 3000));
        // A fresh object drops the requests, boxes and log lines recorded by the previous case, so
        // tests can count from zero.
        m_s = ServerServices();
    }

    void cleanup()
    {
        // The client goes before the server it is connected to, and the globals are reset before
        // the folder that gs_LogPath points into is released.
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        m_fx.reset();
        // The timings are shared by the whole process, so init()'s short values are replaced by
        // the defaults.
        kv::channelTimings() = kv::ChannelTimings();
        kv::resetGlobals();
        m_folder.reset();
    }

    void accountSavedAndReadBack()
    {
        const auto master = loadAccounts(m_s, "B000001", "5000");
        QVERIFY(master);
        // The sequence number is found by user ID in the list, since loadAccount() takes that
        // number and not the ID.
        const auto own =
            std::find_if(master->begin(), master->end(), [](const AccountRow &r) { return r.userId == "demo"; });
        QVERIFY(own != master->end());
        QVERIFY(std::any_of(master->begin(), master->end(), [](const AccountRow &r) { return r.type == "5000"; }));
        // A master sees no account whose type starts with 7; the head-office load below sees only
        // those.
        QVERIFY(
            std::none_of(master->begin(), master->end(), [](const AccountRow &r) { return r.type.startsWith('7'); }));
        // A head-office user sees the head office's accounts.
        const auto hq = loadAccounts(m_s, "H0001", "7000");
        QVERIFY(hq);
        QVERIFY(std::all_of(hq->begin(), hq->end(), [](const AccountRow &r) { return r.type.startsWith('7'); }));

        const auto rec = loadAccount(m_s, own->seq);
        QVERIFY(rec);
        // The change starts from the loaded record, so that only the two mng fields are new and
        // the other values go back as they were read.
        AccountInput in;
        in.regType = "2";
        in.seq = own->seq;
        in.id = rec->id;
        in.status = rec->status;
        in.password = rec->password;
        in.name = rec->name;
        in.type = rec->type;
        in.phone = rec->phone;
        in.mngYn = "Y";
        in.mngMemo = "야간 연락 가능";
        // The save and the read after it run as the clerk type 5001 instead of the master type
        // 5000 used for the first load.
        QVERIFY(saveAccount(m_s, in, {"demo", "5001", "H0001", "B000001", ""}).done());
        const auto after = loadAccounts(m_s, "B000001", "5001");
        const auto saved =
            std::find_if(after->begin(), after->end(), [](const AccountRow &r) { return r.userId == "demo"; });
        QCOMPARE(saved->mngMemo, QStringLiteral("야간 연락 가능"));
        QCOMPARE(saved->mngYn, QStringLiteral("Y"));

        // A new ID: free, then taken once saved.
        QCOMPARE(checkAccountId(m_s, "newclerk"), std::optional<QString>("newclerk"));
        AccountInput add = newAccount({"boss01", "5000", "H0001", "B000001", ""});
        // The ID and the checked ID are set together, the state an editor is in after its
        // duplicate check has passed.
        add.id = add.checkedId = "newclerk";
        add.password = "pw1234";
        add.name = "새직원";
        QVERIFY(saveAccount(m_s, add, {"boss01", "5000", "H0001", "B000001", ""}).done());
        QVERIFY(!checkAccountId(m_s, "newclerk"));
    }

    // The editors' saves whose reply is lost: one save request, the list read again before the unknown box
    // (the box that waits), and that read decides: the record as typed is there when the server applied the
    // save (the editor closes as after done), not there when the request was lost before the server took it
    // (the editor keeps what was typed). New and changed groups, rules and accounts.
    void lostEditorSaves_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("applied");
        // Six saves times three faults make eighteen rows. Two of the faults lose the reply after
        // the record was written, the third loses the save itself.
        for (const char *what :
             {"new group", "changed group", "new rule", "changed rule", "new account", "changed account"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(what) + ", applied, dropped"))
                << QString::fromLatin1(what) << int(kvts::Fault::AppliedThenDrop) << true;
            QTest::newRow(qPrintable(QString::fromLatin1(what) + ", applied, garbage"))
                << QString::fromLatin1(what) << int(kvts::Fault::AppliedThenGarbage) << true;
            QTest::newRow(qPrintable(QString::fromLatin1(what) + ", not applied"))
                << QString::fromLatin1(what) << int(kvts::Fault::DropBeforeReply) << false;
        }
    }
    // Each row goes through the same steps: build the input, confirm that the record is not there
    // yet, script one fault on the save, save, then compare the save's own finding with a separate
    // read of the list.
    void lostEditorSaves()
    {
        QFETCH(QString, what);
        QFETCH(int, fault);
        QFETCH(bool, applied);
        // The blocking path reconnects to this server after the fault closed the connection.
        gs_ServerHost = m_fx->host();
        gi_ServerPort = m_fx->port();
        const AccountUser master{"boss01", "5000", "H0001", "B000001", ""};
        const QString org = QStringLiteral("B000001");
        // The empty group number, like the empty rule number below, makes the save a new record;
        // the changed cases fill it in.
        GroupInput group{kMaster, "demo", "", "1", "잃은답차감", "3"};
        // A rule for group 11 with a range of 40 to 50 and a charge of 250.
        RuleInput rule{"", "demo", "1", "11", "1", "1", "1", "40", "50", "250"};
        AccountInput account = newAccount(master);
        account.id = account.checkedId = "lostclerk";
        account.password = "pw1234";
        account.name = "잃은답직원";
        if (what == QLatin1String("changed group")) {
            group.grpNo = "11";
            group.name = "건수별 차감 (수정)";
            group.type = "1";
        } else if (what == QLatin1String("changed rule")) {
            rule.ruleNo = "1";
            rule.charge = "350";
        } else if (what == QLatin1String("changed account")) {
            // A changed account needs the sequence number and the stored values of an existing
            // one, so they are read first. Only the name differs, and that is what the later
            // lookups can tell apart.
            const auto rows = loadAccounts(m_s, org, master.type);
            QVERIFY(rows);
            const auto own =
                std::find_if(rows->begin(), rows->end(), [](const AccountRow &r) { return r.userId == "boss01"; });
            QVERIFY(own != rows->end());
            const auto rec = loadAccount(m_s, own->seq);
            QVERIFY(rec);
            account.regType = "2";
            account.seq = own->seq;
            account.id = rec->id;
            account.status = rec->status;
            account.password = rec->password;
            account.name = "이름을 바꾼 마스터";
            account.type = rec->type;
            account.phone = rec->phone;
        }
        const bool isGroup = what.endsWith(QLatin1String("group")), isRule = what.endsWith(QLatin1String("rule"));
        const QString proc = isGroup ? kGroupSaveProc : isRule ? kRuleSaveProc : kAccountSaveProc;
        // Before the fault: the record as typed is not there yet.
        QCOMPARE(isGroup  ? groupSaved(m_s, group)
                 : isRule ? ruleSaved(m_s, rule)
                          : accountSaved(m_s, account, master, org),
                 std::optional<bool>(false));
        // The check above has already read the list once. Clearing the records keeps that read out
        // of the counts below, which expect exactly one save and one list request.
        m_fx->server().clearRecords();
        m_s.boxes.clear();
        m_s.boxKinds.clear();
        // The fault is scripted on the save procedure only, so the list read that follows the lost
        // reply is answered normally.
        m_fx->server().scriptFault(proc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        // The result starts as the opposite of what is expected: when the save was applied it
        // starts as false. A save that never wrote its finding would therefore fail the
        // comparison.
        std::optional<bool> found = !applied;
        AccountReread reread{org, !applied};
        const kv::Outcome o = isGroup  ? saveGroup(m_s, group, &found)
                              : isRule ? saveRule(m_s, rule, &found)
                                       : saveAccount(m_s, account, master, &reread);
        // The account save reports through its own struct, which also carries the organisation
        // whose list is read again. Its finding is copied so that one comparison serves all three
        // kinds.
        if (!isGroup && !isRule)
            found = reread.found;
        // The outcome stays unknown even when the second read finds the record; the finding is
        // handed over separately.
        QVERIFY(o.unknown());
        // The save must not be repeated on its own: if the first one was applied, a second could
        // create the record twice.
        QCOMPARE(m_fx->server().requests(proc).size(), 1);
        QCOMPARE(found, std::optional<bool>(applied));
        QCOMPARE(m_s.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(m_s.boxKinds, QStringList{kv::notDoneBoxKind()});
        // The list was read again before the box, and it was the server that answered.
        const QString listProc = isGroup ? kGroupsProc : isRule ? kRulesProc : kAccountsProc;
        // This count has to come before the next check, which reads the same list once more and
        // would raise it to two.
        QCOMPARE(m_fx->server().requests(listProc).size(), 1);
        QCOMPARE(isGroup  ? groupSaved(m_s, group)
                 : isRule ? ruleSaved(m_s, rule)
                          : accountSaved(m_s, account, master, org),
                 std::optional<bool>(applied));
    }

    // Builds on its own results: a new group, a rule inside it, two riders assigned to it and one
    // taken out again. The order matters, since each step uses the number or the state left by the
    // one before.
    void groupsRulesAndAssignment()
    {
        const auto groups = loadGroups(m_s, kMaster);
        QVERIFY(groups);
        QCOMPARE(groups->size(), 3);
        // Only groups at status 1 are offered.
        QCOMPARE(assignmentItems(*groups).size(), 3);
        QVERIFY(saveGroup(m_s, {kMaster, "demo", "", "1", "야간차감", "3"}).done());
        const auto more = loadGroups(m_s, kMaster);
        QCOMPARE(more->size(), 4);
        // The input carried no number, so the one given to the group is read back from the list,
        // where the new group stands last.
        const DeductGroup added = more->last();
        QCOMPARE(added.name, QStringLiteral("야간차감"));
        // Charge kind 2 with charge 10 is what shows as 10% below. The upper bound 3000 is a fee,
        // because the group is of type 3.
        QVERIFY(saveRule(m_s, {"", "demo", "1", added.no, added.type, "1", "2", "0", "3000", "10"}).done());
        const auto rules = loadRules(m_s, added.no);
        QCOMPARE(rules->size(), 1);
        QCOMPARE(chargeText(rules->at(0).charge, rules->at(0).chargeKind), QStringLiteral("10%"));
        // Passing both pairs shows that the type chooses: for type 3 the upper end is the fee 3000
        // and not the count.
        QCOMPARE(ruleRange(added.type, rules->at(0).countFrom, rules->at(0).countTo, rules->at(0).feeFrom,
                           rules->at(0).feeTo)
                     .to,
                 QStringLiteral("3000"));
        const auto record = loadRuleRecord(m_s, added.no, rules->at(0).no);
        QVERIFY(record);
        // An unknown rule number gives no record, which keeps it apart from a rule with empty
        // fields.
        QVERIFY(!loadRuleRecord(m_s, added.no, "999999"));

        const auto riders = loadRiders(m_s, kMaster);
        QVERIFY(riders && riders->riders.size() >= 2);
        const QStringList codes{riders->riders.at(0).wkCode, riders->riders.at(1).wkCode};
        // The choice is one text, the group type followed directly by the group number.
        QVERIFY(saveAssignment(m_s, codes, "demo", added.type + added.no).done());
        const auto again = loadRiders(m_s, kMaster);
        QCOMPARE(again->riders.at(0).wkGrpName, QStringLiteral("야간차감"));
        QCOMPARE(again->riders.at(1).wkGrpName, QStringLiteral("야간차감"));
        // The group list counts its riders, so the assignment must show there as well as in the
        // riders list.
        QCOMPARE(loadGroups(m_s, kMaster)->last().riders, QStringLiteral("2"));
        // Only the first rider is taken out; the special choice leaves an empty group name in the
        // list.
        QVERIFY(saveAssignment(m_s, {codes.at(0)}, "demo", kNoGroupChoice).done());
        QCOMPARE(loadRiders(m_s, kMaster)->riders.at(0).wkGrpName, QString());
    }

    // A rider's group is one record: what the person editor saves, the riders list names and the
    // assignment changes, and the next load of either shows it.
    void oneGroupRecordPerRider_data()
    {
        QTest::addColumn<QString>("via"); // "editor" ("CS07_21_V02") or "assignment" ("CS07_32_V01")
        QTest::addColumn<QString>("groupNo");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("name");   // "차감그룹명" of the riders list afterwards
        QTest::addColumn<QString>("loaded"); // the group of the editor's next load
        QTest::newRow("editor: fee group") << "editor"
                                           << "12" << true << "대행료별 차감"
                                           << "12";
        QTest::newRow("editor: count group") << "editor"
                                             << "11" << true << "건수별 차감"
                                             << "11";
        QTest::newRow("editor: stopped group kept") << "editor"
                                                    << "13" << true << "정지된 그룹"
                                                    << "13";
        QTest::newRow("editor: none") << "editor"
                                      << "0" << true << ""
                                      << "0";
        // A refused save must change nothing, so the expected name and number are those the rider
        // started with.
        QTest::newRow("editor: unknown group") << "editor"
                                               << "999" << false << "정지된 그룹"
                                               << "13";
        QTest::newRow("assignment: fee group") << "assignment"
                                               << "12" << true << "대행료별 차감"
                                               << "12";
        QTest::newRow("assignment: none") << "assignment"
                                          << "0" << true << ""
                                          << "0";
        QTest::newRow("assignment: unknown group") << "assignment"
                                                   << "999" << false << "정지된 그룹"
                                                   << "13";
    }

    // Reads the rider's group through the riders list and through the editor's settings, before
    // and after a change made by one of the two ways. Both readings must agree whichever way was
    // used, and also after a refusal.
    void oneGroupRecordPerRider()
    {
        QFETCH(QString, via);
        QFETCH(QString, groupNo);
        QFETCH(bool, accepted);
        QFETCH(QString, name);
        QFETCH(QString, loaded);
        // A rider missing from the list gives an empty optional, while a rider in no group gives
        // an empty name, so the two cannot be confused.
        const auto riderGroup = [this](const QString &code) {
            const auto riders = loadRiders(m_s, kMaster);
            for (const RiderRow &r : riders->riders)
                if (r.wkCode == code)
                    return std::optional<QString>(r.wkGrpName);
            return std::optional<QString>();
        };
        // The seeded rider starts in the stopped group, in the list and in the editor alike.
        QCOMPARE(riderGroup("W00001"), std::optional<QString>("정지된 그룹"));
        auto settings = loadDvry(m_s, "W00001");
        QVERIFY(settings);
        QCOMPARE(settings->groupNo, QStringLiteral("13"));
        if (via == "editor") {
            // Only the group number is replaced; the other settings are sent back as loaded and
            // compared again further down.
            settings->groupNo = groupNo;
            QCOMPARE(saveDvry(m_s, "demo", "W00001", *settings).outcome.done(), accepted);
        } else {
            // The number is turned into an assignment choice with the type in front: 12 becomes
            // 112, and 0 becomes the choice for no group.
            QCOMPARE(saveAssignment(m_s, {"W00001"}, "demo", groupNo == "0" ? kNoGroupChoice : "1" + groupNo).done(),
                     accepted);
        }
        QCOMPARE(riderGroup("W00001"), std::optional<QString>(name));
        const auto again = loadDvry(m_s, "W00001");
        QVERIFY(again);
        QCOMPARE(again->groupNo, loaded);
        // The other settings are kept apart from the group.
        QCOMPARE(again->sameCount, settings->sameCount);
        QCOMPARE(again->showFee, settings->showFee);
        // A rider never put into a group is in none, in both.
        QCOMPARE(riderGroup("W00002"), std::optional<QString>(""));
        QCOMPARE(loadDvry(m_s, "W00002")->groupNo, QStringLiteral("0"));
    }

    // Pages through real replies: the rating rider has exactly fifty rows, the cash rider 120.
    void histories()
    {
        const QDate from(2024, 1, 1), to(2024, 1, 8);
        HistoryPager ratings(HistoryPager::Ratings);
        ratings.load(m_s, "W00001", from, to);
        QVERIFY(ratings.hasNext());
        // The first page was full, so a next one was offered; this read finds nothing and leaves
        // the fifty rows as they are.
        ratings.load(m_s, "W00001", from, to);
        QVERIFY(!ratings.hasNext());
        QCOMPARE(ratings.rows().size(), 50);

        HistoryPager cash(HistoryPager::Cash);
        // Three reads bring 50, 50 and 20 rows. The last is short, so the position stays behind it
        // and the fourth read replaces those 20 instead of adding them.
        for (int i = 0; i < 3; ++i)
            cash.load(m_s, "W00002", from, to);
        QCOMPARE(cash.rows().size(), 120);
        QVERIFY(!cash.hasNext());
        cash.load(m_s, "W00002", from, to); // "검색" after the partial page
        QCOMPARE(cash.rows().size(), 120);
    }

    void detailWithARefusedWindow()
    {
        // Set before the load, so that the server refuses the request whose window contains 10
        // January.
        m_fx->server().data().setValue("DETAIL_REFUSE_DATE", "20240110");
        const DetailLoad load = loadDetail(m_s, "W00001", "2", QDate(2024, 1, 1), QDate(2024, 1, 30));
        // Thirty days are asked for in windows of seven: 1 to 7, 8 to 14, 15 to 21, 22 to 28, and
        // 29 to 30. The refusal of the second does not stop the other three after it.
        QCOMPARE(m_s.requests.size(), 5);
        QCOMPARE(load.missing.size(), 1);
        // Seven of the thirty days are missing, and the remaining 23 bring two rows each, 46 in
        // all.
        QCOMPARE(load.rows.size(), 2 * (30 - 7));
        QVERIFY(m_s.boxes.at(0).contains("2024-01-08 ~ 2024-01-14"));
    }

private:
    // Held by pointer so that init() can build the folder and the server after the globals are
    // reset, and cleanup() can release each at its own point in the order.
    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;
    ServerServices m_s;
};

QTEST_MAIN(TestAccountsServer)
#include "tst_accountsserver.moc"

// Groups edited on a screen until "저장": the edit model's rules, and the address groups' save.

#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "storecalls_fake.h"
#include "stores/groups/addrgroups.h"
#include "stores/groups/groupedit.h"
#include "testenv.h"

#include <QtTest>

#include <optional>

using namespace kv::stores;
using kv::test::FakeStoreCalls;
using kv::test::page;
using kv::test::replyText;

namespace {

EditGroup group(const QString &name, const QString &number, const QStringList &keys)
{
    EditGroup g;
    g.name = name;
    g.number = number;
    g.loaded = keys;
    return g;
}

// Two saved groups: "기타" (0) with a and b, "단골" (5) with c.
GroupEditModel loaded()
{
    GroupEditModel m;
    m.load({group("기타", "0", {"서울,강남구,1", "서울,강남구,2"}), group("단골", "5", {"서울,강남구,3"})});
    return m;
}

QString params(const QStringList &values)
{
    return *kv::joinParams(values);
}

} // namespace

class TestGroupEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Edits as scripts of steps: "+name" adds, "-number" deletes, "~number" undeletes, "=number:name"
    // renames, "a<row>:key" adds a key, "r<row>:key" removes one, "m<row>:<tag>" moves a group.
    void edits_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("shownRow1");
        QTest::addColumn<bool>("pending");
        QTest::newRow("nothing") << QStringList{} << QStringList{"기타", "단골"} << QStringList{"0", "0"}
                                 << QStringList{"서울,강남구,3"} << false;
        QTest::newRow("new group deleted before saving is gone")
            << QStringList{"+새", "-N0"} << QStringList{"기타", "단골"} << QStringList{"0", "0"}
            << QStringList{"서울,강남구,3"} << false;
        QTest::newRow("renaming a new group keeps status 1")
            << QStringList{"+새", "=N0:새이름"} << QStringList{"기타", "단골", "새이름"} << QStringList{"0", "0", "1"}
            << QStringList{"서울,강남구,3"} << true;
        QTest::newRow("undeleting gives status 2") << QStringList{"-5", "~5"} << QStringList{"기타", "단골"}
                                                   << QStringList{"0", "2"} << QStringList{"서울,강남구,3"} << true;
        QTest::newRow("renaming a deleted group keeps it deleted")
            << QStringList{"-5", "=5:x"} << QStringList{"기타", "x"} << QStringList{"0", "3"}
            << QStringList{"서울,강남구,3"} << true;
        QTest::newRow("same name is no change") << QStringList{"=5:단골"} << QStringList{"기타", "단골"}
                                                << QStringList{"0", "0"} << QStringList{"서울,강남구,3"} << false;
        QTest::newRow("same entry added twice is listed once")
            << QStringList{"a1:서울,강남구,9", "a1:서울,강남구,9"} << QStringList{"기타", "단골"}
            << QStringList{"0", "0"} << QStringList{"서울,강남구,3", "서울,강남구,9"} << true;
        QTest::newRow("adding back a removed entry cancels the removal")
            << QStringList{"r1:서울,강남구,3", "a1:서울,강남구,3"} << QStringList{"기타", "단골"}
            << QStringList{"0", "0"} << QStringList{"서울,강남구,3"} << false;
        QTest::newRow("removing an added entry")
            << QStringList{"a1:서울,강남구,9", "r1:서울,강남구,9"} << QStringList{"기타", "단골"}
            << QStringList{"0", "0"} << QStringList{"서울,강남구,3"} << false;
        QTest::newRow("moving carries the pending keys")
            << QStringList{"a1:서울,강남구,9", "m1:1"} << QStringList{"단골", "기타"} << QStringList{"0", "0"}
            << QStringList{"서울,강남구,1", "서울,강남구,2"} << true;
        QTest::newRow("a move that does not move") << QStringList{"m0:2", "m1:4"} << QStringList{"기타", "단골"}
                                                   << QStringList{"0", "0"} << QStringList{"서울,강남구,3"} << false;
    }
    void edits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, names);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, shownRow1);
        QFETCH(bool, pending);
        GroupEditModel m = loaded();
        for (const QString &s : steps) {
            const QChar op = s.at(0);
            const QString rest = s.mid(1);
            if (op == QLatin1Char('+'))
                m.add(rest);
            else if (op == QLatin1Char('-'))
                m.remove(rest);
            else if (op == QLatin1Char('~'))
                m.undelete(rest);
            else if (op == QLatin1Char('='))
                m.rename(rest.section(QLatin1Char(':'), 0, 0), rest.section(QLatin1Char(':'), 1));
            else if (op == QLatin1Char('a'))
                m.addKey(rest.section(QLatin1Char(':'), 0, 0).toInt(), rest.section(QLatin1Char(':'), 1));
            else if (op == QLatin1Char('r'))
                m.removeKey(rest.section(QLatin1Char(':'), 0, 0).toInt(), rest.section(QLatin1Char(':'), 1));
            else if (op == QLatin1Char('m'))
                m.move(rest.section(QLatin1Char(':'), 0, 0).toInt(), rest.section(QLatin1Char(':'), 1).toInt());
        }
        QStringList gotNames, gotStatuses;
        for (const EditGroup &g : m.groups()) {
            gotNames << g.name;
            gotStatuses << g.status;
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotStatuses, statuses);
        QCOMPARE(m.shownKeys(1), shownRow1);
        QCOMPARE(m.hasPending(), pending);
    }

    // Temporary numbers never repeat on one screen, even after a delete or a reload.
    void temporaryNumbersAreUnique()
    {
        GroupEditModel m = loaded();
        const QString first = m.at(m.add("a")).number;
        const QString second = m.at(m.add("b")).number;
        QCOMPARE(m.remove(first), GroupEditModel::Removal::Dropped);
        const QString third = m.at(m.add("c")).number;
        m.load({});
        const QString fourth = m.at(m.add("d")).number;
        const QStringList all{first, second, third, fourth};
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 4);
        QCOMPARE(m.indexOf(third), -1); // gone with the reload
        QCOMPARE(m.indexOf(fourth), 0);
    }

    // The keys a save sends.
    void saveKeys_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("loaded and added without removed")
            << QStringList{"a:서울,강남구,9", "r:서울,강남구,1"} << QStringList{"서울,강남구,2", "서울,강남구,9"};
        QTest::newRow("everything removed")
            << QStringList{"r:서울,강남구,1", "r:서울,강남구,2"} << QStringList{kOnlyDelete};
        QTest::newRow("new order wins") << QStringList{"o:서울,강남구,2;서울,강남구,1;서울,강남구,2"}
                                        << QStringList{"서울,강남구,2", "서울,강남구,1"};
        // The list showed 9 and 2 only (1 is not in this PC's address list): 1 keeps its place.
        QTest::newRow("a key not shown keeps its place")
            << QStringList{"a:서울,강남구,9", "o:서울,강남구,9;서울,강남구,2"}
            << QStringList{"서울,강남구,1", "서울,강남구,9", "서울,강남구,2"};
    }
    void saveKeys()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, keys);
        GroupEditModel m = loaded();
        for (const QString &s : steps) {
            if (s.startsWith(QLatin1Char('a')))
                m.addKey(0, s.mid(2));
            else if (s.startsWith(QLatin1Char('r')))
                m.removeKey(0, s.mid(2));
            else
                m.setOrder(0, s.mid(2).split(QLatin1Char(';')));
        }
        QCOMPARE(m.saveKeys(0), keys);
    }

    // The shared send loop: saved groups take their numbers; a refusal stops the save when asked to, an
    // unknown outcome always.
    void sendLoop_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("answers"); // per group sent: s saved, r refused, u unknown
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("all saved") << true << "sss" << 3 << true << QStringList{"0", "0", "0"};
        QTest::newRow("stop at refusal") << true << "srs" << 2 << false << QStringList{"0", "1", "1"};
        QTest::newRow("go on after refusal") << false << "srs" << 3 << false << QStringList{"0", "1", "0"};
        QTest::newRow("unknown stops") << true << "uss" << 1 << false << QStringList{"1", "1", "1"};
        QTest::newRow("unknown stops where refusals go on")
            << false << "rus" << 2 << false << QStringList{"1", "1", "1"};
    }
    void sendLoop()
    {
        QFETCH(bool, stop);
        QFETCH(QString, answers);
        QFETCH(int, sent);
        QFETCH(bool, result);
        QFETCH(QStringList, statuses);
        GroupEditModel m;
        for (const char *name : {"a", "b", "c"})
            m.add(QString::fromLatin1(name));
        int calls = 0;
        const bool ok = sendGroups(m, stop, [&](int row, QString *number) {
            *number = QStringLiteral("9%1").arg(row);
            switch (answers.at(calls++).toLatin1()) {
            case 's':
                return GroupSend::Saved;
            case 'r':
                return GroupSend::Refused;
            default:
                return GroupSend::Unknown;
            }
        });
        QCOMPARE(calls, sent);
        QCOMPARE(ok, result);
        QStringList got;
        for (const EditGroup &g : m.groups())
            got << g.status;
        QCOMPARE(got, statuses);
        QCOMPARE(m.at(0).isTemporary(), statuses.at(0) != QLatin1String("0"));
    }

    void addressNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("number");
        QTest::newRow("key") << "서울,강남구,1001"
                             << "1001";
        QTest::newRow("no comma") << "1001"
                                  << "1001";
        QTest::newRow("only delete") << kOnlyDelete << "";
        QTest::newRow("empty district") << "세종,,7"
                                        << "7";
    }
    void addressNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QString, number);
        QCOMPARE(addressNumberOfKey(key), number);
    }

    // A save sends the changed groups, then the entries of the groups that have a number; removing every
    // entry sends one row with an empty number.
    void saveSendsGroupsThenEntries()
    {
        GroupEditModel m = loaded();
        m.removeKey(0, "서울,강남구,1");
        m.removeKey(0, "서울,강남구,2");
        const int row = m.add("새그룹");
        m.addKey(row, "서울,강남구,7");
        FakeStoreCalls calls;
        calls.pageAnswers = {{replyText("1", "", "88").toUtf8()}};
        calls.callAnswers = {replyText("1"), replyText("1")};
        QVERIFY(saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), (QStringList{kGroupSaveProc, kGroupEntriesProc, kGroupEntriesProc}));
        QCOMPARE(calls.requests.at(0).params, params({"S1", "demo", "새그룹", "", "1", "2"}));
        QCOMPARE(calls.requests.at(1).params, params({"S1", "demo", "0", "0", "", "0"}));
        QCOMPARE(calls.requests.at(1).itemCount, QStringLiteral("1"));
        QCOMPARE(calls.requests.at(1).colCount, QStringLiteral("6"));
        QCOMPARE(calls.requests.at(2).params, params({"S1", "demo", "88", "0", "7", "0"}));
        QCOMPARE(m.at(row).number, QStringLiteral("88"));
        QVERIFY(!m.hasPending());
    }

    // An entry the server gave without an address number is not sent again. The first row sent still
    // replaces the group's entries ("0"), or the save would add them to those held and double them; a group
    // left with no numbered entry is emptied as when every entry is removed.
    void entriesWithoutNumber_data()
    {
        QTest::addColumn<QStringList>("loadedKeys");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("itemCount");
        QTest::newRow("first entry without number")
            << QStringList{"서울,강남구,", "서울,강남구,2"} << QStringList{"서울,강남구,7"} << QStringList{}
            << params({"S1", "demo", "5", "0", "2", "1", "S1", "demo", "5", "1", "7", "2"}) << "2";
        QTest::newRow("only entries without number")
            << QStringList{"서울,강남구,", "서울,강남구,1"} << QStringList{} << QStringList{"서울,강남구,1"}
            << params({"S1", "demo", "5", "0", "", "0"}) << "1";
    }
    void entriesWithoutNumber()
    {
        QFETCH(QStringList, loadedKeys);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        GroupEditModel m;
        m.load({group("단골", "5", loadedKeys)});
        for (const QString &k : added)
            m.addKey(0, k);
        for (const QString &k : removed)
            m.removeKey(0, k);
        FakeStoreCalls calls;
        calls.callAnswers = {replyText("1")};
        QVERIFY(saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), QStringList{kGroupEntriesProc});
        QTEST(calls.requests.at(0).params, "sent");
        QTEST(calls.requests.at(0).itemCount, "itemCount");
        QVERIFY(!m.hasPending());
    }

    // Reordering the groups only sends every group with its position and no entry rows.
    void reorderOnlySendsEveryGroup()
    {
        GroupEditModel m = loaded();
        QCOMPARE(m.move(1, 1), 0);
        FakeStoreCalls calls;
        calls.pageAnswers = {{page("1")}, {page("1")}};
        QVERIFY(saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), (QStringList{kGroupSaveProc, kGroupSaveProc}));
        QCOMPARE(calls.requests.at(0).params, params({"S1", "demo", "단골", "5", "1", "0"}));
        QCOMPARE(calls.requests.at(1).params, params({"S1", "demo", "기타", "0", "1", "1"}));
    }

    // A reorder whose first group is refused stays pending: the groups after it were not sent, so the page
    // asks before dropping the order, and the next save sends every group again.
    void refusedReorderStaysPending()
    {
        GroupEditModel m = loaded();
        QCOMPARE(m.move(1, 1), 0);
        FakeStoreCalls calls;
        calls.pageAnswers = {{replyText("-1", "잠김").toUtf8()}, {page("1")}, {page("1")}};
        QVERIFY(!saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), QStringList{kGroupSaveProc});
        QVERIFY(m.hasPending());
        QVERIFY(saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), (QStringList{kGroupSaveProc, kGroupSaveProc, kGroupSaveProc}));
        QCOMPARE(calls.requests.at(2).params, params({"S1", "demo", "기타", "0", "1", "1"}));
        QVERIFY(!m.hasPending());
    }

    // A refused group stops the group saves and is told; its entries are not sent, the others' are; the
    // edit stays pending so the reload asks before dropping it.
    void refusedGroupStaysPending()
    {
        GroupEditModel m = loaded();
        m.addKey(1, "서울,강남구,8");
        const int a = m.add("가");
        m.addKey(a, "서울,강남구,9");
        m.add("나");
        FakeStoreCalls calls;
        calls.pageAnswers = {{replyText("-1", "이름중복").toUtf8()}};
        calls.callAnswers = {replyText("1")};
        QVERIFY(!saveAddressGroups(calls, m, "S1", "demo"));
        QCOMPARE(calls.procs(), (QStringList{kGroupSaveProc, kGroupEntriesProc}));
        QCOMPARE(calls.requests.at(1).params,
                 params({"S1", "demo", "5", "0", "3", "0", "S1", "demo", "5", "1", "8", "1"}));
        QCOMPARE(calls.boxes.size(), 2);
        QCOMPARE(calls.boxes.at(0), LAN_FAIL + "\r\n이름중복");
        QVERIFY(calls.boxes.at(1).startsWith(QStringLiteral("가그룹이 입력에 실패하여")));
        QVERIFY(m.hasPending());
        QVERIFY(m.at(a).isTemporary());
        QCOMPARE(m.at(a).added, QStringList{"서울,강남구,9"});
    }

    // A request of unknown outcome (no reply, a reply that cannot be read) ends the save there, told
    // nothing: the page reads the groups again and then tells it. A group's: no entry is sent; an entry
    // save's: the later groups' entries are not sent.
    void unknownEndsTheSave_data()
    {
        QTest::addColumn<QList<QList<QByteArray>>>("pages");
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<QStringList>("procs");
        QTest::newRow("group: no reply") << QList<QList<QByteArray>>{{}} << QList<std::optional<QString>>{}
                                         << QStringList{kGroupSaveProc};
        QTest::newRow("group: unreadable") << QList<QList<QByteArray>>{{QByteArrayLiteral("<html>")}}
                                           << QList<std::optional<QString>>{} << QStringList{kGroupSaveProc};
        QTest::newRow("entries: no reply")
            << QList<QList<QByteArray>>{{page("1")}, {page("1")}} << QList<std::optional<QString>>{std::nullopt}
            << QStringList{kGroupSaveProc, kGroupSaveProc, kGroupEntriesProc};
    }
    void unknownEndsTheSave()
    {
        QFETCH(QList<QList<QByteArray>>, pages);
        QFETCH(QList<std::optional<QString>>, answers);
        GroupEditModel m = loaded();
        m.rename("5", "단골2");
        m.addKey(1, "서울,강남구,8");
        m.addKey(0, "서울,강남구,9");
        m.rename("0", "기타2");
        FakeStoreCalls calls;
        calls.pageAnswers = pages;
        calls.callAnswers = answers;
        bool unknown = false;
        QVERIFY(!saveAddressGroups(calls, m, "S1", "demo", &unknown));
        QVERIFY(unknown);
        QTEST(calls.procs(), "procs");
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(calls.logs.last().contains(QStringLiteral("outcome unknown")));
    }

    // A new group accepted without its number was made, but which group it is is not known: the save ends
    // as after a lost reply (its entries unsent, nothing told), and the group stays pending for the re-read.
    void newGroupWithoutNumberEndsTheSave()
    {
        GroupEditModel m = loaded();
        const int row = m.add("새그룹");
        m.addKey(row, "서울,강남구,7");
        m.addKey(0, "서울,강남구,9");
        FakeStoreCalls calls;
        calls.pageAnswers = {{page("1")}};
        calls.callAnswers = {replyText("1")};
        bool unknown = false;
        QVERIFY(!saveAddressGroups(calls, m, "S1", "demo", &unknown));
        QVERIFY(unknown);
        QCOMPARE(calls.procs(), QStringList{kGroupSaveProc});
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(m.at(row).isTemporary());
        QCOMPARE(m.at(row).status, QStringLiteral("1"));
        QVERIFY(calls.logs.last().startsWith(kGroupSaveProc));
    }
};

QTEST_GUILESS_MAIN(TestGroupEdit)
#include "tst_groupedit.moc"

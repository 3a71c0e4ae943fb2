// Aiming the road with KV_ROAD: which roads of a runner's table run for a user kind under a filter, in
// what order, which names are unknown, when a user kind's run has nothing to do, and a road that its
// session's condition kept from running (named or not: it fails with the condition).

#include "road_aim.h"

#include <QTest>

using namespace roadrun;

namespace {

// The runner's context: what ran, in order, and the checks a run reported.
struct FakeChecks
{
    QStringList failed;
    void add(const QString &name, bool ok, const QString &seen)
    {
        if (!ok)
            failed << name + QStringLiteral(": ") + seen;
    }
};
struct FakeRun
{
    QStringList ran;
    FakeChecks checks;
};

// "two" has one step for the branch and the head office and another for the agent; "four" is the branch's
// only when a condition of the session holds, and here it does not.
const RoadStep<FakeRun> kRoads[] = {
    {"one", Branch, [](FakeRun &r) { r.ran << QStringLiteral("one"); }},
    {"two", NotAgent, [](FakeRun &r) { r.ran << QStringLiteral("two"); }},
    {"three", Agent, [](FakeRun &r) { r.ran << QStringLiteral("three"); }},
    {"two", Agent, [](FakeRun &r) { r.ran << QStringLiteral("two for the agent"); }},
    {"four", Branch, [](FakeRun &r) { r.ran << QStringLiteral("four"); }, [](FakeRun &) { return false; },
     "a courier store"},
    {"five", BoardUsers, [](FakeRun &r) { r.ran << QStringLiteral("five"); }},
};

} // namespace

class TestRoadAim : public QObject
{
    Q_OBJECT

private slots:
    void filterNames_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("unset") << QString() << QStringList();
        QTest::newRow("one name") << QStringLiteral("gridClicks") << QStringList{QStringLiteral("gridClicks")};
        QTest::newRow("a list with spaces, an empty item and a repeat")
            << QStringLiteral(" one , five,,one ") << QStringList{QStringLiteral("one"), QStringLiteral("five")};
        QTest::newRow("only commas") << QStringLiteral(" , ,") << QStringList();
    }
    void filterNames()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, names);
        QCOMPARE(parseRoadFilter(value), names);
    }

    // The table's order whatever the list's; a name with steps for several user kinds runs the user's own.
    void runsTheNamedRoadsOfTheUser_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("failed");
        const QString kept =
            QStringLiteral("the road four runs: its condition does not hold in this session: a courier store");
        QTest::newRow("no filter: every road of the branch, the one its condition keeps from running fails")
            << int(Branch) << QString() << QStringList{"one", "two", "five"} << QStringList{kept};
        QTest::newRow("no filter: every road of the agent")
            << int(Agent) << QString() << QStringList{"three", "two for the agent", "five"} << QStringList();
        QTest::newRow("a list runs in the table's order")
            << int(Branch) << QStringLiteral("five,one") << QStringList{"one", "five"} << QStringList();
        QTest::newRow("a name of two user kinds runs the agent's step")
            << int(Agent) << QStringLiteral("two") << QStringList{"two for the agent"} << QStringList();
        QTest::newRow("a named road of another user kind is left out")
            << int(HeadOffice) << QStringLiteral("one,two") << QStringList{"two"} << QStringList();
        QTest::newRow("a named road its condition keeps from running fails")
            << int(Branch) << QStringLiteral("four,one") << QStringList{"one"} << QStringList{kept};
    }
    void runsTheNamedRoadsOfTheUser()
    {
        QFETCH(int, user);
        QFETCH(QString, filter);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, failed);
        FakeRun run;
        runRoads<FakeRun>(kRoads, run, RoadUser(user), parseRoadFilter(filter));
        QCOMPARE(run.ran, ran);
        QCOMPARE(run.checks.failed, failed);
    }

    // A user kind whose run would do nothing but log in is skipped, and told which user kinds the names are for.
    void nothingNamed_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("why");
        QTest::newRow("no filter") << int(HeadOffice) << QString() << QString();
        QTest::newRow("one of the names is the user's") << int(Agent) << QStringLiteral("one,three") << QString();
        QTest::newRow("a road of the condition still counts") << int(Branch) << QStringLiteral("four") << QString();
        QTest::newRow("none is the user's")
            << int(HeadOffice) << QStringLiteral("one,three")
            << QStringLiteral("KV_ROAD names no road of demohq; named: one (demo), three (demoagent)");
    }
    void nothingNamed()
    {
        QFETCH(int, user);
        QFETCH(QString, filter);
        QFETCH(QString, why);
        QCOMPARE(nothingNamedFor<FakeRun>(kRoads, RoadUser(user), parseRoadFilter(filter)), why);
    }

    void unknownNames()
    {
        KnownRoads known;
        addKnownRoads<FakeRun>(known, kRoads);
        QCOMPARE(known.size(), 5);
        QCOMPARE(known.value(QStringLiteral("two")), unsigned(NotAgent | Agent));
        QVERIFY(unknownRoads(parseRoadFilter(QStringLiteral("one,two,five")), known).isEmpty());
        const QString failure = unknownRoads(parseRoadFilter(QStringLiteral("one,boardClicks,six")), known);
        QCOMPARE(failure,
                 QStringLiteral("KV_ROAD names no road: boardClicks, six; the 5 known roads are printed above"));
    }
};

QTEST_MAIN(TestRoadAim)
#include "tst_roadaim.moc"

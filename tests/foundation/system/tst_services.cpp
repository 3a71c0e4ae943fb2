// Service hooks: each registers its name where it is declared, so an empty one is found without a list;
// a copy is checked like the original; a hook made installed with nothing reports itself missing at once.

#include "foundation/system/services.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QTest>

#include <memory>

namespace {

struct Needs
{
    kv::Hook<int(int)> twice{"test.twice"};
    kv::ServiceRef<QObject> owner{"test.owner"};
};

} // namespace

class TestServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folders; // the missing-service log lines go here

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        m_folders = std::make_unique<kv::test::TempLogFolders>();
    }
    void cleanupTestCase() { m_folders.reset(); }
    void init() { kv::resetReportedMissingServices(); }

    // A hook and a service reference are listed while they exist and hold nothing.
    void emptyWhileNothingIsInstalled()
    {
        QObject target;
        {
            Needs needs;
            QCOMPARE(kv::emptyServiceSlots(), (QStringList{"test.twice", "test.owner"}));
            needs.twice = [](int v) { return 2 * v; };
            needs.owner = &target;
            QVERIFY(kv::emptyServiceSlots().isEmpty());
            QCOMPARE(needs.twice(21), 42);
            QCOMPARE(needs.owner.get(), &target);
            needs.twice = nullptr;
            QCOMPARE(kv::emptyServiceSlots(), QStringList{"test.twice"});
        }
        QVERIFY(kv::emptyServiceSlots().isEmpty()); // gone with their owner
    }

    // A copy registers under the same name and is checked on its own; assigning one copies what is
    // installed and keeps the name.
    void copiesAreCheckedToo()
    {
        auto needs = std::make_unique<Needs>();
        QObject target;
        needs->twice = [](int v) { return 2 * v; };
        needs->owner = &target;
        Needs copy = *needs;
        QVERIFY(kv::emptyServiceSlots().isEmpty());
        QCOMPARE(copy.twice(4), 8);
        copy.owner = nullptr;
        QCOMPARE(kv::emptyServiceSlots(), QStringList{"test.owner"});
        needs.reset();
        QCOMPARE(kv::emptyServiceSlots(), QStringList{"test.owner"});
        Needs other;
        other = copy; // nothing installed in copy.owner: other.owner stays empty
        QCOMPARE(other.twice(5), 10);
        QCOMPARE(kv::emptyServiceSlots(), QStringList{"test.owner"}); // each name once
    }

    // A hook its maker installs at once, with nothing, is reported missing immediately; callService on an
    // empty hook reports it and runs nothing.
    void missingIsReported()
    {
        const kv::Hook<void()> made("test.madeEmpty", {});
        QCOMPARE(kv::reportedMissingServices(), QStringList{"test.madeEmpty"});
        const kv::Hook<void(int)> empty("test.calledEmpty");
        QVERIFY(!kv::callService(empty, "test.calledEmpty", 1));
        QCOMPARE(kv::reportedMissingServices(), (QStringList{"test.madeEmpty", "test.calledEmpty"}));
        int got = 0;
        const kv::Hook<void(int)> set("test.set", [&got](int v) { got = v; });
        QVERIFY(kv::callService(set, "test.set", 7));
        QCOMPARE(got, 7);
        QCOMPARE(kv::reportedMissingServices().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"

// The rider grid's model and filter: the seven groups as a table of toggles, texts and branches, the
// unchanged run that touches nothing, the closed poll gate, and the models under QAbstractItemModelTester.

#include "foundation/records/globals.h"
#include "session/desk/workerfilter.h"
#include "session/desk/workermodel.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Builds a small rider table, shows it through a list model and a filter proxy, and checks which
// riders stay visible as filter input and table change. Data runs from the table through
// RiderListModel to WorkerFilterProxy, and filter input enters only through apply, which returns
// whether it built a new filter. The global gb_PollGate must be open for apply to do anything, so
// init opens it before each test. Changes to the table reach the view when applyChanges or reload
// is called on the model. The metatype declaration lets the filter input travel as a column of
// test data.
Q_DECLARE_METATYPE(WorkerFilterInput)

namespace {

// The three counts come in the order 3001, 3003, 4001. Attendance takes two values: with code
// 0001, workWait 2 means driving and 1 means waiting, while 0003 is resting and 0002 is off work,
// both with workWait 0 here.
TMyWorker rider(const char *code, const char *br, int c3001, int c3003, int c4001, const char *attend, int workWait,
                const char *status, const char *name, const char *tel, const char *car)
{
    TMyWorker w;
    w.WkCode = QString::fromUtf8(code);
    w.BrCode = QString::fromUtf8(br);
    w.Wk3001Cnt = c3001;
    w.Wk3003Cnt = c3003;
    w.Wk4001Cnt = c4001;
    w.WkAttendCD = QString::fromUtf8(attend);
    w.WkAttendWorkWait = workWait;
    w.DataStatus = QString::fromUtf8(status);
    w.Wkname = QString::fromUtf8(name);
    w.WkTel = QString::fromUtf8(tel);
    w.WKCarNumber = QString::fromUtf8(car);
    return w;
}

// W5 is the only rider whose status is not 1. It has a 3001 count and is driving, so it would
// match several filters below, and its absence from their results shows that the status is checked
// besides the filter.
TMyWorkerArray fixture()
{
    TMyWorkerArray t;
    t.MyWorkerArray = {
        rider("W1", "B1", 2, 0, 0, "0001", 2, "1", "김민준", "01020010001", "서울12가3456"),
        rider("W2", "B1", 0, 1, 0, "0001", 1, "1", "이서연", "01020010002", "경기34나5678"),
        rider("W3", "B2", 0, 0, 3, "0003", 0, "1", "박도윤", "01020010003", ""),
        rider("W4", "B2", 0, 0, 0, "0002", 0, "1", "최지우", "01099990004", ""),
        rider("W5", "B1", 1, 0, 0, "0001", 2, "2", "정하준", "01020010005", ""),
        rider("W6", "B1", 0, 0, 0, "0001", 1, "1", "김하준", "01020010006", ""),
    };
    // The codes are kept in a second list in the order of the riders. The const view keeps the
    // loop from detaching the shared container.
    for (const TMyWorker &w : std::as_const(t.MyWorkerArray))
        t.MyWorkerWkArray << w.WkCode;
    return t;
}

// Reads the codes through the proxy, so the result holds the rows that pass the filter in the
// order they are shown.
QStringList visibleCodes(const QSortFilterProxyModel &proxy)
{
    QStringList out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out << proxy.index(r, RiderListModel::ColCode).data().toString();
    return out;
}

} // namespace

class TstWorkerFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // Runs before each test function and each data row. The gate is set after the reset, since the
    // reset would otherwise decide its value and a closed gate makes apply return false.
    void init()
    {
        kv::resetGlobals();
        gb_PollGate = true;
    }

    void groups_data()
    {
        QTest::addColumn<WorkerFilterInput>("input");
        QTest::addColumn<QStringList>("expected");
        // Starts from an input with nothing set and lets the row change only what it is about, so
        // an expected list depends on no other field.
        auto in = [](auto &&set) {
            WorkerFilterInput i;
            set(i);
            return i;
        };
        const QStringList allActive = {"W1", "W2", "W3", "W4", "W6"};
        QTest::newRow("nothing down") << WorkerFilterInput{} << allActive;
        QTest::newRow("assigned") << in([](auto &i) { i.btnWorker3001 = true; }) << QStringList{"W1"};
        // Buttons of one group widen the result: W1 has a 3001 count, W2 a 3003 count, and both
        // are shown.
        QTest::newRow("assigned or departed")
            << in([](auto &i) { i.btnWorker3001 = i.btnWorker3003 = true; }) << QStringList{"W1", "W2"};
        // W4 and W6 have no counts at all and are still listed, so three buttons down mean the
        // same as none and not "any count above zero".
        QTest::newRow("all three counts: every active rider")
            << in([](auto &i) { i.btnWorker3001 = i.btnWorker3003 = i.btnWorker4001 = true; }) << allActive;
        QTest::newRow("driving") << in([](auto &i) { i.btnWorkerWork = true; }) << QStringList{"W1"};
        QTest::newRow("waiting") << in([](auto &i) { i.btnWorkerWait = true; }) << QStringList{"W2", "W6"};
        QTest::newRow("resting by code") << in([](auto &i) { i.btnWorkerRest = true; }) << QStringList{"W3"};
        QTest::newRow("off work") << in([](auto &i) { i.btnWorkerOut = true; }) << QStringList{"W4"};
        QTest::newRow("driving or resting")
            << in([](auto &i) { i.btnWorkerWork = i.btnWorkerRest = true; }) << QStringList{"W1", "W3"};
        // Different groups narrow the result: a 3003 count gives W2, waiting gives W2 and W6, and
        // only W2 is in both.
        QTest::newRow("departed and waiting")
            << in([](auto &i) { i.btnWorker3003 = i.btnWorkerWait = true; }) << QStringList{"W2"};
        QTest::newRow("assigned and waiting: none")
            << in([](auto &i) { i.btnWorker3001 = i.btnWorkerWait = true; }) << QStringList{};
        // The spaces around the typed text are dropped before the search; with them no name would
        // match.
        QTest::newRow("name part") << in([](auto &i) { i.name = QStringLiteral("  김 "); }) << QStringList{"W1", "W6"};
        // A box that shows its hint holds the hint as text. It must count as empty, or the list
        // would be searched for a rider of that name.
        QTest::newRow("name box showing its hint")
            << in([](auto &i) { i.name = QStringLiteral("기사명"); }) << allActive;
        QTest::newRow("phone part") << in([](auto &i) { i.tel = QStringLiteral("0004"); }) << QStringList{"W4"};
        QTest::newRow("phone hint") << in([](auto &i) { i.tel = QStringLiteral("연락처"); }) << allActive;
        QTest::newRow("car part") << in([](auto &i) { i.car = QStringLiteral("가34"); }) << QStringList{"W1"};
        // The name matches W2 and the car number matches W1, so no rider meets both.
        QTest::newRow("name and car") << in([](auto &i) {
            i.name = QStringLiteral("이");
            i.car = QStringLiteral("가34");
        }) << QStringList{};
        QTest::newRow("branch") << in([](auto &i) { i.branchCodes = {QStringLiteral("B2")}; })
                                << QStringList{"W3", "W4"};
        // The code 0 is the "all" item. Next to a real branch it is ignored and the branch still
        // narrows the list; alone, as in the next row, it lets every branch through.
        QTest::newRow("all item and a branch") << in([](auto &i) {
            i.branchCodes = {QStringLiteral("0"), QStringLiteral("B2")};
        }) << QStringList{"W3", "W4"};
        QTest::newRow("all item only") << in([](auto &i) { i.branchCodes = {QStringLiteral("0")}; }) << allActive;
        QTest::newRow("branch and waiting") << in([](auto &i) {
            i.branchCodes = {QStringLiteral("B1")};
            i.btnWorkerWait = true;
        }) << QStringList{"W2", "W6"};
    }

    void groups()
    {
        QFETCH(WorkerFilterInput, input);
        QFETCH(QStringList, expected);
        // The model is given the table's address, so the table is declared first and outlives the
        // model, and the testers come last so that they are gone before the models they watch.
        TMyWorkerArray table = fixture();
        RiderListModel model(&table);
        WorkerFilterProxy proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // True also for the row with nothing set: the first apply on a new proxy counts as a
        // change.
        QVERIFY(proxy.apply(input));
        QCOMPARE(visibleCodes(proxy), expected);
        // The flag must be down again once apply has returned.
        QVERIFY(!proxy.bWorkerFlag);
    }

    void unchangedRunTouchesNothing()
    {
        TMyWorkerArray table = fixture();
        RiderListModel model(&table);
        WorkerFilterProxy proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Before any filter is built, riders out of service still stay hidden.
        QCOMPARE(visibleCodes(proxy), (QStringList{"W1", "W2", "W3", "W4", "W6"}));
        // The rows shown are numbered without gaps: the hidden W5 takes no number.
        QStringList numbers;
        // W6 is the sixth rider of the table but the fifth shown, so its header must say 5.
        for (int r = 0; r < proxy.rowCount(); ++r)
            numbers << proxy.headerData(r, Qt::Vertical).toString();
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5"}));

        WorkerFilterInput in;
        in.btnWorkerWait = true;
        QVERIFY(proxy.apply(in));
        QCOMPARE(proxy.rebuildCount(), 1);
        // Each group keeps its state as text with one letter for each button. Waiting is the
        // second of four, hence NYNN; the count group has three buttons and none is down.
        QCOMPARE(proxy.sWorkerFilter2, QStringLiteral("NYNN"));
        QCOMPARE(proxy.sWorkerFilter1, QStringLiteral("NNN"));

        // The spies are attached after the first apply, so they count only what the second one
        // causes.
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        in.name = QStringLiteral("기사명"); // the hint: the same state as before
        QVERIFY(!proxy.apply(in));
        QCOMPARE(proxy.rebuildCount(), 1);
        // Any of these signals would make a view move its rows or lose its place, which an
        // unchanged filter must not cause.
        QCOMPARE(removed.count() + inserted.count() + layout.count() + reset.count(), 0);

        // One group changed: rebuilt.
        in.branchCodes = {QStringLiteral("B2")};
        QVERIFY(proxy.apply(in));
        QCOMPARE(proxy.rebuildCount(), 2);
        QCOMPARE(proxy.sWorkerFilter0, QStringLiteral("B2"));
        // The waiting button is still down from before, and the B2 riders are resting and off
        // work, so nothing is left.
        QCOMPARE(visibleCodes(proxy), QStringList{});
    }

    void closedPollGateBuildsNothing()
    {
        TMyWorkerArray table = fixture();
        RiderListModel model(&table);
        WorkerFilterProxy proxy;
        proxy.setSourceModel(&model);
        gb_PollGate = false;
        WorkerFilterInput in;
        in.btnWorker3001 = true;
        QVERIFY(!proxy.apply(in));
        QVERIFY(!proxy.isFilterOn());
        // Five riders are visible, not the single W1 that the button would leave: the input was
        // not taken, and only W5 stays hidden.
        QCOMPARE(proxy.rowCount(), 5);
    }

    void modelFollowsTheRiderTable()
    {
        TMyWorkerArray table = fixture();
        RiderListModel model(&table);
        WorkerFilterProxy proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        WorkerFilterInput in;
        in.btnWorkerWait = true;
        QVERIFY(proxy.apply(in));
        QCOMPARE(model.index(0, RiderListModel::ColAttend).data().toString(), QStringLiteral("운행"));
        QCOMPARE(model.index(2, RiderListModel::ColAttend).data().toString(), QStringLiteral("휴식"));
        // The dashes are removed before comparing, so the check does not depend on where the model
        // puts them.
        QCOMPARE(model.index(0, RiderListModel::ColTel).data().toString().remove(QLatin1Char('-')),
                 QStringLiteral("01020010001"));
        QCOMPARE(model.index(0, RiderListModel::ColCashNow).data().toString(), QStringLiteral("0"));

        // A new rider (change mark 2) is appended and filtered; a changed one is redrawn and re-filtered.
        table.MyWorkerArray.append(rider("W7", "B1", 0, 0, 0, "0001", 1, "1", "신규", "0101", ""));
        table.MyWorkerArray.last().WKChangeYN = 2;
        // The proxy is not given a new input here. The waiting filter must be evaluated again for
        // the changed row, which takes W2 out, and for the new row, which brings W7 in.
        table.MyWorkerArray[1].WkAttendWorkWait = 2; // W2 starts driving
        table.MyWorkerArray[1].WKChangeYN = 1;
        model.applyChanges();
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(visibleCodes(proxy), (QStringList{"W6", "W7"}));
        // The mark is cleared once handled, so the next run does not take the same change for a
        // new one.
        QCOMPARE(table.MyWorkerArray[1].WKChangeYN, 0);

        // A reload after the table was replaced by a shorter one.
        table.MyWorkerArray.resize(2);
        model.reload();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(visibleCodes(proxy), QStringList{});
    }
};

QTEST_MAIN(TstWorkerFilter)
#include "tst_workerfilter.moc"

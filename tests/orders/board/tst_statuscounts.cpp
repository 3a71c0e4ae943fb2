// The board's status counters built alone over a bare board (its tabs, six empty grids and the two order
// models with their counters): each counter shows the count of its status group from the counters, the
// completed and cancelled counters wait for the completed load, the store-order tab shows the store-order
// counts, and a legend's colour is the one painted on its counter.

#include "orders/board/sections/boardstatuscounts.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/ordermodel.h"
#include "testenv.h"

#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// A board with nothing but what the counters read.
struct CountsRig
{
    QWidget window;
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    DeliveryOrderModel comp{DeliveryOrderModel::Grid::Completed, &counters};
    QSortFilterProxyModel liveFilter, compFilter;
    DeliveryApplier applier{&live, &comp};
    QTimer passTimer;
    bool completedLoaded = true;
    QTabWidget *tabs = nullptr;
    std::unique_ptr<BoardStatusCounts> counts;

    CountsRig()
    {
        liveFilter.setSourceModel(&live);
        compFilter.setSourceModel(&comp);
        auto *column = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        column->addWidget(tabs);
        StatusCountsBoard board;
        board.window = &window;
        board.tabs.cxPageControl1 = tabs;
        QWidget **pages[] = {&board.tabs.tbOrdNow, &board.tabs.tbOrdComp, &board.tabs.tbA2Ord};
        const char *names[] = {"tbOrdNow", "tbOrdComp", "tbA2Ord"};
        for (int i = 0; i < 3; ++i) {
            auto *page = new QWidget;
            page->setObjectName(QLatin1String(names[i]));
            new QVBoxLayout(page);
            tabs->addTab(page, QLatin1String(names[i]));
            *pages[i] = page;
        }
        QTableView **grids[] = {&board.grids.CTV_MAIN,  &board.grids.CTV_MAIN_COMP, &board.grids.CTV_TAKEOUT,
                                &board.grids.grdA3View, &board.grids.grdEndView,    &board.grids.grdHUBView};
        for (QTableView **g : grids)
            *g = new QTableView(&window);
        board.liveModel = &live;
        board.compModel = &comp;
        board.liveFilter = &liveFilter;
        board.compFilter = &compFilter;
        board.applier = &applier;
        board.counters = &counters;
        board.passTimer = &passTimer;
        board.completedLoaded = [this] { return completedLoaded; };
        counts = std::make_unique<BoardStatusCounts>(board);
    }
};

} // namespace

class TestStatusCounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    // Counts by order status; the expected texts are of the total, 1001, 2001, 4001, 1002, 4002 and 4003.
    void eachCounterShowsItsStatusGroup_data()
    {
        QTest::addColumn<QStringList>("statusCounts"); // "status=count"
        QTest::addColumn<bool>("completedLoaded");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList{} << true << QStringList{"0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("groups") << QStringList{"1001=2", "2001=1", "2002=3", "4001=5", "1007=1", "4002=2", "9999=4"}
                                << true << QStringList{"18", "2", "4", "5", "1", "2", "4"};
        QTest::newRow("before the completed load") << QStringList{"1001=2", "4001=5", "4002=2", "1002=1"} << false
                                                   << QStringList{"3", "2", "0", "-", "1", "-", "0"};
    }
    void eachCounterShowsItsStatusGroup()
    {
        QFETCH(QStringList, statusCounts);
        QFETCH(bool, completedLoaded);
        QFETCH(QStringList, expected);
        CountsRig rig;
        for (const QString &sc : std::as_const(statusCounts))
            rig.counters.byStatus.insert(sc.section(u'=', 0, 0), sc.section(u'=', 1).toInt());
        rig.completedLoaded = completedLoaded;
        rig.counts->proc_Chk_Cnt();
        QStringList shown;
        for (int status : {0, 1001, 2001, 4001, 1002, 4002, 4003})
            shown << rig.counts->countText(status);
        QCOMPARE(shown, expected);
        QVERIFY(rig.counts->countText(1234).isEmpty()); // no counter of its own
        QVERIFY(rig.passTimer.isActive());              // the elapsed-time tick runs again
    }

    // The store-order tab in front shows the store-order counts of its shown rows, the other tabs the
    // delivery counts.
    void storeOrderTabShowsStoreOrderCounts()
    {
        CountsRig rig;
        rig.counters.byStatus.insert(QStringLiteral("1001"), 7);
        StoreOrderCounts store{};
        store[0] = 3;
        store[1] = 2;
        store[8] = 1;
        rig.counts->setStoreOrderShownCount(store);
        rig.counts->proc_Chk_Cnt();
        QCOMPARE(rig.counts->countText(0), QStringLiteral("7"));
        QCOMPARE(rig.counts->countText(1001), QStringLiteral("7"));
        rig.tabs->setCurrentIndex(2);
        rig.counts->proc_Chk_Cnt();
        QCOMPARE(rig.counts->countText(0), QStringLiteral("3"));
        QCOMPARE(rig.counts->countText(1001), QStringLiteral("2"));
        QCOMPARE(rig.counts->countText(4003), QStringLiteral("1"));
    }

    // A colour painted on a legend is the legend colour others read of that status; the total has none.
    void legendColourIsThePaintedOne()
    {
        CountsRig rig;
        rig.counts->paintStatusLabel(QStringLiteral("CB_3003"), QColor(Qt::magenta));
        rig.counts->paintStatusLabel(QStringLiteral("CLB_FINISH_CNT"), QColor(Qt::cyan));
        QCOMPARE(rig.counts->legendColour(3003), QColor(Qt::magenta));
        QCOMPARE(rig.counts->legendColour(4001), QColor(Qt::cyan));
        QVERIFY(rig.counts->legendColour(3001) != QColor(Qt::magenta));
        QVERIFY(!rig.counts->legendColour(0).isValid());
    }

    // The counters' row follows the tab and the board's enabled state.
    void countersRowShowsAndEnables()
    {
        CountsRig rig;
        auto *row = rig.window.findChild<QWidget *>(QStringLiteral("pnlStatusCount"));
        QVERIFY(row);
        rig.counts->setCountsShown(false);
        QVERIFY(row->isHidden());
        rig.counts->setCountsShown(true);
        QVERIFY(!row->isHidden());
        rig.counts->setCountsEnabled(false);
        QVERIFY(!row->isEnabled());
        rig.counts->setCountsEnabled(true);
        QVERIFY(row->isEnabled());
    }
};

QTEST_MAIN(TestStatusCounts)
#include "tst_statuscounts.moc"

// The board's same-day filter panel built alone over the same-day lists and three plain grids: what the
// user puts in the panel (a search box with Enter, a status-group button, an order-type button) narrows the
// same-day grid, "전체" and an emptied box bring every parcel back, and the counters count the parcels.

#include "../samedayfixtures.h"
#include "namedcontrol.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/ordermodel.h"
#include "orders/grids/criteriafilter.h"
#include "orders/sameday/samedayboard.h"
#include "testenv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

struct PanelRig
{
    QWidget window;
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    DeliveryOrderModel comp{DeliveryOrderModel::Grid::Completed, &counters};
    DeliveryApplier applier{&live, &comp};
    SameDayBoard sameDay;
    std::unique_ptr<SameDayFilterPanel> panel;
    QTableView *parcels = nullptr;

    PanelRig()
    {
        auto *column = new QVBoxLayout(&window);
        auto *tabs = new QTabWidget(&window);
        column->addWidget(tabs);
        SameDayPanelBoard board;
        board.window = &window;
        board.tabs.cxPageControl1 = tabs;
        board.sameDay = &sameDay;
        board.applier = &applier;
        board.checkedBranchCodes = [](int) { return QStringList{QStringLiteral("B1")}; };
        struct Tab
        {
            QWidget **tab;
            QTableView **grid;
            QAbstractItemModel *model;
        } made[] = {{&board.tabs.tbA3SameDay, &board.grids.grdA3View, &sameDay.live},
                    {&board.tabs.tbEndSameDay, &board.grids.grdEndView, &sameDay.comp},
                    {&board.tabs.tbHUBSameDay, &board.grids.grdHUBView, sameDay.hub.model()}};
        for (const Tab &t : made) {
            *t.tab = new QWidget;
            tabs->addTab(*t.tab, QString());
            auto *proxy = new GridFilterProxy(*t.tab);
            proxy->setSourceModel(t.model);
            *t.grid = new QTableView(*t.tab);
            (*t.grid)->setModel(proxy);
        }
        parcels = board.grids.grdA3View;
        panel = std::make_unique<SameDayFilterPanel>(board);
        column->addWidget(panel->panelWidget());
        panel->setPanelShown(true);
    }

    // Applies a same-day reply as its load does.
    void apply(const QList<QStringList> &rows)
    {
        const SameDayBatchBuild b =
            buildA3Batch(QStringLiteral("CS01_32_V02"), false, QString(), {kv::test::page(rows)});
        QVERIFY(b.batch);
        sameDay.applier.enqueue(*b.batch);
        QTRY_COMPARE(sameDay.applier.pending(), 0);
    }
};

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

class TestSameDayPanelAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        branchSession();
    }

    // What the user does in the panel and the parcels the grid then shows, of three (received 3001,
    // picked-up 3002 and requested 3003).
    void theUsersInputNarrowsTheGrid_data()
    {
        QTest::addColumn<QString>("orderBox"); // typed into the order box, then Enter
        QTest::addColumn<int>("group");        // a status-group button pressed alone (-1: none)
        QTest::addColumn<bool>("typesOff");    // the same-day order-type button released
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("everything") << "" << -1 << false << QStringList{"3001", "3002", "3003"};
        QTest::newRow("an order number") << "3002" << -1 << false << QStringList{"3002"};
        QTest::newRow("blanks only") << "   " << -1 << false << QStringList{"3001", "3002", "3003"};
        QTest::newRow("requested group") << "" << 1 << false << QStringList{"3003"};
        QTest::newRow("received group") << "" << 0 << false << QStringList{"3001"};
        QTest::newRow("same-day types off") << "" << -1 << true << QStringList{};
    }
    void theUsersInputNarrowsTheGrid()
    {
        QFETCH(QString, orderBox);
        QFETCH(int, group);
        QFETCH(bool, typesOff);
        QFETCH(QStringList, shown);
        PanelRig rig;
        rig.window.show();
        rig.apply({a3Values(s("3001"), s("1001"), s("20260105090000000")),
                   a3Values(s("3002"), s("3001"), s("20260105090000000")),
                   a3Values(s("3003"), s("2001"), s("20260105090000000"))});
        QCOMPARE(rig.parcels->model()->rowCount(), 3);
        // The counters count the parcels by group, total first.
        const QList<QLabel *> &counters = rig.panel->sameDayCounters();
        QCOMPARE(counters.at(0)->text(), s("3"));
        QCOMPARE(counters.at(1)->text(), s("1"));
        QCOMPARE(counters.at(2)->text(), s("1"));

        auto *box = namedControl<QLineEdit>(&rig.window, "edSameDayOrder");
        QTest::keyClicks(box, orderBox);
        QTest::keyClick(box, Qt::Key_Return);
        if (group >= 0) {
            namedControl<QPushButton>(&rig.window, "btnSameDayTotal")->click(); // every group up
            rig.panel->sameDayGroupButtons().at(group)->click();
        }
        if (typesOff)
            namedControl<QPushButton>(&rig.window, "btnA3OneDay")->click();

        QStringList rows;
        QAbstractItemModel *m = rig.parcels->model();
        int ordNo = 0;
        while (ordNo < m->columnCount() &&
               m->headerData(ordNo, Qt::Horizontal, Qt::UserRole).toString() != QLatin1String("grdA3Col_ORD_NO"))
            ++ordNo;
        QVERIFY(ordNo < m->columnCount());
        for (int r = 0; r < rig.parcels->model()->rowCount(); ++r)
            rows << rig.parcels->model()->index(r, ordNo).data(Qt::EditRole).toString();
        rows.sort();
        QCOMPARE(rows, shown);

        // The box emptied and "전체" down again: every parcel is back.
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        auto *total = namedControl<QPushButton>(&rig.window, "btnSameDayTotal");
        if (!total->isChecked())
            total->click();
        if (typesOff)
            namedControl<QPushButton>(&rig.window, "btnA3OneDay")->click();
        QCOMPARE(rig.parcels->model()->rowCount(), 3);
    }
};

QTEST_MAIN(TestSameDayPanelAlone)
#include "tst_samedaypanelalone.moc"

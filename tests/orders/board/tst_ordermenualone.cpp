// The board's order menu built alone over a bare board (plain grids and tabs, an empty live model): the
// cancel reasons fill its cancel menus once per rebuild with their tags, the status cancel items open
// those menus, a same-day reason is handed on to the same-day menu, and a tab without an order menu
// opens none.

#include "namedcontrol.h"
#include "orders/actions/boardordermenu.h"
#include "orders/delivery/ordermodel.h"
#include "orders/sameday/samedayboard.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

struct MenuRig
{
    QWidget window;
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    SameDayBoard sameDay;
    QTabWidget *tabs = nullptr;
    OrderMenuBoard board;
    std::unique_ptr<BoardOrderMenu> menu;

    MenuRig()
    {
        auto *column = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        column->addWidget(tabs);
        board.window = &window;
        board.tabs.cxPageControl1 = tabs;
        QWidget **pages[] = {&board.tabs.tbOrdNow, &board.tabs.tbOrdComp, &board.tabs.tbA2Ord};
        for (QWidget **p : pages) {
            *p = new QWidget;
            tabs->addTab(*p, QString());
        }
        QTableView **grids[] = {&board.grids.CTV_MAIN,  &board.grids.CTV_MAIN_COMP, &board.grids.CTV_TAKEOUT,
                                &board.grids.grdA3View, &board.grids.grdEndView,    &board.grids.grdHUBView};
        for (QTableView **g : grids)
            *g = new QTableView(&window);
        board.grids.CTV_MAIN->setModel(&live);
        board.liveModel = &live;
        board.sameDay = &sameDay;
        board.loads = [] { return nullptr; };
        board.effects = [] { return nullptr; };
        menu = std::make_unique<BoardOrderMenu>(board);
    }
};

} // namespace

class TestOrderMenuAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    // A reason's code and the tag it carries in each cancel menu (the store-order menu keeps the code as a
    // number, 1001 for one that is none; the status menus carry the cancelled status).
    void cancelReasonsFillTheCancelMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("group");
        QTest::newRow("store orders") << "PPM_CANCEL" << 4101 << 0;
        QTest::newRow("status") << "NStatusCancel" << 4002 << 0;
        QTest::newRow("status, not accepted") << "NStatusCancelNAcc" << 4002 << 1;
        QTest::newRow("same-day") << "mnDayChg4002" << 4002 << 1;
    }
    void cancelReasonsFillTheCancelMenus()
    {
        QFETCH(QString, menu);
        QFETCH(int, tag);
        QFETCH(int, group);
        MenuRig rig;
        const QList<QPair<QString, QString>> reasons{{QStringLiteral("고객취소"), QStringLiteral("4101")},
                                                     {QStringLiteral("기타"), QStringLiteral("X1")}};
        rig.menu->buildCancelMenus(reasons);
        rig.menu->buildCancelMenus(reasons); // rebuilt, not doubled
        auto *m = namedControl<QMenu>(&rig.window, menu.toLatin1().constData());
        QVERIFY(m);
        const QList<QAction *> actions = m->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("고객취소"));
        QCOMPARE(actions.at(0)->data().toInt(), tag);
        QCOMPARE(actions.at(1)->toolTip(), QStringLiteral("X1"));
        QCOMPARE(actions.at(1)->data().toInt(), menu == QLatin1String("PPM_CANCEL") ? 1001 : 4002);
        QCOMPARE(actions.at(0)->property("GroupIndex").toInt(), group);
    }

    // The status cancel items open the cancel menus, and a same-day reason goes to the same-day menu.
    void cancelItemsOpenTheirMenus()
    {
        MenuRig rig;
        rig.menu->buildCancelMenus({{QStringLiteral("고객취소"), QStringLiteral("4101")}});
        QCOMPARE(rig.menu->popupAction(MenuItem::NStatusCancel)->menu(),
                 namedControl<QMenu>(&rig.window, "NStatusCancel"));
        QCOMPARE(rig.menu->popupAction(MenuItem::NStatusCancelNAcc)->menu(),
                 namedControl<QMenu>(&rig.window, "NStatusCancelNAcc"));
        QCOMPARE(rig.menu->sameDayCancelMenu(), namedControl<QMenu>(&rig.window, "mnDayChg4002"));
        QSignalSpy chosen(rig.menu.get(), &BoardOrderMenu::sameDayCancelChosen);
        QAction *reason = rig.menu->sameDayCancelMenu()->actions().value(0);
        QVERIFY(reason);
        reason->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<QAction *>(), reason);
    }

    // The completed tab has no order menu of this kind: nothing opens and the menu's order is unselected.
    void noMenuOnTheCompletedTab()
    {
        MenuRig rig;
        rig.menu->menuOrder().selectBm = QStringLiteral("1");
        rig.tabs->setCurrentWidget(rig.board.tabs.tbOrdComp);
        QVERIFY(!rig.menu->func_GetOrderPopupSet());
        QCOMPARE(rig.menu->menuOrder().selectBm, QStringLiteral("0"));
    }
};

QTEST_MAIN(TestOrderMenuAlone)
#include "tst_ordermenualone.moc"

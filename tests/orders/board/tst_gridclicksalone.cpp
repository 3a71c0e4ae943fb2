// The board's grid clicks built alone over six plain grids whose columns carry the board's column names: a
// double-click on a row asks to open that row's order (the window its grid and order type call for, or
// none), the order selected with the arrow keys is the one the board remembers, and the reset forgets it.

#include "../gridclickfakes.h"
#include "foundation/records/globals.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/delivery/ordermodel.h"
#include "testenv.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// A grid of three orders; the cells are named "<prefix><column>" in the header's UserRole as the board's
// models name them. Row r holds order "<ordNo><r>" of the given status and type.
void fillGrid(QTableView *grid, const QString &prefix, const QStringList &columns, const QString &ordNo,
              const QString &status, const QString &type)
{
    auto *m = new QStandardItemModel(3, int(columns.size()), grid);
    for (int c = 0; c < columns.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, QString(prefix + columns.at(c)), Qt::UserRole);
    for (int r = 0; r < 3; ++r) {
        const QString values[] = {
            ordNo + QString::number(r),  status, type, QStringLiteral("00%1").arg(r + 5), QStringLiteral("S1"),
            QStringLiteral("G%1").arg(r)};
        for (int c = 0; c < columns.size(); ++c)
            m->setItem(r, c, new QStandardItem(values[c]));
    }
    grid->setModel(m);
}

struct ClicksRig
{
    QWidget window;
    BoardCounters counters;
    DeliveryOrderModel live{DeliveryOrderModel::Grid::Live, &counters};
    BoardGrids grids;
    RecordingGridServices services;
    std::unique_ptr<BoardGridClicks> clicks;

    ClicksRig()
    {
        auto *column = new QVBoxLayout(&window);
        QTableView **views[] = {&grids.CTV_MAIN,  &grids.CTV_MAIN_COMP, &grids.CTV_TAKEOUT,
                                &grids.grdA3View, &grids.grdEndView,    &grids.grdHUBView};
        for (QTableView **v : views) {
            *v = new QTableView(&window);
            column->addWidget(*v);
        }
        const QStringList delivery{"ORD_NO", "STATUS_CD", "TYPE_CD", "TODAY_ALL_NO", "ORD_ST_CODE", "SHARE_GROUP"};
        const QStringList others{"ORD_NO", "ORD_STATUS_CD", "ORD_TYPE_CD", "ORD_TODAY_ALL_NO", "ORD_ST_CODE"};
        const QStringList store{"ORD_NO", "ORD_STATUS_CD", "ORD_TYPE", "ORD_TODAY_ALL_NO", "ORD_ST_CODE"};
        fillGrid(grids.CTV_MAIN, QStringLiteral("CTV_MAIN_"), delivery, QStringLiteral("D"), QStringLiteral("2001"),
                 QStringLiteral("1001"));
        fillGrid(grids.CTV_MAIN_COMP, QStringLiteral("CTV_MAIN_COMP_"), delivery, QStringLiteral("C"),
                 QStringLiteral("4001"), QStringLiteral("1005"));
        fillGrid(grids.CTV_TAKEOUT, QStringLiteral("CTV_TAKEOUT_"), store, QStringLiteral("T"), QStringLiteral("1001"),
                 QString());
        fillGrid(grids.grdA3View, QStringLiteral("grdA3Col_"), others, QStringLiteral("P"), QStringLiteral("3001"),
                 QStringLiteral("1009"));
        fillGrid(grids.grdEndView, QStringLiteral("grdEndCol_"), others, QStringLiteral("E"), QStringLiteral("4001"),
                 QStringLiteral("1001"));
        fillGrid(grids.grdHUBView, QStringLiteral("grdHUBCol_"), QStringList(others) << QStringLiteral("Key"),
                 QStringLiteral("H"), QStringLiteral("6000"), QStringLiteral("1009"));
        clicks = std::make_unique<BoardGridClicks>(&window, grids, &live);
        clicks->setGridClickServices(&services);
        // The rows' store is known and named, so a double-click asks for nothing but the window.
        gsl_StNo << QStringLiteral("S1");
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S1");
        st.ST_NAME = QStringLiteral("가게");
        ST_LIST.append(st);
    }

    QTableView *grid(const QString &name) const
    {
        for (QTableView *v : {grids.CTV_MAIN, grids.CTV_MAIN_COMP, grids.CTV_TAKEOUT, grids.grdA3View, grids.grdEndView,
                              grids.grdHUBView})
            if (v->model()->headerData(0, Qt::Horizontal, Qt::UserRole).toString().startsWith(name + u'_'))
                return v;
        return nullptr;
    }
};

QPoint inWindow(QTableView *grid, int row)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    return grid->viewport()->mapTo(grid->window(), r.center());
}

} // namespace

class TestGridClicksAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init() { kv::resetGlobals(); }

    // A double-click with the button on the second of three rows: the call it makes ("" for none).
    void aDoubleClickOpensThatRowsOrder_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("call");
        QTest::newRow("live delivery") << "CTV_MAIN" << int(Qt::LeftButton) << "Modify D1|2001|1|6||G1";
        QTest::newRow("live, right button") << "CTV_MAIN" << int(Qt::RightButton) << "Modify D1|2001|1|6||G1";
        QTest::newRow("completed courier") << "CTV_MAIN_COMP" << int(Qt::LeftButton) << "Quick C1|4001|1|6";
        QTest::newRow("store order") << "CTV_TAKEOUT" << int(Qt::LeftButton) << "Modify T1|1001|1|6|2|";
        QTest::newRow("store order, right button") << "CTV_TAKEOUT" << int(Qt::RightButton) << "";
        QTest::newRow("same-day parcel") << "grdA3Col" << int(Qt::LeftButton) << "Modify P1|3001|1|6|1009|";
        QTest::newRow("same-day, not a parcel") << "grdEndCol" << int(Qt::LeftButton) << "";
        QTest::newRow("hub leg") << "grdHUBCol" << int(Qt::LeftButton) << "Modify H1|6000|1||1009|";
    }
    void aDoubleClickOpensThatRowsOrder()
    {
        QFETCH(QString, grid);
        QFETCH(int, button);
        QFETCH(QString, call);
        ClicksRig rig;
        rig.window.resize(600, 900);
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QTableView *view = rig.grid(grid);
        QVERIFY(view);
        view->setCurrentIndex(view->model()->index(0, 0)); // another row is focused before
        QTest::mouseDClick(rig.window.windowHandle(), Qt::MouseButton(button), {}, inWindow(view, 1));
        const QStringList opened = rig.services.calls.filter(QRegularExpression(QStringLiteral("^(Modify|Quick) ")));
        QCOMPARE(opened, call.isEmpty() ? QStringList() : QStringList{call});
    }

    // The arrow keys on the live and completed grids select the focused order; the reset forgets both.
    void arrowKeysSelectAndTheResetForgets()
    {
        ClicksRig rig;
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        for (QTableView *v : {rig.grids.CTV_MAIN, rig.grids.CTV_MAIN_COMP}) {
            v->setFocus();
            v->setCurrentIndex(v->model()->index(0, 0));
            QTest::keyClick(v, Qt::Key_Down);
        }
        QCOMPARE(rig.clicks->selectedOrder(), QStringLiteral("D1"));
        QCOMPARE(rig.clicks->selectedCompletedOrder(), QStringLiteral("C1"));
        rig.clicks->forgetSelectedOrders();
        QVERIFY(rig.clicks->selectedOrder().isEmpty());
        QVERIFY(rig.clicks->selectedCompletedOrder().isEmpty());
    }
};

QTEST_MAIN(TestGridClicksAlone)
#include "tst_gridclicksalone.moc"

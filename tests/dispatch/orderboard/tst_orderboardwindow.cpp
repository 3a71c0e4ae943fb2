// The order-driven board's window offscreen: the views it binds, the slot count and status boxes of the
// card view, the view choice, the strip panel following the picked orders, and the order board's
// contract reaching the board.

#include "dispatch/frm_work_control.h"
#include "dispatch/openboards.h"
#include "dispatch/orderboard/orderboardcolumns.h"
#include "orderboardfixtures.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

class TestOrderBoardWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        m_folder = std::make_unique<TempLogFolders>();
    }
    void init() { resetSession(); }

    void bindsTheBoard()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        TFRM_WORK_CONTROL_O w;
        FRM_WORK_CONTROL_O = &w;
        QVERIFY(gb_WorkControlO);
        QCOMPARE(w.windowTitle(), QStringLiteral("배송원관제(주문관제)"));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        w.proc_AllWorkFirstRead();
        QCOMPARE(w.CTV_DVRY_CARD->model()->rowCount(), 2);
        QCOMPARE(w.cxGrid1->currentWidget(), w.CTV_DVRY_CARD);

        // Slot count "2": slots 1 and 2 with their time cells shown, the others hidden.
        const MapGridModel &cards = w.board().cardRows;
        w.cbWkEAddrCnt->setCurrentText(QStringLiteral("2"));
        QVERIFY(!w.CTV_DVRY_CARD->isColumnHidden(cards.columnOf(slotAddrColumn(2))));
        QVERIFY(!w.CTV_DVRY_CARD->isColumnHidden(cards.columnOf(slotTimeColumn(2))));
        QVERIFY(w.CTV_DVRY_CARD->isColumnHidden(cards.columnOf(slotAddrColumn(3))));
        QVERIFY(w.CTV_DVRY_CARD->isColumnHidden(cards.columnOf(slotTimeColumn(3))));

        // "목록": the list, without the card view's boxes.
        w.show();
        w.radList->setChecked(true);
        QCOMPARE(w.cxGrid1->currentWidget(), w.CTV_DVRY);
        QVERIFY(!w.chk3001->isVisible() && !w.cbWkEAddrCnt->isVisible());
        w.radBlock->setChecked(true);
        QVERIFY(w.chk3001->isVisible());

        // The order board's gesture: the strip grows to two rows' height.
        addWaiting(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        w.proc_OrderAddDelInMap(QStringLiteral("A1"), 1);
        QCOMPARE(w.stripOrders(), QStringList{QStringLiteral("A1")});
        QCOMPARE(w.pnlReadyOrder->height(), 52);

        // The appliers reach the board through OpenBoards: a full load empties the strip.
        OpenBoards boards;
        QVERIFY(boards.isOpen(kv::orders::DispatchBoards::OrderDriven));
        QCOMPARE(boards.waitingRow(kv::orders::DispatchBoards::OrderDriven, QStringLiteral("A1")), 0);
        boards.clearWaiting(kv::orders::DispatchBoards::OrderDriven, false);
        QVERIFY(w.stripOrders().isEmpty());
        QCOMPARE(w.board().stripRows.rowCount(), 0);

        // The rider-change menu: one item per rider.
        QCOMPARE(w.NEtcChgDvry->actions().size(), 2);
        FRM_WORK_CONTROL_O = nullptr;
    }
};

QTEST_MAIN(TestOrderBoardWindow)
#include "tst_orderboardwindow.moc"

// The board's grids as the user clicks them, offscreen: mouse gestures go through the window as the
// platform delivers them (a right click brings its context-menu event), so the menu, the check column,
// the Ctrl + click map gesture, the arrow keys and the double-clicks are exercised on the real event path.

#include "../gridclickfakes.h"
#include "../orderfixtures.h"
#include "../samedayfixtures.h"
#include "dispatch/frm_work_control.h"
#include "foundation/records/pointerhold.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// Type (value 4), receipt number (value 3), memo (value 26) of a live row.
QStringList liveRow(const QString &ordNo, const QString &status, const QString &type)
{
    return a1Values(ordNo, status, QStringLiteral("M1"),
                    {{4, type}, {26, QStringLiteral("문 앞에 두고 벨을 누르지 말아 주세요. 아이가 자고 있어요.")}});
}

} // namespace

class TestGridClicksWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;
    RecordingEffects m_effects;
    RecordingGridServices m_services;

    void applyLive(const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, QStringLiteral("T1"), {page(rows)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        // A click through the window leaves the pointer resting on the grid: the batch then waits for the
        // hold's bound (5 s).
        QTRY_COMPARE_WITH_TIMEOUT(m_board->deliveryApplier()->pending(), 0, 8000);
    }
    QTableView *live() const { return m_board->CTV_MAIN; }
    // The centre of a cell of a grid, in the coordinates of the board's window; column -1 is the first
    // column the grid shows.
    static QPoint inWindow(QTableView *grid, int row, int column = -1)
    {
        if (column < 0)
            column = firstShown(grid);
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        return grid->viewport()->mapTo(grid->window(), r.center());
    }
    static QWindow *windowOf(QWidget *w) { return w->window()->windowHandle(); }
    // The first column a grid shows from the left, its check column aside.
    static int firstShown(QTableView *grid)
    {
        QHeaderView *h = grid->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical) &&
                grid->model()->headerData(logical, Qt::Horizontal, Qt::UserRole).toString() !=
                    QLatin1String("CTV_MAIN_CHK"))
                return logical;
        }
        return 0;
    }
    // The grid row that shows an order.
    int viewRowOf(const QString &ordNo) const
    {
        for (int r = 0; r < live()->model()->rowCount(); ++r)
            if (liveOrderAt(r) == ordNo)
                return r;
        return -1;
    }
    QRect cellRect(int row) const { return live()->visualRect(live()->model()->index(row, firstShown(live()))); }
    int col(const char *name) const { return m_board->liveColumn(QLatin1String(name)); }
    QString liveOrderAt(int viewRow) const
    {
        return live()->model()->index(viewRow, col("CTV_MAIN_ORD_NO")).data(Qt::EditRole).toString();
    }
    // A right click as the platform delivers it: press and release through the window.
    void rightClick(QTableView *grid, int row, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(windowOf(grid), Qt::RightButton, keys, inWindow(grid, row));
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        USER_SET.ViewWorkControlType = QStringLiteral("1"); // the check column is shown
        gsl_StNo.append(QStringLiteral("S1"));
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S1");
        st.ST_NAME = QStringLiteral("가게");
        ST_LIST.append(st);
        m_board = std::make_unique<TFRM_ORD>();
        m_effects = RecordingEffects();
        m_board->setOrderEffects(&m_effects);
        m_services = RecordingGridServices();
        m_board->clicks()->setGridClickServices(&m_services);
        m_board->resize(1200, 700);
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
        applyLive({liveRow(QStringLiteral("D001"), QStringLiteral("2001"), QStringLiteral("1001")),
                   liveRow(QStringLiteral("D002"), QStringLiteral("3001"), QStringLiteral("1004")),
                   liveRow(QStringLiteral("D003"), QStringLiteral("2001"), QStringLiteral("1008"))});
        QCOMPARE(live()->model()->rowCount(), 3);
    }
    void cleanup()
    {
        if (m_board && m_board->orderMenu()->popupMenu())
            m_board->orderMenu()->popupMenu()->hide();
        m_board.reset();
        kv::resetGlobals();
    }

    // A right click on a row focuses that row first and opens the order menu of that order, once, however
    // the platform delivers it: the menu event with the press (X11), after the release (Windows), mouse
    // events without a menu event, or a menu event alone (a long touch).
    void rightClickOpensTheMenuOfTheRowUnderTheMouse_data()
    {
        QTest::addColumn<QString>("delivery");
        QTest::newRow("through the window") << "window";
        QTest::newRow("mouse events only") << "mouse";
        QTest::newRow("menu event after the release") << "release-menu";
        QTest::newRow("menu event alone") << "menu";
    }
    void rightClickOpensTheMenuOfTheRowUnderTheMouse()
    {
        QFETCH(QString, delivery);
        live()->setCurrentIndex(live()->model()->index(0, firstShown(live())));
        QSignalSpy shown(m_board->orderMenu()->popupMenu(), &QMenu::aboutToShow);
        const QPoint at = cellRect(1).center();
        QWidget *viewport = live()->viewport();
        if (delivery == QLatin1String("window")) {
            rightClick(live(), 1);
        } else if (delivery == QLatin1String("mouse")) {
            QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        } else {
            if (delivery == QLatin1String("release-menu"))
                QTest::mouseClick(viewport, Qt::RightButton, {}, at);
            QContextMenuEvent ev(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &ev);
        }
        QTRY_VERIFY(m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(live()->currentIndex().row(), 1);
        QCOMPARE(m_board->clicks()->selectedOrder(), liveOrderAt(1));
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, liveOrderAt(1));
        QVERIFY(live()->selectionModel()->isRowSelected(1, {}));
    }

    // No order under the mouse, or a press and a release on different rows: no menu, the focus stays.
    void rightClickBesideTheRowsOpensNothing()
    {
        live()->setCurrentIndex(live()->model()->index(2, firstShown(live())));
        QWidget *viewport = live()->viewport();
        const QPoint below(cellRect(2).center().x(), viewport->height() - 2);
        QTest::mouseClick(windowOf(live()), Qt::RightButton, {}, viewport->mapTo(live()->window(), below));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, below, viewport->mapToGlobal(below));
        QApplication::sendEvent(viewport, &menu);
        QVERIFY(!m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(live()->currentIndex().row(), 2);

        QTest::mousePress(viewport, Qt::RightButton, {}, cellRect(0).center());
        QTest::mouseRelease(viewport, Qt::RightButton, {}, cellRect(1).center());
        QVERIFY(!m_board->orderMenu()->popupMenu()->isVisible());
    }

    // An order of the live grid completed between a press and its action leaves the grid, and the rows
    // below it move up under the pointer: the action still acts on the order pressed. A right click's
    // release opens that order's menu and its items name that order; a double-click opens that order's
    // page, or nothing when the order pressed left.
    void rightClickActsOnThePressedOrderAfterARefresh()
    {
        QWidget *viewport = live()->viewport();
        const QString pressed = liveOrderAt(1), leaving = liveOrderAt(0), below = liveOrderAt(2);
        const QPoint at = cellRect(1).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        applyLive({a1Values(leaving, QStringLiteral("4001"), QStringLiteral("M2"), {{4, QStringLiteral("1001")}})});
        QCOMPARE(live()->model()->rowCount(), 2);
        QCOMPARE(liveOrderAt(live()->indexAt(at).row()), below);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        QTRY_VERIFY(m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, pressed);
        QCOMPARE(liveOrderAt(live()->currentIndex().row()), pressed);
        QAction *item = nullptr;
        for (MenuItem i :
             {MenuItem::NStatusReady, MenuItem::NStatusStart, MenuItem::NStatusStartCancel, MenuItem::NStatusWait,
              MenuItem::NStatusWaitFree, MenuItem::NStatusCancelDvryReady, MenuItem::NStatusComplete})
            if (!item && m_board->orderMenu()->popupAction(i)->isVisible())
                item = m_board->orderMenu()->popupAction(i);
        QVERIFY(item);
        MsgBoxAnswerer boxes;
        boxes.no();
        m_board->orderMenu()->popupMenu()->hide();
        item->trigger();
        QCOMPARE(boxes.texts(), QStringList{kv::statusQuestionFor(pressed, QString::number(item->data().toInt()))});
    }

    // A right click whose order left the grid between its press and its release opens no menu (it would
    // name the order that slid under the pointer) and says which order left.
    void rightClickOnAnOrderThatLeftSaysSo()
    {
        QWidget *viewport = live()->viewport();
        const QString pressed = liveOrderAt(0);
        const QPoint at = cellRect(0).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        applyLive({a1Values(pressed, QStringLiteral("4001"), QStringLiteral("M2"), {{4, QStringLiteral("1001")}})});
        QCOMPARE(live()->model()->rowCount(), 2);
        MsgBoxAnswerer boxes;
        boxes.ok();
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        QCOMPARE(boxes.texts(), QStringList{kv::goneFromListText(QStringLiteral("주문 ") + pressed)});
        QVERIFY(!m_board->orderMenu()->popupMenu()->isVisible());
    }

    // While the pointer rests on the live grid a poll's batch waits: the order above the pointer's row
    // completes on the server, yet the row under the pointer keeps naming its order, so that a double-click
    // and a right click aimed at it act on it. The pointer leaving applies the batch.
    void restingPointerKeepsTheRowsInPlace()
    {
        QWidget *viewport = live()->viewport();
        const QString top = liveOrderAt(0), aimed = liveOrderAt(1);
        const QPoint at = cellRect(1).center();
        QEnterEvent enter(at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &enter);
        const BatchBuild b = buildA1Batch(
            QStringLiteral("CS01_01_V07"), false, QStringLiteral("T1"),
            {page({a1Values(top, QStringLiteral("4001"), QStringLiteral("M2"), {{4, QStringLiteral("1001")}})})});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        QTest::qWait(300);
        QCOMPARE(m_board->deliveryApplier()->pending(), 1);
        QCOMPARE(live()->model()->rowCount(), 3);
        QCOMPARE(liveOrderAt(live()->indexAt(at).row()), aimed);
        rightClick(live(), 1);
        QTRY_VERIFY(m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, aimed);
        m_board->orderMenu()->popupMenu()->hide();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        QCOMPARE(live()->model()->rowCount(), 2);
        QCOMPARE(viewRowOf(top), -1);
    }

    // The rows by place: "top" and "second" are the orders the grid shows first and second.
    void doubleClickOpensThePressedOrderAfterARefresh_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("leaving"); // completed between the first click and the second; "" none
        QTest::addColumn<bool>("late");       // the double-click comes after the double-click time
        QTest::addColumn<QString>("opens");   // "pressed", "under" (the pointer) or "none"
        QTest::newRow("nothing moved") << "second"
                                       << "" << false << "pressed";
        QTest::newRow("the order above left: its row moved up") << "second"
                                                                << "top" << false << "pressed";
        QTest::newRow("the order pressed left: nothing opens") << "top"
                                                               << "top" << false << "none";
        QTest::newRow("a press of an earlier gesture: the order under the pointer") << "second"
                                                                                    << "top" << true << "under";
    }
    void doubleClickOpensThePressedOrderAfterARefresh()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, leaving);
        QFETCH(bool, late);
        QFETCH(QString, opens);
        // The page each order opens (the order types of init()).
        const QHash<QString, QString> pageOf{{QStringLiteral("D001"), QStringLiteral("Modify D001|2001|1|1||0")},
                                             {QStringLiteral("D002"), QStringLiteral("Quick D002|3001|1|2")},
                                             {QStringLiteral("D003"), QString()}};
        const auto byPlace = [this](const QString &place) {
            return liveOrderAt(place == QLatin1String("top") ? 0 : 1);
        };
        const QString order = byPlace(pressed);
        const int row = pressed == QLatin1String("top") ? 0 : 1;
        QWidget *viewport = live()->viewport();
        const QPoint at = cellRect(row).center();
        // The gesture as the platform delivers it: press, release, the second press as the double-click, and
        // its release, within the double-click time.
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held, quint64 ms) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            e.setTimestamp(ms);
            QApplication::sendEvent(viewport, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, 1000);
        send(QEvent::MouseButtonRelease, Qt::NoButton, 1060);
        if (!leaving.isEmpty())
            applyLive({a1Values(byPlace(leaving), QStringLiteral("4001"), QStringLiteral("M2"),
                                {{4, QStringLiteral("1001")}})});
        const QString under = liveOrderAt(live()->indexAt(at).row());
        const quint64 second = late ? 5000 : 1120;
        MsgBoxAnswerer boxes;
        if (opens == QLatin1String("none"))
            boxes.ok();
        send(QEvent::MouseButtonDblClick, Qt::LeftButton, second);
        send(QEvent::MouseButtonRelease, Qt::NoButton, second + 60);
        // An order that left since its press is named, and nothing opens.
        QCOMPARE(boxes.texts(), opens == QLatin1String("none")
                                    ? QStringList{kv::goneFromListText(QStringLiteral("주문 ") + order)}
                                    : QStringList());
        const QStringList pages = m_services.calls.filter(QRegularExpression(QStringLiteral("^(Modify|Quick) ")));
        const QString wanted = opens == QLatin1String("pressed") ? pageOf.value(order)
                               : opens == QLatin1String("under") ? pageOf.value(under)
                                                                 : QString();
        QVERIFY2(
            pages == (wanted.isEmpty() ? QStringList() : QStringList{wanted}),
            qPrintable(QStringLiteral("pressed %1, under the pointer %2: %3").arg(order, under, pages.join(u','))));
    }

    void rightClickOnTheCompletedAndStoreGrids()
    {
        applyLive({liveRow(QStringLiteral("C001"), QStringLiteral("4001"), QStringLiteral("1001"))}, true);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdComp);
        QTableView *comp = m_board->CTV_MAIN_COMP;
        QTRY_VERIFY(comp->isVisible());
        rightClick(comp, 0);
        QCOMPARE(m_board->clicks()->selectedCompletedOrder(), QStringLiteral("C001"));
        QVERIFY(m_board->clicks()->selectedOrder().isEmpty());

        SameDayBoard *b = m_board->sameDayBoard();
        QVERIFY(b->store.apply({page({storeRow(QStringLiteral("T001"), QStringLiteral("1001"))})}));
        b->loads.storeWritten();
        m_board->cxPageControl1->setTabVisible(m_board->cxPageControl1->indexOf(m_board->tbA2Ord), true);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA2Ord);
        QTableView *store = m_board->CTV_TAKEOUT;
        QTRY_VERIFY(store->isVisible());
        QTest::mouseClick(windowOf(store), Qt::LeftButton, {}, inWindow(store, 0));
        QVERIFY(m_board->clicks()->selectedOrder().isEmpty()); // a left click selects no store order
        rightClick(store, 0);
        QCOMPARE(m_board->clicks()->selectedOrder(), QStringLiteral("T001"));
        QTRY_VERIFY(m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, QStringLiteral("T001"));
    }

    // "인쇄" prints the order focused by a click on the delivery tab in front, the completed one too; on a
    // tab without one, or on a tab whose orders print no receipt, it says why.
    void printTakesTheFocusedOrderOfTheTabInFront_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("why");
        const QString pick = QStringLiteral("인쇄할 주문을 선택하세요.");
        const QString elsewhere = QStringLiteral("영수증은 실시간 현황과 완료 현황의 주문만 인쇄할 수 있습니다.");
        QTest::newRow("live, clicked") << "now" << true << "D002"
                                       << "";
        QTest::newRow("completed, clicked") << "comp" << true << "C001"
                                            << "";
        QTest::newRow("completed, nothing focused") << "comp" << false << "" << pick;
        QTest::newRow("same-day tab") << "sameday" << false << "" << elsewhere;
    }
    void printTakesTheFocusedOrderOfTheTabInFront()
    {
        QFETCH(QString, tab);
        QFETCH(bool, click);
        QFETCH(QString, ordNo);
        QFETCH(QString, why);
        applyLive({liveRow(QStringLiteral("C001"), QStringLiteral("4001"), QStringLiteral("1001"))}, true);
        QTableView *grid = tab == QLatin1String("comp") ? m_board->CTV_MAIN_COMP : live();
        QWidget *page = tab == QLatin1String("comp")      ? m_board->tbOrdComp
                        : tab == QLatin1String("sameday") ? m_board->tbA3SameDay
                                                          : m_board->tbOrdNow;
        m_board->cxPageControl1->setTabVisible(m_board->cxPageControl1->indexOf(page), true);
        m_board->cxPageControl1->setCurrentWidget(page);
        if (click) {
            QTRY_VERIFY(grid->isVisible());
            const int row = tab == QLatin1String("comp") ? 0 : viewRowOf(QStringLiteral("D002"));
            QTest::mouseClick(windowOf(grid), Qt::LeftButton, {}, inWindow(grid, row));
        }
        const TFRM_ORD::PrintableOrder order = m_board->focusedPrintOrder();
        QCOMPARE(order.ordNo, ordNo);
        QCOMPARE(order.why, why);
        if (!ordNo.isEmpty())
            QCOMPARE(order.storeName, QStringLiteral("가게"));
    }

    // Alt + right click on a requested order is the bundle gesture, not the menu; on another status it does
    // nothing.
    void altRightClickOpensTheBundleWindow()
    {
        MsgBoxAnswerer boxes;
        int opened = 0;
        m_board->orderMenu()->openBundleWindow = [&opened] { ++opened; };
        QContextMenuEvent alt(QContextMenuEvent::Mouse, cellRect(viewRowOf(QStringLiteral("D001"))).center(), QPoint(),
                              Qt::AltModifier);
        QApplication::sendEvent(live()->viewport(), &alt);
        QVERIFY(!m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(opened, 1);
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, QStringLiteral("D001"));

        QContextMenuEvent other(QContextMenuEvent::Mouse, cellRect(viewRowOf(QStringLiteral("D002"))).center(),
                                QPoint(), Qt::AltModifier);
        QApplication::sendEvent(live()->viewport(), &other);
        QVERIFY(!m_board->orderMenu()->popupMenu()->isVisible());
        QCOMPARE(opened, 1);
        QCOMPARE(boxes.shownCount(), 0);
        m_board->orderMenu()->openBundleWindow = nullptr;
    }

    // The check box, by mouse and by the space key: a requested order goes on the showing order-driven
    // board's map, a dispatched one is only marked.
    void checkColumnMarksOrdersAndFeedsTheMap()
    {
        m_services.boardExists = m_services.boardShowing = true;
        const int chk = col("CTV_MAIN_CHK");
        QVERIFY(!live()->isColumnHidden(chk));
        QStyleOptionViewItem opt;
        opt.initFrom(live()->viewport());
        opt.rect = live()->visualRect(live()->model()->index(viewRowOf(QStringLiteral("D001")), chk));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = live()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, live());
        QTest::mouseClick(windowOf(live()), Qt::LeftButton, {},
                          live()->viewport()->mapTo(live()->window(), box.center()));
        QVERIFY(m_board->liveModel()->isChecked(m_board->liveModel()->rowOf(QStringLiteral("D001"))));
        QCOMPARE(m_services.calls, QStringList{"Map D001 1"});
        QCOMPARE(m_board->clicks()->selectedOrder(), QStringLiteral("D001"));

        live()->setFocus();
        live()->setCurrentIndex(live()->model()->index(viewRowOf(QStringLiteral("D002")), chk));
        QTest::keyClick(live(), Qt::Key_Space);
        QVERIFY(m_board->liveModel()->isChecked(m_board->liveModel()->rowOf(QStringLiteral("D002"))));
        QCOMPARE(m_services.calls, QStringList{"Map D001 1"}); // 3001: marked, map unchanged
        QCOMPARE(m_board->liveModel()->checkedCount(), 2);

        // Unchecking the listed request takes it off again.
        live()->setCurrentIndex(live()->model()->index(viewRowOf(QStringLiteral("D001")), chk));
        QTest::keyClick(live(), Qt::Key_Space);
        QCOMPARE(m_services.calls, (QStringList{"Map D001 1", "Map D001 1"}));
        QCOMPARE(m_board->liveModel()->checkedCount(), 1);

        // A new write of a row clears its mark.
        applyLive({a1Values(QStringLiteral("D002"), QStringLiteral("3003"), QStringLiteral("M2"))});
        QCOMPARE(m_board->liveModel()->checkedCount(), 0);
    }

    // Ctrl + left click: the first opens the board, the next check and put the order on the map and take it
    // off again; on the check box itself the gesture does not toggle the box a second time.
    void ctrlClickTogglesTheOrderOnTheMap_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("on a cell") << "";
        QTest::newRow("on the check box") << "CTV_MAIN_CHK";
    }
    void ctrlClickTogglesTheOrderOnTheMap()
    {
        QFETCH(QString, column);
        const int c = column.isEmpty() ? firstShown(live()) : m_board->liveColumn(column);
        const int at = viewRowOf(QStringLiteral("D001"));
        const auto click = [&] {
            QTest::mouseClick(windowOf(live()), Qt::LeftButton, Qt::ControlModifier, inWindow(live(), at, c));
        };
        DeliveryOrderModel *m = m_board->liveModel();
        const int row = m->rowOf(QStringLiteral("D001"));
        click();
        QCOMPARE(m_services.calls, QStringList{"OpenBoard"});
        QVERIFY(!m->isChecked(row));
        click();
        QVERIFY(m->isChecked(row));
        QCOMPARE(m_services.calls, (QStringList{"OpenBoard", "Map D001 1"}));
        QCOMPARE(m_services.listed, QStringList{"D001"});
        click();
        QVERIFY(!m->isChecked(row));
        QVERIFY(m_services.listed.isEmpty());
        QCOMPARE(m_services.calls.size(), 3);
    }

    void arrowKeysSelectTheFocusedOrder()
    {
        live()->setFocus();
        live()->setCurrentIndex(live()->model()->index(0, firstShown(live())));
        QTest::keyClick(live(), Qt::Key_Down);
        QCOMPARE(live()->currentIndex().row(), 1);
        QCOMPARE(m_board->clicks()->selectedOrder(), liveOrderAt(1));
        QTest::keyClick(live(), Qt::Key_Up);
        QCOMPARE(m_board->clicks()->selectedOrder(), liveOrderAt(0));
        QTest::keyClick(live(), Qt::Key_End); // other keys move the focus but select nothing
        QCOMPARE(m_board->clicks()->selectedOrder(), liveOrderAt(0));
    }

    // A double-click opens the page the order's type asks for, with the row's values.
    void doubleClickOpensTheModifyPage_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("call");
        QTest::newRow("delivery order") << "D001" << 0 << "Modify D001|2001|1|1||0";
        QTest::newRow("courier order: quick page") << "D002" << 0 << "Quick D002|3001|1|2";
        QTest::newRow("other type: nothing") << "D003" << 0 << "";
        QTest::newRow("ctrl: nothing") << "D001" << int(Qt::ControlModifier) << "";
    }
    void doubleClickOpensTheModifyPage()
    {
        QFETCH(QString, order);
        QFETCH(int, keys);
        QFETCH(QString, call);
        const int row = viewRowOf(order);
        QVERIFY(row >= 0);
        QTest::mouseDClick(windowOf(live()), Qt::LeftButton, Qt::KeyboardModifiers(keys), inWindow(live(), row));
        // (The two Ctrl + clicks of a Ctrl + double-click are map gestures of their own.)
        const QStringList pages = m_services.calls.filter(QRegularExpression(QStringLiteral("^(Modify|Quick) ")));
        QCOMPARE(pages, call.isEmpty() ? QStringList() : QStringList{call});
    }

    void doubleClickOnTheStoreAndSameDayGrids()
    {
        SameDayBoard *b = m_board->sameDayBoard();
        QStringList storeOrder = storeRow(QStringLiteral("T001"), QStringLiteral("1001"));
        storeOrder[7] = QStringLiteral("17");
        QVERIFY(b->store.apply({page({storeOrder})}));
        b->loads.storeWritten();
        QTabWidget *tabs = m_board->cxPageControl1;
        tabs->setTabVisible(tabs->indexOf(m_board->tbA2Ord), true);
        tabs->setCurrentWidget(m_board->tbA2Ord);
        QTRY_VERIFY(m_board->CTV_TAKEOUT->isVisible());
        QTest::mouseDClick(windowOf(m_board->CTV_TAKEOUT), Qt::LeftButton, {}, inWindow(m_board->CTV_TAKEOUT, 0));
        QCOMPARE(m_services.calls, QStringList{"Modify T001|1001|1|17|2|"});

        QStringList parcel = a3Values(QStringLiteral("P001"), QStringLiteral("3001"), QStringLiteral("M1"));
        parcel[4] = QStringLiteral("1009");
        parcel[3] = QStringLiteral("5");
        const SameDayBatchBuild batch =
            buildA3Batch(QStringLiteral("CS01_32_V02"), false, QStringLiteral("T1"), {page({parcel})});
        QVERIFY(batch.batch);
        b->applier.enqueue(*batch.batch);
        QTRY_COMPARE_WITH_TIMEOUT(b->applier.pending(), 0, 8000); // a batch may wait out the pointer hold
        tabs->setTabVisible(tabs->indexOf(m_board->tbA3SameDay), true);
        tabs->setCurrentWidget(m_board->tbA3SameDay);
        QTableView *sameDay = m_board->grdA3View;
        QTRY_VERIFY(sameDay->isVisible());
        QCOMPARE(sameDay->model()->rowCount(), 1);
        QTest::mouseDClick(windowOf(sameDay), Qt::RightButton, {}, inWindow(sameDay, 0));
        QCOMPARE(m_services.calls.size(), 1); // the right button opens nothing here
        QTest::mouseDClick(windowOf(sameDay), Qt::LeftButton, {}, inWindow(sameDay, 0));
        QCOMPARE(m_services.calls.size(), 2);
        QCOMPARE(m_services.calls.at(1), QStringLiteral("Modify P001|3001|1|5|1009|"));
    }

    // The order-driven board's strip as the gestures drive it: type 1 toggles (adding only requested and
    // dispatched orders the console holds), 2 keeps an order only while in those statuses, 3 removes; an
    // order the console no longer holds changes nothing.
    void orderBoardMapList_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("after");
        QTest::newRow("toggle a request on") << "D001" << false << 1 << true;
        QTest::newRow("toggle a dispatched order on") << "D002" << false << 1 << true;
        QTest::newRow("toggle a listed order off") << "D001" << true << 1 << false;
        QTest::newRow("toggle an order the console does not hold") << "X999" << false << 1 << false;
        QTest::newRow("toggle a listed order the console no longer holds") << "X999" << true << 1 << true;
        QTest::newRow("keep a request") << "D001" << true << 2 << true;
        QTest::newRow("keep adds nothing") << "D001" << false << 2 << false;
        QTest::newRow("remove") << "D002" << true << 3 << false;
        QTest::newRow("remove what is not listed") << "D002" << false << 3 << false;
    }
    void orderBoardMapList()
    {
        QFETCH(QString, order);
        QFETCH(bool, listed);
        QFETCH(int, type);
        QFETCH(bool, after);
        go_A1Orders.clear();
        gsl_A1OrdNo.clear();
        for (const QString &n : {QStringLiteral("D001"), QStringLiteral("D002"), QStringLiteral("D003")}) {
            go_A1Orders.add(m_board->liveModel()->orderAt(m_board->liveModel()->rowOf(n)));
            gsl_A1OrdNo.append(n);
        }
        auto gone = std::make_shared<TA1ORDER>();
        gone->set(A1::ORD_NO, QStringLiteral("X999"));
        gone->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        if (listed && order == QLatin1String("X999")) {
            go_A1Orders.add(gone);
            gsl_A1OrdNo.append(order);
        }
        TFRM_WORK_CONTROL_O board;
        if (listed) {
            board.proc_OrderAddDelInMap(QStringLiteral("D003"), 1);
            board.proc_OrderAddDelInMap(order, 1);
        }
        if (order == QLatin1String("X999") && gsl_A1OrdNo.contains(order)) {
            go_A1Orders.removeAt(gsl_A1OrdNo.indexOf(order));
            gsl_A1OrdNo.removeAll(order);
        }
        board.proc_OrderAddDelInMap(order, type);
        QCOMPARE(board.stripOrders().contains(order), after);
        QCOMPARE(board.stripOrders().contains(QStringLiteral("D003")), listed); // others stay
        go_A1Orders.clear();
        gsl_A1OrdNo.clear();
    }

    void memoHintIsTheWholeText()
    {
        const QModelIndex memo = live()->model()->index(0, col("CTV_MAIN_ORD_MEMO"));
        QVERIFY(memo.isValid());
        QCOMPARE(memo.data(Qt::ToolTipRole).toString(), memo.data(Qt::DisplayRole).toString());
        QVERIFY(memo.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("문 앞에")));
        QVERIFY(!live()->model()->index(0, col("CTV_MAIN_ORD_NO")).data(Qt::ToolTipRole).isValid());
    }

    // Moving a column of the live grid with the mouse saves the layout and refills the settings window's
    // column list; resizing one does not refill it.
    void columnMoveRefillsTheSettingsColumnList()
    {
        QHeaderView *h = live()->horizontalHeader();
        const QPoint at = h->viewport()->rect().center();
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        h->resizeSection(h->logicalIndex(3), 140);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(20);
        QVERIFY(m_services.calls.isEmpty());
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        h->moveSection(3, 5);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(m_services.calls, QStringList{"GridLoad"});
    }
};

QTEST_MAIN(TestGridClicksWindow)
#include "tst_gridclicks_window.moc"

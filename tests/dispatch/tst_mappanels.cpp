// The map board's panels on a window: the bars drive the rider and waiting-order logic, the grids show
// the filtered rows, clicks run their deferred jobs, and the floating panel moves only while dragged.

#include "dispatch/mapboard/mappanels.h"
#include "mapboardfixtures.h"
#include "msgboxanswerer.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

// Runs a MapPanels object on a real, exposed window and compares what the widgets show with what
// the logic holds behind them. For each test, init() fills the global tables with two riders, puts
// MapBoardLogic over a recording map, builds bare widgets into m_views, hands both to MapPanels
// and then does the first read. Input goes in as button clicks, key presses and mouse events;
// results are read from the grids, the logic's fields and the calls the recording map kept. Click
// jobs are deferred, so their results are awaited with QTRY macros, while a click's immediate
// effects are compared at once.
class TestMapPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    // The logic is built on a reference to this map, so the map is declared first and outlives it:
    // members are destroyed in reverse order.
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_logic;
    std::unique_ptr<QWidget> m_window;
    MapPanelViews m_views;
    MapPanels *m_panels = nullptr;

    // The parent must already have a layout, since it is used without a check. The box gets a
    // layout of its own so that it can in turn be the parent of a grid, as pnlWorkBaecha is.
    static QWidget *box(QWidget *parent, const char *name)
    {
        auto *w = new QWidget(parent);
        w->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(w);
        parent->layout()->addWidget(w);
        return w;
    }
    static QTableView *grid(QWidget *parent, const char *name)
    {
        auto *v = new QTableView(parent);
        v->setObjectName(QString::fromLatin1(name));
        parent->layout()->addWidget(v);
        return v;
    }
    // The row is a row of the view's own model, after filtering, so callers map source rows
    // through the proxy first. Without a column the first visible one is clicked, because a hidden
    // column has no rectangle to aim at. The search has no end stop: at least one column must be
    // visible.
    void clickRow(QTableView *v, int row, int col = -1)
    {
        const Qt::MouseButton button = Qt::LeftButton;
        if (col < 0) {
            col = 0;
            while (v->isColumnHidden(col))
                ++col;
        }
        const QRect r = v->visualRect(v->model()->index(row, col));
        QTest::mouseClick(v->viewport(), button, {}, r.center());
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The rider table, the branch choice and the counters are globals, so whatever an earlier
        // test left there would otherwise show up in this one.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        TMyWorker rest = rider(QStringLiteral("W2"), QStringLiteral("이영희"));
        // 0003 is the resting code. It gives the tests one rider who is at work, W1, and one whose
        // click is refused, W2.
        rest.WkAttendCD = QStringLiteral("0003");
        addRider(rest);
        m_drawing = std::make_unique<RecordingPanelMap>();
        m_logic = std::make_unique<MapBoardLogic>(*m_drawing);
        m_logic->ready = true;

        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_views.riderTools = box(m_window.get(), "pnlRiderTools");
        m_views.riders = grid(m_window.get(), "CTV_DVRY");
        m_views.readyTools = box(m_window.get(), "pnlReadyTools");
        m_views.waiting = grid(m_window.get(), "cxGridDvryMultiOrder");
        m_views.mapTools = box(m_window.get(), "pnlMapTools");
        m_views.cxlb_Wk_Info = new QLabel(m_views.mapTools);
        m_views.pnlWorkBaecha = box(m_window.get(), "pnlWorkBaecha");
        m_views.riderOrders = grid(m_views.pnlWorkBaecha, "CTV_WK_ORD");
        // This panel is a child of the window but is not added to its layout. A layout would set
        // its position again, and the geometry set below and the drag test depend on the position
        // staying free.
        m_views.pnl_Order_View = new QWidget(m_window.get());
        new QVBoxLayout(m_views.pnl_Order_View);
        auto *caption = new QLabel(QStringLiteral("  필터된 주문"), m_views.pnl_Order_View);
        m_views.pnl_Order_View->layout()->addWidget(caption);
        m_views.orderViewCaption = caption;
        m_views.filtered = grid(m_views.pnl_Order_View, "cxGridOrder");
        m_views.pnl_Order_View->setGeometry(10, 40, 300, 150);
        m_panels = new MapPanels(*m_logic, m_views, m_window.get());
        m_window->resize(900, 900);
        m_window->show();
        // The clicks aim at row rectangles, so the window has to be on screen and laid out before
        // a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_logic->riders.proc_AllWorkFirstRead();
    }
    void cleanup()
    {
        // The window goes first because the panels on it work on a reference to the logic. The
        // logic follows while the recording map it refers to is still alive.
        m_window.reset();
        m_logic.reset();
        kv::resetGlobals();
    }

    void statusButtonsFilterTheRiderGrid()
    {
        QTableView *v = m_views.riders;
        QCOMPARE(v->model()->rowCount(), 2);
        // W1 is on duty and waiting, W2 is resting, so this button leaves one row. W1 also gets
        // the mark "S", the one for riders shown on the map.
        m_window->findChild<QToolButton *>(QStringLiteral("btnWkStatusWait"))->click();
        QCOMPARE(v->model()->rowCount(), 1);
        QCOMPARE(QString(riderOf(QStringLiteral("W1")).WkMapMark2), QStringLiteral("S"));
        // The All button presses the others with it, which is seen here on Rest. Clicking Out
        // afterwards lifts that one button, so All can no longer stay down.
        m_window->findChild<QToolButton *>(QStringLiteral("btnWkStatusAll"))->click();
        QVERIFY(m_panels->btnWkStatusRest->isChecked());
        QCOMPARE(v->model()->rowCount(), 2);
        m_window->findChild<QToolButton *>(QStringLiteral("btnWkStatusOut"))->click();
        QVERIFY(!m_panels->btnWkStatusAll->isChecked());
    }

    void riderClickSelectsAndShowsTheLabel()
    {
        QTableView *v = m_views.riders;
        const int row = m_logic->riders.proxy()->mapFromSource(m_logic->riders.model()->index(0, 0)).row();
        clickRow(v, row);
        QCOMPARE(m_views.cxlb_Wk_Info->text(), QStringLiteral("김철수 0/0"));
        // The check mark follows a moment later.
        QTRY_COMPARE(m_logic->riders.model()->text(0, QStringLiteral("CTV_DVRY_CHK")), QStringLiteral("Y"));

        // The answer is set up before the click, since clicking the resting W2 brings up a message
        // that needs its OK. The refused click must leave W1 selected and bring the grid's current
        // row back to him, source row 0.
        MsgBoxAnswerer boxes;
        boxes.ok();
        const int other = m_logic->riders.proxy()->mapFromSource(m_logic->riders.model()->index(1, 0)).row();
        clickRow(v, other);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("출근된 기사가 아닙니다.")});
        QCOMPARE(m_logic->selection.FLastWkCode, QStringLiteral("W1"));
        QCOMPARE(m_logic->riders.proxy()->sourceRowAt(v->currentIndex().row()), 0);
    }

    void nameSearchSelectsTheFirstRider()
    {
        // Part of a name is enough: the text matches the end of 김철수. Return starts the search,
        // which selects W1 and also narrows the grid to him.
        m_panels->edtWorkControlWkName->setText(QStringLiteral("철수"));
        QTest::keyClick(m_panels->edtWorkControlWkName, Qt::Key_Return);
        QCOMPARE(m_logic->selection.FLastWkCode, QStringLiteral("W1"));
        QCOMPARE(m_views.riders->model()->rowCount(), 1);
    }

    void waitingClickPutsTheOrderOnTheMap()
    {
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        addWaiting(o);
        // appendWaiting adds the row and returns its number, and SetReadyCallUpdate then fills
        // that row from the order.
        m_logic->waiting.SetReadyCallUpdate(m_logic->waiting.appendWaiting(o->ORD_NO()), o);
        QCOMPARE(m_views.waiting->model()->rowCount(), 1);
        clickRow(m_views.waiting, 0, m_logic->waiting.model()->columnOf(QStringLiteral("DMO_ST_NAME")));
        QTRY_COMPARE(m_logic->waiting.FSLSelectOrdNo, QStringList{QStringLiteral("1")});
        QVERIFY(m_drawing->calls.contains(QStringLiteral("ready 1 1")));
    }

    // A poll that takes the clicked order off its grid before the click's deferred job runs leaves the job
    // nothing to act on: the neighbouring order, which the view would make current, is neither put on the
    // map nor ticked.
    void aClickedOrderTakenOffItsGridLeavesItsNeighbourAlone_data()
    {
        QTest::addColumn<bool>("riderOrders");
        QTest::newRow("waiting orders") << false;
        QTest::newRow("the rider's orders") << true;
    }
    void aClickedOrderTakenOffItsGridLeavesItsNeighbourAlone()
    {
        QFETCH(bool, riderOrders);
        const QString status = riderOrders ? QStringLiteral("3001") : QStringLiteral("2001");
        const PA1Order first = mapOrder(QStringLiteral("1"), status);
        const PA1Order second = mapOrder(QStringLiteral("2"), status);
        if (riderOrders) {
            giveOrder(QStringLiteral("W1"), first);
            giveOrder(QStringLiteral("W1"), second);
            // The order grid shows the orders of the selected rider, so W1 has to be clicked
            // before his two orders can appear there.
            clickRow(m_views.riders,
                     m_logic->riders.proxy()->mapFromSource(m_logic->riders.model()->index(0, 0)).row());
            QTRY_COMPARE(m_views.riderOrders->model()->rowCount(), 2);
        } else {
            for (const PA1Order &o : {first, second}) {
                addWaiting(o);
                m_logic->waiting.SetReadyCallUpdate(m_logic->waiting.appendWaiting(o->ORD_NO()), o);
            }
            QCOMPARE(m_views.waiting->model()->rowCount(), 2);
        }
        QTableView *v = riderOrders ? m_views.riderOrders : m_views.waiting;
        MapGridModel *model = riderOrders ? m_logic->selection.model() : m_logic->waiting.model();
        MapGridProxy *proxy = qobject_cast<MapGridProxy *>(v->model());
        const QString noColumn = riderOrders ? QStringLiteral("CTV_WK_ORD_ORD_NO") : QStringLiteral("DMO_ORD_NO");
        // findRow works on source rows and the click needs a view row, hence the way through the
        // proxy.
        const auto rowOf = [&](const QString &no) {
            return proxy->mapFromSource(model->index(model->findRow(noColumn, no), 0)).row();
        };
        QTimer *job = m_panels->findChild<QTimer *>(QStringLiteral("Timer2"));
        QVERIFY(job);
        // Both kinds of click use this one timer. If the rider click's job were still pending, the
        // check after the next click could not tell whose job it sees.
        if (riderOrders)
            QTRY_VERIFY(!job->isActive()); // the rider click's own job has run
        m_drawing->calls.clear();
        clickRow(v, rowOf(QStringLiteral("1")), riderOrders ? -1 : model->columnOf(QStringLiteral("DMO_ST_NAME")));
        // The job must still be waiting here. If it had already run, removing the order now would
        // prove nothing.
        QVERIFY(job->isActive());
        // The poll, before the job runs.
        if (riderOrders) {
            TMyWorker &w = riderOf(QStringLiteral("W1"));
            // The rider holds his orders in two places, the number list and the order list. Both
            // lose order 1 before proc_WorkOrder reads his orders again, so that one row is left.
            w.WkOrderNo.removeAll(QStringLiteral("1"));
            w.WKOrders->removeAt(w.WKOrders->indexOf(QStringLiteral("1")));
            m_logic->selection.proc_WorkOrder(QStringLiteral("W1"), true);
        } else {
            m_logic->waiting.removeWaiting(m_logic->waiting.waitingRow(QStringLiteral("1")));
        }
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(!v->currentIndex().isValid());
        QVERIFY(!v->selectionModel()->hasSelection());
        QTRY_VERIFY(!job->isActive());
        if (riderOrders) {
            QCOMPARE(model->text(model->findRow(noColumn, QStringLiteral("2")), QStringLiteral("CTV_WK_ORD_CHK")),
                     QStringLiteral("N"));
        } else {
            QVERIFY(!m_logic->waiting.FSLSelectOrdNo.contains(QStringLiteral("2")));
            QVERIFY(m_drawing->calls.filter(QStringLiteral("ready 2")).isEmpty());
        }
    }

    void batchRefreshesKeepTheFocusedRows()
    {
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        addWaiting(o);
        m_logic->waiting.SetReadyCallUpdate(m_logic->waiting.appendWaiting(o->ORD_NO()), o);
        m_views.waiting->setCurrentIndex(m_views.waiting->model()->index(0, 2));
        m_views.riders->setCurrentIndex(m_views.riders->model()->index(0, 0));
        m_logic->proc_WorkChangeInfo();
        // The re-read works through the riders named in this list, so W1 is entered to give it a
        // row to rewrite.
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        m_logic->riders.proc_WorkReadInfo();
        QCOMPARE(m_views.waiting->currentIndex().row(), 0);
        QCOMPARE(m_views.riders->currentIndex().row(), 0);
    }

    void floatingPanelMovesOnlyWhileTheLeftButtonIsHeld()
    {
        QWidget *panel = m_views.pnl_Order_View;
        panel->show();
        QWidget *caption = m_views.orderViewCaption;
        const QPoint start = panel->pos();
        // Passing over the caption moves nothing.
        QMouseEvent pass(QEvent::MouseMove, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the position can be compared directly
        // afterwards. The events carry their own button state and do not depend on the real mouse.
        QApplication::sendEvent(caption, &pass);
        QMouseEvent passOn(QEvent::MouseMove, QPointF(40, 30), caption->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &passOn);
        QCOMPARE(panel->pos(), start);
        // Pressed, moved and released: it follows the mouse, then stays.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &press);
        // The global target is worked out once, before the drag, because the caption moves along
        // with its panel. From (5, 5) to (25, 15) the panel has to travel (20, 10).
        const QPointF to = caption->mapToGlobal(QPointF(25, 15));
        QMouseEvent drag(QEvent::MouseMove, QPointF(25, 15), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &drag);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(25, 15), to, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(caption, &release);
        QCOMPARE(panel->pos(), start + QPoint(20, 10));
        QMouseEvent after(QEvent::MouseMove, QPointF(60, 60), caption->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &after);
        QCOMPARE(panel->pos(), start + QPoint(20, 10));
    }

    void layoutsComeBackWithTheCheckAndGroupColumnsFirst()
    {
        // The application path is pointed at the test's own folder, with the closing slash, before
        // any layout is loaded or saved.
        gs_AppPath = m_folder->path() + QLatin1Char('/');
        QHeaderView *riders = m_views.riders->horizontalHeader();
        QHeaderView *waiting = m_views.waiting->horizontalHeader();
        // Nothing is restored while the rider grid has no file.
        m_panels->proc_GridLayoutLoad();
        QCOMPARE(riders->logicalIndex(0), 0);

        // moveSection takes positions, not column numbers. Column 0 goes to position 3 and the
        // columns after it move up by one, so the width 77 goes to whichever column now stands at
        // position 1.
        riders->moveSection(0, 3);
        riders->resizeSection(riders->logicalIndex(1), 77);
        waiting->moveSection(0, 5); // the check column away from the front
        waiting->resizeSection(waiting->logicalIndex(0), 66);
        m_panels->proc_GridLayoutSave();
        QVERIFY(QFileInfo::exists(MapPanels::riderLayoutFile()));
        QVERIFY(QFileInfo::exists(MapPanels::waitingLayoutFile()));

        // The rider header is put back and given another width, 30, so that position 3 and width
        // 77 can only come from the file. The waiting header is left as saved, with its check
        // column at position 5, and loading must still bring the check and group columns to the
        // front.
        riders->moveSection(3, 0);
        riders->resizeSection(riders->logicalIndex(1), 30);
        m_panels->proc_GridLayoutLoad();
        QCOMPARE(riders->logicalIndex(3), 0);
        QCOMPARE(riders->sectionSize(riders->logicalIndex(1)), 77);
        const int chk = m_logic->waiting.model()->columnOf(QStringLiteral("DMO_ORD_CHK"));
        const int grp = m_logic->waiting.model()->columnOf(QStringLiteral("DMO_ORD_GRP_NO"));
        QCOMPARE(waiting->logicalIndex(0), chk);
        QCOMPARE(waiting->logicalIndex(1), grp);
        // The 66 was set on the column that stood first at the time of saving. After loading it
        // belongs to the check column, which has taken that position.
        QCOMPARE(waiting->sectionSize(waiting->logicalIndex(0)), 66); // the first position keeps its width
    }

    void countersShowTheRiderListsCounts()
    {
        // The rider total is a sum, 2 + 3 = 5, while the 3003 counter is shown as it stands.
        gi_WkWorkCnt = 2;
        gi_WkWaitCnt = 3;
        gi_Work3003Cnt = 4;
        m_panels->refresh();
        QCOMPARE(m_panels->edtWkCnt->text(), QStringLiteral("5"));
        QCOMPARE(m_panels->edtWork3003->text(), QStringLiteral("4"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included here, after the class.
QTEST_MAIN(TestMapPanels)
#include "tst_mappanels.moc"

// The order board window offscreen: its two grids over the order models, batches applied through the
// board's own applier, the poll timer around an apply, the completed tab's one-time load and the rider
// recount of the checked branches.

#include "../orderfixtures.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/delivery/deliveryapplier.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestBoard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;
    QList<QAbstractItemModelTester *> m_testers;
    RecordingEffects m_effects;

    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        // Queued batches are applied by the event loop, not by the caller.
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
    }
    static QStringList shownOrderNumbers(QTableView *view, int column)
    {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, column).data().toString();
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
        m_effects = RecordingEffects();
        m_board->setOrderEffects(&m_effects);
        for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(m_board->liveFilter()),
                                      static_cast<QAbstractItemModel *>(m_board->compFilter())})
            m_testers << new QAbstractItemModelTester(m, QAbstractItemModelTester::FailureReportingMode::QtTest, m);
    }
    void cleanup()
    {
        m_testers.clear();
        m_board.reset();
        kv::resetGlobals();
    }

    void gridsShowTheModelsWithTheirColumns()
    {
        auto *live = m_board->findChild<QTableView *>(QStringLiteral("CTV_MAIN"));
        auto *comp = m_board->findChild<QTableView *>(QStringLiteral("CTV_MAIN_COMP"));
        QVERIFY(live && comp);
        QCOMPARE(live, m_board->CTV_MAIN);
        QVERIFY(m_board->tbOrdNow->isAncestorOf(live));
        QVERIFY(m_board->tbOrdComp->isAncestorOf(comp));
        QCOMPARE(m_board->liveFilter()->sourceModel(), m_board->liveModel());
        QCOMPARE(live->model(), m_board->liveFilter());
        QCOMPARE(comp->model(), m_board->compFilter());
        QCOMPARE(m_board->cxPageControl1->currentWidget(), m_board->tbOrdNow);

        const int ordNo = m_board->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
        QVERIFY(ordNo >= 0);
        QCOMPARE(live->model()->headerData(ordNo, Qt::Horizontal).toString(), QStringLiteral("주문번호"));
        QVERIFY(!live->isColumnHidden(ordNo));
        // System columns are never shown; neither is the call-centre POS column for a branch user.
        QVERIFY(live->isColumnHidden(m_board->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO2"))));
        QVERIFY(live->isColumnHidden(m_board->liveColumn(QStringLiteral("CTV_MAIN_POS_TYPE_CD"))));
        QVERIFY(comp->isColumnHidden(m_board->compColumn(QStringLiteral("CTV_MAIN_COMP_POS_TYPE_CD"))));
        QVERIFY(!comp->isColumnHidden(m_board->compColumn(QStringLiteral("CTV_MAIN_COMP_ORD_NO"))));
        // Rows keep the server's order until the user sorts.
        QCOMPARE(live->horizontalHeader()->sortIndicatorSection(), -1);
        // The filter rows scroll sideways instead of widening the window beyond a 1280-wide screen's share.
        QVERIFY2(m_board->minimumSizeHint().width() < 800,
                 qPrintable(QString::number(m_board->minimumSizeHint().width())));
        QVERIFY(kv::test::namedControl<QWidget>(m_board.get(), "pnlFilter")->isVisibleTo(m_board.get()));
    }

    void batchesMoveRowsBetweenTheGrids()
    {
        const int ordNo = m_board->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
        const int compOrdNo = m_board->compColumn(QStringLiteral("CTV_MAIN_COMP_ORD_NO"));
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100")),
                          a1Values(QStringLiteral("1002"), QStringLiteral("3001"), QStringLiteral("100"))});
        QCOMPARE(shownOrderNumbers(m_board->CTV_MAIN, ordNo), (QStringList{"1001", "1002"}));
        QVERIFY(m_effects.sounds.isEmpty()); // a full load is silent

        QSignalSpy liveReset(m_board->liveModel(), &QAbstractItemModel::modelReset);
        QSignalSpy filterReset(m_board->liveFilter(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(m_board->liveFilter(), &QAbstractItemModel::dataChanged);
        apply(QStringLiteral("S1"), {a1Values(QStringLiteral("1002"), QStringLiteral("3003"), QStringLiteral("101")),
                                     a1Values(QStringLiteral("1003"), QStringLiteral("1001"), QStringLiteral("101"))});
        QCOMPARE(shownOrderNumbers(m_board->CTV_MAIN, ordNo), (QStringList{"1001", "1002", "1003"}));
        QVERIFY(changed.count() > 0);
        // A new received order and a departure: the accept sound, then the start sound.
        QCOMPARE(m_effects.sounds, (QList<int>{3, 5}));

        apply(QStringLiteral("S2"), {a1Values(QStringLiteral("1002"), QStringLiteral("4001"), QStringLiteral("102"))});
        QCOMPARE(shownOrderNumbers(m_board->CTV_MAIN, ordNo), (QStringList{"1001", "1003"}));
        QCOMPARE(shownOrderNumbers(m_board->CTV_MAIN_COMP, compOrdNo), QStringList{"1002"});
        QCOMPARE(liveReset.count(), 0);
        QCOMPARE(filterReset.count(), 0);
        QCOMPARE(m_board->counters().count(QStringLiteral("4001")), 1);
    }

    void applyKeepsThePollTimerAsItWas_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("running") << true;
        QTest::newRow("stopped") << false;
    }
    void applyKeepsThePollTimerAsItWas()
    {
        QFETCH(bool, running);
        if (running)
            m_board->TMR_SEARCH->start();
        bool activeDuringApply = true;
        m_board->deliveryApplier()->onApply = [&](const OrderBatch &) {
            activeDuringApply = m_board->TMR_SEARCH->isActive();
        };
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("100"))});
        QVERIFY(!activeDuringApply);
        QCOMPARE(m_board->TMR_SEARCH->isActive(), running);
    }

    void completedTabLoadsOnceAfterTheLiveLoad()
    {
        int loads = 0;
        m_board->procLoadA1OrderFinish = [&] {
            ++loads;
            m_board->bA1FinOrd = true;
        };
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("4001"), QStringLiteral("100"))}, true);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdComp);
        QCOMPARE(loads, 0); // the live load has not answered yet
        QCOMPARE(m_board->compFooterCount(), 1);
        m_board->gsSyncDate = QStringLiteral("20260102090000000");
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdComp);
        QCOMPARE(loads, 1);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdComp);
        QCOMPARE(loads, 1);
        QVERIFY(kv::test::namedControl<QWidget>(m_board.get(), "pnlShareFilter")->isVisibleTo(m_board.get()));
    }

    // A click on the completed tab loads the completed orders whatever the state of the loads, once per
    // click, whether or not the click also switches to the tab; a click on another tab loads nothing. A
    // switch that does not come from a click follows the one-time rule above as before.
    void completedTabClickLoadsOnce_data()
    {
        QTest::addColumn<bool>("liveAnswered"); // the live load's stamp is there
        QTest::addColumn<bool>("loaded");       // the completed orders were loaded
        QTest::addColumn<bool>("compShown");    // the completed tab is the current one before the click
        QTest::addColumn<bool>("clickComp");    // the click is on the completed tab, else on the live one
        QTest::addColumn<int>("loads");
        QTest::newRow("before the live load answered") << false << false << false << true << 1;
        QTest::newRow("a switch that would load too") << true << false << false << true << 1;
        QTest::newRow("already loaded") << true << true << false << true << 1;
        QTest::newRow("on the tab already shown") << true << true << true << true << 1;
        QTest::newRow("on the live tab") << true << false << true << false << 0;
    }
    void completedTabClickLoadsOnce()
    {
        QFETCH(bool, liveAnswered);
        QFETCH(bool, loaded);
        QFETCH(bool, compShown);
        QFETCH(bool, clickComp);
        QFETCH(int, loads);
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
        QTabWidget *pages = m_board->cxPageControl1;
        if (compShown)
            pages->setCurrentWidget(m_board->tbOrdComp);
        m_board->gsSyncDate = liveAnswered ? QStringLiteral("20260102090000000") : QString();
        m_board->bA1FinOrd = loaded;
        int asked = 0;
        m_board->procLoadA1OrderFinish = [&] { ++asked; };

        QWidget *target = clickComp ? m_board->tbOrdComp : m_board->tbOrdNow;
        QTabBar *bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(target)).center());
        QCOMPARE(pages->currentWidget(), target);
        QCOMPARE(asked, loads);

        // Switches without a click: the completed orders load when the live load answered and they were not
        // loaded yet; the click left nothing behind that holds that back.
        pages->setCurrentWidget(m_board->tbOrdNow);
        pages->setCurrentWidget(m_board->tbOrdComp);
        QCOMPARE(asked, loads + (liveAnswered && !loaded ? 1 : 0));
    }

    void dispatchBoardGetsItsFirstSetOnce()
    {
        RecordingBoards boards;
        boards.open.insert(DispatchBoards::Classic);
        m_board->setDispatchBoards(&boards);
        apply(QString(), {a1Values(QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("100"))});
        QVERIFY(gb_WkFirstReadyData);
        QCOMPARE(boards.waiting.value(DispatchBoards::Classic), QStringList{"1001"});
        boards.calls.clear();
        apply(QStringLiteral("S1"), {});
        QVERIFY(!boards.calls.join(u'|').contains(QStringLiteral("clear")));
        m_board->setDispatchBoards(nullptr);
    }

    void riderCounts_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("attend");
        QTest::addColumn<int>("n3001");
        QTest::addColumn<int>("n4001");
        QTest::addColumn<QList<int>>("expected"); // out, rest, work, wait, 3001, 3003, 4001
        QTest::newRow("unchecked branch") << "B2"
                                          << "1"
                                          << "0001" << 2 << 1 << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("at work") << "B1"
                                 << "1"
                                 << "0001" << 2 << 1 << QList<int>{0, 0, 1, 0, 2, 0, 1};
        QTest::newRow("only completed: waiting") << "B1"
                                                 << "1"
                                                 << "0001" << 0 << 3 << QList<int>{0, 0, 0, 1, 0, 0, 3};
        QTest::newRow("suspended counts orders only") << "B1"
                                                      << "2"
                                                      << "0002" << 1 << 0 << QList<int>{0, 0, 0, 0, 1, 0, 0};
        QTest::newRow("off work") << "B1"
                                  << "1"
                                  << "0002" << 0 << 0 << QList<int>{1, 0, 0, 0, 0, 0, 0};
        QTest::newRow("resting") << "B1"
                                 << "1"
                                 << "0003" << 0 << 0 << QList<int>{0, 1, 0, 0, 0, 0, 0};
    }
    void riderCounts()
    {
        QFETCH(QString, branch);
        QFETCH(QString, status);
        QFETCH(QString, attend);
        QFETCH(int, n3001);
        QFETCH(int, n4001);
        QFETCH(QList<int>, expected);
        TMyWorker w;
        w.WkCode = QStringLiteral("W1");
        w.BrCode = branch;
        w.DataStatus = status;
        w.WkAttendCD = attend;
        w.Wk3001Cnt = n3001;
        w.Wk4001Cnt = n4001;
        MY_WORKER.MyWorkerArray.append(w);
        gi_WkWaitCnt = 99; // a stale count is replaced
        m_board->proc_Chk_WkCnt();
        QCOMPARE((QList<int>{gi_WkWorkOutCnt, gi_WkRestCnt, gi_WkWorkCnt, gi_WkWaitCnt, gi_Work3001Cnt, gi_Work3003Cnt,
                             gi_Work4001Cnt}),
                 expected);
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"

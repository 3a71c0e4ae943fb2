// The board's same-day, hub and store-order tabs offscreen: their grids over the same-day board's
// models (checked by the model tester while batches are applied), the poll timer around a same-day
// batch and the poll's question which of these tabs are shown.
#include "orders/frm_ord.h"
#include "orders/samedayboard.h"
#include "samedayfixtures.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestSameDayTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;

    static QString s(const char *t) { return QString::fromUtf8(t); }
    // Feeds rows in as a reply would: one page is built into a batch and enqueued, then
    // QTRY_COMPARE runs the event loop until nothing is pending, so the grids are up to date on
    // return. A failed check leaves this helper only, not the calling test.
    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const SameDayBatchBuild b = buildA3Batch(s("CS01_32_V02"), completed, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_board->sameDayBoard()->applier.enqueue(*b.batch);
        QTRY_COMPARE(m_board->sameDayBoard()->applier.pending(), 0);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
        // Each tester watches the proxy its view shows and has the view as parent, so it is
        // deleted together with the board.
        for (QTableView *v : {m_board->grdA3View, m_board->grdEndView, m_board->grdHUBView, m_board->CTV_TAKEOUT})
            new QAbstractItemModelTester(v->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, v);
    }
    void cleanup()
    {
        // The board goes first, while the globals it was built under are still set.
        m_board.reset();
        kv::resetGlobals();
    }

    void tabsShowTheirGrids()
    {
        const QStringList tabs = {s("tbA2Ord"), s("tbA3SameDay"), s("tbEndSameDay"), s("tbHUBSameDay")};
        for (const QString &name : tabs)
            QVERIFY2(m_board->cxPageControl1->indexOf(m_board->findChild<QWidget *>(name)) >= 0, qPrintable(name));
        // The views sit on sort proxies. The cast is unchecked, so pass only views whose model is
        // one.
        auto source = [](QTableView *v) { return static_cast<QSortFilterProxyModel *>(v->model())->sourceModel(); };
        SameDayBoard *b = m_board->sameDayBoard();
        QCOMPARE(source(m_board->grdA3View), &b->live);
        QCOMPARE(source(m_board->grdEndView), &b->comp);
        QCOMPARE(source(m_board->grdHUBView), b->hub.model());
        QCOMPARE(source(m_board->CTV_TAKEOUT), b->store.model());
        // Columns hidden at design and system columns are hidden.
        QVERIFY(m_board->grdA3View->isColumnHidden(b->live.columnOf(s("grdA3Col_ORD_GRP_NO"))));
        // A visible column next to the hidden ones shows that the hiding is selective.
        QVERIFY(!m_board->grdA3View->isColumnHidden(b->live.columnOf(s("grdA3Col_ORD_NO"))));
        QVERIFY(m_board->grdEndView->isColumnHidden(b->comp.columnOf(s("grdEndCol_EA_LAT_Y"))));
    }

    void batchesMoveRowsBetweenTheGrids()
    {
        // The timer has to run beforehand, or the check at the end could not tell that it was
        // resumed.
        m_board->TMR_SEARCH->start();
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000")),
                          a3Values(s("3002"), s("6101"), s("20260105090000000"))});
        QCOMPARE(m_board->grdA3View->model()->rowCount(), 2);
        // Order 3001 returns with status 4001 and a stamp one minute later. The batch is not
        // flagged as completed, so it is the status that takes the row out of grdA3View, from 2
        // rows to 1, and into grdEndView.
        apply(s("S1"), {a3Values(s("3001"), s("4001"), s("20260105090100000"))});
        QCOMPARE(m_board->grdA3View->model()->rowCount(), 1);
        QCOMPARE(m_board->grdEndView->model()->rowCount(), 1);
        QVERIFY(m_board->TMR_SEARCH->isActive()); // resumed after each batch
        QCOMPARE(m_board->sameDayBoard()->applier.iA3SameDayCount[5], 1);
    }

    void pollAsksForShownTabs()
    {
        QVERIFY(m_board->sameDayTabVisible(PollHooks::A3SameDay));
        // Hiding a tab keeps its page and index, so the answer has to follow the tab's visibility.
        // OrdNow is no same-day tab and gives false.
        m_board->cxPageControl1->setTabVisible(m_board->cxPageControl1->indexOf(m_board->tbHUBSameDay), false);
        QVERIFY(!m_board->sameDayTabVisible(PollHooks::HubSameDay));
        QVERIFY(!m_board->sameDayTabVisible(PollHooks::OrdNow));
    }
};

QTEST_MAIN(TestSameDayTabs)
#include "tst_samedaytabs.moc"

// The board's same-day, hub and store-order tabs offscreen: their grids over the same-day board's
// models (checked by the model tester while batches are applied), the poll timer around a same-day
// batch and the poll's question which of these tabs are shown; the store-order grid under the panel's
// filter with its counters and sound, and the row colours of the store-order and same-day grids; the
// same-day filter panel that replaces the delivery filters on those tabs, and the Excel button.
#include "../samedayfixtures.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/grids/criteriafilter.h"
#include "orders/sameday/hubdelegate.h"
#include "orders/sameday/samedayboard.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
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
    RecordingEffects m_effects;

    QStringList labelTexts() const
    {
        QStringList out;
        for (QLabel *l : {kv::test::namedControl<QLabel>(m_board.get(), "CLB_TOTAL_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_ORD_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_READY_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_PICKUP_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_START_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_FINISH_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_WAIT_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_CANCEL_CNT"),
                          kv::test::namedControl<QLabel>(m_board.get(), "CLB_ETC_CNT")})
            out << l->text();
        return out;
    }
    // Writes a store-order reply as its load does, the board told afterwards.
    void writeStore(const QList<QStringList> &rows)
    {
        SameDayBoard *b = m_board->sameDayBoard();
        QVERIFY(b->store.apply({page(rows)}));
        QVERIFY(b->loads.storeWritten);
        b->loads.storeWritten();
    }

    static QString s(const char *t) { return QString::fromUtf8(t); }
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
        m_effects = RecordingEffects();
        m_board->setOrderEffects(&m_effects);
        for (QTableView *v : {m_board->grdA3View, m_board->grdEndView, m_board->grdHUBView, m_board->CTV_TAKEOUT})
            new QAbstractItemModelTester(v->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, v);
    }
    void cleanup()
    {
        m_board.reset();
        kv::resetGlobals();
    }

    void tabsShowTheirGrids()
    {
        const QStringList tabs = {s("tbA2Ord"), s("tbA3SameDay"), s("tbEndSameDay"), s("tbHUBSameDay")};
        for (const QString &name : tabs)
            QVERIFY2(m_board->cxPageControl1->indexOf(m_board->findChild<QWidget *>(name)) >= 0, qPrintable(name));
        auto source = [](QTableView *v) { return static_cast<QSortFilterProxyModel *>(v->model())->sourceModel(); };
        SameDayBoard *b = m_board->sameDayBoard();
        QCOMPARE(source(m_board->grdA3View), &b->live);
        QCOMPARE(source(m_board->grdEndView), &b->comp);
        QCOMPARE(source(m_board->grdHUBView), b->hub.model());
        QCOMPARE(source(m_board->CTV_TAKEOUT), b->store.model());
        // Columns hidden at design and system columns are hidden.
        QVERIFY(m_board->grdA3View->isColumnHidden(b->live.columnOf(s("grdA3Col_ORD_GRP_NO"))));
        QVERIFY(!m_board->grdA3View->isColumnHidden(b->live.columnOf(s("grdA3Col_ORD_NO"))));
        QVERIFY(m_board->grdEndView->isColumnHidden(b->comp.columnOf(s("grdEndCol_EA_LAT_Y"))));
        // The store-order grid shows its captions and keeps its system columns hidden.
        TextRowModel *store = b->store.model();
        const int status = store->columnOf(s("CTV_TAKEOUT_ORD_STATUS_CD"));
        QCOMPARE(m_board->CTV_TAKEOUT->model()->headerData(status, Qt::Horizontal).toString(), s("주문상태"));
        QVERIFY(m_board->CTV_TAKEOUT->isColumnHidden(store->columnOf(s("CTV_TAKEOUT_ORD_CONFIRM_TYPE"))));
        QVERIFY(!m_board->CTV_TAKEOUT->isColumnHidden(status));
        // Without a saved layout its columns stand in the grid's own order, not the reply's.
        QHeaderView *h = m_board->CTV_TAKEOUT->horizontalHeader();
        QCOMPARE(h->logicalIndex(0), store->columnOf(s("CTV_TAKEOUT_ORD_TODAY_NO")));
        QCOMPARE(h->logicalIndex(1), status);
        QCOMPARE(h->logicalIndex(39), store->columnOf(s("CTV_TAKEOUT_ORD_ST_TEL")));
    }

    void batchesMoveRowsBetweenTheGrids()
    {
        m_board->TMR_SEARCH->start();
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000")),
                          a3Values(s("3002"), s("6101"), s("20260105090000000"))});
        QCOMPARE(m_board->grdA3View->model()->rowCount(), 2);
        apply(s("S1"), {a3Values(s("3001"), s("4001"), s("20260105090100000"))});
        QCOMPARE(m_board->grdA3View->model()->rowCount(), 1);
        QCOMPARE(m_board->grdEndView->model()->rowCount(), 1);
        QVERIFY(m_board->TMR_SEARCH->isActive()); // resumed after each batch
        QCOMPARE(m_board->sameDayBoard()->applier.iA3SameDayCount[5], 1);
    }

    // While a load works on the grids the panel, its counter labels included, takes no input.
    void panelHookDisablesFiltersAndCounters()
    {
        SameDayLoads &loads = m_board->sameDayBoard()->loads;
        QVERIFY(loads.setPanelEnabled);
        loads.setPanelEnabled(false);
        QVERIFY(!kv::test::namedControl<QWidget>(m_board.get(), "pnlFilter")->isEnabled());
        QVERIFY(!kv::test::namedControl<QLabel>(m_board.get(), "CLB_ORD_CNT")->isEnabled());
        int asks = 0;
        m_board->statusCounts()->pickStatusColour = [&](const QColor &, QWidget *) {
            ++asks;
            return QColor(Qt::red);
        };
        QVERIFY(
            !m_board->statusCounts()->editLegendColour(kv::test::namedControl<QLabel>(m_board.get(), "CLB_ORD_CNT")));
        QCOMPARE(asks, 0);
        loads.setPanelEnabled(true);
        QVERIFY(kv::test::namedControl<QWidget>(m_board.get(), "pnlFilter")->isEnabled());
        QVERIFY(kv::test::namedControl<QLabel>(m_board.get(), "CLB_ORD_CNT")->isEnabled());
    }

    void pollAsksForShownTabs()
    {
        QVERIFY(m_board->sameDayTabVisible(PollHooks::A3SameDay));
        m_board->cxPageControl1->setTabVisible(m_board->cxPageControl1->indexOf(m_board->tbHUBSameDay), false);
        QVERIFY(!m_board->sameDayTabVisible(PollHooks::HubSameDay));
        QVERIFY(!m_board->sameDayTabVisible(PollHooks::OrdNow));
    }

    // The store-order grid answers the columns the panel's filter asks for, follows the status buttons,
    // and its tab's counters count the rows it shows, also after the store list changed.
    void storeGridFollowsThePanelAndCountsShownRows()
    {
        auto *proxy = qobject_cast<GridFilterProxy *>(m_board->CTV_TAKEOUT->model());
        QVERIFY(proxy);
        for (const char *name : {"CTV_TAKEOUT_ORD_CU_TEL", "CTV_TAKEOUT_ORD_ST_NAME", "CTV_TAKEOUT_ORD_TODAY_ALL_NO",
                                 "CTV_TAKEOUT_PAY_TYPE_CD", "CTV_TAKEOUT_ORD_STATUS_CD", "CTV_TAKEOUT_ORD_PATH_CD"})
            QVERIFY2(proxy->columnOf(s(name)) >= 0, name);

        m_board->cxPageControl1->setCurrentWidget(m_board->tbA2Ord);
        // An unconfirmed new order rings the store-order sound through the board's effects.
        writeStore({storeRow(s("T1"), s("1001"), s("0")), storeRow(s("T2"), s("4001")), storeRow(s("T3"), s("4002")),
                    storeRow(s("T4"), s("2001")), storeRow(s("T5"), s("3001"))});
        QCOMPARE(m_effects.sounds, QList<int>{3});
        QTRY_COMPARE(labelTexts(), (QStringList{"5", "2", "0", "0", "0", "1", "0", "1", "1"}));

        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_END")->click();
        QCOMPARE(proxy->rowCount(), 1);
        QTRY_COMPARE(labelTexts(), (QStringList{"1", "0", "0", "0", "0", "1", "0", "0", "0"}));

        // A later reply finishes another order: the counters follow the grid without a panel change.
        writeStore({storeRow(s("T1"), s("1001"), s("0")), storeRow(s("T2"), s("4001")), storeRow(s("T3"), s("4001"))});
        QCOMPARE(proxy->rowCount(), 2);
        QTRY_COMPARE(kv::test::namedControl<QLabel>(m_board.get(), "CLB_TOTAL_CNT")->text(), s("2"));

        // Back on the delivery tab the labels are the delivery counters again (no delivery rows).
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        QTRY_COMPARE(kv::test::namedControl<QLabel>(m_board.get(), "CLB_TOTAL_CNT")->text(), s("0"));
    }

    // The store-order and same-day grids paint their rows from the board's palette.
    void gridsPaintRowsFromThePalette()
    {
        m_board->statusCounts()->paintStatusLabel(s("CB_1001"), QColor(Qt::green));
        m_board->statusCounts()->paintStatusLabel(s("CB_4001"), QColor(Qt::cyan));
        writeStore({storeRow(s("T1"), s("1001")), storeRow(s("T2"), s("4001"), s("1"), s("1002"))});
        QAbstractItemModel *store = m_board->CTV_TAKEOUT->model();
        auto storeRowOf = [&](const QString &ordNo) {
            const int c = m_board->sameDayBoard()->store.model()->columnOf(s("CTV_TAKEOUT_ORD_NO"));
            for (int r = 0; r < store->rowCount(); ++r)
                if (store->index(r, c).data().toString() == ordNo)
                    return r;
            return -1;
        };
        const int cash = storeRowOf(s("T1")), card = storeRowOf(s("T2"));
        QVERIFY(cash >= 0 && card >= 0);
        QCOMPARE(store->index(cash, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
        QCOMPARE(store->index(card, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
        QVERIFY(store->index(cash, 0).data(Qt::FontRole).value<QFont>().bold()); // cash orders bold
        QVERIFY(!store->index(card, 0).data(Qt::FontRole).value<QFont>().bold());

        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        QAbstractItemModel *live = m_board->grdA3View->model();
        QCOMPARE(live->rowCount(), 1);
        QCOMPARE(live->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
        QCOMPARE(live->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // A colour changed later is what the rows show at once.
        m_board->statusCounts()->paintStatusLabel(s("CB_1001"), QColor(Qt::magenta));
        QCOMPARE(live->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::magenta));
        // A finished parcel moves to the completed grid and takes the colour of its status there.
        apply(s("S1"), {a3Values(s("3001"), s("4001"), s("20260105090100000"))});
        QCOMPARE(m_board->grdEndView->model()->rowCount(), 1);
        QCOMPARE(m_board->grdEndView->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));

        // A hub leg whose key did not match is written in purple; the others in black.
        TextRowModel *hub = m_board->sameDayBoard()->hub.model();
        hub->insertRowAt(0);
        hub->insertRowAt(0);
        hub->setCell(1, hub->columnOf(s("grdHUBCol_error")), s("1"));
        QAbstractItemModel *hubShown = m_board->grdHUBView->model();
        auto hubText = [&](int sourceRow) {
            for (int r = 0; r < hubShown->rowCount(); ++r) {
                const QModelIndex i = hubShown->index(r, 1);
                if (static_cast<QSortFilterProxyModel *>(hubShown)->mapToSource(i).row() == sourceRow)
                    return i.data(Qt::ForegroundRole).value<QColor>();
            }
            return QColor();
        };
        QCOMPARE(hubText(0), QColor(Qt::black));
        QCOMPARE(hubText(1), QColor(0x80, 0x00, 0x80));
        // A selected cell is written in white, the purple row's too; unselected cells keep their colour.
        auto *delegate = qobject_cast<HubCellDelegate *>(m_board->grdHUBView->itemDelegate());
        QVERIFY(delegate);
        for (int r = 0; r < hubShown->rowCount(); ++r) {
            const QModelIndex i = hubShown->index(r, 1);
            QStyleOptionViewItem plain;
            delegate->initStyleOption(&plain, i);
            QCOMPARE(plain.palette.color(QPalette::Text), i.data(Qt::ForegroundRole).value<QColor>());
            QStyleOptionViewItem selected;
            selected.state |= QStyle::State_Selected;
            delegate->initStyleOption(&selected, i);
            QCOMPARE(selected.palette.color(QPalette::HighlightedText), QColor(Qt::white));
        }
    }

    // Status and path columns show the captions of the main window's code lists, while the panel's
    // status filter and the counters keep reading the codes; a code no list knows shows as it is.
    void codeColumnsShowCaptionsButFilterByCode()
    {
        const QHash<QString, QString> statuses = {{s("1001"), s("접수")}, {s("4001"), s("완료")}};
        m_board->setCodeCaptions([&](const QString &c) { return statuses.value(c); },
                                 [](const QString &c) { return c == QLatin1String("1016") ? s("배민") : QString(); });
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA2Ord);
        QStringList pathed = storeRow(s("T2"), s("4001"));
        pathed[11] = s("1016");
        writeStore({storeRow(s("T1"), s("1001")), pathed, storeRow(s("T3"), s("7777"))});

        QAbstractItemModel *shown = m_board->CTV_TAKEOUT->model();
        TextRowModel *store = m_board->sameDayBoard()->store.model();
        const int no = store->columnOf(s("CTV_TAKEOUT_ORD_NO")),
                  status = store->columnOf(s("CTV_TAKEOUT_ORD_STATUS_CD")),
                  path = store->columnOf(s("CTV_TAKEOUT_ORD_PATH_CD"));
        QHash<QString, QStringList> cells; // order -> shown status, stored status, shown path
        for (int r = 0; r < shown->rowCount(); ++r)
            cells.insert(shown->index(r, no).data().toString(), {shown->index(r, status).data().toString(),
                                                                 shown->index(r, status).data(Qt::EditRole).toString(),
                                                                 shown->index(r, path).data().toString()});
        QCOMPARE(cells.value(s("T1")), (QStringList{s("접수"), s("1001"), QString()}));
        QCOMPARE(cells.value(s("T2")), (QStringList{s("완료"), s("4001"), s("배민")}));
        QCOMPARE(cells.value(s("T3")), (QStringList{s("7777"), s("7777"), QString()}));

        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ST_END")->click();
        QCOMPARE(shown->rowCount(), 1);
        QCOMPARE(shown->index(0, no).data().toString(), s("T2"));
        QTRY_COMPARE(kv::test::namedControl<QLabel>(m_board.get(), "CLB_FINISH_CNT")->text(), s("1"));

        // The same-day grids show the caption of the parcel's status too.
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        const int a3Status = m_board->sameDayBoard()->live.columnOf(s("grdA3Col_ORD_STATUS_CD"));
        QCOMPARE(m_board->grdA3View->model()->index(0, a3Status).data().toString(), s("접수"));
        QCOMPARE(m_board->grdA3View->model()->index(0, a3Status).data(Qt::EditRole).toString(), s("1001"));
        apply(s("S1"), {a3Values(s("3001"), s("4001"), s("20260105090100000"))});
        const int endStatus = m_board->sameDayBoard()->comp.columnOf(s("grdEndCol_ORD_STATUS_CD"));
        QCOMPARE(m_board->grdEndView->model()->index(0, endStatus).data().toString(), s("완료"));
    }
    // The same-day tabs show their own panel; the hub tab its in/out boxes instead of the customer box.
    void tabChangeSwapsThePanels_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("sameDayPanel");
        QTest::addColumn<bool>("inOutBoxes");
        QTest::addColumn<bool>("orderTypes");
        QTest::newRow("same-day") << s("tbA3SameDay") << true << false << true;
        QTest::newRow("same-day completed") << s("tbEndSameDay") << true << false << true;
        QTest::newRow("hub") << s("tbHUBSameDay") << true << true << false;
        QTest::newRow("store orders") << s("tbA2Ord") << false << false << false;
        QTest::newRow("live, back from a same-day tab") << s("tbOrdNow") << false << false << false;
    }
    void tabChangeSwapsThePanels()
    {
        QFETCH(QString, tab);
        QFETCH(bool, sameDayPanel);
        QFETCH(bool, inOutBoxes);
        QFETCH(bool, orderTypes);
        TFRM_ORD &b = *m_board;
        b.cxPageControl1->setCurrentWidget(b.tbHUBSameDay == b.findChild<QWidget *>(tab) ? b.tbA3SameDay
                                                                                         : b.tbHUBSameDay);
        b.cxPageControl1->setCurrentWidget(b.findChild<QWidget *>(tab));
        QCOMPARE(!kv::test::namedControl<QWidget>(&b, "pnlSameDayFiltr")->isHidden(), sameDayPanel);
        QCOMPARE(!kv::test::namedControl<QWidget>(&b, "pnlFilter")->isHidden(), !sameDayPanel);
        QCOMPARE(!kv::test::namedControl<QWidget>(&b, "pnlStatusCount")->isHidden(), !sameDayPanel);
        QCOMPARE(!kv::test::namedControl<QWidget>(&b, "pnlShareFilter")->isHidden(), !sameDayPanel);
        QCOMPARE(!kv::test::namedControl<QPushButton>(&b, "CBT_SEARCH")->isHidden(),
                 true); // the search button serves every tab
        if (sameDayPanel) {
            QCOMPARE(!kv::test::namedControl<QCheckBox>(&b, "chkSameDayIn")->isHidden(), inOutBoxes);
            QCOMPARE(!kv::test::namedControl<QLineEdit>(&b, "edSameDayCust")->isHidden(), !inOutBoxes);
            QCOMPARE(kv::test::namedControl<QLineEdit>(&b, "edSameDayStore")->isEnabled(), !inOutBoxes);
        }
        QCOMPARE(!kv::test::namedControl<QPushButton>(&b, "btnA3OneDay")->isHidden(), orderTypes);
        // "묶음배송" comes back with the same-day tabs, as the order types do.
        QCOMPARE(!kv::test::namedControl<QPushButton>(&b, "btnA3Group")->isHidden(), orderTypes);
    }

    // The panel's boxes and buttons filter the same-day grid; its counters follow the batches.
    void sameDayPanelFiltersAndCounts()
    {
        TFRM_ORD &b = *m_board;
        b.cxPageControl1->setCurrentWidget(b.tbA3SameDay);
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000")),
                          a3Values(s("3002"), s("6101"), s("20260105090000000")),
                          a3Values(s("3003"), s("2001"), s("20260105090000000"))});
        QAbstractItemModel *shown = b.grdA3View->model();
        QCOMPARE(shown->rowCount(), 3);
        const QList<QLabel *> &labels = b.sameDayFilters()->sameDayCounters();
        QCOMPARE(labels.at(0)->text(), s("3"));
        QCOMPARE(labels.at(1)->text(), s("1"));
        QCOMPARE(labels.at(9)->text(), s("1"));
        QCOMPARE(labels.at(5)->text(), s("-")); // the completed list has not come yet

        // Enter applies the box's text without leaving it.
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(&b, "edSameDayOrder"), s("3002"));
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&b, "edSameDayOrder"), Qt::Key_Return);
        QCOMPARE(shown->rowCount(), 1);
        kv::test::namedControl<QLineEdit>(&b, "edSameDayOrder")->setText(s("   "));
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&b, "edSameDayOrder"), Qt::Key_Return);
        QCOMPARE(shown->rowCount(), 3);

        // A group button filters by its group; "전체" puts every group back.
        QPushButton *requested = b.sameDayFilters()->sameDayGroupButtons().at(1);
        kv::test::namedControl<QPushButton>(&b, "btnSameDayTotal")->click(); // all up
        requested->click();
        QVERIFY(!kv::test::namedControl<QPushButton>(&b, "btnSameDayTotal")->isChecked());
        QCOMPARE(shown->rowCount(), 1);
        kv::test::namedControl<QPushButton>(&b, "btnSameDayTotal")->click();
        QVERIFY(requested->isChecked());
        QCOMPARE(shown->rowCount(), 3);

        // A later batch is filtered as it comes.
        kv::test::namedControl<QPushButton>(&b, "btnA3OneDay")->click(); // same-day types off: only parcels remain
        QCOMPARE(shown->rowCount(), 0);
        kv::test::namedControl<QPushButton>(&b, "btnA3OneDay")->click();
        QCOMPARE(shown->rowCount(), 3);

        // A double-click on the total makes the next load fetch the whole list again.
        QTest::mouseDClick(labels.at(0), Qt::LeftButton);
        QCOMPARE(b.sameDayBoard()->loads.sA3DaySyncDate, s("20210527161209"));
    }

    // The search button and the in/out boxes run the hub filter on the hub tab.
    void hubTabRoutesItsFilter()
    {
        TFRM_ORD &b = *m_board;
        b.cxPageControl1->setCurrentWidget(b.tbHUBSameDay);
        QTest::mouseClick(kv::test::namedControl<QCheckBox>(&b, "chkSameDayOut"), Qt::LeftButton);
        QCOMPARE(b.sameDayFilters()->sameDayFilter().appliedHub().inOut, s("입고출고"));
        kv::test::namedControl<QLineEdit>(&b, "edSameDayOrder")->setText(s("H-7"));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(&b, "CBT_SEARCH"), Qt::LeftButton);
        QCOMPARE(b.sameDayFilters()->sameDayFilter().appliedHub().order, s("H-7"));
        QVERIFY(kv::test::namedControl<QPushButton>(&b, "CBT_SEARCH")->isEnabled());
        // The hub load refreshes the counters and the filter through the board.
        QVERIFY(b.sameDayBoard()->loads.hubWritten);
        QVERIFY(b.sameDayBoard()->applier.proc_A3Filter);
        QVERIFY(b.sameDayBoard()->applier.proc_SameDayCountView);
    }

    // The Excel button exports the grid of the tab in front into the chosen file; a cancel writes nothing.
    void excelButtonExportsTheShownTab()
    {
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        TFRM_ORD &b = *m_board;
        b.cxPageControl1->setCurrentWidget(b.tbA3SameDay);
        apply(QString(), {a3Values(s("3001"), s("1001"), s("20260105090000000"))});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString chosen;
        b.toolbar()->chooseExcelFile = [&chosen](QWidget *, const QString &) { return chosen; };
        kv::test::namedControl<QPushButton>(&b, "btnOrdExcelSave")->setEnabled(true);
        QTest::mouseClick(kv::test::namedControl<QPushButton>(&b, "btnOrdExcelSave"), Qt::LeftButton);
        QVERIFY(processes.started.isEmpty());
        chosen = dir.filePath(s("sameday"));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(&b, "btnOrdExcelSave"), Qt::LeftButton);
        kv::platform::setProcesses(nullptr);
        QVERIFY(QFileInfo::exists(chosen + s(".xlsx")));
        QCOMPARE(processes.started, QStringList{s("xdg-open")});
        QCOMPARE(processes.startedArgs.value(0), QStringList{chosen + s(".xlsx")});
    }
};

QTEST_MAIN(TestSameDayTabs)
#include "tst_samedaytabs.moc"

// Binds the board's parts to each other: the counters follow the filter runs and the pickers, the
// store-order counters follow the rows the store-order grid shows, the store-order grid takes the
// panel's filter, the other grids keep their layouts and answer the row colours, and the store-order
// loads reach the board's sound and filter panel.

#include "foundation/system/log.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/board/boardrights.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/grids/criteriafilter.h"
#include "orders/sameday/hubdelegate.h"
#include "orders/sameday/samedayboard.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace {

// The column of a component name in a shown model, -1 when it has none.
int shownColumn(const QAbstractItemModel *m, const QString &name)
{
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
            return c;
    return -1;
}

} // namespace

void TFRM_ORD::wireBoard()
{
    using namespace kv::orders;

    // The board's batches wait while the rows under the pointer are held (boardgridclicks.h).
    m_applier->setPointerHold(m_clicks->pointerHold());
    m_sameDay->applier.setPointerHold(m_clicks->pointerHold());

    // The grids' clicks open the order menu and the bundle window; a moved live column reorders the
    // settings window's column list.
    connect(m_clicks, &BoardGridClicks::orderMenuRequested, m_orderMenu, &BoardOrderMenu::openOrderPopup);
    connect(m_clicks, &BoardGridClicks::bundleRequested, m_orderMenu,
            [this](const QString &ordNo, const QString &grpNo) {
                m_orderMenu->menuOrder().orderNo = ordNo;
                m_orderMenu->menuOrder().ordGrpNo = grpNo;
                m_orderMenu->nOrdBundleClick();
            });
    // The same-day menu shares the order menu's user and its cancel reasons of a parcel.
    connect(m_orderMenu, &BoardOrderMenu::actionUserSet, m_sameDayMenu,
            [this](const QString &id, const QString &kind) { m_sameDayMenu->sameDayActions().setUser(id, kind); });
    connect(m_orderMenu, &BoardOrderMenu::sameDayCancelChosen, m_sameDayMenu,
            &BoardSameDayMenu::proc_SameDayOrderCancel);
    // The status counters paint the same-day counters with their legend and count the completed tab.
    m_statusCounts->setSameDayCounters(m_sameDayFilters->sameDayCounters());
    connect(m_statusCounts, &BoardStatusCounts::compShownCounted, this, [this](int n) { m_compFooterCount = n; });
    connect(m_gridLayouts, &BoardGridLayouts::liveColumnsMoved, m_clicks, [this] { m_clicks->liveColumnMoved(); });

    // A filter run inside a batch is followed by the batch's own recount and refresh.
    connect(this, &TFRM_ORD::filterApplied, this, [this] {
        if (!m_applier->isApplying())
            requestCountRefresh();
    });
    // A picker changes which orders count at all: the sums are counted again first.
    auto recount = [this] {
        m_statusCounts->proc_RecountStatusCalls();
        requestCountRefresh();
    };
    connect(this, &TFRM_ORD::branchSelectionChanged, this, recount);
    connect(this, &TFRM_ORD::codeSelectionChanged, this, recount);
    // The labels show the store-order counters while that tab is shown and the delivery ones otherwise.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { requestCountRefresh(); });

    // The store-order grid takes the panel's filter like the delivery grids.
    if (auto *store = qobject_cast<GridFilterProxy *>(CTV_TAKEOUT->model()))
        m_filters->boardFilter().attach(BoardGrid::Store, store);

    StoreOrderList &storeList = m_sameDay->store;
    storeList.playSound = [this](int index) {
        if (OrderEffects *e = m_applier->effects())
            e->playSound(index);
    };
    SameDayLoads &loads = m_sameDay->loads;
    loads.storeWritten = [this] { m_filters->proc_Filter(); };
    // The counters belong to the panel: a load working on the grids disables them with the filters, so
    // no legend colour is picked and no count is read while the rows change.
    loads.setPanelEnabled = [this](bool on) {
        m_filters->panelWidget()->setEnabled(on);
        m_statusCounts->setCountsEnabled(on);
        m_sameDayFilters->setPanelEnabled(on);
        m_filters->searchButton()->setEnabled(on);
    };

    // Row colours from the board's palette; the same-day grids share the legend of the delivery ones.
    TextRowModel *storeModel = storeList.model();
    storeModel->setRowLook([this, storeModel](int row) {
        return takeoutRowLook(storeModel->cell(row, QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD")).toString(),
                              storeModel->cell(row, QStringLiteral("CTV_TAKEOUT_CHARGE_HISTORY")).toString(),
                              storeModel->cell(row, QStringLiteral("CTV_TAKEOUT_PAY_TYPE_CD")).toString(),
                              m_statusCounts->rowPalette());
    });
    for (SameDayOrderModel *m : {&m_sameDay->live, &m_sameDay->comp}) {
        const QString prefix = m == &m_sameDay->live ? QStringLiteral("grdA3Col_") : QStringLiteral("grdEndCol_");
        m->setRowLook([this, m, prefix](int row) {
            return sameDayRowLook(m->cellValue(row, prefix + QStringLiteral("ORD_STATUS_CD")).toString(),
                                  m->cellValue(row, prefix + QStringLiteral("error")).toString(),
                                  m_statusCounts->rowPalette());
        });
    }
    // The model knows no selection: the view's delegate writes a selected cell in white.
    TextRowModel *hubModel = m_sameDay->hub.model();
    hubModel->setRowLook([hubModel](int row) {
        return hubRowLook(hubModel->cell(row, QStringLiteral("grdHUBCol_error")).toString(), false);
    });
    grdHUBView->setItemDelegate(new HubCellDelegate(grdHUBView));

    // The store-order grid's own column order (the model keeps the reply's); a saved layout overrides it.
    QHeaderView *storeHeader = CTV_TAKEOUT->horizontalHeader();
    const QStringList storeOrder = StoreOrderList::designOrder();
    for (int i = 0; i < storeOrder.size(); ++i) {
        const int logical = storeModel->columnOf(storeOrder.at(i));
        if (logical >= 0)
            storeHeader->moveSection(storeHeader->visualIndex(logical), i);
    }

    m_gridLayouts->registerGridLayout(CTV_TAKEOUT, QStringLiteral("CTV_TAKEOUT"));
    m_gridLayouts->registerGridLayout(grdA3View, QStringLiteral("grdA3View"));
    m_gridLayouts->registerGridLayout(grdEndView, QStringLiteral("grdEndView"));
    m_gridLayouts->registerGridLayout(grdHUBView, QStringLiteral("grdHUBView"));
}

void TFRM_ORD::wireFilterPanel()
{
    using namespace kv::orders;

    connect(m_filters, &BoardFilterPanel::searchCriteriaChanged, m_toolbar, &ToolbarCommands::showSearchCriteria);
    connect(m_filters, &BoardFilterPanel::filterApplied, this, &TFRM_ORD::filterApplied);
    // The rider counters follow the checked branches before anyone hears of the new selection.
    connect(m_filters, &BoardFilterPanel::branchSelectionChanged, this, [this] {
        proc_Chk_WkCnt();
        emit branchSelectionChanged();
    });
    connect(m_filters, &BoardFilterPanel::codeSelectionChanged, this, &TFRM_ORD::codeSelectionChanged);
    connect(m_filters, &BoardFilterPanel::pickerOpenChanged, this, [this](bool open) { FCB_SELECT_MNGBR = open; });
    connect(m_filters, &BoardFilterPanel::completedListsOutdated, this, [this] {
        bA1FinOrd = false;
        if (m_sameDay)
            m_sameDay->loads.bA3FinOrd = false;
    });
    connect(m_filters, &BoardFilterPanel::sameDaySearchRequested, this, [this](bool hub) {
        if (hub)
            m_sameDayFilters->proc_HUBFilter();
        else
            m_sameDayFilters->proc_A3Filter();
    });
    connect(m_filters, &BoardFilterPanel::deliverySearchRunning, m_toolbar,
            [this](bool running) { m_toolbar->setExcelEnabled(!running && boardRights().excelSave); });
}

void TFRM_ORD::requestCountRefresh()
{
    if (m_countRefreshPending)
        return;
    m_countRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_countRefreshPending = false;
        proc_A2Check();
        m_statusCounts->proc_Chk_Cnt();
    });
}

void TFRM_ORD::proc_A2Check()
{
    const QAbstractItemModel *shown = CTV_TAKEOUT->model();
    const int status = shownColumn(shown, QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"));
    if (status < 0) {
        proc_WriteLog(QStringLiteral("procA2Check no status column"));
        return;
    }
    m_statusCounts->setStoreOrderShownCount(kv::orders::procA2Check(shown, status));
}

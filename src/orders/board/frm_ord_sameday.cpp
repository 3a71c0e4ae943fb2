// The board's same-day, hub and store-order tabs: their grids over the same-day board's models, the
// poll's loads of those tabs and the completed same-day list loaded when its tab is first shown.

#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/grids/criteriafilter.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// keyColumn: the column naming a row's record, by which the grid keeps its selection across the polls.
QTableView *makeTextGrid(QWidget *tab, const char *name, QAbstractItemModel *model, const QList<kv::GridColumn> &cols,
                         const QString &keyColumn)
{
    // The board's filter can be attached to any of these grids by its component names.
    auto *filter = new kv::orders::GridFilterProxy(tab);
    filter->setObjectName(QLatin1String(name) + QStringLiteral("_filter"));
    filter->setSourceModel(model);
    auto *view = new QTableView(tab);
    view->setObjectName(QLatin1String(name));
    view->setModel(filter);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setWordWrap(false);
    kv::grid::keepSelection(view, keyColumn);
    for (int c = 0; c < cols.size(); ++c)
        view->setColumnHidden(c, !cols.at(c).shown || cols.at(c).system);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

QWidget *makeTab(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    pages->addTab(tab, caption);
    return tab;
}

} // namespace

void TFRM_ORD::createSameDayTabs()
{
    using namespace kv::orders;
    m_sameDay = new SameDayBoard(this);
    tbA2Ord = makeTab(cxPageControl1, "tbA2Ord", QStringLiteral("매장주문"));
    tbA3SameDay = makeTab(cxPageControl1, "tbA3SameDay", QStringLiteral("당일 배송 현황"));
    tbEndSameDay = makeTab(cxPageControl1, "tbEndSameDay", QStringLiteral("당일 완료 현황"));
    tbHUBSameDay = makeTab(cxPageControl1, "tbHUBSameDay", QStringLiteral("물류 배송 현황"));
    CTV_TAKEOUT = makeTextGrid(tbA2Ord, "CTV_TAKEOUT", m_sameDay->store.model(), m_sameDay->store.model()->columns(),
                               QStringLiteral("CTV_TAKEOUT_ORD_NO"));
    grdA3View =
        makeTextGrid(tbA3SameDay, "grdA3View", &m_sameDay->live,
                     SameDayOrderModel::columns(SameDayOrderModel::Grid::Live), QStringLiteral("grdA3Col_ORD_NO"));
    grdEndView = makeTextGrid(tbEndSameDay, "grdEndView", &m_sameDay->comp,
                              SameDayOrderModel::columns(SameDayOrderModel::Grid::Completed),
                              QStringLiteral("grdEndCol_ORD_NO"));
    grdHUBView = makeTextGrid(tbHUBSameDay, "grdHUBView", m_sameDay->hub.model(), m_sameDay->hub.model()->columns(),
                              QStringLiteral("grdHUBCol_Key"));

    SameDayApplier &applier = m_sameDay->applier;
    applier.setBoards(m_boards);
    // The poll waits while a batch is applied and resumes only when it was running.
    applier.pausePoll = [this] {
        m_sameDayPollWasActive = TMR_SEARCH->isActive();
        TMR_SEARCH->stop();
    };
    applier.resumePoll = [this] {
        if (m_sameDayPollWasActive)
            TMR_SEARCH->start();
    };
    m_sameDay->loads.noReply = [this] { m_poll.resetLoadTag(); };
    // A search box being edited holds the same-day batches with the delivery ones.
    m_applier->holdChanged = [this](bool held) { m_sameDay->applier.setHeld(held); };
    BalanceLoads &balances = m_sameDay->balances;
    connect(&balances, &BalanceLoads::cashLoaded, this,
            [this](bool) { gsSyncCashDate = m_sameDay->balances.cashStamp(); });
    connect(&balances, &BalanceLoads::statusLoaded, this,
            [this](bool) { gsSyncStDate = m_sameDay->balances.statusStamp(); });
}

bool TFRM_ORD::sameDayTabVisible(int tab) const
{
    using Tab = kv::orders::PollHooks::Tab;
    QWidget *w = nullptr;
    switch (Tab(tab)) {
    case Tab::A2Ord:
        w = tbA2Ord;
        break;
    case Tab::A3SameDay:
        w = tbA3SameDay;
        break;
    case Tab::HubSameDay:
        w = tbHUBSameDay;
        break;
    case Tab::OrdNow:
        return false;
    }
    const int i = cxPageControl1->indexOf(w);
    return i >= 0 && cxPageControl1->isTabVisible(i);
}

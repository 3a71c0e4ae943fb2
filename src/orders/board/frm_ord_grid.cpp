// The board's two delivery-order grids: their views over the order models, the filters between them,
// the columns shown, and the batch applier that writes the rows.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/inifile.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/orderlists.h"
#include "orders/grids/criteriafilter.h"
#include "orders/grids/gridlayouts.h"
#include "orders/grids/minutecells.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

using kv::orders::ColId;
using kv::orders::DeliveryOrderModel;

void TFRM_ORD::createGrids()
{
    m_liveModel = new DeliveryOrderModel(DeliveryOrderModel::Grid::Live, &m_counters, this);
    m_compModel = new DeliveryOrderModel(DeliveryOrderModel::Grid::Completed, &m_counters, this);
    m_liveFilter = new kv::orders::GridFilterProxy(this);
    m_liveFilter->setObjectName(QStringLiteral("CTV_MAIN_FILTER"));
    m_compFilter = new kv::orders::GridFilterProxy(this);
    m_compFilter->setObjectName(QStringLiteral("CTV_MAIN_COMP_FILTER"));

    CTV_MAIN = makeGrid("CTV_MAIN", m_liveModel, m_liveFilter);
    CTV_MAIN_COMP = makeGrid("CTV_MAIN_COMP", m_compModel, m_compFilter);
    // The live grid's minute cells show their unit: "0분;-0분" the ready time, ",0분;-,0분" the elapsed times.
    // The completed grid's hold finished texts.
    CTV_MAIN->setItemDelegateForColumn(m_liveModel->columnOf(ColId::READY_TIME),
                                       new kv::orders::MinuteCellDelegate(false, CTV_MAIN));
    for (const ColId id : {ColId::ADD_TIME, ColId::ADD_TIME_ALL})
        CTV_MAIN->setItemDelegateForColumn(m_liveModel->columnOf(id),
                                           new kv::orders::MinuteCellDelegate(true, CTV_MAIN));
    auto *nowLayout = new QVBoxLayout(tbOrdNow);
    nowLayout->setContentsMargins(0, 0, 0, 0);
    nowLayout->addWidget(CTV_MAIN);
    auto *compLayout = new QVBoxLayout(tbOrdComp);
    compLayout->setContentsMargins(0, 0, 0, 0);
    compLayout->addWidget(CTV_MAIN_COMP);

    m_applier = new kv::orders::DeliveryApplier(m_liveModel, m_compModel, this);
    m_applier->setObjectName(QStringLiteral("A1OrderThread"));
    m_applier->setEffects(&m_logEffects);
    // The poll waits while a batch is applied; it resumes only when it was running, so that an apply
    // while the connection is down does not start the poll of a closed connection.
    m_applier->pausePoll = [this] {
        m_pollWasActive = TMR_SEARCH->isActive();
        TMR_SEARCH->stop();
    };
    m_applier->resumePoll = [this] {
        if (m_pollWasActive)
            TMR_SEARCH->start();
    };
    m_applier->proc_Filter = [this] { m_filters->proc_Filter(); };
    applyColumnVisibility();
}

QTableView *TFRM_ORD::makeGrid(const char *name, DeliveryOrderModel *model, QSortFilterProxyModel *filter)
{
    filter->setSourceModel(model);
    auto *view = new QTableView(this);
    view->setObjectName(QLatin1String(name));
    view->setModel(filter);
    // Cells are never edited in place; the check column toggles through its check state.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting starts off: rows stay in the order the server sent them until the user sorts.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(25);
    view->horizontalHeader()->setMinimumHeight(30);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionsMovable(true);
    // A poll's rows come and go under the user's selection: the selection stays with its orders.
    kv::grid::keepSelection(view, QLatin1String(name) + QStringLiteral("_ORD_NO"));
    return view;
}

void TFRM_ORD::applyColumnVisibility()
{
    if (!CTV_MAIN)
        return;
    // The point-of-sale type is a call-centre column; every other user never sees it.
    const bool agent = kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1');
    // Once the layouts were read, the column choice and the layout's check column stay as they left them.
    const QSet<QString> chosenHidden = m_gridLayouts && m_gridLayouts->layoutLoaded() && go_IniFile
                                           ? kv::orders::hiddenColumnCaptions(*go_IniFile)
                                           : QSet<QString>();
    for (QTableView *view : {CTV_MAIN, CTV_MAIN_COMP}) {
        const auto grid = view == CTV_MAIN ? DeliveryOrderModel::Grid::Live : DeliveryOrderModel::Grid::Completed;
        const QList<kv::orders::ColumnDef> &cols = DeliveryOrderModel::columns(grid);
        for (int c = 0; c < cols.size(); ++c) {
            const kv::orders::ColumnDef &d = cols.at(c);
            bool hidden = d.system;
            if (d.id == ColId::CHK && m_checkColumnHidden)
                hidden = true;
            if (d.id == ColId::POS_TYPE_CD && !agent)
                hidden = true;
            if (d.id != ColId::CHK && chosenHidden.contains(d.caption))
                hidden = true;
            if (d.id == ColId::CHK && m_gridLayouts && m_gridLayouts->layoutLoaded() &&
                (view == CTV_MAIN_COMP || !m_gridLayouts->checkShownByLayout()))
                hidden = true;
            view->setColumnHidden(c, hidden);
        }
    }
}

int TFRM_ORD::liveColumn(const QString &name) const
{
    return m_liveModel->columnOf(name);
}

int TFRM_ORD::compColumn(const QString &name) const
{
    return m_compModel->columnOf(name);
}

TFRM_ORD::PrintableOrder TFRM_ORD::focusedPrintOrder() const
{
    PrintableOrder out;
    QWidget *tab = cxPageControl1 ? cxPageControl1->currentWidget() : nullptr;
    const bool completed = tab && tab == tbOrdComp;
    if (!tab || (tab != tbOrdNow && !completed)) {
        out.why = QStringLiteral("영수증은 실시간 현황과 완료 현황의 주문만 인쇄할 수 있습니다.");
        return out;
    }
    const QTableView *grid = completed ? CTV_MAIN_COMP : CTV_MAIN;
    const QModelIndex current = grid ? grid->currentIndex() : QModelIndex();
    const QString prefix = completed ? QStringLiteral("CTV_MAIN_COMP_") : QStringLiteral("CTV_MAIN_");
    auto cell = [&](const char *name) {
        const int col = completed ? compColumn(prefix + QLatin1String(name)) : liveColumn(prefix + QLatin1String(name));
        return col < 0 || !current.isValid() ? QString()
                                             : current.sibling(current.row(), col).data(Qt::EditRole).toString();
    };
    out.ordNo = cell("ORD_NO");
    out.address = cell("ADDR4");
    out.endCount = cell("END_CNT");
    out.storeName = cell("ORD_ST_NAME");
    if (out.ordNo.isEmpty())
        out.why = QStringLiteral("인쇄할 주문을 선택하세요.");
    return out;
}

void TFRM_ORD::setOrderEffects(kv::orders::OrderEffects *effects)
{
    m_orderEffects = effects;
    m_applier->setEffects(effects ? effects : &m_logEffects);
}

bool TFRM_ORD::orderEffectsInstalled() const
{
    return m_orderEffects && m_applier->effects() == m_orderEffects.get();
}

void TFRM_ORD::setDispatchBoards(kv::orders::DispatchBoards *boards)
{
    m_boards = boards;
    m_applier->setBoards(boards);
    if (m_sameDay)
        m_sameDay->applier.setBoards(boards);
}

void TFRM_ORD::SetWorkControlFirstReadyData()
{
    kv::orders::SetWorkControlFirstReadyData(m_boards, m_liveModel->orders());
}

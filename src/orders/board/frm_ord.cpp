#include "orders/board/frm_ord.h"

#include "orders/actions/boardordermenu.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/board/boardrights.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/delivery/deliveryapplier.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

TFRM_ORD *FRM_ORD = nullptr;

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));

    TMR_SEARCH = new QTimer(this);
    TMR_SEARCH->setObjectName(QStringLiteral("TMR_SEARCH"));
    TMR_SEARCH->setInterval(1000);
    connect(TMR_SEARCH, &QTimer::timeout, this, &TFRM_ORD::TMR_SEARCHTimer);

    TMR_PASS_TIME = new QTimer(this);
    TMR_PASS_TIME->setObjectName(QStringLiteral("TMR_PASS_TIME"));
    TMR_PASS_TIME->setInterval(1000);

    auto *toolRow = new QHBoxLayout;
    m_shareFilter = new kv::orders::BoardShareFilter(this, toolRow);

    m_toolbar = new kv::orders::ToolbarCommands(this, toolRow);
    m_groupButtons = new kv::orders::BoardGroupButtons(this, toolRow);
    m_noticeBanner = new kv::orders::BoardNoticeBanner(this, toolRow);

    pnlConnectView = new QWidget(this);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    auto *connectRow = new QHBoxLayout(pnlConnectView);
    connectRow->setContentsMargins(0, 0, 0, 0);
    auto makeLabel = [&](const char *name) {
        auto *l = new QLabel(pnlConnectView);
        l->setObjectName(QLatin1String(name));
        connectRow->addWidget(l);
        return l;
    };
    CIG_SERVER = makeLabel("CIG_SERVER");
    AWP_WS_STAT = makeLabel("AWP_WS_STAT");
    CIG_CID = makeLabel("CIG_CID");
    AWP_CID_STAT = makeLabel("AWP_CID_STAT");
    AWP_WS_STAT->setVisible(false);
    toolRow->addWidget(pnlConnectView);
    toolRow->addStretch();

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    tbOrdNow = new QWidget;
    tbOrdNow->setObjectName(QStringLiteral("tbOrdNow"));
    tbOrdComp = new QWidget;
    tbOrdComp->setObjectName(QStringLiteral("tbOrdComp"));
    cxPageControl1->addTab(tbOrdNow, QStringLiteral("실시간 현황"));
    cxPageControl1->addTab(tbOrdComp, QStringLiteral("  완료 현황  "));
    createGrids();
    createSameDayTabs();
    kv::orders::OrderMenuBoard menuBoard;
    menuBoard.window = this;
    menuBoard.grids = boardGrids();
    menuBoard.tabs = boardTabs();
    menuBoard.liveModel = m_liveModel;
    menuBoard.sameDay = m_sameDay;
    menuBoard.loads = [this] { return m_loads; };
    menuBoard.effects = [this] { return m_applier->effects(); };
    m_orderMenu = new kv::orders::BoardOrderMenu(menuBoard);
    m_sameDayMenu = new kv::orders::BoardSameDayMenu(this, boardGrids(), boardTabs(), *m_orderMenu, *m_sameDay);
    // The grids' right clicks open the menus through their click handlers.
    m_clicks = new kv::orders::BoardGridClicks(this, boardGrids(), m_liveModel);
    cxPageControl1->setCurrentWidget(tbOrdNow);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TFRM_ORD::cxPageControl1Change);
    connectTabClicks();

    auto *pickerRow = new QHBoxLayout;
    m_filters = new kv::orders::BoardFilterPanel(this, pickerRow);
    pickerRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolRow);
    layout->addLayout(pickerRow);
    layout->addWidget(cxPageControl1, 1);

    setupPollLoads();
    m_filters->createPanel();
    m_gridLayouts =
        new kv::orders::BoardGridLayouts(this, CTV_MAIN, CTV_MAIN_COMP, [this] { return m_checkColumnHidden; });
    m_statusCounts = new kv::orders::BoardStatusCounts(this);
    m_sameDayFilters = new kv::orders::SameDayFilterPanel(this);
    wireBoard();
    m_statusCounts->watchLegendLabels();
    m_toolbar->createCommands();
}

kv::orders::BoardGrids TFRM_ORD::boardGrids() const
{
    return {CTV_MAIN, CTV_MAIN_COMP, CTV_TAKEOUT, grdA3View, grdEndView, grdHUBView};
}

kv::orders::BoardTabs TFRM_ORD::boardTabs() const
{
    return {cxPageControl1, tbOrdNow, tbOrdComp, tbA2Ord, tbA3SameDay, tbEndSameDay, tbHUBSameDay};
}

void TFRM_ORD::TMR_SEARCHTimer()
{
    m_poll.tick();
}

void TFRM_ORD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyUserRights();
}

void TFRM_ORD::applyUserRights()
{
    const kv::orders::BoardRights r = kv::orders::boardRights();
    m_shareFilter->applyRights(r);
    m_toolbar->btnOrdExcelSave->setEnabled(r.excelSave);
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(tbOrdComp), r.completedTab);
    if (r.hideCheckColumn)
        m_checkColumnHidden = true;
    applyColumnVisibility();
}

/*
 * Assembles the order board: the constructor creates the timers, tabs and grids, then the sections
 * that work on them, and hands each section the pointers and callbacks it needs. The order of
 * these steps matters, because many of the pointers are copied at the moment they are handed over.
 * Values that change later, such as the completed-orders flag, go over as callbacks instead. Once
 * the board runs, the poll timer drives the ticker, and each show applies the session's rights
 * again.
 */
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
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/labels/hstrip.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

// Starts out null, and the constructor does not set it.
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

    // Has no parent yet; the addLayout call further down hands it to the window's layout, which
    // then owns it.
    auto *toolRow = new QHBoxLayout;
    m_shareFilter = new kv::orders::BoardShareFilter(this, toolRow);

    m_toolbar = new kv::orders::ToolbarCommands(this, toolRow);
    m_groupButtons = new kv::orders::BoardGroupButtons(this, toolRow);
    m_noticeBanner = new kv::orders::BoardNoticeBanner(this, toolRow);

    pnlConnectView = new QWidget(this);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    auto *connectRow = new QHBoxLayout(pnlConnectView);
    connectRow->setContentsMargins(0, 0, 0, 0);
    // Each call appends to the row, so the order of the calls is the order on screen: server
    // picture and state, then caller-ID picture and state.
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
    // The pages are made without a parent; addTab gives them to the tab widget, which then owns
    // them.
    tbOrdNow = new QWidget;
    tbOrdNow->setObjectName(QStringLiteral("tbOrdNow"));
    tbOrdComp = new QWidget;
    tbOrdComp->setObjectName(QStringLiteral("tbOrdComp"));
    cxPageControl1->addTab(tbOrdNow, QStringLiteral("실시간 현황"));
    cxPageControl1->addTab(tbOrdComp, QStringLiteral("  완료 현황  "));
    createGrids();
    createSameDayTabs();
    // Filled only after createGrids() and createSameDayTabs(): boardGrids() and boardTabs() return
    // the pointers as they are at the call, so an earlier call would hand over null grids and tabs
    // that stay null in the section.
    kv::orders::OrderMenuBoard menuBoard;
    menuBoard.window = this;
    menuBoard.grids = boardGrids();
    menuBoard.tabs = boardTabs();
    menuBoard.liveModel = m_liveModel;
    menuBoard.sameDay = m_sameDay;
    // Looked up at each call and not copied, so the menu also sees loads and an applier that are
    // set after this line. The effects callback uses m_applier without a null check, so the
    // applier must exist before the menu first calls it.
    menuBoard.loads = [this] { return m_loads; };
    menuBoard.effects = [this] { return m_applier->effects(); };
    m_orderMenu = new kv::orders::BoardOrderMenu(menuBoard);
    // Takes the order menu and the same-day board by dereferencing them, so both must have been
    // made before.
    m_sameDayMenu = new kv::orders::BoardSameDayMenu(this, boardGrids(), boardTabs(), *m_orderMenu, *m_sameDay);
    // The grids' right clicks open the menus through their click handlers.
    m_clicks = new kv::orders::BoardGridClicks(this, boardGrids(), m_liveModel);
    // Selected before the signal is connected, so choosing the first tab here does not run
    // cxPageControl1Change() on a half-built board.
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
    kv::orders::FilterPanelBoard filterBoard;
    filterBoard.tabs = boardTabs();
    filterBoard.shareFilter = m_shareFilter;
    filterBoard.liveFilter = m_liveFilter;
    filterBoard.compFilter = m_compFilter;
    filterBoard.applier = m_applier;
    m_filters->createPanel(filterBoard);
    // Index 1 puts the filter strip between the tool row (0) and the picker row, which moves to 2.
    // The same-day strip is later inserted right after this one, which pushes the picker row down
    // once more.
    layout->insertWidget(1, kv::horizontalStrip(m_filters->panelWidget()));
    wireFilterPanel();
    // The flag is read through a callback because applyUserRights() can still set it after the
    // layouts are made.
    m_gridLayouts =
        new kv::orders::BoardGridLayouts(this, CTV_MAIN, CTV_MAIN_COMP, [this] { return m_checkColumnHidden; });
    kv::orders::StatusCountsBoard countsBoard;
    countsBoard.window = this;
    countsBoard.grids = boardGrids();
    countsBoard.tabs = boardTabs();
    countsBoard.liveModel = m_liveModel;
    countsBoard.compModel = m_compModel;
    countsBoard.liveFilter = m_liveFilter;
    countsBoard.compFilter = m_compFilter;
    countsBoard.applier = m_applier;
    // Points at the window's own member, so the section and the counters() accessor share one set
    // of numbers.
    countsBoard.counters = &m_counters;
    countsBoard.passTimer = TMR_PASS_TIME;
    countsBoard.completedLoaded = [this] { return bA1FinOrd; };
    m_statusCounts = new kv::orders::BoardStatusCounts(countsBoard);
    kv::orders::SameDayPanelBoard sameDayPanelBoard;
    sameDayPanelBoard.window = this;
    sameDayPanelBoard.grids = boardGrids();
    sameDayPanelBoard.tabs = boardTabs();
    sameDayPanelBoard.sameDay = m_sameDay;
    sameDayPanelBoard.applier = m_applier;
    sameDayPanelBoard.checkedBranchCodes = [this](int first) { return m_filters->checkedBranchCodes(first); };
    m_sameDayFilters = new kv::orders::SameDayFilterPanel(sameDayPanelBoard);
    // The same-day panel goes under the delivery filters; the search button serves every tab, so it
    // stands with the Excel button, outside the delivery filters.
    layout->insertWidget(layout->indexOf(kv::stripOf(m_filters->panelWidget())) + 1,
                         kv::horizontalStrip(m_sameDayFilters->panelWidget()));
    m_toolbar->placeBeforeExcel(m_filters->searchButton());
    // By now all the section pointers of the class are set. Moved above the creation of a section,
    // the wiring could meet a null pointer.
    wireBoard();
    m_statusCounts->watchLegendLabels();
    kv::orders::ToolbarCommandsBoard toolbarBoard;
    toolbarBoard.grids = boardGrids();
    toolbarBoard.tabs = boardTabs();
    toolbarBoard.pollTimer = TMR_SEARCH;
    toolbarBoard.callerIdPicture = CIG_CID;
    toolbarBoard.callerIdLamp = AWP_CID_STAT;
    toolbarBoard.liveColumn = [this](const QString &name) { return liveColumn(name); };
    toolbarBoard.compColumn = [this](const QString &name) { return compColumn(name); };
    // Copied directly, unlike in the order menu, so this block has to stay below setupPollLoads().
    toolbarBoard.loads = m_loads;
    toolbarBoard.sameDay = m_sameDay;
    toolbarBoard.sameDayPanel = m_sameDayFilters->panelWidget();
    toolbarBoard.searchButton = m_filters->searchButton();
    toolbarBoard.completedLoaded = [this] { return bA1FinOrd; };
    toolbarBoard.loadCompleted = [this] { kv::callService(procLoadA1OrderFinish, "board.loadCompletedOrders"); };
    toolbarBoard.clearSearchBoxes = [this] { m_filters->clearSearchBoxes(); };
    // The live stamp and the completed-orders flag exist twice, in the window and in the loads.
    // Both copies are reset together; clearing just one would leave the tab switch and the loads
    // with different ideas of what is already loaded.
    toolbarBoard.forgetBoardStamps = [this] {
        gsSyncDate.clear();
        m_loads->gsSyncDate.clear();
        m_sameDay->store.forgetSyncStamp();
        gsSyncCashDate.clear();
        bA1FinOrd = false;
        m_loads->bA1FinOrd = false;
        m_clicks->forgetSelectedOrders();
    };
    m_toolbar->createCommands(toolbarBoard);
}

kv::orders::BoardGrids TFRM_ORD::boardGrids() const
{
    // Filled by position, and the members are all table views, so the compiler would not notice
    // two swapped entries. Keep the order in step with BoardGrids.
    return {CTV_MAIN, CTV_MAIN_COMP, CTV_TAKEOUT, grdA3View, grdEndView, grdHUBView};
}

kv::orders::BoardTabs TFRM_ORD::boardTabs() const
{
    // Also by position: the pages are all plain widgets, and a swapped pair would still compile.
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
    m_toolbar->setExcelEnabled(r.excelSave);
    // The index is looked up from the page, so the right tab is hidden even if tabs are added
    // before it.
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(tbOrdComp), r.completedTab);
    // Only ever switches the flag on: after a user with type "2", a login with another type leaves
    // the column hidden for the life of this window.
    if (r.hideCheckColumn)
        m_checkColumnHidden = true;
    // Runs after the flag is updated, so that a change made by this call already counts.
    applyColumnVisibility();
}

#pragma once
// The live order board, a work screen docked in the main window's board panel: the one-second poll timer
// with its gate and connection upkeep, the connection pictures, and the order tabs with the live and
// completed delivery-order grids, whose rows the board's batch applier keeps, and the same-day, hub and
// store-order grids. Each section (filter panels, menus, toolbar, counters, grid clicks and layouts,
// banner) is a class of its own that owns its controls and handlers; it is handed the grids, tabs, models
// and callbacks it reads when it is made and tells through its signals what others act on. The window
// makes the sections, places their panels and wires them to each other (frm_ord_wiring.cpp); the
// accessors below reach them. Rows, counters and batches live in window-free classes.

#include "foundation/system/services.h"
#include "orders/board/boardcounters.h"
#include "orders/board/polltick.h"
#include "orders/board/sections/boardgrids.h"
#include "orders/delivery/ordereffects.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderservices.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <functional>

class QSortFilterProxyModel;
class QTableView;

namespace kv::orders {
class BoardFilterPanel;
class BoardGridClicks;
class BoardGridLayouts;
class BoardGroupButtons;
class BoardNoticeBanner;
class BoardOrderMenu;
class BoardPollHooks;
class BoardSameDayMenu;
class BoardShareFilter;
class BoardStatusCounts;
class DeliveryApplier;
class DeliveryLoads;
class SameDayBoard; // same-day, hub and store-order tabs
class SameDayFilterPanel;
class ToolbarCommands;
} // namespace kv::orders

class TFRM_ORD : public QWidget
{
    Q_OBJECT

public:
    explicit TFRM_ORD(QWidget *parent = nullptr);
    ~TFRM_ORD() override;

    // ---- Sections; each owns its controls and their handlers ----
    // The own/shared group buttons, the filter panel with the branch pickers, the same-day filter panel,
    // and the status counters with the footers and the row colours.
    kv::orders::BoardShareFilter *shareFilter() const { return m_shareFilter; }
    kv::orders::BoardFilterPanel *filters() const { return m_filters; }
    kv::orders::SameDayFilterPanel *sameDayFilters() const { return m_sameDayFilters; }
    kv::orders::BoardStatusCounts *statusCounts() const { return m_statusCounts; }
    // The order menu PPM_LIST, the same-day menu, the grids' mouse and key handlers and column layouts.
    kv::orders::BoardOrderMenu *orderMenu() const { return m_orderMenu; }
    kv::orders::BoardSameDayMenu *sameDayMenu() const { return m_sameDayMenu; }
    kv::orders::BoardGridClicks *clicks() const { return m_clicks; }
    kv::orders::BoardGridLayouts *gridLayouts() const { return m_gridLayouts; }
    // The tool row: Excel, reset search and label print; group settings and devices; notices and banner.
    kv::orders::ToolbarCommands *toolbar() const { return m_toolbar; }
    kv::orders::BoardGroupButtons *groupButtons() const { return m_groupButtons; }
    kv::orders::BoardNoticeBanner *noticeBanner() const { return m_noticeBanner; }
    // The grids and the tabs as the sections take them.
    kv::orders::BoardGrids boardGrids() const;
    kv::orders::BoardTabs boardTabs() const;

    // ---- Poll and connection ----
    QTimer *TMR_SEARCH = nullptr;    // the poll timer, 1000 ms
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time timer
    QLabel *AWP_WS_STAT = nullptr;   // visible while the server connection is up
    QLabel *AWP_CID_STAT = nullptr;  // caller-ID activity indicator
    QLabel *CIG_SERVER = nullptr;    // server picture
    QLabel *CIG_CID = nullptr;       // caller-ID picture
    QWidget *pnlConnectView = nullptr;
    // Sync stamps of the money balance and the store states; empty: the next poll loads them in full.
    QString gsSyncCashDate;
    QString gsSyncStDate;
    // Ticks counted while the connection is down; every fifth reconnects.
    int searchTag() const { return m_poll.searchTag(); }
    // The poll's logic; its hooks are installed by the window that owns the message and group loads.
    kv::orders::PollTicker &pollTicker() { return m_poll; }
    // The delivery-order loads the poll runs for the live tab; batches go to the attached applier.
    kv::orders::DeliveryLoads *deliveryLoads() const { return m_loads; }
    void attachDeliveryApplier(kv::orders::DeliveryApplier *applier);
    // The rider list, store status, balance, message and group loads of other windows; not owned.
    void setOuterPollHooks(kv::orders::PollHooks *hooks);
    // A branch picker is dropped down: the order loads wait.
    bool FCB_SELECT_MNGBR = false;

    // Sets the buttons, the completed tab and the check column from the session's rights. Runs whenever
    // the board is shown; call it after a login while the board is already on screen.
    void applyUserRights();
    // Whether the check column CTV_MAIN_CHK is to stay hidden (work-control type "2").
    bool checkColumnHidden() const { return m_checkColumnHidden; }

    // ---- Tabs and the delivery-order grids with their applier ----
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *tbOrdNow = nullptr;
    QWidget *tbOrdComp = nullptr;
    QTableView *CTV_MAIN = nullptr;      // live delivery orders, on tbOrdNow
    QTableView *CTV_MAIN_COMP = nullptr; // completed and cancelled delivery orders, on tbOrdComp
    kv::orders::DeliveryOrderModel *liveModel() const { return m_liveModel; }
    kv::orders::DeliveryOrderModel *compModel() const { return m_compModel; }
    // The grids show their models through these filters (the board's filters are set on them).
    QSortFilterProxyModel *liveFilter() const { return m_liveFilter; }
    QSortFilterProxyModel *compFilter() const { return m_compFilter; }
    // The batch applier: loads enqueue whole batches; it applies them on the GUI thread.
    kv::orders::DeliveryApplier *deliveryApplier() const { return m_applier; }
    const kv::orders::BoardCounters &counters() const { return m_counters; }
    // Sounds and receipts of applied batches; null restores the default, which only logs.
    void setOrderEffects(kv::orders::OrderEffects *effects);
    // Effects other than the logging default are installed.
    bool orderEffectsInstalled() const;
    // The open dispatch boards the applier keeps in step (null: none).
    void setDispatchBoards(kv::orders::DispatchBoards *boards);
    kv::orders::DispatchBoards *dispatchBoards() const { return m_boards; }
    // The grid column of a component name ("CTV_MAIN_ORD_NO", "CTV_MAIN_COMP_ORD_NO"), -1 when none.
    int liveColumn(const QString &name) const;
    int compColumn(const QString &name) const;
    // The order "인쇄" prints: the focused row of the delivery grid of the tab in front ("실시간 현황" or
    // "완료 현황"). Without one, `why` tells the user why nothing prints.
    struct PrintableOrder
    {
        QString ordNo, address, endCount, storeName;
        QString why;
    };
    PrintableOrder focusedPrintOrder() const;
    // The user's font size (USER_SET.FONT_SIZE) and its row heights on the delivery grids.
    void applyGridFontSize();
    // Stamp of the live delivery-order load (empty until it answers) and whether the completed orders
    // were loaded; both belong to the loads, the tab switch reads them.
    QString gsSyncDate;
    bool bA1FinOrd = false;
    // Loads the completed delivery orders; installed with the loads (unset: reported missing).
    kv::Hook<void()> procLoadA1OrderFinish{"board.loadCompletedOrders"};
    // Tab switch of cxPageControl1 (also run for the tab shown at a show).
    void cxPageControl1Change(int index);
    // A click on the completed tab (its tab on the page control's tab bar): loads the completed orders,
    // whatever the state of the loads.
    void tbOrdCompClick();
    // Hands the open dispatch board the full set of waiting orders.
    void SetWorkControlFirstReadyData();
    // Recounts the rider counters over the checked branches.
    void proc_Chk_WkCnt();
    // Number of completed rows that pass the completed grid's filter (the completed tab's count).
    int compFooterCount() const { return m_compFooterCount; }

    // ---- Same-day, hub and store-order tabs ----
    QWidget *tbA2Ord = nullptr;      // "매장주문", grid CTV_TAKEOUT
    QWidget *tbA3SameDay = nullptr;  // "당일 배송 현황", grid grdA3View
    QWidget *tbEndSameDay = nullptr; // "당일 완료 현황", grid grdEndView
    QWidget *tbHUBSameDay = nullptr; // "물류 배송 현황", grid grdHUBView
    QTableView *CTV_TAKEOUT = nullptr;
    QTableView *grdA3View = nullptr;
    QTableView *grdEndView = nullptr;
    QTableView *grdHUBView = nullptr;
    // Models, applier, lists and loads behind those tabs.
    kv::orders::SameDayBoard *sameDayBoard() const { return m_sameDay; }
    // Whether the poll's tab (a kv::orders::PollHooks::Tab other than OrdNow) is shown.
    bool sameDayTabVisible(int tab) const;

    // ---- Ties between the sections ----
    // Counts the rows the store-order grid shows into the counters' store-order count (after the store list or
    // a filter changed).
    void proc_A2Check();
    // Asks for one count refresh after the current event; several asks in a row make one refresh, so a
    // picker change that filters and recounts plays the unanswered-order sound at most once.
    void requestCountRefresh();
    // The captions the code columns show (status captions in the store, same-day and hub grids, order
    // paths in the store grid); the filters and counters keep reading the codes. Unset: codes shown.
    void setCodeCaptions(std::function<QString(const QString &)> status, std::function<QString(const QString &)> path);
    // The captions of the two code columns, as installed.
    kv::Hook<QString(const QString &)> statusCaption{"board.statusCaption"}, pathCaption{"board.pathCaption"};
    // The code columns of every grid of the board by component name ("CTV_MAIN_DRVY_TYPE_CD",
    // "grdA3Col_DVRY_TYPE_CD", ...): each shows the caption its lookup gives (the code when empty). Names
    // of no grid of the board are left alone.
    void setCodeColumns(const QHash<QString, std::function<QString(const QString &)>> &columns);
    // The captions of the live grid's user columns, in the order the grid shows them (the settings
    // window's column list).
    QStringList orderColumnCaptions() const;

signals:
    // After every filter run (the counters follow it) and after a picker changed the selection (the status
    // and store-order recounts and the dispatch boards follow it).
    void filterApplied();
    void branchSelectionChanged();
    void codeSelectionChanged();

public slots:
    // One tick of the poll (the timer calls it every second; tests call it directly).
    void TMR_SEARCHTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createGrids();
    QTableView *makeGrid(const char *name, kv::orders::DeliveryOrderModel *model, QSortFilterProxyModel *filter);
    void applyColumnVisibility();
    void setupPollLoads();
    void createSameDayTabs();
    void wireBoard();
    void wireFilterPanel();
    // The page control's tab clicks; set while the tab switch that follows a click on the completed tab is
    // still to come, so that the switch does not ask for the same load again.
    void connectTabClicks();
    bool m_compAskedByClick = false;

    kv::orders::BoardShareFilter *m_shareFilter = nullptr;
    kv::orders::BoardFilterPanel *m_filters = nullptr;
    kv::orders::SameDayFilterPanel *m_sameDayFilters = nullptr;
    kv::orders::BoardStatusCounts *m_statusCounts = nullptr;
    kv::orders::BoardOrderMenu *m_orderMenu = nullptr;
    kv::orders::BoardSameDayMenu *m_sameDayMenu = nullptr;
    kv::orders::BoardGridClicks *m_clicks = nullptr;
    kv::orders::BoardGridLayouts *m_gridLayouts = nullptr;
    kv::orders::ToolbarCommands *m_toolbar = nullptr;
    kv::orders::BoardGroupButtons *m_groupButtons = nullptr;
    kv::orders::BoardNoticeBanner *m_noticeBanner = nullptr;

    kv::orders::SameDayBoard *m_sameDay = nullptr;
    bool m_sameDayPollWasActive = false;
    kv::orders::PollTicker m_poll;
    kv::orders::DeliveryLoads *m_loads = nullptr;
    kv::orders::BoardPollHooks *m_pollHooks = nullptr; // owned; deleted in frm_ord_poll.cpp
    bool m_checkColumnHidden = false;
    kv::orders::BoardCounters m_counters;
    kv::orders::DeliveryOrderModel *m_liveModel = nullptr;
    kv::orders::DeliveryOrderModel *m_compModel = nullptr;
    QSortFilterProxyModel *m_liveFilter = nullptr;
    QSortFilterProxyModel *m_compFilter = nullptr;
    kv::orders::DeliveryApplier *m_applier = nullptr;
    kv::orders::LoggingOrderEffects m_logEffects;
    kv::ServiceRef<kv::orders::DispatchBoards> m_boards{"board.dispatchBoards"};
    // The effects the program installs (the applier falls back on logging ones while they are missing).
    kv::ServiceRef<kv::orders::OrderEffects> m_orderEffects{"board.orderEffects"};
    bool m_pollWasActive = false;
    int m_compFooterCount = 0;
    bool m_countRefreshPending = false;
};

extern TFRM_ORD *FRM_ORD;

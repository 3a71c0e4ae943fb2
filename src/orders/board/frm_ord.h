#pragma once
// The live order board, a work screen docked in the main window's board panel: the one-second poll timer
// with its gate and connection upkeep, the connection pictures, the group-filter buttons, the Excel
// button, and the order tabs with the live and completed delivery-order grids, whose rows the board's
// batch applier keeps. The window only binds: rows, counters and batches live in window-free classes.

#include "devices/labelprinter.h"
#include "foundation/records/keptrows.h"
#include "foundation/system/services.h"
#include "orders/actions/orderactions.h"  // copy, bundle and message actions of the order menu
#include "orders/actions/statusactions.h" // order popup menu rules and status changes
#include "orders/alarm/alarmorder.h"
#include "orders/board/boardcounters.h" // counters, footers, elapsed times and colours
#include "orders/board/boardfilter.h"
#include "orders/board/boardfooter.h" // counters, footers, elapsed times and colours
#include "orders/board/boardtoolbar.h"
#include "orders/board/noticeticker.h" // notice ticker and banner
#include "orders/board/polltick.h"
#include "orders/delivery/ordereffects.h"
#include "orders/delivery/ordermodel.h"
#include "orders/grids/gridclicks.h"
#include "orders/sameday/samedayfilter.h"
#include "orders/sameday/samedaymenu.h" // the same-day menu
#include "widgets/checkcombobox.h"

#include <memory>

namespace kv::orders {
class DeliveryApplier;
class DeliveryLoads;
class BoardPollHooks;
class SameDayBoard; // same-day, hub and store-order tabs
} // namespace kv::orders

#include <QComboBox>
#include <QDateTime> // notice ticker and banner
#include <QGroupBox> // notice ticker and banner
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QSlider;
class QSortFilterProxyModel;
class QTableView;

namespace kv::orders {
class DeliveryApplier;
}

class TFRM_ORD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD(QWidget *parent = nullptr);
    ~TFRM_ORD() override;

    QTimer *TMR_SEARCH = nullptr;    // the poll timer, 1000 ms
    QTimer *TMR_PASS_TIME = nullptr; // elapsed-time timer
    QLabel *AWP_WS_STAT = nullptr;   // visible while the server connection is up
    QLabel *AWP_CID_STAT = nullptr;  // caller-ID activity indicator
    QLabel *CIG_SERVER = nullptr;    // server picture
    QLabel *CIG_CID = nullptr;       // caller-ID picture
    QWidget *pnlConnectView = nullptr;

    // Group filters: own group and shared group in the share filter; the others hidden.
    QWidget *pnlShareFilter = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    QPushButton *btnOrdExcelSave = nullptr;
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *tbOrdNow = nullptr;
    QWidget *tbOrdComp = nullptr;
    // Branch, branch-code, delivery-type and branch-master-store check pickers, filled by the loader
    // (items checkable; the property "Tag" is 1 while they are refilled and their change handlers wait).
    kv::CheckComboBox *cccbBrName = nullptr;
    kv::CheckComboBox *cccbBrCode = nullptr;
    kv::CheckComboBox *cccbDvryTypeCD = nullptr;
    kv::CheckComboBox *cccbBrstCode = nullptr;
    // Sync stamps of the money balance and the store states; empty: the next poll loads them in full.
    QString gsSyncCashDate;
    QString gsSyncStDate;

    // Ticks counted while the connection is down; every fifth reconnects.
    int searchTag() const { return m_poll.searchTag(); }
    // The poll's logic; its hooks are installed by the window that owns the message and group loads.
    kv::orders::PollTicker &pollTicker() { return m_poll; }

    // Sets the buttons, the completed tab and the check column from the session's rights. Runs whenever
    // the board is shown; call it after a login while the board is already on screen.
    void applyUserRights();
    // Whether the check column CTV_MAIN_CHK is to stay hidden (work-control type "2").
    bool checkColumnHidden() const { return m_checkColumnHidden; }

    // --- The delivery-order grids and their applier (frm_ord_grid.cpp, frm_ord_tabs.cpp) ---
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
    // Re-applies the grids' filters (the applier calls it after every live batch).
    void proc_Filter();
    // Hands the open dispatch board the full set of waiting orders.
    void SetWorkControlFirstReadyData();
    // Recounts the rider counters over the checked branches.
    void proc_Chk_WkCnt();
    // Number of completed rows that pass the completed grid's filter (the completed tab's count).
    int compFooterCount() const { return m_compFooterCount; }
    // ---- Poll loads (frm_ord_poll.cpp) ----
    // The delivery-order loads the poll runs for the live tab; batches go to the attached applier.
    kv::orders::DeliveryLoads *deliveryLoads() const { return m_loads; }
    void attachDeliveryApplier(kv::orders::DeliveryApplier *applier);
    // The rider list, store status, balance, message and group loads of other windows; not owned.
    void setOuterPollHooks(kv::orders::PollHooks *hooks);
    // A branch picker is dropped down: the order loads wait.
    bool FCB_SELECT_MNGBR = false;
    // ---- end of poll loads ----
    // ---- Same-day, hub and store-order tabs (frm_ord_sameday.cpp) ----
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
    // ---- end of same-day tabs ----

    // ---- Same-day filter panel (frm_ord_sdfilter.cpp), shown on the same-day and hub tabs ----
    QWidget *pnlSameDayFiltr = nullptr;
    QPushButton *btnA3OneDay = nullptr, *btnA3TB = nullptr; // order types, both down at the start
    QPushButton *btnSameDayTotal = nullptr, *btnSameDayAll = nullptr;
    QLabel *edSameDayTotal = nullptr; // double-click: the next same-day load fetches the whole list
    QLineEdit *edSameDayOrder = nullptr, *edSameDayStore = nullptr, *edSameDayWorker = nullptr,
              *edSameDayCust = nullptr;
    QCheckBox *chkSameDayIn = nullptr, *chkSameDayOut = nullptr;
    // The twelve group buttons (Tag = group) and their counters, total first.
    const QList<QPushButton *> &sameDayGroupButtons() const { return m_sameDayGroupButtons; }
    const QList<QLabel *> &sameDayCounters() const { return m_sameDayCounters; }
    kv::orders::SameDayFilterInputs sameDayFilterInputs() const;
    kv::orders::HubFilterInputs hubFilterInputs() const;
    kv::orders::SameDayFilter &sameDayFilter() { return m_sameDayFilter; }
    void proc_A3Filter();
    void proc_HUBFilter();
    void proc_SameDayCountView();
    void btnSameDayTotalClick();
    void btnSameDayRegClick();
    void chkSameDayInClick();
    void edSameDayTotalDblClick();
    // The Excel button: the grid of the tab in front (on the delivery tabs the live grid, then the
    // completed grid), each into the file the user chooses (frm_ord_toolbar.cpp).
    void btnOrdExcelSaveClick();
    // Asks for the export's file name, proposing one ("" when the user cancels); unset: a save dialog.
    std::function<QString(QWidget *parent, const QString &proposed)> chooseExcelFile;

private:
    void createSameDayFilterPanel();
    void runSameDayFilters(bool withHub);
    bool sameDayPanelEvent(QObject *watched, QEvent *event);
    void sameDayTabChange(QWidget *tab);
    kv::orders::SameDayFilter m_sameDayFilter;
    QList<QPushButton *> m_sameDayGroupButtons;
    QList<QLabel *> m_sameDayCounters;

public:
    // ---- end of same-day filter panel ----

    // ---- Filter panel, pickers and grid layouts (frm_ord_filters.cpp, frm_ord_pickers.cpp,
    // frm_ord_layouts.cpp) ----
    QWidget *pnlFilter = nullptr;
    QPushButton *CBT_ST_ALL = nullptr, *CBT_ST_ACC = nullptr, *CBT_ST_READY = nullptr, *CBT_ST_BAECHA = nullptr,
                *CBT_ST_PICKUP = nullptr, *CBT_ST_END = nullptr, *CBT_ST_CANCEL = nullptr, *CBT_ST_WAIT = nullptr,
                *CBT_ST_QUE = nullptr;
    QPushButton *CBT_PAY_ALL = nullptr, *CBT_PAY_CASH = nullptr, *CBT_PAY_CARD = nullptr, *CBT_PAY_PRE = nullptr;
    QPushButton *CBT_DVRY_DIST = nullptr, *CBT_SEARCH = nullptr;
    QPushButton *btnSelectGrp = nullptr, *btnSelectBaeCha = nullptr, *btnMyReadyCall = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *lbDvryDistance = nullptr;
    QLabel *lbWkControlInfo = nullptr; // the Ctrl + click hint of the order-driven dispatch board
    QLineEdit *CTE_CU_ADDR = nullptr, *CTE_WK_NAME = nullptr, *CTE_CU_NAME = nullptr, *CTE_CU_TEL = nullptr,
              *CTE_ORD_NO = nullptr;
    // Agents' order-path and POS-type pickers (item 0 "전체", the code as each item's tag).
    kv::CheckComboBox *cccbPathCd = nullptr;
    kv::CheckComboBox *cccbPosTypeCd = nullptr;
    double gd_DvryDistance = 10; // km; 9999 is unlimited
    int FOrdBrComboItemIndex = -1, FPosComboItemIndex = -1;

    // The panel's inputs as the filter reads them, and the filter over the grids. Other grids of the board
    // attach their filter model to it.
    kv::orders::BoardFilterInputs filterInputs() const;
    kv::orders::BoardFilter &boardFilter() { return m_boardFilter; }
    void cxTrackBar1PropertiesChange(int position);
    // Sets the distance slider from the settings file (ORD/DISPOS, default 9) and applies it.
    void restoreFilterSettings();
    void CBT_SEARCHClick();
    // Picker handlers; a click is remembered by the click handler and judged by the change handler.
    void cccbBrNamePropertiesClickCheck(int itemIndex);
    void cccbPosTypeCdPropertiesClickCheck(int itemIndex);
    void cccbBrNamePropertiesChange();
    void cccbPathCdPropertiesChange();
    void cccbPosTypeCdPropertiesChange();
    void cccbBrNamePropertiesPopup();
    void cccbBrNamePropertiesCloseUp();
    void cccbPathCdPropertiesCloseUp();
    void cccbPosTypeCdPropertiesCloseUp();
    // A dispatch board's branch picker closed: its check states (from item 0) become the board's.
    void applyBranchChecks(const QList<bool> &checked);
    // Grid layouts in the settings file.
    void proc_Load_Grid();
    void proc_Save_Grid();
    void proc_Save_Grid_Comp();
    // Another grid of the board (store orders "CTV_TAKEOUT", same-day "grdA3View" / "grdEndView", hub
    // "grdHUBView") keeps its column order and widths in the section: read with the others, written
    // after each of the user's moves or resizes.
    void registerGridLayout(QTableView *view, const QString &section);
    void saveGridLayoutOf(QTableView *view);
    // The user's font size (USER_SET.FONT_SIZE) and its row heights on the delivery grids.
    void applyGridFontSize();

signals:
    // After every filter run (the counters follow it) and after a picker changed the selection (the status
    // and store-order recounts and the dispatch boards follow it).
    void filterApplied();
    void branchSelectionChanged();
    void codeSelectionChanged();

private:
    void createFilterPanel();
    void connectPickers();
    void connectLayoutSaves();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool headerEvent(QObject *watched, QEvent *event); // a grid header's mouse events (layout saves)
    void watchHeader(QTableView *view);
    QList<QPair<QPointer<QTableView>, QString>> m_extraLayouts;
    void searchEditEnter(QLineEdit *edit);
    void searchEditExit(QLineEdit *edit);
    void pickerCloseUp(kv::CheckComboBox *picker, QStringList &selection, const QString &section);
    kv::orders::BoardFilter m_boardFilter;
    bool m_layoutLoading = false;
    bool m_layoutLoaded = false;       // the layouts were read: the show handler keeps their visibility
    bool m_checkShownByLayout = false; // CTV_MAIN_CHK as the layout left it
    // ---- end of filter panel, pickers and grid layouts ----

    // ---- group settings button (frm_ord_dvryset.cpp) ----
public:
    // "배송그룹설정": hidden until the start-up's rights show it; its click runs the hook (the window that
    // owns the group settings installs it; unset: reported missing).
    QPushButton *btnDvryGrpSet = nullptr;
    kv::Hook<void()> btnDvryGrpSetClickHook{"board.groupSettings"};
    // "인증단말기": the registered-PC administration, a window of the main window's subsystem.
    QPushButton *btnRegDevice = nullptr;
    kv::Hook<void()> btnRegDeviceClickHook{"board.openRegDeviceAdmin"};
    // "묶음배송" (btnA3Group) opens the bundle-delivery grouping window.
    QPushButton *btnA3Group = nullptr;
    kv::Hook<void()> btnA3GroupClickHook{"board.openGroupingWindow"};
    // ---- end of the group settings block ----

public slots:
    // One tick of the poll (the timer calls it every second; tests call it directly).
    void TMR_SEARCHTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createGroupSettingsButton(QBoxLayout *row); // frm_ord_dvryset.cpp
    void createGrids();
    QTableView *makeGrid(const char *name, kv::orders::DeliveryOrderModel *model, QSortFilterProxyModel *filter);
    void applyColumnVisibility();

    void setupPollLoads();
    // The page control's tab clicks (frm_ord_tabs.cpp); set while the tab switch that follows a click on the
    // completed tab is still to come, so that the switch does not ask for the same load again.
    void connectTabClicks();
    bool m_compAskedByClick = false;
    // Same-day, hub and store-order tabs.
    void createSameDayTabs();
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

    // ---- Status counters, payment summary, footers, elapsed times and row colours (frm_ord_counters.cpp) ----
public:
    // The nine counter labels under the status buttons, total first; their colours are the status legend.
    QWidget *pnlStatusCount = nullptr;
    QLabel *CLB_TOTAL_CNT = nullptr, *CLB_ORD_CNT = nullptr, *CLB_READY_CNT = nullptr, *CLB_PICKUP_CNT = nullptr;
    QLabel *CLB_START_CNT = nullptr, *CLB_FINISH_CNT = nullptr, *CLB_WAIT_CNT = nullptr, *CLB_CANCEL_CNT = nullptr;
    QLabel *CLB_ETC_CNT = nullptr;
    kv::orders::BoardFooter *CTV_MAIN_FOOTER = nullptr;      // item 6: the payment summary
    kv::orders::BoardFooter *CTV_MAIN_COMP_FOOTER = nullptr; // item 10: the completed rows shown
    // Store-order counters (kv::orders::procA2Check over the store-order grid); shown on that tab.
    kv::orders::StoreOrderCounts iA2OrdCount{};
    // The main window's status-colour routine, run at every show of the board (installed by it).
    kv::Hook<void()> procApplyStatusColor{"board.procApplyStatusColor"};

    // Recomputes the time cells, plays the unanswered-order sound, writes the footers and the labels.
    void proc_Chk_Cnt();
    // Counts both grids' rows again by the current selection (pickers, full loads).
    void proc_RecountStatusCalls();
    // The elapsed-time timer's tick: every tenth recomputes the time cells of every live row.
    void TMR_PASS_TIMETimer();
    int passTimeTag() const { return m_passTicker.tag(); }
    // A legend label's colour (label name such as "CLB_ORD_CNT", or a "CB_" key): paints the label and
    // the rows of that status.
    void paintStatusLabel(const QString &label, const QColor &colour);
    // Stores a status colour under its "CB_" key in the settings file and paints it.
    bool setStatusColour(const QString &key, const QColor &colour);
    // Takes the personal row colours of USER_SET.
    void applyPersonalColours();
    const kv::orders::RowPalette &rowPalette() const { return m_palette; }
    // The clock of the counters, the time cells and the colours (milliseconds of the wall clock).
    void setBoardClock(std::function<qint64()> now);

private:
    void setupCounters();
    QLabel *counterLabel(int slot) const;
    kv::orders::RowPalette m_palette;
    kv::orders::ElapsedTicker m_passTicker;
    std::function<qint64()> m_boardNow;
    // ---- Wiring of the board's parts to each other (frm_ord_wiring.cpp) ----
public:
    // Counts the rows the store-order grid shows into iA2OrdCount (after the store list or a filter
    // changed).
    void proc_A2Check();
    // Asks for one count refresh after the current event; several asks in a row make one refresh, so a
    // picker change that filters and recounts plays the unanswered-order sound at most once.
    void requestCountRefresh();

private:
    void wireBoard();
    bool m_countRefreshPending = false;
    // ---- end of wiring ----

    // ---- Notice ticker and delivery-group banner (frm_ord_banner.cpp) ----
public:
    QGroupBox *CLB_DVRY_INFO = nullptr;                 // shown while the banner or the ticker has content
    QLabel *LB_NOTICE = nullptr;                        // the delivery-group banner
    kv::orders::NoticeTicker *dxWheelPicker1 = nullptr; // pinned-notice ticker; entryClicked(seq) opens it
    QString gsNotice2Text;                              // the notice lines last built into the ticker
    // Rebuilds the ticker from the notice lines when they changed or bNotice2 asks for it (then clears
    // bNotice2), and the banner from the selection and the delivery groups at the given time.
    void proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2);
    void proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2, const QDateTime &now);

private:
    void createNoticeBanner(QBoxLayout *row);
    // ---- end of notice ticker and banner ----
    // ---- Code captions and legend colour picks (frm_ord_captions.cpp) ----
public:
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
    // Asks the user for a legend colour (starting from the current one); an invalid colour is a cancel.
    // Unset: a colour dialog. Tests install their own.
    std::function<QColor(const QColor &current, QWidget *parent)> pickStatusColour;
    // A double-click on a legend label: the picked colour is stored under the label's "CB_" key.
    bool editLegendColour(QLabel *label);

private:
    void watchLegendLabels();
    // ---- end of code captions and legend colour picks ----

    // ---- Cancel-reason menus (frm_ord_cancelmenus.cpp) ----
public:
    // Built from the cancel reasons (description, code) of the code tables. The entries of NStatusCancel and
    // NStatusCancelNAcc change the order's status (frm_ord_menu.cpp), those of mnDayChg4002 a parcel's
    // (frm_ord_sdmenu.cpp); the reasons of PPM_CANCEL do nothing (no window pops that menu up).
    class QMenu *PPM_CANCEL = nullptr;        // tag: the code as a number (1001 when it is none)
    class QMenu *NStatusCancel = nullptr;     // tag 4002, hint: the code
    class QMenu *NStatusCancelNAcc = nullptr; // the same, group index 1
    class QMenu *mnDayChg4002 = nullptr;      // same-day cancel: the same, group index 1
    void buildCancelMenus(const QList<QPair<QString, QString>> &reasons);
    void proc_ppm_Click(class QAction *sender);
    void NStatusCancelDvryReadyClick(class QAction *sender);
    void proc_SameDayOrderCancel(class QAction *sender);

private:
    void createCancelMenus();
    // ---- end of cancel-reason menus ----

    // ---- Order popup menu and status actions (frm_ord_menu.cpp) ----
public:
    class QMenu *PPM_LIST = nullptr;
    // The FPOP_ fields and item visibility of the last evaluation; the menu's actions read these.
    kv::orders::OrderMenuState popupState;
    // The parcel the same-day menu was opened on, with the grid and the status it showed then: the items
    // act on it even when a reload moved or removed its row before the item was clicked.
    struct SameDayMenuPin
    {
        class QTableView *grid = nullptr;
        QString ordNo, status;
    } sameDayMenuPin;
    bool func_GetOrderPopupSet();
    bool func_GetOrderPopupSet_Comp();
    // A right-click on an order grid: evaluates the focused row and opens PPM_LIST at the global position
    // when the rules allow it; returns whether it opened.
    bool openOrderPopup(QTableView *grid, const QPoint &globalPos);
    class QAction *popupAction(kv::orders::MenuItem item) const;
    void proc_OrderChangeStatus(const QString &sChgStatus, const QString &sCancelCD, int pGroupNo);
    void NStatusCancelWaitClick(class QAction *sender);

private:
    void createOrderMenu();
    std::optional<kv::orders::OrderMenuRow> focusedMenuRow(QTableView *grid) const;
    std::optional<kv::orders::PopupFields> reevaluateLiveOrder(const QString &ordNo);
    QList<class QAction *> m_popupActions;
    std::unique_ptr<kv::orders::ChannelStatusServices> m_statusServices;
    std::unique_ptr<kv::orders::OrderStatusActions> m_statusActions;
    // ---- end of order popup menu ----

    // ---- Grid clicks and selection (frm_ord_clicks.cpp) ----
public:
    // The handlers' logic with FSELECT_ORD_NO and FSELECT_ORD_NO_COMP; its services are the main window's
    // (installed by the composition root).
    kv::orders::GridClicks gridClicks;
    void setGridClickServices(kv::orders::GridClickServices *services) { gridClicks.setServices(services); }
    bool gridClickServicesInstalled() const { return gridClicks.services() != nullptr; }
    // The cells of a grid's focused row the click handlers read (none without a focused row).
    std::optional<kv::orders::ClickRow> focusedClickRow(QTableView *grid) const;
    // A click on a cell of one of the three order grids (the focused row is the clicked one); a right
    // click opens the order menu or the bundle window at globalPos.
    void gridCellClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &globalPos);
    // A double-click on a row of any of the board's six grids.
    void gridCellDblClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // "묶음배송" (and Alt + right click on a requested order): the bundle window of FPOP_ORDER_NO.
    void nOrdBundleClick();

private:
    void connectGridClicks();
    bool gridEvent(QObject *watched, QEvent *event);
    void liveCheckEdited(int row, bool checked);
    // Focuses the row under a right click (selecting it unless it is selected already).
    static void focusRowAt(QTableView *grid, const QModelIndex &at);
    // The column naming a grid's orders (its key), by which a press holds the order it landed on.
    QString keyColumnOf(QTableView *grid) const;
    // The order the last press on a grid landed on: its release, the double-click that follows and the
    // menu it opens act on that order wherever a refresh has moved its row meanwhile.
    kv::PressedRecord m_press;
    QPoint m_pressPos;
    quint64 m_pressTime = 0; // the press event's time stamp (ms)
    // A right click is a press and a release on the same order without a drag; the platform's menu event
    // that comes with it (at the press or after the release) is then left alone.
    bool m_rightDown = false;
    bool m_rightMenuEventSeen = false; // the platform sent it with the press (X11)
    bool m_rightClicked = false;       // the click was handled before its menu event came (Windows)
    // ---- end of grid clicks ----

    // ---- Rider choice of the order menu (frm_ord_riderchoice.cpp) ----
public:
    // "지정배차/추천배차" and "타배송원배차": the rider-choice window for the menu's order (frm_ord_work.h).
    void NEtcDvryClick();
    // Brings up the order-driven dispatch board unless it is showing (the main window installs it).
    kv::Hook<void()> openOrderDrivenBoard{"board.openOrderDrivenBoard"};
    // ---- end of rider choice ----

    // ---- Copy, bundle, card-slip and message actions of the order menu (frm_ord_copy.cpp,
    // frm_ord_messages.cpp) ----
public:
    void NOrderCopy2001Click(class QAction *sender);
    void NOrdBundleAllCancelClick(class QAction *sender);
    void NOrdBundleOneCancelWaitClick(class QAction *sender);
    void NEtcDvryShowClick();
    void NCardApprClick();
    // A preset message item: its caption to the receiver its tag names; "직접입력": the compose window.
    void NMsgTitleSendClick(class QAction *sender);
    void NEtcSubInputMsgClick(class QAction *sender);
    void proc_Send_Msg(int iTag, const QString &sMsg);
    // The submenu of a message item of PPM_LIST (NEtcStMsg, NEtcWkBrMsg, NEtcWkStMsg, NEtcDvryMsg).
    class QMenu *messageMenu(kv::orders::MenuItem item) const;
    // Installed by the composition root. The card slips of an order with the origin ("1" the live board);
    // the compose window prefilled with the receiver, the receipt number and the sender's group name.
    kv::Hook<void(const QString &ordNo, const QString &gubun)> procCardApprList{"board.procCardApprList"};
    kv::Hook<void(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName)> openComposeMessage{
        "board.openComposeMessage"};
    kv::orders::OrderActions &orderActions() { return *m_orderActions; }

private:
    void createMessageMenus();
    // Fills a message submenu with the preset items of `source` and its "직접입력"; `own`: PPM_LIST's
    // own submenu (which takes the rider's two call-back items themselves), else a copy of it.
    void fillMessageMenu(class QMenu *menu, kv::orders::MenuItem source, bool own);
    void setActionUser();
    QHash<int, class QMenu *> m_messageMenus;
    std::unique_ptr<kv::orders::OrderActions> m_orderActions;
    // ---- end of copy, bundle and message actions ----

    // ---- Same-day menu (frm_ord_sdmenu.cpp) ----
public:
    class QMenu *mnSameDay = nullptr;
    kv::orders::SameDayMenuState sameDayMenuState;
    class QAction *sameDayAction(kv::orders::SameDayItem item) const;
    // mnSameDayPopup for the tab in front; a right-click on a same-day grid opens mnSameDay after it.
    void mnSameDayPopup();
    void openSameDayPopup(QTableView *grid, const QPoint &globalPos);
    void proc_SameDayOrderChangeStatus(class QAction *sender);
    void mnDayChgArriveClick();
    // True when the same-day menu was opened on a parcel of the grid in front.
    bool pinnedSameDayGridInFront() const;
    void mnDayChgMineClick();
    void mnA3TBNowLIstClick();

private:
    void createSameDayMenu();
    kv::orders::SameDayTab sameDayTabInFront() const;
    QList<class QAction *> m_sameDayActions;
    std::unique_ptr<kv::orders::SameDayActions> m_sameDayActs;
    // ---- end of same-day menu ----

    // ---- Toolbar commands (frm_ord_toolbar.cpp) ----
public:
    QPushButton *btnLoadOrderAll = nullptr; // "초기화 검색": reloads every delivery order from empty stamps
    // The search criteria in force (kv::orders::searchCriteriaText), beside "초기화 검색"; hidden while no
    // search box holds one.
    QLabel *lbSearchActive = nullptr;
    QPushButton *btnSameDayPrint = nullptr; // "선택인쇄": labels of the selected same-day rows
    void btnLoadOrderAllClick();
    void btnSameDayPrintClick();
    void CIG_CIDDblClick();
    // The reset search's full load is still out (its buttons are disabled until it answers).
    bool resetSearchRunning() const { return m_resetRunning; }
    // Where "선택인쇄" sends the labels (installed by the program; unset: reported missing).
    kv::ServiceRef<kv::devices::SameDayLabelPrinter> sameDayLabelPrinter{"board.sameDayLabelPrinter"};
    // Reconnects the caller-ID server unless it is connected (installed by the main window).
    kv::Hook<void()> CIG_CIDDblClickHook{"board.callerIdReconnect"};
    // The clock of the Excel files' proposed names; unset: the wall clock.
    std::function<QDateTime()> excelClock;

private:
    void createToolbarCommands();
    void toolbarTabChange();
    QString m_excelLastName; // the save dialog proposes it where no name of its own is given
    bool m_resetRunning = false;
    bool m_resetRestartsPoll = false;
    // The completed orders were loaded before the reset search emptied them: its full load reloads them,
    // so the completed grid and the payment summary show the day's completed orders again.
    bool m_resetReloadsCompleted = false;
    // ---- end of toolbar commands ----

    // ---- Rider restriction of the order menu (frm_ord_restriction.cpp) ----
public:
    // "배송원배차제한": the dispatch-restriction window for the menu's store and rider (grade 3 only).
    void NEtcDvryRSTRClick();
    // ---- end of rider restriction ----

    // ---- New-order alarm (frm_ord_alarm.cpp) ----
public:
    // "접수확인": the alarm window TFRM_ALAM_ORDER (made on first use) for the focused received order.
    void NStatusOrderCheckClick();
    // Fetches the order's detail into the alarm window and shows it when the order came.
    void proc_Load_AlamOrder(const QString &ordNo);
    // Makes the alarm window on first use; it stays until the board goes.
    class TFRM_ALAM_ORDER *alarmWindow();

private:
    std::unique_ptr<kv::orders::ChannelAlarmServices> m_alarmServices;
    // ---- end of new-order alarm ----
    // ---- Bundle of the order menu ----
public:
    // "묶음배송": opens the bundle window for the menu's order (the program installs it).
    kv::Hook<void()> openBundleWindow{"board.openBundleWindow"};
    // ---- end of bundle ----
};

extern TFRM_ORD *FRM_ORD;

#pragma once
// The past-orders work screen (caption "과거오더내역"). It docks into the main window's board panel and
// searches orders of past business days, at most 31 days at a time, on three tabs: delivery orders
// (CTV_MAIN), store orders (CTV_TAKEOUT, call-centre agents) and same-day parcels (grdA3View). Above the
// tabs: the period, the search and Excel buttons, the filter buttons and boxes, the branch picker and the
// status counters. The window binds: searches, rows, rules and counters live in window-free classes.
//
// Files: frm_ord_old.cpp (layout, period, branch picker, filter buttons, boxes, counters, export),
// frm_ord_old_delivery.cpp (delivery search), frm_ord_old_rows.cpp (colours, double-click, menus),
// frm_ord_old_store.cpp, frm_ord_old_sameday.cpp, frm_ord_old_filters.cpp (store and same-day tabs,
// filters and layouts).

#include "foundation/system/services.h"
#include "orders/board/boardfooter.h"
#include "orders/grids/criteriafilter.h"
#include "orders/grids/rowcolours.h"
#include "orders/past/pastorderservices.h"
#include "orders/sameday/samedaymodel.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace kv::orders {
struct PastSearchResult;
struct PastSearchEnd;
struct PastFilterInputs;
class PastStoreOrderSearch;
class PastSameDaySearch;
} // namespace kv::orders

// The distance limit of the past-order filter in km (9999: unlimited), set by the slider.
extern double gd_OldDistanceKm;
class QMouseEvent;

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);
    ~TFRM_ORD_OLD() override;

    // 0 until the screen is used for the first time (proc_init ran).
    int Tag = 0;

    // ---- Header: branch picker and group filters (Panel1) ----
    kv::ImageComboBox *cbOrdBr = nullptr; // branch picker, filled by the loader
    QWidget *pnlShareFilter = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    QPushButton *CBT_PAY_ALL = nullptr;
    QPushButton *CBT_PAY_CASH = nullptr;
    QPushButton *CBT_PAY_CARD = nullptr;
    QPushButton *CBT_PAY_PRE = nullptr;
    QPushButton *CBT_DVRY_DIST = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *lbDvryDistance = nullptr;
    // Hidden group buttons and boxes.
    QPushButton *CBT_SRV_ALL = nullptr;
    QPushButton *CBT_SRV_ORD = nullptr;
    QPushButton *CBT_SRV_TAKEOUT = nullptr;
    QPushButton *CBT_ORD_ALL = nullptr;
    QPushButton *CBT_ORD_OUT = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    kv::ImageComboBox *CCB_O3 = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr;

    // ---- Status buttons and counters of the delivery and store tabs (pnlNormal) ----
    QWidget *pnlNormal = nullptr;
    QPushButton *CBT_ST_ALL = nullptr;
    QLabel *CLB_TOTAL_CNT = nullptr;
    QPushButton *CBT_ST_ACC = nullptr;    // 1001
    QPushButton *CBT_ST_READY = nullptr;  // 2001
    QPushButton *CBT_ST_BAECHA = nullptr; // 3001
    QPushButton *CBT_ST_PICKUP = nullptr; // 3003
    QPushButton *CBT_ST_END = nullptr;    // 4001
    QPushButton *CBT_ST_WAIT = nullptr;   // 1002
    QPushButton *CBT_ST_CANCEL = nullptr; // 4002
    QPushButton *CBT_ST_QUE = nullptr;    // 4003
    QLabel *CLB_ORD_CNT = nullptr;        // 1001
    QLabel *CLB_READY_CNT = nullptr;      // 2001, 2002
    QLabel *CLB_PICKUP_CNT = nullptr;     // 3001
    QLabel *CLB_START_CNT = nullptr;      // 3003
    QLabel *CLB_FINISH_CNT = nullptr;     // 4001
    QLabel *CLB_WAIT_CNT = nullptr;       // 1002, 1007
    QLabel *CLB_CANCEL_CNT = nullptr;     // 4002
    QLabel *CLB_ETC_CNT = nullptr;        // every other status
    // The eight status buttons in table order (ACC, READY, BAECHA, PICKUP, END, WAIT, CANCEL, QUE).
    std::array<QPushButton *, 8> statusButtons() const;

    // ---- Same-day buttons and counters (pnlSameDay) ----
    QWidget *pnlSameDay = nullptr;
    QPushButton *btnSameAll = nullptr;
    QPushButton *btnSame4001 = nullptr;
    QPushButton *btnSame1002 = nullptr;
    QPushButton *btnSame4002 = nullptr;
    QPushButton *btnSame4003 = nullptr;
    QLabel *lbSameAll = nullptr;
    QLabel *lbSame4001 = nullptr;
    QLabel *lbSame1002 = nullptr;
    QLabel *lbSame4002 = nullptr;
    QLabel *lbSame4003 = nullptr;
    std::array<int, 5> iSameDayCount{};

    // ---- Period and search (pnlSearch) ----
    QWidget *pnlSearch = nullptr;
    QDateEdit *CDE_FROM = nullptr;
    QDateEdit *CDE_TO = nullptr;
    QLabel *CLB_DAYTERM = nullptr; // the property "Tag" holds the preset's tag
    QCheckBox *chkFinishSearch = nullptr;
    QLineEdit *CTE_ORD_NO = nullptr;
    QLineEdit *CTE_CU_ADDR = nullptr;
    QLineEdit *CTE_WK_NAME = nullptr;
    QLineEdit *CTE_CU_NAME = nullptr;
    QPushButton *CBT_SEARCH = nullptr;
    QPushButton *btnOrdOldExcelSave = nullptr;
    QMenu *PPM_DATE = nullptr;

    // ---- Tabs and grids ----
    QTabWidget *pgOrder = nullptr;
    QWidget *pgOrderNormal = nullptr;  // "일반배송"
    QWidget *pgA2Ord = nullptr;        // "매장주문"
    QWidget *pgOrderSameDay = nullptr; // "당일배송"
    QTableView *CTV_MAIN = nullptr;
    QTableView *CTV_TAKEOUT = nullptr;
    QTableView *grdA3View = nullptr;
    kv::orders::BoardFooter *CTV_MAIN_FOOTER = nullptr; // footer summary of CTV_MAIN (items 0 to 11)
    QMenu *PPM_LIST = nullptr;
    QAction *NEtcTitle = nullptr;
    QAction *NEtcDvryRSTR = nullptr;
    QAction *NCardAppr = nullptr;
    QMenu *mnSameDay = nullptr;
    QAction *mnDayWokerExcept = nullptr;

    // The delivery grid's rows and the filter it is shown through.
    kv::TextRowModel *mainModel() const { return m_mainModel; }
    kv::orders::GridFilterProxy *mainFilter() const { return m_mainFilter; }
    // The store-order and same-day grids' models and filters (made by their tabs' setup).
    kv::TextRowModel *m_takeoutModel = nullptr;
    kv::orders::GridFilterProxy *m_takeoutFilter = nullptr;
    kv::TextRowModel *m_sameDayModel = nullptr;
    kv::orders::GridFilterProxy *m_sameDayFilter = nullptr;

    // ---- Fields ----
    QString FSELECT_HD_CODE, FSELECT_BR_CODE, FSELECT_DVRY_TYPE_CD;
    QString FPOP_ORD_ST_CODE, FPOP_CTH_WK_CODE, FPOP_ORDER_NO;

    // What the window asks of the main window; installed by the program (tests install recorders).
    void setServices(kv::orders::PastOrderServices *services) { m_services = services; }
    kv::orders::PastOrderServices *services() const { return m_services; }

    // Sets the buttons from the session's rights. Runs whenever the screen is shown; call it after a
    // login while the screen is already on screen.
    void applyUserRights();
    // The main window's past-order button: first-use initialisation, the visible tabs, the active tab.
    void openFromMenu();

    // ---- Handlers and routines of the window (frm_ord_old.cpp) ----
    void pgOrderChange();
    void proc_Chk_Cnt();
    void CBT_SEARCHClick();
    void N1Click(int tag, const QString &caption);
    void CDE_TOExit();
    void cbOrdBrPropertiesChange();
    void btnOrdOldExcelSaveClick();
    // A group button's click (CBT_ST_ALL, CBT_PAY_ALL, CBT_ORD_ALL, CBT_WK_ALL, CBT_CTH_WK_ALL, CBT_SRV_ALL,
    // btnSameAll) and a member button's click.
    void groupButtonClick(QPushButton *group);
    void memberButtonClick(QPushButton *member);
    void CBT_DVRY_DISTClick();
    // The text boxes with their hint as placeholder.
    void textBoxEnter(QLineEdit *box);
    void textBoxExit(QLineEdit *box);
    // The text of a box as the filters read it (empty while it shows its hint).
    static QString boxText(const QLineEdit *box);
    QList<QLineEdit *> textBoxes() const;

    // The Excel file chooser; tests install their own (empty: cancelled).
    std::function<QString(const QString &proposed)> chooseExcelFile;

    // ---- Delivery search (frm_ord_old_delivery.cpp) ----
    void proc_CS01_01_V01();
    // The last delivery search's outcome (what the user was told).
    const kv::orders::PastSearchResult &lastDeliveryResult() const { return *m_lastDelivery; }

    // ---- Rows: colours, double-click, menus (frm_ord_old_rows.cpp) ----
    void CTV_MAINCellDblClick(int sourceRow);
    void CTV_TAKEOUTCellDblClick(int sourceRow, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void grdA3ViewCellDblClick(int sourceRow);
    void PPM_LISTPopup();
    void NEtcDvryRSTRClick();
    void NCardApprClick();
    void mnSameDayPopup();
    void mnDayWokerExceptClick();
    // The focused source row of a grid, -1 when none.
    int focusedRow(QTableView *view) const;
    // The status columns of the three grids show the main window's status captions (its code list CCB_O2);
    // the cells keep the codes.
    void setStatusCaption(const kv::CodeCaption &caption);
    // The status colour of a count label (the main window's status colours); the grids' rows follow it.
    void paintStatusLabel(const QString &label, const QColor &colour);
    const kv::orders::RowPalette &rowPalette() const { return m_palette; }

    // ---- Store-order tab (frm_ord_old_store.cpp) ----
    void procA2OldOrder();
    void procA2Check();
    void procCheckCompleteTime(int iRow);
    kv::orders::PastStoreOrderSearch &storeSearch() { return *m_storeSearch; }
    // ---- Same-day tab (frm_ord_old_sameday.cpp) ----
    void procSameDaySearch();
    void procSameDayFilter();
    // Writes the five same-day counters into their labels.
    void procSameCounterView();
    kv::orders::PastSameDaySearch &sameDaySearch() { return *m_sameDaySearch; }
    // How the last store-order and same-day searches ended (what the user was told).
    const kv::orders::PastSearchEnd &lastStoreEnd() const { return *m_lastStoreEnd; }
    const kv::orders::PastSearchEnd &lastSameDayEnd() const { return *m_lastSameDayEnd; }
    // ---- Filters and layouts (frm_ord_old_filters.cpp) ----
    void proc_init();
    void proc_Load_Grid();
    void proc_Filter();
    void proc_Save_Grid();
    void proc_Save_StoreGrid();
    void procSameDaySaveGrid();
    void TrackBar1PropertiesChange(int position);
    // The filter inputs of the header (buttons, boxes, branch choice, distance, store selection).
    kv::orders::PastFilterInputs filterInputs() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildTabs();
    void buildDeliveryGrid();
    void buildMenus();
    void setupStoreTab();   // frm_ord_old_store.cpp
    void setupSameDayTab(); // frm_ord_old_sameday.cpp
    void setupFilters();    // frm_ord_old_filters.cpp
    QList<QPushButton *> membersOf(QPushButton *group) const;
    QPushButton *groupOf(QPushButton *member) const;
    void refilterFor(QPushButton *group);
    void refilterActiveTab();
    void buildRowMenus();   // frm_ord_old_rows.cpp
    void installRowLooks(); // frm_ord_old_rows.cpp
    bool gridDoubleClick(QObject *viewport, QMouseEvent *event);

    kv::TextRowModel *m_mainModel = nullptr;
    kv::orders::GridFilterProxy *m_mainFilter = nullptr;
    kv::ServiceRef<kv::orders::PastOrderServices> m_services{"pastOrders.services"};
    kv::Hook<QString(const QString &)> m_statusCaption{"pastOrders.statusCaption"}; // as installed
    std::unique_ptr<kv::orders::PastSearchResult> m_lastDelivery;
    std::unique_ptr<kv::orders::PastStoreOrderSearch> m_storeSearch;
    std::unique_ptr<kv::orders::PastSameDaySearch> m_sameDaySearch;
    std::unique_ptr<kv::orders::PastSearchEnd> m_lastStoreEnd, m_lastSameDayEnd;
    bool m_loadingLayouts = false; // layouts restored by code are not saved
    QHash<QPushButton *, QList<QPushButton *>> m_groups;
    kv::orders::RowPalette m_palette;
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;

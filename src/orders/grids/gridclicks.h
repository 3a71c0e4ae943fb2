#pragma once
// The mouse and key handlers of the board's order grids without the grids: which click selects an order,
// which one opens the order menu or the bundle window, which one puts an order on the map of the
// order-driven dispatch board, and which double-click opens which modify page. The board reads the
// focused row into a ClickRow and runs the handler; what the handlers need of other windows is the
// GridClickServices interface, which the composition root implements and tests record.

#include "foundation/system/services.h"

#include <QString>
#include <Qt>

#include <functional>

namespace kv::orders {

class GridClickServices
{
public:
    virtual ~GridClickServices() = default;

    // The main window's modify pages (TFRM_MAIN.proc_Ord_Modify and proc_Ord_Modify_Quick; origin "1" from
    // the live board).
    virtual void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                            const QString &orderType, const QString &shareGroup) = 0;
    virtual void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                   const QString &num) = 0;
    // The session's store list: appends a blank store, and loads a store's information into its row
    // (TFRM_MAIN.proc_Add_StNo and proc_GetStInfo).
    virtual void addStore(const QString &stCode) = 0;
    virtual void loadStoreInfo(const QString &stCode) = 0;

    // The order-driven dispatch board: whether it exists and is showing, the main window's button that
    // brings up the chosen board (btnMainTopWorkControlClick), whether an order is listed in its multi-order
    // grid, and its map toggle (proc_OrderAddDelInMap; type 1 takes a listed order off and puts another on).
    virtual bool orderBoardExists() const = 0;
    virtual bool orderBoardShowing() const = 0;
    virtual void showDispatchBoard() = 0;
    virtual bool orderBoardListed(const QString &ordNo) const = 0;
    virtual void toggleOnOrderBoard(const QString &ordNo, int type) = 0;

    // The settings window refills its column list when it exists (TFRM_CONFIG.proc_Ord_Grid_Load).
    virtual void reloadGridColumns() = 0;
};

// The board's grids as the handlers tell them apart.
enum class ClickGrid
{
    Live,      // CTV_MAIN
    Completed, // CTV_MAIN_COMP
    Store,     // CTV_TAKEOUT
    SameDay,   // grdA3View and grdEndView
    Hub        // grdHUBView
};

// The cells of the focused row the handlers read (texts as the grid keeps them).
struct ClickRow
{
    QString ordNo;
    QString status;
    QString ordType;    // the order-type code (store orders: not read)
    QString todayAllNo; // the day-wide receipt number
    QString stCode;     // the ordering store
    QString shareGroup; // live delivery orders only
    QString grpNo;      // live delivery orders only (bundle group)
};

// What a single click leaves to the board window.
enum class ClickOutcome
{
    None,
    Menu,  // evaluate the menu rules for the focused row and open PPM_LIST at the cursor when allowed
    Bundle // FPOP_ORDER_NO and FPOP_ORD_GRP_NO from the row, then the bundle window
};

class GridClicks
{
public:
    explicit GridClicks(GridClickServices *services = nullptr) { m_services = services; }
    void setServices(GridClickServices *services) { m_services = services; }
    GridClickServices *services() const { return m_services; }

    // Order number of the last row selected in CTV_MAIN or CTV_TAKEOUT (click or arrow keys), and the same
    // for CTV_MAIN_COMP.
    QString FSELECT_ORD_NO;
    QString FSELECT_ORD_NO_COMP;

    // A click on CTV_MAIN (row: the focused row, null when none). After a Ctrl + left click has toggled the
    // order on the order-driven board's map, setCheck gives the row's check mark whether the board lists
    // the order, so that the mark and the map stay in step.
    ClickOutcome CTV_MAINCellClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, const ClickRow *row,
                                   const std::function<void(bool)> &setCheck);
    ClickOutcome CTV_MAIN_COMPCellClick(Qt::MouseButton button, const ClickRow *row);
    ClickOutcome CTV_TAKEOUTCellClick(Qt::MouseButton button, const ClickRow *row);
    // A key came up on CTV_MAIN or CTV_MAIN_COMP: the arrows up and down select the focused row.
    void CTV_MAINKeyUp(int key, const ClickRow *row);
    void CTV_MAIN_COMPKeyUp(int key, const ClickRow *row);
    // The user changed the check box of the focused live row (now: its new state).
    void CTV_MAIN_CHKPropertiesEditValueChanged(const ClickRow *row, bool now);
    // A double-click on a grid: opens the order's modify page by the grid and the order type; returns
    // whether a page was asked for.
    bool openModifyPage(ClickGrid grid, Qt::MouseButton button, Qt::KeyboardModifiers shift, const ClickRow *row);
    // A column of CTV_MAIN was moved (after the layout was saved).
    void CTV_MAINColumnPosChanged();

private:
    bool ensureStore(const QString &stCode);
    kv::ServiceRef<GridClickServices> m_services{"board.gridClicks"};
};

} // namespace kv::orders

#pragma once
// The classic board "배송원관제" without its window: the rider grid, the selected rider's orders, the
// waiting orders, their filters and panel sizes, the two map pages (all riders and the selected rider)
// and the selection the actions read. The window binds the models to its grids, applies the panel sizes
// and page switches the board reports, and calls the handlers; the order board's appliers reach the
// contract operations through it. Boxes, the log and the clock come through MapActionServices, the pages
// through their sinks, so tests drive every path without a window.

#include "dispatch/classic/classicactions.h"
#include "dispatch/classic/classicboardstate.h"
#include "dispatch/classic/classicdrawing.h"
#include "dispatch/mapboard/mapactions.h"
#include "dispatch/mapboard/mapgrid.h"
#include "dispatch/mappage.h"

#include <QObject>
#include <QStringList>

namespace kv::dispatch {

class ClassicBoard : public QObject, public ClassicActionsHost
{
    Q_OBJECT
public:
    // layout: WorkWkControlView (1 waiting orders above the rider orders, 2 at the left).
    ClassicBoard(MapActionServices &services, PageSink &allRidersSink, PageSink &riderSink, int layout);
    ~ClassicBoard() override;

    MapActionServices &services;
    const int layout;

    // ---- Grids ----
    MapGridModel riderRows; // CTV_DVRY
    MapGridProxy riderProxy;
    MapGridModel waitingRows; // cxGridDvryMultiOrder
    MapGridProxy waitingProxy;
    MapGridModel riderOrderRows; // CTV_WK_ORD

private:
    // What the board shares with its parts; made before them.
    ClassicBoardState m_state;

public:
    // ---- Pages: one record of markers and lines, a hidden list per page ----
    PageRecords records;
    MapPage page1; // Chromium1, all riders
    MapPage page2; // Chromium2, the selected rider
    ClassicDrawing drawing;
    ClassicActions actions;

    // ---- State ----
    // The rider selected on the board (his page and orders are shown; empty: none).
    const QString &selectedRider() const { return m_state.selectedRider; }
    void setSelectedRider(const QString &wkCode) { m_state.selectedRider = wkCode; }
    // The day number of the one order the rider page last showed alone (empty otherwise).
    const QString &pageOrder() const { return m_state.pageOrder; }
    // The rider under the last right click (the messages' addressee).
    const QString &menuRider() const { return m_state.menuRider; }
    void setMenuRider(const QString &wkCode) { m_state.menuRider = wkCode; }
    // The rider order under the last right click of the rider-order grid, as the menu's actions read it.
    using MenuOrder = ClassicMenuOrder;
    const MenuOrder &menuOrder() const { return m_state.menuOrder; }
    void setMenuOrder(const MenuOrder &order) { m_state.menuOrder = order; }
    // While set, the all-riders page is built in full and loaded (the set-up and reloadAllRidersMap set it
    // around their build).
    void setBuildAllRiders(bool on) { m_state.buildAllRiders = on; }
    // The rider code of CTV_DVRY's row i.
    const QStringList &riderCodes() const { return m_state.riderCodes; }
    // The order number of cxGridDvryMultiOrder's row i.
    const QStringList &waitingOrders() const { return m_state.waitingOrders; }
    // The ticked orders the order lists took off the waiting grid; the next dispatch press tells them.
    LeftTicks &leftTicks() { return m_state.leftTicks; }
    // The waiting orders drawn on the rider page.
    const QStringList &drawnWaitingOrders() const { return m_state.drawnWaiting; }

    // ---- Filters ----
    bool btnWait = false, btnDrive = false, btnRest = false, btnOut = false;
    QString nameText;       // edtWorkControlWkName
    QString eaText, stText; // edtWorkControlEaAddr, edtWorkControlStName
    int shareCall = 0;      // cbDvryShareCall: 0 "전체", 1 "내그룹", 2 "공유그룹"
    inline static const QString kNameHint = QStringLiteral("배 송 원 명");
    inline static const QString kEaHint = QStringLiteral("도   착   지");
    inline static const QString kStHint = QStringLiteral("가 맹 점 명");

    // ---- Panels the window applies (after panelsChanged) ----
    int riderOrderHeight = 1;  // pnlWorkBaecha; its caption button shows when above 1
    int waitingHeight = 0;     // pnlReadyOrder in layout 1
    bool leaveVisible = false; // btnLeave

    // ---- Creation and the board contract ----
    // The steps of the window set-up after the grids exist: the first page, the filters, the zoom texts.
    void setUp();
    // The rider list the window asked the order board for at creation has come in: the riders it
    // changed are written and counted, their pins moved.
    void riderListRead();
    // The rider list read in full, a rider's info changed, the counters (the window's proc_AllWorkFirstRead,
    // proc_WorkReadInfo, proc_WorkChangeInfo, proc_WorkChangeCount).
    void readAllRiders();
    void readRiderInfo();
    void changeRiderInfo();
    void countRiders();
    void updateWaitingTimes(); // proc_ChangeAddTime
    // The selected rider's orders again, or another rider's (proc_GetWorkOrder, proc_WorkOrder2).
    void reloadRiderOrders();
    void loadRiderOrders(const QString &AWkCode, bool AKeep);
    void updateRiderOrderHeight() override; // proc_SetMultiBaechaHeight
    void filterRiders();                    // proc_wk_filter
    void filterWaitingOrders();             // proc_Readycall_filter
    // The waiting grid as the order board's appliers keep it.
    int waitingRow(const QString &ordNo) const override { return int(m_state.waitingOrders.indexOf(ordNo)); }
    int appendWaiting(const QString &ordNo);
    QString waitingStamp(int row) const;
    void writeWaiting(int row, const PA1Order &order);
    void removeWaiting(int row) override;
    void clearWaiting();
    // The rider map is in front: waiting orders are drawn on it as they come.
    bool mapVisible() const { return drawing.riderPageShown(); }

    // ---- Handlers ----
    // A click on a rider row (the rider code of the row; left or another button).
    void riderClicked(const QString &wkCode, bool leftButton);
    // A left click on a row of the rider-order grid: that order alone on the rider map.
    void riderOrderClicked(int row);
    // The user's tick on a waiting row.
    void waitingTicked(int row);
    // "체크배달요청지도표시" (chkReadyDraw): the checked waiting orders drawn on the rider page or not.
    void setDrawWaiting(bool checked);
    // The all-riders button (btnWorkAllView): no rider selected, the all-riders page in front.
    void showAllRiders() override;
    // Timer1's tick: the all-riders page moves to the reported centre.
    void centreAllRidersPage();
    // The status buttons: "전체" sets the four; any of the four sets "전체" from them. Both filter.
    void setAll(bool down);
    bool allDown() const { return btnWait && btnDrive && btnRest && btnOut; }
    void resetWaitingSearch(); // the waiting search's "초기화"
    void resetRiderSearch();   // the rider search's "초기화"

    // The rider-order menu PPM_LIST for the row under a right click (keeps its keys for the actions).
    struct OrderMenu
    {
        bool open = false; // a row was under the click
        bool chgDvry = false, dvryCancel = true, orderCancel = true, orderModify = true, chkChgDvry = false;
        QStringList riderItems;   // rider codes of the sub-menus, rider-table order
        QList<bool> riderVisible; // parallel: the rider may take the order
    };
    OrderMenu orderMenuFor(int row);
    // The rider items of the sub-menus: every rider of the table; visible when at work with a position and
    // not the order's rider.
    static bool riderItemVisible(const TMyWorker &w, const QString &orderRider);

    // The rows of the waiting grid as the actions read them, in record order.
    QList<WaitingRow> waitingRowList() const override;
    int waitingRowOfTodayNo(int todayAllNo) const;
    // One waiting order to the rider, as the rider page's dispatch sends it (the actions' dispatchOrder).
    CheckedOutcome dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &flag)
    {
        return actions.dispatchOrder(ordNo, wkCode, flag);
    }

    // ---- What the actions reach on the board ----
    MapActionServices &actionServices() override { return services; }
    MapGridModel &riderOrderGrid() override { return riderOrderRows; }
    void untickWaiting(int row) override;
    void setLeaveVisible(bool shown) override { leaveVisible = shown; }
    void announcePanels() override { emit panelsChanged(); }

signals:
    void panelsChanged();
    // Timer1 (300 ms) is to start: it moves the all-riders map to the reported centre.
    void timer1Requested();
    // The rider grid's focus goes to the rider's row.
    void focusRider(const QString &wkCode);

private:
    // The selected rider's page built and loaded, his orders written into the rider-order grid again.
    void loadRiderPage();
    void writeRiderRow(int row, const TMyWorker &w);
    void riderOrderPanel(int rows);
};

} // namespace kv::dispatch

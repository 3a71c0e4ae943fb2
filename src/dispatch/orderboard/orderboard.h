#pragma once
// The order-driven board "배송원관제(주문관제)" without its window: the riders as a list and as cards with
// up to nine destination slots, their filters and counters, the waiting strip of the orders the user
// picked on the order board, the selected rider's orders, the two map pages (all riders, the selected
// rider) and the dispatch and message actions. The window binds the models to its views, applies the
// panel heights the board reports and calls the handlers; the order board's appliers reach the contract
// operations through it. Boxes, requests, the log and the clock come through MapActionServices, the pages
// through their sinks, so tests drive every path without a window.

#include "dispatch/leftticks.h"
#include "dispatch/mapboard/mapactions.h"
#include "dispatch/mapboard/mapgrid.h"
#include "dispatch/mapboard/mapkeys.h"
#include "dispatch/mappage.h"
#include "dispatch/orderpins.h"
#include "foundation/records/records_rider.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

namespace kv::dispatch {

// What the board changes on the order board: the tick of a dispatched order.
class OrderBoardDesk
{
public:
    virtual ~OrderBoardDesk() = default;
    // CTV_MAIN_CHK of the order's row := False.
    virtual void uncheckOrder(const QString &ordNo) = 0;
};

class OrderBoard : public QObject
{
    Q_OBJECT
public:
    OrderBoard(MapActionServices &services, PageSink &allRidersSink, PageSink &riderSink);
    ~OrderBoard() override;

    MapActionServices &services;

    // ---- Grids ----
    MapGridModel riderRows; // CTV_DVRY
    MapGridProxy riderProxy;
    MapGridModel cardRows; // CTV_DVRY_CARD
    MapGridProxy cardProxy;
    MapGridModel stripRows; // cxGridDvryMultiOrder
    MapGridProxy stripProxy;
    // The ticked strip orders the order lists took off the strip since the last dispatch press.
    LeftTicks leftTicks;
    MapGridModel riderOrderRows; // CTV_WK_ORD

    // ---- Pages: each keeps its own record of markers, lines and hidden markers ----
    MapPage page1; // Chromium1, all riders
    MapPage page2; // Chromium2, the selected rider
    QString mapLevelAll, mapLevelRider;
    // Where the all-riders page moves at Timer1's tick: the first rider drawn (empty: nowhere).
    const QString &allRidersCentreX() const { return m_allCentreX; }
    // The page in front: 1 all riders, 2 the selected rider.
    int frontPage = 1;

    // ---- State ----
    // The rider selected on the board (his page and orders are shown; empty: none).
    const QString &selectedRider() const { return m_selectedRider; }
    void setSelectedRider(const QString &wkCode) { m_selectedRider = wkCode; }
    // The rider under the last right click (the messages' addressee).
    const QString &menuRider() const { return m_menuRider; }
    void setMenuRider(const QString &wkCode) { m_menuRider = wkCode; }
    // The focused rider order, as the order menu's actions read it.
    struct MenuOrder
    {
        QString ordNo, status, rider;
    };
    const MenuOrder &menuOrder() const { return m_menuOrder; }
    void setMenuOrder(const MenuOrder &order) { m_menuOrder = order; }
    // The rider code of record i of both rider views.
    const QStringList &riderCodes() const { return m_riderCodes; }
    // The order number and the store code of strip record i.
    const QStringList &waitingOrders() const { return m_waitingOrders; }
    const QStringList &waitingStores() const { return m_waitingStores; }

    // ---- Filter bar ----
    bool chk3001 = true, chk3003 = true, chk4001 = false;
    int slotCount = 3; // cbWkEAddrCnt
    bool cardView = true;
    bool btnAll = false, btnDrive = false, btnWait = false, btnRest = false, btnOut = false;
    QString nameText;
    inline static const QString kNameHint = QStringLiteral("배 송 원 명");
    // CCB_WA: attendance code to name.
    QHash<QString, QString> attendNames;

    // ---- Panels the window applies (after panelsChanged) ----
    int stripHeight = 0;      // pnlReadyOrder
    int riderOrderHeight = 1; // pnlWorkBaecha

    // ---- Creation and the board contract ----
    void setUp();
    void loadComCodes(); // proc_LoadComCodes
    // The rider list read in full, a rider's info changed, the counters, the slot count (the window's
    // proc_AllWorkFirstRead, proc_WorkReadInfo, proc_WorkChangeInfo, proc_WorkChangeCount, proc_WorkEAddrChange).
    void readAllRiders();
    void readRiderInfo();
    void changeRiderInfo();
    void countRiders();
    void applySlotCount();
    void filterRiders();        // proc_wk_filter
    void filterWaitingOrders(); // proc_Readycall_filter
    // The strip as the order board's appliers keep it: the row of an order (-1: none), a new row for an
    // order, a row written from the order, a row removed, every row removed (the heights follow both).
    int waitingRow(const QString &ordNo) const { return int(m_waitingOrders.indexOf(ordNo)); }
    int appendWaiting(const QString &ordNo);
    void writeWaiting(int row, const PA1Order &order);
    void removeWaiting(int row);
    void clearWaiting();
    void addOrRemoveWaitingOrder(const QString &sOrderNo, int iType); // proc_OrderAddDelInMap
    void refreshWaitingStrip(bool bStart);                            // proc_OrderChangeMultiInfo
    // The strip's delete button (btnSelectOrdDel): the ticked strip orders leave the strip.
    void removeTickedWaiting();
    void updateStripHeight(); // proc_ReadyPanelHeight
    // The legend colour a slot's address cell takes from its status (read as a number, 1001 when empty or
    // not one): 3001, 3003 or 4001 (the order board's "배차", "출발" and "완료" labels), 0 the default.
    static int slotLegend(const QString &status);
    // The status pictures of the strip and the rider order list (with the status names beside them).
    static QHash<QString, QColor> statusPictures();
    // The slot rows shown by the slot count (1..n).
    bool slotShown(int n) const { return n <= slotCount; }
    void setSlotCount(const QString &text);

    // Status buttons: 0 "전체", 1 "운행", 2 "대기", 3 "휴식", 4 "퇴근". Each press filters.
    void statusButtonPressed(int which, bool down);
    void nameSearch(const QString &text);
    void nameReset();
    // The name box's text on entry (the hint clears) and on exit (an empty box shows the hint again).
    static QString nameBoxOnEntry(const QString &text);
    static QString nameBoxOnExit(const QString &text);

    struct Counters
    {
        int c3001 = 0, c3003 = 0, c4001 = 0, all = 0, work = 0, wait = 0, rest = 0, out = 0;
    };
    static Counters counters();

    // The attendance text of a rider (nothing: the cell keeps its text).
    std::optional<QString> attendText(const TMyWorker &w) const;

    // ---- Maps (orderboardmaps.cpp) ----
    // The all-riders page built and loaded again.
    void reloadAllRidersMap();
    // The all-riders button (btnWorkAllView): no rider selected, the all-riders page in front.
    void showAllRiders();
    QByteArray allRidersJson();
    QByteArray riderPageJson();
    // The selected rider's orders loaded and drawn (proc_GetWorkOrder, proc_GetWorkOrderJsonParse,
    // proc_ReloadSelWorkOrder).
    void loadRiderOrders(const QString &wkCode, bool keep);
    void drawRiderOrder(const PA1Order &order, const QString &wkCode);
    void reloadSelectedRiderOrders();
    // An order of the selected rider drawn on his page (SetDrawMapOrdBaeChaAdd), and one taken off with its
    // store's pin when nothing else shows it (SetDrawMapOrdDelete).
    void addRiderOrder(const PA1Order &order, int addType);
    void drawWaitingOrder(const PA1Order &order, int addType);
    void eraseRiderOrder(const QString &stCode, const QString &todayAllNo);
    void redrawMovedRiders();
    // The info boxes of one kind of pin shown ("Y") or not (proc_MapWinInfoBoxViewYN).
    void setInfoBoxShown(const QString &flag, const QString &kind);
    // A click on a rider's card or row (a page message of the all-riders map acts as a left click).
    void riderClicked(const QString &wkCode, bool leftButton);
    // An alert of the all-riders page.
    void allRidersPageMessage(const QString &text);
    // Timer1's tick: the all-riders page moves to the first rider drawn.
    void centreAllRidersPage();
    void page1Loaded();

    // ---- Actions (orderboardactions.cpp) ----
    orders::AssignUser user;
    // The lock flag (DVRY_LOCKTIME_CTH_YN) of the delivery group of the first checked delivery type;
    // nothing: no lock rule.
    std::optional<QString> lockFlag;
    MapDeskServices *desk = nullptr;
    OrderBoardDesk *orderDesk = nullptr;
    // One order to the rider (func_OrderBaecha): "1│" on success, "0│" when the user declined the server's
    // question, else the failure.
    CheckedOutcome dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &kind);
    // Every ticked strip order to the rider, one summary at the end.
    void dispatchChecked(const QString &wkCode);
    // The rider-change menu: every rider of the table (code, name).
    static QList<QPair<QString, QString>> riderMenuItems();
    // A rider-change item: true when the order went (the board then closes).
    bool handOrderTo(const QString &wkCode);
    // The focused rider order to "3002" or "4002" (reason code).
    void changeOrderStatus(const QString &status, const QString &reason);
    // Messages: presets and free text to the right-clicked rider, presets and free text about the focused
    // rider order.
    void riderPreset(int tag, const QString &caption);
    void riderCompose();
    void sendOrderPreset(int tag, const QString &text);
    void orderCompose();
    // The order menu opens on a row of the rider order list (-1: none focused).
    void orderMenuOpened(int row);

signals:
    void panelsChanged();
    void timer1Requested();
    void focusRider(const QString &wkCode);
    void riderMenuRequested();
    void closeRequested();

private:
    QString m_selectedRider, m_menuRider;                  // FLastWkCode, FSELECT_WK_CODE
    MenuOrder m_menuOrder;                                 // FORDER_NO, FSTATUS_CD, FWORK_CODE
    QString m_allCentreX, m_allCentreY;                    // FSWkAllCenterX, FSWkAllCenterY
    bool m_buildAllRiders = false, m_loadRiderPage = true; // FWkAll, FWkDetail
    int m_centreCount = 999;                               // FMapCenterCount
    QStringList m_waitingOrders, m_waitingStores;          // FWORK_CONTROL_ORD_NO, FSL_WK_STORE_NEW
    // Whether the pins' info boxes show ("Y") for riders, stores and customers (FS_WININFO_*).
    QString m_riderInfoBox = QStringLiteral("Y"), m_storeInfoBox = QStringLiteral("N"),
            m_customerInfoBox = QStringLiteral("N");
    QStringList m_riderCodes; // FS_WK_LIST
    void writeRiderRow(int row, const TMyWorker &w, bool firstRead);
    void writeCardSlot(int row, const TMyWorker &w); // proc_SetCardSlot
    void cntMsgRule(TMyWorker &w);
    void riderFilter(MapGridProxy &proxy, const char *attendCol, const char *nameCol, const char *brCol);
    bool deskReady(const char *what);
    // Whether the order menu was opened on an order; without one the user is told and nothing goes.
    bool menuOrderReady();
    void storePinsAfterRemoval(const QString &stCode);
    void loadRiderPage();
    // A new rider-order pin on the rider page: the order at its point with its picture, its line from the
    // store in the colour given, and the store's pin when nothing shows it yet.
    void addRiderOrderPin(const TA1ORDER &o, const PinPoint &p, const QString &pic, const QString &lineColour);
    void riderOrderPanel();
};

} // namespace kv::dispatch

#pragma once
// The map board's waiting orders without their window: the waiting grid written from the order records
// (rows parallel to FWORK_CONTROL_ORD_NO), the elapsed and cooking minutes, the filter by share group,
// text, branch, order-view radius and waiting type, the dispatch radius that narrows the riders and lists
// the orders near the selected one, and the clicks that put orders on the map.

#include "dispatch/leftticks.h"
#include "dispatch/mapboard/mapactions.h"
#include "dispatch/mapboard/mapgrid.h"
#include "foundation/records/records_order.h"
#include "orders/grids/criteriafilter.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::dispatch {

class MapBoardLogic;

// Whole minutes since the order's request-change time (0 without an order time; an unreadable time counts
// as now), over the full difference: a day and an hour are 1500 minutes.
int orderElapsedMinutes(const TA1ORDER &o);
// The cooking minutes: the stored minutes when COOK_VIEW_TYPE is "2", else the minutes past the promised
// time (negative while time is left); nothing when there is nothing to show.
std::optional<int> orderCookingMinutes(const TA1ORDER &o);

// ---- The waiting grid both boards keep (cxGridDvryMultiOrder), rows parallel to an order-number index ----
int appendWaitingRow(MapGridModel &m, QStringList &index, const QString &ordNo);
void removeWaitingRow(MapGridModel &m, QStringList &index, int row);
void clearWaitingRows(MapGridModel &m, QStringList &index);
// The columns both boards write from a waiting order: sort key 100000 and check "N" first, then the order's
// names, address text, positions, amounts, times and codes.
void writeWaitingOrder(MapGridModel &m, int row, const TA1ORDER &o);
// The elapsed minutes, the request time as "hh:nn" and the cooking minutes of a waiting row. With
// anyCookType false the cooking minutes are written only for COOK_VIEW_TYPE "1" and "2".
void writeWaitingTimes(MapGridModel &m, int row, const TA1ORDER &o, bool anyCookType);
// The times again for every row whose order is still listed; a failure ends the walk with one log line.
void refreshWaitingTimes(MapGridModel &m, const std::function<void(int, const TA1ORDER &)> &write,
                         const std::function<void(const QString &)> &log);
// A waiting row as the actions read it.
WaitingRow waitingRowAt(const MapGridModel &m, int row);
// The waiting filter's share group (a branch user's "내그룹" 1 / "공유그룹" 2 against the first checked
// delivery type) and its text group (destination and store, one OR-group, matched as typed).
kv::orders::FilterList waitingShareFilter(bool branchUser, int shareCall);
kv::orders::FilterList waitingTextFilter(const QString &eaText, const QString &eaHint, const QString &stText,
                                         const QString &stHint);

// A box of coordinates, bounds included.
struct GeoBox
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool contains(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};
// The order-view box around the map centre: level × 0.012 of longitude, level × 0.009 of latitude.
GeoBox orderViewBox(double centreX, double centreY, int level);
// The dispatch box around a pick-up point: level × 0.001135 of longitude, level × 0.0009 of latitude.
GeoBox dispatchBox(double x, double y, int level);

class MapWaitingOrders
{
public:
    explicit MapWaitingOrders(MapBoardLogic &board);

    MapGridModel *model() { return &m_model; }
    MapGridProxy *proxy() { return &m_proxy; }
    MapGridModel *filteredModel() { return &m_filtered; }
    MapGridProxy *filteredProxy() { return &m_filteredProxy; }

    QStringList FWORK_CONTROL_ORD_NO, FWORK_CONTROL_ORD_NO2, FSLSelectOrdNo;
    QString FLastOrdNo, FO_ORD_NO, FO_ORD_STATUS_CD, FO_ORD_TYPE_CD;
    int iOrdDistance = 0, iDvyDistance = 0;
    QString sMapCenterX, sMapCenterY;
    PA1Order A1SelectOrd = std::make_shared<TA1ORDER>();
    bool orderViewShown = false; // pnl_Order_View
    bool FB_READY_DRAW = true;
    bool waitShown = true; // "대기주문 표시"
    int shareCall = 0;     // "전체", "내그룹", "공유그룹"
    QString eaText, stText;
    // The ticked orders the order lists took off the grid since the last "배차[F11]" (the board's contract
    // notes them); "초기화" and hiding the waiting orders untick every row and forget them too.
    LeftTicks leftTicks;
    inline static const QString kEaHint = QStringLiteral("도착지[F3]");
    inline static const QString kStHint = QStringLiteral("가맹점명[F2]");

    // The order board's side of the contract.
    int waitingRow(const QString &ordNo) const { return int(FWORK_CONTROL_ORD_NO.indexOf(ordNo)); }
    int appendWaiting(const QString &ordNo);
    QString waitingStamp(int row) const;
    void SetReadyCallUpdate(int row, const PA1Order &order);
    void removeWaiting(int row);
    void clearWaiting(bool alsoSelection);
    void removeSecondOrder(const QString &ordNo);
    // Whether the near-order panel, shown, has the order ticked: the press sends it as a grid tick.
    bool filteredTicked(const QString &ordNo) const;

    void proc_ChangeAddTime();
    void proc_Readycall_filter();
    void reloadWaiting();

    // The order-view radius combo closed on position: true when the page is asked for its centre (its
    // answer goes to setMapCenter).
    bool orderDistanceChosen(int position);
    void setMapCenter(const QString &x, const QString &y);
    void proc_Ord_Distance();
    // The dispatch radius combo closed on position.
    void dispatchDistanceChosen(int position);
    // The rider test of the dispatch radius (iType 1): on duty, and near the selected order when one is
    // selected and a radius set.
    bool fn_View_Work_Radius(const QString &wkCode) const;
    void proc_Dvry_Wk_Filter();
    void filterWaiting();

    // The user's tick on a waiting row: whether it starts the row's map job.
    bool tickStartsJob(int row, const QString &value) const;
    // Timer2 job 2 on a waiting row (put on or take off the map) and job 3 on a filtered row.
    void waitingRowJob(int row);
    void filteredRowJob(int row);
    // A click on a waiting row keeps its keys for the menus.
    void keepClicked(int row);
    // "초기화" and "대기주문 표시".
    void resetOrders();
    void setWaitShown(bool shown);

    QColor waitingColour(int row) const;
    QColor filteredColour(int row) const;
    void reloadColours();

private:
    void writeTimes(MapGridModel &m, int row, const TA1ORDER &o, const char *cookColumn);
    void removeDrawing(const QString &ordNo);
    // An order clicked onto the map (listed once; drawn new, or again when listed) and off it.
    void drawClicked(const QString &ordNo, const PA1Order &o);
    void undrawClicked(const QString &ordNo);
    void dropSelectedOrder();
    void selectOrder(const TA1ORDER &o);
    void writeOrderView(int row, const std::optional<GeoBox> &box);

    MapBoardLogic &m_board;
    MapGridModel m_model, m_filtered;
    MapGridProxy m_proxy, m_filteredProxy;
    QColor m_c1002;
};

} // namespace kv::dispatch

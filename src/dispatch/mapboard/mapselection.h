#pragma once
// The map board's selected rider without its window: selecting and deselecting a rider (his marker and
// label), his current orders in the rider-order grid (kept to assigned and departed orders, written from
// the order records and drawn through the board's map), their marks and the rules of their menu.

#include "dispatch/mapboard/mapgrid.h"
#include "foundation/records/records_order.h"

#include <QColor>
#include <QStringList>

namespace kv::dispatch {

class MapBoardLogic;

// Which items of the rider-order menu are shown.
struct RiderOrderMenu
{
    bool startCancel = false;     // "출발취소[F6]"
    bool dispatchCancel = false;  // "배차취소[F5]"
    bool cancelToWait = false;    // "배차취소 -> 대기상태로 변경"
    bool orderCancel = false;     // "주문취소[F7]"
    bool orderModify = false;     // "주문수정[F10]"
    bool checkedDispatch = false; // "체크주문 지정배차[F9]"
    bool operator==(const RiderOrderMenu &) const = default;
};

// What a rider click asks of the window after the logic ran.
struct RiderClickResult
{
    bool refused = false;  // the rider is not on duty (the box was shown)
    QString refocusWkCode; // with refused: the selected rider's row to focus again
    bool openMessageMenu = false;
};

class MapSelectedRider
{
public:
    explicit MapSelectedRider(MapBoardLogic &board);

    MapGridModel *model() { return &m_model; }
    MapGridProxy *proxy() { return &m_proxy; }

    QString FLastWkCode;
    QString label; // cxlb_Wk_Info
    QString FSELECT_WK_CODE;
    QString FORDER_NO, FSTATUS_CD, FTODAY_ALL_NO, FWORK_CODE, FORD_TYPE_CD;
    QString FLastWkOrdNo;
    QStringList FSLWkSelectOrdNo, FSLWkViewOrdNo;
    int FMapCenterCount = 0;
    bool leaveVisible = false; // btnLeave
    // Set when the ticked rider went off duty and was unticked: what the window tells the user once (it
    // takes the text).
    QString leftNotice;
    int panelHeight = 1; // pnlWorkBaecha: 1 collapsed, 110 with rows

    // A click on a rider row (left or right button). gridTag 2: the click came from the map page.
    RiderClickResult riderClick(const QString &wkCode, const QString &attendCode, bool rightButton, int gridTag);
    // The check mark of the rider grid follows the selection.
    void markSelectedRow();
    // Gives the selected rider his normal marker and forgets him (label too); with clearDisplay his
    // orders leave the grid and the map.
    void clearSelection(bool clearDisplay);

    void proc_WorkOrder(const QString &wkCode, bool refresh);
    void proc_GetWorkOrder();
    void proc_SelWkMarkerRefresh(const QString &wkCode, int riderIndex);
    // The grid row of one order of the selected rider: written when its change stamp is newer, its
    // times always; drawn through the board first.
    void proc_WorkOrderJsonParse(const PA1Order &order);

    // A click on a rider-order row: false when the user may not act on it (authority grade above 4).
    bool orderRowClick(int row);
    // The menu a right click on that row opens.
    RiderOrderMenu orderMenu(int row) const;
    // Marks or unmarks the row (Timer2 job 1).
    void markOrderRow(int row);

    // Row colour of a rider-order row by its status.
    QColor rowColour(const QString &status) const;
    void reloadColours();

private:
    MapBoardLogic &m_board;
    MapGridModel m_model;
    MapGridProxy m_proxy;
    QColor m_c3001, m_c3003;
};

} // namespace kv::dispatch

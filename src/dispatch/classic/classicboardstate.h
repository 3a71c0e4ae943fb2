#pragma once
// What the classic board and its two parts (the actions and the drawing) share: the selected rider and
// the page he shows, the right-click targets, the rider and waiting-order lists beside the grids and the
// build switches. The board owns one and hands it to each part when it makes them.

#include "dispatch/leftticks.h"

#include <QString>
#include <QStringList>

namespace kv::dispatch {

// The rider order under the last right click of the rider-order grid, as the menu's actions read it.
struct ClassicMenuOrder
{
    QString ordNo, status, todayNo, rider, type;
};

struct ClassicBoardState
{
    QString selectedRider, pageOrder, pageStatus; // FLastWkCode, FLastOrdNo, FLastStatusCD
    QString menuRider;                            // FSELECT_WK_CODE
    ClassicMenuOrder menuOrder;
    bool loadRiderPage = true, buildAllRiders = false; // FWkDetail, FWkAll
    int centreCount = 999;                             // FMapCenterCount
    QStringList riderCodes;                            // FS_WK_LIST
    QStringList waitingOrders;                         // FWORK_CONTROL_ORD_NO
    QStringList riderPicks, drawnWaiting;              // FSLWkSelectOrdNo, FSLSelectOrdNo
    QStringList deletedWaiting;                        // FS_DEL_ORD_2001
    // The ticked orders the order lists took off the waiting grid since the last dispatch press.
    LeftTicks leftTicks;
};

} // namespace kv::dispatch

#pragma once
// The map board's panels without their window: the rider panel, the waiting orders and the selected
// rider with his orders, tied together (a filter of one moves the others) and drawing through the board's
// map. The window binds their models to its grids and calls them from its handlers; the order board's
// appliers reach them through the board.

#include "dispatch/mapboard/mapriders.h"
#include "dispatch/mapboard/mapselection.h"
#include "dispatch/mapboard/mapwaiting.h"
#include "dispatch/mapboard/panelmap.h"

namespace kv::dispatch {

class MapBoardLogic
{
public:
    // The drawing must outlive the logic.
    explicit MapBoardLogic(PanelMap &drawing);
    MapBoardLogic(const MapBoardLogic &) = delete;
    MapBoardLogic &operator=(const MapBoardLogic &) = delete;

    PanelMap &drawing;
    // The window is ready (its Tag 1): until then the rider filter does nothing.
    bool ready = false;

    MapRiderPanel riders;
    MapWaitingOrders waiting;
    MapSelectedRider selection;

    // After a batch: rider order changes, the rider-order panel's height, the waiting orders' times.
    void proc_WorkChangeInfo();
};

} // namespace kv::dispatch

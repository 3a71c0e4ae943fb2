/*
 * Builds the three panels over one shared drawing and, after a batch, refreshes riders, selection,
 * then waiting orders.
 */
#include "dispatch/mapboard/mapboardlogic.h"

namespace kv::dispatch {

MapBoardLogic::MapBoardLogic(PanelMap &d) : drawing(d), riders(*this), waiting(*this), selection(*this)
{
}

void MapBoardLogic::proc_WorkChangeInfo()
{
    riders.refreshChangedRiders();
    selection.proc_GetWorkOrder();
    waiting.proc_ChangeAddTime();
}

} // namespace kv::dispatch

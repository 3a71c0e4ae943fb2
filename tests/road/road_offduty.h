#pragma once
// The roads of a rider sent off duty by the desk, as the demo branch user: on the map board and on the
// classic board a click on a rider at work whose phone has lost its connection shows "강제 퇴근"; a click on it
// sends him off duty, and the next rider list carries him so. Each step is reported through
// add(name, ok, seen); each function returns how many boxes it answered.

#include "dispatch/mapboard/mappanels.h"
#include "road_deskstate.h"
#include "road_sameday.h"

namespace kv::road {

// The map board, then the classic board, each sending one rider off duty.
int offDutyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

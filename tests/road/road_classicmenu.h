#pragma once
// The road of the classic board's rider-order menu, as the demo branch user: a rider at work is clicked,
// a right-click on one of his dispatched delivery orders opens the menu; "배차취소" and "예" send the status
// change (order, user, kind, current and new status, three empty: eight values), the boxes ask and tell
// success, and the live board shows the order requested again. "주문취소" with its first reason cancels the
// next dispatched order with that reason (the same eight values with the reason code). Before them the
// order's message items, after them the rider menu's (road_classicmsg.cpp). The rider at work and his two
// dispatched orders are made on the test server before the board is looked at (road_deskstate.cpp).

#include "road_classicmsg.h"
#include "road_deskstate.h"

namespace kv::road {

int classicOrderMenuRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

#pragma once
// The order-driven board's message menus, as the demo branch user opens them: a rider at work with orders is
// clicked on his card, so his orders fill the list beside; a right-click on one of them opens the order menu,
// whose "배송원에 메세지 전송" holds the presets about the order to its rider and "직접입력" (the compose window
// on the order); a right-click on his card opens the rider menu with its presets and "직접입력" (the compose
// window on the rider). Every item sends one message of twenty values to the rider ("W" and his code), tells
// success in a box, and the server holds it. The rider at work and his order of a store with a phone are made
// on the test server before the board is looked at (road_deskstate.cpp).

#include "road_deskstate.h"
#include "road_dispatch.h"
#include "road_msgcheck.h"

#include "dispatch/orderboard/frm_work_control_o.h"
#include "dispatch/orderboard/orderboard.h"
#include "dispatch/orderboard/ridercardview.h"
#include "dispatch/orderpins.h"

namespace kv::road {

// Every preset and "직접입력" of the order menu (about the right-clicked order to its rider) and of the rider
// menu (to the right-clicked rider), each checked in the request sent and the messages the server holds.
int orderBoardMessagesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

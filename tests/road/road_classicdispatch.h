#pragma once
// The classic board's hand-over and modify, as the demo branch user. A rider at work with two orders on
// the way is clicked, both orders are ticked in his order grid, and "체크주문 지정배차" with another rider at
// work sends one assignment per order to that rider as a confirmed request ("2"; six values, or five with
// the confirmation switch on); two boxes tell each (the board's word and the server's), the orders leave
// the grid, and the server holds them dispatched to the new rider. That rider is clicked next: "주문수정"
// on the handed order opens the modify page on it, a remark typed there goes out with "수정" (sixty-nine
// values) and the server's order has it. The two riders at work and the two orders on the first are made on
// the test server before the board is looked at (road_deskstate.cpp).

#include "road_classicmsg.h"
#include "road_deskstate.h"

#include "intake/page/frm_accept.h"
#include "intake/save/modifysave.h"

namespace kv::road {

// The server's order: rider code, status and remark; empty when the generator does not know it.
struct ServerOrder
{
    QString rider, status, memo;
};
ServerOrder serverOrder(kv::test::ServerFixture &fx, const QString &ordNo);

// "체크주문 지정배차" of two ticked orders to another rider; that rider's "주문수정" of one of them.
int classicDispatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

#pragma once
// The roads of assignments whose reply is lost after the server carried them out, as the demo branch user.
// The test server assigns the order and then closes the connection instead of answering. The rider
// choice of the live board's order menu: "지정배차" sends one request, the user reads that the outcome is
// unknown, the window closes (a second press sends nothing), the board's orders are read again and show
// the order with the rider, and the server holds the assignment once. The map board's "배차" of two ticked
// orders, the first reply lost: the summary lists that order apart as unknown and not among the failures,
// the board's orders are read again, and the server holds each assignment once. The order menu's
// "주문복사(접수)" whose reply is lost after the server made the copy: the user reads that the outcome is
// unknown, and a second copy of that order before the board's orders have been read again sends nothing
// and says the reading is pending.

#include "channel/outcome.h"
#include "dispatch/dispatchresult.h"
#include "road_board.h"
#include "road_boardassign.h"

namespace kv::road {

namespace lostdispatch {

// The rider the live grid shows for an order.
QString liveRider(const QString &ordNo);

} // namespace lostdispatch

// A requested order of the live grid, its menu's "지정배차/추천배차" and "지정배차" on a rider while the
// server's reply to the assignment is lost after it assigned the order.
int lostAssignmentRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "지도관제": two requested delivery orders ticked, a rider at work selected, "배차" while the first
// assignment's reply is lost after the server made it.
int lostMultiDispatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// A live order's menu "주문복사(접수)" while the server's reply to the copy is lost after it made the copy
// and the board's next readings of its orders are slow, then the same item again at once.
int lostCopyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

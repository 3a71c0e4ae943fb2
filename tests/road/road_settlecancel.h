#pragma once
// The roads of an order's settlement, as the demo branch user: the settlement cancelled with the cancel of a
// completed order from the board's menu and from the courier window, cancelled alone on a cancelled order's
// page, and done again after a modify ("수정정산") on the intake page and in the courier window. The
// generator holds its orders still meanwhile. Each step is reported through add(name, ok, seen); each
// function returns how many boxes it answered.

#include "orders/actions/boardordermenu.h"
#include "orders_seed.h"
#include "road_courier.h"
#include "road_status.h"

namespace kv::road {

// The values of the requests of a procedure since `from` of them, as "a|b|c" texts.
QStringList sentSince(kv::test::ServerFixture &fx, const QString &proc, int from);

// The settlement roads, with the generator holding its orders still.
int settlementRoads(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

#pragma once
// The road of a bundle's dispatch cancelled from the live board's menu, as the demo branch user. Each step
// is reported through add(name, ok, seen); the function returns how many boxes it answered.

#include "orders/actions/boardordermenu.h"
#include "orders_seed.h"
#include "road_status.h"

namespace kv::road {

// A rider took a bundle of two requested orders (the server bundles and dispatches them, the generator
// holding its orders still); on the live grid a right-click on one of them offers "묶음배송 전체배차취소":
// "예" and "상태가 변경되었습니다." send the cancel (order, user, kind, its status, "2") and within two poll
// cycles the grid shows both orders requested again without a rider.
int bundleCancelRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

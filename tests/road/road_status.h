#pragma once
// The roads of the board's status actions, as the demo branch user: a same-day parcel's status changed
// from the same-day tab's menu. Each step is reported through add(name, ok, seen); each function returns
// how many boxes it answered.

#include "orders/actions/boardsamedaymenu.h"
#include "orders/past/paststoreorders.h"
#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_sameday.h"

#include <QContextMenuEvent>

namespace kv::road {

using roadui::clickMenuItem;
using roadui::rightClickRow;

using roadrun::sameDayTabInFront;

// "당일 배송 현황": a right-click on a parcel offers a status change by its status ("배차취소->배달요청
// 변경" on a dispatched parcel, "대기해제" on a held one, "출발변경"); the item, "예" and the server's answer
// send one request of eight values (order, user, kind, current and new status, no reason, two empty), and
// the grid then shows the status the server gave the parcel.
int sameDayStatusRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "과거배송", the "매장주문" tab and "검색": one request of seven values for the period (user, kind, head office,
// branch, store, from, to) and the grid shows every row the server sent for it.
int pastStoreOrdersRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

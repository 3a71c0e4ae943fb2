#pragma once
// The road of a same-day order at the intake, as the branch user who works the hubs, whose one store is the
// branch's same-day store: the order taken with goods lines and an add-on line, opened again from the same-day
// tab with its history and discount, and changed with a goods line deleted. Each step is reported through
// add(name, ok, seen); the function returns how many boxes it answered.

#include "procs_intake_customer.h"
#include "procs_intake_history.h"
#include "procs_intake_save.h"
#include "reference_seed.h"
#include "road_confirmmsg.h"
#include "road_journal.h"
#include "road_sameday.h"

namespace kv::road {

// "접수": the page opens on the same-day store in the same-day view ("집화요청"). The member's phone and Enter, a
// customer name, "메뉴판" with "탕수육" and its options and one add-on, and "짜장면"; "접수" sends the same-day order
// (40 values, order type 1009, status 1001), its two goods lines (27 values each) and the add-on line (11
// values), none of the ordinary procedures, and the confirmation; the page closes and the server holds the order,
// its lines and the add-on. The server then grants the order a discount. In "현황", "당일 배송 현황" (switched on in
// "설정") lists the order; a double-click opens it with its detail (4 values), history (2 values) and discount
// lines (3 values): its two lines with the add-on, the history and the discount shown. "-" on the plain line
// and "수정" send the change (40 values, order type 1009 twice), delete the order's goods (order and user) and
// send the one line left with its add-on; the page closes and the server holds that line alone.
int sameDayIntakeRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

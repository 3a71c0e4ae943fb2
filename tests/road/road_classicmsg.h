#pragma once
// The classic board's message menus, as the user opens them: "배송원메세지" of the rider-order menu (each
// preset about the right-clicked order to its rider, and "직접입력" through the compose window), and the rider
// menu of the rider grid (each preset to the right-clicked rider). Every item sends one message of twenty
// values to the rider ("W" and his code), tells success in a box, and the server holds it.

#include "road_msgcheck.h"

namespace kv::road {

// The classic board's rider-order grid: the row of an order; -1 when it is not listed.
int riderOrderRow(const kv::dispatch::ClassicBoard &c, const QString &ordNo);

// A right-click on the rider order's row; true when the menu shows.
bool riderOrderMenu(TFRM_WORK_CONTROL *w, const QString &ordNo);

// Every item of "배송원메세지" on the rider's order, from the menu opened on its row.
void classicOrderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                          TFRM_WORK_CONTROL *w, const QString &rider, const QString &order);

// Every preset of the rider grid's menu, opened by a right-click on the rider's row.
void classicRiderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                          TFRM_WORK_CONTROL *w, const WaitingBoard &b, const QString &rider);

} // namespace kv::road

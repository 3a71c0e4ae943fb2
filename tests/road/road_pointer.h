#pragma once
// The rows under the pointer, as the demo branch user: an action acts on the record the user pointed at,
// though the grid was reloaded between the press and the action. Each step is reported through add(name,
// ok, seen); each function returns how many boxes it answered.

#include "orders/actions/boardsamedaymenu.h"
#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"

#include <QSignalSpy>

namespace kv::road {

// "당일 배송 현황": a right-click on a parcel below the top row, a reload of the tab while its menu is open,
// then its status item and "예": the question names that parcel, and the one request the server received
// names it with the status its row showed (not the row the reload put under the pointer, nor the top row).
int pointerRowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// The live grid under a resting pointer: the pointer rests on an order below the top row while the server
// completes the order above it. The board's batch waits, so the row under the pointer keeps naming its
// order; a right-click there and "대기변경" with "예" put that order on hold on the server (the order
// above stays completed). Once the pointer leaves the grid, the completed order leaves it within two poll
// cycles.
int restingPointerRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

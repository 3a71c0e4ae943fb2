#pragma once
// A call-centre agent's phone order, end to end. The agent loads no store list of its own: a store becomes
// the agent's to order for once one of its orders was opened from the board (its record is loaded then).
// The agent opens such an order and closes it, presses "접수", picks that store in the page's store list,
// types the caller's number, a name, searches the address, takes a goods tile of the menu board and presses
// "접수": the server holds the order for the chosen store, with the address and the fee the page showed.
// Then the agent opens that order from the board, changes the detail address and presses "수정": the server
// holds the new detail, the same store and the same fee.

#include "road_common.h"
#include "road_intakework.h"
#include "road_sameday.h"
#include "road_ui.h"

#include "foundation/records/records_logic.h"
#include "intake/page/intakerules.h"
#include "intake/save/ordersave.h"
#include "orders_seed.h"
#include "reference_seed.h"
#include "serverfixture.h"

#include <QGroupBox>
#include <QSpinBox>
#include <QTableView>

namespace kv::road {

namespace agentorder {

// The live tab of the board as the user brings it up: "배달&TAKE", then the tab.
void showLiveBoard();

// A row of the live grid by order number (-1: none).
int liveRow(const QString &ordNo);

// The user's double-click on an order's number in the live grid; the modify page that shows it (null: none).
TFRM_ACCEPT *openFromBoard(const QString &ordNo);

} // namespace agentorder

int agentOrderRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

#pragma once
// The order board's checks: the live and completed grids following the server, the stamp chain, the rider
// panel, searches, the past orders and the order menu's actions.

#include "orders/actions/boardordermenu.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "road_checks.h"
#include "road_deskstate.h"
#include "road_status.h"

namespace roadrun {

// The order's row right-clicked on the live grid and the item clicked in the menu that opens; false (the menu
// closed again) when the menu does not offer it.
bool chooseFromOrderMenu(const QString &ordNo, kv::orders::MenuItem item);

} // namespace roadrun

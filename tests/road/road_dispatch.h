#pragma once
// The dispatch boards' checks: the map board and its panels, the classic and order-driven boards and the
// grouping window.

#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "road_checks.h"
#include "road_deskstate.h"

#include <memory>
#include <utility>

namespace roadrun {

// "관제" with the order-driven board chosen in "설정", from the live tab; the board once it shows, else null.
// answered grows by the boxes the choice answered.
TFRM_WORK_CONTROL_O *openOrderBoard(kv::test::MsgBoxAnswerer &boxes, int &answered);

} // namespace roadrun

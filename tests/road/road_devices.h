#pragma once
// The devices' checks: the receipt printer, the caller-ID server and box, the device panel, same-day labels
// and the program's sounds.

#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "road_checks.h"
#include "road_confirmmsg.h"
#include "road_ui.h"

#include "foundation/system/log.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "platform/platform.h"

#include <QTableWidget>

#pragma once
// The road of the store screen's "배차제한관리" page, as the demo branch user: the warned and restricted
// riders of the first branch; a click on one reads his state and history at that store from the server and
// shows them; "없음변경" clears the state, and the list read again shows the rider without restriction.

#include "road_journal.h"
#include "road_sameday.h"
#include "road_ui.h"
#include "stores/frm_storeinfo.h"
#include "stores/limits/limitpage.h"

#include <QPushButton>
#include <QTableView>

namespace kv::road {

int storeLimitRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

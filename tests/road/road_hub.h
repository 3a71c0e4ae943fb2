#pragma once
// The roads of the hubs: as the demo branch user the hub legs' tab (road_hublegs.cpp); as the branch user who
// works the hubs, in a program run of its own, a parcel unloaded at the hub from the same-day tab and from the
// hub legs' tab. Each step is reported through add(name, ok, seen); each function returns how many boxes it
// answered.

#include "board_seed.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/actions/orderactions.h"
#include "road_agentday.h"
#include "road_aim.h"
#include "road_confirmmsg.h"
#include "road_formats.h"
#include "road_hublegs.h"
#include "road_intakefix.h"
#include "road_logins.h"
#include "road_sameday.h"
#include "road_samedayintake.h"
#include "road_status.h"

namespace kv::road {

// A same-day grid on which "하차 변경" is offered: its tab, brought to front by show(), its view with the columns
// of the row's key, order number and status, and the list procedure whose answers give the row's status (a
// row's key from its cells, and the cell of its status).
struct ArrivalGrid
{
    QString tabName;
    const char *settingsSwitch;
    std::function<bool()> show;
    QTableView *view;
    int keyCol, noCol, stCol;
    QString listProc;
    std::function<QString(const QStringList &)> rowKey;
    int statusCell;
};

// "당일 배송 현황": "하차 변경" on a parcel of the live same-day grid.
int hubArrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "물류 배송 현황", the hub legs loaded with their day stamp: "하차 변경" on the current leg of a parcel; the leg's
// row (order and leg) follows the hub lists.
int hubTabArrivalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

namespace roadrun {

// The hub user's run after its login.
struct HubRun
{
    RoadChecks &checks;
    kv::test::MsgBoxAnswerer &boxes;
};

// The hub user's roads, in the order they run.
inline const RoadStep<HubRun> kHubRoads[] = {
    {KV_FREE_ROAD(sameDayIntakeRoad, HubBranch)}, {KV_FREE_ROAD(hubArrivalRoad, HubBranch)},
    {KV_FREE_ROAD(hubLegsRoad, HubBranch)},       {KV_FREE_ROAD(hubSelectionRoad, HubBranch)},
    {KV_FREE_ROAD(hubTabArrivalRoad, HubBranch)}, {KV_FREE_ROAD(hubLegTimesRoad, HubBranch)},
    {KV_FREE_ROAD(sameDayTotalRoad, HubBranch)},  {KV_FREE_ROAD(boxCallRoad, HubBranch)},
    {KV_FREE_ROAD(sameDayPickupRoad, HubBranch)},
};

// The branch user who works the hubs, in a program run of its own: the login, then the roads of the user's
// same-day desk: a same-day order taken, opened again and changed (road_samedayintake.cpp), and a parcel unloaded
// at the hub from the same-day tab, the hub legs' tab loaded with its day stamp, and a leg unloaded there.
void hubDeskRun();

} // namespace roadrun

#pragma once
// The road of the board's hub legs: the tab "물류 배송 현황" loaded with its day stamp, the grid holding the legs
// the server sent. Reported through add(name, ok, seen); it returns how many boxes it answered.

#include "orders/sameday/hubloads.h"
#include "road_sameday.h"

#include <QScrollBar>

namespace kv::road {

// The server's answers to the hub-leg lists by request sequence, from its journal: {stamp, full list,
// rows as "order_leg" -> status}.
struct HubReply
{
    QString stamp;
    bool full = false;
    QList<std::pair<QString, QString>> rows;
};

// A click on the tab "물류 배송 현황"; true when it is on top. The last tab may lie beyond the bar's right end:
// its scroll arrow brings it in; else the arrow keys on the focused tab bar walk to it.
bool clickHubTab();

// "물류 배송 현황" on top: a leg clicked there stays selected, and the grid where it was scrolled, while the next
// loads come in.
int hubSelectionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "설정", "물류배송" switched on, and "물류 배송 현황": while the tab is on top the board asks for the hub legs at
// every load, each request of seven values (user, kind, head office, branch, the branch's store, "1" and the stamp of
// the last answer, empty for the first, which brings the whole list); the grid then holds exactly the legs the server
// sent, each with the last status sent for it.
int hubLegsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

#pragma once
// The road of a rider's dispatch restriction towards a store, as the demo branch user: opened from the
// live board's order menu ("배송원배차제한"), the window shows the pair's state, names and history as the
// server holds them; a new state with its reason is applied, and opened again the window shows it. Each
// step is reported through add(name, ok, seen); the function returns how many boxes it answered.

#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work_limit.h"
#include "road_status.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace kv::road {

// What the window shows, read while it is open: labels, states and the history's states and reasons.
struct LimitSeen
{
    bool shown = false;
    QString rider, store, current, proposed;
    QStringList history; // "state:reason", newest first
};

// "배송원배차제한" of a dispatched order: the window asks for the pair (rider, store) and shows the names, the
// state and the history the server holds; the next state chosen with the arrow key, a reason typed and
// "적용" send it (user, rider, store, state, reason) and close the window after the saved boxes; opened
// again it shows the new state and the change on top of its history.
int restrictionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

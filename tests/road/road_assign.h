#pragma once
// The road of same-day assignments, as the demo branch user: a parcel given to a rider from the same-day
// tab's rider choice, with the confirmation switch off and on, and the same-day tab's helpers the board
// roads share (road_boardassign.cpp). Each step checks the requests the server received (their value
// counts), what the grid shows afterwards and the assignments the server holds; the road returns how many
// boxes it answered.

#include "orders/actions/boardsamedaymenu.h"
#include "orders/actions/frm_ord_work.h"
#include "procs_resend.h"
#include "road_confirmmsg.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"

namespace kv::road {

QString riderName(const QString &code);

// Whether the server holds the assignment (procedure, order, rider, flag).
bool serverAssigned(kv::test::ServerFixture &fx, const QStringList &row);

QString yesNo(bool b);

// A parcel outside any bundle (with ownBranch, of the user's branch: the boards list its waiting orders)
// put back to requested from its menu ("배차취소->배달요청 변경", "예" and the
// server's answer); its number once the grid shows it requested, else empty. The dispatched parcel is made
// on the server (the day's parcels reach a rider only now and then) and `kept` keeps it for the caller's step,
// so that what the step does with it next is not undone by the day's steps.
QString requestedParcel(KeptDesk &kept, kv::test::MsgBoxAnswerer &boxes, bool ownBranch);

// "당일 배송 현황", a parcel's "지정배차": the rider choice lists the riders; "지정배차" in the row of a rider
// other than the parcel's sends the same-day assignment (order, user, kind, rider, empty, flag: six
// values) whether or not the confirmation switch is on, and no other kind: with the switch off for a
// dispatched parcel (flag "2" after the question), with it on for a parcel put back to requested (flag
// "1", no question). The window closes, the grid shows the parcel dispatched to that rider and the server
// holds the assignment.
int sameDayAssignRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

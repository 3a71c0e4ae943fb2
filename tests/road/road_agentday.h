#pragma once
// A call-centre agent's day as it starts, and a caller-ID box call that reaches no store. The agent loads
// no store list of its own (a store becomes the agent's once one of its orders was opened from the board):
// right after the login the intake page lists no store, and "조회" or Enter on a typed number says so and
// sends nothing. A caller-ID box on the PC, set in "설정" with no store on its line, reports a call: the
// call shows in "CID내역" with the caller's number, the log says why no page opened, and nothing opens for a
// store the line does not belong to. The agent's run and the hub's run make the box call.

#include "orders/board/sections/boardfilterpanel.h"
#include "road_common.h"
#include "road_intakework.h"
#include "road_ui.h"

#include "intake/customer/customerlookup.h"
#include "mainwindow/settings/frm_config.h"
#include "session/desk/callstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

namespace kv::road {

namespace agentday {

using Add = std::function<void(const QString &, bool, const QString &)>;

} // namespace agentday

// Right after the login the agent's intake page lists no store: "조회" and Enter on a typed number tell the
// user that no store takes the order, and no customer lookup reaches the server.
int agentLookupWithoutStoreRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const agentday::Add &add);

// A scripted caller-ID box of the road's own, its port added to the ports the installation names (the
// settings window offers it), and the box call above made with it. The agent's and the hub's runs.
int boxCallRoad(kv::test::ServerFixture &, kv::test::MsgBoxAnswerer &boxes, const agentday::Add &add);

} // namespace kv::road

#pragma once
// The intake pages' typed work on the road: "닫기" over a customer typed in asks before dropping it ("아니오"
// keeps the page), a double-click on "접수" saves one order (the second click lands on the next page that
// slid under the mouse and does nothing there), and a blank courier page is no order. Also the desk after
// "동기화": the board is the current screen ("배달&TAKE" marked, "인쇄" prints from it), and the staff
// attendance tab is not shown to a logged-in user.

#include "courier/courierorder.h"
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/system/questions.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "procs_intake_customer.h"
#include "road_ui.h"
#include "testserver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace road {

using IntakeCheck = std::function<void(const QString &name, bool ok, const QString &seen)>;

// "접수" of the top bar as the user clicks it; the delivery pages when both kinds are asked for. Returns the
// boxes answered; the page shown is in *page (null when none).
int openIntakePage(kv::test::MsgBoxAnswerer &boxes, TFRM_ACCEPT **page);

// The demo member typed into the page's phone box and Enter: the customer and the last address come.
void typeDemoCustomer(TFRM_ACCEPT *page);

// The save asks whether to go on while the chosen delivery group is not operating: queue "예" for it.
void answerGroupQuestion(TFRM_ACCEPT *page, kv::test::MsgBoxAnswerer &boxes);

int intakeWorkRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const IntakeCheck &check);

// A blank courier page (the store chosen, no start and no destination): "접수" saves nothing and says why.
int blankCourierRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const IntakeCheck &check);

// "동기화" ends on the live board as the current screen: "배달&TAKE" is marked, not "홈"; the staff
// attendance tab of the side strip is not shown after the login.
void deskAfterSyncRoad(const IntakeCheck &check);

} // namespace road

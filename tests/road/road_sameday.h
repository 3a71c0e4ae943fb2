#pragma once
// The roads of the customer record and of same-day intake, as the demo branch user: a customer saved from
// the intake page and changed from the courier window. Each step is reported through add(name, ok, seen);
// each function returns how many boxes it answered.

#include "board_seed.h"
#include "intake/customer/customerlookup.h"
#include "orders/actions/orderactions.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "procs_apporders.h"
#include "procs_intake_save.h"
#include "road_common.h"
#include "road_journal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QSortFilterProxyModel>
#include <QTabWidget>

namespace kv::road {

using RoadAdd = std::function<void(const QString &, bool, const QString &)>;

// Clicks the tab of a tab widget that carries the caption (trimmed); false when there is none.
bool clickTab(QTabWidget *tabs, const QString &caption);

// Types into an edit as the user does: a click into it, the old text selected and typed over (Hangul
// through the input method).
void typeInto(QLineEdit *edit, const QString &text);

// The server's customer record of a phone: {name, memo}; empty when it holds none.
QStringList customerRecord(kv::test::ServerFixture &fx, const QString &phone);

// A new customer: "접수", a phone the server does not know and Enter, a name typed into the page and a memo
// into its customer tab, "저장": the box says it is saved and the server holds the record with that name
// and memo (one request of five values). Then "접수" opens the courier window: the same phone and Enter bring
// the record back, a new memo and "저장" change the record the server holds, and no second record is made.
int customerSaveRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "메뉴판" on the intake page: the sale-state button of a goods tile switches the goods item to sold out
// after the user's "예" (one request of three values), the tile and the server's goods row say "품절"; the
// same button switches it back on sale, and the server holds that again.
int saleStateRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// The grouping window's groups: a new group registered ("그룹등록", a name and "등록", one request of seven
// values) is in the window's list and in the server's next group list; two orders clicked on the page and
// "묶음설정" (the group emptied and each order put in, six values each) are shown by the same-day grid in the
// new group, as the server's lists give it; the group chosen again lists them, one taken out with its "X"
// and saved leaves the group with the other one alone.
int bundleRegisterRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// A store order of the app or a table, opened by a double-click on the "매장주문" grid: "+" on its first goods
// line and "수정" reset the order's goods on the server (order and user) and send every line again (26 values
// each) with its add-ons (11 values each); the server then holds the order's new lines and add-ons.
int appOrderGoodsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// "메뉴판" on an intake page: the goods tile "탕수육" clicked, a size and a sauce chosen in its options, the
// options applied, one add-on added with its "+" and the add-ons applied: one basket line with one add-on.
// The tile, or null when the board shows none.
TFRM_GOODS *addGoodsWithAddOn(TFRM_ACCEPT *page);

// A store order opened from "매장주문": a status button of the page's status group ("대기", "대기해제", "접수" or
// "준비") sends the store order's status change (order, user, kind, current status, the button's status, two
// empty: seven values), the box says the status changed, the page closes and the server holds the new status.
int storeOrderStatusRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// The save of a new order asks whether to go on while the chosen delivery group is not operating: the user
// answers "예" when it will ask.
void answerDeliveryGroupQuestion(TFRM_ACCEPT *page, kv::test::MsgBoxAnswerer &boxes);

// A delivery order with an add-on: "접수", the member's phone and Enter, "메뉴판", a goods tile with its
// options and one add-on, then "접수" on the page: the order, its goods line (28 values) and its add-on line
// (12 values) go out, the page closes and the server holds the line and the add-on under the new order.
int deliveryAddOnRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road

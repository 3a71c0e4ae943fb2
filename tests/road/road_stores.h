#pragma once
// The store screen's road: "가맹점" shows the first store's blocks; a block drawn on the drawing page and
// saved is listed, its record, points and notice in the server's journal in that order; a group added on
// "그룹관리" with a place moved into it by "<<추가" is there after "저장" and the reload; places reordered
// in one group and another group clicked before "저장" leave every place of both groups on the server.

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/blocks/blockpage.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/frm_storeinfo.h"
#include "stores/groups/addrcolumns.h"
#include "stores/groups/frm_grp_msg.h"
#include "stores/groups/grouppage.h"
#include "widgets/web/webviewsink.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace road {

using Check = std::function<void(const QString &name, bool ok, const QString &seen)>;

// On the block editor's drawing page, once it shows: "그리기", three points clicked and the last one
// double-clicked. False when the page did not show.
bool drawTriangle(TFRM_STORE_BLOCK *editor);

// Clicks a cell of a grid as the user does.
void clickCell(QTableView *view, int row, int column);

void storeScreenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int &answered, const Check &add);

// "그룹관리": places added to two groups and saved; then the places of one group reordered, the other group
// clicked and "저장": the server still holds every place of both groups, also those this PC's address list
// cannot show, in the new order.
// No box is answered here: one shown (a refused save, the pending-change question) fails the run at once.
void groupReorderRoad(kv::test::ServerFixture &fx, const Check &add);

} // namespace road

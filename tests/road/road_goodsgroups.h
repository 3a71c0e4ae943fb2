#pragma once
// "상품그룹 및 순서" of "상품": a group's goods and the order of all goods changed by clicks and saved, the
// journal's requests counted, what the server holds afterwards and what the tab shows after its reload.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/frm_product.h"
#include "stores/goods/grouptab.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <functional>

namespace kv::road::goodsedit {

int groupsTab(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
              const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road::goodsedit

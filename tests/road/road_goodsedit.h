#pragma once
// The goods editors and the option upload of "상품", after the goods screen's first road: two options added
// in the goods editor and saved in bulk, the extras saved; an add-on goods checked in the add-on editor and
// saved; the option and add-on workbook, written here cell by cell, uploaded behind the hidden keypad, and
// the template downloaded afterwards holding exactly the uploaded rows.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_goodsgroups.h"
#include "road_goodsupload.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/frm_product.h"
#include "stores/goods/frm_prod_admin_addgoods.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodspage.h"
#include "stores/storebar.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>

namespace kv::road {

namespace goodsedit {

using Check = std::function<void(const QString &, bool, const QString &)>;

// Picks with the keyboard, in a store picker, the first store the program holds with three goods or more;
// the store's code, or "" when the picker offers none.
QString chooseStoreWithGoods(kv::stores::StoreBar *bar);

} // namespace goodsedit

int goodsEditorsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const goodsedit::Check &add);

} // namespace kv::road

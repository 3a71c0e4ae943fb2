#pragma once
// Lost replies to the goods and block saves: a new goods saved in the goods editor and a new block saved in
// the block editor, each reply lost after the server made the record. The user hears that the outcome is
// unknown, the screen reads the store's list again and the editor opens the record the save made; the
// second "저장" changes that record, and the server holds it once.

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_goodsedit.h"
#include "road_journal.h"
#include "road_stores.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/blocks/blockpage.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/frm_product.h"
#include "stores/frm_storeinfo.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodspage.h"
#include "stores/storebar.h"
#include "widgets/inputs/imagecombobox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace kv::road {

namespace lostgoods {

using Check = std::function<void(const QString &, bool, const QString &)>;

// Where a table of the server holds a record's store, number, name and status.
struct Columns
{
    QString table;
    int store, number, name, status;
};

} // namespace lostgoods

int lostGoodsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostgoods::Check &add);

} // namespace kv::road

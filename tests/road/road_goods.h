#pragma once
// The goods screen's road: "상품" shows the store's goods; "엑셀업로드" loads a three-row workbook with
// one bad price, the report names that row and the two good goods appear, and "엑셀다운" writes them; on
// "주문어플상품매칭" a name typed in a slot and saved comes back with its link number; "수정" opens the goods editor,
// whose base save shows the new price in the goods grid.

#include "foundation/sheets/xlsxreader.h"
#include "foundation/system/filedialogseam.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_goodsupload.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/frm_product.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodspage.h"
#include "stores/goods/goodsupload.h"
#include "stores/goods/grouptab.h"
#include "stores/goods/linkpage.h"
#include "stores/storebar.h"
#include "widgets/inputs/imagecombobox.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace road {

void goodsScreenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int &answered,
                     const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace road

#pragma once
// The option and add-on upload of the goods tab: the hidden keypad unlocked by double-clicks on its
// labels, a workbook written here uploaded after both questions, and the template downloaded afterwards
// holding exactly the uploaded rows.

#include "foundation/records/globals.h"
#include "foundation/sheets/xlsxreader.h"
#include "foundation/system/filedialogseam.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "serverfixture.h"
#include "stores/goods/goodspage.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>

namespace kv::road {

int goodsUploadRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                    const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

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

// Writes a workbook of one sheet with the rows given, every cell a text (an empty text leaves its cell empty),
// with the spreadsheet library directly rather than through the program's own export. False when the file
// could not be written.
bool writeTestWorkbook(const QString &path, const QList<QStringList> &rows);

int goodsUploadRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                    const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

#pragma once
// The goods grid of the goods tab without windows: its columns, how a goods record becomes a row, the
// list of a store's live goods, and the rows of a goods download.

#include "foundation/records/rowmodel.h"
#include "widgets/grids/gridexport.h"

#include <memory>

struct TGOODS_LIST;
struct TST_LIST;

namespace kv::stores {

class StoreCalls;

inline const QString kOneGoodsProc = QStringLiteral("CS05_01_V02");
inline const QString kOptionRecountProc = QStringLiteral("CS05_11_V01");

// Names of goods status codes (0 "삭제", 1 "정상", 2 "정지", 3 "퇴사", 4 "캐쉬부족") and of use status
// codes (0 "사용안함", 1 "정상", 2 "정지"). A code that is not a number counts as 1; a code outside the
// table has no name.
QString dataStatusName(const QString &code);
QString useStatusName(const QString &code);
// "2024010120241231" -> "2024-01-01~2024-12-31"; "09001030" -> "09:00~10:30"; empty stays empty.
QString periodText(const QString &digits);
QString timeWindowText(const QString &digits);

class GoodsGridModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    explicit GoodsGridModel(QObject *parent = nullptr);

    // proc_GoodsRow_Set: every column of a row from the record; "순번" is the record's index.
    void setGoodsRow(int row, const TGOODS_LIST &goods, int recordIndex);
    // The store's goods with a number and a status other than "0", in ST_LIST order.
    void fillStore(const TST_LIST &store);
    // The row whose hidden goods number equals goodsNo, or -1.
    int rowOfGoods(const QString &goodsNo) const;
    QString goodsNo(int row) const;
};

// A goods download: "순번" (the row position from 0), the name, the goods number when withGoodsNo, then
// the delivery-order columns, from the grid's rows in order.
std::unique_ptr<kv::TextRowModel> goodsDownloadModel(const GoodsGridModel &grid, bool withGoodsNo);
QList<kv::grid::ExportColumn> exportColumnsOf(const kv::TextRowModel &model);

// What the goods screen does for its editors (proc_GetGoodsDetailInfo, proc_GoodsInfoChangeAfter and
// proc_ChangeGoodsOptCnt), without the window.
// One goods of one store loaded again into ST_LIST ("CS05_01_V02"), with its options and add-on goods, the
// other goods kept. A refused, unreadable or missing reply, also at a later page, leaves the held record as it
// was (logged) and answers false.
bool reloadOneGoods(StoreCalls &calls, const QString &stCode, const QString &goodsNo);
// After an editor saved: the goods reloaded, then its grid row refreshed, appended when missing, or removed
// when the goods is now deleted. Nothing for an empty goods number.
// The grid shows shownStCode's goods: a goods of another store is reloaded but never put into it.
void goodsChangedAfter(StoreCalls &calls, GoodsGridModel &grid, const QString &shownStCode, const QString &stCode,
                       const QString &goodsNo);
// The server recounts the goods' options (optType "1") or add-on goods ("2"); the outcome is logged, and
// an unknown one (no reply, or one that cannot be read) is told.
void recountGoodsOptions(StoreCalls &calls, const QString &goodsNo, const QString &optType);

} // namespace kv::stores

/*
 * Turns a store's goods records into grid rows and grid rows into download rows, and keeps one row
 * in step after an edit. Cells are filled by position in the order goodsColumns gives, while
 * reading goes by column name. Each row holds its record's index in the store's list and, in a
 * hidden column, the goods number by which the row is found again. After an edit the record is
 * loaded from the server into ST_LIST first, and the row is then rebuilt from there, so the grid
 * is never the source of the data.
 */
#include "stores/goods/goodsgrid.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "stores/storecalls.h"

#include <cmath>

namespace kv::stores {

namespace {

// toInt also fails on an empty code, so a record without a status gets entry 1, "정상". "-1" does
// parse and gives an empty name, as "9" does.
QString tableName(const QStringList &table, const QString &code)
{
    bool ok = false;
    int index = code.trimmed().toInt(&ok);
    if (!ok)
        index = 1;
    return index >= 0 && index < table.size() ? table.at(index) : QString();
}

// 0 for a text that is no number, as for "nan" and "inf": the grid never shows or sums them.
double amount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The order is a contract with setGoodsRow, which passes its 24 values by position. A column
// added, removed or moved here needs the same change there, or values land under the wrong
// caption.
QList<kv::GridColumn> goodsColumns()
{
    // The number flag marks the columns filled through amount() or with an index, and
    // exportColumnsOf later hands it on to the workbook. Captions are Korean and need fromUtf8,
    // while the column names are plain ASCII.
    auto col = [](const char *name, const char *caption, bool shown, bool number = false) {
        return kv::GridColumn{QLatin1String(name), QString::fromUtf8(caption), shown, false, number};
    };
    return {col("GDS_GOODS_VIEW_NO", "순번", true, true),
            col("GDS_GOODS_NAME", "상품명", true),
            col("GDS_GOODS_NO", "상품번호", false),
            col("GDS_GOODS_STATUS_NM", "상품상태", true),
            col("GDS_GOODS_SELL_STATUS_NM", "매장판매상태", false),
            col("GDS_GOODS_SELL_AMT", "매장판매가격", false, true),
            col("GDS_GOODS_SELL_DIS_AMT", "매장판매할인가", false, true),
            col("GDS_GOODS_SELL_STATUS", "매장판매값", false),
            col("GDS_GOODS_SELL_DIS_DATE", "매장판매할인기간", false),
            col("GDS_GOODS_SELL_DIS_TIME", "매장판매할인시간", false),
            col("GDS_GOODS_SELL_LIMIT_DAY", "매장판매 1일 제한", false, true),
            col("GDS_GOODS_SELL_LIMIT_ONCE", "매장판매 1회 제한", false, true),
            col("GDS_GOODS_ORD_STATUS_NM", "주문배달상태", true),
            col("GDS_GOODS_ORD_AMT", "주문배달가격", true, true),
            col("GDS_GOODS_ORD_DIS_AMT", "주문배달할인가", true, true),
            col("GDS_GOODS_ORD_STATUS", "주문배달 상태값", false),
            col("GDS_GOODS_ORD_DIS_DATE", "주문배달 할인기간", true),
            col("GDS_GOODS_ORD_DIS_TIME", "주문배달 할인시간", true),
            col("GDS_GOODS_ORD_LIMIT_DAY", "주문배달 1일 제한", true, true),
            col("GDS_GOODS_ORD_LIMIT_ONCE", "주문배달 1회 제한", true, true),
            col("GDS_GOODS_STATUS", "", false),
            col("GDS_GOODS_REG_DATE", "등록일", false),
            col("GDS_GOODS_ORD_DATE", "상품이미지", false),
            col("GDS_GOODS_BCODE", "바코드", false)};
}

} // namespace

QString dataStatusName(const QString &code)
{
    static const QStringList table{QStringLiteral("삭제"), QStringLiteral("정상"), QStringLiteral("정지"),
                                   QStringLiteral("퇴사"), QStringLiteral("캐쉬부족")};
    return tableName(table, code);
}

QString useStatusName(const QString &code)
{
    static const QStringList table{QStringLiteral("사용안함"), QStringLiteral("정상"), QStringLiteral("정지")};
    return tableName(table, code);
}

QString periodText(const QString &digits)
{
    // Trimming serves only this test. The split below counts from the untrimmed text, so the first
    // date must start at the first character, and anything after the sixteenth is ignored.
    if (digits.trimmed().isEmpty())
        return {};
    return func_FormatYmd(digits.left(8)) + QLatin1Char('~') + func_FormatYmd(digits.mid(8, 8));
}

QString timeWindowText(const QString &digits)
{
    // Same rule as periodText with four digits a side: "09001030" splits into "0900" and "1030".
    if (digits.trimmed().isEmpty())
        return {};
    return func_FormatHhnn(digits.left(4)) + QLatin1Char('~') + func_FormatHhnn(digits.mid(4, 4));
}

GoodsGridModel::GoodsGridModel(QObject *parent) : kv::TextRowModel(goodsColumns(), parent)
{
}

void GoodsGridModel::setGoodsRow(int row, const TGOODS_LIST &g, int recordIndex)
{
    // Status codes are stored twice, as a name for display and as the raw code in a hidden column.
    // The last three columns have no value from the record here and are blanked.
    setRow(row, {recordIndex,
                 g.GOODS_NAME,
                 g.ST_GOODS_NO.str(),
                 dataStatusName(g.DATA_STATUS.str()),
                 useStatusName(g.SELL_STATUS.str()),
                 amount(g.SELL_PRICE.str()),
                 amount(g.SELL_DN_PRICE.str()),
                 g.SELL_STATUS.str(),
                 periodText(g.SELL_DN_PERIOD.str()),
                 timeWindowText(g.SELL_DN_TIME.str()),
                 amount(g.SELL_LIMIT_DAY.str()),
                 amount(g.SELL_LIMIT_ONCE.str()),
                 useStatusName(g.ORD_STATUS.str()),
                 amount(g.ORD_PRICE.str()),
                 amount(g.ORD_DN_PRICE.str()),
                 g.ORD_STATUS.str(),
                 periodText(g.ORD_DN_PERIOD.str()),
                 timeWindowText(g.ORD_DN_TIME.str()),
                 amount(g.ORD_LIMIT_DAY.str()),
                 amount(g.ORD_LIMIT_ONCE.str()),
                 g.DATA_STATUS.str(),
                 QString(),
                 QString(),
                 QString()});
}

void GoodsGridModel::fillStore(const TST_LIST &store)
{
    // The loop leaves a record only with continue, so endBulk is always reached. An early return
    // added here would have to end the bulk change itself.
    beginBulk();
    clearRows();
    // The numbers and the records are parallel lists. Taking the shorter length keeps at(i) in
    // range when they differ.
    const qsizetype count = std::min(store.SL_GOODS_NO.size(), store.GOODS_LIST.size());
    for (qsizetype i = 0; i < count; ++i) {
        const TGOODS_LIST &g = store.GOODS_LIST.at(i);
        if (g.ST_GOODS_NO.str().isEmpty() || g.DATA_STATUS.str() == QLatin1String("0"))
            continue;
        // The record's index is passed on, not the row. If record 1 of three is deleted, rows 0
        // and 1 carry the indexes 0 and 2.
        setGoodsRow(insertRowAt(rowCount()), g, int(i));
    }
    endBulk();
}

// Compares the exact text of the number and returns the first match. The column is looked up once,
// outside the loop.
int GoodsGridModel::rowOfGoods(const QString &goodsNo) const
{
    const int column = columnOf(QStringLiteral("GDS_GOODS_NO"));
    for (int r = 0; r < rowCount(); ++r)
        if (cell(r, column).toString() == goodsNo)
            return r;
    return -1;
}

QString GoodsGridModel::goodsNo(int row) const
{
    return cell(row, QStringLiteral("GDS_GOODS_NO")).toString();
}

std::unique_ptr<kv::TextRowModel> goodsDownloadModel(const GoodsGridModel &grid, bool withGoodsNo)
{
    QStringList names{QStringLiteral("GDS_GOODS_VIEW_NO"), QStringLiteral("GDS_GOODS_NAME")};
    if (withGoodsNo)
        names << QStringLiteral("GDS_GOODS_NO");
    names << QStringLiteral("GDS_GOODS_ORD_AMT") << QStringLiteral("GDS_GOODS_ORD_DIS_AMT")
          << QStringLiteral("GDS_GOODS_ORD_DIS_DATE") << QStringLiteral("GDS_GOODS_ORD_DIS_TIME")
          << QStringLiteral("GDS_GOODS_ORD_LIMIT_DAY") << QStringLiteral("GDS_GOODS_ORD_LIMIT_ONCE");
    QList<kv::GridColumn> columns;
    QList<int> from;
    for (const QString &name : names) {
        // Each name must exist in the grid, as the index found is used without a check.
        const int c = grid.columnOf(name);
        kv::GridColumn column = grid.columns().at(c);
        // The goods number is hidden in the grid. Without this it would keep that flag, and
        // exportColumnsOf would pass it on as hidden.
        column.shown = true;
        columns << column;
        from << c;
    }
    auto out = std::make_unique<kv::TextRowModel>(columns);
    out->beginBulk();
    for (int r = 0; r < grid.rowCount(); ++r) {
        QList<QVariant> cells;
        for (int c : from)
            cells << grid.cell(r, c);
        // The grid holds the record index, which has gaps where deleted goods were skipped, so the
        // download numbers its rows afresh. This relies on "순번" being first in names.
        cells[0] = r;
        out->appendRow(cells);
    }
    out->endBulk();
    return out;
}

QList<kv::grid::ExportColumn> exportColumnsOf(const kv::TextRowModel &model)
{
    QList<kv::grid::ExportColumn> out;
    for (const kv::GridColumn &c : model.columns())
        out.append({c.caption, QString(), !c.shown, !c.number});
    // The last two values are the opposites of shown and number, so the flags turn round on their
    // way to the export.
    return out;
}

bool reloadOneGoods(StoreCalls &calls, const QString &stCode, const QString &goodsNo)
{
    // When the parameters cannot be joined, nothing is sent.
    const auto params = kv::joinParams({stCode, goodsNo});
    if (!params)
        return false;
    const QList<QByteArray> pages = calls.pages(kOneGoodsProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        calls.log(kOneGoodsProc + QLatin1Char(' ') + *params + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    // Every page is checked before any is applied: the goods is not left half read.
    if (!readPages(calls, kOneGoodsProc, pages, [](const kv::ServerReply &) {}))
        return false;
    // Reached only when every page passed the check above, so a bad later page cannot leave
    // earlier ones applied.
    proc_LoadAllStGoods(pages, 0);
    return true;
}

void goodsChangedAfter(StoreCalls &calls, GoodsGridModel &grid, const QString &shownStCode, const QString &stCode,
                       const QString &goodsNo)
{
    if (goodsNo.isEmpty())
        return;
    // The answer is not used: after a failed reload the row is rebuilt from the record still held.
    // The reload comes before the store comparison, so a goods of another store is refreshed in
    // memory although the grid stays untouched.
    reloadOneGoods(calls, stCode, goodsNo);
    if (stCode != shownStCode)
        return;
    // The position in gsl_StNo serves as index into ST_LIST, hence the check against both ends.
    // The lookups come after the reload so that they see the lists as it left them.
    const qsizetype s = gsl_StNo.indexOf(stCode);
    if (s < 0 || s >= ST_LIST.size())
        return;
    const TST_LIST &store = ST_LIST.at(s);
    const qsizetype g = store.SL_GOODS_NO.indexOf(goodsNo);
    if (g < 0 || g >= store.GOODS_LIST.size())
        return;
    const TGOODS_LIST &goods = store.GOODS_LIST.at(g);
    int row = grid.rowOfGoods(goodsNo);
    // A deleted goods may have no row at all, for example when fillStore had already skipped it.
    if (goods.DATA_STATUS.str() == QLatin1String("0")) {
        if (row >= 0)
            grid.removeRowAt(row);
        return;
    }
    // A goods without a row goes to the end of the grid, wherever its record stands in the store's
    // list. The empty row is filled by setGoodsRow just below.
    if (row < 0)
        row = grid.appendRow({});
    grid.setGoodsRow(row, goods, int(g));
}

void recountGoodsOptions(StoreCalls &calls, const QString &goodsNo, const QString &optType)
{
    const auto params = kv::joinParams({goodsNo, optType});
    if (!params)
        return;
    const kv::Outcome outcome = callOutcome(calls, kOptionRecountProc, kSingleCall, *params);
    // Tested apart from a refusal, since the server may or may not have recounted: the user is
    // told, while a refusal ends in the log.
    if (outcome.unknown()) {
        // Logged where it was read; the goods is read again when its editor closes.
        tellUnknown(calls);
        return;
    }
    if (outcome.done()) // a refusal was logged where it was read
        calls.log(LAN_SAVED + QStringLiteral("\r\n") + outcome.msg);
}

} // namespace kv::stores

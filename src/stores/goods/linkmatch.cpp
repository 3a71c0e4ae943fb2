/*
 * Keeps a store's goods and their order-app links in one grid and moves the links between that
 * grid, the server and a workbook. The rows have to be laid out first, because the link load and
 * the workbook reader both find their row by goods number. Typing and uploading change app names
 * and leave link numbers alone; saving then compares the two texts of a slot to pick add, change
 * or delete. Column positions are computed, not looked up, so the column list, the position
 * formulas and the workbook layout have to change together.
 */
#include "stores/goods/linkmatch.h"

#include "channel/reply.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <cmath>

namespace kv::stores {

namespace {

// Goods number, name, price and status stand before the first app, in the grid and in the workbook
// alike.
constexpr int kFixedColumns = 4;
// Width of one app's band in the grid: five link numbers, then five names. With 3 apps the grid
// has 4 + 3 * 10 = 34 columns.
constexpr int kAppColumns = 2 * kLinkSlots;
const char *const kAppKeys[kLinkApps] = {"BM", "YG", "BT"};

// Within an app all link numbers come before all names, which is the order seqColumn and
// nameColumn count on. The captions of the fixed and the name columns must stay equal to
// linkSheetCaptions, because a download is built from these columns and an upload is checked
// against those captions.
QList<kv::GridColumn> linkColumns()
{
    QList<kv::GridColumn> columns{
        {QStringLiteral("AMG_GOODS_NO"), QStringLiteral("상품코드"), true, false, false},
        {QStringLiteral("AMG_GOODS_NM"), QStringLiteral("상품명"), true, false, false},
        {QStringLiteral("AMG_GOODS_PRICE"), QStringLiteral("가격"), true, false, true},
        {QStringLiteral("AMG_GOODS_STATUS"), QStringLiteral("상태"), true, false, false},
    };
    for (const char *key : kAppKeys) {
        const QString prefix = QStringLiteral("AMG_GOODS_") + QLatin1String(key);
        for (int s = 1; s <= kLinkSlots; ++s)
            columns.append({prefix + QStringLiteral("_SEQ") + QString::number(s),
                            QStringLiteral("상품SEQ") + QString::number(s), false, false, false});
        for (int s = 1; s <= kLinkSlots; ++s)
            columns.append({prefix + QStringLiteral("_NM") + QString::number(s),
                            QStringLiteral("상품명") + QString::number(s), true, false, false});
    }
    return columns;
}

} // namespace

// The link number stands for what the server holds, the name for what the user wants there. A
// number with a name gives "2" even when the name was not touched, so a save sends every linked
// slot again. Spaces count as empty here, though the caller sends the texts untrimmed.
QString linkSlotMode(const QString &linkNo, const QString &name)
{
    const bool hasNo = !linkNo.trimmed().isEmpty();
    const bool hasName = !name.trimmed().isEmpty();
    if (!hasNo && !hasName)
        return {};
    if (!hasNo)
        return QStringLiteral("1");
    return hasName ? QStringLiteral("2") : QStringLiteral("0");
}

QStringList linkAppNames()
{
    return {QStringLiteral("배달의 민족"), QStringLiteral("요기요"), QStringLiteral("배달통")};
}

LinkGridModel::LinkGridModel(QObject *parent) : kv::TextRowModel(linkColumns(), parent)
{
    setCodeCaption(QStringLiteral("AMG_GOODS_STATUS"), [](const QString &code) {
        if (code == QLatin1String("1"))
            return QStringLiteral("정상");
        if (code == QLatin1String("2"))
            return QStringLiteral("정지");
        return QString(); // a code without a name shows empty
    });
}

// App and slot both count from 1. App 2, slot 3 gives 4 + 1 * 10 + 2 = 16 for the link number, and
// nameColumn adds 5 to reach 21. Nothing checks the range.
int LinkGridModel::seqColumn(int app, int slot)
{
    return kFixedColumns + (app - 1) * kAppColumns + (slot - 1);
}

int LinkGridModel::nameColumn(int app, int slot)
{
    return seqColumn(app, slot) + kLinkSlots;
}

// Starts the grid over with empty link slots, so a link load has to follow. If a goods number
// occurs twice, both rows are shown but the later one takes the links, since the index keeps the
// last row inserted.
void LinkGridModel::fillGoods(const TST_LIST &store)
{
    beginBulk();
    clearRows();
    m_rowOf.clear();
    // The two lists are read in parallel by position; the shorter one sets the limit so that
    // neither is read past its end.
    const qsizetype count = std::min(store.SL_GOODS_NO.size(), store.GOODS_LIST.size());
    const int width = int(columns().size());
    for (qsizetype i = 0; i < count; ++i) {
        const TGOODS_LIST &g = store.GOODS_LIST.at(i);
        // Full width from the start: the link code writes to cells by index and never lengthens a
        // row.
        QList<QVariant> cells(width, QString());
        cells[0] = g.ST_GOODS_NO.str();
        cells[1] = g.GOODS_NAME;
        bool ok = false;
        const double price = g.ORD_PRICE.str().toDouble(&ok);
        cells[2] = ok && std::isfinite(price) ? price : 0.0; // "nan" and "inf" are no price, as any other text
        cells[3] = g.DATA_STATUS.str();
        const int row = appendRow(std::move(cells));
        m_rowOf.insert(g.ST_GOODS_NO.str(), row);
    }
    endBulk();
}

// Adds to what the slots already hold, so several pages of one load can follow each other. Reading
// the same links a second time needs clearCells(1) first, or they would be placed again in the
// next free slots. Fields used are 0 link number, 2 goods number, 3 app and 4 app goods name.
int LinkGridModel::applyLinks(const QList<QStringList> &links)
{
    int placed = 0;
    beginBulk();
    for (const QStringList &link : links) {
        const int row = rowOfGoods(link.value(2));
        const QString app = link.value(3);
        // The length test is needed because the comparison is by text: "10" sorts between "1" and
        // "3" and would pass as an app.
        if (row < 0 || app.size() != 1 || app < QLatin1String("1") || app > QLatin1String("3"))
            continue;
        const int a = app.toInt();
        QList<QVariant> &cells = rowCells(row);
        for (int s = 1; s <= kLinkSlots; ++s) {
            // A slot is free when its link number is empty; a name alone does not hold it and is
            // overwritten.
            if (!cells.at(seqColumn(a, s)).toString().isEmpty())
                continue;
            cells[seqColumn(a, s)] = link.value(0);
            cells[nameColumn(a, s)] = link.value(4);
            ++placed;
            break;
        }
    }
    endBulk();
    return placed;
}

// Mode 0 keeps the link numbers, which turns each linked slot into a delete on save unless a name
// is filled in again. Mode 1 leaves nothing to send.
void LinkGridModel::clearCells(int mode)
{
    beginBulk();
    for (int r = 0; r < rowCount(); ++r) {
        QList<QVariant> &cells = rowCells(r);
        for (int a = 1; a <= kLinkApps; ++a) {
            for (int s = 1; s <= kLinkSlots; ++s) {
                cells[nameColumn(a, s)] = QString();
                if (mode == 1)
                    cells[seqColumn(a, s)] = QString();
            }
        }
    }
    endBulk();
}

Qt::ItemFlags LinkGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = kv::TextRowModel::flags(index);
    const int c = index.column() - kFixedColumns;
    // The remainder gives the place inside an app's band: column 21 is 17 after the fixed ones, 17
    // % 10 = 7, a name; column 16 gives 2, a link number, and stays read-only.
    if (index.isValid() && c >= 0 && c % kAppColumns >= kLinkSlots)
        f |= Qt::ItemIsEditable;
    return f;
}

bool LinkGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

// Expects the goods rows to be filled already and does not clear old links. Failures return false
// without a box, so telling the user is left to the caller.
bool proc_GoodsLink_Load(StoreCalls &calls, LinkGridModel &model, const QString &brCode, const QString &stCode)
{
    // Without rows no link could be placed, so no request is made and the load counts as done.
    if (model.rowCount() == 0)
        return true;
    const auto params = joinParams({QStringLiteral("3"), brCode, stCode, QStringLiteral("N")});
    if (!params)
        return false;
    const QList<QByteArray> pages = calls.pages(kLinkLoadProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        calls.log(kLinkLoadProc + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    return readPages(calls, kLinkLoadProc, pages, [&](const ServerReply &page) {
        QList<QStringList> links;
        links.reserve(page.rowCount(1));
        for (int r = 0; r < page.rowCount(1); ++r)
            links.append({page.rowValue(1, r, 0), page.rowValue(1, r, 1), page.rowValue(1, r, 2),
                          page.rowValue(1, r, 3), page.rowValue(1, r, 4)});
        model.applyLinks(links);
    });
}

// Sends one request per slot that has something to send and goes on after a refused one,
// collecting its error. The model is not changed, so newly added links have no number in the grid
// until the links are read again.
LinkSaveResult func_GoodsLink_SaveAll(StoreCalls &calls, const LinkGridModel &model, const QString &userId,
                                      const QString &stCode)
{
    LinkSaveResult result;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString goodsNo = model.cell(r, 0).toString();
        for (int a = 1; a <= kLinkApps; ++a) {
            for (int s = 1; s <= kLinkSlots; ++s) {
                const QString linkNo = model.cell(r, LinkGridModel::seqColumn(a, s)).toString();
                const QString name = model.cell(r, LinkGridModel::nameColumn(a, s)).toString();
                const QString mode = linkSlotMode(linkNo, name);
                if (mode.isEmpty())
                    continue;
                // Once stopped, the loops run on only to count. With three filled slots and no
                // readable reply to the second, saved is 1 and notSent is 1; empty slots are not
                // counted.
                if (result.stopped) {
                    ++result.notSent;
                    continue;
                }
                const auto params = joinParams({userId, mode, linkNo, stCode, goodsNo, QString::number(a), name});
                const QString slot = model.cell(r, 1).toString() + QLatin1Char('(') + goodsNo + QLatin1Char(')');
                QString error;
                if (!params) {
                    error = kSeparatorRefused;
                } else {
                    const kv::Outcome outcome = callOutcome(calls, kLinkSaveProc, kSingleCall, *params);
                    if (outcome.done()) {
                        ++result.saved;
                        continue;
                    }
                    if (outcome.unknown()) {
                        // Sent, and perhaps saved: the rest is not sent (the connection is likely gone), and
                        // the links are read again.
                        result.stopped = true;
                        result.unknown = slot;
                        continue;
                    }
                    error = outcome.code + kParamSep + outcome.msg;
                }
                result.errors += slot + QLatin1Char(':') + error + QStringLiteral("\r\n");
            }
        }
    }
    // Added after the loops because notSent is final only then. The slot of unknown outcome is
    // named here and not among the refused ones.
    if (result.stopped)
        result.errors += QStringLiteral("응답을 받지 못해 저장되었는지 알 수 없는 칸: %1\r\n"
                                        "저장을 중단했습니다. 보내지 못한 칸: %2\r\n목록을 다시 불러옵니다.\r\n")
                             .arg(result.unknown)
                             .arg(result.notSent);
    return result;
}

// One text per workbook column: 4 fixed plus 3 * 5 names make 19. Link numbers have no column in
// the workbook.
QStringList linkSheetBands()
{
    QStringList bands(kFixedColumns, QStringLiteral("QLX( *업로드시 상품명과 가격 상태는 변경되지 않습니다. )"));
    for (const QString &app : linkAppNames())
        for (int s = 0; s < kLinkSlots; ++s)
            bands << app;
    return bands;
}

QStringList linkSheetCaptions()
{
    QStringList captions{QStringLiteral("상품코드"), QStringLiteral("상품명"), QStringLiteral("가격"),
                         QStringLiteral("상태")};
    for (int a = 0; a < kLinkApps; ++a)
        for (int s = 1; s <= kLinkSlots; ++s)
            captions << QStringLiteral("상품명") + QString::number(s);
    return captions;
}

// All checks come before the first change, so a refused workbook leaves the grid as it was. Rows
// with unknown goods numbers are listed as problems and skipped, while the others are still
// applied.
LinkSheetPlan func_Excel_LinkRead(const kv::sheet::SheetResult &read, LinkGridModel &model)
{
    LinkSheetPlan plan;
    if (!read.ok()) {
        plan.refusal = kv::sheet::sheetErrorText(read.error);
        return plan;
    }
    const kv::sheet::Sheet &sheet = read.sheet;
    const QStringList captions = linkSheetCaptions();
    for (int c = 1; c <= captions.size(); ++c) {
        // Sheet rows and columns count from 1, the caption list from 0.
        if (sheet.cell(2, c).trimmed() != captions.at(c - 1)) {
            plan.refusal = QStringLiteral("엑셀 양식이 다릅니다.\r\n2행 %1열 제목이 \"%2\"이어야 합니다. (\"%3\")")
                               .arg(kv::sheet::columnName(c), captions.at(c - 1), sheet.cell(2, c));
            return plan;
        }
    }
    QList<QPair<int, int>> matched; // sheet row, grid row
    int dataRows = 0;
    for (int r = 3; r <= sheet.rowCount(); ++r) {
        const QString goodsNo = sheet.cell(r, 1).trimmed();
        bool blank = goodsNo.isEmpty();
        // A row without a goods number is skipped only if its name columns, 5 to 19, are empty
        // too. With a name in one of them it counts as data. Columns 2 to 4 are not looked at.
        for (int c = 5; c <= captions.size() && blank; ++c)
            blank = sheet.cell(r, c).trimmed().isEmpty();
        if (blank)
            continue;
        ++dataRows;
        const int row = model.rowOfGoods(goodsNo);
        if (row < 0) {
            plan.problems << QString::number(r) + QStringLiteral("행 A열: 가맹점에 없는 상품번호입니다 (") + goodsNo +
                                 QLatin1Char(')');
            continue;
        }
        matched.append({r, row});
    }
    if (dataRows == 0) {
        plan.refusal = QStringLiteral("업로드할 상품이 없습니다. 기존 매칭은 그대로 둡니다.");
        return plan;
    }
    if (matched.isEmpty()) {
        plan.refusal = QStringLiteral("가맹점의 상품번호가 하나도 없는 파일입니다. 기존 매칭은 그대로 둡니다.");
        return plan;
    }
    // Clears the names of all goods, including those the workbook leaves out; their links are then
    // deleted by a save.
    model.clearCells(0);
    model.beginBulk();
    for (const auto &[sheetRow, gridRow] : matched) {
        QList<QVariant> &cells = model.rowCells(gridRow);
        // The workbook has five columns per app where the grid has ten: app 2, slot 3 is sheet
        // column 4 + 1 + 5 + 2 = 12 but grid column 21. If a goods number stands in two rows, the
        // lower row wins, and matchedRows counts both.
        for (int a = 1; a <= kLinkApps; ++a)
            for (int s = 1; s <= kLinkSlots; ++s)
                cells[LinkGridModel::nameColumn(a, s)] =
                    sheet.cell(sheetRow, kFixedColumns + 1 + (a - 1) * kLinkSlots + (s - 1));
    }
    model.endBulk();
    plan.matchedRows = int(matched.size());
    return plan;
}

// Column order follows linkSheetCaptions, so a downloaded workbook can be filled in and uploaded
// again. The result is a separate copy owned by the caller.
std::unique_ptr<kv::TextRowModel> linkDownloadModel(const LinkGridModel &model)
{
    QList<int> from{0, 1, 2, 3};
    for (int a = 1; a <= kLinkApps; ++a)
        for (int s = 1; s <= kLinkSlots; ++s)
            from << LinkGridModel::nameColumn(a, s);
    QList<kv::GridColumn> columns;
    for (int c : from) {
        kv::GridColumn column = model.columns().at(c);
        column.shown = true;
        columns << column;
    }
    auto out = std::make_unique<kv::TextRowModel>(columns);
    out->beginBulk();
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<QVariant> cells;
        // Takes the displayed value instead of the raw cell: the captions for status codes are set
        // up in LinkGridModel, and the plain model built here has none.
        for (int c : from)
            cells << model.index(r, c).data();
        out->appendRow(cells);
    }
    out->endBulk();
    return out;
}

} // namespace kv::stores

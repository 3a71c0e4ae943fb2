#include "foundation/records/goodstables.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"
#include "foundation/system/log.h"
#include "foundation/text/hangul.h"
#include "foundation/text/strutil.h"

#include <exception>
#include <utility>

namespace {

// A value as the pages carry it, un-escaped.
QString unescapedText(const QString &t)
{
    return t.contains(QLatin1Char('&')) ? func_UnescapeJsonValue(t) : t;
}

// The texts of the row of a page read in one pass that was read last: a row's values are decoded together
// into one buffer that every field kept from it shares (one allocation a row instead of one a value). The
// rows of a page are applied one after the other, so one is made at a time and its room is reused.
struct RowScratch
{
    kv::RowTexts texts;
    const kv::PageCells::Cell *row = nullptr; // whose texts are made; none at the start of a page
};

// One row of a reply page in either form, as its values by column. Values come back un-escaped
// ("&quot;", "&#92;"), as the pages of a paged request are handed over as sent. A row of a page read in one
// pass makes its values' texts when the first is asked, from the page's cells.
class Row
{
public:
    // Row `row` of row set `set` of a page read whole.
    Row(const kv::ReplyDocument &page, int set, int row)
    {
        if (!page.rowIsObject(set, row)) {
            m_list = func_SplitUnescape(gs_Sep, page.rowText(set, row));
            return;
        }
        m_isObject = true;
        m_list = page.rowColumns(set, row);
        for (QString &v : m_list)
            v = unescapedText(v);
    }
    // Row `row` of row set `set` of a page read in one pass; its texts are made in the page's scratch.
    Row(const kv::PageCells &page, int set, int row, RowScratch &scratch)
        : m_cells(&page), m_scratch(&scratch), m_values(page.values(set, row)), m_count(page.valueCount(set, row)),
          m_isObject(page.isObject(set, row))
    {
    }
    bool isObject() const { return m_isObject; }
    // Value n; "" when the row has no such value.
    QString at(int n) const
    {
        if (m_cells) {
            if (n < 0 || n >= m_count)
                return QString();
            if (m_scratch->row != m_values) {
                m_scratch->texts.make(*m_cells, m_values, m_count);
                m_scratch->row = m_values;
            }
            return m_scratch->texts.text(n, cell(n));
        }
        return n >= 0 && n < m_list.size() ? m_list.at(n) : QString();
    }
    // Whether value n is the given ASCII text.
    bool is(int n, QLatin1StringView ascii) const
    {
        if (m_cells)
            return kv::cellIs(cell(n), ascii);
        return n >= 0 && n < m_list.size() && m_list.at(n) == ascii;
    }
    // Whether value n is the same in both rows (of the same page).
    bool sameValue(const Row &other, int n) const
    {
        if (m_cells && other.m_cells)
            return cell(n) == other.cell(n);
        return at(n) == other.at(n);
    }
    // Value n for a field that keeps it (a row read whole hands it over and reads "" there afterwards).
    QString take(int n)
    {
        if (m_cells)
            return at(n);
        if (n < 0 || n >= m_list.size())
            return QString();
        return std::exchange(m_list.data()[n], QString());
    }
    qsizetype splitCount() const { return m_cells ? m_count : m_list.size(); }

private:
    QByteArrayView cell(int n) const { return n >= 0 && n < m_count ? m_cells->cell(m_values[n]) : QByteArrayView(); }

    QStringList m_list; // a row read whole
    const kv::PageCells *m_cells = nullptr;
    RowScratch *m_scratch = nullptr;
    const kv::PageCells::Cell *m_values = nullptr;
    int m_count = 0;
    bool m_isObject = false;
};

QString cleanName(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

void setName(TGOODS_LIST &g, QString received)
{
    g.GOODS_NAM = QStringView(received).trimmed().isEmpty() ? QString() : func_FirstHanInitial(received);
    g.GOODS_NAME = cleanName(std::move(received));
}

void markDeleted(TGOODS_LIST &g)
{
    g.DATA_STATUS = "0";
    g.ST_CODE.clear();
}

void markDeleted(TGOOD_OP &op)
{
    op.DATA_STATUS = "0";
    op.ST_CODE.clear();
}

// The sale fields shared by both goods row sets, starting at the column of GRP_CNT.
void fillSaleFields(TGOODS_LIST &g, Row &r, int c)
{
    g.GRP_CNT = r.take(c);
    g.ORD_PRICE = r.take(c + 1);
    g.ORD_DN_PRICE = r.take(c + 2);
    g.ORD_STATUS = r.take(c + 3);
    g.ORD_DN_PERIOD = r.take(c + 4);
    g.ORD_DN_TIME = r.take(c + 5);
    g.SELL_PRICE = r.take(c + 6);
    g.SELL_DN_PRICE = r.take(c + 7);
    g.SELL_STATUS = r.take(c + 8);
    g.SELL_DN_PERIOD = r.take(c + 9);
    g.SELL_DN_TIME = r.take(c + 10);
    g.ORD_LIMIT_DAY = r.take(c + 11);
    g.ORD_LIMIT_ONCE = r.take(c + 12);
    g.SELL_LIMIT_DAY = r.take(c + 13);
    g.SELL_LIMIT_ONCE = r.take(c + 14);
    g.TAX_YN = r.take(c + 15);
    g.OPTION_1_CNT = r.take(c + 16);
    g.OPTION_2_CNT = r.take(c + 17);
    g.ADD_GOODS_CNT = r.take(c + 18);
}

// The item's own fields shared by both goods row sets, from the column of ST_GOODS_NO through the sale
// fields.
void fillItemFields(TGOODS_LIST &g, Row &r, int c)
{
    g.ST_GOODS_NO = r.take(c);
    setName(g, r.take(c + 1));
    g.DATA_STATUS = r.take(c + 2);
    g.IMG_MAIN_FILE = r.take(c + 3);
    g.GOODS_TYPE_CD = r.take(c + 4);
    g.GOODS_DETAIL_CD = r.take(c + 5);
    g.GOODS_TYPE_NAME = r.take(c + 6);
    g.GOODS_DETAIL_NAME = r.take(c + 7);
    fillSaleFields(g, r, c + 8);
}

// A goods item from "OUT_ROW1". Its add-on goods come again with the same reply, so they are emptied;
// options of kinds 1 to 4 stay.
void fillGoods(TGOODS_LIST &g, Row &r)
{
    g.ST_CODE = r.take(0);
    fillItemFields(g, r, 1);
    g.FR_GOODS_CODE = r.take(28);
    g.POS_GOODS_CODE = r.take(29);
    g.OPTION_3_CNT = r.take(30);
    g.OPTION_4_CNT = r.take(31);
    g.IMG_MAIN_MOD_DATE = r.take(32);
    g.GOODS_MEMO = r.take(33);
    g.STOCK_YN = r.take(34);
    g.STOCK_CNT = r.take(35);
    g.BARCODE = r.take(36);
    g.ADULT_YN = r.take(37);
    if (r.isObject())
        g.CUP_DEPOSIT_PRICE = r.take(38).trimmed();
    else
        g.CUP_DEPOSIT_PRICE = r.splitCount() > 39 ? r.take(38) : QString();
    g.ADD.clear();
    g.SL_ADD.clear();
}

// A goods item as a member of a group, from "OUT_ROW2"; the object form ends after the option counts.
void fillGroupGoods(TGOODS_LIST &g, Row &r)
{
    g.ST_CODE = r.take(0);
    g.GRP_NO = r.take(1);
    fillItemFields(g, r, 2);
    if (r.isObject()) {
        g.OPTION_3_CNT = r.take(29);
        g.OPTION_4_CNT = r.take(30);
        return;
    }
    g.FR_GOODS_CODE = r.take(29);
    g.POS_GOODS_CODE = r.take(30);
    g.OPTION_3_CNT = r.take(31);
    g.OPTION_4_CNT = r.take(32);
    g.IMG_MAIN_MOD_DATE = r.take(33);
    g.GOODS_MEMO = r.take(34);
    g.STOCK_YN = r.take(35);
    g.STOCK_CNT = r.take(36);
    g.BARCODE = r.take(37);
    g.ADULT_YN = r.take(38);
}

void fillOption(TGOOD_OP &op, Row &r)
{
    op.ST_CODE = r.take(0);
    op.ST_GOODS_NO = r.take(1);
    op.ST_GOODS_OP_NO = r.take(2);
    op.DATA_STATUS = r.take(3);
    op.OPTION_TYPE = r.take(4);
    op.OPTION_NAME = cleanName(r.take(5));
    op.OPTION_PRICE = r.take(6);
    op.VIEW_ORDER = r.take(7);
    op.FR_GOODS_CODE = r.take(8);
    op.POS_GOODS_CODE = r.take(9);
}

// Adds, marks deleted or overwrites the entry of key in an indexed array, as every row set does. The
// key's position in the index is the row in the array.
template <typename T, typename Fill>
void upsert(QVector<T> &rows, kv::CodeList &index, const QString &key, bool deleted, Fill fill)
{
    bool added = false;
    const qsizetype i = index.indexOrAppend(key, added);
    const bool found = !added;
    // Grown by append, which grows geometrically and, the records being relocatable, by moving bytes;
    // resize and reserve would copy every held record.
    while (rows.size() <= i)
        rows.emplaceBack();
    if (found && deleted)
        markDeleted(rows[i]);
    else
        fill(rows[i]);
}

// Which store the rows of a page belong to.
class StoreCursor
{
public:
    // A fixed store for every row (the one-store load).
    explicit StoreCursor(int fixedIndex) : m_fixed(fixedIndex) {}
    // The store of each row looked up by its code.
    StoreCursor() = default;

    void startPage(const QString &stamp)
    {
        m_code.clear();
        m_index = -1;
        m_stamp = stamp;
    }
    // The store row for the row's store code; -1 skips the row. changed tells whether the store switched.
    int storeFor(const QString &code, bool &changed)
    {
        changed = false;
        if (m_fixed >= 0)
            return m_fixed;
        if (!m_code.isEmpty() && code == m_code)
            return m_index;
        const qsizetype i = gsl_StNo.indexOf(code);
        if (i < 0 || i >= ST_LIST.size()) {
            m_code.clear();
            m_index = -1;
            return -1;
        }
        m_code = code;
        m_index = static_cast<int>(i);
        changed = true;
        if (!m_stamp.isEmpty()) {
            ST_LIST[m_index].GOODS_SYNC_DT = m_stamp;
            m_stamp.clear();
        }
        return m_index;
    }

private:
    int m_fixed = -1;
    QString m_code;
    int m_index = -1;
    QString m_stamp;
};

// How many rows from row `from` on name the store of that row.
qsizetype runOfStore(const QList<Row> &rows, qsizetype from)
{
    const Row &first = rows.at(from);
    qsizetype end = from + 1;
    while (end < rows.size() && rows.at(end).sameValue(first, 0))
        ++end;
    return end - from;
}

void applyGoodsRows(QList<Row> &rows, StoreCursor &cursor)
{
    for (qsizetype k = 0; k < rows.size(); ++k) {
        Row &r = rows[k];
        bool changed = false;
        const int s = cursor.storeFor(r.at(0), changed);
        if (s < 0)
            continue;
        TST_LIST &st = ST_LIST[s];
        if (changed && st.GOODS_LIST.isEmpty()) {
            // A store's rows come together: its empty lists take room for them at once (nothing held to copy).
            const qsizetype run = runOfStore(rows, k);
            st.GOODS_LIST.reserve(run);
            st.SL_GOODS_NO.reserve(run);
        }
        upsert(st.GOODS_LIST, st.SL_GOODS_NO, r.at(1), r.is(3, QLatin1String("0")),
               [&r](TGOODS_LIST &g) { fillGoods(g, r); });
    }
}

void applyGroupRows(QList<Row> &rows, StoreCursor &cursor)
{
    QString group;
    bool haveGroup = false;
    int groupRow = 0;
    int printRow = -1;
    for (Row &r : rows) {
        bool changed = false;
        const int s = cursor.storeFor(r.at(0), changed);
        if (s < 0)
            continue;
        TST_LIST &st = ST_LIST[s];
        const QString grpNo = r.at(1);
        if (changed || !haveGroup || grpNo != group) {
            group = grpNo;
            haveGroup = true;
            // Groups the store does not know fall to row 0, group "0".
            groupRow = static_cast<int>(st.SL_GROUP_NO.indexOf(grpNo) + 1);
            if (groupRow >= st.GOODS_GRP_LST.size())
                st.GOODS_GRP_LST.resize(groupRow + 1);
            printRow = func_GrpPrintIndex(grpNo);
        }
        const QString goodsNo = r.at(2);
        if (printRow >= 0)
            GRP_PRINT[printRow].slGoods.append(goodsNo);
        TST_GOODS_GROUP_LIST &grp = st.GOODS_GRP_LST[groupRow];
        upsert(grp.GOODS, grp.SL_GOODS, grpNo + QLatin1Char(' ') + goodsNo, r.is(4, QLatin1String("0")),
               [&r](TGOODS_LIST &g) { fillGroupGoods(g, r); });
    }
}

void applyOptionRows(QList<Row> &rows, StoreCursor &cursor)
{
    QString goods;
    bool haveGoods = false;
    int goodsRow = -1;
    for (Row &r : rows) {
        bool changed = false;
        const int s = cursor.storeFor(r.at(0), changed);
        if (s < 0)
            continue;
        TST_LIST &st = ST_LIST[s];
        if (changed)
            haveGoods = false;
        const QString goodsNo = r.at(1);
        if (!haveGoods || goodsNo != goods) {
            goods = goodsNo;
            haveGoods = true;
            const qsizetype g = st.SL_GOODS_NO.indexOf(goodsNo);
            goodsRow = g >= 0 && g < st.GOODS_LIST.size() ? static_cast<int>(g) : -1;
        }
        if (goodsRow < 0)
            continue;
        bool ok = false;
        int kind = r.at(4).trimmed().toInt(&ok);
        if (!ok)
            kind = 1;
        if (kind < 1 || kind > 5)
            continue;
        TGOODS_LIST &item = st.GOODS_LIST[goodsRow];
        const TGOODS_OPTION_KIND &slot = kGoodsOptionKinds[kind - 1];
        upsert(item.*slot.ops, item.*slot.index, goodsNo + QLatin1Char(' ') + r.at(2), r.is(3, QLatin1String("0")),
               [&r](TGOOD_OP &op) { fillOption(op, r); });
    }
}

QList<Row> rowSet(const kv::ReplyDocument &page, int set)
{
    QList<Row> out;
    out.reserve(page.rowCount(set));
    for (int r = 0; r < page.rowCount(set); ++r)
        out.emplaceBack(page, set, r);
    return out;
}

QList<Row> rowSet(const kv::PageCells &page, int set, RowScratch &scratch)
{
    QList<Row> out;
    const int n = page.rowCount(set);
    out.reserve(n);
    for (int r = 0; r < n; ++r)
        out.emplaceBack(page, set, r, scratch);
    return out;
}

// One page: its code, stamp, message and row sets, read in one pass when the page allows it. The rows of a
// page read in one pass refer to its cells and texts: the page stays where it is while they are used.
struct GoodsPage
{
    bool isObject = false;
    QString code, msg, stamp;
    kv::PageCells cells;
    RowScratch scratch;
    QList<Row> goods, groups, options;

    GoodsPage() = default;
    GoodsPage(const GoodsPage &) = delete;
    GoodsPage &operator=(const GoodsPage &) = delete;
};

// Reads a page into page, whose room is reused from the page before.
void readGoodsPage(const QByteArray &utf8, GoodsPage &page)
{
    // The texts made for the page before are not those of this one's bytes (whose cells may lie where the
    // last row's did).
    page.scratch.row = nullptr;
    page.goods.clear();
    page.groups.clear();
    page.options.clear();
    if (gs_Sep.size() == 1 && kv::readPageCellsInPlace(utf8, gs_Sep.at(0), true, page.cells)) {
        page.isObject = true;
        page.code = page.cells.code.trimmed();
        page.msg = page.cells.msg.trimmed();
        page.stamp = page.cells.val.trimmed();
        page.goods = rowSet(page.cells, 0, page.scratch);
        page.groups = rowSet(page.cells, 1, page.scratch);
        page.options = rowSet(page.cells, 2, page.scratch);
        return;
    }
    page.cells.clear();
    kv::ReplyDocument doc;
    page.isObject = doc.read(utf8);
    page.code = doc.value(u"OUT_CODE").trimmed();
    page.msg = doc.value(u"OUT_MSG").trimmed();
    page.stamp = doc.value(u"OUT_VAL").trimmed();
    page.goods = rowSet(doc, 0);
    page.groups = rowSet(doc, 1);
    page.options = rowSet(doc, 2);
}

// Parses the pages in order; before is called with each accepted page's position and stamp before its
// rows are applied. A failed page ends the parse.
template <typename Before> void loadPages(const QList<QByteArray> &pages, StoreCursor &cursor, Before before)
{
    try {
        GoodsPage page;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            readGoodsPage(pages.at(p), page);
            if (!page.isObject || page.code != QLatin1String("1")) {
                proc_WriteLog(QStringLiteral(" is Fail ") + page.code + QLatin1Char(':') + page.msg);
                return;
            }
            before(p, page.stamp);
            cursor.startPage(page.stamp);
            applyGoodsRows(page.goods, cursor);
            applyGroupRows(page.groups, cursor);
            applyOptionRows(page.options, cursor);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("goods load Exception Err ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

void proc_LoadAllStGoods(const QList<QByteArray> &pages, int clearFirst)
{
    StoreCursor cursor;
    loadPages(pages, cursor, [clearFirst](qsizetype p, const QString &) {
        if (p != 0 || clearFirst != 1)
            return;
        for (TST_LIST &st : ST_LIST) {
            st.GOODS_LIST.clear();
            st.SL_GOODS_NO.clear();
        }
    });
}

void proc_LoadStGoods(const QList<QByteArray> &pages, int stIndex)
{
    if (stIndex < 0 || stIndex >= ST_LIST.size() || stIndex >= gsl_StNo.size()) {
        proc_WriteLog(QStringLiteral("proc_LoadStGoods Err: no store row ") + QString::number(stIndex));
        return;
    }
    StoreCursor cursor(stIndex);
    loadPages(pages, cursor, [stIndex](qsizetype p, const QString &stamp) {
        if (p == 0 && !stamp.isEmpty())
            ST_LIST[stIndex].GOODS_SYNC_DT = stamp;
    });
}

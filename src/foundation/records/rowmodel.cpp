/*
 * Implements flat grid models: RowModel handles change notices, captions and row looks, and
 * TextRowModel adds a table of QVariant cells. Each change of rows is wrapped in a begin/end pair
 * that informs the views, unless a bulk is open; then one model reset covers everything. Reads go
 * through cellData, which lays captions and looks over the stored values without altering them. A
 * refresh by key reaches the table through the FreshTextRows adapter.
 */
#include "foundation/records/rowmodel.h"

#include <QFont>

#include <algorithm>
#include <numeric>
#include <vector>

namespace kv {

// What a cell shows: the caption of its code when the column has a caption lookup that knows it.
QVariant shownCode(const QHash<int, CodeCaption> &captions, int column, const QVariant &value)
{
    const auto it = captions.constFind(column);
    if (it == captions.constEnd() || !*it || value.isNull())
        return value;
    // A code the lookup doesn't know gives an empty caption, and the raw value is shown instead.
    const QString caption = (*it)(value.toString());
    return caption.isEmpty() ? value : QVariant(caption);
}

QVariant rowLookData(const RowLook &look, int role)
{
    if (role == Qt::BackgroundRole)
        return look.background ? QVariant(*look.background) : QVariant();
    if (role == Qt::ForegroundRole)
        return look.foreground ? QVariant(*look.foreground) : QVariant();
    if (role != Qt::FontRole || (!look.bold && !look.strikeOut))
        return {};
    // Only the attributes set here are marked on the font; Qt's styled delegate takes the rest
    // from the view's own font.
    QFont f;
    if (look.bold)
        f.setBold(*look.bold);
    if (look.strikeOut)
        f.setStrikeOut(*look.strikeOut);
    return f;
}

// Bulks nest by depth: begin, begin, end, end sends one beginResetModel at the first call and one
// endResetModel at the last.
void RowModel::beginBulk()
{
    if (m_bulk++ == 0)
        beginResetModel();
}

void RowModel::endBulk()
{
    // The test for a positive depth turns an unmatched call into a no-op instead of driving the
    // count below zero.
    if (m_bulk > 0 && --m_bulk == 0)
        endResetModel();
}

void RowModel::refresh(RefreshedRows &rows, const QStringList &freshKeys)
{
    // The first fill of an empty grid has no selection to keep: one reset instead of a notice a row.
    const bool firstFill = rows.count() == 0 && !freshKeys.isEmpty();
    // While this bulk is open the row helpers stay silent, so the appended rows reach the views
    // only through the closing reset.
    if (firstFill)
        beginBulk();
    kv::refreshRows(rows, freshKeys);
    if (firstFill)
        endBulk();
}

// hasIndex checks the position against rowCount and columnCount. The index carries no internal
// pointer; row and column alone identify a cell.
QModelIndex RowModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex RowModel::parent(const QModelIndex &) const
{
    return {};
}

bool RowModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount(parent) > 0 && columnCount(parent) > 0;
}

Qt::ItemFlags RowModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    // Tells tree views that they needn't ask a row for children.
    if (index.isValid())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

// The matching endRowsInsert checks the bulk depth again, so a bulk must not open or close between
// the two; Qt would get half a pair. The remove and reset pairs follow the same rule.
void RowModel::beginRowsInsert(int first, int last, const QModelIndex &parent)
{
    if (!m_bulk)
        beginInsertRows(parent, first, last);
}

void RowModel::endRowsInsert()
{
    if (!m_bulk)
        endInsertRows();
}

void RowModel::beginRowsRemove(int first, int last, const QModelIndex &parent)
{
    if (!m_bulk)
        beginRemoveRows(parent, first, last);
}

void RowModel::endRowsRemove()
{
    if (!m_bulk)
        endRemoveRows();
}

void RowModel::beginRowsReset()
{
    if (!m_bulk)
        beginResetModel();
}

void RowModel::endRowsReset()
{
    if (!m_bulk)
        endResetModel();
}

// Call it after the cells are written, since views may read them back at once. No roles are named,
// so colours and fonts are refreshed along with the text.
void RowModel::cellsChanged(int row, int firstColumn, int lastColumn)
{
    if (!m_bulk)
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

void RowModel::setColumnCodeCaption(int column, CodeCaption caption)
{
    // setCodeCaption hands over the result of its name lookup unchecked; a negative column is
    // dropped here.
    if (column < 0)
        return;
    m_captions.insert(column, std::move(caption));
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

// The value is passed as a function so that it is fetched only for display and edit. Display gets
// the caption, while edit keeps the raw code.
QVariant RowModel::cellData(const QModelIndex &index, int role, const std::function<QVariant()> &value) const
{
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)
        return m_rowLook ? rowLookData(m_rowLook(index.row()), role) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = value();
    return role == Qt::DisplayRole ? shownCode(m_captions, index.column(), v) : v;
}

TextRowModel::TextRowModel(QList<GridColumn> columns, QObject *parent) : RowModel(parent), m_columns(std::move(columns))
{
    // The loop reads the member, because the parameter has already been moved from.
    for (int i = 0; i < m_columns.size(); ++i)
        m_byName.insert(m_columns.at(i).name, i);
}

int TextRowModel::insertRowAt(int row)
{
    // With 3 rows, a request for -1 inserts at 0 and one for 99 at 3; the caller gets the row
    // actually used.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginRowsInsert(row, row);
    m_rows.insert(row, QList<QVariant>(m_columns.size()));
    endRowsInsert();
    return row;
}

void TextRowModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRowsRemove(row, row);
    m_rows.removeAt(row);
    endRowsRemove();
}

void TextRowModel::clearRows()
{
    beginRowsReset();
    m_rows.clear();
    endRowsReset();
}

void TextRowModel::setRow(int row, const QList<QVariant> &cells)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QList<QVariant> &r = m_rows[row];
    // The row keeps its width: missing cells become null and surplus ones are ignored.
    for (int c = 0; c < r.size(); ++c)
        r[c] = cells.value(c);
    cellsChanged(row, 0, columnCount() - 1);
}

int TextRowModel::appendRow(QList<QVariant> cells)
{
    const int row = int(m_rows.size());
    // Pads or cuts to one cell per column, which cell() relies on when it checks only the column
    // count.
    cells.resize(m_columns.size());
    beginRowsInsert(row, row);
    m_rows.append(std::move(cells));
    endRowsInsert();
    return row;
}

void TextRowModel::truncateRows(int count)
{
    count = std::max(count, 0);
    if (count >= m_rows.size())
        return;
    // Qt wants the first and last row inclusive: cutting 5 rows to 2 removes rows 2 to 4.
    beginRowsRemove(count, int(m_rows.size()) - 1);
    m_rows.resize(count);
    endRowsRemove();
}

namespace {

// The rows of a text grid as a refresh by key writes them.
class FreshTextRows : public RefreshedRows
{
public:
    // Keeps references to the model and the fresh rows, so it must not outlive the refreshRows
    // call that builds it.
    FreshTextRows(TextRowModel &model, int keyColumn, const QList<QList<QVariant>> &fresh)
        : m_model(model), m_key(keyColumn), m_fresh(fresh)
    {
    }
    int count() const override { return m_model.rowCount(); }
    QString keyAt(int row) const override { return m_model.cell(row, m_key).toString(); }
    void removeAt(int row) override { m_model.removeRowAt(row); }
    void append(int item) override { m_model.appendRow(m_fresh.at(item)); }
    void writeAt(int row, int item) override
    {
        // Only a row whose cells changed tells the views.
        const QList<QVariant> &cells = m_fresh.at(item);
        // A missing fresh cell compares as null, just as setRow would store it, so a short row
        // isn't rewritten each time.
        for (int c = 0; c < m_model.columnCount(); ++c)
            if (m_model.cell(row, c) != cells.value(c)) {
                m_model.setRow(row, cells);
                return;
            }
    }

private:
    TextRowModel &m_model;
    int m_key;
    const QList<QList<QVariant>> &m_fresh;
};

} // namespace

void TextRowModel::refreshRows(const QString &keyColumn, const QList<QList<QVariant>> &fresh)
{
    const int key = columnOf(keyColumn);
    if (key < 0)
        return;
    // Key i must belong to fresh row i, because the adapter uses the item number to index the
    // fresh rows.
    QStringList keys;
    keys.reserve(fresh.size());
    for (const QList<QVariant> &cells : fresh)
        keys.append(cells.value(key).toString());
    FreshTextRows rows(*this, key, fresh);
    refresh(rows, keys);
}

void TextRowModel::setCell(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    m_rows[row][column] = value;
    cellsChanged(row, column, column);
}

QVariant TextRowModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).at(column);
}

void TextRowModel::sortRows(int column, bool descending)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // A reset drops the views' selection and persistent indexes, so callers can't rely on them
    // after sorting.
    beginRowsReset();
    // Each row's key is read once; the rows then move into their sorted order.
    struct Key
    {
        QString text;
        qlonglong number = 0;
        bool isNumber = false;
    };
    std::vector<Key> keys(size_t(m_rows.size()));
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        Key &k = keys[size_t(r)];
        k.text = m_rows.at(r).at(column).toString();
        // Whole numbers compare by value, so 9 comes before 10, although "10" comes before "9" as
        // text.
        k.number = k.text.toLongLong(&k.isNumber);
    }
    std::vector<qsizetype> order(keys.size());
    // Row positions are sorted, not the rows: keys 30, 10, 20 ascending give the order 1, 2, 0.
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the comparison rather than reversing the result, so rows with equal keys
    // keep their earlier order either way.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const Key &x = keys[size_t(a)], &y = keys[size_t(b)];
        if (x.isNumber && y.isNumber)
            return descending ? x.number > y.number : x.number < y.number;
        return descending ? x.text > y.text : x.text < y.text;
    });
    QList<QList<QVariant>> sorted;
    sorted.reserve(m_rows.size());
    // Moving empties the rows in m_rows, so nothing may read cells until the sorted list replaces
    // it.
    for (const qsizetype r : order)
        sorted.append(std::move(m_rows[r]));
    m_rows = std::move(sorted);
    endRowsReset();
}

int TextRowModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TextRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::ToolTipRole && m_hintColumns.contains(index.column()))
        return cell(index.row(), index.column()).toString();
    // Only "Y" ticks the box. The display text is withheld so that the letter isn't drawn beside
    // it, while the edit role still returns the stored value.
    if (m_checkColumns.contains(index.column())) {
        if (role == Qt::CheckStateRole)
            return cell(index.row(), index.column()).toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    return cellData(index, role, [this, &index] { return cell(index.row(), index.column()); });
}

void TextRowModel::setTextHint(const QString &name)
{
    const int c = columnOf(name);
    if (c >= 0)
        m_hintColumns.insert(c);
}

void TextRowModel::setCheckColumn(const QString &name)
{
    const int c = columnOf(name);
    if (c >= 0)
        m_checkColumns.insert(c);
}

void TextRowModel::setCodeCaption(const QString &name, CodeCaption caption)
{
    setColumnCodeCaption(columnOf(name), std::move(caption));
}

void TextRowModel::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].caption == caption)
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant columnHeaderData(const QList<GridColumn> &columns, const QStringList &bands, int section,
                          Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns.at(section).caption;
    if (role == Qt::UserRole)
        return columns.at(section).name;
    // value() returns an empty string when there are fewer bands than columns.
    if (role == kHeaderBandRole)
        return bands.value(section);
    if (role == kHeaderNumberRole)
        return columns.at(section).number;
    return {};
}

QVariant TextRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnHeaderData(m_columns, m_bands, section, orientation, role);
}

} // namespace kv

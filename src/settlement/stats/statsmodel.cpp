/*
 * Holds a statistics grid's rows in the form the reply delivered them and turns a grid column into
 * a reply value through the column's tag. Rows enter through addRow, addPlainRow or appendRow, and
 * readers get them back as text through cell or as numbers through number and numbers. On the
 * rider grid m_distances runs parallel to m_rows, one entry per row, so adding, clearing and
 * sorting must change both together inside the same model notification. Distance columns are
 * answered from there, never from the value at their tag.
 */
#include "settlement/stats/statsmodel.h"

#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"

#include <algorithm>

namespace kv::settlement {

StatsModel::StatsModel(int tab, QList<GridColumn> columns, QObject *parent)
    : RowModel(parent), m_tab(tab), m_columns(std::move(columns)), m_tags(statsTags(tab))
{
    // Gives each grid column a tag even if the two lists differ in length: missing tags become 0,
    // surplus ones are dropped. The highest tag is taken afterwards, so reachesEveryTag asks only
    // for values the grid uses.
    m_tags.resize(m_columns.size(), 0);
    for (const int t : std::as_const(m_tags))
        m_highestTag = std::max(m_highestTag, t);
    if (tab == StatsRider) {
        const QList<StatsColumn> &layout = statsColumns(tab);
        int found = 0;
        // The first Distance column fills slot 0 and the second slot 1. Later code tests only slot
        // 0 before using both, so a rider layout needs two such columns.
        for (int c = 0; c < layout.size() && found < 2; ++c) {
            if (layout[c].format == StatsFormat::Distance)
                m_distance[size_t(found++)] = c;
        }
    }
}

QString StatsModel::replyCell(int row, int column) const
{
    const int tag = m_tags.at(column);
    QByteArrayView utf8;
    if (m_rows.bytes(row, tag, utf8))
        return utf8.isEmpty() ? QStringLiteral("0") : cellText(utf8);
    const QString text = m_rows.text(row, tag);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString StatsModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.count() || column < 0 || column >= m_columns.size())
        return QString();
    const int d = distanceIndex(column);
    return d >= 0 ? m_distances[size_t(row)][size_t(d)] : replyCell(row, column);
}

double StatsModel::number(int row, int column) const
{
    if (row < 0 || row >= m_rows.count() || column < 0 || column >= m_columns.size())
        return 0;
    QByteArrayView utf8;
    qint64 whole = 0;
    // A distance column is kept out of the byte path because the value at its tag is not the
    // figure the grid shows.
    if (distanceIndex(column) < 0 && m_rows.bytes(row, m_tags.at(column), utf8)) {
        if (utf8.isEmpty())
            return 0;
        if (plainWhole(utf8, whole))
            return double(whole);
    }
    return statsNumber(cell(row, column));
}

// Writes exactly one double per requested column, in the order asked, so out must have room for
// columns.size() values. It gives what number gives cell by cell, but looks the page up once per
// row.
void StatsModel::numbers(int row, const QList<int> &columns, double *out) const
{
    int index = 0;
    const PageCells *page = row >= 0 && row < m_rows.count() ? m_rows.pageOf(row, index) : nullptr;
    if (!page) {
        for (const int c : columns)
            *out++ = number(row, c);
        return;
    }
    // The row's values read where they lie, found once.
    const PageCells::Cell *values = page->values(0, index);
    const int count = page->valueCount(0, index);
    for (const int c : columns) {
        const int tag = c >= 0 && c < m_tags.size() ? m_tags.at(c) : -1;
        qint64 whole = 0;
        // Covers a column outside the grid, a tag past the row's last value and the distances;
        // number does its own bounds checks, and values[tag] below is then within the row.
        if (tag < 0 || tag >= count || distanceIndex(c) >= 0) {
            *out++ = number(row, c);
            continue;
        }
        const QByteArrayView utf8 = page->cell(values[tag]);
        if (utf8.isEmpty())
            *out++ = 0;
        else if (plainWhole(utf8, whole))
            *out++ = double(whole);
        else
            *out++ = statsNumber(cellText(utf8));
    }
}

QStringList StatsModel::rowCells(int row) const
{
    QStringList cells;
    cells.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        cells << cell(row, c);
    return cells;
}

void StatsModel::clearRows()
{
    beginRowsReset();
    m_rows.clear();
    m_distances.clear();
    endRowsReset();
}

void StatsModel::addRow(int page, int index)
{
    const int row = m_rows.count();
    beginRowsInsert(row, row);
    m_rows.addRow(page, index);
    // Must follow the adding of the row, since computeDistances works on the last row, and precede
    // endRowsInsert, so that the row is not announced before its distances exist.
    computeDistances();
    endRowsInsert();
}

void StatsModel::addPlainRow(QStringList values)
{
    const int row = m_rows.count();
    beginRowsInsert(row, row);
    m_rows.addPlainRow(std::move(values));
    computeDistances();
    endRowsInsert();
}

// Spreads the cells back to their tags so that replyCell finds them again: tags 0, 3, 1 with cells
// a, b, c give the values a, c, empty, b. The distances are taken as given and not computed anew,
// because the cells already hold the finished figures.
void StatsModel::appendRow(const QStringList &cells)
{
    QStringList values(m_highestTag + 1);
    for (int c = 0; c < m_columns.size(); ++c) {
        if (distanceIndex(c) < 0)
            values[m_tags.at(c)] = cells.value(c, QStringLiteral("0"));
    }
    const int row = m_rows.count();
    beginRowsInsert(row, row);
    m_rows.addPlainRow(std::move(values));
    if (m_distance[0] >= 0)
        m_distances.push_back(
            {cells.value(m_distance[0], QStringLiteral("0")), cells.value(m_distance[1], QStringLiteral("0"))});
    endRowsInsert();
}

void StatsModel::computeDistances()
{
    if (m_distance[0] < 0)
        return;
    // The distances come from the row's order count and metres (the value at their tag).
    const int row = m_rows.count() - 1;
    QStringList cells(m_columns.size());
    // Reads through replyCell, not cell: cell would look in m_distances for an entry this row does
    // not have yet.
    for (int c = 0; c < m_columns.size(); ++c)
        cells[c] = replyCell(row, c);
    procAvDistance(cells);
    m_distances.push_back({cells.at(m_distance[0]), cells.at(m_distance[1])});
}

void StatsModel::sortRows(int column, bool descending)
{
    if (column < 0 || column >= m_columns.size())
        return;
    beginRowsReset();
    const bool computed = distanceIndex(column) >= 0;
    const int tag = m_tags.at(column);
    // The first callback offers a whole number straight from the bytes and returns false where
    // there is none; the second supplies the cell's text. Distances always decline the first, as
    // their figures are not in the reply bytes.
    const std::vector<qint32> order = m_rows.sortBy(
        descending,
        [this, computed, tag](int row, qint64 &number) {
            QByteArrayView utf8;
            if (computed || !m_rows.bytes(row, tag, utf8))
                return false;
            if (utf8.isEmpty()) { // shown "0"
                number = 0;
                return true;
            }
            return plainWhole(utf8, number);
        },
        [this, column](int row) { return cell(row, column); });
    // The distances follow the rows into the new order: order lists the former row numbers by new
    // position, so 2, 0, 1 puts the old third entry first. Skipping this would show distances
    // beside the wrong riders.
    if (!m_distances.empty()) {
        std::vector<std::array<QString, 2>> sorted;
        sorted.reserve(m_distances.size());
        for (const qint32 i : order)
            sorted.push_back(std::move(m_distances[size_t(i)]));
        m_distances = std::move(sorted);
    }
    endRowsReset();
}

void StatsModel::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].caption == caption)
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int StatsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}

int StatsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StatsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    // Only the display text is formatted. Text columns, columns beyond the layout and the other
    // roles go on to cellData with the unformatted cell.
    if (role == Qt::DisplayRole) {
        const QList<StatsColumn> &layout = statsColumns(m_tab);
        if (index.column() < layout.size() && layout[index.column()].format != StatsFormat::Text)
            return statsCellText(layout[index.column()], cell(index.row(), index.column()));
    }
    return cellData(index, role, [this, &index] { return QVariant(cell(index.row(), index.column())); });
}

QVariant StatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return columnHeaderData(m_columns, m_bands, section, orientation, role);
}

} // namespace kv::settlement

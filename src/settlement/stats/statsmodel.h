#pragma once
// A statistics grid's rows as a search leaves them: kept as their reply pages were read (PackedRows), a
// column being the reply's value at the column's tag ("0" for an empty one); the riders' distances, which
// the console computes, kept beside the rows. A cell's text is made only when the grid, the filter, the
// footers or the export asks for it; the footers read numbers from the bytes where they lie.

#include "foundation/records/rowmodel.h"
#include "foundation/replies/packedrows.h"
#include "foundation/text/params.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kv::settlement {

class StatsModel : public RowModel
{
    Q_OBJECT
public:
    // The grid of a tab (StatsTab) with its columns, one per column of statsColumns(tab).
    StatsModel(int tab, QList<GridColumn> columns, QObject *parent = nullptr);

    int tab() const { return m_tab; }
    const QList<GridColumn> &columns() const { return m_columns; }
    // A cell's text as the search left it ("" outside the grid).
    QString cell(int row, int column) const;
    // A cell as a number, as the footers sum it; and a row's cells at the given columns, into out.
    double number(int row, int column) const;
    void numbers(int row, const QList<int> &columns, double *out) const;
    // The cells of a row in column order.
    QStringList rowCells(int row) const;

    void clearRows();
    // For the reader, inside a bulk change: a page read in one pass (PackedRows::readPage) and kept (its
    // number answered), row i of a
    // kept page, and a row of a page read whole (its values split at the separator). A row must hold a value
    // at every tag (see reachesEveryTag).
    bool readPage(const QByteArray &utf8, PageCells &out) { return m_rows.readPage(utf8, kParamSep.at(0), out); }
    int keepPage(PageCells &&page) { return m_rows.keepPage(std::move(page)); }
    const PageCells &page(int number) const { return m_rows.page(number); }
    void addRow(int page, int index);
    void addPlainRow(QStringList values);
    bool reachesEveryTag(int valueCount) const { return valueCount > m_highestTag; }
    // A row of cells in column order (missing cells "0").
    void appendRow(const QStringList &cells);
    // Sorts the rows by one column (as numbers where both cells are whole numbers, else as texts).
    void sortRows(int column, bool descending);
    // A new header text for a column (a grid whose first column names what a search grouped by).
    void setColumnCaption(int column, const QString &caption);
    // The bands over the columns (kHeaderBandRole), one per column.
    void setBands(const QStringList &bands) { m_bands = bands; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole shows a count, amount, percentage or distance in its format, as its footer does; EditRole
    // keeps the value the filter, the sorting and the export read.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The cell before the console's own figures: the reply's value at the column's tag, "0" for an empty one.
    QString replyCell(int row, int column) const;
    int distanceIndex(int column) const { return column == m_distance[0] ? 0 : column == m_distance[1] ? 1 : -1; }
    // The riders' distances of the row just added, from its order count and metres.
    void computeDistances();

    int m_tab;
    QList<GridColumn> m_columns;
    QStringList m_bands;
    QList<int> m_tags;
    int m_highestTag = -1;
    std::array<int, 2> m_distance{-1, -1}; // the rider grid's "총거리" and "평균거리"
    PackedRows m_rows;
    std::vector<std::array<QString, 2>> m_distances; // per row, on the rider grid only
};

} // namespace kv::settlement

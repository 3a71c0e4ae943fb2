#pragma once
// The footer row of the console's grids and the strip that marks where a column group starts. A footer
// is a one-row table under its grid: it follows the grid's column widths, hidden columns and horizontal
// scroll, takes no selection and no focus, and shows the first row of its own model (usually a
// TextRowModel with the grid's columns). The strip delegate paints a cell as usual and then a 2-pixel
// strip along the left edge of the cells of the named columns.

#include <QColor>
#include <QSet>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QTableView;

namespace kv::grid {

// A footer table for the grid, created as a sibling under the grid's parent; the caller places it in
// its layout below the grid.
QTableView *attachFooter(QTableView &grid, QAbstractItemModel *footerModel);

class StripDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    StripDelegate(QSet<int> columns, const QColor &colour, QObject *parent = nullptr);

    bool hasStrip(int column) const { return m_columns.contains(column); }
    QColor colour() const { return m_colour; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSet<int> m_columns;
    QColor m_colour;
};

} // namespace kv::grid

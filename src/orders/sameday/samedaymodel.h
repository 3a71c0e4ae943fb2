#pragma once
// The board's same-day grids (live and completed) as a model over the same-day records, and a plain
// text-row model for the grids whose rows are written straight from a reply (hub legs, store orders).
// Conventions shared with the delivery-order model: DisplayRole/EditRole give a cell's value, the
// header's DisplayRole its caption and its UserRole the column's component name ("grdA3Col_ORD_NO");
// row i is item i of the model's list and the caller passes the row to write (never searched).

#include "orders/delivery/ordercolumns.h"
#include "orders/grids/rowcolours.h"
#include "orders/sameday/samedayrecords.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

#include <functional>

namespace kv::orders {

// The caption a code column shows for a code (status, order path); empty: the code itself is shown.

struct GridColumn
{
    QString name;    // component name
    QString caption; // header text
    bool shown;      // shown at design (then as the saved layout says)
    bool system;     // never shown, kept for the board's code
    bool number;     // shown with the number format
};

class SameDayOrderModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Grid
    {
        Live,     // grdA3View
        Completed // grdEndView
    };
    explicit SameDayOrderModel(Grid grid, QObject *parent = nullptr);

    static const QList<GridColumn> &columns(Grid grid);
    int columnOf(const QString &name) const;

    const TA3Orders &orders() const { return m_orders; }
    int rowOf(const QString &ordNo) const { return m_orders.indexOf(ordNo); }
    PA3Order orderAt(int row) const { return m_orders.at(row); }

    // Appends a row for the order (not yet written); returns the row.
    int appendOrder(const PA3Order &order);
    // Writes row from the order (proc_SetA3Order / proc_SetA3CompOrder); a null order only logs.
    void setOrder(int row, const PA3Order &order);
    void removeOrderAt(int row);
    // Empties the grid and its list (a full rebuild).
    void clearOrders();
    // Opens and closes a bulk change: rows appended inside it are announced once, at the end.
    void beginBulk();
    void endBulk();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value of a cell by component name (what the grid shows before formatting).
    QVariant cellValue(int row, const QString &name) const;
    // The look of a row (background, text colour, bold) the grid shows; unset: the grid's own.
    void setRowLook(std::function<RowLook(int row)> look) { m_rowLook = std::move(look); }
    // A code column shows captions: DisplayRole gives the caption, EditRole keeps the code that the
    // filters, counters and colours read.
    void setCodeCaption(const QString &name, CodeCaption caption);

private:
    Grid m_grid;
    QHash<int, CodeCaption> m_captions;
    TA3Orders m_orders;
    QList<QList<QVariant>> m_cells; // what was written into each row
    int m_bulk = 0;
    std::function<RowLook(int row)> m_rowLook;
};

// Rows of texts written straight from a reply. Cells are addressed by column index or component name.
class TextRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TextRowModel(QList<GridColumn> columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &name) const { return m_byName.value(name, -1); }

    // A new empty row at position (0 = top); returns it.
    int insertRowAt(int row);
    void removeRowAt(int row);
    void clearRows();
    void setRow(int row, const QList<QVariant> &cells);
    // A new row at the bottom holding the cells (missing cells empty, extra ones dropped); returns it.
    int appendRow(QList<QVariant> cells);
    // For a bulk writer between beginBulk and endBulk: the cells of a row to write in place (one per
    // column), so that a reload reuses the rows it replaces; and dropping the rows from count on.
    QList<QVariant> &rowCells(int row) { return m_rows[row]; }
    void truncateRows(int count);
    void setCell(int row, int column, const QVariant &value);
    QVariant cell(int row, int column) const;
    QVariant cell(int row, const QString &name) const { return cell(row, columnOf(name)); }
    // Sorts the rows by one column (as text, or as numbers when both are numbers).
    void sortRows(int column, bool descending);
    void beginBulk();
    void endBulk();
    // The look of a row (background, text colour, bold) the grid shows; unset: the grid's own.
    void setRowLook(std::function<RowLook(int row)> look) { m_rowLook = std::move(look); }
    // A code column shows captions: DisplayRole gives the caption, EditRole keeps the code that the
    // filters, counters and colours read.
    void setCodeCaption(const QString &name, CodeCaption caption);
    // A column whose cells show their whole text as their hint (long memos cut off in the grid).
    void setTextHint(const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::function<RowLook(int row)> m_rowLook;
    QHash<int, CodeCaption> m_captions;
    QSet<int> m_hintColumns;
    QList<GridColumn> m_columns;
    QHash<QString, int> m_byName;
    QList<QList<QVariant>> m_rows;
    int m_bulk = 0;
};

} // namespace kv::orders

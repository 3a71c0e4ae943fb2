#pragma once
// The board's same-day grids (live and completed) as a model over the same-day records, and a plain
// text-row model for the grids whose rows are written straight from a reply (hub legs, store orders).
// Conventions shared with the delivery-order model: DisplayRole/EditRole give a cell's value, the
// header's DisplayRole its caption and its UserRole the column's component name ("grdA3Col_ORD_NO");
// row i is item i of the model's list and the caller passes the row to write (never searched).

#include "orders/delivery/ordercolumns.h"
#include "orders/grids/rowcolours.h"
#include "orders/sameday/samedayrecords.h"

#include "foundation/records/rowmodel.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

#include <functional>

namespace kv::orders {

using kv::GridColumn;
using kv::TextRowModel;

// The caption a code column shows for a code (status, order path); empty: the code itself is shown.

class SameDayOrderModel : public kv::RowModel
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

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value of a cell by component name (what the grid shows before formatting).
    QVariant cellValue(int row, const QString &name) const;
    // A code column shows captions: DisplayRole gives the caption, EditRole keeps the code that the
    // filters, counters and colours read.
    void setCodeCaption(const QString &name, CodeCaption caption);

private:
    Grid m_grid;
    TA3Orders m_orders;
    QList<QList<QVariant>> m_cells; // what was written into each row
};

} // namespace kv::orders

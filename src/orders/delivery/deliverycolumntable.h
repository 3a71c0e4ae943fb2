#pragma once
// How an order record becomes the cells of the board's delivery grids: one table entry per column holds
// its component name, its header, whether it is a system column, the function computing its value and
// how the completed grid differs. Adding a column is a ColId and one entry in deliverycolumntable.cpp.

#include "orders/delivery/ordermodel.h"

namespace kv::orders {

// The live grid's columns in design order.
QList<ColumnDef> liveColumns();
// The completed grid: the live columns under the prefix CTV_MAIN_COMP_ with the differences their entries
// name (left out, renamed, another caption, shown or hidden), the column marked first at the front.
QList<ColumnDef> completedColumns();

// The value of one column of a row: what the grid shows before its code captions.
QVariant orderCell(const TA1ORDER &o, const DeliveryOrderModel::RowState &st, ColId id);

// The order path a row shows: the delivery-service paths read as their own codes.
QString shownPath(const TA1ORDER &o);
// Whether the order is a copy made for an export path (gsl_O3Flag2): its export columns are filled and
// its personal data is never masked.
bool exportCopy(const TA1ORDER &o);

} // namespace kv::orders

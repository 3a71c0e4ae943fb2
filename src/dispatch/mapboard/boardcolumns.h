#pragma once
// The columns of the map board's four grids, in design order: the riders, the waiting orders, the
// selected rider's orders and the orders near the selected order. Cells are addressed by these names.

#include "orders/sameday/samedaymodel.h"

namespace kv::dispatch {

QList<kv::GridColumn> riderColumns();      // CTV_DVRY
QList<kv::GridColumn> readyOrderColumns(); // cxGridDvryMultiOrder
QList<kv::GridColumn> riderOrderColumns(); // CTV_WK_ORD
QList<kv::GridColumn> nearOrderColumns();  // cxGridOrder

} // namespace kv::dispatch

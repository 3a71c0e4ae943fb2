#pragma once
// The classic board's three grids: the map board's rider and rider-order columns less the ones this board
// does not have, and its own waiting-order columns.

#include "foundation/records/rowmodel.h"

namespace kv::dispatch {

QList<kv::GridColumn> classicRiderColumns();      // CTV_DVRY
QList<kv::GridColumn> classicWaitingColumns();    // cxGridDvryMultiOrder
QList<kv::GridColumn> classicRiderOrderColumns(); // CTV_WK_ORD

} // namespace kv::dispatch

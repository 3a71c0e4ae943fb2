#pragma once
// The grids of the order-driven board: the rider list, the rider cards with their nine destination slots,
// the waiting strip and the selected rider's orders.

#include "foundation/records/rowmodel.h"

#include <QList>
#include <QString>

namespace kv::dispatch {

inline constexpr int kCardSlots = 9;

QList<kv::GridColumn> orderBoardRiderColumns();      // CTV_DVRY
QList<kv::GridColumn> orderBoardCardColumns();       // CTV_DVRY_CARD
QList<kv::GridColumn> orderBoardStripColumns();      // cxGridDvryMultiOrder
QList<kv::GridColumn> orderBoardRiderOrderColumns(); // CTV_WK_ORD

// The card rows of slot n (1..9): "CTV_DVRY_CARD_EADDR_0n", its "_TIME" and its "_STATUS".
QString slotAddrColumn(int n);
QString slotTimeColumn(int n);
QString slotStatusColumn(int n);

} // namespace kv::dispatch

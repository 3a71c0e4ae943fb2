#pragma once
// The cells every board writes from an order into its grids: the waiting-order rows ("DMO_…") and the
// selected rider's order rows ("CTV_WK_ORD_…"). Each board adds the cells of its own grid.

#include "foundation/records/records_order.h"

#include <optional>

namespace kv::dispatch {

class MapGridModel;

// Destination text, today number, store name, code and point, destination point, order number, status,
// amounts, order date, request change time and branch.
void writeWaitingOrderCells(MapGridModel &grid, int row, const TA1ORDER &o);
// Destination text, status, store name and code, order number, both points, delivery kind, rider, ready,
// assign, pickup and request change times (the today number is the board's own: its grids keep it
// differently).
void writeRiderOrderCells(MapGridModel &grid, int row, const TA1ORDER &o);
// The order's delivery distance (metres) in kilometres of whole metres, as large as the server gave it;
// nothing under one metre and for no number ("nan", "inf").
std::optional<double> orderDistanceKm(double metres);

} // namespace kv::dispatch

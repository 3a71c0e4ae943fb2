#pragma once
// The live-board lists beside the delivery orders (procs_board.cpp): same-day parcels, hub legs, store
// orders, riders, balances and store connection states, served from one board generator (board_seed.h).

#include "dataset.h"

#include <functional>

namespace kvts::orders {

class BoardGenerator;
// Runs change on this server's board generator (made from the data on first use) under the lock of the board
// procedures, as withOrderGenerator does for the delivery orders. False, with change not run, when the board
// procedures are not installed on the server whose data this is.
bool withBoardGenerator(Dataset &data, const std::function<void(BoardGenerator &)> &change);

} // namespace kvts::orders

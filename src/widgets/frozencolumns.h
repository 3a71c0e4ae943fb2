#pragma once
// Columns that stay in place while a grid scrolls sideways. A second view is laid over the grid's left
// edge and shows the grid's first columns from the same model with the same selection; it follows the
// grid's column widths, hidden columns, row heights, font, header and vertical scroll, and passes its
// clicks on as the grid's own (a banded header's bandClicked included). Both views scroll by pixels, so
// no column stays hidden under the frozen ones.

class QTableView;

namespace kv::grid {

// Freezes the grid's first count columns (the grid's model, header and delegate set first) and returns
// the overlay, named after the grid with "Frozen" added. Freeze a grid's footer (attachFooter) the same
// way so the two keep scrolling together.
QTableView *freezeColumns(QTableView &grid, int count);

// The overlay freezeColumns laid over the grid, or nullptr.
QTableView *frozenView(const QTableView &grid);

} // namespace kv::grid

#pragma once
// Columns that stay in place while a grid scrolls sideways. A second view is laid over the grid's left
// (or right) edge and shows the grid's first (or last) columns from the same model with the same
// selection; it follows the grid's column widths, hidden columns, row heights, font, header and vertical
// scroll, and passes its clicks on as the grid's own (a banded header's bandClicked included). Both views
// scroll by pixels, so no column stays hidden under the frozen ones, and a scrolling column that becomes
// the current one is moved out from under them.

#include <QtCore/qnamespace.h>

class QTableView;

namespace kv::grid {

// Freezes the grid's first count columns at its left edge, or its last count columns (hidden ones
// included) at its right edge (the grid's model, header and delegate set first), and returns the
// overlay, named after the grid with "Frozen" ("FrozenRight") added. Freeze a grid's footer
// (attachFooter) the same way so the two keep scrolling together.
QTableView *freezeColumns(QTableView &grid, int count, Qt::Edge edge = Qt::LeftEdge);

// The overlay freezeColumns laid over the grid's edge, or nullptr.
QTableView *frozenView(const QTableView &grid, Qt::Edge edge = Qt::LeftEdge);

} // namespace kv::grid

#pragma once
// A row of controls that may be wider than the window: the row stands in a strip that scrolls sideways
// instead of forcing its whole width on the window. The strip shows and hides with its row.

class QScrollArea;
class QWidget;

namespace kv {

// Puts row into a new sideways-scrolling strip (owned by row's parent) and returns the strip, which the
// caller places where the row would have stood.
QScrollArea *horizontalStrip(QWidget *row);
// The strip a row stands in; the row itself when it stands in none.
QWidget *stripOf(QWidget *row);

} // namespace kv

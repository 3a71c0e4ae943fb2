#pragma once
// Helpers over the application's windows.

#include <QString>

class QWidget;

// The first top-level window whose class name equals className ignoring case; null when none.
QWidget *func_FindFormByClass(const QString &className);

class QScrollArea;

namespace kv {
// Moves w's layout and its placed child widgets onto a page inside a scroll area that fills w, so that w keeps
// its identity but asks for little room: what does not fit scrolls inside w instead of enlarging its window.
QScrollArea *scrollContents(QWidget *w);
} // namespace kv

#pragma once
// An action run when a widget receives one kind of mouse event: labels and edits that react to a click,
// a double click or the mouse entering them. The event goes on to the widget as usual; the watcher belongs
// to the widget and ends with it.

#include <functional>

class QObject;

namespace kv {

// A left-button release (a click on a label or a read-only edit).
void onLeftRelease(QObject *watched, std::function<void()> action);
// A double click.
void onDoubleClick(QObject *watched, std::function<void()> action);
// The mouse entering the widget.
void onMouseEnter(QObject *watched, std::function<void()> action);

} // namespace kv

#pragma once
// A window that asks something of the user (an application-modal dialog) stays above every window the
// console opens by itself while it waits: the message list, the notices and the alerts stay on top of the
// desk, and one that appeared over an open dialog would hide the only window that takes input, so the desk
// would look frozen. When a window is shown while a modal dialog is open, the dialog is raised again right
// after it; the dialog's own menus, pop-ups and tool windows are left where they are.
// One application-wide filter holds this for every window of the console.

#include <functional>

class QObject;
class QWidget;

namespace kv {

// Whether showing `shown` while `modal` waits for the user must raise `modal` again: `shown` is another
// top-level window, not a menu, pop-up or tooltip, not modal itself, and not one of `modal`'s own windows.
bool raisesModalAgain(const QWidget *shown, const QWidget *modal);

// Installs the filter on the application once; returns it (null without an application). `raise` is how a
// window is raised (tests watch it); the default is QWidget::raise.
QObject *installModalOnTop(std::function<void(QWidget *)> raise = {});

} // namespace kv

#pragma once
// The mouse wheel over a form scrolls the form. A combo box or a spin box (dates and times included)
// changes its value by the wheel only when the user has focused it first (a click or Tab); otherwise the
// wheel goes to the scroll area around it, so scrolling past a field never changes what will be saved.
// One application-wide filter holds this for every window of the console.

class QObject;

namespace kv {

// Installs the filter on the application once; returns it (null without an application).
QObject *installWheelGuard();

} // namespace kv

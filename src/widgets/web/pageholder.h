#pragma once
// A web page shown inside a holder widget of a window (the customer's map of the intake page, the route map
// of the courier window): the embedded browser is made on the first page, laid into the holder's layout and
// reused for every later page.

#include <QUrl>

class QWidget;

namespace kv {

// Loads url into the holder's browser. A missing holder, or one without a layout to take the browser, is
// refused: one line names it in the log and false is returned; nothing is made.
bool showPageInHolder(QWidget *holder, const QUrl &url);

} // namespace kv

#pragma once
// Helpers over the application's windows.

#include <QString>
#include <QtGlobal>

class QWidget;

// The first top-level window whose class name equals className ignoring case; null when none.
QWidget *func_FindFormByClass(const QString &className);

class QScrollArea;
class QTabWidget;
class QPushButton;
class QLineEdit;
class QSpinBox;

namespace kv {
// A line edit of parent named name (the object name tests find it by), read-only if asked.
QLineEdit *namedEdit(QWidget *parent, const char *name, bool readOnly = false);
// Moves w's layout and its placed child widgets onto a page inside a scroll area that fills w, so that w keeps
// its identity but asks for little room: what does not fit scrolls inside w instead of enlarging its window.
QScrollArea *scrollContents(QWidget *w);
// Makes tabs ask for the room of the page in front only (a page behind it asks for none), so that a wide
// page behind does not widen the pages in front; a wide page scrolls where the tabs stand in a scroll area.
void sizeTabsToCurrentPage(QTabWidget *tabs);
// Lets a button with a short word shrink to that word instead of the style's wide default, where a row or
// column of such buttons must share a narrow place.
void narrowToText(QPushButton *button);
// Keeps area at least as wide as its page's controls want, now and whenever the page's layout changes
// (a filled list, a longer caption), so that it scrolls only up and down.
void keepWholeWidth(QScrollArea *area);
// An amount of a record or the server in a box whose range is what a user may type: a value beyond it widens
// the range (cut only where int ends), so that it is shown, and saved back, as it is rather than cut to the range.
void showWidenedAmount(QSpinBox *box, qint64 value);
} // namespace kv

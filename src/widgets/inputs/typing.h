#pragma once
// What the user types into an edit, told apart from what the user commands: the rules of the digit-only and
// phone boxes judge typed characters, never a shortcut (select all, copy, undo) or a navigation key.

#include <QString>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kv {

// The text a key press would put into an edit: its character(s) for a typed key, backspace as the
// character 8, the clipboard's text for a paste; nothing (std::nullopt) for a key that types nothing into
// the box (an editing shortcut with Ctrl, Delete, arrows, Home, End).
std::optional<QString> typedText(const QKeyEvent *event);

// A phone box takes digits, "-" and blanks only (typed or pasted); text set by the program is kept as it
// is (a masked number, for one).
void acceptPhoneTyping(QLineEdit *edit);

// What an amount box shows for the text the user left in it: a whole number of digits (and separators)
// loses its leading zeros, so that typing into a box holding "0" gives "1000", not "01000"; with
// `separators` the digits are grouped by three ("1,000"). Any other text is kept as it is, for the
// box's checks to refuse.
QString typedAmountText(const QString &text, bool separators);
// An amount box shows what the user types as typedAmountText does, the cursor kept after the same digit;
// text set by the program is kept as it is.
void acceptAmountTyping(QLineEdit *edit, bool separators);

// Whether w is a box the user types into: an edit, a text box, a spin box or an editable combo that is
// enabled and not read-only. A window uses it to leave such a box alone while it has the focus (nothing
// pops up over the form while the user types).
bool takesTyping(const QWidget *w);

} // namespace kv

#pragma once
// What the user types into an edit, told apart from what the user commands: the rules of the digit-only and
// phone boxes judge typed characters, never a shortcut (select all, copy, undo) or a navigation key.

#include <QString>

#include <optional>

class QKeyEvent;
class QLineEdit;

namespace kv {

// The text a key press would put into an edit: its character(s) for a typed key, backspace as the
// character 8, the clipboard's text for a paste; nothing (std::nullopt) for a key that types nothing into
// the box (an editing shortcut with Ctrl, Delete, arrows, Home, End).
std::optional<QString> typedText(const QKeyEvent *event);

// A phone box takes digits, "-" and blanks only (typed or pasted); text set by the program is kept as it
// is (a masked number, for one).
void acceptPhoneTyping(QLineEdit *edit);

} // namespace kv

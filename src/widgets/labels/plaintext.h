#pragma once
// Words that another user typed (a rider's or a store's name, a message title, a notice, a reason) are
// shown as words. Qt reads a label's or a tooltip's text as rich text when its first line looks like a
// tag, and its rich-text engine then draws pictures from local files and lets the text format itself as a
// warning of the console's own. No caption of the console is formatted on purpose, so:
//  - every label shows plain text: setPlainLabel and plainLabel for the windows, and the policy below
//    for any label still left to Qt's guess;
//  - a tooltip whose text looks like rich text is shown escaped (plainToolTip; the policy does it for the
//    tooltips of widgets, grid cells and menu items). The tooltip property itself keeps the text as it
//    came: several windows keep a value there.

#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace kv {

// text for a tooltip: unchanged when Qt would show it as plain text anyway, otherwise escaped so that it is
// shown literally (line breaks kept).
QString plainToolTip(const QString &text);

// A label set to plain text before it shows text.
void setPlainLabel(QLabel *label, const QString &text);
QLabel *plainLabel(const QString &text, QWidget *parent);

// Installs, on the application, the filter that makes every label whose format was left to Qt's guess a
// plain-text label before it is first shown, and shows every tooltip literally. Installed once by the
// composition root; the returned filter lives as long as the application.
QObject *installPlainTextPolicy();

} // namespace kv

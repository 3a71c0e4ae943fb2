#pragma once
// The frame of the people screen's small popups: borderless, on top, moved by dragging the title strip,
// which holds the title and any buttons the popup puts into it.

#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace kv::people {

struct PopupFrame
{
    QHBoxLayout *title = nullptr; // the title strip's row, after the title text
    QVBoxLayout *body = nullptr;
};
PopupFrame makePopupFrame(QWidget *window, const QString &objectName, const QString &title);

} // namespace kv::people

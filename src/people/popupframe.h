#pragma once
// The frame of the people screen's small popups: borderless, on top, moved by dragging the title strip,
// which holds the title and any buttons the popup puts into it.

#include <QString>

class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kv {
class ImageComboBox;
}

namespace kv::people {

struct PopupFrame
{
    QHBoxLayout *title = nullptr; // the title strip's row, after the title text
    QVBoxLayout *body = nullptr;
};
PopupFrame makePopupFrame(QWidget *window, const QString &objectName, const QString &title);

// A named button at the end of the title strip.
QPushButton *addTitleButton(const PopupFrame &frame, QWidget *window, const char *name, const QString &text);

// The "기간" row of the body: two named dates ("yyyy-MM-dd", picked from a calendar) with "~" between;
// further controls go on its row.
struct PeriodRow
{
    QHBoxLayout *row = nullptr;
    QDateEdit *from = nullptr, *to = nullptr;
};
PeriodRow addPeriodRow(const PopupFrame &frame, QWidget *window, const char *fromName, const char *toName);

// Shows a record's choice on an editor's picker; a value the picker has no item for selects none, never the
// choice left from the record shown before.
void showListedChoice(ImageComboBox *picker, const QString &value);
// The picker's choice to save: the value the record came with when the picker shows none.
QString choiceOrListed(const ImageComboBox *picker, const QString &listed);

} // namespace kv::people

#pragma once
// The store screen's grids: a read-only table view over a text-row model, hidden columns as the column
// layout says, whole-row selection; and the row moves of the four move buttons (tag 1 top, 2 up, 3 down,
// 4 bottom) inside such a model.

#include "foundation/records/rowmodel.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QCheckBox;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace kv::stores {

// The view shows `shown` when given (a filter over the model) and takes `header` as its horizontal header.
QTableView *makeGrid(const char *name, kv::TextRowModel *model, QWidget *parent, QAbstractItemModel *shown = nullptr,
                     QHeaderView *header = nullptr);
// Moves a row of the model; its new row, or -1 when nothing moved.
int moveModelRow(kv::TextRowModel *model, int row, int tag);
// Moves the grid's focused row and keeps it focused; its new row, or -1 when nothing moved.
int moveFocusedRow(QTableView *view, kv::TextRowModel *model, int tag);
// The focused row of the grid (-1 for none).
int focusedRow(const QTableView *view);
void focusRow(QTableView *view, int row);
// A check column ("Y"/"N") toggled by a click on its cell; the other columns stay read-only.
void toggleCheck(kv::TextRowModel *model, int row, int column);
// Draws the address column of the view in two lines: the text before the first line break (CR LF or CR)
// in bold, the rest below it in regular type; a text without a break is drawn as usual. The rows grow to
// hold both lines.
void showTwoLineAddresses(QTableView *view, int column);

// The move buttons beside a grid, "처음", "위", "아래", "마지막" (tags 1 to 4, named prefix + tag), each
// calling move with its tag.
QVBoxLayout *moveButtonColumn(QWidget *parent, const char *prefix, const std::function<void(int)> &move);

// A check column ("Y"/"N") with the box above it: a click on a row's check cell toggles it and the box
// shows checked exactly when no row is left unchecked; a click on the box checks or unchecks every row.
// What the screen itself writes into the column does not touch the box.
void bindCheckColumn(QTableView *view, kv::TextRowModel *model, int column, QCheckBox *box);
bool allChecked(const kv::TextRowModel *model, int column);

// A grid's search bar: a caption, a text edit and "찾기", which focuses the next row after the last hit
// whose column holds the text; a changed text starts again from the top, Enter acts as "찾기".
class GridFindBar : public QWidget
{
    Q_OBJECT
public:
    GridFindBar(const QString &caption, QTableView *view, int column, const QString &name, QWidget *parent);

    QLineEdit *edit;
    QPushButton *button;
    int position = 0; // the record after the last hit

    void findNext();
    // An empty text and the search from the top.
    void reset();

private:
    QTableView *m_view;
    int m_column;
};

} // namespace kv::stores

#pragma once
// The store screen's grids: a read-only table view over a text-row model, hidden columns as the column
// layout says, whole-row selection; and the row moves of the four move buttons (tag 1 top, 2 up, 3 down,
// 4 bottom) inside such a model.

#include "widgets/textrowmodel.h"

#include <QList>

class QAbstractItemModel;
class QHeaderView;
class QTableView;
class QWidget;

namespace kv::stores {

// The view shows `shown` when given (a filter over the model) and takes `header` as its horizontal header.
QTableView *makeGrid(const char *name, kv::TextRowModel *model, QWidget *parent, QAbstractItemModel *shown = nullptr,
                     QHeaderView *header = nullptr);
// Moves a row of the model; its new row, or -1 when nothing moved.
int moveModelRow(kv::TextRowModel *model, int row, int tag);
// The focused row of the grid (-1 for none).
int focusedRow(const QTableView *view);
void focusRow(QTableView *view, int row);
// A check column ("Y"/"N") toggled by a click on its cell; the other columns stay read-only.
void toggleCheck(kv::TextRowModel *model, int row, int column);
// Draws the address column of the view in two lines: the text before the first line break (CR LF or CR)
// in bold, the rest below it in regular type; a text without a break is drawn as usual. The rows grow to
// hold both lines.
void showTwoLineAddresses(QTableView *view, int column);

} // namespace kv::stores

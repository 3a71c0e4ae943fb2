#pragma once
// Grid helpers of the console's lists: the next-match search of the find boxes, setting a check column
// in every (or every visible) record, moving the focused record and scrolling a panel's first grid.
// Records are the rows of the view's source model in storage order; rows are what the view shows.

#include <QModelIndex>
#include <QString>
#include <QVariant>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace kv {
class SelectionKeeper;
}

namespace kv::grid {

// The index in the model under every proxy of the view's model (an invalid index stays invalid).
QModelIndex baseIndex(QModelIndex index);

// The next record from startRecord on whose column holds text (case-sensitive) and that the view shows:
// it is focused and its index + 1 returned, so the next call continues after it. A blank text returns
// startRecord and does nothing; no further match shows "찾는 검색어가 더이상 없습니다." and returns 0.
int func_GridFindNext(QTableView &view, const QString &text, int column, int startRecord);

// Sets column to value in every record, or only in the records the view shows.
void proc_SetGridColumnAll(QTableView &view, const QVariant &value, int column);
void proc_SetGridColumnFiltered(QTableView &view, const QVariant &value, int column);

// Moves the focused record: 1 to the top, 2 up one row, 3 down one row, 4 to the bottom. False, with
// nothing changed, without a focused row, when it cannot move that way, or when the model cannot insert.
bool func_MoveGridRecord(QTableView &view, int move);

// Moves the view's focused row one row down or up, as an arrow key would (from no row: the first), and
// scrolls it into sight; nothing for a view without rows.
void stepCurrentRow(QAbstractItemView *view, bool down);

// Scrolls the first grid among the parent's direct children one step down or up.
void proc_ScrollFirstGrid(QWidget *parent, bool down);

// Applies USER_SET.FONT_SIZE to the grid: its font, data rows of the matching height (dataRowHeight of
// gridexport.h, stored in USER_SET.DATA_HEIGHT) and a header five pixels higher. A size outside 1..72 keeps the grid's
// font.
void proc_ApplyGridFontSize(QTableView &view);

// Keeps the view's selected and current rows by the key its rows show (keptrows.h): the view takes the
// keeper's selection model (after setModel; a later setModel drops it). keyColumn: the component name of
// the key column. The keeper belongs to the view.
kv::SelectionKeeper *keepSelection(QAbstractItemView *view, const QString &keyColumn);

} // namespace kv::grid

/*
 * Finds, fills, moves and steps through the rows of table views, and applies the user's font size
 * and a key-based selection to them. Most functions work on two numberings: rows as the view shows
 * them and records as the source model stores them, with records, rowOf and recordOf translating
 * between the two. Without a proxy both are the same.
 */
#include "widgets/grids/gridhelpers.h"

#include "foundation/records/globals.h"
#include "foundation/records/keptrows.h"
#include "foundation/system/msgbox.h"
#include "widgets/grids/gridexport.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace kv::grid {

QModelIndex baseIndex(QModelIndex index)
{
    // Each turn peels off one proxy; a row that cannot be mapped becomes invalid and ends the
    // loop.
    while (index.isValid()) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
        if (!proxy)
            break;
        index = proxy->mapToSource(index);
    }
    return index;
}

namespace {

// Looks through one proxy only, unlike baseIndex: with two stacked, the records are the rows of
// the inner proxy. rowOf and recordOf go the same single step, so the three agree. Null when the
// view has no model.
QAbstractItemModel *records(const QTableView &view)
{
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view.model());
    return proxy ? proxy->sourceModel() : view.model();
}

// The view's index of a record (invalid when the view does not show it).
QModelIndex rowOf(const QTableView &view, int record, int column)
{
    QAbstractItemModel *source = records(view);
    const QModelIndex at = source->index(record, column);
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view.model());
    return proxy ? proxy->mapFromSource(at) : at;
}

int recordOf(const QTableView &view, const QModelIndex &row)
{
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view.model());
    return proxy ? proxy->mapToSource(row).row() : row.row();
}

} // namespace

int func_GridFindNext(QTableView &view, const QString &text, int column, int startRecord)
{
    if (text.trimmed().isEmpty())
        return startRecord;
    QAbstractItemModel *source = records(view);
    if (source) {
        for (int r = qMax(startRecord, 0); r < source->rowCount(); ++r) {
            // The text is compared as typed, blanks included; trimming serves only the check for a
            // blank search. A match in record 4 returns 5, and the 0 after the last match makes
            // the next search start from the top.
            if (!source->index(r, column).data().toString().contains(text))
                continue;
            const QModelIndex row = rowOf(view, r, column);
            if (!row.isValid())
                continue; // filtered out
            view.setCurrentIndex(row);
            view.scrollTo(row);
            return r + 1;
        }
    }
    func_ShowMsg(QStringLiteral("찾는 검색어가 더이상 없습니다."), QStringLiteral("I"));
    return 0;
}

void proc_SetGridColumnAll(QTableView &view, const QVariant &value, int column)
{
    QAbstractItemModel *source = records(view);
    for (int r = 0; source && r < source->rowCount(); ++r)
        source->setData(source->index(r, column), value);
}

void proc_SetGridColumnFiltered(QTableView &view, const QVariant &value, int column)
{
    QAbstractItemModel *model = view.model();
    // The rows are taken first: setting a value may change which rows the filter lets through.
    QList<QPersistentModelIndex> shown;
    // Persistent indexes follow their rows. If a write makes its own row leave the filter, the
    // rest move up by one, and a loop over plain row numbers would miss the next row.
    for (int r = 0; model && r < model->rowCount(); ++r)
        shown << QPersistentModelIndex(model->index(r, column));
    for (const QPersistentModelIndex &i : shown)
        if (i.isValid())
            model->setData(i, value);
}

bool func_MoveGridRecord(QTableView &view, int move)
{
    QAbstractItemModel *model = view.model();
    QAbstractItemModel *source = records(view);
    const QModelIndex focused = view.currentIndex();
    if (!model || !source || !focused.isValid())
        return false;
    const int row = focused.row();
    const int last = model->rowCount() - 1;
    // Moves 2 and 3 take the record of the neighbouring row on screen, so filtered records in
    // between are jumped over. Moves 1 and 4 aim at the first and last stored record, whether
    // shown or not. -1 means no move.
    int target = -1;
    switch (move) {
    case 1:
        target = row > 0 ? 0 : -1;
        break;
    case 2:
        target = row > 0 ? recordOf(view, model->index(row - 1, 0)) : -1;
        break;
    case 3:
        target = row < last ? recordOf(view, model->index(row + 1, 0)) : -1;
        break;
    case 4:
        target = row < last ? source->rowCount() - 1 : -1;
        break;
    default:
        break;
    }
    const int from = recordOf(view, focused);
    if (target < 0 || target >= source->rowCount() || target == from)
        return false;
    const bool down = move == 3 || move == 4;
    // The record is moved by inserting an empty row, copying into it and removing the old one.
    // Down from 2 to 3: insert at 4, copy 2 to 4, remove 2, and the copy ends up at 3. Up from 3
    // to 1: insert at 1, which pushes the old record to 4, copy 4 to 1, remove 4.
    const int insertAt = down ? target + 1 : target;
    if (!source->insertRows(insertAt, 1))
        return false;
    const int old = from >= insertAt ? from + 1 : from;
    for (int c = 0; c < source->columnCount(); ++c)
        source->setItemData(source->index(insertAt, c), source->itemData(source->index(old, c)));
    source->removeRows(old, 1);
    // Looked up only now, since inserting and removing shift the rows; the index is invalid if the
    // filter hides the moved record.
    const QModelIndex moved = rowOf(view, target, focused.column());
    if (moved.isValid())
        view.setCurrentIndex(moved);
    return true;
}

void stepCurrentRow(QAbstractItemView *view, bool down)
{
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return;
    const int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    // Without a current row, -1 stands in: down gives 0, and up gives -2, which is clamped to 0.
    // At either end the row stays where it is.
    const int next = std::clamp(row + (down ? 1 : -1), 0, view->model()->rowCount() - 1);
    view->setCurrentIndex(view->model()->index(next, 0));
    view->scrollTo(view->currentIndex());
}

void proc_ScrollFirstGrid(QWidget *parent, bool down)
{
    if (!parent)
        return;
    for (QObject *child : parent->children()) {
        auto *grid = qobject_cast<QTableView *>(child);
        if (!grid)
            continue;
        // Only the scroll position changes; the grid's current row stays.
        grid->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
        return;
    }
}

void proc_ApplyGridFontSize(QTableView &view)
{
    const int size = USER_SET.FONT_SIZE;
    // The size comes from the settings file: one no font can have leaves the grid's font as it is.
    if (size >= 1 && size <= 72) {
        QFont font = view.font();
        font.setPointSize(size);
        view.setFont(font);
    }
    // Set even when the font was left alone: a size of 80 gives rows of 26 and a header of 31.
    USER_SET.DATA_HEIGHT = dataRowHeight(size);
    // Lets rows be as low as the font size calls for, whatever minimum the style sets.
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(USER_SET.DATA_HEIGHT);
    view.horizontalHeader()->setFixedHeight(headerHeight(size));
}

kv::SelectionKeeper *keepSelection(QAbstractItemView *view, const QString &keyColumn)
{
    if (!view || !view->model())
        return nullptr;
    // A view bound again drops the keeper of its former model.
    for (kv::SelectionKeeper *old : view->findChildren<kv::SelectionKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    QAbstractItemModel *model = view->model();
    auto *keeper = new kv::SelectionKeeper(model, keyColumn, view);
    // A view in single selection makes a neighbour current when the model removes the current row, and it
    // hears of the removal first: its handler is connected again, after the keeper's, so that the keeper
    // still sees which row was current and leaves none current once it went.
    if (QObject::disconnect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), view,
                            SLOT(rowsAboutToBeRemoved(QModelIndex, int, int))))
        QObject::connect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), view,
                         SLOT(rowsAboutToBeRemoved(QModelIndex, int, int)));
    // Fetched before the switch, because setSelectionModel does not delete the selection model it
    // replaces.
    QItemSelectionModel *was = view->selectionModel();
    view->setSelectionModel(keeper->selectionModel());
    if (was && was != keeper->selectionModel())
        was->deleteLater();
    return keeper;
}

} // namespace kv::grid

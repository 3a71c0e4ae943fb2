#include "stores/storegrid.h"

#include <QHeaderView>
#include <QTableView>

namespace kv::stores {

QTableView *makeGrid(const char *name, kv::TextRowModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(true);
    for (int c = 0; c < model->columns().size(); ++c)
        view->setColumnHidden(c, !model->columns().at(c).shown);
    return view;
}

int moveModelRow(kv::TextRowModel *model, int row, int tag)
{
    const int last = model->rowCount() - 1;
    if (row < 0 || row > last)
        return -1;
    int to = row;
    switch (tag) {
    case 1:
        to = 0;
        break;
    case 2:
        to = row - 1;
        break;
    case 3:
        to = row + 1;
        break;
    case 4:
        to = last;
        break;
    default:
        return -1;
    }
    if (to < 0 || to > last || to == row)
        return -1;
    QList<QVariant> cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->cell(row, c);
    model->removeRowAt(row);
    model->insertRowAt(to);
    model->setRow(to, cells);
    return to;
}

int focusedRow(const QTableView *view)
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void focusRow(QTableView *view, int row)
{
    if (row < 0) {
        view->setCurrentIndex(QModelIndex());
        return;
    }
    view->setCurrentIndex(view->model()->index(row, 1));
    view->selectRow(row);
}

void toggleCheck(kv::TextRowModel *model, int row, int column)
{
    if (row < 0 || row >= model->rowCount())
        return;
    const bool on = model->cell(row, column).toString() == QLatin1String("Y");
    model->setCell(row, column, on ? QStringLiteral("N") : QStringLiteral("Y"));
}

} // namespace kv::stores

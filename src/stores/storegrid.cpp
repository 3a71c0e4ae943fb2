#include "stores/storegrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace kv::stores {

namespace {

class TwoLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const qsizetype cut = text.indexOf(QLatin1Char('\r'));
        if (cut < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const qsizetype rest = text.mid(cut, 2) == QLatin1String("\r\n") ? cut + 2 : cut + 1;
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        bold.setPointSize(12);
        QFont regular = option.font;
        regular.setPointSize(12);
        const QRect r = option.rect;
        painter->setFont(bold);
        painter->drawText(r.adjusted(10, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, text.left(cut));
        painter->setFont(regular);
        QString below = text.mid(rest);
        below.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        painter->drawText(r.adjusted(10, 24, -2, 0), Qt::AlignLeft | Qt::AlignTop, below);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(Qt::DisplayRole).toString().contains(QLatin1Char('\r')))
            s.setHeight(qMax(s.height(), 66));
        return s;
    }
};

} // namespace

QTableView *makeGrid(const char *name, kv::TextRowModel *model, QWidget *parent, QAbstractItemModel *shown,
                     QHeaderView *header)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    if (header)
        view->setHorizontalHeader(header);
    view->setModel(shown ? shown : model);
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

void showTwoLineAddresses(QTableView *view, int column)
{
    view->setItemDelegateForColumn(column, new TwoLineDelegate(view));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

} // namespace kv::stores

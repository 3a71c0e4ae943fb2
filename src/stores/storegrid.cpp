/*
 * Sets up the store screens' grids and the controls around them: row moves, check columns,
 * two-line address cells and a find bar. The helpers keep no state of their own; the cells live in
 * the TextRowModel, and the focus in the view. Helpers that take both a view and a model use the
 * view's row number directly as the model's row, so they fit only where both have the same row
 * order. Check cells hold "Y" or "N", and the box that checks all rows is kept in step with them.
 */
#include "stores/storegrid.h"

#include "stores/groups/groupedit.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/widgethelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// Paints the text before the first carriage return in bold and the rest below it in the regular
// font. Texts without one are left to the standard painting.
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
        // The break may be "\r\n" or a lone "\r". For "AB\r\nCD" cut is 2 and rest is 4; for
        // "AB\rCD" rest is 3, so no character is lost.
        const qsizetype rest = text.mid(cut, 2) == QLatin1String("\r\n") ? cut + 2 : cut + 1;
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With the text cleared, the style draws only the cell's background and selection.
        // Otherwise the same text would show a second time under the two drawn below.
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
        // drawText breaks lines at "\n", so carriage returns left in the lower part are converted
        // first.
        below.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        painter->drawText(r.adjusted(10, 24, -2, 0), Qt::AlignLeft | Qt::AlignTop, below);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Leaves room for the lower text, which starts 24 pixels down. The height takes effect
        // only where rows are sized to their contents, as showTwoLineAddresses sets them.
        if (index.data(Qt::DisplayRole).toString().contains(QLatin1Char('\r')))
            s.setHeight(qMax(s.height(), 66));
        return s;
    }
};

} // namespace

// The view shows model itself unless shown is given, for example a proxy over it. Column
// visibility is read from model either way, so shown must keep the same column order.
QTableView *makeGrid(const char *name, kv::TextRowModel *model, QWidget *parent, QAbstractItemModel *shown,
                     QHeaderView *header)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // A replacement header goes in before the settings below, since stretching the last section
    // applies to the header in place at that moment.
    if (header)
        view->setHorizontalHeader(header);
    view->setModel(shown ? shown : model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(true);
    // Columns can be hidden only after setModel, because the header has no sections before that.
    for (int c = 0; c < model->columns().size(); ++c)
        view->setColumnHidden(c, !model->columns().at(c).shown);
    return view;
}

// Returns the row's new position, or -1 with the model untouched when moveTarget gives no target.
int moveModelRow(kv::TextRowModel *model, int row, int tag)
{
    const int to = moveTarget(row, tag, model->rowCount());
    if (to < 0)
        return -1;
    // The cells are copied first because removing the row discards them.
    QList<QVariant> cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->cell(row, c);
    model->removeRowAt(row);
    // The target counts rows after the removal, so it is also the final position: moving A to 2 in
    // A B C D leaves B C D, then B C A D.
    model->insertRowAt(to);
    model->setRow(to, cells);
    return to;
}

// Moving removes and reinserts the row, so the focus has to be set again for the next press to
// move the same row.
int moveFocusedRow(QTableView *view, kv::TextRowModel *model, int tag)
{
    const int to = moveModelRow(model, focusedRow(view), tag);
    if (to >= 0)
        focusRow(view, to);
    return to;
}

int focusedRow(const QTableView *view)
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A negative row, such as focusedRow returns without a focus, clears the current cell.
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
    // Only "Y" counts as checked, so an empty cell becomes "Y" on the first toggle.
    const bool on = model->cell(row, column).toString() == QLatin1String("Y");
    model->setCell(row, column, on ? QStringLiteral("N") : QStringLiteral("Y"));
}

void showTwoLineAddresses(QTableView *view, int column)
{
    // setItemDelegateForColumn does not take ownership; the view deletes the delegate because it
    // is its parent.
    view->setItemDelegateForColumn(column, new TwoLineDelegate(view));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// The tags 1 to 4 stand for first, up, down and last, and are passed to move as they are; captions
// is indexed with tag - 1. The layout is returned without a parent, so the caller has to add it to
// one.
QVBoxLayout *moveButtonColumn(QWidget *parent, const char *prefix, const std::function<void(int)> &move)
{
    auto *box = new QVBoxLayout;
    const QString captions[] = {QStringLiteral("처음"), QStringLiteral("위"), QStringLiteral("아래"),
                                QStringLiteral("마지막")};
    for (int tag = 1; tag <= 4; ++tag) {
        auto *b = new QPushButton(captions[tag - 1], parent);
        b->setObjectName(QString::fromLatin1(prefix) + QString::number(tag));
        QObject::connect(b, &QPushButton::clicked, parent, [move, tag] { move(tag); });
        kv::narrowToText(b);
        box->addWidget(b);
    }
    box->addStretch();
    return box;
}

// A model without rows counts as fully checked.
bool allChecked(const kv::TextRowModel *model, int column)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cell(r, column).toString() != QLatin1String("Y"))
            return false;
    return true;
}

void bindCheckColumn(QTableView *view, kv::TextRowModel *model, int column, QCheckBox *box)
{
    model->setCheckColumn(model->columns().value(column).name); // check boxes, not the "Y" / "N" it keeps
    // The cell is toggled before allChecked runs, so the box reflects the new state: with Y, Y, N
    // a click on the third row ticks the box, and another click clears it.
    QObject::connect(view, &QTableView::clicked, box, [model, column, box](const QModelIndex &i) {
        if (i.column() != column)
            return;
        toggleCheck(model, i.row(), column);
        const QSignalBlocker block(box);
        box->setChecked(allChecked(model, column));
    });
    // clicked is not emitted by setChecked, so updating the box after a single cell changes does
    // not overwrite the other rows. A click on the box sets every row of the model, including rows
    // a proxy hides.
    QObject::connect(box, &QCheckBox::clicked, model, [model, column](bool on) {
        for (int r = 0; r < model->rowCount(); ++r)
            model->setCell(r, column, on ? QStringLiteral("Y") : QStringLiteral("N"));
    });
}

// The object names of the edit and the button derive from the bar's own: a name of "X" gives
// "edtX" and "btnX".
GridFindBar::GridFindBar(const QString &caption, QTableView *view, int column, const QString &name, QWidget *parent)
    : QWidget(parent), m_view(view), m_column(column)
{
    setObjectName(name);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edt") + name);
    button = new QPushButton(QStringLiteral("찾기"), this);
    button->setObjectName(QStringLiteral("btn") + name);
    kv::narrowToText(button);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, this));
    row->addWidget(edit, 1);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, &GridFindBar::findNext);
    connect(edit, &QLineEdit::returnPressed, this, &GridFindBar::findNext);
    // A stored position belongs to the old search text, so any edit starts the next search from
    // the top.
    connect(edit, &QLineEdit::textChanged, this, [this] { position = 0; });
}

// The returned position is kept as the start of the next search, so repeated presses walk through
// the matches.
void GridFindBar::findNext()
{
    position = kv::grid::func_GridFindNext(*m_view, edit->text(), m_column, position);
}

void GridFindBar::reset()
{
    edit->clear();
    // clear() emits textChanged only when there was text, so the position is reset here for an
    // edit that was already empty.
    position = 0;
}

} // namespace kv::stores

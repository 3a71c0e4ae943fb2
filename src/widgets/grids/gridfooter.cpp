/*
 * Builds a second table that mirrors a grid's columns to show totals beneath it, and a delegate
 * that marks cells with a coloured edge. Column widths flow from the grid to the footer through
 * header signals; the one flow back is fit, which widens a grid column whose footer text would not
 * go in, and that change returns to the footer as a resize.
 */
#include "widgets/grids/gridfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace kv::grid {

QTableView *attachFooter(QTableView &grid, QAbstractItemModel *footerModel)
{
    auto *footer = new QTableView(grid.parentWidget());
    footer->setObjectName(grid.objectName() + QStringLiteral("Footer"));
    footer->setModel(footerModel);
    footer->horizontalHeader()->hide();
    footer->verticalHeader()->hide();
    footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    footer->setSelectionMode(QAbstractItemView::NoSelection);
    footer->setFocusPolicy(Qt::NoFocus);
    footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly one row plus the frame above and below it.
    footer->setFixedHeight(footer->verticalHeader()->defaultSectionSize() + 2 * footer->frameWidth());
    QFont bold = footer->font();
    bold.setBold(true);
    footer->setFont(bold);

    QTableView *gridPtr = &grid;
    // A total is never cut or wrapped: a grid column narrower than its footer text widens to it (the
    // footer follows the grid's width).
    const auto fit = [footer, gridPtr] {
        const QAbstractItemModel *m = footer->model();
        if (!m || m->rowCount() == 0 || !gridPtr->model())
            return;
        const QFontMetrics metrics(footer->font());
        // The two models may differ in column count; only the columns they share are compared.
        const int columns = std::min(m->columnCount(), gridPtr->model()->columnCount());
        for (int c = 0; c < columns; ++c) {
            if (gridPtr->isColumnHidden(c))
                continue;
            int need = 0;
            for (const QString &line : m->index(0, c).data().toString().split(QLatin1Char('\n')))
                need = std::max(need, metrics.horizontalAdvance(line));
            if (need == 0)
                continue;
            // Adds two average characters and both frame edges as padding: a text of 60 with
            // characters of 7 and a frame of 1 needs 76, so a column of 70 grows to 76. Columns
            // are never narrowed here.
            need += 2 * metrics.averageCharWidth() + 2 * footer->frameWidth();
            if (gridPtr->columnWidth(c) < need)
                gridPtr->setColumnWidth(c, need);
        }
    };
    const auto follow = [footer, gridPtr, fit] {
        const int columns = footer->model() ? footer->model()->columnCount() : 0;
        for (int c = 0; c < columns; ++c) {
            footer->setColumnHidden(c, gridPtr->isColumnHidden(c));
            footer->setColumnWidth(c, gridPtr->columnWidth(c));
        }
        // Comes after the copying, so that a column widened here passes its new width to the
        // footer through sectionResized.
        fit();
    };
    QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionResized, footer,
                     [footer](int c, int, int size) { footer->setColumnWidth(c, size); });
    QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionCountChanged, footer, follow);
    QObject::connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, footer, follow);
    QObject::connect(footerModel, &QAbstractItemModel::modelReset, footer, follow);
    QObject::connect(footerModel, &QAbstractItemModel::rowsInserted, footer, follow);
    // New texts change neither widths nor hidden columns, so fitting alone is enough.
    QObject::connect(footerModel, &QAbstractItemModel::dataChanged, footer, fit);
    QObject::connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, footer->horizontalScrollBar(),
                     &QScrollBar::setValue);
    // Runs once the connections stand, because fit relies on them to carry a widened column over
    // to the footer.
    follow();
    return footer;
}

StripDelegate::StripDelegate(QSet<int> columns, const QColor &colour, QObject *parent)
    : QStyledItemDelegate(parent), m_columns(std::move(columns)), m_colour(colour)
{
}

void StripDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cell is painted first; its background would otherwise cover the strip.
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_columns.contains(index.column()))
        return;
    painter->fillRect(QRect(option.rect.left(), option.rect.top(), 2, option.rect.height()), m_colour);
}

} // namespace kv::grid

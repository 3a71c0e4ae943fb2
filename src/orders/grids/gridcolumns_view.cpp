/*
 * Translates the visual positions a layout works with into the header's logical indexes before
 * asking the model or resizing and hiding, since Qt takes logical indexes there. Only moveSection
 * takes visual positions, so move passes its arguments on as they are.
 */
#include "orders/grids/gridcolumns_view.h"

#include <QHeaderView>
#include <QTableView>

namespace kv::orders {

int ViewColumns::logical(int pos) const
{
    return m_view->horizontalHeader()->logicalIndex(pos);
}

int ViewColumns::count() const
{
    // A view without a model has no columns, so loops over positions end before nameAt and the
    // others use the model.
    return m_view->model() ? m_view->model()->columnCount() : 0;
}

QString ViewColumns::nameAt(int pos) const
{
    return m_view->model()->headerData(logical(pos), Qt::Horizontal, Qt::UserRole).toString();
}

QString ViewColumns::captionAt(int pos) const
{
    return m_view->model()->headerData(logical(pos), Qt::Horizontal, Qt::DisplayRole).toString();
}

bool ViewColumns::systemAt(int pos) const
{
    return m_view->model()->headerData(logical(pos), Qt::Horizontal, Qt::UserRole + 1).toBool();
}

int ViewColumns::widthAt(int pos) const
{
    return m_view->horizontalHeader()->sectionSize(logical(pos));
}

void ViewColumns::move(int from, int to)
{
    m_view->horizontalHeader()->moveSection(from, to);
}

void ViewColumns::setWidth(int pos, int width)
{
    // A saved narrow column (the 25-pixel check column) is kept narrow whatever the style's minimum.
    QHeaderView *h = m_view->horizontalHeader();
    // The minimum belongs to the whole header, so lowering it lets the other columns shrink as
    // far.
    if (width > 0 && width < h->minimumSectionSize())
        h->setMinimumSectionSize(width);
    h->resizeSection(logical(pos), width);
}

void ViewColumns::setHidden(int pos, bool hidden)
{
    m_view->setColumnHidden(logical(pos), hidden);
}

} // namespace kv::orders

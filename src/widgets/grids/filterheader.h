#pragma once
// A grid header with filter buttons in chosen columns: each such section draws a small drop button at its
// right end (drawn pressed while the column has a chosen value); a click on the button opens the
// column's value list of the grid's filter ("(전체)" and the distinct values of the rows the other
// conditions let through) and applies the entry chosen. The rest of the header works as any header.

#include "widgets/grids/gridfilter.h"

#include <QHeaderView>
#include <QList>

namespace kv {

class FilterButtonHeader : public QHeaderView
{
    Q_OBJECT
public:
    FilterButtonHeader(GridFilterModel *filter, QList<int> columns, QWidget *parent = nullptr);

    const QList<int> &filterColumns() const { return m_columns; }
    // The button of a column's section in header coordinates; empty for a column without one.
    QRect buttonRect(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect buttonIn(const QRect &section) const;

    GridFilterModel *m_filter;
    QList<int> m_columns;
};

} // namespace kv

/*
 * Draws a drop button over the ordinary section of the chosen columns and turns a left press on it
 * into the filter's menu. Painting and hit testing share one geometry function, so the clickable
 * area is the drawn one. The filter is read at every paint and must outlive the header.
 */
#include "widgets/grids/filterheader.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace kv {

namespace {

constexpr int kButtonWidth = 16;

} // namespace

FilterButtonHeader::FilterButtonHeader(GridFilterModel *filter, QList<int> columns, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_filter(filter), m_columns(std::move(columns))
{
    // A chosen value changes how the button is drawn.
    connect(filter, &GridFilterModel::userFilterChanged, viewport(), qOverload<>(&QWidget::update));
}

QRect FilterButtonHeader::buttonIn(const QRect &section) const
{
    const int w = qMin(kButtonWidth, section.width());
    // A section 100 wide and 30 high starting at 0 gets a button at x 82, y 2, sized 16 by 26. In
    // a narrow section the button shrinks to the section's width.
    return {section.right() - w - 1, section.top() + 2, w, qMax(0, section.height() - 4)};
}

QRect FilterButtonHeader::buttonRect(int logicalIndex) const
{
    if (!m_columns.contains(logicalIndex) || isSectionHidden(logicalIndex))
        return {};
    return buttonIn(QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height()));
}

void FilterButtonHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base painting may leave the painter changed, so its state is restored before the button
    // is drawn.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!m_columns.contains(logicalIndex))
        return;
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = buttonIn(rect);
    button.state |= QStyle::State_Enabled;
    if (m_filter->hasColumnValue(logicalIndex))
        button.state |= QStyle::State_Sunken;
    else
        button.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = button.rect.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, this);
}

void FilterButtonHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int column = logicalIndexAt(at);
    // An unlisted or hidden column has an empty rectangle that contains no point, so such presses
    // keep their normal effect.
    if (event->button() != Qt::LeftButton || !buttonRect(column).contains(at)) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    event->accept();
    QMenu *menu = gridFilterMenu(m_filter, column, this);
    // The menu opens at the section's left end under the header, and exec returns once it has
    // closed.
    menu->exec(mapToGlobal(QPoint(sectionViewportPosition(column), height())));
    menu->deleteLater();
}

} // namespace kv

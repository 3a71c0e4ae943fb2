/*
 * Paints a horizontal header in two levels and remembers on which level the mouse was pressed.
 * Band texts are read from the model at each paint and press, so nothing here caches them. A press
 * sets a flag, and the click that QHeaderView reports afterwards is passed on together with it.
 */
#include "widgets/grids/bandedheader.h"

#include "foundation/records/rowmodel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kv {

BandedHeader::BandedHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int logical) { emit bandClicked(logical, m_pressOnBand); });
}

void BandedHeader::mousePressEvent(QMouseEvent *event)
{
    const int logical = logicalIndexAt(event->position().toPoint());
    const QString band = bandOf(logical);
    const QString caption = model() ? model()->headerData(logical, Qt::Horizontal).toString() : QString();
    // sectionClicked carries no position, so the level is noted at the press. A band equal to the
    // caption is painted as one full-height cell and so doesn't count as a band.
    m_pressOnBand = logical >= 0 && !band.isEmpty() && band != caption && event->position().y() < height() / 2;
    QHeaderView::mousePressEvent(event);
}

QString BandedHeader::bandOf(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, Qt::Horizontal, kHeaderBandRole).toString() : QString();
}

QPair<int, int> BandedHeader::bandRun(int logicalIndex) const
{
    const QString band = bandOf(logicalIndex);
    if (band.isEmpty())
        return {logicalIndex, logicalIndex};
    // The run reaches over hidden columns of the band but starts and ends at shown ones: a hidden section
    // has no position, and a band cell drawn from one would lie over its neighbours.
    const int own = visualIndex(logicalIndex);
    // The walk goes by visual position, since columns may have been moved. With shown columns 2
    // and 4 of one band and 3 hidden between them, the run is 2 to 4.
    int first = own, last = own;
    for (int v = own - 1; v >= 0 && bandOf(this->logicalIndex(v)) == band; --v)
        if (!isSectionHidden(this->logicalIndex(v)))
            first = v;
    for (int v = own + 1; v < count() && bandOf(this->logicalIndex(v)) == band; ++v)
        if (!isSectionHidden(this->logicalIndex(v)))
            last = v;
    return {this->logicalIndex(first), this->logicalIndex(last)};
}

QSize BandedHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Two text lines for each level plus 8 pixels: a font 16 high gives 72.
    s.setHeight(fontMetrics().height() * 4 + 8);
    return s;
}

void BandedHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QString band = bandOf(logicalIndex);
    const QString caption = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const auto drawCell = [&](const QRect &cell, const QRect &clip, const QString &text) {
        painter->save();
        painter->setClipRect(clip);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = cell;
        opt.text = text;
        opt.textAlignment = Qt::AlignCenter;
        opt.section = logicalIndex;
        // The sort arrow belongs to the caption cell under a band. A cell starting at the
        // section's top gets none.
        if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex && !text.isEmpty() &&
            cell.top() > rect.top())
            opt.sortIndicator =
                sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    };
    if (band.isEmpty() || band == caption) {
        drawCell(rect, rect, caption);
        return;
    }
    const int half = rect.height() / 2;
    const QPair<int, int> run = bandRun(logicalIndex);
    const int left = sectionViewportPosition(run.first);
    const int right = sectionViewportPosition(run.second) + sectionSize(run.second);
    const QRect bandRect(left, rect.top(), right - left, half);
    // Each section draws the whole band cell but clips it to its own part. Sections 80, 60 and 100
    // wide thus each draw a 240 wide cell, and the slices join into one centred text.
    drawCell(bandRect, QRect(rect.left(), rect.top(), rect.width(), half), band);
    // The lower cell takes the odd pixel: a height of 73 splits into 36 and 37.
    const QRect low(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    drawCell(low, low, caption);
}

} // namespace kv

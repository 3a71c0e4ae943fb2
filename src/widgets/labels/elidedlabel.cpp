/*
 * Draws a label's text on one line, cut to the space at hand. The base label keeps the whole text
 * and paintEvent() cuts it anew at each paint, so a resize needs no handling of its own.
 */
#include "widgets/labels/elidedlabel.h"

#include <QPainter>
#include <QStyle>

namespace kv {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
}

QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The height of one line; the width is whatever the layout has left.
    const QMargins m = contentsMargins();
    return {0, fontMetrics().height() + m.top() + m.bottom() + 2 * (frameWidth() + margin())};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect place = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Line breaks become blanks in a copy only, so the drawing stays on one line while text() and
    // the tool tip keep them.
    const QString line = QString(text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, place.width());
    style()->drawItemText(&painter, place, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

} // namespace kv

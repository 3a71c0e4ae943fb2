/*
 * Paints cells whose text contains a CR LF as two lines in different fonts. cellLines() splits the
 * text, and paint() hands cells without a break to the base class.
 */
#include "intake/page/twolinedelegate.h"

#include <QApplication>
#include <QPainter>

namespace kv::intake {

CellLines cellLines(const QString &text)
{
    const qsizetype at = text.indexOf(QStringLiteral("\r\n"));
    if (at < 0)
        return {text, {}, false};
    // Skips the two characters of the break: "AB\r\nC" has it at 2, giving "AB" and, from 4 on,
    // "C". A later CR LF stays in the second part.
    return {text.left(at), text.mid(at + 2), true};
}

void TwoLineCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const CellLines lines = cellLines(index.data(Qt::DisplayRole).toString());
    if (!lines.twoLines) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Cleared so that the style does not draw the text a second time beneath the two lines.
    opt.text.clear();
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w); // background and selection only
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    QFont big = opt.font;
    big.setPointSize(14);
    big.setBold(true);
    painter->setFont(big);
    const QRect r = opt.rect;
    // The first line takes 22 pixels from 2 below the top, so it ends at 24, where the second
    // begins.
    painter->drawText(QRect(r.left() + 10, r.top() + 2, r.width() - 12, 22), Qt::AlignLeft | Qt::AlignTop, lines.first);
    QFont small = opt.font;
    small.setPointSize(12);
    small.setBold(false);
    painter->setFont(small);
    painter->drawText(QRect(r.left() + 10, r.top() + 24, r.width() - 12, r.height() - 24), Qt::AlignLeft | Qt::AlignTop,
                      lines.second);
    painter->restore();
}

} // namespace kv::intake

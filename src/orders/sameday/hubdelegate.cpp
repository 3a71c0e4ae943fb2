/*
 * Lets the base class fill the option first, since the selection test reads its state, then
 * recolours selected text when hubRowLook supplies a foreground.
 */
#include "orders/sameday/hubdelegate.h"

#include "orders/grids/rowcolours.h"

namespace kv::orders {

void HubCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    const RowLook look = hubRowLook(QString(), true);
    if (look.foreground)
        option->palette.setColor(QPalette::HighlightedText, *look.foreground);
}

} // namespace kv::orders

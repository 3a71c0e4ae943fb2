#pragma once
// The hub-leg grid's cells: a selected cell is written in white over the selection, whatever colour the
// row's text has otherwise (purple rows whose key did not match, black the others).

#include <QStyledItemDelegate>

namespace kv::orders {

class HubCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Public so the look of a cell can be checked without painting it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace kv::orders

#pragma once
// The cells of the address lists whose text holds a line break: the first line large and bold, the
// second below it in the regular weight. Other cells are drawn as the view would.

#include <QStyledItemDelegate>

namespace kv::intake {

// The two lines of a cell text split at its first CR LF; empty second when there is none.
struct CellLines
{
    QString first, second;
    bool twoLines = false;
};
CellLines cellLines(const QString &text);

class TwoLineCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace kv::intake

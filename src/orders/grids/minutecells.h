#pragma once
// The live board's minute cells: the whole minutes a cell holds, shown with their unit "분" ("-5분" is five
// minutes still to go), thousands grouped where the column's format groups them. The cell keeps its
// number, so sorting and the other readers see minutes.

#include <QStyledItemDelegate>

namespace kv::orders {

// "-5분", "1,050분" (grouped) or "1050분"; a value that is not a whole number shows as it is, none as "".
QString minutesCellText(const QVariant &value, bool grouped);

class MinuteCellDelegate : public QStyledItemDelegate
{
public:
    MinuteCellDelegate(bool grouped, QObject *parent);
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    bool m_grouped;
};

} // namespace kv::orders

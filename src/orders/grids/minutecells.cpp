/*
 * Formats a minute count for display only; the delegate passes the model's value through
 * minutesCellText and ignores the view's locale.
 */
#include "orders/grids/minutecells.h"

#include <QLocale>

namespace kv::orders {

QString minutesCellText(const QVariant &value, bool grouped)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool ok = false;
    const qlonglong minutes = value.toLongLong(&ok);
    // A text such as "30" converts to a number too, so the type test keeps it without the unit.
    if (!ok || value.typeId() == QMetaType::QString)
        return value.toString();
    // The C locale omits group separators unless told otherwise.
    QLocale c = QLocale::c();
    c.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return c.toString(minutes) + QStringLiteral("분");
}

MinuteCellDelegate::MinuteCellDelegate(bool grouped, QObject *parent) : QStyledItemDelegate(parent), m_grouped(grouped)
{
}

QString MinuteCellDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    Q_UNUSED(locale);
    return minutesCellText(value, m_grouped);
}

} // namespace kv::orders

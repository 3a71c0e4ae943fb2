/*
 * Stores each item's value and tag in two user roles beside its visible text, so that selecting by
 * value works independently of what the list shows.
 */
#include "widgets/inputs/imagecombobox.h"

namespace kv {

ImageComboBox::ImageComboBox(QWidget *parent) : QComboBox(parent)
{
}

int ImageComboBox::addImageItem(const QString &value, const QString &description, int tag)
{
    // The count before the append is the new item's row, needed to attach both roles.
    const int row = count();
    addItem(description);
    setItemData(row, value, ValueRole);
    setItemData(row, tag, TagRole);
    return row;
}

QString ImageComboBox::itemValue(int row) const
{
    return itemData(row, ValueRole).toString();
}

int ImageComboBox::itemTag(int row) const
{
    return itemData(row, TagRole).toInt();
}

QString ImageComboBox::value() const
{
    return currentIndex() >= 0 ? itemValue(currentIndex()) : QString();
}

bool ImageComboBox::setValue(const QString &value)
{
    for (int i = 0; i < count(); ++i) {
        // The comparison is exact and case-sensitive.
        if (itemValue(i) == value) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace kv

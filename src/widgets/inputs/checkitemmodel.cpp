/*
 * Keeps the items in a plain list and offers them to Qt views as flat, checkable rows. Both ways
 * to change a check, setData from a view and setChecked from code, meet in setChecked, which
 * informs views through dataChanged and then other listeners through checkedChanged. Adding and
 * clearing raise only the structural model signals.
 */
#include "widgets/inputs/checkitemmodel.h"

namespace kv {

CheckItemModel::CheckItemModel(QObject *parent) : QAbstractListModel(parent)
{
}

int CheckItemModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself an item, and items have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant CheckItemModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item &it = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return it.description;
    case Qt::CheckStateRole:
        return it.checked ? Qt::Checked : Qt::Unchecked;
    case ShortDescriptionRole:
        return it.shortDescription;
    case TagRole:
        return it.tag;
    default:
        return {};
    }
}

bool CheckItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Qt::Checked is 2, so a value of 1 (partially checked) unchecks the item just as 0 does.
    return setChecked(index.row(), value.toInt() == Qt::Checked);
}

Qt::ItemFlags CheckItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> CheckItemModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ShortDescriptionRole, QByteArrayLiteral("shortDescription"));
    names.insert(TagRole, QByteArrayLiteral("tag"));
    return names;
}

int CheckItemModel::addItem(const Item &item)
{
    const int row = static_cast<int>(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(item);
    endInsertRows();
    return row;
}

void CheckItemModel::clear()
{
    // An empty model skips the reset, which would make views drop their state for nothing.
    if (m_items.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
}

bool CheckItemModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_items.size())
        return false;
    // An unchanged state counts as success but sends no signal, so a handler that sets the same
    // state again cannot start a loop.
    if (m_items[row].checked == checked)
        return true;
    m_items[row].checked = checked;
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit checkedChanged(row, checked);
    return true;
}

bool CheckItemModel::setCode(int row, const QString &code)
{
    if (row < 0 || row >= m_items.size())
        return false;
    // No dataChanged here: data() offers no role for the code, so views have nothing to redraw.
    m_items[row].code = code;
    return true;
}

} // namespace kv

/*
 * Answers vertical header captions with the proxy's own row plus one; Qt handles the rest.
 */
#include "foundation/records/shownrows.h"

QVariant kv::ShownRowsProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

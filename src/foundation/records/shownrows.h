#pragma once
// A filtering grid's rows numbered as they are shown: 1, 2, 3 ..., whichever source rows the filter hides
// (the source's own numbers would leave gaps).

#include <QSortFilterProxyModel>

namespace kv {

class ShownRowsProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

} // namespace kv

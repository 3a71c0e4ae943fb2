#pragma once
// The bundle window's candidate grid filter (frm_ord_bundle.h): the candidates the bundle logic lets join
// (bundleCandidateVisible, orders/actions/bundlemodel.h) under the user's filter row and header value lists.

#include "widgets/grids/gridfilter.h"

#include <QList>

namespace kv::orders {

// The candidate grid's filter: the candidate filter (procFilter) under the user's filter row and header
// value lists.
class BundleCandidateFilter : public kv::GridFilterModel
{
    Q_OBJECT
public:
    using kv::GridFilterModel::GridFilterModel;
    // The source rows shown, in the grid's order.
    QList<int> shownRows() const;

protected:
    bool acceptsBaseRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace kv::orders

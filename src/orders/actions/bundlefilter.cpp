/*
 * Limits the lower grid to the rows that bundleCandidateVisible accepts, and hands the filtered
 * rows back as source row numbers.
 */
#include "orders/actions/bundlefilter.h"

#include "orders/actions/bundlemodel.h"

namespace kv::orders {

bool BundleCandidateFilter::acceptsBaseRow(int sourceRow, const QModelIndex &) const
{
    const auto *m = qobject_cast<const BundleModel *>(sourceModel());
    // A source model that is not a BundleModel accepts no row.
    return m && sourceRow >= 0 && sourceRow < m->rowCount() && bundleCandidateVisible(m->row(sourceRow));
}

QList<int> BundleCandidateFilter::shownRows() const
{
    QList<int> out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        out << mapToSource(index(r, 0)).row();
    return out;
}

} // namespace kv::orders

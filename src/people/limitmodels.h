#pragma once
// The grids of the restriction tab: the branch riders, a rider's states per store, the register page's
// stores (with their check column) and riders, all on the shared text-row grid base, and the search
// filter of the riders and stores lists (a name containing the text, or a code equal to it).

#include "foundation/records/rowmodel.h"
#include "people/wklimittab.h"

#include <QSortFilterProxyModel>

namespace kv::people {

kv::TextRowModel *newBranchRidersModel(QObject *parent);
void fillBranchRiders(kv::TextRowModel &model, const QList<BranchRider> &riders);
kv::TextRowModel *newStoreLimitsModel(QObject *parent);
void fillStoreLimits(kv::TextRowModel &model, const QList<StoreLimit> &limits);
kv::TextRowModel *newRegRidersModel(QObject *parent);
void fillRegRiders(kv::TextRowModel &model, const QList<RegRider> &riders);

// The register page's stores; the check column (0) is the one editable cell.
class RegStoresModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    explicit RegStoresModel(QObject *parent = nullptr);
    void setStores(const QList<RegStore> &stores);
    const QList<RegStore> &stores() const { return m_stores; }
    void setAllChecked(bool checked);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QList<RegStore> m_stores;
};

// Kind 0: the name column contains the text (taken literally); kind 1: the code column equals it. An
// empty text lets every row through.
class LimitSearchFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    LimitSearchFilter(int nameColumn, int codeColumn, QObject *parent = nullptr);
    void setSearch(int kind, const QString &text);
    void clearSearch() { setSearch(0, QString()); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_nameColumn, m_codeColumn, m_kind = 0;
    QString m_text;
};

} // namespace kv::people

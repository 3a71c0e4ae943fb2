#pragma once
// The basket as a two-level item model for the page's tree CTL_GOODS (the grids' row base, as a tree):
// goods lines at the top, their add-on lines under them; one column per value position (0 to 23). The
// model only shows the basket; the unit price (position 2) is the one editable cell and is written back
// through the basket.

#include "foundation/records/rowmodel.h"
#include "intake/goods/basket.h"

namespace kv::intake {

class BasketModel : public kv::RowModel
{
    Q_OBJECT
public:
    explicit BasketModel(Basket *basket, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    // A goods line has rows of its own (its add-ons).
    bool hasChildren(const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The basket line an index shows (an invalid ref for an invalid index).
    static BasketRef refOf(const QModelIndex &index);
    QModelIndex indexOf(BasketRef ref, int column = PosName) const;

signals:
    // A unit price was edited in the tree (the page recalculates its amounts).
    void unitPriceEdited();

private:
    Basket *m_basket;
};

} // namespace kv::intake

/*
 * Answers the tree view's questions straight from the basket, without a copy of the lines. An
 * index carries no pointer, just row, column and a small id naming its goods line, and refOf and
 * indexOf translate between indexes and BasketRef. When the basket signals a change the whole
 * model is reset, so an edited price travels through setData into the basket and comes back to the
 * view as a reset.
 */
#include "intake/goods/basketmodel.h"

namespace kv::intake {

namespace {

// Internal id: 0 for a goods line, goods line + 1 for an add-on line.
constexpr quintptr kTop = 0;

QString caption(int pos)
{
    switch (pos) {
    case PosCode:
        return QStringLiteral("상품코드");
    case PosName:
        return QStringLiteral("상품명");
    case PosUnitPrice:
        return QStringLiteral("단가");
    case PosQuantity:
    case PosMinus:
    case PosPlus:
        return QStringLiteral("수량");
    case PosAmount:
        return QStringLiteral("금액");
    case PosCupDeposit:
    case PosCupTotal:
        return QStringLiteral("컵보증금");
    default:
        return {};
    }
}

} // namespace

BasketModel::BasketModel(Basket *basket, QObject *parent) : kv::RowModel(parent), m_basket(basket)
{
    connect(m_basket, &Basket::changed, this, [this] {
        beginRowsReset();
        endRowsReset();
    });
}

// The second add-on of the third goods line gets row 1 and internal id 3; the third goods line
// itself has row 2 and id 0.
QModelIndex BasketModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= BasketPosCount)
        return {};
    if (!parent.isValid())
        return row < m_basket->count() ? createIndex(row, column, kTop) : QModelIndex();
    // Add-on lines cannot be parents, which keeps the tree at two levels; a parent row beyond the
    // present lines is refused before it is used to read the list.
    if (parent.internalId() != kTop || parent.row() >= m_basket->count())
        return {};
    const BasketLine &l = m_basket->lines().at(parent.row());
    return row < l.addOns.size() ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
}

QModelIndex BasketModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTop);
}

// Bypasses RowModel for the tree default of Qt, which derives the answer from rowCount and
// columnCount.
bool BasketModel::hasChildren(const QModelIndex &parent) const
{
    return QAbstractItemModel::hasChildren(parent);
}

int BasketModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_basket->count();
    // By Qt's convention children hang on column 0, so the other columns report none.
    if (parent.column() != 0 || parent.internalId() != kTop || parent.row() >= m_basket->count())
        return 0;
    return int(m_basket->lines().at(parent.row()).addOns.size());
}

int BasketModel::columnCount(const QModelIndex &) const
{
    return BasketPosCount;
}

// Computes a position without looking at the basket: id 3 with row 1 gives {2, 1}. Whether such a
// line still exists is for the caller to check, as data does through line().
BasketRef BasketModel::refOf(const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kTop)
        return {index.row(), -1};
    return {int(index.internalId() - 1), index.row()};
}

QModelIndex BasketModel::indexOf(BasketRef ref, int column) const
{
    if (!m_basket->line(ref))
        return {};
    if (!ref.isAddOn())
        return index(ref.line, column);
    return index(ref.addOn, column, index(ref.line, 0));
}

QVariant BasketModel::data(const QModelIndex &index, int role) const
{
    const BasketLine *l = m_basket->line(refOf(index));
    if (!l)
        return {};
    const int pos = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (pos == PosUnitPrice)
            return wonText(l->unitPrice);
        if (pos == PosAmount)
            return wonText(l->amount);
        return l->cell(pos);
    case Qt::EditRole:
        return l->cell(pos);
    case Qt::TextAlignmentRole:
        if (pos == PosUnitPrice || pos == PosAmount)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (pos == PosQuantity || pos == PosMinus || pos == PosPlus)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

bool BasketModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != PosUnitPrice)
        return false;
    const std::optional<qint64> v = wonFromBox(value.toString());
    // A successful setUnitPrice can reset the model before it returns, so index must not be used
    // after this call. The same reset refreshes the amount cell, which is why no dataChanged is
    // emitted here.
    if (!v || !m_basket->setUnitPrice(refOf(index), *v))
        return false;
    emit unitPriceEdited();
    return true;
}

Qt::ItemFlags BasketModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == PosUnitPrice)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant BasketModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return caption(section);
}

} // namespace kv::intake

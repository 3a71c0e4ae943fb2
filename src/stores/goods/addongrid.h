#pragma once
// The add-on editor's list without a window: every other live goods of the store with its check, the
// check as loaded, the change mark and the link number; the select-all state; and the lines "저장" sends.

#include "foundation/records/rowmodel.h"
#include "stores/goods/goodseditor.h"

namespace kv::stores {

class AddOnGridModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    enum Column
    {
        Check,   // ADG_ADDGOODS_CHK: "Y" / "N", the only editable cell
        Name,    // ADG_ADDGOODS_GOODSNM
        GoodsNo, // ADG_ADDGOODS_GOODSNO
        Loaded,  // ADG_ADDGOODS_ORIG_CHK
        Changed, // ADG_ADDGOODS_CHG_YN
        LinkNo,  // ADG_ADDGOODS_OP_NO
        Price    // ADG_ADDGOODS_OP_PRICE
    };
    explicit AddOnGridModel(QObject *parent = nullptr);

    void fill(const QList<AddOnListRow> &rows);
    bool isChecked(int row) const;
    // One row's check; its change mark follows. Emits checkToggled.
    void setChecked(int row, bool checked);
    // Every row checked or unchecked, the marks following.
    void setAll(bool checked);
    // True when no row is unchecked (also for an empty list).
    bool allChecked() const;
    QList<AddOnCandidate> candidates() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void checkToggled(int row);

private:
    void mark(int row);
};

} // namespace kv::stores

#pragma once
// The rider's daily deductions as the grid "일비차감" shows and edits them: number (hidden), name code
// (shown by its caption), amount, start and end.

#include "foundation/records/rowmodel.h"
#include "people/editor/workterms.h"

namespace kv::people {

class DeductionModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    enum Column
    {
        No,
        Name,
        Amount,
        Start,
        End
    };
    explicit DeductionModel(QObject *parent = nullptr);
    void setDeductions(const QList<Deduction> &rows);
    void appendDeduction(const Deduction &row);
    QList<Deduction> deductions() const;
    Deduction deduction(int row) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
};

} // namespace kv::people

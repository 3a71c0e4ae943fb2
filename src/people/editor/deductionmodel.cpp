// The daily-deduction grid's rows.

#include "people/editor/deductionmodel.h"

#include "people/peoplecommon.h"

#include <cmath>
#include <optional>

namespace kv::people {

// Holds a rider's daily deductions as grid rows and turns them back into Deduction records.
// setDeductions and appendDeduction fill the rows, setData takes the user's edits, and deduction
// and deductions read them back. Columns are addressed by the Column enum, so the list here and
// the cells in appendDeduction must keep its order.
DeductionModel::DeductionModel(QObject *parent)
    : kv::TextRowModel({{QStringLiteral("CHARGE_NO"), QStringLiteral("CHARGE_NO"), false, false, false},
                        {QStringLiteral("CHARGE_NAME"), QStringLiteral("차감명"), true, false, false},
                        {QStringLiteral("CHARGE_AMT"), QStringLiteral("금액"), true, false, true},
                        {QStringLiteral("CHARGE_SDATE"), QStringLiteral("시작일"), true, false, false},
                        {QStringLiteral("CHARGE_EDATE"), QStringLiteral("종료일"), true, false, false}},
                       parent)
{
}

void DeductionModel::setDeductions(const QList<Deduction> &rows)
{
    beginBulk();
    clearRows();
    for (const Deduction &d : rows)
        appendDeduction(d);
    endBulk();
}

void DeductionModel::appendDeduction(const Deduction &d)
{
    // An amount not read is no value: shown empty until one is typed.
    appendRow({d.no, d.nameCode, d.amountUnread ? QVariant() : QVariant(d.amount), d.start, d.end});
}

Deduction DeductionModel::deduction(int row) const
{
    const QVariant amount = cell(row, Amount);
    Deduction d{cell(row, No).toString(), cell(row, Name).toString(), amount.toLongLong(), cell(row, Start).toString(),
                cell(row, End).toString()};
    // toLongLong gives 0 for an empty cell, so this flag is what tells an unread amount from a
    // real 0.
    d.amountUnread = !amount.isValid();
    return d;
}

QList<Deduction> DeductionModel::deductions() const
{
    QList<Deduction> rows;
    for (int r = 0; r < rowCount(); ++r)
        rows << deduction(r);
    return rows;
}

Qt::ItemFlags DeductionModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = kv::TextRowModel::flags(index);
    if (index.column() != No)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DeductionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() == No)
        return false;
    // Start and End keep at most ten characters: "2024-01-01 09:00" is stored as "2024-01-01".
    QVariant v = value;
    if (index.column() == Amount) {
        // A typed amount that is no number is refused and the cell keeps its amount: it is never saved as 0.
        const auto amount = deductionAmountOf(value.toString());
        if (!amount)
            return false;
        // The cell takes the parsed amount rather than the typed text, so deduction() reads back
        // the number that was accepted.
        v = *amount;
    } else if (index.column() == Start || index.column() == End)
        v = value.toString().left(10);
    setCell(index.row(), index.column(), v);
    return true;
}

} // namespace kv::people

// The daily-deduction grid's rows.

#include "people/editor/deductionmodel.h"

#include "people/peoplecommon.h"

#include <cmath>
#include <optional>

namespace kv::people {

namespace {

// An amount as typed: digits with "," grouping and an optional sign; a decimal is rounded to whole units.
std::optional<qint64> amountOf(QString text)
{
    text = text.trimmed().remove(QLatin1Char(','));
    if (const auto whole = wholeOf(text))
        return whole;
    const auto d = decimalOf(text);
    if (!d || std::fabs(*d) >= 1e15)
        return std::nullopt;
    return std::llround(*d);
}

} // namespace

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
    appendRow({d.no, d.nameCode, d.amount, d.start, d.end});
}

Deduction DeductionModel::deduction(int row) const
{
    return {cell(row, No).toString(), cell(row, Name).toString(), cell(row, Amount).toLongLong(),
            cell(row, Start).toString(), cell(row, End).toString()};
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
    QVariant v = value;
    if (index.column() == Amount) {
        // A typed amount that is no number is refused and the cell keeps its amount: it is never saved as 0.
        const auto amount = amountOf(value.toString());
        if (!amount)
            return false;
        v = *amount;
    } else if (index.column() == Start || index.column() == End)
        v = value.toString().left(10);
    setCell(index.row(), index.column(), v);
    return true;
}

} // namespace kv::people

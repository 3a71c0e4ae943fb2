#pragma once
// The riders grid: its columns, one row per rider, the editable check and grade cells, the filter proxy of
// the search fields and the "머니" footer over the rows that pass the filter.

#include "foundation/records/rowmodel.h"
#include "people/riders.h"

#include <QSortFilterProxyModel>

namespace kv::people {

class RidersModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    explicit RidersModel(QObject *parent = nullptr);

    void setRiders(const QList<RiderRow> &riders);
    const QList<RiderRow> &riders() const { return m_riders; }
    const RiderRow &rider(int row) const { return m_riders.at(row); }
    // The row's average and grade after a change; the grade at load follows.
    void applyGradeChange(int row, const GradeChange &change);
    // No row holds "N" in the check column (an empty grid counts as all checked).
    bool allChecked() const;
    // The money of the rows the filter lets through.
    double moneySum(const RiderFilter &filter) const;

    // The check column shows a check box; its EditRole keeps "Y" or "N".
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    static int checkColumn() { return 0; }
    static int codeColumn() { return 5; }
    static int gradeColumn() { return 21; }
    static int gradeButtonColumn() { return 22; }

signals:
    void checkChanged();

private:
    QList<QVariant> cellsOf(const RiderRow &r) const;

    QList<RiderRow> m_riders;
};

class RidersFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(const RiderFilter &filter);
    const RiderFilter &filter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    RiderFilter m_filter;
};

} // namespace kv::people

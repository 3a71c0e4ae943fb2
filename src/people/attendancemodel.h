#pragma once
// The attendance grid: four rows per person (clock times, worked time, confirmed time, confirmed pay),
// one column per day of the month with its weekday in the header, weekends in red, the month totals and
// the account. The filter proxy keeps or drops a person's four rows together; the "합계" caption carries
// the pay total of the persons that pass the filter.

#include "foundation/records/rowmodel.h"
#include "people/attendance.h"

#include <QSortFilterProxyModel>

namespace kv::people {

class AttendanceModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPerson = 4;
    static constexpr int kFirstDayColumn = 3;

    explicit AttendanceModel(QObject *parent = nullptr);

    // The month shown: header weekdays and weekend colours follow it.
    void setMonth(int year, int month);
    int year() const { return m_year; }
    int month() const { return m_month; }
    int lastDay() const { return daysInMonth(m_year, m_month); }

    void setPersons(const QList<AttPerson> &persons);
    const QList<AttPerson> &persons() const { return m_persons; }
    // The person of a grid row; the day of a column (1 to 31, 0 for another column).
    static int personOfRow(int row) { return row / kRowsPerPerson; }
    static int dayOfColumn(int column);
    static int dayColumn(int day) { return kFirstDayColumn + day - 1; }
    static int sumColumn() { return kFirstDayColumn + 31; }

    // proc_Modify_Att: the saved confirmed minutes, pay and memo of a day written back to the person the
    // day editor was opened on (kind sGB, code sCode; `person` is where that person stood then). The sheet
    // may have been read again meanwhile: the person is looked up by kind and code. Refused (logged, nothing
    // changed) when the sheet no longer shows that person, shows another month than sDate's, or the date's
    // day is not a day of the month.
    bool modifyDay(int person, const QString &sGB, const QString &sCode, const QString &sDate, const QString &fixMin,
                   const QString &fixPay, const QString &memo);

    void setFilter(const AttendFilter &filter);
    bool personPasses(int person) const;
    // The pay total of the persons that pass the filter, and the "합계" caption built from it.
    double filteredPayTotal() const;
    QString sumCaption() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void writePerson(int person);

    QList<AttPerson> m_persons;
    AttendFilter m_filter;
    int m_year = 2000, m_month = 1;
};

class AttendanceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace kv::people

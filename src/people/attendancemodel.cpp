// The attendance grid's model and filter.

#include "people/attendancemodel.h"

#include "foundation/system/log.h"
#include "people/peoplecommon.h"

#include <QColor>

namespace kv::people {

namespace {

// The three leading columns must stay as many as kFirstDayColumn says, since the days are found by
// position: day 1 stands in column 3, day 31 in column 33, the sum in 34 and the account in 35.
// writePerson also fills columns 0 to 2 by number, so a new or moved column has to be followed
// there.
QList<kv::GridColumn> attendColumns()
{
    QList<kv::GridColumn> cols = {
        {QStringLiteral("ATT_GUBUN"), QStringLiteral("구분"), true, false, false},
        {QStringLiteral("ATT_NAME"), QStringLiteral("성명"), true, false, false},
        {QStringLiteral("ATT_LABEL"), QStringLiteral("내용"), true, false, false},
    };
    // All 31 day columns exist in every month; setMonth changes only what their headers and
    // colours show.
    for (int d = 1; d <= 31; ++d) {
        const QString dd = QString::number(d).rightJustified(2, QLatin1Char('0'));
        cols.append({QStringLiteral("ATT_D") + dd, dd, true, false, false});
    }
    cols.append({QStringLiteral("ATT_SUM"), QStringLiteral("합계"), true, false, false});
    cols.append({QStringLiteral("ATT_ACCOUNT"), QStringLiteral("입금계좌"), true, false, false});
    return cols;
}

// The order is that of the cells dayCells returns, because writePerson reads both lists with the
// same k.
const QStringList &rowLabels()
{
    static const QStringList labels = {QStringLiteral("출퇴근시간"), QStringLiteral("근무시간"),
                                       QStringLiteral("확정시간"), QStringLiteral("확정급여")};
    return labels;
}

const QColor kWeekend(255, 0, 0);

} // namespace

AttendanceModel::AttendanceModel(QObject *parent) : kv::TextRowModel(attendColumns(), parent)
{
    // Any other code is shown as it stands, including the empty one in the lower three rows of a
    // person.
    setCodeCaption(QStringLiteral("ATT_GUBUN"), [](const QString &code) {
        return code == QLatin1String("W")   ? QStringLiteral("배송원")
               : code == QLatin1String("E") ? QStringLiteral("종업원")
                                            : code;
    });
}

// Column 3 gives 1 and column 33 gives 31. Column 2 gives 0 and column 34 gives 32, which becomes
// 0, so callers can test the result as a yes or no.
int AttendanceModel::dayOfColumn(int column)
{
    const int d = column - kFirstDayColumn + 1;
    return d >= 1 && d <= 31 ? d : 0;
}

void AttendanceModel::setMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // The cells keep their texts, only the weekend colours move. An empty grid has no last row to
    // build the range from.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void AttendanceModel::setPersons(const QList<AttPerson> &persons)
{
    beginBulk();
    clearRows();
    // Replaced before the rows are added, so that personPasses already finds the person of a new
    // row.
    m_persons = persons;
    for (int p = 0; p < m_persons.size(); ++p) {
        // Four blank rows come first because writePerson sets cells by position: person p owns
        // rows 4p to 4p+3, person 2 for example rows 8 to 11. Everything that maps a row to a
        // person relies on this.
        for (int k = 0; k < kRowsPerPerson; ++k)
            appendRow({});
        writePerson(p);
    }
    endBulk();
    // The caption of the sum column is computed from m_persons, so new persons change it without
    // any call to setFilter.
    emit headerDataChanged(Qt::Horizontal, sumColumn(), sumColumn());
}

void AttendanceModel::writePerson(int p)
{
    const AttPerson &person = m_persons.at(p);
    const int top = p * kRowsPerPerson;
    const QStringList totals = totalCells(totalsOf(person));
    for (int k = 0; k < kRowsPerPerson; ++k) {
        const int r = top + k;
        setCell(r, 0, k == 0 ? person.sGB : QString());
        setCell(r, 1, k == 0 ? person.name : QString());
        setCell(r, 2, rowLabels().at(k));
        for (int d = 1; d <= 31; ++d)
            setCell(r, dayColumn(d), dayCells(person.days[d - 1]).at(k));
        // The totals have three cells for four rows: the clock times have no total, so row 1 takes
        // total 0 and row 3 takes total 2.
        setCell(r, sumColumn(), k == 0 ? QString() : totals.at(k - 1));
        setCell(r, sumColumn() + 1, k == 0 ? person.accountText : QString());
    }
}

bool AttendanceModel::modifyDay(int person, const QString &sGB, const QString &sCode, const QString &sDate,
                                const QString &fixMin, const QString &fixPay, const QString &memo)
{
    // The range is tested before the person is read, so an index left over from a longer list is
    // harmless here.
    const auto isThePerson = [&](int p) {
        return p >= 0 && p < m_persons.size() && m_persons.at(p).sGB == sGB && m_persons.at(p).sCode == sCode;
    };
    // The given index is only a first guess; when another person stands there now, the list is
    // searched and the first match ends the loop.
    if (!isThePerson(person)) {
        person = -1;
        for (int p = 0; p < m_persons.size() && person < 0; ++p)
            if (isThePerson(p))
                person = p;
    }
    const auto d = dayOfDate(sDate);
    const QString shownMonth = QString::number(m_year).rightJustified(4, QLatin1Char('0')) +
                               QString::number(m_month).rightJustified(2, QLatin1Char('0'));
    // The day is tested for presence before it is read. With February 2023 shown, "20230230" fails
    // on the day (30 is above 28) and "20230315" fails on the month ("202303" against "202302").
    if (person < 0 || !d || *d > lastDay() || sDate.left(6) != shownMonth) {
        proc_WriteLog(QStringLiteral("proc_Modify_Att refused: person ") + sGB + QLatin1Char(' ') + sCode +
                      QStringLiteral(" date ") + sDate + QStringLiteral(" on the sheet of ") + shownMonth);
        return false;
    }
    AttDay &day = m_persons[person].days[*d - 1];
    // Cut to the same capacities as AttDay states, 5 characters for minutes and 10 for pay.
    day.fixMin = fixMin.left(5);
    day.fixPay = fixPay.left(10);
    day.msg = memo;
    // Without this a day that had no row would keep showing empty cells despite the saved values.
    day.present = true;
    // The whole person is written again, as the changed day also alters the totals.
    writePerson(person);
    emit headerDataChanged(Qt::Horizontal, sumColumn(), sumColumn());
    return true;
}

// Only the caption follows at once. The rows shown change when the proxy is told through
// AttendanceFilterModel::refilter, which has to come after this call because it asks personPasses.
void AttendanceModel::setFilter(const AttendFilter &filter)
{
    m_filter = filter;
    emit headerDataChanged(Qt::Horizontal, sumColumn(), sumColumn());
}

bool AttendanceModel::personPasses(int person) const
{
    return person >= 0 && person < m_persons.size() && m_filter.accepts(m_persons.at(person));
}

// Summed over persons, not grid rows, so nobody counts four times. Rounding is left to the
// caption.
double AttendanceModel::filteredPayTotal() const
{
    double sum = 0;
    for (int p = 0; p < m_persons.size(); ++p)
        if (personPasses(p))
            sum += totalsOf(m_persons.at(p)).pay;
    return sum;
}

QString AttendanceModel::sumCaption() const
{
    return QStringLiteral("합계\r\n(") + groupedWhole(filteredPayTotal()) + QLatin1Char(')');
}

QVariant AttendanceModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid()) {
        const int d = dayOfColumn(index.column());
        // Columns that are no day, and days beyond the end of the month, get weekday 0 and so stay
        // black.
        const int w = d ? weekdayOf(m_year, m_month, d) : 0;
        return w == 1 || w == 7 ? QVariant(kWeekend) : QVariant(QColor(Qt::black));
    }
    return kv::TextRowModel::data(index, role);
}

QVariant AttendanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const int d = dayOfColumn(section);
        if (d && role == Qt::DisplayRole)
            return QString(kv::TextRowModel::headerData(section, orientation, role).toString() + QLatin1Char('\n') +
                           weekdayLetter(weekdayOf(m_year, m_month, d)));
        if (role == Qt::ForegroundRole) {
            const int w = d ? weekdayOf(m_year, m_month, d) : 0;
            return w == 1 || w == 7 ? QVariant(kWeekend) : QVariant(QColor(Qt::black));
        }
        if (section == sumColumn() && role == Qt::DisplayRole)
            return sumCaption();
    }
    return kv::TextRowModel::headerData(section, orientation, role);
}

// The answer depends on the person alone: rows 4 to 7 all ask for person 1 and stay or go
// together. With a source model of another class every row passes.
bool AttendanceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const auto *model = qobject_cast<const AttendanceModel *>(sourceModel());
    return !model || model->personPasses(AttendanceModel::personOfRow(sourceRow));
}

} // namespace kv::people

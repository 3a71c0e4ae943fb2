#pragma once
// The monthly attendance sheet without widgets: the records of one month ("CS07_02_V01": persons in
// OUT_ROW1, their days in OUT_ROW2), the cells of a day, the month totals and the write-back of one day
// saved by the day editor. Pay is summed as decimals and rounded only for display.

#include "people/peoplecommon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv::people {

inline const QString kAttendProc = QStringLiteral("CS07_02_V01");
inline const QString kAttendCallType = QStringLiteral("ADM1");

// One day of a person (texts cut to their capacity: times 20, minutes 5, pay 10).
struct AttDay
{
    QString stTime, edTime, min, fixMin, fixPay, msg;
    bool present = false; // a day row came for it, or a saved day was written back
};

// TAttData with the person's shown fields.
struct AttPerson
{
    QString sGB, sCode, sSal_Type, sTax_Type, spay_Type, sSal_Amt;
    std::array<AttDay, 31> days;
    QString name, status, bankCode, account, holder, phone, phoneRaw, eno;
    // "입금계좌": holder, the bank's name, the account number, one per line.
    QString accountText;
};

// The day of a date "yyyymmdd" (characters 7-8): 1 to 31, nothing for anything else.
std::optional<int> dayOfDate(const QString &yyyymmdd);
// The number of days of the month; 0 for a month that does not exist.
int daysInMonth(int year, int month);
// The weekday of year-month-day, 1 Sunday to 7 Saturday; 0 when the date does not exist.
int weekdayOf(int year, int month, int day);
// The weekday's letter "일" to "토" (1 to 7); empty otherwise.
QString weekdayLetter(int weekday);

// The four cells of a day: clock times, worked time, confirmed time, confirmed pay; all empty for a day
// no row came for.
QStringList dayCells(const AttDay &day);
// The clock times "hh:nn~hh:nn" of a day, trimmed.
QString clockText(const AttDay &day);
// The confirmed pay shown "#,##0" (empty when empty; rounded for display only).
QString payText(const QString &pay);

// A person's month totals: worked and confirmed minutes (whole numbers; others count 0) and the pay as
// a decimal sum.
struct AttTotals
{
    qint64 minutes = 0, fixMinutes = 0;
    double pay = 0;
};
AttTotals totalsOf(const AttPerson &person);
// The total cells: worked time, confirmed time, pay (each empty when below 1).
QStringList totalCells(const AttTotals &totals);

// The bank list "BT" caption of a code; the code itself when it is not listed.
QString bankName(const QString &code);

// Loads the month of the store. Nothing when no reply came back (logged and told; the sheet keeps its
// rows). Day rows of unknown persons are skipped, day rows with a day outside the month are skipped and
// logged; a refused page ends the reading (told) with the persons read so far and cutShort set.
struct AttendLoad
{
    QList<AttPerson> persons;
    bool cutShort = false;
};
std::optional<AttendLoad> loadAttendance(PeopleServices &services, const QString &stCode, int year, int month);

// The search fields of the sheet; empty texts and the status "-1" filter nothing.
struct AttendFilter : PersonFilter
{
    bool accepts(const AttPerson &p) const { return acceptsPerson(p.status, p.name, p.phoneRaw, p.eno); }
};

} // namespace kv::people

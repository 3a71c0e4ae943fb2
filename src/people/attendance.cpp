// The attendance sheet's records, cells and totals.

#include "people/attendance.h"

#include "channel/reply.h"
#include "foundation/records/lookups.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "people/peoplecommon.h"

#include <QDate>

namespace kv::people {

namespace {

// Turns the attendance pages of one code and month into persons with a slot per day, and formats
// days and totals as cell texts. loadAttendance takes persons from table 1 of each reply and days
// from table 2, joins them by a key and puts each day in the slot of its date. dayCells then gives
// the texts of one slot, while totalsOf adds up a person's slots for totalCells. The calendar
// functions answer 0 for a date that does not exist, and callers have to expect that.
QString cut(const QString &text, int capacity)
{
    return text.left(capacity);
}

QString timeOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const auto t = kv::parseDateTime(text.trimmed());
    // An unreadable clock time is shown as it came rather than dropped.
    return t ? t->toString(QStringLiteral("hh:mm")) : text.trimmed();
}

} // namespace

// "20240315" gives 15. isDigit() also accepts digits of other scripts, hence the comparison with
// '9'. The limit here is 31 whatever the month; loadAttendance tests the month's real length.
std::optional<int> dayOfDate(const QString &yyyymmdd)
{
    const QString d = yyyymmdd.mid(6, 2);
    if (d.size() != 2 || !d.at(0).isDigit() || !d.at(1).isDigit() || d.at(0).unicode() > '9' || d.at(1).unicode() > '9')
        return std::nullopt;
    const int day = d.toInt();
    if (day < 1 || day > 31)
        return std::nullopt;
    return day;
}

int daysInMonth(int year, int month)
{
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

int weekdayOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    // Qt counts Monday as 1 and Sunday as 7. The remainder moves the week's start: Sunday 7
    // becomes 1, Monday 1 becomes 2 and Saturday 6 becomes 7, as weekdayLetter expects.
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

QString weekdayLetter(int weekday)
{
    static const QStringList letters = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"),
                                        QStringLiteral("수"), QStringLiteral("목"), QStringLiteral("금"),
                                        QStringLiteral("토")};
    return weekday >= 1 && weekday <= 7 ? letters.at(weekday - 1) : QString();
}

QString clockText(const AttDay &day)
{
    // A missing time leaves its side empty: a start without an end reads "09:00~", and neither
    // gives "~".
    return QString(timeOf(day.stTime) + QLatin1Char('~') + timeOf(day.edTime)).trimmed();
}

QString payText(const QString &pay)
{
    if (pay.isEmpty())
        return QString();
    // An empty pay stays blank, but a filled one that is not a number is shown as 0.
    return groupedWhole(decimalOf(pay).value_or(0));
}

QStringList dayCells(const AttDay &day)
{
    // An absent day still gives four cells, so the columns after it keep their places.
    if (!day.present)
        return {QString(), QString(), QString(), QString()};
    return {clockText(day), minuteText(day.min), minuteText(day.fixMin), payText(day.fixPay)};
}

AttTotals totalsOf(const AttPerson &person)
{
    AttTotals t;
    for (const AttDay &d : person.days) {
        // Empty or unreadable values add 0, so one bad day does not spoil the sum.
        t.minutes += wholeOf(d.min).value_or(0);
        t.fixMinutes += wholeOf(d.fixMin).value_or(0);
        t.pay += decimalOf(d.fixPay).value_or(0);
    }
    return t;
}

QStringList totalCells(const AttTotals &t)
{
    // Totals below 1 are left blank instead of showing a zero.
    return {t.minutes < 1 ? QString() : minuteText(QString::number(t.minutes)),
            t.fixMinutes < 1 ? QString() : minuteText(QString::number(t.fixMinutes)),
            t.pay < 1 ? QString() : groupedWhole(t.pay)};
}

QString bankName(const QString &code)
{
    const QString name = func_ComCodeValue(QStringLiteral("BT"), code, 0);
    // A code without a caption is shown itself, so the account text keeps its bank line.
    return name.isEmpty() ? code : name;
}

std::optional<AttendLoad> loadAttendance(PeopleServices &services, const QString &stCode, int year, int month)
{
    // Padded to six digits: year 2024 and month 3 give "202403".
    const QString ym = QString::number(year).rightJustified(4, QLatin1Char('0')) +
                       QString::number(month).rightJustified(2, QLatin1Char('0'));
    const auto read = loadPages(services, kAttendProc, kAttendCallType, {stCode, QStringLiteral("M"), ym});
    if (!read)
        return std::nullopt;
    const int last = daysInMonth(year, month);
    AttendLoad load;
    load.cutShort = read->cutShort;
    // Declared outside the reply loop, so a day on a later page still finds a person read from an
    // earlier one.
    QStringList keys;
    for (const ServerReply &reply : read->replies) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const auto v = [&](int c) { return reply.rowValue(1, i, c); };
            if (v(0) != QLatin1String("W"))
                continue;
            AttPerson p;
            p.sGB = cut(v(0), 1);
            p.sCode = cut(v(3), 10);
            p.sSal_Type = cut(v(6), 1);
            p.sTax_Type = cut(v(7), 1);
            p.spay_Type = cut(v(8), 1);
            p.sSal_Amt = cut(v(9), 10);
            p.name = v(4);
            p.status = v(5);
            p.bankCode = v(10);
            p.account = v(11);
            p.holder = v(12);
            p.phone = func_FormatTelNo(v(13), 0);
            p.phoneRaw = v(13);
            p.eno = v(14);
            p.accountText = p.holder + QStringLiteral("\r\n") + bankName(p.bankCode) + QStringLiteral("\r\n") +
                            func_FormatTelNoLong(p.account, 0);
            // The key's index is the person's index in load.persons, so both lists must grow
            // together; a skipped row must add to neither.
            keys << v(0) + QLatin1Char(',') + v(3);
            load.persons.append(p);
        }
        for (int i = 0; i < reply.rowCount(2); ++i) {
            const auto v = [&](int c) { return reply.rowValue(2, i, c); };
            // Table 1 has the code in value 3, table 2 in value 1. Should a key occur twice,
            // indexOf finds the first person, who gets the days.
            const qsizetype r = keys.indexOf(v(0) + QLatin1Char(',') + v(1));
            if (r < 0)
                continue;
            const auto d = dayOfDate(v(2));
            // Keeps a date such as the 31st out of a 30-day month. For an invalid year or month
            // last is 0, so every day is skipped.
            if (!d || *d > last) {
                services.log(kAttendProc + QStringLiteral(" day skipped: ") + v(0) + QLatin1Char(',') + v(1) +
                             QStringLiteral(" date ") + v(2));
                continue;
            }
            // Day 1 goes to slot 0. A second row for the same day overwrites the first.
            AttDay &day = load.persons[r].days[*d - 1];
            day.stTime = cut(v(4), 20);
            day.edTime = cut(v(5), 20);
            day.min = cut(v(6), 5);
            day.fixMin = cut(v(7), 5);
            day.fixPay = cut(v(8), 10);
            day.msg = v(9);
            day.present = true;
        }
    }
    return load;
}

} // namespace kv::people

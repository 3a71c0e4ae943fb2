#pragma once
// Date and time routines of the boards and windows: the server's digit texts to display texts, the
// business date, "hhnn" time windows and the per-order minute texts of the order and dispatch boards.
//
// Date-time texts from the server are read with the console's fixed formats (go_FmtSet: "yyyy-mm-dd",
// "hh:nn:ss.zzz"), whatever the machine's locale. "Now" always comes from kv::platform::clock(). Times are
// treated as wall-clock values without a zone, so differences never shift with daylight saving.

#include <QDateTime>
#include <QString>

#include <optional>

// "yyyy-mm-dd" from the first eight characters of "yyyymmdd..."; "3000-12-31" for a shorter text.
QString func_FormatYmd(const QString &text);
// "hh:nn" from "hhnn" (no checks).
QString func_FormatHhnn(const QString &text);
// 8 digits -> "yyyy-mm-dd", 14 digits -> "yyyy-mm-dd hh:nn:ss", anything else -> "".
QString func_FmtDateDigits(const QString &digits);
// The date of three number texts at midnight; now when a part is not a number or the date does not exist.
QDateTime func_EncodeDateStr(const QString &year, const QString &month, const QString &day);

// A server date-time text in one of the layouts: 0 "hh:nn", 1 "mm-dd hh:nn", 2 "yy-mm-dd hh:nn",
// 3 "mm-dd" LF "hh:nn", 4 "hh:nn:ss", 5 "mm-dd hh:nn:ss", 6 "yy-mm-dd". Empty for an empty text or an
// unknown kind; an unreadable text is logged and gives "".
QString DateTimeToStr(const QString &text, int kind);

// Now minus the day-change hour (gs_DayChangeHour, 5 when it is not a number) in the given layout
// ("yyyymmdd", "yyyy-mm-dd"): before 05:00 this is still the previous day.
QString func_BizDateStr(const QString &format);

// "hh:nn:ss" -> whole minutes, "분", the seconds as given, "초" ("01:05:09" -> "65분09초"); "" for "".
QString func_MinSecText(const QString &hhnnss);

// Whether the "hhnn" value lies in [from, to], both inclusive; a window with to < from runs over
// midnight. False when a bound is empty or the bounds differ in length. Compared as texts.
bool func_InTimeRange(const QString &value, const QString &from, const QString &to);

// Whole minutes between the time and now, without sign: "00".."99", above that "99+" (plus) or "99_".
// An unreadable time counts as now.
QString func_ElapsedMinText(const QString &time, bool plus);

// The board's minutes text of one order: "N분" when late, "-N분" while time is left, "" when there is
// nothing to show. What is measured depends on the status and the board's mode (0 since the base time,
// 1 against base + number minutes, 2 against the clock time "HHNN" in number, 3 against the date-time in
// number).
QString func_StatusMinText(const QString &status, const QString &base, const QString &number, const QString &end,
                           int mode);

// The four stage times of one order for the order board (request, assignment, departure, completion),
// each shown by its mode in USER_SET.ORDER_TIME_VIEW, the minutes since the request in AAddTime and the
// minutes since the order in AAddTimeAll (-1 without an order time). An unreadable time is logged and
// the outputs keep what was computed before it.
void DateTimeToAddStr4(int &AAddTimeAll, QString &AAddTime, QString &tmReq, QString &tmCTH, QString &tmStart,
                       QString &tmEnd, const QString &sStatus, const QString &sOrdDate, const QString &sReadyDate,
                       const QString &sPickupDate, const QString &sEndDate, const QString &sCthDate);

namespace kv {

// Reads a date-time text with go_FmtSet: a date (year, month, day in the format's order; with two parts,
// month and day of the current year), a time (h:n, h:n:s or h:n:s.z), or a date, blanks and a time.
// A time alone falls on 1899-12-30, the day count zero of the console's date values. The result carries
// no zone (Qt::UTC stands in for "wall clock"). Nothing when the text is not a date-time.
std::optional<QDateTime> parseDateTime(const QString &text);

// The clock's now as a zone-less wall-clock value, comparable with parseDateTime's results.
QDateTime wallNow();

// Formats with the console's layout letters: yyyy/yy year, mm/m month (minutes right after an hour),
// dd/d day, hh/h hour, nn/n minute, ss/s second, zzz/z millisecond; text in quotes and every other
// character is copied. Letters are not case-sensitive.
QString formatDateTime(const QDateTime &t, const QString &layout);

// The day-change hour as a number (gs_DayChangeHour; 5 when it is not a number).
int dayChangeHour();

// "hh:nn:ss" of the span between two times: the sign is dropped and whole days wrap (25 h show 01:00:00).
QString spanText(const QDateTime &from, const QDateTime &to);

// The cell of one stage of an order (request, assignment, departure, completion) by the stage-time view's
// mode for it: '1' the stage's clock time, '2' how long the stage took, any other both as
// "hh:nn(m분ss초)". A stage not reached, with neither text, shows nothing. clock() and took() make the
// two texts, each only when the mode shows it.
template <typename Clock, typename Took> QString stageText(QChar mode, Clock &&clock, Took &&took)
{
    if (mode == QLatin1Char('1'))
        return clock();
    if (mode == QLatin1Char('2'))
        return took();
    const QString at = clock(), spent = took();
    if (at.isEmpty() && spent.isEmpty())
        return {};
    return at + QLatin1Char('(') + spent + QLatin1Char(')');
}

} // namespace kv

/*
 * Turns date-time texts into wall-clock values, measures spans between them and formats the
 * results as short texts for display. Reading goes through Scanner, which scanDate and scanTime
 * advance from left to right and parseDateTime rewinds when a text turns out to hold no date.
 * Parsed values and the current time from wallNow are both tagged Qt::UTC, so they can be
 * subtracted without any zone shift. Separators, day-change hour and stage view come from the
 * globals go_FmtSet, gs_DayChangeHour and USER_SET, so the same input can give another text after
 * a settings change. DateTimeToAddStr4 runs its steps in order and stops at the first time it
 * cannot read, while the status and elapsed texts take such a time as now.
 */
#include "datetime.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "platform/platform.h"

#include <cstdlib>

namespace {

constexpr qint64 msPerMinute = 60 * 1000;
constexpr qint64 msPerDay = 24 * 60 * msPerMinute;

// Pads to at least two digits and cuts nothing: 7 gives "07", 120 stays "120".
QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Integer of a text, or the fallback when it is not one.
int toIntOr(const QString &text, int fallback)
{
    // Surrounding blanks are accepted; an empty text is not a number and gives the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Reads the console's date-time texts character by character, the way the console has always read
// them: numbers separated by the separators of go_FmtSet, blanks around.
class Scanner
{
public:
    explicit Scanner(const QString &s) : m_s(s) {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    qsizetype pos() const { return m_pos; }
    // Scans that fail do not restore the position, so a caller that wants to try another reading
    // has to set it back itself.
    void setPos(qsizetype p) { m_pos = p; }

    void skipBlanks()
    {
        while (!atEnd() && m_s.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    // Leading blanks are consumed even when the character does not match, so "12 : 30" reads like
    // "12:30".
    bool scanChar(QChar c)
    {
        skipBlanks();
        if (!atEnd() && m_s.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // A run of decimal digits (at most nine, so the value fits); digits tells how many were read.
    bool scanNumber(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (!atEnd() && m_s.at(m_pos) >= QLatin1Char('0') && m_s.at(m_pos) <= QLatin1Char('9')) {
            // Nine digits reach at most 999999999, which fits a 32-bit int; a tenth digit fails
            // the scan instead of overflowing.
            if (digits == 9)
                return false;
            value = value * 10 + (m_s.at(m_pos).unicode() - '0');
            ++digits;
            ++m_pos;
        }
        return digits > 0;
    }

private:
    // Only a reference is kept, so the scanned string must outlive the Scanner.
    const QString &m_s;
    qsizetype m_pos = 0;
};

// Order of year, month and day in the date format: "ymd", "mdy" or "dmy".
QString dateOrder()
{
    QString order;
    // Only the first occurrence of each letter counts, so "yyyy-mm-dd" reduces to "ymd". A format
    // that lacks one of the three letters falls back to "ymd", which lets scanDate index three
    // positions.
    for (const QChar c : go_FmtSet.shortDateFormat.toLower()) {
        if ((c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d')) && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("ymd");
}

// On failure the scanner stays where reading stopped and date may hold an invalid value, so the
// caller must use neither without resetting it.
bool scanDate(Scanner &sc, QDate &date)
{
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    if (!sc.scanNumber(n[0], digits[0]) || !sc.scanChar(go_FmtSet.dateSeparator) || !sc.scanNumber(n[1], digits[1]))
        return false;
    // The second separator decides between two and three parts. Once it has been read a third
    // number is required, so "5-6-" is refused.
    const bool threeParts = sc.scanChar(go_FmtSet.dateSeparator);
    if (threeParts && !sc.scanNumber(n[2], digits[2]))
        return false;

    const QString order = dateOrder();
    // The clock is read only when the text leaves the year or its century to it: a reading of the local
    // clock costs a time-zone check, and every order row carries several full dates.
    int currentYear = 0;
    auto thisYear = [&currentYear] {
        // Zero marks the year as not read yet; later calls reuse the first reading.
        if (currentYear == 0)
            currentYear = kv::wallNow().date().year();
        return currentYear;
    };
    int y = 0, m = 0, d = 0;
    bool yearGiven = false;
    if (threeParts) {
        for (int i = 0; i < 3; ++i) {
            if (order.at(i) == QLatin1Char('y')) {
                y = n[i];
                yearGiven = true;
                if (digits[i] <= 2) {
                    // Two-digit years fall in the 100 years that start 50 years before the current one
                    // (in 2026: "76" is 1976, "75" is 2075, "99" is 1999).
                    const int windowStart = thisYear() - 50;
                    // With windowStart 1976 the century base is 1900: 76 becomes 1976 and stays,
                    // while 75 becomes 1975, lies before the window and moves on to 2075.
                    y += windowStart / 100 * 100;
                    if (y < windowStart)
                        y += 100;
                }
            } else if (order.at(i) == QLatin1Char('m')) {
                m = n[i];
            } else {
                d = n[i];
            }
        }
    } else {
        // Two parts are month and day (in the format's order) of the current year.
        const bool dayFirst = order.indexOf(QLatin1Char('d')) < order.indexOf(QLatin1Char('m'));
        m = dayFirst ? n[1] : n[0];
        d = dayFirst ? n[0] : n[1];
    }
    // Reached without a year only for two-part texts. The current year then decides validity too:
    // "02-29" is refused outside leap years.
    if (!yearGiven)
        y = thisYear();
    if (y < 1)
        return false;
    // QDate does the calendar check, so month 13 or 30 February ends as an invalid date and a
    // false result.
    date = QDate(y, m, d);
    return date.isValid();
}

bool scanTime(Scanner &sc, QTime &time)
{
    int h = 0, n = 0, s = 0, z = 0, digits = 0;
    // Hour and minute are both required; a lone number is not a time.
    if (!sc.scanNumber(h, digits) || !sc.scanChar(go_FmtSet.timeSeparator) || !sc.scanNumber(n, digits))
        return false;
    if (sc.scanChar(go_FmtSet.timeSeparator)) {
        if (!sc.scanNumber(s, digits))
            return false;
        if (sc.scanChar(go_FmtSet.decimalSeparator)) {
            if (!sc.scanNumber(z, digits))
                return false;
            // Milliseconds; a longer fraction keeps its first three digits.
            while (digits > 3) {
                z /= 10;
                --digits;
            }
        }
    }
    // Hours end at 23, so "24:00" is refused rather than carried into the next day.
    if (h > 23 || n > 59 || s > 59 || z > 999)
        return false;
    time = QTime(h, n, s, z);
    return time.isValid();
}

// Values built here should be compared only with each other: msecsTo works on UTC instants, so
// mixing one with a local-time value would add the zone offset to the span.
QDateTime wall(const QDate &d, const QTime &t)
{
    return QDateTime(d, t, Qt::UTC);
}

// The date-time of a text, or now when it cannot be read (the board's rule for missing stage times).
QDateTime parseOrNow(const QString &text, const QDateTime &now)
{
    // A span measured from this fallback to the same now is zero, which is why callers hand in the
    // now they go on to compare with.
    return kv::parseDateTime(text).value_or(now);
}

// Whole minutes of a "hh:nn..." text: hh * 60 + nn.
int minutesOfSpan(const QString &span)
{
    // The fields are taken by position, hours at 0 and minutes at 3, so "01:05" gives 65; a part
    // that is no number counts as 0.
    return toIntOr(span.mid(0, 2), 0) * 60 + toIntOr(span.mid(3, 2), 0);
}

// Whole minutes of the span rule (sign dropped, days wrapped) between two times.
int wrappedMinutes(const QDateTime &from, const QDateTime &to)
{
    // 25 hours 10 minutes leave 70. The remainder is always below 1440, so the cast to int loses
    // nothing.
    return static_cast<int>((std::llabs(from.msecsTo(to)) % msPerDay) / msPerMinute);
}

// The minus sign marks time still left, not a negative count; callers pass minutes without sign
// and the direction in late.
QString minutesText(int minutes, bool late)
{
    return (late ? QString() : QStringLiteral("-")) + QString::number(minutes) + QStringLiteral("분");
}

} // namespace

namespace kv {

std::optional<QDateTime> parseDateTime(const QString &text)
{
    Scanner sc(text);
    QDate date;
    QTime time(0, 0);
    // The date is tried first. "12:30" fails there at the missing date separator and is read again
    // as a time, whereas a valid date followed by something unreadable is refused outright.
    if (scanDate(sc, date)) {
        sc.skipBlanks();
        if (!sc.atEnd() && !scanTime(sc, time))
            return std::nullopt;
    } else {
        // scanDate has already consumed characters, so the time reading must start over from the
        // beginning.
        sc.setPos(0);
        // A time alone is a time on day zero of the console's date values.
        date = QDate(1899, 12, 30);
        if (!scanTime(sc, time))
            return std::nullopt;
    }
    sc.skipBlanks();
    // Trailing blanks are fine, but any other leftover makes the whole text unreadable instead of
    // being ignored.
    if (!sc.atEnd())
        return std::nullopt;
    return wall(date, time);
}

// Copies the date and time fields as the clock shows them and only changes the tag. Converting to
// UTC instead would move the hour and break comparison with parsed texts.
QDateTime wallNow()
{
    const QDateTime now = platform::clock().now();
    return wall(now.date(), now.time());
}

QString formatDateTime(const QDateTime &t, const QString &layout)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    QString out;
    // Set by an hour field and cleared by the next field letter, while separators and quoted text
    // leave it alone. That is how "hh:mm" prints minutes but "mm-dd hh:nn" prints the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < layout.size();) {
        const QChar c = layout.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = layout.indexOf(c, i + 1);
            // A quote without a partner takes the rest of the layout as plain text, and i then
            // lands past the end and finishes the loop.
            const qsizetype end = close < 0 ? layout.size() : close;
            out += layout.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        // Equal characters are handled as one run whatever their case; the run's length selects
        // the padded or the short form.
        while (i + run < layout.size() && layout.at(i + run).toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case 'y':
            out += run <= 2 ? twoDigits(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            afterHour = false;
            break;
        case 'm': {
            const int v = afterHour ? tm.minute() : d.month();
            out += run >= 2 ? twoDigits(v) : QString::number(v);
            afterHour = false;
            break;
        }
        case 'd':
            out += run >= 2 ? twoDigits(d.day()) : QString::number(d.day());
            afterHour = false;
            break;
        case 'h':
            out += run >= 2 ? twoDigits(tm.hour()) : QString::number(tm.hour());
            afterHour = true;
            break;
        case 'n':
            out += run >= 2 ? twoDigits(tm.minute()) : QString::number(tm.minute());
            afterHour = false;
            break;
        case 's':
            out += run >= 2 ? twoDigits(tm.second()) : QString::number(tm.second());
            afterHour = false;
            break;
        case 'z':
            out += run >= 3 ? QStringLiteral("%1").arg(tm.msec(), 3, 10, QLatin1Char('0')) : QString::number(tm.msec());
            afterHour = false;
            break;
        case '/':
            // A slash stands for the configured date separator. A "-" in a layout is not replaced:
            // it goes through the default branch and is copied as it is.
            out += QString(go_FmtSet.dateSeparator).repeated(run);
            break;
        case ':':
            out += QString(go_FmtSet.timeSeparator).repeated(run);
            break;
        default:
            // Copied from the layout itself, not from lower, so the original case survives.
            out += layout.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

int dayChangeHour()
{
    return toIntOr(gs_DayChangeHour, 5);
}

QString spanText(const QDateTime &from, const QDateTime &to)
{
    const qint64 ms = std::llabs(from.msecsTo(to)) % msPerDay;
    // Parts of a second are cut off, not rounded. 3909000 ms make 3909 s: 1 hour, 65 % 60 = 5
    // minutes and 9 seconds, so "01:05:09".
    const qint64 seconds = ms / 1000;
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

} // namespace kv

QString func_FormatYmd(const QString &text)
{
    // Only the length is tested; the characters are cut by position and need not be digits.
    if (text.size() < 8)
        return QStringLiteral("3000-12-31");
    return text.mid(0, 4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
}

QString func_FormatHhnn(const QString &text)
{
    // A text that is too short gives a short result: "09" becomes "09:".
    return text.mid(0, 2) + QLatin1Char(':') + text.mid(2, 2);
}

QString func_FmtDateDigits(const QString &digits)
{
    if (digits.size() == 8)
        return func_FormatYmd(digits);
    // The whole text can be handed to func_FormatYmd because that uses just its first eight
    // characters; the time is cut from position 8 on.
    if (digits.size() == 14)
        return func_FormatYmd(digits) + QLatin1Char(' ') + digits.mid(8, 2) + QLatin1Char(':') + digits.mid(10, 2) +
               QLatin1Char(':') + digits.mid(12, 2);
    return {};
}

QDateTime func_EncodeDateStr(const QString &year, const QString &month, const QString &day)
{
    bool okY = false, okM = false, okD = false;
    const int y = year.trimmed().toInt(&okY);
    const int m = month.trimmed().toInt(&okM);
    const int d = day.trimmed().toInt(&okD);
    const QDate date(y, m, d);
    // The fallback keeps the clock's time of day, so a result that is not at midnight can come
    // from unusable input.
    if (!okY || !okM || !okD || y < 1 || !date.isValid())
        return kv::platform::clock().now();
    // This is a local-time value, unlike those of parseDateTime and wallNow, so do not subtract it
    // from them.
    return QDateTime(date, QTime(0, 0));
}

QString DateTimeToStr(const QString &text, int kind)
{
    // The index is the kind that callers pass, so the order is fixed. Adding a layout also means
    // raising the upper bound checked below.
    static const char *const layouts[] = {"hh:nn",    "mm-dd hh:nn",    "yy-mm-dd hh:nn", "mm-dd\nhh:nn",
                                          "hh:nn:ss", "mm-dd hh:nn:ss", "yy-mm-dd"};
    if (text.isEmpty())
        return {};
    // Parsing comes before the check of kind, so an unreadable text is logged even for an unknown
    // kind.
    const std::optional<QDateTime> t = kv::parseDateTime(text);
    if (!t) {
        proc_WriteLog(QStringLiteral("DateTimeToStr_err : ") + text + QStringLiteral(" e : '") + text +
                      QStringLiteral("' is not a valid date and time"));
        return {};
    }
    if (kind < 0 || kind > 6)
        return {};
    return kv::formatDateTime(*t, QString::fromLatin1(layouts[kind]));
}

QString func_BizDateStr(const QString &format)
{
    // With hour 5 the clock is moved back 18000 seconds: 04:59 on 1 March becomes 23:59 of the day
    // before, and 05:00 becomes 00:00 on 1 March.
    return kv::formatDateTime(kv::wallNow().addSecs(-3600LL * kv::dayChangeHour()), format);
}

QString func_MinSecText(const QString &hhnnss)
{
    // An empty span must stay empty so that stageText can recognise a stage that was not reached.
    if (hhnnss.isEmpty())
        return {};
    // Hours are folded into the minutes, while the seconds stay text and keep their leading zero.
    return QString::number(minutesOfSpan(hhnnss)) + QStringLiteral("분") + hhnnss.mid(6, 2) + QStringLiteral("초");
}

bool func_InTimeRange(const QString &value, const QString &from, const QString &to)
{
    // Text order matches time order only for zero-padded texts of equal length: "900" sorts after
    // "1000". The length of value is not checked, so callers must pass it in the same form.
    if (from.isEmpty() || to.isEmpty() || from.size() != to.size())
        return false;
    // For "2200" to "0500", "2330" passes by the second test and "0300" by the first, while "1200"
    // fails both.
    if (to < from)
        return value <= to || value >= from;
    return from <= value && value <= to;
}

QString func_ElapsedMinText(const QString &time, bool plus)
{
    const QDateTime now = kv::wallNow();
    const QDateTime t = parseOrNow(time, now);
    // Days are not wrapped here, so a time from yesterday shows the overflow text instead of a
    // small number.
    const qint64 minutes = std::llabs(t.msecsTo(now)) / msPerMinute;
    if (minutes < 100)
        return twoDigits(minutes);
    return plus ? QStringLiteral("99+") : QStringLiteral("99_");
}

QString func_StatusMinText(const QString &status, const QString &base, const QString &number, const QString &end,
                           int mode)
{
    const QDateTime now = kv::wallNow();
    // A status that is not a number is handled as 1001. The first group goes on to the mode
    // switch; 3003 and 4001 are answered here, and only in mode 0.
    switch (toIntOr(status, 1001)) {
    case 1001:
    case 1002:
    case 1007:
    case 2001:
    case 2002:
    case 3001:
        break;
    case 3003:
        if (mode != 0)
            return {};
        return minutesText(wrappedMinutes(now, parseOrNow(number, now)), true);
    case 4001:
        if (mode != 0)
            return {};
        // Measured up to end rather than now, so with both times readable the text no longer
        // changes as the clock runs.
        return minutesText(wrappedMinutes(parseOrNow(base, now), parseOrNow(end, now)), true);
    default:
        return {};
    }

    const bool assigned = toIntOr(status, 1001) == 3001;
    switch (mode) {
    case 0: {
        const QDateTime from = parseOrNow(base, now);
        // Besides a base in the future this catches an empty or unreadable one, which parseOrNow
        // has turned into now.
        if (now <= from)
            return {};
        return minutesText(wrappedMinutes(from, now), true);
    }
    case 1:
        if (!base.isEmpty()) {
            // Base 12:00 with number 40 is due at 12:40: at 12:30 the text is "-10분", at 12:45 it
            // is "5분". The exact due minute still counts as time left.
            const QDateTime due = parseOrNow(base, now).addSecs(60LL * toIntOr(number, 0));
            return minutesText(wrappedMinutes(due, now), now > due);
        }
        // Without a base there is nothing to count down from, so the full allowance is shown as
        // time left.
        return minutesText(toIntOr(number, 0), false);
    case 2: {
        if (!assigned || number.isEmpty())
            return {};
        // Padding in front restores dropped zeros: "930" becomes "0000930", whose last four
        // characters are "0930".
        const QString hhnn = QString(QStringLiteral("0000") + number.trimmed()).right(4);
        // Four digits only: toInt() would take a sign ("-1" of "-130") and give an hour that is no clock time.
        for (const QChar c : hhnn)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        const int h = hhnn.left(2).toInt();
        const int n = hhnn.right(2).toInt();
        if (h > 23 || n > 59)
            return {};
        // An early-morning clock time (before 05) is tonight's: tomorrow's date while it is still the
        // evening, but today's once midnight has passed (else a 01:30 pick-up would show as a day away).
        QDate day = now.date();
        if (hhnn.left(2) < QLatin1String("05") && now.time().hour() >= 5)
            day = day.addDays(1);
        const QDateTime target = wall(day, QTime(h, n));
        // At 23:50 "0010" lies twenty minutes ahead and gives "-20분"; at 00:30 it is today's,
        // already past, and gives "20분".
        return minutesText(static_cast<int>(std::llabs(target.msecsTo(now)) / msPerMinute), target < now);
    }
    case 3: {
        if (!assigned || number.isEmpty())
            return {};
        const QDateTime target = parseOrNow(number, now);
        // Whole days are kept here, unlike in modes 0 and 1, so a target two days off shows 2880
        // minutes.
        return minutesText(static_cast<int>(std::llabs(target.msecsTo(now)) / msPerMinute), now > target);
    }
    default:
        return {};
    }
}

namespace {

// Thrown by StageTimes::at and caught inside DateTimeToAddStr4, so it never reaches that
// function's callers.
struct UnreadableTime
{
    QString text;
};

// Runs the stage-time computation so that the first unreadable time stops it, leaving a trail of the
// values reached for the log.
class StageTimes
{
public:
    explicit StageTimes(const QDateTime &now) : m_now(now) {}

    // The parsed time of a text; an empty or unreadable one stops the computation.
    QDateTime at(const QString &text) const
    {
        const std::optional<QDateTime> t = kv::parseDateTime(text);
        if (!t)
            throw UnreadableTime{text};
        return *t;
    }

    void checkpoint(int n, const char *name, const QString &value)
    {
        // The step number goes in front and the value at the end: after steps 2 and 3 the trail
        // starts "3 2 1, tmReq : ". The first number therefore names the last step that was
        // passed.
        m_trail = QString::number(n) + QLatin1Char(' ') + m_trail + QStringLiteral(", ") + QLatin1String(name) +
                  QStringLiteral(" : ") + value;
    }

    const QDateTime &now() const { return m_now; }
    const QString &trail() const { return m_trail; }

private:
    // One reading serves the whole computation, so both minute counts of an order refer to the
    // same moment.
    QDateTime m_now;
    QString m_trail = QStringLiteral("1");
};

// A stage's cell from its own time text and the "hh:nn:ss" it took.
QString stageOf(QChar mode, const QString &ownTime, const QString &span)
{
    // An unreadable ownTime does not throw here: DateTimeToStr logs it and gives an empty text,
    // and the computation goes on.
    return kv::stageText(
        mode, [&ownTime] { return DateTimeToStr(ownTime, 0); }, [&span] { return func_MinSecText(span); });
}

} // namespace

void DateTimeToAddStr4(int &AAddTimeAll, QString &AAddTime, QString &tmReq, QString &tmCTH, QString &tmStart,
                       QString &tmEnd, const QString &sStatus, const QString &sOrdDate, const QString &sReadyDate,
                       const QString &sPickupDate, const QString &sEndDate, const QString &sCthDate)
{
    // The outputs are reset before any input is read, so an early stop leaves defined values. For
    // the same reason no output may be the same string object as an input.
    tmReq.clear();
    tmCTH.clear();
    tmStart.clear();
    tmEnd.clear();
    AAddTime.clear();
    AAddTimeAll = -1;
    StageTimes st(kv::wallNow());
    const QString view = USER_SET.ORDER_TIME_VIEW.str();
    // A view shorter than four characters yields a null QChar, which stageText treats like any
    // mode other than '1' and '2': both texts are shown.
    const auto modeOf = [&view](int i) { return i < view.size() ? view.at(i) : QChar(); };
    try {
        // Once there is a request time the order time is needed as well; an empty sOrdDate makes
        // st.at throw and ends the computation.
        if (!sReadyDate.isEmpty())
            tmReq = kv::spanText(st.at(sOrdDate), st.at(sReadyDate));
        st.checkpoint(2, "tmReq", tmReq);
        // The variable holds the raw span up to here and the finished cell afterwards. The span
        // has to be computed first because stageOf needs it as input.
        tmReq = stageOf(modeOf(0), sReadyDate, tmReq);
        st.checkpoint(3, "tmReq", tmReq);

        if (!sReadyDate.isEmpty() && !sCthDate.isEmpty())
            tmCTH = kv::spanText(st.at(sReadyDate), st.at(sCthDate));
        st.checkpoint(4, "tmCTH", tmCTH);
        tmCTH = stageOf(modeOf(1), sCthDate, tmCTH);
        st.checkpoint(5, "tmCTH", tmCTH);

        // Departure is measured from the assignment when there is one, otherwise from the request;
        // without a pick-up time the span stays empty.
        if (!sCthDate.isEmpty() && !sPickupDate.isEmpty())
            tmStart = kv::spanText(st.at(sCthDate), st.at(sPickupDate));
        else if (!sReadyDate.isEmpty() && !sPickupDate.isEmpty())
            tmStart = kv::spanText(st.at(sReadyDate), st.at(sPickupDate));
        st.checkpoint(6, "tmStart", tmStart);
        tmStart = stageOf(modeOf(2), sPickupDate, tmStart);
        st.checkpoint(7, "tmStart", tmStart);

        if (!sEndDate.isEmpty()) {
            // Runs from the latest stage back to the order and stops at the first one present:
            // with no pick-up, an assignment at 12:10 and an end at 12:40 give "00:30:00".
            for (const QString *from : {&sPickupDate, &sCthDate, &sReadyDate, &sOrdDate}) {
                if (!from->isEmpty()) {
                    tmEnd = kv::spanText(st.at(*from), st.at(sEndDate));
                    break;
                }
            }
        }
        st.checkpoint(8, "tmEnd", tmEnd);
        tmEnd = stageOf(modeOf(3), sEndDate, tmEnd);
        st.checkpoint(9, "tmEnd", tmEnd);

        // Minutes since the request: until completion, or until now while the order is open.
        QString sTime;
        // Only "hh:nn" of the span is kept, so seconds are dropped and whole days wrap: 25 hours
        // count as 60 minutes. An open order whose request time lies ahead leaves AAddTime empty.
        if (!sReadyDate.isEmpty()) {
            const QDateTime ready = st.at(sReadyDate);
            if (!sEndDate.isEmpty())
                sTime = kv::spanText(ready, st.at(sEndDate)).left(5);
            else if (st.now() > ready)
                sTime = kv::spanText(ready, st.now()).left(5);
        }
        st.checkpoint(10, "sTime", sTime);
        if (!sTime.isEmpty())
            AAddTime = QString::number(minutesOfSpan(sTime));
        st.checkpoint(11, "AAddTime", AAddTime);

        // Minutes since the order was taken, the same way.
        sTime.clear();
        // AAddTimeAll also stays -1 for an open order whose order time is still ahead of now.
        if (!sOrdDate.isEmpty()) {
            const QDateTime ordered = st.at(sOrdDate);
            if (!sEndDate.isEmpty())
                sTime = kv::spanText(ordered, st.at(sEndDate)).left(5);
            else if (st.now() > ordered)
                sTime = kv::spanText(ordered, st.now()).left(5);
        }
        st.checkpoint(12, "sTime", sTime);
        if (!sTime.isEmpty())
            AAddTimeAll = minutesOfSpan(sTime);
        st.checkpoint(13, "AAddTimeAll", QString::number(AAddTimeAll));
    } catch (const UnreadableTime &) {
        // st.at throws before its stage's output is assigned, so each stage text logged here is
        // either empty or a finished cell. sStatus plays no part in the computation and appears
        // only in this log.
        proc_WriteLog(QStringLiteral("DateTimeToAddStr4_e : Log : ") + st.trail());
        proc_WriteLog(QStringLiteral("DateTimeToAddStr4_e : AAddTimeAll : ") + QString::number(AAddTimeAll) +
                      QStringLiteral(", AAddTime : ") + AAddTime + QStringLiteral(", tmReq : ") + tmReq +
                      QStringLiteral(", tmCTH : ") + tmCTH + QStringLiteral(", tmStart : ") + tmStart +
                      QStringLiteral(", tmEnd : ") + tmEnd + QStringLiteral(", sStatus : ") + sStatus +
                      QStringLiteral(", sOrdDate : ") + sOrdDate + QStringLiteral(", sReadyDate : ") + sReadyDate +
                      QStringLiteral(", sPickupDate : ") + sPickupDate + QStringLiteral(", sEndDate : ") + sEndDate +
                      QStringLiteral(", sCthDate : ") + sCthDate);
    }
}

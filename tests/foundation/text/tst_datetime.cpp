// Date and time helpers against a fixed clock: reading the server's texts, the layouts, the 05:00
// business day, time windows and the boards' minute texts, with the log lines of unreadable times.

#include "foundation/records/globals.h"
#include "foundation/text/cp949.h"
#include "foundation/text/datetime.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Builds a local date and time; seconds and milliseconds default to zero so that rows can name
// just the minute.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

// Every test runs against a clock standing at 2026-05-01 13:00 unless it moves it. Globals, clock
// and log folders are set up afresh in init(), which Qt Test also calls for each data row, so rows
// do not depend on their order.
class TestDateTime : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the fake clock covers the whole run; tests move it with
    // set().
    kv::platform::ScopedFakeClock m_clock{at(2026, 5, 1, 13, 0)};
    // Held by pointer so that each row gets new folders and starts with an empty log.
    std::unique_ptr<kv::test::TempLogFolders> m_folders;

    // The text part of every line written to today's log so far.
    QStringList loggedTexts() const
    {
        // The file name is fixed to the default day, so this is meant for tests that leave the
        // clock alone. A log that cannot be opened gives an empty list, which is how tests see
        // that nothing was logged.
        QFile f(gs_LogPath + QStringLiteral("20260501.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        // Log lines are code page 949 bytes ending in CR LF. Skipping empty parts drops the piece
        // after the final line end, so the list size equals the number of lines.
        const QStringList lines = kv::cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The text begins after the first hyphen, and later hyphens, as in dates, stay. A line
        // without one is kept whole, because indexOf then gives -1 and mid starts at 0.
        for (const QString &line : lines)
            texts << line.mid(line.indexOf(QLatin1Char('-')) + 1);
        return texts;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // Keep the reset ahead of the folders: the log is found through the global gs_LogPath.
        kv::resetGlobals();
        m_clock.set(at(2026, 5, 1, 13, 0));
        m_folders = std::make_unique<kv::test::TempLogFolders>();
        QVERIFY(m_folders->isValid());
    }
    // Runs after a failed row too, so the folders go before the next init() makes new ones.
    void cleanup() { m_folders.reset(); }

    void digitTexts_data();
    void digitTexts();
    void encodeDate_data();
    void encodeDate();
    void parse_data();
    void parse();
    void dateTimeToStr_data();
    void dateTimeToStr();
    void unreadableTextIsLoggedOnce();
    void formatLayouts_data();
    void formatLayouts();
    void businessDate_data();
    void businessDate();
    void minSecText_data();
    void minSecText();
    void inTimeRange_data();
    void inTimeRange();
    void elapsedMinutes_data();
    void elapsedMinutes();
    void statusMinutes_data();
    void statusMinutes();
    void stageTimes_data();
    void stageTimes();
    void stageTimesLogUnreadableTime();
};

void TestDateTime::digitTexts_data()
{
    // Names the function to call, so that three small formatters can share one table.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ymd") << "FormatYmd"
                         << "20260501"
                         << "2026-05-01";
    // A text too short for a date gives the far-future filler date, not an empty text.
    QTest::newRow("ymd of seven digits") << "FormatYmd"
                                         << "2026050"
                                         << "3000-12-31";
    QTest::newRow("ymd of a date-time uses eight digits") << "FormatYmd"
                                                          << "20260501130500"
                                                          << "2026-05-01";
    QTest::newRow("hhnn") << "FormatHhnn"
                          << "0930"
                          << "09:30";
    QTest::newRow("digits 8") << "FmtDateDigits"
                              << "20260501"
                              << "2026-05-01";
    QTest::newRow("digits 14") << "FmtDateDigits"
                               << "20260501130509"
                               << "2026-05-01 13:05:09";
    // Eight and fourteen digits have a layout; the twelve of a date with hour and minute have none
    // and give an empty text.
    QTest::newRow("digits 12") << "FmtDateDigits"
                               << "202605011305"
                               << "";
    QTest::newRow("digits empty") << "FmtDateDigits"
                                  << ""
                                  << "";
}

void TestDateTime::digitTexts()
{
    QFETCH(QString, routine);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A name that matches neither comparison falls through to func_FmtDateDigits, so a further
    // routine needs its own branch.
    if (routine == QLatin1String("FormatYmd"))
        QCOMPARE(func_FormatYmd(text), expected);
    else if (routine == QLatin1String("FormatHhnn"))
        QCOMPARE(func_FormatHhnn(text), expected);
    else
        QCOMPARE(func_FmtDateDigits(text), expected);
}

void TestDateTime::encodeDate_data()
{
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QDateTime>("expected");
    // The expected answer for input that forms no date. It must equal the clock time set in
    // init(), and its 13:00 tells it apart from a valid date, which comes back at midnight.
    const QDateTime now = at(2026, 5, 1, 13, 0);
    // 2024 is a leap year, so 29 February exists; the same day in 2026 further down falls back to
    // the current time.
    QTest::newRow("valid") << "2024"
                           << "2"
                           << "29" << at(2024, 2, 29, 0, 0);
    QTest::newRow("leading zeros") << "2026"
                                   << "03"
                                   << "09" << at(2026, 3, 9, 0, 0);
    QTest::newRow("no such day") << "2026"
                                 << "2"
                                 << "29" << now;
    QTest::newRow("not a number") << "2026"
                                  << "x"
                                  << "1" << now;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << now;
    QTest::newRow("month 13") << "2026"
                              << "13"
                              << "1" << now;
}

void TestDateTime::encodeDate()
{
    QFETCH(QString, y);
    QFETCH(QString, m);
    QFETCH(QString, d);
    QFETCH(QDateTime, expected);
    QCOMPARE(func_EncodeDateStr(y, m, d), expected);
}

void TestDateTime::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // The expected local time as text down to the millisecond, left empty for texts that must be
    // refused.
    QTest::addColumn<QString>("wall"); // yyyy-MM-dd HH:mm:ss.zzz
    QTest::newRow("server shape") << "2026-05-01 13:05:00" << true << "2026-05-01 13:05:00.000";
    QTest::newRow("milliseconds") << "2026-05-01 13:05:07.123" << true << "2026-05-01 13:05:07.123";
    // Digits past the third are accepted and dropped; they must neither make the text unreadable
    // nor be taken as a larger count of milliseconds.
    QTest::newRow("long fraction keeps milliseconds")
        << "2026-05-01 13:05:07.1234567" << true << "2026-05-01 13:05:07.123";
    QTest::newRow("no seconds") << "2026-05-01 13:05" << true << "2026-05-01 13:05:00.000";
    QTest::newRow("date alone") << "2026-05-01" << true << "2026-05-01 00:00:00.000";
    QTest::newRow("single digits") << "2026-5-1 3:5:9" << true << "2026-05-01 03:05:09.000";
    QTest::newRow("blanks around") << "  2026-05-01   13:05:00 " << true << "2026-05-01 13:05:00.000";
    // Two parts are read as month and day, and the year 2026 comes from the clock.
    QTest::newRow("month and day of this year") << "12-24 18:30" << true << "2026-12-24 18:30:00.000";
    QTest::newRow("two-digit year") << "26-05-01" << true << "2026-05-01 00:00:00.000";
    // Two-digit years fall in 1976..2075 while the clock stands in 2026.
    QTest::newRow("two-digit year of the last century") << "99-12-31" << true << "1999-12-31 00:00:00.000";
    QTest::newRow("two-digit year, first of the window") << "76-01-01" << true << "1976-01-01 00:00:00.000";
    QTest::newRow("two-digit year, last of the window") << "75-12-31" << true << "2075-12-31 00:00:00.000";
    // A time without a date is placed on 1899-12-30, the zero day of the date numbers used by
    // Delphi.
    QTest::newRow("time alone is day zero") << "13:05:00" << true << "1899-12-30 13:05:00.000";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("garbage") << "abc" << false << "";
    // The shape is right but February has no 30th. Such a date is refused, not rolled over into
    // March.
    QTest::newRow("no such day") << "2026-02-30 10:00:00" << false << "";
    QTest::newRow("hour 24") << "2026-05-01 24:00:00" << false << "";
    QTest::newRow("slashes") << "2026/05/01" << false << "";
    QTest::newRow("iso T") << "2026-05-01T13:05:00" << false << "";
    QTest::newRow("trailing text") << "2026-05-01 13:05:00 x" << false << "";
    QTest::newRow("digits only") << "20260501130500" << false << "";
    // The year does not fit in 32 bits; it has to be refused instead of wrapping round to some
    // small year.
    QTest::newRow("huge number") << "99999999999-01-01" << false << "";
}

void TestDateTime::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, wall);
    const std::optional<QDateTime> t = kv::parseDateTime(text);
    // A mismatch leaves the function here, so the dereference below is reached only with a value
    // present.
    QCOMPARE(t.has_value(), ok);
    if (ok)
        QCOMPARE(t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), wall);
}

void TestDateTime::dateTimeToStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    const QString t = QStringLiteral("2026-05-01 13:05:07");
    QTest::newRow("0") << t << 0 << "13:05";
    QTest::newRow("1") << t << 1 << "05-01 13:05";
    QTest::newRow("2") << t << 2 << "26-05-01 13:05";
    // The date and time are split over two lines, so the expected text contains a real line feed.
    QTest::newRow("3 has a line feed") << t << 3 << "05-01\n13:05";
    QTest::newRow("4") << t << 4 << "13:05:07";
    QTest::newRow("5") << t << 5 << "05-01 13:05:07";
    QTest::newRow("6") << t << 6 << "26-05-01";
    // Kinds outside 0 to 6 give an empty text, from both ends of the range.
    QTest::newRow("7 unknown") << t << 7 << "";
    QTest::newRow("-1 unknown") << t << -1 << "";
    QTest::newRow("empty") << "" << 0 << "";
    // The 999 milliseconds are cut off. Rounding up would show midnight of the next day.
    QTest::newRow("afternoon is 24-hour") << "2026-05-01 23:59:59.999" << 4 << "23:59:59";
    // With no date in the text the month and day come from the zero day, 30 December.
    QTest::newRow("time alone") << "13:05" << 1 << "12-30 13:05";
}

void TestDateTime::dateTimeToStr()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QCOMPARE(DateTimeToStr(text, kind), expected);
    // Empty texts and unknown kinds are ordinary input here and must not write to the log.
    QVERIFY(loggedTexts().isEmpty());
}

void TestDateTime::unreadableTextIsLoggedOnce()
{
    // Month 13 makes the text unreadable: the caller gets an empty result and the log gets one
    // line.
    QCOMPARE(DateTimeToStr(QStringLiteral("2026-13-01 10:00"), 0), QString());
    const QStringList logged = loggedTexts();
    QCOMPARE(logged.size(), 1);
    // Only the start is compared, so the wording of the error after the last colon may change
    // freely.
    QVERIFY2(logged.at(0).startsWith(QStringLiteral("DateTimeToStr_err : 2026-13-01 10:00 e : ")),
             qPrintable(logged.at(0)));
    // An empty text is not an error, so the number of log lines stays at 1.
    QCOMPARE(DateTimeToStr(QString(), 3), QString());
    QCOMPARE(loggedTexts().size(), 1);
}

void TestDateTime::formatLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    // 2026-05-01 13:00 plus 7 s 8 ms, see formatLayouts().
    QTest::newRow("mm after hh is minutes") << "dd hh:mm:ss:zzz"
                                            << "01 03:04:07:008";
    // The same two letters mean the month here because no hour comes before them; the answer is
    // 05, not the minutes 04.
    QTest::newRow("mm alone is the month") << "yyyymmdd"
                                           << "20260501";
    QTest::newRow("nn is minutes") << "yyyy-mm-dd hh:nn"
                                   << "2026-05-01 03:04";
    // A single letter prints without a leading zero, as in 5-1 and 3:4.
    QTest::newRow("single letters") << "m/d h:n"
                                    << "5-1 3:4";
    // The quotes themselves disappear and the text between them is copied, while the bare m beside
    // it still prints the month.
    QTest::newRow("quoted text copied") << "yyyy'년 'm'월'"
                                        << "2026년 5월";
    QTest::newRow("upper case letters") << "YYYYMMDD"
                                        << "20260501";
}

void TestDateTime::formatLayouts()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    // Month 5, day 1, hour 3, minute 4, second 7 and millisecond 8 all differ, so a letter read as
    // the wrong part shows in the result.
    QCOMPARE(kv::formatDateTime(QDateTime(QDate(2026, 5, 1), QTime(3, 4, 7, 8)), layout), expected);
}

void TestDateTime::businessDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("changeHour");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The last millisecond before the change still belongs to 30 April; the next row starts the
    // new day exactly at 05:00.
    QTest::newRow("04:59 is the previous day") << at(2026, 5, 1, 4, 59, 59, 999) << "05"
                                               << "yyyymmdd"
                                               << "20260430";
    QTest::newRow("05:00 is the current day") << at(2026, 5, 1, 5, 0) << "05"
                                              << "yyyymmdd"
                                              << "20260501";
    QTest::newRow("late evening") << at(2026, 5, 1, 23, 59) << "05"
                                  << "yyyy-mm-dd"
                                  << "2026-05-01";
    // Going back one day crosses the month and the year, from 1 January 2026 to 31 December 2025.
    QTest::newRow("new year's night") << at(2026, 1, 1, 3, 0) << "05"
                                      << "yyyymmdd"
                                      << "20251231";
    // An unreadable change hour is taken as 5, so 04:00 still counts as the day before.
    QTest::newRow("not a number means 5") << at(2026, 5, 1, 4, 0) << "x"
                                          << "yyyymmdd"
                                          << "20260430";
    // With a change hour of 0 no time lies before the change, so half past midnight is already the
    // current day.
    QTest::newRow("change at midnight") << at(2026, 5, 1, 0, 30) << "00"
                                        << "yyyymmdd"
                                        << "20260501";
    QTest::newRow("change at 06") << at(2026, 5, 1, 5, 30) << "06"
                                  << "yyyymmdd"
                                  << "20260430";
}

void TestDateTime::businessDate()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, changeHour);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The clock and the change hour are both read from shared state, so they must be set before
    // the call.
    m_clock.set(now);
    gs_DayChangeHour = changeHour;
    QCOMPARE(func_BizDateStr(format), expected);
}

void TestDateTime::minSecText_data()
{
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("expected");
    // Hours are folded into the minutes: 1 * 60 + 5 = 65. The seconds keep two digits.
    QTest::newRow("hours become minutes") << "01:05:09"
                                          << "65분09초";
    // Minutes are not padded but seconds are, so a zero span reads 0 and 00. An empty span gives
    // no text at all.
    QTest::newRow("zero") << "00:00:00"
                          << "0분00초";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("almost a day") << "23:59:59"
                                  << "1439분59초";
}

void TestDateTime::minSecText()
{
    QFETCH(QString, span);
    QFETCH(QString, expected);
    QCOMPARE(func_MinSecText(span), expected);
}

void TestDateTime::inTimeRange_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("inside");
    // A start later than the end means a window across midnight: 2330 is inside as it is not
    // before 2200, and 0100 in the next row as it is not after 0600.
    QTest::newRow("over midnight, late") << "2330"
                                         << "2200"
                                         << "0600" << true;
    QTest::newRow("over midnight, early") << "0100"
                                          << "2200"
                                          << "0600" << true;
    QTest::newRow("over midnight, noon") << "1200"
                                         << "2200"
                                         << "0600" << false;
    // The end itself belongs to the window, here as well as in the daytime rows.
    QTest::newRow("over midnight, bound to") << "0600"
                                             << "2200"
                                             << "0600" << true;
    QTest::newRow("day, bound from") << "0900"
                                     << "0900"
                                     << "1800" << true;
    QTest::newRow("day, bound to") << "1800"
                                   << "0900"
                                   << "1800" << true;
    QTest::newRow("day, just after") << "1801"
                                     << "0900"
                                     << "1800" << false;
    // As numbers, 1000 lies between 900 and 1800, yet the answer is no: bounds of unequal length
    // do not form a window. Callers have to pad the hour to two digits.
    QTest::newRow("bounds of different length") << "1000"
                                                << "900"
                                                << "1800" << false;
    // A missing bound is not an open end; the value counts as outside.
    QTest::newRow("empty from") << "1000"
                                << ""
                                << "1800" << false;
    QTest::newRow("empty to") << "1000"
                              << "0900"
                              << "" << false;
    // Equal bounds make a window of a single minute, not a whole day.
    QTest::newRow("same bounds") << "0900"
                                 << "0900"
                                 << "0900" << true;
}

void TestDateTime::inTimeRange()
{
    QFETCH(QString, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, inside);
    QCOMPARE(func_InTimeRange(value, from, to), inside);
}

void TestDateTime::elapsedMinutes_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("withPlus");
    QTest::addColumn<QString>("withoutPlus");
    // Now is 2026-05-01 13:00:00.
    QTest::newRow("150 minutes ago") << "2026-05-01 10:30:00"
                                     << "99+"
                                     << "99_";
    // The distance has no sign: a time five minutes ahead reads like one five minutes ago.
    QTest::newRow("5 minutes ahead") << "2026-05-01 13:05:00"
                                     << "05"
                                     << "05";
    // 99 is the largest number shown as it is; one minute more, in the next row, brings the
    // overflow mark.
    QTest::newRow("99 minutes") << "2026-05-01 11:21:00"
                                << "99"
                                << "99";
    QTest::newRow("100 minutes") << "2026-05-01 11:20:00"
                                 << "99+"
                                 << "99_";
    // Four minutes and 59.999 seconds have passed, and the started minute is not counted.
    QTest::newRow("whole minutes only") << "2026-05-01 12:55:00.001"
                                        << "04"
                                        << "04";
    // A text that is no time is replaced by the current time, so the distance is 0 and the board
    // shows 00.
    QTest::newRow("unreadable counts as now") << "later"
                                              << "00"
                                              << "00";
    QTest::newRow("empty counts as now") << ""
                                         << "00"
                                         << "00";
    // Yesterday at the same clock time is 1440 minutes away. Comparing times of day alone would
    // give 00.
    QTest::newRow("a day ago does not wrap") << "2026-04-30 13:00:00"
                                             << "99+"
                                             << "99_";
}

void TestDateTime::elapsedMinutes()
{
    QFETCH(QString, time);
    QFETCH(QString, withPlus);
    QFETCH(QString, withoutPlus);
    // The flag may change nothing but the mark after 99, so both forms are checked for each time.
    QCOMPARE(func_ElapsedMinText(time, true), withPlus);
    QCOMPARE(func_ElapsedMinText(time, false), withoutPlus);
}

void TestDateTime::statusMinutes_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("base");
    // What this text holds depends on the case: minutes allowed in mode 1, a clock time in mode 2,
    // a full date and time in mode 3, and the departure time for status 3003.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    const QString noon = QStringLiteral("2026-05-01 12:00:00");
    const QDateTime t1300 = at(2026, 5, 1, 13, 0);

    // Due at 12:00 plus 30 minutes, so at 12:20 there are 10 left. A minus sign marks time
    // remaining, and no sign means overdue.
    QTest::newRow("due in 10 minutes") << at(2026, 5, 1, 12, 20) << "2001" << noon << "30"
                                       << "" << 1 << "-10분";
    QTest::newRow("15 minutes past due") << at(2026, 5, 1, 12, 45) << "2001" << noon << "30"
                                         << "" << 1 << "15분";
    // At the due minute itself the minus sign stays, giving -0, since the order is not late yet.
    QTest::newRow("exactly due is not late") << at(2026, 5, 1, 12, 30) << "1001" << noon << "30"
                                             << "" << 1 << "-0분";
    // The unreadable base is replaced by the current time, so the full 30 minutes remain.
    QTest::newRow("unreadable base counts as now") << t1300 << "1002"
                                                   << "??"
                                                   << "30"
                                                   << "" << 1 << "-30분";
    // An empty base is handled apart from an unreadable one: the number is shown as the minutes
    // remaining, whatever the clock says.
    QTest::newRow("no base: the number itself") << t1300 << "2002"
                                                << ""
                                                << "45"
                                                << "" << 1 << "-45분";
    QTest::newRow("no base: over an hour") << t1300 << "2002"
                                           << ""
                                           << "90"
                                           << "" << 1 << "-90분";

    // Mode 0 counts up from the base: 12:00 to 13:05 is 65 minutes, not 1 hour and 5.
    QTest::newRow("since base") << at(2026, 5, 1, 13, 5) << "1007" << noon << ""
                                << "" << 0 << "65분";
    // A base still ahead of the clock gives an empty text, not a negative count.
    QTest::newRow("base ahead shows nothing") << t1300 << "3001"
                                              << "2026-05-01 13:10:00"
                                              << ""
                                              << "" << 0 << "";
    // 25 hours have passed, but whole days are dropped in this mode and 60 minutes remain.
    QTest::newRow("whole days wrap") << t1300 << "2001"
                                     << "2026-04-30 12:00:00"
                                     << ""
                                     << "" << 0 << "60분";
    // The status is compared as a number, and a text that is none must still be counted from the
    // base like an open order.
    QTest::newRow("status not a number is received") << t1300 << "abc" << noon << ""
                                                     << "" << 0 << "60분";

    // At 23:00 the clock time 01:30 can only mean the coming night, so it is placed on the next
    // day: 2 hours 30 minutes, or 150.
    QTest::newRow("clock time after midnight, evening") << at(2026, 5, 1, 23, 0) << "3001"
                                                        << ""
                                                        << "0130"
                                                        << "" << 2 << "-150분";
    // Three digits are read as if a zero stood in front, so 130 means 01:30.
    QTest::newRow("clock time after midnight, short number") << at(2026, 5, 1, 23, 0) << "3001"
                                                             << ""
                                                             << "130"
                                                             << "" << 2 << "-150분";
    // Past midnight the early clock time is tonight's, not tomorrow night's.
    QTest::newRow("clock time after midnight, passed") << at(2026, 5, 2, 2, 0) << "3001"
                                                       << ""
                                                       << "0130"
                                                       << "" << 2 << "30분";
    // One hour after midnight, 01:30 is on the same date and 30 minutes off; adding a day would
    // give 1470.
    QTest::newRow("clock time after midnight, coming") << at(2026, 5, 2, 1, 0) << "3001"
                                                       << ""
                                                       << "0130"
                                                       << "" << 2 << "-30분";
    // From 02:00 to 14:00 on the same date is 12 hours, 720 minutes.
    QTest::newRow("clock time later today, after midnight") << at(2026, 5, 2, 2, 0) << "3001"
                                                            << ""
                                                            << "1400"
                                                            << "" << 2 << "-720분";
    QTest::newRow("clock time today ahead") << t1300 << "3001"
                                            << ""
                                            << "1400"
                                            << "" << 2 << "-60분";
    // A daytime clock time that has gone by stays on today's date and counts as 30 minutes late.
    // It is not moved to tomorrow as the early one in the evening is.
    QTest::newRow("clock time today passed") << at(2026, 5, 1, 14, 30) << "3001"
                                             << ""
                                             << "1400"
                                             << "" << 2 << "30분";
    // Of 201400 the last four digits, 1400, are used, so the time is 14:00 and an hour remains.
    QTest::newRow("clock time, long number uses its last four") << t1300 << "3001"
                                                                << ""
                                                                << "201400"
                                                                << "" << 2 << "-60분";
    // Mode 2 applies to status 3001 alone among the rows here; 2001 with the same clock time shows
    // nothing.
    QTest::newRow("clock time needs status 3001") << t1300 << "2001"
                                                  << ""
                                                  << "1400"
                                                  << "" << 2 << "";
    QTest::newRow("clock time needs a number") << t1300 << "3001"
                                               << ""
                                               << ""
                                               << "" << 2 << "";
    QTest::newRow("clock time not a time") << t1300 << "3001"
                                           << ""
                                           << "99xx"
                                           << "" << 2 << "";
    // Blanks are removed before the length is judged, so this equals the three-digit case above.
    QTest::newRow("clock time between blanks") << at(2026, 5, 1, 23, 0) << "3001"
                                               << ""
                                               << " 130 "
                                               << "" << 2 << "-150분";
    // Four characters long, but a sign is not a digit, so the text must be refused and not
    // converted as a negative number.
    QTest::newRow("clock time with a sign") << t1300 << "3001"
                                            << ""
                                            << "-130"
                                            << "" << 2 << "";
    // Cut into two halves this gives 13 and -5, and the second would pass a plain number
    // conversion. Checking for digits keeps it out.
    QTest::newRow("clock time with a sign in the minutes") << t1300 << "3001"
                                                           << ""
                                                           << "13-5"
                                                           << "" << 2 << "";

    QTest::newRow("pick-up time ahead") << t1300 << "3001"
                                        << ""
                                        << "2026-05-01 13:30:00"
                                        << "" << 3 << "-30분";
    QTest::newRow("pick-up time passed") << at(2026, 5, 1, 14, 0) << "3001"
                                         << ""
                                         << "2026-05-01 13:30:00"
                                         << "" << 3 << "30분";
    // 25 hours ahead is shown as 1500 minutes. Unlike the count from the base in mode 0, whole
    // days are kept.
    QTest::newRow("pick-up time over a day does not wrap") << t1300 << "3001"
                                                           << ""
                                                           << "2026-05-02 14:00:00"
                                                           << "" << 3 << "-1500분";

    // For status 3003 the count starts at the time in the number column, 12:30, and runs to the
    // current time. It needs mode 0; the next row shows mode 1 giving nothing.
    QTest::newRow("departed") << t1300 << "3003"
                              << ""
                              << "2026-05-01 12:30:00"
                              << "" << 0 << "30분";
    QTest::newRow("departed, other mode") << t1300 << "3003"
                                          << ""
                                          << "2026-05-01 12:30:00"
                                          << "" << 1 << "";
    // A completed order stands still: 12:00 to its end at 12:40 is 40 minutes, although the clock
    // already says 13:00.
    QTest::newRow("completed") << t1300 << "4001" << noon << ""
                               << "2026-05-01 12:40:00" << 0 << "40분";
    QTest::newRow("completed, other mode") << t1300 << "4001" << noon << ""
                                           << "2026-05-01 12:40:00" << 1 << "";
    QTest::newRow("cancelled shows nothing") << t1300 << "5001" << noon << "30"
                                             << "" << 0 << "";
    // A mode outside 0 to 3 gives an empty text even when status, base and number are usable.
    QTest::newRow("unknown mode") << t1300 << "2001" << noon << "30"
                                  << "" << 4 << "";
}

void TestDateTime::statusMinutes()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, status);
    QFETCH(QString, base);
    QFETCH(QString, number);
    QFETCH(QString, end);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    // Moved before the call because the remaining minutes depend on the current time; init() puts
    // the clock back for the next row.
    m_clock.set(now);
    QCOMPARE(func_StatusMinText(status, base, number, end, mode), expected);
}

void TestDateTime::stageTimes_data()
{
    // One digit for each of the four stages in turn: 1 shows the clock time, 2 the duration since
    // the stage before, 3 both.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("times");  // order, ready, cth, pickup, end
    QTest::addColumn<QStringList>("stages"); // tmReq, tmCTH, tmStart, tmEnd
    QTest::addColumn<QString>("addTime");
    QTest::addColumn<int>("addTimeAll");
    // Now is 2026-05-01 13:00:00.
    const QStringList done{"2026-05-01 12:00:00", "2026-05-01 12:05:00", "2026-05-01 12:10:30", "2026-05-01 12:20:00",
                           "2026-05-01 12:50:15"};
    // The first total runs from ready to end, 12:05:00 to 12:50:15, and gives 45. The second
    // starts at the order time 12:00:00 and gives 50. Seconds are dropped in both.
    QTest::newRow("clock times") << "1111" << done << QStringList{"12:05", "12:10", "12:20", "12:50"} << "45" << 50;
    // Each stage is measured from the one before: ready 5:00 after the order, assignment 5:30
    // later, pick-up 9:30 later, completion 30:15 later.
    QTest::newRow("durations") << "2222" << done << QStringList{"5분00초", "5분30초", "9분30초", "30분15초"} << "45"
                               << 50;
    QTest::newRow("both") << "3333" << done
                          << QStringList{"12:05(5분00초)", "12:10(5분30초)", "12:20(9분30초)", "12:50(30분15초)"}
                          << "45" << 50;
    // An empty setting works as if all four digits were 3.
    QTest::newRow("empty view shows both")
        << "" << done << QStringList{"12:05(5분00초)", "12:10(5분30초)", "12:20(9분30초)", "12:50(30분15초)"} << "45"
        << 50;
    // Without an end time the total runs to the current time, so 12:00 to 13:00 gives 60. The
    // other total has no ready time to start from and stays empty.
    QTest::newRow("only the order time") << "1203" << QStringList{"2026-05-01 12:00:00", "", "", "", ""}
                                         << QStringList{"", "", "", ""} << "" << 60;
    // With no assignment time, pick-up at 12:20 is measured from ready at 12:05, which gives 15
    // minutes. The open order counts to 13:00: 55 minutes from ready and 60 from the order.
    QTest::newRow("departure without assignment counts from the request")
        << "2222" << QStringList{"2026-05-01 12:00:00", "2026-05-01 12:05:00", "", "2026-05-01 12:20:00", ""}
        << QStringList{"5분00초", "", "15분00초", ""} << "55" << 60;
    // Assignment and pick-up are both empty, so completion at 12:35 reaches back to ready at
    // 12:05. The totals end at 12:35 too, giving 30 and 35.
    QTest::newRow("completion from the latest stage reached")
        << "2222" << QStringList{"2026-05-01 12:00:00", "2026-05-01 12:05:00", "", "", "2026-05-01 12:35:00"}
        << QStringList{"5분00초", "", "", "30분00초"} << "30" << 35;
    // Whole days are dropped in the durations and totals: 25 hours up to ready become 60 minutes,
    // and 26 hours up to now become 120.
    QTest::newRow("more than a day wraps")
        << "2222" << QStringList{"2026-04-30 11:00:00", "2026-05-01 12:00:00", "", "", ""}
        << QStringList{"60분00초", "", "", ""} << "60" << 120;
    // -1 stands for no total, because 0 would be a real count of minutes.
    QTest::newRow("nothing at all") << "1111" << QStringList{"", "", "", "", ""} << QStringList{"", "", "", ""} << ""
                                    << -1;
}

void TestDateTime::stageTimes()
{
    QFETCH(QString, view);
    QFETCH(QStringList, times);
    QFETCH(QStringList, stages);
    QFETCH(QString, addTime);
    QFETCH(int, addTimeAll);
    // The view is read from the global user settings, not passed in, so it has to be set before
    // the call.
    USER_SET.ORDER_TIME_VIEW = view;
    int all = 0;
    // The outputs start with leftover text, so the empty stages in the rows prove that the routine
    // clears them.
    QString add = QStringLiteral("stale"), req = add, cth = add, start = add, end = add;
    // The assignment time is the last argument, after the end time, while the times list holds it
    // in third place. That is why index 2 comes at the end.
    DateTimeToAddStr4(all, add, req, cth, start, end, QStringLiteral("3003"), times[0], times[1], times[3], times[4],
                      times[2]);
    QCOMPARE((QStringList{req, cth, start, end}), stages);
    QCOMPARE(add, addTime);
    QCOMPARE(all, addTimeAll);
    QVERIFY(loggedTexts().isEmpty());
}

void TestDateTime::stageTimesLogUnreadableTime()
{
    USER_SET.ORDER_TIME_VIEW = QStringLiteral("1111");
    int all = 0;
    QString add, req, cth, start, end;
    DateTimeToAddStr4(all, add, req, cth, start, end, QStringLiteral("4001"), QStringLiteral("2026-05-01 12:00:00"),
                      QStringLiteral("2026-05-01 12:05:00"), QStringLiteral("2026-05-01 12:20:00"),
                      QStringLiteral("broken"), QStringLiteral("2026-05-01 12:10:30"));
    // The stages before the unreadable completion time are kept; the rest stay empty.
    QCOMPARE((QStringList{req, cth, start, end}), (QStringList{"12:05", "12:10", "12:20", ""}));
    // Both totals need the end time. With that unreadable they report nothing, even though three
    // stages were filled, and do not fall back to the current time as they do for an empty one.
    QCOMPARE(add, QString());
    QCOMPARE(all, -1);
    const QStringList logged = loggedTexts();
    // One failure writes two lines: the first traces what had been worked out so far, the second
    // lists outputs and inputs.
    QCOMPARE(logged.size(), 2);
    // The trace holds durations as well as clock times although the view asks for clock times
    // alone, so durations are worked out whatever is displayed. 12:05:00 to 12:10:30 appears as
    // 00:05:30.
    QCOMPARE(logged.at(0),
             QStringLiteral("DateTimeToAddStr4_e : Log : 7 6 5 4 3 2 1, tmReq : 00:05:00, tmReq : "
                            "12:05, tmCTH : 00:05:30, tmCTH : 12:10, tmStart : 00:09:30, tmStart : 12:20"));
    // The whole line is compared, so names, order and separators are fixed. Empty outputs leave
    // nothing between colon and comma, and the unreadable text appears just as it was passed in.
    QCOMPARE(logged.at(1),
             QStringLiteral("DateTimeToAddStr4_e : AAddTimeAll : -1, AAddTime : , tmReq : 12:05, tmCTH : 12:10, "
                            "tmStart : 12:20, tmEnd : , sStatus : 4001, sOrdDate : 2026-05-01 12:00:00, sReadyDate : "
                            "2026-05-01 12:05:00, sPickupDate : 2026-05-01 12:20:00, sEndDate : broken, sCthDate : "
                            "2026-05-01 12:10:30"));
}

// Creates a core application without a window system, which is enough for file and date work.
QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_datetime.moc"

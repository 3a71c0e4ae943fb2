// The monthly attendance sheet: months and weekdays, minute texts, the load with its unknown keys and
// bad day indexes, decimal pay totals, the filtered caption total, weekend colours and the write-back.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/attendance.h"
#include "people/attendancemodel.h"
#include "people/peoplecommon.h"
#include "peoplefakes.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QtTest>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

namespace {

// Builds one person row of the sheet as plain texts in column order. The values are positional, so
// adding or moving one shifts all that follow. Only code, name, status and kind vary. The phone
// text pads the last four characters of the code with 5s to eight places, so W1 gives 010555555W1
// and stays distinct per person. The name goes in twice, and its second copy follows the bank code
// 088 and the account number.
QStringList person(const QString &code, const QString &name, const QString &status = QStringLiteral("1"),
                   const QString &kind = QStringLiteral("W"))
{
    return {kind,
            QStringLiteral("B1"),
            QStringLiteral("S1"),
            code,
            name,
            status,
            QStringLiteral("4"),
            QStringLiteral("2"),
            QStringLiteral("1"),
            QStringLiteral("10000"),
            QStringLiteral("088"),
            QStringLiteral("10020030004"),
            name,
            QStringLiteral("010") + code.right(4).rightJustified(8, QLatin1Char('5')),
            QStringLiteral("E") + code};
}

// Builds one day row, positional like person(). The two clock times are fixed on 3 February 2025
// whatever date is passed, so a test that checks them against the minutes has to pass 545, the
// length of 09:05 to 18:10.
QStringList day(const QString &code, const QString &date, const QString &min, const QString &fixMin, const QString &pay,
                const QString &kind = QStringLiteral("W"))
{
    return {kind,
            code,
            date,
            QString(),
            QStringLiteral("2025-02-03 09:05:00"),
            QStringLiteral("2025-02-03 18:10:00"),
            min,
            fixMin,
            pay,
            QStringLiteral("메모")};
}

// Wraps both row lists into one accepted page: code 1 and no message, persons first, days second.
// The refused page in refusedPageIsTold() is built with code 0 and a message instead.
QByteArray sheet(const QList<QStringList> &persons, const QList<QStringList> &days)
{
    return kv::test::page(QStringLiteral("1"), QString(), kv::test::objectRows(persons), kv::test::objectRows(days));
}

} // namespace

// Each test builds its own services and model, so the state they share is global: the message set
// and the code list that bankNames() fills.
class TestAttendance : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row. The message set is global, so
    // fixing it here keeps expected texts such as LAN_FAIL independent of the order of the tests.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void months_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("firstWeekday");
        QTest::newRow("February 2025") << 2025 << 2 << 28 << QStringLiteral("토");
        QTest::newRow("February 2024 (leap)") << 2024 << 2 << 29 << QStringLiteral("목");
        QTest::newRow("April 2025") << 2025 << 4 << 30 << QStringLiteral("화");
        QTest::newRow("March 2025") << 2025 << 3 << 31 << QStringLiteral("토");
        // A month out of range has to give 0 days and an empty weekday letter, not roll over into
        // January of the next year.
        QTest::newRow("no month 13") << 2025 << 13 << 0 << QString();
    }

    void months()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QTEST(daysInMonth(year, month), "days");
        // The weekday number goes straight into weekdayLetter(), so for month 13 the invalid
        // result must pass through both calls and come out as an empty text.
        QTEST(weekdayLetter(weekdayOf(year, month, 1)), "firstWeekday");
    }

    void minuteTexts_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("00:00");
        QTest::newRow("59") << QStringLiteral("59") << QStringLiteral("00:59");
        QTest::newRow("60") << QStringLiteral("60") << QStringLiteral("01:00");
        // 605 is 10 × 60 + 5, so both parts are filled to two digits.
        QTest::newRow("605") << QStringLiteral("605") << QStringLiteral("10:05");
        // 6000 / 60 is 100 hours. Two digits are the least width for the hours, not the most,
        // because a month's total easily passes 99 hours.
        QTest::newRow("6000 is not cut") << QStringLiteral("6000") << QStringLiteral("100:00");
        QTest::newRow("not a number") << QStringLiteral("x") << QString();
        QTest::newRow("empty") << QString() << QString();
        // A negative count is treated like an unreadable one and shows nothing, while 0 is a real
        // value and shows 00:00.
        QTest::newRow("negative") << QStringLiteral("-5") << QString();
    }

    void minuteTexts()
    {
        QFETCH(QString, minutes);
        QTEST(minuteText(minutes), "text");
    }

    // Takes one page through loadAttendance() and then through dayCells() and totalsOf(), so it
    // covers both what the loader keeps and how the kept texts are shown and summed.
    void loadKeepsRidersAndTheirDays()
    {
        RecordingPeopleServices s;
        // The page mixes rows to keep with rows to drop. E1 and its day are of kind E, and the day
        // of W9 has no person row. Neither may become a rider or stop the load.
        s.pageReplies[kAttendProc] = {
            sheet({person(QStringLiteral("W1"), QStringLiteral("김하나")),
                   person(QStringLiteral("E1"), QStringLiteral("종업원"), QStringLiteral("1"), QStringLiteral("E")),
                   person(QStringLiteral("W2"), QStringLiteral("이둘"))},
                  {day(QStringLiteral("W1"), QStringLiteral("20250203"), QStringLiteral("545"), QStringLiteral("480"),
                       QStringLiteral("12000.7")),
                   day(QStringLiteral("W1"), QStringLiteral("20250204"), QStringLiteral("x"), QStringLiteral("60"),
                       QStringLiteral("1000.6")),
                   day(QStringLiteral("W9"), QStringLiteral("20250205"), QStringLiteral("60"), QStringLiteral("60"),
                       QStringLiteral("500")),
                   day(QStringLiteral("E1"), QStringLiteral("20250205"), QStringLiteral("60"), QStringLiteral("60"),
                       QStringLiteral("500"), QStringLiteral("E")),
                   day(QStringLiteral("W2"), QStringLiteral("20250228"), QStringLiteral("30"), QString(), QString())})};
        const auto load = loadAttendance(s, QStringLiteral("S1"), 2025, 2);
        QVERIFY(load);
        // The month goes out as six digits, so February is 02, and the last value is followed by a
        // separator too.
        QCOMPARE(s.requests.at(0).params, QStringLiteral("S1\u2502M\u2502202502\u2502"));
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM1"));
        // W1 and W2 remain in the order they came. E1 stood between them, so W2 is now at place 1,
        // which the checks at the end rely on.
        QCOMPARE(load->persons.size(), 2);
        const AttPerson &p = load->persons.at(0);
        // A bank code that is not in the list shows as the code.
        QVERIFY2(p.accountText.startsWith(QStringLiteral("김하나\r\n088\r\n")), qPrintable(p.accountText));

        // days counts from 0, so 3 February is days[2]. The cells are the clock times, 545 minutes
        // as 09:05, 480 confirmed minutes as 08:00 and the pay 12000.7 rounded to 12,001.
        QCOMPARE(dayCells(p.days[2]), (QStringList{QStringLiteral("09:05~18:10"), QStringLiteral("09:05"),
                                                   QStringLiteral("08:00"), QStringLiteral("12,001")}));
        // A day no row came for shows nothing, not "~".
        QCOMPARE(dayCells(p.days[0]), QStringList(4, QString()));
        // A minute text that is not a number shows empty, and counts 0.
        QCOMPARE(dayCells(p.days[3]).at(1), QString());
        // The minutes are 545 + 0, as the x of 4 February counts nothing, and the confirmed
        // minutes are 480 + 60 = 540. The pay is summed before it is rounded: 12000.7 + 1000.6 =
        // 13001.3 shows as 13,001, while adding the two rounded cells would give 13,002.
        const AttTotals t = totalsOf(p);
        QCOMPARE(t.minutes, qint64(545));
        QCOMPARE(t.fixMinutes, qint64(540));
        QCOMPARE(t.pay, 12000.7 + 1000.6);
        QCOMPARE(totalCells(t),
                 (QStringList{QStringLiteral("09:05"), QStringLiteral("09:00"), QStringLiteral("13,001")}));
        // Pay that came empty stays empty in the cell and does not turn into 0.
        QCOMPARE(dayCells(load->persons.at(1).days[27]).at(3), QString());
        // A total of zero shows as an empty text. This differs from minuteText(), which turns "0"
        // into 00:00, so the total cells need their own rule for it.
        QCOMPARE(totalCells(totalsOf(load->persons.at(1))),
                 (QStringList{QStringLiteral("00:30"), QString(), QString()}));
    }

    // The code list is global, so it is reset at both ends. An entry left behind could give 088 a
    // name in the load test, which expects the bare code. A code that is not found comes back
    // unchanged.
    void bankNames()
    {
        kv::resetGlobals();
        TCOM_CODE_LIST bank;
        bank.SY_CODE = QStringLiteral("BT");
        bank.DT_CODE = QStringLiteral("088");
        bank.DT_NAME = QStringLiteral("데모은행");
        COM_CODE_LIST = {bank};
        QCOMPARE(bankName(QStringLiteral("088")), QStringLiteral("데모은행"));
        QCOMPARE(bankName(QStringLiteral("099")), QStringLiteral("099"));
        kv::resetGlobals();
    }

    // Each date breaks a different rule. Day 00 would become index -1, day 32 is past the end of
    // any month, ab is no number, and 2025021 has seven characters. 30 February would fit a 31-day
    // table, so only a check against the month's real length catches it.
    void badDayIndexesAreSkipped_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("day 00") << QStringLiteral("20250200");
        QTest::newRow("day 32") << QStringLiteral("20250232");
        QTest::newRow("letters") << QStringLiteral("202502ab");
        QTest::newRow("too short") << QStringLiteral("2025021");
        QTest::newRow("30 February") << QStringLiteral("20250230");
    }

    void badDayIndexesAreSkipped()
    {
        QFETCH(QString, date);
        RecordingPeopleServices s;
        s.pageReplies[kAttendProc] = {sheet(
            {person(QStringLiteral("W1"), QStringLiteral("a"))},
            {day(QStringLiteral("W1"), date, QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("999"))})};
        const auto load = loadAttendance(s, QStringLiteral("S1"), 2025, 2);
        QVERIFY(load);
        // All the days are checked, not just one, because a badly parsed date could put the 999 in
        // any slot.
        for (const AttDay &d : load->persons.at(0).days)
            QVERIFY(d.fixPay.isEmpty());
        // A bad row costs only itself: the load still succeeds, the person stays, and one log line
        // names the date so that the row can be found.
        QCOMPARE(s.logs.size(), 1);
        QVERIFY(s.logs.at(0).contains(date));

        // The write-back refuses the same dates.
        AttendanceModel model;
        model.setMonth(2025, 2);
        model.setPersons(load->persons);
        // Place, kind and code all match the loaded person, so only the date can cause the
        // refusal.
        QVERIFY(!model.modifyDay(0, QStringLiteral("W"), QStringLiteral("W1"), date, QStringLiteral("60"),
                                 QStringLiteral("1"), QString()));
        // The refused call carried a pay of 1, so a total still at 0 shows that nothing was
        // written before the refusal.
        QCOMPARE(totalsOf(model.persons().at(0)).pay, 0.0);
    }

    // The first page is accepted and the second refused. The load must still return a value: the
    // persons read so far are kept, and cutShort tells the caller that the sheet is incomplete.
    // The user sees one box, with the general failure text first and the server's message on the
    // next line.
    void refusedPageIsTold()
    {
        RecordingPeopleServices s;
        s.pageReplies[kAttendProc] = {sheet({person(QStringLiteral("W1"), QStringLiteral("a"))}, {}),
                                      kv::test::page(QStringLiteral("0"), QStringLiteral("시간초과"))};
        const auto load = loadAttendance(s, QStringLiteral("S1"), 2025, 2);
        QVERIFY(load);
        QVERIFY(load->cutShort);
        QCOMPARE(load->persons.size(), 1);
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + QStringLiteral("\r\n시간초과")});
    }

    // Follows the sum caption through a filter change. The caption belongs to the source model,
    // yet it counts only riders that pass the filter.
    void modelCaptionCountsFilteredRiders()
    {
        AttendanceModel model;
        // The testers are attached before any data is set, because they check the signals of each
        // later change. Here that covers setMonth(), setPersons() and the filter, on the model and
        // on the proxy.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        AttendanceFilterModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setMonth(2025, 2);
        AttPerson a, b;
        a.sGB = b.sGB = QStringLiteral("W");
        a.name = QStringLiteral("김하나");
        a.status = QStringLiteral("1");
        a.days[0].fixPay = QStringLiteral("1000.5");
        a.days[1].fixPay = QStringLiteral("1000.5");
        b.name = QStringLiteral("이둘");
        b.status = QStringLiteral("2");
        b.days[0].fixPay = QStringLiteral("5000");
        model.setPersons({a, b});
        // Each rider takes four rows, so two riders give eight.
        QCOMPARE(model.rowCount(), 8);
        // 1000.5 + 1000.5 + 5000 is 7001. Rounding each day up first would give 7,002.
        QCOMPARE(model.headerData(AttendanceModel::sumColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("합계\r\n(7,001)"));
        AttendFilter f;
        f.status = QStringLiteral("1");
        // The filter lives in the model, and refilter() makes the proxy evaluate its rows again.
        // Afterwards the proxy shows the four rows of the rider with status 1, and the caption
        // falls to 2,001.
        model.setFilter(f);
        proxy.refilter();
        QCOMPARE(proxy.rowCount(), 4);
        QCOMPARE(model.headerData(AttendanceModel::sumColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("합계\r\n(2,001)"));
        // Every record keeps its own totals, filtered out or not.
        QCOMPARE(model.cell(7, AttendanceModel::sumColumn()).toString(), QStringLiteral("5,000"));
        // A row number is the rider's place × 4 plus the line within the rider. Row 3 is thus the
        // pay line of the first rider and row 7, checked above, that of the second.
        QCOMPARE(model.cell(3, AttendanceModel::sumColumn()).toString(), QStringLiteral("2,001"));
        QCOMPARE(model.cell(0, 2).toString(), QStringLiteral("출퇴근시간"));
        QCOMPARE(model.cell(3, 2).toString(), QStringLiteral("확정급여"));
    }

    void weekendCellsOfAFixedMonth()
    {
        AttendanceModel model;
        model.setMonth(2025, 3); // 1 March 2025 is a Saturday, 2 March a Sunday, 31 March a Monday
        AttPerson a;
        a.sGB = QStringLiteral("W");
        model.setPersons({a});
        const QColor red(255, 0, 0);
        // The colour depends on the column's date and not on the line, so all four lines of the
        // rider must agree. Day 29 is four weeks after Saturday the 1st and is red as well, while
        // column 1 is no day column and stays black.
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(model.index(k, AttendanceModel::dayColumn(1)).data(Qt::ForegroundRole).value<QColor>(), red);
            QCOMPARE(model.index(k, AttendanceModel::dayColumn(2)).data(Qt::ForegroundRole).value<QColor>(), red);
            QCOMPARE(model.index(k, AttendanceModel::dayColumn(3)).data(Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::black));
            QCOMPARE(model.index(k, AttendanceModel::dayColumn(29)).data(Qt::ForegroundRole).value<QColor>(), red);
            QCOMPARE(model.index(k, AttendanceModel::dayColumn(31)).data(Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::black));
            QCOMPARE(model.index(k, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        }
        // The day header has two digits, a line break and the weekday letter, and it takes the
        // same red as the cells below it.
        QCOMPARE(model.headerData(AttendanceModel::dayColumn(2), Qt::Horizontal).toString(), QStringLiteral("02\n일"));
        QCOMPARE(model.headerData(AttendanceModel::dayColumn(2), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
                 red);
        // No persons are set again, so the rows must survive a change of month. Day 31 was a black
        // Monday in March and must now be red, which fails if the colours of the old month are
        // kept.
        model.setMonth(2025, 5); // 31 May 2025 is a Saturday
        QCOMPARE(model.index(0, AttendanceModel::dayColumn(31)).data(Qt::ForegroundRole).value<QColor>(), red);
        QCOMPARE(model.lastDay(), 31);
    }

    void writeBack()
    {
        AttendanceModel model;
        model.setMonth(2025, 2);
        AttPerson a;
        a.sGB = QStringLiteral("W");
        a.sCode = QStringLiteral("W1");
        // An earlier pay of 100 on 10 February shows that a write replaces the value. If it were
        // added, the total would be 12,101.
        a.days[9].fixPay = QStringLiteral("100");
        model.setPersons({a});
        QVERIFY(model.modifyDay(0, QStringLiteral("W"), QStringLiteral("W1"), QStringLiteral("20250210"),
                                QStringLiteral("150"), QStringLiteral("12000.7"), QStringLiteral("메모")));
        QCOMPARE(model.cell(2, AttendanceModel::dayColumn(10)).toString(), QStringLiteral("02:30"));
        QCOMPARE(model.cell(3, AttendanceModel::dayColumn(10)).toString(), QStringLiteral("12,001"));
        QCOMPARE(model.cell(3, AttendanceModel::sumColumn()).toString(), QStringLiteral("12,001"));
        QCOMPARE(model.persons().at(0).days[9].msg, QStringLiteral("메모"));
        // The stored pay keeps its decimals. Only the cells round, so later totals do not gather
        // rounding errors.
        QCOMPARE(totalsOf(model.persons().at(0)).pay, 12000.7);
        // Place 1 is past the only rider and -1 is before the first. With a code that is not on
        // the sheet either, both calls must return false and must not use the place as an index.
        QVERIFY(!model.modifyDay(1, QStringLiteral("W"), QStringLiteral("W9"), QStringLiteral("20250210"),
                                 QStringLiteral("1"), QStringLiteral("1"), QString()));
        QVERIFY(!model.modifyDay(-1, QStringLiteral("W"), QStringLiteral("W9"), QStringLiteral("20250210"),
                                 QStringLiteral("1"), QStringLiteral("1"), QString()));
    }

    // The day editor stays open while the sheet is read again (another month, another branch, the same
    // month with riders added or gone): its saved day goes to the person and month it was opened on, never
    // to whoever stands at the old place now.
    void writeBackFindsTheDaysPerson_data()
    {
        QTest::addColumn<int>("openedAt");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("writtenTo"); // -1: written nowhere
        QTest::newRow("still in place") << 1 << "W"
                                        << "W2"
                                        << "20250210" << 1;
        // The sheet holds W1, W2, W3. The editor was opened at place 0, where W1 now stands, but
        // the day belongs to W2 and must land at place 1. The place is only a hint; kind and code
        // decide.
        QTest::newRow("moved down after a reread") << 0 << "W"
                                                   << "W2"
                                                   << "20250210" << 1;
        QTest::newRow("moved up after a reread") << 2 << "W"
                                                 << "W1"
                                                 << "20250210" << 0;
        QTest::newRow("no longer on the sheet") << 1 << "W"
                                                << "W7"
                                                << "20250210" << -1;
        // W1 does stand at place 0, but as kind W. The code alone is not enough to identify a
        // person.
        QTest::newRow("another kind of the same code") << 0 << "E"
                                                       << "W1"
                                                       << "20250210" << -1;
        // W2 is still at place 1 and day 10 exists in both months, so only the comparison of the
        // month keeps a March day out of the February sheet.
        QTest::newRow("the sheet shows another month") << 1 << "W"
                                                       << "W2"
                                                       << "20250310" << -1;
        // The month number matches here, so the year has to be compared too.
        QTest::newRow("another year") << 1 << "W"
                                      << "W2"
                                      << "20240210" << -1;
    }

    void writeBackFindsTheDaysPerson()
    {
        QFETCH(int, openedAt);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, date);
        QFETCH(int, writtenTo);
        AttendanceModel model;
        model.setMonth(2025, 2);
        QList<AttPerson> persons;
        for (const char *c : {"W1", "W2", "W3"}) {
            AttPerson p;
            p.sGB = QStringLiteral("W");
            p.sCode = QString::fromLatin1(c);
            persons << p;
        }
        model.setPersons(persons);
        // The return value must agree with what happened: true exactly when some rider was
        // written.
        QCOMPARE(model.modifyDay(openedAt, kind, code, date, QStringLiteral("150"), QStringLiteral("5000"),
                                 QStringLiteral("메모")),
                 writtenTo >= 0);
        // Every rider is checked, not just the target, so a write to the wrong person fails as
        // well. The cell row is the place × kRowsPerPerson + 2, for example row 6 for W2, and 10
        // February is days[9].
        for (int p = 0; p < persons.size(); ++p) {
            const bool written = p == writtenTo;
            QCOMPARE(model.persons().at(p).days[9].fixMin, written ? QStringLiteral("150") : QString());
            QCOMPARE(model.cell(p * AttendanceModel::kRowsPerPerson + 2, AttendanceModel::dayColumn(10)).toString(),
                     written ? QStringLiteral("02:30") : QString());
        }
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included below;
// without it the test does not link.
QTEST_MAIN(TestAttendance)
#include "tst_attendance.moc"

// The attendance day editor: the pay-term radios, the factor list and its preset, the calculator, the
// values a save sends and the save's replies.

#include "foundation/system/messages.h"
#include "people/attendday.h"
#include "peoplefakes.h"

#include <QtTest>

#include <limits>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

// The tests follow a day from the codes that preset the radios, through the calculator and the
// text conversions, to the request that saveDay() sends.
class TestAttendDay : public QObject
{
    Q_OBJECT

private slots:
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    // Codes count from 1 and radios from 0, so code 3 picks radio 2 in both groups; -1 checks
    // none. The groups differ at the end: the last radio is code 4 for the basis but code 9 for
    // the term. An unreadable code falls to the last radio of each group, while 0 picks none.
    void radios_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("basis");
        QTest::addColumn<int>("term");
        QTest::newRow("1") << QStringLiteral("1") << 0 << 0;
        QTest::newRow("3") << QStringLiteral("3") << 2 << 2;
        QTest::newRow("4") << QStringLiteral("4") << 3 << -1;
        QTest::newRow("9") << QStringLiteral("9") << -1 << 3;
        QTest::newRow("not a number") << QStringLiteral("x") << 3 << 3;
        QTest::newRow("0") << QStringLiteral("0") << -1 << -1;
    }

    void radios()
    {
        QFETCH(QString, code);
        QTEST(basisRadio(code), "basis");
        QTEST(termRadio(code), "term");
    }

    // The basis decides the operator, the number of factors and the preset. An hourly amount is
    // multiplied, 10000 × 8 = 80000, and the others are divided, such as 700000 / 7 = 100000.
    void factorsAndCalculator_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("pay");
        QTest::newRow("hourly ×8") << int(BasisHourly) << QStringLiteral("*") << 25 << QStringLiteral("08") << 10000.0
                                   << 80000.0;
        QTest::newRow("daily ÷1") << int(BasisDaily) << QStringLiteral("/") << 24 << QStringLiteral("01") << 90000.0
                                  << 90000.0;
        QTest::newRow("weekly ÷7") << int(BasisWeekly) << QStringLiteral("/") << 7 << QStringLiteral("07") << 700000.0
                                   << 100000.0;
        QTest::newRow("monthly ÷31") << int(BasisMonthly) << QStringLiteral("/") << 31 << QStringLiteral("31")
                                     << 3100000.0 << 100000.0;
        QTest::newRow("none ÷1") << int(BasisNone) << QStringLiteral("/") << 0 << QString() << 5000.0 << 5000.0;
    }

    void factorsAndCalculator()
    {
        QFETCH(int, basis);
        QFETCH(QString, preset);
        const FactorList list = factorList(basis);
        // The operator is a single character and is turned into a QString to match the type of the
        // data column.
        QTEST(QString(list.op), "op");
        QTEST(int(list.factors.size()), "count");
        QCOMPARE(presetFactor(basis, 0), preset);
        QFETCH(double, amount);
        // With no factor picked (none checked) the text is empty and counts as 1 for a division.
        QTEST(calculatePay(list.op, preset, amount), "pay");
    }

    // An unreadable factor counts as 0 in a multiplication but as 1 in a division, so the amount
    // passes through. Dividing by 00 gives 0 rather than infinity, and an amount that is not a
    // number also gives 0, so neither can reach the saved text.
    void calculatorEdges()
    {
        QCOMPARE(presetFactor(BasisHourly, 100), QStringLiteral("00"));
        QCOMPARE(calculatePay(QLatin1Char('*'), QStringLiteral("x"), 1000), 0.0);
        QCOMPARE(calculatePay(QLatin1Char('/'), QStringLiteral("x"), 1000), 1000.0);
        QCOMPARE(calculatePay(QLatin1Char('/'), QStringLiteral("00"), 1000), 0.0);
        QCOMPARE(calculatePay(QLatin1Char('*'), QStringLiteral("08"), std::numeric_limits<double>::quiet_NaN()), 0.0);
    }

    void savedValues_data()
    {
        QTest::addColumn<double>("pay");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 80000.0 << QStringLiteral("80000");
        QTest::newRow("decimals") << 12000.7 << QStringLiteral("12000.7");
        // 100000 / 31 is 3225.80645…, which is rounded to four places. Shorter values get no
        // trailing zeros, and large ones no exponent.
        QTest::newRow("four places") << 100000.0 / 31 << QStringLiteral("3225.8065");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    }

    void savedValues()
    {
        QFETCH(double, pay);
        QTEST(savedPayText(pay), "text");
    }

    // Hours × 60 plus minutes: 02 and 30 give 150. An unreadable hour counts as 0 and leaves the
    // minutes in place.
    void minutes()
    {
        QCOMPARE(confirmedMinutes(QStringLiteral("02"), QStringLiteral("30")), QStringLiteral("150"));
        QCOMPARE(confirmedMinutes(QStringLiteral("x"), QStringLiteral("05")), QStringLiteral("5"));
    }

    // Two markers stand in the box column: %1 is filled with LAN_FAIL and UNKNOWN is swapped for
    // unknownOutcomeText() in the test.
    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("box");
        QTest::newRow("saved") << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})") << true << kDaySaved;
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"-1","OUT_MSG":"마감"})") << false
                                 << QStringLiteral("%1\r\n마감");
        // The day may be saved: unknown, never a failure.
        QTest::newRow("no reply") << QString() << false << QStringLiteral("UNKNOWN");
        // This reply is valid JSON but has no OUT_CODE, so it proves neither success nor refusal
        // and counts as unknown.
        QTest::newRow("unreadable") << QStringLiteral("{\"OUT_MSG\":\"x\"}") << false << QStringLiteral("UNKNOWN");
    }

    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, saved);
        QFETCH(QString, box);
        RecordingPeopleServices s;
        if (!reply.isEmpty())
            s.callReplies[kDaySaveProc].enqueue(reply);
        // The fields are positional. Minutes and pay go through the same conversions as above, so
        // the request checked below must hold 150 and 12000.7.
        DaySave day{QStringLiteral("W"),        QStringLiteral("W1"),
                    QStringLiteral("20250210"), confirmedMinutes(QStringLiteral("02"), QStringLiteral("30")),
                    savedPayText(12000.7),      QStringLiteral("메모")};
        const kv::Outcome o = saveDay(s, QStringLiteral("me"), day);
        // There are three outcomes. A refusal is neither done nor unknown, so both flags are
        // checked.
        QCOMPARE(o.done(), saved);
        QCOMPARE(o.unknown(), box == QLatin1String("UNKNOWN"));
        // One request even when no reply came: a save whose outcome is unknown must not be sent
        // again by itself.
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM1"));
        QCOMPARE(s.requests.at(0).params, QStringLiteral("me│W│W1│20250210│150│12000.7│메모│")
                                              .replace(QStringLiteral("│"), QStringLiteral("\u2502")));
        QCOMPARE(s.boxes.size(), 1);
        if (box == QLatin1String("UNKNOWN"))
            QCOMPARE(s.boxes.at(0), kv::unknownOutcomeText());
        else
            QCOMPARE(s.boxes.at(0), box.contains(QStringLiteral("%1")) ? box.arg(LAN_FAIL) : box);
        // A log line is left for a refusal and for an unknown outcome, and none for a saved day.
        QCOMPARE(s.logs.isEmpty(), saved);
    }

    // The values are joined with this separator, so a memo that contains it would arrive as two
    // fields. The save is refused before a request goes out, and the user is told in one box.
    void memoWithTheSeparatorIsRefused()
    {
        RecordingPeopleServices s;
        DaySave day{QStringLiteral("W"), QStringLiteral("W1"), QStringLiteral("20250210"),
                    QStringLiteral("0"), QStringLiteral("0"),  QStringLiteral("a\u2502b")};
        QVERIFY(!saveDay(s, QStringLiteral("me"), day).done());
        QVERIFY(s.requests.isEmpty());
        QCOMPARE(s.boxes.size(), 1);
    }
};

QTEST_MAIN(TestAttendDay)
#include "tst_attendday.moc"

// The riders' performance of a period: the figure texts, the load and its grid with the tab's filter.

#include "foundation/system/messages.h"
#include "people/performance.h"
#include "peoplefakes.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::people;
using kv::test::RecordingPeopleServices;

// Covers the performance figures without a server: RecordingPeopleServices answers from queued
// pages and keeps the requests and message boxes for the checks.
class TestPerformance : public QObject
{
    Q_OBJECT

private slots:
    // The message texts are globals filled from the chosen set, and noReply compares a box with
    // one of them.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void figureTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("distance");
        // The distance is the value divided by 1000 with one decimal: 1250 gives 1.25 and is shown
        // as 1.3Km.
        QTest::newRow("whole") << QStringLiteral("1250") << QStringLiteral("1250") << QStringLiteral("1,250")
                               << QStringLiteral("1.3Km");
        // A count has to be a whole number and falls back to 0, while the amount rounds 125050.5
        // up to 125,051.
        QTest::newRow("fraction") << QStringLiteral("125050.5") << QStringLiteral("0") << QStringLiteral("125,051")
                                  << QStringLiteral("125.1Km");
        // A distance of zero or less, or one that is no number, is left blank, whereas count and
        // amount still show 0.
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString();
        QTest::newRow("negative") << QStringLiteral("-40") << QStringLiteral("-40") << QStringLiteral("-40")
                                  << QString();
        QTest::newRow("not a number") << QStringLiteral("x") << QStringLiteral("0") << QStringLiteral("0") << QString();
        // Kilometres beyond 64 bits keep their digits; a whole-number conversion wraps them.
        QTest::newRow("beyond 64 bits") << QStringLiteral("1e22") << QStringLiteral("0")
                                        << QStringLiteral("10,000,000,000,000,000,000,000")
                                        << QStringLiteral("10,000,000,000,000,000,000.0Km");
    }

    void figureTexts()
    {
        QFETCH(QString, value);
        QTEST(countText(value), "count");
        QTEST(amountText(value), "amount");
        QTEST(distanceText(value), "distance");
    }

    void loadFillsAndFilters()
    {
        RecordingPeopleServices s;
        QStringList row = {QStringLiteral("W1"), QStringLiteral("김하나"), QStringLiteral("E1"),
                           QStringLiteral("01012345678"), QStringLiteral("1")};
        // Fields 5 to 19 get 5000 to 19000, so each figure tells which field it came from. With
        // the average added after the loop that makes the 16 figures checked below.
        for (int c = 5; c <= 19; ++c)
            row << QString::number(c * 1000);
        row << QStringLiteral("4.25");
        QStringList other = row;
        other[0] = QStringLiteral("W2");
        other[1] = QStringLiteral("이둘");
        // Field 4 is the status; 3 is shown as "퇴직" in the grid and picks this row in the filter.
        other[4] = QStringLiteral("3");
        s.pageReplies[kPerformanceProc] = {
            kv::test::page(QStringLiteral("1"), QString(), kv::test::objectRows({row, other}))};
        const auto rows =
            loadPerformance(s, QStringLiteral("S1"), QStringLiteral("20250101"), QStringLiteral("20250131"));
        QVERIFY(rows);
        QCOMPARE(s.requests.at(0).params, QStringLiteral("S1\u2502M\u250220250101\u250220250131\u2502"));
        QCOMPARE(s.requests.at(0).callType, QStringLiteral("ADM1"));
        QCOMPARE(rows->at(0).figures.size(), 16);
        QCOMPARE(rows->at(0).figures.at(0), QStringLiteral("5000"));    // count
        QCOMPARE(rows->at(0).figures.at(1), QStringLiteral("6,000"));   // amount
        // Figure 10 is field 15, so 15000 becomes 15.0Km.
        QCOMPARE(rows->at(0).figures.at(10), QStringLiteral("15.0Km")); // distance
        // 4.25 rounds up to 4.3, not to the even 4.2.
        QCOMPARE(rows->at(0).figures.at(15), QStringLiteral("4.3"));    // average

        std::unique_ptr<kv::TextRowModel> model(newPerformanceModel(nullptr));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillPerformance(*model, *rows);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("퇴직"));
        PerformanceFilterModel filter;
        filter.setSourceModel(model.get());
        PersonFilter f;
        f.status = QStringLiteral("3");
        filter.setFilter(f);
        QCOMPARE(filter.rowCount(), 1);
        // A status of -1 switches the status filter off. Both riders share the phone 01012345678,
        // which contains 1234, so both come back.
        f.status = QStringLiteral("-1");
        f.phone = QStringLiteral("1234");
        filter.setFilter(f);
        QCOMPARE(filter.rowCount(), 2);
    }

    // With no page queued the load returns nothing and shows a single box, which sets it apart
    // from a period without riders.
    void noReply()
    {
        RecordingPeopleServices s;
        QVERIFY(!loadPerformance(s, QStringLiteral("S1"), QStringLiteral("20250101"), QStringLiteral("20250131")));
        QCOMPARE(s.boxes, QStringList{LAN_NET_FAIL});
    }
};

QTEST_MAIN(TestPerformance)
#include "tst_performance.moc"

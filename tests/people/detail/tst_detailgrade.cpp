// Detailed performance: the period's check, its 7-day windows, the rows and the refused window named.

#include "../peoplefakes.h"
#include "foundation/system/messages.h"
#include "people/detail/detailgrade.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

// Checks how a rider's detailed performance is read over a period: the period is judged, cut into
// windows of at most seven days, and each window is asked for in a request of its own. The rows
// that come are gathered into one load, from which the footer is summed, while a refused window is
// kept as a gap and a missing reply stops the load. The formatting helpers are tested alone; the
// loads run against a recording fake whose requests, boxes and logs are then compared.
class TestDetailGrade : public QObject
{
    Q_OBJECT

private slots:
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void windows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("spans");
        // Both ends of a window belong to it, so 1 to 7 January is exactly one. The eighth day
        // opens a second window, which starts the day after the first ends so that no day is read
        // twice.
        QTest::newRow("7 days") << QDate(2024, 1, 1) << QDate(2024, 1, 7) << QStringList{"20240101-20240107"};
        QTest::newRow("8 days") << QDate(2024, 1, 1) << QDate(2024, 1, 8)
                                << QStringList{"20240101-20240107", "20240108-20240108"};
        // Thirty days make four full windows and a last one of two days; it stops at the end of
        // the period and is not filled up to seven.
        QTest::newRow("30 days") << QDate(2024, 1, 1) << QDate(2024, 1, 30)
                                 << QStringList{"20240101-20240107", "20240108-20240114", "20240115-20240121",
                                                "20240122-20240128", "20240129-20240130"};
        QTest::newRow("one day") << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QStringList{"20240229-20240229"};
    }
    void windows()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, spans);
        QStringList got;
        for (const auto &w : detailWindows(from, to))
            got << w.first.toString("yyyyMMdd") + "-" + w.second.toString("yyyyMMdd");
        QCOMPARE(got, spans);
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("01-31..02-29") << QDate(2024, 1, 31) << QDate(2024, 2, 29) << QString();
        // The edge of the longest period: 01-29 and 02-29 lie 31 days apart and pass, while 01-28
        // adds one more day and is refused.
        QTest::newRow("01-29..02-29") << QDate(2024, 1, 29) << QDate(2024, 2, 29) << QString();
        QTest::newRow("01-28..02-29") << QDate(2024, 1, 28) << QDate(2024, 2, 29) << kPeriodTooLong;
        QTest::newRow("to before from") << QDate(2024, 2, 2) << QDate(2024, 2, 1) << kFromAfterTo;
        QTest::newRow("same day") << QDate(2024, 2, 2) << QDate(2024, 2, 2) << QString();
    }
    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, refusal);
        QCOMPARE(checkDetailPeriod(from, to), refusal);
    }

    void distances_data()
    {
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1523 m") << "1523"
                                << "1.523Km";
        // The part below a metre is cut, not rounded: 1523.9 would otherwise show as 1.524.
        QTest::newRow("fraction cut") << "1523.9"
                                      << "1.523Km";
        QTest::newRow("zero") << "0"
                              << "0.000Km";
        QTest::newRow("empty") << ""
                               << "0.000Km";
        // A negative distance shows as zero, the same as an empty one, so the column has no minus
        // sign or blank.
        QTest::newRow("negative") << "-40"
                                  << "0.000Km";
        QTest::newRow("long") << "1234567"
                              << "1,234.567Km";
    }
    void distances()
    {
        QFETCH(QString, metres);
        QFETCH(QString, shown);
        QCOMPARE(distanceKm(metres), shown);
    }

    void rowsAndNegativeFee()
    {
        const QStringList values = {"2024-01-02 10:00", "17", "데모총판", "",     "데모가게", "",     "홍길동",
                                    "01012345678",      "N",  "1523",     "3000", "",         "3500", "수주총판"};
        const DetailRow store = detailRowOf(values, "1");
        // The fee is the difference of two amounts in the row, 3000 - 3500 = -500. It may be
        // negative and must keep its sign, also as text.
        QCOMPARE(store.fee(), -500.0);
        QCOMPARE(detailAmount(store.fee()), QStringLiteral("-500"));
        QCOMPARE(store.cthBrName, QStringLiteral("수주총판"));
        // The second argument decides whether the phone number is masked: the same values give
        // stars under 1 and the plain number under 2.
        QVERIFY(store.wkPhone.contains('*'));
        QVERIFY(!detailRowOf(values, "2").wkPhone.contains('*'));
        QCOMPARE(kmText(store.km), QStringLiteral("1.523Km"));
        // Thirteen values leave out the last one, the name read above. A shorter row must still
        // load, with that name empty.
        QCOMPARE(detailRowOf(values.mid(0, 13), "2").cthBrName, QString());
    }

    void refusedWindowIsNamed()
    {
        // The second of two windows is refused: its gap is told, the footer sums what came.
        class Scripted : public RecordingPeopleServices
        {
        public:
            QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                                    const QString &pc, int t) override
            {
                // Called only for its recording; the pages it returns are dropped. Without it the
                // request counts and parameters below would find nothing.
                RecordingPeopleServices::pages(proc, callType, params, pc, t);
                // Only the second window's parameters hold this date, so the first one gets its
                // row and the second its refusal.
                if (params.contains("20240108"))
                    return {page("-1", "window refused")};
                return {page(
                    "1", "",
                    objectRows({{"2024-01-02", "1", "B", "", "S", "", "W", "010", "N", "1000", "3000", "", "2000"}}))};
            }
        } s;
        // Eight days give two windows, 1 to 7 January and the 8th alone.
        const DetailLoad load = loadDetail(s, "W00001", "2", QDate(2024, 1, 1), QDate(2024, 1, 8));
        QCOMPARE(s.requests.size(), 2);
        QCOMPARE(s.requests.at(0).params, QStringLiteral("W00001│2│20240101│20240107│"));
        QCOMPARE(load.rows.size(), 1);
        QCOMPARE(load.missing.size(), 1);
        QCOMPARE(s.boxes.size(), 1);
        QVERIFY(s.boxes.at(0).contains("2024-01-08 ~ 2024-01-08"));
        QVERIFY(s.logs.at(0).startsWith("CS07_05_V02 is Fail -1:window refused"));
        // The sums cover the one row that came: 3,000 charged, 2,000 earned, and the fee is the
        // 1,000 between them.
        QCOMPARE(detailFooter(load),
                 QStringLiteral("전체 건수: 1 건   배송료: 3,000   배송 수수료: 1,000   수입: 2,000"));
    }

    void noReplyStops()
    {
        RecordingPeopleServices s;
        // Thirty days would need five requests, but the first gets no reply and the load ends
        // there, so the user sees one network box and not five.
        const DetailLoad load = loadDetail(s, "W00001", "2", QDate(2024, 1, 1), QDate(2024, 1, 30));
        QVERIFY(load.stopped);
        QCOMPARE(s.requests.size(), 1);
        QCOMPARE(s.boxes, QStringList{LAN_NET_FAIL});
    }
};

// Runs without a GUI application, which is enough as long as no test here creates a widget.
QTEST_GUILESS_MAIN(TestDetailGrade)
#include "tst_detailgrade.moc"

// The rating and cash histories: fifty rows a page, ">>", the re-read of a partial page and the cash
// list's position after its serial numbers.

#include "../peoplefakes.h"
#include "foundation/system/messages.h"
#include "people/history/historypager.h"

#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

namespace {

// The number goes into the time text only to make each row different, so comparing a single row
// shows which one it is.
QList<QStringList> ratings(int first, int count)
{
    QList<QStringList> rows;
    for (int i = first; i < first + count; ++i)
        rows << QStringList{QStringLiteral("2024-01-01 10:%1").arg(i), "평가자", "U1", "4.6"};
    return rows;
}

// Serials run on from firstSerial in the first cell: cash(101, 3) gives 101, 102 and 103. The
// pager takes its cash position from that cell.
QList<QStringList> cash(int firstSerial, int count)
{
    QList<QStringList> rows;
    for (int i = firstSerial; i < firstSerial + count; ++i)
        rows << QStringList{QString::number(i), "2024-01-01", "충전", "", "1000", "-2500", "1"};
    return rows;
}

} // namespace

// Feeds the pager pages directly through apply(), or through load() with scripted replies, and
// checks its position, its rows and whether a next page is offered. A full page of fifty moves the
// position on; a shorter one leaves it, so the next read fetches that page again and replaces its
// rows. Ratings count pages, while cash goes by the last serial read.
class TestHistoryPager : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this before each test function and each data row, so every case starts from the same
    // message set.
    void init() { kv::applyMessageSet(kv::MessageSet::First); }

    void pagesOfFifty_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("positions"); // the position after each page
        // Ratings start at page 1: two full pages move the position to 2 and 3, and the page of
        // three rows leaves it at 3.
        QTest::newRow("ratings") << int(HistoryPager::Ratings) << QStringList{"2", "3", "3"};
        // Two full pages end at serials 50 and 100; the partial page ends at 103 but the position
        // stays at 100, so a re-read starts again at 101.
        QTest::newRow("cash") << int(HistoryPager::Cash) << QStringList{"50", "100", "100"};
    }
    void pagesOfFifty()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, positions);
        HistoryPager pager{HistoryPager::Kind(kind)};
        RecordingPeopleServices s;
        const auto rowsFrom = [&](int first, int n) {
            return kind == HistoryPager::Ratings ? ratings(first, n) : cash(first, n);
        };
        const QList<int> sizes = {50, 50, 3};
        int first = 1;
        for (int i = 0; i < sizes.size(); ++i) {
            pager.apply(s, rowsFrom(first, sizes.at(i)));
            first += sizes.at(i);
            QCOMPARE(pager.position(), positions.at(i));
            QCOMPARE(pager.hasNext(), sizes.at(i) == 50);
        }
        QCOMPARE(pager.rows().size(), 103);
        // "검색" after the partial page reads it again and replaces it: still 103 rows, none twice.
        pager.apply(s, rowsFrom(101, 3));
        QCOMPARE(pager.rows().size(), 103);
        QCOMPARE(pager.rows().last(), rowsFrom(103, 1).first());
        // The re-read page grown meanwhile keeps every row once.
        pager.apply(s, rowsFrom(101, 5));
        QCOMPARE(pager.rows().size(), 105);
        QVERIFY(s.logs.isEmpty());
    }

    void exactlyFiftyThenNone()
    {
        HistoryPager pager(HistoryPager::Ratings);
        RecordingPeopleServices s;
        pager.apply(s, ratings(1, 50));
        QVERIFY(pager.hasNext());
        // A full page cannot tell that it was the last one, so one more read is needed. Its empty
        // answer ends the paging and changes neither the rows nor the position.
        pager.apply(s, {});
        QVERIFY(!pager.hasNext());
        QCOMPARE(pager.rows().size(), 50);
        QCOMPARE(pager.position(), QStringLiteral("2"));
    }

    void cashRowWithoutSerialKeepsThePosition()
    {
        HistoryPager pager(HistoryPager::Cash);
        RecordingPeopleServices s;
        QList<QStringList> rows = cash(1, 50);
        // With serial 50 unreadable, the position falls back to the last numeric one, 49. The row
        // itself is kept and one log line tells of it.
        rows.last()[0] = QStringLiteral("x");
        pager.apply(s, rows);
        QCOMPARE(pager.position(), QStringLiteral("49"));
        QCOMPARE(pager.rows().size(), 50);
        QCOMPARE(s.logs.size(), 1);
        QVERIFY(s.logs.at(0).startsWith("CS07_22_V01 row without a numeric serial"));
        // The next page continues after 49, appending.
        pager.apply(s, cash(50, 2));
        QCOMPARE(pager.rows().size(), 52);
    }

    void loadSendsThePositionAndResets()
    {
        HistoryPager pager(HistoryPager::Ratings);
        RecordingPeopleServices s;
        pager.load(s, QString(), QDate(2024, 1, 1), QDate(2024, 1, 8));
        // Without a rider code no request is sent at all.
        QVERIFY(s.requests.isEmpty());
        QJsonArray rows;
        for (const QStringList &r : ratings(1, 50))
            rows.append(objectRows({r}).at(0));
        // The fake does not use up a page reply, so both loads below get the same fifty rows. The
        // second fifty are appended because the first page was full; rows are not matched by
        // content.
        s.pageReplies[kRatingsProc] = {page("1", "", rows)};
        pager.load(s, "W00001", QDate(2024, 1, 1), QDate(2024, 1, 8));
        // The parameters are position, page size, first day, last day and rider, each closed by
        // the separator. Only the position differs in the second request.
        QCOMPARE(s.requests.at(0).params, QStringLiteral("1│50│20240101│20240108│W00001│"));
        pager.load(s, "W00001", QDate(2024, 1, 1), QDate(2024, 1, 8));
        QCOMPARE(s.requests.at(1).params, QStringLiteral("2│50│20240101│20240108│W00001│"));
        QCOMPARE(pager.rows().size(), 100);
        // A refused page leaves the rows and tells the server's message.
        s.pageReplies[kRatingsProc] = {page("0", "거부")};
        pager.load(s, "W00001", QDate(2024, 1, 1), QDate(2024, 1, 8));
        QCOMPARE(pager.rows().size(), 100);
        QCOMPARE(s.boxes, QStringList{LAN_FAIL + "\r\n거부"});
        pager.reset();
        QCOMPARE(pager.position(), QStringLiteral("1"));
        QVERIFY(pager.rows().isEmpty());
        QVERIFY(!pager.hasNext());
    }

    void cells()
    {
        QCOMPARE(historyCells(HistoryPager::Ratings, {"t", "a", "u", "4.6"}), (QStringList{"t", "a", "u", "5"}));
        // Text that is not a number shows as 0, amounts get thousands separators, and -2500.4
        // rounds to -2,500.
        QCOMPARE(historyCells(HistoryPager::Cash, {"x", "t", "k", "m", "12000", "-2500.4", "y"}),
                 (QStringList{"0", "t", "k", "m", "12,000", "-2,500", "0"}));
    }

    // A rating's score is shown rounded half away from zero; a score beyond 64 bits keeps its digits instead
    // of a wrapped conversion's.
    void ratingScores_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half away from zero") << "4.5"
                                             << "5";
        // The sign must go as well: -0.4 rounds to 0 and not to -0.
        QTest::newRow("below half") << "-0.4"
                                    << "0";
        QTest::newRow("not a number") << "x"
                                      << "0";
        // 1e19 is above the signed 64-bit maximum of about 9.22e18, so a plain integer conversion
        // could not hold it.
        QTest::newRow("beyond 64 bits") << "1e19"
                                        << "10000000000000000000";
    }
    void ratingScores()
    {
        QFETCH(QString, score);
        QTEST(historyCells(HistoryPager::Ratings, {"t", "a", "u", score}).value(3), "shown");
    }
};

QTEST_GUILESS_MAIN(TestHistoryPager)
#include "tst_historypager.moc"

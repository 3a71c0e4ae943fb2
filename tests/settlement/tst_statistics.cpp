// The statistics screen without a window: procedures and parameters per tab and user kind, the day and
// month range rules, the detail window's period and target, reply rows mapped by tags, the computed footers and
// distances and the row filters.
#include "settle_testkit.h"
#include "settlement/stats/statsdetail.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsload.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"

#include <QTest>

#include <algorithm>
#include <array>

using namespace kv::settlement;
using namespace settletest;

namespace {
// The same character separates the values of a parameter text and the values of a reply row, and
// both kinds of text also end with it, so the joins below append one more.
const QString kSep = QStringLiteral("\u2502");

// A row whose value at position p is the text of values[p] (others "0").
QStringList rowFor(int tab, const QMap<int, QString> &values)
{
    // Cells come out in column order, not in position order. Columns that share a tag get the same
    // text, and a position that no column of the tab shows is dropped, so a test may set more
    // positions than the tab has.
    QStringList cells;
    for (const StatsColumn &c : statsColumns(tab))
        cells << values.value(c.tag, QStringLiteral("0"));
    return cells;
}
// Finds a column by position and format together, so the tests don't depend on where the column
// stands in the grid. The first match wins and -1 means there is none; callers index with the
// result directly, so they must ask for a pair the tab really has.
int columnOf(int tab, int tag, StatsFormat format)
{
    const QList<StatsColumn> &cols = statsColumns(tab);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].tag == tag && cols[i].format == format)
            return i;
    }
    return -1;
}
} // namespace

// Qt Test runs the private slots in order and calls a slot once per row of the slot with the same
// name plus "_data". QTEST compares a result with the data column it names, which is why expected
// values are often not fetched. The slots share no members, so they can be run singly or
// reordered.
class TstStatistics : public QObject
{
    Q_OBJECT
private slots:
    // The user kind and the target both steer the expected text: a tab can have one procedure for
    // branches and another for head offices, with different value lists. The target code passed in
    // is the same in these rows, so what differs comes from the tab, the user and the target's
    // tag.
    void parameters_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("targetTag");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        const QString id = QStringLiteral("demo");
        QTest::newRow("0 branch") << 0 << "5001" << 5000 << "CS02_02_V01"
                                  << QStringList{id, "5001", "B000001", "1", "20260301", "20260315"};
        // Target tag 0 stands for everything. The test still passes the code B000001, but the
        // value after H0001 must go out empty, so the tag decides and not the code.
        QTest::newRow("0 head office, all") << 0 << "7001" << 0 << "CS02_03_V01"
                                            << QStringList{id, "7001", "H0001", "", "1", "20260301", "20260315", "2"};
        QTest::newRow("1 head office, a branch") << 1 << "7001" << 5000 << "CS02_04_V01"
                                                 << QStringList{id, "7001", "H0001", "B000001", "20260301", "20260315"};
        QTest::newRow("2 branch") << 2 << "5001" << 5000 << "CS02_05_V01"
                                  << QStringList{id, "5001", "H0001", "B000001", "20260301", "20260315"};
        QTest::newRow("3 branch") << 3 << "5001" << 5000 << "CS02_06_V01"
                                  << QStringList{id, "5001", "B000001", "1", "20260301", "20260315"};
        // A target that is itself a head office puts its own code in both code positions, and the
        // user's H0001 does not appear.
        QTest::newRow("3 head office, a head office")
            << 3 << "7001" << 7000 << "CS02_07_V01"
            << QStringList{id, "7001", "B000001", "B000001", "1", "1", "20260301", "20260315", "2"};
        QTest::newRow("4 any") << 4 << "7001" << 5000 << "CS02_08_V01"
                               << QStringList{id, "7001", "B000001", "1", "20260301", "20260315"};
        QTest::newRow("5 any") << 5 << "5001" << 5000 << "CS02_09_V01"
                               << QStringList{id, "5001", "H0001", "B000001", "1", "20260301", "20260315"};
    }
    void parameters()
    {
        QFETCH(int, tab);
        QFETCH(QString, userType);
        QFETCH(int, targetTag);
        QFETCH(QStringList, values);
        const TUSER_INFO user = userOfKind(userType);
        // The first character of the user type picks the procedure: 5001 counts as a branch and
        // 7001 does not. For tab 0 that is the choice between CS02_02_V01 and CS02_03_V01.
        QTEST(statsProcedure(tab, userType.startsWith('5')), "procedure");
        // Dates go in with dashes and must come out without them: 2026-03-01 is sent as 20260301.
        // The range is checked before its use because a refused one has no dates to send.
        const StatsRange range = statsRange(tab, {false, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15")});
        QVERIFY(range.ok());
        // Both flags stay false for these rows. The joined text needs the closing separator after
        // the last value, so a trailing value is terminated like the others.
        QCOMPARE(statsParams(tab, user, {QStringLiteral("B000001"), targetTag}, false, range, false),
                 values.join(kSep) + kSep);
    }

    void askPeriodGrouping()
    {
        // The one accepted combination. The three checks after it each change one argument of this
        // call, so a failure points at the condition that broke: the target, the second flag or
        // the tab.
        QVERIFY(statsAskPeriodGrouping(0, false, {QStringLiteral("B1"), 5000}, true));
        // Without a target code there is no single branch to group, so the question is not asked.
        QVERIFY(!statsAskPeriodGrouping(0, false, {QString(), 0}, true));
        QVERIFY(!statsAskPeriodGrouping(0, true, {QStringLiteral("B1"), 5000}, true));
        QVERIFY(!statsAskPeriodGrouping(3, false, {QStringLiteral("B1"), 5000}, true));
    }

    void ranges_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("months");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sent");
        // The end must lie before the start plus one month. 2026-02-15 plus a month is 2026-03-15,
        // which equals the end and is refused; starting one day later moves the limit to
        // 2026-03-16 and the same end passes.
        QTest::newRow("exactly one month refused") << 0 << false << "2026-02-15"
                                                   << "2026-03-15"
                                                   << "검색기간은 시작일로부터 최대 1개월입니다."
                                                   << "";
        QTest::newRow("a day less accepted") << 0 << false << "2026-02-16"
                                             << "2026-03-15"
                                             << ""
                                             << "20260216-20260315";
        // This is what a masked date field holds when nothing was typed. It must count as a
        // missing start, not as an unreadable date, since the two give different messages.
        QTest::newRow("no start") << 0 << false << "    -  -  "
                                  << "2026-03-15"
                                  << "조회기간 시작 범위가 없습니다."
                                  << "";
        QTest::newRow("no end") << 0 << false << "2026-03-01"
                                << ""
                                << "조회기간 종료 범위가 없습니다."
                                << "";
        // The text has the shape of a date but February has no 30th day, so it is reported as
        // wrongly entered and not as missing.
        QTest::newRow("unreadable day") << 0 << false << "2026-02-30"
                                        << "2026-03-15"
                                        << "조회기간을 잘못 입력 하셨습니다."
                                        << "";
        // Month ranges count both ends: January to June is six months and passes, January to July
        // is seven and fails. The limit depends on the tab, six for tab 0 and three for tab 1.
        QTest::newRow("tab 0 takes 6 months") << 0 << true << "2026-01"
                                              << "2026-06"
                                              << ""
                                              << "202601-202606";
        QTest::newRow("tab 0 refuses 7") << 0 << true << "2026-01"
                                         << "2026-07"
                                         << "검색기간은 시작일로부터 최대 6개월입니다."
                                         << "";
        QTest::newRow("tab 1 takes 3") << 1 << true << "2026-01"
                                       << "2026-03"
                                       << ""
                                       << "202601-202603";
        QTest::newRow("tab 1 refuses 4") << 1 << true << "2026-01"
                                         << "2026-04"
                                         << "검색기간은 시작일로부터 최대 3개월입니다."
                                         << "";
        // A month typed with one digit is accepted and padded, because the sent form has a fixed
        // width of six digits: 2026-3 becomes 202603.
        QTest::newRow("one-digit month") << 1 << true << "2026-3"
                                         << "2026-3"
                                         << ""
                                         << "202603-202603";
        // A year alone has no month part and counts as a missing start, while 2026-13 below has
        // one that cannot be read. The start is faulted even though the end is fine.
        QTest::newRow("month start missing") << 1 << true << "2026"
                                             << "2026-3"
                                             << "조회기간 시작 범위가 없습니다."
                                             << "";
        QTest::newRow("month 13 unreadable") << 1 << true << "2026-13"
                                             << "2026-12"
                                             << "조회기간을 잘못 입력 하셨습니다."
                                             << "";
    }
    void ranges()
    {
        QFETCH(int, tab);
        QFETCH(bool, months);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const StatsRange r = statsRange(tab, {months, start, end});
        QTEST(r.error, "error");
        // A refused range compares as an empty text, so the "sent" column of the error rows stays
        // empty whatever the range holds in its start and end.
        QTEST(r.ok() ? r.start + QLatin1Char('-') + r.end : QString(), "sent");
    }

    // The detail window's period: day mode cut to one month, month mode the whole start month, today for
    // what is not a date.
    void detailPeriod_data()
    {
        QTest::addColumn<bool>("months");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The same day is passed to the call as today, so the expected dates do not depend on when
        // the test runs.
        const QDate today(2026, 5, 20);
        QTest::newRow("days kept") << false << "2026-02-01"
                                   << "2026-02-10" << QDate(2026, 2, 1) << QDate(2026, 2, 10);
        // Adding a month to January 31 lands on February 28, the last day there is. The last
        // allowed day is the one before, February 27, so this end is kept unchanged.
        QTest::newRow("a day short of a month") << false << "2026-01-31"
                                                << "2026-02-27" << QDate(2026, 1, 31) << QDate(2026, 2, 27);
        // The search refuses this same pair of dates, but the detail window shortens it: February
        // 15 plus one month less one day is March 14. An end that lies months away is cut to the
        // same day.
        QTest::newRow("a month cut") << false << "2026-02-15"
                                     << "2026-03-15" << QDate(2026, 2, 15) << QDate(2026, 3, 14);
        QTest::newRow("far end cut") << false << "2026-02-15"
                                     << "2026-09-01" << QDate(2026, 2, 15) << QDate(2026, 3, 14);
        // The mask is replaced by today, May 20, and the given end is kept because May 25 is
        // before the limit of June 19.
        QTest::newRow("masked start is today") << false << "    -  -  "
                                               << "2026-05-25" << today << QDate(2026, 5, 25);
        QTest::newRow("masked end is today") << false << "2026-05-01"
                                             << "" << QDate(2026, 5, 1) << today;
        // The end month is ignored in month mode: February to April still gives February 1 to
        // February 28.
        QTest::newRow("month") << true << "2026-02"
                               << "2026-04" << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("one-digit month") << true << "2026-3"
                                         << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31);
        // With no readable start month the period starts today and gets the longest length
        // allowed, May 20 plus one month less one day, which is June 19. The given end month plays
        // no part.
        QTest::newRow("no month is today") << true << "2026"
                                           << "2026-04" << today << QDate(2026, 6, 19);
    }
    void detailPeriod()
    {
        QFETCH(bool, months);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const StatsDetailRange r = statsDetailPeriod({months, start, end}, QDate(2026, 5, 20));
        QTEST(r.from, "from");
        QTEST(r.to, "to");
    }

    // A rider row opens the rider's detail by its code and name; a store row by its hidden code; another tab
    // or a row without its code opens nothing.
    void detailRequest()
    {
        const StatsDetailRange range{QDate(2026, 5, 1), QDate(2026, 5, 20)};
        const auto rider = statsDetailRequest(StatsRider, rowFor(StatsRider, {{1, "W00007"}, {2, "김배송"}}), range);
        // QVERIFY leaves the test function when it fails, so the dereferences below are reached
        // only with a request present.
        QVERIFY(rider);
        QCOMPARE(rider->code, QStringLiteral("W00007"));
        QCOMPARE(rider->searchValue, QStringLiteral("김배송"));
        QCOMPARE(rider->title, QStringLiteral("배송원상세실적"));
        QCOMPARE(rider->searchTitle, QStringLiteral("배송원 명"));
        QCOMPARE(rider->findType, QStringLiteral("2"));
        QCOMPARE(rider->from, range.from);
        QCOMPARE(rider->to, range.to);
        const auto store =
            statsDetailRequest(StatsStore, rowFor(StatsStore, {{0, "데모가게"}, {21, "S000009"}}), range);
        QVERIFY(store);
        QCOMPARE(store->code, QStringLiteral("S000009"));
        QCOMPARE(store->searchValue, QStringLiteral("데모가게"));
        QCOMPARE(store->title, QStringLiteral("가맹점상세실적"));
        QCOMPARE(store->findType, QStringLiteral("1"));
        // A period row has no person or store behind it, so the tab alone is enough to refuse.
        QVERIFY(!statsDetailRequest(StatsPeriod, rowFor(StatsPeriod, {}), range));
        // rowFor fills unset positions with "0", which is a text and not a missing code. The cell
        // has to be blanked by hand to reach the case of a row without its code.
        QStringList noCode = rowFor(StatsRider, {{2, "김배송"}});
        noCode[columnOf(StatsRider, 1, StatsFormat::Text)] = QString();
        QVERIFY(!statsDetailRequest(StatsRider, noCode, range));
    }

    // A search's pages into a grid, by the one-pass reader and by the whole reader (a page with a number
    // where a text is expected): the same rows as the rows' texts mapped by tag, the same ends.
    void readPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("pageCodes"); // one page per code, each holding the rows below
        QTest::addColumn<QStringList>("rowTexts");
        QTest::addColumn<int>("rowsKept");
        QTest::addColumn<int>("end"); // StatsRead
        QTest::addColumn<QString>("box");
        // Builds a row with a value for positions 0 up to the highest one the tab reads. The value
        // is n followed by the position, so with n = 1 position 12 holds "112" and a cell mapped
        // to the wrong position shows. Positions 1, 6, 11 and so on are left empty to exercise the
        // "0" filling.
        const auto full = [](int tab, int n, bool closingSeparator) -> QString {
            const QList<int> t = statsTags(tab);
            QStringList parts;
            for (int i = 0; i <= *std::max_element(t.begin(), t.end()); ++i)
                parts << (i % 5 == 1 ? QString() : QStringLiteral("%1%2").arg(n).arg(i));
            // The name carries escaped quotes, so both readers must un-escape the text before they
            // split it into cells.
            parts[0] = QStringLiteral("가맹점 &quot;%1&quot;").arg(n);
            return parts.join(kSep) + (closingSeparator ? kSep : QString());
        };
        // Two values end before the highest position the store grid needs, so this row cannot be
        // mapped.
        const QString shortRow = QStringLiteral("가") + kSep + QStringLiteral("1") + kSep;
        QTest::newRow("store rows, empty values 0")
            << int(StatsStore) << QStringList{"1"} << QStringList{full(StatsStore, 1, true), full(StatsStore, 2, true)}
            << 2 << int(StatsRead::Complete) << "";
        QTest::newRow("without the closing separator")
            << int(StatsStore) << QStringList{"1"} << QStringList{full(StatsStore, 1, false)} << 1
            << int(StatsRead::Complete) << "";
        QTest::newRow("two pages") << int(StatsPeriod) << QStringList{"1", "1"}
                                   << QStringList{full(StatsPeriod, 3, true)} << 2 << int(StatsRead::Complete) << "";
        // Rows read before the short one stay in the grid; the short one stops the reading and is
        // reported in a message box.
        QTest::newRow("short row ends the reading")
            << int(StatsStore) << QStringList{"1"} << QStringList{full(StatsStore, 1, true), shortRow} << 1
            << int(StatsRead::ShortRow) << QString("I:" + kStatsReadError);
        // The refusal comes with code 9 on the second page. The first page's row is already in the
        // model and must remain, with one box naming the code.
        QTest::newRow("refused second page keeps the first")
            << int(StatsWeek) << QStringList{"1", "9"} << QStringList{full(StatsWeek, 1, true)} << 1
            << int(StatsRead::Refused) << "I:Code9: 거부됨";
        QTest::newRow("rider distances computed")
            << int(StatsRider) << QStringList{"1"} << QStringList{full(StatsRider, 4, true)} << 1
            << int(StatsRead::Complete) << "";
    }
    void readPages()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, pageCodes);
        QFETCH(QStringList, rowTexts);
        QFETCH(int, rowsKept);
        const QList<int> tags = statsTags(tab);
        // What the rows' texts give, mapped by tag ("&quot;" un-escaped as every reader does).
        QList<QStringList> expected;
        // Pages count up to the first one whose code is not "1", as the reader stops there. For
        // the codes 1 and 9 one page of rows is expected.
        for (int p = 0; p < pageCodes.size() && pageCodes[p] == QLatin1String("1"); ++p) {
            for (const QString &text : rowTexts) {
                std::optional<QStringList> cells = statsRowCells(QString(text).replace("&quot;", "\""), tags);
                // This leaves the current page's rows only and goes on to the next page. That
                // matches the reader as long as a case with a short row has a single page.
                if (!cells)
                    break;
                // The reader fills in the rider distances itself, so the expected cells need the
                // same computation before they can be compared.
                if (tab == StatsRider)
                    procAvDistance(*cells);
                expected << *cells;
            }
        }
        // Checks the expectation against the count written by hand in the data row, so a mapping
        // that yields nothing cannot agree with an empty grid by accident.
        QCOMPARE(int(expected.size()), rowsKept);
        // The same pages run through both readers, and everything checked below must come out
        // alike for the two.
        for (const bool whole : {false, true}) {
            QList<QByteArray> pages;
            for (const QString &code : pageCodes) {
                QString text = page(code, {}, rowTexts);
                // Puts a number where the one-pass reader expects texts, which makes it hand the
                // page to the whole reader. The rows themselves are untouched, so the results can
                // be compared directly.
                if (whole)
                    text.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
                pages << text.toUtf8();
            }
            ScriptedCalls calls;
            // The model needs one grid column per tag because cells are addressed by column index;
            // default columns will do, as nothing is drawn.
            StatsModel model{tab, QList<kv::GridColumn>(tags.size())};
            // Reading adds rows inside a bulk section. It is closed before the checks, so they see
            // the model in the state a view would.
            model.beginBulk();
            const StatsRead end = readStatsPages(calls, "P", "grid", pages, model);
            model.endBulk();
            QTEST(int(end), "end");
            // value(0) gives an empty text when no box was shown. The count on the next line is
            // what tells no box from a blank one, and what catches a second box.
            QTEST(calls.boxes.value(0), "box");
            QCOMPARE(calls.boxes.size(), end == StatsRead::Complete ? 0 : 1);
            QCOMPARE(model.rowCount(), rowsKept);
            for (int r = 0; r < model.rowCount(); ++r) {
                QStringList got;
                for (int c = 0; c < model.columnCount(); ++c)
                    got << model.cell(r, c);
                // value(r) returns an empty list past the end, so a surplus row shows up as a
                // failed comparison instead of an out-of-range access.
                QCOMPARE(got, expected.value(r));
            }
            // The footers over the rows where they lie are those over the rows' texts.
            QCOMPARE(statsFooterNumbers(tab, model.rowCount(),
                                        [&model](int row, const QList<int> &columns, double *out) {
                                            // The footer code asks for a row's numbers through
                                            // this callback, so footers can be summed from the
                                            // kept rows without first building their texts.
                                            model.numbers(row, columns, out);
                                        }),
                     statsFooters(tab, expected));
        }
    }

    // A grid of rows kept as their pages were read sorts by any column as the rows' texts sort (numbers as
    // numbers where both cells are whole numbers, else as texts, ties in their order), the riders' computed
    // distances moving with their rows; a formatted cell shows its format and keeps its value; rows read
    // in one pass and rows of a page read whole behave alike.
    void keptRowsSortAndShow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        const int name = columnOf(StatsRider, 2, StatsFormat::Text);
        const int orders = columnOf(StatsRider, 3, StatsFormat::Count);
        const int total = columnOf(StatsRider, 22, StatsFormat::Distance);
        // Two rows share the name 가, one with no orders and one with "1,200". They must stay in
        // that order both ascending and descending.
        QTest::newRow("name ascending") << name << false;
        QTest::newRow("name descending") << name << true;
        // Ascending gives -3, 0, 1,200, 9, 9, 10. "1,200" is compared as text with its neighbours:
        // it follows "0" and comes before "9" and "10", because a comma sorts before the digit 0.
        // The two rows with 9 keep their order, 다 before 마.
        QTest::newRow("orders, mixed with empty and text cells") << orders << false;
        QTest::newRow("orders descending") << orders << true;
        // A computed distance such as "4.00" is not a whole number, so this column compares as
        // text: descending, "4.00" comes before "25.00".
        QTest::newRow("computed distance") << total << true;
    }
    void keptRowsSortAndShow()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        const QList<int> tags = statsTags(StatsRider);
        const int highest = *std::max_element(tags.begin(), tags.end());
        // name, order count and metres per row; an empty count shows "0", "1,200" is no whole number.
        const QList<std::array<QString, 3>> values = {{"나", "10", "25000"},  {"가", "", "0"},      {"다", "9", "4000"},
                                                      {"가", "1,200", "900"}, {"마", "9", "12000"}, {"라", "-3", "70"}};
        QStringList texts;
        QList<QStringList> expected;
        for (const auto &v : values) {
            // Positions the test does not care about hold "1", so the row is long enough to be
            // mapped and has no stray empty cells.
            QStringList parts(highest + 1, QStringLiteral("1"));
            parts[2] = v[0];
            parts[3] = v[1];
            parts[22] = v[2];
            texts << parts.join(kSep) + kSep;
            // Dereferencing without a check is fine here because the row was built up to the
            // highest position in the tags.
            QStringList cells = *statsRowCells(texts.last(), tags);
            procAvDistance(cells);
            expected << cells;
        }
        // States the sorting rule separately from the model. Descending swaps the comparison and
        // does not reverse the result, so with a stable sort equal rows keep their reading order
        // in both directions.
        std::stable_sort(expected.begin(), expected.end(), [&](const QStringList &a, const QStringList &b) {
            bool na = false, nb = false;
            const qlonglong x = a[column].toLongLong(&na), y = b[column].toLongLong(&nb);
            if (na && nb)
                return descending ? x > y : x < y;
            return descending ? a[column] > b[column] : a[column] < b[column];
        });
        for (const bool whole : {false, true}) {
            QString text = page(QStringLiteral("1"), {}, texts);
            if (whole) // a page the one-pass reader leaves to the whole reply reader
                text.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
            ScriptedCalls calls;
            StatsModel model{StatsRider, QList<kv::GridColumn>(tags.size())};
            model.beginBulk();
            QCOMPARE(readStatsPages(calls, "P", "grid", {text.toUtf8()}, model), StatsRead::Complete);
            model.endBulk();
            // Sorting comes after endBulk, once the rows are complete. Comparing whole rows
            // afterwards proves that the computed distances moved along with their row.
            model.sortRows(column, descending);
            QCOMPARE(model.rowCount(), int(expected.size()));
            for (int r = 0; r < model.rowCount(); ++r)
                QCOMPARE(model.rowCells(r), expected[r]);
            for (int c = 0; c < model.columnCount(); ++c) {
                // One row is enough to tell the two roles apart: the edit role gives the stored
                // text, and the display role gives that text in its column's format.
                const QModelIndex i = model.index(0, c);
                QCOMPARE(i.data(Qt::EditRole).toString(), expected[0][c]);
                QCOMPARE(i.data(Qt::DisplayRole).toString(),
                         statsCellText(statsColumns(StatsRider).at(c), expected[0][c]));
            }
        }
    }

    void rowsByTag()
    {
        const QList<int> tags = {0, 2, 1};
        // The tags name positions, so the order is rearranged: position 0 is 가, position 2 is 7
        // and position 1 is the empty part between two separators.
        QCOMPARE(*statsRowCells(QStringLiteral("가") + kSep + kSep + QStringLiteral("7") + kSep, tags),
                 (QStringList{"가", "7", "0"})); // an empty part shows "0"
        // The closing separator ends the value 1 and does not open a further position. Position 2
        // is therefore missing, and the result is no row at all instead of a row padded with "0".
        QVERIFY(!statsRowCells(QStringLiteral("가") + kSep + QStringLiteral("1") + kSep, tags)); // short row
        // Every grid reads its highest position from a full row.
        for (int tab = 0; tab < StatsTabCount; ++tab) {
            const QList<int> t = statsTags(tab);
            const int highest = *std::max_element(t.begin(), t.end());
            QStringList parts;
            for (int i = 0; i <= highest; ++i)
                parts << QString::number(i);
            QVERIFY(statsRowCells(parts.join(kSep) + kSep, t));
            // With the last part gone, the highest position no longer exists while the others
            // still do, so one missing value is enough to refuse the row.
            parts.removeLast();
            QVERIFY(!statsRowCells(parts.join(kSep) + kSep, t));
        }
    }

    void percentText_data()
    {
        QTest::addColumn<double>("num");
        QTest::addColumn<double>("den");
        QTest::addColumn<QString>("text");
        // The ratio is scaled by 1000 and cut to whole tenths of a percent: 250 / 1000 gives 250
        // tenths, shown as 25.0%.
        QTest::newRow("250 of 1000") << 250.0 << 1000.0 << "25.0%";
        QTest::newRow("1 of 1 + 3") << 1.0 << 4.0 << "25.0%";
        // 0.0004 is 0.4 tenths, which is cut to 0 and shown with its decimal. A numerator of
        // exactly 0 takes another path and gives "0%" without one.
        QTest::newRow("0.0004") << 4.0 << 10000.0 << "0.0%";
        QTest::newRow("numerator 0") << 0.0 << 10.0 << "0%";
        QTest::newRow("one third truncated") << 1.0 << 3.0 << "33.3%";
        // A ratio whose value × 1000 does not fit in 64 bits has no percentage, never a wrapped one.
        QTest::newRow("largest that fits") << 9e15 << 1.0 << "900000000000000000.0%";
        QTest::newRow("beyond 64 bits") << 1e17 << 1.0 << "";
        QTest::newRow("beyond 64 bits below 0") << 1e17 << -1.0 << "";
        QTest::newRow("a total near 0") << 1.0 << 1e-300 << "";
    }
    void percentText()
    {
        QFETCH(double, num);
        QFETCH(double, den);
        QTEST(footerPercent(num, den), "text");
        // procFormat takes an integer number of tenths. For -5 the whole part is 0 and has no sign
        // of its own, so the minus must be written separately. The smallest 64-bit value has no
        // positive counterpart, so negating it first would not work.
        QCOMPARE(procFormat(5), QStringLiteral("0.5"));
        QCOMPARE(procFormat(123), QStringLiteral("12.3"));
        QCOMPARE(procFormat(0), QStringLiteral("0.0"));
        QCOMPARE(procFormat(-5), QStringLiteral("-0.5"));
        QCOMPARE(procFormat(std::numeric_limits<qint64>::min()), QStringLiteral("-922337203685477580.8"));
    }

    void periodFooters()
    {
        // The totals are 1,000 at position 1, 250 at position 4 and 50 at position 10. The
        // percentages are worked out from these totals and not averaged over the rows.
        const QList<QStringList> rows = {rowFor(0, {{1, "600"}, {4, "150"}, {10, "50"}, {19, "1"}}),
                                         rowFor(0, {{1, "400"}, {4, "100"}, {19, "0"}})};
        const QStringList f = statsFooters(0, rows);
        QCOMPARE(f[columnOf(0, 1, StatsFormat::Count)], QStringLiteral("1,000"));
        // 250 of 1,000. The percent column has a position of its own, but its footer is computed
        // from the totals and not from the cells there.
        QCOMPARE(f[columnOf(0, 5, StatsFormat::Percent)], QStringLiteral("25.0%"));
        // The share is taken of the sum of both parts: 50 / 300 is 16.66 percent, cut and not
        // rounded to 16.6%.
        QCOMPARE(f[columnOf(0, 11, StatsFormat::Percent)], QStringLiteral("16.6%")); // 50 / (50 + 250)
        // 1 / 1001 is 0.999 tenths of a percent. Cutting leaves 0 tenths, still written with a
        // decimal because the numerator is not 0.
        QCOMPARE(f[columnOf(0, 20, StatsFormat::Percent)], QStringLiteral("0.0%"));  // 1 / 1001
        QCOMPARE(f[columnOf(0, 14, StatsFormat::Percent)], QStringLiteral("0%"));
        // No payments at all: no percentage footer is computed.
        const QStringList none = statsFooters(0, {rowFor(0, {{4, "5"}})});
        QVERIFY(none[columnOf(0, 5, StatsFormat::Percent)].isEmpty());
    }

    void weekAndTimeFooters()
    {
        const QStringList week = statsFooters(1, {rowFor(1, {{1, "4"}, {2, "1"}, {14, "3"}})});
        // One of four and three of four: the day counts are taken as shares of the total at
        // position 1.
        QCOMPARE(week[columnOf(1, 3, StatsFormat::Percent)], QStringLiteral("25.0%"));
        QCOMPARE(week[columnOf(1, 15, StatsFormat::Percent)], QStringLiteral("75.0%"));
        // Two leading columns are followed by 24 hours with two columns each. The hours start at
        // 09~10 and wrap around midnight to 08~09.
        QCOMPARE(statsColumns(2).size(), 2 + 48);
        QCOMPARE(statsColumns(2).at(2).band, QStringLiteral("09~10"));
        QCOMPARE(statsColumns(2).last().band, QStringLiteral("08~09"));
        const QStringList time = statsFooters(2, {rowFor(2, {{1, "2"}, {48, "2"}})});
        // Position 48 is the last hour's count and 49 its share: 2 of 2.
        QCOMPARE(time[columnOf(2, 49, StatsFormat::Percent)], QStringLiteral("100.0%"));
    }

    // A cell that is no number ("nan", "inf" read as numbers by the general conversion) counts 0, in the
    // cell and in its footers, over the rows' texts and over the rows kept as their page was read: one such
    // row never turns a column's total and the percentages over it into "nan" or "inf".
    void footersCountNoNumberAsZero_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("nan") << "nan";
        QTest::newRow("NaN") << "NaN";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
        QTest::newRow("text") << "abc";
    }
    void footersCountNoNumberAsZero()
    {
        QFETCH(QString, value);
        const int tab = StatsWeek;
        // The second row carries the bad text both in the total and in the Sunday count. If it
        // counts as 0, the footers are those of the first row alone: 4, 1 and 25.0%.
        const QList<QStringList> rows = {rowFor(tab, {{1, "4"}, {2, "1"}}), rowFor(tab, {{1, value}, {2, value}})};
        const int total = columnOf(tab, 1, StatsFormat::Count);
        const int sunday = columnOf(tab, 2, StatsFormat::Count);
        const int sundayShare = columnOf(tab, 3, StatsFormat::Percent);
        QCOMPARE(statsNumber(value), 0.0);
        QCOMPARE(statsCellText(statsColumns(tab).at(total), value), QStringLiteral("0"));
        QStringList texts;
        const QList<int> tags = statsTags(tab);
        for (const QStringList &cells : rows) {
            QStringList parts(*std::max_element(tags.begin(), tags.end()) + 1, QStringLiteral("0"));
            // Turns cells back into a reply row: column c is written to the position given by its
            // tag. Columns sharing a tag write the same text, since rowFor filled them from one
            // value.
            for (int c = 0; c < cells.size(); ++c)
                parts[tags.at(c)] = cells.at(c);
            texts << parts.join(kSep) + kSep;
        }
        StatsModel model{tab, QList<kv::GridColumn>(tags.size())};
        ScriptedCalls calls;
        model.beginBulk();
        QCOMPARE(readStatsPages(calls, "P", "grid", {page("1", {}, texts).toUtf8()}, model), StatsRead::Complete);
        model.endBulk();
        QCOMPARE(model.rowCount(), 2);
        const QStringList kept =
            statsFooterNumbers(tab, model.rowCount(), [&model](int row, const QList<int> &columns, double *out) {
                model.numbers(row, columns, out);
            });
        // Both ways of summing are held to the same literal values, so they cannot agree with each
        // other on a wrong total.
        for (const QStringList &f : {statsFooters(tab, rows), kept}) {
            QCOMPARE(f[total], QStringLiteral("4"));
            QCOMPARE(f[sunday], QStringLiteral("1"));
            QCOMPARE(f[sundayShare], QStringLiteral("25.0%"));
        }
    }

    // The grey strips: the first column of each group, by band and caption.
    void stripColumns_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("expected"); // "band/caption" of every striped column
        // The list follows column order. A column outside a named group has an empty band, so its
        // entry starts with the slash.
        QTest::newRow("period") << 0
                                << QStringList{"/전체\n수수료 합계",
                                               "내그룹발주/전체\n발주 건수",
                                               "내그룹발주 / 내그룹수행/건수",
                                               "내그룹발주 / 공유그룹 수행/건수",
                                               "공유그룹 발주 / 내 그룹 수행/건수",
                                               "/전체\n결제 건수",
                                               "선결제/건수",
                                               "현금/건수",
                                               "카드/건수",
                                               "취소/건수"};
        // Monday to Saturday have strips; Sunday's group has none.
        QTest::newRow("week") << 1 << QStringList{"월/건수", "화/건수", "수/건수", "목/건수", "금/건수", "토/건수"};
        QTest::newRow("account") << 3 << QStringList{"배달대행료\n(자체발행)/전체", "/건당관리비\n수발주정산",
                                                     "배송관리비/월정액",           "/배달플랫폼\n사용료",
                                                     "영업 수수료/QLX 플랫폼",      "/일비\n리스비"};
        QTest::newRow("rider") << 4
                               << QStringList{"배달대행료\n(플랫폼사 세무처리)/건수", "배달대행료\n(자체발행)/건수",
                                              "렌탈/리스비"};
        QTest::newRow("store") << 5
                               << QStringList{"주문금액/주문금액", "배달대행건수/완료",
                                              "배달대행료/세금계산서\n(플랫폼사)", "배송 관리비/월정액"};
    }

    void stripColumns()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, expected);
        QStringList got;
        const QList<StatsColumn> &cols = statsColumns(tab);
        for (int c = 0; c < cols.size(); ++c) {
            // Columns are walked in grid order and looked up in the strip set, so the result does
            // not depend on how that set is ordered.
            if (statsStripColumns(tab).contains(c))
                got << cols[c].band + QLatin1Char('/') + cols[c].caption;
        }
        QCOMPARE(got, expected);
        // Time: every hour but the first, so 23 strips.
        QCOMPARE(statsStripColumns(2).size(), 23);
    }

    // What a header click sorts by on the rider and store grids; the other grids never sort by click.
    void sortColumns_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("onGroupBand");
        QTest::addColumn<int>("sorted");
        // -1 in the last field means the click sorts nothing. On the store grid the group band
        // over column 2 sorts by column 0, while a click on column 0 itself does nothing.
        QTest::newRow("store group band 가맹점정보") << 5 << 2 << true << 0;
        QTest::newRow("store name column itself") << 5 << 0 << false << -1;
        // The group band over this column does not sort, though the column's own header does, so
        // both the column and the place of the click matter.
        QTest::newRow("store orders column") << 5 << 4 << false << 4;
        QTest::newRow("store orders group band") << 5 << 4 << true << -1;
        // Columns 18 and 19 mark the edge between a sortable fee column and one that is not.
        QTest::newRow("store third fee sorts") << 5 << 18 << false << 18;
        QTest::newRow("store fourth fee does not") << 5 << 19 << false << -1;
        QTest::newRow("store 건당관리비 does not") << 5 << 25 << false << -1;
        QTest::newRow("store hidden code") << 5 << 26 << false << -1;
        QTest::newRow("rider name") << 4 << 2 << false << 2;
        QTest::newRow("rider fee column") << 4 << 5 << false << 5;
        QTest::newRow("rider receipt group") << 4 << 13 << false << -1;
        QTest::newRow("rider distance") << 4 << 23 << false << -1;
        QTest::newRow("period never") << 0 << 1 << false << -1;
    }

    void sortColumns()
    {
        QFETCH(int, tab);
        QFETCH(int, column);
        QFETCH(bool, onGroupBand);
        QTEST(statsSortColumn(tab, column, onGroupBand), "sorted");
    }

    void initialSortColumns()
    {
        QCOMPARE(statsInitialSortColumn(StatsPeriod), 0);
        QCOMPARE(statsInitialSortColumn(StatsAccount), 0); // the hidden grouping column
        // Rider and store are checked by caption, so inserting a column before the name does not
        // break the test while the sort still points at the name.
        QCOMPARE(statsColumns(StatsRider).at(statsInitialSortColumn(StatsRider)).caption, QStringLiteral("배송원명"));
        QCOMPARE(statsColumns(StatsStore).at(statsInitialSortColumn(StatsStore)).caption, QStringLiteral("가맹점명"));
    }

    void storeFooters()
    {
        const QStringList f = statsFooters(5, {rowFor(5, {{7, "20000"}, {8, "5000"}})});
        // The footer divides the total at position 8 by the one at position 7: 5000 / 20000.
        QCOMPARE(f[columnOf(5, 9, StatsFormat::Percent)], QStringLiteral("25.0%"));
        // The name column has nothing to sum, so its footer carries the row count.
        QCOMPARE(f[columnOf(5, 0, StatsFormat::Text)], QStringLiteral("전체: 1"));
        const QStringList noAmount = statsFooters(5, {rowFor(5, {{8, "5000"}})});
        QCOMPARE(noAmount[columnOf(5, 9, StatsFormat::Percent)], QStringLiteral("0%"));
    }

    void distances_data()
    {
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("average");
        // Metres are turned into kilometres with two decimals, 10000 to 10.00, and the average is
        // that distance over the orders, 10 / 3.
        QTest::newRow("3 orders, 10 km") << "3"
                                         << "10000"
                                         << "10.00"
                                         << "3.33";
        // Without orders both cells become a plain "0", and the 5000 metres are not shown even in
        // the total.
        QTest::newRow("no orders") << "0"
                                   << "5000"
                                   << "0"
                                   << "0";
        QTest::newRow("no distance") << "4"
                                     << "0"
                                     << "0"
                                     << "0";
        // The metres may come with decimals: 3001.9 still reads as a number and gives 3.00 in
        // total and 1.50 for each of the 2 orders.
        QTest::newRow("metres with a fraction") << "2"
                                                << "3001.9"
                                                << "3.00"
                                                << "1.50";
        // A distance beyond 64 bits is still the server's distance, not a wrapped or a vanished one.
        QTest::newRow("metres beyond 64 bits") << "4"
                                               << "1e19"
                                               << "10000000000000000.00"
                                               << "2500000000000000.00";
    }
    void distances()
    {
        QFETCH(QString, orders);
        QFETCH(QString, metres);
        QStringList cells = rowFor(4, {{3, orders}, {22, metres}});
        procAvDistance(cells);
        const QList<StatsColumn> &cols = statsColumns(4);
        QStringList got;
        for (int i = 0; i < cols.size(); ++i) {
            if (cols[i].format == StatsFormat::Distance)
                got << cells[i];
        }
        // Exactly two columns have the distance format, the total first and the average second.
        // Another distance column would make the two checks below ambiguous.
        QCOMPARE(got.size(), 2);
        QTEST(got.at(0), "total");
        QTEST(got.at(1), "average");
    }

    void filters_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        // The accepted column lists letters: a, b and c are the first, second and third row. An
        // empty status set puts no limit on the status.
        QTest::newRow("every rider box off shows all") << 4 << QStringList{} << ""
                                                       << "abc";
        QTest::newRow("rider normal only") << 4 << QStringList{"1"} << ""
                                           << "a";
        // The text is matched against the rider's code, and with no status chosen it is the sole
        // condition.
        QTest::newRow("rider by code") << 4 << QStringList{} << "W00002"
                                       << "b";
        QTest::newRow("store stopped or deleted") << 5 << QStringList{"2", "0"} << ""
                                                  << "bc";
        // Status 9 occurs in none of the rows and does no harm in the set. The other statuses let
        // the three rows through, so the name decides, and a part of it is enough: 데모 finds 데모점.
        QTest::newRow("store by name") << 5 << QStringList{"1", "2", "0", "9"} << "데모"
                                       << "a";
    }
    void filters()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, statuses);
        QFETCH(QString, text);
        StatsRowFilter f{QSet<QString>(statuses.begin(), statuses.end()), text};
        // The status sits at a different position in the two grids, 18 for riders and 23 for
        // stores. The rows are otherwise built alike for both.
        const int status = tab == 4 ? 18 : 23;
        const QList<QStringList> rows = {rowFor(tab, {{status, "1"}, {0, "데모점"}, {1, "W00001"}}),
                                         rowFor(tab, {{status, "2"}, {0, "가게"}, {1, "W00002"}}),
                                         rowFor(tab, {{status, "0"}, {0, "상점"}, {1, "W00003"}})};
        QString accepted;
        for (int i = 0; i < rows.size(); ++i) {
            // Collecting letters checks the refused rows as well as the accepted ones in a single
            // comparison.
            if (f.accepts(tab, rows[i]))
                accepted += QLatin1Char('a' + i);
        }
        QTEST(accepted, "accepted");
    }
};

// Supplies main and runs the class above. The class is declared in this source file, so the
// generated meta-object code is included after it; without that include its Q_OBJECT members would
// have no definition.
QTEST_MAIN(TstStatistics)
#include "tst_statistics.moc"

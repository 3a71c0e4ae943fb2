// The money ledger without a window: date windows, range checks, the search cache, reply rows, the
// categories, the grid filter and a search whose pages are refused or missing.
#include "settle_testkit.h"
#include "settlement/ledger/ledger.h"
#include "settlement/ledger/ledgerrows.h"
#include "settlement/ledger/lists.h"

#include "foundation/system/messages.h"

#include <QSignalSpy>
#include <QTest>

using namespace kv::settlement;
using namespace settletest;

namespace {
const QString kSep = QStringLiteral("\u2502");
QString rowText(const QStringList &cells)
{
    // The last cell gets a separator too: two cells a and b become a│b│. Splitting such a text
    // therefore gives one empty piece more than there are cells.
    return cells.join(kSep) + kSep;
}
QStringList cellsWith(const QString &detail, const QString &kind, const QString &code, const QString &name)
{
    // Cells not set below stay empty, the sequence number, amount and balance among them. Tests
    // that use these rows as they are can look at filtering and row counts, not at sums or order.
    QStringList c(LedgerColumnCount);
    c[LedgerDetailCode] = detail;
    c[LedgerTargetKind] = kind;
    c[LedgerTargetCode] = code;
    c[LedgerTargetName] = name;
    c[LedgerContent] = QStringLiteral("송금 입금");
    c[LedgerCategory] = QStringLiteral("머니송금");
    return c;
}
} // namespace

// Each test slot scripts its own ScriptedCalls, so no test sees another's requests. A slot ending
// in _data fills the table that Qt Test feeds row by row to the slot of the same name. QFETCH and
// QTEST look columns up by name at run time, so a renamed column has to change in both places.
class TstLedger : public QObject
{
    Q_OBJECT
private slots:
    void windows_data()
    {
        // A window holds at most seven days, both ends included, and the next starts on the day
        // after. The lengths sit on both sides of each edge: 7 days fill one window, 8 leave a
        // second window of a single day, 15 a third.
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("1 day") << 1 << QStringList{"20260301-20260301"};
        QTest::newRow("7 days") << 7 << QStringList{"20260301-20260307"};
        QTest::newRow("8 days") << 8 << QStringList{"20260301-20260307", "20260308-20260308"};
        QTest::newRow("14 days") << 14 << QStringList{"20260301-20260307", "20260308-20260314"};
        QTest::newRow("15 days") << 15 << QStringList{"20260301-20260307", "20260308-20260314", "20260315-20260315"};
    }
    void windows()
    {
        QFETCH(int, days);
        QFETCH(QStringList, expected);
        const QDate from(2026, 3, 1);
        QStringList got;
        // Both ends count, so a range of n days ends n - 1 days after its start; for one day the
        // two ends are the same date.
        for (const DateWindow &w : ledgerWindows(from, from.addDays(days - 1)))
            got << w.from.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
                       w.to.toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(got, expected);

        // Every window is one request of six values; the last day of the range is always fetched.
        ScriptedCalls calls;
        // One scripted reply serves all the windows because the last answer repeats. It is a
        // success without rows, which still has to count as a complete search.
        calls.pageAnswers[kLedgerProc] = {{page(QStringLiteral("1"))}};
        LedgerRows rows;
        QCOMPARE(fetchLedger(calls, ledgerWindows(from, from.addDays(days - 1)), 5000, QStringLiteral("B000001"), from,
                             from.addDays(days - 1), true, rows),
                 LedgerResult::Complete);
        QCOMPARE(calls.sent.size(), expected.size());
        for (int i = 0; i < calls.sent.size(); ++i) {
            // Everything after the second colon is the parameter text, without the procedure and
            // the call type.
            const QStringList values = calls.sent[i].section(QLatin1Char(':'), 2).split(kSep);
            QCOMPARE(values.size(), 7); // six values, each followed by the separator
            // The window comes first and the whole range last. For 8 days the second request reads
            // 20260308│20260308│5000│B000001│20260301│20260308│, so the server is told both the
            // slice and the range it belongs to.
            QCOMPARE(values.mid(0, 2).join(QLatin1Char('-')), expected[i]);
            QCOMPARE(values.mid(2, 4),
                     (QStringList{"5000", "B000001", "20260301", from.addDays(days - 1).toString("yyyyMMdd")}));
        }
    }

    void rangeChecks_data()
    {
        // The end has to lie before the start plus one month: from March 1, March 31 passes and
        // April 1 is refused. An empty message in the table means the range is allowed.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("a week") << QDate(2026, 3, 1) << QDate(2026, 3, 7) << "";
        QTest::newRow("one month less a day") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "";
        QTest::newRow("exactly a month") << QDate(2026, 3, 1) << QDate(2026, 4, 1)
                                         << "검색기간은 시작일로부터 최대 한달입니다.";
        QTest::newRow("start after end") << QDate(2026, 3, 8) << QDate(2026, 3, 1) << "시작일이 클 수 없습니다.";
    }
    void rangeChecks()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        // No message and an empty message compare alike here, which lets one column cover accepted
        // and refused ranges.
        QCOMPARE(checkLedgerRange(from, to).value_or(QString()), message);
    }

    void cache()
    {
        // Today is handed in and not read from the clock, so the outcome does not depend on the
        // day the test runs.
        const QDate today(2026, 3, 20);
        const QString key = ledgerSearchKey(5000, QStringLiteral("B000001"), QDate(2026, 3, 1), QDate(2026, 3, 7));
        // The key joins target kind, code, start and end, each closed by a bar. A change in one of
        // them gives another key and so another fetch.
        QCOMPARE(key, QStringLiteral("5000|B000001|20260301|20260307|"));
        // Arguments are the wanted key, the key of the last completed search, the end of the range
        // and today. Cached means equal keys and a range that ended before today.
        QVERIFY(ledgerSearchCached(key, key, QDate(2026, 3, 7), today));
        QVERIFY(!ledgerSearchCached(key, key, today, today));                   // a range with today fetches again
        QVERIFY(!ledgerSearchCached(key, QString(), QDate(2026, 3, 7), today)); // nothing completed yet
        QVERIFY(!ledgerSearchCached(key, key + QLatin1Char('x'), QDate(2026, 3, 7), today));
    }

    void rows_data()
    {
        // Amount and balance follow different rules. An amount has to be a whole number that fits
        // 64 bits, else it counts 0 and is logged; a balance may carry a fraction, which is
        // rounded, and an unreadable one shows 0 without that log line.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("grade2");
        QTest::addColumn<qint64>("shownAmount");
        QTest::addColumn<qint64>("shownBalance");
        QTest::addColumn<bool>("bad");
        QTest::newRow("whole") << "-1200"
                               << "56,000" << true << qint64(-1200) << qint64(56000) << false;
        QTest::newRow("decimal counts 0") << "12.5"
                                          << "56000" << true << qint64(0) << qint64(56000) << true;
        QTest::newRow("text counts 0") << "abc"
                                       << "56000" << true << qint64(0) << qint64(56000) << true;
        // Twenty digits, while the largest signed 64-bit value is 9223372036854775807. The amount
        // must fall to 0 and not wrap or stick at the limit.
        QTest::newRow("beyond 64 bits counts 0") << "99999999999999999999"
                                                 << "56000" << true << qint64(0) << qint64(56000) << true;
        // Fits 64 bits but not the 53 bits of precision of a double: a detour through floating
        // point would give -1234567890123456768. Amounts have to be parsed as integers throughout.
        QTest::newRow("19 digits within 64 bits")
            << "-1234567890123456789"
            << "0" << true << qint64(-1234567890123456789LL) << qint64(0) << false;
        QTest::newRow("blanks around a whole amount") << " 700 "
                                                      << "1" << true << qint64(700) << qint64(1) << false;
        QTest::newRow("empty amount counts 0") << ""
                                               << "1" << true << qint64(0) << qint64(1) << true;
        QTest::newRow("a sign alone counts 0") << "-"
                                               << "1" << true << qint64(0) << qint64(1) << true;
        QTest::newRow("balance fraction rounds half up") << "1"
                                                         << "50000.5000" << true << qint64(1) << qint64(50001) << false;
        QTest::newRow("balance fraction below a half") << "1"
                                                       << "50000.4999" << true << qint64(1) << qint64(50000) << false;
        // Halves move away from zero on both sides: 50000.5 gives 50001 and -12.5 gives -13.
        // Adding a half and rounding down would give -12 here.
        QTest::newRow("negative balance rounds away from 0") << "1"
                                                             << "-12.5" << true << qint64(1) << qint64(-13) << false;
        QTest::newRow("balance with blanks and separators")
            << "1"
            << " 1,234.6 " << true << qint64(1) << qint64(1235) << false;
        QTest::newRow("unreadable balance shows 0") << "1"
                                                    << "12.x" << true << qint64(1) << qint64(0) << false;
        // The page does hold 56000; the flag alone makes the shown balance 0, and the amount stays
        // as it is.
        QTest::newRow("no balance below grade 2") << "500"
                                                  << "56000" << false << qint64(500) << qint64(0) << false;
    }
    // A row read from a page as the one-pass reader takes it, and from a page it leaves to the whole
    // reader (a number where a text is expected): the same amounts, cells and log.
    void rows()
    {
        QFETCH(QString, amount);
        QFETCH(QString, balance);
        QFETCH(bool, grade2);
        // The cells stand in column order, the amount at index 4. The content holds two entities
        // that must come out as a quote and a backslash, and 17 is the sequence number by which
        // the log line names the row.
        const QStringList parts = {
            "17", "2026-03-01 10:00", "송금", "&quot;내용&#92;", amount, balance, "", "", "D1", "3", "S1", "가"};
        const QString text = page(QStringLiteral("1"), {}, {rowText(parts)});
        QString numbered = text;
        // A number among the texts is enough to make the one-pass reader give the page up. The
        // rows are untouched, so both readers must agree on them.
        numbered.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
        // Guards the replacement: if the key were no longer found, both rounds would run the same
        // page and the whole reader would go untested.
        QVERIFY(numbered != text);
        for (const QString &p : {text, numbered}) {
            ScriptedCalls calls;
            calls.pageAnswers[kLedgerProc] = {{p}};
            LedgerRows rows;
            const QDate from(2026, 3, 1);
            QCOMPARE(fetchLedger(calls, ledgerWindows(from, from), 5000, "B1", from, from, grade2, rows),
                     LedgerResult::Complete);
            QCOMPARE(rows.count(), 1);
            QTEST(rows.amount(0), "shownAmount");
            QTEST(rows.balance(0), "shownBalance");
            QFETCH(qint64, shownAmount);
            QFETCH(qint64, shownBalance);
            // The cell text is rebuilt from the parsed number: 56,000 comes back as 56000, and a
            // refused amount such as 12.5 as 0.
            QCOMPARE(rows.cell(0, LedgerAmount), QString::number(shownAmount));
            QCOMPARE(rows.cell(0, LedgerBalance), QString::number(shownBalance));
            QCOMPARE(rows.cell(0, LedgerContent), QStringLiteral("\"내용\\"));
            QCOMPARE(rows.cell(0, LedgerTargetName), QStringLiteral("가"));
            QFETCH(bool, bad);
            // Checked both ways: the line must be there for an amount counted 0 by rule and absent
            // for a good one, an unreadable balance included.
            QCOMPARE(calls.logs.contains(kLedgerProc + QStringLiteral(" amount is not a whole number, counted 0: 17")),
                     bad);
        }
    }

    // A short row is kept with empty cells and one with more values drops the rest; nothing is read past
    // a row's end, in a page of either reader.
    void shortAndLongRows_data()
    {
        QTest::addColumn<bool>("wholeReader");
        QTest::newRow("one-pass reader") << false;
        QTest::newRow("whole reader") << true;
    }
    void shortAndLongRows()
    {
        QFETCH(bool, wholeReader);
        // Three cells too many, all x but for the sequence number and the amount, so a dropped
        // cell that leaked into another place would show up as x.
        QStringList longRow(LedgerColumnCount + 3, QStringLiteral("x"));
        longRow[LedgerSeq] = QStringLiteral("5");
        longRow[LedgerAmount] = QStringLiteral("10");
        // The first row ends after two cells, before its amount, balance and target. It sits
        // before the long one, so a reader running past its end would take cells from the next
        // row.
        QString p =
            page(QStringLiteral("1"), {}, {QStringLiteral("1") + kSep + QStringLiteral("x") + kSep, rowText(longRow)});
        if (wholeReader)
            p.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = {{p}};
        LedgerRows rows;
        const QDate from(2026, 3, 1);
        // An odd row length is no failure: the search still counts as complete and both rows stay.
        QCOMPARE(fetchLedger(calls, ledgerWindows(from, from), 5000, "B1", from, from, true, rows),
                 LedgerResult::Complete);
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.cell(0, LedgerCategory), QString());
        QCOMPARE(rows.cell(0, LedgerTargetName), QString());
        QCOMPARE(rows.amount(0), qint64(0));
        QCOMPARE(rows.cell(1, LedgerTargetName), QStringLiteral("x"));
        QCOMPARE(rows.amount(1), qint64(10));
        // Asks for the column one past the last. The row did carry an x there, so an empty answer
        // shows that the surplus was dropped.
        QCOMPARE(rows.cell(1, LedgerColumnCount), QString());
    }

    // Latest first by the sequence number as a number; texts where a row has none; ties keep the order
    // the pages gave.
    void sortBySeq_data()
    {
        QTest::addColumn<QStringList>("seqs");
        QTest::addColumn<QStringList>("sorted");
        // As texts the order would be 9, 25, 100, since only the first character would decide.
        // Compared as numbers, 100 comes first.
        QTest::newRow("numbers, not texts") << QStringList{"9", "100", "25"} << QStringList{"100", "25", "9"};
        // 007 counts as 7, between 12 and -3, but the cell keeps its zeros: sorting must not
        // rewrite the text.
        QTest::newRow("negative and leading zeros") << QStringList{"-3", "007", "12"} << QStringList{"12", "007", "-3"};
        // The first value has 19 digits and the second 18. A fallback to text order for long
        // numbers would put the nines first and the 19-digit value last, behind 5.
        QTest::newRow("beyond 18 digits still numbers")
            << QStringList{"1000000000000000000", "999999999999999999", "5"}
            << QStringList{"1000000000000000000", "999999999999999999", "5"};
        QTest::newRow("texts among texts") << QStringList{"a", "c", "b"} << QStringList{"c", "b", "a"};
        QTest::newRow("blank-padded number") << QStringList{" 8", "9"} << QStringList{"9", " 8"};
    }
    void sortBySeq()
    {
        QFETCH(QStringList, seqs);
        QStringList texts;
        // One row per sequence text, in the order given, so the page order differs from the sorted
        // one and a sort that did nothing would fail.
        for (const QString &seq : seqs) {
            QStringList c(LedgerColumnCount);
            c[LedgerSeq] = seq;
            c[LedgerAmount] = QStringLiteral("1");
            texts << rowText(c);
        }
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = {{page(QStringLiteral("1"), {}, texts)}};
        LedgerRows rows;
        const QDate from(2026, 3, 1);
        fetchLedger(calls, ledgerWindows(from, from), 5000, "B1", from, from, true, rows);
        rows.sortBySeqDescending();
        QStringList got;
        for (int r = 0; r < rows.count(); ++r)
            got << rows.cell(r, LedgerSeq);
        QTEST(got, "sorted");

        // Equal numbers keep the order they came in.
        ScriptedCalls tie;
        // The page gives 2, then two rows numbered 4. Sorted, the fours come first and still as
        // first, second, which needs a stable sort.
        QStringList a(LedgerColumnCount), b(LedgerColumnCount), c(LedgerColumnCount);
        a[LedgerSeq] = b[LedgerSeq] = QStringLiteral("4");
        c[LedgerSeq] = QStringLiteral("2");
        a[LedgerContent] = QStringLiteral("first");
        b[LedgerContent] = QStringLiteral("second");
        a[LedgerAmount] = QStringLiteral("100");
        b[LedgerAmount] = QStringLiteral("200");
        c[LedgerAmount] = QStringLiteral("-300");
        tie.pageAnswers[kLedgerProc] = {{page(QStringLiteral("1"), {}, {rowText(c), rowText(a), rowText(b)})}};
        LedgerRows tied;
        fetchLedger(tie, ledgerWindows(from, from), 5000, "B1", from, from, true, tied);
        tied.sortBySeqDescending();
        QCOMPARE(tied.cell(0, LedgerContent), QStringLiteral("first"));
        QCOMPARE(tied.cell(1, LedgerContent), QStringLiteral("second"));
        // The amounts kept beside the rows move with them.
        QCOMPARE(tied.amount(0), 100);
        QCOMPARE(tied.amount(1), 200);
        QCOMPARE(tied.cell(2, LedgerAmount), QStringLiteral("-300"));
    }

    // The grid's model: the target kind by its caption (the code under EditRole), amounts as whole won,
    // the header from the columns, and a search's rows in place of the last.
    void model()
    {
        QList<kv::GridColumn> cols;
        // Name and caption carry the column index, so a header taken from the wrong column is seen
        // at once. The last flag is set for the amount column alone and comes back under
        // kHeaderNumberRole.
        for (int c = 0; c < LedgerColumnCount; ++c)
            cols << kv::GridColumn{QStringLiteral("C%1").arg(c), QStringLiteral("캡션%1").arg(c), true, false,
                                   c == LedgerAmount};
        LedgerModel model(cols);
        QStringList c = cellsWith("D1", "3", "S1", "가게");
        c[LedgerSeq] = QStringLiteral("8");
        c[LedgerAmount] = QStringLiteral("1500");
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = {{page(QStringLiteral("1"), {}, {rowText(c)})}};
        LedgerRows rows;
        const QDate from(2026, 3, 1);
        fetchLedger(calls, ledgerWindows(from, from), 5000, "B1", from, from, true, rows);
        // Attached before setRows, so it counts that call's signal. One reset is expected: a view
        // has to drop its old indexes once, not follow row by row.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The rows are moved into the model; the local object must not be read after this.
        model.setRows(std::move(rows));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), int(LedgerColumnCount));
        // Code 3 is shown as its caption, while EditRole keeps the code, so logic that needs the
        // raw value must ask for EditRole. The amount works alike: 1,500 on display, 1500 for
        // editing.
        QCOMPARE(model.index(0, LedgerTargetKind).data(Qt::DisplayRole).toString(), QStringLiteral("가맹점"));
        QCOMPARE(model.index(0, LedgerTargetKind).data(Qt::EditRole).toString(), QStringLiteral("3"));
        QCOMPARE(model.index(0, LedgerAmount).data(Qt::EditRole).toString(), QStringLiteral("1500"));
        QCOMPARE(model.index(0, LedgerAmount).data(Qt::DisplayRole).toString(), QStringLiteral("1,500"));
        QCOMPARE(model.index(0, LedgerTargetName).data().toString(), QStringLiteral("가게"));
        QCOMPARE(model.headerData(LedgerAmount, Qt::Horizontal).toString(), QStringLiteral("캡션4"));
        QCOMPARE(model.headerData(LedgerAmount, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("C4"));
        QVERIFY(model.headerData(LedgerAmount, Qt::Horizontal, kv::kHeaderNumberRole).toBool());
        // A column past the end yields an invalid value, not a read beyond the row.
        QVERIFY(!model.index(0, LedgerColumnCount).data().isValid());
        model.clearRows();
        QCOMPARE(model.rowCount(), 0);
    }

    void groups()
    {
        QString fail;
        // The first array names the groups, code in C_0 and caption in C_3; the second pairs a
        // group code with a detail code. Group 30 is not in the first array, so its detail Z9
        // makes no third group.
        const auto g = ledgerGroupsOf({page(QStringLiteral("1"), {{"10", "", "", "머니충전"}, {"20", "", "", "송금"}},
                                            {}, {{"10", "A1"}, {"10", "A2"}, {"20", ""}, {"30", "Z9"}})},
                                      &fail);
        // QVERIFY leaves the test on failure, which keeps the dereferences below from reading an
        // empty optional.
        QVERIFY(g);
        QCOMPARE(g->size(), 2);
        QCOMPARE(g->at(0).detailCodes, (QStringList{"A1", "A2"}));
        QVERIFY(g->at(1).detailCodes.isEmpty()); // an empty detail code adds nothing
        // No page at all gives no list, while a refused page gives an empty list plus two texts:
        // one naming the procedure and one without it. A caller can tell silence from refusal by
        // the optional alone.
        QVERIFY(!ledgerGroupsOf({}, &fail));
        QString refusal;
        QVERIFY(ledgerGroupsOf({page(QStringLiteral("0"))}, &fail, &refusal)->isEmpty());
        QCOMPARE(fail, kLedgerGroupsProc + QStringLiteral(" is Fail 0:거부됨"));
        QCOMPARE(refusal, QStringLiteral("Code0: 거부됨"));
    }

    void filter_data()
    {
        // The kinds column is five boxes as 0 or 1. The first stands for kind 1 and the last for
        // rows without a kind, as 10001 letting a and d through shows.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("platform");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("accepted"); // which of the rows a..e pass
        // Rows: a kind 1 "H0001", b kind 2 "B0002", c kind 3 named "B0002점", d no kind, e another category.
        QTest::newRow("no category checked: no rows") << QStringList{} << false << "11111"
                                                      << ""
                                                      << "";
        QTest::newRow("every box: every row of the category") << QStringList{"D1"} << false << "11111"
                                                              << ""
                                                              << "abcd";
        // No box ticked means no restriction, the same as all five. Categories work the other way:
        // none ticked lets nothing through.
        QTest::newRow("no kind box: every kind") << QStringList{"D1"} << false << "00000"
                                                 << ""
                                                 << "abcd";
        QTest::newRow("head office and none") << QStringList{"D1"} << false << "10001"
                                              << ""
                                              << "ad";
        QTest::newRow("word in code or name") << QStringList{"D1", "D2"} << false << "11111"
                                              << "B0002"
                                              << "bc";
        // Codes must match in full: D1234567 in the set matches no row, and g passes by its own
        // nine-character code. The Korean code lets f through.
        QTest::newRow("long and non-ASCII detail codes")
            << QStringList{"코드9", "D12345678", "D1234567"} << false << "11111"
            << ""
            << "fg";
        // With the mode off, the first box and the word H would leave only row a. With it on, b
        // passes by its code and c by its name.
        QTest::newRow("platform mode: B0002 whatever the boxes") << QStringList{"D1", "D2"} << true << "10000"
                                                                 << "H"
                                                                 << "bc";
    }
    void filter()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, platform);
        QFETCH(QString, kinds);
        QFETCH(QString, word);
        LedgerFilter f;
        f.detailCodes = QSet<QString>(codes.begin(), codes.end());
        f.platformMode = platform;
        for (int i = 0; i < 5; ++i)
            f.kinds[i] = kinds.at(i) == QLatin1Char('1');
        f.word = word;
        // The order is fixed by the table: the row at index i is reported as the letter a plus i,
        // so new rows belong at the end.
        const QList<QStringList> rows = {
            cellsWith("D1", "1", "H0001", "본사"),    cellsWith("D1", "2", "B0002", "총판"),
            cellsWith("D1", "3", "S0009", "B0002점"), cellsWith("D1", "", "", ""),
            cellsWith("D9", "1", "H0001", "본사"),    cellsWith("코드9", "1", "H1", "본"),
            cellsWith("D12345678", "1", "H1", "본")};
        QString accepted;
        for (int i = 0; i < rows.size(); ++i) {
            if (f.accepts(rows[i]))
                accepted += QLatin1Char('a' + i);
        }
        QTEST(accepted, "accepted");

        // The grid's rows, read from a page (by either reader), let the same rows through.
        QStringList texts;
        for (const QStringList &r : rows)
            texts << rowText(r);
        const QString read = page(QStringLiteral("1"), {}, texts);
        QString whole = read;
        whole.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
        // Prepared once from the filter's own codes and handed over beside the filter for each
        // row. It must be built again whenever those codes change, or the two would disagree.
        const DetailCodes detailCodes(f.detailCodes);
        for (const QString &p : {read, whole}) {
            ScriptedCalls calls;
            calls.pageAnswers[kLedgerProc] = {{p}};
            LedgerRows got;
            const QDate from(2026, 3, 1);
            fetchLedger(calls, ledgerWindows(from, from), 5000, "B1", from, from, true, got);
            QCOMPARE(got.count(), int(rows.size()));
            QString passed;
            for (int i = 0; i < got.count(); ++i) {
                if (got.accepts(i, f, detailCodes))
                    passed += QLatin1Char('a' + i);
            }
            // Compared with the result for plain cells, not with the table, so the two ways of
            // filtering cannot drift apart.
            QCOMPARE(passed, accepted);
        }

        // A content text that none of the rows holds must shut out every row, whatever the other
        // conditions, platform mode included.
        f.content = QStringLiteral("없는내용");
        for (const QStringList &r : rows)
            QVERIFY(!f.accepts(r));
    }

    void failures_data()
    {
        // The search below covers ten days and so two windows, March 1 to 7 and 8 to 10. Each
        // inner list answers one window, page by page, and rows read before the failure stay.
        QTest::addColumn<QList<QStringList>>("answers");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("code");
        const QString good = page(QStringLiteral("1"), {}, {rowText(cellsWith("D1", "1", "H", "n"))});
        QTest::newRow("second window refused")
            << QList<QStringList>{{good}, {page(QStringLiteral("7"))}} << 1 << "I:Code7: 거부됨"
            << "B1";
        QTest::newRow("second window silent") << QList<QStringList>{{good}, {}} << 1 << "I:" + LAN_NET_FAIL << "B1";
        // Both pages belong to the first window, and this only answer would repeat. Exactly one
        // row and one box therefore show that the search stops at the refusal and does not ask for
        // the second window.
        QTest::newRow("refused page after a good one")
            << QList<QStringList>{{good, page(QStringLiteral("0"))}} << 1 << "I:Code0: 거부됨"
            << "B1";
        // The cut-off text yields neither code nor message, so both places in the box stay empty,
        // and the page counts as refused.
        QTest::newRow("page that is not JSON")
            << QList<QStringList>{{good, QStringLiteral("{\"OUT_CODE\":")}} << 1 << "I:Code: "
            << "B1";
        QString numbered = page(QStringLiteral("5"));
        numbered.replace(QStringLiteral("\"OUT_MSG\""), QStringLiteral("\"OUT_NUM\":5,\"OUT_MSG\""));
        QTest::newRow("refused page the whole reader reads")
            << QList<QStringList>{{good, numbered}} << 1 << "I:Code5: 거부됨"
            << "B1";
        // Inside the code the separator would split it in two and shift the values after it, so
        // the search ends before a row is read.
        QTest::newRow("target code holding the separator: not sent")
            << QList<QStringList>{{good}} << 0 << "I:제휴본사/총판 정보가 부정확합니다" << QStringLiteral("B1\u2502X");
    }
    void failures()
    {
        QFETCH(QList<QStringList>, answers);
        QFETCH(QString, code);
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = answers;
        LedgerRows rows;
        QList<int> gauge;
        const QDate from(2026, 3, 1);
        QCOMPARE(fetchLedger(calls, ledgerWindows(from, from.addDays(9)), 5000, code, from, from.addDays(9), true, rows,
                             [&](int p) { gauge << p; }),
                 LedgerResult::Incomplete);
        QTEST(rows.count(), "rowsShown");
        QCOMPARE(calls.boxes.size(), 1);
        QTEST(calls.boxes.first(), "box");
        // The gauge may move while pages arrive but must not reach 100, which would show a
        // broken-off search as finished.
        QVERIFY(!gauge.contains(100));
    }
};

// The Q_OBJECT class is defined in a source and not in a header, so its moc output has to be
// included below, after the class, for the meta-object to be built.
QTEST_MAIN(TstLedger)
#include "tst_ledger.moc"

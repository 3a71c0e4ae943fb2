// The settlement screen's other lists without a window: the item detail (an empty cell stays empty),
// receivables and unpaid deductions with their targets, the transfer receivers by option, and a list
// that a refused page or a missing reply leaves incomplete.
#include "foundation/system/messages.h"
#include "session/money/moneyaccount.h"
#include "settle_testkit.h"
#include "settlement/ledger/lists.h"

#include <QTest>

using namespace kv::settlement;
using namespace settletest;

namespace {
const QString kSep = QStringLiteral("\u2502");
// Seven days, well inside the one-month limit, so the tests using both dates as they stand fail
// only for the reason they set up.
const QDate kFrom(2026, 3, 1), kTo(2026, 3, 7);
} // namespace

// The lists share one contract: Complete when all pages were accepted, Incomplete when a page was
// refused or missing, NotSent when the input was turned down first. In the latter two the user
// sees exactly one box, and rows already read are kept.
class TstLists : public QObject
{
    Q_OBJECT
private slots:
    void itemDetail()
    {
        ScriptedCalls calls;
        // A date and 13 amounts, each a hundred times its index, so a cell in the wrong column
        // shows by its value: index 13 holds 1300. Index 4 is left empty.
        QStringList row{"20260301"};
        for (int i = 1; i <= 13; ++i)
            row << (i == 4 ? QString() : QString::number(i * 100));
        calls.pageAnswers[kItemDetailProc] = {{page("1", {row})}};
        QList<QStringList> rows;
        QCOMPARE(fetchItemDetail(calls, 5000, QStringLiteral("B000001"), kFrom, kTo, rows), ListRead::Complete);
        // Target kind 5000 goes out as 2, followed by the code and the two dates, each closed by
        // the separator.
        QCOMPARE(calls.sent.first(),
                 kItemDetailProc + ":ADM1:2" + kSep + "B000001" + kSep + "20260301" + kSep + "20260307" + kSep);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QStringLiteral("2026-03-01"));
        QCOMPARE(rows[0][4], QString()); // empty stays empty, not 0
        // Still without a thousands separator: the fetched rows hold plain digits, and grouping is
        // left to itemDetailAmountText.
        QCOMPARE(rows[0][13], QStringLiteral("1300"));
    }

    // A cell shows the value its footer adds, whatever way the server writes it; a text that is no amount
    // (the footer leaves it out) shows as it came, never as a number the total does not hold.
    void itemDetailCellShowsWhatItsFooterAdds_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "1234567"
                                << "1,234,567";
        QTest::newRow("with separators") << "12,345"
                                         << "12,345";
        QTest::newRow("negative") << "-500"
                                  << "-500";
        // Rounded as the footer rounds, so that a column of shown cells adds up to its total.
        QTest::newRow("a fraction, half up") << "50000.5000"
                                             << "50,001";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "  "
                                << "";
        QTest::newRow("no amount") << "abc"
                                   << "abc";
        // A general number parser would read this as 1000. Here it is no amount, so the text must
        // stay and not turn into 1,000.
        QTest::newRow("an exponent") << "1e3"
                                     << "1e3";
    }
    void itemDetailCellShowsWhatItsFooterAdds()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QCOMPARE(itemDetailAmountText(amount), shown);
        const std::optional<qint64> added = kv::session::serverAmount(amount);
        // Runs only where the server text counts as an amount. It also pins the empty cell: were
        // it read as 0, this would give 0 and not the empty text expected.
        if (added)
            QCOMPARE(kv::session::formatAmount(*added), shown);
    }

    void refusedOrMissingPagesAreIncomplete_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("box");
        QStringList row{"20260301"};
        for (int i = 1; i <= 13; ++i)
            row << QStringLiteral("1");
        QTest::newRow("second page refused") << QStringList{page("1", {row}), page("0")} << 1 << "E:거부됨";
        QTest::newRow("no reply") << QStringList{} << 0 << "I:" + LAN_NET_FAIL;
    }
    void refusedOrMissingPagesAreIncomplete()
    {
        QFETCH(QStringList, pages);
        ScriptedCalls calls;
        // The whole list is one reply of several pages, not several replies in turn; an empty one
        // is a reply without pages.
        calls.pageAnswers[kItemDetailProc] = {pages};
        QList<QStringList> rows;
        QCOMPARE(fetchItemDetail(calls, 7000, QStringLiteral("H0001"), kFrom, kTo, rows), ListRead::Incomplete);
        QTEST(int(rows.size()), "rows");
        QCOMPARE(calls.boxes.size(), 1);
        QTEST(calls.boxes.first(), "box");
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("box");
        // February 7 to March 7 is exactly one month and already too long; the last end allowed
        // would be March 6.
        QTest::newRow("a month") << QDate(2026, 2, 7) << kTo << 5000 << "I:검색기간은 시작일로부터 최대 1개월입니다.";
        QTest::newRow("start after end") << kTo << kFrom << 5000 << "I:시작일이 클 수 없습니다.";
        QTest::newRow("no target kind") << kFrom << kTo << 0 << "I:제휴본사/총판 정보가 부정확합니다";
    }
    void checksBeforeSending()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, tag);
        ScriptedCalls calls;
        QList<QStringList> rows;
        QCOMPARE(fetchItemDetail(calls, tag, QStringLiteral("B1"), from, to, rows), ListRead::NotSent);
        // The result alone would not prove it: the request log must be empty too, so a bad range
        // never reaches the server.
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes.size(), 1);
        QTEST(calls.boxes.value(0), "box");
    }

    void dues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("procedure");
        // Counts the values in the request, not the rows of the reply: receivables send one more
        // than unpaid deductions.
        QTest::addColumn<int>("values");
        QTest::addColumn<QString>("kindText");
        QTest::newRow("receivables") << int(DuesKind::Receivables) << "CS06_04_V01" << 6 << "가맹점";
        QTest::newRow("unpaid") << int(DuesKind::Unpaid) << "CS06_03_V01" << 5 << "3";
    }
    void dues()
    {
        QFETCH(int, kind);
        QFETCH(QString, procedure);
        const auto k = DuesKind(kind);
        ScriptedCalls calls;
        QStringList a(10), b(10);
        a[1] = "2026-03-01", a[2] = "3", a[3] = "S1", a[4] = "12000.0000",
        a[8] = k == DuesKind::Receivables ? "가맹점" : "가게1", a[9] = "가게1";
        // Copied once the first row is complete, then only the target's code and names are
        // changed, so date, kind and amount are the same in both.
        b = a;
        b[3] = "S2", b[8] = k == DuesKind::Receivables ? "가맹점" : "가게2", b[9] = "가게2";
        // The first target comes twice. All three rows stay, but the target lists hold S1 and S2
        // once each, in order of first appearance, with names at the same index as their codes.
        calls.pageAnswers[procedure] = {{page("1", {a, b, a})}};
        DuesList list;
        QCOMPARE(fetchDues(calls, k, QStringLiteral("3"), userOfKind(QStringLiteral("5001")), kFrom, kTo,
                           QStringLiteral("0"), list),
                 ListRead::Complete);
        // Each value ends with a separator, so counting separators counts values.
        QTEST(int(calls.sent.first().section(QLatin1Char(':'), 2).count(kSep)), "values");
        QCOMPARE(list.rows.size(), 3);
        QCOMPARE(list.rows[0][2], QStringLiteral("12,000"));
        QTEST(list.rows[0][1], "kindText");
        QCOMPARE(list.targetCodes, (QStringList{"S1", "S2"}));
        QCOMPARE(list.targetNames, (QStringList{"가게1", "가게2"}));
    }

    void transferReceivers_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("sent");
        // The option number is not what is sent: 11 goes out as 2 and 12 as 3, while 1 and 4 go
        // out unchanged. Option 3 uses another procedure, which takes the branch code alone.
        QTest::newRow("branch, head offices") << "5001" << 1 << "CS06_02_V01:ADM1:H0001│B000001│1│";
        QTest::newRow("branch, group stores") << "5001" << 3 << "CS06_01_V01:ADM1:B000001│";
        QTest::newRow("branch, riders") << "5001" << 4 << "CS06_02_V01:ADM1:H0001│B000001│4│";
        QTest::newRow("head office, branches") << "7001" << 11 << "CS06_02_V01:ADM1:H0001│B000001│2│";
        QTest::newRow("head office, stores") << "7001" << 12 << "CS06_02_V01:ADM1:H0001│B000001│3│";
    }
    void transferReceivers()
    {
        QFETCH(QString, userType);
        QFETCH(int, option);
        ScriptedCalls calls;
        calls.pageAnswers[QStringLiteral("CS06_02_V01")] = {{page("1", {{"S1", "가게", "", "본점", "1,000", "2"}})}};
        calls.pageAnswers[QStringLiteral("CS06_01_V01")] = calls.pageAnswers[QStringLiteral("CS06_02_V01")];
        QList<QStringList> rows;
        QCOMPARE(fetchTransferTargets(calls, option, userOfKind(userType), rows), ListRead::Complete);
        QTEST(calls.sent.value(0), "sent");
        // The fifth cell is the receiver kind, taken from the third request value; in
        // H0001│B000001│2│ that is 2. Option 3 sends no such value, so its kind is a fixed 3. The
        // amount 1,000 loses its separator.
        QCOMPARE(rows.value(0), (QStringList{"1", "본점", "가게", "S1",
                                             option == 3 ? "3" : calls.sent[0].section(kSep, 2, 2), "2", "1000"}));
        // The choices hang on the first character of the user type; a type without transfers gets
        // an empty list.
        QCOMPARE(transferOptions(QLatin1Char('5')).size(), 4);
        QCOMPARE(transferOptions(QLatin1Char('7')).size(), 3);
        QVERIFY(transferOptions(QLatin1Char('3')).isEmpty());
    }
};

// This source and the ledger tests each define main() this way, so they have to be linked as
// separate programs.
QTEST_MAIN(TstLists)
#include "tst_lists.moc"

// The money ledger without a window: date windows, range checks, the search cache, reply rows, the
// categories, the grid filter and a search whose pages are refused or missing.
#include "settle_testkit.h"
#include "settlement/ledger/ledger.h"

#include "foundation/system/messages.h"

#include <QTest>

using namespace kv::settlement;
using namespace settletest;

namespace {
const QString kSep = QStringLiteral("\u2502");
QString rowText(const QStringList &cells)
{
    return cells.join(kSep) + kSep;
}
QStringList cellsWith(const QString &detail, const QString &kind, const QString &code, const QString &name)
{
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

class TstLedger : public QObject
{
    Q_OBJECT
private slots:
    void windows_data()
    {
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
        for (const DateWindow &w : ledgerWindows(from, from.addDays(days - 1)))
            got << w.from.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
                       w.to.toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(got, expected);

        // Every window is one request of six values; the last day of the range is always fetched.
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = {{page(QStringLiteral("1"))}};
        QCOMPARE(fetchLedger(calls, ledgerWindows(from, from.addDays(days - 1)), 5000, QStringLiteral("B000001"), from,
                             from.addDays(days - 1), true, {}),
                 LedgerResult::Complete);
        QCOMPARE(calls.sent.size(), expected.size());
        for (int i = 0; i < calls.sent.size(); ++i) {
            const QStringList values = calls.sent[i].section(QLatin1Char(':'), 2).split(kSep);
            QCOMPARE(values.size(), 7); // six values, each followed by the separator
            QCOMPARE(values.mid(0, 2).join(QLatin1Char('-')), expected[i]);
            QCOMPARE(values.mid(2, 4),
                     (QStringList{"5000", "B000001", "20260301", from.addDays(days - 1).toString("yyyyMMdd")}));
        }
    }

    void rangeChecks_data()
    {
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
        QCOMPARE(checkLedgerRange(from, to).value_or(QString()), message);
    }

    void cache()
    {
        const QDate today(2026, 3, 20);
        const QString key = ledgerSearchKey(5000, QStringLiteral("B000001"), QDate(2026, 3, 1), QDate(2026, 3, 7));
        QCOMPARE(key, QStringLiteral("5000|B000001|20260301|20260307|"));
        QVERIFY(ledgerSearchCached(key, key, QDate(2026, 3, 7), today));
        QVERIFY(!ledgerSearchCached(key, key, today, today));                   // a range with today fetches again
        QVERIFY(!ledgerSearchCached(key, QString(), QDate(2026, 3, 7), today)); // nothing completed yet
        QVERIFY(!ledgerSearchCached(key, key + QLatin1Char('x'), QDate(2026, 3, 7), today));
    }

    void rows_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("grade2");
        QTest::addColumn<qint64>("shownAmount");
        QTest::addColumn<qint64>("shownBalance");
        QTest::addColumn<bool>("bad");
        QTest::newRow("whole") << "-1200" << true << qint64(-1200) << qint64(56000) << false;
        QTest::newRow("decimal counts 0") << "12.5" << true << qint64(0) << qint64(56000) << true;
        QTest::newRow("text counts 0") << "abc" << true << qint64(0) << qint64(56000) << true;
        QTest::newRow("beyond 64 bits counts 0")
            << "99999999999999999999" << true << qint64(0) << qint64(56000) << true;
        QTest::newRow("no balance below grade 2") << "500" << false << qint64(500) << qint64(0) << false;
    }
    void rows()
    {
        QFETCH(QString, amount);
        QFETCH(bool, grade2);
        const QStringList parts = {"17", "2026-03-01 10:00", "송금", "내용", amount, "56,000", "", "", "D1", "3", "S1",
                                   "가"};
        const LedgerRow r = ledgerRow(rowText(parts), grade2);
        QTEST(r.amount, "shownAmount");
        QTEST(r.balance, "shownBalance");
        QTEST(r.badAmount, "bad");
        QCOMPARE(r.cells.size(), int(LedgerColumnCount));
        QCOMPARE(r.cells.at(LedgerTargetName), QStringLiteral("가"));

        // A short row is kept with empty cells; nothing is read past its end.
        const LedgerRow shortRow = ledgerRow(QStringLiteral("1") + kSep + QStringLiteral("x") + kSep, true);
        QCOMPARE(shortRow.cells.size(), int(LedgerColumnCount));
        QCOMPARE(shortRow.cells.at(LedgerTargetName), QString());
    }

    void groups()
    {
        QString fail;
        const auto g = ledgerGroupsOf({page(QStringLiteral("1"), {{"10", "", "", "머니충전"}, {"20", "", "", "송금"}},
                                            {}, {{"10", "A1"}, {"10", "A2"}, {"20", ""}, {"30", "Z9"}})},
                                      &fail);
        QVERIFY(g);
        QCOMPARE(g->size(), 2);
        QCOMPARE(g->at(0).detailCodes, (QStringList{"A1", "A2"}));
        QVERIFY(g->at(1).detailCodes.isEmpty()); // an empty detail code adds nothing
        QVERIFY(!ledgerGroupsOf({}, &fail));
        QVERIFY(ledgerGroupsOf({page(QStringLiteral("0"))}, &fail)->isEmpty());
        QCOMPARE(fail, kLedgerGroupsProc + QStringLiteral(" is Fail 0:거부됨"));
    }

    void filter_data()
    {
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
        QTest::newRow("no kind box: every kind") << QStringList{"D1"} << false << "00000"
                                                 << ""
                                                 << "abcd";
        QTest::newRow("head office and none") << QStringList{"D1"} << false << "10001"
                                              << ""
                                              << "ad";
        QTest::newRow("word in code or name") << QStringList{"D1", "D2"} << false << "11111"
                                              << "B0002"
                                              << "bc";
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
        const QList<QStringList> rows = {cellsWith("D1", "1", "H0001", "본사"), cellsWith("D1", "2", "B0002", "총판"),
                                         cellsWith("D1", "3", "S0009", "B0002점"), cellsWith("D1", "", "", ""),
                                         cellsWith("D9", "1", "H0001", "본사")};
        QString accepted;
        for (int i = 0; i < rows.size(); ++i) {
            if (f.accepts(rows[i]))
                accepted += QLatin1Char('a' + i);
        }
        QTEST(accepted, "accepted");

        f.content = QStringLiteral("없는내용");
        for (const QStringList &r : rows)
            QVERIFY(!f.accepts(r));
    }

    void failures_data()
    {
        QTest::addColumn<QList<QStringList>>("answers");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<QString>("box");
        const QString good = page(QStringLiteral("1"), {}, {rowText(cellsWith("D1", "1", "H", "n"))});
        QTest::newRow("second window refused")
            << QList<QStringList>{{good}, {page(QStringLiteral("7"))}} << 1 << "I:Code7: 거부됨";
        QTest::newRow("second window silent") << QList<QStringList>{{good}, {}} << 1 << "I:" + LAN_NET_FAIL;
        QTest::newRow("refused page after a good one")
            << QList<QStringList>{{good, page(QStringLiteral("0"))}} << 1 << "I:Code0: 거부됨";
    }
    void failures()
    {
        QFETCH(QList<QStringList>, answers);
        ScriptedCalls calls;
        calls.pageAnswers[kLedgerProc] = answers;
        int rows = 0;
        QList<int> gauge;
        LedgerProgress progress{[&](int p) { gauge << p; }, [&](const LedgerRow &) { ++rows; }};
        const QDate from(2026, 3, 1);
        QCOMPARE(
            fetchLedger(calls, ledgerWindows(from, from.addDays(9)), 5000, "B1", from, from.addDays(9), true, progress),
            LedgerResult::Incomplete);
        QTEST(rows, "rowsShown");
        QCOMPARE(calls.boxes.size(), 1);
        QTEST(calls.boxes.first(), "box");
        QVERIFY(!gauge.contains(100));
    }
};

QTEST_MAIN(TstLedger)
#include "tst_ledger.moc"

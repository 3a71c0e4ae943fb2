// The past-order window's logic without a window: period presets and rules, the delivery search's
// parameter text, reading the paged reply with its failures, what a double-click opens, the menus and the
// counters.
#include "pastorders_testkit.h"

using namespace pastorderstest;

// Checks the decisions behind the past-order window as plain function calls: a period goes in and
// dates or a refusal come out, a query becomes parameter text, and reply pages fill a row model.
// Most tests are tables in which a _data function lists inputs with expected results and the
// function of the same name runs once per row. The reply test is the widest, as it compares the
// outcome, the rows, the user's message, the log line and the callbacks of one load together.
// init() resets the globals and sets log path, separator and message texts anew for each row.
class TestPastOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        // The folder must exist before its log path is handed to the global on the next line.
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        gs_Sep = S;
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void cleanup()
    {
        // The globals are reset first, while the folder that gs_LogPath points into still exists.
        kv::resetGlobals();
        m_folder.reset();
    }

    // ---- Period ----

    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("sets");
        // fromBack and toBack count days back from kNow. The row "last week" runs from 8 days back
        // to 1 day back, so the current day is not part of it.
        QTest::addColumn<int>("fromBack");
        QTest::addColumn<int>("toBack");
        QTest::newRow("yesterday") << 1 << true << 1 << 1;
        QTest::newRow("7 days ago") << 7 << true << 7 << 7;
        QTest::newRow("10 days ago") << 10 << true << 10 << 10;
        QTest::newRow("any tag up to 16 is one day") << 16 << true << 16 << 16;
        QTest::newRow("last week") << 17 << true << 8 << 1;
        // Tags 115 and 130 start 16 and 31 days back and end 1 day back, which puts their ends 15
        // and 30 days apart, within the 31 days that periodTooLong() accepts.
        QTest::newRow("last half month") << 115 << true << 16 << 1;
        QTest::newRow("last month") << 130 << true << 31 << 1;
        // This tag gives no dates at all, so the two zeros are placeholders that presets() does
        // not read.
        QTest::newRow("user period keeps the dates") << 200 << false << 0 << 0;
    }
    void presets()
    {
        QFETCH(int, tag);
        QFETCH(bool, sets);
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        const std::optional<PeriodDates> p = presetPeriod(tag, kNow);
        QCOMPARE(p.has_value(), sets);
        // An empty optional must not be dereferenced, so the row without dates ends here.
        if (!sets)
            return;
        // Full date-times are compared, so a preset has to keep the time of day of kNow and not
        // start at midnight.
        QCOMPARE(p->from, kNow.addDays(-fromBack));
        QCOMPARE(p->to, kNow.addDays(-toBack));
        // Every preset passes the period check.
        QVERIFY(!periodTooLong(p->from.date(), p->to.date()));
        // The menu holds the preset with that tag.
        if (tag != 16) {
            // Tag 16 is left out of this search: its row tests the upper bound of the one-day tags
            // and says nothing about the menu.
            bool listed = false;
            for (const PeriodPreset &pp : periodPresets())
                listed = listed || pp.tag == tag;
            QVERIFY(listed);
        }
    }

    void periodLength_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("refused");
        // The limit is on the distance between the dates, not on the days counted with both ends.
        // 1 January to 1 February is 31 days apart and passes; 2 February makes it 32 and is
        // refused.
        QTest::newRow("31 days") << QDate(2026, 1, 1) << QDate(2026, 2, 1) << false;
        QTest::newRow("32 days") << QDate(2026, 1, 1) << QDate(2026, 2, 2) << true;
        QTest::newRow("one day") << QDate(2026, 1, 1) << QDate(2026, 1, 1) << false;
        // Reversed dates are measured by their distance as well: 9 days apart passes here, and 32
        // days apart is refused in the next row.
        QTest::newRow("first day after the last, short") << QDate(2026, 1, 10) << QDate(2026, 1, 1) << false;
        QTest::newRow("first day after the last, 32 days") << QDate(2026, 2, 2) << QDate(2026, 1, 1) << true;
    }
    void periodLength()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, refused);
        QCOMPARE(periodTooLong(from, to), refused);
    }

    void periodEnd_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("biz");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("expected");
        // Both times fall on the same calendar date, but at 3:00 the business day passed along is
        // still the 19th.
        const QDateTime afternoon(QDate(2026, 3, 20), QTime(14, 0));
        const QDateTime night(QDate(2026, 3, 20), QTime(3, 0));
        QTest::newRow("today becomes yesterday") << afternoon << "20260320" << QDate(2026, 3, 20) << QDate(2026, 3, 19);
        QTest::newRow("a later day becomes yesterday")
            << afternoon << "20260320" << QDate(2026, 4, 2) << QDate(2026, 3, 19);
        QTest::newRow("yesterday stays") << afternoon << "20260320" << QDate(2026, 3, 19) << QDate(2026, 3, 19);
        // The limit is the calendar day before now, not the day before the business day. At 3:00
        // on the 20th the 19th is kept, although it equals the business day.
        QTest::newRow("before the day change yesterday is the business day and is kept")
            << night << "20260319" << QDate(2026, 3, 19) << QDate(2026, 3, 19);
        QTest::newRow("earlier day stays") << afternoon << "20260320" << QDate(2026, 2, 1) << QDate(2026, 2, 1);
    }
    void periodEnd()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, biz);
        QFETCH(QDate, to);
        QFETCH(QDate, expected);
        QCOMPARE(periodEndOnExit(to, biz, now), expected);
    }

    // ---- Request ----

    void params_data()
    {
        QTest::addColumn<QString>("selHd");
        QTest::addColumn<QString>("selBr");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QString>("expected");
        // With nothing chosen, the user's own code 7001, head office H1 and branch B1 go out. The
        // dates are written as eight digits, and a separator follows the last field too.
        QTest::newRow("own scope") << QString() << QString() << false << "u1│7001│H1│B1│S9│20260301│20260319│0│";
        // A chosen branch replaces the second field with 5 and puts the chosen codes in place of
        // the user's own. The last field turns to 1 because finish is true.
        QTest::newRow("chosen branch") << QStringLiteral("H2") << QStringLiteral("B7") << true
                                       << "u1│5│H2│B7│S9│20260301│20260319│1│";
        // The missing head office stays an empty field between two separators. The user's own H1
        // is not filled in, since it need not belong to B7.
        QTest::newRow("branch without head office")
            << QString() << QStringLiteral("B7") << false << "u1│5││B7│S9│20260301│20260319│0│";
    }
    void params()
    {
        QFETCH(QString, selHd);
        QFETCH(QString, selBr);
        QFETCH(bool, finish);
        QFETCH(QString, expected);
        // The members are set by position, so a change in their order within PastDeliveryQuery
        // would mix up these texts without a compile error.
        PastDeliveryQuery q{QStringLiteral("u1"),
                            QStringLiteral("7001"),
                            QStringLiteral("H1"),
                            QStringLiteral("B1"),
                            QStringLiteral("S9"),
                            selHd,
                            selBr,
                            QDate(2026, 3, 1),
                            QDate(2026, 3, 19),
                            finish};
        QCOMPARE(pastDeliveryParams(q), expected);
    }

    // ---- Reading the reply ----

    void loadPages_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");
        // Builds the text of a full row whose order number is P followed by the index, which lets
        // loadPages() check the order of the rows.
        const auto r = [](int i) { return rowText(row(delivery(QStringLiteral("P%1").arg(i)))); };
        // The same kind of row cut to 119 values, one of the two malformed rows used below.
        const QString shortRow = rowText(row(delivery(QStringLiteral("PX")), 119));
        QTest::newRow("three pages") << QList<QByteArray>{page({r(1), r(2)}), page({r(3), r(4)}), page({r(5)})}
                                     << int(PastSearchOutcome::Loaded) << 5 << QString() << QString();
        QTest::newRow("no orders") << QList<QByteArray>{page({})} << int(PastSearchOutcome::Loaded) << 0 << QString()
                                   << QString();
        // An empty page list means that no answer came at all. The expected 2 rows are the two old
        // ones that loadPages() puts into the model beforehand.
        QTest::newRow("no reply keeps the grid") << QList<QByteArray>{} << int(PastSearchOutcome::NoReply) << 2
                                                 << LAN_NET_FAIL << "CS01_50_V02 ERR[NO RESULT]";
        // A refusal on the first page clears the old rows and shows the server's text, while the
        // log also keeps the result code.
        QTest::newRow("refused") << QList<QByteArray>{page({}, "0", "조회 권한이 없습니다.")}
                                 << int(PastSearchOutcome::Refused) << 0 << "조회 권한이 없습니다."
                                 << "CS01_50_V02 is Fail 0:조회 권한이 없습니다.";
        // Without a server text the user sees LAN_FAIL, but the log line ends after the colon and
        // does not borrow that text.
        QTest::newRow("refused without a message")
            << QList<QByteArray>{page({}, "9")} << int(PastSearchOutcome::Refused) << 0 << LAN_FAIL
            << "CS01_50_V02 is Fail 9:";
        // The first page's two rows stay, and P3 is not loaded because it came with the refused
        // page. The user gets the server's text and, on a new line, the note that the list is
        // incomplete.
        QTest::newRow("second page refused")
            << QList<QByteArray>{page({r(1), r(2)}), page({r(3)}, "0", "잠시 후 다시")}
            << int(PastSearchOutcome::Refused) << 2 << "잠시 후 다시\r\n" + kPastIncompleteMsg
            << "CS01_50_V02 is Fail 0:잠시 후 다시";
        // Row numbers run on across pages: two rows on page one and P3 make the short row number
        // 4. The load stops there, so P4 behind it is not read and 3 rows remain.
        QTest::newRow("short row ends the load")
            << QList<QByteArray>{page({r(1), r(2)}), page({r(3), shortRow, r(4)})} << int(PastSearchOutcome::Incomplete)
            << 3 << kPastIncompleteMsg << "CS01_50_V02 Exception Err row 4 has 119 values";
        // Pages are counted from 1 in the log. What was loaded before the unreadable page is kept.
        QTest::newRow("page not JSON") << QList<QByteArray>{page({r(1)}), QByteArray("<html>busy</html>")}
                                       << int(PastSearchOutcome::Incomplete) << 1 << kPastIncompleteMsg
                                       << "CS01_50_V02 Exception Err page 2 is not JSON";
        // An empty text counts as a row with 0 values and ends the load; it is not skipped as a
        // blank line would be.
        QTest::newRow("an empty row") << QList<QByteArray>{page({r(1), QString()})}
                                      << int(PastSearchOutcome::Incomplete) << 1 << kPastIncompleteMsg
                                      << "CS01_50_V02 Exception Err row 2 has 0 values";
    }
    void loadPages()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(int, outcome);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QFETCH(QString, log);
        TextRowModel model(pastDeliveryColumns());
        // Qt's model tester watches the signals and indexes during the load and reports a breach
        // as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // What an earlier search left; the new rows are written over these.
        const int extCol = model.columnOf(QStringLiteral("CTV_MAIN_EXT_ORD_NO"));
        // Two old rows cover both directions: loads of five or three rows must add to them, while
        // loads of none or one must also remove the surplus.
        for (const char *old : {"OLD1", "OLD2"}) {
            QList<QVariant> cells(model.columnCount());
            cells[0] = QString::fromLatin1(old);
            // This column is empty in the new rows, so a load that wrote only filled values would
            // leave the old text visible here.
            cells[extCol] = QStringLiteral("STALE");
            model.appendRow(cells);
        }
        QStringList stores;
        QList<int> after;
        // The two callbacks record what the loader hands out: the store code of a row, and the
        // index of a row that has been written.
        const PastSearchResult res = loadPastDeliveryPages(
            pages, model, context(), [&](const QString &st) { stores << st; }, [&](int r) { after << r; });
        QCOMPARE(int(res.outcome), outcome);
        QCOMPARE(res.rows, rows);
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(res.userMessage(), message);
        QCOMPARE(res.logLine, log);
        // Without a reply neither the rows nor the stores may change, so this case ends before the
        // checks on freshly loaded rows.
        if (res.outcome == PastSearchOutcome::NoReply) {
            QCOMPARE(model.cell(0, 0).toString(), QStringLiteral("OLD1"));
            QVERIFY(stores.isEmpty());
            return;
        }
        // Every loaded row registered its store and was handed on, in order; no half row.
        QCOMPARE(stores, QStringList(rows, QStringLiteral("S001")));
        // The second callback must receive 0, 1, 2 and so on without a gap. A malformed row must
        // not show up here, so the count has to equal the rows kept.
        QList<int> expectedAfter;
        for (int i = 0; i < rows; ++i)
            expectedAfter << i;
        QCOMPARE(after, expectedAfter);
        const int ordCol = model.columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
        for (int i = 0; i < rows; ++i) {
            QCOMPARE(model.cell(i, ordCol).toString(), QStringLiteral("P%1").arg(i + 1));
            // Nothing of the earlier search is left in a row written over.
            QCOMPARE(model.cell(i, extCol).toString(), QString());
        }
    }

    // ---- Opening and menus ----

    void opening_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("type");
        // Used by the store grid alone; the delivery rows vary it to no effect, and opening() does
        // not pass it on for them.
        QTest::addColumn<bool>("leftWithoutCtrl");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("orderType");
        // The number goes in as "007" and comes out as "7", so the delivery grid drops the leading
        // zeros.
        QTest::newRow("delivery 1001") << "main"
                                       << "1001" << true << int(PastOpen::Modify) << "7"
                                       << "";
        QTest::newRow("delivery 1003") << "main"
                                       << "1003" << false << int(PastOpen::Modify) << "7"
                                       << "";
        QTest::newRow("quick 1005") << "main"
                                    << "1005" << true << int(PastOpen::ModifyQuick) << "7"
                                    << "";
        QTest::newRow("quick 1007") << "main"
                                    << "1007" << false << int(PastOpen::ModifyQuick) << "7"
                                    << "";
        QTest::newRow("other kind opens nothing") << "main"
                                                  << "2001" << true << int(PastOpen::Nothing) << ""
                                                  << "";
        // The store grid differs in two ways: the number keeps its zeros as "007", and the order
        // type is "2" although no type goes in.
        QTest::newRow("store left") << "store"
                                    << "" << true << int(PastOpen::Modify) << "007"
                                    << "2";
        QTest::newRow("store ctrl or right button") << "store"
                                                    << "" << false << int(PastOpen::Nothing) << ""
                                                    << "";
        // The same-day grid drops the zeros like the delivery grid, but passes the order type
        // through unchanged.
        QTest::newRow("same-day") << "sameday"
                                  << "1009" << false << int(PastOpen::Modify) << "7"
                                  << "1009";
    }
    void opening()
    {
        QFETCH(QString, grid);
        QFETCH(QString, type);
        QFETCH(bool, leftWithoutCtrl);
        QFETCH(int, kind);
        QFETCH(QString, num);
        QFETCH(QString, orderType);
        PastOpen open;
        if (grid == QLatin1String("main"))
            open = pastDeliveryOpen(type, QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"));
        else if (grid == QLatin1String("store"))
            open = pastStoreOpen(leftWithoutCtrl, QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"));
        else
            open = pastSameDayOpen(QStringLiteral("P1"), QStringLiteral("4001"), QStringLiteral("007"), type);
        QCOMPARE(int(open.kind), kind);
        // When nothing opens, the other fields carry no meaning and are not compared.
        if (kind == int(PastOpen::Nothing))
            return;
        QCOMPARE(open.ordNo, QStringLiteral("P1"));
        QCOMPARE(open.status, QStringLiteral("4001"));
        QCOMPARE(open.num, num);
        QCOMPARE(open.orderType, orderType);
    }

    void menus_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("storeKnown");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<bool>("card");
        // Rider, store, status and pay text would allow both items, so the missing row alone
        // switches them off.
        QTest::newRow("empty grid: title only") << false << "W1" << true << "4001"
                                                << "카드" << false << false;
        QTest::newRow("completed card order") << true << "W1" << true << "4001"
                                              << "카드" << true << true;
        // The card item is offered for status 4002 as well as 4001.
        QTest::newRow("cancelled card order") << true << "W1" << true << "4002"
                                              << "카드" << true << true;
        QTest::newRow("completed cash order") << true << "W1" << true << "4001"
                                              << "현금" << true << false;
        // The pay text has to match as a whole. This one contains the word for card, and a search
        // within the text would wrongly offer the card item.
        QTest::newRow("prepaid card is not a card text") << true << "W1" << true << "4001"
                                                         << "선결제(카드)" << true << false;
        QTest::newRow("no rider") << true << "" << true << "3001"
                                  << "카드" << false << false;
        // An unknown store takes away the rider item even though a rider is set.
        QTest::newRow("store unknown") << true << "W1" << false << "4001"
                                       << "현금" << false << false;
    }
    void menus()
    {
        QFETCH(bool, hasRow);
        QFETCH(QString, rider);
        QFETCH(bool, storeKnown);
        QFETCH(QString, status);
        QFETCH(QString, pay);
        QFETCH(bool, limit);
        QFETCH(bool, card);
        const PastMenuItems items = pastDeliveryMenu(hasRow, rider, storeKnown, status, pay);
        QCOMPARE(items.riderLimit, limit);
        QCOMPARE(items.cardSlip, card);
    }

    void sameDayMenu()
    {
        // Needs a row, a rider and two equal branch codes. Each of the next three lines breaks one
        // of these conditions and must give false.
        QVERIFY(pastSameDayRiderLimit(true, QStringLiteral("W1"), QStringLiteral("B1"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(true, QStringLiteral("W1"), QStringLiteral("B2"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(true, QString(), QStringLiteral("B1"), QStringLiteral("B1")));
        QVERIFY(!pastSameDayRiderLimit(false, QStringLiteral("W1"), QStringLiteral("B1"), QStringLiteral("B1")));
    }

    // ---- Counters ----

    void counters()
    {
        PastCounts c;
        // Each entry is status, pay text and amount. The list mixes known codes with "5000" and
        // "x" to show that odd statuses are still counted.
        const QList<std::array<const char *, 3>> rows = {
            {"1001", "", ""},
            {"2001", "", ""},
            {"2002", "", ""},
            {"3001", "", ""},
            {"3003", "", ""},
            {"1002", "", ""},
            {"1007", "", ""},
            {"4002", "카드", "9000"},
            {"4003", "", ""},
            {"5000", "", ""},
            {"x", "", ""},
            {"4001", "현금", "12000"},
            {"4001", "현금(P)", "1500"},
            {"4001", "카드", "20000"},
            {"4001", "카드", "x"},
            {"4001", "출발지-현금", "3000"},
            {"4001", "선결제(카드)", "1000000"},
        };
        for (const auto &r : rows)
            c.add(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]));
        QCOMPARE(c.total, 17);
        // The eight counters add up to the total of 17, so no order drops out; the 6 are the
        // orders with status 4001.
        QCOMPARE(c.status, (std::array<int, 8>{1, 2, 1, 1, 6, 2, 1, 3}));
        // Only orders with status 4001 carry money, so the card order of 9000 with 4002 is absent.
        // Prepaid joins two pay texts, 3,000 and 1,000,000. The amount "x" raises the card count
        // to 2 but adds nothing to the 20,000.
        QCOMPARE(c.summary(), QStringLiteral("선결제(2):1,003,000 현금(1):12,000 현금(P)(1):1,500 카드(2):20,000"));
        // All four kinds are written even when nothing was counted.
        QCOMPARE(PastCounts().summary(), QStringLiteral("선결제(0):0 현금(0):0 현금(P)(0):0 카드(0):0"));
    }

    // A money column's footer sum: cells that are no finite number add nothing, and a sum beyond 64 bits
    // shows no figure rather than a wrapped one.
    void columnSums_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("text");
        // Blanks around a number are tolerated: 12000 + 1500 - 500 gives 13,000.
        QTest::newRow("whole amounts") << QStringList{"12000", " 1500 ", "-500"} << "13,000";
        // The sum is 4.9; rounding would show 5.
        QTest::newRow("decimals, cut towards zero") << QStringList{"2.5", "2.4"} << "4";
        QTest::newRow("none") << QStringList{} << "0";
        QTest::newRow("no number") << QStringList{"x", "", "3000"} << "3,000";
        QTest::newRow("nan") << QStringList{"5000", "nan"} << "5,000";
        // The infinities are skipped one by one; added together they would give a NaN.
        QTest::newRow("inf") << QStringList{"inf", "5000", "-inf"} << "5,000";
        QTest::newRow("beyond 64 bits") << QStringList{"1e19"} << "";
        // This is 2 to the 63rd minus 1024, the largest double below the 64-bit limit, so it must
        // still be shown digit for digit.
        QTest::newRow("largest") << QStringList{"9223372036854774784"} << "9,223,372,036,854,774,784";
        // Each amount fits on its own, but together they make 1.8e19, so the range has to be
        // checked on the sum and not per cell.
        QTest::newRow("beyond 64 bits once added") << QStringList{"9e18", "9e18"} << "";
        QTest::newRow("below 64 bits") << QStringList{"-9e18", "-9e18"} << "";
    }
    void columnSums()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        PastColumnSum sum;
        for (const QString &c : cells)
            sum.add(c);
        QCOMPARE(sum.text(), text);
    }
};

QTEST_MAIN(TestPastOrders)
#include "tst_pastorders.moc"

// How a past-order reply row becomes grid cells: addresses, payment texts, masking, the cells of a row and
// its variants.
#include "pastorders_testkit.h"

using namespace pastorderstest;

// Feeds hand-built reply rows to pastDeliveryCells and compares the resulting grid cells with
// fixed texts; the address trimming and payment text helpers are also called directly. Qt Test
// runs the private slots: a slot ending in _data fills a table, and the slot of the same name
// without the suffix runs once per table row. A row starts as the map from delivery(), keyed by
// value index, gets some entries overwritten, is turned into a reply by row() and is read back by
// column name through cellOf. The tests share program globals, so init and cleanup reset them
// around each run.
class TestPastRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // globals changed by the one before.
    void init()
    {
        // The reset comes first so that the log path, separator and message set assigned below are
        // the values the test runs with.
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        gs_Sep = S;
        kv::applyMessageSet(kv::MessageSet::First);
    }
    // Runs after each test or data row, also when a comparison failed. The globals are reset while
    // the temporary folder object still exists; only then is that object destroyed.
    void cleanup()
    {
        kv::resetGlobals();
        m_folder.reset();
    }

    // ---- Rows ----

    void trimArea_data()
    {
        // The number of words decides how much goes once the first word is a known region: four or
        // more lose two words, three lose one, two lose none. "서울특별시 강남구 역삼동 123" thus becomes
        // "역삼동 123", while "서울 강남구 역삼동" only loses "서울".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four words keep the third on") << "서울특별시 강남구 역삼동 123"
                                                      << "역삼동 123";
        QTest::newRow("five words keep the third on") << "경기 성남시 분당구 정자동 1"
                                                      << "분당구 정자동 1";
        QTest::newRow("three words keep the second and third") << "서울 강남구 역삼동"
                                                               << "강남구 역삼동";
        QTest::newRow("two words unchanged") << "서울 강남구"
                                             << "서울 강남구";
        // Four words would normally lose two, but "강남구" is not among the region words, so the text
        // comes back whole.
        QTest::newRow("first word not a region") << "강남구 역삼동 123 4"
                                                 << "강남구 역삼동 123 4";
        QTest::newRow("empty") << ""
                               << "";
        // Splitting at single blanks gives "서울", "" and "강남구". That counts as three words, so only
        // the first is dropped, and joining the rest leaves the leading blank in the expected
        // text.
        QTest::newRow("double blank is an empty word") << "서울  강남구"
                                                       << " 강남구";
    }
    void trimArea()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(func_TrimAreaPrefix(text, kv::regionWords()), expected);
    }

    void payText_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("on delivery cash") << "1"
                                          << "1001"
                                          << "1"
                                          << "1001"
                                          << "현금";
        QTest::newRow("on delivery cash (P)") << "1"
                                              << "1001"
                                              << "2"
                                              << "1001"
                                              << "현금(P)";
        // The (P) mark belongs to cash only: p is "2" here just as in the row above, yet the card
        // text stays bare.
        QTest::newRow("on delivery card") << "1"
                                          << "1002"
                                          << "2"
                                          << "1001"
                                          << "카드";
        // The blanks around the 3 must be ignored when the kind of payment is chosen. The prefix
        // "출발지-" goes in front of the same cash text that payment on delivery gives, including its
        // (P).
        QTest::newRow("at the start cash (P)") << " 3 "
                                               << "1001"
                                               << "2"
                                               << "1001"
                                               << "출발지-현금(P)";
        QTest::newRow("at the start card") << "3"
                                           << "1002"
                                           << ""
                                           << "1001"
                                           << "출발지-카드";
        // For prepaid orders the path decides whether the means of payment is named. Path 1016
        // with code 1002 gives "선결제(카드)", whereas the same code on path 1001 gives only "선결제".
        QTest::newRow("prepaid on a flagged path") << "2"
                                                   << "1002"
                                                   << ""
                                                   << "1016"
                                                   << "선결제(카드)";
        // A code without a known text must not leave empty brackets behind, so the result falls
        // back to the plain "선결제".
        QTest::newRow("prepaid flagged path, unknown code") << "2"
                                                            << "9999"
                                                            << ""
                                                            << "1016"
                                                            << "선결제";
        QTest::newRow("prepaid, path not flagged") << "2"
                                                   << "1002"
                                                   << ""
                                                   << "1001"
                                                   << "선결제";
    }
    void payText()
    {
        QFETCH(QString, k);
        QFETCH(QString, c);
        QFETCH(QString, p);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(pastPayText(k, c, p, path, context()), expected);
    }

    // Masking: path listed in gsl_O3Flag2 or not, six against seven days, a cancelled order's address.
    void masking_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ordDate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("address");
        // The full address has lost its region word, carries the lot number and ends in a blank.
        // The coarse one keeps the region and stops before the lot number, so the two forms can't
        // be mistaken for each other.
        const QString full = QStringLiteral("강남구 역삼동 123-4 ");
        const QString coarse = QStringLiteral("서울 강남구 역삼동");
        QTest::newRow("unlisted path, ordered today") << "1001"
                                                      << "2026-03-20 10:00:00"
                                                      << "4001" << true << coarse;
        // Together with the next row this pins the limit. Counted to 2026-03-20 14:00, an order of
        // 03-13 15:00 is 6 days 23 hours old and stays readable, while one of 03-13 14:00 is
        // exactly 7 days old and is masked.
        QTest::newRow("listed path, 6 days 23 hours") << "1039"
                                                      << "2026-03-13 15:00:00"
                                                      << "4001" << false << full;
        QTest::newRow("listed path, exactly 7 days") << "1039"
                                                     << "2026-03-13 14:00:00"
                                                     << "4001" << true << coarse;
        // At more than seven days the row is masked, and the cancelled status 4002 then replaces
        // even the coarse address with 30 asterisks. Cancelling alone doesn't mask: the listed
        // path cancelled a day ago, further down, keeps its full address.
        QTest::newRow("listed path, cancelled 7 days ago") << "1039"
                                                           << "2026-03-12 09:00:00"
                                                           << "4002" << true << QString(30, QLatin1Char('*'));
        QTest::newRow("unlisted path, cancelled") << "1001"
                                                  << "2026-03-20 10:00:00"
                                                  << "4002" << true << QString(30, QLatin1Char('*'));
        QTest::newRow("listed path, cancelled yesterday keeps its address") << "1016"
                                                                            << "2026-03-19 10:00:00"
                                                                            << "4002" << false << full;
        // An order time that can't be parsed has no age to compare, and the row is then masked as
        // if it were too old, although its path is listed.
        QTest::newRow("listed path, unreadable order time") << "1039"
                                                            << "어제"
                                                            << "4001" << true << coarse;
    }
    void masking()
    {
        QFETCH(QString, path);
        QFETCH(QString, ordDate);
        QFETCH(QString, status);
        QFETCH(bool, masked);
        QFETCH(QString, address);
        // Only path, order time and status vary, so a difference in the cells comes from the
        // masking rule and not from the other values.
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        v[29] = path;
        v[6] = ordDate;
        v[5] = status;
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        const QString full = QStringLiteral("강남구 역삼동 123-4 ");
        // Masking here means replacing the whole number. A customer phone that isn't masked still
        // shows four asterisks in its middle group, so their presence alone doesn't mean the row
        // was masked.
        const QString phone = masked ? QStringLiteral("***-****-****") : QStringLiteral("010-****-5678");
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_TEL").toString(), phone);
        // The second customer phone of a long row replaces the first in CU_TEL2.
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_TEL2").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("02-****-5678"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_TEL").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("010-****-8888"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_TEL2").toString(),
                 masked ? QStringLiteral("***-****-****") : QStringLiteral("01099998888"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString(), address);
        // The memo is emptied when masked, not starred out like the phones.
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_MEMO").toString(),
                 masked ? QString() : QStringLiteral("벨 누르지 마세요"));
        // A listed path keeps unmasked export copies, masked or not.
        const bool listed = context().o3Flag2.contains(path);
        // The export cells depend on the path alone. For path 1039 cancelled on 03-12, the address
        // cell shows 30 asterisks while the export copy still holds the full address; for unlisted
        // paths the export cells are empty.
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_ADDR").toString(), listed ? full : QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_CU_TEL").toString(),
                 listed ? QStringLiteral("010-****-5678") : QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EXCEL_CU_NAME").toString(), listed ? QStringLiteral("홍길*") : QString());
    }

    void addresses_data()
    {
        // The parts column holds index and text pairs laid over the base row. Qt Test checks the
        // type of the data against the column, so M and Parts must name the same type.
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<QString>("expected");
        using M = QMap<int, QString>;
        // Value 13 loses its region word, then 37 and the bracketed 44 follow, each after a blank.
        // When 44 is missing, that last blank stays, which is why some expected texts below end in
        // one.
        QTest::newRow("first form with the bracketed part")
            << M{{13, "서울특별시 강남구 역삼동"}, {37, "123-4"}, {44, "래미안 101동"}}
            << "강남구 역삼동 123-4 [래미안 101동]";
        // With value 45 filled, the second form is built from it instead of 13. Its four words
        // lose the first two, leaving "테헤란로 1", and value 44 follows directly.
        QTest::newRow("second form, no blank before the bracket")
            << M{{13, "서울 강남구 역삼동"}, {45, "서울 강남구 테헤란로 1"}, {44, "5층"}} << "테헤란로 1[5층]";
        // Value 45 is filled here too, but "2" in value 66 keeps the address on 13 and 37.
        QTest::newRow("address form flag keeps the first form")
            << M{{13, "서울 강남구 역삼동"}, {37, "9"}, {45, "테헤란로 1"}, {66, "2"}} << "강남구 역삼동 9 ";
        // Value 70 is trimmed before it is appended. The blank seen before "래미안" is the one the
        // first form already ends in.
        QTest::newRow("building appended without a separator")
            << M{{13, "서울 강남구 역삼동"}, {37, "9"}, {70, " 래미안 "}} << "강남구 역삼동 9 래미안";
        // The search for the building name ignores blanks, so "래미안" is found in "래미 안" and isn't
        // added a second time. The address itself keeps its own spacing.
        QTest::newRow("building already there, blanks aside")
            << M{{13, "서울 강남구 역삼동"}, {37, "래미 안"}, {70, "래미안"}} << "강남구 역삼동 래미 안 ";
    }
    void addresses()
    {
        // QFETCH is a macro, and the comma in QMap<int, QString> would split its arguments, hence
        // the single name Parts.
        QFETCH(Parts, parts);
        QFETCH(QString, expected);
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        // The base row's own address parts are removed so that they can't leak into a case that
        // leaves 13 or 37 out, as the second form does with 37.
        v.remove(13);
        v.remove(37);
        v[29] = QStringLiteral("1039"); // listed and recent: the address stays visible
        for (auto it = parts.cbegin(); it != parts.cend(); ++it)
            v[it.key()] = it.value();
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString(), expected);
        // The search cell must be derived from the finished address, after trimming, brackets and
        // building name, and not from the raw values.
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchAddr4").toString(), DivHan2Of(expected));
    }

    // The derived columns of one row.
    void rowCells()
    {
        QMap<int, QString> v = delivery(QStringLiteral("P26031800001"));
        // The fraction is cut off, not rounded, before the division by 1000: "1234.9" becomes 1234
        // and then 1.234.
        v[14] = QStringLiteral("1234.9");
        // Text that isn't a number must end as 0 in a numeric cell instead of spoiling the row.
        // The "x" in value 41 checks the same for the cash count.
        v[16] = QStringLiteral("abc");
        v[24] = QStringLiteral("김기사");
        v[34] = QStringLiteral("맛있는 치킨");
        v[40] = QStringLiteral("1001");
        v[90] = QStringLiteral("2");
        // A time of three digits is padded to four before the colon goes in, so "930" is shown as
        // "09:30".
        v[49] = QStringLiteral("930");
        v[51] = QStringLiteral("2026-03-18 12:41:00");
        v[41] = QStringLiteral("x");
        v[56] = QStringLiteral("500");
        // Values 93 and 95 to 99 form one address in a different order from their indexes: 93, 97,
        // then 95, 98 and the bracketed 96 inside square brackets, then 99. The blank before "1층"
        // comes with value 99 itself.
        v[93] = QStringLiteral("서울 강남구");
        v[95] = QStringLiteral("테헤란로");
        v[96] = QStringLiteral("역삼동");
        v[97] = QStringLiteral("123");
        v[98] = QStringLiteral("45");
        v[99] = QStringLiteral(" 1층");
        v[100] = QStringLiteral("Y");
        v[113] = QStringLiteral("테헤란로");
        v[121] = QStringLiteral("CU9");
        const QList<QVariant> cells = pastDeliveryCells(row(v), context());
        // A cell added without its column, or a column without its cell, fails here before the
        // checks by name begin.
        QCOMPARE(cells.size(), pastDeliveryColumns().size());
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_NO").toString(), QStringLiteral("P26031800001"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_NO2").toString(), QStringLiteral("P26031800001"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_TODAY_ALL_NO").toInt(), 7);
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_DATE").toString(), QStringLiteral("03-18 12:30"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_DISTANCE").toDouble(), 1.234);
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_AMT").toDouble(), 0.0);
        QCOMPARE(cellOf(cells, "CTV_MAIN_DVRY_AMT").toString(), QStringLiteral("3500"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_MNG_FEE").toInt(), 300);
        QCOMPARE(cellOf(cells, "CTV_MAINPAY_TYPE_CD").toString(), QStringLiteral("현금(P)"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORG_PAY_TYPE").toString(), QStringLiteral("현금(P)"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_NAME").toString(), QStringLiteral("홍길*"));
        // The search cells hold the initial consonants of each syllable, and the blank between
        // words survives: "맛있는 치킨" gives "ㅁㅇㄴ ㅊㅋ".
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchWKNAME").toString(), QStringLiteral("ㄱㄱㅅ"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchSTNAME").toString(), QStringLiteral("ㅁㅇㄴ ㅊㅋ"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CTH_WK_ARR_TIME").toString(), QStringLiteral("09:30"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_READY_TIME").toString(), QStringLiteral("12:41"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CASH_CNT").toInt(), 0);
        QCOMPARE(cellOf(cells, "CTV_MAIN_EX_CHARGE").toInt(), 500);
        QCOMPARE(cellOf(cells, "CTV_MAIN_SA_ADDR").toString(),
                 QStringLiteral("서울 강남구 123[테헤란로 45(역삼동)] 1층"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CASHCANCLE").toString(), QStringLiteral("정산취소"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_BR_ADD_PRICE").toString(), QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_PENALTY_AMT").toString(), QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_BM_ADDR").toString(), QStringLiteral("서울 강남구 테헤란로"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_ST_CODE").toString(), QStringLiteral("CU9"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_WK_INOUT").toString(), QString());
        QCOMPARE(cellOf(cells, "CTV_MAIN_EA_ADDR5").toString(), QStringLiteral("123-4"));
    }

    // Rows of 120 and 121 values leave the customer's store code empty; a takeout row has no address,
    // fee or management fee; a cancelled row no management fee; the shown path is substituted.
    void rowVariants_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("cuStCode");
        QTest::addColumn<bool>("hasAddress");
        QTest::addColumn<int>("mngFee");
        QTest::addColumn<QString>("shownPath");
        QTest::newRow("120 values") << 120 << "N"
                                    << "4001"
                                    << "1001"
                                    << "1"
                                    << "" << true << 300 << "1001";
        // Indexes start at 0, so a row of 121 values ends at index 120 and value 121 doesn't exist
        // yet. The store code first appears with 122 values.
        QTest::newRow("121 values") << 121 << "N"
                                    << "3003"
                                    << "1001"
                                    << "1"
                                    << "" << true << 300 << "1001";
        QTest::newRow("122 values") << 122 << "N"
                                    << "3001"
                                    << "1001"
                                    << "1"
                                    << "CU9" << true << 300 << "1001";
        QTest::newRow("takeout") << 122 << "Y"
                                 << "4001"
                                 << "1001"
                                 << "1"
                                 << "CU9" << false << 0 << "1001";
        // A cancelled delivery loses only its management fee. Its delivery fee stays 3500, and its
        // address cell isn't empty because the masked address consists of asterisks.
        QTest::newRow("cancelled delivery") << 122 << "N"
                                            << "4002"
                                            << "1001"
                                            << "1"
                                            << "CU9" << true << 0 << "1001";
        // The path is replaced only in combination with service 2: 1039 is shown as 5000 and 1069
        // as 5001. The last row repeats 1039 with service 1 and expects it unchanged.
        QTest::newRow("path 1039 of service 2") << 122 << "N"
                                                << "4001"
                                                << "1039"
                                                << "2"
                                                << "CU9" << true << 300 << "5000";
        QTest::newRow("path 1069 of service 2") << 122 << "N"
                                                << "4001"
                                                << "1069"
                                                << "2"
                                                << "CU9" << true << 300 << "5001";
        QTest::newRow("path 1039 of service 1") << 122 << "N"
                                                << "4001"
                                                << "1039"
                                                << "1"
                                                << "CU9" << true << 300 << "1039";
    }
    void rowVariants()
    {
        QFETCH(int, count);
        QFETCH(QString, takeout);
        QFETCH(QString, status);
        QFETCH(QString, path);
        QFETCH(QString, service);
        QFETCH(QString, cuStCode);
        QFETCH(bool, hasAddress);
        QFETCH(int, mngFee);
        QFETCH(QString, shownPath);
        QMap<int, QString> v = delivery(QStringLiteral("P1"));
        v[32] = takeout;
        v[5] = status;
        v[29] = path;
        v[109] = service;
        // Value 121 is set only when the row is long enough to hold it, so the shorter rows really
        // lack it.
        if (count > 121)
            v[121] = QStringLiteral("CU9");
        const QList<QVariant> cells = pastDeliveryCells(row(v, count), context());
        QCOMPARE(cellOf(cells, "CTV_MAIN_CU_ST_CODE").toString(), cuStCode);
        QCOMPARE(cellOf(cells, "CTV_MAIN_MNG_FEE").toInt(), mngFee);
        QCOMPARE(cellOf(cells, "CTV_MAIN_DVRY_AMT").toString(),
                 hasAddress ? QStringLiteral("3500") : QStringLiteral("0"));
        QCOMPARE(cellOf(cells, "CTV_MAIN_ORD_PATH_CD").toString(), shownPath);
        // A takeout row has no address, and masking (the path is unlisted) gives it none either.
        QCOMPARE(cellOf(cells, "CTV_MAIN_ADDR4").toString().isEmpty(), !hasAddress);
        QCOMPARE(cellOf(cells, "CTV_MAIN_SearchAddr4").toString().isEmpty(), !hasAddress);
    }

private:
    // Kept out of the slots, otherwise Qt Test would take it for a test.
    static QString DivHan2Of(const QString &text);
};

#include "foundation/text/hangul.h"

// The expected search text comes from DivHan2 itself, so the address test proves which text is
// passed to it, not how it splits syllables. The literal consonants in rowCells check that kind of
// result independently.
QString TestPastRows::DivHan2Of(const QString &text)
{
    return DivHan2(text);
}

// Generates main() with an application object and runs the class. As the class with Q_OBJECT is
// defined in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestPastRows)
#include "tst_pastrows.moc"

// The address lists of the intake without a window: the search text's dong and number filters, the
// keypad, the consonant ranges, the groups, the dong rows and the filter over a store's frequent places.
#include "intake/customer/addrlists.h"
#include "intake/page/twolinedelegate.h"
#include "intake/page/wheelroute.h"

#include <QtTest>

using namespace kv::intake;

namespace {

// Builds a place with only the fields that the filter rows look at: the dong pair (ADDR_3 legal,
// ADDR_8 administrative), the lot in ADDR_11, two consonant keys and the group text. Korean text
// goes through fromUtf8. A key or group left out stays an empty string, and the "기타" rows rely on
// that for the second key.
TMSG_ADDR place(const char *name, const char *legal, const char *admin, const char *lot, const char *key1,
                const char *key2 = "", const char *group = "")
{
    TMSG_ADDR a;
    a.WORD_ADDR = QString::fromUtf8(name);
    a.ADDR_3 = QString::fromUtf8(legal);
    a.ADDR_8 = QString::fromUtf8(admin);
    a.ADDR_11 = QString::fromUtf8(lot);
    a.WORD_ADDR_NAME = key1;
    a.WORD_ADDR_NAME2 = key2;
    a.GRP_TEXT = QString::fromUtf8(group);
    return a;
}

// Names of the places the filter keeps.
QStringList keptNames(const QVector<TMSG_ADDR> &places, const PlaceFilter &f)
{
    QStringList names;
    // filterPlaces hands back indexes into the list, not copies, so they hold only for the same,
    // unchanged places vector. The names come out in the order of those indexes, and the
    // comparisons check that order too.
    for (int i : filterPlaces(places, f))
        names << places.at(i).WORD_ADDR;
    return names;
}

// Each entry earns its place through a contrast with another. Lots "123-4" and "1234" begin with
// 123 while "12-3" does not; 7번가 has lot "123" in another dong; 테헤란오피스 has a two-word legal dong;
// only 역삼타워 and ABC마트 carry a second key. A place added here changes the expected lists of several
// rows, "nothing chosen" first of all.
const QVector<TMSG_ADDR> &demoPlaces()
{
    static const QVector<TMSG_ADDR> places = {
        place("강남빌딩", "역삼동", "역삼1동", "123-4", "ㄱ", "", "회사"),
        place("역삼타워", "역삼동", "역삼2동", "12-3", "ㅇ", "ㅌ", "회사"),
        place("뽀빠이", "역삼동", "역삼1동", "1234", "ㅃ", "", "식당"),
        place("테헤란오피스", "역삼동 테헤란", "역삼1동", "77", "ㅌ", "", "회사"),
        place("7번가", "삼성동", "삼성1동", "123", "7", "", "식당"),
        place("ABC마트", "삼성동", "삼성2동", "5", "A", "ㅁ", ""),
    };
    return places;
}

} // namespace

// Qt Test finds the tests as private slots through the meta-object. A slot with a _data partner
// runs once per row of that table, and QFETCH reads a column by its name and exact type, so the
// column names and types in both halves must agree.
class TestAddrLists : public QObject
{
    Q_OBJECT

private slots:
    void textFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dong");
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "  "
                               << ""
                               << "";
        QTest::newRow("one word") << " 역삼동 "
                                  << "역삼동"
                                  << "";
        QTest::newRow("dong and number") << "역삼동 123"
                                         << "역삼동"
                                         << "123";
        QTest::newRow("dash kept in the number") << "역삼동 12-3"
                                                 << "역삼동"
                                                 << "12-3";
        // The text splits into dong and number only at a word that is a number. Without one, both
        // words together form the dong.
        QTest::newRow("second word not a number") << "역삼동 테헤란"
                                                  << "역삼동 테헤란"
                                                  << "";
        // Words before the number join into the dong, and what follows the number is dropped: "뒤쪽"
        // appears in neither part.
        QTest::newRow("three words") << "역삼동 테헤란 77 뒤쪽"
                                     << "역삼동 테헤란"
                                     << "77";
        QTest::newRow("double blank counts once") << "역삼동  123"
                                                  << "역삼동"
                                                  << "123";
        // Six times "a b 1 " is 18 words and "x y" makes 20, the largest count still parsed. The
        // first number ends the search, so the later repeats change nothing.
        QTest::newRow("twenty words") << QStringLiteral("a b 1 ").repeated(6) + "x y"
                                      << "a b"
                                      << "1";
        // One word above the limit, both parts come back empty, so the text restricts nothing
        // instead of being cut to 20 words.
        QTest::newRow("twenty-one words filter nothing") << QStringLiteral("a ").repeated(21) << ""
                                                         << "";
    }
    void textFilter()
    {
        QFETCH(QString, text);
        QFETCH(QString, dong);
        QFETCH(QString, number);
        // The qualified name is needed: inside the class, textFilter means this slot, which hides
        // the free function under test.
        const TextFilter f = kv::intake::textFilter(text);
        QCOMPARE(f.dong, dong);
        QCOMPARE(f.number, number);
    }

    void keypad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty and a digit") << ""
                                           << "5"
                                           << "5";
        // The blank is what lets textFilter later read the result as dong "역삼동" and number "1".
        // Joined as "역삼동1" it would be a single word.
        QTest::newRow("dong then a digit gets a blank") << "역삼동"
                                                        << "1"
                                                        << "역삼동 1";
        QTest::newRow("digits join") << "역삼동 1"
                                     << "2"
                                     << "역삼동 12";
        // A dash counts as part of the number, so no blank goes in after it and "12-3" stays one
        // word.
        QTest::newRow("after a dash") << "12-"
                                      << "3"
                                      << "12-3";
        QTest::newRow("dash after a digit") << "12"
                                            << "-"
                                            << "12-";
        // Back removes exactly one character and does not trim, so the text may end in a blank.
        // The last row shows that the next digit copes with this: "역삼동 " and "4" give one blank,
        // not two.
        QTest::newRow("back leaves the blank") << "역삼동 1"
                                               << "<"
                                               << "역삼동 ";
        QTest::newRow("back on one character") << "5"
                                               << "<"
                                               << "";
        QTest::newRow("back on empty does nothing") << ""
                                                    << "<"
                                                    << "";
        QTest::newRow("trailing blank trimmed first") << "역삼동 "
                                                      << "4"
                                                      << "역삼동 4";
    }
    void keypad()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QCOMPARE(keypadText(text, key), result);
    }

    void consonantRanges_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inside");
        // In Unicode order the double consonant ㄲ lies between ㄱ and ㄴ, so it falls inside the
        // range.
        QTest::newRow("ㄱ-ㄴ keeps ㄲ") << "ㄱ-ㄴ"
                                        << "ㄲ" << true;
        QTest::newRow("ㄱ-ㄴ keeps ㄴ") << "ㄱ-ㄴ"
                                        << "ㄴ" << true;
        QTest::newRow("ㄱ-ㄴ not ㄷ") << "ㄱ-ㄴ"
                                      << "ㄷ" << false;
        // ㅃ comes after ㅂ in Unicode order, so a range that stopped at ㅂ itself would lose it. The
        // next row checks that the range still ends before ㅅ.
        QTest::newRow("ㅁ-ㅂ keeps ㅃ") << "ㅁ-ㅂ"
                                        << "ㅃ" << true;
        QTest::newRow("ㅁ-ㅂ not ㅅ") << "ㅁ-ㅂ"
                                      << "ㅅ" << false;
        QTest::newRow("ㅍ-ㅎ keeps ㅎ") << "ㅍ-ㅎ"
                                        << "ㅎ" << true;
        QTest::newRow("기타 keeps a digit") << "기타"
                                            << "7" << true;
        QTest::newRow("기타 keeps a Latin letter") << "기타"
                                                   << "A" << true;
        QTest::newRow("기타 not ㄱ") << "기타"
                                     << "ㄱ" << false;
        QTest::newRow("기타 not ㅎ") << "기타"
                                     << "ㅎ" << false;
        // Most demo places have an empty second key. If an empty key counted as "기타", that row
        // would keep nearly every place.
        QTest::newRow("기타 not an empty key") << "기타"
                                               << "" << false;
    }
    void consonantRanges()
    {
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(bool, inside);
        const std::optional<ConsonantRange> r = consonantRange(row);
        // QVERIFY leaves the slot when it fails, so the dereference on the next line is reached
        // only with a value.
        QVERIFY(r.has_value());
        QCOMPARE(inConsonantRange(key, *r), inside);
        // "전체" gives no range at all, which is distinct from a range that holds everything. A
        // caller must test the optional before using it.
        QVERIFY(!consonantRange(QStringLiteral("전체")).has_value());
        // Every row of the column but "전체" is a range.
        for (const QString &c : consonantRows().mid(1))
            QVERIFY2(consonantRange(c).has_value(), qPrintable(c));
    }

    void filterOfThePlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("consonant");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("administrative");
        QTest::addColumn<QStringList>("kept");
        // As the consonant, "전체" leaves that condition off; for the text and the group an empty
        // string does so.
        const QString all = QStringLiteral("전체");
        QTest::newRow("nothing chosen") << "" << all << "" << false
                                        << QStringList{"강남빌딩",     "역삼타워", "뽀빠이",
                                                       "테헤란오피스", "7번가",    "ABC마트"};
        // The number matches from the start of the lot: "123" fits "123-4" and "1234" but not
        // "12-3". 7번가 has lot "123" yet drops out because its dong is 삼성동.
        QTest::newRow("legal dong and number prefix")
            << "역삼동 123" << all << "" << false << QStringList{"강남빌딩", "뽀빠이"};
        // The dash takes part in the comparison, so "12-3" does not match "123-4" although the
        // digits agree.
        QTest::newRow("number with a dash") << "역삼동 12-3" << all << "" << false << QStringList{"역삼타워"};
        // The places whose legal dong is plain "역삼동" are not kept, so a dong that is only the
        // beginning of the typed text is no match.
        QTest::newRow("two-word dong is exact") << "역삼동 테헤란" << all << "" << false << QStringList{"테헤란오피스"};
        // With the flag set the dong is compared with ADDR_8 instead of ADDR_3. The next row uses
        // the same text without the flag and keeps nothing, so the filter does not fall back from
        // one field to the other.
        QTest::newRow("administrative dong")
            << "역삼1동" << all << "" << true << QStringList{"강남빌딩", "뽀빠이", "테헤란오피스"};
        QTest::newRow("administrative name on legal") << "역삼1동" << all << "" << false << QStringList{};
        // ABC마트 has first key "A", outside the range, and is kept through its second key "ㅁ". One
        // matching key is enough.
        QTest::newRow("ㅁ-ㅂ keeps ㅃ and a second key") << ""
                                                         << "ㅁ-ㅂ"
                                                         << "" << false << QStringList{"뽀빠이", "ABC마트"};
        QTest::newRow("second key counts") << ""
                                           << "ㅋ-ㅌ"
                                           << "" << false << QStringList{"역삼타워", "테헤란오피스"};
        QTest::newRow("기타 ignores a missing second key") << ""
                                                           << "기타"
                                                           << "" << false << QStringList{"7번가", "ABC마트"};
        QTest::newRow("group") << "" << all << "식당" << false << QStringList{"뽀빠이", "7번가"};
        // The conditions all have to hold. Dong and number leave 강남빌딩, 역삼타워 and 뽀빠이; the consonant
        // range then leaves 뽀빠이 alone, and its group agrees.
        QTest::newRow("everything at once") << "역삼동 1"
                                            << "ㅁ-ㅂ"
                                            << "식당" << false << QStringList{"뽀빠이"};
        QTest::newRow("nothing kept") << "없는동" << all << "" << false << QStringList{};
    }
    void filterOfThePlaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, consonant);
        QFETCH(QString, group);
        QFETCH(bool, administrative);
        QFETCH(QStringList, kept);
        // The braces fill PlaceFilter by member order. Its first three values are all strings
        // here, so swapping those members would still compile and quietly mix up the conditions.
        QCOMPARE(keptNames(demoPlaces(), {text, consonant, group, administrative}), kept);
    }

    void dongRowsOfTheStore_data()
    {
        QTest::addColumn<QStringList>("legal");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("none") << QStringList{} << QStringList{};
        // Names are trimmed and blank entries dropped before the count that decides on "전체". Two
        // entries go in, one dong is left, so no "전체" row is put in front.
        QTest::newRow("one dong, no 전체") << QStringList{" 역삼동 ", "  "} << QStringList{"역삼동"};
        QTest::newRow("two dongs") << QStringList{"역삼동", "", "삼성동"} << QStringList{"전체", "역삼동", "삼성동"};
    }
    void dongRowsOfTheStore()
    {
        QFETCH(QStringList, legal);
        QFETCH(QStringList, rows);
        TST_LIST st;
        st.SL_MSG_DONG = legal;
        // The administrative list is the same for each data row, so the second comparison also
        // shows that the flag alone picks the list, whatever the legal one holds.
        st.SL_MSG_DONG8 = {QStringLiteral("역삼1동"), QStringLiteral("역삼2동")};
        QCOMPARE(dongRows(st, false), rows);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into more macro arguments.
        QCOMPARE(dongRows(st, true), (QStringList{"전체", "역삼1동", "역삼2동"}));
        // Row 0 (the only dong, or "전체") empties the search text.
        QCOMPARE(dongClickText(QStringLiteral("역삼동"), 0), QString());
        QCOMPARE(dongClickText(QStringLiteral("역삼동"), 1), QStringLiteral("역삼동"));
    }

    void groupsSortByTheirOrder()
    {
        TST_LIST st;
        QVERIFY(placeGroupRows(st).isEmpty()); // no groups: no "전체" either
        TST_MSG_GRP a, b, c;
        a.GRP_TEXT = QStringLiteral("회사");
        a.GRP_NO = "10";
        a.VIEW_ORDER = "3";
        b.GRP_TEXT = QStringLiteral("식당");
        b.GRP_NO = "11";
        b.VIEW_ORDER = "x"; // not a number: order 1
        c.GRP_TEXT = QStringLiteral("학교");
        c.GRP_NO = "12";
        c.VIEW_ORDER = "1";
        st.ST_MSG_ADDR = {a, b, c};
        const QVector<PlaceGroupRow> rows = placeGroupRows(st);
        // "전체" leads with an empty number and order -1. The input orders 3, "x" and 1 are read as
        // 3, 1 and 1, so 회사 moves from first to last, and the tied 식당 and 학교 stay in the order
        // they were given.
        const QVector<PlaceGroupRow> expected = {{QStringLiteral("전체"), QString(), -1},
                                                 {QStringLiteral("식당"), QStringLiteral("11"), 1},
                                                 {QStringLiteral("학교"), QStringLiteral("12"), 1},
                                                 {QStringLiteral("회사"), QStringLiteral("10"), 3}};
        QCOMPARE(rows, expected);
    }

    void displayAndPick()
    {
        TMSG_ADDR p = place("강남빌딩", "역삼동", "역삼1동", "123-4", "ㄱ");
        // ADDR_10 repeats the place name at first, and the display text then shows it once. Set to
        // "본관" further down, it is appended after a blank.
        p.ADDR_10 = QStringLiteral("강남빌딩");
        p.ADDR_4 = QStringLiteral("서울 강남구 역삼동 123-4");
        p.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 1");
        p.ADDR_LAT_X = "127.03";
        p.ADDR_LAT_Y = "37.50";
        // Filled only so that the last check means something: it must come back empty from
        // pickedPlace, which would prove nothing had it been empty from the start.
        p.ADDR_NO = "99";
        QCOMPARE(placeDisplayText(p, false), QStringLiteral("강남빌딩"));
        p.ADDR_10 = QStringLiteral("본관");
        QCOMPARE(placeDisplayText(p, false), QStringLiteral("강남빌딩 본관"));
        // The "\r\n" is the break at which cellLines splits a cell into its two lines. Only the
        // start is compared, so whatever follows the lot address is left open here.
        QVERIFY(placeDisplayText(p, true).startsWith(QStringLiteral("강남빌딩 본관\r\n서울 강남구 역삼동 123-4")));
        const TMSG_ADDR picked = pickedPlace(p);
        QCOMPARE(picked.ADDR_4, p.ADDR_4);
        QCOMPARE(picked.ADDR_10, p.ADDR_10);
        // The position travels as text: "37.50" keeps its last zero, which a trip through a number
        // would lose.
        QCOMPARE(picked.ADDR_LAT_Y.str(), QStringLiteral("37.50"));
        QVERIFY(picked.WORD_ADDR.isEmpty()); // only the address parts and position travel
        QVERIFY(picked.ADDR_NO.str().isEmpty());
    }

    void distanceText_data()
    {
        QTest::addColumn<double>("meters");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0km";
        QTest::newRow("1449") << 1449.0 << "1.4km";
        // 1450 m is 1.45 km and still shows as 1.4, the same as 1449 m, so the halfway value does
        // not round up here. The next row shows that a whole number of kilometres has no ".0".
        QTest::newRow("1450") << 1450.0 << "1.4km";
        QTest::newRow("2000") << 2000.0 << "2km";
        QTest::newRow("12345") << 12345.0 << "12.3km";
        // NaN compares false with every number, so it would slip past an ordinary range test. The
        // expected result is the same text as for zero.
        QTest::newRow("not a number") << std::nan("") << "0km";
    }
    void distanceText()
    {
        QFETCH(double, meters);
        QFETCH(QString, text);
        QCOMPARE(placeDistanceText(meters), text);
    }

    void detailWords_data()
    {
        QTest::addColumn<QString>("detail");
        // The enum travels as a plain int, which needs no metatype registration, and is cast back
        // in the call. The caption matters for Word; the other keys are given an empty one.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("result");
        QTest::newRow("word") << "3" << int(DetailWordKey::Word) << "층"
                              << "3층";
        QTest::newRow("space") << "3층" << int(DetailWordKey::Space) << ""
                               << "3층 ";
        QTest::newRow("back") << "3층" << int(DetailWordKey::Back) << ""
                              << "3";
        QTest::newRow("back on empty") << "" << int(DetailWordKey::Back) << ""
                                       << "";
        QTest::newRow("clear") << "3층 우측" << int(DetailWordKey::Clear) << ""
                               << "";
    }
    void detailWords()
    {
        QFETCH(QString, detail);
        QFETCH(int, key);
        QFETCH(QString, caption);
        QFETCH(QString, result);
        QCOMPARE(detailWordText(detail, DetailWordKey(key), caption), result);
    }

    void wheelRouting_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("options");
        QTest::addColumn<int>("target");
        // Same tab, sub page and list as the next row, which does reach a target, so a clear flag
        // overrides the rest.
        QTest::newRow("flag clear") << 0 << 3 << 2 << 0 << false << int(WheelTarget::None);
        // On tab 3 with sub page 2 the list value chooses the target: 0 gives the frequent names,
        // 1 the results. Sub page 0 of the same tab gives none.
        QTest::newRow("frequent names") << 1 << 3 << 2 << 0 << false << int(WheelTarget::AddrWords);
        QTest::newRow("results") << 1 << 3 << 2 << 1 << false << int(WheelTarget::AddrResults);
        QTest::newRow("map page") << 1 << 3 << 0 << 0 << false << int(WheelTarget::None);
        QTest::newRow("menu board") << 1 << 4 << 0 << 0 << false << int(WheelTarget::Menu);
        // Differs from the row before only in the options value: open options take the wheel away
        // from the menu board.
        QTest::newRow("options open") << 1 << 4 << 0 << 0 << true << int(WheelTarget::Options);
        QTest::newRow("other tab") << 1 << 0 << 2 << 0 << false << int(WheelTarget::None);
    }
    void wheelRouting()
    {
        QFETCH(int, flag);
        QFETCH(int, tab);
        QFETCH(int, sub);
        QFETCH(int, list);
        QFETCH(bool, options);
        QFETCH(int, target);
        QCOMPARE(int(wheelTarget(flag, tab, sub, list, options)), target);
    }

    void cellLinesSplitAtTheFirstBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("two");
        QTest::newRow("one line") << "강남빌딩"
                                  << "강남빌딩"
                                  << "" << false;
        QTest::newRow("two lines") << "강남빌딩\r\n서울 역삼동"
                                   << "강남빌딩"
                                   << "서울 역삼동" << true;
        // Only the pair "\r\n" counts as a break. A lone "\n" stays inside the first line and
        // twoLines remains false.
        QTest::newRow("bare LF is one line") << "a\nb"
                                             << "a\nb"
                                             << "" << false;
        // The split happens once, so later breaks are kept in the second line and no text is lost.
        QTest::newRow("third line stays in the second") << "a\r\nb\r\nc"
                                                        << "a"
                                                        << "b\r\nc" << true;
    }
    void cellLinesSplitAtTheFirstBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, two);
        const CellLines l = cellLines(text);
        QCOMPARE(l.first, first);
        QCOMPARE(l.second, second);
        QCOMPARE(l.twoLines, two);
    }

    void fixedRows()
    {
        QCOMPARE(lotKeypadRows(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "<"}));
        // The true variant begins with "0" instead of "1" but has the same number of keys. The "-"
        // and "<" of the default rows are the strings keypadText treats specially.
        QCOMPARE(lotKeypadRows(true).first(), QStringLiteral("0"));
        QCOMPARE(lotKeypadRows(true).size(), 12);
        // The nine rows include the leading "전체", so eight of them are ranges. A new row must also
        // be known to consonantRange, or the loop in consonantRanges fails.
        QCOMPARE(consonantRows().size(), 9);
        QCOMPARE(detailWordCaptions().size(), 39);
    }
};

// Creates a QCoreApplication, so the tests run without a display, and no slot here may create a
// widget. The moc include below is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestAddrLists)
#include "tst_addrlists.moc"

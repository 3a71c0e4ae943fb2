// The list loaders against fixture pages from the test server: stores, delivery types and goods groups
// in both row forms, failing pages, code tables and their pickers, head offices and branches, and the
// one-store services of the intake windows.

#include "../reflists_testkit.h"
#include "channel/connection.h"
#include "session/lists/reflists_common.h"
#include "testenv.h"

#include <QJsonDocument>
#include <QScopeGuard>

#include <algorithm>

namespace {

// A list of codes written as literals.
QStringList l(std::initializer_list<const char *> codes)
{
    // The literals go through fromUtf8 because some data rows use codes beyond ASCII, such as
    // "S가". An empty literal becomes an empty code and still counts as an entry, so {"", "D2", ""}
    // gives three elements.
    QStringList out;
    for (const char *c : codes)
        out << QString::fromUtf8(c);
    return out;
}

// Lets one set of expected values run against both row forms: C_n objects when objects is true,
// otherwise texts joined with the separator. A test fed from here compares against the same
// results in either form, so a difference between the two readers shows up as a failure of one
// data row alone.
QJsonArray rows(const QList<QStringList> &r, bool objects)
{
    return objects ? kvts::objectRows(r) : reftest::textRows(r);
}

// Loads a store list of the given codes, in that order, from one page of text rows.
void loadStoresOf(reftest::Session &s, const QStringList &stores)
{
    // Apart from the code, the rows carry storeRow's default values. The delivery-type rows a
    // store takes are copied during this load, so a caller that needs them must fill DVRY_OUT_ARR
    // before calling.
    QList<QStringList> storeRows;
    for (const QString &code : stores)
        storeRows << reftest::storeRow(code);
    s.scriptPages(QStringLiteral("CS00_04_V02"), {reftest::Session::page(rows(storeRows, false))});
    kv::loadStores();
}

// Builds a code row of fifteen values. The positions matter, since the loader reads by index:
// group at 0, code at 2, name at 3, value at 8, status at 9, value2 at 10, c11 at 11 and c14 at
// 14. The gaps stay empty. A status of "0" makes the code inactive, and the default "1" active.
QStringList codeRow(const QString &group, const QString &code, const QString &name,
                    const QString &status = QStringLiteral("1"), const QString &value = {}, const QString &value2 = {},
                    const QString &c11 = {}, const QString &c14 = {})
{
    return {group, QString(), code,   name, QString(), QString(), QString(), QString(),
            value, status,    value2, c11,  QString(), QString(), c14};
}

// Counts the code-table window steps.
class CodeWindow : public kv::WindowlessLoader
{
public:
    // The counters start at zero with each window object, so a test can tell both that a step ran
    // and that it ran once. A window must outlive the loads made while it is set as the loader
    // window.
    int columns = 0, menus = 0, paths = 0, pos = 0;
    void applyCodeColumns() override { ++columns; }
    void buildCancelMenus() override { ++menus; }
    void applyOrderPathColumns() override { ++paths; }
    void applyPosTypeColumns() override { ++pos; }
};

// Reduces picker items to their values in picker order, so one comparison checks membership, order
// and duplicates together.
QStringList values(const kv::CodeItems &items)
{
    QStringList out;
    for (const kv::CodeItem &i : items)
        out << i.value;
    return out;
}

} // namespace

// The loader tests share one pattern: open a reftest::Session, script the pages a procedure will
// answer with, call the loader, then compare the global lists it filled. Those globals depend on
// each other by position (gsl_StNo with ST_LIST, gsl_HdNo with HD_LIST, gsl_Out_DVRY with
// DVRY_GRP_INFO shifted by one), so many checks are on indexes as much as on contents. The page
// tests need no session and set just the separator gs_Sep.
class TstRefLists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the environment is in place before
    // a session is opened.
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Taking a row's values gives what reading them gives, in each row form and on a page read whole
    // (a number in a row); the row reads empty afterwards, the others stay.
    void takenValuesMatchReadValues_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("first");
        const QString sep = QStringLiteral("\u2502");
        // The first row ends in two separators, yet three values are expected: the empty piece
        // between them is a value, while the empty piece after the last one is not. The &quot;
        // entities come out as plain quotes.
        QTest::newRow("text rows")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["a%1가나 &quot;x&quot;%1%1","b%1"]})").arg(sep)
            << QStringList{QStringLiteral("a"), QStringLiteral("가나 \"x\""), QString()};
        // The keys stand out of order and C_1 is absent. The row's length follows the highest
        // index present, so C_2 makes it three values long, with an empty text at index 1.
        QTest::newRow("C_n objects") << QStringLiteral(
                                            R"({"OUT_CODE":"1","OUT_ROW1":[{"C_2":"c","C_0":"a"},{"C_0":"b"}]})")
                                     << QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")};
        // The number 7 in OUT_ROW2 makes this page go through the whole-page reading. It also
        // mixes a text row and an object row in one list, which must not matter to the values of
        // either.
        QTest::newRow("page read whole")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["a%1b%1",{"C_0":"b"}],"OUT_ROW2":[7]})").arg(sep)
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // A byte-order mark alone makes an empty text: as the last piece it is no value either.
        QTest::newRow("text row ending in a byte-order mark")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"0%1\uFEFF\",\"\"]}").arg(sep)
            << QStringList{QStringLiteral("0")};
        // Numbers as toIntOr0 reads them: plain digits, and what only a text can tell (spaces, signs, too long).
        QTest::newRow("numbers") << QStringLiteral(
                                        R"({"OUT_CODE":"1","OUT_ROW1":["1500│0012│ 7 │-5│+3│123456789│1234567890│)"
                                        R"(2147483648│12x│x1││٣│",{"C_0":"42","C_2":"007","C_3":"9 "}]})")
                                 << QStringList{QStringLiteral("1500"),
                                                QStringLiteral("0012"),
                                                QStringLiteral(" 7 "),
                                                QStringLiteral("-5"),
                                                QStringLiteral("+3"),
                                                QStringLiteral("123456789"),
                                                QStringLiteral("1234567890"),
                                                QStringLiteral("2147483648"),
                                                QStringLiteral("12x"),
                                                QStringLiteral("x1"),
                                                QString(),
                                                QStringLiteral("٣")};
        // Equal values standing next to each other, within a row and again at the start of the
        // next row, must each come out complete and at their own index.
        QTest::newRow("repeated long values")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["S000123%1S000123%1가나다%1","S000123%1x"]})").arg(sep)
            << QStringList{QStringLiteral("S000123"), QStringLiteral("S000123"), QStringLiteral("가나다")};
    }
    void takenValuesMatchReadValues()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, first);
        // Text rows are split at gs_Sep, so it has to hold the page's separator before readPage or
        // the values are read.
        gs_Sep = QStringLiteral("\u2502");
        kv::reflists::Page reply;
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"), page, reply));
        // The plain reading comes first and sets the standard: the taking calls below have to give
        // the same values. Row 1 is remembered as well, to show that taking row 0 leaves it alone.
        QCOMPARE(reply.values(0), first);
        const QStringList second = reply.values(1);
        QCOMPARE(kv::reflists::takeRowValues(reply, 0, first.size()), first);
        QCOMPARE(reply.values(1), second);
        QCOMPARE(reply.rowCount(), 2);
        // Five values are more than row 1 has in each data row; the longest is the one of
        // "numbers", with C_3 as its last key and so four values. Asking for more than the row
        // holds throws instead of padding with empty texts.
        QVERIFY_THROWS_EXCEPTION(kv::reflists::RowTooShort, kv::reflists::takeRowValues(reply, 1, 5));
        // Values read one by one where they lie: the same, "" past the row's end.
        for (int row = 0; row < 2; ++row) {
            const QStringList want = row ? second : first;
            // The width asked for is exactly the row's length, which is the largest request that
            // does not throw. An empty row, as in the byte-order mark case, is asked for with
            // width 0.
            const kv::reflists::RowValues v = kv::reflists::takeRow(reply, row, int(want.size()));
            QCOMPARE(v.size(), int(want.size()));
            // The loop goes one step past the last value on purpose. At that index want.value(i)
            // gives an empty string, and at, is and intAt have to agree with it: empty text, equal
            // to the empty view, and the number that toIntOr0 makes of an empty text.
            for (int i = 0; i <= want.size(); ++i) {
                QCOMPARE(v.at(i), want.value(i));
                const QByteArray ascii = want.value(i).toLatin1();
                const bool isAscii = QString::fromLatin1(ascii) == want.value(i) &&
                                     std::all_of(ascii.begin(), ascii.end(), [](char c) { return uchar(c) < 0x80; });
                if (isAscii)
                    QVERIFY(v.is(i, QLatin1StringView(ascii)));
                // The next two checks are made for values of any script, since the expected side
                // is computed from the text. They catch a comparison that matches just a prefix:
                // "0012" starts with "0" but must not equal it, and no value but an empty one may
                // equal the empty view.
                QCOMPARE(v.is(i, QLatin1StringView("0")), want.value(i) == QLatin1String("0"));
                QCOMPARE(v.is(i, QLatin1StringView()), want.value(i).isEmpty());
                // The "numbers" row gives this its edge cases: "1234567890" still fits an int,
                // "2147483648" is one above the largest int, and " 7 ", "+3" and "12x" need more
                // than reading plain digits. Whatever toIntOr0 makes of the text, intAt must make
                // of the value in place.
                QCOMPARE(v.intAt(i), kv::reflists::toIntOr0(want.value(i)));
            }
            // A negative index is answered with an empty text too, so a caller may pass the result
            // of a failed index lookup without checking it first.
            QCOMPARE(v.at(-1), QString());
        }
        QVERIFY_THROWS_EXCEPTION(kv::reflists::RowTooShort, kv::reflists::takeRow(reply, 1, 5));
        // Row 2 lies beyond the two rows of the page. Asked for no values it gives an empty result
        // and does not throw: the length asked for decides, not whether the row exists.
        QCOMPARE(kv::reflists::takeRow(reply, 2, 0).size(), 0);
    }

    // Runs of rows with the same value, on a page read in one pass and on one read whole (a number in a row).
    void runsOfSameValue_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<int>>("runs"); // per row, of value 0
        // Value 0 reads S000001 three times, then S000002, then S000001 again. The third row is an
        // object, so a run has to continue across the two row forms. The last S000001 equals the
        // first three but is cut off from them by S000002.
        const QString rows = QStringLiteral(R"("S000001│a","S000001│b",{"C_0":"S000001"},"S000002│a","S000001")");
        // A run is counted forward from the row asked about, itself included. Row 0 therefore
        // gives 3, row 1 gives 2 and row 2 gives 1; rows 3 and 4 each stand alone.
        QTest::newRow("read in one pass")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":[%1]})").arg(rows) << QList<int>{3, 2, 1, 1, 1};
        QTest::newRow("read whole") << QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":[%1],"OUT_ROW2":[7]})").arg(rows)
                                    << QList<int>{3, 2, 1, 1, 1};
    }
    void runsOfSameValue()
    {
        QFETCH(QString, page);
        QFETCH(QList<int>, runs);
        gs_Sep = QStringLiteral("\u2502");
        kv::reflists::Page reply;
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"), page, reply));
        // Checked before the loop, since the expected runs are taken one per row and a page with
        // fewer rows would be asked about rows it lacks.
        QCOMPARE(reply.rowCount(), int(runs.size()));
        for (int row = 0; row < runs.size(); ++row)
            QCOMPARE(reply.runOf(row, 0), runs.at(row));
        // Value 1: "a", "b", none, "a", none.
        QCOMPARE(reply.runOf(2, 1), 1);
        // Row 4 has no value 1 and is the last row, so the run is the row itself. Lacking the
        // value still counts as one row, unlike a row index outside the page.
        QCOMPARE(reply.runOf(4, 1), 1);
        // Row indexes past the end and below zero give a run of 0, so a caller stepping by runOf
        // has to treat 0 as the end or it would stand still.
        QCOMPARE(reply.runOf(5, 0), 0);
        QCOMPARE(reply.runOf(-1, 0), 0);
    }

    // A page read into the one read before gives its own values, though they lie where the earlier ones
    // lay; a page read whole after one read in one pass gives its own rows, and the other way round.
    void pageReadAgainGivesItsOwnValues()
    {
        gs_Sep = QStringLiteral("\u2502");
        kv::reflists::Page reply;
        // This page and the next have the same shape and the same length in bytes: six ASCII
        // characters, the separator and three syllables. The second page's values thus occupy the
        // same offsets as the first page's, which is where a remembered text would be mistaken for
        // the new one.
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"),
                                       QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["AAAAA1│가가가"]})"), reply));
        // The values are taken here, before the page is read again, so that anything the page
        // keeps from taking a row exists by then. The row is taken twice, and the second taking
        // still finds its values.
        QCOMPARE(kv::reflists::takeRow(reply, 0, 2).at(0), QStringLiteral("AAAAA1"));
        QCOMPARE(kv::reflists::takeRow(reply, 0, 2).at(1), QStringLiteral("가가가"));
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"),
                                       QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["BBBBB2│나나나"]})"), reply));
        QCOMPARE(kv::reflists::takeRow(reply, 0, 2).at(0), QStringLiteral("BBBBB2"));
        // Both ways of reading are checked after the second read, because values() and takeRow()
        // could each hold on to something of the first page.
        QCOMPARE(reply.values(0), (QStringList{QStringLiteral("BBBBB2"), QStringLiteral("나나나")}));
        // This page does two things at once: its code -1 makes readPage return false, and the
        // number in OUT_ROW2 forces the whole-page reading. A false result does not empty the page
        // object, as the row checks that follow show.
        QVERIFY(!kv::reflists::readPage(QStringLiteral("P"),
                                        QStringLiteral(R"({"OUT_CODE":"-1","OUT_ROW1":["x"],"OUT_ROW2":[7]})"), reply));
        QCOMPARE(reply.rowCount(), 1); // the failing page's own row, read whole
        QCOMPARE(reply.values(0), QStringList{QStringLiteral("x")});
        // Back to a page that can be read in one pass. If the rows of the whole-page reading were
        // still in use, row 0 would read "x" here.
        QVERIFY(kv::reflists::readPage(QStringLiteral("P"), QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":["CCCCC3"]})"),
                                       reply));
        QCOMPARE(reply.values(0), QStringList{QStringLiteral("CCCCC3")});
    }

    // A page handed over as its UTF-8 bytes reads as its text does, with or without the reader's room after
    // it: read in one pass, read whole, refused, not JSON, after a byte-order mark, and with bytes that are
    // not UTF-8 (replacement characters, as in its text).
    void pageBytesReadAsTheirText_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("second"); // value 1 of row 0
        // The pages are joined from pieces: "%1" is the separator.
        const auto page = [](const char *text) {
            // The separator U+2502 takes three bytes in UTF-8, so it is put in as bytes in place
            // of "%1". Working on a QByteArray keeps the page from passing through a QString,
            // which would already repair or change the bytes under test.
            return QByteArray(text).replace("%1", QStringLiteral("\u2502").toUtf8());
        };
        // Kept in a variable because the byte-order mark case below uses the same bytes with the
        // three mark bytes in front, and both must give the same second value.
        const QByteArray textRows = page("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a%1가나 &quot;x&quot;%1\",\"b%1\"]}");
        QTest::newRow("text rows") << textRows << true << QStringLiteral("가나 \"x\"");
        QTest::newRow("C_n objects") << page("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_1\":\"가\",\"C_0\":\"a\"},{}]}")
                                     << true << QStringLiteral("가");
        QTest::newRow("read whole") << page("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a%1b%1\"],\"OUT_ROW2\":[7]}") << true
                                    << QStringLiteral("b");
        // A refused page is still well formed: readPage returns false, yet its code and message
        // have to read the same from bytes as from text.
        QTest::newRow("refused") << page("{\"OUT_CODE\":\"-1\",\"OUT_MSG\":\"실패\",\"OUT_ROW1\":[]}") << false
                                 << QString();
        // The text breaks off inside a row, so there is no complete JSON to read by either way.
        QTest::newRow("not JSON") << page("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a") << false << QString();
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + textRows << true
                                         << QStringLiteral("가나 \"x\"");
        // The "?" is a one-byte placeholder for the bad byte. 0xFF cannot occur in UTF-8, so
        // decoding gives one U+FFFD for it, and "x?y" becomes x, the replacement character and y.
        // The page is still accepted.
        QByteArray notUtf8 = page("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a%1x?y%1\"]}");
        notUtf8[notUtf8.indexOf('?')] = char(0xFF);
        QTest::newRow("not UTF-8") << notUtf8 << true << QStringLiteral("x\uFFFDy");
    }
    void pageBytesReadAsTheirText()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, accepted);
        QFETCH(QString, second);
        gs_Sep = QStringLiteral("\u2502");
        kv::reflists::Page fromText;
        // The text reading is the standard here. The byte readings below are compared with this
        // page in code, message, row count and values, so a change in how both read a page would
        // show only in accepted and second.
        QCOMPARE(kv::reflists::readPage(QStringLiteral("P"), QString::fromUtf8(utf8), fromText), accepted);
        // The second buffer holds the same bytes but has kJsonReadRoom bytes of spare capacity
        // behind them. The first is passed as it was built, so both the case with the reader's
        // room and the case without that reservation are covered.
        QByteArray roomy;
        roomy.reserve(utf8.size() + kv::kJsonReadRoom);
        roomy.append(utf8);
        for (const QByteArray &bytes : {utf8, roomy}) {
            kv::reflists::Page reply;
            // A page read before leaves nothing behind.
            QVERIFY(kv::reflists::readPage(
                QStringLiteral("P"), QByteArray("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"Z1\",\"Z2\",\"Z3\"]}"), reply));
            // The page object held three one-value rows a moment ago. If the read left them in
            // place, the row count would be 3 instead of what the text reading gave, also for the
            // pages that are refused.
            QCOMPARE(kv::reflists::readPage(QStringLiteral("P"), bytes, reply), accepted);
            QCOMPARE(reply.code(), fromText.code());
            QCOMPARE(reply.msg(), fromText.msg());
            QCOMPARE(reply.rowCount(), fromText.rowCount());
            for (int r = 0; r < reply.rowCount(); ++r)
                QCOMPARE(reply.values(r), fromText.values(r));
            // The column second is filled in for the accepted pages; the others state an empty
            // text there and have no second value to take.
            if (accepted)
                QCOMPARE(kv::reflists::takeRow(reply, 0, 2).at(1), second);
        }
    }

    // A page source that gives its pages as texts still feeds the loaders that read bytes.
    void textPageSourceFeedsTheLoaders()
    {
        reftest::Session s(QStringLiteral("5001"));
        // This source overrides just the text-returning call, so a loader that wants bytes has to
        // get them through the base class. It notes each procedure asked for and answers nothing
        // but the store list.
        struct Texts : kv::reflists::PageSource
        {
            QStringList asked;
            QStringList pages(const QString &proc, const QString &, const QString &, const QString &, int) override
            {
                asked << proc;
                if (proc != QLatin1String("CS00_04_V02"))
                    return {};
                return {QString::fromUtf8(
                    QJsonDocument(reftest::Session::page(reftest::textRows({reftest::storeRow(QStringLiteral("S7")),
                                                                            reftest::storeRow(QStringLiteral("S8"))})))
                        .toJson(QJsonDocument::Compact))};
            }
        } texts;
        // The source is a local object registered through a global pointer. The guard declared
        // after it runs before the object is destroyed, and it runs as well when a failed QCOMPARE
        // returns early, so later tests do not meet a dangling pointer.
        kv::reflists::setPageSource(&texts);
        const auto unset = qScopeGuard([] { kv::reflists::setPageSource(nullptr); });
        kv::loadStores();
        // The whole list of requests is compared, so the store load may ask this source for the
        // store list once and for nothing else.
        QCOMPARE(texts.asked, QStringList{QStringLiteral("CS00_04_V02")});
        QCOMPARE(gsl_StNo, (QStringList{QStringLiteral("S7"), QStringLiteral("S8")}));
        QCOMPARE(ST_LIST.at(1).ST_CODE.str(), QStringLiteral("S8"));
    }

    void storesInBothRowForms_data()
    {
        QTest::addColumn<bool>("objects");
        QTest::newRow("texts") << false;
        QTest::newRow("C_n objects") << true;
    }

    void storesInBothRowForms()
    {
        QFETCH(bool, objects);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        // The three globals set up the state the store load works on: the user's own managed type,
        // one delivery type held already, and two delivery-type rows. The row of S9 belongs to a
        // store that is not on the page, so it must end up with no store.
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D001");
        gsl_Out_DVRY = {QStringLiteral("D050")};
        DVRY_OUT_ARR.resize(2);
        DVRY_OUT_ARR[0].ST_CODE = QStringLiteral("S3");
        DVRY_OUT_ARR[0].DVRY_TYPE_CD = QStringLiteral("D007");
        DVRY_OUT_ARR[0].MNG_1_FEE = 700;
        DVRY_OUT_ARR[0].BR_TEL = QStringLiteral("0212345678");
        DVRY_OUT_ARR[1].ST_CODE = QStringLiteral("S9");
        // S3 is the row with most of the deviations: state 2, charge day 7, master store of its
        // branch, and delivery type D002. Its last value is removed to show that a store row may
        // be one value short without ending the load.
        QStringList s3 = reftest::storeRow(QStringLiteral("S3"), QStringLiteral("2"), QStringLiteral("7"),
                                           QStringLiteral("B000001"), QStringLiteral("Y"), QStringLiteral("D002"));
        s3.removeLast(); // no goods pay type: the row ends at value 35
        // Two pages follow each other. The first holds a live store, a deleted one (state 0) and
        // S3; the second carries the result code 0, so its store S4 must not be added although its
        // row is complete.
        s.scriptPages(
            QStringLiteral("CS00_04_V02"),
            {reftest::Session::page(
                 rows({reftest::storeRow(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("32")),
                       reftest::storeRow(QStringLiteral("S2"), QStringLiteral("0")), s3},
                      objects)),
             reftest::Session::page(rows({reftest::storeRow(QStringLiteral("S4"))}, objects), QStringLiteral("0"))});
        kv::loadStores();

        // The deleted store is skipped and its slot stays empty at the end; the failed page adds nothing.
        QCOMPARE(gsl_StNo, (QStringList{QStringLiteral("S1"), QStringLiteral("S3")}));
        // The list keeps three slots for the three rows of the accepted page, although just two
        // stores were taken. ST_LIST can thus be longer than gsl_StNo, and loops over stores must
        // go by the count of codes.
        QCOMPARE(ST_LIST.size(), 3);
        QVERIFY(ST_LIST[2].ST_CODE.isEmpty());
        // The charge day is fitted into the month of the test date, a leap February: day 32
        // becomes the 29th, while day 7 of the next store stays as it is.
        QCOMPARE(ST_LIST[0].CHARGE_DAY_POS.str(), QStringLiteral("2028-02-29")); // "32": February's last day
        QCOMPARE(ST_LIST[1].CHARGE_DAY_POS.str(), QStringLiteral("2028-02-07"));
        QCOMPARE(ST_LIST[0].WK_GOODS_PAY_TYPE.str(), QStringLiteral("2"));
        // The value cut off from the row reads as empty and does not take over the "2" of the
        // store before it.
        QVERIFY(ST_LIST[1].WK_GOODS_PAY_TYPE.isEmpty());
        QCOMPARE(ST_LIST[0].DVRY_LOCK_TIME, 0); // "x" is no number
        // A store has one group right after the store load, the built-in group "0", before a goods
        // group has been read. The goods-group tests below count from this one.
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), 1);
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST[0].GRP_NO.str(), QStringLiteral("0"));
        // Of the two prepared delivery rows just the one with this store's code is copied,
        // together with its fee.
        QCOMPARE(ST_LIST[1].DVRY_OUT_LIST.size(), 1);
        QCOMPARE(ST_LIST[1].DVRY_OUT_LIST[0].MNG_1_FEE, 700);
        // The branch's phone comes with the entry: the intake's delivery-group rows show it.
        QCOMPARE(ST_LIST[1].DVRY_OUT_LIST[0].BR_TEL.str(), QStringLiteral("0212345678"));
        QCOMPARE(USER_INFO.BR_ST_CODE.str(), QStringLiteral("S3")); // the branch's master store
        QCOMPARE(USER_INFO.ST_DVRY_TYPE_CD.str(), QStringLiteral("D002"));
        // The checked stores are joined with a comma in front of each code, the first included. A
        // search for a store therefore looks for the comma and the code together.
        QCOMPARE(gs_ChkStNo, QStringLiteral(",S1,S3"));
        QVERIFY(gb_HasDeliveryStore);
        // Delivery groups: the managed type first, then every other type met, sorted.
        QCOMPARE(gsl_Out_DVRY, (QStringList{QStringLiteral("D002"), QStringLiteral("D050")}));
        // The group list is one longer than gsl_Out_DVRY: row 0 is the user's own type, and the
        // type at position k stands at row k + 1. D007 came just from the prepared delivery rows
        // and is in neither list, since this load takes types from the store rows.
        QCOMPARE(DVRY_GRP_INFO.size(), 3);
        QCOMPARE(DVRY_GRP_INFO[0].DVRY_TYPE_CD.str(), QStringLiteral("D001"));
        QVERIFY(s.logLines().contains(QStringLiteral("CS00_04_V02 is Fail 0:조회 실패")));
    }

    // Every delivery type the delivery-type and store rows name joins gsl_Out_DVRY once, in order, whatever
    // order and pages the rows come in and whatever the list held before.
    // A store is checked on the board (gs_ChkStNo) in states 1, 2, 3 and 9, and when its state is no number; the
    // state field holds one character, so a longer state counts by its first.
    void storesCheckedByTheirState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("2") << QStringLiteral("2") << true;
        QTest::newRow("3") << QStringLiteral("3") << true;
        QTest::newRow("9") << QStringLiteral("9") << true;
        QTest::newRow("4") << QStringLiteral("4") << false;
        QTest::newRow("8") << QStringLiteral("8") << false;
        QTest::newRow("no number") << QStringLiteral("x") << true;
        QTest::newRow("empty") << QString() << true;
        // The syllable does not fit the one-character field and leaves it empty, so it behaves
        // like the empty state above and the store is checked.
        QTest::newRow("a syllable, cut away") << QStringLiteral("가") << true;
        // Cut to its first character, "12" counts as state 1 and "49" as state 4. Read in full,
        // neither number would be among the checked states.
        QTest::newRow("two digits, the first kept") << QStringLiteral("12") << true;
        QTest::newRow("two digits, the first not active") << QStringLiteral("49") << false;
    }

    void storesCheckedByTheirState()
    {
        QFETCH(QString, state);
        QFETCH(bool, checked);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        s.scriptPages(QStringLiteral("CS00_04_V02"),
                      {reftest::Session::page(rows({reftest::storeRow(QStringLiteral("S1"), state)}, false))});
        kv::loadStores();
        // The store is listed whatever its state, since state 0 is not among these data rows. The
        // state decides just whether its code joins gs_ChkStNo.
        QCOMPARE(gsl_StNo, QStringList{QStringLiteral("S1")});
        QCOMPARE(gs_ChkStNo, checked ? QStringLiteral(",S1") : QString());
    }

    void deliveryTypesMetJoinTheSortedList_data()
    {
        QTest::addColumn<QList<QStringList>>("pages"); // the types of each page's rows
        QTest::addColumn<QStringList>("held");         // gsl_Out_DVRY before the loads
        QTest::addColumn<QStringList>("expected");
        // Types that recur with others in between must be recognised although they are not
        // neighbours: D5, D2, D5, D3, D2 beside the held D4 gives each of the four once, in sorted
        // order.
        QTest::newRow("repeats interleaved")
            << QList<QStringList>{l({"D5", "D2", "D5", "D3", "D2"})} << l({"D4"}) << l({"D2", "D3", "D4", "D5"});
        QTest::newRow("across pages") << QList<QStringList>{l({"D5"}), l({"D5", "D1"}), l({"D1", "D9"})} << l({"D4"})
                                      << l({"D1", "D4", "D5", "D9"});
        // D4 is held already and comes twice more, so it must not be added again, while D0 has to
        // go in front of it.
        QTest::newRow("held before") << QList<QStringList>{l({"D4", "D4", "D0"})} << l({"D4"}) << l({"D0", "D4"});
        // An empty type is taken like any other: it joins once and sorts before the rest.
        QTest::newRow("an empty type") << QList<QStringList>{l({"", "D2", ""})} << QStringList() << l({"", "D2"});
    }

    void deliveryTypesMetJoinTheSortedList()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(QStringList, held);
        QFETCH(QStringList, expected);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        QList<QJsonObject> typePages, storePages;
        // The counter runs on across the pages, so the stores are S1, S2, S3 and so on without
        // repeats. A repeated store code would make the count check after the store load unclear.
        int n = 0;
        for (const QStringList &types : std::as_const(pages)) {
            QList<QStringList> typeRows, storeRows;
            for (const QString &t : types) {
                const QString st = QStringLiteral("S%1").arg(++n);
                // The delivery-type row and the store row made in this step name the same store
                // and the same type. Both loaders therefore meet the same sequence of types and
                // can be held to the same expected list.
                typeRows << QStringList{st,
                                        t,
                                        QStringLiteral("배달"),
                                        QStringLiteral("B1"),
                                        QString(),
                                        QString(),
                                        QStringLiteral("N"),
                                        QString(),
                                        QString(),
                                        QString(),
                                        QString()};
                storeRows << reftest::storeRow(st, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("B000001"),
                                               QStringLiteral("N"), t);
            }
            typePages << reftest::Session::page(rows(typeRows, false));
            storePages << reftest::Session::page(rows(storeRows, false));
        }
        // Each loader on its own, from the same list.
        gsl_Out_DVRY = held;
        s.scriptPages(QStringLiteral("CS00_08_V01"), typePages);
        kv::loadDeliveryTypes();
        // Each row is kept in DVRY_OUT_ARR, repeated types included; it is gsl_Out_DVRY alone that
        // holds a type once.
        QCOMPARE(DVRY_OUT_ARR.size(), n);
        QCOMPARE(gsl_Out_DVRY, expected);

        // The list is set back to what it held before. Otherwise the store load would find the
        // types already there and pass without adding one.
        gsl_Out_DVRY = held;
        s.scriptPages(QStringLiteral("CS00_04_V02"), storePages);
        kv::loadStores();
        QCOMPARE(gsl_StNo.count(), n);
        // The store load then leaves out the user's own managed type (none here but "").
        QStringList withoutOwn = expected;
        // The user has no managed type in this test, so the code removed is the empty one. For "an
        // empty type" that leaves just D2, and for the other data rows it changes nothing.
        withoutOwn.removeAll(USER_INFO.MNG_DVRY_TYPE_CD.str());
        QCOMPARE(gsl_Out_DVRY, withoutOwn);
    }

    // Delivery groups already built take a row for each type a delivery-type read adds, at its place: each
    // code still finds its own group (row = position + 1) when no store read rebuilds them (one that got no
    // reply).
    void deliveryTypesKeepEachCodeOnItsGroup_data()
    {
        QTest::addColumn<QStringList>("types"); // the delivery types of the read's rows
        QTest::addColumn<bool>("added");        // a group was added: its information is asked for afresh
        // D000 sorts before both held types, so both groups move down by one: D002 goes from row 1
        // to row 2 and D005 from row 2 to row 3.
        QTest::newRow("before the held ones") << l({"D000"}) << true;
        // D003 goes between the held types and D009 behind them. D003 comes twice in the read but
        // may take just one row.
        QTest::newRow("between and after") << l({"D003", "D009", "D003"}) << true;
        // Row 0 already stands for the own type, but D001 is not yet in gsl_Out_DVRY. It joins the
        // list and gets a row there too, so it then stands at row 0 and at row 1, which keeps the
        // row = position + 1 rule.
        QTest::newRow("the own type") << l({"D001"}) << true;
        // No type is new, so no row moves and the stamp must survive; clearing it would request
        // information that is already held.
        QTest::newRow("only held ones") << l({"D005", "D002"}) << false;
    }
    void deliveryTypesKeepEachCodeOnItsGroup()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, added);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        gs_DvryInfoStamp = QStringLiteral("20280210100000");
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D001");
        gsl_Out_DVRY = {QStringLiteral("D002"), QStringLiteral("D005")};
        // The groups start out in agreement with gsl_Out_DVRY: the own type at row 0, D002 at row
        // 1 and D005 at row 2. The two status values differ so that the test can tell a group that
        // moved from one that was overwritten with another code.
        DVRY_GRP_INFO.resize(3);
        DVRY_GRP_INFO[0].DVRY_TYPE_CD = QStringLiteral("D001");
        DVRY_GRP_INFO[1].DVRY_TYPE_CD = QStringLiteral("D002");
        DVRY_GRP_INFO[1].STATUS_TYPE = QStringLiteral("1");
        DVRY_GRP_INFO[2].DVRY_TYPE_CD = QStringLiteral("D005");
        DVRY_GRP_INFO[2].STATUS_TYPE = QStringLiteral("0");
        QList<QStringList> typeRows;
        for (const QString &t : std::as_const(types))
            typeRows << QStringList{QStringLiteral("S1"),
                                    t,
                                    QStringLiteral("배달"),
                                    QStringLiteral("B1"),
                                    QString(),
                                    QString(),
                                    QStringLiteral("N"),
                                    QString(),
                                    QString(),
                                    QString(),
                                    QString()};
        s.scriptPages(QStringLiteral("CS00_08_V01"), {reftest::Session::page(rows(typeRows, false))});
        kv::loadDeliveryTypes();
        // The two lists have to grow together. If just the code list grew, a lookup by position +
        // 1 would land on a neighbour's group.
        QCOMPARE(DVRY_GRP_INFO.size(), gsl_Out_DVRY.size() + 1);
        QCOMPARE(DVRY_GRP_INFO[0].DVRY_TYPE_CD.str(), QStringLiteral("D001"));
        for (qsizetype k = 0; k < gsl_Out_DVRY.size(); ++k)
            QCOMPARE(DVRY_GRP_INFO[k + 1].DVRY_TYPE_CD.str(), gsl_Out_DVRY.at(k));
        // The rows are found through the code's new position. With D000 added, D002 is at position
        // 1 and its status has to be at row 2; a status still at row 1 would now belong to D000.
        QCOMPARE(DVRY_GRP_INFO[gsl_Out_DVRY.indexOf(QStringLiteral("D002")) + 1].STATUS_TYPE.str(),
                 QStringLiteral("1"));
        QCOMPARE(DVRY_GRP_INFO[gsl_Out_DVRY.indexOf(QStringLiteral("D005")) + 1].STATUS_TYPE.str(),
                 QStringLiteral("0"));
        QCOMPARE(gs_DvryInfoStamp.isEmpty(), added);
    }

    void deliveryTypesAndGoodsGroups_data()
    {
        QTest::addColumn<bool>("objects");
        QTest::newRow("C_n objects") << true;
        QTest::newRow("texts") << false;
    }

    void deliveryTypesAndGoodsGroups()
    {
        QFETCH(bool, objects);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        // The row holds eleven values. The first fee is "1500", the second is "?", which is no
        // number and becomes 0, and the branch phone is the last value.
        s.scriptPages(QStringLiteral("CS00_08_V01"),
                      {reftest::Session::page(rows(
                          {{QStringLiteral("S1"), QStringLiteral("D009"), QStringLiteral("배달"), QStringLiteral("B1"),
                            QStringLiteral("1500"), QStringLiteral("?"), QStringLiteral("Y"), QStringLiteral("500"),
                            QStringLiteral("2200"), QStringLiteral("0600"), QStringLiteral("021234")}},
                          objects))});
        kv::loadDeliveryTypes();
        QCOMPARE(DVRY_OUT_ARR.size(), 1);
        QCOMPARE(DVRY_OUT_ARR[0].MNG_1_FEE, 1500);
        QCOMPARE(DVRY_OUT_ARR[0].MNG_2_FEE, 0);
        QCOMPARE(DVRY_OUT_ARR[0].BR_TEL.str(), QStringLiteral("021234"));
        QVERIFY(gsl_Out_DVRY.contains(QStringLiteral("D009")));

        // The delivery types are loaded before the stores because a store copies its rows from
        // DVRY_OUT_ARR while it is loaded. In the other order S1 would have none.
        s.scriptPages(QStringLiteral("CS00_04_V02"),
                      {reftest::Session::page(rows(
                          {reftest::storeRow(QStringLiteral("S1")), reftest::storeRow(QStringLiteral("S2"))}, false))});
        kv::loadStores();
        QCOMPARE(ST_LIST[0].DVRY_OUT_LIST.size(), 1);

        // A goods group row holds store, number, name, status and use kind. The four rows differ
        // in the reason for being taken or left: a live group of kind 1, a deleted one, one of an
        // unknown store, and a live one of kind 5. The second page fails and must not undo the
        // first.
        s.scriptPages(QStringLiteral("CS00_05_V01"),
                      {reftest::Session::page(rows({{QStringLiteral("S1"), QStringLiteral("10"), QStringLiteral("메인"),
                                                     QStringLiteral("1"), QStringLiteral("1")},
                                                    {QStringLiteral("S1"), QStringLiteral("11"), QStringLiteral("삭제"),
                                                     QStringLiteral("0"), QStringLiteral("5")},
                                                    {QStringLiteral("SX"), QStringLiteral("12"), QStringLiteral("모름"),
                                                     QStringLiteral("1"), QStringLiteral("5")},
                                                    {QStringLiteral("S2"), QStringLiteral("13"), QStringLiteral("주방"),
                                                     QStringLiteral("1"), QStringLiteral("5")}},
                                                   objects)),
                       reftest::Session::page(QJsonArray(), QStringLiteral("9"))});
        kv::loadGoodsGroups();
        // Group 11 has status 0 and is left out of both the number list and the group list, so the
        // two stay in step: position k in SL_GROUP_NO is position k + 1 in GOODS_GRP_LST.
        QCOMPARE(ST_LIST[0].SL_GROUP_NO, QStringList{QStringLiteral("10")});
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), 2); // group "0" and group 10
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST[1].GRP_NAME, QStringLiteral("메인"));
        QCOMPARE(ST_LIST[1].SL_GROUP_NO, QStringList{QStringLiteral("13")});
        // Only the live group of use kind 5 of a known store prints.
        QCOMPARE(GRP_PRINT.size(), 1);
        QCOMPARE(GRP_PRINT[0].sCode.str(), QStringLiteral("13"));
    }

    // Each store takes exactly its rows of the delivery-type list, in that list's order, however the list is
    // ordered (by store code as the server sends it, or not) and whatever order the stores come in.
    void storesFindTheirDeliveryTypeRows_data()
    {
        QTest::addColumn<QStringList>("outCodes"); // the store code of each delivery-type row, in list order
        QTest::addColumn<QStringList>("stores");   // the stores' codes, in the order of the store list
        // The plain case, where the next store's rows start where the last store's end.
        QTest::newRow("by code, stores in the same order")
            << l({"S1", "S1", "S2", "S3", "S3", "S3"}) << l({"S1", "S2", "S3"});
        // The list is ordered but the stores are not, so after S7 the rows of S2 lie further up. A
        // search that just moves forward would lose them.
        QTest::newRow("by code, stores in another order")
            << l({"S1", "S2", "S2", "S3", "S4", "S5", "S6", "S7"}) << l({"S7", "S2", "S6", "S1", "S3", "S5", "S4"});
        // S00 sorts before the whole list and S11 after it; both must come out with no rows, and
        // the stores asked for after them must still find theirs.
        QTest::newRow("by code, stores far apart and some without rows")
            << l({"S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10"})
            << l({"S00", "S01", "S09", "S10", "S11", "S02", "S03"});
        QTest::newRow("by code, rows of stores not in the list")
            << l({"A", "B", "S1", "T", "U", "U"}) << l({"S1", "U"});
        // S1 stands at rows 0 and 2, so the list is not in code order. Stopping at the end of the
        // first run would leave out row 2.
        QTest::newRow("a store's rows in two places") << l({"S1", "S2", "S1", "S3"}) << l({"S1", "S2", "S3"});
        QTest::newRow("a store's rows in two places, the other in between later")
            << l({"S1", "S1", "S2", "S3", "S1"}) << l({"S1", "S2", "S3"});
        // The rows of a store lie together here, but the codes fall. A search that relies on
        // rising codes would go the wrong way.
        QTest::newRow("codes going down") << l({"S3", "S2", "S2", "S1"}) << l({"S1", "S2", "S3"});
        QTest::newRow("interleaved") << l({"S3", "S9", "S3", "S1", "S3"}) << l({"S1", "S2", "S3"});
        // A store with an empty code takes the two rows with empty codes. The two syllables follow
        // each other directly in Unicode, so a comparison has to look at the full character to
        // tell the stores apart.
        QTest::newRow("empty codes and codes beyond ASCII")
            << l({"", "", "S1", "S가", "S각", "S각"}) << l({"S각", "S1", "S가", ""});
        QTest::newRow("no rows") << QStringList() << l({"S1", "S2"});
    }
    void storesFindTheirDeliveryTypeRows()
    {
        QFETCH(QStringList, outCodes);
        QFETCH(QStringList, stores);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        DVRY_OUT_ARR.resize(outCodes.size());
        // Each row carries its own index twice, once in the type and once in the fee. A store's
        // result thus shows which rows it took and in which order, and whether the fields of one
        // row stayed together.
        for (qsizetype i = 0; i < outCodes.size(); ++i) {
            DVRY_OUT_ARR[i].ST_CODE = outCodes[i];
            DVRY_OUT_ARR[i].DVRY_TYPE_CD = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
            DVRY_OUT_ARR[i].MNG_2_FEE = int(i);
        }
        loadStoresOf(s, stores);
        QCOMPARE(gsl_StNo.toStringList(), stores);
        for (qsizetype k = 0; k < stores.size(); ++k) {
            // The expected rows come from a plain pass over the whole list, which does not depend
            // on its order. For "interleaved" S3 stands at rows 0, 2 and 4, so it expects D000/0,
            // D002/2 and D004/4.
            QStringList want;
            for (qsizetype i = 0; i < outCodes.size(); ++i)
                if (outCodes[i] == stores[k])
                    want << QStringLiteral("D%1/%2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
            QStringList got;
            for (const TDVRY_LIST &d : ST_LIST[k].DVRY_OUT_LIST)
                got << d.DVRY_TYPE_CD.str() + QLatin1Char('/') + QString::number(d.MNG_2_FEE);
            QCOMPARE(got, want);
        }
    }

    // Each goods group goes to the store its code names, the first store of that code when the list holds it
    // twice, whatever order the groups come in and however many stores there are (a long list is looked up
    // through its index, and its next store is tried first).
    void goodsGroupsReachTheirStores_data()
    {
        // The store list in its order, and per page the store code of each group row (a code ending in "-"
        // is a deleted group's, of status 0).
        QTest::addColumn<QStringList>("stores");
        QTest::addColumn<QList<QStringList>>("pages");
        // Twenty-four stores, S01 to S24, zero-padded so that code order and list order agree.
        // This is the long list; the last data row uses a short one of four.
        QStringList many;
        for (int i = 1; i <= 24; ++i)
            many << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        QStringList twice = many;
        // Index 14 held S15 and now repeats S05, which also stands at index 4.
        twice[14] = QStringLiteral("S05"); // S05 again, after S14
        QTest::newRow("every store in order")
            << many << QList<QStringList>{l({"S01", "S01", "S02", "S03", "S03", "S03", "S04", "S05", "S06", "S07",
                                             "S08", "S09", "S10", "S11", "S12", "S13", "S14", "S15", "S16", "S17",
                                             "S18", "S19", "S20", "S21", "S22", "S23", "S24", "S24"})};
        QTest::newRow("stores skipped, unknown codes between")
            << many << QList<QStringList>{l({"S02", "S02", "SX", "S03", "S07", "S08", "S08", "SY", "SY", "S24"})};
        QTest::newRow("out of order, a store's groups apart")
            << many << QList<QStringList>{l({"S20", "S03", "S03", "S21", "S03", "S01", "S24", "S02"})};
        // After S14 at index 13 the next store in the list is the second S05 at index 14, and it
        // matches the code of the next group. The groups still belong to the first S05 at index 4,
        // so the store at index 14 must end with the built-in group alone.
        QTest::newRow("a store listed twice: after the store before its second place")
            << twice << QList<QStringList>{l({"S13", "S14", "S05", "S05", "S16", "S04", "S05"})};
        // The groups of S02 and of S03 are split by the page break, so a store's run must continue
        // on the next page and not replace what the page before gave.
        QTest::newRow("a store's groups over two pages")
            << many << QList<QStringList>{l({"S01", "S02", "S02"}), l({"S02", "S02", "S03"}), l({"S03", "S04"})};
        // Deleted rows stand before the live one (S01), after it (S04) and alone (S02, S05). They
        // are left out without ending the run or shifting the following groups to another store.
        QTest::newRow("deleted groups where a store's run starts and ends")
            << many << QList<QStringList>{l({"S01-", "S01", "S02-", "S02-", "S03", "S04", "S04-", "S05-", "S06"})};
        QTest::newRow("a short list") << l({"S1", "S2", "S1", "S3"})
                                      << QList<QStringList>{l({"S1", "S2", "S1", "S3", "S3", "S2"})};
    }
    void goodsGroupsReachTheirStores()
    {
        QFETCH(QStringList, stores);
        QFETCH(QList<QStringList>, pages);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        loadStoresOf(s, stores);
        QCOMPARE(gsl_StNo.toStringList(), stores);

        QList<QJsonArray> groupPages;
        QList<QStringList> want(stores.size()); // each store's group numbers, as the rows name them
        // The numbers run on over rows and pages, also over rows that are deleted or name an
        // unknown store. A group in the wrong place can thus be recognised by its number alone.
        int number = 100;
        for (const QStringList &codes : std::as_const(pages)) {
            QList<QStringList> r;
            // The code is taken by value because the "-" that marks a deleted group is cut off
            // before it goes into the row.
            for (QString code : codes) {
                const bool deleted = code.endsWith(QLatin1Char('-'));
                if (deleted)
                    code.chop(1);
                const QString grpNo = QString::number(number++);
                r << QStringList{code, grpNo, QStringLiteral("그룹") + grpNo,
                                 deleted ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("1")};
                // indexOf gives the first place of a code, which is the rule for a store listed
                // twice, and -1 for codes such as SX, whose groups are expected nowhere.
                const qsizetype at = stores.indexOf(code);
                if (!deleted && at >= 0)
                    want[at] << grpNo;
            }
            groupPages << rows(r, true);
        }
        QList<QJsonObject> scripted;
        for (const QJsonArray &page : std::as_const(groupPages))
            scripted << reftest::Session::page(page);
        s.scriptPages(QStringLiteral("CS00_05_V01"), scripted);
        kv::loadGoodsGroups();
        // The stores that should get no group are checked too, so a group added to the wrong store
        // fails here as well as one that is lost.
        for (qsizetype k = 0; k < stores.size(); ++k) {
            QCOMPARE(ST_LIST[k].SL_GROUP_NO.toStringList(), want[k]);
            QCOMPARE(ST_LIST[k].GOODS_GRP_LST.size(), want[k].size() + 1); // after the built-in group "0"
            for (qsizetype g = 0; g < want[k].size(); ++g) {
                const TST_GOODS_GROUP_LIST &group = ST_LIST[k].GOODS_GRP_LST[g + 1];
                QCOMPARE(group.GRP_NO.str(), want[k][g]);
                QCOMPARE(group.ST_CODE.str(), stores[k]);
                QCOMPARE(group.GRP_NAME, QStringLiteral("그룹") + want[k][g]);
            }
        }
    }

    // A store's delivery types are its rows of the delivery-type list in that list's order, however the stores'
    // rows interleave; a store without groups of its own keeps the built-in group alone while others get theirs.
    void storesTakeTheirOwnDeliveryTypesAndGroups()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        // S9 has a row but is not loaded, and the three rows of S3 are separated by those of
        // others. The row index goes into the fee below, so S3 expects fees 0, 2 and 4.
        const QList<QStringList> out = {{QStringLiteral("S3"), QStringLiteral("D001")},
                                        {QStringLiteral("S9"), QStringLiteral("D002")},
                                        {QStringLiteral("S3"), QStringLiteral("D003")},
                                        {QStringLiteral("S1"), QStringLiteral("D004")},
                                        {QStringLiteral("S3"), QStringLiteral("D005")}};
        DVRY_OUT_ARR.resize(out.size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            DVRY_OUT_ARR[i].ST_CODE = out[i][0];
            DVRY_OUT_ARR[i].DVRY_TYPE_CD = out[i][1];
            DVRY_OUT_ARR[i].MNG_2_FEE = int(i);
        }
        s.scriptPages(QStringLiteral("CS00_04_V02"),
                      {reftest::Session::page(
                          rows({reftest::storeRow(QStringLiteral("S1")), reftest::storeRow(QStringLiteral("S2")),
                                reftest::storeRow(QStringLiteral("S3"))},
                               false))});
        kv::loadStores();
        const auto types = [](const TST_LIST &st) {
            QStringList t;
            for (const TDVRY_LIST &d : st.DVRY_OUT_LIST)
                t << d.DVRY_TYPE_CD.str() + QLatin1Char('/') + QString::number(d.MNG_2_FEE);
            return t;
        };
        QCOMPARE(types(ST_LIST[0]), QStringList{QStringLiteral("D004/3")});
        // S2 has no delivery-type row and must stay empty, though it is loaded between two stores
        // that have some.
        QVERIFY(ST_LIST[1].DVRY_OUT_LIST.isEmpty());
        QCOMPARE(types(ST_LIST[2]),
                 (QStringList{QStringLiteral("D001/0"), QStringLiteral("D003/2"), QStringLiteral("D005/4")}));

        s.scriptPages(QStringLiteral("CS00_05_V01"),
                      {reftest::Session::page(rows({{QStringLiteral("S3"), QStringLiteral("20"), QStringLiteral("면"),
                                                     QStringLiteral("1"), QStringLiteral("1")},
                                                    {QStringLiteral("S3"), QStringLiteral("21"), QStringLiteral("밥"),
                                                     QStringLiteral("1"), QStringLiteral("1")},
                                                    {QStringLiteral("S1"), QStringLiteral("22"), QStringLiteral("국"),
                                                     QStringLiteral("1"), QStringLiteral("1")}},
                                                   true))});
        // The groups come with S3 before S1, against the order of the stores. S2 gets none.
        kv::loadGoodsGroups();
        QCOMPARE(ST_LIST[2].SL_GROUP_NO, (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
        QCOMPARE(ST_LIST[0].SL_GROUP_NO, QStringList{QStringLiteral("22")});
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), 2);
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST.size(), 3);
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST[2].GRP_NAME, QStringLiteral("밥"));
        QCOMPARE(ST_LIST[1].GOODS_GRP_LST.size(), 1);
        QCOMPARE(ST_LIST[1].GOODS_GRP_LST[0].GRP_NO.str(), QStringLiteral("0"));
        QVERIFY(ST_LIST[1].GOODS_GRP_LST[0].GRP_NAME.isEmpty());
        // Read again over the same stores (as after a re-sync whose store read got no reply): each store lists
        // the groups of this read once, after the built-in group.
        s.scriptPages(QStringLiteral("CS00_05_V01"),
                      {reftest::Session::page(rows({{QStringLiteral("S1"), QStringLiteral("22"), QStringLiteral("국"),
                                                     QStringLiteral("1"), QStringLiteral("1")},
                                                    {QStringLiteral("S3"), QStringLiteral("21"), QStringLiteral("밥"),
                                                     QStringLiteral("1"), QStringLiteral("1")}},
                                                   true))});
        kv::loadGoodsGroups();
        // Group 20 is not in this second read, so it has to disappear from S3; adding to the
        // earlier list would give 20, 21 and 21 again.
        QCOMPARE(ST_LIST[2].SL_GROUP_NO, QStringList{QStringLiteral("21")});
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST.size(), 2);
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST[0].GRP_NO.str(), QStringLiteral("0"));
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST[1].GRP_NAME, QStringLiteral("밥"));
        QCOMPARE(ST_LIST[0].SL_GROUP_NO, QStringList{QStringLiteral("22")});
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), 2);
        // A reload of one store gives it the built-in group alone again, the others untouched.
        s.scriptPages(QStringLiteral("CS00_05_V01"), {reftest::Session::page(QJsonArray())});
        s.scriptPages(QStringLiteral("CS00_06_V04"), {reftest::Session::page(QJsonArray())});
        // The reload asks for the store's groups and then its goods, so both procedures are
        // scripted with an empty page. An answered empty list counts as a reply and clears the
        // groups.
        kv::reloadStoreGoodsAndGroups(QStringLiteral("S3"));
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST.size(), 1);
        QCOMPARE(ST_LIST[2].GOODS_GRP_LST[0].GRP_NO.str(), QStringLiteral("0"));
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), 2);
    }

    // A store's groups and goods read again (after a group save) replace what the store held only once both
    // reads came: one that got no reply leaves the store's groups and goods as they were, not a store without
    // any.
    void aStoreReadAgainWithoutReplyKeepsItsGroupsAndGoods_data()
    {
        QTest::addColumn<QString>("lost"); // the procedure whose reply is lost; none: both answered
        QTest::addColumn<QStringList>("groups");
        // The two reads stand or fall together: group 22 replaces 20 and 21 just when the goods
        // read is answered too. In "goods read lost" the new group did arrive, yet the old two are
        // expected.
        QTest::newRow("both answered") << QString() << QStringList{QStringLiteral("22")};
        QTest::newRow("groups read lost")
            << QStringLiteral("CS00_05_V01") << QStringList{QStringLiteral("20"), QStringLiteral("21")};
        QTest::newRow("goods read lost") << QStringLiteral("CS00_06_V04")
                                         << QStringList{QStringLiteral("20"), QStringLiteral("21")};
    }
    void aStoreReadAgainWithoutReplyKeepsItsGroupsAndGoods()
    {
        QFETCH(QString, lost);
        QFETCH(QStringList, groups);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        // The store and its groups 20 and 21 are loaded first with both procedures intact, so
        // there is something to keep when a later read is lost.
        loadStoresOf(s, {QStringLiteral("S3")});
        const auto group = [](const QString &no, const QString &name) {
            return QStringList{QStringLiteral("S3"), no, name, QStringLiteral("1"), QStringLiteral("1")};
        };
        s.scriptPages(QStringLiteral("CS00_05_V01"),
                      {reftest::Session::page(rows({group(QStringLiteral("20"), QStringLiteral("면")),
                                                    group(QStringLiteral("21"), QStringLiteral("밥"))},
                                                   false))});
        kv::loadGoodsGroups();
        ST_LIST[0].GOODS_SYNC_DT = QStringLiteral("20280210100000"); // its goods are loaded
        // The lost read's procedure is answered with a dropped connection, the other with its pages.
        if (lost == QLatin1String("CS00_05_V01"))
            s.fx->scriptFault(lost, kvts::Fault::dropBeforeReply());
        else
            s.scriptPages(QStringLiteral("CS00_05_V01"),
                          {reftest::Session::page(rows({group(QStringLiteral("22"), QStringLiteral("국"))}, false))});
        if (lost == QLatin1String("CS00_06_V04"))
            s.fx->scriptFault(lost, kvts::Fault::dropBeforeReply());
        else
            s.scriptPages(QStringLiteral("CS00_06_V04"), {reftest::Session::page(QJsonArray())});
        kv::reloadStoreGoodsAndGroups(QStringLiteral("S3"));
        QCOMPARE(ST_LIST[0].SL_GROUP_NO.toStringList(), groups);
        QCOMPARE(ST_LIST[0].GOODS_GRP_LST.size(), groups.size() + 1);
        // The goods stamp says the goods are loaded. It is emptied when both reads came and kept
        // when one was lost, since the goods held are then still the old ones.
        QCOMPARE(ST_LIST[0].GOODS_SYNC_DT.isEmpty(), lost.isEmpty());
        if (!lost.isEmpty())
            QVERIFY(s.logLines().contains(lost + QStringLiteral(" ERR[NO RESULT]")));
    }

    // A page no loader can read (no JSON object, no result code) counts as a list not read, so the loader
    // tells the user; a refusal is the server's answer and does not count. Either ends the list there.
    void pageReadOrNotCounts_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("logged");
        // The first three pages cannot be used: broken text, an array instead of an object, and an
        // object without OUT_CODE. They share one log text, while a refusal is logged with the
        // server's code and message.
        QTest::newRow("not JSON") << QStringLiteral("{not json") << true
                                  << QStringLiteral("CS00_04_V02 is Fail unreadable page");
        QTest::newRow("not an object") << QStringLiteral("[\"1\"]") << true
                                       << QStringLiteral("CS00_04_V02 is Fail unreadable page");
        QTest::newRow("no result code") << QStringLiteral("{\"OUT_MSG\":\"x\",\"OUT_ROW1\":[]}") << true
                                        << QStringLiteral("CS00_04_V02 is Fail unreadable page");
        QTest::newRow("refused") << QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"조회 실패\"}") << false
                                 << QStringLiteral("CS00_04_V02 is Fail 0:조회 실패");
        // An accepted page without rows is an empty list that was read: nothing is counted and
        // nothing is logged.
        QTest::newRow("read") << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[]}") << false << QString();
    }
    void pageReadOrNotCounts()
    {
        QFETCH(QString, payload);
        QFETCH(bool, counted);
        QFETCH(QString, logged);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        s.fx->scriptReply(QStringLiteral("CS00_04_V02"), kvts::Reply::single(payload));
        // The counter runs on through the whole test program, so just the difference made by this
        // load is compared.
        const int before = kv::reflists::lostListReads();
        kv::loadStores();
        QCOMPARE(kv::reflists::lostListReads(), before + (counted ? 1 : 0));
        QVERIFY(gsl_StNo.isEmpty());
        // The log is narrowed to failure lines of this procedure and compared as a list, so a
        // failure logged twice is caught as well as one not logged.
        const QStringList failed = s.logLines().filter(QStringLiteral("CS00_04_V02 is Fail"));
        QCOMPARE(failed, logged.isEmpty() ? QStringList() : QStringList{logged});
    }

    void noReplyKeepsTheLists()
    {
        reftest::Session s(QStringLiteral("5001"));
        gsl_StNo.append(QStringLiteral("S1"));
        ST_LIST.resize(1);
        HD_LIST.resize(1);
        gsl_HdNo.append(QStringLiteral("H1"));
        // The lists hold one entry each before the client is freed. The loads after it have no
        // connection to ask over, so they must leave those entries as they are.
        proc_FreeTcpClient(go_TcpClient);
        kv::loadHeadOffices();
        kv::loadStores();
        kv::loadSystemCodes();
        QCOMPARE(gsl_StNo.count(), 1);
        QCOMPARE(gsl_HdNo.count(), 1);
        // The order-status picker shows its 37 built-in states even though the code table got no
        // reply, so orders can still be shown with a status text.
        QCOMPARE(kv::codePickers().CCB_O2.size(), 37);
        const QStringList log = s.logLines();
        QVERIFY(log.contains(QStringLiteral("CS00_02_V01 ERR[NO RESULT]")));
        QVERIFY(log.contains(QStringLiteral("CS00_04_V02 ERR[NO RESULT]")));
        QVERIFY(log.contains(QStringLiteral("CS00_01_V02 ERR[NO RESULT]")));
    }

    void codeTables()
    {
        reftest::Session s(QStringLiteral("1001"));
        QVERIFY(s.connected);
        // The window is set before the loads, since they call its steps when they finish.
        CodeWindow w;
        kv::setLoaderWindow(&w);
        // The built-in states are checked by a few fixed positions. Code looking for 3005 has to
        // expect it twice, so a search by value finds its first place.
        const kv::CodeItems builtIn = kv::builtInOrderStatusItems();
        QCOMPARE(builtIn.size(), 37);
        QCOMPARE(builtIn[9].value, QStringLiteral("1007"));
        QCOMPARE(builtIn[9].description, QStringLiteral("대기"));
        QCOMPARE(builtIn[19].value, QStringLiteral("3005")); // 3005 stands twice
        QCOMPARE(builtIn.constLast().image, 24);

        // Pages of the common codes (the first page's rows stay when the second fails).
        s.scriptPages(
            QStringLiteral("CS00_01_V02"),
            {reftest::Session::page(reftest::textRows(
                 {codeRow(QStringLiteral("O8"), QStringLiteral("D001"), QStringLiteral("배달A")),
                  codeRow(QStringLiteral("O8"), QStringLiteral("D002"), QStringLiteral("꺼짐"), QStringLiteral("0")),
                  codeRow(QStringLiteral("02"), QStringLiteral("1001"), QStringLiteral("서버접수")),
                  codeRow(QStringLiteral("02"), QStringLiteral("9101"), QStringLiteral("보류")),
                  codeRow(QStringLiteral("O4"), QStringLiteral("4101"), QStringLiteral("고객취소"), QStringLiteral("1"),
                          QStringLiteral("1")),
                  codeRow(QStringLiteral("O4"), QStringLiteral("4102"), QStringLiteral("가게취소"))})),
             reftest::Session::page(
                 reftest::textRows({codeRow(QStringLiteral("02"), QStringLiteral("9102"), QStringLiteral("안옴"))}),
                 QStringLiteral("0"))});
        // The rows cover the filters of the pickers. The group "02" feeds the picker CCB_O2, and a
        // row's value "1" puts a code of O4 into CCB_O4_1 as well. The row 9102 is on the failing
        // page and reaches neither the table nor a picker.
        kv::loadSystemCodes();
        const kv::CodePickers &p = kv::codePickers();
        // The table keeps the inactive code D002 as well: six rows from the first page, though
        // just five of them are active. The pickers leave it out.
        QCOMPARE(COM_CODE_LIST.size(), 6);
        QCOMPARE(values(p.CCB_O8), QStringList{QStringLiteral("D001")});
        QCOMPARE(kv::codeItemText(p.CCB_O8, QStringLiteral("D002")), QString()); // inactive: shows its bare value
        QCOMPARE(p.CCB_O2.size(), 38);                                           // 1001 not twice, 9101 added
        QCOMPARE(p.CCB_O2.constLast().value, QStringLiteral("9101"));
        // The server's name for 1001 differs from the built-in one. The built-in item wins, so its
        // text is shown and the served row is dropped from the picker.
        QCOMPARE(kv::codeItemText(p.CCB_O2, QStringLiteral("1001")), QStringLiteral("접수"));
        QCOMPARE(values(p.CCB_O4), (QStringList{QStringLiteral("4101"), QStringLiteral("4102")}));
        QCOMPARE(values(p.CCB_O4_1), QStringList{QStringLiteral("4101")});
        // The window steps run once per load and not once per page, and the failing second page
        // does not keep them from running.
        QCOMPARE(w.columns, 1);
        QCOMPARE(w.menus, 1);

        // Order paths: the built-in four first; flag sets from columns 11, 14 and DT_VALUE2's twelfth character.
        s.scriptPages(
            QStringLiteral("CS00_17_V02"),
            {reftest::Session::page(reftest::textRows(
                {codeRow(QStringLiteral("O3"), QStringLiteral("2001"), QStringLiteral("전화"), QStringLiteral("1"), {},
                         QStringLiteral("125xxxxxxxx2"), QStringLiteral("1"), QStringLiteral("0")),
                 codeRow(QStringLiteral("O3"), QStringLiteral("2002"), QStringLiteral("앱"), QStringLiteral("1"), {},
                         QStringLiteral("ab"), QStringLiteral("0"), QStringLiteral("1")),
                 codeRow(QStringLiteral("O3"), QStringLiteral("2003"), QStringLiteral("끔"), QStringLiteral("0"))}))});
        // The first three characters of 2001's second value are "125" and its twelfth is "2". The
        // other order path has just "ab" there, which is too short for a twelfth character and no
        // number.
        kv::loadO3Codes();
        QCOMPARE(values(p.CCB_O3),
                 (QStringList{QStringLiteral("5000"), QStringLiteral("1039"), QStringLiteral("5001"),
                              QStringLiteral("1069"), QStringLiteral("2001"), QStringLiteral("2002")}));
        // The tag is read from the start of the second value, so 2001 gets 125. "ab" gives no
        // number and 2002 falls back to 110. The reference p was taken before this load and shows
        // the new items, so codePickers gives the same object throughout.
        QCOMPARE(p.CCB_O3[4].tag, 125);
        QCOMPARE(p.CCB_O3[5].tag, 110);
        // 2001 meets the condition of each of the three flag lists. 2002 has the opposite values
        // in columns 11 and 14 and no twelfth character, and the inactive 2003 is not considered,
        // so neither appears.
        QCOMPARE(gsl_O3Flag1, QStringList{QStringLiteral("2001")});
        QCOMPARE(gsl_O3Flag2, QStringList{QStringLiteral("2001")});
        QCOMPARE(gsl_O3Flag3, QStringList{QStringLiteral("2001")});
        QCOMPARE(COM_CODE_LIST.size(), 9); // appended, not replaced
        QCOMPARE(w.paths, 1);

        // A group is requested only while none of its codes is held.
        s.fx->clearRecords();
        // The first call fetches C1 and the second finds its codes held. O8 came with the common
        // codes, so it is not asked for either, and one request remains.
        kv::proc_LoadCodeGroup(QStringLiteral("C1"));
        kv::proc_LoadCodeGroup(QStringLiteral("C1"));
        kv::proc_LoadCodeGroup(QStringLiteral("O8"));
        QCOMPARE(s.procedures(), QStringList{QStringLiteral("CS00_17_V02:C1")});
    }

    // Codes over several pages: every page's rows in order, each once; a second load holds its own rows alone.
    void codesOverSeveralPages()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        CodeWindow w;
        kv::setLoaderWindow(&w);
        QList<QJsonArray> pages;
        QStringList want;
        // Pages of uneven size, eleven rows in all, so a page's start cannot be worked out from
        // its number. The loop variable hides the helper rows() here, which is why the text rows
        // are made through reftest::textRows directly.
        for (const int rows : {2, 5, 1, 3}) {
            QList<QStringList> page;
            for (int r = 0; r < rows; ++r) {
                // The code is numbered by how many codes came before it, so the codes run from C0
                // to C10 across the page breaks and the name repeats the code.
                const QString code = QStringLiteral("C%1").arg(want.size());
                page << codeRow(QStringLiteral("O1"), code, QStringLiteral("이름 ") + code);
                want << code;
            }
            pages << reftest::textRows(page);
        }
        // Scripts the first count pages, so the same data serves for the full load and for the
        // shorter one after it.
        const auto script = [&s, &pages](qsizetype count) {
            QList<QJsonObject> replies;
            for (qsizetype k = 0; k < count; ++k)
                replies << reftest::Session::page(pages.at(k));
            s.scriptPages(QStringLiteral("CS00_01_V02"), replies);
        };
        // Reads the table back as codes. A name that does not fit its code adds an extra entry, so
        // a row whose fields come from two different rows makes the comparison fail.
        const auto held = [] {
            QStringList codes;
            for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
                codes << c.DT_CODE.str();
                if (c.DT_NAME != QStringLiteral("이름 ") + c.DT_CODE.str())
                    codes << QStringLiteral("WRONG NAME");
            }
            return codes;
        };
        script(pages.size());
        kv::loadSystemCodes();
        QCOMPARE(held(), want);
        QCOMPARE(values(kv::codePickers().CCB_O1), want);
        // The second load gets the first two pages, 2 + 5 = 7 rows. If this load added to the
        // table as the order-path load does, the first eleven would still stand in front.
        script(2);
        kv::loadSystemCodes();
        QCOMPARE(held(), want.mid(0, 7));
    }

    void aShortCodeRowEndsTheRoutine()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        CodeWindow w;
        kv::setLoaderWindow(&w);
        // The middle row has three values, fewer than a code row needs. The row before it is kept,
        // and the row after it is not reached although it is complete.
        s.scriptPages(QStringLiteral("CS00_01_V02"),
                      {reftest::Session::page(reftest::textRows(
                          {codeRow(QStringLiteral("O1"), QStringLiteral("1"), QStringLiteral("일반")),
                           {QStringLiteral("O1"), QStringLiteral("x"), QStringLiteral("2")},
                           codeRow(QStringLiteral("O1"), QStringLiteral("3"), QStringLiteral("뒤"))}))});
        kv::loadSystemCodes();
        QCOMPARE(COM_CODE_LIST.size(), 1);
        // The routine ends before its last part, so neither the columns nor the menus are rebuilt
        // from a half-read table.
        QCOMPARE(w.columns, 0);
        QCOMPARE(w.menus, 0);
        // Just the start of the line is compared, because the rest is the exception's own text.
        bool logged = false;
        for (const QString &l : s.logLines())
            logged = logged || l.startsWith(QLatin1String("CS00_01_V02 Exception Err "));
        QVERIFY(logged);
    }

    void headOfficesAndBranches_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("objects");
        QTest::addColumn<QStringList>("brCodes");
        QTest::newRow("branch, objects") << QStringLiteral("5001") << true
                                         << QStringList{QStringLiteral("B1"), QStringLiteral("B2")};
        QTest::newRow("branch, texts") << QStringLiteral("5001") << false
                                       << QStringList{QStringLiteral("B1"), QStringLiteral("B2")};
        // The session type decides the result: the agent (1001) also gets B3, the branch without a
        // delivery type, which the branch user (5001) does not.
        QTest::newRow("agent") << QStringLiteral("1001") << true
                               << QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
    }

    void headOfficesAndBranches()
    {
        QFETCH(QString, type);
        QFETCH(bool, objects);
        QFETCH(QStringList, brCodes);
        reftest::Session s(type);
        QVERIFY(s.connected);
        gsl_BrCode2 = {QStringLiteral("DOLD")}; // only grows during the session
        // The row ends at index 7, one value before the add-price flag, so both row forms test a
        // value that lies past the end. The fifth value is the state, and "0" leaves the head
        // office out.
        auto hd = [](const QString &code, const QString &name, const QString &state) {
            return QStringList{code,
                               name,
                               QStringLiteral("02"),
                               QStringLiteral("10"),
                               state,
                               QStringLiteral("088"),
                               QStringLiteral("1-2"),
                               QStringLiteral("은행")};
        };
        s.scriptPages(
            QStringLiteral("CS00_02_V01"),
            {reftest::Session::page(rows({hd(QStringLiteral("H1"), QStringLiteral("첫째"), QStringLiteral("1")),
                                          hd(QStringLiteral("H2"), QStringLiteral("꺼짐"), QStringLiteral("0")),
                                          hd(QStringLiteral("H1"), QStringLiteral("중복"), QStringLiteral("1"))},
                                         objects))});
        kv::loadHeadOffices();
        // H2 is inactive and the second H1 repeats a code already held. The first row of a code
        // stays, so its name is not replaced by the later one.
        QCOMPARE(gsl_HdNo, QStringList{QStringLiteral("H1")});
        QCOMPARE(HD_LIST.size(), 1);
        QCOMPARE(HD_LIST[0].HD_Name, QStringLiteral("첫째"));
        QVERIFY(HD_LIST[0].BR_MNG_ADD_PRICE_YN.isEmpty()); // the missing C_8 reads as empty

        // The delivery type is at index 5 and the head office code at index 9, the last value. A
        // branch is attached through that code, so the head offices have to be loaded first.
        auto br = [](const QString &code, const QString &dvry, const QString &hdCode) {
            return QStringList{code,
                               QStringLiteral("지사") + code,
                               QStringLiteral("02"),
                               QStringLiteral("0"),
                               QStringLiteral("1"),
                               dvry,
                               QString(),
                               QString(),
                               QString(),
                               hdCode};
        };
        s.scriptPages(
            QStringLiteral("CS00_03_V01"),
            {reftest::Session::page(rows({br(QStringLiteral("B1"), QStringLiteral("D1"), QStringLiteral("H1")),
                                          br(QStringLiteral("B2"), QStringLiteral("D1"), QStringLiteral("H1")),
                                          br(QStringLiteral("BX"), QStringLiteral("D9"), QStringLiteral("H2")),
                                          br(QStringLiteral("B3"), QString(), QStringLiteral("H1"))},
                                         objects))});
        kv::loadBranches();
        // B3 is under its head office for both kinds of user; it is gsl_BrCode alone that depends
        // on the user. BX names H2, which was not taken, so BX appears in neither list.
        QCOMPARE(HD_LIST[0].SL_BRLIST, (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}));
        QCOMPARE(HD_LIST[0].BR_LIST[0].MNG_YN.str(), QStringLiteral("N"));
        QCOMPARE(gsl_BrCode, brCodes); // a branch without a type only for the agent
        // D1 comes from two branches and joins once behind the type held before. D9 belongs to BX
        // and does not join.
        QCOMPARE(gsl_BrCode2, (QStringList{QStringLiteral("DOLD"), QStringLiteral("D1")}));

        // A page of just one branch without a delivery type: it is the user's branch and counts.
        s.scriptPages(
            QStringLiteral("CS00_03_V01"),
            {reftest::Session::page(rows({br(QStringLiteral("B7"), QString(), QStringLiteral("H1"))}, objects))});
        kv::loadBranches();
        // The list of branch codes is replaced by the new read, so the branches of the first one
        // are gone. The same branch row beside others would be left out for a branch user, as B3
        // was.
        QCOMPARE(gsl_BrCode, QStringList{QStringLiteral("B7")});
        // Read again over the same head offices (as after a re-sync whose head-office read got no reply),
        // the head office lists the branches of this read only, each once.
        QCOMPARE(HD_LIST[0].SL_BRLIST, QStringList{QStringLiteral("B7")});
        QCOMPARE(HD_LIST[0].BR_LIST.size(), 1);
        QCOMPARE(HD_LIST[0].BR_LIST[0].BR_CODE.str(), QStringLiteral("B7"));
    }

    // A store read rebuilds the delivery groups from their codes alone: the next information load asks for
    // every group again, not only for those changed since the stamp of the groups it dropped.
    void deliveryGroupsRebuiltAskTheirInformationAgain_data()
    {
        QTest::addColumn<bool>("wholeList");
        QTest::newRow("store list read") << true;
        QTest::newRow("one store read again") << false;
    }
    void deliveryGroupsRebuiltAskTheirInformationAgain()
    {
        QFETCH(bool, wholeList);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D001");
        gsl_Out_DVRY = {QStringLiteral("D002")};
        // The groups already match the codes the store read will produce, so size and codes stay
        // the same after it. What gives the rebuild away is the EX_YN mark on the second group and
        // the stamp.
        DVRY_GRP_INFO.resize(2);
        DVRY_GRP_INFO[0].DVRY_TYPE_CD = QStringLiteral("D001");
        DVRY_GRP_INFO[1].DVRY_TYPE_CD = QStringLiteral("D002");
        DVRY_GRP_INFO[1].EX_YN = QStringLiteral("Y");
        gs_DvryInfoStamp = QStringLiteral("20260101120000");
        const QStringList store =
            reftest::storeRow(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("B000001"),
                              QStringLiteral("N"), QStringLiteral("D002"));
        s.scriptPages(QStringLiteral("CS00_04_V02"), {reftest::Session::page(rows({store}, false))});
        if (wholeList) {
            kv::loadStores();
        } else {
            // A single store has to be registered before it can be reloaded; reloading a code
            // without a row asks for nothing.
            kv::addStore(QStringLiteral("S1"));
            kv::reloadStore(QStringLiteral("S1"));
        }
        QCOMPARE(DVRY_GRP_INFO.size(), 2);
        QCOMPARE(DVRY_GRP_INFO[1].DVRY_TYPE_CD.str(), QStringLiteral("D002"));
        QVERIFY(DVRY_GRP_INFO[1].EX_YN.isEmpty()); // the group's information went with the rebuild
        // With the old stamp kept, the next load would get just the changes since then, and the
        // rebuilt groups would stay without the information they lost.
        QVERIFY(gs_DvryInfoStamp.isEmpty());
    }

    // Reloading a store (each opened order of it may ask) leaves one copy of everything it keeps per store;
    // a code nobody registered has no row and is not asked for.
    void storeReloadKeepsOneCopy()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        // This test scripts no pages and uses the test server's own data. The delivery types come
        // first, since the store copies its rows from them on each reload.
        kv::loadDeliveryTypes();
        int outEntries = 0;
        for (const TDVRY_LIST &d : std::as_const(DVRY_OUT_ARR))
            outEntries += d.ST_CODE.str() == QLatin1String("S000001") ? 1 : 0;
        // The data must really hold delivery rows for this store; with none, the count check after
        // the second reload would pass without testing anything.
        QVERIFY(outEntries > 0);
        kv::addStore(QStringLiteral("S000001"));
        kv::reloadStore(QStringLiteral("S000001"));
        // The count after the first reload is the measure for the second. It must be above 1,
        // because with the built-in group alone a doubled list of real groups could not be
        // noticed.
        const int groups = int(ST_LIST[0].GOODS_GRP_LST.size());
        QVERIFY(groups > 1);
        kv::reloadStore(QStringLiteral("S000001"));
        QCOMPARE(int(ST_LIST[0].DVRY_OUT_LIST.size()), outEntries);
        // The code has to be in the checked list exactly once; a reload that simply appended it
        // would give 2.
        QCOMPARE(gs_ChkStNo.count(QStringLiteral(",S000001")), 1);
        QCOMPARE(int(ST_LIST[0].GOODS_GRP_LST.size()), groups);
        // The number list leaves out the built-in group "0", so it is one shorter than the group
        // list.
        QCOMPARE(ST_LIST[0].SL_GROUP_NO.count(), groups - 1);

        // The number of store requests so far is noted, to show that the unknown code adds no row
        // and sends nothing.
        const int asked = int(s.fx->requests(QStringLiteral("CS00_04_V02")).size());
        kv::reloadStore(QStringLiteral("S999999"));
        QCOMPARE(gsl_StNo.count(), 1);
        QCOMPARE(ST_LIST.size(), 1);
        QCOMPARE(int(s.fx->requests(QStringLiteral("CS00_04_V02")).size()), asked);
    }

    void intakeStoreServices()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        kv::addStore(QStringLiteral("S000001"));
        QCOMPARE(gsl_StNo.count(), 1);
        QCOMPARE(ST_LIST[0].ST_CODE.str(), QStringLiteral("S000001"));
        // Registering a store makes its row with the code and nothing else; the name comes with
        // the reload below.
        QVERIFY(ST_LIST[0].ST_NAME.isEmpty());

        // The variables are static so that the parser can write to them without capturing; a
        // lambda with a capture could not be passed as a plain function pointer.
        static int parsed = 0;
        static int parsedRow = -1;
        // The parser stands in for the intake's own and does the one thing the goods calls below
        // depend on: it sets the store's sync stamp, which marks the goods as loaded.
        kv::setStoreGoodsParser([](const QList<QByteArray> &pages, int row) {
            parsed += int(pages.size());
            parsedRow = row;
            ST_LIST[row].GOODS_SYNC_DT = QStringLiteral("20260101000000");
        });
        kv::reloadStore(QStringLiteral("S000001"));
        QCOMPARE(ST_LIST[0].ST_NAME, QStringLiteral("지사본점 1"));
        QCOMPARE(parsedRow, 0);
        // The goods request carries the store code and the store's stamp. The stamp is empty here,
        // so the full goods list is asked for.
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS00_06_V04")).values,
                 (QStringList{QStringLiteral("S000001"), QString()}));
        kv::proc_Goods2(QStringLiteral("S000001"), false); // loaded: nothing sent
        kv::proc_Goods2(QStringLiteral("SNONE"), true);    // unknown: nothing sent
        // One goods request so far, the one of the reload. The call without force found the stamp
        // set by the parser, and the unknown store was turned away even with force.
        QCOMPARE(s.fx->requests(QStringLiteral("CS00_06_V04")).size(), 1);
        kv::proc_Goods2(QStringLiteral("S000001"), true);
        QCOMPARE(s.fx->requests(QStringLiteral("CS00_06_V04")).size(), 2);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS00_06_V04")).values.value(1), QString()); // stamp emptied
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS00_06_V04")).field(QStringLiteral("PAGECOUNT")),
                 QStringLiteral("2000"));
        // The parser is held globally and is taken out again, so a later load in this program does
        // not call it.
        kv::setStoreGoodsParser(nullptr);
    }
};

QTEST_MAIN(TstRefLists)
#include "tst_reflists.moc"

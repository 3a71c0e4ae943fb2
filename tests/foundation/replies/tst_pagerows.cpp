// The one-pass page reader must give exactly what the general JSON reader gives for every page it takes
// on, and must refuse (so that the general reader decides) every page it does not.

#include "../randompage.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"
#include "foundation/text/strutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace {

const QChar kSep(0x2502);

QString text(const QJsonValue &v)
{
    return v.isString() ? func_UnescapeJsonValue(v.toString()) : QString();
}

// The general reader's answer, in the one-pass reader's form.
kv::PageRows reference(const QByteArray &json)
{
    kv::PageRows out;
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    out.code = text(o.value(QStringLiteral("OUT_CODE")));
    out.msg = text(o.value(QStringLiteral("OUT_MSG")));
    out.val = text(o.value(QStringLiteral("OUT_VAL")));
    for (int s = 0; s < 3; ++s) {
        const QJsonArray rows = o.value(QStringLiteral("OUT_ROW%1").arg(s + 1)).toArray();
        for (const QJsonValue &r : rows) {
            QStringList values;
            if (r.isObject()) {
                const QJsonObject row = r.toObject();
                for (auto it = row.begin(); it != row.end(); ++it) {
                    const int n = it.key().mid(2).toInt();
                    if (n >= values.size())
                        values.resize(n + 1);
                    values[n] = text(it.value());
                }
            } else {
                values = func_UnescapeJsonValue(r.toString()).split(kSep);
            }
            out.sets[s].rows.append(values);
            out.sets[s].isObject.push_back(r.isObject());
        }
    }
    return out;
}

// Every level of vector instructions the processor offers the packed reader, each in turn; the widest
// again once done.
template <typename Check> void atEveryScanLevel(Check check)
{
    kv::setRowScanLimit(kv::RowScan::Avx512);
    const int widest = int(kv::rowScan());
    for (int level = 0; level <= widest && !QTest::currentTestFailed(); ++level) {
        kv::setRowScanLimit(kv::RowScan(level));
        QCOMPARE(int(kv::rowScan()), level);
        check();
    }
    kv::setRowScanLimit(kv::RowScan::Avx512);
}

// The packed reader must read exactly what the list reader reads: the same answer, the same texts, and
// OUT_ROW1's rows with the same values (object rows as the same C_n columns), whatever instructions split
// the rows.
void checkPackedSameAsList(const QByteArray &json, QChar separator, bool unescape)
{
    kv::PageRows list;
    const bool listOk = kv::readPageRows(json, separator, unescape, list);
    atEveryScanLevel([&] {
        kv::PackedPage packed;
        QCOMPARE(kv::readPackedRows(json, separator, unescape, packed), listOk);
        if (!listOk)
            return;
        QCOMPARE(packed.code, list.code);
        QCOMPARE(packed.msg, list.msg);
        QCOMPARE(packed.val, list.val);
        QCOMPARE(packed.rows.size(), list.sets[0].rows.size());
        for (qsizetype r = 0; r < packed.rows.size(); ++r) {
            const kv::PackedRow &row = packed.rows.at(r);
            QCOMPARE(row.texts(), list.sets[0].rows.at(r));
            // The buffer holds the values and nothing else.
            QCOMPARE(row.buffer().size(), row.count() ? kv::packed::headerSize(row.count()) + row.utf8().size() : 0);
        }
    });
}

} // namespace

class TestPageRows : public QObject
{
    Q_OBJECT
private slots:
    void sameAsJsonReader_data();
    void sameAsJsonReader();
    void refused_data();
    void refused();
    void skippedNumbersNoDoubleCanHold();
    void shortValuesShareOneText();
    void packedSeparatorsAndEscapes_data();
    void packedSeparatorsAndEscapes();
    void packedUnescapingShortensValues();
    void packedQuotesAtBlockEdges_data();
    void packedQuotesAtBlockEdges();
    void packedLongRows_data();
    void packedLongRows();
    void randomPagesMatchJsonReader();
    void pagesReadTogether_data();
    void pagesReadTogether();
    void rowsHandedOutOnce_data();
    void rowsHandedOutOnce();
};

void TestPageRows::sameAsJsonReader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text rows, trailing separators, Korean, empty values")
        << QByteArray(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"S","OUT_ROW1":["A│가나다│││","",)"
                      R"("x│y"]})");
    QTest::newRow("escapes: quote, backslash, newline, an escaped separator, a surrogate pair")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["a\"b│c\\d\n│e\u2502f│\ud83d\ude00│\/\t"]})");
    QTest::newRow("the replies' own escapes are turned back in values and texts")
        << QByteArray(R"({"OUT_CODE":"1","OUT_MSG":"&quot;x&#92;","OUT_ROW1":["&quot;q&quot;│&#92;│&amp;"]})");
    QTest::newRow("object rows: any order, gaps, nulls")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_2":"c","C_0":"a"},{"C_1":null,"C_3":"가"},{}]})");
    QTest::newRow("mixed row forms in three sets; other keys skipped whatever they hold")
        << QByteArray(R"({ "X":{"a":[1,2.5e-3,true,false,null,{"b":"c"}]}, "OUT_CODE" : "1" ,)"
                      R"( "OUT_ROW2":[ "p│q" , {"C_0":"r"} ], "OUT_ROW3":[], "OUT_ROW1":null, "N":-0 } )");
    // Values past the shared short texts: ASCII, two-, three- and four-byte characters as raw UTF-8, and
    // values on both sides of 512 bytes.
    QTest::newRow("long values: ASCII, Hangul, accents, raw four-byte characters")
        << (QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["abcdefgh│서울시 강남구 역삼동│é ü ñ│)") +
            QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x8D\x95 x│가나다│") + QString(170, QChar(0xAC00)).toUtf8() + "│" +
            QString(171, QChar(0xAC00)).toUtf8() + "│" + QByteArray(600, 'a') +
            R"(",{"C_0":"주문 &quot;급&quot; 배달","C_1":")" + QString(300, QChar(0x00E9)).toUtf8() + R"("}]})");
    QTest::newRow("object rows: escaped values, white space around values")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0" : "a\"b" , "C_1":"c\\d\n","C_2":	"\u2502\ud83d\ude00" )"
                      R"(,"C_3":"plain"
,"C_4":"&quot;q\/"}]})");
    // A column key is read as JSON reads it: escapes in it stand for what they encode.
    QTest::newRow("escaped column keys") << QByteArray(
        R"({"OUT_CODE":"1","OUT_ROW1":[{"C\u005f1":"a","\u0043_0":"b","C_\u0032":"c"},{"C_1\u0030":"d"}]})");
    QTest::newRow("failure page with null texts") << QByteArray(R"({"OUT_CODE":"-1","OUT_MSG":null})");
    // Object rows as the server writes them are read from the page's bytes where they lie; any row that is
    // not written so plainly (a column past the plain ones, an escape, white space) is read as JSON reads it.
    // Texts on both sides of the 16-byte blocks their closing quote is looked for in.
    QTest::newRow("object rows written plainly, and rows beside them that are not")
        << (QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_127":"z","C_0":")") + QByteArray(15, 'a') +
            R"(","C_1":")" + QByteArray(16, 'b') + R"(","C_2":")" + QByteArray(17, 'c') + R"(","C_3":")" +
            QByteArray(31, 'd') + R"(","C_4":")" + QByteArray(32, 'e') + R"(","C_5":")" +
            QString(11, QChar(0xAC00)).toUtf8() + R"(","C_6":"","C_7":null,"C_99":"&quot;"},)"
            R"({"C_128":"p","C_0":"q"},{"C_1":"r","C_999":null},{"C_0":"s","C_1":"t\"u"},)"
            R"({"C_0":"v" },{"C_0" :"w"},{"C_0":"x","C_1":"y"}]})");
    // Raw control characters inside texts are not JSON, yet the general reader has always taken them:
    // the rows are read with them kept.
    QTest::newRow("raw control characters in texts")
        << QByteArray("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"x\ty\",\"OUT_ROW1\":[\"a\tb│\\\"\x01\",{\"C_0\":\"\n\"}]}");
    QTest::newRow("a skipped value taking the page to 256 levels")
        << QByteArray("{\"X\":" + QByteArray(255, '[') + QByteArray(255, ']') + ",\"OUT_ROW1\":[\"a\"]}");
}

void TestPageRows::sameAsJsonReader()
{
    QFETCH(QByteArray, json);
    QVERIFY2(QJsonDocument::fromJson(json).isObject(), "the fixture itself must be valid JSON");
    kv::PageRows got;
    QVERIFY(kv::readPageRows(json, kSep, true, got));
    const kv::PageRows want = reference(json);
    QCOMPARE(got.code, want.code);
    QCOMPARE(got.msg, want.msg);
    QCOMPARE(got.val, want.val);
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(got.sets[s].rows, want.sets[s].rows);
        QCOMPARE(got.sets[s].isObject, want.sets[s].isObject);
    }
    // Read where it lies (a buffer with room after the text) or copied (none), the answer is the same.
    QByteArray roomy = json;
    roomy.reserve(json.size() + 256);
    for (const QByteArray &buffer : {roomy, QByteArray(json.constData(), json.size())}) {
        kv::PageRows inPlace;
        QVERIFY(kv::readPageRowsInPlace(buffer, kSep, true, inPlace));
        QCOMPARE(inPlace.code, want.code);
        QCOMPARE(inPlace.val, want.val);
        for (int s = 0; s < 3; ++s)
            QCOMPARE(inPlace.sets[s].rows, want.sets[s].rows);
    }
    for (const bool unescape : {true, false}) {
        checkPackedSameAsList(json, kSep, unescape);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPageRows::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    // Valid JSON the general reader formats or resolves its own way.
    QTest::newRow("number code") << QByteArray(R"({"OUT_CODE":1})");
    QTest::newRow("number value in a row") << QByteArray(R"({"OUT_ROW1":[{"C_0":5}]})");
    QTest::newRow("Boolean value in a row") << QByteArray(R"({"OUT_ROW1":[{"C_0":true}]})");
    QTest::newRow("nested value in a row") << QByteArray(R"({"OUT_ROW1":[{"C_0":["a"]}]})");
    QTest::newRow("number as a row") << QByteArray(R"({"OUT_ROW1":[12]})");
    QTest::newRow("null as a row") << QByteArray(R"({"OUT_ROW1":[null]})");
    QTest::newRow("key other than C_n") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","X":"b"}]})");
    QTest::newRow("column with a leading zero") << QByteArray(R"({"OUT_ROW1":[{"C_01":"a"}]})");
    QTest::newRow("repeated column") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_0":"b"}]})");
    QTest::newRow("repeated column, once escaped") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C\u005f0":"b"}]})");
    QTest::newRow("column key longer than a column") << QByteArray(R"({"OUT_ROW1":[{"C_123456":"a"}]})");
    QTest::newRow("escaped column past the last") << QByteArray(R"({"OUT_ROW1":[{"C_1\u0030\u0030\u0030":"a"}]})");
    QTest::newRow("lone surrogate in a column") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_1":"\udc00"}]})");
    QTest::newRow("unknown escape in a column") << QByteArray(R"({"OUT_ROW1":[{"C_0":"\q"}]})");
    QTest::newRow("column key with a bad escape") << QByteArray(R"({"OUT_ROW1":[{"C_\x":"a"}]})");
    QTest::newRow("column key with a control character") << QByteArray("{\"OUT_ROW1\":[{\"C_\x01\":\"a\"}]}");
    QTest::newRow("repeated row set") << QByteArray(R"({"OUT_ROW1":[],"OUT_ROW1":["a"]})");
    QTest::newRow("lone surrogate") << QByteArray(R"({"OUT_ROW1":["\ud83d"]})");
    QTest::newRow("not an object") << QByteArray(R"(["a"])");
    // Malformed input: never read as rows.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"OUT_ROW1\":[\"a\xff\xfe\"]}");
    QTest::newRow("truncated UTF-8 sequence") << QByteArray("{\"OUT_ROW1\":[\"\xea\xb0\"]}");
    QTest::newRow("unknown escape") << QByteArray(R"({"OUT_ROW1":["\x"]})");
    QTest::newRow("short \\u escape") << QByteArray(R"({"OUT_ROW1":["\u12"]})");
    QTest::newRow("unterminated string") << QByteArray(R"({"OUT_ROW1":["abc)");
    QTest::newRow("string ends in a backslash") << QByteArray("{\"OUT_ROW1\":[\"abc\\");
    QTest::newRow("missing closing brace") << QByteArray(R"({"OUT_CODE":"1")");
    QTest::newRow("trailing comma") << QByteArray(R"({"OUT_CODE":"1",})");
    QTest::newRow("garbage after the object") << QByteArray(R"({"OUT_CODE":"1"} x)");
    QTest::newRow("a second closing brace") << QByteArray(R"({"OUT_CODE":"1"}})");
    QTest::newRow("bad number in a skipped value") << QByteArray(R"({"X":01})");
    QTest::newRow("bad literal in a skipped value") << QByteArray(R"({"X":nul})");
    QTest::newRow("bad number too large for a double in a skipped value") << QByteArray(R"({"X":[1e400e1]})");
    QTest::newRow("number too large for a double as a text") << QByteArray(R"({"OUT_VAL":1e400})");
    QTest::newRow("empty input") << QByteArray();
    // The packed reader keeps only OUT_ROW1, yet must refuse the other sets just the same.
    QTest::newRow("number value in OUT_ROW2") << QByteArray(R"({"OUT_ROW1":["a"],"OUT_ROW2":[{"C_0":5}]})");
    QTest::newRow("lone surrogate in OUT_ROW3") << QByteArray(R"({"OUT_ROW3":["\udc00"],"OUT_ROW1":[]})");
    QTest::newRow("repeated column in OUT_ROW2") << QByteArray(R"({"OUT_ROW2":[{"C_1":"a","C_1":null}]})");
    QTest::newRow("repeated column, the last of a plain row")
        << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_127":"b","C_63":"c","C_64":"d","C_127":"e"}]})");
    QTest::newRow("plain row closed by a bracket") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a"]})");
    QTest::newRow("plain row with a trailing comma") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a",}]})");
    QTest::newRow("plain row without its colon") << QByteArray(R"({"OUT_ROW1":[{"C_0""a"}]})");
    QTest::newRow("plain row with a bare word") << QByteArray(R"({"OUT_ROW1":[{"C_0":nul}]})");
    QTest::newRow("page ends inside a plain row") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_1":"b")");
    QTest::newRow("page ends inside a plain row's key") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_1)");
    QTest::newRow("page ends after a plain row") << QByteArray(R"({"OUT_ROW1":[{"C_0":"a"})");
    QTest::newRow("deep nesting") << QByteArray("{\"X\":" + QByteArray(1000, '[') + QByteArray(1000, ']') + "}");
    QTest::newRow("a skipped value taking the page to 257 levels")
        << QByteArray("{\"X\":" + QByteArray(256, '[') + QByteArray(256, ']') + "}");
}

void TestPageRows::refused()
{
    QFETCH(QByteArray, json);
    kv::PageRows got;
    QVERIFY(!kv::readPageRows(json, kSep, true, got));
    QByteArray roomy = json;
    roomy.reserve(json.size() + 256);
    QVERIFY(!kv::readPageRowsInPlace(roomy, kSep, true, got));
    kv::PageCells cells;
    QVERIFY(!kv::readPageCellsInPlace(roomy, kSep, true, cells));
    QVERIFY(!kv::readPageCellsInPlace(QByteArray(json.constData(), json.size()), kSep, true, cells));
    kv::PackedPage packed;
    atEveryScanLevel([&] {
        QVERIFY(!kv::readPackedRows(json, kSep, true, packed));
        QVERIFY(!kv::readPackedRows(json, kSep, false, packed));
    });
}

// A member nobody reads may hold a number no double can hold (too large, or so small a double reads it as 0):
// the page is read as it would be without it.
void TestPageRows::skippedNumbersNoDoubleCanHold()
{
    const QByteArray json(R"({"X":[1e400,-7E-850,{"y":3E-4666616666666666660}],"OUT_CODE":"1","N":-1e999 ,)"
                          R"("OUT_ROW1":["a│b",{"C_1":"c"}]})");
    kv::PageRows got;
    QVERIFY(kv::readPageRows(json, kSep, true, got));
    QCOMPARE(got.code, QStringLiteral("1"));
    QCOMPARE(got.sets[0].rows,
             (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}, {QString(), QStringLiteral("c")}}));
    for (const bool unescape : {true, false})
        checkPackedSameAsList(json, kSep, unescape);
}

void TestPageRows::packedSeparatorsAndEscapes_data()
{
    // Values are split first and un-escaped each on its own, also where the separator is ASCII and sits
    // inside or next to an escape.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("separator inside an escape")
        << QByteArray(R"({"OUT_ROW1":["a&quot;b;&#92;;&quot;;&#92","&#92;&quot;;;"]})") << QChar(u';');
    QTest::newRow("separator is the escapes' ampersand")
        << QByteArray(R"({"OUT_ROW1":["&quot;&&#92;&&&quot","&"]})") << QChar(u'&');
    QTest::newRow("separator made by a JSON escape, four-byte values")
        << QByteArray(R"({"OUT_ROW1":["\u2502😀│\ud83d\ude00\u2502&quot;│"]})") << kSep;
    QTest::newRow("two-byte separator, object rows untouched by it")
        << QByteArray(R"({"OUT_ROW1":["a§b§§","",{"C_1":"x§y"}]})") << QChar(0x00A7);
}

void TestPageRows::packedSeparatorsAndEscapes()
{
    QFETCH(QByteArray, json);
    QFETCH(QChar, separator);
    for (const bool unescape : {true, false}) {
        checkPackedSameAsList(json, separator, unescape);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPageRows::packedUnescapingShortensValues()
{
    // Un-escaping makes values shorter than their bytes in the page: every later value's end moves, in
    // text rows and in object rows whose columns come out of order.
    kv::PackedPage page;
    QVERIFY(kv::readPackedRows(R"({"OUT_CODE":"1","OUT_MSG":"&quot;x&quot;","OUT_ROW1":[)"
                               R"("&quot;가&quot;│&#92;&#92;│&amp;│",)"
                               R"({"C_3":"&#92;n","C_0":"&quot;&quot;","C_1":null}]})",
                               kSep, true, page));
    QCOMPARE(page.code, QStringLiteral("1"));
    QCOMPARE(page.msg, QStringLiteral("\"x\""));
    QCOMPARE(page.rows.size(), 2);

    const kv::PackedRow &text = page.rows.at(0);
    QCOMPARE(text.count(), 4);
    QCOMPARE(text.text(0), QStringLiteral("\"가\""));
    QCOMPARE(text.text(1), QStringLiteral("\\\\"));
    QCOMPARE(text.text(2), QStringLiteral("&amp;"));
    QCOMPARE(text.text(3), QString());
    QCOMPARE(text.utf8().toByteArray(), QByteArray("\"\xea\xb0\x80\"\\\\&amp;"));
    QCOMPARE(std::vector<quint32>(text.ends(), text.ends() + text.count()), (std::vector<quint32>{5, 7, 12, 12}));

    const kv::PackedRow &object = page.rows.at(1);
    QCOMPARE(object.texts(), (QStringList{QStringLiteral("\"\""), QString(), QString(), QStringLiteral("\\n")}));
    QCOMPARE(object.utf8().toByteArray(), QByteArray("\"\"\\n"));
    QCOMPARE(std::vector<quint32>(object.ends(), object.ends() + object.count()), (std::vector<quint32>{2, 2, 2, 4}));

    // Without un-escaping the bytes stay as they came.
    QVERIFY(kv::readPackedRows(R"({"OUT_ROW1":["&quot;│&#92;"]})", kSep, false, page));
    QCOMPARE(page.rows.at(0).texts(), (QStringList{QStringLiteral("&quot;"), QStringLiteral("&#92;")}));
}

void TestPageRows::packedQuotesAtBlockEdges_data()
{
    // A text's closing quote is looked for a block of bytes at a time (16, 32 or 64 bytes): texts whose
    // quote falls on either side of a block's edge, and an escaped quote or a backslash escape (which the
    // plain reading leaves to JSON's) just before, on or just after it, in the page's texts, its text rows
    // and its object rows alike.
    QTest::addColumn<int>("length");   // of each text, in bytes
    QTest::addColumn<int>("escapeAt"); // where an escape of two bytes starts in it, or -1
    QTest::addColumn<QByteArray>("escape");
    for (const int length : {0, 1, 15, 16, 17, 31, 32, 33, 62, 63, 64, 65, 66, 127, 128, 129}) {
        QTest::addRow("%d bytes", length) << length << -1 << QByteArray();
        for (const int escapeAt : {length - 2, length - 3, 62, 63, 64}) {
            if (escapeAt < 0 || escapeAt + 2 > length)
                continue;
            QTest::addRow("%d bytes, an escaped quote at %d", length, escapeAt)
                << length << escapeAt << QByteArray("\\\"");
            QTest::addRow("%d bytes, a backslash escape at %d", length, escapeAt)
                << length << escapeAt << QByteArray("\\n");
        }
    }
}

void TestPageRows::packedQuotesAtBlockEdges()
{
    QFETCH(int, length);
    QFETCH(int, escapeAt);
    QFETCH(QByteArray, escape);
    // length bytes of letters, a separator and a Hangul syllable among them where they fit.
    QByteArray v;
    for (int i = 0; i < length; ++i)
        v += char('a' + i % 26);
    if (length >= 8) {
        v.replace(1, 3, "\xe2\x94\x82");
        v.replace(4, 3, "\xea\xb0\x80");
    }
    if (escapeAt >= 0)
        v.replace(escapeAt, 2, escape);
    QCOMPARE(v.size(), length);
    const QByteArray json = "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"" + v + "\",\"OUT_ROW1\":[\"" + v + "\",\"" + v +
                            "x\",{\"C_0\":\"" + v + "\",\"C_2\":\"" + v + "\"}]}";
    checkPackedSameAsList(json, kSep, true);
    // Read in place, with only the parser's padding after the page.
    QByteArray inPlace;
    inPlace.reserve(json.size() + kv::kJsonReadRoom);
    inPlace.append(json);
    kv::PageRows list;
    QVERIFY(kv::readPageRows(json, kSep, true, list));
    atEveryScanLevel([&] {
        kv::PackedPage packed;
        QVERIFY(kv::readPackedRowsInPlace(inPlace, kSep, true, packed));
        QCOMPARE(packed.msg, list.msg);
        QCOMPARE(packed.rows.size(), list.sets[0].rows.size());
        for (qsizetype r = 0; r < packed.rows.size(); ++r)
            QCOMPARE(packed.rows.at(r).texts(), list.sets[0].rows.at(r));
    });
}

void TestPageRows::packedLongRows_data()
{
    // Rows long enough to be read in wide blocks: separators fall at every offset of a block and across
    // its end, rows end at every offset, and the text is read where it lies in the page or decoded first.
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("piece");
    QTest::newRow("three-byte separator, ASCII") << kSep << QStringLiteral("ab");
    QTest::newRow("three-byte separator, Hangul") << kSep << QStringLiteral("가");
    QTest::newRow("three-byte separator, four-byte characters") << kSep << QStringLiteral("😀");
    QTest::newRow("one-byte separator") << QChar(u';') << QStringLiteral("x");
    QTest::newRow("two-byte separator") << QChar(0x00A7) << QStringLiteral("é");
    QTest::newRow("the replies' own escapes") << kSep << QStringLiteral("&quot;&#92;");
    QTest::newRow("JSON escapes: quote, backslash, tab") << kSep << QStringLiteral("\"\\\t");
    QTest::newRow("separator's first byte without the rest") << kSep << QStringLiteral("─┃");
}

void TestPageRows::packedLongRows()
{
    QFETCH(QChar, separator);
    QFETCH(QString, piece);
    for (int shift = 0; shift < 70; ++shift) {
        QStringList values;
        const int count = 1 + (shift * 7) % 60;
        for (int k = 0; k < count; ++k)
            values << piece.repeated((k + shift) % 4) + QString((k * shift) % 37, QLatin1Char('z'));
        if (shift % 3 == 0)
            values << QString(); // a closing separator
        const QString rowText = values.join(separator);
        QString cut = rowText.left(shift);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
        const QJsonObject o{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                            {QStringLiteral("OUT_ROW1"), QJsonArray{rowText, QString(), cut}}};
        const QByteArray json = QJsonDocument(o).toJson(shift % 2 ? QJsonDocument::Compact : QJsonDocument::Indented);
        QByteArray received; // as the channel leaves it: room after the text, read where it lies
        received.reserve(json.size() + 64);
        received.append(json);
        for (const bool unescape : {true, false}) {
            checkPackedSameAsList(json, separator, unescape);
            if (QTest::currentTestFailed())
                return;
            QStringList want;
            for (const QString &v : values)
                want << (unescape ? func_UnescapeJsonValue(v) : v);
            atEveryScanLevel([&] {
                kv::PackedPage page;
                QVERIFY(kv::readPackedRowsInPlace(received, separator, unescape, page));
                QCOMPARE(page.rows.size(), 3);
                QCOMPARE(page.rows.at(0).texts(), want);
                QCOMPARE(page.rows.at(0).buffer().size(),
                         kv::packed::headerSize(page.rows.at(0).count()) + page.rows.at(0).utf8().size());
                QCOMPARE(page.rows.at(1).texts(), QStringList{QString()});
                QCOMPARE(page.rows.at(2).count(), int(cut.split(separator).size()));
            });
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestPageRows::shortValuesShareOneText()
{
    // Codes repeated across rows are one text (memory of large boards), and stay ordinary copies.
    kv::PageRows got;
    QVERIFY(kv::readPageRows(R"({"OUT_ROW1":["1001│B1","1001│B1"]})", kSep, true, got));
    QString a = got.sets[0].rows.at(0).at(0);
    const QString b = got.sets[0].rows.at(1).at(0);
    QCOMPARE(a.constData(), b.constData());
    a += QLatin1Char('x'); // a change copies first
    QCOMPARE(b, QStringLiteral("1001"));
    QCOMPARE(got.sets[0].rows.at(0).at(0), QStringLiteral("1001"));
}

void TestPageRows::randomPagesMatchJsonReader()
{
    // Random values from an alphabet of what trips readers up: escapes, separators, multi-byte and
    // four-byte characters, the replies' own escapes, control characters, short and empty values.
    // (Escapes as JSON text: the page is built as JSON.)
    const QStringList pieces = {QStringLiteral("a"),
                                QStringLiteral("1001"),
                                QStringLiteral("가"),
                                QStringLiteral("\\u2502"),
                                QStringLiteral("\\\""),
                                QStringLiteral("\\\\"),
                                QStringLiteral("\\n"),
                                QStringLiteral("&quot;"),
                                QStringLiteral("&#92;"),
                                QStringLiteral("&"),
                                QStringLiteral("\\ud83d\\ude00"),
                                QStringLiteral("│"),
                                QStringLiteral("😀"),
                                QStringLiteral(" "),
                                QStringLiteral("\\u0000")};
    QRandomGenerator rng(20261212);
    for (int round = 0; round < 300; ++round) {
        const QString json = randomPage(rng, pieces, RandomPageShape{});
        const QByteArray utf8 = json.toUtf8();
        QVERIFY2(QJsonDocument::fromJson(utf8).isObject(), utf8.constData());
        kv::PageRows got;
        QVERIFY2(kv::readPageRows(utf8, kSep, true, got), utf8.constData());
        const kv::PageRows want = reference(utf8);
        QCOMPARE(got.code, want.code);
        QCOMPARE(got.sets[0].rows, want.sets[0].rows);
        QCOMPARE(got.sets[0].isObject, want.sets[0].isObject);
        for (const bool unescape : {true, false}) {
            checkPackedSameAsList(utf8, kSep, unescape);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

namespace {

// Pages of a reply by kind: "L" a large page (over half a megabyte), "s" a small one, "r" a large page the
// reader refuses (a number where a text stands), "x" one that is not JSON.
QList<QByteArray> pagesOfKinds(const QString &kinds)
{
    QList<QByteArray> pages;
    for (qsizetype p = 0; p < kinds.size(); ++p) {
        const QChar kind = kinds.at(p);
        if (kind == QLatin1Char('x')) {
            pages << QByteArray("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"a│b\"");
            continue;
        }
        const int rows = kind == QLatin1Char('s') ? 3 : 2500;
        QByteArray json = "{\"OUT_CODE\":\"" + QByteArray::number(p) + "\",\"OUT_MSG\":\"page " +
                          QByteArray::number(p) + "\",\"OUT_ROW1\":[";
        for (int r = 0; r < rows; ++r) {
            if (r)
                json += ',';
            json += "\"";
            for (int v = 0; v < 20; ++v)
                json += QByteArray::number(p * 100000 + r) + (v % 3 ? "가나 &quot;다&quot;" : "\\\"x\\\"") + "│";
            json += "\"";
        }
        if (kind == QLatin1Char('r'))
            json += ",7";
        json += "]}";
        QByteArray received; // with the room after the text that the channel's decoder leaves
        received.reserve(json.size() + 64);
        received.append(json);
        pages << received;
    }
    return pages;
}

} // namespace

void TestPageRows::pagesReadTogether_data()
{
    // Pages of a reply read at once (two at a time when they are large): each page must read exactly as it
    // reads alone, taken or refused, in its own place. "L" is a large page (over half a megabyte), "s" a
    // small one, "r" a large page the reader refuses (a number where a text stands), "x" one that is not
    // JSON.
    QTest::addColumn<QString>("kinds");
    QTest::newRow("no page") << QString();
    QTest::newRow("one small page") << QStringLiteral("s");
    QTest::newRow("small pages") << QStringLiteral("sss");
    QTest::newRow("two large pages") << QStringLiteral("LL");
    QTest::newRow("large pages and small ones") << QStringLiteral("LsLsL");
    QTest::newRow("a refused page and one not JSON among large ones") << QStringLiteral("LrLxL");
    QTest::newRow("the first page refused") << QStringLiteral("rLL");
}

void TestPageRows::pagesReadTogether()
{
    QFETCH(QString, kinds);
    const QList<QByteArray> pages = pagesOfKinds(kinds);
    std::vector<kv::PackedPage> got;
    std::vector<char> taken;
    // Twice: the second time the reader thread has done its work before.
    for (int round = 0; round < 2; ++round) {
        kv::readPackedPagesInPlace(pages, kSep, true, got, taken);
        QCOMPARE(got.size(), size_t(pages.size()));
        QCOMPARE(taken.size(), size_t(pages.size()));
        for (qsizetype p = 0; p < pages.size(); ++p) {
            kv::PackedPage alone;
            const bool ok = kv::readPackedRowsInPlace(pages.at(p), kSep, true, alone);
            QCOMPARE(bool(taken[size_t(p)]), ok);
            QCOMPARE(ok, kinds.at(p) == QLatin1Char('L') || kinds.at(p) == QLatin1Char('s'));
            if (!ok)
                continue;
            const kv::PackedPage &page = got[size_t(p)];
            QCOMPARE(page.code, alone.code);
            QCOMPARE(page.msg, QStringLiteral("page %1").arg(p));
            QCOMPARE(page.rows.size(), alone.rows.size());
            for (qsizetype r = 0; r < page.rows.size(); ++r)
                QCOMPARE(page.rows.at(r).buffer(), alone.rows.at(r).buffer());
        }
    }
}

void TestPageRows::rowsHandedOutOnce_data()
{
    // What is done with each page read beside reading it: prepared once by the thread that read it, then
    // every row handed out exactly once (large pages' rows to both reading threads). A page whose
    // preparation or one of whose ranges throws is not taken on; the others are, whole.
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("prepareThrows"); // the page whose preparation throws, or -1
    QTest::addColumn<int>("rowsThrow");     // the page whose last range of rows throws, or -1
    QTest::newRow("small pages, read one after the other") << QStringLiteral("sss") << -1 << -1;
    QTest::newRow("two large pages") << QStringLiteral("LL") << -1 << -1;
    QTest::newRow("large pages, small ones, refused ones") << QStringLiteral("LsrLxL") << -1 << -1;
    QTest::newRow("rows of a large page throw") << QStringLiteral("LLL") << -1 << 1;
    QTest::newRow("the preparation of a large page throws") << QStringLiteral("LLL") << 2 << -1;
    QTest::newRow("rows of a small page throw") << QStringLiteral("ss") << -1 << 0;
}

void TestPageRows::rowsHandedOutOnce()
{
    QFETCH(QString, kinds);
    QFETCH(int, prepareThrows);
    QFETCH(int, rowsThrow);
    const QList<QByteArray> pages = pagesOfKinds(kinds);
    const qsizetype n = pages.size();
    // Per page: the thread that prepared it, how often, and per row how often it was handed out.
    std::vector<std::atomic<int>> prepared(static_cast<size_t>(n));
    std::vector<Qt::HANDLE> preparedOn(static_cast<size_t>(n));
    std::vector<std::unique_ptr<std::atomic<int>[]>> handed(static_cast<size_t>(n));
    std::atomic<bool> outOfRange{false};
    kv::PageRead work;
    work.prepare = [&](qsizetype p, kv::PackedPage &page) {
        ++prepared[size_t(p)];
        preparedOn[size_t(p)] = QThread::currentThreadId();
        handed[size_t(p)].reset(new std::atomic<int>[size_t(page.rows.size())]());
        if (p == prepareThrows)
            throw std::bad_alloc();
    };
    work.rows = [&](qsizetype p, const kv::PackedPage &page, qsizetype from, qsizetype to) {
        if (from < 0 || to > page.rows.size() || from >= to) {
            outOfRange = true;
            return;
        }
        for (qsizetype r = from; r < to; ++r)
            ++handed[size_t(p)][size_t(r)];
        if (p == rowsThrow && to == page.rows.size()) // the last range (a small page's only one)
            throw std::bad_alloc();
    };
    std::vector<kv::PackedPage> got;
    std::vector<char> taken;
    kv::readPackedPagesInPlace(pages, kSep, true, got, taken, work);
    QVERIFY(!outOfRange);
    for (qsizetype p = 0; p < n; ++p) {
        const QChar kind = kinds.at(p);
        const bool readable = kind == QLatin1Char('L') || kind == QLatin1Char('s');
        QCOMPARE(prepared[size_t(p)].load(), readable ? 1 : 0);
        const bool wanted = readable && p != prepareThrows && p != rowsThrow;
        QCOMPARE(bool(taken[size_t(p)]), wanted);
        if (!wanted) {
            if (readable) // read, then given up: nothing of it kept
                QVERIFY(got[size_t(p)].rows.isEmpty());
            continue;
        }
        const qsizetype rows = got[size_t(p)].rows.size();
        QCOMPARE(rows, kind == QLatin1Char('s') ? 3 : 2500);
        for (qsizetype r = 0; r < rows; ++r) {
            if (handed[size_t(p)][size_t(r)].load() != 1)
                QFAIL(qPrintable(QStringLiteral("page %1 row %2 handed out %3 times")
                                     .arg(p)
                                     .arg(r)
                                     .arg(handed[size_t(p)][size_t(r)].load())));
        }
        // Small pages are read and handed out by the calling thread alone.
        if (kinds.count(QLatin1Char('L')) < 2)
            QCOMPARE(preparedOn[size_t(p)], QThread::currentThreadId());
    }
}

QTEST_GUILESS_MAIN(TestPageRows)
#include "tst_pagerows.moc"

// A reply page read whole: what it takes, what it refuses, and how it reads what it takes. Qt's JSON
// reader, which the readers followed before, is the reference where both take a page; the tables state
// the answer where they differ.

#include "foundation/replies/columnkey.h"
#include "foundation/replies/replydoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Feeds literal JSON pages to kv::ReplyDocument and compares the texts, rows and columns it hands
// back, and checks kv::plainColumnKey on single keys. A function ending in _data fills a table,
// and the function of the same name without that ending runs once per table row, fetching the
// columns by name. The tests share no state, since those that read pages build their own
// documents. A failing check returns from the function at once, so later lines may rely on earlier
// ones.
class TestReplyDocument : public QObject
{
    Q_OBJECT
private slots:
    void columnKeys_data();
    void columnKeys();
    void scalars_data();
    void scalars();
    void rows_data();
    void rows();
    void keysAndColumns();
    void refused_data();
    void refused();
    void takenWhereQtTakesIt_data();
    void takenWhereQtTakesIt();
    void readsInPlaceAndFromCopies();
};

void TestReplyDocument::scalars_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    // The entity stays as it is: only JSON escapes are decoded, not HTML ones.
    QTest::newRow("text") << QByteArray(R"("가 &quot;b")") << QStringLiteral("가 &quot;b");
    // The raw string passes the backslashes on to the reader. The last two escapes are a surrogate
    // pair and must join into one character.
    QTest::newRow("escapes") << QByteArray(R"("a\"\\\/\n\u2502\ud83d\ude00")") << QStringLiteral("a\"\\/\n│😀");
    QTest::newRow("whole number") << QByteArray("1") << QStringLiteral("1");
    QTest::newRow("negative zero") << QByteArray("-0") << QStringLiteral("0");
    QTest::newRow("whole number written with an exponent") << QByteArray("1.5e3") << QStringLiteral("1500");
    QTest::newRow("fraction, shortest form") << QByteArray("0.1") << QStringLiteral("0.1");
    // The nearest double needs only the 17 digits 12345678901234567 to be told apart, and zeros
    // fill the remaining three places, so the last digits 890 become 000.
    QTest::newRow("beyond exact integers")
        << QByteArray("12345678901234567890") << QStringLiteral("12345678901234567000");
    // A number no double can hold is kept as written: read as a double it would be lost (too large) or
    // read as 0 (too small), and one such value does not make the page unreadable.
    QTest::newRow("too large for a double") << QByteArray("1e400") << QStringLiteral("1e400");
    QTest::newRow("too large, negative, many digits")
        << QByteArray("-" + QByteArray(400, '9') + ".5")
        << QStringLiteral("-") + QString(400, QLatin1Char('9')) + QStringLiteral(".5");
    // Kept as written includes the capital E; the text is not normalised.
    QTest::newRow("too small for a double") << QByteArray("7E-850") << QStringLiteral("7E-850");
    QTest::newRow("too small, exponent beyond 64 bits")
        << QByteArray("3E-4666616666666666660") << QStringLiteral("3E-4666616666666666660");
    // This still fits a double, so it must not be taken for a number that was lost by rounding to
    // 0.
    QTest::newRow("smallest double above 0") << QByteArray("5e-324") << QStringLiteral("5e-324");
    // Every digit is 0, so reading it as 0 loses nothing and the rule of keeping the written form
    // does not apply.
    QTest::newRow("zero with a tiny exponent") << QByteArray("0.000e-999") << QStringLiteral("0");
    QTest::newRow("Boolean") << QByteArray("false") << QStringLiteral("false");
    // QCOMPARE holds a null and an empty QString equal, so this row and the nested ones below ask
    // for no text, not for a null string.
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("nested array") << QByteArray(R"([1,{"a":"b"}])") << QString();
    QTest::newRow("nested object") << QByteArray(R"({"OUT_CODE":"9"})") << QString();
    // A nested value has no text of its own, yet it is still read through, and numbers beyond a
    // double inside it must not make the page fail.
    QTest::newRow("nested numbers no double can hold") << QByteArray(R"([1e400,{"a":-7E-850}])") << QString();
}

void TestReplyDocument::scalars()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    // The value stands between two plain members, so a reader that stops too early or too late in
    // it also gets OUT_VAL wrong.
    const QByteArray page = R"({"OUT_MSG":"m","OUT_CODE":)" + value + R"(,"OUT_VAL":"v"})";
    kv::ReplyDocument doc;
    QVERIFY(doc.read(page));
    QCOMPARE(doc.value(u"OUT_CODE"), text);
    QCOMPARE(doc.value(u"OUT_MSG"), QStringLiteral("m"));
    QCOMPARE(doc.value(u"OUT_VAL"), QStringLiteral("v"));
    QCOMPARE(doc.value(u"MISSING"), QString());
    // The same value as a row that is not an object, and as an object row's column.
    if (value.startsWith('{'))
        return;
    // Values that are objects have left by now: as a bare row they would be object rows, which the
    // checks below rule out. OUT_ROW2 is row set 1, as the sets count from 0.
    kv::ReplyDocument rows;
    QVERIFY(rows.read(R"({"OUT_ROW2":[)" + value + R"(,{"C_0":)" + value + "}]}"));
    QCOMPARE(rows.rowCount(1), 2);
    QVERIFY(!rows.rowIsObject(1, 0));
    // Only a quoted value makes a text row. Numbers, Booleans, null and arrays do not, even where
    // rowText returns something for them.
    QCOMPARE(rows.rowIsText(1, 0), value.startsWith('"'));
    QCOMPARE(rows.rowText(1, 0), text);
    QVERIFY(rows.rowIsObject(1, 1));
    // The width comes from the key, not the value: C_0 holding null still gives one column, with
    // empty text.
    QCOMPARE(rows.rowColumns(1, 1), QStringList{text});
    QCOMPARE(rows.rowValue(1, 1, 0), text);
}

void TestReplyDocument::rows_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<QStringList>>("columns"); // per row of OUT_ROW1: its columns, or {text}
    QTest::addColumn<QList<bool>>("isObject");
    // An empty text and a null each keep their place as a row, so the indexes of later rows do not
    // shift.
    QTest::newRow("text rows kept whole")
        << QByteArray(R"({"OUT_ROW1":["a│b│","",null,7]})")
        << QList<QStringList>{{QStringLiteral("a│b│")}, {QString()}, {QString()}, {QStringLiteral("7")}}
        << QList<bool>{false, false, false, false};
    // The width is the highest column plus one. C_2 and C_0 give three columns with an empty one
    // between; C_1 alone gives two, though its value is null and X adds nothing; an object without
    // keys gives none.
    QTest::newRow("object rows: any order, gaps, nulls, other keys")
        << QByteArray(R"({"OUT_ROW1":[{"C_2":"c","C_0":"a"},{"X":"x","C_1":null},{}]})")
        << QList<QStringList>{{QStringLiteral("a"), QString(), QStringLiteral("c")}, {QString(), QString()}, {}}
        << QList<bool>{true, true, true};
    // C_03 reads as 3, so the row is 3 + 1 = 4 wide, but "d" is not placed in column 3, nor "e" in
    // column 1.
    QTest::newRow("a key that only reads as a column sets the width, not a value")
        << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_03":"d","C_+1":"e"}]})")
        << QList<QStringList>{{QStringLiteral("a"), QString(), QString(), QString()}} << QList<bool>{true};
    QTest::newRow("repeated column: the last counts")
        << QByteArray(R"({"OUT_ROW1":[{"C_0":"a","C_0":"b"},{"C_1":"x","C_0":"y","C_1":"z"}]})")
        << QList<QStringList>{{QStringLiteral("b")}, {QStringLiteral("y"), QStringLiteral("z")}}
        << QList<bool>{true, true};
    // The second array replaces the first instead of adding to it: one row, not three.
    QTest::newRow("repeated row set: the last counts")
        << QByteArray(R"({"OUT_ROW1":["a","b"],"OUT_ROW1":["c"]})") << QList<QStringList>{{QStringLiteral("c")}}
        << QList<bool>{false};
    QTest::newRow("repeated row set ending in a value that is not an array")
        << QByteArray(R"({"OUT_ROW1":["a"],"OUT_ROW1":"b"})") << QList<QStringList>{} << QList<bool>{};
}

void TestReplyDocument::rows()
{
    QFETCH(QByteArray, page);
    QFETCH(QList<QStringList>, columns);
    QFETCH(QList<bool>, isObject);
    kv::ReplyDocument doc;
    QVERIFY(doc.read(page));
    // Must come before the loop: it ends the test on a wrong count, so at(r) below stays inside
    // the lists. Table rows must give both lists the same length.
    QCOMPARE(doc.rowCount(0), columns.size());
    for (int r = 0; r < doc.rowCount(0); ++r) {
        QCOMPARE(doc.rowIsObject(0, r), isObject.at(r));
        if (isObject.at(r))
            QCOMPARE(doc.rowColumns(0, r), columns.at(r));
        else
            QCOMPARE(doc.rowText(0, r), columns.at(r).value(0));
    }
    // Asking for a row set the page does not have, or for a row before the first or past the last,
    // yields 0 or nothing instead of failing.
    QCOMPARE(doc.rowCount(1), 0);
    QCOMPARE(doc.rowCount(3), 0);
    QCOMPARE(doc.rowText(0, -1), QString());
    QCOMPARE(doc.rowColumns(0, int(columns.size())), QStringList());

    // Qt's reader, which the lists were read with before, reads the same.
    const QJsonArray rows = QJsonDocument::fromJson(page).object().value(QStringLiteral("OUT_ROW1")).toArray();
    // When the last OUT_ROW1 is not an array, toArray() gives an empty one, which matches the 0
    // rows expected. Only the count and the kind of the rows are compared with Qt here, not their
    // texts.
    QCOMPARE(rows.size(), columns.size());
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(rows.at(r).isObject(), isObject.at(r));
}

void TestReplyDocument::keysAndColumns()
{
    kv::ReplyDocument doc;
    QVERIFY(doc.read(R"({"OUT_ROW1":[{"C_1":"b","C_0":"a","C_-1":"m","NAME":"n","C_100000":"big","C_1":"b2"},)"
                     R"("t│u",{"C_0":"p"}]})"));
    QCOMPARE(doc.rowValue(0, 0, 0), QStringLiteral("a"));
    QCOMPARE(doc.rowValue(0, 0, 1), QStringLiteral("b2"));
    // Lookup by number reaches further than rowColumns: C_-1 and C_100000 are found here, yet
    // neither widens the list checked below.
    QCOMPARE(doc.rowValue(0, 0, -1), QStringLiteral("m"));
    QCOMPARE(doc.rowValue(0, 0, 100000), QStringLiteral("big"));
    QCOMPARE(doc.rowValue(0, 0, u"NAME"), QStringLiteral("n"));
    QCOMPARE(doc.rowValue(0, 0, u"C_1"), QStringLiteral("b2"));
    // Keys are matched by case.
    QCOMPARE(doc.rowValue(0, 0, u"name"), QString());
    QCOMPARE(doc.rowValue(0, 0, 2), QString());
    QVERIFY(doc.rowHas(0, 0, u"NAME"));
    QVERIFY(doc.rowHas(0, 0, u"C_0"));
    QVERIFY(!doc.rowHas(0, 0, u"C_2"));
    // Counts the members as written, so C_1 counts twice: 6 members with 5 different keys.
    QCOMPARE(doc.rowSize(0, 0), 6);
    QCOMPARE(doc.rowColumns(0, 0), (QStringList{QStringLiteral("a"), QStringLiteral("b2")}));
    // A text row has no keys; its text stays whole.
    QVERIFY(doc.rowIsText(0, 1));
    QCOMPARE(doc.rowValue(0, 1, 0), QString());
    QCOMPARE(doc.rowValue(0, 1, u"C_0"), QString());
    QCOMPARE(doc.rowSize(0, 1), 0);
    QVERIFY(!doc.rowHas(0, 1, u"C_0"));
    QCOMPARE(doc.rowText(0, 0), QString());
    // Text rows count in the index too, so the second object is row 2.
    QCOMPARE(doc.rowValue(0, 2, 0), QStringLiteral("p"));
}

void TestReplyDocument::refused_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("white space only") << QByteArray("  \n");
    QTest::newRow("array at the root") << QByteArray(R"(["a"])");
    QTest::newRow("text at the root") << QByteArray(R"("a")");
    // The byte 0xff occurs in no UTF-8 text.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"OUT_MSG\":\"a\xff\"}");
    // 0xc3 opens a sequence of two bytes, but the closing quote follows it.
    QTest::newRow("invalid UTF-8 in a key") << QByteArray("{\"\xc3\":\"a\"}");
    QTest::newRow("truncated UTF-8 sequence") << QByteArray("{\"OUT_ROW1\":[\"\xea\xb0\"]}");
    QTest::newRow("unknown escape") << QByteArray(R"({"OUT_MSG":"\x"})");
    QTest::newRow("short \\u escape") << QByteArray(R"({"OUT_MSG":"\u12"})");
    QTest::newRow("unterminated string") << QByteArray(R"({"OUT_MSG":"abc)");
    QTest::newRow("missing closing brace") << QByteArray(R"({"OUT_CODE":"1")");
    QTest::newRow("trailing comma") << QByteArray(R"({"OUT_CODE":"1",})");
    QTest::newRow("garbage after the object") << QByteArray(R"({"OUT_CODE":"1"} x)");
    // Reading must not stop at the brace that closes the root; only white space may follow it.
    QTest::newRow("a second closing brace") << QByteArray(R"({"OUT_CODE":"1"}})");
    QTest::newRow("a second object") << QByteArray(R"({"OUT_CODE":"1"}{})");
    // Nothing asks for X, but its value is still held to the grammar: a number may not start with
    // 0 and go on with digits.
    QTest::newRow("bad number in a nested value") << QByteArray(R"({"X":[01]})");
    QTest::newRow("bad number in a row") << QByteArray(R"({"OUT_ROW1":[{"C_0":1.}]})");
    // Keeping a huge number as written does not excuse its form; the leading 0 is still refused.
    QTest::newRow("bad number too large for a double") << QByteArray(R"({"OUT_CODE":01e400})");
    QTest::newRow("bad number too large in a nested value") << QByteArray(R"({"X":[1e400.5]})");
    QTest::newRow("bad literal in a nested value") << QByteArray(R"({"X":{"a":nul}})");
    // The root object counts as a level: 1 + 1024 arrays make 1025. The accepted case, with 1023
    // arrays, sits exactly on the limit.
    QTest::newRow("nesting deeper than 1024")
        << QByteArray("{\"X\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}");
    // Qt's reader took lone surrogates into its texts; no UTF-8 text can hold one, so the page is refused
    // (its loader keeps the pages before it).
    QTest::newRow("lone high surrogate") << QByteArray(R"({"OUT_ROW1":["\ud83d"]})");
    QTest::newRow("lone low surrogate") << QByteArray(R"({"OUT_MSG":"\udc00"})");
    // The second escape is the letter A, not a low surrogate (DC00 to DFFF), so the pair is never
    // completed.
    QTest::newRow("high surrogate before a plain escape") << QByteArray(R"({"OUT_MSG":"\ud83d\u0041"})");
}

void TestReplyDocument::refused()
{
    QFETCH(QByteArray, page);
    kv::ReplyDocument doc;
    // A good page goes first so that the refusal has something to clear; on a fresh document the
    // checks below would pass even if read() left old contents behind.
    QVERIFY(doc.read(R"({"OUT_CODE":"1","OUT_ROW1":["a"]})"));
    QVERIFY(!doc.read(page));
    // Nothing of the refused page, nor of the page read before, is left.
    QVERIFY(!doc.isValid());
    QCOMPARE(doc.value(u"OUT_CODE"), QString());
    QCOMPARE(doc.rowCount(0), 0);
}

void TestReplyDocument::takenWhereQtTakesIt_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("msg");
    // Raw control characters inside texts: not JSON, yet Qt's reader took them; they are kept.
    QTest::newRow("raw tab and newline in a text")
        << QByteArray("{\"OUT_MSG\":\"a\tb\nc\"}") << QStringLiteral("a\tb\nc");
    // The text ends in an escaped backslash right before its closing quote. That quote must end
    // the text, although a backslash stands in front of it.
    QTest::newRow("raw control character next to an escaped quote")
        << QByteArray("{\"OUT_MSG\":\"\\\"\x01\\\\\"}") << QStringLiteral("\"\x01\\");
    QTest::newRow("nesting of 1024") << QByteArray("{\"X\":" + QByteArray(1023, '[') + QByteArray(1023, ']') +
                                                   ",\"OUT_MSG\":\"m\"}")
                                     << QStringLiteral("m");
    QTest::newRow("white space around everything")
        << QByteArray(" \r\n\t{ \"OUT_MSG\" : \"m\" } \n") << QStringLiteral("m");
    QTest::newRow("escaped key") << QByteArray(R"({"OUT\u005fMSG":"m"})") << QStringLiteral("m");
}

void TestReplyDocument::takenWhereQtTakesIt()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, msg);
    // Checks the table's own premise first: a page that Qt refuses does not belong in it.
    QJsonParseError err{};
    QJsonDocument::fromJson(page, &err);
    QCOMPARE(err.error, QJsonParseError::NoError);
    kv::ReplyDocument doc;
    QVERIFY(doc.read(page));
    QCOMPARE(doc.value(u"OUT_MSG"), msg);
}

void TestReplyDocument::readsInPlaceAndFromCopies()
{
    // A buffer with room after its text is read where it lies; one without is copied first. Both read
    // the same, and a page ending right at its buffer's end is not read past.
    const QByteArray text = R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0":"가나"},"x│y"]})";
    // The copy shares its bytes with text until reserve() gives it a buffer of its own with at
    // least 256 bytes to spare.
    QByteArray roomy = text;
    roomy.reserve(text.size() + 256);
    // Wraps the bytes of text without copying them, so text must outlive it.
    const QByteArray exact = QByteArray::fromRawData(text.constData(), text.size());
    // The cast gives both list entries the same pointer type; without it the loop's list type
    // cannot be deduced.
    for (const QByteArray *page : {static_cast<const QByteArray *>(&roomy), &exact}) {
        kv::ReplyDocument doc;
        QVERIFY(doc.read(*page));
        QCOMPARE(doc.value(u"OUT_CODE"), QStringLiteral("1"));
        QCOMPARE(doc.rowValue(0, 0, 0), QStringLiteral("가나"));
        QCOMPARE(doc.rowText(0, 1), QStringLiteral("x│y"));
    }
    // Garbage after the text in the buffer's spare room is not part of the page.
    QByteArray spare = R"({"OUT_CODE":"1"})";
    spare.reserve(512);
    spare.append(R"(,"OUT_MSG":"x"} trailing)");
    // The first object is exactly 16 bytes long. Cutting back to it keeps the buffer, so most of
    // the appended text still lies behind the end, where a reader that ignores size() could find
    // it.
    spare.truncate(16);
    kv::ReplyDocument doc;
    QVERIFY(doc.read(spare));
    QCOMPARE(doc.value(u"OUT_MSG"), QString());
}

// Supplies main() with a core application, so no display is needed. It needs only the class
// declaration, which is why test functions can be defined after it.
QTEST_GUILESS_MAIN(TestReplyDocument)
void TestReplyDocument::columnKeys_data()
{
    QTest::addColumn<QString>("key");
    // Exclusive: a column must be below it, so with 1000 the last one taken is C_999.
    QTest::addColumn<int>("limit");
    // -1 means that the key is not a plain column key.
    QTest::addColumn<int>("column");

    QTest::newRow("first") << "C_0" << 1000 << 0;
    QTest::newRow("last below the limit") << "C_999" << 1000 << 999;
    QTest::newRow("at the limit") << "C_1000" << 1000 << -1;
    QTest::newRow("larger limit") << "C_99999" << 100000 << 99999;
    // Each column has one spelling only, so C_01 does not stand for column 1, while the single 0
    // of C_0 is fine.
    QTest::newRow("leading zero") << "C_01" << 1000 << -1;
    QTest::newRow("sign") << "C_+1" << 1000 << -1;
    QTest::newRow("no number") << "C_" << 1000 << -1;
    QTest::newRow("other prefix") << "D_1" << 1000 << -1;
    QTest::newRow("lower case") << "c_1" << 1000 << -1;
    QTest::newRow("trailing letter") << "C_1a" << 1000 << -1;
    // Twelve digits do not fit an int; the answer must be -1 and not a wrapped number.
    QTest::newRow("too long to be a number") << "C_123456789012" << 1000000000 << -1;
    // The longest number taken here: 999999999 is just below the limit and fits an int.
    QTest::newRow("nine digits") << "C_999999999" << 1000000000 << 999999999;
}

void TestReplyDocument::columnKeys()
{
    QFETCH(QString, key);
    QFETCH(int, limit);
    QFETCH(int, column);
    // Needs a name of its own: the view passed on the next line only points into these bytes.
    const QByteArray utf8 = key.toUtf8();
    QCOMPARE(kv::plainColumnKey(std::string_view(utf8.constData(), size_t(utf8.size())), limit), column);
}

#include "tst_replydoc.moc"

// The page reader that keeps values as UTF-8 cells must read exactly what the list reader reads: the same
// answer, the same texts, every set's rows with the same values; and the texts a loader makes of the cells
// must be those values.

#include "../randompage.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

const QChar kSep(0x2502);

void checkCellsAtThisLevel(const QByteArray &received, QChar separator, bool unescape, const kv::PageRows &list,
                           bool listOk);

// Reads the page both ways, with room after its text as the channel leaves it, and compares; the cells are
// read again from a buffer without that room (which the reader copies first).
void checkSameAsList(const QByteArray &json, QChar separator, bool unescape)
{
    QByteArray received;
    received.reserve(json.size() + 64);
    received.append(json);
    kv::PageRows list;
    const bool listOk = kv::readPageRowsInPlace(received, separator, unescape, list);
    // Every level of vector instructions the processor offers the split, each in turn.
    kv::setRowScanLimit(kv::RowScan::Avx512);
    const int widest = int(kv::rowScan());
    for (int level = 0; level <= widest && !QTest::currentTestFailed(); ++level) {
        kv::setRowScanLimit(kv::RowScan(level));
        checkCellsAtThisLevel(received, separator, unescape, list, listOk);
        if (!QTest::currentTestFailed())
            checkCellsAtThisLevel(QByteArray(json.constData(), json.size()), separator, unescape, list, listOk);
    }
    kv::setRowScanLimit(kv::RowScan::Avx512);
}

void checkCellsAtThisLevel(const QByteArray &received, QChar separator, bool unescape, const kv::PageRows &list,
                           bool listOk)
{
    kv::PageCells cells;
    QCOMPARE(kv::readPageCellsInPlace(received, separator, unescape, cells), listOk);
    if (!listOk)
        return;
    QCOMPARE(cells.code, list.code);
    QCOMPARE(cells.msg, list.msg);
    QCOMPARE(cells.val, list.val);
    for (int s = 0; s < 3; ++s) {
        const kv::PageRows::Set &want = list.sets[s];
        QCOMPARE(cells.rowCount(s), int(want.rows.size()));
        kv::CellTexts texts;
        for (int r = 0; r < cells.rowCount(s); ++r) {
            QCOMPARE(cells.isObject(s, r), bool(want.isObject[size_t(r)]));
            const QStringList &values = want.rows.at(r);
            QCOMPARE(cells.valueCount(s, r), int(values.size()));
            for (int i = 0; i < values.size(); ++i) {
                QCOMPARE(kv::cellText(cells.value(s, r, i)), values.at(i));
                QCOMPARE(texts.text(i, cells.value(s, r, i)), values.at(i));
            }
            // The row's texts made together give the same values, each ending in a zero as any text does.
            kv::RowTexts row;
            row.make(cells, cells.values(s, r), int(values.size()));
            for (int i = 0; i < values.size(); ++i) {
                const QString t = row.text(i, cells.value(s, r, i));
                QCOMPARE(t, values.at(i));
                QCOMPARE(t.isNull(), values.at(i).isNull());
                if (!t.isNull())
                    QCOMPARE(t.constData()[t.size()], QChar(0));
            }
            // Past the row's values: empty.
            QVERIFY(cells.value(s, r, int(values.size())).isEmpty());
            QVERIFY(cells.value(s, r, -1).isEmpty());
        }
    }
}

} // namespace

class TestPageCells : public QObject
{
    Q_OBJECT
private slots:
    void sameAsListReader_data();
    void sameAsListReader();
    void randomPagesSameAsListReader();
    void cellIsComparesTexts_data();
    void cellIsComparesTexts();
    void repeatedValuesShareOneText();
    void valuesTakingTurnsShareTheirTexts();
    void changingColumnIsLookedAtAgain();
    void listReaderSharesRepeatedValues();
    void rowTextsShareOneBuffer_data();
    void rowTextsShareOneBuffer();
    void rowTextsOutliveTheirRow();
    void rowTextsCountTheirHolders_data();
    void rowTextsCountTheirHolders();
    void rowTextsDecodeAsCellText_data();
    void rowTextsDecodeAsCellText();
};

void TestPageCells::sameAsListReader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("text rows, trailing separators, Korean, empty values")
        << QByteArray(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"S","OUT_ROW1":["A│가나다│││","","x│y"]})") << kSep;
    QTest::newRow("escapes: quote, backslash, newline, an escaped separator, a surrogate pair")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["a\"b│c\\d\n│e\u2502f│\ud83d\ude00│\/\t"]})") << kSep;
    QTest::newRow("the replies' own escapes in values and texts")
        << QByteArray(R"({"OUT_CODE":"1","OUT_MSG":"&quot;x&#92;","OUT_ROW1":["&quot;q&quot;│&#92;│&amp;│&quot│"]})")
        << kSep;
    // Split first, un-escaped after: "&quot;" cut by the separator stays as it is.
    QTest::newRow("a separator inside the replies' own escape")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["a&quot;b;c&#92;d;&quot;","&quot"]})") << QChar(u';');
    QTest::newRow("object rows: any order, gaps, nulls, narrower and wider than the row before")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_2":"c","C_0":"a"},{"C_1":null,"C_3":"가"},{},)"
                      R"({"C_5":"wide &quot;x&quot;","C_0":"z"},{"C_0":"n"}]})")
        << kSep;
    QTest::newRow("object rows written plainly beside rows that are not: high columns, escapes, white space")
        << (QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_127":"z","C_0":")") + QByteArray(17, 'a') + R"(","C_1":")" +
            QString(11, QChar(0xAC00)).toUtf8() +
            R"(","C_2":null,"C_3":"&#92;"},)"
            R"({"C_128":"p","C_0":"q"},{"C_0":"s","C_1":"t\"u"},{"C_0":"v" },{"C_0":"w","C_1":""}]})")
        << kSep;
    // Not JSON, yet always taken: kept as they are, whichever way the page is read.
    QTest::newRow("raw control characters in texts and values of a page otherwise written plainly")
        << QByteArray("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"x\ty\",\"OUT_ROW1\":[\"a\tb\xe2\x94\x82\x01\",{\"C_0\":\"\n\","
                      "\"C_1\":\"z\"}]}")
        << kSep;
    QTest::newRow("three sets of both forms; other keys skipped")
        << QByteArray(R"({"X":{"a":[1,{"b":"c"}]},"OUT_CODE":"1","OUT_ROW3":["o│p",{"C_1":"q"}],)"
                      R"("OUT_ROW2":[{"C_0":"S000001","C_1":"1"},"S000001│2"],"OUT_ROW1":[{"C_0":"r"},"s│t"]})")
        << kSep;
    QTest::newRow("missing sets, one that is not an array")
        << QByteArray(R"({"OUT_CODE":"1","OUT_ROW2":null,"OUT_ROW3":[{"C_0":"x"}]})") << kSep;
    QTest::newRow("long values: Hangul, accents, four-byte characters, past 512 bytes")
        << (QByteArray(R"({"OUT_CODE":"1","OUT_ROW1":["abcdefgh│서울시 강남구 역삼동│é ü ñ│)") +
            QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x8D\x95 x│") + QString(171, QChar(0xAC00)).toUtf8() + "│" +
            QByteArray(600, 'a') + R"(",{"C_0":"주문 &quot;급&quot; 배달","C_1":")" +
            QString(300, QChar(0x00E9)).toUtf8() + R"("}]})")
        << kSep;
    QTest::newRow("byte-order marks at the start of values") << QByteArray("{\"OUT_CODE\":\"\xEF\xBB\xBF"
                                                                           "1\",\"OUT_ROW1\":[\"\xEF\xBB\xBF"
                                                                           "0\xE2\x94\x82\xEF\xBB\xBF"
                                                                           "abcdef\",{\"C_0\":\"\xEF\xBB\xBF\"}]}")
                                                             << kSep;
    QTest::newRow("failure page with null texts") << QByteArray(R"({"OUT_CODE":"-1","OUT_MSG":null})") << kSep;
    QTest::newRow("refused: number value in OUT_ROW2")
        << QByteArray(R"({"OUT_ROW1":["a"],"OUT_ROW2":[{"C_0":5}]})") << kSep;
    QTest::newRow("refused: repeated column in OUT_ROW3")
        << QByteArray(R"({"OUT_ROW3":[{"C_1":"a","C_1":null}]})") << kSep;
    QTest::newRow("refused: lone surrogate after good rows")
        << QByteArray(R"({"OUT_ROW1":["a│b",{"C_0":"c"},"\ud83d"]})") << kSep;
    QTest::newRow("refused: invalid UTF-8") << QByteArray("{\"OUT_ROW1\":[\"a\xff\xfe\"]}") << kSep;
    QTest::newRow("refused: garbage after the object") << QByteArray(R"({"OUT_CODE":"1"} x)") << kSep;
    QTest::newRow("refused: empty input") << QByteArray() << kSep;
}

void TestPageCells::sameAsListReader()
{
    QFETCH(QByteArray, json);
    QFETCH(QChar, separator);
    for (const bool unescape : {true, false}) {
        checkSameAsList(json, separator, unescape);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPageCells::randomPagesSameAsListReader()
{
    // Values from an alphabet of what trips readers up, in rows of both forms and of varying widths in all
    // three sets, with repeats (which texts share) likely.
    const QStringList pieces = {
        QStringLiteral("a"),    QStringLiteral("S000123"),        QStringLiteral("가"),     QStringLiteral("\\u2502"),
        QStringLiteral("\\\""), QStringLiteral("\\\\"),           QStringLiteral("&quot;"), QStringLiteral("&#92;"),
        QStringLiteral("&"),    QStringLiteral("\\ud83d\\ude00"), QStringLiteral("│"),      QStringLiteral("12000"),
        QStringLiteral(" "),    QStringLiteral("\xEF\xBB\xBF")};
    QRandomGenerator rng(20261213);
    RandomPageShape shape;
    shape.sets = 3;
    shape.rows = 6;
    shape.objectValues = 6;
    shape.pieces = 4;
    shape.randomColumns = true;
    for (int round = 0; round < 300; ++round) {
        const QString json = randomPage(rng, pieces, shape);
        for (const bool unescape : {true, false}) {
            checkSameAsList(json.toUtf8(), kSep, unescape);
            if (QTest::currentTestFailed()) {
                qWarning() << json;
                return;
            }
        }
    }
}

void TestPageCells::cellIsComparesTexts_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("ascii");
    QTest::addColumn<bool>("is");
    QTest::newRow("same") << QByteArray("0") << QStringLiteral("0") << true;
    QTest::newRow("other") << QByteArray("1") << QStringLiteral("0") << false;
    QTest::newRow("longer") << QByteArray("00") << QStringLiteral("0") << false;
    QTest::newRow("empty against a text") << QByteArray() << QStringLiteral("0") << false;
    QTest::newRow("empty against empty") << QByteArray() << QString() << true;
    // The text drops a leading byte-order mark: so does the comparison.
    QTest::newRow("byte-order mark before the text") << QByteArray("\xEF\xBB\xBF"
                                                                   "0")
                                                     << QStringLiteral("0") << true;
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QString() << true;
    QTest::newRow("Hangul") << QByteArray("\xEA\xB0\x80") << QStringLiteral("0") << false;
}

void TestPageCells::cellIsComparesTexts()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, ascii);
    QFETCH(bool, is);
    const QByteArray latin1 = ascii.toLatin1();
    QCOMPARE(kv::cellIs(utf8, QLatin1StringView(latin1)), is);
    QCOMPARE(kv::cellText(utf8) == ascii, is);
}

void TestPageCells::repeatedValuesShareOneText()
{
    // A column's value repeated down the rows is one text; another column with the same bytes, or a changed
    // value, is not taken for it; a shared text stays an ordinary copy.
    kv::PageCells page;
    const QByteArray json(
        R"({"OUT_ROW1":["S000123│S000123│메뉴 이름","S000123│S000124│메뉴 이름","S000123││다른 이름"]})");
    QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
    kv::CellTexts texts;
    QString a = texts.text(0, page.value(0, 0, 0));
    const QString b = texts.text(0, page.value(0, 1, 0));
    QCOMPARE(a.constData(), b.constData());
    QCOMPARE(texts.text(2, page.value(0, 0, 2)).constData(), texts.text(2, page.value(0, 1, 2)).constData());
    QCOMPARE(texts.text(1, page.value(0, 0, 1)), QStringLiteral("S000123"));
    QCOMPARE(texts.text(1, page.value(0, 1, 1)), QStringLiteral("S000124"));
    QCOMPARE(texts.text(1, page.value(0, 2, 1)), QString());
    QCOMPARE(texts.text(2, page.value(0, 2, 2)), QStringLiteral("다른 이름"));
    a += QLatin1Char('x'); // a change copies first
    QCOMPARE(b, QStringLiteral("S000123"));
    QCOMPARE(texts.text(0, page.value(0, 2, 0)), QStringLiteral("S000123"));
}

void TestPageCells::valuesTakingTurnsShareTheirTexts()
{
    // A column whose values take turns (each store's groups "1", "2", "3" and their names) shares each value's
    // text among the rows; five or more taking turns are made row by row, each still right.
    for (const int turns : {2, 3, 4, 5, 7}) {
        QStringList rows;
        for (int i = 0; i < 40; ++i)
            rows << QStringLiteral("\"그룹 %1│%2\"").arg(i % turns).arg(i);
        const QByteArray json = QStringLiteral("{\"OUT_ROW1\":[%1]}").arg(rows.join(QLatin1Char(','))).toUtf8();
        kv::PageCells page;
        QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
        kv::CellTexts texts;
        QList<QString> made;
        for (int r = 0; r < page.rowCount(0); ++r) {
            made << texts.text(0, page.value(0, r, 0));
            QCOMPARE(made.constLast(), QStringLiteral("그룹 %1").arg(r % turns));
            QString number;
            // Never the same twice: the first eight are remembered, then the column is given up.
            QCOMPARE(texts.shared(1, page.value(0, r, 1), number), r < 8);
            if (!number.isNull())
                QCOMPARE(number, QString::number(r));
        }
        const qsizetype last = made.size() - 1;
        QCOMPARE(made.at(last).constData() == made.at(last - turns).constData(), turns <= 4);
    }
}

void TestPageCells::changingColumnIsLookedAtAgain()
{
    // Values that change from row to row, then one value repeated down many rows: every text is right all
    // along (a column given up still gives each row's own value), and the repeated value is shared again.
    QStringList rows;
    for (int i = 0; i < 20; ++i)
        rows << QStringLiteral("\"N%1│가나 %1\"").arg(i);
    for (int i = 0; i < 150; ++i)
        rows << QStringLiteral("\"S000999│가나\"");
    const QByteArray json = QStringLiteral("{\"OUT_ROW1\":[%1]}").arg(rows.join(QLatin1Char(','))).toUtf8();
    kv::PageCells page;
    QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
    QCOMPARE(page.rowCount(0), 170);
    kv::CellTexts texts;
    for (int r = 0; r < page.rowCount(0); ++r)
        for (int i = 0; i < 2; ++i)
            QCOMPARE(texts.text(i, page.value(0, r, i)), kv::cellText(page.value(0, r, i)));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(texts.text(i, page.value(0, 168, i)).constData(), texts.text(i, page.value(0, 169, i)).constData());
}

void TestPageCells::listReaderSharesRepeatedValues()
{
    // The list reader shares a column's repeated value the same way, in both row forms, and only there.
    kv::PageRows got;
    QVERIFY(kv::readPageRows(R"({"OUT_ROW1":["S000123│가나다라마","S000123│가나다라마",{"C_0":"S000123","C_1":"x"},)"
                             R"({"C_1":"S000123","C_0":"S000124"}]})",
                             kSep, true, got));
    const QList<QStringList> &rows = got.sets[0].rows;
    QCOMPARE(rows.at(0).at(0).constData(), rows.at(1).at(0).constData());
    QCOMPARE(rows.at(0).at(1).constData(), rows.at(1).at(1).constData());
    QCOMPARE(rows.at(2).at(0).constData(), rows.at(0).at(0).constData());
    QCOMPARE(rows.at(3).at(0), QStringLiteral("S000124"));
    QCOMPARE(rows.at(3).at(1), QStringLiteral("S000123"));
    QString a = rows.at(0).at(0);
    a += QLatin1Char('x');
    QCOMPARE(rows.at(1).at(0), QStringLiteral("S000123"));
}

void TestPageCells::rowTextsShareOneBuffer_data()
{
    // A row as the page holds it (JSON), and which of its values lie in the row's buffer.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QList<bool>>("inBuffer");
    QTest::newRow("codes and names") << QByteArray(R"("S000123│Y│가나다 치킨│02-123-4567│")")
                                     << QList<bool>{true, true, true, true, false};
    QTest::newRow("empty between") << QByteArray(R"("││긴 이름입니다││12345")")
                                   << QList<bool>{false, false, true, false, true};
    QTest::newRow("escaped and surrogates")
        << QByteArray(R"("a &quot;b&quot; c│\ud83d\ude00 웃음│\u00e9t\u00e9")") << QList<bool>{true, true, true};
    // Dropped where a value begins, as cellText drops it; kept after a value's first characters.
    QTest::newRow("byte-order marks") << QByteArray(R"("\ufeff가나다라│\ufeffab│ab\ufeffcd│가\ufeff나│\ufeff")")
                                      << QList<bool>{true, true, true, true, false};
    QTest::newRow("short values") << QByteArray(R"("1│가│ab│\ufeffa│é")") << QList<bool>{true, true, true, true, true};
    QTest::newRow("object row") << QByteArray(R"({"C_2":"세 번째 값","C_0":"첫 번째 값"})")
                                << QList<bool>{true, false, true};
}

void TestPageCells::rowTextsShareOneBuffer()
{
    // Each text is the value's own (as cellText makes it), ends in a zero, and those in the buffer lie one
    // after another there, so that the row costs one allocation; the others are made as before.
    QFETCH(QByteArray, row);
    QFETCH(QList<bool>, inBuffer);
    const QByteArray json = "{\"OUT_ROW1\":[" + row + "]}";
    kv::PageCells page;
    QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
    QCOMPARE(page.rowCount(0), 1);
    const int n = page.valueCount(0, 0);
    QCOMPARE(n, int(inBuffer.size()));
    kv::RowTexts texts;
    QVERIFY(!texts.isMade());
    texts.make(page, page.values(0, 0), n);
    QVERIFY(texts.isMade());
    const QChar *next = nullptr;
    for (int i = 0; i < n; ++i) {
        const QString t = texts.text(i, page.value(0, 0, i));
        QCOMPARE(t, kv::cellText(page.value(0, 0, i)));
        if (!t.isNull())
            QCOMPARE(t.constData()[t.size()], QChar(0));
        if (!inBuffer.at(i))
            continue;
        if (next)
            QCOMPARE(t.constData(), next);
        next = t.constData() + t.size() + 1;
    }
    QCOMPARE(texts.text(n, QByteArrayView()), QString());
    QCOMPARE(texts.text(-1, QByteArrayView()), QString());
}

void TestPageCells::rowTextsOutliveTheirRow()
{
    // Texts kept from a row stay right when the row's texts and the page are gone; a change to one copies it
    // first, leaving the others as they were; the last holder of the buffer may grow its text in place.
    QString name, tel, addr;
    {
        kv::PageCells page;
        const QByteArray json(R"({"OUT_ROW1":["가나다 치킨│02-123-4567│서울시 어딘가 12"]})");
        QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
        kv::RowTexts texts;
        texts.make(page, page.values(0, 0), 3);
        name = texts.text(0, page.value(0, 0, 0));
        tel = texts.text(1, page.value(0, 0, 1));
        addr = texts.text(2, page.value(0, 0, 2));
    }
    name += QStringLiteral(" 본점");
    QCOMPARE(name, QStringLiteral("가나다 치킨 본점"));
    QCOMPARE(tel, QStringLiteral("02-123-4567"));
    QCOMPARE(addr, QStringLiteral("서울시 어딘가 12"));
    tel.clear();
    addr.prepend(QStringLiteral("대한민국 "));
    addr.append(QStringLiteral(" 1층"));
    QCOMPARE(addr, QStringLiteral("대한민국 서울시 어딘가 12 1층"));
    QCOMPARE(addr.constData()[addr.size()], QChar(0));
    addr.squeeze();
    QCOMPARE(addr, QStringLiteral("대한민국 서울시 어딘가 12 1층"));
    QCOMPARE(name, QStringLiteral("가나다 치킨 본점"));
}

void TestPageCells::rowTextsCountTheirHolders_data()
{
    // Which values of a five-value row are read (by position, a position twice for a value read twice), and
    // what happens to the row's texts before they go: made again for another row, or copied and the copy read.
    QTest::addColumn<QList<int>>("reads");
    QTest::addColumn<QString>("then");
    const QList<int> all{0, 1, 2, 3, 4};
    for (const char *then : {"nothing", "made again", "copied"}) {
        QTest::addRow("%s: none read", then) << QList<int>{} << QString::fromLatin1(then);
        QTest::addRow("%s: one read", then) << QList<int>{3} << QString::fromLatin1(then);
        QTest::addRow("%s: all read", then) << all << QString::fromLatin1(then);
        QTest::addRow("%s: all read, two of them twice", then)
            << QList<int>{0, 1, 1, 2, 3, 4, 4} << QString::fromLatin1(then);
        QTest::addRow("%s: one read many times", then)
            << QList<int>{2, 2, 2, 2, 2, 2, 2, 2} << QString::fromLatin1(then);
    }
}

void TestPageCells::rowTextsCountTheirHolders()
{
    // The holders of a row's buffer are counted ahead for its values: whatever was read, once every other
    // holder is gone, the one text kept holds its buffer alone (a count left over would keep every row's buffer
    // for good; one too few would free it under a text still held).
    QFETCH(QList<int>, reads);
    QFETCH(QString, then);
    kv::PageCells page;
    const QByteArray json(
        R"({"OUT_ROW1":["S001│가나다 치킨│02-123-4567│서울시 어딘가 12│Y","S002│라마 분식│031-1234│경기도 2│N"]})");
    QVERIFY(kv::readPageCellsInPlace(json, kSep, true, page));
    const QStringList want{QStringLiteral("S001"), QStringLiteral("가나다 치킨"), QStringLiteral("02-123-4567"),
                           QStringLiteral("서울시 어딘가 12"), QStringLiteral("Y")};
    QString kept;
    {
        QStringList read;
        auto texts = std::make_unique<kv::RowTexts>();
        texts->make(page, page.values(0, 0), 5);
        kept = texts->text(1, page.value(0, 0, 1));
        QVERIFY(!kept.isDetached());
        for (const int i : reads) {
            read.append(texts->text(i, page.value(0, 0, i)));
            QCOMPARE(read.constLast(), want.at(i));
        }
        if (then == QLatin1String("made again")) {
            texts->make(page, page.values(0, 1), 5);
            QCOMPARE(texts->text(1, page.value(0, 1, 1)), QStringLiteral("라마 분식"));
        } else if (then == QLatin1String("copied")) {
            kv::RowTexts copy(*texts);
            texts.reset();
            for (int i = 0; i < 5; ++i)
                read.append(copy.text(i, page.value(0, 0, i)));
            QCOMPARE(read.mid(read.size() - 5), want);
            kv::RowTexts assigned;
            assigned = copy;
            read.append(assigned.text(4, page.value(0, 0, 4)));
        }
    }
    QCOMPARE(kept, want.at(1));
    QVERIFY(kept.isDetached());
    kept.append(QStringLiteral(" 본점"));
    QCOMPARE(kept, QStringLiteral("가나다 치킨 본점"));
}

void TestPageCells::rowTextsDecodeAsCellText_data()
{
    // Values as a row's bytes hold them, well-formed or not (a page's reader checks UTF-8, a row made otherwise
    // may not be): each is made as cellText makes it, whatever the way it is decoded.
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::newRow("ASCII past eight bytes, a high byte at each place of a group of eight")
        << QList<QByteArray>{"S000123-ABCDEFGHIJ", "abcdefg\xC3\xA9", "abcdefgh\xEA\xB0\x80",
                             "abcdefghi\xEA\xB0\x80xyz", "0123456789abcdef0123456789abcdef!"};
    QTest::newRow("ASCII past sixteen bytes, a high byte before, at and after sixteen and thirty-two")
        << QList<QByteArray>{"0123456789abcde\xEA\xB0\x80",
                             "0123456789abcdef\xEA\xB0\x80",
                             "0123456789abcdefg\xC3\xA9",
                             "0123456789abcdef0123456789abcde\xEA\xB0\x80tail",
                             "0123456789abcdef0123456789abcdef",
                             "0123456789abcdef0123456789abcdef0123456\xC3\xA9",
                             "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF!"};
    QTest::newRow("values made alone among the others: empty, a byte-order mark alone") << QList<QByteArray>{
        "", "S0001", "\xEF\xBB\xBF", "", "\xEA\xB0\x80", "\xEF\xBB\xBF", "0123456789abcdefXYZ", ""};
    QTest::newRow("a row longer than sixty-four bytes, values across the marks' words") << QList<QByteArray>{
        "S0000001",
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4 \xEC\xB9\x98\xED\x82\xA8",
        "02-123-4567",
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789",
        "37.5665123",
        "\xEC\x84\x9C\xEC\x9A\xB8 0123456789abcdef0123456789abcdef0123456789abcdef0123456789\xEA\xB0\x80",
        "Y",
        "",
        "15000"};
    QTest::newRow("one value") << QList<QByteArray>{"\xEA\xB0\x80"
                                                    "abc"};
    QTest::newRow("two- and three-byte characters, first, between and last") << QList<QByteArray>{
        "\xC3\xB1"
        "and\xC3\xBA",
        "\xEA\xB0\x80\xEB\x82\x98 \xED\x9E\xA3", "x\xC2\x80y\xDF\xBFz\xE0\xA0\x80\xEF\xBF\xBD", "\xED\x9F\xBF"};
    QTest::newRow("four-byte characters") << QList<QByteArray>{"\xF0\x9F\x98\x80", "ab\xF0\x9F\x8D\x95 \xEA\xB0\x80"};
    QTest::newRow("byte-order marks: dropped where a value begins only")
        << QList<QByteArray>{"\xEF\xBB\xBF\xEA\xB0\x80",
                             "\xEF\xBB\xBF"
                             "abcdefghij",
                             "\xEA\xB0\x80\xEF\xBB\xBF", "abcdefghij\xEF\xBB\xBF\xEA\xB0\x80"};
    QTest::newRow("not UTF-8: cut, overlong, surrogates, stray and bad bytes") << QList<QByteArray>{"ab\xC3",
                                                                                                    "\xEA\xB0",
                                                                                                    "\xC0\xAF",
                                                                                                    "\xC1\xBF",
                                                                                                    "\xE0\x80\x80",
                                                                                                    "\xE0\x9F\xBF",
                                                                                                    "\xED\xA0\x80",
                                                                                                    "\xED\xBF\xBF",
                                                                                                    "\x80"
                                                                                                    "abc",
                                                                                                    "abc\xBF",
                                                                                                    "\xC3(",
                                                                                                    "\xEA\xB0(",
                                                                                                    "\xEA(\x80",
                                                                                                    "\xFF\xFE",
                                                                                                    "\xF5\x80\x80\x80",
                                                                                                    "\xEA\xB0\x80\xC3"};
}

void TestPageCells::rowTextsDecodeAsCellText()
{
    QFETCH(QList<QByteArray>, values);
    // The values back to back (as an object row's are kept), and with a separator between them as a text row
    // is kept: a one-byte separator and the three bytes of a box-drawing line, whose bytes are not ASCII. The
    // buffer either ends with its bytes or, as a page reader leaves it, keeps room after them holding ASCII
    // bytes left from before, which a value's last step reads with it and must not take as its own.
    for (const bool room : {false, true})
        for (const QByteArray &separator : {QByteArray(), QByteArray("|"), QByteArray("\xE2\x94\x82")}) {
            kv::PageCells page;
            std::vector<kv::PageCells::Cell> cells;
            for (const QByteArray &v : values) {
                if (!cells.empty())
                    page.m_bytes.append(separator);
                cells.push_back(kv::PageCells::Cell{quint32(page.m_bytes.size()), quint32(v.size())});
                page.m_bytes.append(v);
            }
            page.m_bytes.append(separator); // bytes past the last value are never read as its own
            const qsizetype used = page.m_bytes.size();
            if (room) {
                page.m_bytes.append(QByteArray(64, 'Z'));
                page.m_bytes.resize(used);
                QVERIFY(page.m_bytes.capacity() >= used + 64);
            } else {
                page.m_bytes.squeeze();
            }
            kv::RowTexts texts;
            texts.make(page, cells.data(), int(cells.size()));
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QString t = texts.text(int(i), page.cell(cells[size_t(i)]));
                QCOMPARE(t, kv::cellText(values.at(i)));
                QCOMPARE(t, QString::fromUtf8(values.at(i)));
                QCOMPARE(t.constData()[t.size()], QChar(0));
            }
        }
}

QTEST_GUILESS_MAIN(TestPageCells)
#include "tst_pagecells.moc"

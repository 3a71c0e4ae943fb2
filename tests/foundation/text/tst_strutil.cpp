/*
 * Checks the general text helpers: splitting, searching, escaping, padding, amounts, byte-limited
 * cutting, weekday flags, password characters and Base64. Most tests read a table from the slot of
 * the same name ending in _data, and a few run once with fixed values. Several helpers look alike
 * but differ in edge cases, such as empty delimiters, blanks or the encoding that bytes are
 * counted in, and the tables pin those differences. Lengths are in code page 949 bytes for padding
 * but in UTF-8 bytes for cutting.
 */
#include "foundation/text/cp949.h"
#include "foundation/text/strutil.h"

#include <QtTest>

#include <limits>

namespace {
// This is the box-drawing bar U+2502, not the ASCII pipe. It is one QChar, which matters because
// func_SplitText yields nothing for a longer delimiter.
const QString sep = QStringLiteral("│");
}

class TestStrUtil : public QObject
{
    Q_OBJECT
private slots:
    void splitText_data();
    void splitText();
    void splitToKeepsListOnEmptyDelimiter();
    void splitUnescape();
    void splitNoSpace_data();
    void splitNoSpace();
    void posNoSpace_data();
    void posNoSpace();
    void escaping_data();
    void escaping();
    void escapeRoundTrip();
    void padLeft_data();
    void padLeft();
    void padRight_data();
    void padRight();
    void formatAmount_data();
    void formatAmount();
    void wholeAmount_data();
    void wholeAmount();
    void roundUp_data();
    void roundUp();
    void cutByByteLen_data();
    void cutByByteLen();
    void weekFlags_data();
    void weekFlags();
    void checkPwChars_data();
    void checkPwChars();
    void base64_data();
    void base64();
    void choices();
};

void TestStrUtil::splitText_data()
{
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // The number of pieces is the number of delimiters plus one: two bars give three pieces, and
    // an empty text with no bar gives one.
    QTest::newRow("trailing delimiter gives a final empty piece")
        << sep << QStringLiteral("A│B│") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()};
    QTest::newRow("empty text is one empty piece") << sep << QString() << QStringList{QString()};
    QTest::newRow("empty delimiter gives nothing") << QString() << QStringLiteral("A│B") << QStringList{};
    // A delimiter of two characters gives an empty list even though it occurs in the text;
    // func_SplitNoSpace below does accept one.
    QTest::newRow("longer delimiter gives nothing") << QStringLiteral("││") << QStringLiteral("A││B") << QStringList{};
    QTest::newRow("adjacent delimiters keep the empty piece between")
        << sep << QStringLiteral("1││3") << QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")};
    QTest::newRow("leading delimiter") << sep << QStringLiteral("│x") << QStringList{QString(), QStringLiteral("x")};
    QTest::newRow("no delimiter") << sep << QStringLiteral("가나 다") << QStringList{QStringLiteral("가나 다")};
    QTest::newRow("comma keeps blanks") << QStringLiteral(",") << QStringLiteral(" a, b")
                                        << QStringList{QStringLiteral(" a"), QStringLiteral(" b")};
}

void TestStrUtil::splitText()
{
    QFETCH(QString, delimiter);
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(func_SplitText(delimiter, text), pieces);

    // The list starts with an old entry to show that the procedure replaces the content instead of
    // appending. An empty delimiter is the exception: func_SplitText then returns an empty list,
    // but the procedure leaves the caller's list as it was.
    QStringList list{QStringLiteral("old")};
    proc_SplitTextTo(delimiter, text, list);
    if (delimiter.isEmpty())
        QCOMPARE(list, QStringList{QStringLiteral("old")});
    else
        QCOMPARE(list, pieces);
}

void TestStrUtil::splitToKeepsListOnEmptyDelimiter()
{
    QStringList list{QStringLiteral("a"), QStringLiteral("b")};
    proc_SplitTextTo(QString(), QStringLiteral("x│y"), list);
    QCOMPARE(list.size(), 2);
    // A too-long delimiter still clears the list.
    proc_SplitTextTo(QStringLiteral("ab"), QStringLiteral("x│y"), list);
    // This result means something only because the list still held its two entries after the first
    // call.
    QVERIFY(list.isEmpty());
}

void TestStrUtil::splitUnescape()
{
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(func_SplitUnescape(sep, QStringLiteral("&quot;x&quot;│1")),
             (QStringList{QStringLiteral("\"x\""), QStringLiteral("1")}));
    // A backslash that came escaped is restored; other entities are not touched.
    QCOMPARE(func_SplitUnescape(sep, QStringLiteral("C:&#92;a│&amp;")),
             (QStringList{QStringLiteral("C:\\a"), QStringLiteral("&amp;")}));
}

void TestStrUtil::splitNoSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("pieces");
    const QStringList three{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
    QTest::newRow("blanks removed") << QStringLiteral("1001, 1002,1003") << QStringLiteral(",") << true << three;
    // Here a trailing delimiter adds no piece, so "1001,1002," gives two, where func_SplitText
    // would give three. Empty pieces between delimiters are kept by both.
    QTest::newRow("trailing delimiter adds nothing") << QStringLiteral("1001,1002,") << QStringLiteral(",") << true
                                                     << QStringList{QStringLiteral("1001"), QStringLiteral("1002")};
    QTest::newRow("inner empty piece kept") << QStringLiteral("a,,b") << QStringLiteral(",") << true
                                            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("blank text") << QStringLiteral("   ") << QStringLiteral(",") << false << QStringList{};
    QTest::newRow("empty delimiter") << QStringLiteral("a,b") << QString() << false << QStringList{};
    // Blanks are taken out of the delimiter as well, so a blank one counts as empty and the call
    // returns false.
    QTest::newRow("blank delimiter") << QStringLiteral("a b") << QStringLiteral(" ") << false << QStringList{};
    QTest::newRow("two-character delimiter")
        << QStringLiteral("1::2 ::3") << QStringLiteral("::") << true
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Blanks vanish inside a piece too, not just around it: " 10 01 " becomes the single piece
    // 1001.
    QTest::newRow("no delimiter in text")
        << QStringLiteral(" 10 01 ") << QStringLiteral(",") << true << QStringList{QStringLiteral("1001")};
}

void TestStrUtil::splitNoSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(bool, ok);
    QFETCH(QStringList, pieces);
    // The stale entry must be gone in the failing rows as well: a false result comes with an
    // emptied list, unlike proc_SplitTextTo with an empty delimiter.
    QStringList list{QStringLiteral("stale")};
    QCOMPARE(func_SplitNoSpace(text, delimiter, list), ok);
    QCOMPARE(list, pieces);
}

void TestStrUtil::posNoSpace_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    // The position is 1-based and counted in the text without its blanks: the match starts at the
    // third of the five remaining syllables. 0 means not found, and it is also the answer for an
    // empty or blank search text.
    QTest::newRow("blanks ignored on both sides") << QStringLiteral("강남 구") << QStringLiteral("서울 강남구") << 3;
    QTest::newRow("first character") << QStringLiteral("서") << QStringLiteral(" 서울") << 1;
    QTest::newRow("absent") << QStringLiteral("부산") << QStringLiteral("서울") << 0;
    QTest::newRow("empty sub") << QString() << QStringLiteral("서울") << 0;
    QTest::newRow("blank sub") << QStringLiteral("  ") << QStringLiteral("서울") << 0;
}

void TestStrUtil::posNoSpace()
{
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QFETCH(int, pos);
    QCOMPARE(func_PosNoSpace(sub, text), pos);
}

void TestStrUtil::escaping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("json quote and backslash")
        << QStringLiteral("json") << QStringLiteral("a\"b\\c") << QStringLiteral("a&quot;b&#92;c");
    // The JSON form leaves ampersands alone, so text that is already escaped passes through a
    // second time unchanged.
    QTest::newRow("json leaves an existing entity alone")
        << QStringLiteral("json") << QStringLiteral("&quot;") << QStringLiteral("&quot;");
    QTest::newRow("unescape") << QStringLiteral("unjson") << QStringLiteral("&quot;&#92;&#92;&quot;")
                              << QStringLiteral("\"\\\\\"");
    // The ampersand becomes two ampersands rather than an HTML entity; callers that compare or
    // decode the result must expect that form.
    QTest::newRow("html ampersand doubled, not an entity")
        << QStringLiteral("html") << QStringLiteral("A&B<C>") << QStringLiteral("A&&B&lt;C&gt;");
    QTest::newRow("html quotes") << QStringLiteral("html") << QStringLiteral("'\"") << QStringLiteral("&apos;&quot;");
    // Ampersands have to be doubled before the other characters are replaced, or in the same pass.
    // Done afterwards, the one in the new "&lt;" would be doubled too.
    QTest::newRow("html entities not re-escaped")
        << QStringLiteral("html") << QStringLiteral("<&") << QStringLiteral("&lt;&&");
    // Nine characters are removed outright, while square brackets are turned into round ones, so
    // the name gets shorter for the former only.
    QTest::newRow("file name") << QStringLiteral("file") << QStringLiteral("a\\b/c:d*e?f<g>h|i\"j[k]")
                               << QStringLiteral("abcdefghij(k)");
    QTest::newRow("file name keeps hangul and dots")
        << QStringLiteral("file") << QStringLiteral("정산 2026.xlsx") << QStringLiteral("정산 2026.xlsx");
}

void TestStrUtil::escaping()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The kind column picks the function under test. Any value without a branch of its own ends at
    // func_SafeFileName, so a new kind needs a new branch here.
    if (kind == QLatin1String("json"))
        QCOMPARE(func_EscapeJsonValue(text), expected);
    else if (kind == QLatin1String("unjson"))
        QCOMPARE(func_UnescapeJsonValue(text), expected);
    else if (kind == QLatin1String("html"))
        QCOMPARE(func_EscapeHtml(text), expected);
    else
        QCOMPARE(func_SafeFileName(text), expected);
}

void TestStrUtil::escapeRoundTrip()
{
    // The value contains neither "&quot;" nor "&#92;" to start with. Escaping would leave those as
    // they are and unescaping would turn them into characters, so such a text would not come back
    // the same.
    const QString value = QStringLiteral("주소 \"101동\" C:\\temp │ x");
    QCOMPARE(func_UnescapeJsonValue(func_EscapeJsonValue(value)), value);
}

void TestStrUtil::padLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zeros") << QStringLiteral("12") << QStringLiteral("0") << 5 << QStringLiteral("00012");
    QTest::newRow("longer is never cut") << QStringLiteral("123456") << QStringLiteral("0") << 5
                                         << QStringLiteral("123456");
    QTest::newRow("exact") << QStringLiteral("12345") << QStringLiteral(" ") << 5 << QStringLiteral("12345");
    // Length is measured in code page 949 bytes: two syllables take 4, so 6 needs two blanks.
    QTest::newRow("hangul counts two bytes")
        << QStringLiteral("가나") << QStringLiteral(" ") << 6 << QStringLiteral("  가나");
    // The pad is repeated once for each missing byte, not until the length is reached: 3 - 1 = 2
    // copies of "ab" give five characters, although one copy would have filled the length.
    QTest::newRow("multi-character pad repeats whole")
        << QStringLiteral("x") << QStringLiteral("ab") << 3 << QStringLiteral("ababx");
}

void TestStrUtil::padLeft()
{
    QFETCH(QString, text);
    QFETCH(QString, pad);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(func_PadLeft(text, pad, length), expected);
}

void TestStrUtil::padRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QChar>("pad");
    QTest::addColumn<QString>("expected");
    // func_PadRight trims first, so the blanks around the text do not count: 4 bytes remain and
    // two blanks are added at the end.
    QTest::newRow("hangul trimmed then padded by bytes")
        << QStringLiteral(" 가나 ") << 6 << QChar(QLatin1Char(' ')) << QStringLiteral("가나  ");
    QTest::newRow("longer is never cut") << QStringLiteral("가나다라") << 6 << QChar(QLatin1Char('.'))
                                         << QStringLiteral("가나다라");
    // Here padding stops as soon as the length is reached: 1 byte grows to 3 and then to 5, past
    // the wanted 4. A count per missing byte, as in func_PadLeft, would have added three pads.
    QTest::newRow("two-byte pad overshoots by one")
        << QStringLiteral("a") << 4 << QChar(u'ㆍ') << QStringLiteral("aㆍㆍ");
    QTest::newRow("tabs trimmed too") << QStringLiteral("\tab\r\n") << 3 << QChar(QLatin1Char('-'))
                                      << QStringLiteral("ab-");
}

void TestStrUtil::padRight()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QChar, pad);
    QFETCH(QString, expected);
    const QString result = func_PadRight(text, length, pad);
    QCOMPARE(result, expected);
    QVERIFY(kv::cp949::byteLength(result) >= qMin(length, kv::cp949::byteLength(expected)));
}

void TestStrUtil::formatAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("millions") << QStringLiteral("1234567") << QStringLiteral("1,234,567");
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("0");
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-5000") << QStringLiteral("-5,000");
    QTest::newRow("three digits, no separator") << QStringLiteral("999") << QStringLiteral("999");
    QTest::newRow("exactly a thousand") << QStringLiteral("1000") << QStringLiteral("1,000");
    QTest::newRow("decimals rounded") << QStringLiteral("1234.5") << QStringLiteral("1,235");
    // Halves move away from zero, so -2.5 gives -3, and 1234.5 in the row above gives 1,235.
    QTest::newRow("negative half away from zero") << QStringLiteral("-2.5") << QStringLiteral("-3");
    // A value that rounds to zero must lose its sign, or "-0" would appear.
    QTest::newRow("tiny negative is zero") << QStringLiteral("-0.4") << QStringLiteral("0");
    // Text that already has separators is refused and shown as 0, so the function must not be fed
    // its own output. func_WholeAmount does read such text.
    QTest::newRow("grouped input is not a number") << QStringLiteral("1,000") << QStringLiteral("0");
    QTest::newRow("billions") << QStringLiteral("12345678901") << QStringLiteral("12,345,678,901");
    // 2^53 + 1 has no exact double; a conversion through double would end in 992 instead of 993.
    QTest::newRow("past 2^53, every digit")
        << QStringLiteral("9007199254740993") << QStringLiteral("9,007,199,254,740,993");
    QTest::newRow("past 2^53, negative with blanks")
        << QStringLiteral(" -123456789012345678 ") << QStringLiteral("-123,456,789,012,345,678");
    // Sign and leading zeros are dropped, and the half carries through every nine, so the result
    // is one digit longer than the run of nines.
    QTest::newRow("past 2^53, decimals rounded up through nines")
        << QStringLiteral("+0099999999999999999.5") << QStringLiteral("100,000,000,000,000,000");
    QTest::newRow("past 2^53, decimals rounded down")
        << QStringLiteral("12345678901234567.49") << QStringLiteral("12,345,678,901,234,567");
    QTest::newRow("exponent") << QStringLiteral("1.5e3") << QStringLiteral("1,500");
}

void TestStrUtil::formatAmount()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(func_FormatAmount(text), expected);
}

// Whole amounts as the server may write them; a text that is no finite amount within 64 bits gives none,
// never a wrapped one.
void TestStrUtil::wholeAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("whole") << " 12500 " << true << qint64(12500);
    QTest::newRow("grouped") << "12,500" << true << qint64(12500);
    QTest::newRow("decimals rounded half away from zero") << "-2.5" << true << qint64(-3);
    QTest::newRow("beyond 53 bits keeps its digits") << "9007199254740993" << true << qint64(9007199254740993LL);
    // The largest qint64 is 2^63 - 1 and the next row is 2^63. Both become the same double, so a
    // range check made on a double could not accept one and refuse the other.
    QTest::newRow("the largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("far beyond") << "1e30" << false << qint64(0);
    QTest::newRow("nan") << "nan" << false << qint64(0);
    QTest::newRow("inf") << "-inf" << false << qint64(0);
    QTest::newRow("no number") << "abc" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

void TestStrUtil::wholeAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(qint64, amount);
    const std::optional<qint64> v = func_WholeAmount(text);
    QCOMPARE(v.has_value(), read);
    // The optional may be dereferenced only when it holds a value; the zeros in the refused rows
    // just fill the column and are not compared.
    if (read)
        QCOMPARE(*v, amount);
}

void TestStrUtil::roundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole") << 2.0 << 2;
    QTest::newRow("a little above") << 2.01 << 3;
    // This is a ceiling, not rounding away from zero: -2.5 goes up to -2, while 2.01 goes up to 3.
    QTest::newRow("negative toward zero") << -2.5 << -2;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("small positive") << 0.0001 << 1;
}

void TestStrUtil::roundUp()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(func_RoundUp(value), expected);
}

void TestStrUtil::cutByByteLen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");
    // The budget is in UTF-8 bytes, where a syllable takes 3 and not the 2 of code page 949: three
    // syllables use 9 of the 10 bytes, and a fourth would need 12.
    QTest::newRow("hangul is three bytes") << QStringLiteral("가나다라마바사아자차") << 10 << QStringLiteral("가나다");
    QTest::newRow("fits unchanged") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
    // Cutting stops at the first character that does not fit. After "ab" the syllable would make 5
    // bytes, and the "c" behind it is not pulled forward although it would fit.
    QTest::newRow("mixed") << QStringLiteral("ab가c") << 4 << QStringLiteral("ab");
    QTest::newRow("exact after syllable") << QStringLiteral("ab가c") << 5 << QStringLiteral("ab가");
    QTest::newRow("zero budget") << QStringLiteral("a") << 0 << QString();
    // The emoji takes 4 bytes, which with the "a" makes 5. It is stored as two QChars, and both
    // must go together.
    QTest::newRow("emoji never split") << QStringLiteral("a😀") << 4 << QStringLiteral("a");
}

void TestStrUtil::cutByByteLen()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, expected);
    const QString cut = func_CutByByteLen(text, max);
    QCOMPARE(cut, expected);
    // U+FFFD is what decoding puts in place of a broken sequence, so finding it would mean the cut
    // fell inside a character.
    QVERIFY(!cut.contains(QChar(0xFFFD)));
}

void TestStrUtil::weekFlags_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("expected");
    const QString all = QStringLiteral(" 일 월 화 수 목 금 토");
    // Position 0 is Sunday and position 6 Saturday. Each day name carries its own blank in front,
    // so the result starts with one.
    QTest::newRow("weekdays") << QStringLiteral("0111110") << QStringLiteral(" 월 화 수 목 금");
    // No flag set means no restriction, so the full week is listed; an empty text is treated
    // alike.
    QTest::newRow("none set is the whole week") << QStringLiteral("0000000") << all;
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("short text uses what is there") << QStringLiteral("01") << QStringLiteral(" 월");
    QTest::newRow("weekend") << QStringLiteral("1000001") << QStringLiteral(" 일 토");
    // Only the first seven characters are read. The 1 in eighth place is ignored, which leaves no
    // flag set and so the whole week.
    QTest::newRow("extra characters ignored") << QStringLiteral("00000001") << all;
}

void TestStrUtil::weekFlags()
{
    QFETCH(QString, flags);
    QFETCH(QString, expected);
    QCOMPARE(func_WeekFlagsToText(flags), expected);
}

void TestStrUtil::checkPwChars_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ok");
    // Of the four classes, lower case, upper case, digits and punctuation, at least three must
    // occur. This text has two; the exclamation mark in the next row brings the third.
    QTest::newRow("lower and digits only") << QStringLiteral("abc123") << false;
    QTest::newRow("plus an exclamation mark") << QStringLiteral("abc123!") << true;
    QTest::newRow("plus sign is no class") << QStringLiteral("abc123+") << false;
    // Unicode files these characters as symbols, not punctuation, so they add no class and the
    // count stays at two.
    QTest::newRow("symbols are no class") << QStringLiteral("abc123=<>$^`|~") << false;
    QTest::newRow("upper lower digit") << QStringLiteral("Abc123") << true;
    QTest::newRow("upper lower punct") << QStringLiteral("Abc-def") << true;
    // Unicode lists the soft hyphen as a format character, so a plain punctuation test would miss
    // it; it has to be accepted separately.
    QTest::newRow("soft hyphen counts") << QStringLiteral("abc123\u00AD") << true;
    // Unicode calls these lower case, upper case and digit, which would make three classes. The
    // row fails because just the ASCII ranges count.
    QTest::newRow("full-width letters are no class") << QStringLiteral("ａｂＡＢ１") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestStrUtil::checkPwChars()
{
    QFETCH(QString, password);
    QFETCH(bool, ok);
    QCOMPARE(func_CheckPwChars(password), ok);
}

void TestStrUtil::base64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three bytes, no break") << QStringLiteral("abc") << QStringLiteral("YWJj");
    // A padded group is followed by a line break even on a short line, while the complete group in
    // the row above gets none.
    QTest::newRow("two bytes padded and broken") << QStringLiteral("ab") << QStringLiteral("YWI=\r\n");
    QTest::newRow("one byte") << QStringLiteral("a") << QStringLiteral("YQ==\r\n");
    QTest::newRow("empty") << QString() << QString();
    const QString line54 = QString(54, QLatin1Char('a'));
    const QString enc72 = QStringLiteral("YWFh").repeated(18);
    // 54 bytes make 18 groups of 4 characters, exactly 72, and the break comes at once even though
    // nothing follows.
    QTest::newRow("break after 72 characters") << line54 << enc72 + QStringLiteral("\r\n");
    QTest::newRow("break then a padded group")
        << line54 + QStringLiteral("a") << enc72 + QStringLiteral("\r\nYQ==\r\n");
    // Each character code is taken as one byte, so three characters give one group of four. As
    // UTF-8 they would be six bytes and give eight characters.
    QTest::newRow("latin-1 codes are bytes") << QStringLiteral("\u00FF\u00FF\u00FF") << QStringLiteral("////");
}

void TestStrUtil::base64()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(func_EncodeBase64Lines(text), expected);
    // Valid indexes run from 0 to 63; just outside either end the answer is a blank rather than a
    // failure.
    QCOMPARE(func_Base64Char(-1), QChar(QLatin1Char(' ')));
    QCOMPARE(func_Base64Char(64), QChar(QLatin1Char(' ')));
    QCOMPARE(func_Base64Char(63), QChar(QLatin1Char('/')));
}

void TestStrUtil::choices()
{
    QCOMPARE(func_IfThenStr(true, QStringLiteral("Y"), QStringLiteral("N")), QStringLiteral("Y"));
    QCOMPARE(func_IfThenStr(false, QStringLiteral("Y"), QStringLiteral("N")), QStringLiteral("N"));
    QCOMPARE(func_IfThenInt(false, 1, 2), 2);
    QCOMPARE(func_IfThenFloat(true, 1.5, 2.5), 1.5);
    QVERIFY(func_StrEquals(QStringLiteral("Y"), QStringLiteral("Y")));
    // Equality is exact: neither letter case nor a trailing blank is forgiven.
    QVERIFY(!func_StrEquals(QStringLiteral("y"), QStringLiteral("Y")));
    QVERIFY(!func_StrEquals(QStringLiteral("Y "), QStringLiteral("Y")));
    QCOMPARE(func_Nvl(QString(), QStringLiteral("0")), QStringLiteral("0"));
    // Only an empty text is replaced by the default; a single blank counts as a value and stays.
    QCOMPARE(func_Nvl(QStringLiteral(" "), QStringLiteral("0")), QStringLiteral(" "));
}

QTEST_GUILESS_MAIN(TestStrUtil)
#include "tst_strutil.moc"

/*
 * Checks text measured in code page 949 bytes instead of characters: encoding, decoding, cutting
 * to a byte limit, and the FixedText type that applies such a limit to whatever is stored in it.
 * The free functions are tested first, and the FixedText tests then expect the same cuts from
 * assignment and construction. One rule runs through the rows: ASCII takes one byte, a Hangul
 * syllable two, and a character that does not fit whole is dropped whole.
 */
#include "foundation/records/fixedtext.h"
#include "foundation/text/cp949.h"

#include <QtTest>

using namespace kv;

class TestCp949 : public QObject
{
    Q_OBJECT
private slots:
    void byteLength_data();
    void byteLength();
    void roundTrip();
    void decodeInvalidKeepsGoing();
    void cut_data();
    void cut();
    void fixedTextCutsOnAssignment();
    void fixedTextTakesOverWhatFits_data();
    void fixedTextTakesOverWhatFits();
};

void TestCp949::byteLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("abc123") << 6;
    QTest::newRow("hangul") << QStringLiteral("가나다") << 6;
    // One byte for A, two for the syllable and one for the digit make 4.
    QTest::newRow("mixed") << QStringLiteral("A가1") << 4;
    // The emoji is two UTF-16 units but becomes a single replacement byte, so the total is 2, not
    // 3.
    QTest::newRow("unmappable is one byte") << QStringLiteral("a😀") << 2;
}

void TestCp949::byteLength()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(cp949::byteLength(text), bytes);
}

void TestCp949::roundTrip()
{
    const QString s = QStringLiteral("켈보라 관리자 123 -/");
    const QByteArray b = cp949::encode(s);
    // Six syllables give 12 bytes, and the three blanks, three digits and two signs give 8 more.
    QCOMPARE(b.size(), 20);
    QCOMPARE(cp949::decode(b), s);
    // "가" is B0 A1 in code page 949.
    QCOMPARE(cp949::encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
}

void TestCp949::decodeInvalidKeepsGoing()
{
    // The array ends in a lead byte without its second half. It must turn into one replacement
    // character while the letter before it survives.
    const QString s = cp949::decode(QByteArray("a\xB0", 2));
    QCOMPARE(s.size(), 2);
    QCOMPARE(s.at(0), QLatin1Char('a'));
    QCOMPARE(s.at(1), QChar(0xFFFD));
}

void TestCp949::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << QStringLiteral("가나") << 4 << QStringLiteral("가나");
    QTest::newRow("cut between syllables") << QStringLiteral("가나다") << 4 << QStringLiteral("가나");
    // Two syllables use 4 of the 5 bytes; the third needs 2, so one byte stays unused.
    QTest::newRow("never half a syllable") << QStringLiteral("가나다") << 5 << QStringLiteral("가나");
    QTest::newRow("ascii then hangul") << QStringLiteral("a가") << 2 << QStringLiteral("a");
    QTest::newRow("zero") << QStringLiteral("abc") << 0 << QString();
    QTest::newRow("ascii") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
    QTest::newRow("ascii exactly full") << QStringLiteral("B000001") << 7 << QStringLiteral("B000001");
    QTest::newRow("ascii, hangul at the end") << QStringLiteral("abcd가") << 5 << QStringLiteral("abcd");
    QTest::newRow("mixed, exactly full") << QStringLiteral("ab가c나") << 7 << QStringLiteral("ab가c나");
    // The text takes 2 + 2 + 1 + 2 = 7 bytes. With room for 6 the last syllable goes, leaving 5.
    QTest::newRow("mixed, one byte over") << QStringLiteral("ab가c나") << 6 << QStringLiteral("ab가c");
    QTest::newRow("mixed, hangul cut at the end") << QStringLiteral("abc가나") << 6 << QStringLiteral("abc가");
    QTest::newRow("lacking character counts one byte")
        << (QStringLiteral("ab") + QChar(0x0E01) + QStringLiteral("c")) << 4
        << (QStringLiteral("ab") + QChar(0x0E01) + QStringLiteral("c"));
    // A character outside the first plane is a pair of UTF-16 units and one '?' byte.
    QTest::newRow("pairs longer in units than the bytes they take")
        << QStringLiteral("ab\U0001F600\U0001F600") << 4 << QStringLiteral("ab\U0001F600\U0001F600");
    // The two letters and one emoji fill the 3 bytes. The second pair must go as a whole, since
    // half a pair would be an invalid string.
    QTest::newRow("pairs, one over") << QStringLiteral("ab\U0001F600\U0001F600") << 3 << QStringLiteral("ab\U0001F600");
}

void TestCp949::cut()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, expected);
    QCOMPARE(cp949::cutToBytes(text, max), expected);
    // Whatever the row expects, the result may not exceed the limit, and fitsBytes must say yes
    // exactly when cutting changes nothing.
    QVERIFY(cp949::byteLength(cp949::cutToBytes(text, max)) <= max);
    QCOMPARE(cp949::fitsBytes(text, max), expected == text);
}

void TestCp949::fixedTextCutsOnAssignment()
{
    // The template argument counts bytes, not characters: three syllables need 6, so two are kept.
    FixedText<5> f;
    f = QStringLiteral("가나다");
    QCOMPARE(f.str(), QStringLiteral("가나"));
    // Taken over or copied, a text is cut alike.
    QString kept = QStringLiteral("a가나다");
    f = kept;
    QCOMPARE(f.str(), QStringLiteral("a가나"));
    // The temporary selects the path that takes the string over; it must cut like the copy from
    // the named variable above.
    f = QString(kept);
    QCOMPARE(f.str(), QStringLiteral("a가나"));
    f = QStringLiteral("ab가");
    QCOMPARE(f.str(), QStringLiteral("ab가"));
    FixedText<3> moved(QString(QStringLiteral("abcd")));
    QCOMPARE(moved.str(), QStringLiteral("abc"));
    FixedText<1> flag = "YES";
    QCOMPARE(flag.str(), QStringLiteral("Y"));
}

// A text handed over (taken, not copied) is kept whole exactly when its bytes fit: ASCII up to the capacity, two
// bytes a Hangul syllable, a wide character at the end cut whole; the same as a copied text is kept.
void TestCp949::fixedTextTakesOverWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept5"); // in FixedText<5>
    // One byte can hold an ASCII character but no syllable, so rows starting with a wide character
    // expect an empty text here.
    QTest::addColumn<QString>("kept1"); // in FixedText<1>
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("one letter") << QStringLiteral("Y") << QStringLiteral("Y") << QStringLiteral("Y");
    QTest::newRow("ASCII at the capacity") << QStringLiteral("abcde") << QStringLiteral("abcde") << QStringLiteral("a");
    QTest::newRow("ASCII over") << QStringLiteral("abcdef") << QStringLiteral("abcde") << QStringLiteral("a");
    QTest::newRow("a syllable after ASCII, over")
        << QStringLiteral("abcd가") << QStringLiteral("abcd") << QStringLiteral("a");
    QTest::newRow("a syllable after ASCII, at the capacity")
        << QStringLiteral("abc가") << QStringLiteral("abc가") << QStringLiteral("a");
    QTest::newRow("one syllable") << QStringLiteral("가") << QStringLiteral("가") << QString();
    QTest::newRow("syllables over") << QStringLiteral("가나다") << QStringLiteral("가나") << QString();
    // The middle dot is outside ASCII and takes two bytes. With four letters that makes 6, one too
    // many for five, so the d is lost.
    QTest::newRow("a character beyond ASCII that fits")
        << QStringLiteral("·abcd") << QStringLiteral("·abc") << QString();
}

void TestCp949::fixedTextTakesOverWhatFits()
{
    QFETCH(QString, text);
    QFETCH(QString, kept5);
    QFETCH(QString, kept1);
    FixedText<5> five;
    // Wrapping the text in a temporary exercises the taking-over path, while the bare variable
    // below is copied. Assignment and construction are both tried for each, as all four must
    // agree.
    five = QString(text);
    QCOMPARE(five.str(), kept5);
    QCOMPARE(FixedText<5>(QString(text)).str(), kept5);
    FixedText<5> copied;
    copied = text;
    QCOMPARE(copied.str(), kept5);
    QCOMPARE(FixedText<5>(text).str(), kept5);
    FixedText<1> one;
    one = QString(text);
    QCOMPARE(one.str(), kept1);
    QCOMPARE(FixedText<1>(QString(text)).str(), kept1);
    FixedText<1> oneCopied;
    oneCopied = text;
    QCOMPARE(oneCopied.str(), kept1);
    QCOMPARE(FixedText<1>(text).str(), kept1);
}

// No application object is needed, as the tests use plain string functions without events.
QTEST_APPLESS_MAIN(TestCp949)
#include "tst_cp949.moc"

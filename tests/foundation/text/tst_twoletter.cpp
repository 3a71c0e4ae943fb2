/*
 * Checks the text form in which a byte becomes two letters from A to P, the low half of the byte
 * first, and the way back. The encode and decode tests pin exact pairs, including letters outside
 * A to P, whose values wrap modulo 256. The round trips then show that nothing is lost for CP949
 * text or for any byte value. The last tests cover the mode argument and the helpers that convert
 * QString text through CP949.
 */
#include "foundation/text/cp949.h"
#include "foundation/text/twoletter.h"

#include <QtTest>

class TestTwoLetter : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void modeOneIsEmpty();
    void textHelpers();
};

void TestTwoLetter::encode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("letters");
    QTest::newRow("empty") << QByteArray() << QString();
    // 'A' is 0x41: the low half 1 gives B, the high half 4 gives E.
    QTest::newRow("A") << QByteArray("A") << QStringLiteral("BE");
    // Built by count, because a plain literal would end at its first zero byte and give empty
    // data.
    QTest::newRow("zero byte") << QByteArray(1, '\0') << QStringLiteral("AA");
    QTest::newRow("0xFF") << QByteArray(1, '\xFF') << QStringLiteral("PP");
    // 0x12 gives C (2) and B (1), 0x80 gives A (0) and I (8). Swapped halves would give BCIA.
    QTest::newRow("low nibble first") << QByteArray("\x12\x80", 2) << QStringLiteral("CBAI");
    QTest::newRow("hangul is four letters") << kv::cp949::encode(QStringLiteral("가")) // B0 A1
                                            << QStringLiteral("ALBK");
}

void TestTwoLetter::encode()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, letters);
    QCOMPARE(func_BytesToLetterPairs(data, 0), letters);
}

void TestTwoLetter::decode_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("BE") << QStringLiteral("BE") << QByteArray("A");
    // Decoding takes whole pairs only, so BE is read and the C left over adds no byte.
    QTest::newRow("odd last letter ignored") << QStringLiteral("BEC") << QByteArray("A");
    QTest::newRow("single letter") << QStringLiteral("B") << QByteArray();
    QTest::newRow("PP") << QStringLiteral("PP") << QByteArray(1, '\xFF');
    // Typed by hand: 'Z' - 'A' = 25, 'q' - 'A' = 48; 25 + 16 * 48 = 793, modulo 256 = 25.
    QTest::newRow("plain letters wrap") << QStringLiteral("Zq") << QByteArray(1, '\x19');
    // '0' - 'A' = -17: -17 + 16 * -17 = -289, modulo 256 = 223.
    QTest::newRow("digits below A wrap") << QStringLiteral("00") << QByteArray(1, '\xDF');
}

void TestTwoLetter::decode()
{
    QFETCH(QString, letters);
    QFETCH(QByteArray, bytes);
    QCOMPARE(func_LetterPairsToBytes(letters), bytes);
    // The overload for Latin-1 bytes has to agree with the QString one on every row, wrapped
    // letters included.
    QCOMPARE(kv::letterPairsToBytes(letters.toLatin1()), bytes);
}

void TestTwoLetter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("ascii id") << QByteArray("kelvora01");
    QTest::newRow("hangul password") << kv::cp949::encode(QStringLiteral("비밀번호!23"));
    QByteArray all;
    // The counter is an int, since a char could not reach 256 and end the loop.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    QTest::newRow("every byte value") << all;
    QTest::newRow("address line") << kv::cp949::encode(QStringLiteral("11│서울특별시│강남구│역삼동"));
}

void TestTwoLetter::roundTrip()
{
    QFETCH(QByteArray, data);
    const QString letters = func_BytesToLetterPairs(data, 0);
    QCOMPARE(letters.size(), data.size() * 2);
    for (const QChar c : letters)
        QVERIFY(c >= QLatin1Char('A') && c <= QLatin1Char('P'));
    // Compared as bytes, so a zero byte in the middle of the data counts too.
    QCOMPARE(func_LetterPairsToBytes(letters), data);
}

void TestTwoLetter::modeOneIsEmpty()
{
    QCOMPARE(func_BytesToLetterPairs(QByteArray("secret"), 1), QString());
    QCOMPARE(func_BytesToLetterPairs(QByteArray(), 1), QString());
    // Only 1 means "store nothing".
    QCOMPARE(func_BytesToLetterPairs(QByteArray("A"), 2), QStringLiteral("BE"));
}

void TestTwoLetter::textHelpers()
{
    const QString text = QStringLiteral("서울 강남구");
    const QString letters = kv::textToLetterPairs(text);
    // Five Hangul syllables of two bytes and one space make 11 bytes, so 22 letters.
    QCOMPARE(letters.size(), 2 * kv::cp949::byteLength(text));
    QCOMPARE(kv::letterPairsToText(letters), text);
    QCOMPARE(kv::textToLetterPairs(text, 1), QString());
}

QTEST_GUILESS_MAIN(TestTwoLetter)
#include "tst_twoletter.moc"

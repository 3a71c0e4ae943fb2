/*
 * Checks how Hangul syllables are reduced to their initial consonants, for a whole text with
 * DivHan2 and for the first character with func_FirstHanInitial. The last test ties the result to
 * code page 949, where the initials have to survive encoding.
 */
#include "foundation/text/cp949.h"
#include "foundation/text/hangul.h"

#include <QtTest>

class TestHangul : public QObject
{
    Q_OBJECT
private slots:
    void divHan2_data();
    void divHan2();
    void firstInitial_data();
    void firstInitial();
    void initialsAreCodePageText();
};

void TestHangul::divHan2_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inner blank kept") << QStringLiteral("서울 강남구") << QStringLiteral("ㅅㅇ ㄱㄴㄱ");
    QTest::newRow("first syllable") << QStringLiteral("가") << QStringLiteral("ㄱ");
    QTest::newRow("last syllable") << QStringLiteral("a\uD7A3") << QStringLiteral("aㅎ");
    // Each initial covers 21 vowels times 28 finals, 588 code points in a row. U+AC00 + 588 is
    // U+AE4C, so U+AE4B still gives the first initial and U+AE4C the second.
    QTest::newRow("last of an initial's block")
        << QStringLiteral("\uAC00\uAE4B\uAE4C") << QStringLiteral("ㄱㄱㄲ"); // 깋 is the last ㄱ, 까 the first ㄲ
    QTest::newRow("outer blanks trimmed, others kept") << QStringLiteral("  A1동 ") << QStringLiteral("A1ㄷ");
    // Single jamo lie outside the syllable block, so they are copied like digits and brackets.
    QTest::newRow("jamo and punctuation kept") << QStringLiteral("ㅋㅋ 빵집(2층)") << QStringLiteral("ㅋㅋ ㅃㅈ(2ㅊ)");
    QTest::newRow("double initials") << QStringLiteral("까치 쌀 짜장 떡 빵") << QStringLiteral("ㄲㅊ ㅆ ㅉㅈ ㄸ ㅃ");
    QTest::newRow("blank text") << QStringLiteral("   ") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestHangul::divHan2()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DivHan2(text), expected);
}

void TestHangul::firstInitial_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double consonant") << QStringLiteral("까치") << QStringLiteral("ㄲ");
    QTest::newRow("latin") << QStringLiteral("ABC") << QString();
    QTest::newRow("empty") << QString() << QString();
    // Unlike DivHan2, this function does not trim, and it does not search on for a later syllable:
    // only the very first character counts.
    QTest::newRow("leading blank is not a syllable") << QStringLiteral(" 가") << QString();
    QTest::newRow("jamo is not a syllable") << QStringLiteral("ㄱ나") << QString();
    QTest::newRow("last initial") << QStringLiteral("힣") << QStringLiteral("ㅎ");
}

void TestHangul::firstInitial()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(func_FirstHanInitial(text), expected);
}

void TestHangul::initialsAreCodePageText()
{
    // The initials end up in code page 949 files and columns: each must be a two-byte character there.
    const QString all = DivHan2(QStringLiteral("가까나다따라마바빠사싸아자짜차카타파하"));
    QCOMPARE(all, QStringLiteral("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"));
    // 19 initials must take 38 bytes. The conjoining jamo from U+1100 look alike but have no place
    // in code page 949, so the compatibility jamo are required.
    QCOMPARE(kv::cp949::byteLength(all), 2 * all.size());
    QCOMPARE(kv::cp949::decode(kv::cp949::encode(all)), all);
}

QTEST_GUILESS_MAIN(TestHangul)
#include "tst_hangul.moc"

/*
 * Checks how telephone numbers are grouped with dashes and masked, and how names are masked. Both
 * formatters group by the count of digits, not by the dashes typed, but they mask differently:
 * func_FormatTelNo hides the group before the last four digits, while func_FormatTelNoLong hides
 * the digits at fixed positions. The two tables therefore cannot share their masked column.
 */
#include "foundation/text/phone.h"

#include <QtTest>

class TestPhone : public QObject
{
    Q_OBJECT
private slots:
    void formatTelNo_data();
    void formatTelNo();
    void formatTelNoLong_data();
    void formatTelNoLong();
    void maskName_data();
    void maskName();
    void digitsAndDashes();
};

void TestPhone::formatTelNo_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("masked");
    // Ten digits are split by prefix: 02 is a two-digit area code and leaves 4-4, while the next
    // row's 031 takes three digits and leaves 3-4.
    QTest::newRow("seoul 2-4-4") << QStringLiteral("0212345678") << QStringLiteral("02-1234-5678")
                                 << QStringLiteral("02-****-5678");
    // With a leading group present, the stars match the digits they hide: three for 123 here, four
    // for 1234 above.
    QTest::newRow("area 3-3-4, three stars")
        << QStringLiteral("0311234567") << QStringLiteral("031-123-4567") << QStringLiteral("031-***-4567");
    QTest::newRow("mobile typed with dashes")
        << QStringLiteral("010-1234-5678") << QStringLiteral("010-1234-5678") << QStringLiteral("010-****-5678");
    QTest::newRow("mobile with blanks") << QStringLiteral("010 1234 5678") << QStringLiteral("010-1234-5678")
                                        << QStringLiteral("010-****-5678");
    // The 050 prefix switches masking off even when it is asked for; the twelve-digit 0504 row
    // below falls under the same rule, while 0704 is masked.
    QTest::newRow("050 is never masked") << QStringLiteral("05012345678") << QStringLiteral("050-1234-5678")
                                         << QStringLiteral("050-1234-5678");
    QTest::newRow("service number 4-4") << QStringLiteral("15881234") << QStringLiteral("1588-1234")
                                        << QStringLiteral("****-1234");
    QTest::newRow("seoul nine digits") << QStringLiteral("021234567") << QStringLiteral("02-123-4567")
                                       << QStringLiteral("02-***-4567");
    // With just two groups the first one becomes four stars whatever its length, so the one hidden
    // digit here and the three in the next row look the same.
    QTest::newRow("five digits") << QStringLiteral("12345") << QStringLiteral("1-2345") << QStringLiteral("****-2345");
    QTest::newRow("seven digits") << QStringLiteral("1234567") << QStringLiteral("123-4567")
                                  << QStringLiteral("****-4567");
    QTest::newRow("twelve digits") << QStringLiteral("050412345678") << QStringLiteral("0504-1234-5678")
                                   << QStringLiteral("0504-1234-5678");
    QTest::newRow("twelve digits masked")
        << QStringLiteral("070412345678") << QStringLiteral("0704-1234-5678") << QStringLiteral("0704-****-5678");
    // Four digits come back untouched, dash included, whereas the three digits of the next row
    // lose their dashes. The two lengths take different paths, so keep both rows.
    QTest::newRow("four digits exactly as given")
        << QStringLiteral("12-34") << QStringLiteral("12-34") << QStringLiteral("12-34");
    QTest::newRow("three digits without dashes")
        << QStringLiteral("1-1-9") << QStringLiteral("119") << QStringLiteral("119");
    QTest::newRow("thirteen digits as given")
        << QStringLiteral("0101234567890") << QStringLiteral("0101234567890") << QStringLiteral("0101234567890");
    // Brackets and blanks are dropped before the digits are counted, so the area code is found
    // just as in bare digits.
    QTest::newRow("area code in parentheses")
        << QStringLiteral("(02)1234-5678") << QStringLiteral("02-1234-5678") << QStringLiteral("02-****-5678");
    QTest::newRow("three-digit area code in parentheses")
        << QStringLiteral("(031) 123-4567") << QStringLiteral("031-123-4567") << QStringLiteral("031-***-4567");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestPhone::formatTelNo()
{
    QFETCH(QString, number);
    QFETCH(QString, plain);
    QFETCH(QString, masked);
    QCOMPARE(func_FormatTelNo(number, 0), plain);
    QCOMPARE(func_FormatTelNo(number, 1), masked);
    // Only 1 asks for masking.
    QCOMPARE(func_FormatTelNo(number, 2), plain);
}

void TestPhone::formatTelNoLong_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("masked");
    // The mask ignores the plain grouping: digits 1 to 3 stay, 4 to 7 become four stars, and the
    // rest follows from digit 8 without further dashes, here 890123456.
    QTest::newRow("sixteen") << QStringLiteral("1234567890123456") << QStringLiteral("1234-5678-9012-3456")
                             << QStringLiteral("123-****-890123456");
    QTest::newRow("eleven") << QStringLiteral("010-1234-5678") << QStringLiteral("010-1234-5678")
                            << QStringLiteral("010-****-5678");
    QTest::newRow("twelve") << QStringLiteral("123456789012") << QStringLiteral("1234-5678-9012")
                            << QStringLiteral("123-****-89012");
    // The plain form is cut from the right in fours, and what is left stands in front: 13 digits
    // give 2-3-4-4, 14 give 2-4-4-4 and 15 give 3-4-4-4.
    QTest::newRow("thirteen") << QStringLiteral("1234567890123") << QStringLiteral("12-345-6789-0123")
                              << QStringLiteral("123-****-890123");
    QTest::newRow("fourteen") << QStringLiteral("12345678901234") << QStringLiteral("12-3456-7890-1234")
                              << QStringLiteral("123-****-8901234");
    QTest::newRow("fifteen") << QStringLiteral("123456789012345") << QStringLiteral("123-4567-8901-2345")
                             << QStringLiteral("123-****-89012345");
    // The exception for 050 belongs to func_FormatTelNo; here the prefix has no effect.
    QTest::newRow("050 masked all the same")
        << QStringLiteral("05012345678") << QStringLiteral("050-1234-5678") << QStringLiteral("050-****-5678");
    // Ten digits keep their typed form when unmasked, but masking still works on the bare digits:
    // 0212345678 becomes 021, four stars and 678.
    QTest::newRow("ten digits as given") << QStringLiteral("02-1234-5678") << QStringLiteral("02-1234-5678")
                                         << QStringLiteral("021-****-678");
    // With two digits there is nothing from position 8 on, so the stars and both dashes appear
    // with an empty tail.
    QTest::newRow("short masked does not crash")
        << QStringLiteral("12") << QStringLiteral("12") << QStringLiteral("12-****-");
}

void TestPhone::formatTelNoLong()
{
    QFETCH(QString, number);
    QFETCH(QString, plain);
    QFETCH(QString, masked);
    QCOMPARE(func_FormatTelNoLong(number, 0), plain);
    QCOMPARE(func_FormatTelNoLong(number, 1), masked);
}

void TestPhone::maskName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("expected");
    // Only names of exactly three characters change, and they lose the last one; the rows with two
    // and four characters come back whole even with mask 1. The script does not matter, as the
    // Latin row shows.
    QTest::newRow("three syllables masked") << QStringLiteral("홍길동") << 1 << QStringLiteral("홍길*");
    QTest::newRow("three syllables, no mask") << QStringLiteral("홍길동") << 0 << QStringLiteral("홍길동");
    QTest::newRow("two syllables unchanged") << QStringLiteral("이산") << 1 << QStringLiteral("이산");
    QTest::newRow("four syllables unchanged") << QStringLiteral("남궁민수") << 1 << QStringLiteral("남궁민수");
    QTest::newRow("three latin letters") << QStringLiteral("Kim") << 1 << QStringLiteral("Ki*");
}

void TestPhone::maskName()
{
    QFETCH(QString, name);
    QFETCH(int, mask);
    QFETCH(QString, expected);
    QCOMPARE(func_MaskName(name, mask), expected);
}

void TestPhone::digitsAndDashes()
{
    QCOMPARE(func_DigitsOnly(QStringLiteral("010-1234 5678")), QStringLiteral("01012345678"));
    // Full-width digits are digits to Unicode but are dropped here, so the result holds plain
    // ASCII digits: 0, 2 and 4.
    QCOMPARE(func_DigitsOnly(QStringLiteral("(02)１２３+4")), QStringLiteral("024"));
    QCOMPARE(func_DigitsOnly(QString()), QString());
    // The trailing blank stays, because this function takes out dashes and nothing else.
    QCOMPARE(func_RemoveDash(QStringLiteral("010-1234-5678 ")), QStringLiteral("01012345678 "));
}

QTEST_GUILESS_MAIN(TestPhone)
#include "tst_phone.moc"

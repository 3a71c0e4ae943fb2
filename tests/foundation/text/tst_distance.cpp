/*
 * Checks func_DistanceMeters on coordinates passed as text, longitude before latitude, with
 * results in whole metres. The rows mix usable positions with texts that give none, for which the
 * expected distance is 0 rather than an error. Each row goes through both the QString and the
 * byte-view form, so the two have to agree.
 */
#include "foundation/text/distance.h"

#include <QtTest>

class TestDistance : public QObject
{
    Q_OBJECT
private slots:
    void distance_data();
    void distance();
    void symmetric();
};

void TestDistance::distance_data()
{
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("y1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<QString>("y2");
    QTest::addColumn<double>("metres");
    const QString lng = QStringLiteral("127");
    QTest::newRow("identical points") << QStringLiteral("127.0276") << QStringLiteral("37.4979")
                                      << QStringLiteral("127.0276") << QStringLiteral("37.4979") << 0.0;
    // The antipodes row gives half a great circle as 20014124 m; divided by 180 degrees that is
    // 111189.6, which rounds to the 111190 expected here.
    QTest::newRow("one degree of latitude") << lng << QStringLiteral("37") << lng << QStringLiteral("38") << 111190.0;
    QTest::newRow("empty coordinate") << lng << QString() << lng << QStringLiteral("38") << 0.0;
    QTest::newRow("zero coordinate") << QStringLiteral("0") << QStringLiteral("37") << lng << QStringLiteral("38")
                                     << 0.0;
    QTest::newRow("not a number") << lng << QStringLiteral("37") << QStringLiteral("abc") << QStringLiteral("38")
                                  << 0.0;
    QTest::newRow("comma decimal is not a number")
        << lng << QStringLiteral("37,5") << lng << QStringLiteral("38") << 0.0;
    // A single coordinate equal to 0 is enough to give 0, whatever the other three hold. Written
    // as "0.0", it shows that the number is tested and not the text.
    QTest::newRow("equator") << QStringLiteral("10") << QStringLiteral("0.0") << QStringLiteral("11")
                             << QStringLiteral("1") << 0.0;
    QTest::newRow("infinite text") << lng << QStringLiteral("inf") << lng << QStringLiteral("38") << 0.0;
    QTest::newRow("blanks around") << QStringLiteral(" 127 ") << QStringLiteral("37") << lng << QStringLiteral("38")
                                   << 111190.0;
    QTest::newRow("hangul is not a number") << lng << QStringLiteral("삼칠") << lng << QStringLiteral("38") << 0.0;
    // Seoul City Hall to Busan City Hall, about 325 km; checked by hand with the same constants.
    QTest::newRow("seoul to busan") << QStringLiteral("126.9780") << QStringLiteral("37.5665")
                                    << QStringLiteral("129.0756") << QStringLiteral("35.1796") << 325096.0;
    // At opposite points rounding can carry a cosine just past -1, where an arc cosine is NaN; the
    // row demands the finite half circle.
    QTest::newRow("antipodes clamp") << QStringLiteral("10") << QStringLiteral("45") << QStringLiteral("-170")
                                     << QStringLiteral("-45") << 20014124.0;
}

void TestDistance::distance()
{
    QFETCH(QString, x1);
    QFETCH(QString, y1);
    QFETCH(QString, x2);
    QFETCH(QString, y2);
    QFETCH(double, metres);
    const double d = func_DistanceMeters(x1, y1, x2, y2);
    QVERIFY(!std::isnan(d));
    QCOMPARE(d, metres);
    // Records keep their coordinates as UTF-8: the same distance from the bytes.
    const QByteArray b[] = {x1.toUtf8(), y1.toUtf8(), x2.toUtf8(), y2.toUtf8()};
    // The views do not own their bytes, so the arrays in b must stay alive until the call returns.
    QCOMPARE(
        func_DistanceMeters(QByteArrayView(b[0]), QByteArrayView(b[1]), QByteArrayView(b[2]), QByteArrayView(b[3])),
        metres);
}

void TestDistance::symmetric()
{
    const QString a[] = {QStringLiteral("127.0276"), QStringLiteral("37.4979")};
    const QString b[] = {QStringLiteral("127.1"), QStringLiteral("37.5")};
    const double ab = func_DistanceMeters(a[0], a[1], b[0], b[1]);
    QCOMPARE(ab, func_DistanceMeters(b[0], b[1], a[0], a[1]));
    QCOMPARE(ab, std::round(ab));
    // By hand: 0.0724 degrees of longitude at latitude 37.5 is about 0.0724 * 111190 * 0.793, or
    // 6390 m.
    QVERIFY(ab > 6000 && ab < 7000);
}

QTEST_GUILESS_MAIN(TestDistance)
#include "tst_distance.moc"

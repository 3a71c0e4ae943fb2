// The numbers of a live order's row: texts that are no numbers, and numbers read as the general conversion
// reads them, inline and in the record; inline texts read back.
#include "orderrows_testkit.h"

using namespace orderrowstest;

class TestOrderNumbers : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    void cleanup() { kv::resetGlobals(); }

    void numbersThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("wantDistance");
        QTest::addColumn<int>("wantAmount");
        QTest::newRow("decimal") << "1.5"
                                 << "3000" << 1.5 << 3000;
        QTest::newRow("letters") << "abc"
                                 << "1,000" << 0.0 << 0;
        QTest::newRow("empty") << ""
                               << "" << 0.0 << 0;
        QTest::newRow("signs") << "-2.5"
                               << "+700" << -2.5 << 700;
        QTest::newRow("blanks around") << " 3 "
                                       << " 12 " << 3.0 << 12;
        QTest::newRow("trailing letters") << "1km"
                                          << "12원" << 0.0 << 0;
        QTest::newRow("beyond int") << "1e3"
                                    << "99999999999" << 1000.0 << 0;
        QTest::newRow("hangul first") << "약 3"
                                      << "원 12" << 0.0 << 0;
        QTest::newRow("full-width digits") << "１.５"
                                           << "１２" << 0.0 << 0;
        QTest::newRow("ideographic space") << "\u30003"
                                           << "\u300012" << 0.0 << 0;
    }
    void numbersThatAreNotNumbers()
    {
        QFETCH(QString, distance);
        QFETCH(QString, amount);
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{DISTANCE, distance}, {DVRY_AMT, amount}}));
        QFETCH(double, wantDistance);
        QCOMPARE(o->DVRY_DISTANCE, wantDistance + 0.0);
        QFETCH(int, wantAmount);
        QCOMPARE(o->DVRY_AMT, wantAmount + 0);
        // Numbers are read from the packed bytes: the same as reading the texts.
        bool ok = false;
        const int fromText = amount.toInt(&ok);
        QCOMPARE(o->DVRY_AMT, ok ? fromText : 0);
    }

    // What the quick test rules out never reads as a number the general way (trimmed, then read), and
    // it rules out the texts that plainly start with something else.
    void surelyNoNumberAgreesWithTheGeneralReading_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("sure");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("digits") << QByteArray("15") << false;
        QTest::newRow("signs") << QByteArray("+5") << false;
        QTest::newRow("minus") << QByteArray("-5") << false;
        QTest::newRow("ascii blank") << QByteArray(" 5") << false;
        QTest::newRow("tab") << QByteArray("\t5") << false;
        QTest::newRow("letter") << QByteArray("a5") << true;
        QTest::newRow("hangul") << QStringLiteral("메모 5").toUtf8() << true;
        QTest::newRow("no-break space") << QStringLiteral("\u00a015").toUtf8() << false;
        QTest::newRow("ideographic space") << QStringLiteral("\u300015").toUtf8() << false;
        QTest::newRow("next line") << QStringLiteral("\u008515").toUtf8() << false;
        QTest::newRow("full-width digit") << QStringLiteral("１5").toUtf8() << true;
        QTest::newRow("outside the plane") << QStringLiteral("\U0001F600").toUtf8() << true;
        QTest::newRow("cut sequence") << QByteArray("\xe3\x80") << false;
        QTest::newRow("stray continuation") << QByteArray("\x80"
                                                          "5")
                                            << false;
        QTest::newRow("overlong blank") << QByteArray("\xc0\xa0"
                                                      "5")
                                        << false;
    }
    void surelyNoNumberAgreesWithTheGeneralReading()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, sure);
        QCOMPARE(surelyNoNumber(utf8), sure);
        bool ok = false;
        QString::fromUtf8(utf8).trimmed().toInt(&ok);
        if (sure)
            QVERIFY(!ok);
    }

    // The numbers of a row are read from its bytes with quick paths for the usual texts: every text must
    // read as the general conversion reads it (0 for no number), and plain digits are told exactly.
    void numbersReadAsTheGeneralConversion_data()
    {
        QTest::addColumn<QByteArrayList>("texts");
        QTest::newRow("plain") << QByteArrayList{"0",         "-0",         "7",         "12",      "305",
                                                 "1234",      "12345",      "123456",    "1234567", "12345678",
                                                 "123456789", "-987654321", "000000001", "-5"};
        QTest::newRow("bounds") << QByteArrayList{"999999999",   "1000000000",  "2147483647",  "2147483648",
                                                  "-2147483648", "-2147483649", "99999999999", "0000000000"};
        QTest::newRow("signs and blanks")
            << QByteArrayList{"+5", " 5", "5 ", "\t7\n", "-", "--5", "5-", "- 5", "+-5", "+"};
        QTest::newRow("decimals") << QByteArrayList{"1.5",
                                                    "-2.5",
                                                    "0.1",
                                                    "-0.0",
                                                    "0.0",
                                                    "3.14159265358979",
                                                    "0.30000000000000004",
                                                    "12345678.1234567",
                                                    "123456789.123456",
                                                    "9.99999999999999",
                                                    "00.50",
                                                    "1.",
                                                    ".5",
                                                    "1..5",
                                                    "1.5.",
                                                    "-.5",
                                                    "1e3",
                                                    "2.5E-3",
                                                    "1,000"};
        QTest::newRow("not numbers") << QByteArrayList{"",
                                                       "abc",
                                                       "12원",
                                                       "1km",
                                                       "inf",
                                                       "nan",
                                                       "0x10",
                                                       ":",
                                                       "/",
                                                       "9:",
                                                       "1/2",
                                                       "\x80"
                                                       "5",
                                                       "5\xff"};
        QTest::newRow("other scripts") << QByteArrayList{
            QStringLiteral("１２").toUtf8(), QStringLiteral("메모 1").toUtf8(), QStringLiteral("\u300012").toUtf8(),
            QStringLiteral("\u00a07").toUtf8()};
        // Each place of every length holds the bytes just before and after the digits.
        QByteArrayList edges;
        for (int n = 1; n <= 10; ++n) {
            for (int at = 0; at < n; ++at) {
                for (const char c : {'/', ':', '\0', '\x80'}) {
                    QByteArray t = QByteArray("9876543210").left(n);
                    t[at] = c;
                    edges << t << "-" + t;
                }
            }
        }
        QTest::newRow("a byte beside the digits") << edges;
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("random %u", seed) << randomNumberTexts(seed, 5000);
    }
    void numbersReadAsTheGeneralConversion()
    {
        QFETCH(QByteArrayList, texts);
        QByteArray holder;
        for (const QByteArray &text : std::as_const(texts)) {
            bool ok = false;
            int wantInt = text.toInt(&ok);
            if (!ok)
                wantInt = 0;
            double wantDouble = text.toDouble(&ok);
            if (!ok)
                wantDouble = 0.0;
            static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]{1,9}")));
            const bool isPlain = plain.match(QString::fromLatin1(text)).hasMatch();
            for (const QByteArrayView v : {QByteArrayView(text), amongDigits(holder, text)}) {
                QCOMPARE(rowInt(v), wantInt);
                const double d = rowDouble(v);
                QVERIFY2(std::memcmp(&d, &wantDouble, sizeof d) == 0,
                         qPrintable(QStringLiteral("%1: %2, not %3")
                                        .arg(QString::fromLatin1(text.toHex()))
                                        .arg(d, 0, 'g', 17)
                                        .arg(wantDouble, 0, 'g', 17)));
                int got = -7;
                QCOMPARE(plainInt(v, got), isPlain);
                QCOMPARE(got, isPlain ? wantInt : -7);
            }
        }
    }

    // The numbers of a record read from its row come out as the general conversion has them, whether the
    // text is the row's first bytes (right after the row's header) or follows the bytes of the value before,
    // in a row of values back to back, one split at separators (the separators kept between its values)
    // and a row short of values.
    void recordNumbersReadAsTheGeneralConversion_data() { numbersReadAsTheGeneralConversion_data(); }
    void recordNumbersReadAsTheGeneralConversion()
    {
        QFETCH(QByteArrayList, texts);
        const QByteArray sep = QStringLiteral("\u2502").toUtf8();
        for (const QByteArray &text : std::as_const(texts)) {
            QByteArrayList values(kA1RowValues);
            values[int(A1::ORD_STATUS_CD)] = "1001";
            values[int(A1::ORD_TODAY_NO)] = text;                             // the order number before it is empty
            values[int(A1::ORG_ORD_NO)] = "\x01\x02\x03\x04\x05\x06\x07\x09"; // bytes a digit's value could have
            values[int(A1::PENALTY_AMT)] = text;
            const auto packed = [&](qsizetype count, bool split) {
                const quint32 gap = split ? quint32(sep.size()) : 0;
                qsizetype size = 0;
                for (qsizetype k = 0; k < count; ++k)
                    size += values.at(k).size() + (k ? gap : 0);
                kv::PackedRow row = kv::PackedRow::sized(count, size, gap);
                char *d = row.bytes();
                for (qsizetype k = 0; k < count; ++k) {
                    if (k && split) {
                        std::memcpy(d, sep.constData(), size_t(sep.size()));
                        d += sep.size();
                    }
                    std::memcpy(d, values.at(k).constData(), size_t(values.at(k).size()));
                    d += values.at(k).size();
                    row.ends()[k] = quint32(d - row.bytes());
                }
                return row;
            };
            const int want = rowInt(text);
            for (const kv::PackedRow &row :
                 {packed(kA1RowValues, false), packed(kA1RowValues, true), packed(int(A1::PENALTY_AMT) + 1, false)}) {
                TA1ORDER o;
                proc_ParseA1Row(o, row);
                QCOMPARE(o.ORD_TODAY_NO, want);
                QCOMPARE(o.PENALTY_AMT, want);
                QCOMPARE(o.DVRY_AMT, 0); // an empty text
            }
        }
    }

    // A row's kept stamp reads back as its text, whether it is kept in place (short ASCII) or decoded:
    // every length around the room kept in place, with a byte that is not ASCII at any place.
    void inlineTextReadsBack_data()
    {
        QTest::addColumn<QByteArray>("text");
        for (int n = 0; n <= 24; ++n) {
            const QByteArray digits = QByteArray("2026010209300012345678901").left(n);
            QTest::addRow("%d ASCII", n) << digits;
            for (int at = 0; at + 1 < n; at += 5) {
                QByteArray t = digits;
                t.replace(at, 2, "\xc3\xa9"); // "é" in two bytes
                QTest::addRow("%d, not ASCII at %d", n, at) << t;
            }
        }
    }
    void inlineTextReadsBack()
    {
        QFETCH(QByteArray, text);
        InlineText t;
        t.assign(QByteArrayView("\xea\xb0\x80 before")); // a decoded text first: assign replaces it
        t.assign(text);
        QCOMPARE(t.text(), QString::fromUtf8(text));
        QCOMPARE(t.text().isNull(), text.isEmpty());
    }
};

QTEST_MAIN(TestOrderNumbers)
#include "tst_ordernumbers.moc"

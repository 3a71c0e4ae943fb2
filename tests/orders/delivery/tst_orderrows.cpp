#include "../orderfixtures.h"
#include "foundation/text/datetime.h"
#include "foundation/text/hangul.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/orderlists.h"
#include "orders/delivery/ordermodel.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <cstring>
#include <optional>

using namespace kv::orders;
using namespace kv::test;

namespace {

PA1Order record(const QStringList &values)
{
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, values);
    refreshDerived(*o);
    return o;
}

// Texts from a fixed seed that read as numbers, nearly do, or plainly do not: digits with signs, blanks,
// points, exponents and the bytes on either side of the digits, long runs of digits, decimals, bytes of
// other scripts and broken UTF-8.
QByteArrayList randomNumberTexts(quint32 seed, int count)
{
    QRandomGenerator g(seed);
    const QByteArray alphabets[] = {"0123456789", "0123456789-+ .", "0123456789-+ .eE\t\n:/x",
                                    "\x80\xff\xc3\xa9\xea\xb0\x80"};
    QByteArrayList out;
    for (int k = 0; k < count; ++k) {
        QByteArray t;
        if (g.bounded(2) == 0) {
            const QByteArray &a = alphabets[g.bounded(4)];
            for (int n = g.bounded(14); n > 0; --n)
                t += a.at(g.bounded(int(a.size())));
        } else {
            if (g.bounded(3) == 0)
                t += '-';
            for (int n = 1 + g.bounded(16); n > 0; --n)
                t += char('0' + g.bounded(10));
            if (g.bounded(2) == 0) {
                t += '.';
                for (int n = g.bounded(16); n > 0; --n)
                    t += char('0' + g.bounded(10));
            }
            if (g.bounded(6) == 0)
                t[g.bounded(int(t.size()))] = "x. -+/:\x80"[g.bounded(8)];
        }
        out << t;
    }
    return out;
}

// Date-times from a fixed seed around the server's layout: any numbers in its places (days and hours out
// of range), other bytes between the date and the time, cut anywhere, a byte changed, letters after it.
QByteArrayList randomStampTexts(quint32 seed, int count)
{
    QRandomGenerator g(seed);
    QByteArrayList out;
    for (int k = 0; k < count; ++k) {
        QByteArray t = QStringLiteral("%1-%2-%3%4%5:%6:%7.%8")
                           .arg(g.bounded(10000), 4, 10, QLatin1Char('0'))
                           .arg(g.bounded(14), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(33), 2, 10, QLatin1Char('0'))
                           .arg(QLatin1Char(" TX"[g.bounded(3)]))
                           .arg(g.bounded(26), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(62), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(62), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(1000), 3, 10, QLatin1Char('0'))
                           .toLatin1();
        if (g.bounded(2) == 0)
            t.truncate(g.bounded(int(t.size()) + 1));
        if (g.bounded(3) == 0 && !t.isEmpty())
            t[g.bounded(int(t.size()))] = "0123456789-:. T/\x80\xff"[g.bounded(18)];
        if (g.bounded(4) == 0)
            t += "xyz";
        out << t;
    }
    return out;
}

// The bytes of a text set among digits, as a value lies among its neighbours in a row: a reader that
// looked outside its text would read them.
QByteArrayView amongDigits(QByteArray &holder, const QByteArray &text)
{
    holder = QByteArray("98765432109876") + text + QByteArray("12345678901234");
    return QByteArrayView(holder).sliced(14, text.size());
}

} // namespace

class TestOrderRows : public QObject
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

    void rowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("values");
        const QStringList v = a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"));
        QTest::newRow("trailing separator") << a1RowText(v) << 124;
        QTest::newRow("without trailing separator") << a1RowText(v).chopped(1) << 123;
    }
    void rowText()
    {
        QFETCH(QString, text);
        QFETCH(int, values);
        const BatchBuild b =
            kv::orders::buildA1Batch(QStringLiteral("P"), false, QStringLiteral("S"),
                                     {QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"%1\"]}").arg(text)});
        QVERIFY(b.batch);
        QCOMPARE(b.batch->rows.size(), 1);
        QCOMPARE(b.batch->rows.at(0).count(), values);
        QCOMPARE(b.batch->rows.at(0).text(0), QStringLiteral("1"));
    }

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

    // A record keeps its row's texts packed: each reads back as the row carried it, and a write (also of
    // the texts kept decoded) reaches every way of reading it, but neither the row nor another record
    // read from the same row.
    void recordTextsReadBackAndFollowWrites()
    {
        QStringList v = a1Values(QStringLiteral("N1"), QStringLiteral("3001"), QStringLiteral("S9"));
        for (int i = 0; i < v.size(); ++i) {
            if (v.at(i).isEmpty())
                v[i] = QStringLiteral("값 %1 \"따옴\"").arg(i);
        }
        const kv::PackedRow row = kv::PackedRow::fromTexts(v);
        TA1ORDER a, b;
        proc_ParseA1Row(a, row);
        proc_ParseA1Row(b, row);
        for (int i = 0; i < TA1ORDER::kRowTexts; ++i)
            QCOMPARE(a.text(static_cast<A1>(i)), v.at(i));
        QCOMPARE(a.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("3001"));
        QCOMPARE(a.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(a.POS_TYPE_CD(), v.at(int(A1::POS_TYPE_CD)));

        a.set(A1::ORD_NO, QStringLiteral("N2"));
        a.set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        a.set(A1::ORD_MEMO, QStringLiteral("새 메모"));
        QCOMPARE(a.ORD_NO(), QStringLiteral("N2"));
        QCOMPARE(a.text(A1::ORD_NO), QStringLiteral("N2"));
        QCOMPARE(a.utf8(A1::ORD_NO).toByteArray(), QByteArray("N2"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("4001"));
        QVERIFY(a.is(A1::ORD_STATUS_CD, QLatin1StringView("4001")));
        QCOMPARE(a.ORD_MEMO(), QStringLiteral("새 메모"));
        QCOMPARE(a.CTH_WK_CODE(), v.at(int(A1::CTH_WK_CODE))); // its neighbours stay
        QCOMPARE(b.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(b.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(row.texts(), v);

        // The record's own texts are no row values.
        a.set(A1::ORD_TYPE, QStringLiteral("1"));
        QCOMPARE(a.ORD_TYPE(), QStringLiteral("1"));
        QCOMPARE(a.text(A1::ORD_TYPE), QStringLiteral("1"));
        QVERIFY(a.utf8(A1::ORD_TYPE).isEmpty());
        QVERIFY(!a.isEmpty(A1::ORD_TYPE));

        proc_SnapA1Order(a.OLD_ORDER, a);
        QCOMPARE(a.OLD_ORDER.ORD_NO(), QStringLiteral("N2"));
        QCOMPARE(a.OLD_ORDER.ORD_STATUS_CD(), QStringLiteral("4001"));
        QCOMPARE(a.OLD_ORDER.CTH_WK_CODE(), v.at(int(A1::CTH_WK_CODE)));
        QCOMPARE(a.OLD_ORDER.ORD_ST_CODE(), QStringLiteral("S1"));

        // Reading the row again replaces every text, the decoded ones included; the previous state stays.
        proc_ParseA1Row(a, row);
        QCOMPARE(a.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("3001"));
        QCOMPARE(a.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(a.OLD_ORDER.ORD_STATUS_CD(), QStringLiteral("4001"));
    }

    // A record takes every changed row of its order, written over the row it holds when the new one fits:
    // whatever the sizes, each row reads back exactly (emptied texts included), the row as received never
    // changes when the record is written, and a copy of the record taken in between keeps its own row.
    void recordTakesEveryRowOfItsOrder_data()
    {
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QStringList>("status");
        QTest::newRow("same sizes") << QStringList{"메모 1", "메모 2", "메모 3"} << QStringList{"3001", "3003", "3001"};
        QTest::newRow("shrinking a little")
            << QStringList{"메모 하나 둘", "메모 하나", "메모"} << QStringList{"3001", "3003", "4001"};
        QTest::newRow("growing") << QStringList{"", "메모", "메모가 아주 길게 이어지는 주문의 요청 사항입니다"}
                                 << QStringList{"1001", "3001", "3003"};
        QTest::newRow("shrinking a lot")
            << QStringList{"메모가 아주 길게 이어지는 주문의 요청 사항입니다 그리고 더 길게", "", "m"}
            << QStringList{"3001", "2001", "3001"};
        QTest::newRow("texts emptied by status") << QStringList{"a", "b", "c"} << QStringList{"3001", "1001", "3003"};
    }
    void recordTakesEveryRowOfItsOrder()
    {
        QFETCH(QStringList, memo);
        QFETCH(QStringList, status);
        TA1ORDER o;
        std::optional<TA1ORDER> copy;
        QStringList copied;
        for (int i = 0; i < memo.size(); ++i) {
            QStringList v = a1Values(QStringLiteral("N1"), status.at(i), QStringLiteral("10%1").arg(i),
                                     {{int(A1::ORD_MEMO), memo.at(i)},
                                      {int(A1::CTH_ST_CODE), QStringLiteral("S%1").arg(i)},
                                      {int(A1::CTH_WK_NAME), QStringLiteral("배송원 %1").arg(i)}});
            const kv::PackedRow row = kv::PackedRow::fromTexts(v);
            proc_ParseA1Row(o, row);
            // Only a dispatched, started or completed order keeps its taking store.
            const int st = status.at(i).toInt();
            if (st < 3001 || st > 4001)
                v[int(A1::CTH_ST_CODE)].clear();
            for (int k = 0; k < TA1ORDER::kRowTexts; ++k)
                QCOMPARE(o.text(A1(k)), v.at(k));
            QCOMPARE(o.ORD_STATUS_CD(), status.at(i));
            if (copy) {
                for (int k = 0; k < TA1ORDER::kRowTexts; ++k)
                    QCOMPARE(copy->text(A1(k)), copied.at(k));
            }
            // Writing the record leaves the row as received.
            const QStringList received = row.texts();
            TA1ORDER written = o;
            written.set(A1::ORD_MEMO, QStringLiteral("바뀐 메모"));
            QCOMPARE(row.texts(), received);
            QCOMPARE(o.ORD_MEMO(), memo.at(i));
            if (i == 1) {
                copy = o;
                copied = v;
            }
        }
    }

    // The previous state is taken again for every row of an order, into the buffer it already holds: each
    // taking reads exactly the record's texts of that moment, whether they grew, shrank, emptied or hold
    // more than ASCII; a copy of the record taken in between keeps the state it had; a text written
    // afterwards changes that text alone.
    void previousStateIsTakenAgainForEveryRow_data()
    {
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("rider");
        QTest::addColumn<QStringList>("store");
        QTest::newRow("same sizes") << QStringList{"3001", "3003", "3001"} << QStringList{"W1", "W2", "W3"}
                                    << QStringList{"S1", "S2", "S3"};
        QTest::newRow("growing and shrinking")
            << QStringList{"1001", "3001", "4001"} << QStringList{"W1", "W123456789012345678901234567890", "W"}
            << QStringList{"S", "S12345678901234567890123456789012345678901234567890", "S9"};
        QTest::newRow("emptied and back")
            << QStringList{"2001", "", "2002"} << QStringList{"W1", "", "W2"} << QStringList{"", "", "S3"};
        QTest::newRow("not ASCII") << QStringList{"3001", "3003", "3003"}
                                   << QStringList{"배송원 1", "W2", "배송원 두번째"}
                                   << QStringList{"가게", "S", "가게 둘"};
    }
    void previousStateIsTakenAgainForEveryRow()
    {
        QFETCH(QStringList, status);
        QFETCH(QStringList, rider);
        QFETCH(QStringList, store);
        TA1ORDER o;
        std::optional<TA1ORDER> copy;
        for (int i = 0; i < status.size(); ++i) {
            QStringList v = a1Values(QStringLiteral("N%1").arg(i), status.at(i), QStringLiteral("10%1").arg(i));
            v[int(A1::CTH_WK_CODE)] = rider.at(i);
            v[int(A1::ORD_ST_CODE)] = store.at(i);
            proc_ParseA1Row(o, kv::PackedRow::fromTexts(v));
            proc_SnapA1Order(o.OLD_ORDER, o);
            QCOMPARE(o.OLD_ORDER.ORD_NO(), QStringLiteral("N%1").arg(i));
            QCOMPARE(o.OLD_ORDER.ORD_STATUS_CD(), o.ORD_STATUS_CD());
            QCOMPARE(o.OLD_ORDER.MOD_DATE_STAMP(), QStringLiteral("10%1").arg(i));
            QCOMPARE(o.OLD_ORDER.CTH_WK_CODE(), rider.at(i));
            QCOMPARE(o.OLD_ORDER.ORD_ST_CODE(), store.at(i));
            QCOMPARE(o.OLD_ORDER.EA_LAT_Y(), o.EA_LAT_Y());
            QCOMPARE(o.OLD_ORDER.POS_TYPE_CD(), o.POS_TYPE_CD());
            QCOMPARE(o.OLD_ORDER.isEmpty(A1Old::CTH_WK_CODE), rider.at(i).isEmpty());
            if (copy) {
                // The copy still holds the state of the row before.
                QCOMPARE(copy->OLD_ORDER.ORD_NO(), QStringLiteral("N%1").arg(i - 1));
                QCOMPARE(copy->OLD_ORDER.CTH_WK_CODE(), rider.at(i - 1));
                QCOMPARE(copy->OLD_ORDER.ORD_ST_CODE(), store.at(i - 1));
            }
            copy = o;
        }
        o.OLD_ORDER.set(A1Old::CTH_WK_CODE, QStringLiteral("새 배송원"));
        QCOMPARE(o.OLD_ORDER.CTH_WK_CODE(), QStringLiteral("새 배송원"));
        QCOMPARE(o.OLD_ORDER.ORD_STATUS_CD(), o.ORD_STATUS_CD());
        QCOMPARE(o.OLD_ORDER.ORD_ST_CODE(), store.constLast());
        QCOMPARE(copy->OLD_ORDER.CTH_WK_CODE(), rider.constLast());
    }

    // The previous state copies each text by its length (short ones without a call): every length from
    // empty to past the short ones reads back exactly, next to neighbours of every other length.
    void previousStateCopiesTextsOfEveryLength_data()
    {
        QTest::addColumn<int>("length");
        for (int n = 0; n <= 40; ++n)
            QTest::addRow("%d bytes", n) << n;
    }
    void previousStateCopiesTextsOfEveryLength()
    {
        QFETCH(int, length);
        const auto textOf = [](int n, int seed) {
            QByteArray t;
            for (int i = 0; i < n; ++i)
                t += char('A' + (seed * 7 + i * 3) % 26);
            return t;
        };
        TA1OLDORDER old;
        for (int shift = 0; shift < TA1OLDORDER::kCount; ++shift) {
            QByteArray texts[TA1OLDORDER::kCount];
            QByteArrayView views[TA1OLDORDER::kCount];
            for (int k = 0; k < TA1OLDORDER::kCount; ++k) {
                texts[k] = textOf(k == shift ? length : (length + k * 5) % 41, k + shift);
                views[k] = texts[k];
            }
            old.assignUtf8(views);
            for (int k = 0; k < TA1OLDORDER::kCount; ++k)
                QCOMPARE(old.utf8(static_cast<A1Old>(k)).toByteArray(), texts[k]);
        }
    }

    // The derived texts are made when read: after any change they read as the record's fields now give
    // them, for the record and for a copy taken before they were read, and a copy keeps its own.
    void derivedTextsFollowEveryChange()
    {
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{ADDR4, QStringLiteral("서울 강남구 역삼동")}}));
        const QString first = o->DERIVED().addr();
        QVERIFY(first.contains(QStringLiteral("역삼동")));
        QCOMPARE(o->DERIVED().addrInitials(), DivHan2(first));

        o->set(A1::EA_ADDR_4, QStringLiteral("부산 해운대구 우동"));
        refreshDerived(*o);
        const TA1ORDER copy = *o; // taken while the texts are out of date
        const QString second = o->DERIVED().addr();
        QVERIFY(second.contains(QStringLiteral("우동")));
        QCOMPARE(o->DERIVED().addrInitials(), DivHan2(second));
        QCOMPARE(copy.DERIVED().addr(), second);

        TA1ORDER other = *o;
        other.set(A1::EA_ADDR_4, QStringLiteral("대구 중구 동인동"));
        refreshDerived(other);
        QVERIFY(other.DERIVED().addr().contains(QStringLiteral("동인동")));
        QCOMPARE(o->DERIVED().addr(), second);
    }

    // The shown times come from the values parsed into the record where the text has the server's layout;
    // whatever the text, they must read as the general routine shows it.
    void shownTimesMatchTheGeneralRoutine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        const QChar colon(u':');
        QTest::newRow("seconds") << "2026-01-02 09:05:00" << colon;
        QTest::newRow("minutes") << "2026-01-02 09:05" << colon;
        QTest::newRow("T") << "2026-01-02T09:05:07" << colon;
        QTest::newRow("milliseconds") << "2026-01-02 09:05:07.123" << colon;
        QTest::newRow("before 1970") << "1969-12-31 23:59:00" << colon;
        QTest::newRow("midnight") << "2026-03-01 00:00:00" << colon;
        QTest::newRow("trailing letters") << "2026-01-02 09:05:00xyz" << colon;
        QTest::newRow("odd date separator") << "2026/01/02 09:05" << colon;
        QTest::newRow("odd middle") << "2026-01-02X09:05:00" << colon;
        QTest::newRow("no seconds colon") << "2026-01-02 09:05.00" << colon;
        QTest::newRow("not a date") << "잘못된 시각" << colon;
        QTest::newRow("empty") << "" << colon;
        QTest::newRow("dot separator") << "2026-01-02 09:05:00" << QChar(u'.');
        QTest::newRow("dot separator, dotted text") << "2026-01-02 09.05.00" << QChar(u'.');
    }
    void shownTimesMatchTheGeneralRoutine()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        go_FmtSet.timeSeparator = separator;
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("4001"), QStringLiteral("1"),
                                           {{ORD_DATE, text}, {END_DATE, text}}));
        QCOMPARE(o->DERIVED().ordDate(), DateTimeToStr(text, 1));
        QCOMPARE(o->DERIVED().endDate(), DateTimeToStr(text, 0));
    }

    // The server's own layout is read without the general routine: every text must give what the calendar
    // gives (leap days, the first and last years, before 1970), and any text outside the layout or naming no
    // real moment what the general routine gives.
    void stampsMatchTheCalendar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("layout"); // a real moment in the server's layout
        QTest::newRow("seconds") << "2026-01-02 09:05:07" << true;
        QTest::newRow("milliseconds") << "2026-01-02 09:05:07.123" << true;
        QTest::newRow("minutes only") << "2026-01-02 09:05" << true;
        QTest::newRow("leap day") << "2024-02-29 23:59:59.999" << true;
        QTest::newRow("leap century") << "2000-02-29 12:00:00" << true;
        QTest::newRow("first year") << "0001-01-01 00:00:00" << true;
        QTest::newRow("last year") << "9999-12-31 23:59:59" << true;
        QTest::newRow("before 1970") << "1969-12-31 23:59:59" << true;
        QTest::newRow("march of a leap year") << "2028-03-01 00:00:00" << true;
        QTest::newRow("no leap day") << "2023-02-29 10:00:00" << false;
        QTest::newRow("no leap century") << "1900-02-29 10:00:00" << false;
        QTest::newRow("year zero") << "0000-01-01 00:00:00" << false;
        QTest::newRow("month 13") << "2026-13-01 00:00:00" << false;
        QTest::newRow("day 31 of April") << "2026-04-31 00:00:00" << false;
        QTest::newRow("hour 24") << "2026-01-02 24:00:00" << false;
        QTest::newRow("minute 60") << "2026-01-02 09:60:00" << false;
        QTest::newRow("letters") << "2026-0a-02 09:05:00" << false;
        QTest::newRow("a number") << "12345" << false;
        QTest::newRow("empty") << "" << false;
    }
    void stampsMatchTheCalendar()
    {
        QFETCH(QString, text);
        QFETCH(bool, layout);
        qint64 want = TA1ORDER::kNoTime;
        if (layout) {
            const QString format = text.size() == 16   ? QStringLiteral("yyyy-MM-dd hh:mm")
                                   : text.size() == 19 ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                       : QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
            QDateTime t = QDateTime::fromString(text, format);
            QVERIFY(t.isValid());
            want = QDateTime(t.date(), t.time(), Qt::UTC).toMSecsSinceEpoch();
        } else if (!text.isEmpty()) {
            if (const auto t = kv::parseDateTime(text))
                want = t->toMSecsSinceEpoch();
        }
        QCOMPARE(parseStamp(text), want);
        QCOMPARE(parseStamp(QByteArrayView(text.toUtf8())), want);
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{ORD_DATE, text}, {END_DATE, text}}));
        QCOMPARE(o->tOrdDate, want);
        QCOMPARE(o->tEndDate, want);
    }

    // The server's layout is read from the bytes a word at a time: every text must give what reading its
    // characters one by one gives, also set among other bytes.
    void stampBytesReadAsTheirCharacters_data()
    {
        QTest::addColumn<QByteArrayList>("texts");
        QTest::newRow("layout") << QByteArrayList{
            "2026-01-02 09:05:07", "2026-01-02T09:05",    "2026-01-02 09:05:07.123", "2024-02-29 23:59:59.999",
            "0001-01-01 00:00:00", "9999-12-31 23:59:59", "1969-12-31 23:59:59"};
        QTest::newRow("separators") << QByteArrayList{"2026/01-02 09:05",
                                                      "2026-01/02 09:05",
                                                      "2026-01-02 09-05",
                                                      "2026-01-02\x80"
                                                      "09:05",
                                                      "2026-01-02X09:05:00",
                                                      "2026-01-02 09:05.00",
                                                      "2026-01-02 09:05:0",
                                                      "2026-01-02 09:05:07,123",
                                                      "2026-01-02 09:05X07.123",
                                                      "2026-01-02 09:05:07.12"};
        QTest::newRow("digits") << QByteArrayList{"2026-01-02 09:05:0x", "2026-01-02 09:05:07.1x3", "202a-01-02 09:05",
                                                  "2026-01-02 09:0:",    "20:6-01-02 09:05",        "2026-01-02 0/:05"};
        QTest::newRow("out of range") << QByteArrayList{
            "2023-02-29 10:00:00", "0000-01-01 00:00:00", "2026-13-01 00:00", "2026-00-10 00:00",   "2026-04-31 00:00",
            "2026-01-00 00:00",    "2026-01-02 24:00",    "2026-01-02 09:60", "2026-01-02 09:05:60"};
        QTest::newRow("short and digits") << QByteArrayList{
            "", "1", "12345678", "123456789", "1234567890123456", "2026-01-02", "2026-01-02 09:0", "1:", "\x80"};
        QTest::newRow("trailing") << QByteArrayList{"2026-01-02 09:05:00xyz", "2026-01-02 09:05:07.123456",
                                                    "2026-01-02 09:05 ", "2026-01-02 09:05:07.\xff"};
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("random %u", seed) << randomStampTexts(seed, 5000);
    }
    void stampBytesReadAsTheirCharacters()
    {
        QFETCH(QByteArrayList, texts);
        QByteArray holder;
        for (const QByteArray &text : std::as_const(texts)) {
            const qint64 want = parseStamp(QString::fromUtf8(text));
            QVERIFY2(parseStamp(QByteArrayView(text)) == want, text.toHex().constData());
            QVERIFY2(parseStamp(amongDigits(holder, text)) == want, text.toHex().constData());
        }
    }

    void takingStoreKeptOnlyWhileDispatched_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("2001") << "2001" << false;
        QTest::newRow("3003") << "3003" << true;
        QTest::newRow("4001") << "4001" << true;
        QTest::newRow("4002") << "4002" << false;
        QTest::newRow("not a number") << "x" << false;
        QTest::newRow("leading zero") << "03001" << true;
        QTest::newRow("signed") << "+3001" << true;
        QTest::newRow("beyond 4001") << "4003" << false;
    }
    // Every way of reading an emptied text gives empty, its neighbours and the row as read stay, a write
    // afterwards reads back, and reading a row again brings the text back when the status keeps it.
    void takingStoreKeptOnlyWhileDispatched()
    {
        QFETCH(QString, status);
        QFETCH(bool, kept);
        const QStringList values = a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                            {{CTH_ST, QStringLiteral("T1")}, {CTH_DVRY_TYPE, QStringLiteral("D1")}});
        const kv::PackedRow row = kv::PackedRow::fromTexts(values);
        TA1ORDER o;
        proc_ParseA1Row(o, row);
        QCOMPARE(o.CTH_ST_CODE().isEmpty(), !kept);
        QCOMPARE(o.CTH_DVRY_TYPE_CD().isEmpty(), !kept);
        QCOMPARE(o.text(A1::CTH_ST_CODE), kept ? QStringLiteral("T1") : QString());
        QCOMPARE(o.utf8(A1::CTH_DVRY_TYPE_CD).toByteArray(), kept ? QByteArray("D1") : QByteArray());
        QCOMPARE(o.isEmpty(A1::CTH_ST_CODE), !kept);
        QCOMPARE(o.is(A1::CTH_ST_CODE, QLatin1StringView("T1")), kept);
        QCOMPARE(o.is(A1::CTH_ST_CODE, QLatin1StringView("")), !kept);
        for (const A1 next : {A1::CTH_WK_ARR_TIME, A1::CTH_BR_CODE, A1::DVRY_LOCK_TIME, A1::READY_CHANGE_DATE})
            QCOMPARE(o.text(next), values.at(int(next)));
        QCOMPARE(row.texts(), values);

        o.set(A1::CTH_ST_CODE, QStringLiteral("가게T2"));
        QCOMPARE(o.CTH_ST_CODE(), QStringLiteral("가게T2"));
        QVERIFY(!o.isEmpty(A1::CTH_ST_CODE));
        QCOMPARE(o.CTH_DVRY_TYPE_CD().isEmpty(), !kept);
        QCOMPARE(o.text(A1::CTH_WK_ARR_TIME), values.at(int(A1::CTH_WK_ARR_TIME)));

        // The same record read again from a dispatched row keeps both.
        QStringList dispatched = values;
        dispatched[int(A1::ORD_STATUS_CD)] = QStringLiteral("3001");
        proc_ParseA1Row(o, kv::PackedRow::fromTexts(dispatched));
        QCOMPARE(o.CTH_ST_CODE(), QStringLiteral("T1"));
        QCOMPARE(o.CTH_DVRY_TYPE_CD(), QStringLiteral("D1"));
        proc_ParseA1Row(o, row);
        QCOMPARE(o.CTH_ST_CODE().isEmpty(), !kept);
    }

    void orderListIndexFollowsRemovals()
    {
        TA1Orders list;
        for (int i = 0; i < 10; ++i) {
            auto o = std::make_shared<TA1ORDER>();
            o->set(A1::ORD_NO, QString::number(i));
            list.add(o);
        }
        list.removeAt(2);
        list.removeAt(5); // was "6"
        QCOMPARE(list.indexOf(QStringLiteral("3")), 2);
        QCOMPARE(list.indexOf(QStringLiteral("9")), 7);
        QCOMPARE(list.indexOf(QStringLiteral("2")), -1);
        QCOMPARE(list.indexOf(QStringLiteral("6")), -1);
        // A record held by two lists survives its removal from one.
        TA1Orders other;
        other.add(list.at(0));
        std::weak_ptr<TA1ORDER> weak = list.at(0);
        list.clear();
        QVERIFY(!weak.expired());
        other.clear();
        QVERIFY(weak.expired());
    }

    void payType_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("goodsPay");
        QTest::addColumn<QString>("want");
        QTest::newRow("destination cash to rider") << "1"
                                                   << "2"
                                                   << "현금(P)";
        QTest::newRow("start cash to rider") << "3"
                                             << "2"
                                             << "출발지-현금(P)";
        QTest::newRow("prepaid") << "2"
                                 << "2"
                                 << "선결제";
    }
    void payType()
    {
        QFETCH(QString, charge);
        QFETCH(QString, goodsPay);
        const PA1Order o =
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{CHARGE, charge}, {PAY_TYPE, QStringLiteral("1001")}, {GOODS_PAY, goodsPay}}));
        QFETCH(QString, want);
        QCOMPARE(o->GetPayType(), want);
    }

    void liveCells_data()
    {
        QTest::addColumn<QMap<int, QString>>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("want");
        using M = QMap<int, QString>;
        QTest::newRow("takeout fee 0") << M{{TAKEOUT, "Y"}, {DVRY_AMT, "3000"}} << int(ColId::DVRY_AMT) << QVariant(0);
        QTest::newRow("mng fee 2001") << M{{STATUS, "2001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(0);
        QTest::newRow("mng fee 3001") << M{{STATUS, "3001"}, {MNG_FEE, "500"}} << int(ColId::MNG_FEE) << QVariant(500);
        QTest::newRow("distance") << M{{DISTANCE, "1234.9"}} << int(ColId::DISTANCE) << QVariant(1.234);
        QTest::newRow("negative distance") << M{{DISTANCE, "-5"}} << int(ColId::DISTANCE) << QVariant(0.0);
        QTest::newRow("path 1039/2") << M{{PATH, "1039"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5000"));
        QTest::newRow("path 1039/1") << M{{PATH, "1039"}, {SERVICE_TYPE, "1"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("1039"));
        QTest::newRow("path 1069/2") << M{{PATH, "1069"}, {SERVICE_TYPE, "2"}} << int(ColId::ORD_PATH_CD)
                                     << QVariant(QStringLiteral("5001"));
        // The start address (values 93 to 99): a delivery order has none and shows none.
        QTest::newRow("no start address") << M{} << int(ColId::SA_ADDR) << QVariant(QString());
        QTest::newRow("start address") << M{{93, "역삼동"}, {94, "x"},   {95, "테헤란로"}, {96, "역삼1동"},
                                            {97, "737"},    {98, "152"}, {99, " 2층"}}
                                       << int(ColId::SA_ADDR)
                                       << QVariant(QStringLiteral("역삼동 737[테헤란로 152(역삼1동)] 2층"));
        QTest::newRow("start detail only")
            << M{{99, "2층"}} << int(ColId::SA_ADDR) << QVariant(QStringLiteral(" [ ()]2층"));
    }
    void liveCells()
    {
        using RowMap = QMap<int, QString>;
        QFETCH(RowMap, row);
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        const int r = model.appendOrder(
            record(a1Values(QStringLiteral("1"), row.value(STATUS, QStringLiteral("1001")), QStringLiteral("1"), row)));
        QFETCH(int, column);
        QFETCH(QVariant, want);
        QCOMPARE(model.cellValue(r, ColId(column)), want);
    }

    void customerPhoneMaskedByUserKind_data()
    {
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("orderBranch");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("masked");
        QTest::newRow("branch, own order") << "5003"
                                           << "B1"
                                           << "S1" << false;
        QTest::newRow("branch, foreign order") << "5003"
                                               << "B2"
                                               << "S1" << true;
        QTest::newRow("branch, foreign order of a known store") << "5003"
                                                                << "B2"
                                                                << "KNOWN" << false;
        QTest::newRow("agent") << "1003"
                               << "B2"
                               << "S1" << false;
    }
    void customerPhoneMaskedByUserKind()
    {
        QFETCH(QString, typeCode);
        USER_INFO.USER_TYPE_CD = typeCode;
        gsl_StNo = QStringList{QStringLiteral("KNOWN")};
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QFETCH(QString, orderBranch);
        QFETCH(QString, store);
        model.appendOrder(
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                            {{BR_CODE, orderBranch}, {ST_CODE, store}, {CU_TEL2, QStringLiteral("01099998888")}})));
        const QString tel = model.cellValue(0, ColId::CU_TEL).toString();
        QFETCH(bool, masked);
        QCOMPARE(tel.contains(QLatin1Char('*')), masked);
        QVERIFY(!model.cellValue(0, ColId::CU_TEL2).toString().contains(QLatin1Char('*')));
    }

    void completedRowPrivacy_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("minutesAfter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mask"); // 0 kept, 1 short address, 2 asterisks
        QTest::newRow("finished 2h59") << "4001" << 179 << "" << 0;
        QTest::newRow("finished 3h") << "4001" << 180 << "" << 1;
        QTest::newRow("cancelled 2h59") << "4002" << 179 << "" << 0;
        QTest::newRow("cancelled 3h") << "4002" << 180 << "" << 2;
        QTest::newRow("finished 3h, export path") << "4001" << 180 << "P2" << 0;
    }
    void completedRowPrivacy()
    {
        QFETCH(QString, status);
        gsl_O3Flag2 = QStringList{QStringLiteral("P2")};
        const QDateTime base(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        QFETCH(int, minutesAfter);
        kv::platform::ScopedFakeClock clock(base.addSecs(60LL * minutesAfter));
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Completed, &counters);
        model.setClock(&nowStamp);
        QFETCH(QString, path);
        const PA1Order o = record(a1Values(QStringLiteral("1"), status, QStringLiteral("1"),
                                           {{END_DATE, QStringLiteral("2026-01-02 09:00:00")}, {PATH, path}}));
        o->set(A1::ORD_MEMO, QStringLiteral("memo"));
        model.appendOrder(o);
        QFETCH(int, mask);
        QCOMPARE(model.cellValue(0, ColId::CU_TEL).toString() == QLatin1String("***-****-****"), mask != 0);
        QCOMPARE(model.cellValue(0, ColId::ORD_MEMO).toString().isEmpty(), mask != 0);
        const QString addr = model.cellValue(0, ColId::ADDR4).toString();
        if (mask == 2)
            QCOMPARE(addr, QString(30, QLatin1Char('*')));
        else if (mask == 1)
            QCOMPARE(addr, o->DERIVED().bmAddr());
        else
            QCOMPARE(addr, o->GetAddr());
    }

    // The stamp a row was written with reads back as the record's text, short or long, ASCII or not, and
    // a row written again forgets the longer text it held before.
    void writtenStampReadsBack_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("usual") << "20260102090000000";
        QTest::newRow("empty") << "";
        QTest::newRow("longest kept in place") << QString(22, QLatin1Char('9'));
        QTest::newRow("one longer") << QString(23, QLatin1Char('9'));
        QTest::newRow("not ascii") << "2026년01월";
    }
    void writtenStampReadsBack()
    {
        QFETCH(QString, stamp);
        BoardCounters counters;
        DeliveryOrderModel m(DeliveryOrderModel::Grid::Live, &counters);
        const PA1Order first =
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("긴 %1").arg(stamp)));
        m.resetOrders({first});
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), stamp));
        QCOMPARE(o->MOD_DATE_STAMP(), stamp);
        m.setOrder(0, o);
        QCOMPARE(m.writtenStamp(0), stamp);
        QCOMPARE(m.writtenStamp(0).isEmpty(), stamp.isEmpty());
        QVERIFY(m.writtenStamp(1).isEmpty());
        m.resetOrders({o});
        QCOMPARE(m.writtenStamp(0), stamp);
    }

    void modelPassesTheTesterAndEmitsRowChanges()
    {
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 5; ++i)
            model.appendOrder(record(a1Values(QString::number(i), QStringLiteral("1001"), QStringLiteral("1"))));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setData(model.index(2, model.columnOf(ColId::CHK)), Qt::Checked, Qt::CheckStateRole);
        model.setOrder(2, record(a1Values(QStringLiteral("2"), QStringLiteral("3001"), QStringLiteral("2"))));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(1).at(1).toModelIndex().row(), 2);
        // Rewriting a row clears its check mark.
        QCOMPARE(model.data(model.index(2, model.columnOf(ColId::CHK)), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        model.removeOrders({4, 0});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.rowOf(QStringLiteral("3")), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(counters.count(QStringLiteral("1001")), 2);
        QCOMPARE(counters.count(QStringLiteral("3001")), 1);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live).size(), 134);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).size(), 131);
        QCOMPARE(DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Completed).at(0).name,
                 QStringLiteral("CTV_MAIN_COMP_CHK"));
    }

    // Rows appended as one block read exactly as rows appended one by one: same rows, stamps, cells,
    // lookups and counters, with one insertion for the whole block. A number added again commits the
    // block first, so that its second row finds the first.
    void appendBlockWritesRowsAsAppendOrder_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("rows"); // number:status:branch, "-" for a null order
        QTest::addColumn<int>("inserts");      // insertions the block makes
        QTest::addColumn<int>("ahead");        // rows decided ahead: 0 none, 1 as added, 2 at another clock,
                                               // 3 each for the next row's record
        QTest::newRow("nothing") << 0 << QStringList{} << 0 << 0;
        QTest::newRow("one") << 0 << QStringList{"1:2001:B1"} << 1 << 0;
        const QStringList several{"1:2001:B1", "2:2002:B2", "3:1001:B1", "4:2001:B1", "5:2002:B9"};
        QTest::newRow("several, statuses and branches") << 0 << several << 1 << 0;
        QTest::newRow("after rows on the grid") << 3 << QStringList{"7:2001:B1", "8:2002:B1"} << 1 << 0;
        QTest::newRow("a null order") << 1 << QStringList{"7:2001:B1", "-", "8:2001:B1"} << 1 << 0;
        QTest::newRow("a number met again")
            << 2 << QStringList{"7:2001:B1", "8:2001:B1", "7:2002:B1", "9:2001:B1"} << 2 << 0;
        QTest::newRow("decided ahead") << 1 << several << 1 << 1;
        QTest::newRow("decided ahead, a null order") << 1 << QStringList{"7:2001:B1", "-", "8:2001:B1"} << 1 << 1;
        QTest::newRow("decided ahead at another clock") << 1 << several << 1 << 2;
        QTest::newRow("decided ahead for other records") << 1 << several << 1 << 3;
    }
    void appendBlockWritesRowsAsAppendOrder()
    {
        QFETCH(int, existing);
        QFETCH(QStringList, rows);
        QFETCH(int, inserts);
        QFETCH(int, ahead);
        storeIndex(QStringLiteral("S1")); // the rows' store, counted by the rows of checked branches
        const auto now = [] { return QDateTime(QDate(2026, 1, 2), QTime(9, 30)).toMSecsSinceEpoch(); };
        BoardCounters oneByOne, inBlock;
        DeliveryOrderModel a(DeliveryOrderModel::Grid::Live, &oneByOne);
        DeliveryOrderModel b(DeliveryOrderModel::Grid::Live, &inBlock);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&b);
        QAbstractItemModelTester tester(&b, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<PA1Order> onGrid;
        for (int i = 0; i < existing; ++i)
            onGrid << record(a1Values(QString::number(100 + i), QStringLiteral("3001"), QStringLiteral("1")));
        for (DeliveryOrderModel *m : {&a, &b}) {
            m->setClock(now);
            for (const PA1Order &o : std::as_const(onGrid))
                m->appendOrder(o);
        }
        const auto parse = [](const QString &entry) -> PA1Order {
            if (entry == QLatin1String("-"))
                return nullptr;
            const QStringList p = entry.split(QLatin1Char(':'));
            return record(
                a1Values(p.at(0), p.at(1), QStringLiteral("2026010209%1").arg(p.at(0)), {{BR_CODE, p.at(2)}}));
        };
        QList<PA1Order> added;
        for (const QString &entry : std::as_const(rows))
            added << parse(entry);
        const int storeBefore = ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3;

        // One by one, as a later row would look its number up.
        for (const PA1Order &o : std::as_const(added)) {
            const int r = o ? a.rowOf(o->ORD_NO()) : -1;
            if (r >= 0)
                a.setOrder(r, o);
            else
                a.appendOrder(o);
        }
        const int storeOneByOne = ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3 - storeBefore;

        // Rows decided ahead (an hour and a half later for the other clock) are taken only while they hold.
        QList<DeliveryOrderModel::DecidedRow> decided;
        if (ahead == 2)
            b.setClock([&now] { return now() + 90 * 60 * 1000; });
        for (int i = 0; ahead && i < added.size(); ++i)
            decided << b.decideAhead(added.at(ahead == 3 ? (i + 1) % added.size() : i));
        b.setClock(now);

        QSignalSpy inserted(&b, &QAbstractItemModel::rowsInserted);
        QSignalSpy proxyInserted(&proxy, &QAbstractItemModel::rowsInserted);
        {
            DeliveryOrderModel::Append block(&b);
            for (int i = 0; i < added.size(); ++i) {
                const PA1Order &o = added.at(i);
                if (o && block.holds(o->ORD_NO()))
                    block.commit();
                const int r = o ? b.rowOf(o->ORD_NO()) : -1;
                if (r >= 0)
                    b.setOrder(r, o);
                else
                    block.add(o, ahead ? &decided.at(i) : nullptr);
                QVERIFY(!o || b.rowOf(o->ORD_NO()) < existing || r >= 0); // not seen before the commit
            }
            if (!rows.isEmpty())
                QCOMPARE(b.rowCount() + block.pending(), a.rowCount());
        }
        QCOMPARE(inserted.count(), inserts);
        QCOMPARE(proxyInserted.count(), inserts);
        if (inserts == 1) {
            QCOMPARE(inserted.at(0).at(1).toInt(), existing);
            QCOMPARE(inserted.at(0).at(2).toInt(), a.rowCount() - 1);
        }
        QCOMPARE(b.rowCount(), a.rowCount());
        QCOMPARE(proxy.rowCount(), a.rowCount());
        QCOMPARE(ST_LIST.at(0).IST1 + ST_LIST.at(0).IST2 + ST_LIST.at(0).IST3 - storeBefore, 2 * storeOneByOne);
        for (int r = 0; r < a.rowCount(); ++r) {
            QCOMPARE(b.orderAt(r), a.orderAt(r));
            QCOMPARE(b.writtenStamp(r), a.writtenStamp(r));
            if (a.orderAt(r))
                QCOMPARE(b.rowOf(a.orderAt(r)->ORD_NO()), a.rowOf(a.orderAt(r)->ORD_NO()));
            for (ColId id : {ColId::STATUS_CD, ColId::ADD_TIME, ColId::ADD_TIME_ALL, ColId::READY_TIME})
                QCOMPARE(b.cellValue(r, id), a.cellValue(r, id));
        }
        for (const char *s : {"1001", "2001", "2002", "3001"})
            QCOMPARE(inBlock.count(QLatin1String(s)), oneByOne.count(QLatin1String(s)));
    }

    // A reload counts each row's status once, by its text, however the texts were made (shared or each
    // its own copy), and takes back exactly what the rows before it counted.
    void reloadCountsStatusesByText_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("one status") << QStringList{"1001", "1001", "1001"} << QStringList{"3001"};
        QTest::newRow("mixed, with copies and an odd code")
            << QStringList{"1001", "2001", "copy:1001", "30010", "copy:30010", "-", "2001"}
            << QStringList{"copy:2001", "1001", "-"};
        QTest::newRow("to nothing") << QStringList{"4001", "copy:4001"} << QStringList{};
    }
    void reloadCountsStatusesByText()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        storeIndex(QStringLiteral("S1"));
        BoardCounters counters;
        DeliveryOrderModel m(DeliveryOrderModel::Grid::Live, &counters);
        const auto orders = [](const QStringList &entries) {
            QList<PA1Order> out;
            for (const QString &entry : entries) {
                if (entry == QLatin1String("-")) {
                    out << nullptr;
                    continue;
                }
                PA1Order o = record(a1Values(QString::number(out.size()), QStringLiteral("0000"), QStringLiteral("1")));
                // The shared text of a code, or a copy of its own.
                const QString status =
                    entry.startsWith(QLatin1String("copy:")) ? entry.mid(5) : kv::sharedShortText(entry.toLatin1());
                o->set(A1::ORD_STATUS_CD, status);
                out << o;
            }
            return out;
        };
        const auto check = [&](const QStringList &entries) {
            QHash<QString, int> want;
            for (const QString &entry : entries) {
                if (entry != QLatin1String("-"))
                    ++want[entry.startsWith(QLatin1String("copy:")) ? entry.mid(5) : entry];
            }
            for (const char *s : {"1001", "2001", "3001", "4001", "30010"})
                QCOMPARE(counters.count(s), want.value(s));
            int stored = 0;
            for (const TST_LIST &st : std::as_const(ST_LIST))
                stored += st.IST1 + st.IST2 + st.IST3 + st.IST4 + st.IST5;
            int storeWant = 0;
            for (auto it = want.cbegin(); it != want.cend(); ++it)
                storeWant += it.key() == QLatin1String("30010") ? 0 : it.value();
            QCOMPARE(stored, storeWant);
        };
        m.resetOrders(orders(first));
        check(first);
        m.resetOrders(orders(second));
        check(second);
    }

    void riderTransitions_data()
    {
        // Rider lists as a transition table: the previous and new rider, the status, and where the
        // order ends up.
        QTest::addColumn<QString>("oldRider");
        QTest::addColumn<QString>("newRider");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("carriedBy");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("assigned") << ""
                                  << "W1"
                                  << "3001" << QStringList{"W1"} << QStringList{"W1"};
        QTest::newRow("same rider, started") << "W1"
                                             << "W1"
                                             << "3003" << QStringList{"W1"} << QStringList{};
        QTest::newRow("moved") << "W1"
                               << "W2"
                               << "3001" << QStringList{"W2"} << QStringList{"W1", "W2"};
        QTest::newRow("rider removed") << "W1"
                                       << ""
                                       << "2001" << QStringList{} << QStringList{"W1"};
        QTest::newRow("from unknown rider") << "WX"
                                            << "W2"
                                            << "3001" << QStringList{"W2"} << QStringList{"W2"};
        QTest::newRow("to unknown rider") << "W1"
                                          << "WX"
                                          << "3001" << QStringList{} << QStringList{"W1"};
        QTest::newRow("same rider, completed") << "W1"
                                               << "W1"
                                               << "4001" << QStringList{} << QStringList{"W1"};
        QTest::newRow("same rider, cancelled") << "W1"
                                               << "W1"
                                               << "4002" << QStringList{} << QStringList{"W1"};
    }
    void riderTransitions()
    {
        QFETCH(QString, oldRider);
        for (const QString &code : {QStringLiteral("W1"), QStringLiteral("W2")}) {
            TMyWorker w;
            w.WkCode = code;
            MY_WORKER.MyWorkerArray.append(w);
            MY_WORKER.MyWorkerWkArray.append(code);
        }
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, QStringLiteral("1"));
        if (oldRider == QLatin1String("W1")) { // the order is carried by W1 already
            o->set(A1::ORD_STATUS_CD, QStringLiteral("3001"));
            o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
            proc_WkAddA1Order(o);
        }
        gsl_WkOrdChanged.clear();
        o->OLD_ORDER.set(A1Old::CTH_WK_CODE, oldRider);
        QFETCH(QString, newRider);
        o->set(A1::CTH_WK_CODE, newRider);
        QFETCH(QString, status);
        o->set(A1::ORD_STATUS_CD, status);
        proc_WkAddA1Order(o);
        QStringList carrying;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
            QCOMPARE(w.WKOrders->count(), int(w.WkOrderNo.size()));
            if (w.WkOrderNo.contains(QStringLiteral("1")))
                carrying << w.WkCode;
        }
        QFETCH(QStringList, carriedBy);
        QCOMPARE(carrying, carriedBy);
        QFETCH(QStringList, marked);
        QCOMPARE(gsl_WkOrdChanged, marked);
    }

    void readyList_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("2001") << "2001" << true;
        QTest::newRow("1002") << "1002" << true;
        QTest::newRow("2002") << "2002" << false;
        QTest::newRow("3001") << "3001" << false;
    }
    void readyList()
    {
        auto o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, QStringLiteral("1"));
        o->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        proc_SetA1ReadyOrder(o, nullptr, 0);
        QFETCH(QString, status);
        o->set(A1::ORD_STATUS_CD, status);
        proc_SetA1ReadyOrder(o, nullptr, 0);
        QFETCH(bool, listed);
        QCOMPARE(go_A1Orders.contains(QStringLiteral("1")), listed);
        QCOMPARE(gsl_A1OrdNo, go_A1Orders.keys());
    }
};

QTEST_MAIN(TestOrderRows)
#include "tst_orderrows.moc"

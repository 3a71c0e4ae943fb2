// The goods and add-on editors' logic: the values of the base (13), option (9 per line), extra (16) and
// add-on (5 per line) saves, the option insert order, the stored discount time and the barcode check.

#include "stores/goods/goodseditor.h"
#include "testenv.h"

#include <QTest>

using namespace kv::stores;

// Calls the editors' value functions directly, with no window or seeded store. The expected lists
// fix the position of each value, so a value added or moved in a save must be changed here too.
class TstGoodsEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void storedDiscount_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("sentPeriod");
        QTest::addColumn<QString>("sentTime");
        // The period is two dates run together, 20240101 and 20241231, and the time two clock
        // times, 11:00 and 14:00.
        QTest::newRow("period and time") << "2024010120241231"
                                         << "11001400"
                                         << "2024010120241231"
                                         << "11001400";
        // Period and time are kept apart: an empty period must not wipe a stored time.
        QTest::newRow("time without period is kept") << ""
                                                     << "11001400"
                                                     << ""
                                                     << "11001400";
        QTest::newRow("period without time") << "2024010120241231"
                                             << ""
                                             << "2024010120241231"
                                             << "";
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << ""
                                        << "";
    }
    void storedDiscount()
    {
        QFETCH(QString, period);
        QFETCH(QString, time);
        // The date is passed in fixed, so the result does not depend on the day of the run; it
        // must not turn up in a sent value, even with no period stored.
        const SaleGroup g = SaleGroup::fromRecord("1", "9000", "8000", period, time, "", "", QDate(2026, 1, 5));
        const QStringList v = goodsBaseSaveValues("S1", "00003", "kim", " 짬뽕 ", "1", g, "맵다");
        // Checked first, so that the positions read below exist.
        QCOMPARE(v.size(), 13);
        QCOMPARE(v.mid(0, 8), (QStringList{"S1", "00003", "kim", "짬뽕", "1", "1", "9000", "8000"}));
        QTEST(v.at(8), "sentPeriod");
        QTEST(v.at(9), "sentTime");
        // The two limits were given empty and go out as "0"; the memo comes last.
        QCOMPARE(v.mid(10), (QStringList{"0", "0", "맵다"}));
    }

    void barcodes_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("13 digits") << "8801234567890" << true;
        // This number is above the signed 64-bit maximum, 9223372036854775807, so the check must
        // not rest on a conversion to that type.
        QTest::newRow("20 digits") << "12345678901234567890" << true;
        QTest::newRow("21 digits") << "123456789012345678901" << false;
        QTest::newRow("leading zeros kept") << "00001" << true;
        QTest::newRow("letters") << "88A1" << false;
        // A number, but the sign is not a digit.
        QTest::newRow("minus one") << "-1" << false;
    }
    void barcodes()
    {
        QFETCH(QString, barcode);
        QTEST(barcodeAccepted(barcode), "accepted");
    }

    void extraValues()
    {
        // Only the price is set; the rest shows what an untouched group sends: status "1", empty
        // period and time, and "0" for the discount price and both limits.
        SaleGroup sell;
        sell.price = "1,000";
        const QStringList v =
            goodsExtraSaveValues("S1", "00003", "kim", sell, "12345678901234567890", "01", "0101", "Y", "12.7", "N");
        QCOMPARE(v.size(), 16);
        // "1,000" loses its comma, and the stock count "12.7" is cut to "12", not rounded to 13.
        QCOMPARE(v, (QStringList{"S1", "00003", "kim", "1", "1000", "0", "", "", "0", "0", "12345678901234567890", "01",
                                 "0101", "Y", "12", "N"}));
    }

    // Kind 1 goes before the first kind 2; an added row deleted again is never sent; a stored row set to
    // "삭제" keeps its number.
    void options()
    {
        OptionEdit edit;
        // Each row gives kind, status, name, price and stored number, then its mark.
        edit.rows = {
            {"1", "1", "소", "0", "11", "0"}, {"2", "1", "맵게", "0", "21", "0"}, {"3", "1", "곱", "500", "31", "0"}};
        // An empty text means accepted. The first kind 2 is at index 1, so this row goes in there
        // and the later ones move down; the name is trimmed.
        QCOMPARE(edit.add("1", " 대 ", "1,000", "1"), QString());
        QCOMPARE(edit.add("4", "콜라", "1500", "2"), QString());
        // The two refused adds leave the rows as they were, which the order below confirms.
        QCOMPARE(edit.add("2", "x", "0", "0"), QStringLiteral("삭제상태는 추가할 수 없습니다."));
        QCOMPARE(edit.add("2", " ", "0", "1"), QStringLiteral("옵션명을 입력해야 합니다."));
        QStringList order;
        for (const auto &r : edit.rows)
            order << r.kind + r.name;
        QCOMPARE(order, (QStringList{"1소", "1대", "2맵게", "3곱", "4콜라"}));
        QCOMPARE(edit.modify(4, "4", "", "", "0"), QString()); // added here: removed
        QCOMPARE(edit.rows.size(), 4);
        // Index 2 is now "맵게". Its kind stays 2 and the message says so, yet the new name and
        // status are still taken, as its saved line shows.
        QCOMPARE(edit.modify(2, "1", "아주맵게", "0", "2"), QStringLiteral("옵션종류는 변경되지 않습니다."));
        // With status "0" the empty name and price do not overwrite the stored ones: the line
        // still carries "곱" and "500".
        edit.modify(3, "3", "", "", "0");
        int unnamed = 0;
        const auto lines = edit.saveLines("S1", "kim", "00003", &unnamed);
        // -1 means that no row lacks a name; otherwise it is the index of the row that does.
        QCOMPARE(unnamed, -1);
        // "소" was not touched and is not sent. The added "대" has an empty number, as the server
        // has given it none yet.
        QCOMPARE(lines, (QList<QStringList>{{"S1", "kim", "", "00003", "1", "1", "대", "1000", "0"},
                                            {"S1", "kim", "21", "00003", "2", "2", "아주맵게", "0", "0"},
                                            {"S1", "kim", "31", "00003", "0", "3", "곱", "500", "0"}}));
        edit.rows[0].name = " ";
        // One blank name holds back the whole save, including the three lines that were ready.
        QVERIFY(edit.saveLines("S1", "kim", "00003", &unnamed).isEmpty());
        QCOMPARE(unnamed, 0);
    }

    void addOnLines()
    {
        // Each candidate is the goods number, whether it is linked now, and whether it is checked.
        const QList<AddOnCandidate> rows{{"00001", true, true},   // linked, kept: sent again
                                         {"00002", true, false},  // unchecked: sent with "0"
                                         {"00003", false, false}, // untouched: not sent
                                         {"00004", false, true}};
        // The last value counts sent lines, not rows: 00004 is the fourth row but gets "2" because
        // 00003 is skipped.
        QCOMPARE(addOnSaveLines("S1", "00009", rows), (QList<QStringList>{{"S1", "1", "00009", "00001", "0"},
                                                                          {"S1", "0", "00009", "00002", "1"},
                                                                          {"S1", "1", "00009", "00004", "2"}}));
        QVERIFY(addOnSaveLines("S1", "00009", {{"00003", false, false}}).isEmpty());
    }
};

QTEST_MAIN(TstGoodsEditor)
#include "tst_goodseditor.moc"

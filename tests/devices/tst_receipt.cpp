// Receipt texts: the goods lines in their six forms, the bodies and ESC/POS copies against golden files,
// the pay line of prepaid and pay-on-arrival orders read from the print data, the card-number masking,
// the store-address rule, the print groups and the drawn copies.

#include "devices/receiptchannels.h"
#include "devices/receiptlayout.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_devices.h"
#include "foundation/text/cp949.h"
#include "receiptcases.h"
#include "testdata.h"

#include <QFile>
#include <QTest>

using namespace kv::receipt;
using receipttest::baseOrder;
using receipttest::basePrinter;

namespace {

// Runs the whole printing path in one call: the bodies are composed, cut into copies for the paper
// width and encoded as printer bytes. The input holds plain pointers to data and p, so both must
// outlive it; here they are the caller's and nothing is kept after the return. The address line is
// always asked for, and the goods filter comes from the same printer record that picks the copies.
QByteArray composeBytes(const PrintData &data, const TPRINT_SET &p, int columns, bool multiStore = false)
{
    ComposeInput in;
    in.data = &data;
    in.printer = &p;
    in.addressLine = true;
    in.multiStore = multiStore;
    in.filter = GoodsFilter::forPrinter(p);
    return escposBytes(escposLines(in, composeBodies(in), columns));
}

// One goods line with code G1 at a fixed unit price of 1500 and no options. The amount is worked
// out from the quantity, so a quantity of 2 gives 3,000, the figure the form 1 row of
// goodsLines_data expects.
GoodsNode named(const QString &name, qint64 qty = 1)
{
    return {QStringLiteral("G1"), name, 1500, qty, 1500 * qty, 1, {}};
}

// Drawn copies as the page shows them: the title with its size, then each text line with its size, "B"
// when bold.
QString renderDrawn(const QVector<DrawnCopy> &copies)
{
    QString out;
    for (const DrawnCopy &c : copies) {
        out +=
            QStringLiteral("[") + c.title + QStringLiteral("] ") + QString::number(c.titlePoints) + QLatin1Char('\n');
        for (const DrawnLine &l : c.lines) {
            // Padding the size to two places keeps the text of every line in the same column of
            // the golden file, bold or not.
            const QString pen =
                QString::number(l.points).rightJustified(2) + (l.bold ? QStringLiteral("B ") : QStringLiteral("  "));
            // One drawn line may hold a wrapped name; drawnTexts splits it, and each piece is
            // written out with the same size and weight.
            for (const QString &text : drawnTexts(l.text))
                out += pen + text + QLatin1Char('\n');
        }
    }
    return out;
}

// The checks in here return from this helper only, not from the test that called it. Callers
// therefore make it their last statement, so that nothing runs on after a failed comparison.
void compareWithGolden(const QString &file, const QString &actual)
{
    // The file is read without text mode, so line ends are compared as they stand on disk.
    const QString path = kv::test::testData(QStringLiteral("receipts/") + file + QStringLiteral(".txt"));
    QFile f(path);
    // The message carries the actual text as well, so a new case shows what its golden file would
    // have to contain.
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("missing golden file ") + file + "\n" + actual));
    const QString expected = QString::fromUtf8(f.readAll());
    // Written out whole and unquoted, so that line breaks and Hangul stay readable when a long
    // text differs.
    if (actual != expected)
        qWarning().noquote() << "actual text of" << file << ":\n" << actual;
    QCOMPARE(actual, expected);
}

} // namespace

// Each function ending in _data fills the table for the test of the same name, which then runs
// once per row. Most tests start from baseOrder and basePrinter, change a few fields and follow
// the order through the bodies to bytes, rendered text or drawn copies. The one state they share
// is the global list of print groups.
class TestReceipt : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every row as well as every test. printGroups appends to the global
    // list, so without the reset its group would pile up row by row and stay in place for the
    // tests after it.
    void init() { GRP_PRINT.clear(); }

    // The four digits of "out" switch on, from left to right, the customer copy, the delivery
    // copy, the kitchen copy and the goods tickets. "change" is a keyword that goldenCopies turns
    // into field edits, and an empty one keeps the base order. The file name repeats digits and
    // width for the reader only; nothing parses it, so a new row must keep them in step by hand.
    void goldenCopies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("change");

        QTest::newRow("default delivery and kitchen") << "default_0110_48"
                                                      << "0110" << 48 << "";
        QTest::newRow("default in 42 columns") << "default_0110_42"
                                               << "0110" << 42 << "";
        QTest::newRow("modified 17-2") << "modified_0110_48"
                                       << "0110" << 48 << "modified";
        QTest::newRow("prepaid customer copy") << "prepaid_1000_48"
                                               << "1000" << 48 << "prepaid";
        QTest::newRow("16-digit card") << "card16_1000_48"
                                       << "1000" << 48 << "card16";
        QTest::newRow("15-digit card") << "card15_1000_42"
                                       << "1000" << 42 << "card15";
        QTest::newRow("take-out with pick-up") << "takeout_pickup_1000_48"
                                               << "1000" << 48 << "pickup";
        QTest::newRow("take-out without pick-up") << "takeout_1000_48"
                                                  << "1000" << 48 << "takeout";
        QTest::newRow("goods in double height") << "goodsbig_1000_48"
                                                << "1000" << 48 << "goodsbig";
        QTest::newRow("goods names of 28 and 29 bytes") << "names_1001_48"
                                                        << "1001" << 48 << "names";
        QTest::newRow("every copy in 42 columns") << "all_1111_42"
                                                  << "1111" << 42 << "multi";
        // With all four digits 0 no copy is made; copyFacts checks that the byte array itself is
        // empty in this case.
        QTest::newRow("nothing asked") << "none_0000_48"
                                       << "0000" << 48 << "";
    }

    // Applies one keyword to a fresh order and printer, then compares the rendered bytes. A
    // keyword without a branch below leaves the base order as it is, so a new row with a new
    // keyword needs a branch too.
    void goldenCopies()
    {
        QFETCH(QString, file);
        QFETCH(QString, out);
        QFETCH(int, columns);
        QFETCH(QString, change);
        PrintData d = baseOrder();
        TPRINT_SET p = basePrinter(out);
        // A reference into d, so the edits below reach the order that is composed.
        ReceiptHeader &h = d.header;
        if (change == QLatin1String("modified")) {
            // The addition number is joined to the order number in the titles: 17 becomes 17-2,
            // and the text then also says that the order was modified, as copyFacts checks.
            h.addNo = QStringLiteral("2");
        } else if (change == QLatin1String("prepaid")) {
            h.payGubun = QStringLiteral("선결제");
        } else if (change == QLatin1String("card16") || change == QLatin1String("card15")) {
            h.status = QStringLiteral("4001");
            // The two card rows share every other field and differ in the form of the number, 16
            // digits with dashes or 15 without. cardMasking expects the same masked text for both.
            h.cardNo = change == QLatin1String("card16") ? QStringLiteral("1234-5678-9012-3456")
                                                         : QStringLiteral("123456789012345");
            h.cardApproval = QStringLiteral("30012345");
            h.cardCompany = QStringLiteral("국민카드");
            h.cardAmount = QStringLiteral("22,500");
            h.months = QStringLiteral("1");
            h.origin = QStringLiteral("닭고기 국내산");
        } else if (change == QLatin1String("pickup") || change == QLatin1String("takeout")) {
            h.takeYn = QStringLiteral("테이크아웃");
            h.orderType = QStringLiteral("테이크아웃 (전화)");
            // The two take-out rows differ in this field alone, so their golden files show what
            // the pick-up time adds.
            h.pickupTime = change == QLatin1String("pickup") ? QStringLiteral("12-12 11:40") : QString();
            h.memo.clear();
        } else if (change == QLatin1String("goodsbig")) {
            p.GOODS_BIG = QStringLiteral("1");
            p.MEMO_BIG = QStringLiteral("1");
        } else if (change == QLatin1String("names")) {
            // 28 bytes: 14 Hangul syllables; 29 bytes: one more ASCII letter.
            d.goods = {named(QStringLiteral("가나다라마바사아자차카타파하")),
                       named(QStringLiteral("가나다라마바사아자차카타파하A"), 3)};
        } else if (change == QLatin1String("multi")) {
            // These two printer settings go with the multi-store flag passed to composeBytes
            // below; the "multi" row is the only one to use either.
            p.BIZNAME = QStringLiteral("0");
            p.CEONAME = QStringLiteral("0");
        }
        const QByteArray bytes = composeBytes(d, p, columns, change == QLatin1String("multi"));
        compareWithGolden(file, receipttest::render(bytes));
    }

    // An order read from its print data: "C_11" "1" pays on arrival with its pay type ("C_12"), any other
    // value is prepaid and prints "선결제" instead of the pay type, on the customer and the delivery copy,
    // in 48 and 42 columns and drawn.
    void payKinds_data()
    {
        // The three layouts are crossed with the two pay kinds. A width of 0 cannot occur on
        // paper, so it is free to select the drawn form.
        QTest::addColumn<QString>("payKind"); // C_11
        QTest::addColumn<int>("columns");     // 0: drawn
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("payLine");
        const QString prepaid = QStringLiteral("결제방법: 선결제");
        const QString cash = QStringLiteral("결제방법: 현금");
        QTest::newRow("prepaid, 48 columns") << "2" << 48 << "paykind_prepaid_1100_48" << prepaid;
        QTest::newRow("prepaid, 42 columns") << "2" << 42 << "paykind_prepaid_1100_42" << prepaid;
        QTest::newRow("prepaid, drawn") << "2" << 0 << "paykind_prepaid_1100_drawn" << prepaid;
        QTest::newRow("on arrival, 48 columns") << "1" << 48 << "paykind_arrival_1100_48" << cash;
        QTest::newRow("on arrival, 42 columns") << "1" << 42 << "paykind_arrival_1100_42" << cash;
        QTest::newRow("on arrival, drawn") << "1" << 0 << "paykind_arrival_1100_drawn" << cash;
    }

    // Unlike the golden tests above, this one starts from the raw print data: header values and a
    // goods row become a page, readPrintData turns the page into an order, and that order is
    // composed. A mistake in reading the pay kind shows up here, where a ready-made order would
    // hide it.
    void payKinds()
    {
        QFETCH(QString, payKind);
        QFETCH(int, columns);
        QFETCH(QString, file);
        QFETCH(QString, payLine);
        QMap<int, QString> header = receipttest::headerValues(QStringLiteral("20261212000123"));
        header[11] = payKind;
        // Set to cash in the prepaid rows too. They prove that the prepaid text replaces the pay
        // type, not merely that it appears when no pay type is given.
        header[12] = QStringLiteral("1"); // cash
        header[13] = payKind == QLatin1String("1") ? QStringLiteral("22000") : QStringLiteral("0");
        header[15] = QStringLiteral("500");
        header[16] = QStringLiteral("123-45-67890");
        header[18] = QStringLiteral("김대표");
        header[19] = QStringLiteral("서울 강남구 테헤란로 1");
        const QMap<int, QString> goods{{0, QStringLiteral("G101")}, {1, QStringLiteral("후라이드 치킨")},
                                       {2, QStringLiteral("1")},    {3, QStringLiteral("18000")},
                                       {5, QStringLiteral("1")},    {11, QStringLiteral("171")}};
        // Stand-alone look-ups in place of the console's code tables. The first names the pay
        // type: only "2" is a card, so the "1" set above reads as cash. The second gives the same
        // name for every code.
        const CodeNames names{
            [](const QString &c) { return c == QLatin1String("2") ? QStringLiteral("카드") : QStringLiteral("현금"); },
            [](const QString &) { return QStringLiteral("전화"); }};
        const ReadResult r =
            readPrintData({receipttest::page(header, {goods})},
                          OrderText{QStringLiteral("20261212000123"), QStringLiteral("서울 강남구 역삼동 10-1"),
                                    QStringLiteral("3"), QStringLiteral("벨토치킨 역삼점")},
                          names);
        // Must hold before r.data is used; a failed comparison ends the test here.
        QCOMPARE(int(r.outcome), int(ReadOutcome::Ok));
        const TPRINT_SET p = basePrinter(QStringLiteral("1100"));
        ComposeInput in{&r.data, &p, true, false, GoodsFilter::forPrinter(p)};
        const auto bodies = composeBodies(in);
        // Both branches start from the same bodies, so paper and drawn copies are checked against
        // one composed text.
        const QString text = columns == 0 ? renderDrawn(kv::receipt::drawnCopies(in, bodies))
                                          : receipttest::render(escposBytes(escposLines(in, bodies, columns)));
        // Counted apart from the golden file, so that replacing a golden file with a wrong pay
        // line in it would still fail the test.
        QCOMPARE(text.count(payLine), 2); // the customer copy and the delivery copy
        compareWithGolden(file, text);
    }

    // Facts the golden files hold, checked on the bytes themselves.
    void copyFacts()
    {
        const TPRINT_SET p0110 = basePrinter(QStringLiteral("0110"));
        const QByteArray delivery = composeBytes(baseOrder(), p0110, 48);
        // ESC a 1 centres the line and GS ! 0x11 sets double width and height. A job that starts
        // with the delivery copy opens with these and holds no ESC @ (initialise) at all.
        QVERIFY(delivery.startsWith(QByteArray("\x1b\x61\x01\x1d\x21\x11", 6)));
        QVERIFY(!delivery.contains(QByteArray("\x1b\x40", 2)));
        const QByteArray customer = composeBytes(baseOrder(), basePrinter(QStringLiteral("1110")), 48);
        // With the customer copy in front, the job opens with ESC @ before the same centring and
        // size commands. The count below shows it is sent once for the three copies, so the copies
        // that follow do not reset the printer again.
        QVERIFY(customer.startsWith(QByteArray("\x1b\x40\x1b\x61\x01\x1d\x21\x11", 8)));
        QCOMPARE(customer.count(QByteArray("\x1b\x40", 2)), 1);
        QVERIFY(composeBytes(baseOrder(), basePrinter(QStringLiteral("0000")), 48).isEmpty());
        PrintData modified = baseOrder();
        modified.header.addNo = QStringLiteral("2");
        const QString text = receipttest::render(composeBytes(modified, p0110, 48));
        QVERIFY(text.contains(QStringLiteral("Velto 배달용 (17-2)")));
        QVERIFY(text.contains(QStringLiteral("주문내용: 수정")));
        // Each text is whole lines.
        QVERIFY(delivery.endsWith("\r\n"));
    }

    // The amounts of the bodies as the server gives them, whole, grouped or with decimals: each prints its own
    // amount rounded half away from zero, never 0원 for an amount that reads as one; only a text that is no
    // amount prints 0원.
    void headerAmounts_data()
    {
        // Rows pair the server's text with the printed one. A grouped "23,000" must not stop at
        // the comma and print 23, and "22499.5" is an exact half that has to go up to 22,500.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole") << "23000"
                               << "23,000원";
        QTest::newRow("negative") << "-1500"
                                  << "-1,500원";
        QTest::newRow("grouped") << "23,000"
                                 << "23,000원";
        QTest::newRow("decimals") << "23000.00"
                                  << "23,000원";
        QTest::newRow("a fraction rounds") << "22499.5"
                                           << "22,500원";
        QTest::newRow("no amount") << "x"
                                   << "0원";
        QTest::newRow("empty") << ""
                               << "0원";
    }

    void headerAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, printed);
        PrintData d = baseOrder();
        // All four amounts get the same text, so one expected value serves every caption in the
        // loop below.
        d.header.amt = d.header.downAmt = d.header.service = d.header.remainAmt = amount;
        const TPRINT_SET p = basePrinter(QStringLiteral("1000"));
        const auto bodies = composeBodies(ComposeInput{&d, &p, true, false, GoodsFilter::forPrinter(p)});
        // Bodies 0, 1 and 4 are the ones with money lines; the other three are kitchen bodies. The
        // list's contains compares whole lines, so a caption and amount with anything before or
        // after them, a size command included, would not match.
        for (const QStringList &body : {bodies[0], bodies[1], bodies[4]})
            for (const char *caption : {"판매금액: ", "할인금액: ", "봉 사 료: ", "받을금액: "})
                QVERIFY2(body.contains(QString::fromUtf8(caption) + printed), caption);
    }

    // The forms go in pairs: 0 and 1 are the receipt in 48 and 42 columns, 2 and 3 the kitchen
    // copy in 48 and 42, 4 and 5 the drawn receipt and kitchen copy. Hangul counts as two columns:
    // in form 0, 14 syllables take 28, and price, quantity and amount take 7, 5 and 8, which makes
    // 48.
    void goodsLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qty");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("28 bytes fit form 0") << QStringLiteral("가나다라마바사아자차카타파하") << 1 << 0
                                             << QStringLiteral("가나다라마바사아자차카타파하  1,500    1   1,500");
        // What does not fit goes on a line of its own after the numbers, without padding.
        QTest::newRow("29 bytes wrap after 14")
            << QStringLiteral("가나다라마바사아자차카타파하A") << 1 << 0
            << QStringLiteral("가나다라마바사아자차카타파하  1,500    1   1,500\r\nA");
        // The pizza sign is two UTF-16 units and would straddle the cut after 14. It moves down
        // whole, and the 13 syllables left on the first line (26 bytes) get two more spaces so
        // that the numbers stay in their columns.
        QTest::newRow("a two-unit character goes whole to the next line")
            << QStringLiteral("가나다라마바사아자차카타파\U0001F355치킨") << 1 << 0
            << QStringLiteral("가나다라마바사아자차카타파    1,500    1   1,500\r\n\U0001F355치킨");
        QTest::newRow("form 1 wraps after 10") << QStringLiteral("가나다라마바사아자차카타") << 2 << 1
                                               << QStringLiteral("가나다라마바사아자차    1,500    2   3,000\r\n카타");
        // Kitchen lines carry no money. The name's 4 bytes, 36 spaces and an 8-byte quantity field
        // make 48.
        QTest::newRow("kitchen quantity 3")
            << QStringLiteral("콜라") << 3 << 2 << QStringLiteral("콜라") + QString(36, QLatin1Char(' ')) + "     3개";
        QTest::newRow("kitchen 42") << QStringLiteral("콜라") << 12 << 3
                                    << QStringLiteral("콜라") + QString(32, QLatin1Char(' ')) + "  12개";
        QTest::newRow("drawn receipt") << QStringLiteral("콜라") << 1 << 4
                                       << QStringLiteral("콜라                 1,500    1  1,500");
        QTest::newRow("drawn kitchen wraps after 10")
            << QStringLiteral("가나다라마바사아자차카") << 1 << 5 << QStringLiteral("가나다라마바사아자차 1개\r\n카");
        // The leading space of an option name is dropped, so "+" stands in the first column and
        // the padding grows to 35 spaces.
        QTest::newRow("option trimmed to +") << QStringLiteral(" +치즈") << 1 << 2
                                             << QStringLiteral("+치즈") + QString(35, QLatin1Char(' ')) + "     1개";
    }

    void goodsLines()
    {
        QFETCH(QString, name);
        QFETCH(int, qty);
        QFETCH(int, form);
        QFETCH(QString, expected);
        const QString line = goodsLine(named(name, qty), form);
        QCOMPARE(line, expected);
        // Full line width for each form, indexed by the form number.
        const int widths[6] = {48, 42, 48, 42, 38, 24};
        // Only the first line is padded to full width, so the wrapped rest is left out of the
        // measure. The width is counted in CP949 bytes, which match the printer's columns: two for
        // a Hangul syllable, one for an ASCII letter.
        QCOMPARE(kv::cp949::byteLength(line.section(QStringLiteral("\r\n"), 0, 0)), widths[form]);
    }

    // An unmasked number keeps its first six digits and is always laid out as 16 places, filled up
    // with stars or cut. A number that already holds stars keeps the digits it shows, which is why
    // 3456 stays in the second row and "1234**" is only padded.
    void cardMasking_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("printed");
        QTest::newRow("16 digits with dashes") << "1234-5678-9012-3456"
                                               << "1234-56**-****-****";
        QTest::newRow("already masked keeps its digits") << "1234-56**-****-3456"
                                                         << "1234-56**-****-3456";
        QTest::newRow("15 digits are masked too") << "123456789012345"
                                                  << "1234-56**-****-****";
        QTest::newRow("short number") << "12345678"
                                      << "1234-56**-****-****";
        QTest::newRow("beyond 16 dropped") << "12345678901234567890"
                                           << "1234-56**-****-****";
        QTest::newRow("masked short padded") << "1234**"
                                             << "1234-****-****-****";
    }

    void cardMasking()
    {
        QFETCH(QString, card);
        QFETCH(QString, printed);
        QCOMPARE(maskCardNumber(card), printed);
    }

    // Position i of both strings belongs to printer i. A printer number asks about that printer
    // alone, so the flags of the others are set the opposite way in the first two rows. With -1
    // every enabled printer must have its flag at 1: printer 2 with flag 0 blocks the line in the
    // fourth row, while in the last row printer 1 has flag 0 but is disabled and does not count.
    void storeAddress_data()
    {
        QTest::addColumn<int>("iPrt");
        QTest::addColumn<QString>("flags"); // PRT_OUT_ST_ADDR of printers 0..3
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("printed");
        QTest::newRow("one printer asked, its flag 1") << 2 << "0010"
                                                       << "1111" << true;
        QTest::newRow("one printer asked, its flag 0") << 1 << "1011"
                                                       << "1111" << false;
        QTest::newRow("all, every enabled 1") << -1 << "1101"
                                              << "1101" << true;
        QTest::newRow("all, one enabled 0") << -1 << "1101"
                                            << "1111" << false;
        QTest::newRow("all, the 0 is disabled") << -1 << "1011"
                                                << "1011" << true;
    }

    void storeAddress()
    {
        QFETCH(int, iPrt);
        QFETCH(QString, flags);
        QFETCH(QString, enabled);
        QFETCH(bool, printed);
        std::array<TPRINT_SET, 4> ps;
        for (int i = 0; i < 4; ++i) {
            ps[static_cast<std::size_t>(i)].PRT_OUT_ST_ADDR = QString(flags.at(i));
            ps[static_cast<std::size_t>(i)].Use_yn = enabled.at(i) == QLatin1Char('1');
        }
        QCOMPARE(storeAddressLine(iPrt, ps), printed);
    }

    // The base order has two goods and one option, three lines in all. Group 5 holds only G101,
    // which leaves that line and its option.
    void printGroups_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("lines"); // goods and option lines in body 0
        QTest::newRow("no group prints everything") << "0" << true << 3;
        QTest::newRow("unknown group prints everything") << "77" << true << 3;
        QTest::newRow("group keeps its goods and their options") << "5" << true << 2;
        QTest::newRow("disabled printer gets no goods lines") << "0" << false << 0;
    }

    void printGroups()
    {
        QFETCH(QString, group);
        QFETCH(bool, enabled);
        QFETCH(int, lines);
        TGrpPrint g;
        g.sCode = QStringLiteral("5");
        g.slGoods = QStringList{QStringLiteral("G101")};
        // The group is registered in every row, before the filter is built and used. The rows with
        // "0" and "77" thus show a code that matches no group, not an empty list.
        GRP_PRINT.append(g);
        const PrintData d = baseOrder();
        TPRINT_SET p = basePrinter(QStringLiteral("1001"));
        p.PRT_GRP = group;
        p.Use_yn = enabled;
        ComposeInput in{&d, &p, true, false, GoodsFilter::forPrinter(p)};
        const auto bodies = composeBodies(in);
        QCOMPARE(bodies[0].size(), bodies[1].size());
        int count = 0;
        // Each line that names a goods item or the option adds one; header and money lines add
        // nothing.
        for (const QString &l : bodies[0])
            count += l.contains(QStringLiteral("후라이드")) || l.contains(QStringLiteral("치즈볼")) ||
                     l.contains(QStringLiteral("콜라"));
        QCOMPARE(count, lines);
        // The kitchen bodies hold the goods lines only.
        for (std::size_t b : {2u, 3u, 5u})
            QCOMPARE(bodies[b].size(), lines);
        // Goods tickets follow the group as well.
        const QString text = receipttest::render(escposBytes(escposLines(in, bodies, 48)));
        // The kitchen digit of "1001" is 0, so each kitchen title found belongs to a goods ticket,
        // one per goods item. The tickets follow the group but not the enabled flag: the disabled
        // row expects no goods lines in the bodies and still two tickets.
        QCOMPARE(text.count(QStringLiteral("Velto 주방용")), group == QLatin1String("5") ? 1 : 2);
    }

    // What the page shows of a drawn line: no printer command, neither its control byte nor its parameter.
    void drawnTexts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("payment line with size commands") << cmd::BIG + QStringLiteral("결제방법: 선결제") + cmd::NORMAL
                                                         << QStringList{QStringLiteral("결제방법: 선결제")};
        QTest::newRow("wrapped name") << QStringLiteral("가나다\r\n라") << QStringList{"가나다", "라"};
        // The size command GS ! contains a "!" byte itself. That one has to go together with its
        // parameter, while the "!" of the text stays; the next row checks the same on text without
        // commands.
        QTest::newRow("initialise, centre, feed and cut")
            << cmd::INIT_CENTRE_BIG + QStringLiteral("Velto!") + cmd::LEFT_NORMAL + cmd::FEED_CUT
            << QStringList{QStringLiteral("Velto!")};
        QTest::newRow("exclamation marks of the text stay")
            << QStringLiteral("문 앞! 벨 누르세요!") << QStringList{QStringLiteral("문 앞! 벨 누르세요!")};
    }

    void drawnTexts()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, drawn);
        // Qualified because the test function of the same name hides the free function inside this
        // class.
        QCOMPARE(kv::receipt::drawnTexts(line), drawn);
    }

    void drawnCopies_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("memoLines");
        QTest::newRow("customer copy") << "1000"
                                       << "벨 누르세요" << QStringList{"Velto 고객용 (17)"} << 1;
        QTest::newRow("delivery without memo") << "0100"
                                               << "" << QStringList{"Velto 배달용 (17)"} << 0;
        // The base order's two goods give two tickets, which carry the same title as the kitchen
        // copy.
        QTest::newRow("kitchen and two tickets")
            << "0011"
            << "" << QStringList{"Velto 주방용 (17)", "Velto 주방용 (17)", "Velto 주방용 (17)"} << 0;
    }

    void drawnCopies()
    {
        QFETCH(QString, out);
        QFETCH(QString, memo);
        QFETCH(QStringList, titles);
        QFETCH(int, memoLines);
        PrintData d = baseOrder();
        d.header.memo = memo;
        TPRINT_SET p = basePrinter(out);
        ComposeInput in{&d, &p, true, false, GoodsFilter::forPrinter(p)};
        const auto bodies = composeBodies(in);
        const QVector<DrawnCopy> copies = kv::receipt::drawnCopies(in, bodies);
        QStringList got;
        for (const DrawnCopy &c : copies) {
            got << c.title;
            QVERIFY(!c.lines.isEmpty());
            QVERIFY(c.lines.first().text.isEmpty()); // the title's place
            int memos = 0;
            // memoLines is the count for each copy, not for all of them together, so it starts
            // again at 0 with every copy. The check on the 48 dashes lets outputs ending in 1
            // through, because goods tickets may draw such a line.
            for (const DrawnLine &l : c.lines) {
                memos += l.text.startsWith(QStringLiteral("주문메모: "));
                // Body 4's first line (48 dashes) is never drawn; size commands alone are not drawn.
                QVERIFY(l.text != QString(48, QLatin1Char('-')) || out.endsWith(QLatin1Char('1')));
                QVERIFY(l.text != cmd::BIG && l.text != cmd::NORMAL);
            }
            QCOMPARE(memos, memoLines);
        }
        QCOMPARE(got, titles);
        if (out == QLatin1String("0100")) {
            // Without a memo, the dashes that close it are missing too: the phone line's dashes stand alone.
            const QVector<DrawnLine> &l = copies.first().lines;
            int dashes38 = 0;
            for (const DrawnLine &x : l)
                dashes38 += x.text == QString(38, QLatin1Char('-'));
            QCOMPARE(dashes38, 1 + 5); // phone line, then the body's own separators
            bool bigMoney = false;
            // The flag stays false if no pay line is drawn at all, so the check below covers both
            // the line being there and its size command having become bold.
            for (const DrawnLine &x : l)
                if (x.text.contains(QStringLiteral("결제방법")))
                    bigMoney = x.bold;
            QVERIFY(bigMoney);
        }
    }
};

// No GUI application is needed: the drawn copies are examined as data and never painted.
QTEST_GUILESS_MAIN(TestReceipt)
#include "tst_receipt.moc"

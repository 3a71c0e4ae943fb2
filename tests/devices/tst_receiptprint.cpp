// Printing an order: reading the print data, the print routine's choices (printers asked for, refusals,
// the delivery-app exception) and the channels it prints on: a network printer of the test server, a
// serial printer on a pseudo-terminal pair and a platform printer drawing into a PDF file.

#include "checkedfakes.h"
#include "devices/channels.h"
#include "devices/receiptchannels.h"
#include "devices/receiptlayout.h"
#include "devices/receiptprint.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "netprinter.h"
#include "receiptcases.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <pty.h>
#include <unistd.h>

using namespace kv::receipt;

using receipttest::headerValues;
using receipttest::page;

namespace {

// Stands in for the server, the log and the user. Tests queue replies before printing and
// afterwards read what the routine asked for (params), logged (lines) and showed (boxes), each in
// the order it happened.
struct FakeServices : ReceiptServices
{
    QList<QStringList> replies; // one entry per request
    QStringList params, lines, boxes;
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &p, const QString &pageCount,
                            int timeoutMs) override
    {
        // The five arguments are joined with single spaces, so a test can compare the whole
        // request, page count and timeout included, as one string.
        params << proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + p + QLatin1Char(' ') + pageCount +
                      QLatin1Char(' ') + QString::number(timeoutMs);
        // Each request uses up one reply, so a test that prints twice queues two. An empty queue
        // gives the same as a request that brought no pages, and takeFirst() is not called on an
        // empty list.
        return kv::test::fakePages(replies.isEmpty() ? QStringList() : replies.takeFirst());
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { lines << line; }
    QString userId() override { return QStringLiteral("tester"); }
    bool multiStore() override { return false; }
    CodeNames codeNames() override
    {
        // The first lookup names the way of paying, the second the way the order came in. Each
        // knows one code and gives one name for all others: "2" is 카드 and the rest 현금, "1004" is
        // 배민 and the rest 전화. The header checks in readPrintData rely on these names.
        return {
            [](const QString &c) { return c == QLatin1String("2") ? QStringLiteral("카드") : QStringLiteral("현금"); },
            [](const QString &c) {
                return c == QLatin1String("1004") ? QStringLiteral("배민") : QStringLiteral("전화");
            }};
    }
    QStringList installedPrinters() override { return {}; }
    int count(const QString &prefix) const
    {
        int n = 0;
        // startsWith() gives a bool, which adds 1 for a match and 0 otherwise.
        for (const QString &l : lines)
            n += l.startsWith(prefix);
        return n;
    }
};

// Goods rows as maps from column number to text. Column 5 chooses the price: the first row has
// kind 2 and takes column 4, so one piece costs 16000 + 500 + 2000 = 18500 and two cost 37000; the
// second has kind 1 and takes 1500 from column 3, its quantity "x" counting as 1. Column 11 is the
// key by which options find their goods. Several tests change single columns of this list, so new
// values here move their results too.
QList<QMap<int, QString>> twoGoods()
{
    return {{{0, QStringLiteral("G101")},
             {1, QStringLiteral("후라이드")},
             {2, QStringLiteral("2")},
             {3, QStringLiteral("15000")},
             {4, QStringLiteral("16000")},
             {5, QStringLiteral("2")},
             {7, QStringLiteral(" 순살 ")},
             {8, QStringLiteral("2000")},
             {11, QStringLiteral("171")},
             {17, QStringLiteral("500")}},
            {{0, QStringLiteral("G900")},
             {1, QStringLiteral("콜라")},
             {2, QStringLiteral("x")},
             {3, QStringLiteral("1500")},
             {5, QStringLiteral("1")},
             {11, QStringLiteral("172")}}};
}

// One option that belongs to the goods with key 171, one whose key 999 no goods has, and an empty
// one. Only the first may reach the receipt: 1000 plus the deposit of 300 makes 1300 apiece, and
// three pieces make 3900.
QList<QMap<int, QString>> options()
{
    return {{{0, QStringLiteral("171")},
             {1, QStringLiteral("AD01")},
             {2, QStringLiteral("치즈볼")},
             {3, QStringLiteral("1000")},
             {4, QStringLiteral("3")},
             {8, QStringLiteral("300")}},
            {{0, QStringLiteral("999")},
             {1, QStringLiteral("AD02")},
             {2, QStringLiteral("고아")},
             {3, QStringLiteral("1")}},
            {{0, QStringLiteral("0")}, {2, QString()}}};
}

// For a printer of type 1 the name holds the host and Rate the port number. The serial tests use
// the same two fields for the device path and the baud rate, so what Rate means depends on iType.
TPRINT_SET networkPrinter(quint16 port, const QString &out = QStringLiteral("0110"))
{
    TPRINT_SET p = receipttest::basePrinter(out);
    p.iType = 1;
    p.PRTNAME = QStringLiteral("127.0.0.1");
    p.Rate = QString::number(port);
    return p;
}

// The channels stay in the printer settings after a print, and here the test owns them. Call this
// after the last print and after the last look at a channel. The pointers are cleared so that a
// second call deletes nothing twice.
void freeChannels(std::array<TPRINT_SET, 4> &ps)
{
    for (TPRINT_SET &p : ps) {
        delete p.PRT_COM;
        delete p.PRT_CLT;
        delete p.PRT_USB;
        delete p.PRT_LPT;
        p.PRT_COM = nullptr;
        p.PRT_CLT = nullptr;
        p.PRT_USB = p.PRT_LPT = nullptr;
    }
}

// The bytes the routine must send for the page on printer p.
QByteArray expectedBytes(const QString &pageText, const QString &orderText, const TPRINT_SET &p, int iPrt,
                         const std::array<TPRINT_SET, 4> &all, FakeServices &fs)
{
    // The page goes through the same reading and composing functions the routine's output is
    // measured against, so a comparison with this result tests what is sent and where, not whether
    // the layout itself is right. The input keeps pointers to r.data and p; both have to live
    // until the bytes are made. A printer whose IGubun is 0 gets 42 columns, any other 48.
    const ReadResult r = readPrintData({pageText}, OrderText::split(orderText), fs.codeNames());
    ComposeInput in{&r.data, &p, storeAddressLine(iPrt, all), false, GoodsFilter::forPrinter(p)};
    return escposBytes(escposLines(in, composeBodies(in), p.IGubun != 0 ? 48 : 42));
}

bool waitForBytes(kvts::NetworkPrinter &printer, qsizetype n)
{
    // Runs the event loop for up to three seconds and returns as soon as n bytes are there. More
    // than n also counts as success, so a test that must notice surplus bytes has to compare the
    // content afterwards.
    return QTest::qWaitFor([&] { return printer.received().size() >= n; }, 3000);
}

} // namespace

// Each slot with a partner ending in _data runs once per row of that table. Rows share nothing but
// the globals: every run makes its own services, printers and listeners.
class TestReceiptPrint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The print data is a
    // global, and without the clearing one row could see the order of the row before it.
    void init() { GRP_PRINT.clear(); }

    void readPrintData_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no pages") << QStringList{} << int(ReadOutcome::NoReply);
        QTest::newRow("refused") << QStringList{page({}, {}, {}, QStringLiteral("-1"))} << int(ReadOutcome::Refused);
        // One refused page refuses the whole order, even though the first page already holds a
        // complete one. The two refusal rows also show that "-1" and "0" both count as a refusal.
        QTest::newRow("refused second page")
            << QStringList{page(headerValues("A1"), twoGoods()), page({}, {}, {}, QStringLiteral("0"))}
            << int(ReadOutcome::Refused);
        // The goods are there but the order row is not. That is Empty, not Broken: the reply could
        // be read, it just holds no order.
        QTest::newRow("no order row") << QStringList{page({}, twoGoods())} << int(ReadOutcome::Empty);
        QTest::newRow("not a reply") << QStringList{QStringLiteral("<html>")} << int(ReadOutcome::Broken);
        QMap<int, QString> badTime = headerValues("A1");
        badTime[4] = QStringLiteral("어제");
        QTest::newRow("order time not a date") << QStringList{page(badTime)} << int(ReadOutcome::Broken);
        // The card block prints the amount the card paid; one that cannot be read is no amount of 0.
        QMap<int, QString> card = headerValues("A1");
        card[6] = QStringLiteral("4001");
        card[25] = QStringLiteral("30012345");
        card[26] = QStringLiteral("4512-3456-7890-1234");
        card[27] = QStringLiteral("국민카드");
        card[28] = QStringLiteral("22,500");
        // A row that expects Ok must carry the same goods and options as "whole order", because
        // the test then checks every such row against one fixed set of values. Rows that expect
        // another outcome stop after the outcome and can leave them out.
        QTest::newRow("card amount with separators")
            << QStringList{page(card, twoGoods(), options())} << int(ReadOutcome::Ok);
        card[28] = QStringLiteral("이만원");
        QTest::newRow("card amount not a number") << QStringList{page(card)} << int(ReadOutcome::Broken);
        card[28] = QString();
        QTest::newRow("card amount missing") << QStringList{page(card)} << int(ReadOutcome::Broken);
        card[28] = QStringLiteral("이만원");
        // With column 26 empty the receipt has no card block, so the amount in column 28 is not
        // needed and its unreadable text does no harm. The same text with column 26 filled makes
        // the reply Broken two rows above.
        card[26] = QString();
        QTest::newRow("card amount not a number without a card block")
            << QStringList{page(card, twoGoods(), options())} << int(ReadOutcome::Ok);
        // Amounts no order holds would print wrapped, as amounts of the wrong size or sign.
        QList<QMap<int, QString>> goods = twoGoods();
        // Each number fits into 64 bits, but their product does not: 99999999999999 times 100000
        // is about 1.0e19, and the largest qint64 is about 9.22e18. The check therefore has to
        // cover the multiplication and not just the reading of each number.
        goods[1][2] = QStringLiteral("99999999999999");
        goods[1][3] = QStringLiteral("100000");
        QTest::newRow("goods amount out of range")
            << QStringList{page(headerValues("A1"), goods)} << int(ReadOutcome::Broken);
        goods = twoGoods();
        // Here the sum overflows before any quantity comes in: price kind 2 adds column 4 and
        // column 8, and 9.0e18 twice is 1.8e19.
        goods[0][4] = QStringLiteral("9000000000000000000");
        goods[0][8] = QStringLiteral("9000000000000000000");
        QTest::newRow("goods price out of range")
            << QStringList{page(headerValues("A1"), goods)} << int(ReadOutcome::Broken);
        QList<QMap<int, QString>> opts = options();
        // 5.0e18 plus the deposit of 300 still fits, but three pieces make 1.5e19, so this row
        // reaches the limit in the option's amount and not in its price.
        opts[0][3] = QStringLiteral("5000000000000000000");
        QTest::newRow("option amount out of range")
            << QStringList{page(headerValues("A1"), twoGoods(), opts)} << int(ReadOutcome::Broken);
        QTest::newRow("whole order") << QStringList{page(headerValues("A1"), twoGoods(), options())}
                                     << int(ReadOutcome::Ok);
    }

    void readPrintData()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, outcome);
        FakeServices fs;
        // The order text has four fields parted by the character 2: order number, address, count
        // and store name. The "5" stands in a literal of its own because a hex escape takes all
        // hex digits after it, so "\x025" would be the single character 0x25.
        const OrderText order = OrderText::split(QStringLiteral("A1\x02서울 강남구 1\x02") + "5" + QChar(2) + "역삼점");
        // The name needs its namespace here: inside the class the test slot readPrintData hides
        // the function of the same name.
        const ReadResult r = kv::receipt::readPrintData(pages, order, fs.codeNames());
        QCOMPARE(int(r.outcome), outcome);
        if (r.outcome != ReadOutcome::Ok)
            return;
        const ReceiptHeader &h = r.data.header;
        QCOMPARE(h.acpTime, QStringLiteral("12-12 11:05"));
        // 전화 and 카드 come from the lookups in FakeServices, so this and the payType check also show
        // that the two lookups are not swapped.
        QCOMPARE(h.orderType, QStringLiteral("배달 (전화)"));
        QCOMPARE(h.payGubun, QStringLiteral("도착지결제"));
        QCOMPARE(h.payType, QStringLiteral("카드"));
        QCOMPARE(h.cuTel, QStringLiteral("010-2345-6789"));
        // Address, count and store name are compared with the second, third and fourth field of
        // the order text given above, which the caller passes in beside the server's pages.
        QCOMPARE(h.address, QStringLiteral("서울 강남구 1"));
        QCOMPARE(h.endCount, QStringLiteral("5"));
        QCOMPARE(h.storeName, QStringLiteral("역삼점"));
        QVERIFY(h.origin.isEmpty());
        QCOMPARE(r.data.goods.size(), 2);
        const GoodsNode &g = r.data.goods.at(0);
        // Price kind 2: the second price, the cup deposit and the option price.
        QCOMPARE(g.price, qint64(16000 + 500 + 2000));
        QCOMPARE(g.qty, qint64(2));
        QCOMPARE(g.amount, qint64(2 * 18500));
        // Only the start is compared: the goods' name followed directly by an opening bracket.
        // What stands inside the bracket is left open by this check.
        QVERIFY(g.name.startsWith(QStringLiteral("후라이드(")));
        QCOMPARE(g.options.size(), 1); // the option of an unknown goods and the empty one are left out
        QCOMPARE(g.options.at(0).name, QStringLiteral(" +치즈볼(컵보증금)"));
        QCOMPARE(g.options.at(0).price, qint64(1300));
        QCOMPARE(g.options.at(0).amount, qint64(3900));
        // A quantity that is not a number counts 1; price kind 1 takes the first price.
        QCOMPARE(r.data.goods.at(1).qty, qint64(1));
        QCOMPARE(r.data.goods.at(1).price, qint64(1500));
    }

    // A goods' price and quantity as the server gives them, whole, grouped or with decimals: each counts as its
    // own number (a decimal rounded half away from zero), never as 0 won or one piece; only a text that is
    // no number counts 0 won or one piece.
    void goodsNumbers_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<qint64>("pieces");
        QTest::newRow("whole") << "1500"
                               << "3" << qint64(1500) << qint64(3);
        QTest::newRow("grouped price") << "18,000"
                                       << "2" << qint64(18000) << qint64(2);
        QTest::newRow("decimals") << "1500.00"
                                  << "3.0" << qint64(1500) << qint64(3);
        // The unit price is rounded before it is multiplied: 1499.5 becomes 1500 and two pieces
        // cost 3000, not 2999. The test expects the amount to be exactly unit times pieces, which
        // holds only in that order.
        QTest::newRow("a fraction rounds") << "1499.5"
                                           << "2" << qint64(1500) << qint64(2);
        // The two defaults differ on purpose in effect: no price gives 0 won, no quantity gives
        // one piece, so the line stays on the receipt with an amount of 0.
        QTest::newRow("no numbers") << "x"
                                    << "x" << qint64(0) << qint64(1);
    }

    void goodsNumbers()
    {
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(qint64, unit);
        QFETCH(qint64, pieces);
        // Price kind 1 with no columns for deposit or option price, so the unit price is column 3
        // alone and each row tests just the reading of that number.
        const QMap<int, QString> cola{{0, QStringLiteral("G900")}, {1, QStringLiteral("콜라")}, {2, qty}, {3, price},
                                      {5, QStringLiteral("1")},    {11, QStringLiteral("172")}};
        FakeServices fs;
        const ReadResult r = kv::receipt::readPrintData({page(headerValues("A1"), {cola})},
                                                        OrderText::split(QStringLiteral("A1")), fs.codeNames());
        QCOMPARE(int(r.outcome), int(ReadOutcome::Ok));
        QCOMPARE(r.data.goods.size(), 1);
        QCOMPARE(r.data.goods.at(0).price, unit);
        QCOMPARE(r.data.goods.at(0).qty, pieces);
        QCOMPARE(r.data.goods.at(0).amount, unit * pieces);
    }

    // An option names its goods by the goods' key, which the server may give grouped or with decimals as it
    // gives any number: the option goes with the goods whose key is the same number, however it is written.
    void optionsFindTheirGoods_data()
    {
        QTest::addColumn<QString>("goodsKey");
        QTest::addColumn<QString>("optionKey");
        QTest::addColumn<int>("attached"); // options of the goods
        QTest::newRow("same text") << "171"
                                   << "171" << 1;
        QTest::newRow("both with decimals") << "171.0"
                                            << "171.0" << 1;
        QTest::newRow("option with decimals") << "171"
                                              << "171.00" << 1;
        // A reader that stopped at the comma would take both keys for 1 and still match them; one
        // that gave up on the comma would lose the option.
        QTest::newRow("both grouped") << "1,171"
                                      << "1,171" << 1;
        QTest::newRow("blanks around") << " 171"
                                       << "171 " << 1;
        // 173 is neither the key of the first goods, 171, nor that of the second, 172, so the
        // option has nowhere to go and is dropped without making the reply Broken.
        QTest::newRow("no such goods") << "171"
                                       << "173" << 0;
        QTest::newRow("no number") << "171"
                                   << "x" << 0;
    }

    void optionsFindTheirGoods()
    {
        QFETCH(QString, goodsKey);
        QFETCH(QString, optionKey);
        QFETCH(int, attached);
        QList<QMap<int, QString>> goods = twoGoods();
        goods[0][11] = goodsKey;
        // Only the first option is kept, so the count can be just 0 or 1. The second goods keeps
        // key 172 in every row, and the test checks that an option without a match does not end up
        // there either.
        QList<QMap<int, QString>> opts = options().mid(0, 1);
        opts[0][0] = optionKey;
        FakeServices fs;
        const ReadResult r = kv::receipt::readPrintData({page(headerValues("A1"), goods, opts)},
                                                        OrderText::split(QStringLiteral("A1")), fs.codeNames());
        QCOMPARE(int(r.outcome), int(ReadOutcome::Ok));
        QCOMPARE(r.data.goods.size(), 2);
        QCOMPARE(r.data.goods.at(0).options.size(), attached);
        QVERIFY(r.data.goods.at(1).options.isEmpty());
        if (attached > 0)
            QCOMPARE(r.data.goods.at(0).options.at(0).name, QStringLiteral(" +치즈볼(컵보증금)"));
    }

    // No text of the server's or the board's reaches a printer as a command: the control characters in an
    // order's values are dropped (a tab is a space, a memo keeps its line breaks), so the printer gets the
    // bytes of the same order written without them.
    void valuesCarryNoPrinterCommands()
    {
        FakeServices fs;
        std::array<TPRINT_SET, 4> ps;
        ps[0] = receipttest::basePrinter(QStringLiteral("0110"));
        QMap<int, QString> header = headerValues("A1"), cleanHeader = header;
        // The characters 0x1d, 0 and 0x7f go, while the V between them stays as an ordinary letter
        // and the line break survives because this is the memo. Dropping the lead character is
        // enough: what followed it is then plain text.
        header[33] = QStringLiteral("문앞\x1dV") + QChar(0) + QStringLiteral("에\r\n두세요\x7f");
        cleanHeader[33] = QStringLiteral("문앞V에\r\n두세요");
        // In a field other than the memo the tab turns into one space, so the words on both sides
        // stay apart; the 0x1b before the @ just disappears.
        header[17] = QStringLiteral("가게\x1b@\t본점");
        cleanHeader[17] = QStringLiteral("가게@ 본점");
        QList<QMap<int, QString>> goods = twoGoods(), cleanGoods = goods;
        goods[0][1] = QStringLiteral("치킨\x1bt\x05");
        cleanGoods[0][1] = QStringLiteral("치킨t");
        QList<QMap<int, QString>> opts = options(), cleanOpts = opts;
        opts[0][2] = QStringLiteral("\x1d!\x11치즈볼");
        cleanOpts[0][2] = QStringLiteral("!치즈볼");
        // The values inside the order text are cleaned too, but the fields are parted by the
        // character 2, itself a control character. The text has to be split first and cleaned
        // afterwards, or all fields would run together.
        const QString order = QStringLiteral("A1\x02서울\x1b@ 1\x02") + "5" + QChar(2) + QStringLiteral("역삼점\x1c");
        const QString cleanOrder = QStringLiteral("A1\x02서울@ 1\x02") + "5" + QChar(2) + QStringLiteral("역삼점");

        const ReadResult r =
            kv::receipt::readPrintData({page(header, goods, opts)}, OrderText::split(order), fs.codeNames());
        QCOMPARE(int(r.outcome), int(ReadOutcome::Ok));
        QCOMPARE(r.data.header.memo, QStringLiteral("문앞V에\r\n두세요"));
        QCOMPARE(r.data.header.address, QStringLiteral("서울@ 1"));
        const QByteArray bytes = expectedBytes(page(header, goods, opts), order, ps[0], -1, ps, fs);
        // The second order was written without control characters from the start. Equal bytes mean
        // that nothing of the dropped characters is left, not even a blank or a changed line
        // width.
        QCOMPARE(bytes, expectedBytes(page(cleanHeader, cleanGoods, cleanOpts), cleanOrder, ps[0], -1, ps, fs));
        // In ESC/POS these three bytes cut the paper. QByteArrayLiteral takes its length from the
        // literal, so the closing zero byte is part of what is searched for.
        QVERIFY(!bytes.contains(QByteArrayLiteral("\x1dV\x00")));
    }

    void skipsEmptyGoodsOfSingleOrder()
    {
        FakeServices fs;
        // The first row has code "0" and no name and must vanish, leaving the second as number 0
        // of the list. The order text is empty here, which the reading accepts.
        const ReadResult r = kv::receipt::readPrintData(
            {page(headerValues("A1"), {{{0, QStringLiteral("0")}, {1, QString()}}, twoGoods().at(1)})}, {},
            fs.codeNames());
        QCOMPARE(r.data.goods.size(), 1);
        QCOMPARE(r.data.goods.at(0).code, QStringLiteral("G900"));
    }

    // The network printer receives exactly the composed bytes; the connection is kept for the next print.
    void printsOnNetworkPrinter()
    {
        kvts::NetworkPrinter listener;
        QVERIFY(listener.start());
        std::array<TPRINT_SET, 4> ps;
        ps[0] = networkPrinter(listener.port());
        FakeServices fs;
        const QString pageText = page(headerValues("A1"), twoGoods(), options());
        // Every print asks the server again, even for the same order, so two prints need two
        // replies.
        fs.replies = {{pageText}, {pageText}};
        const QString order = QStringLiteral("A1\x02서울 강남구 1\x02\x02");
        ReceiptPrinter printer(fs, ps);
        printer.print(order, 1, -1);
        const QByteArray expected = expectedBytes(pageText, order, ps[0], -1, ps, fs);
        QVERIFY(waitForBytes(listener, expected.size()));
        QCOMPARE(listener.received(), expected);
        // The request names the order by its number alone, though print() was given the whole
        // order text; the log line below carries the whole text.
        QCOMPARE(fs.params.first(), QStringLiteral("CS01_25_V02 ADM1 A1│tester│1│ 3000 30000"));
        QCOMPARE(fs.lines,
                 QStringList{QStringLiteral("PRT[-1]:") + order + QStringLiteral(",PRT_NUM:0,TCP:127.0.0.1")});
        printer.print(order, 1, 0);
        // For the second print only the number of bytes and the single connection are checked.
        // Twice the length has to arrive because the listener goes on collecting.
        QVERIFY(waitForBytes(listener, 2 * expected.size()));
        QCOMPARE(listener.connectionCount(), 1);
        // The printer went away and came back: the next print connects again.
        listener.stop();
        // The listener must come back on the same port, since the printer settings still name it.
        // It is cleared so that the comparison below sees the third print alone, while the
        // connection count runs on from 1 to 2.
        QVERIFY(listener.start(static_cast<quint16>(ps[0].Rate.str().toUInt())));
        listener.clear();
        fs.replies = {{pageText}};
        // Runs the event loop for a moment before the next print, so that the news of the closed
        // connection can be delivered first.
        QTest::qWait(50);
        printer.print(order, 1, 0);
        QVERIFY(waitForBytes(listener, expected.size()));
        QCOMPARE(listener.received(), expected);
        QCOMPARE(listener.connectionCount(), 2);
        freeChannels(ps);
    }

    // A network printer that drops a print closes the connection as it arrives or halfway through it: the
    // user is told in a box that stays which order may not have printed, once, and nothing is sent again. A
    // slow printer and a printer that keeps the connection tell nothing.
    void droppedPrintIsTold_data()
    {
        QTest::addColumn<int>("fault"); // -1: none
        QTest::addColumn<bool>("told");
        QTest::newRow("kept") << -1 << false;
        QTest::newRow("slow") << int(kvts::FaultProfile::PrinterSlow) << false;
        QTest::newRow("dropped as it arrives") << int(kvts::FaultProfile::PrinterRefuses) << true;
        QTest::newRow("closed halfway") << int(kvts::FaultProfile::PrinterCloses) << true;
    }

    void droppedPrintIsTold()
    {
        QFETCH(int, fault);
        QFETCH(bool, told);
        kv::test::MsgBoxAnswerer boxes; // a box no answer waits for fails the test
        // The answer is arranged before the print because an unexpected box fails the test. This
        // message comes through the message box seam and not through FakeServices::showMsg, so
        // fs.boxes plays no part here.
        if (told)
            boxes.ok();
        kvts::NetworkPrinter listener;
        listener.setSlowMs(200);
        bool drawn = false;
        // The fault is handed out once and later draws get none. A routine that sent the page
        // again would meet a printer in working order.
        listener.setFaultDraw([&drawn, fault]() -> std::optional<kvts::FaultProfile::Kind> {
            if (fault < 0 || drawn)
                return std::nullopt;
            drawn = true;
            return kvts::FaultProfile::Kind(fault);
        });
        QVERIFY(listener.start());
        std::array<TPRINT_SET, 4> ps;
        ps[0] = networkPrinter(listener.port());
        FakeServices fs;
        fs.replies = {{page(headerValues("A1"), twoGoods())}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, -1);
        // The ReceiptPrinter is already gone at this point; the channels in ps live on until
        // freeChannels, which therefore has to come after the wait. The time is fixed because some
        // rows must show that no box appears, and it has to be well above the 200 ms of the slow
        // printer.
        QTest::qWait(1500);
        QStringList shown;
        for (const kv::MsgBoxSeam::Shown &box : boxes.shown())
            shown << box.kind + QLatin1Char(':') + box.text;
        const QStringList expected =
            told ? QStringList{QStringLiteral("E:") + kv::receipt::printMayBeLostText(0, QStringLiteral("A1"))}
                 : QStringList{};
        QCOMPARE(shown, expected);
        freeChannels(ps);
    }

    void closedPrinterIsTriedFiveTimes()
    {
        kvts::NetworkPrinter listener;
        QVERIFY(listener.start());
        const quint16 port = listener.port();
        // Starting and stopping the listener gives a port number on which nobody listens any more,
        // so each attempt to connect is turned away.
        listener.stop();
        std::array<TPRINT_SET, 4> ps;
        ps[0] = networkPrinter(port);
        FakeServices fs;
        fs.replies = {{page(headerValues("A1"), twoGoods())}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, -1);
        // Exactly five lines, counted from 0 to 4, and nothing else: the page is read once and
        // only the sending is tried again. A second request would find no reply queued and add a
        // line of its own.
        QCOMPARE(fs.lines.size(), 5);
        for (int n = 0; n < 5; ++n)
            QVERIFY2(fs.lines.at(n).startsWith(QStringLiteral("PRT_ERR[CNT:%1]:").arg(n)), qPrintable(fs.lines.at(n)));
        QVERIFY(fs.lines.at(0).endsWith(QStringLiteral(" [-1]:A1,PRT_NUM:0,TCP:127.0.0.1")));
        freeChannels(ps);
    }

    // What was printed before never prints again for an order the server refuses, does not answer or answers
    // with what cannot be read; the user is told of every one of them but an order the server does not hold.
    void refusalOrSilencePrintsNothing_data()
    {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QStringList>("boxes");
        const QString notPrinted = QStringLiteral("E:") + kv::receiptNotPrintedText(QStringLiteral("B2"));
        // A refusal is shown as information with the server's own text after LAN_FAIL; a missing
        // or unreadable reply is shown as an error that names the order.
        QTest::newRow("refused") << QStringList{page({}, {}, {}, QStringLiteral("-1"))}
                                 << QStringLiteral("CS01_25_V02 is Fail -1:주문 없음")
                                 << QStringList{QStringLiteral("I:") + LAN_FAIL + QStringLiteral("\r\n주문 없음")};
        QTest::newRow("no reply") << QStringList{} << QStringLiteral("CS01_25_V02 ERR[NO RESULT]")
                                  << QStringList{notPrinted};
        // An order the server does not hold leaves a line in the log but opens no box.
        QTest::newRow("no order row") << QStringList{page({})} << QStringLiteral("CS01_25_V02 ERR[NO ORDER] B2")
                                      << QStringList{};
        QTest::newRow("not a reply") << QStringList{QStringLiteral("<html>")}
                                     << QStringLiteral("CS01_25_V02 Exception Err reply is not a JSON object")
                                     << QStringList{notPrinted};
        QMap<int, QString> badTime = headerValues("B2");
        badTime[4] = QStringLiteral("어제");
        QTest::newRow("order time not a date")
            << QStringList{page(badTime)} << QStringLiteral("CS01_25_V02 Exception Err not a date-time: \"어제\"")
            << QStringList{notPrinted};
    }

    void refusalOrSilencePrintsNothing()
    {
        QFETCH(QStringList, second);
        QFETCH(QString, logLine);
        QFETCH(QStringList, boxes);
        kvts::NetworkPrinter listener;
        QVERIFY(listener.start());
        std::array<TPRINT_SET, 4> ps;
        ps[0] = networkPrinter(listener.port());
        FakeServices fs;
        fs.replies = {{page(headerValues("A1"), twoGoods())}, second};
        ReceiptPrinter printer(fs, ps);
        printer.print(QStringLiteral("A1"), 1, -1);
        QVERIFY(waitForBytes(listener, 1));
        // The first wait ends with the first byte, so the rest of the page gets another 100 ms
        // before the bytes are taken as the standard. Bytes of A1 that came in later would look
        // like a print of B2.
        QTest::qWait(100);
        const QByteArray first = listener.received();
        printer.print(QStringLiteral("B2"), 1, -1);
        QTest::qWait(200);
        // If the routine kept the data of the print before, A1 would come out again here. The log
        // is checked by its last line because the first print has logged as well.
        QCOMPARE(listener.received(), first);
        QCOMPARE(fs.lines.last(), logLine);
        QCOMPARE(fs.boxes, boxes);
        freeChannels(ps);
    }

    // When the print data never came no paper comes either, and the user is told in a box that stays: the
    // user who pressed "인쇄" that the network failed, and for a print the console made of its own accord,
    // which order to print again.
    void lostPrintDataIsToldToTheUserWhoAsked_data()
    {
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("the print button") << true << QStringList{QStringLiteral("E:") + LAN_NET_FAIL};
        // This is also what the calls without a fourth argument get, as the "no reply" row of the
        // test before shows: the box names the order, since the user may not know that a print was
        // under way.
        QTest::newRow("the board's own print")
            << false << QStringList{QStringLiteral("E:") + kv::receiptNotPrintedText(QStringLiteral("A1"))};
    }

    void lostPrintDataIsToldToTheUserWhoAsked()
    {
        QFETCH(bool, userAsked);
        QFETCH(QStringList, boxes);
        kvts::NetworkPrinter listener;
        QVERIFY(listener.start());
        std::array<TPRINT_SET, 4> ps;
        ps[0] = networkPrinter(listener.port());
        FakeServices fs;
        fs.replies = {QStringList{}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, -1, userAsked);
        QTest::qWait(100);
        QVERIFY(listener.received().isEmpty());
        QCOMPARE(fs.lines, QStringList{QStringLiteral("CS01_25_V02 ERR[NO RESULT]")});
        QCOMPARE(fs.boxes, boxes);
        freeChannels(ps);
    }

    void printersAskedFor_data()
    {
        QTest::addColumn<int>("iPrt");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("printed"); // which of the printers 0..3 received something
        // Digit n stands for printer n. Printer 2 is switched off in every row, so "1101" is the
        // most that can print, and asking for printer 2 by number does not overrule that.
        QTest::newRow("every enabled") << -1 << "1"
                                       << "1101";
        QTest::newRow("printer 1 only") << 1 << "1"
                                        << "0100";
        QTest::newRow("disabled printer asked") << 2 << "1"
                                                << "0000";
        // The exception needs three things at once: printer 0 has BM_NO_PRT set, the order has
        // path 1004, and printer 0 was asked for by number. The next two rows each change the
        // printer asked for, and the order prints.
        QTest::newRow("delivery-app order by the board") << 0 << "1004"
                                                         << "0000";
        QTest::newRow("delivery-app order on another printer") << 1 << "1004"
                                                               << "0100";
        QTest::newRow("delivery-app order by the button") << -1 << "1004"
                                                          << "1101";
    }

    void printersAskedFor()
    {
        QFETCH(int, iPrt);
        QFETCH(QString, path);
        QFETCH(QString, printed);
        std::array<kvts::NetworkPrinter, 4> listeners;
        std::array<TPRINT_SET, 4> ps;
        for (std::size_t i = 0; i < 4; ++i) {
            QVERIFY(listeners[i].start());
            ps[i] = networkPrinter(listeners[i].port());
        }
        ps[2].Use_yn = false;
        ps[0].BM_NO_PRT = QStringLiteral("1");
        QMap<int, QString> h = headerValues("A1");
        h[36] = path;
        FakeServices fs;
        fs.replies = {{page(h, twoGoods())}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, iPrt);
        // A fixed wait, because a row also has to show which printers received nothing.
        QTest::qWait(200);
        QString got;
        for (const auto &l : listeners)
            got += l.received().isEmpty() ? QLatin1Char('0') : QLatin1Char('1');
        QCOMPARE(got, printed);
        // Two rows print nothing, but only the one that asks for printer 0 does so because of the
        // exception and logs it. The one that asks for the disabled printer 2 must not log this
        // line.
        QCOMPARE(fs.count(QStringLiteral("배민앱 영수증 미출력[A1]")),
                 printed == QLatin1String("0000") && iPrt == 0 ? 1 : 0);
        freeChannels(ps);
    }

    void serialPrinterOnPty()
    {
        int master = -1, slave = -1;
        char name[256] = {};
        // The routine opens the slave end by its device name, as it would a serial port, and the
        // test reads the master end. The test keeps its own slave descriptor open to the end: on
        // Linux a read from the master fails once the last slave descriptor is closed, and the
        // routine closes its port after printing.
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        std::array<TPRINT_SET, 4> ps;
        ps[0] = receipttest::basePrinter(QStringLiteral("1000"));
        ps[0].iType = 0;
        ps[0].IGubun = 0;
        ps[0].PRTNAME = QString::fromLocal8Bit(name);
        ps[0].Rate = QStringLiteral("19200");
        FakeServices fs;
        const QString pageText = page(headerValues("A1"), twoGoods());
        fs.replies = {{pageText}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, 0);
        const QByteArray expected = expectedBytes(pageText, QStringLiteral("A1"), ps[0], 0, ps, fs);
        QByteArray got;
        char buf[4096];
        // One read may bring just part of the page, so the pieces are collected until the expected
        // length is reached.
        for (int i = 0; i < 50 && got.size() < expected.size(); ++i) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, n);
        }
        QCOMPARE(got.size(), expected.size());
        // ESC @ resets the printer and has to come first, so that settings left from an earlier
        // job do not affect this one.
        QVERIFY(got.startsWith(QByteArray("\x1b\x40", 2)));
        QCOMPARE(fs.lines, QStringList{QStringLiteral("PRT_SUCC[0]:A1,PRT_NUM:0,COM:") + ps[0].PRTNAME});
        // The serial port is closed after each print, unlike the network connection, which stays
        // open. The channel object itself remains in the settings until freeChannels.
        QVERIFY(!ps[0].PRT_COM->isOpen());
        freeChannels(ps);
        ::close(slave);
        ::close(master);
    }

    void serialPrinterSwitchedOff()
    {
        std::array<TPRINT_SET, 4> ps;
        ps[0] = receipttest::basePrinter(QStringLiteral("1000"));
        ps[0].iType = 0;
        ps[0].PRTNAME = QStringLiteral("/nonexistent/ttyKV0");
        FakeServices fs;
        fs.replies = {{page(headerValues("A1"), twoGoods())}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, -1);
        // Opening the device fails on every attempt, and the serial channel makes the same five
        // attempts as the network one, the last being number 4.
        QCOMPARE(fs.lines.size(), 5);
        QVERIFY(fs.lines.at(4).startsWith(QStringLiteral("PRT_ERR[CNT:4]:")));
        QVERIFY(fs.lines.at(4).endsWith(QStringLiteral(",COM:/nonexistent/ttyKV0")));
        freeChannels(ps);
    }

    // A platform printer whose job does not start is logged under its own number and kind, as its channel's
    // other failures are, so that the log tells which printer to look at.
    void platformPrinterFailureNamesThePrinter_data()
    {
        QTest::addColumn<int>("printer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        // The printer column is an index from 0 and the log counts from 1, so index 2 appears as
        // PRT3. Kind 2 is logged as USB and kind 3 as LPT.
        QTest::newRow("printer 1, USB") << 0 << 2 << QStringLiteral("PRT1_USB_ERR : ");
        QTest::newRow("printer 3, LPT") << 2 << 3 << QStringLiteral("PRT3_LPT_ERR : ");
        QTest::newRow("printer 4, USB") << 3 << 2 << QStringLiteral("PRT4_USB_ERR : ");
    }

    void platformPrinterFailureNamesThePrinter()
    {
        QFETCH(int, printer);
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        std::array<TPRINT_SET, 4> ps;
        TPRINT_SET &p = ps[size_t(printer)];
        p = receipttest::basePrinter(QStringLiteral("1000"));
        p.iType = kind;
        // A job into a file that cannot be written does not start.
        auto *dev = new kv::devices::PlatformPrinter(QString(), {});
        dev->printer().setOutputFormat(QPrinter::PdfFormat);
        dev->printer().setOutputFileName(QStringLiteral("/nonexistent/kv/receipt.pdf"));
        (kind == 3 ? p.PRT_LPT : p.PRT_USB) = dev;
        FakeServices fs;
        fs.replies = {{page(headerValues("A1"), twoGoods())}};
        ReceiptPrinter(fs, ps).print(QStringLiteral("A1"), 1, printer);
        // One line only: a job that does not start is not tried again, unlike a failed network or
        // serial print with its five attempts.
        QCOMPARE(fs.lines, QStringList{prefix + QStringLiteral("the print job could not start")});
        freeChannels(ps);
    }

    void drawsIntoPdf()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const kv::receipt::PrintData d = receipttest::baseOrder();
        TPRINT_SET p = receipttest::basePrinter(QStringLiteral("1000"));
        ComposeInput in{&d, &p, true, false, GoodsFilter::forPrinter(p)};
        const QVector<DrawnCopy> copies = drawnCopies(in, composeBodies(in));
        QCOMPARE(copies.size(), 1);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("copy.pdf")));
        QStringList log;
        QVERIFY(drawCopies(printer, copies, QStringLiteral("PRT1_USB_ERR : "), [&](const QString &l) { log << l; }));
        QVERIFY(log.isEmpty());
        QFile f(dir.filePath(QStringLiteral("copy.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // A PDF also holds a "/Type /Pages" node for the page tree. Searching with a line end or a
        // blank after the word leaves that node out, and the three forms together cover the ways a
        // writer may end the entry.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    }

    // A drawn copy longer than the printer's page goes on in the pages after it, so that its last goods and
    // amounts are on paper too; a copy that fits stays on one page.
    void longCopiesGoOnNewPages_data()
    {
        QTest::addColumn<int>("pagesOfLines"); // the copy's lines in quarter pages
        QTest::addColumn<int>("extraLines");
        QTest::addColumn<int>("pages");
        // With 20 lines to a page, for example, the rows give 1, 10, 20, 21 and 50 lines, and so
        // 1, 1, 1, 2 and 3 pages. The rows at 20 and 21 pin down the exact line where a new page
        // begins.
        QTest::newRow("one line") << 0 << 1 << 1;
        QTest::newRow("half a page") << 2 << 0 << 1;
        QTest::newRow("a page's worth") << 4 << 0 << 1;
        QTest::newRow("one line more") << 4 << 1 << 2;
        QTest::newRow("two and a half pages") << 10 << 0 << 3;
    }

    void longCopiesGoOnNewPages()
    {
        QFETCH(int, pagesOfLines);
        QFETCH(int, extraLines);
        QFETCH(int, pages);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The measuring printer and the drawing printer are both made here, so they share page
        // size and resolution and the measured number of lines holds for the real copy. The small
        // page keeps the copies short.
        auto pdfPrinter = [&](const QString &name) {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath(name));
            printer->setPageSize(QPageSize(QSizeF(80, 120), QPageSize::Millimeter));
            return printer;
        };
        // The lines of one page, measured as the copy is drawn: 10 points regular in the copies' face.
        int perPage = 0;
        {
            const std::unique_ptr<QPrinter> probe = pdfPrinter(QStringLiteral("probe.pdf"));
            QPainter painter;
            QVERIFY(painter.begin(probe.get()));
            QFont f(QStringLiteral("굴림체"));
            f.setPointSize(10);
            // The metrics are taken for the printer, not the screen, because the line spacing in
            // device pixels depends on the resolution, and the viewport height it divides is in
            // the printer's pixels as well.
            const int spacing = QFontMetrics(f, probe.get()).lineSpacing();
            perPage = painter.viewport().height() / spacing;
            painter.end();
        }
        QVERIFY(perPage >= 8);
        DrawnCopy copy{QStringLiteral("Velto 고객용 (7)"), 18, {}};
        // Multiplied before it is divided, so that four quarters give exactly perPage even when
        // perPage is not a multiple of 4.
        const int lines = perPage * pagesOfLines / 4 + extraLines;
        // Size 10 and not bold must match the font measured above, or perPage no longer says how
        // many of these lines fit.
        for (int n = 0; n < lines; ++n)
            copy.lines.append({QStringLiteral("상품 %1").arg(n + 1), 10, false});
        const std::unique_ptr<QPrinter> printer = pdfPrinter(QStringLiteral("copy.pdf"));
        QStringList log;
        QVERIFY(drawCopies(*printer, {copy}, QStringLiteral("PRT1_USB_ERR : "), [&](const QString &l) { log << l; }));
        QVERIFY(log.isEmpty());
        QFile f(dir.filePath(QStringLiteral("copy.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), pages);
    }
};

// Supplies main() with the application object that fonts and painting need. The moc file has to be
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestReceiptPrint)
#include "tst_receiptprint.moc"

// The order detail reply read into header and basket lines, and the rules the modify page applies to it.
#include "intake/save/orderdetail.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kv::intake;

namespace {

// Turns a list of values into one reply row: the value at index n becomes the string field C_n,
// counted from 0. The length of the list therefore decides which column is the first one missing.
// A list of 60 values ends at C_59, so a reader that needs the next column reports C_60.
QJsonObject rowObject(const QStringList &v)
{
    QJsonObject o;
    for (int i = 0; i < v.size(); ++i)
        o.insert(QStringLiteral("C_%1").arg(i), v.at(i));
    return o;
}

// Gives a header row of the wanted width, with nothing filled in but the order status of a
// received order at index 2. The tests shorten it to drop columns from the end: 60 leaves C_0 to
// C_59, 76 leaves C_0 to C_75. The default of 87 has every column the reader asks for.
QStringList header(int columns = 87)
{
    // Empty strings still become fields of the row, so a blank column is present but empty. That
    // is a different case from a column which is missing because the list is too short.
    QStringList v(columns, QString());
    // A header of two columns or fewer has no index 2 to write to.
    if (columns > 2)
        v[2] = QStringLiteral("1001");
    return v;
}

// A goods row: code, name, quantity, prices, kind, option 1 (name, price, code), sequence, deposit.
QStringList goods(const QString &code, const QString &name, const QString &qty, const QString &price1,
                  const QString &price2, const QString &kind, const QString &seq, const QString &deposit = {},
                  const QString &op1Name = {}, const QString &op1Price = QStringLiteral("0"),
                  const QString &op1Code = QStringLiteral("0"))
{
    // The arguments do not come in column order, so the mapping lives in this one place. Both
    // prices are filled because the kind at index 6 decides which one counts: kind 2 takes the
    // price at index 5, kinds 1 and 9 the one at index 4.
    QStringList v(21, QString());
    v[1] = code;
    v[2] = name;
    v[3] = qty;
    v[4] = price1;
    v[5] = price2;
    v[6] = kind;
    // The first option is spread over three columns that do not adjoin: name at 7, price at 8,
    // code at 12. With the default code "0" the basket key keeps an empty slot, as in "G1,,,,",
    // while the code OP1 gives "G2,OP1,,,".
    v[7] = op1Name;
    v[8] = op1Price;
    v[10] = QStringLiteral("0");
    v[11] = seq;
    v[12] = op1Code;
    v[13] = QStringLiteral("0");
    v[15] = QStringLiteral("0");
    v[16] = QStringLiteral("0");
    v[18] = QStringLiteral("0");
    v[19] = QStringLiteral("0");
    v[20] = deposit;
    return v;
}

// Builds an add-on row of eight columns. The sequence at index 0 is the number of the goods line
// it belongs to, which is how readOrderDetail attaches it. The deposit stays empty unless a test
// gives one.
QStringList addOn(const QString &seq, const QString &name, const QString &price, const QString &qty,
                  const QString &code, const QString &deposit = {})
{
    return {seq, QStringLiteral("D1"), name, price, qty, QString(), code, deposit};
}

// Puts together one reply page as text: a result code, a message and three row lists for header,
// goods and add-ons. Code "1" is the accepted one in these tests; "0" and "9" are read as
// refusals.
QString page(const QString &code, const QList<QStringList> &h, const QList<QStringList> &g, const QList<QStringList> &a)
{
    // The error message is set on accepted pages too. This lets the failure test prove that a
    // message is kept for a refusal and dropped in the other outcomes.
    QJsonObject p{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("오류")}};
    QJsonArray r1, r2, r3;
    for (const QStringList &v : h)
        r1.append(rowObject(v));
    for (const QStringList &v : g)
        r2.append(rowObject(v));
    for (const QStringList &v : a)
        r3.append(rowObject(v));
    p.insert(QStringLiteral("OUT_ROW1"), r1);
    p.insert(QStringLiteral("OUT_ROW2"), r2);
    p.insert(QStringLiteral("OUT_ROW3"), r3);
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

} // namespace

// The tests call the reading and rule functions directly on hand-made rows and pages, without a
// server. Most come as a pair in which the _data method lays out the cases and the method of the
// same name runs once for each row. A new case usually needs just one more row there.
class TstOrderDetail : public QObject
{
    Q_OBJECT

private slots:
    void request_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("params");
        // The separator between the values of a request. Each expected text also ends with it, so
        // the number of trailing separators is part of what is checked.
        const QString s = QStringLiteral("\u2502");
        QTest::newRow("delivery") << "1"
                                  << "CS01_13_V01"
                                  << "D1" + s + "agent" + s + "1" + s;
        QTest::newRow("app order type") << "2"
                                        << "CS01_13_V01"
                                        << "D1" + s + "agent" + s + "1" + s;
        // Same-day orders go to another procedure, and their parameter text carries one more empty
        // value at the end. Dropping the second trailing separator would send one value too few.
        QTest::newRow("same-day") << "1009"
                                  << "CS01_44_V01"
                                  << "D1" + s + "agent" + s + "1" + s + s;
    }
    void request()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, proc);
        QFETCH(QString, params);
        QCOMPARE(orderDetailProc(orderType), proc);
        QCOMPARE(orderDetailParams(QStringLiteral("D1"), QStringLiteral("agent"), QStringLiteral("1"), orderType),
                 std::optional<QString>(params));
        // A value that contains the separator would be read as two values and shift the ones after
        // it. The function returns no text at all in that case, so the caller has nothing to send.
        QVERIFY(
            !orderDetailParams(QStringLiteral("D1\u2502x"), QStringLiteral("agent"), QStringLiteral("1"), orderType));
    }

    // A goods line's price, options, key and deposit as the basket holds them.
    void goodsLine_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        // The total is optional in the basket line. The table uses -1 for "no value", which keeps
        // it apart from a total that is present.
        QTest::addColumn<qint64>("cupTotal"); // -1: none

        // Kind 1 takes the first price, so two pieces at 15000 give an amount of 30000. The second
        // price of 16000 must not show anywhere.
        QTest::newRow("kind 1, no options")
            << goods("G1", "치킨", "2", "15000", "16000", "1", "11") << qint64(15000) << 2 << "G1,,,,"
            << "치킨" << qint64(-1);
        QTest::newRow("kind 2") << goods("G1", "치킨", "1", "15000", "16000", "2", "11") << qint64(16000) << 1
                                << "G1,,,,"
                                << "치킨" << qint64(-1);
        QTest::newRow("unknown kind takes the first price")
            << goods("G1", "치킨", "1", "15000", "16000", "9", "11") << qint64(15000) << 1 << "G1,,,,"
            << "치킨" << qint64(-1);
        // The unit price is price plus option plus deposit: 3000 + 500 + 500 = 4000. The deposit
        // is also totalled apart, 500 for each of 3 pieces = 1500. The blanks around the option
        // name are trimmed before it goes into the brackets.
        QTest::newRow("option and deposit")
            << goods("G2", "커피", "3", "3000", "3000", "1", "12", "500", " 샷추가 ", "500", "OP1") << qint64(4000) << 3
            << "G2,OP1,,,"
            << "커피(샷추가,컵보증금)" << qint64(1500);
        // A deposit of "0" counts as no deposit: it gives no total and adds no deposit label to
        // the name.
        QTest::newRow("deposit 0 is none")
            << goods("G3", "물", "1", "1000", "1000", "1", "13", "0") << qint64(1000) << 1 << "G3,,,,"
            << "물" << qint64(-1);
        // A price with a decimal part of zeros reads as a whole number. A quantity that is no
        // number becomes 1, so the line still counts as one piece.
        QTest::newRow("decimals and bad numbers")
            << goods("G4", "빵", "x", "2500.0000", "", "1", "y") << qint64(2500) << 1 << "G4,,,,"
            << "빵" << qint64(-1);
        // The row ends after the code, so each later column is absent. The line is read all the
        // same, with price 0, quantity 1 and an empty name.
        QTest::newRow("short row") << QStringList{QString(), QStringLiteral("G5")} << qint64(0) << 1 << "G5,,,,"
                                   << "" << qint64(-1);
        QTest::newRow("quantity with decimals")
            << goods("G6", "떡", "3.0000", "1000", "", "1", "14", "100.0000") << qint64(1100) << 3 << "G6,,,,"
            << "떡(컵보증금)" << qint64(300);
        // Thousands separators are accepted in all three amounts: 12000 + 1500 + 1000 = 14500 a
        // piece, and 2 pieces carry 2000 of deposit. Reading "12,000" as a bad number would make
        // the goods free.
        QTest::newRow("grouped price, option and deposit")
            << goods("G8", "케이크", "2", "12,000", "", "1", "16", "1,000", "초", "1,500.0000", "OP8") << qint64(14500)
            << 2 << "G8,OP8,,,"
            << "케이크(초,컵보증금)" << qint64(2000);
        // The quantity is larger than the 2147483647 an int can hold. It is treated like a text
        // that is no number and becomes 1, instead of being cut to some other value.
        QTest::newRow("quantity beyond an int")
            << goods("G7", "김밥", "99999999999", "1000", "", "1", "15") << qint64(1000) << 1 << "G7,,,,"
            << "김밥" << qint64(-1);
    }
    void goodsLine()
    {
        QFETCH(QStringList, row);
        QFETCH(qint64, unit);
        QFETCH(int, quantity);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(qint64, cupTotal);
        const BasketLine l = goodsLineFromRow(row);
        QCOMPARE(l.unitPrice, unit);
        QCOMPARE(l.quantity, quantity);
        // The amount is the full unit price, with option and deposit, times the quantity. A change
        // to what the unit price includes therefore changes the amount too.
        QCOMPARE(l.amount, unit * quantity);
        QCOMPARE(l.key, key);
        QCOMPARE(l.name, name);
        QCOMPARE(l.cupTotal.value_or(-1), cupTotal);
    }

    // The pages in turn: goods, add-ons under their line, the "no goods" line, refusals and broken pages.
    void read()
    {
        const QList<QStringList> g{goods("G1", "치킨", "1", "15000", "16000", "1", "11"),
                                   goods("G2", "콜라", "2", "1500", "1500", "1", "12", "100")};
        const QList<QStringList> a{addOn("11", "치즈볼", "1000", "2", "AD1", "300"),
                                   addOn("99", "고아", "500", "1", "AD9")};
        const OrderDetailLoad r = readOrderDetail(kOrderDetailProc, {page("1", {header()}, g, a)});
        QCOMPARE(r.outcome, OrderDetailLoad::Loaded);
        QVERIFY(r.header);
        QCOMPARE(r.header->at(2), QStringLiteral("1001"));
        QCOMPARE(r.goods.size(), 2);
        QCOMPARE(r.goods.at(0).addOns.size(), 1); // the add-on of an unknown line is dropped
        const BasketLine &ad = r.goods.at(0).addOns.at(0);
        QCOMPARE(ad.unitPrice, qint64(1300)); // deposit included, like goods lines
        // The deposit total is kept for add-ons as well: 300 for each of 2 pieces.
        QCOMPARE(ad.cupTotal.value_or(0), qint64(600));
        QCOMPARE(ad.seq, 11);
        QCOMPARE(ad.code, QStringLiteral("AD1"));
        QCOMPARE(r.goods.at(1).addOns.size(), 0);
        QCOMPARE(r.goods.at(1).cupTotal.value_or(0), qint64(200));
    }

    // An add-on goes under the line of its sequence number also when either gives it with a decimal part of
    // zeros: the line keeps its number, and the add-on is neither dropped nor a goods save's loss. A line
    // whose number does not read takes no add-on, also not one numbered 0.
    void addOnsFindTheirLine_data()
    {
        QTest::addColumn<QString>("lineSeq");
        QTest::addColumn<QString>("addOnSeq");
        // The number the goods line ends up with, which is 0 when its text does not read as a
        // whole number.
        QTest::addColumn<int>("seq");
        QTest::addColumn<bool>("underLine");
        QTest::newRow("whole") << "11"
                               << "11" << 11 << true;
        QTest::newRow("line with decimals") << "11.0"
                                            << "11" << 11 << true;
        QTest::newRow("add-on with decimals") << "11"
                                              << "11.0000" << 11 << true;
        QTest::newRow("both with decimals") << "11.00"
                                            << "11.0" << 11 << true;
        QTest::newRow("blanks around") << " 11"
                                       << "11 " << 11 << true;
        // Both texts are equal, yet the add-on stays off. Matching goes by the number read, and
        // 11.5 is not one.
        QTest::newRow("a fraction is no sequence") << "11.5"
                                                   << "11.5" << 0 << false;
        QTest::newRow("another line's") << "11.0"
                                        << "12.0" << 11 << false;
        QTest::newRow("add-on without a number") << "11"
                                                 << "" << 11 << false;
        // The line's unreadable number is stored as 0 and the add-on really says 0. Comparing the
        // two numbers alone would join them, so the reader must also know that the line's number
        // was not read.
        QTest::newRow("add-on numbered 0, line of no number") << "11.5"
                                                              << "0" << 0 << false;
        QTest::newRow("add-on numbered 0, line of an empty number") << ""
                                                                    << "0" << 0 << false;
    }
    void addOnsFindTheirLine()
    {
        QFETCH(QString, lineSeq);
        QFETCH(QString, addOnSeq);
        QFETCH(int, seq);
        QFETCH(bool, underLine);
        const QList<QStringList> g{goods("G1", "치킨", "1", "15000", "16000", "1", lineSeq)};
        const OrderDetailLoad r = readOrderDetail(
            kOrderDetailProc, {page("1", {header()}, g, {addOn(addOnSeq, "치즈볼", "1000", "2", "AD1")})});
        QCOMPARE(r.outcome, OrderDetailLoad::Loaded);
        QCOMPARE(r.goods.size(), 1);
        QCOMPARE(r.goods.at(0).seq, seq);
        QCOMPARE(r.goods.at(0).addOns.size(), underLine ? 1 : 0);
        // The add-on can be looked at when there is one; at(0) on an empty list would stop the
        // test program.
        if (underLine) {
            QCOMPARE(r.goods.at(0).addOns.at(0).seq, seq);
            QCOMPARE(r.goods.at(0).addOns.at(0).amount, qint64(2000));
        }
    }

    // An add-on's quantity as the goods line's: decimals rounded, a text that is no number one piece.
    void addOnQuantity_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("quantity");
        QTest::newRow("whole") << "2" << 2;
        QTest::newRow("decimals") << "2.0000" << 2;
        QTest::newRow("no number") << "x" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void addOnQuantity()
    {
        QFETCH(QString, qty);
        QFETCH(int, quantity);
        const QList<QStringList> g{goods("G1", "치킨", "1", "15000", "16000", "1", "11")};
        const OrderDetailLoad r =
            readOrderDetail(kOrderDetailProc, {page("1", {header()}, g, {addOn("11", "치즈볼", "1000", qty, "AD1")})});
        QCOMPARE(r.goods.size(), 1);
        QCOMPARE(r.goods.at(0).addOns.size(), 1);
        QCOMPARE(r.goods.at(0).addOns.at(0).quantity, quantity);
        // The amount has to follow the quantity that was read. For "x" that means one piece and
        // 1000, not 0.
        QCOMPARE(r.goods.at(0).addOns.at(0).amount, 1000 * qint64(quantity));
    }

    // A goods row with code "0" and no name stands for an order without goods. It is left out when
    // it is the sole row, but with a real line beside it both rows are kept.
    void placeholderLine_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lines");
        QTest::newRow("alone: no goods") << 1 << 0;
        QTest::newRow("among others: shown") << 2 << 2;
    }
    void placeholderLine()
    {
        QFETCH(int, rows);
        QFETCH(int, lines);
        QList<QStringList> g;
        if (rows > 1)
            g << goods("G1", "치킨", "1", "15000", "16000", "1", "11");
        g << goods("0", "", "1", "0", "0", "1", "0");
        const OrderDetailLoad r = readOrderDetail(kOrderDetailProc, {page("1", {header()}, g, {})});
        QCOMPARE(r.goods.size(), lines);
    }

    // Each case gives the pages, how the load ends, the exact log line, and what was already read
    // by then. The last two columns matter because a load that fails late keeps its earlier header
    // and goods.
    void failures_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("goods");
        QTest::addColumn<bool>("header");
        const QStringList okPage{page("1", {header()}, {goods("G1", "치킨", "1", "1", "1", "1", "1")}, {})};
        QTest::newRow("no reply") << QStringList() << int(OrderDetailLoad::NoReply) << "CS01_13_V01 ERR[NO RESULT]" << 0
                                  << false;
        // The refused page does contain a header row, but the result code is looked at first and
        // nothing is taken from it.
        QTest::newRow("refused first") << QStringList{page("0", {header()}, {}, {})} << int(OrderDetailLoad::Refused)
                                       << "CS01_13_V01 is Fail 0:오류" << 0 << false;
        // Pages are read in turn and the second one is refused. The header and the one goods line
        // of the first page stay, and the line G2 on the refused page is not added.
        QTest::newRow("refused after a good page")
            << (okPage + QStringList{page("9", {header()}, {goods("G2", "x", "1", "1", "1", "1", "2")}, {})})
            << int(OrderDetailLoad::Refused) << "CS01_13_V01 is Fail 9:오류" << 1 << true;
        // With 60 columns the header ends at C_59, and the log names the first column that is
        // lacking.
        QTest::newRow("header lacks a column")
            << QStringList{page("1", {header(60)}, {}, {})} << int(OrderDetailLoad::Broken)
            << "CS01_13_V01 Exception Err the order header lacks C_60" << 0 << false;
        // With 76 columns the header ends at C_75. The columns after that are not required, so the
        // order loads without a log line.
        QTest::newRow("free-text columns may be missing")
            << QStringList{page("1", {header(76)}, {}, {})} << int(OrderDetailLoad::Loaded) << "" << 0 << true;
        QTest::newRow("not JSON") << QStringList{QStringLiteral("<html>")} << int(OrderDetailLoad::Broken)
                                  << "CS01_13_V01 Exception Err the reply page is not a JSON object" << 0 << false;
        // A 15-digit price: the amounts of a line or of the goods beyond 64 bits are never wrapped.
        const QString big = QStringLiteral("999999999999999");
        // 20000 pieces at 999999999999999 come to about 2.0e19, while a signed 64-bit number ends
        // near 9.2e18. Rows are counted from 0 in the log, so "goods row 1" is the second line,
        // and the good first one stays.
        QTest::newRow("a line's amount beyond 64 bits")
            << QStringList{page(
                   "1", {header()},
                   {goods("G1", "치킨", "1", "1", "1", "1", "1"), goods("G2", "x", "20000", big, "0", "1", "2")}, {})}
            << int(OrderDetailLoad::Broken) << "CS01_13_V01 Exception Err goods row 1: an amount beyond 64 bits" << 1
            << true;
        QTest::newRow("a cup total beyond 64 bits")
            << QStringList{page("1", {header()}, {goods("G1", "커피", "20000", "1", "0", "1", "1", big)}, {})}
            << int(OrderDetailLoad::Broken) << "CS01_13_V01 Exception Err goods row 0: an amount beyond 64 bits" << 0
            << true;
        // Each line fits by itself, about 9.0e18 and 1.0e18, but together they reach 1.0e19. The
        // running sum is therefore checked after each line and the line that goes over is blamed.
        QTest::newRow("the goods' sum beyond 64 bits")
            << QStringList{page(
                   "1", {header()},
                   {goods("G1", "a", "9000", big, "0", "1", "1"), goods("G2", "b", "1000", big, "0", "1", "2")}, {})}
            << int(OrderDetailLoad::Broken) << "CS01_13_V01 Exception Err goods row 1: an amount beyond 64 bits" << 1
            << true;
        // Add-on rows are counted on their own from 0. The goods line above was already read and
        // stays in the result.
        QTest::newRow("an add-on's amount beyond 64 bits")
            << QStringList{page("1", {header()}, {goods("G1", "치킨", "1", "1", "1", "1", "1")},
                                {addOn("1", "콜라", big, "20000", "A1")})}
            << int(OrderDetailLoad::Broken) << "CS01_13_V01 Exception Err add-on row 0: an amount beyond 64 bits" << 1
            << true;
    }
    void failures()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, outcome);
        QFETCH(QString, log);
        // From here on the local names goods and header hide the row helpers of the same names.
        // Rows have to be built in the _data method, not here.
        QFETCH(int, goods);
        QFETCH(bool, header);
        const OrderDetailLoad r = readOrderDetail(kOrderDetailProc, pages);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.logLine, log);
        QCOMPARE(r.goods.size(), goods);
        QCOMPARE(r.header.has_value(), header);
        // A refusal keeps the server's message for the box that replaces the edit page.
        QCOMPARE(r.message, outcome == int(OrderDetailLoad::Refused) ? QStringLiteral("오류") : QString());
    }

    void failureText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("the server's message")
            << QStringLiteral("주문 정보가 없습니다.") << QStringLiteral("주문 정보가 없습니다.");
        // A message of blanks alone counts as no message, so the user gets the general text
        // instead of an empty box.
        QTest::newRow("no message") << QStringLiteral("  ") << QStringLiteral("주문 정보를 불러올 수 없습니다.");
    }
    void failureText()
    {
        QFETCH(QString, message);
        // QTEST compares with the column "text" of the current row, so that column needs no fetch.
        QTEST(kv::intake::detailFailureText(message), "text");
    }

    // A same-day header does not need the store-support column.
    void sameDayHeader()
    {
        QStringList h = header(76);
        // The higher index goes first. Removing 74 before 75 would move the last value down and
        // make the second removal run past the end.
        h.removeAt(75);
        h.removeAt(74); // C_74 and C_75 gone: same-day needs C_75 but not C_74
        QCOMPARE(OrderHeader(h).firstMissing(true), 75);
        // The same header fails at different columns: the same-day check passes over 74 and stops
        // at 75, the normal one stops at 74.
        QCOMPARE(OrderHeader(h).firstMissing(false), 74);
        QStringList h2 = header(76);
        QCOMPARE(OrderHeader(h2).firstMissing(true), -1);
        QCOMPARE(OrderHeader(h2).firstMissing(false), -1);
    }

    // Minutes are rounded up to the next choice on offer. The two lists differ at the low end,
    // where cooking also has 3 and 7: 6 minutes become 10 for take-out and 7 for cooking. From 16
    // on the cases agree.
    void buckets_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("takeOut");
        QTest::addColumn<int>("cooking");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("3") << 3 << 5 << 3;
        QTest::newRow("4") << 4 << 5 << 5;
        QTest::newRow("6") << 6 << 10 << 7;
        QTest::newRow("16") << 16 << 20 << 20;
        QTest::newRow("35") << 35 << 40 << 40;
        QTest::newRow("60") << 60 << 60 << 60;
        QTest::newRow("61") << 61 << 90 << 90;
        QTest::newRow("95") << 95 << 120 << 120;
        // A time already past does not become 0; it lands on the highest choice of both lists.
        QTest::newRow("-3") << -3 << 120 << 120;
    }
    void buckets()
    {
        QFETCH(int, minutes);
        QFETCH(int, takeOut);
        QFETCH(int, cooking);
        QCOMPARE(takeOutBucket(minutes), takeOut);
        QCOMPARE(cookingBucket(minutes), cooking);
    }

    // The status picks the pressed button and the button group shown. Take-out changes the group
    // for received and requested orders, but a cancelled order keeps its group.
    void statusPanel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("takeOut");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("group");
        QTest::newRow("received") << "1001" << false << "CBT_1001"
                                  << "CGB_ST1001";
        QTest::newRow("received take-out") << "1001" << true << "CBT_1001"
                                           << "CGB_ST3003";
        // Several statuses share a button. 1007 has none of its own and presses the one of 1002,
        // as 2002 does with 2001 and 4003 with 4002.
        QTest::newRow("held by the server") << "1007" << false << "CBT_1002"
                                            << "CGB_ST1002";
        QTest::newRow("requested") << "2002" << false << "CBT_2001"
                                   << "CGB_ST2001";
        QTest::newRow("requested take-out") << "2001" << true << "CBT_2001"
                                            << "CGB_ST3003";
        QTest::newRow("picked up") << "3005" << false << "CBT_3003"
                                   << "CGB_ST3003";
        QTest::newRow("completed") << "4001" << false << "CBT_4001"
                                   << "CGB_ST4001";
        QTest::newRow("cancelled") << "4002" << true << "CBT_4002"
                                   << "CGB_ST5001";
        QTest::newRow("inquiry") << "4003" << false << "CBT_4002"
                                 << "CGB_ST5001";
        // A status not in the table presses nothing and shows no group.
        QTest::newRow("unknown") << "5555" << false << ""
                                 << "";
    }
    void statusPanel()
    {
        QFETCH(QString, status);
        QFETCH(bool, takeOut);
        QFETCH(QString, pressed);
        QFETCH(QString, group);
        const StatusPanel p = statusPanelOf(status, takeOut);
        QCOMPARE(p.pressed, pressed);
        QCOMPARE(p.group, group);
    }

    // The mask depends on the list the order was opened from, its status, whether its path is
    // exempt, and its age. The cases sit on both sides of each limit, so moving a limit by an hour
    // breaks one of them.
    void mask_data()
    {
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<int>("orderHoursAgo");
        QTest::addColumn<int>("doneHoursAgo"); // -1: unreadable
        QTest::addColumn<int>("mask");
        QTest::newRow("live done 2h") << "1"
                                      << "4001" << false << 5 << 2 << int(DetailMask::None);
        QTest::newRow("live done 3h") << "1"
                                      << "4001" << false << 5 << 3 << int(DetailMask::A);
        // Without a readable completion time the three hours cannot be counted, and the order
        // stays unmasked.
        QTest::newRow("live done unreadable") << "1"
                                              << "4001" << false << 5 << -1 << int(DetailMask::None);
        QTest::newRow("live done, exempt path") << "1"
                                                << "4001" << true << 50 << 30 << int(DetailMask::None);
        // The completion is 0 hours ago while the order is 3 hours old. The mask appears, so a
        // cancelled order is measured from its order time.
        QTest::newRow("live cancelled 3h") << "1"
                                           << "4002" << false << 3 << 0 << int(DetailMask::B);
        QTest::newRow("live running") << "1"
                                      << "3001" << false << 30 << 30 << int(DetailMask::None);
        // On list kind "2" a path that is not exempt is masked at once, even for an order made
        // this very hour.
        QTest::newRow("past, not exempt") << "2"
                                          << "4001" << false << 0 << 0 << int(DetailMask::C);
        // 6 * 24 + 23 = 167 hours, one short of the seven full days at which even an exempt order
        // is masked.
        QTest::newRow("past, exempt, 6 days") << "2"
                                              << "4001" << true << 6 * 24 + 23 << 0 << int(DetailMask::None);
        QTest::newRow("past, exempt, 7 days") << "2"
                                              << "4001" << true << 7 * 24 << 0 << int(DetailMask::C);
    }
    void mask()
    {
        QFETCH(QString, listKind);
        QFETCH(QString, status);
        QFETCH(bool, exempt);
        QFETCH(int, orderHoursAgo);
        QFETCH(int, doneHoursAgo);
        QFETCH(int, mask);
        MaskInput in;
        // A fixed time in place of the system clock keeps the age cases on their exact hour
        // limits.
        in.now = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
        in.listKind = listKind;
        in.status = status;
        in.pathExempt = exempt;
        in.orderTime = in.now.addSecs(-3600LL * orderHoursAgo);
        // For -1 the field is left unset, which is how a completion time that could not be read
        // looks to the rule.
        if (doneHoursAgo >= 0)
            in.doneTime = in.now.addSecs(-3600LL * doneHoursAgo);
        QCOMPARE(int(detailMaskOf(in)), mask);
    }
};

// These tests need no application object or event loop. The moc include that follows is required
// because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TstOrderDetail)
#include "tst_orderdetail.moc"

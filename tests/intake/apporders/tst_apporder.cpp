// Store app and table orders without a window: the load reply read into a header and goods lines (also
// short rows and bad values), the status view of a loaded order, the request values of the save and of
// the goods, the order of the save's requests and its failures, and a load and save round trip against
// the test server that keeps the goods' names.
#include "../intake_testkit.h"
#include "channel/reply.h"
#include "intake/apporders/apporder.h"
#include "intake/save/modifysave.h"
#include "intake/save/orderdetail.h"

#include "foundation/records/goodstables.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/lists/storelists.h"

#include "board_seed.h"
#include "procs_apporders.h"
#include "serverreply.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::intake;

namespace {

// Every made-up reply and request uses this order number. serverRoundTrip also loads it from the
// test server, so the server's demo data must hold an order under it with two goods.
const QString kOrd = QStringLiteral("26010002");

// A reply page of text rows (every value followed by the separator).
QString page(const QList<QStringList> &header, const QList<QStringList> &goods, const QList<QStringList> &addOns,
             const QString &code = QStringLiteral("1"))
{
    // Turns each row into one text of the reply's array. An empty list gives an empty array, which
    // is how a page without header, goods or add-ons is made.
    const auto rows = [](const QList<QStringList> &rs) {
        QJsonArray a;
        for (const QStringList &r : rs)
            a.append(kvts::serverRowText(r));
        return a;
    };
    // The message is put into accepted pages as well. A load that succeeds must therefore ignore
    // it, while a refused one carries it into its log line, as in "is Fail 0:없는 주문".
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("없는 주문")}};
    o.insert(QStringLiteral("OUT_ROW1"), rows(header));
    o.insert(QStringLiteral("OUT_ROW2"), rows(goods));
    o.insert(QStringLiteral("OUT_ROW3"), rows(addOns));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The header values of one demo order, cut to the first size fields. The reader asks for 39, so
// the default passes, and header(20) makes the short header of loadFaults.
QStringList header(int size = 47)
{
    kvts::orders::DemoStoreOrder o;
    o.ordNo = kOrd;
    o.status = QStringLiteral("1002");
    o.store = {QStringLiteral("S000001"), QStringLiteral("지사본점 1"), {}, {}};
    o.memo = QStringLiteral("덜 맵게");
    o.discount = 1000;
    return kvts::apporders::headerValues(o).mid(0, size);
}

// A goods row: code, name, quantity, prices, price kind, line number; options 1 and 2 given by code,
// name and price.
QStringList goods(const QString &code, const QString &name, const QString &qty, const QString &price1,
                  const QString &price2, const QString &kind, const QString &lineNo,
                  const QStringList &op1 = {QStringLiteral("0"), {}, QStringLiteral("0")},
                  const QStringList &op2 = {QStringLiteral("0"), {}, QStringLiteral("0")})
{
    // The positions matter here: the options' names and prices stand at 7 to 10, but their codes
    // only at 12 and 13, after the line number at 11. A goods row cut before the line number
    // breaks the load, which asks for 12 fields. An option given with too few parts yields empty
    // texts, because value() does not fail beyond the end.
    return {kOrd,
            code,
            name,
            qty,
            price1,
            price2,
            kind,
            op1.value(1),
            op1.value(2),
            op2.value(1),
            op2.value(2),
            lineNo,
            op1.value(0),
            op2.value(0),
            QString(),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QString(),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QString()};
}

// The number of the goods line comes first and ties the add-on to its line; the code comes last,
// at index 6. A row with line number 0 is the marker that there are no add-ons.
QStringList addOn(const QString &lineNo, const QString &name, const QString &price, const QString &qty,
                  const QString &code)
{
    return {lineNo, kOrd, name, price, qty, QString(), code};
}

// Calls answered per procedure: a queue of answers each (the last one repeats; empty: no reply).
class ProcCalls : public IntakeCalls
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        // The three lists grow together, one entry per request, so an index found in sent is valid
        // in texts and types as well. values() depends on this.
        sent << proc;
        texts << params;
        types << callType;
        // Taken by reference so that takeFirst() really uses up the answer. With the answers
        // {line41, empty} the first call gets line41, and the second and later calls get the empty
        // one. A procedure without answers gets a new empty queue, and value(0) then gives an
        // empty text, which stands for no reply.
        QStringList &q = answers[proc];
        if (q.size() > 1)
            return q.takeFirst();
        return q.value(0);
    }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        // The save tests do not load through this class; the load tests hand their pages straight
        // to readAppOrder.
        return {};
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        // Kind and text go into one string, such as "E:" for an error or "I:" for information, so
        // a single list comparison checks what was shown, how and in which order.
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
    // The values of the n-th request of proc.
    QStringList values(const QString &proc, int n = 0) const
    {
        // The count n goes down only on requests of proc, because && does not evaluate n-- for the
        // others. For n = 1 the first match is passed over and the second one is returned.
        for (int i = 0; i < sent.size(); ++i)
            if (sent.at(i) == proc && n-- == 0) {
                QStringList v = texts.at(i).split(QStringLiteral("│"));
                // Each value is followed by the separator, so splitting "a│b│" gives a, b and an
                // empty end piece, which is no value.
                v.removeLast();
                return v;
            }
        return {};
    }
    // Fill this before the call under test. The lists below it are the record that the test
    // compares afterwards.
    QHash<QString, QStringList> answers;
    QStringList sent, texts, types, boxes, logs;
};

// Accepted, with no message and no OUT_VAL. It serves for requests whose reply carries nothing
// that is needed later.
const QString kOk = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");

// A complete set of order fields that a test changes only where it needs to. The amounts fit
// together (34500 - 1000 = 33500), and the phone holds a dash and a space on purpose, so
// orderValues can see both removed.
AppOrderFields fields()
{
    AppOrderFields f;
    f.ordNo = kOrd;
    f.userId = QStringLiteral("agent01");
    f.userKind = QStringLiteral("1");
    f.status = QStringLiteral("1002");
    f.tableGroupNo = QStringLiteral("0");
    f.tableNo = QStringLiteral("3");
    f.kindText = kAppTakeOutText;
    f.today = QDate(2026, 1, 5);
    f.visit = QTime(18, 30);
    f.goodsAmt = 34500;
    f.discountAmt = 1000;
    f.amount = 33500;
    f.payKind = QStringLiteral("1");
    f.payType = QStringLiteral("1002");
    f.goodsSummary = QStringLiteral("짜장면외 1건");
    f.phone = QStringLiteral("010-9876 5432");
    f.memo = QStringLiteral("덜 맵게");
    f.kitchen = QStringLiteral("10");
    return f;
}

// A basket line without options: the shown name equals the plain name, and the key is the code
// followed by four empty option places, such as "00001,,,,". The amount is set here from unit
// price and quantity, so a test that changes either one afterwards has to change the amount as
// well.
BasketLine line(const QString &code, const QString &name, qint64 unit, int qty)
{
    BasketLine l;
    l.code = code;
    l.ownName = name;
    l.name = name;
    l.unitPrice = unit;
    l.quantity = qty;
    l.amount = unit * qty;
    l.key = basketKey(code, {}, {}, {}, {});
    return l;
}

// Makes the given store the only one in the global store lists and loads its goods. ST_LIST and
// gsl_StNo keep these values after the return, so later code in the same process sees this one
// store.
void loadStoreGoods(const QString &code)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.SHOP_TYPE = "1";
    ST_LIST = {st};
    gsl_StNo = QStringList{code};
    // The parser has to be in place before proc_Goods2 runs, and it is taken out again afterwards
    // so that it does not stay set for the rest of the process.
    kv::setStoreGoodsParser(&proc_LoadStGoods);
    kv::proc_Goods2(code, true);
    kv::setStoreGoodsParser(nullptr);
}

} // namespace

// Qt Test runs initTestCase once before the others. A slot ending in _data fills a table, and the
// slot of the same name then runs once for each row. The tests build their own replies and
// recorders, so they share only the process globals such as the separator and the store lists.
class TstAppOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::applyMessageSet(kv::MessageSet::First);
        // U+2502 is the character "│", the same one on which ProcCalls::values splits and which
        // saveFlow expects at the end of the ACC2 log line. It is a global, so it is set before
        // any test runs.
        gs_Sep = QStringLiteral("\u2502");
    }

    // A whole reply: the header, goods lines priced by their price kind with their options, add-ons under
    // their line, the absence marker of add-ons dropped. The plain name stays with the line.
    void loadReadsOrder()
    {
        const QStringList op1{QStringLiteral("12"), QStringLiteral("대"), QStringLiteral("5000")};
        // An option with code "0" counts as not chosen: its code is read as empty, and its place
        // in the key stays empty, as in "00003,12,,,".
        const QStringList op2{QStringLiteral("0"), QString(), QStringLiteral("0")};
        const QString p = page({header()},
                               {goods("00001", "짜장면", "2", "8500", "9000", "1", "1"),
                                goods("00003", "탕수육", "1", "9500", "9000.0000", "2", "2", op1, op2)},
                               {addOn("2", "군만두", "3000", "2", "51"), addOn("0", "", "0", "0", "0")});
        const AppOrderLoad load = readAppOrder({p});
        QCOMPARE(load.outcome, AppOrderLoad::Loaded);
        QVERIFY(load.header);
        QCOMPARE(load.header->at(10), QStringLiteral("1002"));
        QCOMPARE(load.header->kindText(), kAppTakeOutText);
        // The discount stands in the header as a negative number: the demo order's 1000 arrives as
        // "-1000". AppOrderFields holds it as a positive amount.
        QCOMPARE(load.header->at(34), QStringLiteral("-1000"));
        QCOMPARE(load.goods.size(), 2);
        const BasketLine &a = load.goods.at(0);
        QCOMPARE(a.code, QStringLiteral("00001"));
        QCOMPARE(a.cell(PosOwnName), QStringLiteral("짜장면"));
        QCOMPARE(a.name, QStringLiteral("짜장면"));
        QCOMPARE(a.unitPrice, qint64(8500));
        // Price kind 1 takes the first price, so 2 * 8500 = 17000.
        QCOMPARE(a.amount, qint64(17000));
        QCOMPARE(a.key, QStringLiteral("00001,,,,"));
        const BasketLine &b = load.goods.at(1);
        // The plain name and the shown name are kept apart. The option text "(대)" belongs only to
        // the shown one; the plain name is the one that is sent back on a save.
        QCOMPARE(b.cell(PosOwnName), QStringLiteral("탕수육"));
        QCOMPARE(b.name, QStringLiteral("탕수육(대)"));
        QCOMPARE(b.unitPrice, qint64(14000)); // price kind 2: 9000, and 5000 for "대"
        QCOMPARE(b.seq, 2);
        QCOMPARE(b.key, QStringLiteral("00003,12,,,"));
        QCOMPARE(b.options[0].code, QStringLiteral("12"));
        QCOMPARE(b.options[1].code, QString());
        QCOMPARE(b.addOns.size(), 1);
        QCOMPARE(b.addOns.at(0).name, QStringLiteral("군만두"));
        // The add-on is priced by its own quantity: 2 * 3000 = 6000.
        QCOMPARE(b.addOns.at(0).amount, qint64(6000));
        QCOMPARE(b.addOns.at(0).seq, 2);
    }

    // An add-on goes under the line of its number also when either gives it with a decimal part of zeros;
    // the line keeps its number, and the marker of no add-ons ("0") never goes under it, also not under a
    // line whose number does not read.
    void addOnsFindTheirLine_data()
    {
        QTest::addColumn<QString>("lineNo");
        QTest::addColumn<QString>("addOnLineNo");
        QTest::addColumn<int>("seq");
        QTest::addColumn<bool>("underLine");
        QTest::newRow("whole") << "2"
                               << "2" << 2 << true;
        QTest::newRow("line with decimals") << "2.0"
                                            << "2" << 2 << true;
        QTest::newRow("add-on with decimals") << "2"
                                              << "2.0000" << 2 << true;
        QTest::newRow("both with decimals") << "2.00"
                                            << "2.0" << 2 << true;
        QTest::newRow("another line's") << "2.0"
                                        << "3" << 2 << false;
        // A line number that does not read becomes 0, which is also the number of the marker row.
        // Matching on the number alone would put the marker under this line, so the row expects no
        // add-on at all.
        QTest::newRow("line of no number") << "x"
                                           << "3" << 0 << false;
        QTest::newRow("line of an empty number") << ""
                                                 << "3" << 0 << false;
    }
    void addOnsFindTheirLine()
    {
        QFETCH(QString, lineNo);
        QFETCH(QString, addOnLineNo);
        QFETCH(int, seq);
        QFETCH(bool, underLine);
        // The marker row is always sent along with the real add-on, so every data row also checks
        // that the marker is dropped: one add-on under the line, never two.
        const QString p = page({header()}, {goods("00001", "짜장면", "1", "8500", "9000", "1", lineNo)},
                               {addOn(addOnLineNo, "군만두", "3000", "2", "51"), addOn("0", "", "0", "0", "0")});
        const AppOrderLoad load = readAppOrder({p});
        QCOMPARE(load.outcome, AppOrderLoad::Loaded);
        QCOMPARE(load.goods.size(), 1);
        QCOMPARE(load.goods.at(0).seq, seq);
        QCOMPARE(load.goods.at(0).addOns.size(), underLine ? 1 : 0);
        if (underLine) {
            QCOMPARE(load.goods.at(0).addOns.at(0).name, QStringLiteral("군만두"));
            QCOMPARE(load.goods.at(0).addOns.at(0).amount, qint64(6000));
        }
    }

    // Replies that cannot be read whole: what was read before the fault stays, the rest is not read, and
    // the log names the fault.
    void loadFaults_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<int>("goodsLines");
        QTest::addColumn<QString>("log");
        const QStringList g1 = goods("00001", "짜장면", "1", "8500", "0", "1", "1");
        // An empty list of pages means that nothing came back, which is a different outcome from a
        // reply that cannot be read.
        QTest::newRow("no page") << QStringList{} << int(AppOrderLoad::NoReply) << false << 0
                                 << "CS01_56_V01 ERR[NO RESULT]";
        QTest::newRow("refused") << QStringList{page({}, {}, {}, QStringLiteral("0"))} << int(AppOrderLoad::Refused)
                                 << false << 0 << "CS01_56_V01 is Fail 0:없는 주문";
        QTest::newRow("not JSON") << QStringList{QStringLiteral("<html>")} << int(AppOrderLoad::Broken) << false << 0
                                  << "CS01_56_V01 Exception Err the reply page is not a JSON object";
        // The goods row in this page is sound, yet no line is expected: a header that is too short
        // ends the reading before the goods.
        QTest::newRow("short header") << QStringList{page({header(20)}, {g1}, {})} << int(AppOrderLoad::Broken) << false
                                      << 0 << "CS01_56_V01 Exception Err the order header has 20 of 39 fields";
        // Row numbers in the log count from 0, so "goods row 1" is the second one. The first row
        // was complete and stays in the result.
        QTest::newRow("short goods row") << QStringList{page({header()}, {g1, g1.mid(0, 6)}, {})}
                                         << int(AppOrderLoad::Broken) << true << 1
                                         << "CS01_56_V01 Exception Err goods row 1 has 6 of 12 fields";
        QTest::newRow("short add-on row of a line")
            << QStringList{page({header()}, {g1}, {{QStringLiteral("1"), kOrd, QStringLiteral("x")}})}
            << int(AppOrderLoad::Broken) << true << 1 << "CS01_56_V01 Exception Err add-on row 0 has 3 of 7 fields";
        // Pages are read in order and add to one result. The refusal on the second page sets the
        // outcome and the log line but does not clear what the first page gave.
        QTest::newRow("a refused second page keeps the first")
            << QStringList{page({header()}, {g1}, {}), page({}, {}, {}, QStringLiteral("9"))}
            << int(AppOrderLoad::Refused) << true << 1 << "CS01_56_V01 is Fail 9:없는 주문";
        // 20000 * 999999999999999 is about 2.0e19, while a signed 64-bit number ends near 9.2e18.
        // Each factor alone still fits, so it is the product that has to be checked. The line is
        // left out and the one before it stays.
        QTest::newRow("a line's amount beyond 64 bits")
            << QStringList{page({header()}, {g1, goods("00002", "탕수육", "20000", "999999999999999", "0", "1", "2")},
                                {})}
            << int(AppOrderLoad::Broken) << true << 1
            << "CS01_56_V01 Exception Err goods row 1: an amount beyond 64 bits";
        // The same product, now in an add-on. The goods line it belongs to has been read already
        // and remains.
        QTest::newRow("an add-on's amount beyond 64 bits")
            << QStringList{page({header()}, {g1}, {addOn("1", "군만두", "999999999999999", "20000", "51")})}
            << int(AppOrderLoad::Broken) << true << 1
            << "CS01_56_V01 Exception Err add-on row 0: an amount beyond 64 bits";
        // Goods number "0" marks an order without goods. This row has only 3 fields, fewer than
        // the 12 of a real one, and the load still succeeds, so the marker has to be recognised
        // before the fields are counted.
        QTest::newRow("order without goods")
            << QStringList{page({header()}, {{kOrd, QStringLiteral("0"), QString()}}, {})} << int(AppOrderLoad::Loaded)
            << true << 0 << "";
    }
    void loadFaults()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, outcome);
        QFETCH(bool, hasHeader);
        QFETCH(int, goodsLines);
        QFETCH(QString, log);
        const AppOrderLoad load = readAppOrder(pages);
        QCOMPARE(int(load.outcome), outcome);
        // The header is optional: it is set only once it was read whole, so its presence is
        // checked apart from the outcome.
        QCOMPARE(load.header.has_value(), hasHeader);
        QCOMPARE(load.goods.size(), goodsLines);
        QCOMPARE(load.logLine, log);
    }

    // Quantities as the delivery load reads them: one given with decimals is rounded, not taken for one piece.
    void loadQuantities_data()
    {
        QTest::addColumn<QString>("goodsQty");
        QTest::addColumn<QString>("addOnQty");
        QTest::addColumn<int>("goodsQuantity");
        QTest::addColumn<int>("addOnQuantity");
        QTest::newRow("whole") << "2"
                               << "3" << 2 << 3;
        QTest::newRow("decimals") << "2.0000"
                                  << "3.0000" << 2 << 3;
        // 99999999999 is more than an int can hold (2147483647). Such a quantity falls back to 1,
        // as a text that is no number does, and the load goes on.
        QTest::newRow("beyond an int") << "99999999999"
                                       << "99999999999" << 1 << 1;
    }
    void loadQuantities()
    {
        QFETCH(QString, goodsQty);
        QFETCH(QString, addOnQty);
        QFETCH(int, goodsQuantity);
        QFETCH(int, addOnQuantity);
        const QString p = page({header()}, {goods("00001", "짜장면", goodsQty, "8500", "9000", "1", "1")},
                               {addOn("1", "군만두", "3000", addOnQty, "51")});
        const AppOrderLoad load = readAppOrder({p});
        QCOMPARE(load.outcome, AppOrderLoad::Loaded);
        QCOMPARE(load.goods.size(), 1);
        const BasketLine &l = load.goods.at(0);
        QCOMPARE(l.quantity, goodsQuantity);
        QCOMPARE(l.amount, 8500 * qint64(goodsQuantity));
        QCOMPARE(l.addOns.size(), 1);
        QCOMPARE(l.addOns.at(0).quantity, addOnQuantity);
        // In the first row the line has quantity 2 and the add-on 3. The expected 9000 is 3 *
        // 3000, so the quantity of the line does not multiply its add-ons.
        QCOMPARE(l.addOns.at(0).amount, 3000 * qint64(addOnQuantity));
    }

    // Values that are no numbers read as the defaults: quantity 1, prices 0; an unknown price kind takes
    // the first price; an add-on of no line is dropped.
    void loadBadValues()
    {
        const QStringList op1{QStringLiteral("7"), QStringLiteral("곱빼기"), QStringLiteral("abc")};
        // The price kind "9" is neither 1 nor 2. The unit price comes out as the first price,
        // 8500, plus 0 for the option price "abc" that does not read.
        const QString p = page({header()}, {goods("00001", "짜장면", "x", "8500", "9000", "9", "1", op1)},
                               {addOn("5", "단무지", "500", "1", "52"), addOn("1", "군만두", "천원", "y", "51")});
        const AppOrderLoad load = readAppOrder({p});
        QCOMPARE(load.outcome, AppOrderLoad::Loaded);
        QCOMPARE(load.goods.size(), 1);
        const BasketLine &l = load.goods.at(0);
        QCOMPARE(l.quantity, 1);
        QCOMPARE(l.unitPrice, qint64(8500));
        QCOMPARE(l.options[0].price, qint64(0));
        QCOMPARE(l.addOns.size(), 1);
        QCOMPARE(l.addOns.at(0).unitPrice, qint64(0));
        QCOMPARE(l.addOns.at(0).quantity, 1);
        // A visit time that does not read gives nothing (the page then takes now).
        QStringList h = header();
        // Field 26 of the header holds the visit time. Only this field changes between the two
        // checks.
        h[26] = QStringLiteral("18시 30분");
        QVERIFY(!AppOrderHeader(h).visitTime());
        h[26] = QStringLiteral("2026-01-05 18:30:00");
        QCOMPARE(AppOrderHeader(h).visitTime()->time(), QTime(18, 30));
    }

    void statusView_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("enabled");
        // With this path further buttons are disabled in the group shown, and which ones depends
        // on the status. The rows with "01" show the same view without them.
        const QString locked = QStringLiteral("1014");
        QTest::newRow("received") << "1001"
                                  << "01"
                                  << "CBT_1001"
                                  << "CGB_ST3003" << QStringList{} << QStringList{};
        QTest::newRow("received, locked path") << "1001" << locked << "CBT_1001"
                                               << "CGB_ST3003" << QStringList{"CBT_44002"} << QStringList{};
        // A status that is no number is treated as 1001, so the view equals that of a received
        // order.
        QTest::newRow("status no number") << "abc"
                                          << "01"
                                          << "CBT_1001"
                                          << "CGB_ST3003" << QStringList{} << QStringList{};
        QTest::newRow("waiting") << "1007" << locked << "CBT_1002"
                                 << "CGB_ST1002" << QStringList{"CBT_64002"} << QStringList{};
        QTest::newRow("requested, locked path: the shown group's cancel and modify")
            << "2002" << locked << "CBT_2001"
            << "CGB_ST3003" << QStringList{"CBT_44002", "CBT_40009"} << QStringList{};
        QTest::newRow("dispatched, locked path") << "3001" << locked << "CBT_3001"
                                                 << "CGB_ST3001" << QStringList{"CBT_34002"} << QStringList{};
        QTest::newRow("picked up") << "3005"
                                   << "01"
                                   << "CBT_3003"
                                   << "CGB_ST3003" << QStringList{} << QStringList{};
        QTest::newRow("done, locked path") << "4001" << locked << "CBT_4001"
                                           << "CGB_ST4001" << QStringList{"CBT_50009", "CBT_54002"} << QStringList{};
        // A held order presses the same button and shows the same group as a cancelled one. The
        // difference lies in the lists: here CBT_72001 is enabled, while the cancelled order with
        // the locked path disables it.
        QTest::newRow("held") << "1003"
                              << "01"
                              << "CBT_4002"
                              << "CGB_ST5001" << QStringList{"CBT_71001"} << QStringList{"CBT_72001"};
        QTest::newRow("cancelled, locked path")
            << "4002" << locked << "CBT_4002"
            << "CGB_ST5001" << QStringList{"CBT_71001", "CBT_72001", "CBT_71001", "CBT_70009"} << QStringList{};
        // The locked path disables nothing here, because no group is shown for a status that is
        // not known.
        QTest::newRow("unknown status") << "9999" << locked << ""
                                        << "" << QStringList{} << QStringList{};
    }
    void statusView()
    {
        QFETCH(QString, status);
        QFETCH(QString, path);
        const AppStatusView v = appStatusViewOf(status, path);
        QTEST(v.pressed, "pressed");
        QTEST(v.group, "group");
        // The lists are compared whole, so the order of the names and a name given twice count as
        // well.
        QTEST(v.disabled, "disabled");
        QTEST(v.enabled, "enabled");
        // Only a received order gets the caption. The fallback 1001 makes "abc" count as received
        // too, while "1007" expects an empty caption.
        QCOMPARE(v.cancelCaption, wholeOr(status, 1001) == 1001 ? QStringLiteral("취소") : QString());
    }

    void orderValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("visit");
        // The date comes from today, 2026-01-05, and the time from visit, 18:30, which together
        // read 20260105 and 183000.
        QTest::newRow("take-out: today and the visit's hour and minute") << kAppTakeOutText << "20260105183000";
        QTest::newRow("table order: no visit") << kAppTableText << "";
    }
    void orderValues()
    {
        QFETCH(QString, kind);
        AppOrderFields f = fields();
        f.kindText = kind;
        const QStringList v = appOrderValues(f);
        // QCOMPARE leaves the test function when it fails, so the at(6) below is not reached with
        // a shorter list.
        QCOMPARE(v.size(), 17);
        QTEST(v.at(6), "visit");
        // Position 6 is compared with itself here, since the line above has checked it against the
        // data row. All other values are the same for both kinds of order.
        QCOMPARE(v, (QStringList{"agent01", "1", kOrd, "1002", "0", "3", v.at(6), "34500", "1000", "1", "1002", "33500",
                                 "0", "짜장면외 1건", "01098765432", "덜 맵게", "10"}));
    }

    // Goods values: options as code-name-"0" triples (an empty code as 0), the plain name, the unit price
    // as shown; an empty tree sends one line of goods number 0.
    void goodsValues()
    {
        const SavedOrder order{QStringLiteral("S000001"), QStringLiteral("agent01"), kOrd, false};
        BasketLine l = line(QStringLiteral("00003"), QStringLiteral("탕수육"), 14500, 2);
        // Option 1 is left as it is made and option 2 is filled. The untouched places must still
        // be sent, each as "0", an empty name and "0", so that later options keep their positions.
        l.options[1] = {QStringLiteral("7"), QStringLiteral("찍먹"), 0};
        l.options[2] = {QString(), QStringLiteral("x"), 0};
        TGOODS_LIST item;
        item.ST_GOODS_NO = QStringLiteral("00003");
        item.FR_GOODS_CODE = QStringLiteral("FR3");
        item.POS_GOODS_CODE = QStringLiteral("POS3");
        const QStringList v = appGoodsLineValues(order, l, item);
        // The unit price 14500 is expected twice and the line's amount, 29000, nowhere. The
        // options begin at index 12 with three values each, so the second one starts at 15. The
        // two codes from the goods item close the list of 26.
        QCOMPARE(v, (QStringList{"S000001", "agent01", kOrd,     "00003", "2", "N", "14500", "14500", "",
                                 "",        "1",       "탕수육", "0",     "",  "0", "7",     "찍먹",  "0",
                                 "0",       "x",       "0",      "0",     "",  "0", "FR3",   "POS3"}));
        const QStringList empty = appEmptyGoodsValues(order);
        // The placeholder line has as many values as a real one, so the server gets the same
        // layout in both cases.
        QCOMPARE(empty.size(), 26);
        QCOMPARE(empty.at(3), QStringLiteral("0"));
        BasketLine a = line(QStringLiteral("51"), QStringLiteral("군만두"), 3000, 1);
        TGOOD_OP op;
        op.FR_GOODS_CODE = QStringLiteral("FR51");
        // The fourth value is the number of the goods line that the add-on belongs to. The FR code
        // is taken from the add-on's own record, FR51, and not from the goods item, which has FR3.
        QCOMPARE(appAddOnLineValues(order, QStringLiteral("8"), item, a, op),
                 (QStringList{"S000001", "agent01", kOrd, "8", "00003", "51", "군만두", "3000", "1", "FR51", ""}));
    }

    // The order of the save's requests and what stops it. Every request goes once; a lost reply (none or
    // unreadable) is told as unknown, the order is read again and the save is not called done.
    void saveFlow_data()
    {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("headerAnswer");
        QTest::addColumn<QString>("resetAnswer");
        QTest::addColumn<QStringList>("lineAnswers");
        QTest::addColumn<QString>("confirmAnswer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("reread");
        // A refusal is a readable reply with a code other than 1. Its outcome is known, so it
        // leads to no second reading of the order, unlike a lost reply.
        const QString refuse = QStringLiteral(R"({"OUT_CODE":"3","OUT_MSG":"마감된 주문"})");
        const QString msg = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":" 주방에 전달했습니다 "})");
        // OUT_VAL is the number the server gives to the goods line. The add-ons sent after it have
        // to carry this number, which saveFlow checks.
        const QString line41 = QStringLiteral(R"({"OUT_CODE":"1","OUT_VAL":"41"})");
        const QStringList lines{line41, line41};
        const QString h = kAppOrderSaveProc, r = kAppGoodsResetProc, g = kAppGoodsLineProc, a = kAppAddOnLineProc,
                      c = kAppConfirmProc;
        const QString unknownBox = "E:" + kv::unknownOutcomeText();
        // No answer is prepared for the reset here, because goods that were not touched are
        // neither reset nor sent again.
        QTest::newRow("unchanged goods: header and confirmation only")
            << false << "010-1234-5678" << kOk << QString() << lines << kOk << true << QStringList{h, c}
            << QStringList{} << false;
        // The add-on follows its own goods line directly and comes before the next line, since it
        // needs the number from that line's reply.
        QTest::newRow("changed goods: reset, lines and add-on, then confirmation")
            << true << "010-1234-5678" << kOk << kOk << lines << kOk << true << QStringList{h, r, g, a, g, c}
            << QStringList{} << false;
        // The blanks around the server's text are cut before it is shown.
        QTest::newRow("the server's message is shown after the confirmation")
            << false << "" << msg << QString() << lines << kOk << true << QStringList{h, c}
            << QStringList{"I:주방에 전달했습니다"} << false;
        QTest::newRow("refused header: nothing more")
            << true << "" << refuse << QString() << lines << QString() << false << QStringList{h}
            << QStringList{"E:" + LAN_FAIL + "\n마감된 주문"} << false;
        QTest::newRow("no reply to the header: told unknown, read again")
            << true << "" << QString() << QString() << lines << QString() << false << QStringList{h}
            << QStringList{unknownBox} << true;
        QTest::newRow("unreadable header reply: told unknown, read again")
            << true << "" << QStringLiteral("<html>") << QString() << lines << QString() << false << QStringList{h}
            << QStringList{unknownBox} << true;
        // The confirmation succeeds here and the result is still false: one failed step is enough
        // for the save not to count as done.
        QTest::newRow("failed reset: no lines, still confirmed")
            << true << "" << kOk << refuse << lines << kOk << false << QStringList{h, r, c}
            << QStringList{"E:" + LAN_FAIL + "\n마감된 주문"} << false;
        QTest::newRow("lost reset: no lines, confirmed, told unknown")
            << true << "" << kOk << QString() << lines << kOk << false << QStringList{h, r, c}
            << QStringList{unknownBox} << true;
        // The first line and its add-on are accepted and the second line gets no reply. It is
        // named in the list of unknown goods, the last argument, and not among the refused. The
        // box for the goods comes before the general one.
        QTest::newRow("a goods line lost after the reset: never shown as saved")
            << true << "" << kOk << kOk << QStringList{line41, QString()} << kOk << false
            << QStringList{h, r, g, a, g, c}
            << QStringList{"E:" + goodsNotSavedText(kOrd, {}, {QStringLiteral("짜장면")}), unknownBox} << true;
        // The refused line has an add-on, but no request is sent for it, as there is no line
        // number to put it under. The second line is still sent.
        QTest::newRow("a goods line refused: named as not saved")
            << true << "" << kOk << kOk << QStringList{QStringLiteral(R"({"OUT_CODE":"0"})"), line41} << kOk << false
            << QStringList{h, r, g, g, c} << QStringList{"E:" + goodsNotSavedText(kOrd, {QStringLiteral("탕수육")}, {})}
            << false;
        // Even with the header accepted, a lost confirmation makes the whole outcome unknown. The
        // request is not repeated.
        QTest::newRow("confirmation unanswered: one try, told unknown")
            << false << "" << kOk << QString() << lines << QString() << false << QStringList{h, c}
            << QStringList{unknownBox} << true;
        QTest::newRow("confirmation refused")
            << false << "" << kOk << QString() << lines << refuse << false << QStringList{h, c}
            << QStringList{"E:" + LAN_FAIL + "\n마감된 주문"} << false;
        // The phone is checked before the first request, so the prepared answers are not used.
        QTest::newRow("16-digit phone: nothing sent")
            << false << "0101234567890123" << kOk << QString() << lines << kOk << false << QStringList{}
            << QStringList{"I:" + kPhoneTooLong} << false;
    }
    void saveFlow()
    {
        QFETCH(bool, touched);
        QFETCH(QString, phone);
        QFETCH(QString, headerAnswer);
        QFETCH(QString, resetAnswer);
        QFETCH(QStringList, lineAnswers);
        QFETCH(QString, confirmAnswer);
        ProcCalls calls;
        calls.answers[kAppOrderSaveProc] = {headerAnswer};
        calls.answers[kAppGoodsResetProc] = {resetAnswer};
        calls.answers[kAppConfirmProc] = {confirmAnswer};
        calls.answers[kAppGoodsLineProc] = lineAnswers;
        calls.answers[kAppAddOnLineProc] = {kOk};
        AppOrderFields f = fields();
        f.phone = phone;
        AppSaveSteps steps;
        steps.goodsTouched = touched;
        steps.order = {QStringLiteral("S000001"), f.userId, f.ordNo, false};
        BasketLine first = line(QStringLiteral("00003"), QStringLiteral("탕수육"), 14500, 1);
        // Only the first line has an add-on, which makes the place of the add-on request in sent
        // unambiguous.
        first.addOns << line(QStringLiteral("51"), QStringLiteral("군만두"), 3000, 1);
        steps.lines = {first, line(QStringLiteral("00001"), QStringLiteral("짜장면"), 8500, 2)};
        int rereads = 0;
        // The save calls this when an outcome is unknown. The test only counts the calls and loads
        // nothing.
        steps.reread = [&rereads] { ++rereads; };
        QTEST(saveAppOrder(calls, f, steps), "result");
        QTEST(calls.sent, "sent");
        QTEST(calls.boxes, "boxes");
        QTEST(rereads == 1, "reread");
        // The line above compares only "exactly once" with the expected flag, so two readings
        // would pass in a row that expects none. This check rules that out.
        QVERIFY(rereads <= 1);
        for (const QString &t : std::as_const(calls.types))
            QCOMPARE(t, kAppCallType);
        if (calls.sent.contains(kAppAddOnLineProc))
            QCOMPARE(calls.values(kAppAddOnLineProc).at(3), QStringLiteral("41")); // the goods line's number
        // The log line goes with the sending of the confirmation and not with its answer: it is
        // expected as well when the confirmation is refused or lost.
        if (calls.sent.contains(kAppConfirmProc))
            QVERIFY(calls.logs.contains(QStringLiteral("ACC2:") + kOrd + QStringLiteral("│")));
    }

    // An empty tree sends one line of goods number 0; a refused goods line takes no add-ons; a lost line
    // is counted apart from the refused ones, and every outcome but done is logged.
    void goodsSave()
    {
        ProcCalls calls;
        const SavedOrder order{QStringLiteral("S000001"), QStringLiteral("agent01"), kOrd, false};
        calls.answers[kAppGoodsLineProc] = {kOk};
        // The placeholder line counts as accepted, so an order emptied of goods gives 1 and not 0.
        QCOMPARE(saveAppGoods(calls, order, {}).accepted, 1);
        QCOMPARE(calls.values(kAppGoodsLineProc).at(3), QStringLiteral("0"));

        ProcCalls refusing;
        // The answers are used up in the order of the goods lines: the first is refused, the
        // second accepted as number 7, the third lost. The three lines sent are the same, so only
        // the answers make the difference.
        refusing.answers[kAppGoodsLineProc] = {QStringLiteral(R"({"OUT_CODE":"0"})"),
                                               QStringLiteral(R"({"OUT_CODE":"1","OUT_VAL":"7"})"), QString()};
        refusing.answers[kAppAddOnLineProc] = {QStringLiteral(R"({"OUT_CODE":"2","OUT_MSG":"없음"})")};
        BasketLine l = line(QStringLiteral("00003"), QStringLiteral("탕수육"), 14500, 1);
        l.addOns << line(QStringLiteral("51"), QStringLiteral("군만두"), 3000, 1);
        const AppGoodsSave saved = saveAppGoods(refusing, order, {l, l, l});
        QCOMPARE(saved.accepted, 1);
        // A refused add-on is named together with its goods, "탕수육 / 군만두", so that it can be told
        // from the goods themselves.
        QCOMPARE(saved.refused, (QStringList{QStringLiteral("탕수육"), QStringLiteral("탕수육 / 군만두")}));
        QCOMPARE(saved.unknown, QStringList{QStringLiteral("탕수육")});
        // One add-on request for three lines: neither the refused line nor the lost one has a
        // number under which an add-on could go.
        QCOMPARE(refusing.sent,
                 (QStringList{kAppGoodsLineProc, kAppGoodsLineProc, kAppAddOnLineProc, kAppGoodsLineProc}));
        QCOMPARE(refusing.logs.size(), 3);
        QVERIFY(refusing.logs.at(0).startsWith(kAppGoodsLineProc + QStringLiteral(" refused 0")));
        QVERIFY(refusing.logs.at(1).startsWith(kAppAddOnLineProc + QStringLiteral(" refused 2")));
        QVERIFY(refusing.logs.at(2).startsWith(kAppGoodsLineProc + QStringLiteral(" outcome unknown")));
        // Saving the goods only collects and logs. Showing the boxes is left to saveAppOrder,
        // which would otherwise tell the same failure twice.
        QVERIFY(refusing.boxes.isEmpty());
    }

    // Against the test server: an app order is loaded, saved with its goods and loaded again. Its goods
    // keep their names, options and prices, and the save's values arrive as sent.
    void serverRoundTrip()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        intaketest::RecordingCalls calls;
        // The same request is used before and after the save, so both results come from the server
        // by the same path and can be compared field by field.
        const auto loadOrder = [&] {
            return readAppOrder(kv::pageTexts(calls.pages(kAppOrderLoadProc, kAppCallType,
                                                          *appOrderLoadParams(kOrd, USER_INFO.ID, QStringLiteral("1")),
                                                          kAppPageCount, kIntakeTimeoutMs)));
        };
        const AppOrderLoad first = loadOrder();
        QCOMPARE(first.outcome, AppOrderLoad::Loaded);
        QVERIFY(first.header);
        // A reference into first, so first has to stay unchanged while h is in use.
        const AppOrderHeader &h = *first.header;
        QCOMPARE(h.kindText(), kAppTakeOutText);
        QVERIFY(h.visitTime());
        QCOMPARE(first.goods.size(), 2);
        QCOMPARE(first.goods.at(0).cell(PosOwnName), QStringLiteral("짜장면"));
        QCOMPARE(first.goods.at(1).name, QStringLiteral("탕수육(대, 찍먹)"));
        QCOMPARE(first.goods.at(1).addOns.size(), 1);
        QCOMPARE(s.fx->lastRequest(kAppOrderLoadProc).values, (QStringList{kOrd, "agent01", "1"}));

        // Field 12 of the header is the store's code. It serves here for the goods list and again
        // below in the order that is saved.
        loadStoreGoods(h.at(12));
        AppOrderFields f = fields();
        f.status = h.at(10);
        f.memo = QStringLiteral("문 앞에 두세요");
        f.goodsSummary = QStringLiteral("짜장면외 1건");
        AppSaveSteps steps;
        steps.goodsTouched = true;
        steps.order = {h.at(12), USER_INFO.ID, kOrd, false};
        // The lines go back just as they were read, with nothing edited, so a difference after the
        // second load can only come from saving or reading.
        steps.lines = first.goods;
        QVERIFY(saveAppOrder(calls, f, steps));
        QVERIFY2(calls.boxes.isEmpty(), qPrintable(calls.boxes.join(u'\n')));

        // The expected list is built by the same function as the request, so this shows that the
        // values arrive unchanged. Their content is fixed in orderValues.
        QCOMPARE(s.fx->lastRequest(kAppOrderSaveProc).values, appOrderValues(f));
        QCOMPARE(s.fx->lastRequest(kAppOrderSaveProc).callType, kAppCallType);
        QCOMPARE(s.fx->requests(kAppGoodsResetProc).size(), 1);
        const QList<kvts::Request> lines = s.fx->requests(kAppGoodsLineProc);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).values.at(11), QStringLiteral("짜장면"));
        // The plain name is sent, not "탕수육(대, 찍먹)". Since loading adds the options to the plain
        // name, sending the shown one would add them a second time at the next load.
        QCOMPARE(lines.at(1).values.at(11), QStringLiteral("탕수육"));
        // The third value of the option is "0" and not its price; the unit price sent with the
        // line already includes it.
        QCOMPARE(lines.at(1).values.mid(12, 3), (QStringList{"12", "대", "0"}));
        QCOMPARE(s.fx->lastRequest(kAppAddOnLineProc).values.at(6), QStringLiteral("군만두"));
        QCOMPARE(s.fx->requests(kAppConfirmProc).size(), 1);

        // Read anew from the server, so the checks below see what was stored and not what the test
        // still holds in memory.
        const AppOrderLoad again = loadOrder();
        QCOMPARE(again.outcome, AppOrderLoad::Loaded);
        QCOMPARE(again.header->at(28), QStringLiteral("문 앞에 두세요"));
        QCOMPARE(again.goods.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(again.goods.at(i).cell(PosOwnName), first.goods.at(i).cell(PosOwnName));
            QCOMPARE(again.goods.at(i).name, first.goods.at(i).name);
            // The key is made from the goods code and the option codes, so an equal key shows that
            // the options came back with their codes and not only as text in the name.
            QCOMPARE(again.goods.at(i).key, first.goods.at(i).key);
            QCOMPARE(again.goods.at(i).amount, first.goods.at(i).amount);
        }
        QCOMPARE(again.goods.at(1).addOns.size(), 1);
        QCOMPARE(again.goods.at(1).addOns.at(0).name, QStringLiteral("군만두"));
    }
};

// Runs with a QCoreApplication only, so no display is needed. Message boxes end up in the
// recorders' lists.
QTEST_GUILESS_MAIN(TstAppOrder)
#include "tst_apporder.moc"

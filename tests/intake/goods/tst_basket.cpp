// The goods basket without a window: merging by the whole key, the sale rules, quantities, add-ons, the
// amounts, the line editor's limits and the tree model.
#include "intake/goods/basket.h"
#include "intake/goods/basketmodel.h"
#include "intake/page/lineeditor.h"

#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace kv::intake;

namespace {

// Builds one option or add-on record; the goods' OP1 to OP3 and ADD lists share this type. The
// price stays text, as the basket parses it itself, so a test can pass a value such as "abc" that
// is no number.
TGOOD_OP op(const char *no, const char *name, const char *price)
{
    TGOOD_OP o;
    o.ST_GOODS_NO = "";
    o.ST_GOODS_OP_NO = no;
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = price;
    o.DATA_STATUS = "1";
    return o;
}

// Builds one sellable goods record: ORD_STATUS "1" is on sale and ADULT_YN "N" keeps it clear of
// the adult check. The two prices are for the two price kinds: kind 0 reads ORD_PRICE, kind 1
// reads SELL_PRICE. The cup deposit is left empty, which adds nothing to the price.
TGOODS_LIST goods(const char *no, const char *name, const char *ordPrice, const char *sellPrice = "0")
{
    TGOODS_LIST g;
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = QString::fromUtf8(name);
    g.ORD_PRICE = ordPrice;
    g.SELL_PRICE = sellPrice;
    g.ORD_STATUS = "1";
    g.DATA_STATUS = "1";
    g.ADULT_YN = "N";
    return g;
}

// A store of shop type "2" (adult goods are checked) with goods 1, 11, a coffee with a cup deposit, a
// pizza with options and add-ons, a sold-out item and an adults-only item.
TST_LIST demoStore(const char *shopType = "2")
{
    // Some tests reach into GOODS_LIST by position: [3] must stay the pizza "30" and [5] the beer
    // "50". Put further goods at the end, or those tests change the wrong record.
    TST_LIST st;
    st.ST_CODE = "S000001";
    st.SHOP_TYPE = shopType;
    st.GOODS_LIST.append(goods("1", "김밥", "3000", "2500"));
    st.GOODS_LIST.append(goods("11", "라면", "4000"));
    TGOODS_LIST coffee = goods("20", "아메리카노", "3000");
    coffee.CUP_DEPOSIT_PRICE = QStringLiteral("500");
    coffee.OP1 = {op("201", "샷추가", "500")};
    coffee.OP3 = {op("203", "얼음많이", "0")};
    st.GOODS_LIST.append(coffee);
    TGOODS_LIST pizza = goods("30", "피자", "18000.0000");
    // Code 301 is the beginning of 3011, so a lookup or merge that compared parts of the text
    // would mix up the two sizes.
    pizza.OP1 = {op("301", "라지", "3000"), op("3011", "미디움", "1000")};
    // The price that is no number counts as 0: pizza with options 301 and 302 costs 18,000 + 3,000
    // + 0 = 21,000.
    pizza.OP2 = {op("302", "씬", "abc")};
    // The half won in "500.5" makes rounding visible: one 352 costs 501.
    pizza.ADD = {op("351", "콜라", "2000"), op("352", "피클", "500.5")};
    st.GOODS_LIST.append(pizza);
    TGOODS_LIST soldOut = goods("40", "냉면", "9000");
    // ORD_STATUS "2" is what the basket refuses as sold out; the goods can still be found by code,
    // so the result differs from that for an unknown code.
    soldOut.ORD_STATUS = "2";
    st.GOODS_LIST.append(soldOut);
    TGOODS_LIST beer = goods("50", "맥주", "5000");
    beer.ADULT_YN = "Y";
    st.GOODS_LIST.append(beer);
    return st;
}

// Flattens the basket into texts that a test can compare in one step, order included. A goods line
// gives its key and quantity, and its add-ons follow, indented by two blanks, with their own code:
// pizza 30 with option 301 and two colas gives "30,301,,,x1", "  351x2". Prices are not in it, so
// tests of amounts check those separately.
QStringList lineSummary(const Basket &b)
{
    QStringList out;
    for (const BasketLine &l : b.lines()) {
        out << l.key + QLatin1Char('x') + QString::number(l.quantity);
        for (const BasketLine &c : l.addOns)
            out << QStringLiteral("  ") + c.code + QLatin1Char('x') + QString::number(c.quantity);
    }
    return out;
}

} // namespace

// Drives the basket through add(), the line buttons and the editors, then reads the result back
// through lineSummary(), the line's cells and charge(). The tests share one store, m_store, which
// init() rebuilds before each test function and each data row, so a test may alter goods in place
// without affecting the next. Baskets are local to the test, and the store is handed over by
// pointer, so a change to m_store is seen by the next add.
class TestBasket : public QObject
{
    Q_OBJECT

    TST_LIST m_store;
    // The three values are the store, the price kind (0 here, the ordinary order price) and
    // whether the customer is verified as an adult. Tests that need another price kind or a
    // verified customer build the source themselves.
    BasketGoodsSource src() { return BasketGoodsSource{&m_store, 0, false}; }
    // Adds one unit with mode 0 or takes one away with mode 1, for an unverified customer at the
    // ordinary price. Options 3 and 4 are passed as empty, so the keys built through it end in
    // ",,". With an add-on code the unit counts for the add-on and not for the goods line.
    BasketAddResult add(Basket &b, const QString &code, const QString &op1 = {}, const QString &op2 = {},
                        const QString &addOn = {}, int mode = 0)
    {
        return b.add(mode, src(), code, op1, op2, QString(), QString(), addOn);
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // QtTest calls this before each data row as well, which undoes changes such as a new SHOP_TYPE
    // or ORD_STATUS.
    void init() { m_store = demoStore(); }

    // Amount texts must be valid as a whole: a misplaced separator gives 0, not the digits read up
    // to it. "12,000" is 12000, but "1,00" is 0 and not 100 or 1.
    void serverAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("won");
        QTest::newRow("whole") << "3000" << qint64(3000);
        QTest::newRow("four decimals") << "18000.0000" << qint64(18000);
        QTest::newRow("half rounds up") << "500.5" << qint64(501);
        QTest::newRow("just below half") << "500.4999" << qint64(500);
        // Halves move away from zero on both sides: "500.5" becomes 501 and "-0.5" becomes -1,
        // where rounding up would give 0.
        QTest::newRow("negative half away from zero") << "-0.5" << qint64(-1);
        QTest::newRow("blanks around") << " 700 " << qint64(700);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("trailing letters") << "12a" << qint64(0);
        QTest::newRow("grouped") << "12,000" << qint64(12000);
        QTest::newRow("grouped twice with decimals") << "-1,234,567.50" << qint64(-1234568);
        // Fifteen digits is the longest amount taken; the next row has sixteen and gives 0
        // although it would still fit into 64 bits.
        QTest::newRow("grouped to fifteen digits") << "999,999,999,999,999" << qint64(999999999999999);
        QTest::newRow("grouped beyond fifteen digits") << "1,000,000,000,000,000" << qint64(0);
        QTest::newRow("group of two") << "1,00" << qint64(0);
        QTest::newRow("group of four") << "12,0000" << qint64(0);
        QTest::newRow("leading group of four") << "1000,000" << qint64(0);
        QTest::newRow("two separators") << "1,,000" << qint64(0);
        QTest::newRow("separator first") << ",000" << qint64(0);
        QTest::newRow("separator last") << "1," << qint64(0);
        QTest::newRow("separator in the decimals") << "1.000,5" << qint64(0);
        QTest::newRow("separator before the point") << "1,.5" << qint64(0);
        QTest::newRow("only a point") << "." << qint64(0);
        QTest::newRow("far too long") << "9999999999999999999999" << qint64(0);
    }
    void serverAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, won);
        QCOMPARE(wonFromText(text), won);
    }

    // A price that is not a number counts as 0 and is logged; an empty one is not logged.
    void badServerPricesAreLogged()
    {
        QTemporaryDir dir;
        // The log goes to a temporary directory of this test's own, so that the file count and the
        // contents checked below come from this one add.
        gs_LogPath = dir.path() + QLatin1Char('/');
        // Two goods prices are spoiled in different ways: the order price holds letters and must
        // be logged, while the deposit is empty and must stay out of the log.
        m_store.GOODS_LIST[3].ORD_PRICE = "만원";
        m_store.GOODS_LIST[3].CUP_DEPOSIT_PRICE.clear();
        Basket b;
        QCOMPARE(add(b, "30", "301", "302"), BasketAddResult::Changed);
        // The path is reset before the remaining checks, because a failing check returns from the
        // function at once and the directory is deleted together with dir.
        gs_LogPath.clear();
        QCOMPARE(b.lines().at(0).unitPrice, qint64(3000)); // the large size's 3,000 alone
        const QStringList logs = QDir(dir.path()).entryList(QDir::Files);
        // The bad goods price and the bad option price end up in the same file.
        QCOMPARE(logs.size(), 1);
        QFile f(dir.filePath(logs.at(0)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("basket: goods 30 price"), text.constData());
        QVERIFY2(text.contains("30 option price"), text.constData()); // option 2's "abc"
        QVERIFY(!text.contains("cup deposit"));
        // parseWon() tells "no number" from a real zero by returning no value, a difference that
        // wonFromText() hides by giving 0 for both.
        QVERIFY(!parseWon(QStringLiteral("만원")));
        QCOMPARE(parseWon(QStringLiteral("0")), std::optional<qint64>(0));
    }

    // Lines merge only on the whole key: code and all four option codes.
    void mergingByTheWholeKey_data()
    {
        QTest::addColumn<QStringList>("adds"); // code|op1|op2 per add
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("same goods twice") << QStringList{"1||", "1||"} << QStringList{"1,,,,x2"};
        QTest::newRow("code 1 beside 11") << QStringList{"11||", "1||"} << QStringList{"11,,,,x1", "1,,,,x1"};
        QTest::newRow("other option") << QStringList{"30|301|", "30|3011|"}
                                      << QStringList{"30,301,,,x1", "30,3011,,,x1"};
        // The longer code goes in first, so that a search for 301 meets 3011 before its own line
        // exists. The second 301 must then raise the new line to 2 and leave 3011 at 1.
        QTest::newRow("option code inside another")
            << QStringList{"30|3011|", "30|301|", "30|301|"} << QStringList{"30,3011,,,x1", "30,301,,,x2"};
        QTest::newRow("same options") << QStringList{"30|301|302", "30|301|302"} << QStringList{"30,301,302,,x2"};
        // Option 2 of the pizza has no code 301, yet the add succeeds and the code stays in its
        // place in the key. The position of a code is therefore part of a line's identity, as well
        // as the code itself.
        QTest::newRow("option moved to another group")
            << QStringList{"30|301|", "30||301"} << QStringList{"30,301,,,x1", "30,,301,,x1"};
    }
    void mergingByTheWholeKey()
    {
        QFETCH(QStringList, adds);
        QFETCH(QStringList, lines);
        Basket b;
        for (const QString &a : adds) {
            // split() keeps empty parts, so "1||" still yields three entries and p[1] and p[2]
            // exist for plain goods.
            const QStringList p = a.split(QLatin1Char('|'));
            QCOMPARE(add(b, p[0], p[1], p[2]), BasketAddResult::Changed);
        }
        QCOMPARE(lineSummary(b), lines);
    }

    // The unit price holds the options and the cup deposit; the name lists them.
    void newLinePricesAndNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<int>("priceKind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<QString>("deposit");
        QTest::newRow("plain") << "1" << QStringList{"", "", "", ""} << 0 << "김밥" << qint64(3000) << "0";
        // Price kind 1 takes the 2,500 of SELL_PRICE in place of the 3,000 of ORD_PRICE.
        QTest::newRow("take-out price") << "1" << QStringList{"", "", "", ""} << 1 << "김밥" << qint64(2500) << "0";
        QTest::newRow("cup deposit only")
            << "20" << QStringList{"", "", "", ""} << 0 << "아메리카노(컵보증금)" << qint64(3500) << "500";
        // 3,000 for the coffee + 500 for the shot + 0 for the ice + 500 deposit = 4,000. A free
        // option still appears in the name, and the deposit mark comes last.
        QTest::newRow("options 1 and 3 with deposit")
            << "20" << QStringList{"201", "", "203", ""} << 0 << "아메리카노(샷추가,얼음많이,컵보증금)" << qint64(4000)
            << "500";
        QTest::newRow("decimal price, bad option price")
            << "30" << QStringList{"301", "302", "", ""} << 0 << "피자(라지,씬)" << qint64(21000) << "0";
        // An option code the goods do not have adds neither price nor name and is no reason to
        // refuse the add; the key checked below still carries 399.
        QTest::newRow("unknown option code")
            << "30" << QStringList{"399", "", "", ""} << 0 << "피자" << qint64(18000) << "0";
    }
    void newLinePricesAndNames()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, ops);
        QFETCH(int, priceKind);
        QFETCH(QString, name);
        QFETCH(qint64, unit);
        QFETCH(QString, deposit);
        Basket b;
        QCOMPARE(b.add(0, {&m_store, priceKind, false}, code, ops[0], ops[1], ops[2], ops[3], {}),
                 BasketAddResult::Changed);
        const BasketLine &l = b.lines().at(0);
        QCOMPARE(l.name, name);
        // The own name is the part before the bracket, without options or deposit mark; the line
        // editor starts from it.
        QCOMPARE(l.ownName, name.section(QLatin1Char('('), 0, 0));
        QCOMPARE(l.unitPrice, unit);
        QCOMPARE(l.amount, unit);
        QCOMPARE(l.cell(PosCupDeposit), deposit);
        QCOMPARE(l.cell(PosKey), basketKey(code, ops[0], ops[1], ops[2], ops[3]));
        QCOMPARE(l.cell(PosSeq), QStringLiteral("1"));
        QCOMPARE(l.cell(PosMinus), QStringLiteral("-"));
        QCOMPARE(l.cell(PosPlus), QStringLiteral("+"));
    }

    // The deposit is already inside the unit price: 2 x (3,000 + 500) = 7,000. The 1,000 reported
    // as cup tells how much of that is deposit and must not be added to the amount again.
    void cupDepositTotals()
    {
        Basket b;
        add(b, "20");
        add(b, "20");
        const ChargeResult r = charge(b, {});
        const BasketLine &l = b.lines().at(0);
        QCOMPARE(l.unitPrice, qint64(3500));
        QCOMPARE(l.amount, qint64(7000));
        QCOMPARE(l.cell(PosCupTotal), QStringLiteral("1000"));
        QCOMPARE(r.goods, qint64(7000));
        QCOMPARE(r.cup, qint64(1000));
        QCOMPARE(r.amount, qint64(7000));
    }

    // The sale rules refuse a unit and leave the basket as it was.
    void saleRules_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("adult");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        const int changed = int(BasketAddResult::Changed);
        const QString adultText = QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.");
        const QString soldOutText = QStringLiteral("품절 상품을 추가할 수 없습니다.");
        QTest::newRow("adult goods, not verified")
            << "2" << false << "50" << 0 << int(BasketAddResult::AdultRefused) << adultText;
        QTest::newRow("adult goods, verified") << "2" << true << "50" << 0 << changed << "";
        // The adult check depends on the store's shop type as well as on the goods: with type "1"
        // an unverified customer gets the same beer that type "2" refuses.
        QTest::newRow("adult goods, restaurant store") << "1" << false << "50" << 0 << changed << "";
        QTest::newRow("sold out") << "2" << true << "40" << 0 << int(BasketAddResult::SoldOutRefused) << soldOutText;
        QTest::newRow("sold out in a restaurant store")
            << "1" << true << "40" << 0 << int(BasketAddResult::SoldOutRefused) << soldOutText;
        // Unknown goods are reported through the result alone; no message box is expected.
        QTest::newRow("unknown goods") << "2" << true << "99" << 0 << int(BasketAddResult::UnknownGoods) << "";
        // The basket holds goods 11 when goods 1 is subtracted, so this row also fails if code 1
        // is matched against the beginning of "11".
        QTest::newRow("subtracting what is not there")
            << "2" << false << "1" << 1 << int(BasketAddResult::Unchanged) << "";
    }
    void saleRules()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, adult);
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(int, result);
        QFETCH(QString, text);
        m_store.SHOP_TYPE = shopType;
        Basket b;
        // A line of other goods is put in first. A refusal must leave just that line at quantity
        // 1, and an accepted add must give two lines.
        add(b, "11");
        kv::test::MsgBoxAnswerer boxes;
        // An answer is prepared just for the rows that expect a message; for the others the list
        // of box texts has to stay empty.
        if (!text.isEmpty())
            boxes.ok();
        QCOMPARE(int(b.addShowing(mode, {&m_store, 0, adult}, code, {}, {}, {}, {}, {})), result);
        QCOMPARE(boxes.texts(), text.isEmpty() ? QStringList() : QStringList{text});
        if (result == int(BasketAddResult::Changed))
            QCOMPARE(b.count(), 2);
        else
            QCOMPARE(lineSummary(b), QStringList{"11,,,,x1"});
    }

    // A line already in the basket: sold out or adults-only stops a further unit, never a subtraction.
    void refusedGoodsCanStillBeSubtracted()
    {
        Basket b;
        QCOMPARE(b.add(0, {&m_store, 0, true}, "50", {}, {}, {}, {}, {}), BasketAddResult::Changed);
        QCOMPARE(add(b, "40"), BasketAddResult::SoldOutRefused);
        // The basket looks at the store's current record at every add, so a status that changes
        // after the first unit still blocks the second.
        m_store.GOODS_LIST[5].ORD_STATUS = "2"; // the beer sells out after it was added
        QCOMPARE(b.add(0, {&m_store, 0, true}, "50", {}, {}, {}, {}, {}), BasketAddResult::SoldOutRefused);
        // The beer is now both sold out and refused to this unverified customer. The adult rule is
        // tested first, so its result is the one returned; the verified customer above got
        // SoldOutRefused.
        QCOMPARE(add(b, "50"), BasketAddResult::AdultRefused);
        QCOMPARE(b.lines().at(0).quantity, 1);
        // Mode 1 skips both rules. With quantity 1 the subtraction removes the line, so the basket
        // ends empty.
        QCOMPARE(add(b, "50", {}, {}, {}, 1), BasketAddResult::Changed);
        QVERIFY(b.isEmpty());
    }

    void addOns()
    {
        Basket b;
        // The first add creates the pizza line with quantity 1 and hangs the cola below it. Once
        // that line exists, further adds with an add-on code raise the add-on alone, which is why
        // the summary shows the pizza x1 beside the cola x2.
        QCOMPARE(add(b, "30", "301", {}, "351"), BasketAddResult::Changed);
        QCOMPARE(add(b, "30", "301", {}, "351"), BasketAddResult::Changed);
        QCOMPARE(add(b, "30", "301", {}, "352"), BasketAddResult::Changed);
        // An add-on code the goods do not offer is refused and leaves no trace in the summary
        // below.
        QCOMPARE(add(b, "30", "301", {}, "353"), BasketAddResult::UnknownAddOn);
        QCOMPARE(lineSummary(b), (QStringList{"30,301,,,x1", "  351x2", "  352x1"}));
        const BasketLine &cola = b.lines().at(0).addOns.at(0);
        QCOMPARE(cola.name, QStringLiteral("콜라"));
        QCOMPARE(cola.amount, qint64(4000));
        // An add-on carries the key of its goods line, not one of its own; within the line it is
        // told apart by its code.
        QCOMPARE(cola.key, QStringLiteral("30,301,,,"));
        // The cell after an option's code holds the option's name. The add-on repeats the names of
        // its goods line.
        QCOMPARE(cola.cell(PosOp1Code + 1), QStringLiteral("라지"));
        QCOMPARE(cola.ownName, QString());
        QCOMPARE(cola.cell(PosCupDeposit), QString());
        QCOMPARE(b.lines().at(0).addOns.at(1).unitPrice, qint64(501));
        // Goods line 21,000 + cola 2 x 2,000 + pickle 501.
        QCOMPARE(charge(b, {}).goods, qint64(25501));
        // Subtracting an add-on: one less, then gone; an add-on that is not there changes nothing.
        QCOMPARE(add(b, "30", "301", {}, "351", 1), BasketAddResult::Changed);
        QCOMPARE(add(b, "30", "301", {}, "351", 1), BasketAddResult::Changed);
        QCOMPARE(add(b, "30", "301", {}, "351", 1), BasketAddResult::Unchanged);
        QCOMPARE(lineSummary(b), (QStringList{"30,301,,,x1", "  352x1"}));
        // Subtracting the goods line itself takes its add-ons with it.
        QCOMPARE(add(b, "30", "301", {}, {}, 1), BasketAddResult::Changed);
        QVERIFY(b.isEmpty());
    }

    // The buttons: minus deletes at 1 (a goods line with its add-ons, an add-on alone); plus stops at 99
    // while adding from the board keeps counting.
    void quantityButtons()
    {
        Basket b;
        add(b, "30", "301", {}, "351");
        add(b, "1");
        // A BasketRef names a goods line by its index and an add-on by its index within the line;
        // -1 as the second value means the goods line itself. Here {0, 0} is the cola, so the
        // pizza survives.
        QVERIFY(b.minus({0, 0}));
        QCOMPARE(lineSummary(b), (QStringList{"30,301,,,x1", "1,,,,x1"}));
        add(b, "30", "301", {}, "351");
        // With the pizza gone, goods 1 moves up to index 0. References are positions, not
        // identities, and must be taken afresh after a deletion.
        QVERIFY(b.minus({0, -1}));
        QCOMPARE(lineSummary(b), QStringList{"1,,,,x1"});
        QVERIFY(!b.minus({5, -1}));

        // From quantity 1, 98 presses reach 99 and the remaining 22 are refused without any
        // effect.
        for (int i = 0; i < 120; ++i)
            b.plus({0, -1});
        QCOMPARE(b.lines().at(0).quantity, kBasketMaxQuantity);
        QVERIFY(!b.plus({0, -1}));
        // The limit of 99 belongs to the button, not to the line: add() takes the quantity to 100,
        // and the amount follows with 100 x 3,000 = 300,000.
        add(b, "1");
        QCOMPARE(b.lines().at(0).quantity, 100);
        QCOMPARE(b.lines().at(0).amount, qint64(300000));
    }

    void quantityEditorAndUnitPrice_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("lines");
        // Typing 0 is a valid entry that deletes the line, so setQuantity() returns true; a value
        // outside 0 to 99 returns false and the old quantity stays.
        QTest::newRow("zero deletes") << 0 << true << QStringList{"11,,,,x1"};
        QTest::newRow("five") << 5 << true << QStringList{"1,,,,x5", "11,,,,x1"};
        QTest::newRow("ninety-nine") << 99 << true << QStringList{"1,,,,x99", "11,,,,x1"};
        QTest::newRow("over the editor's limit") << 100 << false << QStringList{"1,,,,x1", "11,,,,x1"};
        QTest::newRow("negative") << -1 << false << QStringList{"1,,,,x1", "11,,,,x1"};
    }
    void quantityEditorAndUnitPrice()
    {
        QFETCH(int, quantity);
        QFETCH(bool, accepted);
        QFETCH(QStringList, lines);
        Basket b;
        add(b, "1", {}, {}, {});
        add(b, "11");
        QCOMPARE(b.setQuantity({0, -1}, quantity), accepted);
        QCOMPARE(lineSummary(b), lines);
        // After a 0 the first line is goods 11, and after a refusal the quantity is still 1, so
        // the price is tested just for the accepted positive rows. With 5 pieces the line comes to
        // 10,000 and the goods total to 10,000 + 4,000.
        if (quantity > 0 && accepted) {
            QVERIFY(b.setUnitPrice({0, -1}, 2000));
            QVERIFY(!b.setUnitPrice({0, -1}, 1000000));
            QCOMPARE(b.lines().at(0).amount, 2000 * quantity);
            QCOMPARE(charge(b, {}).goods, 2000 * quantity + 4000);
        }
    }

    // Amounts never wrap beyond 64 bits: lines whose amount or sums would not fit are refused whole, and
    // a change that would make one not fit is refused and leaves the basket as it was. Line "1" and, with a
    // quantity, line "11" are given by unit price and quantity.
    void amountsBeyond64Bits_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("unit0");
        QTest::addColumn<int>("quantity0");
        QTest::addColumn<qint64>("unit1");
        QTest::addColumn<int>("quantity1");
        QTest::addColumn<bool>("accepted");
        // A signed 64-bit number ends at about 9.2234 x 10^18, so at this price 9,223 pieces
        // across both lines still fit and 9,224 do not. The quantities in the rows are chosen
        // around that edge.
        const qint64 big = 999999999999999; // 15 digits, the largest price the server's text gives
        QTest::newRow("lines: a line's amount beyond") << "lines" << big << 20000 << big << 0 << false;
        // Each line fits alone, at about 9 x 10^18 and 1 x 10^18; their sum of about 10^19 does
        // not. Checking line by line would let this through.
        QTest::newRow("lines: the sum beyond") << "lines" << big << 9000 << big << 1000 << false;
        QTest::newRow("lines: within") << "lines" << big << 9000 << big << 98 << true;
        // 9,125 + 98 = 9,223 pieces fit, and one more makes 9,224. The first line on its own would
        // still fit after the add, so the refusal must come from the total.
        QTest::newRow("adding the same goods again") << "add" << big << 9125 << big << 98 << false;
        // At a price of 0 no amount can overflow, which isolates the other bound: the quantity is
        // already the largest int and cannot be raised by one.
        QTest::newRow("adding beyond the largest quantity") << "add" << qint64(0) << INT_MAX << big << 0 << false;
        QTest::newRow("plus") << "plus" << big << 9125 << big << 98 << false;
        // Raising the second line from 1 to 99 gives 9,125 + 99 = 9,224 pieces, although 99 itself
        // is within the editor's range.
        QTest::newRow("quantity editor") << "quantity" << big << 9125 << big << 1 << false;
        // The first line leaves room for about 1.37 x 10^15 won. Two billion pieces at 1 won fit
        // easily, but at the highest unit price they exceed that room.
        QTest::newRow("unit-price cell") << "price" << big << 9222 << qint64(1) << 2000000000 << false;
    }
    void amountsBeyond64Bits()
    {
        QFETCH(QString, change);
        QFETCH(qint64, unit0);
        QFETCH(int, quantity0);
        QFETCH(qint64, unit1);
        QFETCH(int, quantity1);
        QFETCH(bool, accepted);
        Basket b;
        add(b, "1");
        add(b, "11");
        // The lines are copied, altered and handed back through setLines(), since the buttons
        // could not reach such quantities. The copy's old amounts do not matter: the accepted row
        // shows the total following from unit price and quantity.
        QList<BasketLine> lines = b.lines();
        lines[0].unitPrice = unit0;
        lines[0].quantity = quantity0;
        lines[1].unitPrice = unit1;
        lines[1].quantity = quantity1;
        // A quantity of 0 in a row means that the second line is left out, not that a line with no
        // pieces is passed.
        if (quantity1 == 0)
            lines.removeLast();
        if (change == QLatin1String("lines")) {
            QCOMPARE(b.setLines(lines), accepted);
            // The product is computed here just for the accepted row, whose 9,098 pieces fit; for
            // the refused rows this expression would itself overflow.
            if (accepted)
                QCOMPARE(charge(b, {}).goods, unit0 * quantity0 + unit1 * quantity1);
            else
                QCOMPARE(lineSummary(b), (QStringList{"1,,,,x1", "11,,,,x1"}));
            return;
        }
        // The starting state must be accepted, or the refusal below would prove nothing about the
        // change being tested.
        QVERIFY(b.setLines(lines));
        const QStringList before = lineSummary(b);
        const qint64 total = charge(b, {}).goods;
        kv::test::MsgBoxAnswerer boxes;
        if (change == QLatin1String("add")) {
            boxes.ok();
            QCOMPARE(b.addShowing(0, src(), "1", {}, {}, {}, {}, {}), BasketAddResult::AmountRefused);
            QCOMPARE(boxes.texts(), QStringList{basketRefusalText(BasketAddResult::AmountRefused)});
        } else if (change == QLatin1String("plus"))
            QVERIFY(!b.plus({1, -1}));
        else if (change == QLatin1String("quantity"))
            QVERIFY(!b.setQuantity({1, -1}, 99));
        else
            QVERIFY(!b.setUnitPrice({1, -1}, kBasketMaxUnitPrice));
        QCOMPARE(lineSummary(b), before);
        QCOMPARE(charge(b, {}).goods, total);
    }

    // Sequence numbers count the goods lines after adding; the order follows them.
    void sequenceAfterDeletions()
    {
        Basket b;
        add(b, "1");
        add(b, "11");
        add(b, "20");
        b.remove({0, -1});
        b.remove({0, -1});
        // Deleting lines does not renumber the rest: the coffee came third and keeps 3 although it
        // is now alone.
        QCOMPARE(b.lines().at(0).seq, 3);
        add(b, "30"); // number 2: shown before the coffee's 3
        QCOMPARE(lineSummary(b), (QStringList{"30,,,,x1", "20,,,,x1"}));
        // The sold-out goods are refused and take no number, so the next add still counts as the
        // third line. Equal numbers keep their order of arrival.
        add(b, "40");
        add(b, "1"); // number 3 beside the coffee's 3: after it
        QCOMPARE(lineSummary(b), (QStringList{"30,,,,x1", "20,,,,x1", "1,,,,x1"}));
    }

    void amountToCollect_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<bool>("prePayed");
        QTest::addColumn<qint64>("goods");
        QTest::addColumn<qint64>("amount");
        // Lines: 2 x coffee 3,500 = 7,000; discount 1,000, service 300, money 200.
        QTest::newRow("lines") << true << qint64(0) << false << qint64(0) << false << qint64(7000) << qint64(6100);
        // The typed goods amount stands in for the lines while there are none: 12,000 - 1,000 +
        // 300 - 200 = 11,100.
        QTest::newRow("typed goods with an empty basket")
            << false << qint64(12000) << false << qint64(0) << false << qint64(12000) << qint64(11100);
        QTest::newRow("typed goods ignored beside lines")
            << true << qint64(12000) << false << qint64(0) << false << qint64(7000) << qint64(6100);
        // Three things must meet for the amount to become 0: the modify page, the prepaid button
        // down and nothing to collect before. The next two rows each break one of them and get the
        // full 6,100. The goods amount stays 7,000 in any case.
        QTest::newRow("modify page, prepaid, nothing to collect")
            << true << qint64(0) << true << qint64(0) << true << qint64(7000) << qint64(0);
        QTest::newRow("modify page, prepaid, something to collect")
            << true << qint64(0) << true << qint64(500) << true << qint64(7000) << qint64(6100);
        QTest::newRow("new page, prepaid down")
            << true << qint64(0) << false << qint64(0) << true << qint64(7000) << qint64(6100);
    }
    void amountToCollect()
    {
        QFETCH(bool, withLines);
        QFETCH(qint64, typed);
        QFETCH(bool, modify);
        QFETCH(qint64, before);
        QFETCH(bool, prePayed);
        QFETCH(qint64, goods);
        QFETCH(qint64, amount);
        Basket b;
        if (withLines) {
            add(b, "20");
            add(b, "20");
        }
        // The values go in by position: typed goods, discount, service, money, the amount before,
        // modify page, prepaid. Several neighbours share a type, so a swapped pair would still
        // compile.
        const ChargeResult r = charge(b, {typed, 1000, 300, 200, before, modify, prePayed});
        QCOMPARE(r.goods, goods);
        QCOMPARE(r.amount, amount);
        // The deposit follows the lines alone and is reported even where the amount to collect is
        // 0.
        QCOMPARE(r.cup, withLines ? qint64(1000) : qint64(0));
    }

    // Emptying the basket leaves no cup deposit behind.
    void emptiedBasketHasNoDeposit()
    {
        Basket b;
        add(b, "20");
        QCOMPARE(charge(b, {}).cup, qint64(500));
        add(b, "20", {}, {}, {}, 1);
        QCOMPARE(charge(b, {}).cup, qint64(0));
    }

    void lineEditorLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        // This syllable takes three bytes in UTF-8, so the name's limit shows itself as one of
        // bytes: 100 characters pass and 101 are refused.
        const QString ga = QStringLiteral("가");
        const QString ok100 = QString(ga).repeated(100);  // 300 bytes
        const QString bad101 = QString(ga).repeated(101); // 303 bytes
        const QString opOk = QString(QLatin1Char('a')).repeated(100);
        const QString opBad = QString(QLatin1Char('a')).repeated(101);
        QTest::newRow("300 bytes accepted") << ok100 << QStringList{"", "", "", ""} << -1 << "";
        QTest::newRow("303 bytes refused")
            << bad101 << QStringList{"", "", "", ""} << 0 << "상품명 글자수를 줄여주세요";
        // With its four blanks the name has 304 bytes and would be too long; the outer blanks are
        // taken off before counting.
        QTest::newRow("blanks do not count")
            << "  " + ok100 + "  " << QStringList{" " + opOk + " ", "", "", ""} << -1 << "";
        QTest::newRow("option 1 over") << "a" << QStringList{opBad, "", "", ""} << 1 << "옵션명1 글자수를 줄여주세요";
        // Options 3 and 4 are both too long, and the refusal names the first. Fields are checked
        // in order, with 0 for the name and 1 to 4 for the options; -1 in a row means no refusal.
        QTest::newRow("option 3 over") << "a" << QStringList{opOk, "", opBad, opBad} << 3 << "옵션명3 줄여주세요";
        QTest::newRow("option 4 over") << "a" << QStringList{"", "", "", opBad} << 4 << "옵션명4 줄여주세요";
        QTest::newRow("name before options")
            << bad101 << QStringList{opBad, "", "", ""} << 0 << "상품명 글자수를 줄여주세요";
    }
    void lineEditorLimits()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ops);
        QFETCH(int, field);
        QFETCH(QString, message);
        const auto r = lineEditRefusal(name, {ops[0], ops[1], ops[2], ops[3]});
        QCOMPARE(r.has_value(), field >= 0);
        if (r) {
            QCOMPARE(r->field, field);
            QCOMPARE(r->message, message);
        }
    }

    void lineEditorRenames()
    {
        Basket b;
        add(b, "30", "301", "302", "351");
        add(b, "20");
        // A goods line: the own name and option names; the add-on line shows "추가상품" with its name.
        const LineEditOpening pizza = lineEditOpening(b.lines().at(0), 0);
        QCOMPARE(pizza.goodsName, QStringLiteral("피자"));
        QCOMPARE(pizza.caption, QStringLiteral("상품명"));
        QCOMPARE(pizza.optionNames[1], QStringLiteral("씬"));
        // An option can be edited just where the line has a code for it, here options 1 and 2.
        QCOMPARE(pizza.optionEnabled, (std::array<bool, 4>{true, true, false, false}));
        const LineEditOpening cola = lineEditOpening(b.lines().at(0).addOns.at(0), 0);
        QCOMPARE(cola.goodsName, QStringLiteral("콜라"));
        QCOMPARE(cola.caption, QStringLiteral("추가상품"));

        // rename() keeps the blanks as typed, unlike the length check, which ignores them. It
        // joins option names with a comma and a blank, so the typed blank before the second name
        // makes two; names built by add() have the comma alone.
        QVERIFY(b.rename({0, -1}, QStringLiteral(" 피자 반반 "), {QStringLiteral("라지"), QStringLiteral(" 씬 ")}));
        QCOMPARE(b.lines().at(0).name, QStringLiteral(" 피자 반반 (라지,  씬 )"));
        QCOMPARE(b.lines().at(0).ownName, QStringLiteral(" 피자 반반 "));
        // An option's cells lie three apart: the name of option 1 is at PosOp1Code + 1 and that of
        // option 2 at + 4.
        QCOMPARE(b.lines().at(0).cell(PosOp1Code + 4), QStringLiteral(" 씬 "));
        // Renaming touches texts only; the price still is 18,000 + 3,000 + 0.
        QCOMPARE(b.lines().at(0).unitPrice, qint64(21000));
        // Cleared option names give the plain name; the coffee loses its deposit mark, not its deposit.
        QVERIFY(b.rename({0, -1}, QStringLiteral("피자"), {}));
        QCOMPARE(b.lines().at(0).name, QStringLiteral("피자"));
        QVERIFY(b.rename({1, -1}, QStringLiteral("아메리카노"), {}));
        QCOMPARE(b.lines().at(1).name, QStringLiteral("아메리카노"));
        QCOMPARE(charge(b, {}).cup, qint64(500));
        // An edited add-on line gains an own name.
        QVERIFY(b.rename({0, 0}, QStringLiteral("제로콜라"), {}));
        // Until now the own name of an add-on was empty, as addOns() shows; the rename fills it.
        QCOMPARE(b.lines().at(0).addOns.at(0).ownName, QStringLiteral("제로콜라"));
        QVERIFY(!b.rename({0, 3}, QStringLiteral("x"), {}));
    }

    void findingLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("addOn");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("child");
        QTest::newRow("goods line") << "30,301,,,"
                                    << "" << 1 << -1;
        QTest::newRow("add-on") << "30,301,,,"
                                << "352" << 1 << 1;
        // Add-on 352 exists, but below the pizza. Neither index is set then, so a caller cannot
        // mistake the goods line for a partial match.
        QTest::newRow("add-on elsewhere") << "1,,,,"
                                          << "352" << -1 << -1;
        // The key asked for is the stored key with one more character, so comparing beginnings
        // would wrongly find the pizza.
        QTest::newRow("key prefix") << "30,301,,,3"
                                    << "" << -1 << -1;
        QTest::newRow("shorter code") << "3,301,,,"
                                      << "" << -1 << -1;
    }
    void findingLines()
    {
        QFETCH(QString, key);
        QFETCH(QString, addOn);
        QFETCH(int, line);
        QFETCH(int, child);
        Basket b;
        add(b, "1");
        add(b, "30", "301", {}, "351");
        add(b, "30", "301", {}, "352");
        const BasketRef r = b.find(key, addOn);
        QCOMPARE(r.line, line);
        QCOMPARE(r.addOn, child);
    }

    // The tree model follows the basket, and the unit price is its one editable cell.
    void treeModel()
    {
        Basket b;
        BasketModel m(&b);
        // The tester checks the model's consistency whenever it signals a change, so the adds, the
        // edit and the clear below are also tests of the row notifications.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy edited(&m, &BasketModel::unitPriceEdited);
        add(b, "30", "301", {}, "351");
        add(b, "30", "301", {}, "352");
        add(b, "20");
        QCOMPARE(m.rowCount(), 2);
        const QModelIndex pizza = m.index(0, 0);
        QCOMPARE(m.rowCount(pizza), 2);
        QCOMPARE(m.index(1, PosName, pizza).data().toString(), QStringLiteral("피클"));
        // The goods line shows its own 21,000 without the add-ons below it, and amounts are
        // displayed with separators.
        QCOMPARE(m.index(0, PosAmount).data().toString(), QStringLiteral("21,000"));
        // refOf() and indexOf() are each other's inverse: the pickle is {0, 1} in the basket and
        // row 1 below the pizza in the tree.
        QCOMPARE(BasketModel::refOf(m.index(1, PosQuantity, pizza)), (BasketRef{0, 1}));
        QCOMPARE(m.indexOf({0, 1}, PosCode).data().toString(), QStringLiteral("352"));
        QVERIFY(!(m.flags(m.index(0, PosQuantity)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(m.index(0, PosQuantity), 5));
        QVERIFY(!m.setData(m.index(1, PosUnitPrice), QStringLiteral("abc")));
        // The edit accepts the grouped form in which prices are displayed. It is the one edit that
        // gets through, so the signal count of 1 below also shows that refused edits send nothing.
        QVERIFY(m.setData(m.index(1, PosUnitPrice), QStringLiteral("4,000")));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(b.lines().at(1).amount, qint64(4000));
        b.clear();
        QCOMPARE(m.rowCount(), 0);
    }

    // Unlike wonFromText(), wonFromBox() returns no value for an empty or faulty box, which lets a
    // caller tell "nothing typed" from 0.
    void amountTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<qint64>("won");
        QTest::newRow("grouped") << "1,234,567" << true << qint64(1234567);
        QTest::newRow("plain") << "700" << true << qint64(700);
        QTest::newRow("negative") << "-1,500" << true << qint64(-1500);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12x" << false << qint64(0);
    }
    void amountTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasValue);
        QFETCH(qint64, won);
        const std::optional<qint64> v = wonFromBox(text);
        QCOMPARE(v.has_value(), hasValue);
        if (v) {
            QCOMPARE(*v, won);
            // Formatting and reading back must give the same number, also for a negative one, or
            // an amount would change just by being shown in a box.
            QCOMPARE(wonFromBox(wonText(won)), v);
        }
    }
};

QTEST_MAIN(TestBasket)
#include "tst_basket.moc"

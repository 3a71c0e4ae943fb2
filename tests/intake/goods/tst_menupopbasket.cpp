// The menu popup's own basket without a window: its add rules and messages, the basket buttons, the
// keypad's input on lines and amounts, and the copies between the page's basket and the popup's.

#include "foundation/records/globals.h"
#include "intake/goods/menupopbasket.h"
#include "platform_fakes.h"

#include <QSignalSpy>
#include <QTest>

using namespace kv::intake;

namespace {

// Serves for options and add-ons alike; which of the two a record is depends solely on the list
// demoStore() puts it in, OP1 or ADD.
TGOOD_OP op(const QString &no, const QString &name, const QString &price)
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = no;
    o.OPTION_NAME = name;
    o.OPTION_PRICE = price;
    o.DATA_STATUS = QStringLiteral("1");
    return o;
}

// ORD_PRICE and SELL_PRICE get the same value, so the amounts expected in the tests hold whichever
// of the two the basket reads. ORD_STATUS starts at "1"; demoStore() overwrites it for the
// sold-out goods.
TGOODS_LIST item(const QString &no, const QString &name, const QString &price)
{
    TGOODS_LIST g;
    g.ST_CODE = QStringLiteral("S000001");
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = name;
    g.DATA_STATUS = QStringLiteral("1");
    g.ORD_STATUS = QStringLiteral("1");
    g.ORD_PRICE = price;
    g.SELL_PRICE = price;
    return g;
}

// Goods: 1 짜장면 8000 with options 11 곱빼기 (+1000) / 12 보통 and add-ons 91 군만두 (3000), 92 단무지 (500);
// 2 사이다 3000 with a cup deposit of 500; 3 맥주 4000 for adults; 4 냉면 9000 sold out.
TST_LIST demoStore(const QString &shopType)
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.SHOP_TYPE = shopType;
    TGOODS_LIST a = item(QStringLiteral("1"), QStringLiteral("짜장면"), QStringLiteral("8000"));
    a.OP1 << op(QStringLiteral("11"), QStringLiteral("곱빼기"), QStringLiteral("1000"))
          << op(QStringLiteral("12"), QStringLiteral("보통"), QStringLiteral("0"));
    a.ADD << op(QStringLiteral("91"), QStringLiteral("군만두"), QStringLiteral("3000"))
          << op(QStringLiteral("92"), QStringLiteral("단무지"), QStringLiteral("500"));
    TGOODS_LIST b = item(QStringLiteral("2"), QStringLiteral("사이다"), QStringLiteral("3000"));
    b.CUP_DEPOSIT_PRICE = QStringLiteral("500");
    TGOODS_LIST c = item(QStringLiteral("3"), QStringLiteral("맥주"), QStringLiteral("4000"));
    c.ADULT_YN = QStringLiteral("Y");
    TGOODS_LIST d = item(QStringLiteral("4"), QStringLiteral("냉면"), QStringLiteral("9000"));
    d.ORD_STATUS = QStringLiteral("2");
    // The braces copy a to d, so a change to one of them has to be made before this loop.
    // SL_GOODS_NO is filled in step with GOODS_LIST: the number at index i belongs to the goods at
    // index i, and a new entry must go into both.
    for (const auto &g : {a, b, c, d}) {
        st.GOODS_LIST << g;
        st.SL_GOODS_NO << g.ST_GOODS_NO.str();
    }
    return st;
}

// One store and one popup basket per test. src() hands out a pointer to this fixture's own store,
// so a source must not be used after its fixture is gone. The source carries false for the adult
// check, which means that goods 3 cannot be added through this fixture while its store has shop
// type 2.
struct Fixture
{
    TST_LIST store = demoStore(QStringLiteral("2"));
    MenuPopBasket pop;
    BasketGoodsSource src() const { return {&store, 0, false}; }
    // Fills the first option and the add-on and leaves the three option arguments between them
    // empty. The result is the refusal message, empty when there is none; a test that ignores it
    // notices a failed add by its later line checks.
    QString add(const QString &code, const QString &op1 = {}, const QString &addOn = {}, int mode = 0)
    {
        return pop.addGoods(mode, src(), code, op1, {}, {}, {}, addOn);
    }
    // Asks the basket again at each call, so a check sees the line as the last action left it.
    // QList::at() needs an index in range: check the count first where a line may have been
    // removed.
    const BasketLine &line(int i) const { return pop.basket.lines().at(i); }
};

// Turns a basket into text rows that can be compared as a whole: the cells of a goods line joined
// by "|", followed by its add-on rows, indented by two blanks. The indent keeps an add-on row from
// matching a goods row with equal cells. A value that no cell shows is not covered by such a
// comparison.
QStringList describe(const Basket &b)
{
    QStringList out;
    for (const BasketLine &l : b.lines()) {
        QStringList cells;
        for (int p = 0; p < BasketPosCount; ++p)
            cells << l.cell(p);
        out << cells.join(QLatin1Char('|'));
        for (const BasketLine &a : l.addOns) {
            QStringList sub;
            for (int p = 0; p < BasketPosCount; ++p)
                sub << a.cell(p);
            out << QStringLiteral("  ") + sub.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace

class TestMenuPopBasket : public QObject
{
    Q_OBJECT
    kv::platform::FakeClock clock;

private slots:
    // Qt Test runs this before each test function and again before each data row, so globals
    // changed by one case do not reach the next. The clock is a member because setClock() gets its
    // address and the object has to outlast the tests.
    void init()
    {
        kv::resetGlobals();
        kv::platform::setClock(&clock);
    }

    // An empty message does not mean that the goods were added: for a code the store does not
    // have, the popup stays silent and the basket stays empty. That is why each row gives the
    // number of lines as well as the message.
    void addRules_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("adultVerified");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::newRow("sold out in the popup's words") << "2"
                                                       << "4" << false << "중지 상품을 추가할 수 없습니다." << 0;
        QTest::newRow("adult goods, customer not verified")
            << "2"
            << "3" << false << "성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다." << 0;
        QTest::newRow("adult goods, customer verified") << "2"
                                                        << "3" << true << "" << 1;
        // Same goods and same unverified customer as in the refused row above; the shop type alone
        // differs, so the adult rule must depend on it.
        QTest::newRow("adult goods in a store of shop type 1") << "1"
                                                               << "3" << false << "" << 1;
        QTest::newRow("goods not in the store") << "2"
                                                << "77" << false << "" << 0;
        // 11 exists in the store as an option of goods 1, and it begins with the digit 1. The
        // lookup must compare whole goods numbers and must not find options.
        QTest::newRow("code 1 is not code 11") << "2"
                                               << "11" << false << "" << 0;
    }
    void addRules()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, code);
        QFETCH(bool, adultVerified);
        // Built by hand and not with Fixture, because the shop type and the adult flag vary by
        // row. The source points to this local store, which therefore has to exist until
        // addGoods() has returned.
        const TST_LIST store = demoStore(shopType);
        MenuPopBasket pop;
        const QString message = pop.addGoods(0, {&store, 0, adultVerified}, code, {}, {}, {}, {}, {});
        QTEST(message, "message");
        QTEST(int(pop.basket.count()), "lines");
    }

    // "+" has no upper limit in the popup; "-" at 1 and "삭제" take the add-on lines along; none of them acts
    // without a focused line.
    void basketButtons()
    {
        Fixture f;
        f.add(QStringLiteral("1"), QStringLiteral("11"));
        f.add(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("91"));
        f.add(QStringLiteral("2"));
        QVERIFY(!f.pop.plusFocused());
        QVERIFY(!f.pop.minusFocused());
        QVERIFY(!f.pop.deleteFocused());

        // A position is a pair of line index and add-on index, with -1 for the goods line itself.
        // idOf() turns it into an id that holds the line's key, which is what the focus keeps.
        f.pop.focused = f.pop.idOf({1, -1});
        QCOMPARE(f.pop.focused.key, f.line(1).key);
        QVERIFY(f.pop.openQuantity(QStringLiteral("수량")));
        // Starts at 1, so 99 presses give 100, one more than the quantity keypad accepts. The unit
        // price of 3,500 is the goods price of 3,000 plus the cup deposit of 500. The quantity
        // keypad is open during the presses and must not hold them up.
        for (int i = 0; i < 99; ++i)
            f.pop.plusFocused();
        QCOMPARE(f.line(1).quantity, 100);
        QCOMPARE(f.line(1).amount, 100 * 3500);

        // With the first add-on focused, "+" raises that add-on from 1 to 2 and leaves the
        // quantity of its goods line alone.
        f.pop.focused = f.pop.idOf({0, 0});
        QVERIFY(f.pop.plusFocused());
        QCOMPARE(f.line(0).addOns.at(0).quantity, 2);
        QCOMPARE(f.line(0).quantity, 1);

        // The goods line stands at 1, so "-" removes it although its add-on is at 2. Goods 2 then
        // moves up to index 0, and the focus is cleared because the line it named is gone.
        f.pop.focused = f.pop.idOf({0, -1});
        QVERIFY(f.pop.minusFocused());
        QCOMPARE(f.pop.basket.count(), 1);
        QCOMPARE(f.line(0).code, QStringLiteral("2"));
        QVERIFY(f.pop.focused.isNull());

        // The focus has to be set anew after the removal. This line stands at 100, yet one delete
        // takes it out entirely.
        f.pop.focused = f.pop.idOf({0, -1});
        QVERIFY(f.pop.deleteFocused());
        QVERIFY(f.pop.basket.isEmpty());
    }

    void quantityKeypad_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("secondQuantity");
        QTest::newRow("3") << QStringList{"3"} << true << "" << 3;
        QTest::newRow("99 is accepted") << QStringList{"9", "9"} << true << "" << 99;
        QTest::newRow("0 is refused") << QStringList{"0"} << false << "상품수량은 0보다 커야합니다." << 1;
        // "00" is a single key that adds two digits, so these two presses give 100.
        QTest::newRow("100 is refused") << QStringList{"1", "00"} << false << "상품수량은 최대 99개 입니다." << 1;
    }
    // Two lines of one goods with different options: the keypad opened on the second changes only it.
    void quantityKeypad()
    {
        QFETCH(QStringList, keys);
        Fixture f;
        f.add(QStringLiteral("1"), QStringLiteral("11"));
        f.add(QStringLiteral("1"), QStringLiteral("12"));
        f.pop.focused = f.pop.idOf({1, -1});
        QVERIFY(f.pop.openQuantity(QStringLiteral("수량")));
        // The keypad opens with the line's current quantity, and the first key replaces it:
        // pressing "3" on a shown 1 gives 3, not 13.
        QCOMPARE(f.pop.keypad.value(), 1);
        for (const QString &k : keys)
            f.pop.keypad.press(k);
        const PopKeypadOutcome out = f.pop.enterKeypad();
        QTEST(out.close, "closes");
        QTEST(out.message, "message");
        QTEST(f.line(1).quantity, "secondQuantity");
        QCOMPARE(f.line(0).quantity, 1);
    }

    // The unit price opened on an add-on line changes that add-on, not its goods line that shares its key;
    // a line deleted meanwhile gets nothing and the keypad closes.
    void unitPriceKeypad()
    {
        Fixture f;
        f.add(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("91"));
        f.add(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("92"));
        // The two adds above form one line with two add-ons, so {0, 1} is the second add-on, 92 at
        // 500.
        f.pop.focused = f.pop.idOf({0, 1});
        QVERIFY(f.pop.openUnitPrice(QStringLiteral("단가")));
        QCOMPARE(f.pop.keypad.value(), 500);
        // For an add-on the keypad still holds the key of the goods line. The key alone thus
        // cannot tell which of the two is being edited.
        QCOMPARE(f.pop.keypad.FS_KEY_INPUT_PK, f.line(0).key);
        f.pop.keypad.press(QStringLiteral("7"));
        f.pop.keypad.press(QStringLiteral("00"));
        QVERIFY(f.pop.enterKeypad().close);
        QCOMPARE(f.line(0).unitPrice, 9000);
        QCOMPARE(f.line(0).addOns.at(1).unitPrice, 700);
        QCOMPARE(f.line(0).addOns.at(0).unitPrice, 3000);
        // 9,000 is the goods price of 8,000 plus 1,000 for option 11; with the untouched 3,000 and
        // the new 700 the sum is 12,700.
        QCOMPARE(f.pop.goodsSum(), 9000 + 3000 + 700);

        f.pop.focused = f.pop.idOf({0, -1});
        QVERIFY(f.pop.openUnitPrice(QStringLiteral("단가")));
        f.pop.keypad.press(QStringLiteral("5"));
        // Removes the line while the keypad opened on it still holds a typed 5. Enter then finds
        // no target, which counts as finished and not as a refusal, so the message stays empty.
        f.pop.deleteFocused();
        const PopKeypadOutcome out = f.pop.enterKeypad();
        QVERIFY(out.close);
        QVERIFY(out.message.isEmpty());
        QVERIFY(f.pop.basket.isEmpty());
        QVERIFY(!f.pop.openUnitPrice(QStringLiteral("단가")));
    }

    // A "+" or a keypad entry that would take an amount of the popup's basket beyond 64 bits is refused (the
    // keypad says so and stays open) and leaves the lines as they were. Line 0 and line 1 are given by unit
    // price and quantity; the change acts on the last line.
    void amountsBeyond64Bits_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("unit0");
        QTest::addColumn<int>("quantity0");
        QTest::addColumn<qint64>("unit1");
        QTest::addColumn<int>("quantity1");
        QTest::addColumn<QStringList>("keys");
        const qint64 big = 999999999999999;
        // The 64-bit limit is 9,223,372,036,854,775,807. The lines start at 9,125 + 98 = 9,223
        // times big, about 9,222,999,999,999,990,777, which still fits; one more makes 9,224 times
        // big and goes beyond it. Neither line is too large by itself, so the sum has to be
        // checked too.
        QTest::newRow("plus") << "plus" << big << 9125 << big << 98 << QStringList{};
        // With a unit price of 0 the amounts cannot overflow. What must be refused here is the
        // quantity, which cannot go above INT_MAX.
        QTest::newRow("plus at the largest quantity")
            << "plus" << qint64(1) << 1 << qint64(0) << INT_MAX << QStringList{};
        // 99 is within the keypad's own limit, so the refusal has to come from the amount: 9,125 +
        // 99 = 9,224 times big.
        QTest::newRow("quantity keypad") << "quantity" << big << 9125 << big << 1 << QStringList{"9", "9"};
        QTest::newRow("unit-price keypad")
            << "price" << big << 9222 << qint64(1) << 2000000000 << QStringList{"9", "9", "9", "9", "9", "9"};
    }
    void amountsBeyond64Bits()
    {
        QFETCH(QString, change);
        QFETCH(qint64, unit0);
        QFETCH(int, quantity0);
        QFETCH(qint64, unit1);
        QFETCH(int, quantity1);
        QFETCH(QStringList, keys);
        Fixture f;
        f.add(QStringLiteral("1"), QStringLiteral("11"));
        f.add(QStringLiteral("1"), QStringLiteral("12"));
        // A copy: the edits reach the basket through setLines(). Its result is checked so that the
        // starting amounts are known to be accepted, and a later refusal can come only from the
        // change under test.
        QList<BasketLine> lines = f.pop.basket.lines();
        lines[0].unitPrice = unit0;
        lines[0].quantity = quantity0;
        lines[1].unitPrice = unit1;
        lines[1].quantity = quantity1;
        QVERIFY(f.pop.basket.setLines(lines));
        const QStringList before = describe(f.pop.basket);
        f.pop.focused = f.pop.idOf({1, -1});
        if (change == QLatin1String("plus")) {
            QVERIFY(!f.pop.plusFocused());
        } else {
            QVERIFY(change == QLatin1String("quantity") ? f.pop.openQuantity(QStringLiteral("수량"))
                                                        : f.pop.openUnitPrice(QStringLiteral("단가")));
            for (const QString &k : keys)
                f.pop.keypad.press(k);
            const PopKeypadOutcome out = f.pop.enterKeypad();
            QVERIFY(!out.close);
            QCOMPARE(out.message, basketRefusalText(BasketAddResult::AmountRefused));
        }
        QCOMPARE(describe(f.pop.basket), before);
    }

    void discountKeypad_data()
    {
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<bool>("accepted");
        // Goods 2 x 3,500 = 7,000 and a service fee of 1,000.
        QTest::newRow("equal to goods plus service") << qint64(8000) << true;
        QTest::newRow("one won more") << qint64(8001) << false;
        QTest::newRow("zero") << qint64(0) << true;
    }
    void discountKeypad()
    {
        QFETCH(qint64, typed);
        QFETCH(bool, accepted);
        Fixture f;
        f.add(QStringLiteral("2"));
        f.add(QStringLiteral("2"));
        // Set directly, not typed, so that the keypad opens on a known discount of 500 and a
        // refused entry has a value to fall back to.
        f.pop.service = 1000;
        f.pop.discount = 500;
        f.pop.openDiscount();
        QCOMPARE(f.pop.keypad.value(), 500);
        // Typed digit by digit like a user would. In the zero row a single "0" replaces the shown
        // 500, which is how a discount is taken back.
        for (const QChar c : QString::number(typed))
            f.pop.keypad.press(QString(c));
        const PopKeypadOutcome out = f.pop.enterKeypad();
        QCOMPARE(out.close, accepted);
        QCOMPARE(f.pop.discount, accepted ? typed : 500);
        QCOMPARE(out.message.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(out.message, QStringLiteral("할인가격은 상품과 서비스금액의 합보다 클 수 없습니다."));
        // Accepting 8,000 brings the total to exactly 0; after the refused 8,001 the old 500 still
        // counts and the total is 7,500.
        QCOMPARE(f.pop.totalSum(), 7000 - f.pop.discount + 1000);

        // In the refused row the keypad is still open for the discount at this point. Opening it
        // for the service fee must switch the target and drop the digits typed before, or the 2
        // would go to the wrong amount.
        f.pop.openServiceFee();
        f.pop.keypad.press(QStringLiteral("2"));
        QVERIFY(f.pop.enterKeypad().close);
        QCOMPARE(f.pop.service, 2);
    }

    // Page -> popup -> page keeps every value of every line, add-on lines under their line in order.
    void copiesKeepEveryValue()
    {
        Fixture page;
        page.add(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("91"));
        page.add(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("92"));
        page.add(QStringLiteral("2"));
        page.add(QStringLiteral("2"));
        page.pop.basket.recalc();
        const QStringList before = describe(page.pop.basket);
        // Makes sure the sample really shows a cup deposit; without it the comparisons below could
        // pass and say nothing about deposits.
        QVERIFY(before.join(QString()).contains(QStringLiteral("컵보증금")));

        MenuPopBasket pop;
        // The discount comes before the service fee. The two differ here, so a swap would show in
        // the checks that follow.
        pop.loadFrom(page.pop.basket, 1200, 300);
        QCOMPARE(pop.discount, 1200);
        QCOMPARE(pop.service, 300);
        QCOMPARE(describe(pop.basket), before);
        QCOMPARE(pop.goodsSum(), 9000 + 3000 + 500 + 2 * 3500);
        QCOMPARE(pop.totalSum(), 19500 - 1200 + 300);

        Basket target;
        pop.writeBackTo(target);
        // Both descriptions are taken after a recalc(), so they compare baskets in the same state.
        // The cup total of 1,000 is two cups at 500.
        target.recalc();
        QCOMPARE(describe(target), before);
        QCOMPARE(target.cupTotal(), 1000);
    }

    // Emptying the popup's basket empties the page's at the write-back.
    void emptyBasketIsWrittenBack()
    {
        Fixture page;
        page.add(QStringLiteral("2"));
        MenuPopBasket pop;
        pop.loadFrom(page.pop.basket, 0, 0);
        pop.focused = pop.idOf({0, -1});
        QVERIFY(pop.deleteFocused());
        // Attached after the page's basket was filled, so it counts signals of the write-back
        // alone. At least one is required; the exact number is left open.
        QSignalSpy changed(&page.pop.basket, &Basket::changed);
        pop.writeBackTo(page.pop.basket);
        QVERIFY(page.pop.basket.isEmpty());
        QVERIFY(changed.count() >= 1);
    }
};

// Creates a core application without a GUI. The .moc include below is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMenuPopBasket)
#include "tst_menupopbasket.moc"

// The menu popup's goods browsing and keypad without a window: group and goods pages, the initial ranges,
// the prices and marks of the tiles by shop type, and the keypad's key sequences.

#include "foundation/records/globals.h"
#include "intake/goods/menupopgoods.h"
#include "intake/goods/menupopkeypad.h"
#include "platform_fakes.h"

#include <QTest>

using kv::intake::MenuPopGoods;
using kv::intake::MenuPopKeypad;

namespace {

// Builds a goods record that is live and on sale unless a status is passed; the tests pass "2" for
// sold out. The name `nam` is the initial consonant that the range search looks at, given by the
// caller and not derived from the name.
TGOODS_LIST goods(const QString &no, const QString &name, const QString &nam, const QString &price,
                  const QString &status = QStringLiteral("1"))
{
    TGOODS_LIST g;
    g.ST_CODE = QStringLiteral("S000001");
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = name;
    g.GOODS_NAM = nam;
    g.DATA_STATUS = QStringLiteral("1");
    g.ORD_STATUS = status;
    g.ORD_PRICE = price;
    // Keeping the take-out price 500 below the order price lets a caption show which of the two
    // was used: 8000 gives 7500. A price that is not a number converts to 0, so "abc" gives "-500"
    // here.
    g.SELL_PRICE = QString::number(price.toInt() - 500);
    return g;
}

// A status of "0" makes a group that counts as deleted. The group starts without goods of its own;
// a test that needs members appends them to GOODS.
TST_GOODS_GROUP_LIST group(const QString &no, const QString &name, const QString &use,
                           const QString &status = QStringLiteral("1"))
{
    TST_GOODS_GROUP_LIST g;
    g.ST_CODE = QStringLiteral("S000001");
    g.GRP_NO = no;
    g.GRP_NAME = name;
    g.GRP_USE_TYPE = use;
    g.DATA_STATUS = status;
    return g;
}

// One store (code S000001) of the given shop type with the goods and groups given.
void installStore(const QString &shopType, const QVector<TGOODS_LIST> &items,
                  const QVector<TST_GOODS_GROUP_LIST> &groups = {})
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.SHOP_TYPE = shopType;
    // Every store gets this group first. Its use type 4 keeps it out of the listed groups, which
    // is why 11 added groups give exactly 11 listed ones. It has no entry in SL_GROUP_NO, so index
    // i there belongs to index i + 1 in GOODS_GRP_LST.
    st.GOODS_GRP_LST << group(QStringLiteral("0"), QString(), QStringLiteral("4"));
    for (const auto &g : groups) {
        st.GOODS_GRP_LST << g;
        st.SL_GROUP_NO << g.GRP_NO.str();
    }
    // GOODS_LIST and SL_GOODS_NO grow together, so one index serves both. Adding to only one of
    // them would pair a goods number with another record.
    for (const auto &g : items) {
        st.GOODS_LIST << g;
        st.SL_GOODS_NO << g.ST_GOODS_NO.str();
    }
    // The whole store list is replaced, not extended, and gsl_StNo is set with it so that index 0
    // means the same store in both. Call this before opening a MenuPopGoods, which looks its store
    // up by code.
    ST_LIST = {st};
    gsl_StNo = kv::CodeList{QStringLiteral("S000001")};
}

// Goods number i sits at index i - 1, which the paging test relies on for its expected tags. With
// n = 0 the loop does not run and the store has no goods.
QVector<TGOODS_LIST> numberedGoods(int n)
{
    QVector<TGOODS_LIST> v;
    for (int i = 1; i <= n; ++i)
        v << goods(QString::number(i), QStringLiteral("상품%1").arg(i), QStringLiteral("ㅅ"), QStringLiteral("1000"));
    return v;
}

// Runs the opening sequence: store code and sell type first, then the clearing, the groups and
// last the goods. The goods step is skipped when the store is not found, because setGroupStruct
// then returns false and leaves the store index at -1.
MenuPopGoods openedFor(const QString &sellType)
{
    MenuPopGoods b;
    b.FS_ST_CODE = QStringLiteral("S000001");
    b.FS_SELL_TYPE = sellType;
    b.setClear();
    if (b.setGroupStruct())
        b.setGoodsStruct();
    return b;
}

// Counts the filled tiles wherever they stand. goodsPages uses the count as the end of its loop,
// and so also checks that the filled tiles have no gap before them.
int filled(const QVector<kv::intake::PopGoodsTile> &tiles)
{
    return int(std::count_if(tiles.begin(), tiles.end(), [](const auto &t) { return t.filled; }));
}

} // namespace

class TestMenuPop : public QObject
{
    Q_OBJECT
    kv::platform::FakeClock clock;

private slots:
    // Qt Test calls this before each test function and again for each data row, so a store
    // installed by one row cannot reach the next. The clock is a member because its address is
    // handed out and it must outlive the tests that use it.
    void init()
    {
        kv::resetGlobals();
        kv::platform::setClock(&clock);
    }

    // The rows sit at the edges of a 20-tile page. 45 goods split into 20, 20 and 5, so page 3 is
    // the last; exactly 20 goods fill page 1 and must still leave the next button disabled, while
    // 21 put a single tile on page 2.
    void goodsPages_data()
    {
        QTest::addColumn<int>("goodsCount");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("filledTiles");
        QTest::addColumn<bool>("prevEnabled");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("45 goods, page 1") << 45 << 1 << 20 << false << true;
        QTest::newRow("45 goods, page 3") << 45 << 3 << 5 << true << false;
        QTest::newRow("exactly 20 goods") << 20 << 1 << 20 << false << false;
        QTest::newRow("21 goods, page 2") << 21 << 2 << 1 << true << false;
        QTest::newRow("no goods") << 0 << 1 << 0 << false << false;
    }
    void goodsPages()
    {
        QFETCH(int, goodsCount);
        QFETCH(int, page);
        installStore(QStringLiteral("1"), numberedGoods(goodsCount));
        const MenuPopGoods b = openedFor(QStringLiteral("0"));
        const auto tiles = b.goodsPage(page);
        // The page has 20 tiles even when fewer are filled, or none, as in the row without goods.
        QCOMPARE(tiles.size(), 20);
        QTEST(filled(tiles), "filledTiles");
        QTEST(b.goodsPrevEnabled(page), "prevEnabled");
        QTEST(b.goodsNextEnabled(page), "nextEnabled");
        // Filled tiles come first and carry the goods index in their tags; the slot follows from the tag.
        for (int j = 0; j < filled(tiles); ++j) {
            // On page 3 with j = 4, q is 2 * 20 + 4 = 44: goods number "45", tag 440. Adding 1 to
            // the tag gives 441, which must still lead to slot 4, so the last digit of a tag is
            // free and does not change the slot.
            const int q = (page - 1) * 20 + j;
            QCOMPARE(tiles[j].goodsNo, QString::number(q + 1));
            QCOMPARE(tiles[j].tag, q * 10);
            QCOMPARE(MenuPopGoods::tileSlot(tiles[j].tag + 1), j);
        }
    }

    void groupPages()
    {
        QVector<TST_GOODS_GROUP_LIST> groups;
        for (int i = 1; i <= 11; ++i)
            groups << group(QString::number(i), QStringLiteral("그룹%1").arg(i), QStringLiteral("3"));
        // Shop type 2 lists only groups of use type 3, so the groups are made with that type; with
        // another one the list would be empty.
        installStore(QStringLiteral("2"), numberedGoods(3), groups);
        const MenuPopGoods b = openedFor(QStringLiteral("0"));
        QCOMPARE(b.GSL_GRP_NO.size(), 11);
        QVERIFY(!b.groupPrevEnabled(1));
        QVERIFY(b.groupNextEnabled(1));
        // Group pages hold 10 entries, so the eleventh group stands alone on page 2. The other
        // nine slots remain in the result with empty caption and hint.
        const auto second = b.groupPage(2);
        QCOMPARE(second.size(), 10);
        QCOMPARE(second[0].caption, QStringLiteral("그룹11"));
        QCOMPARE(second[0].hint, QStringLiteral("11"));
        for (int k = 1; k < 10; ++k)
            QVERIFY(second[k].caption.isEmpty() && second[k].hint.isEmpty());
        QVERIFY(b.groupPrevEnabled(2));
        QVERIFY(!b.groupNextEnabled(2));
    }

    void groupsListed_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("expected");
        // Groups: 1 use type 3, 2 use type 1, 3 use type 4, 4 use type 5, 5 deleted use type 3.
        QTest::newRow("shop type 1 lists every live group but 4 and 5") << "1"
                                                                        << "1,2";
        QTest::newRow("other shop types list only use type 3") << "2"
                                                               << "1";
    }
    void groupsListed()
    {
        QFETCH(QString, shopType);
        // Group 5 has the same use type as group 1, so its status "0" alone accounts for its
        // absence. Groups 3 and 4 are live and drop out by use type, for both shop types.
        installStore(shopType, numberedGoods(1),
                     {group(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("3")),
                      group(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("1")),
                      group(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("4")),
                      group(QStringLiteral("4"), QStringLiteral("D"), QStringLiteral("5")),
                      group(QStringLiteral("5"), QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("0"))});
        const MenuPopGoods b = openedFor(QStringLiteral("0"));
        QTEST(b.GSL_GRP_NO.join(QLatin1Char(',')), "expected");
    }

    void unknownStoreFindsNoRow()
    {
        installStore(QStringLiteral("1"), numberedGoods(2));
        // The sequence is done by hand here because openedFor fixes the store code to S000001 and
        // does not pass on the result of setGroupStruct.
        MenuPopGoods b;
        b.FS_ST_CODE = QStringLiteral("S999999");
        QVERIFY(!b.setGroupStruct());
        QCOMPARE(b.FI_STLIST_STCODE_IDX, -1);
        QVERIFY(b.GSL_GRP_NO.isEmpty());
    }

    void tilesByShopType_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("sellType");
        QTest::addColumn<QString>("listed");   // goods numbers listed
        QTest::addColumn<QString>("captions"); // price captions
        QTest::addColumn<QString>("use");      // sale-state captions ("-" hidden)
        QTest::addColumn<QString>("adult");    // adult marks
        // Goods: 1 on sale 8000 (take-out 7500), 2 sold out 12000, 3 adult 3000 with a discount now of 2500.
        QTest::newRow("shop 1, delivery") << "1"
                                          << "0"
                                          << "1,3"
                                          << "8,000원,3,000원"
                                          << "-,-"
                                          << "N,N";
        // Shop type 1 leaves out the sold-out item and shows neither sale states nor adult marks.
        // For goods 3 the amount 2500 is both the take-out price (3000 - 500) and the discount
        // price; goods 1 shows the take-out price on its own, 7500.
        QTest::newRow("shop 1, take-out") << "1"
                                          << "1"
                                          << "1,3"
                                          << "7,500원,2,500원"
                                          << "-,-"
                                          << "N,N";
        // Here the sold-out item is listed and marked. Goods 1 stays at 8000 despite take-out, so
        // the 2500 of goods 3 comes from the discount on the order price.
        QTest::newRow("shop 2, take-out still shows the order price") << "2"
                                                                      << "1"
                                                                      << "1,2,3"
                                                                      << "8,000원,12,000원,2,500원"
                                                                      << "판매,품절,판매"
                                                                      << "N,N,Y";
    }
    void tilesByShopType()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, sellType);
        TGOODS_LIST adult =
            goods(QStringLiteral("3"), QStringLiteral("맥주"), QStringLiteral("ㅁ"), QStringLiteral("3000"));
        adult.ADULT_YN = QStringLiteral("Y");
        adult.ORD_DN_PRICE = QStringLiteral("2500");
        // Start and end are written together without a separator: 1 January 2000 to 31 December
        // 2099, and below it 00:00 to 23:59. The wide span keeps the discount in force without the
        // test setting a particular time.
        adult.ORD_DN_PERIOD = QStringLiteral("2000010120991231");
        adult.ORD_DN_TIME = QStringLiteral("00002359");
        installStore(shopType, {goods(QStringLiteral("1"), QStringLiteral("짜장면"), QStringLiteral("ㅈ"),
                                      QStringLiteral("8000")),
                                goods(QStringLiteral("2"), QStringLiteral("탕수육"), QStringLiteral("ㅌ"),
                                      QStringLiteral("12000"), QStringLiteral("2")),
                                adult});
        const MenuPopGoods b = openedFor(sellType);
        QStringList listed, captions, use, marks;
        for (const auto &t : b.goodsPage(1)) {
            // An empty tile must also hide its sale state, adult mark and plus/minus buttons. It
            // is then skipped, so that the joined strings hold listed goods only.
            if (!t.filled) {
                QVERIFY(!t.useVisible && !t.adultVisible && !t.plusMinusVisible);
                continue;
            }
            listed << t.goodsNo;
            captions << t.priceCaption;
            use << (t.useVisible ? t.useCaption : QStringLiteral("-"));
            marks << (t.adultVisible ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        QTEST(listed.join(QLatin1Char(',')), "listed");
        QTEST(captions.join(QLatin1Char(',')), "captions");
        QTEST(use.join(QLatin1Char(',')), "use");
        QTEST(marks.join(QLatin1Char(',')), "adult");
    }

    // Tag 0 is the whole list, the tags from 1 up are pairs of consonants, and 8 is the rest. A
    // doubled consonant belongs to the range of its single one, as ㄲ does to ㄱ-ㄴ. The rest takes
    // what no consonant range covers, an empty initial included.
    void initialRanges_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("listed");
        QTest::newRow("ㄱ-ㄴ keeps ㄲ") << 1 << "ㄲ" << true;
        QTest::newRow("ㄱ-ㄴ keeps ㄴ") << 1 << "ㄴ" << true;
        QTest::newRow("ㄱ-ㄴ drops ㄷ") << 1 << "ㄷ" << false;
        QTest::newRow("ㅁ-ㅂ keeps ㅃ") << 3 << "ㅃ" << true;
        QTest::newRow("ㅁ-ㅂ drops ㅅ") << 3 << "ㅅ" << false;
        QTest::newRow("ㅍ-ㅎ keeps ㅎ") << 7 << "ㅎ" << true;
        QTest::newRow("기타 keeps an empty initial") << 8 << "" << true;
        QTest::newRow("기타 keeps a Latin initial") << 8 << "A" << true;
        QTest::newRow("기타 drops ㄱ") << 8 << "ㄱ" << false;
        QTest::newRow("기타 drops ㅎ") << 8 << "ㅎ" << false;
        QTest::newRow("기타 drops ㅅ") << 8 << "ㅅ" << false;
        QTest::newRow("전체 keeps everything") << 0 << "ㅅ" << true;
    }
    void initialRanges()
    {
        QFETCH(int, tag);
        QFETCH(QString, initial);
        installStore(QStringLiteral("1"),
                     {goods(QStringLiteral("7"), QStringLiteral("상품"), initial, QStringLiteral("1000"))});
        MenuPopGoods b = openedFor(QStringLiteral("0"));
        // Search type 1 compares by initial. openedFor has already built the list without this
        // search, so setGoodsStruct must run again for the new values to take effect. With one
        // item in the store, the count is 1 if it is kept and 0 if dropped.
        b.POP_MENU_GOODS.I_SEARCH_TYPE = 1;
        b.POP_MENU_GOODS.S_SEARCH_VALUE = MenuPopGoods::initialRange(tag);
        b.setGoodsStruct();
        QTEST(b.POP_MENU_GOODS.count() == 1, "listed");
    }

    // A chosen group survives a reopening for another store: a store with that group lists it at once,
    // one without it lists all goods; the group's items are shown with the store's own record.
    void groupSearchSurvivesReopening()
    {
        TST_GOODS_GROUP_LIST g3 = group(QStringLiteral("3"), QStringLiteral("면류"), QStringLiteral("1"));
        // The group's copy of goods 2 differs on purpose from the store's record in name and
        // price. The expected "상품2" and "1000" can therefore come only from the store's record,
        // found by goods number.
        TGOODS_LIST member =
            goods(QStringLiteral("2"), QStringLiteral("옛이름"), QStringLiteral("ㅇ"), QStringLiteral("1"));
        g3.GOODS << member;
        installStore(QStringLiteral("1"), numberedGoods(4), {g3});
        MenuPopGoods b = openedFor(QStringLiteral("0"));
        QCOMPARE(b.POP_MENU_GOODS.count(), 4);
        // Search type 0 reads the value as a group number, here group 3. The list of 4 shrinks to
        // its single member once setGoodsStruct runs again.
        b.POP_MENU_GOODS.S_SEARCH_VALUE = QStringLiteral("3");
        b.POP_MENU_GOODS.I_SEARCH_TYPE = 0;
        b.setGoodsStruct();
        QCOMPARE(b.POP_MENU_GOODS.SL_GOODS_NO, QStringList{QStringLiteral("2")});
        QCOMPARE(b.POP_MENU_GOODS.SL_GOODS_NAME, QStringList{QStringLiteral("상품2")});
        QCOMPARE(b.POP_MENU_GOODS.SL_GOODS_CHARGE, QStringList{QStringLiteral("1000")});

        // setClear puts the page back to 1 but leaves the search value and type alone, which is
        // why the group is still in force after the reopening.
        b.FI_GOODS_PAGE = 3;
        b.setClear();
        QCOMPARE(b.FI_GOODS_PAGE, 1);
        QVERIFY(b.setGroupStruct());
        b.setGoodsStruct();
        QCOMPARE(b.POP_MENU_GOODS.SL_GOODS_NO, QStringList{QStringLiteral("2")});

        // The new store has the same code but no group 3. The kept search value then matches no
        // group, and all 5 goods are listed instead of none.
        installStore(QStringLiteral("1"), numberedGoods(5));
        b.setClear();
        QVERIFY(b.setGroupStruct());
        b.setGoodsStruct();
        QCOMPARE(b.POP_MENU_GOODS.count(), 5);
    }

    // Longer names get smaller type: 12 for three characters, 10 for six, 8 for nine. A price that
    // is not a number is captioned as 0원, though priceText keeps the raw text.
    void tileLook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("plusMinus");
        QTest::newRow("short name") << "짜장면" << 12 << "8000"
                                    << "8,000원" << 0 << true;
        QTest::newRow("six characters") << "해물짬뽕곱배" << 10 << "1234567"
                                        << "1,234,567원" << 0 << true;
        QTest::newRow("nine characters") << "해물짬뽕곱배기세트" << 8 << "abc"
                                         << "0원" << 0 << true;
        QTest::newRow("with an option") << "짬뽕" << 12 << "9000"
                                        << "9,000원" << 1 << false;
    }
    void tileLook()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(int, options);
        TGOODS_LIST g = goods(QStringLiteral("5"), name, QStringLiteral("ㅈ"), price);
        // The options column works as a flag: a value other than 0 adds one blank option, and its
        // mere presence hides the plus/minus buttons.
        if (options)
            g.OP2 << TGOOD_OP{};
        installStore(QStringLiteral("2"), {g});
        const auto t = openedFor(QStringLiteral("0")).goodsPage(1).at(0);
        QCOMPARE(t.name, name);
        QTEST(t.fontSize, "fontSize");
        QCOMPARE(t.priceText, price);
        QTEST(t.priceCaption, "caption");
        QTEST(t.plusMinusVisible, "plusMinus");
    }

    // Digits are appended in decimal: 1, then 12, then "00" makes 1200. The first key starts from
    // nothing whatever the opening value, and CLS counts as that first key too.
    void keypad_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<qint64>("value");
        QTest::newRow("1, 2, 00") << qint64(7) << QStringList{"1", "2", "00"} << qint64(1200);
        QTest::newRow("the first key replaces the value") << qint64(3500) << QStringList{"4"} << qint64(4);
        QTest::newRow("5 then CLS") << qint64(0) << QStringList{"5", "CLS"} << qint64(0);
        QTest::newRow("CLS first, then digits") << qint64(99) << QStringList{"CLS", "3", "0"} << qint64(30);
        QTest::newRow("00 first reads as 0") << qint64(50) << QStringList{"00", "7"} << qint64(7);
        // Six 9s give 999,999, which still fits; a seventh would pass the cap, so the value ends
        // at 1,000,000 and further digits do not move it.
        QTest::newRow("nine 9s stop at 1,000,000")
            << qint64(0) << QStringList(9, QStringLiteral("9")) << qint64(1000000);
        // The keys reach 5000, the first "00" makes 500,000, and the second would make 50,000,000,
        // which is cut to the cap.
        QTest::newRow("00 past the cap") << qint64(0) << QStringList{"5", "0", "0", "0", "00", "00"} << qint64(1000000);
        QTest::newRow("no key keeps the opening value") << qint64(3500) << QStringList{} << qint64(3500);
    }
    void keypad()
    {
        QFETCH(qint64, start);
        QFETCH(QStringList, keys);
        MenuPopKeypad k;
        k.open(MenuPopKeypad::Quantity, QStringLiteral("수량"), start, QStringLiteral("1,,,,"));
        QVERIFY(k.FB_KEY_FIRST_INPUT);
        for (const QString &key : keys)
            k.press(key);
        QTEST(k.value(), "value");
        // open sets the flag and any key clears it, CLS and "00" included. Only the row without
        // keys leaves it set.
        QCOMPARE(k.FB_KEY_FIRST_INPUT, keys.isEmpty());
        QCOMPARE(k.FS_KEY_INPUT_PK, QStringLiteral("1,,,,"));
    }

    // The discount and service-fee openers keep the line key of the last line opener.
    void keypadKeepsLineKeyForAmounts()
    {
        MenuPopKeypad k;
        k.open(MenuPopKeypad::UnitPrice, QStringLiteral("단가"), 3000, QStringLiteral("2,1,,,"));
        // This call passes no line key, so the one from the unit price call must stay, while type
        // and title change to those of the discount.
        k.open(MenuPopKeypad::Discount, QStringLiteral("할인가"), 0);
        QCOMPARE(k.FS_KEY_INPUT_TYPE, int(MenuPopKeypad::Discount));
        QCOMPARE(k.FS_KEY_INPUT_PK, QStringLiteral("2,1,,,"));
        QCOMPARE(k.title(), QStringLiteral("할인가"));
    }
};

// The guiless main sets up a QCoreApplication, so the tests need no display. The moc include has
// to follow the class because its Q_OBJECT is declared in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TestMenuPop)
#include "tst_menupop.moc"

// The menu board's window-free rules: price bands and initial ranges, which goods become tiles with which
// parts, the goods group rows, the tile layout, and the sale-state switch (request and in-memory copy).
#include "../intake_testkit.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/goods/menuboard.h"

#include "channel/outcome.h"

#include <QtTest>

using namespace kv::intake;

namespace {

// Builds stores in memory and checks how the menu board turns them into tiles, group rows and
// positions, and how a sale-state switch is sent and copied back. A store is filled with goods
// first and groups second, because a group copies its members from the goods already there.
// menuBoardTiles() then narrows that store by group, name, price band and initial, and the tests
// compare the goods numbers that remain. The sending tests replace the channel with scripted calls
// that record requests, boxes and logs; they depend on the global field separator, which each sets
// before sending.
TGOODS_LIST goods(const QString &no, const QString &name, const QString &price, const char *initial = "ㅁ")
{
    TGOODS_LIST g;
    g.ST_CODE = "S1";
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = name;
    g.GOODS_NAM = QString::fromUtf8(initial);
    g.DATA_STATUS = "1";
    g.ORD_STATUS = "1";
    g.ORD_PRICE = price;
    g.SELL_PRICE = price;
    g.OPTION_1_CNT = "0";
    return g;
}

TGOOD_OP option(const char *no, const char *name, const char *price)
{
    TGOOD_OP op;
    op.ST_GOODS_OP_NO = no;
    op.OPTION_NAME = QString::fromUtf8(name);
    op.OPTION_PRICE = price;
    op.DATA_STATUS = "1";
    return op;
}

TST_LIST store(const char *shopType)
{
    TST_LIST st;
    st.ST_CODE = "S1";
    st.SHOP_TYPE = shopType;
    return st;
}

// The two lists run in parallel: a number's index in SL_GOODS_NO is the index of its record in
// GOODS_LIST. Appending to only one of them would make later lookups fetch the wrong goods.
void addGoods(TST_LIST &st, const TGOODS_LIST &g)
{
    st.GOODS_LIST.append(g);
    st.SL_GOODS_NO.append(g.ST_GOODS_NO);
}

// Members are copied by value at this moment, so the goods must be added and finished before the
// group. A later change to the store's item doesn't reach the member row.
void addGroup(TST_LIST &st, const QString &grpNo, const QString &name, const char *useType, const QStringList &members)
{
    TST_GOODS_GROUP_LIST grp;
    grp.ST_CODE = "S1";
    grp.GRP_NO = grpNo;
    grp.GRP_NAME = name;
    grp.DATA_STATUS = "1";
    grp.GRP_USE_TYPE = useType;
    for (const QString &m : members) {
        const qsizetype at = st.SL_GOODS_NO.indexOf(m);
        // A number the store lacks gets a placeholder priced 1. That price differs from the 0
        // expected on the tile, so a test can tell which record the price was read from.
        TGOODS_LIST g = at >= 0 ? st.GOODS_LIST.at(at) : goods(m, QStringLiteral("없는상품"), QStringLiteral("1"));
        // A member row carries counts but no option lists of its own.
        g.GRP_NO = grpNo;
        g.OP1.clear();
        g.ADD.clear();
        grp.GOODS.append(g);
        // Each member's key is the group number, a space and the goods number, for example "10 3",
        // added in step with GOODS.
        grp.SL_GOODS.append(grpNo + QLatin1Char(' ') + m);
    }
    st.GOODS_GRP_LST.append(grp);
}

QStringList codesOf(const QVector<MenuTile> &tiles)
{
    QStringList out;
    for (const MenuTile &t : tiles)
        out << t.goodsNo;
    return out;
}

} // namespace

class TestMenuBoard : public QObject
{
    Q_OBJECT

private slots:
    void priceBands_data()
    {
        QTest::addColumn<int>("item");
        // Row values are wrapped in qint64 because Qt Test requires their type to match the
        // column's exactly; a plain int would stop the test.
        QTest::addColumn<qint64>("price");
        QTest::addColumn<bool>("shown");
        QTest::newRow("all: negative") << 0 << qint64(-5000) << true;
        QTest::newRow("all: large") << 0 << qint64(900000) << true;
        // An item number outside the list behaves like item 0 and has no limits, so a bad
        // selection shows everything and not an empty board.
        QTest::newRow("unknown item: all") << 42 << qint64(123456) << true;
        QTest::newRow("5천: 0") << 1 << qint64(0) << true;
        // A band includes its upper limit and the next one starts 1 higher: 5000 belongs to item 1
        // and 5001 to item 2.
        QTest::newRow("5천: 5000") << 1 << qint64(5000) << true;
        QTest::newRow("5천: 5001") << 1 << qint64(5001) << false;
        QTest::newRow("1만: 5000") << 2 << qint64(5000) << false;
        QTest::newRow("1만: 5001") << 2 << qint64(5001) << true;
        QTest::newRow("2만: 20000") << 4 << qint64(20000) << true;
        // The bands follow each other: nothing between 20,001 and 25,000 or 30,001 and 35,000 is lost.
        QTest::newRow("3만: 20001") << 5 << qint64(20001) << true;
        QTest::newRow("3만: 25000") << 5 << qint64(25000) << true;
        QTest::newRow("3만: 25001") << 5 << qint64(25001) << true;
        QTest::newRow("3만: 30001") << 5 << qint64(30001) << false;
        QTest::newRow("4만: 30001") << 6 << qint64(30001) << true;
        QTest::newRow("4만: 35000") << 6 << qint64(35000) << true;
        QTest::newRow("4만: 40001") << 6 << qint64(40001) << false;
        QTest::newRow("4만초과: 40000") << 7 << qint64(40000) << false;
        QTest::newRow("4만초과: 40001") << 7 << qint64(40001) << true;
    }
    void priceBands()
    {
        QFETCH(int, item);
        QFETCH(qint64, price);
        QFETCH(bool, shown);
        QCOMPARE(priceBandOf(item).contains(price), shown);
    }

    void everyPriceHasOneBand()
    {
        const int items = int(priceBandItems().size());
        // Item 0 is left out of the count because it contains every price. The step of 250 lands
        // on round limits such as 5000 and 20000 but never on the value 1 above them; those are
        // covered by the rows of priceBands_data().
        for (qint64 p = 0; p <= 60000; p += 250) {
            int hits = 0;
            for (int i = 1; i < items; ++i)
                hits += priceBandOf(i).contains(p) ? 1 : 0;
            QVERIFY2(hits == 1, qPrintable(QString::number(p)));
        }
    }

    void initials_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("hint");
        QTest::newRow("all keeps empty") << 0 << QString() << true << QStringLiteral("전체");
        QTest::newRow("ㄱ-ㄴ keeps ㄲ") << 1 << QStringLiteral("ㄲ") << true << QStringLiteral("ㄱ-ㄴ");
        QTest::newRow("ㄱ-ㄴ drops ㄷ") << 1 << QStringLiteral("ㄷ") << false << QStringLiteral("ㄱ-ㄴ");
        QTest::newRow("ㄷ-ㄹ keeps ㄸ") << 2 << QStringLiteral("ㄸ") << true << QStringLiteral("ㄷ-ㄹ");
        // ㄲ and ㄸ lie between the ends of their ranges in Unicode order, but ㅃ comes right after
        // ㅂ. A range ending at ㅂ would lose it, which is why the hint reads ㅁ-ㅃ.
        QTest::newRow("ㅁ-ㅂ keeps ㅃ") << 3 << QStringLiteral("ㅃ") << true << QStringLiteral("ㅁ-ㅃ");
        QTest::newRow("ㅁ-ㅂ keeps ㅁ") << 3 << QStringLiteral("ㅁ") << true << QStringLiteral("ㅁ-ㅃ");
        QTest::newRow("ㅁ-ㅂ drops ㅅ") << 3 << QStringLiteral("ㅅ") << false << QStringLiteral("ㅁ-ㅃ");
        QTest::newRow("ㅅ-ㅇ drops ㅈ") << 4 << QStringLiteral("ㅈ") << false << QStringLiteral("ㅅ-ㅇ");
        QTest::newRow("ㅍ-ㅎ keeps ㅎ") << 7 << QStringLiteral("ㅎ") << true << QStringLiteral("ㅍ-ㅎ");
        QTest::newRow("a range drops empty") << 1 << QString() << false << QStringLiteral("ㄱ-ㄴ");
        // Tag 8 collects what the consonant ranges leave over, including goods with no initial,
        // which tag 1 drops. Without it such goods would show up only under tag 0.
        QTest::newRow("기타 keeps empty") << 8 << QString() << true << QStringLiteral("기타");
        QTest::newRow("기타 keeps Latin") << 8 << QStringLiteral("A") << true << QStringLiteral("기타");
        QTest::newRow("기타 drops ㄱ") << 8 << QStringLiteral("ㄱ") << false << QStringLiteral("기타");
        QTest::newRow("unknown tag keeps all") << 9 << QStringLiteral("ㅋ") << true << QString();
    }
    void initials()
    {
        QFETCH(int, tag);
        QFETCH(QString, initial);
        QFETCH(bool, shown);
        QFETCH(QString, hint);
        QCOMPARE(initialRangeOf(tag).contains(initial), shown);
        QCOMPARE(initialHintOf(tag), hint);
    }

    // Which goods become tiles, by store kind, status, name and price.
    void tilesOfTheStoreList_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("priceKind");
        QTest::addColumn<QStringList>("codes");
        // 1 on sale 8,000 / 2 sold out 12,000 / 3 deleted / 4 "Cola" 2,000 (take-out 22,000) / 5 price "x"
        QTest::newRow("delivery store shows sold out")
            << QStringLiteral("2") << QString() << 0 << 0 << QStringList{"1", "2", "4", "5"};
        QTest::newRow("shop type 1 hides sold out")
            << QStringLiteral("1") << QString() << 0 << 0 << QStringList{"1", "4", "5"};
        QTest::newRow("name is case-sensitive")
            << QStringLiteral("2") << QStringLiteral("cola") << 0 << 0 << QStringList();
        QTest::newRow("name substring") << QStringLiteral("2") << QStringLiteral("ol") << 0 << 0 << QStringList{"4"};
        // Band 1 runs from 0 to 5,000. Cola fits with 2,000, and the price "x" is read as 0, so
        // goods 5 is kept and not dropped as an error.
        QTest::newRow("unreadable price counts 0")
            << QStringLiteral("2") << QString() << 1 << 0 << QStringList{"4", "5"};
        // Price kind 1 filters on SELL_PRICE. Cola's 22,000 falls into band 5, while its delivery
        // price of 2,000 would not; the other goods have the same price for both kinds and stay
        // outside the band.
        QTest::newRow("take-out prices") << QStringLiteral("2") << QString() << 5 << 1 << QStringList{"4"};
    }
    void tilesOfTheStoreList()
    {
        QFETCH(QString, shopType);
        QFETCH(QString, name);
        QFETCH(int, band);
        QFETCH(int, priceKind);
        QFETCH(QStringList, codes);
        TST_LIST st = store("2");
        st.SHOP_TYPE = shopType;
        addGoods(st, goods("1", QStringLiteral("물냉면"), "8000"));
        TGOODS_LIST soldOut = goods("2", QStringLiteral("비빔밥"), "12000", "ㅂ");
        // Sold out (ORD_STATUS "2") and deleted (DATA_STATUS "0") are separate states: the first
        // is hidden only for shop type 1, the second for both shop types tried.
        soldOut.ORD_STATUS = "2";
        addGoods(st, soldOut);
        TGOODS_LIST deleted = goods("3", QStringLiteral("만두"), "5000");
        deleted.DATA_STATUS = "0";
        addGoods(st, deleted);
        TGOODS_LIST cola = goods("4", QStringLiteral("Cola"), "2000", "");
        cola.SELL_PRICE = "22000";
        addGoods(st, cola);
        addGoods(st, goods("5", QStringLiteral("무료쿠폰"), "x"));
        // The filter's fields are, in order, group number, name part, price band and initial tag.
        // An empty group number walks the store's whole goods list.
        const QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{QString(), name, band, 0}, priceKind);
        QCOMPARE(codesOf(tiles), codes);
    }

    void tileParts()
    {
        TST_LIST st = store("2");
        TGOODS_LIST plain = goods("1", QStringLiteral("짜장면"), "8000");
        plain.ADULT_YN = "Y";
        addGoods(st, plain);
        // The add-on count alone is enough to take away plus and minus, although the ADD list
        // stays empty. The price has a fraction on purpose: 9000.5 is rounded to 9001, not cut to
        // 9000.
        TGOODS_LIST withAddOn = goods("2", QStringLiteral("짬뽕"), "9000.5");
        withAddOn.ADD_GOODS_CNT = "2";
        withAddOn.ORD_STATUS = "2";
        addGoods(st, withAddOn);
        QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{}, 0);
        QCOMPARE(tiles.size(), 2);
        QVERIFY(tiles[0].plusMinus);
        QVERIFY(tiles[0].adult);
        QVERIFY(tiles[0].saleSwitch && tiles[0].onSale);
        QVERIFY(!tiles[1].plusMinus);
        QVERIFY(!tiles[1].onSale);
        QCOMPARE(tiles[1].price, qint64(9001));
        QCOMPARE(tilePriceCaption(tiles[1].price), QStringLiteral("9,001원"));

        // A shop-type-1 store shows neither the switch nor the adult mark.
        st.SHOP_TYPE = "1";
        tiles = menuBoardTiles(st, MenuFilter{}, 0);
        // Only one tile is left because shop type 1 also hides the sold-out goods 2.
        QCOMPARE(tiles.size(), 1);
        QVERIFY(!tiles[0].saleSwitch);
        QVERIFY(!tiles[0].adult);
    }

    // The cap limits the goods looked at, not the tiles found, so a name search doesn't reach
    // goods further down the list.
    void allGoodsStopAtTheCap()
    {
        TST_LIST st = store("2");
        // The name searched for below, 메뉴2501, is written out and so tied to the cap. It has to
        // lie among the 100 extra goods made here; with a much smaller cap it would not exist at
        // all, and finding nothing would prove nothing.
        for (int i = 1; i <= kMenuBoardCap + 100; ++i)
            addGoods(st, goods(QString::number(i), QStringLiteral("메뉴%1").arg(i), "1000"));
        const QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{}, 0);
        QCOMPARE(tiles.size(), kMenuBoardCap);
        QCOMPARE(tiles.constLast().goodsNo, QString::number(kMenuBoardCap));
        // A name only the goods beyond the cap carry finds nothing.
        QVERIFY(menuBoardTiles(st, MenuFilter{QString(), QStringLiteral("메뉴2501"), 0, 0}, 0).isEmpty());
    }

    void groupsWalkTheirMembers()
    {
        TST_LIST st = store("2");
        TGOODS_LIST a = goods("1", QStringLiteral("탕수육"), "15000", "ㅌ");
        // Only the store's item gets this option, since addGroup() empties the member's OP1. A
        // tile judged from the member row would wrongly offer plus and minus.
        a.OP1.append(option("11", "대", "5000"));
        addGoods(st, a);
        addGoods(st, goods("2", QStringLiteral("군만두"), "5000", "ㄱ"));
        addGoods(st, goods("3", QStringLiteral("콜라"), "2000", "ㅋ"));
        addGroup(st, QStringLiteral("10"), QStringLiteral("요리"), "3", {"3", "1"});
        addGroup(st, QStringLiteral("20"), QStringLiteral("사이드"), "3", {"2", "9"});

        QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{QStringLiteral("10"), {}, 0, 0}, 0);
        // Tiles follow the group's member order, 3 before 1, and not the order of the store's
        // list.
        QCOMPARE(codesOf(tiles), (QStringList{"3", "1"}));
        // Options are judged from the store's item, not the member row.
        QVERIFY(tiles[0].plusMinus);
        QVERIFY(!tiles[1].plusMinus);
        QCOMPARE(tiles[1].price, qint64(15000));
        // A member the store's list lacks: price 0, shown only where 0 fits.
        tiles = menuBoardTiles(st, MenuFilter{QStringLiteral("20"), {}, 0, 0}, 0);
        QCOMPARE(codesOf(tiles), (QStringList{"2", "9"}));
        // The member row itself says 1, so a price of 0 shows that prices come from the store's
        // item and that a missing item counts as 0.
        QCOMPARE(tiles[1].price, qint64(0));
        // An unknown group number walks the first group; the initial filter applies inside it.
        tiles = menuBoardTiles(st, MenuFilter{QStringLiteral("77"), {}, 0, 6}, 0);
        QCOMPARE(codesOf(tiles), (QStringList{"3", "1"}));
        // The store does have a goods with the initial ㄱ, but it belongs to group 20. An empty
        // result shows that the initial narrows the chosen group and doesn't search the whole
        // store.
        tiles = menuBoardTiles(st, MenuFilter{QStringLiteral("10"), {}, 0, 1}, 0);
        QVERIFY(tiles.isEmpty());
    }

    void groupRows_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("appPanel");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("shop type 1") << QStringLiteral("1") << false << QStringList{"전체:", "식사:1", "음료:3"};
        // The app panel drops the use type 1 group and keeps the 전체 row, whose group number is
        // empty and so selects the whole list. Use types 4 and 5 appear in none of the three
        // cases.
        QTest::newRow("shop type 1, app panel") << QStringLiteral("1") << true << QStringList{"전체:", "음료:3"};
        QTest::newRow("other shop type") << QStringLiteral("2") << false << QStringList{"음료:3"};
    }
    void groupRows()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, appPanel);
        QFETCH(QStringList, rows);
        TST_LIST st = store("1");
        st.SHOP_TYPE = shopType;
        addGroup(st, QStringLiteral("1"), QStringLiteral("식사"), "1", {});
        addGroup(st, QStringLiteral("3"), QStringLiteral("음료"), "3", {});
        addGroup(st, QStringLiteral("4"), QStringLiteral("배달앱"), "4", {});
        addGroup(st, QStringLiteral("5"), QStringLiteral("숨김"), "5", {});
        addGroup(st, QStringLiteral("6"), QStringLiteral("삭제"), "3", {});
        // This group has use type 3, which is listed in each case, so only its status "0" can keep
        // it out.
        st.GOODS_GRP_LST.last().DATA_STATUS = "0";
        QStringList got;
        for (const GoodsGroupRow &r : goodsGroupRows(st, appPanel))
            got << r.name + QLatin1Char(':') + r.grpNo;
        QCOMPARE(got, rows);
    }

    void tileLayout()
    {
        // 600 wide, tiles of 180: three in a row while the next left edge stays within width - tile width.
        const QVector<QPoint> at = tileOrigins(5, 600, 180, kTileHeight);
        // Tiles start at 2 and advance by 182, the width plus a gap of 2: 2, 184, 366. The next
        // edge would be 548, beyond 600 - 180 = 420, so the fourth tile begins a new row 70 lower.
        QCOMPARE(at, (QVector<QPoint>{{2, 2}, {184, 2}, {366, 2}, {2, 72}, {184, 72}}));
        // An area narrower than one tile still gets one tile per row; the first tile of a row is
        // placed whether it fits or not.
        QCOMPARE(tileOrigins(2, 100, 180, kTileHeight), (QVector<QPoint>{{2, 2}, {2, 72}}));
    }

    void fontSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<int>("wide");
        // The outer spaces are not counted: the text has 7 characters, but its size is that of a
        // 5-character name. Of the lengths tried, only this one has different sizes for narrow and
        // wide tiles.
        QTest::newRow("5 characters") << QStringLiteral(" 짜장면곱배 ") << 12 << 13;
        QTest::newRow("6 characters") << QStringLiteral("짜장면곱배기") << 10 << 10;
        QTest::newRow("9 characters") << QStringLiteral("아주매운짬뽕곱배기") << 8 << 8;
    }
    void fontSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, narrow);
        QFETCH(int, wide);
        QCOMPARE(tileNameFontSize(name, true), narrow);
        QCOMPARE(tileNameFontSize(name, false), wide);
    }

    void saleStateCopiesIntoListAndGroups()
    {
        TST_LIST st = store("2");
        addGoods(st, goods("1", QStringLiteral("짜장면"), "8000"));
        addGoods(st, goods("11", QStringLiteral("짬뽕"), "9000"));
        // Goods 1 is first in the store's list but second in this group, so a copy that reused the
        // list index for the group would change the wrong row.
        addGroup(st, QStringLiteral("10"), QStringLiteral("면"), "3", {"11", "1"});
        addGroup(st, QStringLiteral("20"), QStringLiteral("기타"), "3", {"11"});
        // The store is changed in place, in its goods list and in the group's member copy. If the
        // copy were skipped, the two would disagree about the same goods.
        applyGoodsSaleState(st, QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(st.GOODS_LIST[0].ORD_STATUS.str(), QStringLiteral("2"));
        QCOMPARE(st.GOODS_LIST[1].ORD_STATUS.str(), QStringLiteral("1")); // code 11 is another item
        QCOMPARE(st.GOODS_GRP_LST[0].GOODS[1].ORD_STATUS.str(), QStringLiteral("2"));
        QCOMPARE(st.GOODS_GRP_LST[0].GOODS[0].ORD_STATUS.str(), QStringLiteral("1"));
        // The next build shows the new state.
        const QVector<MenuTile> tiles = menuBoardTiles(st, MenuFilter{QStringLiteral("10"), {}, 0, 0}, 0);
        QVERIFY(!tiles[1].onSale);
        applyGoodsSaleState(st, QStringLiteral("11"), QStringLiteral("1"));
        QCOMPARE(st.GOODS_GRP_LST[1].GOODS[0].ORD_STATUS.str(), QStringLiteral("1"));
    }

    void saleStateTargets()
    {
        // The argument is the caption of the current state and the result is the opposite one: 품절
        // leads to state "1" and 판매 to "2". The question names the state to come, not the present
        // one.
        QCOMPARE(saleStateTarget(QStringLiteral("품절")).state, QStringLiteral("1"));
        QCOMPARE(saleStateQuestion(saleStateTarget(QStringLiteral("품절"))),
                 QStringLiteral("[판매]상태로 변경하시겠습니까?"));
        QCOMPARE(saleStateTarget(QStringLiteral("판매")).state, QStringLiteral("2"));
        QCOMPARE(saleStateQuestion(saleStateTarget(QStringLiteral("판매"))),
                 QStringLiteral("[품절]상태로 변경하시겠습니까?"));
    }

    // The switch's outcome told once: done, the server's refusal, and an unknown outcome (no reply, a reply
    // that cannot be read, the channel's "999") in the box that waits, after the state was read again.
    void saleStateReplies_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("reread");
        QTest::newRow("accepted") << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})") << true
                                  << QStringLiteral("I:상태를 변경했습니다") << QString() << false;
        // A refusal is a definite answer: nothing changed, so the state isn't read again, and the
        // server's own text goes into both the box and the log.
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"권한없음"})") << false
                                 << QStringLiteral("E:%1\n권한없음") << QStringLiteral("CS05_15_V01 refused 0:권한없음")
                                 << false;
        // In this case and the next two the server may or may not have applied the change. The
        // state is therefore read again, and the box must not claim a failure.
        QTest::newRow("no reply") << QString() << false << QStringLiteral("E:%2")
                                  << QStringLiteral("CS05_15_V01 outcome unknown") << true;
        QTest::newRow("not JSON") << QStringLiteral("<html>") << false << QStringLiteral("E:%2")
                                  << QStringLiteral("CS05_15_V01 outcome unknown") << true;
        QTest::newRow("999") << QStringLiteral(R"({"OUT_CODE":"999","OUT_MSG":"timeout"})") << false
                             << QStringLiteral("E:%2") << QStringLiteral("CS05_15_V01 outcome unknown") << true;
    }
    void saleStateReplies()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, box);
        QFETCH(QString, log);
        QFETCH(bool, reread);
        // The globals are reset so that values from earlier tests don't leak in. The separator is
        // set after the reset, which might otherwise undo it.
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        gs_Sep = QStringLiteral("\u2502");
        intaketest::ScriptedCalls calls;
        calls.answer = answer;
        int reads = 0;
        const kv::Outcome o =
            sendGoodsSaleState(calls, QStringLiteral("S1"), QStringLiteral("00012"), QStringLiteral("2"), [&] {
                // On failure this returns from the lambda only: the test is marked as failed but
                // goes on, and the read isn't counted.
                QVERIFY2(calls.boxes.isEmpty(), "the state is read again before the box");
                ++reads;
            });
        QCOMPARE(o.done(), accepted);
        // Each field is followed by the separator, the last one included. The goods number travels
        // as text, so the leading zeros of 00012 survive.
        QCOMPARE(calls.sent, QStringList{QStringLiteral("CS05_15_V01:S1│00012│2│")});
        QCOMPARE(calls.boxes.size(), 1);
        // The rows hold %1 and %2 because the real texts are looked up here, once the message set
        // has been applied.
        box.replace(QStringLiteral("%1"), LAN_FAIL).replace(QStringLiteral("%2"), kv::unknownOutcomeText());
        QCOMPARE(calls.boxes[0], box);
        QCOMPARE(reads, reread ? 1 : 0);
        // A successful switch logs nothing. Otherwise only the start of the entry is compared, and
        // value(0) gives an empty text if there is no entry, so the check fails without reading
        // past the list.
        if (log.isEmpty())
            QVERIFY(calls.logs.isEmpty());
        else
            QVERIFY2(calls.logs.value(0).startsWith(log), qPrintable(calls.logs.value(0)));
    }

    // A goods number containing the separator would split into two fields and shift the state that
    // follows. The request is refused before sending, the outcome is not done, and the user gets
    // one box.
    void separatorInCodeSendsNothing()
    {
        gs_Sep = QStringLiteral("\u2502");
        intaketest::ScriptedCalls calls;
        QVERIFY(
            !sendGoodsSaleState(calls, QStringLiteral("S1"), QStringLiteral("1│2"), QStringLiteral("2"), {}).done());
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + kv::kSeparatorRefused});
    }
};

// This main creates no GUI application, so the rules tested here have to work without widgets or
// font metrics; tile font sizes, for example, come from the name and a narrow flag alone.
QTEST_GUILESS_MAIN(TestMenuBoard)
#include "tst_menuboard.moc"

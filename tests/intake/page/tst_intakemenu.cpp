// The intake page's menu board tab and goods options panel, driven offscreen: the tiles the board shows
// and when it rebuilds, the filters' resets, the options panel's choices and refusals, and the sale-state
// switch with its question and reply.
#include "../intake_testkit.h"
#include "intake/goods/frm_goods.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"
#include "namedcontrol.h"

#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "testenv.h"

#include <QtTest>

namespace {

// Calls that answer the question as told and the request with the scripted reply.
class AnsweringCalls : public intaketest::ScriptedCalls
{
public:
    // Hands the message to the base class first and then decides the answer. Kind "Q" is a
    // question and returns the value set by the test; other kinds return 1.
    int showMsg(const QString &text, const QString &kind) override
    {
        ScriptedCalls::showMsg(text, kind);
        return kind == QLatin1String("Q") ? question : 1;
    }
    // 1 agrees to the question and 2 declines it, as the rows of saleStateSwitch use them.
    int question = 1;
};

// Both prices are the same here, so the tests of this class do not depend on the kind of order.
// The last argument is the initial consonant by which the board's initial buttons filter.
TGOODS_LIST goods(const char *no, const char *name, const char *price, const char *initial)
{
    TGOODS_LIST g;
    g.ST_CODE = "S000001";
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = QString::fromUtf8(name);
    g.GOODS_NAM = QString::fromUtf8(initial);
    g.DATA_STATUS = "1";
    g.ORD_STATUS = "1";
    g.ORD_PRICE = price;
    g.SELL_PRICE = price;
    return g;
}

// One option or add-on entry. A price of "0" means that the choice leaves the goods price
// unchanged.
TGOOD_OP op(const char *no, const char *name, const char *price)
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = no;
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = price;
    o.VIEW_ORDER = "1";
    o.DATA_STATUS = "1";
    return o;
}

// One store with four goods in two groups: 00001 on sale, 00002 sold out, 00003 with options and
// an add-on, 00004 for adults. The shop type is left to the caller because the board shows these
// goods differently for "1" and "2".
TST_LIST demoStore(const char *shopType)
{
    TST_LIST st;
    st.ST_CODE = "S000001";
    st.ST_NAME = QStringLiteral("행복반점");
    st.DATA_STAUS = "1";
    st.SHOP_TYPE = shopType;
    // SL_GOODS_NO must grow in step with GOODS_LIST, since a position found in the first is used
    // as an index into the second, as saleStateSwitch does.
    const auto add = [&st](const TGOODS_LIST &g) {
        st.GOODS_LIST.append(g);
        st.SL_GOODS_NO.append(g.ST_GOODS_NO);
    };
    add(goods("00001", "짜장면", "8000", "ㅉ"));
    TGOODS_LIST jjamppong = goods("00002", "짬뽕", "9000", "ㅉ");
    jjamppong.ORD_STATUS = "2";
    add(jjamppong);
    TGOODS_LIST tangsu = goods("00003", "탕수육", "15000", "ㅌ");
    // The counts must match the lists filled below. Option places 1 and 3 are used and place 2 is
    // left empty on purpose, so that the panel has a gap to show.
    tangsu.OPTION_1_CNT = "2";
    tangsu.OPTION_3_CNT = "1";
    tangsu.ADD_GOODS_CNT = "1";
    tangsu.OP1 = {op("11", "소", "0"), op("12", "대", "5000")};
    tangsu.OP3 = {op("31", "찍먹", "0")};
    tangsu.ADD = {op("51", "군만두", "3000")};
    add(tangsu);
    TGOODS_LIST beer = goods("00004", "맥주", "4000", "ㅁ");
    beer.ADULT_YN = "Y";
    add(beer);
    for (const char *grp : {"1", "2"}) {
        TST_GOODS_GROUP_LIST g;
        g.ST_CODE = st.ST_CODE;
        g.GRP_NO = grp;
        g.GRP_NAME = grp == QLatin1String("1") ? QStringLiteral("식사") : QStringLiteral("요리");
        g.DATA_STATUS = "1";
        g.GRP_USE_TYPE = "3";
        for (const TGOODS_LIST &item : st.GOODS_LIST) {
            const bool meal = item.ST_GOODS_NO != "00003";
            // 00003 goes into group 2 and the rest into group 1. For 00003 in group 1 the test
            // reads false != true and skips it; in group 2 it reads false != false and keeps it.
            if (meal != (grp == QLatin1String("1")))
                continue;
            // The group holds its own copy of the goods, so a change to the record in GOODS_LIST
            // does not reach it. Code that changes a sale state has to update both places.
            TGOODS_LIST m = item;
            m.GRP_NO = grp;
            g.GOODS.append(m);
            // The group's index entry is the group number, a blank and the goods number, for
            // example "1 00001".
            g.SL_GOODS.append(QString::fromLatin1(grp) + QLatin1Char(' ') + item.ST_GOODS_NO.str());
        }
        st.GOODS_GRP_LST.append(g);
    }
    return st;
}

} // namespace

// The tests open the board through openBoard(), act on tiles and filters and read the visible
// tiles back. The global store list, USER_SET and the installed m_calls are shared with the page,
// so init() puts them into a known state before every test and data row.
class TestIntakeMenu : public QObject
{
    Q_OBJECT

    TFRM_ACCEPT *m_page = nullptr;
    // The page code is given this object's address once, so it must live as long as the tests run.
    AnsweringCalls m_calls;

    // A control of the board or of the options panel, by its object name (none unless it is the only one).
    template <class T> T *control(const QString &name) const
    {
        // More than one match gives null, so a duplicate name cannot make a test silently work on
        // the wrong control.
        const QList<T *> found = m_page->findChildren<T *>(name);
        return found.size() == 1 ? found.first() : nullptr;
    }
    // Searches inside the options panel alone, so a control of the same name elsewhere on the page
    // does not count as a duplicate.
    template <class T> T *option(const QString &name) const
    {
        auto *panel = control<QFrame>(QStringLiteral("PNL_OPTION"));
        const QList<T *> found = panel ? panel->findChildren<T *>(name) : QList<T *>();
        return found.size() == 1 ? found.first() : nullptr;
    }

    // The board keeps tiles it does not need as hidden widgets, so the pool's size says nothing
    // about what is shown. isHidden() looks at the tile's own state and does not depend on whether
    // its parents are visible.
    QList<TFRM_GOODS *> shownTiles() const
    {
        QList<TFRM_GOODS *> out;
        for (TFRM_GOODS *t : m_page->menuBoard()->tiles())
            if (!t->isHidden())
                out << t;
        return out;
    }
    QStringList shownNames() const
    {
        QStringList out;
        for (TFRM_GOODS *t : shownTiles())
            out << t->SB_NAME->text();
        return out;
    }
    // Brings the page to the menu tab with a freshly built board. The store must be in the lists
    // before the groups are filled, and the groups before the tab is shown, because the first
    // group decides which tiles appear.
    void openBoard(const char *shopType)
    {
        ST_LIST = {demoStore(shopType)};
        gsl_StNo = QStringList{QStringLiteral("S000001")};
        m_page->cxGroupBox17Tag = 0;
        m_page->CTV_ADDR_GRPTag = 0;
        m_page->CTE_ST_NO->setText(QStringLiteral("S000001"));
        kv::test::namedControl<QRadioButton>(m_page, "CRB_ORD")->setChecked(true);
        // Forces the next build. Without it the board may keep its tiles when the selection has
        // not changed, as sameSelectionKeepsTheBoard shows.
        m_page->FSELECT_ST_CLOSE = true;
        m_page->menuBoard()->fillGoodsGroups(false);
        m_page->cxPageControl1->setCurrentIndex(4);
        m_page->menuBoard()->showMenuTab();
    }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        // Replaces the page's requests and questions, so no test needs a server or a person to
        // answer.
        kv::intake::setIntakeCalls(&m_calls);
    }

    void init()
    {
        // menuPopupLeavesTheBoardEmpty sets this to "Y" and cleanup() does not put it back, so it
        // has to be reset here.
        USER_SET.MenuPopup = "N";
        // The separator between the fields of a request; the texts expected in
        // saleStateSwitch_data contain the same character.
        gs_Sep = QStringLiteral("\u2502");
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        FRM_ACP->placeOnPage(0, m_page);
        FRM_ACP->resize(1500, 950);
        FRM_ACP->show();
        // Assigning a new value keeps the object at the address given in initTestCase. It comes
        // after the page is built, so calls recorded while opening it are dropped and the answer
        // to questions is 1 again.
        m_calls = AnsweringCalls();
    }

    void cleanup()
    {
        // Deletes the host while the store list still exists and drops the page pointer, which
        // must not be used afterwards.
        delete FRM_ACP;
        FRM_ACP = nullptr;
        m_page = nullptr;
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    void boardShowsTheStoreGoods()
    {
        openBoard("2");
        // Both groups are of use type 3 and listed; the first is selected.
        QCOMPARE(control<QTreeWidget>(QStringLiteral("CTV_GOODS_GRP"))->topLevelItemCount(), 2);
        // A shop of type 2 keeps the sold-out 00002 on the board.
        QCOMPARE(shownNames(), (QStringList{"짜장면", "짬뽕", "맥주"}));
        // The argument is the row in the group list. For shop type 2 row 0 is the first group,
        // while for type 1 an extra row for all groups comes first.
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(1);
        QCOMPARE(shownNames(), QStringList{"탕수육"});
        TFRM_GOODS *tangsu = shownTiles().at(0);
        // 00003 has options to choose, so its tile offers no direct "+"; goods without options,
        // like the first tile below, do.
        QVERIFY(tangsu->SB_PLUS->isHidden());
        QCOMPARE(tangsu->CLB_CHARGE->text(), QStringLiteral("15,000원"));

        m_page->menuBoard()->CTV_GOODS_GRPCellClick(0);
        const QList<TFRM_GOODS *> tiles = shownTiles();
        QVERIFY(!tiles[0]->SB_PLUS->isHidden());
        QCOMPARE(tiles[0]->CBT_USE->text(), QStringLiteral("판매"));
        // The button's caption follows ORD_STATUS: "1" gives "판매" and "2" gives "품절".
        QCOMPARE(tiles[1]->CBT_USE->text(), QStringLiteral("품절"));
        QVERIFY(!tiles[2]->CLB_ADULT->isHidden());
        QVERIFY(tiles[0]->CLB_ADULT->isHidden());
        QCOMPARE(tiles[1]->SB_PLUS->toolTip(), QStringLiteral("00002"));
        // Tags: position x 10, "+" one more, "-" two more.
        QCOMPARE(tiles[1]->SB_PLUS->property("Tag").toInt(), 11);
        QCOMPARE(tiles[1]->SB_MINUS->property("Tag").toInt(), 12);
    }

    void shopTypeOneHidesSoldOutAndOffersAllGroups()
    {
        openBoard("1");
        QCOMPARE(control<QTreeWidget>(QStringLiteral("CTV_GOODS_GRP"))->topLevelItem(0)->text(0),
                 QStringLiteral("전체"));
        // The row for all groups mixes goods of both, in the order of the store's list, and 00002
        // is missing because it is sold out.
        QCOMPARE(shownNames(), (QStringList{"짜장면", "탕수육", "맥주"}));
        // For this shop type the tiles show neither the sale-state button nor the adult mark,
        // although 00004 is still marked as adult goods.
        QVERIFY(shownTiles().at(0)->CBT_USE->isHidden());
        QVERIFY(shownTiles().at(2)->CLB_ADULT->isHidden());
    }

    void filtersResetEachOther()
    {
        openBoard("1");
        // Row 1 is the first real group here, since row 0 stands for all groups.
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(1); // 식사
        QCOMPARE(shownNames(), (QStringList{"짜장면", "맥주"}));
        // An initial button goes back to the first group and keeps the name.
        m_page->menuBoard()->initialButtonClick(3);
        QCOMPARE(control<QTreeWidget>(QStringLiteral("CTV_GOODS_GRP"))->currentItem(),
                 control<QTreeWidget>(QStringLiteral("CTV_GOODS_GRP"))->topLevelItem(0));
        QCOMPARE(m_page->menuBoard()->initialHint(), QStringLiteral("ㅁ-ㅃ"));
        QCOMPARE(shownNames(), QStringList{"맥주"});
        // A group click resets the initial only.
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(2);
        QCOMPARE(m_page->menuBoard()->initialFilter(), 0);
        QVERIFY(control<QPushButton>(QStringLiteral("CBT_ST_ALL"))->isChecked());
        QCOMPARE(shownNames(), QStringList{"탕수육"});
        // A band change goes back to the first group and the first initial.
        m_page->menuBoard()->initialButtonClick(7);
        // Changing the box is enough to filter, without Enter. The 15,000 of 00003 lies on the
        // upper edge of the band and is included, while 8,000 and 4,000 fall below it.
        control<QComboBox>(QStringLiteral("CCB_CHARGE"))->setCurrentIndex(3); // 1만5천원이하: above 10,000
        // Button 7 was pressed just before, so 0 proves that the band change reset it.
        QCOMPARE(m_page->menuBoard()->initialFilter(), 0);
        QCOMPARE(shownNames(), QStringList{"탕수육"});
        // Enter in the name box searches.
        control<QComboBox>(QStringLiteral("CCB_CHARGE"))->setCurrentIndex(0);
        // The blanks around the text are ignored and a part of the name is enough to match.
        control<QLineEdit>(QStringLiteral("CTE_GOODS_NAME"))->setText(QStringLiteral(" 짜장 "));
        QTest::keyClick(control<QLineEdit>(QStringLiteral("CTE_GOODS_NAME")), Qt::Key_Return);
        QCOMPARE(shownNames(), QStringList{"짜장면"});
    }

    void sameSelectionKeepsTheBoard()
    {
        openBoard("2");
        // Changes the group's copy, which is what the board reads when a group is selected. The
        // tile still shows the old name after Enter, which proves that an unchanged selection is
        // not built again.
        ST_LIST[0].GOODS_GRP_LST[0].GOODS[0].GOODS_NAME = QStringLiteral("간짜장");
        QTest::keyClick(control<QLineEdit>(QStringLiteral("CTE_GOODS_NAME")), Qt::Key_Return);
        QCOMPARE(shownNames().value(0), QStringLiteral("짜장면"));
        // Re-initialising forces the next build.
        m_page->FSELECT_ST_CLOSE = true;
        m_page->menuBoard()->proc_Load_Menu_Board();
        QCOMPARE(shownNames().value(0), QStringLiteral("간짜장"));
    }

    void menuPopupLeavesTheBoardEmpty()
    {
        openBoard("2");
        QVERIFY(!shownTiles().isEmpty());
        USER_SET.MenuPopup = "Y";
        // The selection is the same as before, so without the flag the board could keep its old
        // tiles and the setting would not be tested.
        m_page->FSELECT_ST_CLOSE = true;
        m_page->menuBoard()->proc_Load_Menu_Board();
        QVERIFY(shownTiles().isEmpty());
    }

    // Opening the page again hides the tiles and forgets the name and band; the tab then rebuilds.
    void openingResetsTheBoard()
    {
        openBoard("2");
        control<QLineEdit>(QStringLiteral("CTE_GOODS_NAME"))->setText(QStringLiteral("짬뽕"));
        // The name leaves 00002 at 9,000 and the band cuts that away too. The empty board shows
        // that both filters are in force before the page is opened again.
        control<QComboBox>(QStringLiteral("CCB_CHARGE"))->setCurrentIndex(1); // 짬뽕 costs more than 5,000
        QVERIFY(shownTiles().isEmpty());
        ST_LIST[0].GOODS_SYNC_DT = "20261212000000"; // goods loaded: the opening asks for nothing
        m_page->proc_Init();
        // Opening hides the tiles and does not build new ones; that waits until the menu tab is
        // shown.
        QVERIFY(shownTiles().isEmpty());
        QVERIFY(control<QLineEdit>(QStringLiteral("CTE_GOODS_NAME"))->text().isEmpty());
        QCOMPARE(control<QComboBox>(QStringLiteral("CCB_CHARGE"))->currentIndex(), 0);
        m_page->menuBoard()->showMenuTab();
        // The test does not set FSELECT_ST_CLOSE this time: the opening itself has to make the
        // next showMenuTab() build the board.
        QCOMPARE(shownNames(), (QStringList{"짜장면", "짬뽕", "맥주"}));
    }

    void tilePoolIsReused()
    {
        openBoard("2");
        const QVector<TFRM_GOODS *> pool = m_page->menuBoard()->tiles();
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(1);
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(0);
        // The groups need one and three tiles. Comparing the pointers shows that tiles are hidden
        // and filled again instead of being deleted, so a pointer to a tile stays usable across
        // rebuilds.
        QCOMPARE(m_page->menuBoard()->tiles(), pool);
    }

    void optionsPanel()
    {
        openBoard("2");
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(1);
        kv::test::MsgBoxAnswerer boxes;
        // Goods with options are not put into the basket by a click on the tile; the click opens
        // the panel instead.
        QTest::mouseClick(shownTiles().at(0)->SB_NAME, Qt::LeftButton);
        QVERIFY(!control<QFrame>(QStringLiteral("PNL_OPTION"))->isHidden());
        QCOMPARE(option<QGroupBox>(QStringLiteral("cxGroupBox21"))->title(), QStringLiteral("탕수육(15000원) 옵션"));
        QCOMPARE(option<QGroupBox>(QStringLiteral("cxGroupBox21"))->toolTip(), QStringLiteral("00003"));
        // The button to add stays disabled until an option is chosen.
        QVERIFY(!option<QPushButton>(QStringLiteral("cxButton21"))->isEnabled());
        // Option place 2 has no entries, so its notice is shown, while place 1 has two entries and
        // hides it.
        QVERIFY(!option<QLabel>(QStringLiteral("pnlOp2NoGoods"))->isHidden());
        QVERIFY(option<QLabel>(QStringLiteral("pnlOp1NoGoods"))->isHidden());
        QCOMPARE(option<QTreeWidget>(QStringLiteral("CTV_ADD_GOODS"))->topLevelItem(0)->text(1),
                 QStringLiteral("군만두:3000원"));

        QTreeWidgetItem *big = option<QTreeWidget>(QStringLiteral("CTV_OP1"))->topLevelItem(1);
        option<QTreeWidget>(QStringLiteral("CTV_OP1"))->setCurrentItem(big);
        // Selecting the item in code does not count as a click, so the update of name and buttons
        // is called by hand.
        m_page->menuBoard()->proc_Set_Option_Name();
        QVERIFY(option<QPushButton>(QStringLiteral("cxButton21"))->isEnabled());
        QCOMPARE(option<QLineEdit>(QStringLiteral("CTE_GOOD_NAME"))->text(), QStringLiteral("탕수육(대)"));
        boxes.ok();
        QTest::mouseClick(option<QPushButton>(QStringLiteral("cxButton21")), Qt::LeftButton);
        // Choosing option 1 enables the button, but each place that has entries needs a choice.
        // Place 3 is still open and is refused by its number; the empty place 2 is not asked for.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("옵션3이 선택되지 않았습니다.")});
        // "닫기" hides it; a rebuild of the board does too.
        QTest::mouseClick(option<QPushButton>(QStringLiteral("cxButton18")), Qt::LeftButton);
        QVERIFY(!!control<QFrame>(QStringLiteral("PNL_OPTION"))->isHidden());
        QTest::mouseClick(shownTiles().at(0)->CLB_CHARGE, Qt::LeftButton);
        QVERIFY(!control<QFrame>(QStringLiteral("PNL_OPTION"))->isHidden());
        // Opening the panel again forgets the earlier choice: the name is back to the goods name
        // without "(대)".
        QCOMPARE(option<QLineEdit>(QStringLiteral("CTE_GOOD_NAME"))->text(), QStringLiteral("탕수육"));
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(0);
        QVERIFY(!!control<QFrame>(QStringLiteral("PNL_OPTION"))->isHidden());
    }

    // The tile's name and its "+" each add one unit, so the two clicks make 2 x 8,000 = 16,000,
    // and "-" takes one unit off again.
    void tilesPutGoodsIntoTheBasket()
    {
        openBoard("2");
        const QList<TFRM_GOODS *> tiles = shownTiles();
        QTest::mouseClick(tiles[0]->SB_NAME, Qt::LeftButton);
        QTest::mouseClick(tiles[0]->SB_PLUS, Qt::LeftButton);
        QCOMPARE(m_page->goods()->basket().count(), 1);
        QCOMPARE(m_page->goods()->basket().lines().at(0).key, QStringLiteral("00001,,,,"));
        QCOMPARE(m_page->goods()->basket().lines().at(0).quantity, 2);
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CCR_GOODS_AMT")->text(), QStringLiteral("16,000"));
        QTest::mouseClick(tiles[0]->SB_MINUS, Qt::LeftButton);
        QCOMPARE(m_page->goods()->basket().lines().at(0).quantity, 1);
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CCR_GOODS_AMT")->text(), QStringLiteral("8,000"));
        // Sold-out and adult goods are refused with the basket's words; nothing is added.
        kv::test::MsgBoxAnswerer boxes;
        // Two answers are scripted because each of the two refused clicks raises a box of its own.
        boxes.ok().ok();
        QTest::mouseClick(tiles[1]->SB_NAME, Qt::LeftButton);
        QTest::mouseClick(tiles[2]->CLB_CHARGE, Qt::LeftButton);
        QCOMPARE(boxes.texts(),
                 (QStringList{kv::intake::basketRefusalText(kv::intake::BasketAddResult::SoldOutRefused),
                              kv::intake::basketRefusalText(kv::intake::BasketAddResult::AdultRefused)}));
        QCOMPARE(m_page->goods()->basket().count(), 1);
    }

    void optionsPanelAddsLinesAndAddOns()
    {
        openBoard("2");
        m_page->menuBoard()->CTV_GOODS_GRPCellClick(1);
        QTest::mouseClick(shownTiles().at(0)->SB_NAME, Qt::LeftButton);
        // Group and row are zero-based while the lists are named from 1, so choose(2, 0) picks the
        // first entry of CTV_OP3. The name must be refreshed after each choice, as the selection
        // in code does not do it.
        const auto choose = [this](int group, int row) {
            option<QTreeWidget>(QStringLiteral("CTV_OP%1").arg(group + 1))
                ->setCurrentItem(option<QTreeWidget>(QStringLiteral("CTV_OP%1").arg(group + 1))->topLevelItem(row));
            m_page->menuBoard()->proc_Set_Option_Name();
        };
        choose(0, 1); // 대 5,000
        choose(2, 0); // 찍먹
        QTest::mouseClick(option<QPushButton>(QStringLiteral("cxButton21")), Qt::LeftButton);
        option<QTreeWidget>(QStringLiteral("CTV_ADD_GOODS"))
            ->setCurrentItem(option<QTreeWidget>(QStringLiteral("CTV_ADD_GOODS"))->topLevelItem(0));
        // The second argument is the column: 4 is "+", 0 is "-" and 1 is the name.
        m_page->menuBoard()->CTV_ADD_GOODSCellClick(0, 4); // "+" of 군만두
        m_page->menuBoard()->CTV_ADD_GOODSCellClick(0, 1); // its name: nothing
        QCOMPARE(m_page->goods()->basket().count(), 1);
        const kv::intake::BasketLine &line = m_page->goods()->basket().lines().at(0);
        // The four places after the goods number are the options in order: 12 in the first, 31 in
        // the third, the other two empty.
        QCOMPARE(line.key, QStringLiteral("00003,12,,31,"));
        // The unit price covers goods and options, 15,000 + 5,000 + 0. The add-on is kept apart on
        // the line and its 3,000 shows up in the goods amount: 23,000.
        QCOMPARE(line.unitPrice, qint64(20000));
        QCOMPARE(line.addOns.size(), 1);
        QCOMPARE(line.addOns.at(0).code, QStringLiteral("51"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CCR_GOODS_AMT")->text(), QStringLiteral("23,000"));
        // "-" on the add-on for another option mix first adds that mix's goods line, then finds no add-on.
        choose(0, 0); // 소
        m_page->menuBoard()->CTV_ADD_GOODSCellClick(0, 0);
        QCOMPARE(m_page->goods()->basket().count(), 2);
        // The third option is still chosen from before, so changing the first one alone gives the
        // new key. An add-on belongs to the line with the exact option mix, and the one bought for
        // "대" does not count here.
        QCOMPARE(m_page->goods()->basket().lines().at(1).key, QStringLiteral("00003,11,,31,"));
        QVERIFY(m_page->goods()->basket().lines().at(1).addOns.isEmpty());
        // "-" on the panel takes one unit of the chosen mix away.
        QTest::mouseClick(option<QPushButton>(QStringLiteral("cxButton22")), Qt::LeftButton);
        // The new mix has a single unit, so taking it away removes its line and leaves one line in
        // the basket.
        QCOMPARE(m_page->goods()->basket().count(), 1);
    }

    // Each row gives the tile to click, the answer to the question, the scripted reply, the
    // request expected and the caption and state afterwards. An empty "sent" means that no request
    // may go out.
    void saleStateSwitch_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("state");
        const QString ok = QStringLiteral(R"({"OUT_CODE":"1"})");
        QTest::newRow("answered no") << 0 << 2 << ok << QString() << QStringLiteral("판매") << "1";
        // The request carries the store, the goods number and the new state, each followed by the
        // separator. The state sent is the opposite of the current one: "2" for goods on sale, "1"
        // for sold-out goods.
        QTest::newRow("to sold out") << 0 << 1 << ok << QStringLiteral("S000001│00001│2│") << QStringLiteral("품절")
                                     << "2";
        QTest::newRow("back on sale") << 1 << 1 << ok << QStringLiteral("S000001│00002│1│") << QStringLiteral("판매")
                                      << "1";
        // The request goes out as in the row above, but the reply's OUT_CODE is not "1", so
        // caption and state must stay as they were.
        QTest::newRow("refused") << 0 << 1 << QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"x"})")
                                 << QStringLiteral("S000001│00001│2│") << QStringLiteral("판매") << "1";
        QTest::newRow("no reply") << 0 << 1 << QString() << QStringLiteral("S000001│00001│2│") << QStringLiteral("판매")
                                  << "1";
    }
    void saleStateSwitch()
    {
        QFETCH(int, tile);
        QFETCH(int, question);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(QString, caption);
        QFETCH(QString, state);
        openBoard("2");
        // Set after openBoard() and before the click, since the switch asks its question and sends
        // its request while the click is being handled.
        m_calls.question = question;
        m_calls.answer = answer;
        TFRM_GOODS *t = shownTiles().at(tile);
        // Read before the click, so the lookup in the store's list does not depend on what the
        // tile holds afterwards.
        const QString goodsNo = t->goodsNo();
        QTest::mouseClick(t->CBT_USE, Qt::LeftButton);
        QStringList sentAll = sent.isEmpty() ? QStringList() : QStringList{QStringLiteral("CS05_15_V01:") + sent};
        // A reply that never came has the store's goods read again: the state shown is the server's.
        if (answer.isEmpty() && !sent.isEmpty())
            sentAll << QStringLiteral("CS00_06_V04:S000001││");
        // The whole list is compared, so a request sent while the board was opening would fail the
        // test as well.
        QCOMPARE(m_calls.sent, sentAll);
        QCOMPARE(t->CBT_USE->text(), caption);
        const TST_LIST &st = ST_LIST.at(0);
        // The position in SL_GOODS_NO is the position in GOODS_LIST, which finds the record
        // independently of the board.
        QCOMPARE(st.GOODS_LIST.at(st.SL_GOODS_NO.indexOf(goodsNo)).ORD_STATUS.str(), state);
        // The group's copy has to change together with the store's record, or the next build would
        // show the old state. The tile number serves as the index because shop type 2 shows every
        // goods of group 1 in order.
        QCOMPARE(st.GOODS_GRP_LST.at(0).GOODS.at(tile).ORD_STATUS.str(), state);
    }
};

QTEST_MAIN(TestIntakeMenu)
#include "tst_intakemenu.moc"

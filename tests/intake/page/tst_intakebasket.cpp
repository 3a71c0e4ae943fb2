// The intake page's basket offscreen: adding goods, the basket's buttons, the amount boxes, the goods
// history click and the line editor panel.
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"

#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::intake;

namespace {

// Builds one goods record that is on sale and not for adults only. SELL_PRICE is fixed at 1000
// whatever price is passed, so a line priced at 1,000 is recognisable as one that took the
// take-out price instead of ORD_PRICE. An empty deposit stands for goods without a cup deposit.
TGOODS_LIST goods(const char *no, const char *name, const char *price, const char *deposit = "")
{
    TGOODS_LIST g;
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = QString::fromUtf8(name);
    g.ORD_PRICE = price;
    g.SELL_PRICE = "1000";
    g.ORD_STATUS = "1";
    g.DATA_STATUS = "1";
    g.ADULT_YN = "N";
    g.CUP_DEPOSIT_PRICE = QString::fromUtf8(deposit);
    return g;
}

// The expected amounts in the tests rest on these three goods: 00001 at 18,000 with one option at
// 1,000, 00002 at 3,000 with a cup deposit of 500, and 00003 at 5,000, marked as adult goods.
// Changing a price here means recalculating the figures in the tests.
TST_LIST store()
{
    TST_LIST st;
    st.ST_CODE = "S000002";
    st.ST_NAME = QStringLiteral("동네마트");
    st.SHOP_TYPE = "2";
    st.DATA_STAUS = "1";
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.GOODS_SYNC_DT = "20261212000000"; // goods already loaded: no request
    TGOODS_LIST chicken = goods("00001", "후라이드", "18000");
    TGOOD_OP spicy;
    spicy.ST_GOODS_OP_NO = "101";
    spicy.OPTION_NAME = QStringLiteral("매운맛");
    spicy.OPTION_PRICE = "1000";
    chicken.OP1 = {spicy};
    st.GOODS_LIST = {chicken, goods("00002", "아이스커피", "3000", "500"), goods("00003", "소주", "5000")};
    // The goods() helper sets ADULT_YN to "N", so the third record is changed after the list is
    // built. Index 2 depends on the order in the line above.
    st.GOODS_LIST[2].ADULT_YN = "Y";
    return st;
}

} // namespace

// Each test drives the real page through m_page and then reads the result from the widgets or from
// the basket behind them. The page works on the global store lists, so init() fills those and
// cleanup() empties them again; QtTest calls the pair around every test function and every data
// row, which keeps rows from seeing each other's basket.
class TestIntakeBasket : public QObject
{
    Q_OBJECT

    TFRM_ACCEPT *m_page = nullptr;

    // Line and column are zero-based; the Pos constants are used directly as column numbers.
    QModelIndex cell(int line, int pos) { return tree()->model()->index(line, pos); }
    // The page's goods controls, found by name as a user finds them.
    QTreeView *tree() const { return kv::test::namedControl<QTreeView>(m_page, "CTL_GOODS"); }
    // The result is used without a null check here, so a renamed box shows up as a failure in the
    // lookup or a crash in box(), not as a wrong amount.
    QLineEdit *edit(const char *name) const { return kv::test::namedControl<QLineEdit>(m_page, name); }
    QString box(const char *name) const { return edit(name)->text(); }
    // A user's double click: a click, then the second press as a double click.
    static void doubleClick(QTreeView *tree, QPoint at)
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Prepares one store, selects it on the page and checks the CRB_ORD button, under which new
    // lines take ORD_PRICE. The codes in gsl_StNo stand in the same order as the records in
    // ST_LIST, and both must be changed together.
    void init()
    {
        ST_LIST = {store()};
        gsl_StNo = {QStringLiteral("S000002")};
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        FRM_ACP->placeOnPage(0, m_page);
        m_page->cxGroupBox17Tag = 0;
        m_page->CTE_ST_NO->setText(QStringLiteral("S000002"));
        kv::test::namedControl<QRadioButton>(m_page, "CRB_ORD")->setChecked(true);
        // The size is set before the window is shown so that the tree's columns get room. The
        // mouse tests click at the centre of cell rectangles, which needs the tab visible, current
        // and laid out.
        FRM_ACP->resize(1200, 800);
        FRM_ACP->cxPageControl1->setTabVisible(0, true);
        FRM_ACP->cxPageControl1->setCurrentIndex(0);
        FRM_ACP->show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ACP));
    }

    void cleanup()
    {
        // The host is deleted while the store lists are still filled, and the page placed in it is
        // not deleted separately; m_page is cleared so that no test can reach the old page.
        delete FRM_ACP;
        FRM_ACP = nullptr;
        m_page = nullptr;
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // Goods, an option and a cup deposit: the tree shows the lines and the boxes follow every change.
    void addingGoodsFillsTheAmounts()
    {
        edit("CCR_DOWN_AMT")->setText(QStringLiteral("2,000"));
        edit("CCR_SRV_AMT")->setText(QStringLiteral("500"));
        // The first argument 0 adds one unit, while 1 takes one away, as lineEditorFollowsItsLine
        // does. Then come the goods number and the option codes, with {} for an option that is not
        // chosen.
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), QStringLiteral("101"), {}, {}, {}, {});
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00002"), {}, {}, {}, {}, {});
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00002"), {}, {}, {}, {}, {});
        QCOMPARE(cell(0, PosName).data().toString(), QStringLiteral("후라이드(매운맛)"));
        QCOMPARE(cell(1, PosName).data().toString(), QStringLiteral("아이스커피(컵보증금)"));
        // Adding the same goods with the same options again raises the quantity of the existing
        // line instead of appending a second one.
        QCOMPARE(cell(1, PosQuantity).data().toString(), QStringLiteral("2"));
        // The cup deposit counts into the goods amount: 18,000 + 1,000 for the chicken and 2 x
        // (3,000 + 500) for the coffee make 26,000. The deposit box repeats the 2 x 500 part on
        // its own.
        QCOMPARE(box("CCR_GOODS_AMT"), QStringLiteral("26,000"));
        QCOMPARE(box("edtCupPrice"), QStringLiteral("1,000"));
        // The total takes CCR_DOWN_AMT off and adds CCR_SRV_AMT: 26,000 - 2,000 + 500 = 24,500.
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("24,500"));
        QVERIFY(!m_page->GB_GOODS);

        // Take-out prices for a new line; the existing lines keep theirs.
        kv::test::namedControl<QRadioButton>(m_page, "CRG_TAKEOUT")->setChecked(true);
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QCOMPARE(cell(2, PosUnitPrice).data().toString(), QStringLiteral("1,000"));
        // The total grows by exactly the 1,000 of the new line, from 24,500 to 25,500, which shows
        // that the older lines were not priced again.
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("25,500"));
    }

    // The tree's "-" and "+" cells, and the double click on the amount.
    void basketButtons_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // columns clicked on line 0; negative: double click
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("amount");
        // The line starts with one unit, so two clicks give 3 x 18,000 = 54,000.
        QTest::newRow("plus") << QList<int>{PosPlus, PosPlus} << 1 << "54,000";
        QTest::newRow("plus then minus") << QList<int>{PosPlus, PosMinus} << 1 << "18,000";
        QTest::newRow("minus removes the last unit") << QList<int>{PosMinus} << 0 << "0";
        // "+" brings the quantity to 2 and the double click on the amount brings it back to one
        // unit, hence 18,000 and not 36,000.
        QTest::newRow("double click on the amount") << QList<int>{PosPlus, -PosAmount} << 1 << "18,000";
        QTest::newRow("click on the name does nothing") << QList<int>{PosName, PosQuantity} << 1 << "18,000";
    }
    // The sign of an entry picks the kind of click and its absolute value the column. Column 0
    // could not be given as a double click this way, since zero has no sign.
    void basketButtons()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, lines);
        QFETCH(QString, amount);
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QTreeView *tree = this->tree();
        for (int c : clicks) {
            // The rectangle is looked up on every pass because the previous click may have changed
            // the row.
            const QRect r = tree->visualRect(cell(0, std::abs(c)));
            // A hidden or missing cell has an empty rectangle; its centre would send the click to
            // an unrelated spot, and a row that expects no change would then pass for the wrong
            // reason.
            QVERIFY2(r.isValid(), "the cell is shown");
            if (c < 0)
                doubleClick(tree, r.center());
            else
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        }
        QCOMPARE(m_page->goods()->basket().count(), lines);
        QCOMPARE(box("CCR_AMOUNT"), amount);
        // These rows set no discount and no service amount, so the goods amount and the total must
        // agree.
        QCOMPARE(box("CCR_GOODS_AMT"), lines ? amount : QStringLiteral("0"));
    }

    // The unit price is edited in its cell (six digits at most) and the amounts follow.
    void editingTheUnitPrice()
    {
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        // The second unit makes the line's quantity 2, so the check at the end proves that the new
        // price is multiplied: 2 x 15,000 = 30,000.
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QTreeView *tree = this->tree();
        const QModelIndex price = cell(0, PosUnitPrice);
        tree->setCurrentIndex(price);
        tree->edit(price);
        // The editor exists only while the cell is being edited, so it can be looked up only after
        // edit() has opened it.
        auto *editor = tree->findChild<QLineEdit *>(QStringLiteral("CTL_GOODSColumn3Editor"));
        QVERIFY(editor);
        // Selecting the old price makes the first key replace it. Otherwise the new digits would
        // join the old ones and reach the six-digit limit sooner.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12345678"));
        QCOMPARE(editor->text(), QStringLiteral("123456"));
        editor->setText(QStringLiteral("15000"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_page->goods()->basket().lines().at(0).unitPrice, qint64(15000)); // committed when the events run
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("30,000"));
    }

    // What a user can type into the amount boxes: grouped digits up to each box's maximum.
    void typingAmounts_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The boxes do not group digits while typing; the text stays as it was typed.
        QTest::newRow("goods at its maximum") << "CCR_GOODS_AMT"
                                              << "99999999"
                                              << "99999999";
        // The ninth digit would pass 99,999,999, so that key is refused and the eight digits
        // before it stay.
        QTest::newRow("goods over it") << "CCR_GOODS_AMT"
                                       << "123456789"
                                       << "12345678";
        QTest::newRow("grouped") << "CCR_GOODS_AMT"
                                 << "12,000"
                                 << "12,000";
        // The first seven digits make 1,000,000, which is accepted; the last zero would make
        // 10,000,000 and is dropped.
        QTest::newRow("discount over its maximum") << "CCR_DOWN_AMT"
                                                   << "10000000"
                                                   << "1000000";
        // The sign and the letter are refused one by one, while the digits around them still get
        // in.
        QTest::newRow("no letters or signs") << "CCR_SRV_AMT"
                                             << "-5a00"
                                             << "500";
    }
    void typingAmounts()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto *e = m_page->findChild<QLineEdit *>(box);
        QVERIFY(e);
        // The box may already hold a "0", which would become part of the typed number.
        e->clear();
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), shown);
    }

    // A refusal shows its box and leaves the basket and the boxes alone.
    void refusalsShowTheirMessage()
    {
        kv::test::MsgBoxAnswerer boxes;
        // The answer has to be scripted before the call that raises the box, because the call does
        // not return until the box is answered.
        boxes.ok();
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00003"), {}, {}, {}, {}, {});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.")});
        QVERIFY(m_page->goods()->basket().isEmpty());
        // With a date in this box the same goods are accepted, so the refusal depends on the
        // customer's state and not on the goods alone.
        edit("CTE_APP_AUTH_DT")->setText(QStringLiteral("2024-01-01"));
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00003"), {}, {}, {}, {}, {});
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("5,000"));
    }

    // With no lines a typed goods amount is used; the modify page with "선결제" keeps an amount of 0.
    void typedAmountsAndTheModifyPage()
    {
        edit("CCR_GOODS_AMT")->setText(QStringLiteral("12,000"));
        edit("CCR_DOWN_AMT")->setText(QStringLiteral("1,000"));
        // proc_Charge recalculates the boxes. The basket is empty, so the typed 12,000 is kept as
        // the goods amount and the total becomes 12,000 - 1,000 = 11,000.
        m_page->goods()->proc_Charge();
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("11,000"));
        // An empty box counts as zero and is written back as "0" instead of staying blank.
        edit("CCR_GOODS_AMT")->clear();
        m_page->goods()->proc_Charge();
        QCOMPARE(box("CCR_GOODS_AMT"), QStringLiteral("0"));

        m_page->GI_GUBUN = 1;
        m_page->money()->setPayKind(kv::intake::PayKind::Prepaid);
        edit("CCR_AMOUNT")->setText(QStringLiteral("0"));
        // The line is worth 18,000, yet the total stays at 0. Leaving out either GI_GUBUN = 1 or
        // the prepaid kind would make this a different case.
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("0"));
        // The flag is set here, whereas the adds in addingGoodsFillsTheAmounts left it false.
        QVERIFY(m_page->GB_GOODS);
    }

    // A click on the history's name cell adds that goods with its options; other cells do nothing.
    void goodsHistoryClick()
    {
        auto *m =
            qobject_cast<QStandardItemModel *>(kv::test::namedControl<QTableView>(m_page, "CTV_CUST_GOODS")->model());
        QVERIFY(m);
        // Column 0 holds the goods number, column 1 the first option's code and column 3 the name;
        // the values match goods 00001 and option 101 of store().
        m->appendRow({new QStandardItem(QStringLiteral("00001")), new QStandardItem(QStringLiteral("101")),
                      new QStandardItem(QString()), new QStandardItem(QStringLiteral("후라이드(매운맛)")),
                      new QStandardItem(QStringLiteral("3")), new QStandardItem(QStringLiteral("19000")),
                      new QStandardItem(QString()), new QStandardItem(QString())});
        // The signal is emitted directly, so neither the table's visibility nor its cell geometry
        // matters. Column 4 lies beside the name and must add nothing.
        emit kv::test::namedControl<QTableView>(m_page, "CTV_CUST_GOODS")->clicked(m->index(0, 4));
        QVERIFY(m_page->goods()->basket().isEmpty());
        emit kv::test::namedControl<QTableView>(m_page, "CTV_CUST_GOODS")->clicked(m->index(0, 3));
        emit kv::test::namedControl<QTableView>(m_page, "CTV_CUST_GOODS")->clicked(m->index(0, 3));
        QCOMPARE(m_page->goods()->basket().count(), 1);
        // A line's key is the goods number followed by four option places, separated by commas;
        // places without a choice stay empty.
        QCOMPARE(m_page->goods()->basket().lines().at(0).key, QStringLiteral("00001,101,,,"));
        // Each click adds one unit, and the "3" in the history row is not used as a quantity: 2 x
        // 19,000 = 38,000.
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("38,000"));
    }

    // The double click on a name opens the editor; "수정" applies within the limits, "취소" changes nothing.
    void lineEditorPanel()
    {
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), QStringLiteral("101"), {}, {}, {}, {});
        QTreeView *tree = this->tree();
        doubleClick(tree, tree->visualRect(cell(0, PosName)).center());
        QVERIFY(kv::test::namedControl<QFrame>(m_page, "pnlGoodsModify")->isVisible());
        // The tree is locked while the panel is open, so its cells cannot be clicked until the
        // edit is applied or cancelled.
        QVERIFY(!tree->isEnabled());
        // The panel splits the line's display name: the goods name goes into one box and the
        // option name into another, without the brackets.
        QCOMPARE(edit("edtGoodsName")->text(), QStringLiteral("후라이드"));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "lblGoodsName")->text(), QStringLiteral("상품명"));
        QCOMPARE(edit("edtOp1Name")->text(), QStringLiteral("매운맛"));
        QVERIFY(kv::test::namedControl<QWidget>(m_page, "pnlOp1Name")->isEnabled());
        // The line has a choice in the first option place only, so the second place's box is not
        // open for editing.
        QVERIFY(!kv::test::namedControl<QWidget>(m_page, "pnlOp2Name")->isEnabled());

        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        // A name of 101 characters is over the limit. The refusal must keep the panel open, so
        // that the text can be corrected, and must leave the line's name as it was.
        edit("edtGoodsName")->setText(QStringLiteral("가").repeated(101));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "btnGoodsModify"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("상품명 글자수를 줄여주세요")});
        QVERIFY(kv::test::namedControl<QFrame>(m_page, "pnlGoodsModify")->isVisible());
        QCOMPARE(m_page->goods()->basket().lines().at(0).name, QStringLiteral("후라이드(매운맛)"));

        edit("edtGoodsName")->setText(QStringLiteral("후라이드 반반"));
        edit("edtOp1Name")->setText(QStringLiteral("덜맵게"));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "btnGoodsModify"), Qt::LeftButton);
        QVERIFY(!kv::test::namedControl<QFrame>(m_page, "pnlGoodsModify")->isVisible());
        QVERIFY(tree->isEnabled());
        // The basket puts the two edited parts together again, with the option name in brackets.
        QCOMPARE(cell(0, PosName).data().toString(), QStringLiteral("후라이드 반반(덜맵게)"));
        // Renaming does not touch the price: 18,000 + 1,000 stays 19,000.
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("19,000"));

        doubleClick(tree, tree->visualRect(cell(0, PosName)).center());
        edit("edtGoodsName")->setText(QStringLiteral("바뀌면 안됨"));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "btnGoodsModifyCancel"), Qt::LeftButton);
        QVERIFY(!kv::test::namedControl<QFrame>(m_page, "pnlGoodsModify")->isVisible());
        QVERIFY(tree->isEnabled());
        QCOMPARE(cell(0, PosName).data().toString(), QStringLiteral("후라이드 반반(덜맵게)"));
    }

    // The editor renames the line it was opened on, even when the lines before it changed meanwhile.
    void lineEditorFollowsItsLine()
    {
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00002"), {}, {}, {}, {}, {});
        // The first number is the line's position; both editor tests of this kind pass -1 as the
        // second.
        QVERIFY(m_page->goods()->openGoodsEditor({1, -1}));
        // The line for 00001 has one unit, so taking one away removes it and 00002 moves from
        // position 1 to 0. An editor that remembered the position would now miss its line.
        m_page->goods()->proc_Add_Order_Goods(1, QStringLiteral("00001"), {}, {}, {}, {}, {}); // the line before goes
        edit("edtGoodsName")->setText(QStringLiteral("라떼"));
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "btnGoodsModify"), Qt::LeftButton);
        QCOMPARE(m_page->goods()->basket().lines().at(0).name, QStringLiteral("라떼"));
        // Its line gone, the editor closes without a change.
        QVERIFY(m_page->goods()->openGoodsEditor({0, -1}));
        // The basket is emptied behind the open panel. Applying must then unlock the tree too, or
        // the page would stay blocked.
        m_page->goods()->clearGoods();
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "btnGoodsModify"), Qt::LeftButton);
        QVERIFY(!kv::test::namedControl<QFrame>(m_page, "pnlGoodsModify")->isVisible());
        QVERIFY(tree()->isEnabled());
        // With no line at that position the editor reports false and does not open.
        QVERIFY(!m_page->goods()->openGoodsEditor({0, -1}));
    }

    // Another store takes the goods and their amount away.
    void anotherStoreEmptiesTheAmounts()
    {
        // The copy carries GOODS_SYNC_DT along, so the second store also counts as loaded and
        // switching to it asks for no goods.
        TST_LIST other = store();
        other.ST_CODE = "S000003";
        ST_LIST.append(other);
        gsl_StNo.append(QStringLiteral("S000003"));
        // The page is initialised again after the lists have grown, so that the second store
        // appears among its rows.
        m_page->proc_Init();
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("18,000"));
        QCOMPARE(m_page->stores()->storeRows().size(), 2);
        // The rows need not follow the order of ST_LIST, so the current store is found by its code
        // and the other row is picked. Picking the current one would not test a change of store.
        const int row = m_page->stores()->storeRows().at(0).code == m_page->CTE_ST_NO->text() ? 1 : 0;
        kv::test::MsgBoxAnswerer boxes;
        // Changing the store with goods in the basket raises a question, which is answered with
        // yes.
        boxes.yes();
        m_page->stores()->pickStoreRow(row);
        QVERIFY(m_page->goods()->basket().isEmpty());
        QCOMPARE(box("CCR_GOODS_AMT"), QStringLiteral("0"));
        QCOMPARE(box("CCR_AMOUNT"), QStringLiteral("0"));
    }

    // A new page (and another store) starts with an empty basket.
    void openingEmptiesTheBasket()
    {
        m_page->goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QCOMPARE(tree()->model()->rowCount(), 1);
        // The discount is filled as well, so that the test can tell a full reset from one that
        // merely drops the goods lines.
        edit("CCR_DOWN_AMT")->setText(QStringLiteral("1,000"));
        m_page->proc_ReInitialization();
        QCOMPARE(tree()->model()->rowCount(), 0);
        for (QLineEdit *e : {edit("CCR_GOODS_AMT"), edit("CCR_DOWN_AMT"), edit("CCR_AMOUNT"), edit("edtCupPrice")})
            QCOMPARE(e->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestIntakeBasket)
#include "tst_intakebasket.moc"

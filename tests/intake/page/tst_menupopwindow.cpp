// The menu popup driven offscreen from an intake page: opened from the menu tab, tiles and groups, the
// basket buttons and keypad, "닫기" writing back into the page that opened it, the close box writing
// nothing, and the page's basket locked while the popup shows.
#include "intake/goods/frm_acp_menu_pop.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/globals.h"
#include "namedcontrol.h"
#include "testenv.h"

#include <QHeaderView>
#include <QtTest>

using namespace kv::intake;

namespace {

class Calls final : public IntakeCalls
{
public:
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        sent << proc + QLatin1Char(':') + params;
        return answer;
    }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return kind == QStringLiteral("Q") ? yes : 1;
    }
    void log(const QString &line) override { logs << line; }
    QString answer;
    int yes = 1;
    QStringList sent, boxes, logs;
};

TGOODS_LIST goods(const QString &no, const QString &name, const QString &price, const QString &status = "1")
{
    TGOODS_LIST g;
    g.ST_CODE = QStringLiteral("S000001");
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = name;
    g.GOODS_NAM = QStringLiteral("ㅅ");
    g.DATA_STATUS = QStringLiteral("1");
    g.ORD_STATUS = status;
    g.ORD_PRICE = price;
    g.SELL_PRICE = price;
    return g;
}

TST_LIST store(const QString &code, const QString &shopType, int goodsCount)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("데모분식");
    st.DATA_STAUS = QStringLiteral("1");
    st.SHOP_TYPE = shopType;
    st.GOODS_SYNC_DT = QStringLiteral("20261212000000");
    TST_GOODS_GROUP_LIST g0;
    g0.GRP_NO = QStringLiteral("0");
    st.GOODS_GRP_LST << g0;
    for (int i = 1; i <= goodsCount; ++i) {
        TGOODS_LIST g = goods(QString::number(i), QStringLiteral("메뉴%1").arg(i), QString::number(1000 * i));
        st.GOODS_LIST << g;
        st.SL_GOODS_NO << g.ST_GOODS_NO.str();
    }
    return st;
}

TFRM_ACCEPT *page(int tag)
{
    auto *p = new TFRM_ACCEPT;
    p->GI_GUBUN = 0;
    p->Tag = tag;
    p->CTE_ST_NO->setText(QStringLiteral("S000001"));
    p->cxGroupBox17Tag = 0; // the store's row in ST_LIST
    kv::test::namedControl<QRadioButton>(p, "CRB_ORD")->setChecked(true);
    return p;
}

} // namespace

class TestMenuPopWindow : public QObject
{
    Q_OBJECT
    Calls m_calls;

    TFRM_ACP_MENU_POP *pop() { return FRM_ACP_MENU_POP; }
    void clickTile(int slot, bool plus = false)
    {
        TFRM_GOODS_POP *t = pop()->GSL_GOODS[size_t(slot)];
        QTest::mouseClick(plus ? t->SB_PLUS : t->SB_NAME, Qt::LeftButton);
    }
    static qint64 amount(const QLineEdit *e) { return e->text().remove(QLatin1Char(',')).toLongLong(); }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        setIntakeCalls(&m_calls);
    }

    void init()
    {
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("2"), 25), store(QStringLiteral("S000002"), "2", 3)};
        gsl_StNo = kv::CodeList{QStringLiteral("S000001"), QStringLiteral("S000002")};
        USER_SET.MenuPopup = QStringLiteral("Y");
        FRM_ACP_LIST[0] = page(0);
        FRM_ACP_LIST[1] = page(1);
        FRM_MOD_LIST[0] = nullptr;
        m_calls = {};
    }

    void cleanup()
    {
        if (pop())
            pop()->hide();
        for (TFRM_ACCEPT *&p : FRM_ACP_LIST) {
            delete p;
            p = nullptr;
        }
        USER_SET.MenuPopup = QStringLiteral("N");
    }

    // The menu tab opens the popup on the page's store; tiles add lines; "닫기" writes the basket, the
    // discount and the service fee back and the page recomputes; meanwhile the page's basket is locked.
    void menuTabOpensAndClosesWriteBack()
    {
        TFRM_ACCEPT *p = FRM_ACP_LIST[0];
        p->goods()->proc_Add_Order_Goods(0, QStringLiteral("3"), {}, {}, {}, {}, {});
        kv::test::namedControl<QLineEdit>(p, "CCR_DOWN_AMT")->setText(QStringLiteral("500"));
        kv::test::namedControl<QLineEdit>(p, "CCR_SRV_AMT")->setText(QStringLiteral("1,000"));
        p->cxPageControl1->setCurrentIndex(4);
        QVERIFY(pop() && pop()->isVisible());
        QVERIFY(pop()->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(pop()->size(), QSize(1024, 768));
        QVERIFY(kv::test::namedControl<QLabel>(p, "pnlAlarmPopup")->isVisibleTo(p));
        QVERIFY(!kv::test::namedControl<QGroupBox>(p, "cxGroupBox16")->isVisibleTo(p));
        QVERIFY(p->goods()->isBasketLocked());
        QCOMPARE(pop()->CTL_GOODS->topLevelItemCount(), 1);
        QCOMPARE(amount(pop()->edtTotalSum), 3000 - 500 + 1000);

        // 25 goods: two pages, the second holding five.
        QCOMPARE(pop()->GSL_GOODS[0]->SB_NAME->text(), QStringLiteral("메뉴1"));
        QVERIFY(!pop()->btnGoodsPrev->isEnabled());
        QTest::mouseClick(pop()->btnGoodsNext, Qt::LeftButton);
        QCOMPARE(pop()->GSL_GOODS[4]->SB_NAME->text(), QStringLiteral("메뉴25"));
        QVERIFY(pop()->GSL_GOODS[5]->SB_NAME->text().isEmpty());
        QVERIFY(!pop()->btnGoodsNext->isEnabled());
        clickTile(4);
        clickTile(4, true);
        QTest::mouseClick(pop()->btnGoodsPrev, Qt::LeftButton);
        clickTile(0);
        QCOMPARE(pop()->cart.basket.count(), 3);
        QCOMPARE(pop()->cart.basket.lines().at(1).quantity, 2);
        QCOMPARE(amount(pop()->edtGoodsSum), 3000 + 2 * 25000 + 1000);

        // The keypad: discount 2,000.
        QTest::mouseClick(pop()->cxButton4, Qt::LeftButton);
        QVERIFY(pop()->pnlKeyInput->isVisible());
        QTest::mouseClick(pop()->keyButtons[1], Qt::LeftButton);  // "2"
        QTest::mouseClick(pop()->keyButtons[10], Qt::LeftButton); // "00"
        QTest::mouseClick(pop()->keyButtons[9], Qt::LeftButton);  // "0"
        QTest::mouseClick(pop()->btnKeyInputValue, Qt::LeftButton);
        QVERIFY(!pop()->pnlKeyInput->isVisible());
        QCOMPARE(amount(pop()->edtTotalSum), 54000 - 2000 + 1000);

        QTest::mouseClick(pop()->btnMenuClose, Qt::LeftButton);
        QVERIFY(!pop()->isVisible());
        QVERIFY(!p->goods()->isBasketLocked());
        QCOMPARE(p->goods()->basket().count(), 3);
        QCOMPARE(amount(kv::test::namedControl<QLineEdit>(p, "CCR_DOWN_AMT")), 2000);
        QCOMPARE(amount(kv::test::namedControl<QLineEdit>(p, "CCR_SRV_AMT")), 1000);
        QCOMPARE(amount(kv::test::namedControl<QLineEdit>(p, "CCR_GOODS_AMT")), 54000);
        QCOMPARE(amount(kv::test::namedControl<QLineEdit>(p, "CCR_AMOUNT")), 53000);
    }

    // Deleting every line in the popup empties the page's basket at "닫기"; the close box writes nothing.
    void emptyingAndCloseBox()
    {
        TFRM_ACCEPT *p = FRM_ACP_LIST[0];
        p->goods()->proc_Add_Order_Goods(0, QStringLiteral("2"), {}, {}, {}, {}, {});
        QVERIFY(p->goods()->openMenuPopup());
        clickTile(0);
        pop()->close(); // the title bar's close box
        QVERIFY(!pop()->isVisible());
        QCOMPARE(p->goods()->basket().count(), 1);
        QVERIFY(!p->goods()->isBasketLocked());

        QVERIFY(p->goods()->openMenuPopup());
        QCOMPARE(pop()->cart.basket.count(), 1); // the change made before the close box is gone
        pop()->CTL_GOODS->setCurrentItem(pop()->CTL_GOODS->topLevelItem(0));
        QTest::mouseClick(pop()->btnDeleteGoods, Qt::LeftButton);
        QCOMPARE(pop()->CTL_GOODS->topLevelItemCount(), 0);
        QTest::mouseClick(pop()->btnMenuClose, Qt::LeftButton);
        QVERIFY(p->goods()->basket().isEmpty());
        QCOMPARE(amount(kv::test::namedControl<QLineEdit>(p, "CCR_AMOUNT")), 0);
    }

    // Opened from a second page while it shows for the first, the popup serves the second: "닫기" writes
    // only there, and the first page's basket is unlocked again.
    void secondPageTakesOver()
    {
        TFRM_ACCEPT *first = FRM_ACP_LIST[0];
        TFRM_ACCEPT *second = FRM_ACP_LIST[1];
        second->CTE_ST_NO->setText(QStringLiteral("S000002"));
        QVERIFY(first->goods()->openMenuPopup());
        clickTile(0);
        QVERIFY(second->goods()->openMenuPopup());
        QVERIFY(!first->goods()->isBasketLocked());
        QVERIFY(second->goods()->isBasketLocked());
        QVERIFY(pop()->GSL_GOODS[3]->SB_NAME->text().isEmpty()); // the second store has three goods
        clickTile(2);
        QTest::mouseClick(pop()->btnMenuClose, Qt::LeftButton);
        QVERIFY(first->goods()->basket().isEmpty());
        QCOMPARE(second->goods()->basket().count(), 1);
        QCOMPARE(second->goods()->basket().lines().at(0).code, QStringLiteral("3"));
    }

    // Goods with options open the options panel from the tile; the chosen option and an add-on become a
    // goods line with its add-on line in the popup's basket.
    void optionsPanel()
    {
        TGOODS_LIST &g = ST_LIST[0].GOODS_LIST[0];
        TGOOD_OP large;
        large.ST_GOODS_OP_NO = QStringLiteral("11");
        large.OPTION_NAME = QStringLiteral("곱빼기");
        large.OPTION_PRICE = QStringLiteral("500");
        large.DATA_STATUS = QStringLiteral("1");
        TGOOD_OP side = large;
        side.ST_GOODS_OP_NO = QStringLiteral("91");
        side.OPTION_NAME = QStringLiteral("군만두");
        side.OPTION_PRICE = QStringLiteral("3000");
        g.OP1 << large;
        g.ADD << side;
        QVERIFY(FRM_ACP_LIST[0]->goods()->openMenuPopup());
        TFRM_GOODS_POP *tile = pop()->GSL_GOODS[0];
        QVERIFY(tile->SB_PLUS->isHidden());
        clickTile(0);
        MenuPopOptionPanel *panel = pop()->PNL_OPTION;
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->cxGroupBox21->title(), QStringLiteral("메뉴1(1000원) 옵션"));
        QVERIFY(!panel->cxButton21->isEnabled());
        QTreeWidget *op1 = panel->CTV_OP[0];
        QTest::mouseClick(op1->viewport(), Qt::LeftButton, {}, op1->visualItemRect(op1->topLevelItem(0)).center());
        QCOMPARE(panel->CTE_GOOD_NAME->text(), QStringLiteral("메뉴1(곱빼기)"));
        QTest::mouseClick(panel->cxButton21, Qt::LeftButton);
        QTreeWidget *adds = panel->CTV_ADD_GOODS;
        const QRect row = adds->visualItemRect(adds->topLevelItem(0));
        adds->setCurrentItem(adds->topLevelItem(0));
        QTest::mouseClick(adds->viewport(), Qt::LeftButton, {},
                          QPoint(adds->header()->sectionPosition(4) + 5, row.center().y()));
        const QList<BasketLine> &lines = pop()->cart.basket.lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).key, QStringLiteral("1,11,,,"));
        QCOMPARE(lines.at(0).unitPrice, 1500);
        QCOMPARE(lines.at(0).addOns.size(), 1);
        QCOMPARE(lines.at(0).addOns.at(0).code, QStringLiteral("91"));
        QCOMPARE(amount(pop()->edtGoodsSum), 4500);
        // The next goods page hides the panel.
        QTest::mouseClick(pop()->btnGoodsNext, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    // "닫기" writes into the page that opened the popup: a new-order page by its slot, the modify page, or
    // none for an unknown sender.
    void writeBackTarget_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("target"); // 0, 1 new-order slots, 5 the modify page, -1 none
        QTest::newRow("second new-order page") << 0 << 1 << 1;
        QTest::newRow("modify page") << 1 << 5 << 5;
        QTest::newRow("unknown sender") << 2 << 0 << -1;
        QTest::newRow("slot out of range") << 0 << 7 << -1;
    }
    void writeBackTarget()
    {
        QFETCH(int, gubun);
        QFETCH(int, tag);
        QFETCH(int, target);
        FRM_MOD_LIST[0] = page(5);
        FRM_MOD_LIST[0]->GI_GUBUN = 1;
        QVERIFY(FRM_ACP_LIST[0]->goods()->openMenuPopup());
        pop()->FI_SENDER_GUBUN = gubun;
        pop()->FI_SENDER_TAG = tag;
        TFRM_ACCEPT *expected = target == 5 ? FRM_MOD_LIST[0] : (target >= 0 ? FRM_ACP_LIST[size_t(target)] : nullptr);
        QCOMPARE(pop()->targetPage(), expected);
        clickTile(0);
        QTest::mouseClick(pop()->btnMenuClose, Qt::LeftButton);
        QVERIFY(!pop()->isVisible());
        for (TFRM_ACCEPT *p : {FRM_ACP_LIST[0], FRM_ACP_LIST[1], FRM_MOD_LIST[0]})
            QCOMPARE(p->goods()->basket().count(), p == expected ? 1 : 0);
        delete FRM_MOD_LIST[0];
        FRM_MOD_LIST[0] = nullptr;
    }

    // "위" and "아래" focus the first line when none is focused, then move a page of lines.
    void basketPaging()
    {
        QVERIFY(FRM_ACP_LIST[0]->goods()->openMenuPopup());
        for (int slot = 0; slot < 3; ++slot)
            clickTile(slot);
        QVERIFY(pop()->cart.focused.isNull());
        QTest::mouseClick(pop()->btnGoodsDown, Qt::LeftButton);
        QCOMPARE(pop()->cart.focused.key, pop()->cart.basket.lines().at(2).key);
        QTest::mouseClick(pop()->btnGoodsUp, Qt::LeftButton);
        QCOMPARE(pop()->cart.focused.key, pop()->cart.basket.lines().at(0).key);
        QTest::mouseClick(pop()->btnAddGoods, Qt::LeftButton);
        QCOMPARE(pop()->cart.basket.lines().at(0).quantity, 2);
        QCOMPARE(pop()->cart.focused.key, pop()->cart.basket.lines().at(0).key);
    }

    // A store that is not in the store list: the message, no window, the page untouched.
    void unknownStore()
    {
        TFRM_ACCEPT *p = FRM_ACP_LIST[0];
        p->CTE_ST_NO->setText(QStringLiteral("S999999"));
        QVERIFY(!p->goods()->openMenuPopup());
        QVERIFY(!pop()->isVisible());
        QVERIFY(!p->goods()->isBasketLocked());
        QCOMPARE(m_calls.boxes, QStringList{QStringLiteral("I:선택된 가맹점 정보를 찾지 못했습니다.")});
    }

    // The sale-state button asks, sends the switch and shows the new state; the store list follows.
    void saleStateSwitch_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("yes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("status");
        QTest::newRow("accepted") << R"({"OUT_CODE":"1","OUT_MSG":""})" << 1 << "품절"
                                  << "2";
        QTest::newRow("refused") << R"({"OUT_CODE":"0","OUT_MSG":"불가"})" << 1 << "판매"
                                 << "1";
        QTest::newRow("no reply") << "" << 1 << "판매"
                                  << "1";
        QTest::newRow("declined") << R"({"OUT_CODE":"1"})" << 2 << "판매"
                                  << "1";
    }
    void saleStateSwitch()
    {
        QFETCH(QString, answer);
        QFETCH(int, yes);
        m_calls.answer = answer;
        m_calls.yes = yes;
        QVERIFY(FRM_ACP_LIST[0]->goods()->openMenuPopup());
        QPushButton *use = pop()->GSL_GOODS[1]->CBT_USE;
        QVERIFY(use->isVisibleTo(pop()));
        QCOMPARE(use->text(), QStringLiteral("판매"));
        QTest::mouseClick(use, Qt::LeftButton);
        QCOMPARE(m_calls.boxes.value(0), QStringLiteral("Q:[품절]상태로 변경하시겠습니까?"));
        QCOMPARE(m_calls.sent.size(), yes == 1 ? 1 : 0);
        if (yes == 1)
            QCOMPARE(m_calls.sent.at(0), QStringLiteral("CS05_15_V01:S000001\u25022\u25022\u2502"));
        QTEST(use->text(), "caption");
        QTEST(ST_LIST.at(0).GOODS_LIST.at(1).ORD_STATUS.str(), "status");
    }
};

QTEST_MAIN(TestMenuPopWindow)
#include "tst_menupopwindow.moc"

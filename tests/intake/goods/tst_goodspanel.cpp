// The intake page's goods section built alone, with fakes of what it reads elsewhere on the page (its
// links): the price it takes by the order's kind, the customer's adult verification, what it tells a
// modified order, and the goods it drops for another store.
#include "intake/goods/goodspanel.h"
#include "intake/money/moneypanel.h"

#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "testenv.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::intake;

namespace {

TGOODS_LIST sectionGoods(const char *no, const char *deliveryPrice, const char *takeOutPrice, bool adult)
{
    TGOODS_LIST g;
    g.ST_GOODS_NO = no;
    g.GOODS_NAME = QString::fromLatin1(no);
    g.ORD_PRICE = deliveryPrice;
    g.SELL_PRICE = takeOutPrice;
    g.ORD_STATUS = "1";
    g.DATA_STATUS = "1";
    g.ADULT_YN = adult ? "Y" : "N";
    return g;
}

// A mart (adult goods need the customer's verification): a plain goods and an adult one.
TST_LIST sectionStore()
{
    TST_LIST st;
    st.ST_CODE = "S000009";
    st.SHOP_TYPE = "2";
    st.DATA_STAUS = "1";
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.GOODS_LIST = {sectionGoods("00001", "8000", "7000", false), sectionGoods("00002", "5000", "4500", true)};
    return st;
}

// The goods section on a bare page, over the store list of one store; the page's answers are the rig's
// fields, and the store list is put back when the rig goes.
struct GoodsSectionRig
{
    QVector<TST_LIST> keptStores = ST_LIST;
    QWidget page;
    bool delivery = true, adultVerified = false, modifying = false, prepaid = false;
    int touched = 0;
    GoodsPanel *panel = nullptr;

    GoodsSectionRig()
    {
        ST_LIST = {sectionStore()};
        auto *history = new QTableView(&page);
        GoodsLinks links;
        links.page = &page;
        links.storeRow = [] { return 0; };
        links.delivery = [this] { return delivery; };
        links.adultVerified = [this] { return adultVerified; };
        links.modifying = [this] { return modifying; };
        links.goodsTouched = [this] { ++touched; };
        links.prepaidDown = [this] { return prepaid; };
        links.goodsHistory = [history] { return history; };
        panel = new GoodsPanel(&page, links);
        auto *root = new QVBoxLayout(&page);
        root->addWidget(panel->buildGoodsBox(&page));
        panel->bindBasket();
        panel->resetGoods();
    }
    ~GoodsSectionRig() { ST_LIST = keptStores; }
    QString box(const char *name) const { return kv::test::namedControl<QLineEdit>(&page, name)->text(); }
};

} // namespace

class TestGoodsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // One unit added with a discount of 1,000 typed: the delivery or take-out price by the order's kind, an
    // adult goods only for a verified customer (else its refusal and no change), and a modified order told
    // of every change; a modified prepaid order keeps its amount to collect of 0.
    void addingTakesThePagesAnswers_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("adultVerified");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<bool>("prepaid");
        QTest::addColumn<QString>("goodsNo");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("goods");     // the goods box
        QTest::addColumn<QString>("toCollect"); // the amount box
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("touched");
        QTest::newRow("delivery price") << true << false << false << false << "00001" << 1 << "8,000"
                                        << "7,000" << 0 << 0;
        QTest::newRow("take-out price") << false << false << false << false << "00001" << 1 << "7,000"
                                        << "6,000" << 0 << 0;
        QTest::newRow("adult goods, not verified") << true << false << false << false << "00002" << 0 << "0"
                                                   << "0" << 1 << 0;
        QTest::newRow("adult goods, verified") << true << true << false << false << "00002" << 1 << "5,000"
                                               << "4,000" << 0 << 0;
        QTest::newRow("modified order") << true << false << true << false << "00001" << 1 << "8,000"
                                        << "7,000" << 0 << 1;
        QTest::newRow("modified prepaid order") << true << false << true << true << "00001" << 1 << "8,000"
                                                << "0" << 0 << 1;
    }
    void addingTakesThePagesAnswers()
    {
        GoodsSectionRig rig;
        QFETCH(bool, delivery);
        QFETCH(bool, adultVerified);
        QFETCH(bool, modifying);
        QFETCH(bool, prepaid);
        QFETCH(QString, goodsNo);
        QFETCH(int, refusals);
        rig.delivery = delivery;
        rig.adultVerified = adultVerified;
        rig.modifying = modifying;
        rig.prepaid = prepaid;
        rig.panel->setAmount(GoodsAmount::Discount, 1000);
        kv::test::MsgBoxAnswerer boxes;
        if (refusals)
            boxes.ok();
        rig.panel->proc_Add_Order_Goods(0, goodsNo, {}, {}, {}, {}, {});
        QTEST(int(rig.panel->basket().count()), "lines");
        QTEST(rig.box("CCR_GOODS_AMT"), "goods");
        QTEST(rig.box("CCR_AMOUNT"), "toCollect");
        QCOMPARE(boxes.shownCount(), refusals);
        QTEST(rig.touched, "touched");
        QCOMPARE(rig.box("CCR_DOWN_AMT"), QStringLiteral("1,000"));
    }

    // Another store takes the goods and their amount away and the amount to collect follows, the typed
    // service fee staying; with no goods line a goods amount the user typed stays as it is.
    void droppingTheGoodsForAnotherStore()
    {
        GoodsSectionRig rig;
        rig.panel->setAmount(GoodsAmount::Service, 500);
        rig.panel->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        QCOMPARE(rig.box("CCR_AMOUNT"), QStringLiteral("8,500"));
        const QStringList typedWithGoods = rig.panel->typedValues();
        QVERIFY(typedWithGoods.contains(QStringLiteral("goods=00001,,,,x1")));

        QVERIFY(rig.panel->dropGoods());
        QVERIFY(rig.panel->basket().isEmpty());
        QCOMPARE(kv::test::namedControl<QTreeView>(&rig.page, "CTL_GOODS")->model()->rowCount(), 0);
        QCOMPARE(rig.box("CCR_GOODS_AMT"), QStringLiteral("0"));
        QCOMPARE(rig.box("CCR_SRV_AMT"), QStringLiteral("500"));
        QCOMPARE(rig.box("CCR_AMOUNT"), QStringLiteral("500"));
        QVERIFY(rig.panel->typedValues() != typedWithGoods);

        rig.panel->setAmount(GoodsAmount::Goods, 3000);
        QVERIFY(!rig.panel->dropGoods());
        QCOMPARE(rig.panel->amount(GoodsAmount::Goods), qint64(3000));
        QCOMPARE(rig.box("CCR_AMOUNT"), QStringLiteral("500"));
    }
};

QTEST_MAIN(TestGoodsPanel)
#include "tst_goodspanel.moc"

// The intake page's save buttons offscreen against the test server: "접수" sends the page as the order
// request, the goods lines and the confirmation and closes the page; a failed check, a refusal or a lost
// reply keep the page open with everything the user typed.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "intake/customer/customerlookup.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakeservices.h"
#include "intake/save/madeorder.h"
#include "intake/save/modifysave.h"
#include "intake/save/ordersave.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders_seed.h"
#include "procs_intake_save.h"
#include "procs_orders.h"

#include "foundation/records/globals.h"
#include "foundation/records/records.h"

using namespace intaketest;
using namespace kv::intake;

namespace {

class RecordingDesk final : public IntakeDesk
{
public:
    void returnToScreen(const QString &screen) override { opened << screen; }
    void openOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    void openCourierOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    // As the main window does: the modify page loads the order, then takes the goods carried over.
    bool openMadeOrder(const MadeOrder &order, const QList<BasketLine> &goods) override
    {
        made << order.ordNo + QLatin1Char(' ') + QString::number(goods.size());
        if (!modifyPage)
            return true;
        modifyPage->GI_GUBUN = 1;
        modifyPage->GI_ORD = 1;
        modifyPage->CTE_ORD_NO->setText(order.ordNo);
        modifyPage->CTE_ORD_NO->setToolTip(QStringLiteral("1"));
        modifyPage->GS_ST_CD = order.status;
        modifyPage->proc_Init();
        if (modifyPage->orderDetailFailed)
            return false;
        if (!goods.isEmpty())
            modifyPage->takeUnsavedGoods(goods);
        modifyPage->show();
        return true;
    }
    QStringList opened, made;
    TFRM_ACCEPT *modifyPage = nullptr;
};

// The live orders the server holds for the page's phone at its store.
QStringList ordersOfThePhone(kv::test::ServerFixture &fx)
{
    QStringList found;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder *o : gen.live({}))
            if (o->tel == QLatin1String("01012345678") && o->store.code == QLatin1String("S000001"))
                found << o->ordNo;
    });
    return found;
}

// The goods lines the server holds for an order.
int goodsLinesOf(kv::test::ServerFixture &fx, const QString &ordNo)
{
    int n = 0;
    for (const QStringList &row : fx->data().rows(kvts::intakesave::kGoodsLines))
        n += row.value(0) == ordNo ? 1 : 0;
    return n;
}

// The save button of a modify page: the first button of its status group ("수정").
QPushButton *modifyButton(TFRM_ACCEPT &page)
{
    auto *group = page.findChild<QGroupBox *>(page.statusActions()->shownStatusGroup());
    return group ? group->findChild<QPushButton *>() : nullptr;
}

} // namespace

class TstIntakeSave : public QObject
{
    Q_OBJECT
private:
    void prepareStore()
    {
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.ST_NAME = QStringLiteral("데모치킨");
        st.ST_APP_NAME = QStringLiteral("데모치킨앱");
        st.SHOP_TYPE = QStringLiteral("1");
        st.DVRY_TYPE_CD = QStringLiteral("1001");
        TGOODS_LIST g;
        g.ST_CODE = st.ST_CODE;
        g.ST_GOODS_NO = QStringLiteral("00001");
        g.GOODS_NAME = QStringLiteral("메뉴 1-1");
        g.ORD_PRICE = QStringLiteral("8500");
        g.ORD_STATUS = QStringLiteral("1");
        g.TAX_YN = QStringLiteral("Y");
        st.GOODS_LIST << g;
        st.SL_GOODS_NO << QStringLiteral("00001");
        ST_LIST = {st};
        gsl_StNo = QStringList{st.ST_CODE.str()};
        TDVRY_GRP_INFO own;
        own.DVRY_TYPE_CD = QStringLiteral("1001");
        own.STATUS_TYPE = QStringLiteral("1");
        own.MNG_YN = true;
        DVRY_GRP_INFO = {own};
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
    }

    void fillPage(TFRM_ACCEPT &page)
    {
        intaketest::fillDeliveryOrder(page);
        page.goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
        page.show();
    }

private slots:
    void acceptSavesAndClosesThePage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("접수") << "CBT_ACCEPT"
                              << "1001";
        QTest::newRow("문의") << "CBT_REQ"
                              << "4003";
        QTest::newRow("배달요청") << "btnOrdSaveReady"
                                  << "2001";
    }
    void acceptSavesAndClosesThePage()
    {
        QFETCH(QString, button);
        QFETCH(QString, status);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        auto *b = page.findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();

        const kvts::Request req = s.fx->lastRequest(kNewOrderProc);
        QCOMPARE(req.values.size(), kNewOrderValues);
        QCOMPARE(req.value(3), status);
        QCOMPARE(req.value(5), QStringLiteral("S000001"));
        QCOMPARE(req.value(6), QStringLiteral("01012345678"));
        QCOMPARE(req.value(14), QStringLiteral("데모치킨앱"));
        QCOMPARE(req.value(19), QStringLiteral("아크플레이스 12층"));
        QCOMPARE(req.value(25), QStringLiteral("17000"));
        QCOMPARE(req.value(36), QStringLiteral("3000"));
        QCOMPARE(req.value(38), QStringLiteral("메뉴 1-1"));
        const kvts::Request line = s.fx->lastRequest(kGoodsLineProc);
        QCOMPARE(line.value(2), page.CTE_ORD_NO->text());
        QCOMPARE(line.value(4), QStringLiteral("2"));
        QCOMPARE(line.value(6), QStringLiteral("8500"));
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 1);
        QVERIFY(!page.CTE_ORD_NO->text().isEmpty());
        QVERIFY(page.isHidden());
        QCOMPARE(desk.opened, QStringList{QStringLiteral("FRM_ORD")});
        QVERIFY2(calls.boxes.isEmpty(), qPrintable(calls.boxes.join(QLatin1Char('\n'))));
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    void takeoutGoesOutWithoutAddressDetails()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        kv::test::namedControl<QRadioButton>(&page, "CRG_TAKEOUT")->setChecked(true);
        // Typed after the switch, and still not sent.
        kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->setText(QStringLiteral("포장 손님"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.0330"));
        page.CBT_ACCEPT->click();
        const kvts::Request req = s.fx->lastRequest(kNewOrderProc);
        QCOMPARE(req.values.size(), kNewOrderValues);
        QCOMPARE(req.value(2), QStringLiteral("1002"));
        QCOMPARE(req.value(10), QStringLiteral("Y"));
        QCOMPARE(req.value(11).size(), 14);
        for (int at : {17, 18, 19, 20, 22, 23})
            QVERIFY2(req.value(at).isEmpty(), qPrintable(QString::number(at + 1) + QLatin1Char('=') + req.value(at)));
        QCOMPARE(req.value(36), QStringLiteral("0"));
        QCOMPARE(req.value(32), QStringLiteral("1001")); // the store's own delivery type
        QVERIFY(page.isHidden());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // The order request has no place for the name: a name typed for a caller the lookup did not know is
    // saved as the customer's record once the order is accepted; a known customer's record is left alone.
    void aNewCustomersNameIsSavedWithTheOrder_data()
    {
        QTest::addColumn<QString>("customerNo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("customerSaves");
        QTest::newRow("new customer, name typed") << QString() << QStringLiteral(" 홍길동 ") << 1;
        QTest::newRow("new customer, no name") << QString() << QString() << 0;
        QTest::newRow("known customer") << QStringLiteral("C000101") << QStringLiteral("김민수") << 0;
    }
    void aNewCustomersNameIsSavedWithTheOrder()
    {
        QFETCH(QString, customerNo);
        QFETCH(QString, name);
        QFETCH(int, customerSaves);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NO")->setText(customerNo);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->setText(name);
        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QVERIFY(page.isHidden());
        const QList<kvts::Request> saves = s.fx->requests(kv::intake::kCustomerSaveProc);
        QCOMPARE(saves.size(), customerSaves);
        if (customerSaves == 1)
            QCOMPARE(saves.first().values.mid(0, 4),
                     (QStringList{"S000001", "01012345678", USER_INFO.ID, QStringLiteral("홍길동")}));
        QVERIFY2(calls.boxes.isEmpty(), qPrintable(calls.boxes.join(QLatin1Char('\n'))));
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A page the previous caller's lookup filled, opened again by a call from a number the server does not
    // know: nothing of the previous caller's record stays on it, so the order's save does not give the new
    // caller the previous caller's name.
    void aCallKeepsNothingOfThePreviousCallersRecord()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        const auto call = [&page](const QString &number) {
            page.GI_GUBUN = 0;
            page.CTE_ST_NO->setText(QStringLiteral("S000001"));
            kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(number);
            page.proc_Acc_init();
        };
        call(QStringLiteral("010-1234-5678"));
        const QString previousName = kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text();
        QVERIFY(!previousName.isEmpty());
        page.proc_Close_Page();

        call(QStringLiteral("010-2222-3333"));
        for (const char *name : {"CTE_CU_NO", "CTE_CU_NAME", "edCustName"})
            QVERIFY2(kv::test::namedControl<QLineEdit>(&page, name)->text().isEmpty(), name);
        fillPage(page);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("010-2222-3333"));
        s.fx->clearRecords();
        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QVERIFY(page.isHidden());
        QCOMPARE(s.fx->requests(kv::intake::kCustomerSaveProc).size(), 0);
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // The modify request has no place for the name either: a name changed on the modify page goes to the
    // customer's record once the change is accepted; the name the order's customer came with is not sent.
    void aNameChangedOnTheModifyPageIsSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("customerSaves");
        QTest::newRow("name changed") << QStringLiteral("김민준") << 1;
        QTest::newRow("name as loaded") << QString() << 0;
    }
    void aNameChangedOnTheModifyPageIsSaved()
    {
        QFETCH(QString, name);
        QFETCH(int, customerSaves);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        page.CBT_ACCEPT->click();
        const QString ordNo = page.CTE_ORD_NO->text();
        QVERIFY(!ordNo.isEmpty());
        TFRM_ACCEPT mod;
        mod.GI_GUBUN = 1;
        mod.GI_ORD = 1;
        mod.CTE_ORD_NO->setText(ordNo);
        mod.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
        mod.GS_ST_CD = QStringLiteral("1001");
        mod.proc_Init();
        QVERIFY(!mod.orderDetailFailed);
        const QString loaded = kv::test::namedControl<QLineEdit>(&mod, "CTE_CU_NAME")->text();
        QVERIFY(!loaded.isEmpty());
        if (!name.isEmpty())
            kv::test::namedControl<QLineEdit>(&mod, "CTE_CU_NAME")->setText(name);
        mod.show();
        const QString shown = mod.statusActions()->shownStatusGroup();
        QVERIFY2(!shown.isEmpty(), qPrintable(mod.GS_ST_CD));
        auto *group = mod.findChild<QGroupBox *>(shown);
        QPushButton *edit = group ? group->findChild<QPushButton *>() : nullptr;
        QVERIFY(edit);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok(); // "수정했습니다."
        edit->click();
        QCOMPARE(s.fx->requests(kv::intake::kModifyOrderProc).size(), 1);
        QVERIFY(mod.isHidden());
        const QList<kvts::Request> saves = s.fx->requests(kv::intake::kCustomerSaveProc);
        QCOMPARE(saves.size(), customerSaves);
        if (customerSaves == 1)
            QCOMPARE(saves.first().values.mid(0, 4), (QStringList{"S000001", "01012345678", USER_INFO.ID, name}));
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A modify save whose reply is lost may or may not have been taken. The user is told so, nothing is
    // sent again, everything typed stays, and the page reads the order's history again (where the change
    // the server made is listed). A new order's lost save is lostNewOrderBecomesItsModifyPage's.
    void lostSaveReadsTheListAgain()
    {
        const bool modify = true;
        Session s;
        QVERIFY(s.connected);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        TFRM_ACCEPT mod;
        TFRM_ACCEPT *shown = &page;
        QPushButton *save = page.CBT_ACCEPT;
        QString proc = kNewOrderProc;
        if (modify) {
            page.CBT_ACCEPT->click();
            QVERIFY(!page.CTE_ORD_NO->text().isEmpty());
            mod.GI_GUBUN = 1;
            mod.GI_ORD = 1;
            mod.CTE_ORD_NO->setText(page.CTE_ORD_NO->text());
            mod.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
            mod.GS_ST_CD = QStringLiteral("1001");
            mod.proc_Init();
            QVERIFY(!mod.orderDetailFailed);
            mod.show();
            auto *group = mod.findChild<QGroupBox *>(mod.statusActions()->shownStatusGroup());
            save = group ? group->findChild<QPushButton *>() : nullptr;
            QVERIFY(save);
            shown = &mod;
            proc = kModifyOrderProc;
        }
        kv::test::namedControl<QLineEdit>(shown, "CM_ETC")->setText(QStringLiteral("벨 누르지 마세요"));
        shown->cxPageControl1->setCurrentIndex(0);
        s.fx->clearRecords();
        calls.boxes.clear();
        // The server makes the change; its reply is cut off.
        s.fx->scriptFault(proc, kvts::Fault::dropMidReply());
        save->click();

        QCOMPARE(s.fx->requests(proc).size(), 1);
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + kv::unknownOutcomeText()});
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->remarks()->remark(), QStringLiteral("벨 누르지 마세요"));
        if (modify) {
            QCOMPARE(s.fx->requests(kOrderHistProc).size(), 1);
            QCOMPARE(shown->cxPageControl1->currentWidget(), shown->loadedOrder()->historyTab());
            const QAbstractItemModel *hist = shown->loadedOrder()->history();
            QStringList changes;
            for (int r = 0; r < hist->rowCount(); ++r)
                changes << hist->index(r, HC_CHANGE).data().toString();
            QVERIFY2(changes.contains(QStringLiteral("주문수정")), qPrintable(changes.join(u'|')));
        } else {
            QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
            QCOMPARE(s.fx->requests(kGoodsLineProc).size(), 0);
            QCOMPARE(s.fx->requests(QStringLiteral("CS01_03_V02")).size(), 1);
            QCOMPARE(shown->cxPageControl1->currentWidget(),
                     kv::test::namedControl<QTableView>(shown, "CTV_CU_ORD")->parentWidget());
            QCOMPARE(kv::test::namedControl<QTableView>(shown, "CTV_CU_ORD")->model()->rowCount(),
                     2); // the server's past orders of the caller
            QCOMPARE(kv::test::namedControl<QLineEdit>(shown, "CM_ADDR_DETAIL")->text(),
                     QStringLiteral("아크플레이스 12층"));
            QCOMPARE(shown->goods()->basket().count(), 1);
        }
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A reply lost after the server stored the order, a goods line or the confirmation: the page reads the
    // caller's orders (unless the server gave the number), becomes the modify page of the one order the
    // server holds, carrying the goods when they are not known saved, and says so in one box that waits.
    // "수정" there completes the order: the server holds one order with its goods, and no second order.
    void lostNewOrderBecomesItsModifyPage_data()
    {
        QTest::addColumn<QString>("lostProc");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("carried");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<int>("lookups"); // the reading, then the modify page's own customer lookup
        const int drop = int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("order") << kNewOrderProc << drop << 1 << kUnsavedGoodsAndConfirmation << 2;
        QTest::newRow("order, cut mid reply")
            << kNewOrderProc << int(kvts::Fault::DropMidReply) << 1 << kUnsavedGoodsAndConfirmation << 2;
        QTest::newRow("goods line") << kGoodsLineProc << drop << 1 << kUnsavedGoods << 1;
        QTest::newRow("confirmation") << kOrderConfirmProc << drop << 0 << kUnsavedConfirmation << 1;
    }
    void lostNewOrderBecomesItsModifyPage()
    {
        QFETCH(QString, lostProc);
        QFETCH(int, fault);
        QFETCH(int, carried);
        QFETCH(QString, parts);
        QFETCH(int, lookups);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_ACCEPT page;
        fillPage(page);
        TFRM_ACCEPT mod;
        desk.modifyPage = &mod;
        s.fx->clearRecords();
        kvts::Fault f;
        f.kind = kvts::Fault::Kind(fault);
        s.fx->scriptFault(lostProc, f);
        page.CBT_ACCEPT->click();

        const QStringList held = ordersOfThePhone(s.fx);
        QCOMPARE(held.size(), 1);
        const QString ordNo = held.first();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), lookups);
        QCOMPARE(desk.made, QStringList{ordNo + QLatin1Char(' ') + QString::number(carried)});
        QVERIFY(page.isHidden());
        QCOMPARE(mod.CTE_ORD_NO->text(), ordNo);
        QCOMPARE(mod.goods()->basket().count(), 1);
        QCOMPARE(calls.boxes.last(), QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") +
                                         madeOrderFoundText(ordNo, parts));

        // "수정" on the modify page completes the order the server holds.
        QPushButton *save = modifyButton(mod);
        QVERIFY(save);
        boxes.ok(); // "수정했습니다."
        save->click();
        QCOMPARE(ordersOfThePhone(s.fx), QStringList{ordNo});
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QCOMPARE(goodsLinesOf(s.fx, ordNo), 1);
        QCOMPARE(s.fx->data().rows(kvts::intakesave::kGoodsLines).size(), 1);
        QVERIFY(s.fx->data().rows(kvts::intakesave::kConfirmed).contains(QStringList{ordNo}));
        QVERIFY(boxes.allAnswersConsumed());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A new order the server took whose reply is lost, while the customer's orders cannot be read either:
    // the page says it could not check and keeps everything typed; the next "접수" reads again and sends no
    // order, and the page becomes the order found. The server holds the order once.
    void noSecondOrderBeforeTheReading()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        s.fx->clearRecords();
        s.fx->scriptFault(kNewOrderProc, kvts::Fault::appliedThenDrop());
        s.fx->scriptFault(kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 1);
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") +
                                          madeOrderUnreadText()});
        QVERIFY(page.isVisible());
        QVERIFY(desk.made.isEmpty());
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->text(),
                 QStringLiteral("아크플레이스 12층"));

        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        QCOMPARE(s.fx->requests(kGoodsLineProc).size(), 0);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 2);
        const QStringList held = ordersOfThePhone(s.fx);
        QCOMPARE(held.size(), 1);
        QCOMPARE(desk.made, QStringList{held.first() + QStringLiteral(" 1")});
        QCOMPARE(calls.boxes.last(),
                 QStringLiteral("E:") + madeOrderFoundText(held.first(), kUnsavedGoodsAndConfirmation));
        QVERIFY(page.isHidden());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A page closed while the reading after its lost save was still due, then opened by the next call from
    // another number: that caller's "접수" sends their own order, and nothing of it goes to the earlier
    // caller's order.
    void aCallOpensThePageWithoutTheEarlierLostSave()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        s.fx->clearRecords();
        s.fx->scriptFault(kNewOrderProc, kvts::Fault::appliedThenDrop());
        s.fx->scriptFault(kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        page.CBT_ACCEPT->click();
        QCOMPARE(calls.boxes.last(),
                 QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") + madeOrderUnreadText());
        page.proc_Close_Page();
        QVERIFY(page.isHidden());

        // What the incoming-call routine puts into the page before it opens it.
        page.GI_GUBUN = 0;
        page.CTE_ST_NO->setText(QStringLiteral("S000001"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("010-2222-3333"));
        page.proc_Acc_init();
        fillPage(page);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("010-2222-3333"));
        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 2);
        QCOMPARE(s.fx->lastRequest(kNewOrderProc).values.value(6), QStringLiteral("01022223333"));
        QVERIFY(desk.made.isEmpty());
        QVERIFY(page.isHidden());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    // A reply lost before the server stored anything: the reading finds no order, the page stays "new"
    // with everything typed, and the next "접수" is a fresh save.
    void noOrderFoundKeepsThePageNew()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        TFRM_ACCEPT page;
        fillPage(page);
        s.fx->clearRecords();
        s.fx->scriptFault(kNewOrderProc, kvts::Fault::dropBeforeReply());
        page.CBT_ACCEPT->click();
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") +
                                          madeOrderNoneText()});
        QVERIFY(ordersOfThePhone(s.fx).isEmpty());
        QVERIFY(page.isVisible());
        QVERIFY(desk.made.isEmpty());
        QCOMPARE(page.goods()->basket().count(), 1);

        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 2);
        QCOMPARE(ordersOfThePhone(s.fx).size(), 1);
        QVERIFY(page.isHidden());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }

    void failedSaveKeepsThePage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("orderRequests");
        QTest::newRow("no phone") << "check" << 0;
        QTest::newRow("refused") << "refused" << 1;
        QTest::newRow("no reply") << "drop" << 1;
        QTest::newRow("group not operating, 아니오") << "group" << 0;
        QTest::newRow("16 phone digits") << "phone16" << 0;
        QTest::newRow("store known only from the board") << "boardStore" << 0;
        QTest::newRow("store shown is not the store chosen") << "otherStore" << 0;
    }
    void failedSaveKeepsThePage()
    {
        QFETCH(QString, how);
        QFETCH(int, orderRequests);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        RecordingDesk desk;
        setIntakeDesk(&desk);
        prepareStore();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_ACCEPT page;
        fillPage(page);
        if (how == QLatin1String("check")) {
            kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->clear();
            boxes.ok();
        } else if (how == QLatin1String("refused")) {
            s.fx->scriptReply(kNewOrderProc,
                              kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("영업시간이 아닙니다.")));
        } else if (how == QLatin1String("drop")) {
            s.fx->scriptFault(kNewOrderProc, kvts::Fault::dropBeforeReply());
        } else if (how == QLatin1String("group")) {
            DVRY_GRP_INFO.first().MNG_YN = false;
            boxes.no();
        } else if (how == QLatin1String("phone16")) {
            kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("0101234567890123"));
            boxes.ok();
        } else if (how == QLatin1String("boardStore")) {
            // A code-only row, as the board adds for an order of a store outside the user's list.
            TST_LIST board;
            board.ST_CODE = QStringLiteral("S000177");
            ST_LIST.prepend(board);
            gsl_StNo.insert(0, QStringLiteral("S000177"));
            page.CTE_ST_NO->setText(QStringLiteral("S000177"));
            boxes.ok();
        } else if (how == QLatin1String("otherStore")) {
            page.CTE_ST_NO->setText(QStringLiteral("S000177"));
            boxes.ok();
        }
        page.CBT_ACCEPT->click();
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), orderRequests);
        QCOMPARE(s.fx->requests(kGoodsLineProc).size(), 0);
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 0);
        QVERIFY(page.isVisible());
        QVERIFY(page.CTE_ORD_NO->text().isEmpty());
        QVERIFY(desk.opened.isEmpty());
        // Everything typed is still there.
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->text(),
                 QStringLiteral("아크플레이스 12층"));
        QCOMPARE(page.goods()->basket().count(), 1);
        QCOMPARE(page.goods()->basket().lines().first().quantity, 2);
        if (orderRequests == 1)
            QCOMPARE(calls.boxes.size(), 1);
        if (how == QLatin1String("check"))
            QCOMPARE(boxes.last().text, QStringLiteral("고객 전화번호가 없습니다"));
        if (how.endsWith(QLatin1String("Store")))
            QCOMPARE(boxes.last().text, QStringLiteral("가맹점을 선택해야 합니다."));
        if (how == QLatin1String("phone16"))
            QCOMPARE(boxes.last().text, QStringLiteral("전화번호의 길이는 최대 15자리입니다."));
        QVERIFY(boxes.allAnswersConsumed());
        setIntakeCalls(nullptr);
        setIntakeDesk(nullptr);
    }
};

QTEST_MAIN(TstIntakeSave)
#include "tst_intakesave.moc"

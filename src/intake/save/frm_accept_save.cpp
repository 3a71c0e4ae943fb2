// Saving a new order: the three save buttons, the input check, the order request and, once the server
// gave the order number, its goods lines and confirmation. The rules live in ordersave.h and
// ordergoods.h; this file reads the page into them and acts on the outcome.

#include "channel/reply.h"
#include "intake/customer/customerlookup.h"
#include "intake/goods/ordergoods.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/save/madeorder.h"
#include "intake/save/orderdetail.h"
#include "intake/save/ordersave.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "platform/platform.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QItemSelectionModel>

using namespace kv::intake;

void TFRM_ACCEPT::bindSaveButtons()
{
    auto *row = qobject_cast<QBoxLayout *>(CGB_ACC->layout());
    CBT_ACCEPT = new QPushButton(QStringLiteral("접수"), CGB_ACC);
    CBT_ACCEPT->setObjectName(QStringLiteral("CBT_ACCEPT"));
    CBT_ACCEPT->setProperty("Tag", 1001);
    CBT_REQ = new QPushButton(QStringLiteral("문의"), CGB_ACC);
    CBT_REQ->setObjectName(QStringLiteral("CBT_REQ"));
    CBT_REQ->setProperty("Tag", 4003);
    if (!btnOrdSaveReady->property("Tag").isValid())
        btnOrdSaveReady->setProperty("Tag", 2001);
    if (row) {
        row->insertWidget(0, CBT_ACCEPT);
        row->insertWidget(1, CBT_REQ);
    }
    for (QPushButton *b : {CBT_ACCEPT, CBT_REQ, btnOrdSaveReady})
        connect(b, &QPushButton::clicked, this, [this, b] { CBT_ACCEPTClick(b); });
}

void TFRM_ACCEPT::CBT_ACCEPTClick(QPushButton *sender)
{
    proc_Order_Insert(QString::number(sender->property("Tag").toInt()));
    ApplicationEvents1Tag = 0;
}

QString TFRM_ACCEPT::func_CheckChangeDetailAddr(const QString &strOldAddr, const QString &strNewAddr) const
{
    return checkChangeDetailAddr(strOldAddr, strNewAddr);
}

bool TFRM_ACCEPT::func_CheckInput(const QString &AStoreType)
{
    OrderCheckInput in;
    in.stNo = CTE_ST_NO->text();
    // A new order goes only to the store the page shows chosen, and only to a store the session loaded:
    // the board's orders make code-only rows of stores the user cannot order for (no type, no goods).
    if (GI_GUBUN == 0) {
        const TST_LIST *st = currentStore();
        if (!st || st->ST_CODE.str() != in.stNo || st->SHOP_TYPE.str().isEmpty())
            in.stNo.clear();
    }
    in.shopType = AStoreType;
    in.phone = customer()->phone();
    const kv::intake::Destination destination = addresses()->destination();
    in.addr1 = destination.address;
    in.detail = destination.detail;
    conditions()->fillOrderCheck(in);
    const PaymentValues pay = money()->paymentValues();
    in.goods = pay.goods;
    in.discount = pay.discount;
    in.service = pay.service;
    in.amount = pay.amount;
    for (const BasketLine &l : goods()->basket().lines())
        in.goodsNames << l.name;
    const OrderCheckResult r = checkOrderInput(in);
    if (r.ok)
        return true;
    func_ShowMsg(r.message, QStringLiteral("I"));
    switch (r.focus) {
    case CheckFocus::StoreList:
        cxPageControl1->setCurrentIndex(0);
        break;
    case CheckFocus::Phone:
        customer()->focusPhone();
        break;
    case CheckFocus::Address:
        break;
    case CheckFocus::Detail:
        addresses()->selectDetail();
        break;
    case CheckFocus::AddPrice:
    case CheckFocus::DelFee:
    case CheckFocus::BaseFee:
        conditions()->focusCheckFailure(r.focus, r.resetValue);
        break;
    case CheckFocus::GoodsAmount:
        goods()->focusAmount(GoodsAmount::Goods);
        break;
    case CheckFocus::Discount:
        goods()->focusAmount(GoodsAmount::Discount);
        break;
    case CheckFocus::Service:
        goods()->focusAmount(GoodsAmount::Service);
        break;
    case CheckFocus::GoodsLine:
        goods()->focusGoodsLine(r.goodsLine);
        break;
    case CheckFocus::None:
        break;
    }
    return false;
}

SavedOrder TFRM_ACCEPT::savedOrder() const
{
    return SavedOrder{CTE_ST_NO->text(), USER_INFO.ID, CTE_ORD_NO->text(), sOrderType == QLatin1String("1009")};
}

void TFRM_ACCEPT::takeUnsavedGoods(const QList<BasketLine> &lines)
{
    goods()->showGoods(lines);
    GB_GOODS = true;
}

bool TFRM_ACCEPT::becomeMadeOrder(const MadeOrder &order, bool goodsUnsaved)
{
    // The modify page takes the order and this page's work: this page closes, the modify page in front.
    return handToModifyPage(order, goodsUnsaved ? goods()->basket().lines() : QList<BasketLine>(),
                            [this] { proc_Close_Page(); });
}

bool TFRM_ACCEPT::proc_Order_Goods_Save()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    return saveOrderGoods(*calls, savedOrder(), goods()->basket().lines());
}

bool TFRM_ACCEPT::func_Order_Confirm()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    const QString ordNo = CTE_ORD_NO->text();
    return confirmOrder(*calls, ordNo,
                        [calls, ordNo, this] { return rereadOrderDetail(*calls, ordNo, USER_INFO.ID, sOrderType); });
}

// The order carries no customer name: the customer record holds it. After an accepted save the record takes
// the name typed on the page when the server does not hold it yet: on a new order the name of a caller the
// lookup did not know, on the modify page a name other than the one the order's customer came with.
void TFRM_ACCEPT::saveTypedCustomerName(const QString &phone, const std::optional<QString> &keptName)
{
    IntakeCalls *calls = intakeCalls();
    if (!calls)
        return;
    const QString typed = customer()->name().trimmed();
    const QString name = keptName || !typed.isEmpty() ? typed : customer()->sameDayName().trimmed();
    if (name.isEmpty() || (keptName ? name == *keptName : !customer()->customerNo().trimmed().isEmpty()))
        return;
    saveOrderCustomerName(*calls, {CTE_ST_NO->text(), phone, USER_INFO.ID, name, customer()->memo()}, !keptName,
                          customer()->customerGate(), [this] { return customer()->rereadCustomerRecord(); });
}

void TFRM_ACCEPT::proc_Order_Insert(const QString &AStatus)
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    // After a save whose reply was lost, no order goes out before a reading showed whether it was made.
    const MadeOrderWatch::Become become = [this](const MadeOrder &o, bool goodsUnsaved) {
        return becomeMadeOrder(o, goodsUnsaved);
    };
    if (!m_orderWatch.mayWrite(*calls, become))
        return;
    const TST_LIST *st = currentStore();
    const QString shopType = st ? st->SHOP_TYPE.str() : QString();
    if (!func_CheckInput(shopType))
        return;

    // The delivery group of the chosen delivery type (the first group when none has it).
    const QString dvryType = conditions()->deliveryGroup();
    if (conditions()->groupStopped() &&
        func_ShowMsg(QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?"),
                     QStringLiteral("Q")) != 1)
        return;

    const QString summary = goodsSummary(goods()->basket().lines());
    if (phoneDigits(customer()->phone()).size() > kMaxPhoneDigits) {
        func_ShowMsg(QStringLiteral("전화번호의 길이는 최대 15자리입니다."), QStringLiteral("I"));
        return;
    }

    const QString lockSeconds = conditions()->lockSeconds(cxLabel44Tag, CCB_LOCK_TIMETag);
    const bool delivery = conditions()->isDelivery();
    if (newOrderType(shopType, delivery) == QLatin1String("1002")) {
        // A takeout order goes out without address details, coordinates and fee.
        conditions()->setFee(0);
        addresses()->clearForTakeout();
        conditions()->clearDistance();
    }

    NewOrderInput in;
    in.userId = USER_INFO.ID;
    in.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    in.status = AStatus;
    in.ordPath = CCB_O3->currentData().toString();
    in.stNo = CTE_ST_NO->text();
    in.shopType = shopType;
    if (st) {
        in.stAppName = st->ST_APP_NAME;
        in.stDvryType = st->DVRY_TYPE_CD.str();
    }
    in.delivery = delivery;
    in.phone = customer()->phone();
    in.custName = customer()->sameDayName();
    in.etc = remarks()->remark();
    const kv::intake::Destination d = addresses()->destination();
    in.area1 = d.area1;
    in.area2 = d.area2;
    in.addr1Hint = d.fullAddress;
    in.addrOld = d.lotAddress;
    in.addrNew = d.roadAddress;
    in.detailKept = strDetailAddr;
    in.detail = d.detail;
    in.addr8to12 = {d.addr8, d.addr9, d.addr10, d.addr11, d.addr12};
    in.mapX = d.mapX;
    in.mapY = d.mapY;
    const PaymentValues pay = money()->paymentValues();
    in.goods = pay.goods;
    in.discount = pay.discount;
    in.amount = pay.amount;
    in.prepaid = pay.prepaid;
    in.service = pay.service;
    in.cup = pay.cup;
    in.delFee = conditions()->fee();
    in.prePayed = pay.kind == PayKind::Prepaid;
    in.cashPayed = pay.kind == PayKind::Cash;
    in.dvryType = dvryType;
    in.lockSeconds = lockSeconds;
    in.delCnt = conditions()->bundle();
    const kv::intake::ConditionTimes times = conditions()->times();
    in.waitMinutes = times.cookingMinutes;
    in.takeoutMinutes = times.takeoutMinutes;
    in.readLead = times.kitchenLead;
    in.readyAfterDispatch = times.readyAfterDispatch;
    in.summary = summary;
    const kv::intake::OrderMemos memos = remarks()->memos();
    in.cuMemo = memos.customer;
    in.stMemo = memos.store;
    in.cuWk = memos.customerToRider;
    in.stWk = memos.storeToRider;
    in.now = kv::platform::clock().now();

    // What the reading after a lost reply looks for: this phone's orders at this store since the press, not
    // those the page listed before it.
    MadeOrderQuery made{kCustomerLookupCallType, in.stNo, in.phone, in.now, {}};
    if (const auto *listed = customer()->pastOrders())
        for (int row = 0; row < listed->rowCount(); ++row)
            made.knownBefore << listed->index(row, PO_ORD_NO).data().toString();
    CTE_ORD_NO->clear();
    SavedOrder order = savedOrder();
    const SaveResult r =
        saveNewOrder(*calls, newOrderProc(shopType), newOrderValues(in), order, goods()->basket().lines());
    if (r.outcome == SaveOutcome::Lost) {
        // The order may exist, or exist without all of it: the watch finds it and this page becomes its
        // modify page; else the page keeps everything the user entered. Nothing is sent again.
        const MadeOrder known{r.ordNo, AStatus, newOrderType(shopType, delivery)};
        m_orderWatch.lost(*calls, {made, r.ordNo, known, r.unsavedParts, r.goodsUnsaved}, become);
        return;
    }
    if (r.outcome != SaveOutcome::Accepted)
        return; // the page keeps everything the user entered
    CTE_ORD_NO->setText(r.ordNo);
    saveTypedCustomerName(customer()->phone(), std::nullopt);
    // A same-day pick-up request prints its label once the order was accepted.
    if (AStatus == QLatin1String("6101"))
        statusActions()->btnSameDayPrintClick();
    proc_Close_Page();
}

// The modify page: the order load (header, locks, masks, goods) and
// the save of the changed order with "수정".
#include "channel/reply.h"
#include "intake/goods/ordergoods.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakerules.h"
#include "intake/save/modifysave.h"
#include "intake/save/orderdetail.h"
#include "intake/save/ordersave.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "platform/platform.h"
#include "session/lists/codetables.h"
#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace kv::intake;

namespace {

void selectByData(QComboBox *box, int value)
{
    const QString v = QString::number(value);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == v) {
            box->setCurrentIndex(i);
            return;
        }
}

QString stars()
{
    return QString(30, QLatin1Char('*'));
}

} // namespace

bool TFRM_ACCEPT::proc_Load_Order_Detail()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return true; // reported as a missing service, not as the order's failure
    }
    const QString proc = orderDetailProc(sOrderType);
    const std::optional<QString> params =
        orderDetailParams(CTE_ORD_NO->text(), USER_INFO.ID, CTE_ORD_NO->toolTip(), sOrderType);
    if (!params) {
        calls->log(proc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        calls->showMsg(detailFailureText(QString()), QStringLiteral("I"));
        return false;
    }
    const QStringList pages =
        kv::pageTexts(calls->pages(proc, kOrderDetailCallType, *params, kOrderDetailPageCount, kIntakeTimeoutMs));
    const OrderDetailLoad load = readOrderDetail(proc, pages);
    if (load.outcome == OrderDetailLoad::NoReply) {
        calls->log(load.logLine);
        calls->showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return false;
    }
    // A detail refused or unreadable before the order's header came is said (the server's message): no
    // empty edit page stands for the order.
    if (!load.header) {
        calls->log(load.logLine);
        calls->showMsg(detailFailureText(load.message), QStringLiteral("I"));
        return false;
    }
    goods()->clearGoods();
    statusActions()->resetStatusPanel();
    applyOrderHeader(*load.header);
    if (load.outcome != OrderDetailLoad::Loaded) {
        calls->log(load.logLine);
        return true;
    }
    goods()->showGoods(load.goods);
    GB_GOODS = false;
    return true;
}

void TFRM_ACCEPT::takeMainDeliveryGroups()
{
    // A store outside the user's list has no groups of its own: the combo names the order's group from
    // the main window's list.
    if (!conditions()->CCB_O8->currentText().isEmpty())
        return;
    conditions()->CCB_O8->clear();
    for (const kv::CodeItem &item : kv::codePickers().CCB_O8)
        conditions()->CCB_O8->addItem(item.description, item.value);
}

void TFRM_ACCEPT::applyOrderHeader(const OrderHeader &h)
{
    const QString status = h.at(2);
    const bool sameDay = sOrderType == kSameDayOrderType;
    const QString listKind = CTE_ORD_NO->toolTip();
    // State, memos and the ids of the order.
    GS_ST_CD = status;
    GS_BR_CD = h.at(53);
    GS_HD_CD = h.at(68);
    remarks()->showMemos({h.at(76), h.at(77), h.at(78), h.at(79), h.at(80)});
    GS_GRP_NO = h.at(84);
    customer()->setOrderCount(h.at(86).isEmpty() ? QStringLiteral("0") : h.at(86));
    goods()->setAmount(GoodsAmount::CupDeposit, h.whole(83, 0));
    CTE_ORG_ORD_NO = h.at(70);
    const bool received = status == QLatin1String("1001");
    conditions()->cxGroupBox2->setEnabled(received);
    conditions()->CRB_ORD->setEnabled(received);
    conditions()->CRG_TAKEOUT->setEnabled(received);

    // Status panel: the indicator and the group of the state (a same-day delivery has its own panel).
    if (!sameDay || h.takeOut()) {
        const StatusPanel panel = statusPanelOf(status, h.takeOut());
        // A status outside the table shows no group and presses no indicator.
        if (!panel.pressed.isEmpty())
            if (auto *b = findChild<QPushButton *>(panel.pressed))
                b->setChecked(true);
        if (!panel.group.isEmpty())
            if (auto *box = findChild<QGroupBox *>(panel.group))
                box->setVisible(true);
    }

    // Store.
    CTE_ST_NO->setText(h.at(4));
    loadStoreLists(h.at(4));
    proc_Set_Store_View();
    takeMainDeliveryGroups();
    CTE_ST_NAME->setText(h.at(5));

    // Lock time: enabled again up to "requested".
    const int seconds = h.whole(56, 10);
    CCB_LOCK_TIMETag = seconds;
    selectByData(conditions()->CCB_LOCK_TIME, lockTimeValue(seconds));
    cxLabel44Tag = conditions()->CCB_LOCK_TIME->currentIndex();
    conditions()->CCB_LOCK_TIME->setEnabled(status.toInt() <= 2001);

    // Delivery group, order path, customer.
    conditions()->CCB_O8->setToolTip(h.at(1));
    const int grp = conditions()->CCB_O8->findData(h.at(38));
    if (grp >= 0)
        conditions()->CCB_O8->setCurrentIndex(grp);
    proc_Set_Ord_Path(h.at(3));
    const int path = CCB_O3->findData(h.at(3));
    if (path >= 0)
        CCB_O3->setCurrentIndex(path);
    CCB_O3->setToolTip(h.at(3));
    GS_ST_TEL = h.at(6);
    customer()->setCustomerNo(h.at(7));
    customer()->setPhone(func_FormatTelNo(h.at(8), 0));
    customer()->setCallerPhone(func_FormatTelNo(h.trimmed(71).isEmpty() ? h.at(72) : h.at(71), 0));
    customer()->proc_Load_Customer();
    customer()->keepLoadedName();
    // The real phone stays aside whenever the page shows a masked one.
    edtBmCuTel = func_FormatTelNo(h.at(8), 0);
    if (listKind == QLatin1String("2")) {
        customer()->setCallerPhone(func_FormatTelNo(h.at(72), 1));
        customer()->setPhone(func_FormatTelNo(h.at(8), 1));
        customer()->setPhoneMasked(true);
    }

    // Remarks and service kind.
    remarks()->setRemark(h.at(12));
    if (h.at(13) == QLatin1String("Y"))
        conditions()->CRG_TAKEOUT->setChecked(true);
    else
        conditions()->CRB_ORD->setChecked(true);
    if (h.at(1) != QLatin1String("1003"))
        conditions()->proc_Set_Service_Kind();
    if (sameDay)
        customer()->setSameDayName(h.at(73));
    GS_ORD_DT = h.at(11);

    // Cooking time and the cook-after-dispatch flag.
    conditions()->CCB_WAIT_TIME->setToolTip(h.at(43));
    selectByData(conditions()->CCB_WAIT_TIME, cookingBucket(h.whole(43, 0)));
    if (h.at(60) == QLatin1String("Y"))
        conditions()->CBR_READY_CTH_Y->setChecked(true);
    else
        conditions()->CBR_READY_CTH_N->setChecked(true);
    conditions()->CLB_READY_CTH->setToolTip(h.at(15));
    conditions()->lbMakeTime->setToolTip(h.at(67));
    conditions()->lblDelay->setText(wholeOr(h.at(85), 0) > 0 ? QStringLiteral("+") + h.at(85) + QStringLiteral("분")
                                                             : QString());

    // Address and amounts.
    conditions()->CTE_ST_MAX_Y->setText(h.at(25));
    conditions()->CTE_ST_MAX_X->setText(h.at(26));
    addresses()->CTE_ADDR1->setText(h.trimmed(54).isEmpty()
                                        ? h.trimmed(28)
                                        : h.trimmed(28) + QStringLiteral(" (") + h.trimmed(54) + QStringLiteral(")"));
    addresses()->CTE_ADDR1->setToolTip(h.trimmed(27));
    addresses()->CTE_ADDR_NAME_OLD->setText(h.trimmed(28));
    addresses()->CTE_ADDR_NAME_NEW->setText(h.trimmed(54));
    addresses()->CTE_AREA1->setText(h.at(57));
    addresses()->CTE_AREA2->setText(h.at(58));
    addresses()->CTE_AREA7->setText(h.trimmed(55));
    addresses()->CTE_CU_MAP_Y->setText(h.at(30));
    addresses()->CTE_CU_MAP_X->setText(h.at(31));
    addresses()->CTE_CU_ADDR_8->setText(h.at(62));
    addresses()->CTE_CU_ADDR_9->setText(h.at(63));
    addresses()->CTE_ADDR_NAME->setText(h.at(64));
    addresses()->CTE_CU_ADDR_10->setText(h.at(64));
    addresses()->CTE_CU_ADDR_11->setText(h.at(65));
    addresses()->CTE_CU_ADDR_12->setText(h.at(66));
    const QString detail = h.trimmed(29);
    if (!detail.isEmpty()) {
        addresses()->CM_ADDR_DETAIL->setText(detail);
    } else if (h.trimmed(55) != detail) {
        addresses()->CM_ADDR_DETAIL->setText(h.trimmed(55));
        strDetailAddr = h.trimmed(55);
    }
    conditions()->CTE_DIS->setText(h.at(44));
    conditions()->CLB_DIS->setText(QString::number(double(qint64(h.at(44).toDouble())) / 1000.0) +
                                   QStringLiteral("Km"));
    goods()->setAmount(GoodsAmount::Goods, h.whole(32, 0));
    goods()->setAmount(GoodsAmount::Discount, qAbs(h.whole(33, 0)));
    goods()->setAmount(GoodsAmount::Service, h.whole(37, 0));
    goods()->setAmount(GoodsAmount::Prepaid, 0);
    goods()->setAmount(GoodsAmount::ToCollect, h.whole(36, 0));

    // Masking of older orders: the real texts stay aside (the remark too) and go out with the save.
    edtBmAddr = addresses()->CTE_ADDR1->text();
    edtBmAddrName = addresses()->CTE_ADDR_NAME->text();
    edtBmAddrDetail = addresses()->CM_ADDR_DETAIL->text();
    edtBmEtc = remarks()->remark();
    MaskInput mi;
    mi.listKind = listKind;
    mi.status = status;
    mi.pathExempt = gsl_O3Flag2.contains(h.at(3));
    mi.now = kv::platform::clock().now();
    mi.orderTime = QDateTime::fromString(h.at(11), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    mi.doneTime = QDateTime::fromString(h.at(20), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_mask = detailMaskOf(mi);
    // The page lives for the run: what an earlier order's mask locked opens again (a past order's phone
    // stays read-only, it shows masked digits), then the mask of this order locks what it hides.
    addresses()->CBT_ADDR->setEnabled(m_mask != DetailMask::A);
    addresses()->CBT_MAP->setEnabled(m_mask == DetailMask::None);
    conditions()->CLB_DIS->setEnabled(m_mask == DetailMask::None);
    addresses()->CM_ADDR_DETAIL->setReadOnly(false);
    customer()->setPhoneMasked(listKind == QLatin1String("2"));
    cxPageControl1->setTabVisible(2, true);
    if (m_mask != DetailMask::None) {
        customer()->setPhoneMasked(true);
        customer()->setPhone(QStringLiteral("***-****-****"));
        const QString area = h.at(57) + QStringLiteral(" ") + h.at(58) + QStringLiteral(" ") +
                             (h.at(62).isEmpty() ? h.at(27) : h.at(62));
        addresses()->CTE_ADDR_NAME->setText(stars());
        addresses()->CTE_ADDR1->setText(m_mask == DetailMask::B ? stars() : area);
        if (m_mask != DetailMask::B)
            addresses()->CM_ADDR_DETAIL->clear();
        if (m_mask != DetailMask::A)
            remarks()->setRemark(QString());
        if (m_mask == DetailMask::C && status == QLatin1String("4002"))
            addresses()->CTE_ADDR1->setText(stars());
        if (m_mask == DetailMask::A) {
            addresses()->CM_ADDR_DETAIL->setReadOnly(true);
            cxPageControl1->setTabVisible(2, false);
        }
    }

    // Payment.
    money()->setPrepaidKindCode(h.at(35));
    if (h.at(34) == QLatin1String("2")) {
        money()->setPayKind(kv::intake::PayKind::Prepaid);
    } else if (h.at(35) == QLatin1String("1001")) {
        money()->setPayKind(kv::intake::PayKind::Cash);
    } else if (h.at(35) == QLatin1String("1002") || h.at(35) == QLatin1String("1007")) {
        money()->setPayKind(kv::intake::PayKind::Card);
    }

    // Fee: the store support is part of the fee shown.
    const qint64 fee = wonFromText(h.at(39));
    const qint64 storeSupport = sameDay ? 0 : wonFromText(h.at(74));
    conditions()->CSE_DEL_FEE->setMinimum(0);
    conditions()->CSE_DEL_FEE->setValue(int(fee + storeSupport));
    if (!sameDay) {
        conditions()->edAddPrice->setValue(wholeOr(h.at(73), 0));
        conditions()->edAddPrice->setProperty("Tag", wholeOr(h.at(73), 0));
        conditions()->edSTAddPrice->setText(h.at(74).isEmpty() ? QStringLiteral("0") : QString::number(storeSupport));
        conditions()->CSE_DEL_FEE->setMinimum(int(storeSupport));
    }
    const int bundle = conditions()->CCB_DEL_CNT->findData(h.at(40));
    if (bundle >= 0)
        conditions()->CCB_DEL_CNT->setCurrentIndex(bundle);
    conditions()->CCE_BASE_FEE->setText(h.at(50));
    loadedOrder()->applyLoadedView(h);
}

bool TFRM_ACCEPT::proc_Order_Update()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    const TST_LIST *st = currentStore();
    const QString shopType = st ? st->SHOP_TYPE.str() : QString();
    const bool masked = customer()->phoneMasked();
    // The check reads the real values of a masked order, never its stars.
    if (masked) {
        customer()->setPhone(edtBmCuTel);
        addresses()->CTE_ADDR1->setText(edtBmAddr);
        addresses()->CTE_ADDR_NAME->setText(edtBmAddrName);
        addresses()->CM_ADDR_DETAIL->setText(edtBmAddrDetail);
    }
    const auto remask = [&] {
        if (!masked)
            return;
        customer()->setPhone(QString());
        for (QLineEdit *e : {addresses()->CTE_ADDR1, addresses()->CTE_ADDR_NAME, addresses()->CM_ADDR_DETAIL})
            e->clear();
    };
    if (!func_CheckInput(shopType)) {
        remask();
        return false;
    }
    if (conditions()->CRB_ORD->isChecked() &&
        (addresses()->CTE_CU_MAP_X->text().isEmpty() || addresses()->CTE_CU_MAP_Y->text().isEmpty()) &&
        func_ShowMsg(QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?"), QStringLiteral("Q")) !=
            1) {
        remask();
        return false;
    }
    const bool sameDay = sOrderType == kSameDayOrderType;
    const bool delivery = conditions()->CRB_ORD->isChecked();
    ModifyOrderFields f;
    f.ordNo = CTE_ORD_NO->text();
    f.userId = USER_INFO.ID;
    f.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    f.storedOrderType = conditions()->CCB_O8->toolTip();
    f.status = GS_ST_CD;
    if (shopType == QLatin1String("1")) {
        f.orderType = delivery ? QStringLiteral("1001") : QStringLiteral("1002");
        f.takeOutFlag = delivery ? QStringLiteral("N") : QStringLiteral("Y");
        f.cookAfterFlag =
            delivery && conditions()->CBR_READY_CTH_Y->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        if (!delivery) {
            conditions()->CSE_DEL_FEE->setValue(0);
            for (QLineEdit *e :
                 {addresses()->CTE_ADDR_NAME, addresses()->CTE_ADDR_NAME_OLD, addresses()->CTE_ADDR_NAME_NEW,
                  addresses()->CTE_CU_MAP_X, addresses()->CTE_CU_MAP_Y, addresses()->CM_ADDR_DETAIL})
                e->clear();
            addresses()->CTE_ADDR1->setToolTip(QString());
            conditions()->CTE_DIS->setText(QStringLiteral("0"));
            conditions()->CLB_DIS->setText(QStringLiteral("0.000km"));
            const QDateTime now = kv::platform::clock().now();
            f.takeOutTime = now.addSecs(60LL * conditions()->CCB_TAKEOUT_TIME->currentData().toString().toInt())
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            f.takeOutLead = conditions()->CCB_READ_TIME->currentData().toString();
        }
    } else {
        f.orderType = sameDay ? kSameDayOrderType : QStringLiteral("1003");
        f.takeOutFlag = QStringLiteral("N");
        f.cookAfterFlag = QStringLiteral("N");
    }
    f.deliveryType = conditions()->CCB_O8->currentData().toString();
    f.pathCd = CCB_O3->currentData().toString();
    f.phone = masked ? edtBmCuTel : customer()->phone();
    f.remarks = (masked && remarks()->remark().isEmpty()) ? edtBmEtc : remarks()->remark();
    CookMinutesInput cook;
    cook.chosen = conditions()->CCB_WAIT_TIME->currentData().toString().toInt();
    cook.loaded = conditions()->CCB_WAIT_TIME->property("Tag").toInt();
    cook.listKind = CTE_ORD_NO->toolTip();
    cook.afterDispatch = conditions()->CBR_READY_CTH_Y->isChecked();
    cook.cookStart = conditions()->lbMakeTime->toolTip();
    cook.dispatchStart = conditions()->CLB_READY_CTH->toolTip();
    f.cookMinutes = QString::number(cookMinutesToSend(cook, kv::wallNow()));
    f.area1 = addresses()->CTE_AREA1->text();
    f.area2 = addresses()->CTE_AREA2->text();
    f.addrHint = addresses()->CTE_ADDR1->toolTip();
    f.addrOld = addresses()->CTE_ADDR_NAME_OLD->text();
    f.detailAddr = func_CheckChangeDetailAddr(strDetailAddr, addresses()->CM_ADDR_DETAIL->text());
    f.addrNew = addresses()->CTE_ADDR_NAME_NEW->text();
    f.mapY = addresses()->CTE_CU_MAP_Y->text();
    f.mapX = addresses()->CTE_CU_MAP_X->text();
    const PaymentValues pay = money()->paymentValues();
    f.goodsAmt = QString::number(pay.goods);
    f.discountAmt = QString::number(pay.discount);
    f.chargeType = pay.chargeType;
    f.payType = pay.payType;
    f.amount = QString::number(pay.amount);
    f.preAmt = QString::number(pay.prepaid);
    f.serviceAmt = QString::number(pay.service);
    f.lockSeconds = lockSecondsText(conditions()->CCB_LOCK_TIME->currentIndex(), cxLabel44Tag, CCB_LOCK_TIMETag,
                                    conditions()->CCB_LOCK_TIME->currentData().toString());
    f.fee = QString::number(conditions()->CSE_DEL_FEE->value());
    f.storeSupport = conditions()->edSTAddPrice->text();
    f.bundle = conditions()->CCB_DEL_CNT->currentData().toString();
    f.goodsSummary = goodsSummary(goods()->basket().lines());
    f.feeDetail = conditions()->CMM_DVRY_CHARGE->toPlainText();
    f.addr8 = addresses()->CTE_CU_ADDR_8->text();
    f.addr9 = addresses()->CTE_CU_ADDR_9->text();
    f.addr10 = addresses()->CTE_CU_ADDR_10->text();
    f.addr11 = addresses()->CTE_CU_ADDR_11->text();
    f.addr12 = addresses()->CTE_CU_ADDR_12->text();
    f.distributorSupport = QString::number(conditions()->edAddPrice->value());
    const kv::intake::OrderMemos memos = remarks()->memos();
    f.cuMemo = memos.customer;
    f.stMemo = memos.store;
    f.cuWork = memos.customerToRider;
    f.stWork = memos.storeToRider;
    f.cupTotal = QString::number(pay.cup);
    f.custName = customer()->sameDayName();
    remask();

    ModifySaveSteps steps;
    steps.sendGoods = [this, calls] {
        QStringList unknownLines;
        if (saveOrderGoods(*calls, savedOrder(), goods()->basket().lines(), nullptr, &unknownLines))
            return kv::OutcomeKind::Done;
        return unknownLines.isEmpty() ? kv::OutcomeKind::Refused : kv::OutcomeKind::Unknown;
    };
    steps.confirm = [this] { return func_Order_Confirm(); };
    // A lost reply: the order's history is read again and shown (a change that was made is listed there);
    // what the user entered stays on the page.
    steps.reread = [this] { statusActions()->rereadOrderHistory(); };
    if (!saveModifiedOrder(*calls, f, sameDay, GB_GOODS, steps))
        return false;
    // The modify request has no place for the name: a name changed here goes to the customer's record.
    saveTypedCustomerName(f.phone, customer()->keptName());
    return true;
}

void TFRM_ACCEPT::CBT_10009Click()
{
    // An app or table order has its own save.
    if (!(appOrder()->isAppOrderView() ? appOrder()->proc_A2_Order_Update() : proc_Order_Update()))
        return;
    func_ShowMsg(kModifiedText, QStringLiteral("I"));
    proc_Close_Page();
}

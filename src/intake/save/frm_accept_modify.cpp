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

#include <algorithm>
#include <limits>

using namespace kv::intake;

namespace {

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
    orderDetailWhole = false;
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
    orderDetailWhole = true;
    return true;
}

void TFRM_ACCEPT::takeMainDeliveryGroups()
{
    // A store outside the user's list has no groups of its own: the combo names the order's group from
    // the main window's list.
    conditions()->offerAllGroups();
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
    goods()->setAmount(GoodsAmount::CupDeposit, wonFromText(h.at(83)));
    CTE_ORG_ORD_NO = h.at(70);
    const bool received = status == QLatin1String("1001");
    conditions()->setServiceKindEnabled(received);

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
    conditions()->showLoadedLockTime(seconds, status.toInt() <= 2001);
    cxLabel44Tag = conditions()->lockTimeIndex();

    // Delivery group, order path, customer.
    conditions()->showLoadedGroup(h.at(1), h.at(38));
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
    conditions()->setDelivery(h.at(13) != QLatin1String("Y"), h.at(1) != QLatin1String("1003"));
    if (sameDay)
        customer()->setSameDayName(h.at(73));
    GS_ORD_DT = h.at(11);

    // Cooking time and the cook-after-dispatch flag.
    LoadedTimes times;
    times.cookingMinutes = h.at(43);
    times.cookingStep = cookingBucket(h.whole(43, 0));
    times.readyAfterDispatch = h.at(60) == QLatin1String("Y");
    times.dispatchStart = h.at(15);
    times.cookStart = h.at(67);
    times.delay = wholeOr(h.at(85), 0) > 0 ? QStringLiteral("+") + h.at(85) + QStringLiteral("분") : QString();
    conditions()->showLoadedTimes(times);

    // Address and amounts.
    conditions()->setStorePosition(h.at(26), h.at(25));
    kv::intake::Destination d = addresses()->destination();
    d.address = h.trimmed(54).isEmpty() ? h.trimmed(28)
                                        : h.trimmed(28) + QStringLiteral(" (") + h.trimmed(54) + QStringLiteral(")");
    d.fullAddress = h.trimmed(27);
    d.lotAddress = h.trimmed(28);
    d.roadAddress = h.trimmed(54);
    d.area1 = h.at(57);
    d.area2 = h.at(58);
    d.area7 = h.trimmed(55);
    d.mapY = h.at(30);
    d.mapX = h.at(31);
    d.addr8 = h.at(62);
    d.addr9 = h.at(63);
    d.name = h.at(64);
    d.addr10 = h.at(64);
    d.addr11 = h.at(65);
    d.addr12 = h.at(66);
    const QString detail = h.trimmed(29);
    if (!detail.isEmpty()) {
        d.detail = detail;
    } else if (h.trimmed(55) != detail) {
        d.detail = h.trimmed(55);
        strDetailAddr = h.trimmed(55);
    }
    addresses()->setDestination(d);
    conditions()->showLoadedDistance(h.at(44));
    // The amounts come as the fee does ("15000.0000"): decimals are rounded, not read as none and saved back.
    goods()->setAmount(GoodsAmount::Goods, wonFromText(h.at(32)));
    goods()->setAmount(GoodsAmount::Discount, qAbs(wonFromText(h.at(33))));
    goods()->setAmount(GoodsAmount::Service, wonFromText(h.at(37)));
    goods()->setAmount(GoodsAmount::Prepaid, 0);
    goods()->setAmount(GoodsAmount::ToCollect, wonFromText(h.at(36)));

    // Masking of older orders: the real texts stay aside (the remark too) and go out with the save.
    const kv::intake::Destination loaded = addresses()->destination();
    edtBmAddr = loaded.address;
    edtBmAddrName = loaded.name;
    edtBmAddrDetail = loaded.detail;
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
    addresses()->allowTools(m_mask != DetailMask::A, m_mask == DetailMask::None, m_mask != DetailMask::A);
    conditions()->setDistanceEnabled(m_mask == DetailMask::None);
    customer()->setPhoneMasked(listKind == QLatin1String("2"));
    cxPageControl1->setTabVisible(2, true);
    if (m_mask != DetailMask::None) {
        customer()->setPhoneMasked(true);
        customer()->setPhone(QStringLiteral("***-****-****"));
        const QString area = h.at(57) + QStringLiteral(" ") + h.at(58) + QStringLiteral(" ") +
                             (h.at(62).isEmpty() ? h.at(27) : h.at(62));
        kv::intake::Destination shown = loaded;
        shown.name = stars();
        shown.address = m_mask == DetailMask::B ? stars() : area;
        if (m_mask != DetailMask::B)
            shown.detail.clear();
        if (m_mask == DetailMask::C && status == QLatin1String("4002"))
            shown.address = stars();
        addresses()->setDestination(shown);
        if (m_mask != DetailMask::A)
            remarks()->setRemark(QString());
        if (m_mask == DetailMask::A)
            cxPageControl1->setTabVisible(2, false);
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
    LoadedFee loadedFee;
    loadedFee.fee = fee;
    loadedFee.storeSupport = storeSupport;
    loadedFee.supports = !sameDay;
    if (!sameDay) {
        // The distributor's support comes as the fee does ("500.0000"): decimals are rounded, not read as none.
        loadedFee.distributorSupport = int(std::clamp<qint64>(wonFromText(h.at(73)), std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
        loadedFee.storeSupportText = h.at(74).isEmpty() ? QStringLiteral("0") : QString::number(storeSupport);
    }
    loadedFee.bundle = h.at(40);
    loadedFee.baseFee = h.at(50);
    conditions()->showLoadedFee(loadedFee);
    loadedOrder()->applyLoadedView(h);
}

bool TFRM_ACCEPT::proc_Order_Update()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return false;
    }
    // An order read in part shows none of its goods: its save would replace them with the empty basket and
    // send a blank goods summary.
    if (!orderDetailWhole) {
        calls->log(kModifyOrderProc + QStringLiteral(" not sent: the order's detail was not read whole"));
        calls->showMsg(kModifyNotLoadedText, QStringLiteral("E"));
        return false;
    }
    const TST_LIST *st = currentStore();
    const QString shopType = st ? st->SHOP_TYPE.str() : QString();
    const bool masked = customer()->phoneMasked();
    // The check reads the real values of a masked order, never its stars.
    if (masked) {
        customer()->setPhone(edtBmCuTel);
        kv::intake::Destination real = addresses()->destination();
        real.address = edtBmAddr;
        real.name = edtBmAddrName;
        real.detail = edtBmAddrDetail;
        addresses()->setDestination(real);
    }
    const auto remask = [&] {
        if (!masked)
            return;
        customer()->setPhone(QString());
        kv::intake::Destination shown = addresses()->destination();
        for (QString *f : {&shown.address, &shown.name, &shown.detail})
            f->clear();
        addresses()->setDestination(shown);
    };
    if (!func_CheckInput(shopType)) {
        remask();
        return false;
    }
    if (conditions()->isDelivery() &&
        (addresses()->destination().mapX.isEmpty() || addresses()->destination().mapY.isEmpty()) &&
        func_ShowMsg(QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?"), QStringLiteral("Q")) !=
            1) {
        remask();
        return false;
    }
    const bool sameDay = sOrderType == kSameDayOrderType;
    const bool delivery = conditions()->isDelivery();
    const ConditionTimes times = conditions()->times();
    ModifyOrderFields f;
    f.ordNo = CTE_ORD_NO->text();
    f.userId = USER_INFO.ID;
    f.userKind = USER_INFO.USER_TYPE_CD.str().left(1);
    f.storedOrderType = conditions()->loadedOrderType();
    f.status = GS_ST_CD;
    if (shopType == QLatin1String("1")) {
        f.orderType = delivery ? QStringLiteral("1001") : QStringLiteral("1002");
        f.takeOutFlag = delivery ? QStringLiteral("N") : QStringLiteral("Y");
        f.cookAfterFlag = delivery && times.readyAfterDispatch ? QStringLiteral("Y") : QStringLiteral("N");
        if (!delivery) {
            conditions()->setFee(0);
            addresses()->clearForTakeout();
            conditions()->clearDistance();
            const QDateTime now = kv::platform::clock().now();
            f.takeOutTime = now.addSecs(60LL * times.takeoutMinutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            f.takeOutLead = times.kitchenLead;
        }
    } else {
        f.orderType = sameDay ? kSameDayOrderType : QStringLiteral("1003");
        f.takeOutFlag = QStringLiteral("N");
        f.cookAfterFlag = QStringLiteral("N");
    }
    f.deliveryType = conditions()->deliveryGroup();
    f.pathCd = CCB_O3->currentData().toString();
    f.phone = masked ? edtBmCuTel : customer()->phone();
    f.remarks = (masked && remarks()->remark().isEmpty()) ? edtBmEtc : remarks()->remark();
    CookMinutesInput cook;
    cook.chosen = times.cookingMinutes;
    cook.loaded = times.loadedCookingMinutes;
    cook.listKind = CTE_ORD_NO->toolTip();
    cook.afterDispatch = times.readyAfterDispatch;
    cook.cookStart = times.cookStart;
    cook.dispatchStart = times.dispatchStart;
    f.cookMinutes = QString::number(cookMinutesToSend(cook, kv::wallNow()));
    const kv::intake::Destination d = addresses()->destination();
    f.area1 = d.area1;
    f.area2 = d.area2;
    f.addrHint = d.fullAddress;
    f.addrOld = d.lotAddress;
    f.detailAddr = func_CheckChangeDetailAddr(strDetailAddr, d.detail);
    f.addrNew = d.roadAddress;
    f.mapY = d.mapY;
    f.mapX = d.mapX;
    const PaymentValues pay = money()->paymentValues();
    f.goodsAmt = QString::number(pay.goods);
    f.discountAmt = QString::number(pay.discount);
    f.chargeType = pay.chargeType;
    f.payType = pay.payType;
    f.amount = QString::number(pay.amount);
    f.preAmt = QString::number(pay.prepaid);
    f.serviceAmt = QString::number(pay.service);
    f.lockSeconds = conditions()->lockSeconds(cxLabel44Tag, CCB_LOCK_TIMETag);
    f.fee = QString::number(conditions()->fee());
    f.storeSupport = conditions()->storeSupport();
    f.bundle = conditions()->bundle();
    f.goodsSummary = goodsSummary(goods()->basket().lines());
    f.feeDetail = conditions()->feeDetail();
    f.addr8 = d.addr8;
    f.addr9 = d.addr9;
    f.addr10 = d.addr10;
    f.addr11 = d.addr11;
    f.addr12 = d.addr12;
    f.distributorSupport = QString::number(conditions()->distributorSupport());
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

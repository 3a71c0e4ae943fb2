// Save and modify of the courier window: the form read from the fields, the input checks, the two saves,
// the confirmation and the order-path list.
#include "courier/couriersave.h"
#include "courier/courierwindowrules.h"
#include "courier/frm_accept_quick.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/save/madeorder.h"
#include "platform/platform.h"

namespace {

const QString kExcludedPathValue = QStringLiteral("3");

kv::courier::User currentUser()
{
    return {USER_INFO.ID, USER_INFO.USER_TYPE_CD.str()};
}

kv::intake::IntakeCalls *callsOrLog(const char *where)
{
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls)
        proc_WriteLog(QStringLiteral("TFRM_ACCEPT_QUICK.") + QString::fromLatin1(where) +
                      QStringLiteral(": no server calls installed"));
    return calls;
}

} // namespace

kv::courier::OrderForm TFRM_ACCEPT_QUICK::currentForm() const
{
    kv::courier::OrderForm f;
    f.ordNo = CTE_ORD_NO->text();
    f.storeCode = CTE_ST_NO->text();
    if (FI_DVRY_IDX >= 0 && FI_DVRY_IDX < ST_LIST.size())
        f.storeAppName = ST_LIST[FI_DVRY_IDX].ST_APP_NAME;
    f.serviceKind = cbOrdType->currentData().toString();
    f.ordPath = CCB_O3->currentData().toString();
    f.dvryGroup = CCB_O8->currentData().toString();
    f.dvryGroupHint = CCB_O8->toolTip();
    f.status = GS_ST_CD;
    f.callerPhone = CTE_CU_TEL->text();
    f.notes = CM_ETC->text();
    f.dest.area1 = CTE_AREA1->text();
    f.dest.area2 = CTE_AREA2->text();
    f.dest.legalDong = CTE_ADDR1->toolTip();
    f.dest.addr8 = CTE_CU_ADDR_8->text();
    f.dest.addr9 = CTE_CU_ADDR_9->text();
    f.dest.addr10 = CTE_CU_ADDR_10->text();
    f.dest.addr11 = CTE_CU_ADDR_11->text();
    f.dest.addr12 = CTE_CU_ADDR_12->text();
    f.dest.detail = CM_ADDR_DETAIL->text();
    f.dest.phone = edtEdCuTel->text();
    f.dest.memo = edtEdMemo->text();
    f.dest.x = CTE_CU_MAP_X->text();
    f.dest.y = CTE_CU_MAP_Y->text();
    f.destOldAddr = CTE_ADDR_NAME_OLD->text();
    f.destNewAddr = CTE_ADDR_NAME_NEW->text();
    f.start.area1 = edtStArea1->text();
    f.start.area2 = edtStArea2->text();
    f.start.legalDong = edtStAddr1->toolTip();
    f.start.addr8 = edtStAddr8->text();
    f.start.addr9 = edtStAddr9->text();
    f.start.addr10 = edtStAddr10->text();
    f.start.addr11 = edtStAddr11->text();
    f.start.addr12 = edtStAddr12->text();
    f.start.detail = edtStAddrDetail->text();
    f.start.phone = edtStCuTel->text();
    f.start.memo = edtStMemo->text();
    f.start.x = CTE_ST_MAX_X->text();
    f.start.y = CTE_ST_MAX_Y->text();
    f.serviceFee = CCR_SRV_AMT->value();
    f.discount = edtDisAmt->value();
    f.mileage = edtMileageAmt->value();
    f.amount = CCR_AMOUNT->value();
    f.fee = CSE_DEL_FEE->value();
    f.deliveryCount = CCB_DEL_CNT->currentText();
    f.feeBreakdown = CMM_DVRY_CHARGE->toPlainText();
    f.prepaidDown = btnChargeType2->isChecked();
    f.startPaysDown = btnChargeType3->isChecked();
    f.cardDown = btnPayType2->isChecked();
    f.creditDown = btnPayType4->isChecked();
    if (!btnChargeType1->isChecked() && !btnChargeType2->isChecked() && !btnChargeType3->isChecked())
        f.keptPayer = m_keptPayer;
    if (!btnPayType1->isChecked() && !btnPayType2->isChecked() && !btnPayType4->isChecked())
        f.keptPayType = m_keptPayType;
    f.immediate = radOrdDateNow->isChecked();
    f.changeTime = chkOrdDate->isChecked();
    f.date = CDE_FROM0->date();
    f.hour = cbWkFromHH->currentText();
    f.minute = cbWkFromMM->currentText();
    return f;
}

bool TFRM_ACCEPT_QUICK::func_CheckInput()
{
    const kv::courier::InputFault fault = kv::courier::checkInput(currentForm());
    if (fault == kv::courier::InputFault::None)
        return true;
    func_ShowMsg(kv::courier::inputFaultText(fault), QStringLiteral("I"));
    if (fault == kv::courier::InputFault::Store)
        cxPageControl1->setCurrentIndex(0);
    else if (fault == kv::courier::InputFault::ServiceFee)
        CCR_SRV_AMT->setFocus();
    return false;
}

bool TFRM_ACCEPT_QUICK::becomeMadeOrder(const kv::intake::MadeOrder &order)
{
    // The modify window takes the order: this window closes, the modify window in front.
    return kv::intake::handToModifyPage(order, {}, [this] { proc_Close_Page(); });
}

void TFRM_ACCEPT_QUICK::proc_Order_Insert(const QString &sStatus)
{
    kv::intake::IntakeCalls *calls = callsOrLog("proc_Order_Insert");
    if (!calls)
        return;
    // After a save whose reply was lost, no order goes out before a reading showed whether it was made.
    const kv::intake::MadeOrderWatch::Become become = [this](const kv::intake::MadeOrder &o, bool) {
        return becomeMadeOrder(o);
    };
    if (!m_orderWatch.mayWrite(*calls, become))
        return;
    if (!func_CheckInput())
        return;
    const kv::courier::OrderForm form = currentForm();
    // What the reading after a lost reply looks for: this phone's orders at this store since the press, not
    // those the window listed before it.
    kv::intake::MadeOrderQuery made{
        kv::courier::kQuickLookupCallType, form.storeCode, form.callerPhone, kv::platform::clock().now(), {}};
    for (int row = 0; row < cuOrdModel->rowCount(); ++row)
        made.knownBefore << cuOrdModel->index(row, kv::intake::PO_ORD_NO).data().toString();
    CTE_ORD_NO->clear();
    const kv::courier::InsertOutcome out = kv::courier::insertOrder(*calls, form, currentUser(), sStatus);
    if (out.unknown) {
        // The order may exist, or exist unconfirmed: the watch finds it and this window becomes its modify
        // window; else the window keeps everything the user entered. Nothing is sent again.
        const kv::intake::MadeOrder known{out.ordNo, sStatus, form.serviceKind};
        const QString parts = kv::intake::kUnsavedConfirmation;
        m_orderWatch.lost(*calls, {made, out.ordNo, known, parts, false}, become);
        return;
    }
    if (!out.saved)
        return;
    CTE_ORD_NO->setText(out.ordNo);
    proc_Close_Page();
}

bool TFRM_ACCEPT_QUICK::proc_Order_Update()
{
    // Without the order's own values the window holds blanks and defaults: saving them would overwrite the
    // order.
    if (!GB_ORDER_LOADED) {
        func_ShowMsg(QStringLiteral("주문 정보를 불러오지 못해 수정할 수 없습니다."), QStringLiteral("I"));
        return false;
    }
    if (!func_CheckInput())
        return false;
    const int delay = func_DvryGrpDelayMin();
    if (delay > 0) {
        func_ShowMsg(kv::courier::delayGuardText(delay), QStringLiteral("I"));
        return false;
    }
    const kv::courier::OrderForm form = currentForm();
    if (kv::courier::coordinatesMissing(form) &&
        func_ShowMsg(QStringLiteral("주소가 정확하지 않습니다.\r\n주문을 저장하시겠습니까?"), QStringLiteral("Q")) != 1)
        return false;
    kv::intake::IntakeCalls *calls = callsOrLog("proc_Order_Update");
    if (!calls)
        return false;
    const kv::OutcomeKind outcome = kv::courier::updateOrder(*calls, form, currentUser());
    // A lost reply (told as unknown): the order's history shows whether the change was made.
    if (outcome == kv::OutcomeKind::Unknown)
        rereadOrderHistory();
    return outcome == kv::OutcomeKind::Done;
}

bool TFRM_ACCEPT_QUICK::func_Order_Confirm()
{
    kv::intake::IntakeCalls *calls = callsOrLog("func_Order_Confirm");
    return calls && kv::courier::confirmOrder(*calls, CTE_ORD_NO->text(), USER_INFO.ID);
}

void TFRM_ACCEPT_QUICK::CBT_10009Click()
{
    if (!proc_Order_Update())
        return;
    func_ShowMsg(QStringLiteral("수정했습니다."), QStringLiteral("I"));
    proc_Close_Page();
}

void TFRM_ACCEPT_QUICK::proc_Set_Ord_Path(const QString &sOrdPathCd)
{
    CCB_O3->clear();
    const auto items = kv::courier::courierOrderPaths(COM_CODE_LIST, GI_GUBUN != 0, sOrdPathCd, kExcludedPathValue);
    for (const kv::intake::OrderPathItem &it : items) {
        CCB_O3->addItem(it.name, it.code);
        CCB_O3->setItemData(CCB_O3->count() - 1, it.tag, Qt::UserRole + 1);
    }
}

// The page's payment: the pay-kind buttons, the amount boxes' handlers and what the saves read of them.

#include "intake/frm_accept.h"

using namespace kv::intake;

// The buttons are asked in a fixed order and the first checked one decides; with none checked the
// kind is None.
PayKind TFRM_ACCEPT::payKind() const
{
    if (btnPrePayed->isChecked())
        return PayKind::Prepaid;
    if (btnCashPayed->isChecked())
        return PayKind::Cash;
    if (btnCardPayed->isChecked())
        return PayKind::Card;
    return PayKind::None;
}

PaymentValues TFRM_ACCEPT::paymentValues() const
{
    PaymentValues v;
    v.kind = payKind();
    // The kind must be set before this line, since both types are derived from it in one call.
    std::tie(v.chargeType, v.payType) = chargeAndPayType(v.kind, GI_GUBUN == 1, btnPrePayed->toolTip());
    // An empty or unreadable box counts as 0, so the result does not tell it from a typed 0.
    v.goods = wonFromBox(CCR_GOODS_AMT->text()).value_or(0);
    v.discount = wonFromBox(CCR_DOWN_AMT->text()).value_or(0);
    v.service = wonFromBox(CCR_SRV_AMT->text()).value_or(0);
    v.prepaid = wonFromBox(CCR_PRE_AMT->text()).value_or(0);
    v.amount = wonFromBox(CCR_AMOUNT->text()).value_or(0);
    v.cup = wonFromBox(edtCupPrice->text()).value_or(0);
    return v;
}

// The money of the courier window: the amount to collect follows the typed amounts, the money a customer
// uses is checked against the customer's pay balance on leaving the amounts, and the tab "페이송금"
// transfers pay from the user's group to a party of the order through the intake's transfer controls; after
// a transfer the group balances beside it, and the amount the next transfer is checked against, are read
// from the server again.
#include "courier/frm_accept_quick.h"

#include "courier/courierwindowrules.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "intake/money/payment.h"
#include "intake/money/transferpanel.h"
#include "intake/page/intakecalls.h"
#include "widgets/widgethelpers.h"

#include <QPushButton>

#include <algorithm>
#include <limits>

namespace {

// The customer page of cxPageControl1.
constexpr int kCustomerPage = 2;

kv::courier::GroupBalances userGroupBalances(const std::optional<kv::courier::ReadGroupBalances> &read)
{
    return kv::courier::currentGroupBalances(read, USER_INFO.GRP_CASH.str(), USER_INFO.CASH_DEPOSIT.str(),
                                             USER_INFO.CASH_OSTD.str());
}

} // namespace

void TFRM_ACCEPT_QUICK::connectMoneyHandlers()
{
    for (QSpinBox *box : {CCR_SRV_AMT, edtDisAmt, edtMileageAmt}) {
        connect(box, &QSpinBox::valueChanged, this, &TFRM_ACCEPT_QUICK::proc_Calc_Amount);
        connect(box, &QSpinBox::editingFinished, this, &TFRM_ACCEPT_QUICK::CCR_SRV_AMTExit);
    }
    sendCash->orderNo = [this] { return CTE_ORD_NO->text(); };
    // A transferable amount beyond 64 bits counts as 0: every transfer is refused as above it.
    sendCash->transferable = [this] { return userGroupBalances(m_readBalances).transferable.value_or(0); };
    sendCash->overTransferable = [this] { showGroupBalances(); };
    // The balances are the server's: read again after a transfer, and before the next one after a lost reply.
    sendCash->reloadBalances = [this] { return reloadGroupBalances(); };
}

void TFRM_ACCEPT_QUICK::proc_Calc_Amount()
{
    // Read-only, it follows the three amounts: a loaded amount beyond the typed range carries it along.
    kv::showWidenedAmount(CCR_AMOUNT, qint64(CCR_SRV_AMT->value()) - edtDisAmt->value() - edtMileageAmt->value());
}

void TFRM_ACCEPT_QUICK::resetAmountRanges()
{
    for (QSpinBox *box : {CCR_SRV_AMT, edtDisAmt, CCR_AMOUNT, CSE_DEL_FEE})
        box->setMaximum(kAmountMax);
    for (QSpinBox *box : {CCR_SRV_AMT, edtDisAmt, CCR_AMOUNT})
        box->setMinimum(-kAmountMax);
}

void TFRM_ACCEPT_QUICK::CCR_SRV_AMTExit()
{
    const std::optional<QString> over = kv::intake::prepaidOverBalance(CTE_VELTO_PAY->text(), edtMileageAmt->value());
    if (!over) {
        proc_Calc_Amount();
        return;
    }
    if (kv::intake::IntakeCalls *calls = kv::intake::intakeCallsOrReport())
        calls->showMsg(*over, QStringLiteral("I"));
    cxPageControl1->setCurrentIndex(kCustomerPage);
    edtMileageAmt->setFocus(Qt::OtherFocusReason);
}

void TFRM_ACCEPT_QUICK::showGroupBalances()
{
    if (func_HasAuthGrade(2)) {
        const kv::courier::GroupBalances b = userGroupBalances(m_readBalances);
        for (QLineEdit *e : {cxCurrencyEdit2, cxCurrencyEdit3})
            e->setEchoMode(QLineEdit::Normal);
        showBalances(b.cashLessOutstanding.value_or(0), b.transferable.value_or(0));
        // A figure beyond 64 bits is shown empty rather than as a number it is not.
        if (!b.cashLessOutstanding)
            cxCurrencyEdit2->clear();
        if (!b.transferable)
            cxCurrencyEdit3->clear();
    } else {
        // Without the grade the amounts are not shown: both fields hold 0 behind the password echo.
        for (QLineEdit *e : {cxCurrencyEdit2, cxCurrencyEdit3}) {
            e->setEchoMode(QLineEdit::Password);
            e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
        }
        showBalances(0, 0);
    }
}

bool TFRM_ACCEPT_QUICK::reloadGroupBalances()
{
    const std::optional<kv::intake::MoneyBalances> b = kv::intake::loadUserMoneyBalances();
    if (!b)
        return false;
    m_readBalances = kv::courier::ReadGroupBalances{{b->balance, b->transferable},
                                                    USER_INFO.GRP_CASH.str(),
                                                    USER_INFO.CASH_DEPOSIT.str(),
                                                    USER_INFO.CASH_OSTD.str()};
    showGroupBalances();
    return true;
}

void TFRM_ACCEPT_QUICK::proc_Load_Send_Cash()
{
    // The receivers are those of the order shown: a read without a reply leaves the list empty, never with
    // the receivers of the order this window showed before.
    sendCash->sendCashModel->removeRows(0, sendCash->sendCashModel->rowCount());
    sendCash->proc_Load_Send_Cash();
}

// The settlement screen's withdrawal panel "머니 출금": the balances and the registered account from the
// server, amount and PIN, a confirm panel and the send. The confirm button and the inputs are disabled
// the moment it is pressed until the outcome is known; a sent or lost withdrawal hides the panel and
// takes the amount and PIN with it.
#include "settlement/frm_calculate.h"

#include "foundation/records/globals.h"
#include "session/money/moneyaccount.h"
#include "widgets/inputs/typing.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::settlement;

namespace {
// Makes a named line edit owned by its parent. It starts disabled unless the caller says
// otherwise, so balances and account details are display only; the amount and the PIN are the two
// that pass true.
QLineEdit *field(QWidget *parent, const char *name, bool enabled = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEnabled(enabled);
    return e;
}
} // namespace

// Builds the panel and its confirm panel hidden and connects their four buttons.
// CBT_WITHDRAWALClick later fills and shows the result, so nothing here may depend on a loaded
// balance.
void TFRM_CALCULATE::buildWithdrawal()
{
    CGB_WITHDRAWAL = new QGroupBox(QStringLiteral("머니 출금"), this);
    CGB_WITHDRAWAL->setObjectName(QStringLiteral("CGB_WITHDRAWAL"));
    CGB_WITHDRAWAL->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(CGB_WITHDRAWAL);
    auto *top = new QFormLayout;
    lbGrpNameCashOut = new QLabel(QStringLiteral("가맹점/총판 명"), CGB_WITHDRAWAL);
    CTE_STOCK_NAME1 = field(CGB_WITHDRAWAL, "CTE_STOCK_NAME1");
    CTE_NOW_CASH1 = field(CGB_WITHDRAWAL, "CTE_NOW_CASH1");
    CTE_NOW_CASH2 = field(CGB_WITHDRAWAL, "CTE_NOW_CASH2");
    edtCashDepositSP = field(CGB_WITHDRAWAL, "edtCashDepositSP");
    top->addRow(lbGrpNameCashOut, CTE_STOCK_NAME1);
    top->addRow(QStringLiteral("머니잔액"), CTE_NOW_CASH1);
    top->addRow(QStringLiteral("출금가능금액"), CTE_NOW_CASH2);
    top->addRow(QStringLiteral("보호예치금"), edtCashDepositSP);
    v->addLayout(top);
    auto *mine = new QGroupBox(QStringLiteral("내계좌 정보"), CGB_WITHDRAWAL);
    mine->setObjectName(QStringLiteral("pnlCashMine"));
    auto *m = new QFormLayout(mine);
    CICB_BANK = new kv::ImageComboBox(mine);
    CICB_BANK->setObjectName(QStringLiteral("CICB_BANK"));
    CICB_BANK->setEnabled(false);
    CTE_BANK_ACC = field(mine, "CTE_BANK_ACC");
    CTE_ACCOUNT_OWNER = field(mine, "CTE_ACCOUNT_OWNER");
    m->addRow(QStringLiteral("은행명"), CICB_BANK);
    m->addRow(QStringLiteral("계좌번호"), CTE_BANK_ACC);
    m->addRow(QStringLiteral("예금주"), CTE_ACCOUNT_OWNER);
    v->addWidget(mine);
    auto *amount = new QGroupBox(QStringLiteral("출금 정보"), CGB_WITHDRAWAL);
    amount->setObjectName(QStringLiteral("pnlCashAmount"));
    auto *a = new QFormLayout(amount);
    CTE_WITHDRAWAL_AMT = field(amount, "CTE_WITHDRAWAL_AMT", true);
    CTE_WITHDRAWAL_AMT->setMaxLength(50);
    // Typing over the "0" it starts with replaces it; the amount stays plain digits.
    kv::acceptAmountTyping(CTE_WITHDRAWAL_AMT, false);
    CTE_WITHDRAWAL_PINNO = field(amount, "CTE_WITHDRAWAL_PINNO", true);
    CTE_WITHDRAWAL_PINNO->setEchoMode(QLineEdit::Password);
    CTE_WITHDRAWAL_PINNO->setMaxLength(15);
    // Digits only; other keys are dropped.
    CTE_WITHDRAWAL_PINNO->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CTE_WITHDRAWAL_PINNO));
    a->addRow(QStringLiteral("출금금액"), CTE_WITHDRAWAL_AMT);
    a->addRow(QStringLiteral("PIN번호"), CTE_WITHDRAWAL_PINNO);
    v->addWidget(amount);
    auto *buttons = new QHBoxLayout;
    CBT_PAY_CANCEL = new QPushButton(QStringLiteral("취소"), CGB_WITHDRAWAL);
    CBT_PAY_CANCEL->setObjectName(QStringLiteral("CBT_PAY_CANCEL"));
    CBT_PAY_WITHDRAWAL = new QPushButton(QStringLiteral("출금"), CGB_WITHDRAWAL);
    CBT_PAY_WITHDRAWAL->setObjectName(QStringLiteral("CBT_PAY_WITHDRAWAL"));
    buttons->addWidget(CBT_PAY_CANCEL);
    buttons->addWidget(CBT_PAY_WITHDRAWAL);
    v->addLayout(buttons);

    // A child of the group box that is not added to its layout, so it floats over the fields
    // instead of pushing them down. CBT_PAY_WITHDRAWALClick sets its geometry at each opening.
    pnlConfirm = new QWidget(CGB_WITHDRAWAL);
    pnlConfirm->setObjectName(QStringLiteral("pnlConfirm"));
    pnlConfirm->setAutoFillBackground(true);
    auto *c = new QFormLayout(pnlConfirm);
    lbAccountNo = new QLabel(pnlConfirm);
    lbAccountNo->setObjectName(QStringLiteral("lbAccountNo"));
    lbAccountName = new QLabel(pnlConfirm);
    lbAccountName->setObjectName(QStringLiteral("lbAccountName"));
    c->addRow(QStringLiteral("계좌번호:"), lbAccountNo);
    c->addRow(QStringLiteral("예금주명:"), lbAccountName);
    c->addRow(new QLabel(QStringLiteral("● 출금시 수수료 300원이 발생하고"), pnlConfirm));
    c->addRow(new QLabel(QStringLiteral("● 입금되기까지 몇 분정도 걸릴 수 있습니다."), pnlConfirm));
    c->addRow(new QLabel(QStringLiteral("출금을 진행 하시겠습니까?"), pnlConfirm));
    btnConfirmYes = new QPushButton(QStringLiteral("확인"), pnlConfirm);
    btnConfirmYes->setObjectName(QStringLiteral("btnConfirmYes"));
    btnConfirmNo = new QPushButton(QStringLiteral("취소"), pnlConfirm);
    btnConfirmNo->setObjectName(QStringLiteral("btnConfirmNo"));
    c->addRow(btnConfirmYes, btnConfirmNo);
    pnlConfirm->hide();
    // The size must be set before the first opening, because CBT_WITHDRAWALClick centres the panel
    // from it: in a form 800 wide, x is (800 - 420) / 2 = 190.
    CGB_WITHDRAWAL->resize(420, 480);
    CGB_WITHDRAWAL->hide();

    connect(CBT_PAY_CANCEL, &QPushButton::clicked, this, &TFRM_CALCULATE::CBT_PAY_CANCELClick);
    connect(CBT_PAY_WITHDRAWAL, &QPushButton::clicked, this, &TFRM_CALCULATE::CBT_PAY_WITHDRAWALClick);
    connect(btnConfirmYes, &QPushButton::clicked, this, &TFRM_CALCULATE::btnConfirmYesClick);
    connect(btnConfirmNo, &QPushButton::clicked, this, &TFRM_CALCULATE::btnConfirmNoClick);
}

// Switches the amount, the PIN and the panel's two buttons as one set. They are off while the
// confirm panel is open, so the values being confirmed cannot be edited beneath it.
void TFRM_CALCULATE::showWithdrawInput(bool on)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{CTE_WITHDRAWAL_AMT, CTE_WITHDRAWAL_PINNO, CBT_PAY_CANCEL, CBT_PAY_WITHDRAWAL})
        w->setEnabled(on);
}

// Opens the panel with freshly loaded figures, and is run again by btnConfirmYesClick when nothing
// was sent. Without a loaded account the panel is hidden and CPC_CALCULATE stays usable.
void TFRM_CALCULATE::CBT_WITHDRAWALClick()
{
    // The top is held at 0 when the form is lower than the panel: a height of 400 gives (400 -
    // 480) / 2 = -40, which becomes 0.
    CGB_WITHDRAWAL->move((width() - CGB_WITHDRAWAL->width()) / 2,
                         std::max(0, (height() - CGB_WITHDRAWAL->height()) / 2));
    const std::optional<kv::session::MoneyAccount> a = kv::session::loadMoneyAccount(*m_calls, USER_INFO);
    if (a) {
        // Reported only after a successful load, to the same guard that sendWithdrawal receives.
        m_guard.balanceRead();
        CTE_NOW_CASH1->setText(kv::session::formatAmount(a->balance));
        CTE_NOW_CASH2->setText(kv::session::formatAmount(a->transferable));
        edtCashDepositSP->setText(kv::session::formatAmount(a->deposit));
        // Index -1 drops the bank of an earlier load first, so it cannot remain on show if the new
        // value selects nothing.
        CICB_BANK->setCurrentIndex(-1);
        CICB_BANK->setValue(a->bank);
        // The whole number is kept apart because the field holds the masked text. The check, the
        // confirm label and the send must read m_accountWhole, not CTE_BANK_ACC.
        m_accountWhole = a->account;
        CTE_BANK_ACC->setText(maskedAccount(a->account));
        CTE_BANK_ACC->setToolTip(a->account);
        CTE_ACCOUNT_OWNER->setText(a->owner);
    }
    // Done after a failed load too, so no amount or PIN carries over from an earlier opening.
    CTE_WITHDRAWAL_AMT->setText(QStringLiteral("0"));
    CTE_WITHDRAWAL_PINNO->clear();
    pnlConfirm->hide();
    showWithdrawInput(true);
    // The panel and CPC_CALCULATE take turns: one is enabled or shown exactly when the other is
    // not.
    CPC_CALCULATE->setEnabled(!a);
    CGB_WITHDRAWAL->setVisible(a.has_value());
    if (a)
        CGB_WITHDRAWAL->raise();
}

// First of two steps: checks the input and opens the confirm panel, without sending. A refusal is
// shown and leaves the fields enabled for correction.
void TFRM_CALCULATE::CBT_PAY_WITHDRAWALClick()
{
    // CTE_NOW_CASH2 holds the transferable amount, not the full balance, and goes to the check as
    // the formatted text on show.
    const WithdrawalInput in{CTE_WITHDRAWAL_AMT->text(),
                             CTE_WITHDRAWAL_PINNO->text(),
                             CTE_NOW_CASH2->text(),
                             CICB_BANK->value(),
                             m_accountWhole,
                             CTE_ACCOUNT_OWNER->text()};
    if (const std::optional<QString> refusal = checkWithdrawal(in)) {
        m_calls->showMsg(*refusal, QStringLiteral("I"));
        return;
    }
    lbAccountName->setText(CTE_ACCOUNT_OWNER->text());
    lbAccountNo->setText(m_accountWhole);
    showWithdrawInput(false);
    // The confirm buttons are usable again, also after an earlier withdrawal left "확인" disabled.
    btnConfirmYes->setEnabled(true);
    btnConfirmNo->setEnabled(true);
    // Leaves 2 pixels free on either side: a panel 420 wide gives a confirm panel of 416. The
    // height follows its contents.
    pnlConfirm->setGeometry(2, 37, CGB_WITHDRAWAL->width() - 4, pnlConfirm->sizeHint().height());
    pnlConfirm->show();
    pnlConfirm->raise();
}

// Goes back to the input with amount and PIN kept. btnConfirmYesClick calls this for a refusal as
// well, which is why "확인" has to be enabled again here.
void TFRM_CALCULATE::btnConfirmNoClick()
{
    showWithdrawInput(true);
    btnConfirmYes->setEnabled(true);
    pnlConfirm->hide();
}

void TFRM_CALCULATE::btnConfirmYesClick()
{
    // Disabled at once: the wait for the reply processes clicks and keys.
    btnConfirmYes->setEnabled(false);
    btnConfirmNo->setEnabled(false);
    // Read again from the fields, which still hold what was checked, since
    // showWithdrawInput(false) has been in force from then on.
    const WithdrawalInput in{CTE_WITHDRAWAL_AMT->text(),
                             CTE_WITHDRAWAL_PINNO->text(),
                             CTE_NOW_CASH2->text(),
                             CICB_BANK->value(),
                             m_accountWhole,
                             CTE_ACCOUNT_OWNER->text()};
    const SendOutcome out = sendWithdrawal(*m_calls, m_guard, in, USER_INFO);
    // Only "취소" comes back for every outcome. "확인" stays disabled until btnConfirmNoClick or the
    // next CBT_PAY_WITHDRAWALClick enables it.
    btnConfirmNo->setEnabled(true);
    // A lost reply closes the panel just as a success does, so one more press cannot repeat the
    // same withdrawal; the user must reopen the panel, which loads the balance again.
    if (out == SendOutcome::Sent || out == SendOutcome::Lost) {
        CTE_WITHDRAWAL_AMT->clear();
        CTE_WITHDRAWAL_PINNO->clear();
        pnlConfirm->hide();
        CGB_WITHDRAWAL->hide();
        CPC_CALCULATE->setEnabled(true);
    } else if (out == SendOutcome::Refused) {
        btnConfirmNoClick();
    } else if (out == SendOutcome::NotSent) {
        // Told; the balance is read again as at the window's opening, for the user to check and send again.
        CBT_WITHDRAWALClick();
    }
}

// Leaves without sending. The PIN is wiped at once, while the amount is reset to "0" at the next
// opening.
void TFRM_CALCULATE::CBT_PAY_CANCELClick()
{
    CTE_WITHDRAWAL_PINNO->clear();
    CPC_CALCULATE->setEnabled(true);
    CGB_WITHDRAWAL->hide();
}

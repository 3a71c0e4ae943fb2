/*
 * A modal dialog that sends money from the signed-in group's balance to a target handed in by its
 * caller. open fills in both sides, asks for the current balance and runs the dialog. The send
 * button checks the input and lays a confirmation panel over the form; confirming sends the
 * transfer, and the outcome decides whether the dialog closes or gives the input back. The amounts
 * live in the boxes themselves and input() reads them from there each time, so the form stays
 * locked between the check and the sending.
 */
#include "settlement/frm_calc_paysend.h"

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calculate.h"
#include "widgets/inputs/typing.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace kv::settlement;

namespace {
// Boxes are disabled unless asked otherwise, which makes them display only; just the amount, PIN
// and memo boxes pass true. The parent owns the box and frees it.
QLineEdit *box(QWidget *parent, const char *name, bool enabled = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEnabled(enabled);
    return e;
}
} // namespace

TFRM_CALC_PAYSEND::TFRM_CALC_PAYSEND(TFRM_CALCULATE &owner, QWidget *parent) : QDialog(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("FRM_CALC_PAYSEND"));
    setWindowTitle(QStringLiteral("머니송금"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *v = new QVBoxLayout(this);
    auto *source = new QFormLayout;
    lbGrpNamePaySend = new QLabel(QStringLiteral("제휴본사/총판명"), this);
    edtPaySendGrpName = box(this, "edtPaySendGrpName");
    edtPaySendCash = box(this, "edtPaySendCash");
    edtPaySendCashAble = box(this, "edtPaySendCashAble");
    edtCashDepositSp = box(this, "edtCashDepositSp");
    source->addRow(lbGrpNamePaySend, edtPaySendGrpName);
    source->addRow(QStringLiteral("머니잔액"), edtPaySendCash);
    source->addRow(QStringLiteral("송금가능금액"), edtPaySendCashAble);
    source->addRow(QStringLiteral("보호예치금"), edtCashDepositSp);
    v->addLayout(source);
    auto *target = new QFormLayout;
    edtPaySendTargetGrpName = box(this, "edtPaySendTargetGrpName");
    edtPaySendTargetName = box(this, "edtPaySendTargetName");
    target->addRow(QStringLiteral("소속명"), edtPaySendTargetGrpName);
    target->addRow(QStringLiteral("대상명"), edtPaySendTargetName);
    v->addLayout(target);
    grpInput = new QWidget(this);
    grpInput->setObjectName(QStringLiteral("grpInput"));
    auto *in = new QFormLayout(grpInput);
    edtPaySendSendAmt = box(grpInput, "edtPaySendSendAmt", true);
    edtPaySendPinNo = box(grpInput, "edtPaySendPinNo", true);
    edtPaySendPinNo->setEchoMode(QLineEdit::Password);
    edtPaySendPinNo->setMaxLength(15);
    edtPaySendMemo = box(grpInput, "edtPaySendMemo", true);
    edtPaySendMemo->setMaxLength(200);
    in->addRow(QStringLiteral("송금금액"), edtPaySendSendAmt);
    in->addRow(QStringLiteral("PIN번호"), edtPaySendPinNo);
    in->addRow(QStringLiteral("송금메모"), edtPaySendMemo);
    v->addWidget(grpInput);
    auto *buttons = new QHBoxLayout;
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnPaySend = new QPushButton(QStringLiteral("송금"), this);
    btnPaySend->setObjectName(QStringLiteral("btnPaySend"));
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnPaySend);
    v->addLayout(buttons);

    // The panel is a child of the dialog but is added to no layout, so it can lie over the form.
    // Its place is set by hand when it is shown.
    pnlConfirm = new QWidget(this);
    pnlConfirm->setObjectName(QStringLiteral("pnlConfirm"));
    pnlConfirm->setAutoFillBackground(true);
    auto *c = new QFormLayout(pnlConfirm);
    lbRecvTarget = new QLabel(pnlConfirm);
    lbRecvCash = new QLabel(pnlConfirm);
    c->addRow(QStringLiteral("송금대상:"), lbRecvTarget);
    c->addRow(QStringLiteral("송금금액:"), lbRecvCash);
    c->addRow(new QLabel(QStringLiteral("해당 내용을 송금하시겠습니까?"), pnlConfirm));
    btnConfirmYes = new QPushButton(QStringLiteral("송금"), pnlConfirm);
    btnConfirmYes->setObjectName(QStringLiteral("btnConfirmYes"));
    btnConfirmNo = new QPushButton(QStringLiteral("취소"), pnlConfirm);
    btnConfirmNo->setObjectName(QStringLiteral("btnConfirmNo"));
    c->addRow(btnConfirmYes, btnConfirmNo);
    pnlConfirm->hide();

    // The amount shows with separators as it is typed, over the "0" it starts with.
    kv::acceptAmountTyping(edtPaySendSendAmt, true);
    // Both boxes send their events to eventFilter first. Qt asks the filter installed last before
    // earlier ones, so this has to stay after acceptAmountTyping for the key check here to come
    // first.
    edtPaySendSendAmt->installEventFilter(this);
    edtPaySendPinNo->installEventFilter(this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPaySend, &QPushButton::clicked, this, &TFRM_CALC_PAYSEND::btnPaySendClick);
    connect(btnConfirmNo, &QPushButton::clicked, this, &TFRM_CALC_PAYSEND::btnConfirmNoClick);
    connect(btnConfirmYes, &QPushButton::clicked, this, &TFRM_CALC_PAYSEND::btnConfirmYesClick);
}

void TFRM_CALC_PAYSEND::open(const QString &sourceType, const QString &targetGroup, const QString &targetName,
                             const QString &targetType, const QString &targetCode)
{
    FSPSD_SEND_SOURCE_TYPE = sourceType;
    lbGrpNamePaySend->setText(sourceType == QLatin1String("1") ? LAN_HD_NAME : LAN_BR_NAME);
    edtPaySendGrpName->setText(USER_INFO.GRP_NAME);
    // First figures from the session record, with an unreadable amount counted as 0. A cash of
    // 50000 and a deposit of 10000 give 40000 as transferable. They remain on show if the balance
    // query below fails.
    const qint64 cash = kv::session::serverAmount(USER_INFO.GRP_CASH.str()).value_or(0);
    const qint64 deposit = kv::session::serverAmount(USER_INFO.CASH_DEPOSIT.str()).value_or(0);
    edtPaySendCash->setText(kv::session::formatAmount(cash));
    edtPaySendCashAble->setText(kv::session::formatAmount(cash - deposit));
    edtPaySendTargetGrpName->setText(targetGroup);
    edtPaySendTargetName->setText(targetName);
    edtPaySendSendAmt->setText(QStringLiteral("0"));
    edtPaySendPinNo->clear();
    FSPSD_SEND_TARGET_TYPE = targetType;
    FSPSD_SEND_TARGET_CODE = targetCode;
    procCheckDeposit();
    // Used as a reset: an earlier transfer closes the dialog with the panel still up and the input
    // locked, and a reused dialog would otherwise open in that state.
    btnConfirmNoClick();
    exec();
}

// When the query fails, the boxes keep their present figures and the guard is not told of a
// reading. Only a successful answer replaces all three amounts and calls balanceRead.
void TFRM_CALC_PAYSEND::procCheckDeposit()
{
    if (const auto a = kv::session::loadMoneyAccount(m_owner.calls(), USER_INFO)) {
        edtPaySendCash->setText(kv::session::formatAmount(a->balance));
        edtPaySendCashAble->setText(kv::session::formatAmount(a->transferable));
        edtCashDepositSp->setText(kv::session::formatAmount(a->deposit));
        m_owner.moneyGuard().balanceRead();
    }
}

TransferInput TFRM_CALC_PAYSEND::input() const
{
    TransferInput in;
    in.amountText = edtPaySendSendAmt->text().trimmed();
    in.pin = edtPaySendPinNo->text();
    in.memo = edtPaySendMemo->text();
    // The limit is taken from the box, so the check uses the figure the user sees. Text that
    // cannot be read as an amount gives 0.
    in.transferable = kv::session::shownAmount(edtPaySendCashAble->text()).value_or(0);
    in.sourceType = FSPSD_SEND_SOURCE_TYPE;
    in.targetType = FSPSD_SEND_TARGET_TYPE;
    in.targetCode = FSPSD_SEND_TARGET_CODE;
    return in;
}

void TFRM_CALC_PAYSEND::btnPaySendClick()
{
    // A refusal is a text for the user, and nothing has been locked yet, so the input can be
    // corrected at once.
    if (const std::optional<QString> refusal = checkTransfer(input())) {
        m_owner.calls().showMsg(*refusal, QStringLiteral("I"));
        return;
    }
    lbRecvTarget->setText(edtPaySendTargetGrpName->text());
    // The amount is parsed and formatted again rather than copied, so the user confirms the number
    // as the program reads it.
    lbRecvCash->setText(kv::session::formatAmount(kv::session::shownAmount(input().amountText).value_or(0)));
    // Confirming calls input() again, so the boxes must not change while the question is open.
    grpInput->setEnabled(false);
    btnPaySend->setEnabled(false);
    // Leaves 2 pixels free on each side: a dialog 400 wide gets a panel of 396. raise() puts it
    // above the other child widgets.
    pnlConfirm->setGeometry(2, 37, width() - 4, pnlConfirm->sizeHint().height());
    pnlConfirm->show();
    pnlConfirm->raise();
}

// Returns the dialog to the input state and serves as the common way back: for the cancel button,
// for open and for outcomes that allow another try.
void TFRM_CALC_PAYSEND::btnConfirmNoClick()
{
    grpInput->setEnabled(true);
    btnPaySend->setEnabled(true);
    btnConfirmYes->setEnabled(true);
    pnlConfirm->hide();
}

void TFRM_CALC_PAYSEND::btnConfirmYesClick()
{
    // Disabled at once: the wait for the reply processes clicks and keys.
    btnConfirmYes->setEnabled(false);
    // The panel must not be dismissed while the transfer is under way, as that would unlock the
    // input and enable the confirm button again.
    btnConfirmNo->setEnabled(false);
    grpInput->setEnabled(false);
    m_outcome = sendTransfer(m_owner.calls(), m_owner.moneyGuard(), input(), USER_INFO);
    // Enabled before the outcome is looked at, because NotNow leaves the panel up with the confirm
    // button still disabled, and this button is then the way back to the input.
    btnConfirmNo->setEnabled(true);
    switch (m_outcome) {
    // Lost is handled like Sent: amount and PIN are wiped and the dialog closes, so the same
    // transfer cannot be repeated by another click. accept() ends the exec() in open.
    case SendOutcome::Sent:
    case SendOutcome::Lost:
        edtPaySendSendAmt->clear();
        edtPaySendPinNo->clear();
        accept();
        break;
    // The input stays as typed and the balance is not read again.
    case SendOutcome::Refused:
        btnConfirmNoClick();
        break;
    case SendOutcome::NotSent:
        // Told; the balance is read again and the input given back, for the user to check and send again.
        procCheckDeposit();
        btnConfirmNoClick();
        break;
    case SendOutcome::NotNow:
        break;
    }
}

bool TFRM_CALC_PAYSEND::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because only a key press may be cast to QKeyEvent. Returning true
    // below swallows the key, so the box never receives it.
    if (event->type() == QEvent::KeyPress) {
        // A shortcut (select all, copy) or a navigation key types nothing and passes.
        const std::optional<QString> typedKey = kv::typedText(static_cast<QKeyEvent *>(event));
        if (!typedKey)
            return QDialog::eventFilter(watched, event);
        const QString typed = *typedKey;
        // A wrong key empties the whole amount after the message, not just the last character.
        if (watched == edtPaySendSendAmt && !transferAmountKeyAllowed(typed)) {
            m_owner.calls().showMsg(QStringLiteral("숫자만 입력 가능합니다."), QStringLiteral("I"));
            edtPaySendSendAmt->clear();
            return true;
        }
        // A wrong key in the PIN box is dropped without a message and the characters already typed
        // stay.
        if (watched == edtPaySendPinNo && !pinKeyAllowed(typed))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

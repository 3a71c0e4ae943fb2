#pragma once
// The modal transfer popup "머니송금": the sender's balances (read again from the server when it opens),
// the receiver, amount, PIN and memo, a confirm panel and the send. Its confirm button and inputs are
// disabled the moment it is pressed until the outcome is known; a sent or lost transfer closes it and
// takes the amount and PIN with it.

#include "settlement/money/moneysend.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TFRM_CALCULATE;

class TFRM_CALC_PAYSEND : public QDialog
{
    Q_OBJECT
public:
    TFRM_CALC_PAYSEND(TFRM_CALCULATE &owner, QWidget *parent = nullptr);

    // Fills the popup for the receiver, reads the balances and shows it modally.
    void open(const QString &sourceType, const QString &targetGroup, const QString &targetName,
              const QString &targetType, const QString &targetCode);
    kv::settlement::SendOutcome outcome() const { return m_outcome; }

    QLabel *lbGrpNamePaySend = nullptr;
    QLineEdit *edtPaySendGrpName = nullptr, *edtPaySendCash = nullptr, *edtPaySendCashAble = nullptr,
              *edtCashDepositSp = nullptr;
    QLineEdit *edtPaySendTargetGrpName = nullptr, *edtPaySendTargetName = nullptr;
    QLineEdit *edtPaySendSendAmt = nullptr, *edtPaySendPinNo = nullptr, *edtPaySendMemo = nullptr;
    QWidget *grpInput = nullptr;
    QPushButton *btnCancel = nullptr, *btnPaySend = nullptr;
    QWidget *pnlConfirm = nullptr;
    QLabel *lbRecvTarget = nullptr, *lbRecvCash = nullptr;
    QPushButton *btnConfirmYes = nullptr, *btnConfirmNo = nullptr;
    QString FSPSD_SEND_SOURCE_TYPE, FSPSD_SEND_TARGET_TYPE, FSPSD_SEND_TARGET_CODE;

public slots:
    void procCheckDeposit();
    void btnPaySendClick();
    void btnConfirmNoClick();
    void btnConfirmYesClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kv::settlement::TransferInput input() const;

    TFRM_CALCULATE &m_owner;
    kv::settlement::SendOutcome m_outcome = kv::settlement::SendOutcome::Refused;
};

#pragma once
// The pay transfer of an order's money tab as one set of controls: the possible receivers of the order
// (CTV_SEND_CASH), the chosen receiver, amount, PIN and memo, and "송금하기". The checks, the request and
// its messages are those of payment.h; the window gives the transferable amount and the order number.
// A sent transfer clears the amount and the PIN, so a second click cannot send the money again. A transfer
// whose outcome is unknown (sendMoney tells it) clears them too, and a window that reads its balances from
// the server (reloadBalances) reads them at once: the user sees whether the money moved before typing the
// transfer again. When that read fails, the next click only reads the balances and sends nothing; a
// transfer goes out only on a click after the balances were read.

#include "intake/money/payment.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace kv::intake {

class IntakeCalls;

class TransferPanel : public QObject
{
public:
    // Builds the controls into box (on tab), with the receiver's caption the window gives it.
    TransferPanel(QWidget *tab, QBoxLayout *box, const QString &receiverCaption);

    QTableView *CTV_SEND_CASH = nullptr;
    QStandardItemModel *sendCashModel = nullptr;
    QLineEdit *cxTextEdit4 = nullptr; // receiver: text name, tool tip ID
    int cxTextEdit4Tag = 0;           // relation code
    QSpinBox *cxCurrencyEdit1 = nullptr;
    QLineEdit *cxTextEdit3 = nullptr; // PIN
    QLineEdit *edtPayMemo = nullptr;
    QPushButton *cxButton29 = nullptr; // "송금하기"

    std::function<QString()> orderNo;
    std::function<qint64()> transferable;
    // After a refused check on the amount above the transferable amount (the window shows its balances).
    std::function<void()> overTransferable;
    // Reads the window's balances from the server again; false when none came. Run after a sent transfer
    // and after a transfer of unknown outcome (again on the next click when that read failed).
    std::function<bool()> reloadBalances;

    // Through the intake's calls service (a missing service is reported).
    void proc_Load_Send_Cash();
    void proc_Load_Send_Cash(IntakeCalls &calls);
    void proc_Select_Send_Cash();
    TransferInput transferInput() const;
    // The checks, then the transfer; the outcome, nothing when a check refused it or nothing was tried.
    std::optional<TransferOutcome> cxButton29Click();
    std::optional<TransferOutcome> cxButton29Click(IntakeCalls &calls);
    // Receiver, amount and PIN cleared (the store choice).
    void reset();
    // True after a transfer whose reply was lost, until the window's balances were read again.
    bool transferUnsettled() const { return m_unsettled; }

private:
    bool m_unsettled = false;
};

} // namespace kv::intake

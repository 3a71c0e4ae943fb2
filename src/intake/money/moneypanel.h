#pragma once
// The intake page's money: the pay kind buttons ("카드", "현금", "선결제") with the amount boxes' handlers,
// the user's balances and the money tab with its transfer (transferpanel.h). What the saves send as the pay
// kind and the amounts is read here (payKind, paymentValues); the rules live in payment.h.

#include "intake/money/payment.h"

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::intake {
class TransferPanel;
}

namespace kv::intake {

// What the money section reads and starts elsewhere on the page; the page hands it in.
struct MoneyLinks
{
    std::function<QString()> orderNo;       // the order money is sent for
    std::function<bool()> modifying;        // the page modifies a saved order
    std::function<void()> recharge;         // the goods section recomputes the amounts
    std::function<void()> showMenuPop;      // the goods section offers the menu popup
    std::function<QString()> customerMoney; // the customer's money balance as shown
    std::function<void()> showPrepaidTab;   // the page's tab where the money used is typed
};

// The goods section's amount boxes, which the money section watches and reads.
struct AmountBoxes
{
    QLineEdit *goods = nullptr, *discount = nullptr, *service = nullptr, *prepaid = nullptr, *amount = nullptr,
              *cup = nullptr;
};

class MoneyPanel : public QObject
{
public:
    MoneyPanel(QObject *parent, MoneyLinks links);

    // The user's balances, read-only: cash less the outstanding amount, and what is free of the deposit
    // too. The board's balance load fills them while the window is open.
    QLineEdit *cxCurrencyEdit2 = nullptr;
    QLineEdit *cxCurrencyEdit3 = nullptr;
    // Money transfer (moneypanel.cpp): the order's receivers, receiver, amount, PIN, memo and
    // "송금하기"; receiver, amount and PIN are emptied whenever a store is applied.
    QLabel *cxLabel37 = nullptr;           // the edition's money-balance caption
    QWidget *cxTabSheet9 = nullptr;        // the money tab
    QLineEdit *edtCashDepositSP = nullptr; // "보호 예치금"
    kv::intake::TransferPanel *sendCash = nullptr;
    // The user's money balances into the tab; false when none came.
    bool procCheckDeposit();
    // The order's possible receivers into CTV_SEND_CASH (the opener of an existing order calls it).
    void proc_Load_Send_Cash();
    // ---- Payment (moneypanel_payment.cpp) ----
    // The pay kind of the down button and the amounts, as the saves send them. A modified prepaid order
    // sends the pay kind code its load kept in the hint of btnPrePayed.
    kv::intake::PayKind payKind() const;
    kv::intake::PaymentValues paymentValues() const;
    // "카드", "현금", "선결제": the clicked button goes down; the one already down stays down.
    void payKindClick(QPushButton *button);
    // The amount boxes' handlers: entering (a 0 is emptied; the goods box offers the menu popup), leaving
    // (an empty box gets 0 back and the amounts are recomputed) and Enter.
    void amountBoxEntered(QLineEdit *box);
    void amountBoxLeft(QLineEdit *box);
    void amountBoxEnterKey(QLineEdit *box);
    // Leaving the money box: the money used is checked against the customer's balance.
    void prepaidBoxLeft();

    QPushButton *btnCardPayed = nullptr, *btnCashPayed = nullptr, *btnPrePayed = nullptr; // pay kinds
    void bindMoneyTab();                                                                  // moneypanel.cpp
    // The amount boxes' handlers (moneypanel_payment.cpp).
    void bindPayment(const AmountBoxes &boxes);

private:
    MoneyLinks m_links;
    AmountBoxes m_boxes;
};

} // namespace kv::intake

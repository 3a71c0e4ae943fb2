#pragma once
// The intake page's money: the pay kind buttons ("카드", "현금", "선결제") with the amount boxes' handlers,
// the user's balances and the money tab with its transfer (transferpanel.h). What the saves send as the pay
// kind and the amounts is read here (payKind, paymentValues); the rules live in payment.h.

#include "intake/money/payment.h"

#include <QObject>
#include <QString>

#include <functional>

class QBoxLayout;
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

// The pay kind buttons, for the covers and the loaded order's views that show over them.
struct PayKindButtons
{
    QPushButton *card = nullptr, *cash = nullptr, *prepaid = nullptr;
};

class MoneyPanel : public QObject
{
public:
    MoneyPanel(QObject *parent, MoneyLinks links);

    // ---- Building (moneypanel.cpp, moneypanel_payment.cpp) ----
    // The pay kind buttons ("카드", "현금", "선결제") into the amounts box, on its row.
    void buildPayKinds(QWidget *amountsBox, QBoxLayout *row);
    // The money tab: the user's balances, the deposit, the order's receivers and the transfer.
    void buildMoneyTab(QWidget *tab);
    // The amount boxes' handlers and the pay kinds' exclusive group (the card goes down).
    void bindPayment(const AmountBoxes &boxes);

    QWidget *moneyTab() const { return cxTabSheet9; }
    kv::intake::TransferPanel *transfer() const { return sendCash; }
    PayKindButtons payKindButtons() const { return {btnCardPayed, btnCashPayed, btnPrePayed}; }

    // ---- Balances and transfer (moneypanel.cpp) ----
    // The user's balances, read-only: cash less the outstanding amount, and what is free of the deposit
    // too ("#,##0"). The board's balance load fills them while the window is open.
    void showBalances(qint64 cashLessOutstanding, qint64 free);
    // Users below the grade that may see balances get them masked.
    void maskBalances(bool masked);
    // The user's money balances into the tab; false when none came.
    bool procCheckDeposit();
    // The order's possible receivers into the transfer's list (the opener of an existing order calls it).
    void proc_Load_Send_Cash();

    // ---- Payment (moneypanel_payment.cpp) ----
    // The pay kind of the down button and the amounts, as the saves send them. A modified prepaid order
    // sends the pay kind code its load kept (prepaidKindCode).
    kv::intake::PayKind payKind() const;
    kv::intake::PaymentValues paymentValues() const;
    // The kind's button goes down (None changes nothing).
    void setPayKind(kv::intake::PayKind kind);
    // "선결제" is down (false before the buttons are built).
    bool isPrepaid() const;
    // The pay kind code of a prepaid order, as loaded or taken from an app order.
    QString prepaidKindCode() const;
    void setPrepaidKindCode(const QString &code);
    // An order paid before it came in: "선결제" goes down with its kind code, and its caption under the word.
    void markPaidBefore(const QString &kindCode, const QString &caption);
    // "현금" reads "현금(P)" for a store whose goods are paid in points.
    void showCashAsPoints(bool points);
    // "카드", "현금", "선결제": the clicked button goes down; the one already down stays down.
    void payKindClick(QPushButton *button);
    // The amount boxes' handlers: entering (a 0 is emptied; the goods box offers the menu popup), leaving
    // (an empty box gets 0 back and the amounts are recomputed) and Enter.
    void amountBoxEntered(QLineEdit *box);
    void amountBoxLeft(QLineEdit *box);
    void amountBoxEnterKey(QLineEdit *box);
    // Leaving the money box: the money used is checked against the customer's balance.
    void prepaidBoxLeft();

private:
    // Tests and roads reach the controls by object name.
    QLineEdit *cxCurrencyEdit2 = nullptr;  // cash less the outstanding amount
    QLineEdit *cxCurrencyEdit3 = nullptr;  // what may be sent
    QLabel *cxLabel37 = nullptr;           // the edition's money-balance caption
    QWidget *cxTabSheet9 = nullptr;        // the money tab
    QLineEdit *edtCashDepositSP = nullptr; // "보호 예치금"
    // Receiver, amount and PIN are emptied whenever a store is applied.
    kv::intake::TransferPanel *sendCash = nullptr;
    QPushButton *btnCardPayed = nullptr, *btnCashPayed = nullptr, *btnPrePayed = nullptr; // pay kinds

    MoneyLinks m_links;
    AmountBoxes m_boxes;
};

} // namespace kv::intake

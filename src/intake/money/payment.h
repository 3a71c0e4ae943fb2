#pragma once
// The order's payment on the intake page: the pay kind chosen with "카드", "현금" and "선결제", the amounts
// of the amount boxes as the saves send them, the rules of the amount boxes while they are edited, and the
// money tab: the user's money balance ("CS04_02_V02"), the receivers of the order ("CS01_20_V02") and the
// money transfer ("CS01_21_V03"). No widgets: the page hands in its texts and shows what comes back.
//
// The transfer PIN goes out in the request and nowhere else: no log line or message here ever holds it.

#include "intake/page/intakecalls.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct TUSER_INFO;

namespace kv::intake {

inline const QString kBalanceProc = QStringLiteral("CS04_02_V02");
inline const QString kReceiversProc = QStringLiteral("CS01_20_V02");
inline const QString kTransferProc = QStringLiteral("CS01_21_V03");
// The transfer kind the server expects in every money transfer of an order.
inline const QString kTransferKind = QStringLiteral("1005");

// The pay kind of the down button; None only while no button was ever down.
enum class PayKind
{
    None,
    Card,
    Cash,
    Prepaid
};

// Charge type and pay type the saves send: prepaid "2" with an empty pay type (a modified order sends the
// pay kind code kept from its load instead), otherwise "1" with "1001" for cash and "1002" for card.
std::pair<QString, QString> chargeAndPayType(PayKind kind, bool modifyPage, const QString &keptPayCode);

// What the saves read of the payment: the pay kind and the amount boxes in whole won (a box without a
// number counts as 0).
struct PaymentValues
{
    PayKind kind = PayKind::Card;
    QString chargeType;  // "1" or "2"
    QString payType;     // "1001", "1002", empty or the kept code of a modified prepaid order
    qint64 goods = 0;    // CCR_GOODS_AMT
    qint64 discount = 0; // CCR_DOWN_AMT
    qint64 service = 0;  // CCR_SRV_AMT
    qint64 prepaid = 0;  // CCR_PRE_AMT, money used from the customer's balance
    qint64 amount = 0;   // CCR_AMOUNT, the amount to collect
    qint64 cup = 0;      // edtCupPrice, the cup deposit total
};

// ---- Amount boxes ----

// Entering a box that shows 0 empties it so that the user types over it.
QString amountTextOnEnter(const QString &text);
// Leaving a box that was left empty puts 0 back.
QString amountTextOnExit(const QString &text);
// The balance check on leaving the money box: the message when the money used exceeds the customer's
// balance (the balance text read as an amount, 0 when it is not one), nothing when it does not.
std::optional<QString> prepaidOverBalance(const QString &balanceText, qint64 prepaid);

// ---- Money tab ----

struct MoneyBalances
{
    qint64 balance = 0;      // "머니잔액"
    qint64 transferable = 0; // "머니송금가능금액"
    qint64 deposit = 0;      // "보호 예치금"
};

// One row of the receiver grid.
struct MoneyReceiver
{
    QString id;       // column 0
    QString side;     // column 1, shown "발주", "수주" or "고객"
    QString name;     // column 2
    QString phone;    // column 3, formatted
    QString relation; // column 4, shown "제휴본사" ... "고객"
};
QString receiverSideText(const QString &code);
QString receiverRelationText(const QString &code);

// Requester kind and code of the user: kind character '5' "2" with the branch, '7' "1" with the head
// office, any other kind "5" for the balance and empty values for the transfer.
QString balanceParams(const TUSER_INFO &user);

// The transfer as the user entered it.
struct TransferInput
{
    QString receiverId;      // Hint of cxTextEdit4
    int relation = 0;        // Tag of cxTextEdit4
    qint64 amount = 0;       // cxCurrencyEdit1
    QString pin;             // cxTextEdit3
    QString memo;            // edtPayMemo
    qint64 transferable = 0; // cxCurrencyEdit3
    QString ordNo;           // CTE_ORD_NO
};

// Which input a refused transfer puts the focus on.
enum class TransferField
{
    None,
    Receiver,
    Amount,
    Pin,
    Memo
};
struct TransferRefusal
{
    QString message;
    TransferField focus = TransferField::None;
};
// The checks before a transfer, in order; nothing when the transfer may go.
std::optional<TransferRefusal> checkTransfer(const TransferInput &in);
// The transfer's parameter text (PIN first); nothing when a value holds the separator.
std::optional<QString> transferParams(const TransferInput &in, const TUSER_INFO &user);

// The amount box of the transfer takes digits and backspace only (a paste of digits too); shortcuts and
// navigation keys type nothing and are not judged (kv::typedText).
bool transferAmountKeyAllowed(const QString &typed);
inline const QString kDigitsOnly = QStringLiteral("숫자만 입력 가능합니다.");

// The balance request with its messages; nothing when no balance came (no reply or a refusal).
std::optional<MoneyBalances> loadMoneyBalances(IntakeCalls &calls, const TUSER_INFO &user);
// The logged-in user's balances through the installed calls service (a missing one is reported), as a
// window reads them again after a transfer; nothing when none came.
std::optional<MoneyBalances> loadUserMoneyBalances();
// The receivers of an order; nothing when no reply page came (told; the grid keeps its rows). A refused or
// unreadable page ends the list with the rows read before it, and is told.
std::optional<QList<MoneyReceiver>> loadMoneyReceivers(IntakeCalls &calls, const QString &ordNo);

enum class TransferOutcome
{
    Sent,
    Refused, // nothing was sent or the server refused it
    Unknown  // no reply: the server may or may not have moved the money
};
// The transfer request with its messages. Never resent: a lost reply is reported as unknown.
TransferOutcome sendMoney(IntakeCalls &calls, const TransferInput &in, const TUSER_INFO &user);

} // namespace kv::intake

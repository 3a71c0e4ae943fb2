#pragma once
// The settlement screen's two money actions without widgets: the transfer of the popup ("CS01_21_V03")
// and the withdrawal of the panel ("CS04_03_V01"), their checks, their parameters and the guard that
// keeps money from being sent twice:
// - a send refuses while another is in flight (its wait processes clicks and keys);
// - after a lost reply (none, a dropped connection, an unreadable reply or "999") nothing is resent: the
//   balance is read again ("CS04_02_V02"), the user is told the outcome is unknown, and no new send goes
//   out before a balance read came back.
// The PIN goes out in the request and nowhere else: no log line or message here ever holds it.

#include "channel/outcome.h"
#include "session/money/moneyaccount.h"
#include "session/money/servercalls.h"

#include <QString>

#include <optional>

struct TUSER_INFO;

namespace kv::settlement {

inline const QString kTransferProc = QStringLiteral("CS01_21_V03");
inline const QString kWithdrawProc = QStringLiteral("CS04_03_V01");

class MoneySendGuard
{
public:
    bool inFlight() const { return m_inFlight; }
    // A lost reply was seen and no balance read followed.
    bool balanceDue() const { return m_balanceDue; }
    void balanceRead() { m_balanceDue = false; }
    // Takes the guard; false when a send is in flight or the balance must be read first.
    bool begin();
    // Ends the send with its outcome: an unknown one makes a balance read due.
    void end(OutcomeKind outcome);

private:
    bool m_inFlight = false;
    bool m_balanceDue = false;
};

enum class SendOutcome
{
    Sent,
    Refused, // a check or the server said no; the input stays
    Lost,    // outcome unknown, told, the balance read again: close the input
    NotNow,  // a send is in flight: nothing was sent, nothing told (the click came during the wait)
    NotSent, // the balance after a lost reply is not read yet: nothing was sent, told; the caller reads the
             // balance again and the input stays
};

// Why a send was not sent while the balance after a lost reply is not read yet.
QString balanceDueText();

// ---- Transfer ----

struct TransferInput
{
    QString amountText; // "송금금액" as shown ("," allowed)
    QString pin;        // "PIN번호"
    QString memo;       // "송금메모"
    qint64 transferable = 0;
    QString sourceType; // "1" head office, "2" branch
    QString targetType, targetCode;
};
// The checks in order; the message, or nothing when the transfer may go. An amount beyond 64 bits is
// greater than any transferable amount.
std::optional<QString> checkTransfer(const TransferInput &in);
// The parameter text (PIN first, "0" in the order-number place); nothing when a value holds the separator.
std::optional<QString> transferParams(const TransferInput &in, const TUSER_INFO &user);
SendOutcome sendTransfer(session::ServerCalls &calls, MoneySendGuard &guard, const TransferInput &in,
                         const TUSER_INFO &user);

// The source type of the popup for a user kind ('7' "1", '5' "2"), empty for any other kind.
QString transferSourceType(const TUSER_INFO &user);

// The amount box of the popup takes digits and backspace (a paste of digits too); "숫자만 입력 가능합니다." for
// anything else typed. Shortcuts and navigation keys type nothing and are not judged (kv::typedText).
bool transferAmountKeyAllowed(const QString &typed);
// The PIN boxes take digits, backspace and tab.
bool pinKeyAllowed(const QString &typed);

// ---- Withdrawal ----

struct WithdrawalInput
{
    QString amountText; // "출금금액" as typed: a whole number (a "," makes it none)
    QString pin;
    QString withdrawableText; // "출금가능금액" as shown
    QString bank, account, owner;
};
std::optional<QString> checkWithdrawal(const WithdrawalInput &in);
// Member kind "1" head office, "2" branch; nothing for any other kind or a value holding the separator.
std::optional<QString> withdrawalParams(const WithdrawalInput &in, const TUSER_INFO &user);
// Why a withdrawal of a user kind other than head office or branch was not sent.
QString noWithdrawalMemberText();
// A withdrawal whose parameters cannot be built (withdrawalParams) is not sent and told as refused.
SendOutcome sendWithdrawal(session::ServerCalls &calls, MoneySendGuard &guard, const WithdrawalInput &in,
                           const TUSER_INFO &user);

// The account number as the panel shows it: the first three characters, "-****-", the rest from the
// eighth character.
QString maskedAccount(const QString &account);

// ---- The money-transfer request page ----

inline const QString kRequestPageCode = QStringLiteral("000023");
// The posted form of the request page: "sData=COMMON│ID│PW│000023│P│MC│" in UTF-8, ID, password, "P" and
// the PC's identifier in the page's form encoding (session::formEncode), the page code as it is. It carries the
// password: handed to the browser only, never logged.
QByteArray requestPageBody(const QString &id, const QString &pw, const QString &mc);

} // namespace kv::settlement

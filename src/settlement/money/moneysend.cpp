#include "settlement/money/moneysend.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/login/session_pages.h"

#include <algorithm>

namespace kv::settlement {

namespace {
const QString kInfo = QStringLiteral("I");
const QString kMoneyAdm1 = QStringLiteral("ADM1");

// A send whose reply was lost may have moved money: the balance is read again before the user is told the
// outcome is unknown, and the guard lets a new send go only once that read came back.
void tellLost(session::ServerCalls &calls, MoneySendGuard &guard, const TUSER_INFO &user)
{
    if (session::loadMoneyAccount(calls, user))
        guard.balanceRead();
    calls.showMsg(unknownOutcomeText(), notDoneBoxKind());
}

// The guard's answer to a send: none while another is in flight; while the balance after a lost reply is
// not read yet, the user is told that nothing was sent (the caller reads the balance again).
std::optional<SendOutcome> notNow(session::ServerCalls &calls, MoneySendGuard &guard)
{
    if (guard.begin())
        return std::nullopt;
    if (guard.inFlight())
        return SendOutcome::NotNow;
    calls.showMsg(balanceDueText(), notDoneBoxKind());
    return SendOutcome::NotSent;
}

// What the user reads of a refusal: the server's own text (a wrong PIN, a limit); the code is for the log.
// A refusal without a text names its code, so that the user can quote it.
QString refusalText(const Outcome &o)
{
    const QString msg = o.msg.trimmed();
    if (!msg.isEmpty())
        return msg;
    return QStringLiteral("처리되지 않았습니다. (%1)").arg(o.code);
}
} // namespace

QString balanceDueText()
{
    return QStringLiteral("앞서 보낸 요청의 처리 결과를 확인하지 못해 이번 요청은 보내지 않았습니다.\n"
                          "잔액을 다시 읽습니다. 잔액을 확인한 뒤 다시 하세요.");
}

bool MoneySendGuard::begin()
{
    if (m_inFlight || m_balanceDue)
        return false;
    m_inFlight = true;
    return true;
}

void MoneySendGuard::end(OutcomeKind outcome)
{
    m_inFlight = false;
    if (outcome == OutcomeKind::Unknown)
        m_balanceDue = true;
}

// ---- Transfer ----

std::optional<QString> checkTransfer(const TransferInput &in)
{
    const std::optional<qint64> amount =
        session::shownAmount(in.amountText.isEmpty() ? QStringLiteral("0") : in.amountText);
    const bool tooBig = !amount && !in.amountText.isEmpty();
    if (tooBig || (amount && *amount > in.transferable))
        return QStringLiteral("송금금액이 송금가능금액보다 큽니다.");
    if (!amount || *amount <= 0)
        return QStringLiteral("송금금액이 없습니다.");
    if (in.pin.trimmed().isEmpty())
        return QStringLiteral("PIN번호를 입력하세요.");
    return std::nullopt;
}

std::optional<QString> transferParams(const TransferInput &in, const TUSER_INFO &user)
{
    const qint64 amount = session::shownAmount(in.amountText).value_or(0);
    return joinParams({in.pin.trimmed(), in.sourceType, user.USER_CODE.str(), in.targetType, in.targetCode,
                       QStringLiteral("1005"), QString::number(amount), QStringLiteral("0"), in.memo.trimmed(),
                       user.ID});
}

QString transferSourceType(const TUSER_INFO &user)
{
    const QChar kind = session::userKindOf(user);
    if (kind == QLatin1Char('7'))
        return QStringLiteral("1");
    if (kind == QLatin1Char('5'))
        return QStringLiteral("2");
    return {};
}

SendOutcome sendTransfer(session::ServerCalls &calls, MoneySendGuard &guard, const TransferInput &in,
                         const TUSER_INFO &user)
{
    if (const std::optional<SendOutcome> held = notNow(calls, guard))
        return *held;
    if (const std::optional<QString> refusal = checkTransfer(in)) {
        guard.end(OutcomeKind::Refused);
        calls.showMsg(*refusal, kInfo);
        return SendOutcome::Refused;
    }
    const std::optional<QString> params = transferParams(in, user);
    if (!params) {
        guard.end(OutcomeKind::Refused);
        calls.showMsg(kSeparatorRefused, kInfo);
        return SendOutcome::Refused;
    }
    const Outcome o = calls.write(kTransferProc, kMoneyAdm1, *params, 30000);
    guard.end(o.kind);
    if (o.unknown()) {
        calls.log(o.logLine(kTransferProc));
        tellLost(calls, guard, user);
        return SendOutcome::Lost;
    }
    if (o.refused()) {
        calls.showMsg(refusalText(o), kInfo);
        calls.log(QStringLiteral("btnPaySendClick Result Fail - ") + o.code + QLatin1Char(':') + o.msg);
        return SendOutcome::Refused;
    }
    calls.showMsg(LAN_DONE, kInfo);
    return SendOutcome::Sent;
}

bool transferAmountKeyAllowed(const QString &typed)
{
    // A pasted text is allowed when it is digits only.
    for (const QChar c : typed)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8)))
            return false;
    return true;
}

bool pinKeyAllowed(const QString &typed)
{
    return transferAmountKeyAllowed(typed) || typed == QStringLiteral("\t");
}

// ---- Withdrawal ----

QString noWithdrawalMemberText()
{
    return QStringLiteral("출금할 수 없는 사용자입니다.");
}

std::optional<QString> checkWithdrawal(const WithdrawalInput &in)
{
    if (in.pin.trimmed().isEmpty())
        return QStringLiteral("PIN번호를 입력해주세요");
    // One trimmed text: the digits are walked within it, not from one copy's start to another's end.
    const QString amountText = in.amountText.trimmed();
    const std::optional<qint64> typed = session::wholeNumber(amountText);
    // A number beyond 64 bits is refused, never wrapped: it exceeds any withdrawable amount.
    const bool tooBig = !typed && !amountText.isEmpty() && session::wholeNumber(amountText.left(1)).has_value() &&
                        amountText.size() > 18 && std::all_of(amountText.begin(), amountText.end(), [](QChar c) {
                            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                        });
    const qint64 amount = typed.value_or(0);
    if (!tooBig && amount <= 0)
        return QStringLiteral("출금액을 입력하여 주세요!");
    const qint64 free = session::shownAmount(in.withdrawableText).value_or(0);
    if (free <= 0)
        return QStringLiteral("출금가능 금액이 없습니다.");
    if (tooBig || amount > free)
        return QStringLiteral("출금금액이 출금가능금액보다 큽니다.");
    if (in.bank.trimmed().isEmpty())
        return QStringLiteral("출금은행정보가 없습니다.");
    if (in.account.trimmed().isEmpty())
        return QStringLiteral("출금계좌정보가 없습니다.");
    if (in.owner.trimmed().isEmpty())
        return QStringLiteral("출금계좌의 예금주정보가 없습니다.");
    return std::nullopt;
}

std::optional<QString> withdrawalParams(const WithdrawalInput &in, const TUSER_INFO &user)
{
    const QChar kind = session::userKindOf(user);
    QString member;
    if (kind == QLatin1Char('7'))
        member = QStringLiteral("1");
    else if (kind == QLatin1Char('5'))
        member = QStringLiteral("2");
    else
        return std::nullopt;
    const qint64 amount = session::wholeNumber(in.amountText.trimmed()).value_or(0);
    return joinParams({in.pin.trimmed(), QString::number(amount), in.bank, in.account, in.owner, member,
                       user.USER_CODE.str(), QStringLiteral("0")});
}

SendOutcome sendWithdrawal(session::ServerCalls &calls, MoneySendGuard &guard, const WithdrawalInput &in,
                           const TUSER_INFO &user)
{
    if (const std::optional<SendOutcome> held = notNow(calls, guard))
        return *held;
    if (const std::optional<QString> refusal = checkWithdrawal(in)) {
        guard.end(OutcomeKind::Refused);
        calls.showMsg(*refusal, kInfo);
        return SendOutcome::Refused;
    }
    const std::optional<QString> params = withdrawalParams(in, user);
    if (!params) {
        // Nothing went out, and the user is told why: a user kind that withdraws for no member, or a value
        // (the account's, from the server) that holds the separator.
        guard.end(OutcomeKind::Refused);
        calls.showMsg(transferSourceType(user).isEmpty() ? noWithdrawalMemberText() : kSeparatorRefused, kInfo);
        return SendOutcome::Refused;
    }
    const Outcome o = calls.write(kWithdrawProc, kMoneyAdm1, *params, 30000);
    guard.end(o.kind);
    if (o.unknown()) {
        calls.log(o.logLine(kWithdrawProc));
        tellLost(calls, guard, user);
        return SendOutcome::Lost;
    }
    if (o.refused()) {
        calls.log(o.logLine(kWithdrawProc));
        calls.showMsg(refusalText(o), kInfo);
        return SendOutcome::Refused;
    }
    calls.showMsg(LAN_SUCCESS, kInfo);
    if (!o.msg.isEmpty())
        calls.showMsg(o.msg, kInfo);
    return SendOutcome::Sent;
}

QString maskedAccount(const QString &account)
{
    const QString a = account.trimmed();
    if (a.size() < 3)
        return a;
    return a.left(3) + QStringLiteral("-****-") + a.mid(7);
}

// ---- The request page ----

QByteArray requestPageBody(const QString &id, const QString &pw, const QString &mc)
{
    using session::formEncode;
    return session::identityPostBody(
        {formEncode(id), formEncode(pw), kRequestPageCode, formEncode(QStringLiteral("P")), formEncode(mc)});
}

} // namespace kv::settlement

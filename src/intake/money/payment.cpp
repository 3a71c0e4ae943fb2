/*
 * Turns the payment and transfer inputs into the codes, texts and parameter strings the server
 * calls take, and turns the replies into plain structs. The amount box rules and code captions are
 * pure functions of their arguments. A transfer goes through checkTransfer first and then
 * sendMoney, which builds its parameters with transferParams and does not repeat those checks. The
 * loaders return nothing when there is no result to show, so a caller can tell that from an empty
 * list or a zero balance.
 */
#include "intake/money/payment.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_session.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "intake/goods/basket.h"
#include "session/money/moneyaccount.h"

namespace kv::intake {

namespace {

const QString kCallType = QStringLiteral("ADM1");
const QString kInfo = QStringLiteral("I");

// An empty user type gives a null character, which matches neither '5' nor '7' in transferParams.
QChar userKind(const TUSER_INFO &user)
{
    const QString type = user.USER_TYPE_CD.str();
    return type.isEmpty() ? QChar() : type.at(0);
}

// The failure line of a refused reply: the procedure, " is Fail ", the code, ":" and the message.
QString failLine(const QString &proc, const ServerReply &reply)
{
    return proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg();
}

// Thousands separators are removed before parsing, so "12,300" gives 12300; text that is no amount
// gives 0.
qint64 amountOrZero(const QString &text)
{
    return parseWon(text.trimmed().remove(QLatin1Char(','))).value_or(0);
}

} // namespace

std::pair<QString, QString> chargeAndPayType(PayKind kind, bool modifyPage, const QString &keptPayCode)
{
    if (kind == PayKind::Prepaid)
        return {QStringLiteral("2"), modifyPage ? keptPayCode : QString()};
    // Any kind other than prepaid and cash ends here as card, so None also gives "1" and "1002".
    return {QStringLiteral("1"), kind == PayKind::Cash ? QStringLiteral("1001") : QStringLiteral("1002")};
}

QString amountTextOnEnter(const QString &text)
{
    const std::optional<qint64> v = wonFromBox(text);
    // A text without a number is returned unchanged, so only a real zero is emptied: "0" becomes
    // empty while "5,000" stays.
    return v && *v == 0 ? QString() : text;
}

QString amountTextOnExit(const QString &text)
{
    return text.trimmed().isEmpty() ? wonText(0) : text;
}

std::optional<QString> prepaidOverBalance(const QString &balanceText, qint64 prepaid)
{
    // Using the whole balance is allowed. A balance text that cannot be read counts as 0, so 0
    // used still passes and 1 does not.
    if (amountOrZero(balanceText) >= prepaid)
        return std::nullopt;
    return QStringLiteral("보유하신 페이보다 입력값이 큽니다.\r\n보유하신 페이는 ") + balanceText +
           QStringLiteral(" 입니다.");
}

QString receiverSideText(const QString &code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("발주");
    if (code == QLatin1String("1"))
        return QStringLiteral("수주");
    if (code == QLatin1String("2"))
        return QStringLiteral("고객");
    // An unknown code is shown as it came, so a new server value stays visible in the grid.
    return code;
}

QString receiverRelationText(const QString &code)
{
    static const QStringList names = {QStringLiteral("제휴본사"), QStringLiteral("총판"), QStringLiteral("가맹점"),
                                      QStringLiteral("배송원"), QStringLiteral("고객")};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // Codes count from 1 and the list from 0: "3" gives the third name, "가맹점". "0", "6" or a text
    // that is no number comes back unchanged.
    return ok && n >= 1 && n <= names.size() ? names.at(n - 1) : code;
}

QString balanceParams(const TUSER_INFO &user)
{
    return session::balanceMemberKind(user) + kParamSep + user.USER_CODE.str() + kParamSep;
}

// The first failing check decides both the message and the focus, so the order of the checks is
// what the user sees when several inputs are wrong.
std::optional<TransferRefusal> checkTransfer(const TransferInput &in)
{
    if (in.receiverId.trimmed().isEmpty())
        return TransferRefusal{QStringLiteral("받을자를 선택하세요"), TransferField::Receiver};
    if (in.amount <= 0) // an empty amount reads as 0; a negative one would move money the other way
        return TransferRefusal{QStringLiteral("송금액을 입력하세요"), TransferField::Amount};
    if (in.pin.trimmed().isEmpty())
        return TransferRefusal{QStringLiteral("PIN번호를 입력하세요"), TransferField::Pin};
    // The limit is in UTF-8 bytes, not characters. A Hangul syllable takes 3 bytes, so 66 of them
    // (198) pass and 67 (201) are refused.
    if (in.memo.trimmed().toUtf8().size() > 200)
        return TransferRefusal{QStringLiteral("메모 글자수를 줄여주세요"), TransferField::Memo};
    // Sending exactly the transferable amount is allowed.
    if (in.amount > in.transferable)
        return TransferRefusal{QStringLiteral("송금가능액을 초과했습니다."), TransferField::Amount};
    return std::nullopt;
}

std::optional<QString> transferParams(const TransferInput &in, const TUSER_INFO &user)
{
    const QChar kind = userKind(user);
    QString senderKind, senderCode;
    if (kind == QLatin1Char('5')) {
        senderKind = QStringLiteral("2");
        senderCode = user.BR.str();
    } else if (kind == QLatin1Char('7')) {
        senderKind = QStringLiteral("1");
        senderCode = user.HD.str();
    }
    // The values carry no names, so their position is their meaning and the order must stay as it
    // is. For other user kinds the sender kind and code stay empty but keep their places.
    return joinParams({in.pin, senderKind, senderCode, QString::number(in.relation), in.receiverId, kTransferKind,
                       QString::number(in.amount), in.ordNo, in.memo, user.ID});
}

// The text is judged as a whole: "12" passes and "12a" is refused, as are a minus sign and a
// comma. An empty text passes because the loop has nothing to reject.
bool transferAmountKeyAllowed(const QString &typed)
{
    // Keys without text (arrows, shift) are no input; a pasted text is allowed when it is digits only.
    for (const QChar c : typed)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8)))
            return false;
    return true;
}

std::optional<MoneyBalances> loadMoneyBalances(IntakeCalls &calls, const TUSER_INFO &user)
{
    const std::optional<session::MoneyAccount> a = session::loadMoneyAccount(calls, user, kIntakeTimeoutMs);
    if (!a)
        return std::nullopt;
    return MoneyBalances{a->balance, a->transferable, a->deposit};
}

std::optional<MoneyBalances> loadUserMoneyBalances()
{
    IntakeCalls *calls = intakeCallsOrReport();
    return calls ? loadMoneyBalances(*calls, USER_INFO) : std::nullopt;
}

std::optional<QList<MoneyReceiver>> loadMoneyReceivers(IntakeCalls &calls, const QString &ordNo)
{
    // Even a single value goes through joinParams, for its separator check; an order number
    // holding the separator ends here before any call is made.
    const std::optional<QString> params = joinParams({ordNo});
    if (!params)
        return std::nullopt;
    const QStringList pages =
        kv::pageTexts(calls.pages(kReceiversProc, kCallType, *params, QStringLiteral("3000"), kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(kReceiversProc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, kInfo);
        return std::nullopt;
    }
    // A page refused or unreadable ends the list there and is told: the rows before it are shown, never as
    // the order's whole list.
    QList<MoneyReceiver> rows;
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        // The fault check comes before isSuccess so that an unreadable page is reported as a fault
        // and not as a refusal by the server.
        if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
            calls.log(kReceiversProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
            calls.showMsg(LAN_FAIL + QLatin1Char('\n') + replyFaultUserText(fault), kInfo);
            // Leaves the page loop only; the rows collected so far are still returned.
            break;
        }
        if (!reply.isSuccess()) {
            calls.log(failLine(kReceiversProc, reply));
            calls.showMsg(LAN_FAIL + QLatin1Char('\n') + reply.msg(), kInfo);
            break;
        }
        for (int i = 0; i < reply.rowCount(1); ++i) {
            // The reply's columns run relation, id, name, phone, side, which is not the column
            // order of the receiver grid.
            const auto cell = [&](int c) { return reply.rowValue(1, i, c); };
            MoneyReceiver r;
            r.relation = cell(0);
            r.id = cell(1);
            r.name = cell(2);
            r.phone = func_FormatTelNo(cell(3), 0);
            r.side = cell(4);
            // Relation 5 is the customer, as in receiverRelationText. A customer row without a
            // name gets that word, so the row is not shown nameless.
            if (r.relation.trimmed() == QLatin1String("5") && r.name.trimmed().isEmpty())
                r.name = QStringLiteral("고객");
            rows << r;
        }
    }
    return rows;
}

TransferOutcome sendMoney(IntakeCalls &calls, const TransferInput &in, const TUSER_INFO &user)
{
    const std::optional<QString> params = transferParams(in, user);
    // A value holding the separator would shift the ones after it, so nothing is sent and the
    // outcome is Refused.
    if (!params) {
        calls.showMsg(kSeparatorRefused, kInfo);
        return TransferOutcome::Refused;
    }
    // No reply, an unreadable one or "999": the server may have moved the money, so nothing is resent.
    const kv::Outcome outcome = calls.write(kTransferProc, kCallType, *params, kIntakeTimeoutMs);
    // Unknown is settled first and kept apart from Refused, because after a refusal the user may
    // try again, while here the balances must be read first.
    if (outcome.unknown()) {
        calls.tell(outcome, kTransferProc);
        return TransferOutcome::Unknown;
    }
    if (outcome.done()) {
        calls.showMsg(LAN_SENT, kInfo);
        return TransferOutcome::Sent;
    }
    // The log line gets the procedure and the code, not the parameters, which hold the PIN; the
    // server's message goes to the user only.
    calls.log(kTransferProc + QStringLiteral(" is Fail ") + outcome.code);
    calls.showMsg(LAN_FAIL + QLatin1Char('\n') + outcome.msg, kInfo);
    return TransferOutcome::Refused;
}

} // namespace kv::intake

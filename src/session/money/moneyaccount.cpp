/*
 * Turns amount texts into whole won and back, and reads a user's balance from the server. Texts
 * that are no amount give an empty optional instead of a number, and wholeNumber is the strict
 * base on which the two other readers stand. loadMoneyAccount builds the parameters from the
 * user's kind and code, sends the request and passes a finished reply to readMoneyAccount; other
 * outcomes are logged and shown.
 */
#include "session/money/moneyaccount.h"

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/money/servercalls.h"

#include <limits>

namespace kv::session {

// Checking each character first keeps out forms toLongLong would accept, such as "+5". An empty
// text and a lone "-" are refused by the size check, a number beyond 64 bits by ok.
std::optional<qint64> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    const int start = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() <= start)
        return std::nullopt;
    for (int i = start; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<qint64> serverAmount(const QString &text)
{
    // The server writes amounts as decimals ("50000.0000"): the fraction rounds half up to whole won.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return wholeNumber(t);
    const QString fraction = t.mid(dot + 1);
    for (const QChar c : fraction) {
        // A second point ends up in the fraction, so "1.2.3" is refused here.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const QString whole = t.left(dot);
    // A missing whole part counts as 0: ".5" gives 1, while "." alone is refused below.
    std::optional<qint64> v =
        whole.isEmpty() || whole == QLatin1String("-") ? std::optional<qint64>(0) : wholeNumber(whole);
    if (!v || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    // The first digit decides: "7.49" gives 7 and "7.5" gives 8. Halves move away from zero, so
    // "-2.5" gives -3. The sign comes from the text, since "-0.6" has the value 0 but must become
    // -1.
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5')) {
        const bool negative = whole.startsWith(QLatin1Char('-'));
        // At the end of the 64-bit range the rounding step would overflow, so the amount is
        // refused.
        if (negative ? *v == std::numeric_limits<qint64>::min() : *v == std::numeric_limits<qint64>::max())
            return std::nullopt;
        *v += negative ? -1 : 1;
    }
    return v;
}

std::optional<qint64> shownAmount(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return wholeNumber(t);
}

QString formatAmount(qint64 value)
{
    // The smallest qint64 has no positive counterpart, so 1 is added before negating and again
    // afterwards as unsigned: -5 becomes -4, 4, then 5.
    const quint64 magnitude = value < 0 ? static_cast<quint64>(-(value + 1)) + 1 : static_cast<quint64>(value);
    const QString digits = QString::number(magnitude);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets a comma before its second and fifth digit,
        // giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

// A user without a type gives the null character, which balanceMemberKind maps to "5" like any
// unlisted kind.
QChar userKindOf(const TUSER_INFO &user)
{
    const QString t = user.USER_TYPE_CD.str();
    return t.isEmpty() ? QChar() : t.at(0);
}

QString balanceMemberKind(const TUSER_INFO &user)
{
    const QChar kind = userKindOf(user);
    if (kind == QLatin1Char('5'))
        return QStringLiteral("2");
    if (kind == QLatin1Char('7'))
        return QStringLiteral("1");
    return QStringLiteral("5");
}

std::optional<MoneyAccount> readMoneyAccount(const ServerReply &reply)
{
    if (reply.rowCount(1) < 1)
        return std::nullopt;
    // A column serverAmount cannot read becomes 0, so one bad amount does not discard the account.
    const auto amount = [&](int column) { return serverAmount(reply.rowValue(1, 0, column)).value_or(0); };
    MoneyAccount a;
    a.balance = amount(0);
    a.transferable = amount(4);
    a.deposit = amount(5);
    a.bank = reply.rowValue(1, 0, 6);
    a.account = reply.rowValue(1, 0, 8);
    a.owner = reply.rowValue(1, 0, 9);
    return a;
}

std::optional<MoneyAccount> loadMoneyAccount(ServerCalls &calls, const TUSER_INFO &user, int timeoutMs)
{
    const QString params = balanceMemberKind(user) + kParamSep + user.USER_CODE.str() + kParamSep;
    const kv::Outcome o = calls.write(kBalanceProc, QStringLiteral("ADM1"), params, timeoutMs);
    if (o.done())
        return readMoneyAccount(o.reply);
    calls.log(o.logLine(kBalanceProc));
    // A read changes nothing: a lost one says the network failed, a refused one the server's code and text.
    calls.showMsg(o.unknown() ? LAN_NET_FAIL : o.code + QLatin1Char(':') + o.msg, QStringLiteral("I"));
    return std::nullopt;
}

} // namespace kv::session

#pragma once
// The money every screen reads the same way: the balance read "CS04_02_V02" (balance, transferable
// amount, protected deposit and the registered bank account) and amounts as whole won. A money request's
// reply is read as kv::Outcome (channel/outcome.h): a lost one (none, a dropped connection, an unreadable
// reply or the channel's "999") is unknown, the server may have moved the money, and nothing is resent.
//
// Each caller keeps its own parameters and checks; this file holds only what they share.

#include "channel/reply.h"

#include <QString>

#include <optional>

struct TUSER_INFO;

namespace kv::session {

class ServerCalls;

inline const QString kBalanceProc = QStringLiteral("CS04_02_V02");

// Whole won from a text of digits with an optional leading "-" (nothing else, no separators); nothing
// for any other text and for a number beyond 64 bits (refused, never wrapped).
std::optional<qint64> wholeNumber(const QString &text);
// A shown amount ("#,##0"): the "," removed, then read as wholeNumber.
std::optional<qint64> shownAmount(const QString &text);
// An amount of the server: digits, "," allowed, an optional fraction rounded half up ("50000.0000").
std::optional<qint64> serverAmount(const QString &text);
// "#,##0".
QString formatAmount(qint64 value);

// The member kind the balance and withdrawal send for a user kind: branch '5' "2", head office '7' "1",
// any other "5".
QString balanceMemberKind(const TUSER_INFO &user);
QChar userKindOf(const TUSER_INFO &user);

struct MoneyAccount
{
    qint64 balance = 0;      // C_0
    qint64 transferable = 0; // C_4
    qint64 deposit = 0;      // C_5
    QString bank;            // C_6 bank code
    QString account;         // C_8 account number, whole
    QString owner;           // C_9 account owner
};
// The first row of a balance reply; nothing when it has no row.
std::optional<MoneyAccount> readMoneyAccount(const ServerReply &reply);

// The balance read with its messages (a lost reply: LAN_NET_FAIL; a refusal: code + ":" + message) and the
// outcome's log line; nothing
// when no balance came. An account row is optional: a reply without rows gives nothing too.
std::optional<MoneyAccount> loadMoneyAccount(ServerCalls &calls, const TUSER_INFO &user, int timeoutMs = 30000);

} // namespace kv::session

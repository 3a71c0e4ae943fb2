#pragma once
// Operator accounts without widgets: the list of the accounts the user may see ("CS07_24_V01"), who may
// open which account, the editor's load ("CS07_25_V01"), duplicate check ("CS07_26_V01"), save checks
// (byte lengths in code page 949) and the 14-value save ("CS07_27_V02").

#include "channel/outcome.h"
#include "channel/rereadhold.h"
#include "people/peopleservices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::people {

inline const QString kAccountsProc = QStringLiteral("CS07_24_V01");
inline const QString kAccountLoadProc = QStringLiteral("CS07_25_V01");
inline const QString kAccountCheckProc = QStringLiteral("CS07_26_V01");
inline const QString kAccountSaveProc = QStringLiteral("CS07_27_V02");
inline const QString kNotMaster =
    QStringLiteral("마스터 사용자가 아닙니다.\r\n로그인 사용자의 정보만 수정 할 수 있습니다.");

struct AccountRow
{
    QString userId, status, seq, name, type, phone, phoneRaw, hd, br, st, mngYn, mngMemo;
};
// The accounts the user may see; nothing when no reply came. A refused or unreadable page is told, the
// accounts read before it kept.
std::optional<QList<AccountRow>> loadAccounts(PeopleServices &services, const QString &userCode,
                                              const QString &userType);

// A type whose characters 2 to 4 read as the number 0 ("5000", "7000"); text that is no number is not.
bool isMasterType(const QString &type);

// Opening the editor: mode "1" adds, "2" changes the taken account.
struct OpenRights
{
    bool allowed = false;
    bool statusEnabled = false;
    QString refusal;
};
OpenRights openRights(bool masterUser, const QString &mode, const QString &takenId, const QString &ownId);

// What the editor holds at save.
struct AccountInput
{
    QString regType; // "1" add, "2" change
    QString id, checkedId, status, seq, password, name, type, phone, memo, mngYn, mngMemo;
};
// The logged-in user.
struct AccountUser
{
    QString id, type, hd, br, st;
};
// The first refused check, empty when the account may be sent.
QString checkAccount(const AccountInput &in, const AccountUser &user);
// The fourteen values of the save, in order.
QStringList accountValues(const AccountInput &in, const AccountUser &user);
// The read after a save of unknown outcome: the accounts of organisation `code` (the user's USER_CODE), and
// whether they hold the account as typed.
struct AccountReread
{
    QString code;
    bool found = false;
};
// Checks and sends, read as an outcome and told once: LAN_DONE when done, the server's text when refused,
// the unknown text when the reply was lost or cannot be read. With reread, an unknown outcome has the
// accounts read again (accountSaved) before the box: the editor closes as after done when the account is
// there, and keeps what was typed when it is not (or the list could not be read). With hold, an unknown
// outcome holds the account (accountHoldKey) until the editor releases it when the accounts it reads again
// have come back; meanwhile a save of that account sends nothing and tells kv::rereadPendingText().
kv::Outcome saveAccount(PeopleServices &services, const AccountInput &in, const AccountUser &user,
                        AccountReread *reread = nullptr, kv::RereadHold *hold = nullptr);
// The account a save acts on, as the hold knows it: its ID as typed, trimmed.
QString accountHoldKey(const AccountInput &in);
// The accounts of organisation code read again: whether they hold the account as typed (a new one by its
// ID; a changed one with the typed status, name, kind, phone and guidance). Nothing when the list could not
// be read.
std::optional<bool> accountSaved(PeopleServices &services, const AccountInput &in, const AccountUser &user,
                                 const QString &code);

// The phone box on leaving it: the refusal ("전화번호 길이가 너무 깁니다.") or the regrouped number.
struct PhoneLeave
{
    QString refusal, text;
};
PhoneLeave leavePhone(const QString &text);

// The duplicate check: the ID that passed, or nothing (the server's message told either way).
std::optional<QString> checkAccountId(PeopleServices &services, const QString &id);

// The editor's record: ID, status, password, name, type, phone, memo, phone shown, guidance memo. The load
// gives nothing for a reply whose record has fewer than kAccountRecordSize values ("C_0" to "C_13").
inline constexpr int kAccountRecordSize = 14;
struct AccountRecord
{
    QString id, status, password, name, type, phone, memo, mngYn, mngMemo;
};
std::optional<AccountRecord> loadAccount(PeopleServices &services, const QString &seq);

// The new-account reset: every box empty, the phone shown "N" and no guidance memo; the type the user's
// kind character + "004" for a head-office or branch user.
AccountInput newAccount(const AccountUser &user);

} // namespace kv::people

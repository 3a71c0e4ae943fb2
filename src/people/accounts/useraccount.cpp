// Operator accounts: list, rights, checks and saves.

#include "people/accounts/useraccount.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/cp949.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "people/peoplecommon.h"

#include <algorithm>

namespace kv::people {

namespace {

// Reads the account list, a single record and the duplicate check from the server, and validates
// and sends a save. The record load, the duplicate check and the save join their values into one
// parameter text, and values that cannot be joined are told and not sent. A save runs from the
// hold test through checkAccount and accountValues to the write; an unknown outcome holds the
// account and, when asked, looks for it in a fresh list. Nothing is kept here between calls, so
// the caller keeps the ID that passed the duplicate check and the hold, and passes them back in.
std::optional<ServerReply> single(PeopleServices &services, const QString &proc, const QStringList &values)
{
    const auto params = joinParams(values);
    if (!params) {
        services.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return std::nullopt;
    }
    const QString payload = services.call(proc, kAdm1, *params, kTimeoutMs);
    if (payload.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    const ServerReply reply = ServerReply::parse(payload);
    if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
        services.log(proc + QStringLiteral(" is Fail ") + replyFaultLogText(fault));
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + replyFaultUserText(fault), QStringLiteral("I"));
        return std::nullopt;
    }
    // A reply without a fault can still be a refusal by the server, so callers test isSuccess()
    // before they use its rows.
    return reply;
}

void logRefusal(PeopleServices &services, const QString &proc, const ServerReply &reply)
{
    services.log(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
}

// Characters 2 to 4, without the leading kind character: "7004" gives "004". A type of one
// character or none gives an empty text.
QString typeNumber(const QString &type)
{
    return type.mid(1, 3);
}

// The accounts' pages read as rows, those before a refused or unreadable page kept; tell: that failure is
// told (the list shown), else only logged (the reread after a save, whose box tells the outcome).
std::optional<QList<AccountRow>> readAccounts(PeopleServices &services, const QString &userCode,
                                              const QString &userType, bool tell)
{
    const auto read = loadPages(services, kAccountsProc, kAdm1, {userCode, userType}, tell);
    if (!read)
        return std::nullopt;
    QList<AccountRow> rows;
    for (const ServerReply &r : read->replies)
        for (int i = 0; i < r.rowCount(1); ++i) {
            const auto v = [&](int c) { return r.rowValue(1, i, c); };
            // Values go in by position, in the field order of AccountRow; 3 and 7 are not taken.
            // Value 6 is used twice: grouped for the grid, and raw because accountSaved compares
            // it with the typed phone without its dashes.
            rows.append(
                {v(0), v(1), v(2), v(4), v(5), func_FormatTelNo(v(6), 0), v(6), v(8), v(9), v(10), v(11), v(12)});
        }
    return rows;
}

} // namespace

std::optional<QList<AccountRow>> loadAccounts(PeopleServices &services, const QString &userCode,
                                              const QString &userType)
{
    return readAccounts(services, userCode, userType, true);
}

bool isMasterType(const QString &type)
{
    const QString digits = typeNumber(type);
    if (digits.isEmpty())
        return false;
    // toInt also returns 0 when it fails, so without ok a type such as "5abc" would pass for a
    // master. "5000" gives 0 and is one; "5004" gives 4 and is not.
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && n == 0;
}

// A master user may open any account, but their own opens with the status locked. Anyone else may
// open just their own. When adding, the tab passes an empty takenId, which differs from a filled
// ownId, so a non-master is refused there as well.
OpenRights openRights(bool masterUser, const QString &mode, const QString &takenId, const QString &ownId)
{
    OpenRights r;
    if (masterUser) {
        r.allowed = true;
        r.statusEnabled = takenId != ownId;
        return r;
    }
    if (takenId != ownId) {
        r.refusal = kNotMaster;
        return r;
    }
    Q_UNUSED(mode);
    r.allowed = true;
    // A user who is not the master never changes an account's status.
    r.statusEnabled = false;
    return r;
}

// Returns at the first refusal, so the order decides which text the user sees: first the ID checks
// for a new account, then the rights over the type, then the lengths.
QString checkAccount(const AccountInput &in, const AccountUser &user)
{
    const QString id = in.id.trimmed();
    if (in.regType == QLatin1String("1")) {
        if (id.size() < 4)
            return QStringLiteral("사용자 ID는 4자 이상입니다.");
        if (in.checkedId.isEmpty())
            return QStringLiteral("사용자 ID를 중복확인 해주세요.");
        // checkAccountId returns the trimmed ID, so it is compared with the trimmed one here. An
        // ID edited after its check has to be checked again.
        if (in.checkedId != id)
            return QStringLiteral("중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요.");
        if (isMasterType(in.type))
            return QStringLiteral("마스터 사용자는 등록할 수 없습니다.");
    }
    if (isMasterType(user.type)) {
        const bool own = id == user.id;
        // A master's own account must keep a master type, and any other account must not be given
        // one. With own true and "5004" chosen, or own false and "5000" chosen, the two sides
        // differ and the save is refused.
        if (own != isMasterType(in.type))
            return QStringLiteral("마스터 사용자는 사용자 구분을 수정할 수 없습니다.");
    } else {
        if (id != user.id)
            return QStringLiteral("자신의 아이디만 수정 가능합니다.");
        bool okChosen = false, okOwn = false;
        const int chosen = typeNumber(in.type).toInt(&okChosen);
        const int own = typeNumber(user.type).toInt(&okOwn);
        // Both numbers must be readable: a failed toInt gives 0, and two unreadable types would
        // otherwise compare as equal.
        if (!okChosen || !okOwn || chosen != own)
            return QStringLiteral("사용자 구분을 수정할 수 없습니다.");
    }
    const QString pw = in.password.trimmed();
    // Lengths are counted in code page 949 bytes, where a Hangul syllable takes two, so two
    // syllables already reach the minimum of 4.
    if (cp949::byteLength(pw) < 4)
        return QStringLiteral("사용자 비밀번호는 4~20자리 입니다.");
    // Spaces at either end were trimmed above and are not sent; just those inside the password are
    // refused.
    if (pw.contains(QLatin1Char(' ')))
        return QStringLiteral("비밀번호에 공백입력을 할 수 없습니다.");
    // Dashes do not count, as in leavePhone: 15 characters pass and 16 are refused.
    if (in.phone.trimmed().remove(QLatin1Char('-')).size() > 15)
        return QStringLiteral("전화번호는 최대 15자리 입니다.");
    // 32 bytes hold 16 Hangul syllables or 32 ASCII letters.
    if (cp949::byteLength(in.name.trimmed()) > 32)
        return QStringLiteral("사용자명은 최대 32자리 입니다.");
    if (cp949::byteLength(in.memo.trimmed()) > 200)
        return QStringLiteral("메모는 최대 200자리 입니다.");
    if (cp949::byteLength(in.mngMemo.trimmed()) > 300)
        return QStringLiteral("노출메모는 최대 300자리 입니다.");
    return QString();
}

// The order is the contract with the save procedure, and accountSaved picks values by their index
// here, so moving one means changing both. Texts are trimmed as in checkAccount, so what was
// measured is what is sent.
QStringList accountValues(const AccountInput &in, const AccountUser &user)
{
    // A new account goes out with an empty seq whatever the input holds. The hd, br and st codes
    // are those of the logged-in user, not of the edited account, and a mngYn other than "Y" is
    // sent as "N".
    return {in.id.trimmed(),
            in.status,
            in.regType == QLatin1String("1") ? QString() : in.seq,
            in.password.trimmed(),
            in.name.trimmed(),
            in.type,
            user.id,
            in.phone.trimmed().remove(QLatin1Char('-')),
            in.memo.trimmed(),
            user.hd,
            user.br,
            user.st,
            in.mngYn == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"),
            in.mngMemo.trimmed()};
}

QString accountHoldKey(const AccountInput &in)
{
    return in.id.trimmed();
}

kv::Outcome saveAccount(PeopleServices &services, const AccountInput &in, const AccountUser &user,
                        AccountReread *reread, kv::RereadHold *hold)
{
    // Tested before the checks: while an earlier save of this ID is unsettled, a second one must
    // not go out.
    if (hold && hold->held(accountHoldKey(in))) {
        services.showMsg(kv::rereadPendingText(), QStringLiteral("I"));
        return kv::Outcome::notSent(QStringLiteral("the accounts are being read again"));
    }
    // The refusal goes both into the box and into the outcome's msg, so the caller can read why
    // nothing was sent.
    const auto refusedHere = [&services](const QString &text) {
        services.showMsg(text, QStringLiteral("I"));
        kv::Outcome o = kv::Outcome::notSent(QStringLiteral("refused before sending"));
        o.msg = text;
        return o;
    };
    if (const QString refused = checkAccount(in, user); !refused.isEmpty())
        return refusedHere(refused);
    const auto params = joinParams(accountValues(in, user));
    if (!params)
        return refusedHere(kSeparatorRefused);
    const kv::Outcome o = services.write(kAccountSaveProc, kAdm1, *params, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(kAccountSaveProc));
    if (o.unknown() && hold)
        hold->hold(accountHoldKey(in));
    // Runs before the box, so found is settled when the user answers it. A list that cannot be
    // read counts as not found; for any other outcome found is left as the caller set it.
    if (o.unknown() && reread)
        reread->found = accountSaved(services, in, user, reread->code).value_or(false);
    services.showMsg(o.userText(LAN_DONE), o.boxKind());
    return o;
}

std::optional<bool> accountSaved(PeopleServices &services, const AccountInput &in, const AccountUser &user,
                                 const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    const auto rows = readAccounts(services, code, user.type, false);
    if (!rows)
        return std::nullopt;
    // Comparing with the values as sent, not as typed, gives both sides the same form: trimmed,
    // the phone without dashes, the guidance flag as "Y" or "N".
    const QStringList v = accountValues(in, user);
    return std::any_of(rows->cbegin(), rows->cend(), [&](const AccountRow &r) {
        if (r.userId != v.at(0))
            return false;
        // A new account's ID was free when checked: the ID listed is the account saved. A changed one
        // shows what was typed.
        if (in.regType == QLatin1String("1"))
            return true;
        // AccountRow has no password or memo, so these two take no part in the match.
        return r.status == v.at(1) && r.name == v.at(4) && r.type == v.at(5) && r.phoneRaw == v.at(7) &&
               r.mngYn == v.at(12) && r.mngMemo == v.at(13);
    });
}

// A refused number comes back as typed, so the box keeps it for correction; an accepted one is
// stripped of dashes and grouped anew.
PhoneLeave leavePhone(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    if (digits.size() >= 16)
        return {QStringLiteral("전화번호 길이가 너무 깁니다."), text};
    return {QString(), func_FormatTelNo(digits, 0)};
}

std::optional<QString> checkAccountId(PeopleServices &services, const QString &id)
{
    const QString trimmed = id.trimmed();
    const auto reply = single(services, kAccountCheckProc, {trimmed});
    if (!reply)
        return std::nullopt;
    services.showMsg(reply->msg(), QStringLiteral("I"));
    if (!reply->isSuccess()) {
        logRefusal(services, kAccountCheckProc, *reply);
        return std::nullopt;
    }
    // The trimmed ID is what the caller must keep as checkedId, since checkAccount compares it
    // with the trimmed box.
    return trimmed;
}

std::optional<AccountRecord> loadAccount(PeopleServices &services, const QString &seq)
{
    const auto reply = single(services, kAccountLoadProc, {seq});
    if (!reply)
        return std::nullopt;
    if (!reply->isSuccess()) {
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + reply->msg(), QStringLiteral("I"));
        logRefusal(services, kAccountLoadProc, *reply);
        return std::nullopt;
    }
    // The editor saves back every value it shows: a record without the memo, the phone display and the
    // guidance memo ("C_11" to "C_13") would have them saved back empty, so it is no record.
    if (reply->rowCount(1) < 1 || reply->rowColumns(1, 0).size() < kAccountRecordSize) {
        services.log(kAccountLoadProc + QStringLiteral(" record of ") +
                     QString::number(reply->rowCount(1) < 1 ? 0 : reply->rowColumns(1, 0).size()) +
                     QStringLiteral(" values"));
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + reply->msg(), QStringLiteral("I"));
        return std::nullopt;
    }
    const auto v = [&](int c) { return reply->rowValue(1, 0, c); };
    // Picked by position, with 2 and 7 to 10 left out. The last one used is 13, which is why a
    // record needs at least 14 values.
    return AccountRecord{v(0), v(1), v(3), v(4), v(5), v(6), v(11), v(12), v(13)};
}

AccountInput newAccount(const AccountUser &user)
{
    AccountInput in;
    in.regType = QStringLiteral("1");
    in.status = QStringLiteral("1");
    in.mngYn = QStringLiteral("N");
    // A user of type "7001" gets "7004" as the starting type. For a kind other than "7" or "5" the
    // type stays empty.
    const QString kind = user.type.left(1);
    if (kind == QLatin1String("7") || kind == QLatin1String("5"))
        in.type = kind + QStringLiteral("004");
    return in;
}

} // namespace kv::people

// The person editor's basic record: load, duplicate checks, save checks and saves, input rules.

#include "people/editor/personrecord.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "people/peoplecommon.h"
#include "people/riders.h"

#include <QDate>

#include <cmath>

namespace kv::people {

namespace {

// Keeps the characters QChar::isDigit accepts, in their order, and drops the rest. validDateDigits
// compares the result with its input to learn whether the text held anything but digits.
QString digitsOnly(const QString &text)
{
    QString d;
    for (const QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

// Takes the text by value because remove() edits in place; the caller's string keeps its dashes.
// saveValues uses it to turn a phone shown as "010-1234-5678" into "01012345678".
QString withoutDash(QString text)
{
    return text.remove(QLatin1Char('-'));
}

} // namespace

// Only an exact "E" gives Employee. Any other code, including an empty one or a lowercase "e",
// falls through to Rider.
PersonKind personKindOf(const QString &code)
{
    return code == QLatin1String("E") ? PersonKind::Employee : PersonKind::Rider;
}

// The inverse of personKindOf for the two codes "W" and "E". findSavedPerson compares this code
// with the first field of each staff-list row, so the letters must match what the server sends
// there.
QString personKindCode(PersonKind kind)
{
    return kind == PersonKind::Rider ? QStringLiteral("W") : QStringLiteral("E");
}

QString personKindText(PersonKind kind)
{
    return kind == PersonKind::Rider ? QStringLiteral("배송원") : QStringLiteral("종업원");
}

QString personEditorCaption(PersonKind kind)
{
    return personKindText(kind) + QStringLiteral(" 관리");
}

QString registerFirstText(PersonKind kind)
{
    return personKindText(kind) + QStringLiteral("을 먼저 등록하셔야 합니다.");
}

std::optional<CheckFailure> checkBeforeSave(const SaveContext &ctx, const PersonBasic &p)
{
    const bool rider = ctx.kind == PersonKind::Rider;
    const QString badJumin = QStringLiteral("주민등록번호가 맞지 않습니다.");
    // Both resident-number parts are tested by length alone: at least 6 characters here and at
    // least 7 in the second part, the same 6 and 7 at which personFromReply splits the loaded
    // number.
    if (rider && p.jumin1.trimmed().size() < 6)
        return CheckFailure{badJumin, PersonField::Jumin1, {}};
    if (rider && p.jumin2.trimmed().size() < 7)
        return CheckFailure{badJumin, PersonField::Jumin2, {}};
    if (rider && p.realName.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("실명이 없습니다."), PersonField::RealName, {}};
    // The duplicate checks matter only for a new person. saveValues sends the login ID only in new
    // mode, so a modification cannot change it.
    if (ctx.newMode && !ctx.idChecked)
        return CheckFailure{QStringLiteral("아이디 중복체크를 해야합니다."), PersonField::Id, {}};
    if (ctx.newMode && !ctx.enoChecked)
        return CheckFailure{QStringLiteral("사번 중복체크를 해야합니다."), PersonField::Eno, {}};
    // The password is measured untrimmed, so spaces count towards the four characters, and
    // saveValues likewise sends it as typed.
    if (p.pass.size() < 4)
        return CheckFailure{QStringLiteral("비밀번호는 4자이상 입력해야 합니다."), PersonField::Pass, {}};
    // All four conditions must hold: a rider, user kind "3", multi type "M", and a store other
    // than the master's. The failure carries the master store's code in storeToSet instead of a
    // focus field, so that the caller can correct the store itself.
    if (rider && ctx.userKind == QLatin1String("3") && ctx.multiType == QLatin1String("M") &&
        p.stCode != ctx.masterStCode)
        return CheckFailure{QStringLiteral("멀티가맹점일경우는 마스터 가맹점만 배송원을 등록할수 있습니다."),
                            PersonField::None, ctx.masterStCode};
    if (p.name.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("성명이 없습니다."), PersonField::Name, {}};
    if (p.authPhone.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("인증 단말기번호가 없습니다."), PersonField::AuthPhone, {}};
    if (p.phone.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("휴대폰 번호가 없습니다."), PersonField::Phone, {}};
    if (p.eno.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("사번이 없습니다."), PersonField::Eno, {}};
    // A person without a store would be saved nowhere.
    if (p.stCode.trimmed().isEmpty())
        return CheckFailure{kCheckStore, PersonField::Store, {}};
    return std::nullopt;
}

// Four procedures, one for each pair of kind and mode. Each expects its own value list, so this
// choice and saveValues must be given the same kind and the same newMode; savePerson passes both
// from one context.
QString saveProcedure(PersonKind kind, bool newMode)
{
    if (kind == PersonKind::Rider)
        return newMode ? QStringLiteral("CS07_18_V03") : QStringLiteral("CS07_19_V03");
    return newMode ? QStringLiteral("CS06_52_V01") : QStringLiteral("CS06_55_V01");
}

// The server reads these values by position, so adding, dropping or moving one shifts everything
// after it. A new rider gives 13 common values plus 4, a modified rider 14 plus 3, so both reach
// 17; an employee stops at 13 or 14.
QStringList saveValues(const SaveContext &ctx, const QString &userId, const PersonBasic &p)
{
    QStringList v{userId};
    // A modification names the person by code and carries the status, while a new person has
    // neither yet and sends the login ID after the store instead.
    if (!ctx.newMode)
        v << p.code << p.status;
    v << p.stCode;
    if (ctx.newMode)
        v << p.id;
    // The + operators bind tighter than <<, so the three birth parts go out as one value: "1990",
    // "01" and "15" become "900115".
    v << p.pass << p.name << p.eno << withoutDash(p.authPhone) << withoutDash(p.phone)
      << p.birthYy.right(2) + p.birthMm + p.birthDd << p.sex << p.hireDate << p.retireDate << p.address;
    if (ctx.kind == PersonKind::Rider) {
        // The charge bank is sent for a new rider only. The empty value after it keeps its place
        // in both lists, and the two resident-number parts are joined into one value.
        if (ctx.newMode)
            v << p.chargeBank;
        v << QString() << p.jumin1.trimmed() + p.jumin2.trimmed() << p.realName.trimmed();
    }
    return v;
}

// One more than the highest column personFromReply reads for the kind: 24 for a rider (the real
// name) and 16 for an employee (the status). Reading a further column there means raising the size
// here, since loadPerson relies on it to turn short records away.
int personRecordSize(PersonKind kind)
{
    return kind == PersonKind::Rider ? 25 : 17;
}

QString loadProcedure(PersonKind kind)
{
    return kind == PersonKind::Rider ? QStringLiteral("CS07_15_V01") : QStringLiteral("CS06_54_V01");
}

// A count of "4" and a sum of "18" give "4.5". Text that is no number counts as 0, and a 0 on
// either side skips the division.
QString ratingAverageText(const QString &count, const QString &sum)
{
    const double c = decimalOf(count).value_or(0);
    const double s = decimalOf(sum).value_or(0);
    double avg = (c == 0 || s == 0) ? 0 : s / c;
    // Dividing by a very small count can overflow to infinity, which would otherwise be shown as
    // "inf".
    if (!std::isfinite(avg))
        avg = 0;
    return QString::number(avg, 'f', 1);
}

// The length and digit tests come first, so "2024-02-03" gives an empty text although it names a
// real day. QDate then refuses impossible days: "20240230" has eight digits but comes back empty.
QString validDateDigits(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 8 || digitsOnly(t) != t)
        return QString();
    return QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid() ? t : QString();
}

// Reads the first row of the reply's table 1 by column number. The caller must have checked that
// the row exists and is long enough, as loadPerson does, because this method does not report
// missing columns.
PersonBasic personFromReply(const ServerReply &reply, PersonKind kind)
{
    const auto c = [&](int n) { return reply.rowValue(1, 0, n); };
    const bool rider = kind == PersonKind::Rider;
    PersonBasic p;
    p.stCode = c(0);
    p.code = c(2);
    p.id = c(3);
    p.pass = c(4);
    p.name = c(5);
    p.eno = c(6);
    p.authPhone = func_FormatTelNo(c(7), 0);
    p.phone = func_FormatTelNo(c(8), 0);
    // The birth date arrives as one text of six digits: "900115" is split into "90", "01" and
    // "15".
    const QString birth = c(9);
    p.birthYy = birth.mid(0, 2);
    p.birthMm = birth.mid(2, 2);
    p.birthDd = birth.mid(4, 2);
    // Any answer other than "M" or "F", an empty one included, becomes "0", so the field holds one
    // of three known values.
    p.sex = c(10) == QLatin1String("M")   ? QStringLiteral("M")
            : c(10) == QLatin1String("F") ? QStringLiteral("F")
                                          : QStringLiteral("0");
    p.hireDate = validDateDigits(c(11));
    p.retireDate = validDateDigits(c(12));
    p.address = c(13);
    // A rider's record has four more columns (14 to 17: charge bank, charge account, money,
    // deposit) before the photo. That moves the photo from 14 to 18 and the status from 16 to 20.
    p.photo = c(rider ? 18 : 14);
    // A status no button stands for checks none; so does one that is no number, which would otherwise read as
    // 0 and tick "삭제", so that saving any other change marked the person deleted.
    const std::optional<qint64> statusValue = wholeOf(c(rider ? 20 : 16));
    const QString status = statusValue ? QString::number(*statusValue) : QString();
    // contains() also matches longer pieces such as "12" or "039", and an empty text as well. The
    // size and emptiness tests narrow it to exactly one of the digits 1, 2, 0, 3 and 9.
    p.status = !status.isEmpty() && QStringLiteral("12039").contains(status) && status.size() == 1 ? status : QString();
    if (rider) {
        p.chargeBank = c(14);
        p.chargeAccount = func_FormatTelNoLong(c(15), 0);
        // Amounts are rounded to whole numbers with halves going away from zero, so 1234.5 becomes
        // 1235. An unreadable amount becomes 0.
        p.money = std::round(decimalOf(c(16)).value_or(0));
        p.deposit = std::round(decimalOf(c(17)).value_or(0));
        p.ratingText = ratingAverageText(c(21), c(22));
        const QString jumin = c(23);
        p.jumin1 = jumin.mid(0, 6);
        p.jumin2 = jumin.mid(6, 7);
        // With no resident number stored, the first part is filled from the birth date split
        // above, so this must run after the birth fields are set. The second part stays empty.
        if (p.jumin1.isEmpty())
            p.jumin1 = p.birthYy + p.birthMm + p.birthDd;
        p.realName = c(24);
    }
    return p;
}

// Both ends are included, which makes 91 years. For 2024 the list runs from ("24", "1924년") to
// ("14", "2014년"). Because the span is under 100 years, no two items share a two-digit value, so a
// value picks out a single year.
QList<QPair<QString, QString>> birthYearItems(int currentYear)
{
    QList<QPair<QString, QString>> items;
    for (int y = currentYear - 100; y <= currentYear - 10; ++y)
        items.append({QString::number(y).right(2), QString::number(y) + QStringLiteral("년")});
    return items;
}

// Typed parts win once the first has 6 characters and the second is not empty; until then the
// birth date supplies the first part. "1990", "01" and "15" give "900115", and a two-digit year
// gives the same result.
std::optional<QString> residentFromBirth(const QString &yy, const QString &mm, const QString &dd, const QString &jumin1,
                                         const QString &jumin2)
{
    if (jumin1.size() >= 6 && !jumin2.isEmpty())
        return std::nullopt;
    return yy.right(2) + mm + dd;
}

// Backspace and tab are let through before the length test; otherwise a field already holding 20
// characters could not be corrected. Letters are limited to a-z and A-Z, which keeps Hangul out of
// a login ID.
bool acceptsIdKey(const QString &current, QChar key)
{
    if (key == QLatin1Char('\b') || key == QLatin1Char('\t'))
        return true;
    if (current.size() >= 20)
        return false;
    return key.isDigit() || (key >= QLatin1Char('a') && key <= QLatin1Char('z')) ||
           (key >= QLatin1Char('A') && key <= QLatin1Char('Z'));
}

// Besides digits this lets through backspace, tab, Enter, the dash and the dot. Dashes may be
// typed freely because saveValues strips them before sending.
bool acceptsPhoneKey(QChar key)
{
    return key.isDigit() || QStringLiteral("\b\t\r-.").contains(key);
}

// The same keys as for a phone number except the dash, as the two parts of a resident number have
// separate fields.
bool acceptsJumin1Key(QChar key)
{
    return key.isDigit() || QStringLiteral("\b\t\r.").contains(key);
}

// For calls whose failure ends the action at once: each failing path shows its own message and
// gives nothing, so callers such as loadPerson return without telling the user again.
std::optional<ServerReply> editorCall(PeopleServices &services, const QString &proc, const QStringList &values)
{
    const auto params = joinParams(values);
    if (!params) {
        services.showMsg(kSeparatorRefused, kI);
        return std::nullopt;
    }
    const kv::Outcome o = services.write(proc, kEditorCallType, *params, kTimeoutMs);
    if (o.unknown()) {
        services.log(o.logLine(proc));
        services.showMsg(LAN_NET_FAIL, kI);
        return std::nullopt;
    }
    if (o.refused()) {
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + o.msg, kI);
        services.log(o.logLine(proc));
        return std::nullopt;
    }
    return o.reply;
}

// Shows no message, unlike editorCall, because after an unknown outcome its callers read the
// server again first and then choose the text.
kv::Outcome editorWrite(PeopleServices &services, const QString &proc, const QStringList &values)
{
    const auto params = joinParams(values);
    if (!params) {
        // Values that cannot be joined are reported as an ordinary refusal with sent set to false.
        // Callers can then treat it like a refusal by the server, without a separate path.
        kv::Outcome refused;
        refused.kind = kv::OutcomeKind::Refused;
        refused.sent = false;
        refused.msg = kSeparatorRefused;
        refused.why = QStringLiteral("separator in a value");
        services.log(refused.logLine(proc));
        return refused;
    }
    const kv::Outcome o = services.write(proc, kEditorCallType, *params, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(proc));
    return o;
}

// Each failing path returns "N" or the server's own answer, so a caller should test for "Y" rather
// than for "N". Login IDs are checked by value alone, employee numbers together with the store.
QString checkDuplicate(PeopleServices &services, PersonKind kind, int tag, const QString &stCode, const QString &value)
{
    const bool rider = kind == PersonKind::Rider;
    if (value.size() < 4) {
        services.showMsg(kFourChars, kI);
        return QStringLiteral("N");
    }
    QString proc;
    QStringList values;
    if (tag == 1) {
        proc = rider ? QStringLiteral("CS07_06_V01") : QStringLiteral("CS06_51_V01");
        values = {value};
    } else {
        proc = rider ? QStringLiteral("CS07_07_V01") : QStringLiteral("CS06_50_V01");
        values = {stCode, value};
    }
    // The length test above counts spaces. A value of four blanks, or an empty store code for an
    // employee number, ends here with "N" and nothing is sent.
    for (const QString &v : values)
        if (v.trimmed().isEmpty())
            return QStringLiteral("N");
    const auto params = joinParams(values);
    if (!params) {
        services.showMsg(kSeparatorRefused, kI);
        return QStringLiteral("N");
    }
    const QString payload = services.call(proc, kEditorCallType, *params, kTimeoutMs);
    if (payload.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, kI);
        return QStringLiteral("N");
    }
    const ServerReply reply = ServerReply::parse(payload);
    if (!reply.isSuccess()) {
        if (!reply.msg().isEmpty()) {
            services.log(proc + QLatin1Char(' ') + *params + QLatin1Char(' ') + reply.msg());
            services.showMsg(reply.msg(), kI);
        }
        return QStringLiteral("N");
    }
    // A successful reply still has to answer "Y" to mean the value is free. Another answer is
    // passed on as it came, with the server's message.
    if (reply.val() != QLatin1String("Y")) {
        services.showMsg(reply.msg(), kI);
        return reply.val();
    }
    services.showMsg(kUsable, kI);
    return reply.val();
}

// Three results must be kept apart: nothing when the load failed, hasRow false when the server
// answered without a person, and a filled record otherwise.
std::optional<PersonLoad> loadPerson(PeopleServices &services, PersonKind kind, const QString &code)
{
    const auto reply = editorCall(services, loadProcedure(kind), {code});
    if (!reply)
        return std::nullopt;
    PersonLoad load;
    load.hasRow = reply->rowCount(1) > 0;
    if (!load.hasRow)
        return load;
    // A record short of the kind's fields would show blanks, and a status of 0 ("삭제"), that the next save
    // writes over the person: it is read as no record at all.
    const qsizetype values = reply->rowColumns(1, 0).size();
    if (values < personRecordSize(kind)) {
        services.log(loadProcedure(kind) + QStringLiteral(" record of ") + QString::number(values) +
                     QStringLiteral(" values, ") + QString::number(personRecordSize(kind)) +
                     QStringLiteral(" expected"));
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + replyFaultUserText(ReplyFault::NotAnObject), kI);
        return std::nullopt;
    }
    load.person = personFromReply(*reply, kind);
    return load;
}

// An empty text means the whole list was read and the person is not on it; nothing means that
// could not be established. savePerson turns the difference into reread, so the two must not be
// merged.
std::optional<QString> findSavedPerson(PeopleServices &services, PersonKind kind, const QString &stCode,
                                       const QString &id)
{
    const auto read = loadPages(services, kRidersProc, kRidersCallType, {stCode, QStringLiteral("M")});
    // A list cut short counts as unread: the person may stand on a page that did not arrive, and
    // calling them absent could lead to the same person being inserted twice.
    if (!read || read->cutShort)
        return std::nullopt;
    const QString kindCode = personKindCode(kind);
    for (const ServerReply &reply : read->replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QStringList f = func_SplitText(kParamSep, reply.rowText(1, i));
            // A row matches on kind, store and login ID together, and only if it carries a code in
            // field 4. value() gives an empty text past the end of a short row, so such rows fail
            // the test.
            if (f.value(0) == kindCode && f.value(1) == stCode && f.value(5) == id && !f.value(4).isEmpty())
                return f.value(4);
        }
    return QString();
}

// Sends once, then branches on the outcome: done, refused, or, when neither holds, unknown. Only a
// new person's missing code or an unknown outcome causes a second read. After a refusal, code
// stays empty and reread false.
PersonSave savePerson(PeopleServices &services, const SaveContext &ctx, const QString &userId, const PersonBasic &p)
{
    PersonSave save;
    save.outcome = editorWrite(services, saveProcedure(ctx.kind, ctx.newMode), saveValues(ctx, userId, p));
    const kv::Outcome &o = save.outcome;
    if (o.done()) {
        services.showMsg(kSaved, kI);
        if (!ctx.newMode) {
            save.code = p.code;
            return save;
        }
        save.code = o.reply.rowValue(1, 0, 0).trimmed();
        if (save.code.isEmpty()) {
            // Saved, but the reply does not name the new person: the store's staff list does. Without it
            // the editor stays new and reads the list again before anything is sent.
            services.log(saveProcedure(ctx.kind, true) + QStringLiteral(" done without the new person's code"));
            const auto found = findSavedPerson(services, ctx.kind, p.stCode, p.id);
            save.reread = found.has_value();
            save.code = found.value_or(QString());
        }
        return save;
    }
    if (o.refused()) {
        services.showMsg(o.userText(), o.boxKind());
        return save;
    }
    // The server may hold the person now: read it again before anything can be sent again.
    if (ctx.newMode) {
        const auto found = findSavedPerson(services, ctx.kind, p.stCode, p.id);
        save.reread = found.has_value();
        save.code = found.value_or(QString());
    } else {
        save.record = loadPerson(services, ctx.kind, p.code);
        save.reread = save.record.has_value();
        save.code = p.code;
    }
    services.showMsg(o.userText(), o.boxKind());
    return save;
}

} // namespace kv::people

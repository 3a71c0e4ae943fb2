// Pay terms, daily deductions, delivery settings and the deduction-group picker of the person editor.

#include "people/editor/workterms.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "people/deduct/deductions.h"
#include "people/peoplecommon.h"

#include <cmath>

namespace kv::people {

namespace {

// Strips separators from a typed or shown date, so "2024-01-31" becomes "20240131".
QString digitsOf(const QString &text)
{
    QString d;
    for (const QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

// A deduction's amount as the server sent it: an empty amount is 0.
Deduction deductionRead(const QString &no, const QString &nameCode, const QString &amountText, const QString &start,
                        const QString &end)
{
    const bool empty = amountText.trimmed().isEmpty();
    const std::optional<qint64> amount = empty ? std::optional<qint64>(0) : deductionAmountOf(amountText);
    Deduction d{no, nameCode, amount.value_or(0), start, end};
    d.amountUnread = !amount;
    return d;
}

// "20240131" becomes "2024-01-31". Text of any other length is returned untouched, so an empty
// date stays empty; deductionDateDigits takes the dashes out again before a save.
QString dashedDate(const QString &digits)
{
    if (digits.size() != 8)
        return digits;
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 2) + QLatin1Char('-') + digits.mid(6, 2);
}

// Text that is no number gives 0, and "1234.5" gives 1235. The 1e15 bound stays below 2^53, about
// 9.007e15, up to which a double holds whole numbers exactly, and well within what llround can
// return.
qint64 roundedWhole(const QString &text)
{
    const double d = decimalOf(text).value_or(0);
    return std::isfinite(d) && std::fabs(d) < 1e15 ? std::llround(d) : 0;
}

// The values of a pay-terms record ("C_0" to "C_10") and of a delivery-settings record ("C_0" to "C_12").
constexpr int kTermsRecordSize = 11;
// Both sizes are one more than the highest column read, 10 in loadDetail and 12 in loadDvry.
// Reading another column there means raising the size here.
constexpr int kDvryRecordSize = 13;

// Whether the first row of a load holds every value of its record. A shorter one would show blanks and
// defaults that the tab's save then writes over the person: it is logged and told as unreadable.
bool wholeRecord(PeopleServices &services, const QString &proc, const ServerReply &reply, int size)
{
    // Looks at row 0 of table 1, so callers first make sure that the reply has a row.
    const qsizetype values = reply.rowColumns(1, 0).size();
    if (values >= size)
        return true;
    services.log(proc + QStringLiteral(" record of ") + QString::number(values) + QStringLiteral(" values, ") +
                 QString::number(size) + QStringLiteral(" expected"));
    services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + replyFaultUserText(ReplyFault::NotAnObject), kI);
    return false;
}

// Values that cannot be joined give an empty list, the same as when no page came back. Callers
// handle both through their one check for empty pages.
QList<QByteArray> pagedLoad(PeopleServices &services, const QString &proc, const QStringList &values)
{
    const auto params = joinParams(values);
    if (!params)
        return {};
    return services.pages(proc, kEditorCallType, *params, kPageCount, kTimeoutMs);
}

} // namespace

QString detailLoadProcedure(PersonKind kind)
{
    return kind == PersonKind::Rider ? QStringLiteral("CS07_16_V01") : QStringLiteral("CS06_56_V01");
}

QString detailSaveProcedure(PersonKind kind)
{
    return kind == PersonKind::Rider ? QStringLiteral("CS07_20_V01") : QStringLiteral("CS06_57_V01");
}

// Values go out by position. The work time is brought to exactly 8 characters, padded with zeros
// on the right or cut: "0900" becomes "09000000". The account loses its dashes and the owner its
// outer spaces.
QStringList payTermsValues(const QString &userId, const QString &code, const PayTerms &t)
{
    const QString w = t.workTime.leftJustified(8, QLatin1Char('0'), true);
    return {userId,
            code,
            t.bank,
            QString(t.account).remove(QLatin1Char('-')),
            t.owner.trimmed(),
            t.calcType,
            t.payType,
            t.payment,
            QString::number(t.amount),
            w,
            t.moveType};
}

// Text that is no whole number is taken as 1. Converting to a number and back gives one spelling
// to compare with the codes, and a number outside them gives an empty text, so no button is
// checked.
QString radioCode(const QString &text, const QStringList &codes)
{
    const QString code = QString::number(wholeOf(text).value_or(1));
    return codes.contains(code) ? code : QString();
}

// Reads the pages once for two things: the pay terms from table 1 and, for a rider, the deductions
// from table 2. With terms false the first part is skipped, which is how rereadDeductions fetches
// the rows without touching the terms.
std::optional<PayTermsLoad> loadDetail(PeopleServices &services, PersonKind kind, const QString &code, bool terms)
{
    const QString proc = detailLoadProcedure(kind);
    const QList<QByteArray> pages = pagedLoad(services, proc, {code});
    if (pages.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, kI);
        return std::nullopt;
    }
    PayTermsLoad load;
    const PageRead read = readPages(services, proc, pages);
    for (const ServerReply &reply : read.replies) {
        // The first reply with a row in table 1 settles the terms. If its record is short,
        // termsUnread blocks later pages as well, so the user is told once and the terms are not
        // taken from another page.
        if (terms && !load.hasTerms && !load.termsUnread && reply.rowCount(1) > 0 &&
            !wholeRecord(services, proc, reply, kTermsRecordSize))
            load.termsUnread = true;
        if (terms && !load.hasTerms && !load.termsUnread && reply.rowCount(1) > 0) {
            const auto c = [&](int n) { return reply.rowValue(1, 0, n); };
            load.hasTerms = true;
            PayTerms &t = load.terms;
            t.bank = c(2);
            t.account = c(3);
            t.owner = c(4);
            t.calcType = radioCode(c(5), kCalcTypes);
            t.payType = radioCode(c(6), kPayTypes);
            t.payment = radioCode(c(7), kPayTypes);
            t.amount = roundedWhole(c(8));
            t.workTime = c(9);
            t.moveType = c(10);
        }
        // Deductions are read for riders only; for an employee the list stays empty.
        if (kind != PersonKind::Rider)
            continue;
        // Unlike the terms, deductions are gathered from each reply, so a list spread over several
        // pages is joined in page order.
        for (int r = 0; r < reply.rowCount(2); ++r)
            load.deductions.append(deductionRead(reply.rowValue(2, r, 0), reply.rowValue(2, r, 2),
                                                 reply.rowValue(2, r, 4), dashedDate(reply.rowValue(2, r, 5)),
                                                 dashedDate(reply.rowValue(2, r, 6))));
    }
    // Cut short before the terms came: they may stand on the page that did not, so the defaults shown are not
    // the person's and the tab reads the terms again before its save sends anything.
    if (terms && read.cutShort && !load.hasTerms)
        load.termsUnread = true;
    return load;
}

// After an unknown outcome the terms are loaded again before the message is shown, and the caller
// finds them in reread. A person without a code has not been registered, so nothing is sent and
// the outcome says so.
TermsSave saveDetail(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                     const PayTerms &t)
{
    TermsSave save;
    if (code.isEmpty()) {
        services.showMsg(registerFirstText(kind), kI);
        save.outcome = kv::Outcome::notSent(QStringLiteral("no person code"));
        return save;
    }
    save.outcome = editorWrite(services, detailSaveProcedure(kind), payTermsValues(userId, code, t));
    if (save.outcome.unknown())
        save.reread = loadDetail(services, kind, code);
    services.showMsg(save.outcome.userText(kSaved), save.outcome.boxKind());
    return save;
}

// Thousands separators are dropped, so "1,500" gives 1500. Whole numbers are tried first because
// passing them through a double could lose digits beyond 2^53; the second path rounds decimals,
// "1500.5" to 1501. Nothing is returned for unreadable text or for a decimal of 1e15 or more.
std::optional<qint64> deductionAmountOf(QString text)
{
    text = text.trimmed().remove(QLatin1Char(','));
    if (const auto whole = wholeOf(text))
        return whole;
    const auto d = decimalOf(text);
    if (!d || !std::isfinite(*d) || std::fabs(*d) >= 1e15)
        return std::nullopt;
    return std::llround(*d);
}

// The empty number marks a row the server does not know yet: saveDeductions inserts it and
// deleteDeduction drops it without a call. The period ends 30 days after today, so 2024-01-01 runs
// to 2024-01-31.
Deduction newDeduction(const QString &firstNameCode, const QDate &today)
{
    return {QString(), firstNameCode, 0, today.toString(QStringLiteral("yyyy-MM-dd")),
            today.addDays(30).toString(QStringLiteral("yyyy-MM-dd"))};
}

// Ignores separators, so "2024-01-31" and "20240131" both give "20240131". Fewer or more than
// eight digits give an empty text, which saveDeductions reports as a bad date.
QString deductionDateDigits(const QString &typed)
{
    const QString d = digitsOf(typed);
    return d.size() == 8 ? d : QString();
}

// Nothing means the load failed, while an empty list means it held no deductions. Callers must not
// clear the shown rows on the first.
std::optional<QList<Deduction>> rereadDeductions(PeopleServices &services, PersonKind kind, const QString &code)
{
    const auto load = loadDetail(services, kind, code, false);
    if (!load)
        return std::nullopt;
    return load->deductions;
}

// The caller takes the row off the list only when remove is true. On an unknown outcome it stays
// false and reread holds the rows as the server has them, if they could be read.
DeductionDelete deleteDeduction(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                                const Deduction &row)
{
    DeductionDelete del;
    if (code.isEmpty()) {
        services.showMsg(registerFirstText(kind), kI);
        return del;
    }
    // A row without a number was not stored under one, so it is reported as deleted and nothing is
    // sent.
    if (row.no.isEmpty()) {
        services.showMsg(kDeleted, kI);
        del.remove = true;
        return del;
    }
    // The same procedure that changes a row in saveDeductions. The value before the row number
    // tells them apart: "0" here and "1" for a change.
    const kv::Outcome o =
        editorWrite(services, QStringLiteral("CS07_10_V01"),
                    {userId, row.nameCode, QString::number(row.amount), deductionDateDigits(row.start),
                     deductionDateDigits(row.end), QStringLiteral("0"), row.no});
    del.remove = o.done();
    del.unknown = o.unknown();
    if (del.unknown)
        del.reread = rereadDeductions(services, kind, code);
    services.showMsg(o.userText(kDeleted), o.boxKind());
    return del;
}

// Works in two passes: the first checks every row, the second sends them one by one. The rows are
// then read again and a single message covers the whole run. Without a code or without rows it
// returns early with sent false.
DeductionSave saveDeductions(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                             const QList<Deduction> &rows)
{
    DeductionSave save;
    if (code.isEmpty()) {
        services.showMsg(registerFirstText(kind), kI);
        return save;
    }
    if (rows.isEmpty())
        return save;
    // No row is sent until all have passed, so a bad third row cannot leave the first two saved.
    // badRow counts from 0 for the caller, while the message counts from 1.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).amountUnread) {
            save.badRow = i;
            save.badAmount = true;
            services.showMsg(QString::number(i + 1) + QStringLiteral("번째 금액을 읽지 못했습니다. 금액을 입력하세요."),
                             kI);
            return save;
        }
        // Both dates are judged before stopping, so the caller can mark both fields of the row.
        save.badStart = deductionDateDigits(rows.at(i).start).isEmpty();
        save.badEnd = deductionDateDigits(rows.at(i).end).isEmpty();
        if (save.badStart || save.badEnd) {
            save.badRow = i;
            services.showMsg(QString::number(i + 1) + QStringLiteral("번째에 날짜형식이 안맞는게 있습니다."), kI);
            return save;
        }
    }
    QStringList errors;
    for (int i = 0; i < rows.size(); ++i) {
        const Deduction &r = rows.at(i);
        const QString start = deductionDateDigits(r.start);
        const QString end = deductionDateDigits(r.end);
        const QString amount = QString::number(r.amount);
        // The row number decides. An empty one inserts and needs the person's code; a filled one
        // changes the existing row, which its number identifies without the code.
        const kv::Outcome o =
            r.no.isEmpty()
                ? editorWrite(services, QStringLiteral("CS07_11_V01"), {userId, code, r.nameCode, amount, start, end})
                : editorWrite(services, QStringLiteral("CS07_10_V01"),
                              {userId, r.nameCode, amount, start, end, QStringLiteral("1"), r.no});
        // The server may have stored this row, so it is not kept as a new one: sending it again
        // could insert it twice. The remaining rows are still sent.
        if (o.unknown()) {
            save.unknown = true;
            continue;
        }
        if (o.refused()) {
            errors << QString::number(i + 1) + QStringLiteral("번째 Err:") + o.userText();
            // Only a refused new row has to be kept, since the server has no copy of it. A refused
            // change comes back from the reread with its stored values.
            if (r.no.isEmpty())
                save.refusedNew.append(r);
        }
    }
    save.sent = true;
    // The saved rows come back with their numbers, so a second save changes them instead of inserting them
    // again; a refused new row stays new.
    save.reread = rereadDeductions(services, kind, code);
    // Appended only to a list that was read. If the reread failed, the refused rows are still
    // available in refusedNew.
    if (save.reread)
        save.reread->append(save.refusedNew);
    // Added once, after the numbered refusals, however many rows had an unknown outcome.
    if (save.unknown)
        errors << kv::unknownOutcomeText();
    services.showMsg(errors.isEmpty() ? kSaved : errors.join(QStringLiteral("\r\n")),
                     errors.isEmpty() ? kI : kv::notDoneBoxKind());
    return save;
}

// Thirteen values in a fixed order. Counts and minutes that are no whole number go out as "0", any
// kind other than "1" as "2", and an empty group as "0", so these fields do not reach the server
// blank.
QStringList dvryValues(const QString &userId, const QString &code, const DvrySettings &s)
{
    const auto yn = [](bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); };
    const auto kind = [](const QString &k) { return k == QLatin1String("1") ? k : QStringLiteral("2"); };
    const QString group = s.groupNo.isEmpty() ? QStringLiteral("0") : s.groupNo;
    return {userId,
            code,
            yn(s.share),
            s.noShareTime,
            QString::number(wholeOf(s.sameCount).value_or(0)),
            QString::number(wholeOf(s.afterMinutes).value_or(0)),
            kind(s.myKind),
            QString::number(s.myValue),
            kind(s.otherKind),
            QString::number(s.otherValue),
            yn(s.showFee),
            yn(s.autoClockIn),
            group};
}

// An empty result has two meanings, which readOk separates: true says the server answered and
// holds no settings, false says they could not be read. A caller that passes no pointer cannot
// tell them apart.
std::optional<DvrySettings> loadDvry(PeopleServices &services, const QString &code, bool *readOk)
{
    const QString proc = QStringLiteral("CS07_17_V01");
    const QList<QByteArray> pages = pagedLoad(services, proc, {code});
    // Set from the pages first, then withdrawn below if the record is short or the reading was cut
    // short.
    if (readOk)
        *readOk = !pages.isEmpty();
    if (pages.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, kI);
        return std::nullopt;
    }
    const PageRead read = readPages(services, proc, pages);
    for (const ServerReply &reply : read.replies) {
        // Replies without a row are passed over; the first that has one decides the result, either
        // as settings or as a record that is too short.
        if (reply.rowCount(1) == 0)
            continue;
        if (!wholeRecord(services, proc, reply, kDvryRecordSize)) {
            if (readOk)
                *readOk = false;
            return std::nullopt;
        }
        const auto c = [&](int n) { return reply.rowValue(1, 0, n); };
        DvrySettings s;
        s.share = c(2) == QLatin1String("Y");
        s.noShareTime = c(3);
        s.sameCount = c(4);
        s.afterMinutes = c(5);
        // The same folding as in dvryValues: anything but "1" is "2", so loading and saving agree
        // on the kind.
        s.myKind = c(6) == QLatin1String("1") ? c(6) : QStringLiteral("2");
        s.myValue = wholeOf(c(7)).value_or(0);
        s.otherKind = c(8) == QLatin1String("1") ? c(8) : QStringLiteral("2");
        s.otherValue = wholeOf(c(9)).value_or(0);
        s.showFee = c(10) == QLatin1String("Y");
        s.autoClockIn = c(11) == QLatin1String("Y");
        s.groupNo = c(12);
        return s;
    }
    // Cut short before the settings came: unread, not absent.
    if (readOk && read.cutShort)
        *readOk = false;
    return std::nullopt;
}

// The message text needs a kind, and Rider is fixed here since no kind is passed in. After an
// unknown outcome, loadDvry fills both settings and reread, so empty settings with reread true
// mean that the server has none.
DvrySave saveDvry(PeopleServices &services, const QString &userId, const QString &code, const DvrySettings &s)
{
    DvrySave save;
    if (code.isEmpty()) {
        services.showMsg(registerFirstText(PersonKind::Rider), kI);
        save.outcome = kv::Outcome::notSent(QStringLiteral("no person code"));
        return save;
    }
    save.outcome = editorWrite(services, QStringLiteral("CS07_21_V02"), dvryValues(userId, code, s));
    if (save.outcome.unknown())
        save.settings = loadDvry(services, code, &save.reread);
    services.showMsg(save.outcome.userText(kSaved), save.outcome.boxKind());
    return save;
}

// Picker values are a type digit followed by the group number, but the saved settings hold the
// number alone. The types are tried in order: for group "15" and an item "215", "115" misses and
// "215" is returned. Without a match the picker falls back to "0".
QString groupPickerValue(const QStringList &itemValues, const QString &groupNo)
{
    for (const char *kind : {"1", "2", "3"}) {
        const QString v = QString::fromLatin1(kind) + groupNo;
        if (itemValues.contains(v))
            return v;
    }
    return QStringLiteral("0");
}

// A kept group number wins over whatever the picker shows. Otherwise the type digit is cut off:
// "215" gives "15", and the plain "0" leaves nothing and so gives "0".
QString groupNoToSave(const QString &pickerValue, const QString &keptGroupNo)
{
    if (!keptGroupNo.isEmpty())
        return keptGroupNo;
    const QString no = pickerValue.mid(1);
    return no.isEmpty() ? QStringLiteral("0") : no;
}

QList<GroupItem> loadGroupChoices(PeopleServices &services, const QString &stCode)
{
    // The store's groups as the deduction tab reads them; the picker's first item is "0" here.
    QList<GroupItem> items{{QStringLiteral("0"), QStringLiteral("선택안함")}};
    // mid(1) drops the first item of the deduction tab's list, because this picker has its own. If
    // the groups cannot be loaded, that one item is all the picker offers.
    if (const auto groups = loadGroups(services, stCode))
        for (const auto &[value, name] : assignmentItems(*groups).mid(1))
            items.append({value, name});
    return items;
}

// The picker value is taken apart again: "215" is type "2" and group "15". The caption depends on
// the type alone and is set before the load, so a failed load still returns it with an empty rule
// list.
GroupRules loadGroupRules(PeopleServices &services, const QString &pickerValue)
{
    const QString type = pickerValue.left(1);
    GroupRules result{ruleRangeCaption(type), {}};
    const QString proc = QStringLiteral("CS07_30_V01");
    const QList<QByteArray> pages = pagedLoad(services, proc, {pickerValue.mid(1), QStringLiteral("0")});
    if (pages.isEmpty()) {
        services.log(proc + QStringLiteral(" ERR[NO RESULT]"));
        services.showMsg(LAN_NET_FAIL, kI);
        return result;
    }
    // A refused or unreadable page is told: the rules read before it are shown, never as the whole list.
    const PageRead read = readPages(services, proc, pages);
    // Rules are appended in the order of replies and rows, and each is read with the type taken
    // from the picker value.
    for (const ServerReply &reply : read.replies)
        for (int r = 0; r < reply.rowCount(1); ++r)
            result.rules.append(ruleFromReply(reply, r, type));
    return result;
}

} // namespace kv::people

#pragma once
// The person editor's tabs "추가정보" and "배달설정" without widgets: pay terms ("CS07_16_V01" /
// "CS06_56_V01" load, "CS07_20_V01" / "CS06_57_V01" save), the rider's daily deductions ("CS07_10_V01"
// change or delete, "CS07_11_V01" insert), the delivery settings ("CS07_17_V01" load, "CS07_21_V02"
// save) and the deduction-group picker with its read-only rules ("CS07_28_V01", "CS07_30_V01").

#include "people/editor/personrecord.h"
#include "people/wkgrouprules.h"

#include <QDate>

#include <optional>

namespace kv::people {

// Pay terms. The three codes are empty when no button is checked (also for a code no button stands for).
struct PayTerms
{
    QString bank, account, owner;
    QString calcType, payType, payment;
    qint64 amount = 0;
    QString workTime = QStringLiteral("09002350"); // start hour, minute, end hour, minute
    QString moveType;
};

struct Deduction
{
    QString no, nameCode;
    qint64 amount = 0;
    QString start, end; // "yyyy-mm-dd" as shown
    // The server's amount could not be read: shown empty, and saved only once the user has typed one (a 0
    // sent in its place would write over the amount the server holds).
    bool amountUnread = false;
};

// A deduction amount as the server sends it or as typed: digits with "," grouping and an optional sign, a
// decimal rounded to whole units; nothing for any other text.
std::optional<qint64> deductionAmountOf(QString text);

struct PayTermsLoad
{
    bool hasTerms = false;
    // The terms record was short of its 11 values, or a refused or unreadable page came before it (logged and
    // told): not shown, and the tab reads the terms again before its save sends anything.
    bool termsUnread = false;
    PayTerms terms;
    QList<Deduction> deductions;
};

QString detailLoadProcedure(PersonKind kind);
QString detailSaveProcedure(PersonKind kind);
QStringList payTermsValues(const QString &userId, const QString &code, const PayTerms &t);
// A radio code of the load: a whole number ("1" when not a number), empty when no button of `codes` has it.
QString radioCode(const QString &text, const QStringList &codes);
inline const QStringList kCalcTypes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
inline const QStringList kPayTypes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")};

// Nothing when the load failed; a refused page ends the reading with what was read. Without terms only
// the deductions are read (hasTerms stays false).
std::optional<PayTermsLoad> loadDetail(PeopleServices &services, PersonKind kind, const QString &code,
                                       bool terms = true);
// The pay terms' save. Done: "저장했습니다." shown; refused: the server's text. Unknown: the terms were read
// again (reread, nothing when that failed) and the unknown text shown.
struct TermsSave
{
    kv::Outcome outcome;
    std::optional<PayTermsLoad> reread;
};
TermsSave saveDetail(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                     const PayTerms &t);

// A new deduction row: the first name code, amount 0, today to today + 30 days.
Deduction newDeduction(const QString &firstNameCode, const QDate &today);
// The eight date digits of a typed date ("2026-01-02", "2026/01/02"); empty unless exactly eight.
QString deductionDateDigits(const QString &typed);

// The rider's deductions read again from the server; nothing when the reading failed (told).
std::optional<QList<Deduction>> rereadDeductions(PeopleServices &services, PersonKind kind, const QString &code);

// Deletes one row (a row never saved goes without a request). Done: "삭제했습니다." and remove is set.
// Refused: the server's text. Unknown: the list was read again (reread, nothing when that failed) and the
// unknown text shown; the row is not removed by itself.
struct DeductionDelete
{
    bool remove = false;
    bool unknown = false;
    std::optional<QList<Deduction>> reread;
};
DeductionDelete deleteDeduction(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                                const Deduction &row);
// Saves every row. A bad date, or an amount that was not read, stops before anything is sent: the row
// number (from 1) and which value comes back in badRow/badStart/badEnd/badAmount. Otherwise every row is sent once and
// the list read again: reread holds the server's rows followed by the new rows the server refused (they stay new); a
// new row whose outcome is unknown is never put back as new, since the server may hold it. Refusals are told per row
// ("N번째 Err:" and the server's text); an unknown outcome adds the unknown text. Without a reread (the reading failed)
// nothing may be sent again before the list is read.
struct DeductionSave
{
    int badRow = -1;
    bool badStart = false, badEnd = false, badAmount = false;
    bool sent = false;
    bool unknown = false;
    QList<Deduction> refusedNew;
    std::optional<QList<Deduction>> reread;
};
DeductionSave saveDeductions(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                             const QList<Deduction> &rows);

// ---- Delivery settings ----
struct DvrySettings
{
    bool share = true;
    QString noShareTime = QStringLiteral("00000450");
    QString sameCount = QStringLiteral("3"), afterMinutes = QStringLiteral("5");
    QString myKind = QStringLiteral("1"), otherKind = QStringLiteral("1");
    qint64 myValue = 0, otherValue = 0;
    bool showFee = false, autoClockIn = false;
    QString groupNo; // "0" or empty: none
};
QStringList dvryValues(const QString &userId, const QString &code, const DvrySettings &s);
// Nothing when the load failed or brought no row (the controls keep what they show); readOk says
// whether the load itself went through (not when its record is short of its 13 values, nor when a refused or
// unreadable page came before it: logged and told).
std::optional<DvrySettings> loadDvry(PeopleServices &services, const QString &code, bool *readOk = nullptr);
// The delivery settings' save, told as the pay terms' is; unknown: read again (reread says whether the
// reading went through, settings what it brought).
struct DvrySave
{
    kv::Outcome outcome;
    bool reread = false;
    std::optional<DvrySettings> settings;
};
DvrySave saveDvry(PeopleServices &services, const QString &userId, const QString &code, const DvrySettings &s);

// The picker item of a group number: "1", then "2", then "3" followed by the number; "0" when none.
QString groupPickerValue(const QStringList &itemValues, const QString &groupNo);
// The group number saved: the loaded one stays while the picker could not show it and nobody chose
// another; otherwise the picked value without its kind digit ("0" when that is empty).
QString groupNoToSave(const QString &pickerValue, const QString &keptGroupNo);

struct GroupItem
{
    QString value, text;
};
// The store's active groups after "선택안함" ("0"); only that item when the load failed.
QList<GroupItem> loadGroupChoices(PeopleServices &services, const QString &stCode);
// The rules of a picked group (value: kind digit + number) and the range band's caption.
struct GroupRules
{
    QString caption;
    QList<WkGrpRuleRow> rules;
};
// The group's rules for the editor's picker value; a refused or unreadable page is told and the rules read
// before it kept.
GroupRules loadGroupRules(PeopleServices &services, const QString &pickerValue);

} // namespace kv::people

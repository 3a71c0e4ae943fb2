#pragma once
// The person editor's tabs "추가정보" and "배달설정" without widgets: pay terms ("CS07_16_V01" /
// "CS06_56_V01" load, "CS07_20_V01" / "CS06_57_V01" save), the rider's daily deductions ("CS07_10_V01"
// change or delete, "CS07_11_V01" insert), the delivery settings ("CS07_17_V01" load, "CS07_21_V02"
// save) and the deduction-group picker with its read-only rules ("CS07_28_V01", "CS07_30_V01").

#include "people/editor/personrecord.h"
#include "people/wkgrouprules.h"

#include <QDate>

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
};

struct PayTermsLoad
{
    bool hasTerms = false;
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

// Nothing when the load failed; a refused page ends the reading with what was read.
std::optional<PayTermsLoad> loadDetail(PeopleServices &services, PersonKind kind, const QString &code);
bool saveDetail(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                const PayTerms &t);

// A new deduction row: the first name code, amount 0, today to today + 30 days.
Deduction newDeduction(const QString &firstNameCode, const QDate &today);
// The eight date digits of a typed date ("2026-01-02", "2026/01/02"); empty unless exactly eight.
QString deductionDateDigits(const QString &typed);

// Deletes row `row` (a row never saved goes without a request). True when the row is to be removed.
bool deleteDeduction(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                     const Deduction &row);
// Saves every row. A bad date stops before anything is sent: the row number (from 1) and which date comes
// back in badRow/badStart/badEnd. Otherwise refusedNew holds the new rows the server refused: after the
// caller reloads the list, they stay as new rows, and the saved ones carry their numbers.
struct DeductionSave
{
    int badRow = -1;
    bool badStart = false, badEnd = false;
    bool sent = false;
    QList<Deduction> refusedNew;
};
DeductionSave saveDeductions(PeopleServices &services, PersonKind kind, const QString &userId, const QString &code,
                             const QList<Deduction> &rows);
// What the single-deduction calls answer: "1", the server's message, or empty without a reply.
QString sendReturn(PeopleServices &services, const QString &proc, const QStringList &values);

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
// Nothing when the load failed or brought no row (the controls keep what they show).
std::optional<DvrySettings> loadDvry(PeopleServices &services, const QString &code);
bool saveDvry(PeopleServices &services, const QString &userId, const QString &code, const DvrySettings &s);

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
GroupRules loadGroupRules(PeopleServices &services, const QString &pickerValue);

} // namespace kv::people

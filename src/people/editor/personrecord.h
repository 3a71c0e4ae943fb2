#pragma once
// The person editor's first tab without widgets: the basic record of a rider or store employee, its load
// ("CS07_15_V01" / "CS06_54_V01"), the duplicate checks of login ID and employee number, the save checks
// in their order, the save parameters of the four saves and the input rules of the fields.

#include "channel/outcome.h"
#include "people/peopleservices.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {
class ServerReply;
}

namespace kv::people {

enum class PersonKind
{
    Rider,    // 'W'
    Employee, // 'E'
};
PersonKind personKindOf(const QString &code);
QString personKindCode(PersonKind kind);
// "배송원" or "종업원".
QString personKindText(PersonKind kind);
// "배송원 관리" or "종업원 관리".
QString personEditorCaption(PersonKind kind);

inline const QString kEditorCallType = QStringLiteral("ADM1");
inline const QString kSaved = QStringLiteral("저장했습니다.");
inline const QString kDeleted = QStringLiteral("삭제했습니다.");
inline const QString kCheckStore = QStringLiteral("가맹점 정보를 확인하여 주세요!!");
inline const QString kUsable = QStringLiteral("사용 가능합니다.");
inline const QString kFourChars = QStringLiteral("4자이상 입력해야 합니다.");
// The kind's text followed by "을 먼저 등록하셔야 합니다.".
QString registerFirstText(PersonKind kind);

// The basic record as the controls hold it. Dates are "yyyymmdd" (empty when the field is empty); the
// birth date is three two-digit values; status is "1", "2", "0", "3", "9" or empty when none is checked.
struct PersonBasic
{
    QString stCode, code, id, pass, name, eno, authPhone, phone;
    QString birthYy, birthMm, birthDd;
    QString sex = QStringLiteral("M"); // "M", "F" or "0"
    QString hireDate, retireDate, address, photo, status = QStringLiteral("1");
    QString chargeBank, chargeAccount;
    double money = 0, deposit = 0;
    QString ratingText = QStringLiteral("0.0");
    QString jumin1, jumin2, realName;
};

// The fields a failed check moves the focus to.
enum class PersonField
{
    None,
    Store,
    Id,
    Pass,
    Name,
    Eno,
    AuthPhone,
    Phone,
    Jumin1,
    Jumin2,
    RealName,
};

struct SaveContext
{
    PersonKind kind = PersonKind::Rider;
    bool newMode = true;
    bool idChecked = false, enoChecked = false; // the duplicate checks that answered "Y"
    QString userKind, multiType, masterStCode;  // the logged-in user's
};

struct CheckFailure
{
    QString text;
    PersonField focus = PersonField::None;
    QString storeToSet; // check 7 puts the master store into the picker
};

// The save checks in order; the first that fails comes back. A record whose store code is empty is
// refused last ("가맹점 정보를 확인하여 주세요!!").
std::optional<CheckFailure> checkBeforeSave(const SaveContext &ctx, const PersonBasic &p);

// The save procedure and its values, in order (17 for a rider, 13 new and 14 modify for an employee).
QString saveProcedure(PersonKind kind, bool newMode);
QStringList saveValues(const SaveContext &ctx, const QString &userId, const PersonBasic &p);

// The record of the load reply's first row. The resident number's first part falls back to the birth
// date; an employee has none.
PersonBasic personFromReply(const ServerReply &reply, PersonKind kind);
QString loadProcedure(PersonKind kind);
// The values of a load's record: 25 for a rider ("C_0" to "C_24"), 17 for an employee ("C_0" to "C_16").
int personRecordSize(PersonKind kind);

// The rating average (sum / count) shown ",0.0"; "0.0" when either is 0 or not a number.
QString ratingAverageText(const QString &count, const QString &sum);
// A "yyyymmdd" text as a valid date's digits; empty when it is not one.
QString validDateDigits(const QString &text);

// The year picker's items: (two-digit value, "yyyy년") from currentYear - 100 to currentYear - 10.
QList<QPair<QString, QString>> birthYearItems(int currentYear);
// The first resident-number part a birth date gives, or nothing when the typed parts are complete.
std::optional<QString> residentFromBirth(const QString &yy, const QString &mm, const QString &dd, const QString &jumin1,
                                         const QString &jumin2);

// Input rules of the fields: whether a typed character is accepted by a field holding `current`.
bool acceptsIdKey(const QString &current, QChar key);
bool acceptsPhoneKey(QChar key);
bool acceptsJumin1Key(QChar key);

// Duplicate checks. tag 1: the login ID; tag 2: the employee number of the store. "Y" when free (told
// "사용 가능합니다."), another result otherwise (told and logged as the server said). Nothing is sent for
// a value shorter than 4 characters ("4자이상 입력해야 합니다.").
QString checkDuplicate(PeopleServices &services, PersonKind kind, int tag, const QString &stCode, const QString &value);

// A single editor load (ADM1, 30 s): the reply when it succeeded; a missing reply, an unreadable one
// and a refusal are logged and told (LAN_NET_FAIL, or LAN_FAIL and the server's message) and give nothing.
std::optional<ServerReply> editorCall(PeopleServices &services, const QString &proc, const QStringList &values);

// A single editor write (ADM1, 30 s) read as an outcome and logged; nothing is told. A value holding the
// separator is refused before anything is sent (sent false, the separator text as the message).
kv::Outcome editorWrite(PeopleServices &services, const QString &proc, const QStringList &values);

// The basic load; nothing when it failed (logged and told), also when its record is short of the kind's
// values (personRecordSize). A reply without rows gives an empty record.
struct PersonLoad
{
    bool hasRow = false;
    PersonBasic person;
};
std::optional<PersonLoad> loadPerson(PeopleServices &services, PersonKind kind, const QString &code);

// The code the server keeps for a new person: the row of the store's staff list ("CS07_01_V02") of that
// kind and store with the login ID. Empty when the list holds none; nothing when the list could not be
// read (logged and told).
std::optional<QString> findSavedPerson(PeopleServices &services, PersonKind kind, const QString &stCode,
                                       const QString &id);

// The save and the re-read after it. Done: "저장했습니다." was shown and code is the new person's code
// ("C_0" of the reply) or the code unchanged; a new person's reply without that code has the person
// looked up by login ID as after an unknown outcome (code "" when not found, reread whether the list was
// read). Refused: the server's text was shown. Unknown: the server was read again (a new person looked
// up by login ID, a modified one loaded) and the unknown text shown; code is the new person found ("" when
// the server holds none), and reread says whether the reading could be made (without it nothing may be
// sent again).
struct PersonSave
{
    kv::Outcome outcome;
    QString code;
    bool reread = false;
    std::optional<PersonLoad> record; // a modified person as read again
};
PersonSave savePerson(PeopleServices &services, const SaveContext &ctx, const QString &userId, const PersonBasic &p);

} // namespace kv::people

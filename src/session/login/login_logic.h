#pragma once
// The login's rules without a window: the request text of one attempt, what the reply code means, the
// reply row read into plain values, the user kind and grade, the same-day flags and the clock the server
// asks for. The login procedure and the tests drive these directly.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct TUSER_INFO;

namespace kv::login {

inline constexpr const char *procLogin = "LN02_01_V02";
inline constexpr const char *callTypeLogin = "SLG1";

// The login window's remember-me boxes ("아이디 저장", "비밀번호 저장").
struct RememberChoices
{
    bool saveId = false;
    bool savePw = false;
};

// What one attempt sends, in the order of the parameter text.
struct LoginRequest
{
    QString id;
    QString password;
    QString machineId;   // "[A]XXXX-XXXX"
    QString osMajor;     // major version of the operating system, as text
    QString gubunMode;   // the server mode the program started in
    QString version;     // "1.3.01"; its dots are dropped on the wire
    QString buildStamp;  // the program file's time "yyyyMMddHHmm", empty when unreadable
    QString editionCode; // three letters; only the last one travels
};

// Values each followed by sep: the parameter text of a request.
QString joinValues(const QStringList &values, const QString &sep);

// The eleven values, each followed by sep.
QString loginParams(const LoginRequest &req, const QString &sep);
// The same text with the password replaced by "****", for log lines.
QString loginParamsForLog(const LoginRequest &req, const QString &sep);

enum class ReplyVerdict
{
    Accepted,
    Refused,
    PasswordChange
};
// "1", "3", "4", "9" accept; "17", "23", "24" refuse and ask for a new password; every other code refuses.
ReplyVerdict verdictFor(const QString &outCode);

// The first row of the login reply, read column by column. Missing and null values read as empty;
// hasC15 says whether the row had more than fifteen keys (only then is C_15 meaningful).
struct LoginRow
{
    QString c[28];
    bool hasC15 = false;
};

struct LoginReply
{
    bool parsed = false; // the payload was a JSON object
    QString code;        // OUT_CODE
    QString message;     // OUT_MSG
    std::optional<LoginRow> row;
    QStringList missing; // columns among C_0..C_19 (C_15 excepted) the row lacks
};

// Parses a reply payload. A row may come as an object with the keys "C_0", "C_1" ... or as a text of
// values joined by sep.
LoginReply parseLoginReply(const QString &payload, const QString &sep);

// User kind: the first character of USER_TYPE_CD (QChar() when empty).
QChar userKind(const QString &userTypeCd);
// Characters 2 to 4 of USER_TYPE_CD as a number; 10 when they are not one.
int authGradeFrom(const QString &userTypeCd);
// A head-office or branch master: kind '7' or '5' and a fourth character '0'.
bool isHdBrMaster(const QString &userTypeCd);

struct SameDayFlags
{
    int normal = 0;
    int trunk = 0;  // GANSUN
    int branch = 0; // JISUN
};
// Items of a comma-separated list (blanks ignored): "1001" normal, "1002" trunk, "1003" branch leg.
SameDayFlags sameDayFlagsFrom(const QString &text);

// The clock the PC should show: the server's time ("yyyyMMddHHmmss..." nine hours ahead of UTC) less
// nine hours as UTC, keeping the milliseconds of localNow. Empty when the local time already reads the
// same to the second, or when the server's text holds no valid date and time (invalid is then set).
std::optional<QDateTime> wantedUtcClock(const QString &serverTime, const QDateTime &localNow, bool *invalid = nullptr);

// Copies the accepted reply row into the user record: USER_TYPE_CD and the grade, every column into its
// field (fixed-capacity fields keep what fits), USER_CODE for head-office and branch users, the branch's
// delivery flag, the same-day flags and the master flag; Ord_Read goes back to 0. The server time (C_10)
// and the verification requests (C_16, C_17) are the caller's.
void applyLoginRow(const LoginRow &row, TUSER_INFO &u);
// The identity part of a login row (codes, names, group, account, same-day flags), without the grade
// and the master flag; the re-login refresh keeps those.
void applyLoginIdentity(const LoginRow &row, TUSER_INFO &u);

// The business date "yyyyMMdd": now less dayChangeHour hours.
QString businessDate(const QDateTime &now, int dayChangeHour);

} // namespace kv::login

#pragma once
// Rules behind the session's smaller windows, kept free of widgets: the contract page's POST body and what
// of it may reach a log, the signed-state verdicts, the advertisement popup's three-day silence, the
// registered-device list and the re-login refresh of the user record.

#include "foundation/records/records_session.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kv::login {
struct LoginRow;
}

namespace kv::session {

// ---- contracts ----
struct ContractPage
{
    QString code;    // "000008", "000010"
    QString caption; // window caption
    QString query;   // signed-state procedure
};
ContractPage paybackContract();  // "000008" "페이백 보상지급 서명", CS08_21_V01
ContractPage platformContract(); // "000010" "플랫폼 배달 대항 계약(총판)", CS08_22_V01
// Said when a contract page could not be shown, before its signed state is asked.
inline const QString kContractPageFailedText =
    QStringLiteral("계약서 화면을 불러오지 못했습니다.\r\n계약에 서명하지 않으면 프로그램을 사용할 수 없습니다.");

// "sData=COMMON│<id>│<pw>│<page>│P│<mc>│" in UTF-8 with ID and password URL-encoded. The body carries the
// password: it is handed to the browser only and never logged.
QByteArray contractPostBody(const QString &id, const QString &pw, const QString &pageCode, const QString &mc);
// A value in the form encoding of the money-request page: ASCII letters, digits, ! $ ' ( ) * - . _ @ stay,
// a space becomes "+", every other character becomes "%XX" for each of its UTF-8 bytes.
QString formEncode(const QString &text);
// "sData=COMMON│" followed by each part and "│", in UTF-8; the parts arrive encoded as their page wants.
QByteArray identityPostBody(const QStringList &parts);
// What a log line may say about a page request: the address without query, user info or fragment (any of
// which may carry a password) and the page code.
QString contractLogText(const QUrl &url, const QString &pageCode);
// An address safe to log: scheme, host, port and path only.
QString urlForLog(const QUrl &url);

// The verdict of a signed-state query payload: true (not signed) exactly when OUT_VAL is "N"; an empty or
// unreadable reply gives false, so an unreachable server lets the user go on.
bool contractUnsigned(const QString &payload);
// The distributor contract: unsigned and the contract date (BRCONTRACT, default 2023-02-21) has passed.
QDate contractDate(const QString &brContract);
bool distributorContractDue(const QString &payload, const QString &brContract, const QDateTime &now);
// Whether the session must end after the page: the query said "not signed".
inline bool endsSessionAfterPage(bool unsignedAfterPage)
{
    return unsignedAfterPage;
}

// ---- advertisement popup ----
// Hidden while dtAdPopUp (yyyy-mm-dd, midnight) lies after now; an unreadable date hides nothing.
bool adPopupSilenced(const QString &dtAdPopUp, const QDateTime &now);
// The date the check box writes: three days on when ticked, today when unticked.
QString adSilenceDate(bool ticked, const QDate &today);

// ---- registered devices ----
inline const QString currentDeviceMark = QStringLiteral("(현재기기)");
struct RegDevice
{
    QString userId, deviceId, type, state, alias, putDate;
    bool current = false; // this PC
};
struct RegDevicePage
{
    bool ok = false;   // OUT_CODE "1"
    QString code, msg; // for the failure log
    QList<RegDevice> rows;
};
// One page of "CS08_11_V02": the alias of this PC's row (deviceId == machineId) gets currentDeviceMark.
RegDevicePage parseRegDevicePage(const QByteArray &payload, const QString &machineId);
// The alias as the edit shows and sends it: without any currentDeviceMark.
QString aliasWithoutMark(const QString &alias);
QString deviceTypeText(const QString &type);   // "A"/"I" 스마트폰, "P" PC, "W" WEB
QString deviceStateText(const QString &state); // "0" 삭제, "1" 정상, "2" 정지
// The alias limit of the edit: 100 bytes in UTF-8 after trimming.
bool aliasTooLong(const QString &alias);

// ---- re-login ----
// Refreshes the user record from a re-login row as the login does, but keeps the grade, the verification
// requests and the fields of C_20 onwards. A user of kind '9' changes nothing but USER_TYPE_CD.
void applyReloginRow(const kv::login::LoginRow &row, TUSER_INFO &u);

} // namespace kv::session

#pragma once
// The login and verification procedures of the test server and the demo users they know.

#include "dataset.h"
#include "testserver.h"

namespace kvts::login {

inline const QString smsCode = QStringLiteral("12345"); // every SMS code the server "sends"
inline const QString demoHeadOffice = QStringLiteral("H0001");
inline const QString demoBranch = QStringLiteral("B000001");

// Columns of the LOGIN_USERS table.
enum UserColumn
{
    U_ID,
    U_PW,
    U_SEQ,
    U_NM,
    U_TYPE,
    U_HD,
    U_BR,
    U_ST,
    U_DEV_SEQ,
    U_GRP_NAME,
    U_GRP_CASH,
    U_AUTH_TEL,
    U_VBANK_CODE,
    U_VBANK,
    U_DVRY_TYPE,
    U_SAMEDAY,
    U_VBANK_NAME,
    U_TYPE_NAME,
    U_MUST_CHANGE, // a refusal code ("17", "23", "24") the login answers until the password changes
    U_PHONE_REQ,   // "Y": the login asks for phone verification
    U_PC_REQ,      // "Y": the login asks for this PC's registration unless its machine id is registered
    U_MOBILE,      // the mobile number the password change sends its code to
    U_COUNT
};

// A user row of the demo branch with the given ID, password and user-type code.
Dataset::Row loginUserRow(const QString &id, const QString &password, const QString &typeCd);

// Puts the demo users back (and empties the issued codes and registered PCs).
void seedDemo(Dataset &data);

// Registers the procedures and seeds the demo users.
void install(TestServer &server);

} // namespace kvts::login

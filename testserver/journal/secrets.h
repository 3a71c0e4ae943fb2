#pragma once
// The passwords, PINs, resident numbers and account numbers that travel in procedure parameters and reply
// rows. The server keeps them in its in-memory records (tests read them there), but whatever it writes out
// (the journal, the printed event lines) shows "****" in their place. The table matches the procedures the
// console masks in its own logs: login, head-office login list, password change, person, pay-term and
// account saves, money transfer and withdrawal; and the replies of the login, the account, person,
// pay-term and attendance loads, the money balance, the head-office login list and the head-office,
// branch and store lists.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace kvts {

inline constexpr QLatin1StringView kSecretMask("****");

// True when `procedure` carries a secret among its parameters.
bool hasSecretValues(const QString &procedure);
// The split parameter values (Request::values) with the secret ones replaced by the mask.
QStringList maskSecretValues(const QString &procedure, const QStringList &values);
// The parameter text (as sent, separators kept) with the secret values replaced by the mask.
QString maskSecretParams(const QString &procedure, const QString &rawVal);
// A reply payload with the secret row columns of `procedure` masked, in object rows ("C_3") and in
// separator-joined text rows alike. A payload that is not a JSON object is withheld as a whole (the mask
// alone) when the procedure carries any secret (parameters included), since nothing says where it sits.
QString maskSecretReply(const QString &procedure, const QString &payload);

} // namespace kvts

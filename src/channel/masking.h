#pragma once
// Passwords, PINs, resident numbers and account numbers never reach a log file. The procedures that carry
// one in their parameters (login, head-office login list, password change, person, pay-term and account
// saves, money transfer and withdrawal) and the replies that deliver one (login, account, person, pay-term
// and attendance loads, the money balance, the head-office login list and the head-office, branch and
// store lists) are listed in masking.cpp; log lines show "****" in their place. What is sent to the server
// does not change.

#include <QByteArray>
#include <QString>

namespace kv {

inline constexpr QLatin1StringView kMask("****");

// The parameter text with the secret values of proc replaced by the mask (separators kept).
QString maskParamsForLog(const QString &proc, const QString &params);

// A reply payload (or several joined by line breaks) with the secret row columns of proc masked, in object
// rows ("C_3") and separator-joined text rows alike, whatever the value's JSON type. A payload that is not
// a JSON object is withheld whole when proc carries any secret.
QString maskReplyForLog(const QString &proc, const QString &reply);

// A request text (JSON) whose "VAL" holds the parameters, with the secret values masked; withheld whole
// when no "VAL" can be found in it.
QString maskRequestForLog(const QString &proc, const QByteArray &requestText);

} // namespace kv

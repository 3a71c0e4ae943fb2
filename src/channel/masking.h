#pragma once
// Passwords and PINs never reach a log file. The procedures that carry one in their parameters (login,
// head-office login list, password change, person and account saves, money transfer and withdrawal) and
// the replies that deliver one (account and person loads, head-office login list) are listed here; log
// lines show "****" in their place. What is sent to the server does not change.

#include <QByteArray>
#include <QString>

namespace kv {

inline constexpr QLatin1StringView kMask("****");

// The parameter text with the secret values of proc replaced by the mask (separators kept).
QString maskParamsForLog(const QString &proc, const QString &params);

// A reply payload (or several joined by line breaks) with the secret row columns of proc masked.
QString maskReplyForLog(const QString &proc, const QString &reply);

// A request text (JSON) whose "VAL" holds the parameters, with the secret values masked.
QString maskRequestForLog(const QString &proc, const QByteArray &requestText);

} // namespace kv

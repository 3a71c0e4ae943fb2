#pragma once
// Addresses that the console opens in the default browser or loads into one of its pages when the server's
// configuration, a reply or a file names them. Only web pages are opened: http or https with a host. Any
// other scheme (file:, a local program's handler, javascript:, data:) is refused, logged and told to the
// user, so that a hostile configuration row cannot open a local file or start a registered program.

#include <QString>
#include <QUrl>

namespace kv {

// The user's text when an address is refused.
inline const QString kLinkRefusedText = QStringLiteral("웹 주소(http, https)가 아니어서 열 수 없습니다.");

// http or https, valid, with a host.
bool isWebAddress(const QUrl &url);
// The same for a text as it came (trimmed first).
bool isWebAddress(const QString &address);

// The address without user info, query or fragment: what a log line may show of it.
QString addressForLog(const QUrl &url);

// Whether url may be opened or loaded: a web address, or "about:blank" (the empty page). When not, writes the log line
// "<what> refused: <address>" and shows kLinkRefusedText (kind "I"), except for an empty address (only
// logged); the caller then opens nothing.
bool allowWebLink(const QUrl &url, const QString &what);

} // namespace kv

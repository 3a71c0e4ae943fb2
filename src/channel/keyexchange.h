#pragma once
// The key exchange that makes a new connection usable: ask for the server's RSA public key, wrap the
// session key with it (PKCS#1 v1.5) and deliver it; the server answers exactly "OK". The server's key is
// kept in memory only.
//
// The key a server sends is checked before the session key leaves the console: when the office's
// deployment settings pin the server's key (the SHA-256 of its DER form), a server with another key is
// refused (a machine in the middle would read and change every request otherwise); without a pin, the
// fingerprint met is logged so that an office can copy it into its file.

#include <QByteArray>
#include <QString>

namespace kv {
class TcpClient;

// The PEM text of a key reply body (base64 of the public key): the begin line, the body in lines of 64
// characters, the end line, CR LF line ends.
QByteArray serverKeyPem(const QByteArray &keyBody);

// RSA-encrypts text with the PEM public key (PKCS#1 v1.5) and returns the base64 without line breaks;
// empty when the key cannot be read or the encryption fails.
QByteArray rsaWrap(const QByteArray &pem, const QByteArray &text);

// Whether the last key exchange failed on the transport (write error, time-out, closed socket) rather
// than on its content; the connect routine then re-opens the socket before the next try.
bool lastKeyExchangeBrokeTransport();

// Why the last key exchange failed, for the log: the server's answer to the key delivery when it was not
// "OK" (non-printable bytes percent-encoded, at most 40 bytes), or what went wrong before; empty after a
// successful exchange.
QString lastKeyExchangeFailure();

// The SHA-256 of a PEM public key's DER form in 64 lower-case hex digits; empty when it is not a key.
QString publicKeyFingerprint(const QByteArray &pem);

// Whether the last key exchange refused the server's key because it is not the pinned one. Trying
// again meets the same key: the connect routine stops and tells the user with kServerKeyRefusedText.
bool lastKeyExchangeRefusedKey();
inline const QString kServerKeyRefusedText =
    QStringLiteral("서버의 보안 키가 사무실에서 지정한 키와 다릅니다.\r\n"
                   "안전하지 않은 연결이어서 서버에 접속하지 않습니다.\r\n관리자에게 문의하세요.");
} // namespace kv

// The whole exchange on a connected client.
bool GetRsa(kv::TcpClient *client);
// Wraps the session key with the server key of the current exchange and keeps the result.
bool func_WrapSessionKey(const QString &sessionKey);
// Sends the wrapped key; true when the reply body is exactly "OK".
bool SendAes(kv::TcpClient *client, const QByteArray &wrappedKey);

#pragma once
// The session encryption of every request and reply body: AES-256-CBC under the session key, PKCS#7
// padding, carried as base64 text. Both functions raise kv::ChannelError instead of returning a partial
// result.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The base64 text of the encrypted UTF-8 bytes of text. key must be 32 bytes in UTF-8; iv is zero-filled
// or cut to 16 bytes (callers pass an empty text, i.e. a zero IV).
QString func_AesEncryptText(const QString &text, const QString &key, const QString &iv);

// The UTF-8 text of the decrypted bytes of a base64 text. An empty or non-base64 input, a cipher that is
// not whole blocks, and a last (padding) byte larger than the plain length are errors.
QString func_AesDecryptText(const QString &base64, const QString &key, const QString &iv);

namespace kv {

// Byte-level forms of the two transformations; the channel uses them to avoid converting large bodies
// to UTF-16 and back.
QByteArray aesEncryptBytes(const QByteArray &plain, const QByteArray &key, const QByteArray &iv);
QByteArray aesDecryptBytes(QByteArrayView base64, const QByteArray &key, const QByteArray &iv);

} // namespace kv

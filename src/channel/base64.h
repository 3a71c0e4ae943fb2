#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the channel's bodies.

#include <QByteArray>

// The base64 text of the bytes.
QByteArray func_Base64EncodeBytes(const QByteArray &bytes);

// The bytes of a base64 text. Input that is not base64 gives an empty result and *ok = false.
QByteArray func_Base64DecodeBytes(const QByteArray &base64, bool *ok = nullptr);

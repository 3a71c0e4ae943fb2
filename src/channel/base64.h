#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the channel's bodies.

#include <QByteArray>
#include <QByteArrayView>

// The base64 text of the bytes.
QByteArray func_Base64EncodeBytes(QByteArrayView bytes);

// The bytes of a base64 text (missing "=" padding is tolerated). Input that is not base64 gives an empty
// result and *ok = false.
QByteArray func_Base64DecodeBytes(QByteArrayView base64, bool *ok = nullptr);

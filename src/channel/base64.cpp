#include "base64.h"

QByteArray func_Base64EncodeBytes(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray func_Base64DecodeBytes(const QByteArray &base64, bool *ok)
{
    auto result = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = bool(result);
    if (!result)
        return {};
    return std::move(result.decoded);
}

#include "base64.h"

#include "foundation/replydoc.h"

#include <openssl/evp.h>

#include <climits>

// OpenSSL's block coder: several times faster than a byte-by-byte loop on the megabytes of a paged reply.

QByteArray func_Base64EncodeBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.size() > (INT_MAX / 4) * 3 - 3)
        return QByteArray(bytes.data(), bytes.size()).toBase64();
    QByteArray out(((bytes.size() + 2) / 3) * 4 + 1, Qt::Uninitialized);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    out.truncate(n);
    return out;
}

QByteArray func_Base64DecodeBytes(QByteArrayView base64, bool *ok)
{
    if (ok)
        *ok = false;
    if (base64.isEmpty()) {
        if (ok)
            *ok = true;
        return {};
    }
    if (base64.size() > INT_MAX - 4)
        return {};
    QByteArray padded;
    QByteArrayView in = base64;
    switch (base64.size() % 4) {
    case 0:
        break;
    case 1:
        return {};
    default:
        padded = base64.toByteArray();
        while (padded.size() % 4)
            padded.append('=');
        in = padded;
    }
    // EVP_DecodeBlock tolerates blanks around the text; the channel's bodies have none.
    if (in.front() <= ' ' || in.back() <= ' ')
        return {};
    qsizetype pad = 0;
    if (in.back() == '=')
        pad = (in.at(in.size() - 2) == '=') ? 2 : 1;
    // "=" may only end the text.
    if (QByteArrayView(in.data(), in.size() - pad).contains('='))
        return {};
    // Room after the bytes lets the reply reader read the decrypted page where it lies.
    QByteArray out;
    out.reserve((in.size() / 4) * 3 + kv::kJsonReadRoom);
    out.resize((in.size() / 4) * 3);
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(in.data()), int(in.size()));
    if (n < 0 || n < pad)
        return {};
    out.truncate(n - pad);
    if (ok)
        *ok = true;
    return out;
}

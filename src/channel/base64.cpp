#include "base64.h"

#include "foundation/replies/replydoc.h"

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

namespace {

// Each byte's six bits in the standard alphabet; 0xFF for any byte outside it ("=" included).
struct DecodeTable
{
    constexpr DecodeTable()
    {
        for (int i = 0; i < 256; ++i)
            bits[i] = 0xFF;
        for (int i = 0; i < 26; ++i) {
            bits['A' + i] = quint8(i);
            bits['a' + i] = quint8(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            bits['0' + i] = quint8(52 + i);
        bits[int('+')] = 62;
        bits[int('/')] = 63;
    }
    quint8 bits[256] = {};
};
constexpr DecodeTable kDecode;

// Decodes whole groups of four characters of the alphabet into three bytes each; false at the first group
// holding anything else.
bool decodeGroups(const unsigned char *in, qsizetype n, unsigned char *out)
{
    for (qsizetype i = 0; i < n; i += 4, out += 3) {
        const quint32 a = kDecode.bits[in[i]], b = kDecode.bits[in[i + 1]], c = kDecode.bits[in[i + 2]],
                      d = kDecode.bits[in[i + 3]];
        if ((a | b | c | d) & 0x80)
            return false;
        const quint32 w = a << 18 | b << 12 | c << 6 | d;
        out[0] = static_cast<unsigned char>(w >> 16);
        out[1] = static_cast<unsigned char>(w >> 8);
        out[2] = static_cast<unsigned char>(w);
    }
    return true;
}

// The usual body, decoded by table (several times faster than the general routine below): the alphabet
// only, with "=" only as the padding of the last group. The padding decodes as zero bits, as the general
// routine's does. False for anything else, which the general routine then judges.
bool decodeUsual(const unsigned char *in, qsizetype n, qsizetype pad, unsigned char *out)
{
    const qsizetype whole = pad ? n - 4 : n;
    if (!decodeGroups(in, whole, out))
        return false;
    if (!pad)
        return true;
    unsigned char last[4] = {in[whole], in[whole + 1], in[whole + 2], in[whole + 3]};
    for (qsizetype k = 4 - pad; k < 4; ++k)
        last[k] = 'A'; // zero bits
    return decodeGroups(last, 4, out + whole / 4 * 3);
}

} // namespace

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
    auto *const to = reinterpret_cast<unsigned char *>(out.data());
    const auto *const from = reinterpret_cast<const unsigned char *>(in.data());
    const int n = decodeUsual(from, in.size(), pad, to) ? int(out.size()) : EVP_DecodeBlock(to, from, int(in.size()));
    if (n < 0 || n < pad)
        return {};
    out.truncate(n - pad);
    if (ok)
        *ok = true;
    return out;
}

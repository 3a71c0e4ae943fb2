#include "base64.h"

#include "foundation/replies/replydoc.h"

#include <openssl/evp.h>

#include <climits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
// 32 characters of the alphabet at a time into 24 bytes, with AVX2: each character's class is found from its
// two nibbles (a character whose classes overlap is outside the alphabet), its six bits by adding the offset of
// its range, and the four six-bit values of each group packed into three bytes. n is a multiple of 4; returns
// how many characters it decoded, a multiple of 32, stopping before a block holding anything else or before a
// block whose 32-byte store would pass the bytes decoded from the n characters (the table decodes the rest).
__attribute__((target("avx2"))) qsizetype decodeBlocksAvx2(const unsigned char *in, qsizetype n, unsigned char *out)
{
    // Bit i of lowClass[low nibble] is set when the character is outside the alphabet for the high nibbles of
    // class i (highClass); 0x10 marks the high nibbles 0, 1 and 8 to 15, never in the alphabet.
    const __m256i lowClass = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                              0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                              0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i highClass = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                               0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                               0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // The offset to a character's six bits by its high nibble; '/' (high nibble 2, like '+') is looked up at 1.
    const __m256i offset = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4, -65,
                                            -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i slash = _mm256_set1_epi8(0x2F);
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    // Each group's bytes in order (the packed 24 bits of a group sit little-endian in its 32-bit lane), then
    // the twelve bytes of each half side by side.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                           9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i halves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    qsizetype at = 0;
    // The store writes 32 bytes, 24 of them decoded: 11 more groups (33 bytes) must follow the block's start.
    for (; n - at >= 44; at += 32, out += 24) {
        const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + at));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), lowNibble);
        const __m256i low = _mm256_and_si256(text, lowNibble);
        if (!_mm256_testz_si256(_mm256_shuffle_epi8(lowClass, low), _mm256_shuffle_epi8(highClass, high)))
            break;
        const __m256i isSlash = _mm256_cmpeq_epi8(text, slash);
        const __m256i bits = _mm256_add_epi8(text, _mm256_shuffle_epi8(offset, _mm256_add_epi8(isSlash, high)));
        const __m256i pairs = _mm256_maddubs_epi16(bits, _mm256_set1_epi32(0x01400140));
        const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, order), halves);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), packed);
    }
    return at;
}

bool haveAvx2()
{
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have;
}
#endif

// The usual body, decoded by table (several times faster than the general routine below): the alphabet
// only, with "=" only as the padding of the last group. The padding decodes as zero bits, as the general
// routine's does. False for anything else, which the general routine then judges.
bool decodeUsual(const unsigned char *in, qsizetype n, qsizetype pad, unsigned char *out)
{
    const qsizetype whole = pad ? n - 4 : n;
    qsizetype done = 0;
#if defined(__x86_64__)
    if (haveAvx2())
        done = decodeBlocksAvx2(in, whole, out);
#endif
    if (!decodeGroups(in + done, whole - done, out + done / 4 * 3))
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

// Finding the row separator in a text row, and the replies' own escapes, as one kernel compiles them:
// included by kernel/body.h only, inside that kernel's namespace, after simdjson.

namespace {

using pageread::scanLevel;

// Copies n bytes from s to d with the replies' own escapes "&quot;" and "&#92;" turned back into a quote
// and a backslash; answers the bytes written (at most n). Both escapes are ASCII and cannot overlap, so
// one pass over the UTF-8 bytes gives what replacing them one after the other in the text gives.
qsizetype copyUnescaped(char *d, const char *s, qsizetype n)
{
    char *const start = d;
    const char *const e = s + n;
    while (s < e) {
        const auto *amp = static_cast<const char *>(std::memchr(s, '&', size_t(e - s)));
        const qsizetype plain = (amp ? amp : e) - s;
        if (plain) {
            std::memcpy(d, s, size_t(plain));
            d += plain;
            s += plain;
        }
        if (!amp)
            break;
        if (e - s >= 6 && std::memcmp(s, "&quot;", 6) == 0) {
            *d++ = '"';
            s += 6;
        } else if (e - s >= 5 && std::memcmp(s, "&#92;", 5) == 0) {
            *d++ = '\\';
            s += 5;
        } else {
            *d++ = *s++;
        }
    }
    return d - start;
}

// Where the row separator starts in a text, found with wide compares: per block of 32 bytes one bit per
// byte, set where the separator's whole byte sequence starts. The first byte of a UTF-8 character never
// occurs inside another, so separators cannot overlap and every place can be checked on its own. The same
// pass notes whether the text holds an ampersand (the replies' own escapes) or a backslash (a JSON escape).
struct Scan
{
    qsizetype count = 0; // separators found
    bool ampersand = false;
    bool backslash = false;
    bool spilled = false; // the ends went to the spare room (see spanWide)
};

constexpr qsizetype kBlock = 32;

inline qsizetype blocksFor(qsizetype n)
{
    return (n + kBlock - 1) / kBlock;
}

#if defined(__x86_64__)

// The blocks of a text of n bytes as the wide scanners read them, each with bytes p[0 .. 31 + Size - 1]
// that may be read: the whole blocks where they lie, the last bytes from a zero-filled copy (no read past
// the text, and no separator can start in the fill: the separator holds no zero byte).
template <int Size> class Blocks
{
public:
    Blocks(const char *s, qsizetype n)
        : m_s(s), m_inPlace(n >= kBlock + Size - 1 ? (n - (kBlock + Size - 1)) / kBlock + 1 : 0)
    {
        const qsizetype rest = n - m_inPlace * kBlock;
        if (rest > 0)
            std::memcpy(m_tail, s + m_inPlace * kBlock, size_t(rest));
        m_count = m_inPlace + blocksFor(rest);
    }
    qsizetype count() const { return m_count; }
    const char *at(qsizetype b) const { return b < m_inPlace ? m_s + b * kBlock : m_tail + (b - m_inPlace) * kBlock; }

private:
    const char *const m_s;
    const qsizetype m_inPlace; // blocks read where they lie
    qsizetype m_count = 0;
    alignas(32) char m_tail[3 * kBlock] = {};
};

// One block at p, whose bytes p[0 .. 31 + Size - 1] may be read.
template <int Size>
inline __attribute__((always_inline)) quint32 blockSse2(const char *p, const __m128i (&sep)[3], __m128i &amp,
                                                        __m128i &bs)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
    __m128i ma = _mm_cmpeq_epi8(a, sep[0]);
    __m128i mb = _mm_cmpeq_epi8(b, sep[0]);
    if constexpr (Size >= 2) {
        ma = _mm_and_si128(ma, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1)), sep[1]));
        mb = _mm_and_si128(mb, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 17)), sep[1]));
    }
    if constexpr (Size >= 3) {
        ma = _mm_and_si128(ma, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 2)), sep[2]));
        mb = _mm_and_si128(mb, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 18)), sep[2]));
    }
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i backslash = _mm_set1_epi8('\\');
    amp = _mm_or_si128(amp, _mm_or_si128(_mm_cmpeq_epi8(a, ampersand), _mm_cmpeq_epi8(b, ampersand)));
    bs = _mm_or_si128(bs, _mm_or_si128(_mm_cmpeq_epi8(a, backslash), _mm_cmpeq_epi8(b, backslash)));
    return quint32(_mm_movemask_epi8(ma)) | (quint32(_mm_movemask_epi8(mb)) << 16);
}

template <int Size> Scan scanSse2(const char *s, qsizetype n, const char *sepBytes, quint32 *masks)
{
    const __m128i sep[3] = {_mm_set1_epi8(sepBytes[0]), _mm_set1_epi8(sepBytes[1]), _mm_set1_epi8(sepBytes[2])};
    __m128i amp = _mm_setzero_si128(), bs = _mm_setzero_si128();
    Scan out;
    const Blocks<Size> blocks(s, n);
    for (qsizetype b = 0; b < blocks.count(); ++b) {
        const quint32 m = blockSse2<Size>(blocks.at(b), sep, amp, bs);
        masks[b] = m;
        out.count += __builtin_popcount(m);
    }
    out.ampersand = _mm_movemask_epi8(amp) != 0;
    out.backslash = _mm_movemask_epi8(bs) != 0;
    return out;
}

template <int Size>
__attribute__((target("avx2,popcnt"))) inline __attribute__((always_inline)) quint32
blockAvx2(const char *p, const __m256i (&sep)[3], __m256i &amp, __m256i &bs)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    __m256i m = _mm256_cmpeq_epi8(a, sep[0]);
    if constexpr (Size >= 2)
        m = _mm256_and_si256(m,
                             _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 1)), sep[1]));
    if constexpr (Size >= 3)
        m = _mm256_and_si256(m,
                             _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 2)), sep[2]));
    amp = _mm256_or_si256(amp, _mm256_cmpeq_epi8(a, _mm256_set1_epi8('&')));
    bs = _mm256_or_si256(bs, _mm256_cmpeq_epi8(a, _mm256_set1_epi8('\\')));
    return quint32(_mm256_movemask_epi8(m));
}

template <int Size>
__attribute__((target("avx2,popcnt"))) Scan scanAvx2(const char *s, qsizetype n, const char *sepBytes, quint32 *masks)
{
    const __m256i sep[3] = {_mm256_set1_epi8(sepBytes[0]), _mm256_set1_epi8(sepBytes[1]),
                            _mm256_set1_epi8(sepBytes[2])};
    __m256i amp = _mm256_setzero_si256(), bs = _mm256_setzero_si256();
    Scan out;
    const Blocks<Size> blocks(s, n);
    for (qsizetype b = 0; b < blocks.count(); ++b) {
        const quint32 m = blockAvx2<Size>(blocks.at(b), sep, amp, bs);
        masks[b] = m;
        out.count += _mm_popcnt_u32(m);
    }
    out.ampersand = !_mm256_testz_si256(amp, amp);
    out.backslash = !_mm256_testz_si256(bs, bs);
    return out;
}

// How far ahead of the block being split its text is asked for, and the room it is copied to asked for
// writing: the page was read through once already (its structure found) and has left the cache by the time
// its rows are split, and the copy goes to memory just allocated, one block at a time, too little at once
// for the processor to fetch ahead on its own in time. (Hints: nothing past the text or the room is read.)
constexpr qsizetype kSpanAhead = 512;

// The ends of a span met so far (k of them) moved to its spare room, once its own room is outgrown.
inline quint32 *spillEnds(const quint32 *ends, quint32 *spare, qsizetype k)
{
    std::memcpy(spare, ends, size_t(k) * sizeof(quint32));
    return spare;
}

// A span's answer once its k separators are written: n after the last.
inline Scan spanEnd(quint32 *ends, quint32 *spare, qsizetype room, qsizetype k, qsizetype n, bool ampersand,
                    bool backslash)
{
    if (room < 1 && ends != spare)
        ends = spare;
    ends[k] = quint32(n);
    Scan out;
    out.count = k;
    out.ampersand = ampersand;
    out.backslash = backslash;
    out.spilled = ends == spare;
    return out;
}

// With the 64-byte compares and the byte compress of newer processors a row is split a block at a time:
// each block is copied whole, and the separators' places, compressed out of the block's positions, give the
// values' ends sixteen at a time. No step then depends on how many values a block holds. The blocks' loads
// are masked at the end of the text, so nothing past it is read.
#define KV_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt,bmi,bmi2")))

KV_WIDE_TARGET inline __attribute__((always_inline)) __mmask64 leading(qsizetype r)
{
    return r >= 64 ? ~__mmask64(0) : r <= 0 ? __mmask64(0) : _bzhi_u64(~quint64(0), unsigned(r));
}

// Finds the separators of a text of n bytes in one pass: writes where each starts to ends and n after the
// last, and tells how many there are and whether the text holds an '&' or a '\\'. The values lie between
// them: the text is kept as it came, separators in the gaps. ends has room for `room` of these; a text
// with more moves them to spare (room for n / Size + 1) and goes on there (out.spilled). The same pass
// copies the text to copy (room for n bytes).
template <int Size>
KV_WIDE_TARGET Scan spanWide(const char *s, qsizetype n, const char *sepBytes, quint32 *ends, qsizetype room,
                             quint32 *spare, char *copy)
{
    const __m512i sep[3] = {_mm512_set1_epi8(sepBytes[0]), _mm512_set1_epi8(sepBytes[1]),
                            _mm512_set1_epi8(sepBytes[2])};
    const __m512i ampersand = _mm512_set1_epi8('&'), backslash = _mm512_set1_epi8('\\');
    const __m512i iota =
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40,
                        39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                        15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    quint64 amp = 0, bs = 0;
    qsizetype k = 0;                  // separators met
    quint64 before0 = 0, before1 = 0; // the block before: where its bytes matched the separator's first two
    for (qsizetype i = 0; i < n; i += 64) {
        // Each block is loaded once: a separator is found where its last byte lies, its first bytes matched
        // in this block or the one before (zeros past n match none of a separator's bytes).
        // A whole block is moved with plain loads and stores (masked ones cost more); only the last is masked.
        const bool whole = n - i >= 64;
        _mm_prefetch(s + i + kSpanAhead, _MM_HINT_T0);
        __builtin_prefetch(copy + i + kSpanAhead, 1);
        const __mmask64 in = leading(n - i);
        const __m512i x = whole ? _mm512_loadu_si512(s + i) : _mm512_maskz_loadu_epi8(in, s + i);
        const quint64 m0 = _mm512_cmpeq_epi8_mask(x, sep[0]);
        quint64 m;
        if constexpr (Size == 1) {
            m = m0;
        } else if constexpr (Size == 2) {
            m = _mm512_cmpeq_epi8_mask(x, sep[1]) & ((m0 << 1) | (before0 >> 63));
        } else {
            const quint64 m1 = _mm512_cmpeq_epi8_mask(x, sep[1]);
            m = _mm512_cmpeq_epi8_mask(x, sep[2]) & ((m1 << 1) | (before1 >> 63)) & ((m0 << 2) | (before0 >> 62));
            before1 = m1;
        }
        before0 = m0;
        if (whole)
            _mm512_storeu_si512(copy + i, x);
        else
            _mm512_mask_storeu_epi8(copy + i, in, x);
        amp |= _mm512_cmpeq_epi8_mask(x, ampersand);
        bs |= _mm512_cmpeq_epi8_mask(x, backslash);
        if (m) {
            // The block's separators' places, sixteen at a time, offset by the block's start.
            const qsizetype c = qsizetype(_mm_popcnt_u64(m));
            if (k + c + 1 > room && ends != spare) [[unlikely]]
                ends = spillEnds(ends, spare, k);
            const __m512i places = _mm512_maskz_compress_epi8(m, iota);
            alignas(64) quint8 spill[64];
            for (qsizetype j = 0; j < c; j += 16) {
                __m128i b;
                if (j == 0) {
                    b = _mm512_maskz_extracti32x4_epi32(0xF, places, 0);
                } else { // more than sixteen in a block: only with short separators and values
                    _mm512_store_si512(spill, places);
                    b = _mm_load_si128(reinterpret_cast<const __m128i *>(spill + j));
                }
                // A separator's place is where its first byte lies: Size - 1 before its last (at least at 0).
                const __m512i e = _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, b),
                                                   _mm512_set1_epi32(int(quint32(i)) - (Size - 1)));
                _mm512_mask_storeu_epi32(ends + k + j, __mmask16(leading(c - j)), e);
            }
            k += c;
        }
    }
    return spanEnd(ends, spare, room, k, n, amp != 0, bs != 0);
}

// One bit per byte of a 64-byte block read as two halves of compares.
__attribute__((target("avx2"))) inline __attribute__((always_inline)) quint64 bits(__m256i lo, __m256i hi)
{
    return quint64(quint32(_mm256_movemask_epi8(lo))) | (quint64(quint32(_mm256_movemask_epi8(hi))) << 32);
}

// spanWide on processors with 32-byte compares only: a block of 64 bytes is read as two halves and copied
// whole, and the values' ends are taken from its separators' bits one at a time. The last part block is
// read from a zero-filled copy, so nothing past the text is read.
template <int Size>
__attribute__((target("avx2,popcnt"))) Scan spanAvx2(const char *s, qsizetype n, const char *sepBytes, quint32 *ends,
                                                     qsizetype room, quint32 *spare, char *copy)
{
    const __m256i sep0 = _mm256_set1_epi8(sepBytes[0]), sep1 = _mm256_set1_epi8(sepBytes[1]),
                  sep2 = _mm256_set1_epi8(sepBytes[2]);
    const __m256i ampersand = _mm256_set1_epi8('&'), backslash = _mm256_set1_epi8('\\');
    __m256i amp = _mm256_setzero_si256(), bs = _mm256_setzero_si256();
    qsizetype k = 0;                  // separators met
    quint64 before0 = 0, before1 = 0; // the block before: where its bytes matched the separator's first two
    alignas(32) char tail[64];
    for (qsizetype i = 0; i < n; i += 64) {
        const bool whole = n - i >= 64;
        const char *p = s + i;
        _mm_prefetch(p + kSpanAhead, _MM_HINT_T0);
        __builtin_prefetch(copy + i + kSpanAhead, 1);
        if (!whole) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, size_t(n - i));
            p = tail;
        }
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        const quint64 m0 = bits(_mm256_cmpeq_epi8(lo, sep0), _mm256_cmpeq_epi8(hi, sep0));
        quint64 m;
        if constexpr (Size == 1) {
            m = m0;
        } else if constexpr (Size == 2) {
            m = bits(_mm256_cmpeq_epi8(lo, sep1), _mm256_cmpeq_epi8(hi, sep1)) & ((m0 << 1) | (before0 >> 63));
        } else {
            const quint64 m1 = bits(_mm256_cmpeq_epi8(lo, sep1), _mm256_cmpeq_epi8(hi, sep1));
            m = bits(_mm256_cmpeq_epi8(lo, sep2), _mm256_cmpeq_epi8(hi, sep2)) & ((m1 << 1) | (before1 >> 63)) &
                ((m0 << 2) | (before0 >> 62));
            before1 = m1;
        }
        before0 = m0;
        if (whole) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(copy + i), lo);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(copy + i + 32), hi);
        } else {
            std::memcpy(copy + i, tail, size_t(n - i));
        }
        amp = _mm256_or_si256(amp, _mm256_or_si256(_mm256_cmpeq_epi8(lo, ampersand), _mm256_cmpeq_epi8(hi, ampersand)));
        bs = _mm256_or_si256(bs, _mm256_or_si256(_mm256_cmpeq_epi8(lo, backslash), _mm256_cmpeq_epi8(hi, backslash)));
        if (m) {
            const qsizetype c = qsizetype(_mm_popcnt_u64(m));
            if (k + c + 1 > room && ends != spare) [[unlikely]]
                ends = spillEnds(ends, spare, k);
            // A separator's place is where its first byte lies: Size - 1 before its last (at least at 0).
            const quint32 base = quint32(i) - quint32(Size - 1);
            quint32 *e = ends + k;
            do {
                *e++ = base + quint32(__builtin_ctzll(m));
                m &= m - 1;
            } while (m);
            k += c;
        }
    }
    return spanEnd(ends, spare, room, k, n, !_mm256_testz_si256(amp, amp), !_mm256_testz_si256(bs, bs));
}

#endif

// The same one byte at a time, where the wide compares are not to be had.
Scan scanPlain(const char *s, qsizetype n, const char *sepBytes, int size, quint32 *masks)
{
    Scan out;
    for (qsizetype b = 0; b < blocksFor(n); ++b) {
        quint32 m = 0;
        const qsizetype end = std::min(n, (b + 1) * kBlock);
        for (qsizetype i = b * kBlock; i < end; ++i) {
            const char c = s[i];
            out.ampersand |= c == '&';
            out.backslash |= c == '\\';
            if (c == sepBytes[0] && n - i >= size && (size < 2 || s[i + 1] == sepBytes[1]) &&
                (size < 3 || s[i + 2] == sepBytes[2])) {
                m |= quint32(1) << (i - b * kBlock);
                ++out.count;
            }
        }
        masks[b] = m;
    }
    return out;
}

// The row separator as UTF-8.
struct Separator
{
    explicit Separator(QChar c)
    {
        const QByteArray utf8 = QString(c).toUtf8();
        size = int(utf8.size());
        std::memcpy(bytes, utf8.constData(), size_t(size));
    }
    // Calls found(hit) for each separator in [s, s + n), in order. The first byte of a UTF-8 character never
    // occurs inside another, so separators cannot overlap and every place of the first byte can be checked
    // on its own: sixteen bytes at a time where the processor has the instructions for it.
    template <class Found> void forEach(const char *s, qsizetype n, Found found) const
    {
        const auto matchesAt = [&](qsizetype i) {
            if (n - i < size)
                return false;
            for (int k = 1; k < size; ++k)
                if (s[i + k] != bytes[k])
                    return false;
            return true;
        };
        qsizetype i = 0;
#if defined(__SSE2__)
        const __m128i lead = _mm_set1_epi8(bytes[0]);
        for (; i + 16 <= n; i += 16) {
            auto mask = unsigned(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i)), lead)));
            while (mask) {
                const qsizetype at = i + qsizetype(__builtin_ctz(mask));
                mask &= mask - 1;
                if (matchesAt(at))
                    found(s + at);
            }
        }
#endif
        for (; i < n; ++i) {
            if (s[i] == bytes[0] && matchesAt(i))
                found(s + i);
        }
    }

    // Fills masks[0 .. blocksFor(n)) with the separators' starts in [s, s + n), block by block.
    Scan scan(const char *s, qsizetype n, quint32 *masks) const
    {
#if defined(__x86_64__)
        const int level = scanLevel();
        if (level >= int(RowScan::Avx2)) {
            switch (size) {
            case 1:
                return scanAvx2<1>(s, n, bytes, masks);
            case 2:
                return scanAvx2<2>(s, n, bytes, masks);
            case 3:
                return scanAvx2<3>(s, n, bytes, masks);
            }
        }
        switch (level >= int(RowScan::Sse2) ? size : 0) {
        case 1:
            return scanSse2<1>(s, n, bytes, masks);
        case 2:
            return scanSse2<2>(s, n, bytes, masks);
        case 3:
            return scanSse2<3>(s, n, bytes, masks);
        }
#endif
        return scanPlain(s, n, bytes, size, masks);
    }

#if defined(__x86_64__)
    // Whether spanWide can be had here.
    static bool wide()
    {
        return scanLevel() >= int(RowScan::Avx2);
    }
    // The separators found and the text copied in one pass (see spanWide), with the widest compares here.
    Scan spanWide(const char *s, qsizetype n, quint32 *ends, qsizetype room, quint32 *spare, char *copy) const
    {
        if (scanLevel() >= int(RowScan::Avx512))
            return size == 1   ? KV_KERNEL::spanWide<1>(s, n, bytes, ends, room, spare, copy)
                   : size == 2 ? KV_KERNEL::spanWide<2>(s, n, bytes, ends, room, spare, copy)
                               : KV_KERNEL::spanWide<3>(s, n, bytes, ends, room, spare, copy);
        return size == 1   ? KV_KERNEL::spanAvx2<1>(s, n, bytes, ends, room, spare, copy)
               : size == 2 ? KV_KERNEL::spanAvx2<2>(s, n, bytes, ends, room, spare, copy)
                           : KV_KERNEL::spanAvx2<3>(s, n, bytes, ends, room, spare, copy);
    }
#endif

    char bytes[4] = {};
    int size = 0;
};

} // namespace

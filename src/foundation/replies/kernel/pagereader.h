// The one-pass page readers (foundation/pagerows.h) as one kernel compiles them: included by kernel/body.h
// only, inside that kernel's namespace, after simdjson.

namespace {

using pageread::scanLevel;
using pageread::valueText;

// Nesting the page readers take on (the page itself is level 1); a deeper page is left to the general
// reader.
constexpr int kMaxPageDepth = 256;
constexpr int kMaxPageColumn = 1000;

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
    qsizetype i = 0;
    for (; i + kBlock + Size - 1 <= n; i += kBlock) {
        const quint32 m = blockSse2<Size>(s + i, sep, amp, bs);
        *masks++ = m;
        out.count += __builtin_popcount(m);
    }
    if (i < n) {
        // The last bytes from a zero-filled copy: no read past the text, and no separator can start in
        // the fill (the separator holds no zero byte).
        alignas(16) char tail[3 * kBlock] = {};
        std::memcpy(tail, s + i, size_t(n - i));
        for (qsizetype t = 0; t < n - i; t += kBlock) {
            const quint32 m = blockSse2<Size>(tail + t, sep, amp, bs);
            *masks++ = m;
            out.count += __builtin_popcount(m);
        }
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
    qsizetype i = 0;
    for (; i + kBlock + Size - 1 <= n; i += kBlock) {
        const quint32 m = blockAvx2<Size>(s + i, sep, amp, bs);
        *masks++ = m;
        out.count += _mm_popcnt_u32(m);
    }
    if (i < n) {
        alignas(32) char tail[3 * kBlock] = {};
        std::memcpy(tail, s + i, size_t(n - i));
        for (qsizetype t = 0; t < n - i; t += kBlock) {
            const quint32 m = blockAvx2<Size>(tail + t, sep, amp, bs);
            *masks++ = m;
            out.count += _mm_popcnt_u32(m);
        }
    }
    out.ampersand = !_mm256_testz_si256(amp, amp);
    out.backslash = !_mm256_testz_si256(bs, bs);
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
        const __mmask64 in = leading(n - i);
        const __m512i x = _mm512_maskz_loadu_epi8(in, s + i);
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
        _mm512_mask_storeu_epi8(copy + i, in, x);
        amp |= _mm512_cmpeq_epi8_mask(x, ampersand);
        bs |= _mm512_cmpeq_epi8_mask(x, backslash);
        if (m) {
            // The block's separators' places, sixteen at a time, offset by the block's start.
            const qsizetype c = qsizetype(_mm_popcnt_u64(m));
            if (k + c + 1 > room && ends != spare) [[unlikely]] {
                std::memcpy(spare, ends, size_t(k) * sizeof(quint32));
                ends = spare;
            }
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
    if (room < 1 && ends != spare)
        ends = spare;
    ends[k] = quint32(n);
    Scan out;
    out.count = k;
    out.ampersand = amp != 0;
    out.backslash = bs != 0;
    out.spilled = ends == spare;
    return out;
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
        return scanLevel() >= int(RowScan::Avx512);
    }
    Scan spanWide(const char *s, qsizetype n, quint32 *ends, qsizetype room, quint32 *spare, char *copy) const
    {
        return size == 1   ? KV_KERNEL::spanWide<1>(s, n, bytes, ends, room, spare, copy)
               : size == 2 ? KV_KERNEL::spanWide<2>(s, n, bytes, ends, room, spare, copy)
                           : KV_KERNEL::spanWide<3>(s, n, bytes, ends, room, spare, copy);
    }
#endif

    char bytes[4] = {};
    int size = 0;
};

// Bytes past a text row read where it lies in the page that may be read: the rest of the page and the
// parser's padding follow it.
constexpr qsizetype kRawSlack = 32;
static_assert(kRawSlack <= qsizetype(simdjson::SIMDJSON_PADDING));

// What a sink makes of a text row: kept, refused, or (handed the row's bytes as they lie in the page) asking
// for them decoded first because they hold a JSON escape.
enum class Answer
{
    Refused,
    Kept,
    Decode
};

inline bool hasBackslash(const char *s, qsizetype n)
{
    return n && std::memchr(s, '\\', size_t(n));
}

// The reader walks a page with the shared JSON parser and hands each row of a row set to a sink, which
// keeps it in its own form (or drops it). A sink answers:
//   Answer textRow(const char *s, qsizetype n, bool raw)
//                                                a text row: its bytes as they lie in the page when raw
//                                                (the sink asks for them decoded when they hold a
//                                                backslash; the page's closing quote and the parser's
//                                                padding follow them, so kRawSlack bytes past them may be
//                                                read), else its JSON string decoded
//   void beginObject()                           an object row starts
//   void column(int c, const char *s, qsizetype n)  its column c ("C_c"), each at most once; null is (nullptr, 0)
//   bool endObject()                             the object row is complete; false refuses it
class Reader
{
public:
    Reader(QByteArrayView in, bool unescape) : m_in(in), m_unescape(unescape) {}
    // Reads the buffer in place when the room after its text suffices for the parser.
    Reader(const QByteArray &in, bool unescape) : m_in(in), m_buffer(&in), m_unescape(unescape) {}

    // Reads the page; the top-level texts go to texts[0..2] (OUT_CODE, OUT_MSG, OUT_VAL), and a row set
    // that is an array is handed to readSet(0..2, array), which reads it with rowSet and a sink of its
    // choice.
    template <class ReadSet> bool page(QString *const (&texts)[3], ReadSet &&readSet)
    {
        std::optional<Document> opened;
        if (m_buffer)
            opened.emplace(*m_buffer);
        else
            opened.emplace(m_in);
        Document &document = *opened;
        if (!document.isOpen())
            return false;
        od::object root;
        if (document.doc().get_object().get(root))
            return false;
        bool seen[6] = {};
        for (auto member : root) {
            std::string_view key;
            if (member.error())
                return false;
            od::field &field = member.value_unsafe(); // taken where it lies (see kernel/body.h)
            if (field.unescaped_key().get(key))
                return false;
            static constexpr std::string_view names[6] = {"OUT_CODE", "OUT_MSG",  "OUT_VAL",
                                                          "OUT_ROW1", "OUT_ROW2", "OUT_ROW3"};
            int which = -1;
            for (int i = 0; i < 6 && which < 0; ++i)
                if (key == names[i])
                    which = i;
            if (which >= 0) {
                if (seen[which]) // a repeated key: left to the general reader
                    return false;
                seen[which] = true;
            }
            od::value value = field.value();
            bool ok = false;
            if (which >= 0 && which < 3) {
                ok = scalar(value, *texts[which]);
            } else if (which >= 3 && isArray(value)) {
                od::array rows;
                ok = !value.get_array().get(rows) && readSet(which - 3, rows);
            } else {
                ok = skipChecked(value, 2, kMaxPageDepth); // the page itself is level 1
            }
            if (!ok)
                return false;
        }
        return document.endsHere();
    }

    // A row set: every row goes to the sink.
    template <class Sink> bool rowSet(od::array rows, Sink &sink)
    {
        for (auto item : rows) {
            od::value row;
            od::json_type type{};
            if (std::move(item).get(row) || row.type().get(type))
                return false;
            bool ok = false;
            if (type == od::json_type::string) {
                ok = textRow(row, sink);
            } else if (type == od::json_type::object) {
                ok = objectRow(row, sink);
            }
            if (!ok)
                return false;
        }
        return true;
    }

private:
    static bool isArray(od::value &v)
    {
        od::json_type type{};
        return !v.type().get(type) && type == od::json_type::array;
    }

    // A text row. Without escapes its text is the bytes between its quotes in the page (the parser has
    // checked them as UTF-8 already): the sink reads them there, and the parser's copy is never made.
    template <class Sink> static bool textRow(od::value &row, Sink &sink)
    {
        std::string_view raw;
        if (quoted(row, raw)) { // the sink looks for escapes in the same pass as for separators
            const Answer answer = sink.textRow(raw.data(), qsizetype(raw.size()), true);
            if (answer != Answer::Decode) {
                od::raw_json_string read; // moves the parser past the text
                return answer == Answer::Kept && !row.get_raw_json_string().get(read);
            }
        }
        std::string_view s;
        return !row.get_string().get(s) && sink.textRow(s.data(), qsizetype(s.size()), false) == Answer::Kept;
    }

    // A text or null (""); anything else is left to the general reader.
    bool scalar(od::value v, QString &target)
    {
        od::json_type type{};
        if (v.type().get(type))
            return false;
        if (type == od::json_type::null) {
            bool isNull = false;
            target.clear();
            return !v.is_null().get(isNull) && isNull;
        }
        std::string_view s;
        if (type != od::json_type::string || v.get_string().get(s))
            return false;
        target = valueText(s.data(), qsizetype(s.size()), m_unescape);
        return true;
    }

    // "C_n" written plainly (no sign, no leading zero), n below kMaxPageColumn; -1 otherwise.
    static int columnOf(std::string_view key) { return plainColumnKey(key, kMaxPageColumn); }

    // The column of a member's key, read where the key lies when its first bytes hold no escape (a column
    // key needs none); an escaped key is decoded first, as JSON reads it. False on a malformed key. Always
    // inlined: called, it has the field stored to memory in pieces and read back whole at once, which stalls
    // every member of every row.
    static inline __attribute__((always_inline)) bool memberColumn(od::field &field, int &column)
    {
        // The key's closing quote lies ahead: the parser's first pass refuses a page with an unclosed
        // string. Six bytes without a quote or escape make a key too long for a column.
        const char *const raw = field.key().raw();
        size_t n = 0;
        while (n < 6 && raw[n] != '"' && raw[n] != '\\')
            ++n;
        if (n == 6 || raw[n] == '"') {
            column = n == 6 ? -1 : columnOf(std::string_view(raw, n));
            return true;
        }
        std::string_view key;
        if (field.unescaped_key().get(key))
            return false;
        column = columnOf(key);
        return true;
    }

    // The bytes between a text value's quotes as they lie in the page (the parser checked them as UTF-8
    // already), escapes left as they are; false when the value is no text. The parser is not moved past it.
    static bool quoted(od::value &v, std::string_view &text)
    {
        const std::string_view token = v.raw_json_token(); // white space may follow the closing quote
        size_t end = token.size();
        while (end > 0 &&
               (token[end - 1] == ' ' || token[end - 1] == '\n' || token[end - 1] == '\r' || token[end - 1] == '\t'))
            --end;
        if (end < 2 || token[0] != '"' || token[end - 1] != '"')
            return false;
        text = token.substr(1, end - 2);
        return true;
    }
    // The same for a text without escapes only: one that holds one must be decoded.
    static bool plainText(od::value &v, std::string_view &text)
    {
        return quoted(v, text) && !hasBackslash(text.data(), qsizetype(text.size()));
    }

    template <class Sink> bool objectRow(od::value row, Sink &sink)
    {
        od::object members;
        if (row.get_object().get(members))
            return false;
        sink.beginObject();
        // Cleared for the usual columns at once: grown a column at a time, it costs a loop per column.
        QVarLengthArray<bool, 128> seen(64);
        std::fill(seen.begin(), seen.end(), false);
        for (auto member : members) {
            int column = -1;
            if (member.error())
                return false;
            od::field &field = member.value_unsafe(); // taken where it lies (see kernel/body.h)
            if (!memberColumn(field, column))
                return false;
            if (column < 0)
                return false;
            if (column >= seen.size())
                seen.resize(column + 1, false);
            if (seen[column])
                return false;
            seen[column] = true;
            od::value value = field.value();
            od::json_type type{};
            if (value.type().get(type))
                return false;
            if (type == od::json_type::null) {
                bool isNull = false;
                if (value.is_null().get(isNull) || !isNull)
                    return false;
                sink.column(column, nullptr, 0);
            } else {
                if (type != od::json_type::string)
                    return false;
                std::string_view s;
                if (plainText(value, s)) {
                    od::raw_json_string read; // moves the parser past the text
                    if (value.get_raw_json_string().get(read))
                        return false;
                } else if (value.get_string().get(s)) {
                    return false;
                }
                sink.column(column, s.data(), qsizetype(s.size()));
            }
        }
        return sink.endObject();
    }

    const QByteArrayView m_in;
    const QByteArray *const m_buffer = nullptr;
    const bool m_unescape;
};

// Rows as one text per value, for PageRows.
class ListSink
{
public:
    ListSink(PageRows::Set &set, const Separator &separator, bool unescape)
        : m_set(set), m_sep(separator), m_unescape(unescape)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        if (raw && hasBackslash(s, n))
            return Answer::Decode;
        QStringList values;
        values.reserve(m_hint);
        const char *from = s;
        qsizetype c = 0;
        m_sep.forEach(s, n, [&](const char *hit) {
            values.append(text(c++, from, hit - from));
            from = hit + m_sep.size;
        });
        values.append(text(c, from, s + n - from));
        add(std::move(values), false);
        return Answer::Kept;
    }
    // The row is laid out at the previous row's width up front and each column written in its place: the
    // columns then cost no growth checks, and the row is cut back to C_0 .. C_highest at its end.
    void beginObject()
    {
        m_values = QStringList(m_hint);
        m_slots = m_values.data();
        m_width = 0;
    }
    void column(int c, const char *s, qsizetype n)
    {
        if (c >= m_values.size()) {
            m_values.resize(c + 1);
            m_slots = m_values.data();
        }
        m_slots[c] = text(c, s, n);
        if (c >= m_width)
            m_width = c + 1;
    }
    bool endObject()
    {
        if (m_values.size() > m_width)
            m_values.resize(m_width);
        add(std::move(m_values), true);
        return true;
    }

private:
    // The text of column c's value: the one made for the same column of an earlier row when the bytes are
    // the same (store codes, kinds, prices and names repeat down a list), shared instead of made again.
    QString text(qsizetype c, const char *s, qsizetype n)
    {
        if (n <= 4) // empty or pooled already
            return valueText(s, n, m_unescape);
        if (c >= kMemoColumns)
            return valueText(s, n, m_unescape);
        if (c >= m_memo.size())
            m_memo.resize(c + 1);
        Memo &memo = m_memo[c];
        if (memo.size == n && std::memcmp(memo.bytes, s, size_t(n)) == 0)
            return memo.text;
        memo.bytes = s;
        memo.size = n;
        memo.text = valueText(s, n, m_unescape);
        return memo.text;
    }

    void add(QStringList &&values, bool isObject)
    {
        m_hint = values.size();
        m_set.rows.append(std::move(values));
        m_set.isObject.push_back(isObject);
    }

    PageRows::Set &m_set;
    const Separator &m_sep;
    const bool m_unescape;
    QStringList m_values;       // the object row being read
    QString *m_slots = nullptr; // its values, written in place
    qsizetype m_width = 0;      // C_highest + 1 so far
    qsizetype m_hint = 0;       // the previous row's value count
    // Per column the bytes last made into a text and that text. The bytes lie in the page or in the
    // parser's buffer of decoded strings, both kept for the whole page.
    struct Memo
    {
        const char *bytes = nullptr;
        qsizetype size = -1;
        QString text;
    };
    static constexpr qsizetype kMemoColumns = 128;
    QVarLengthArray<Memo, 48> m_memo;
};

// Rows kept as cells of one buffer for PageCells: each value's bytes (un-escaped when asked) appended to
// room for the whole page, which the values can never outgrow (a decoded or un-escaped value is never
// longer than its text in the page).
class CellSink
{
public:
    CellSink(PageCells &page, PageCells::Set &set, const Separator &separator, bool unescape)
        : m_page(page), m_set(set), m_sep(separator), m_unescape(unescape)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        if (raw && hasBackslash(s, n))
            return Answer::Decode;
        const char *from = s;
        bool fits = true;
        m_sep.forEach(s, n, [&](const char *hit) {
            fits = put(from, hit - from) && fits;
            from = hit + m_sep.size;
        });
        fits = put(from, s + n - from) && fits;
        return fits && endRow(false) ? Answer::Kept : Answer::Refused;
    }
    // The row is laid out at the previous object row's width up front and each column written in its place;
    // it is cut back to C_0 .. C_highest at its end.
    void beginObject()
    {
        m_start = m_page.m_cells.size();
        m_width = 0;
        m_page.m_cells.resize(m_start + m_hint);
    }
    void column(int c, const char *s, qsizetype n)
    {
        std::vector<PageCells::Cell> &cells = m_page.m_cells;
        const size_t at = m_start + size_t(c);
        if (at >= cells.size())
            cells.resize(at + 1);
        const quint32 begin = m_used;
        if (!append(s, n)) {
            m_full = true;
            return;
        }
        cells[at] = PageCells::Cell{begin, m_used - begin};
        if (size_t(c) >= m_width)
            m_width = size_t(c) + 1;
    }
    bool endObject()
    {
        if (m_full)
            return false;
        m_page.m_cells.resize(m_start + m_width);
        m_hint = m_width;
        return endRow(true);
    }

private:
    bool put(const char *s, qsizetype n)
    {
        const quint32 begin = m_used;
        if (!append(s, n))
            return false;
        m_page.m_cells.push_back(PageCells::Cell{begin, m_used - begin});
        return true;
    }
    bool append(const char *s, qsizetype n)
    {
        if (!n)
            return true;
        if (qsizetype(m_page.m_bytes.size()) - qsizetype(m_used) < n)
            return false;
        char *const d = m_page.m_bytes.data() + m_used;
        m_used +=
            quint32(m_unescape && hasAmpersand(s, n) ? copyUnescaped(d, s, n) : (std::memcpy(d, s, size_t(n)), n));
        return true;
    }
    // Most values are short: looked through in place rather than by a call.
    static bool hasAmpersand(const char *s, qsizetype n)
    {
        if (n > 16)
            return std::memchr(s, '&', size_t(n)) != nullptr;
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] == '&')
                return true;
        return false;
    }
    // False when the page's cells outgrow what the rows' 32-bit positions can address.
    bool endRow(bool isObject)
    {
        if (m_page.m_cells.size() > size_t(0xFFFFFFFF))
            return false;
        m_set.first.push_back(quint32(m_page.m_cells.size()));
        m_set.isObject.push_back(isObject);
        return true;
    }

public:
    quint32 m_used = 0; // bytes of the page's room written so far, by this set and those before

private:
    PageCells &m_page;
    PageCells::Set &m_set;
    const Separator &m_sep;
    const bool m_unescape;
    size_t m_start = 0;  // the object row being read: its first cell
    size_t m_width = 0;  // and C_highest + 1 so far
    size_t m_hint = 0;   // the previous object row's width
    bool m_full = false; // a value found no room
};

// Rows packed straight from the page's bytes: per row one buffer of the values' UTF-8 and one vector of
// their ends, no text per value.
class PackedSink
{
public:
    // pageBytes: the size of the page the rows come from (the room its list is given at its first row).
    PackedSink(QList<PackedRow> &rows, const Separator &separator, bool unescape, qsizetype pageBytes = 0)
        : m_rows(rows), m_sep(separator), m_unescape(unescape), m_pageBytes(pageBytes)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        if (n > kMaxRowBytes) // the decoded text may be shorter: that one decides
            return raw ? Answer::Decode : Answer::Refused;
#if defined(__x86_64__)
        if (Separator::wide() && n <= kSpanBytes) {
            // One pass finds the values; the row keeps the text whole with the separators between them.
            const size_t most = size_t(n / m_sep.size) + 1;
            if (m_places.size() < most)
                m_places.resize(most);
            // The row is made before its values are counted, for as many as the row before held: the scan
            // writes the ends and copies the text straight to their places. A row of another count moves
            // them once more.
            const qsizetype guess = std::min<qsizetype>(m_lastCount, qsizetype(most));
            PackedRow row = PackedRow::sized(guess, n, quint32(m_sep.size));
            const Scan scan = m_sep.spanWide(s, n, row.ends(), guess, m_places.data(), row.bytes());
            if (raw && scan.backslash)
                return Answer::Decode;
            if (!(m_unescape && scan.ampersand)) {
                const qsizetype count = scan.count + 1;
                if (count != guess) {
                    PackedRow fit = PackedRow::sized(count, n, quint32(m_sep.size));
                    std::memcpy(fit.ends(), scan.spilled ? m_places.data() : row.ends(),
                                size_t(count) * sizeof(quint32));
                    if (n)
                        std::memcpy(fit.bytes(), row.bytes(), size_t(n));
                    row = std::move(fit);
                    m_lastCount = count;
                }
                add(std::move(row));
                return Answer::Kept;
            }
        }
#endif
        const qsizetype blocks = blocksFor(n);
        if (qsizetype(m_masks.size()) < blocks)
            m_masks.resize(size_t(blocks));
        quint32 *const masks = m_masks.data();
        const Scan scan = m_sep.scan(s, n, masks);
        if (raw && scan.backslash)
            return Answer::Decode;
        // The row's bytes take the text's size less the separators, which un-escaping can only shrink
        // further; each piece is moved in place once, and its end written into the sized array.
        const qsizetype room = n - scan.count * m_sep.size;
        PackedRow row = PackedRow::sized(scan.count + 1, room);
        char *const d = row.bytes();
        quint32 *end = row.ends();
        const int sepSize = m_sep.size;
        qsizetype from = 0, at = 0;
        if (m_unescape && scan.ampersand) {
            for (qsizetype b = 0; b < blocks; ++b) {
                for (quint32 m = masks[b]; m; m &= m - 1) {
                    const qsizetype hit = b * kBlock + qsizetype(__builtin_ctz(m));
                    at += copyUnescaped(d + at, s + from, hit - from);
                    *end++ = quint32(at);
                    from = hit + sepSize;
                }
            }
            at += copyUnescaped(d + at, s + from, n - from);
            *end = quint32(at);
            row.fitBytes(at);
        } else if (raw) {
            split<true>(d, room, s, n, masks, blocks, sepSize, end);
        } else {
            split<false>(d, room, s, n, masks, blocks, sepSize, end);
        }
        add(std::move(row));
        return Answer::Kept;
    }

    void beginObject()
    {
        m_bytes.clear();
        m_spans.clear();
    }
    void column(int c, const char *s, qsizetype n)
    {
        if (c >= m_spans.size())
            m_spans.resize(c + 1, Span{});
        const size_t at = m_bytes.size();
        if (n && m_unescape) {
            m_bytes.resize(at + size_t(n));
            m_bytes.resize(at + size_t(copyUnescaped(m_bytes.data() + at, s, n)));
        } else if (n) {
            m_bytes.append(s, size_t(n));
        }
        m_spans[c] = Span{at, m_bytes.size()};
    }
    // The values came in any order: laid out again as C_0 .. C_highest, gaps empty.
    bool endObject()
    {
        if (m_bytes.size() > size_t(kMaxRowBytes))
            return false;
        PackedRow row = PackedRow::sized(m_spans.size(), qsizetype(m_bytes.size()));
        if (!m_spans.isEmpty()) {
            char *const d = row.bytes();
            quint32 *const ends = row.ends();
            quint32 at = 0;
            for (qsizetype k = 0; k < m_spans.size(); ++k) {
                const Span &span = m_spans[k];
                const size_t len = span.end - span.begin;
                if (len) {
                    std::memcpy(d + at, m_bytes.data() + span.begin, len);
                    at += quint32(len);
                }
                ends[k] = at;
            }
        }
        add(std::move(row));
        return true;
    }

private:
    // Offsets are 32-bit: a larger row is left to the general reader.
    static constexpr qsizetype kMaxRowBytes = 0xFFFFFFF0;
    // Rows up to this size are split in one pass, into room for as many separators as the text could hold.
    static constexpr qsizetype kSpanBytes = 256 * 1024;

    struct Span
    {
        size_t begin = 0, end = 0;
    };

    // Moves the pieces of s between the separators marked in masks to d (room bytes), back to back, and
    // writes where each ends. A piece goes in one 32-byte move where d has the room, the surplus being
    // overwritten by the next piece; with Slack kRawSlack bytes past the text may be read as well.
    template <bool Slack>
    static void split(char *d, qsizetype room, const char *s, qsizetype n, const quint32 *masks, qsizetype blocks,
                      int sepSize, quint32 *end)
    {
        qsizetype from = 0, at = 0;
        const auto put = [&](qsizetype to) {
            const qsizetype len = to - from;
            if (at + 32 <= room && (Slack || from + 32 <= n)) [[likely]] {
                std::memcpy(d + at, s + from, 32);
                if (len > 32) [[unlikely]]
                    std::memcpy(d + at + 32, s + from + 32, size_t(len - 32));
            } else if (len) {
                std::memcpy(d + at, s + from, size_t(len));
            }
            at += len;
        };
        for (qsizetype b = 0; b < blocks; ++b) {
            for (quint32 m = masks[b]; m; m &= m - 1) {
                const qsizetype hit = b * kBlock + qsizetype(__builtin_ctz(m));
                put(hit);
                *end++ = quint32(at);
                from = hit + sepSize;
            }
        }
        put(n);
        *end = quint32(at);
    }
    void add(PackedRow &&row)
    {
        if (m_rows.isEmpty() && m_pageBytes) {
            // As many rows as the page holds of rows like its first (a bounded guess: a list only grows).
            const qsizetype like = m_pageBytes / (row.buffer().size() + 4) + 1;
            m_rows.reserve(std::min<qsizetype>(like, kReserveRows));
        }
        m_rows.append(std::move(row));
    }
    static constexpr qsizetype kReserveRows = 1 << 16;

    QList<PackedRow> &m_rows;
    const Separator &m_sep;
    const bool m_unescape;
    const qsizetype m_pageBytes;
    std::vector<quint32> m_masks;       // the text row being read: its separators, block by block
    std::vector<quint32> m_places;      // or where each of them starts
    qsizetype m_lastCount = 1;          // the values of the last text row split in one pass
    std::string m_bytes;                // the object row being read: its values in the order they came
    QVarLengthArray<Span, 128> m_spans; // and where each column's value lies in m_bytes
};

// Checks rows without keeping them.
struct DroppingSink
{
    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        return raw && hasBackslash(s, n) ? Answer::Decode : Answer::Kept;
    }
    void beginObject() {}
    void column(int, const char *, qsizetype) {}
    bool endObject() { return true; }
};

} // namespace

namespace {

template <typename In> bool readRowsAs(const In &utf8, QChar separator, bool unescape, PageRows &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    return reader.page(texts, [&](int set, od::array rows) {
        ListSink sink(out.sets[set], sep, unescape);
        return reader.rowSet(rows, sink);
    });
}

template <typename In> bool readPackedAs(const In &utf8, QChar separator, bool unescape, PackedPage &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    PackedSink kept(out.rows, sep, unescape, qsizetype(utf8.size()));
    DroppingSink dropped;
    return reader.page(texts, [&](int set, od::array rows) {
        return set == 0 ? reader.rowSet(rows, kept) : reader.rowSet(rows, dropped);
    });
}

} // namespace

bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRowsAs(utf8, separator, unescape, out);
}

bool readPageRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRowsAs(utf8, separator, unescape, out);
}

bool readPageCellsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageCells &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull() || utf8.size() >= qsizetype(0xFFFFFFFF))
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    // Room for every value at once (the values never take more than the page), left as it is: only what
    // the values write is read.
    out.m_bytes.resize(utf8.size());
    quint32 used = 0;
    const bool ok = reader.page(texts, [&](int set, od::array rows) {
        out.m_sets[set].first.assign(1, quint32(out.m_cells.size())); // its rows' cells follow those before
        CellSink sink(out, out.m_sets[set], sep, unescape);
        sink.m_used = used;
        const bool read = reader.rowSet(rows, sink);
        used = sink.m_used;
        return read;
    });
    out.m_bytes.resize(used);
    return ok;
}

bool readPackedRows(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPackedAs(utf8, separator, unescape, out);
}

bool readPackedRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPackedAs(utf8, separator, unescape, out);
}

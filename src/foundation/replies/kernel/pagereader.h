// The one-pass page reader (foundation/pagerows.h) as one kernel compiles it: included by kernel/body.h
// only, inside that kernel's namespace, after simdjson and kernel/rowscan.h. Its sinks, and the readers
// made of both, are in kernel/pagesinks.h.

namespace {

using pageread::valueText;

// Nesting the page readers take on (the page itself is level 1); a deeper page is left to the general
// reader.
constexpr int kMaxPageDepth = 256;
constexpr int kMaxPageColumn = 1000;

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

// Most values are short (codes, kinds, prices): looked through in place rather than by a call for each.
inline bool hasBackslash(const char *s, qsizetype n)
{
    if (n > 16)
        return std::memchr(s, '\\', size_t(n)) != nullptr;
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] == '\\')
            return true;
    return false;
}

#if defined(__x86_64__)
// Reader::closingQuote a block of 64 bytes at a time, with the 64-byte compares of newer processors, for a
// text row (most of a page's bytes, a row often a kilobyte or more): bytes p[0 .. 63] are read while p lies
// before end (the parser's padding, at least 64 bytes, follows the text). The short texts elsewhere are
// looked through by the narrower blocks, which read less past them.
KV_WIDE_TARGET inline const char *closingQuoteWide(const char *p, const char *end)
{
    static_assert(simdjson::SIMDJSON_PADDING >= 64);
    const __m512i quote = _mm512_set1_epi8('"'), backslash = _mm512_set1_epi8('\\');
    for (; p < end; p += 64) {
        const __m512i x = _mm512_loadu_si512(p);
        const quint64 q = _mm512_cmpeq_epi8_mask(x, quote);
        const quint64 stop = q | _mm512_cmpeq_epi8_mask(x, backslash);
        if (stop) {
            const int at = __builtin_ctzll(stop);
            return (q >> at) & 1u && p + at < end ? p + at : nullptr;
        }
    }
    return nullptr;
}
#endif

// What came of reading a page or a row written plainly straight from its bytes: No, not written so (nothing
// kept), else read and kept or refused.
enum class PlainAnswer
{
    No,
    Kept,
    Refused
};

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
        return page<false>(texts, readSet, [] {});
    }
    // The same, a page written plainly (see plainPage) read straight from its bytes when Plain is set: then
    // readSet is handed either kind of row set (an od::array or RawRows), and should such a page turn out not
    // to be plain part way, restart() is called to let go of what was read before it is read as JSON reads it.
    template <bool Plain, class ReadSet, class Restart>
    bool page(QString *const (&texts)[3], ReadSet &&readSet, Restart &&restart)
    {
        bool triedPlain = false;
        if constexpr (Plain) {
            // A page in a buffer with the parser's padding after it is read without the parser when it is
            // written plainly: its bytes are checked as UTF-8 as the parser's first pass checks them, and
            // read straight (that pass would only find the structure the plain reading finds itself).
            if (m_buffer && !m_buffer->isEmpty() &&
                m_buffer->capacity() - m_buffer->size() >= qsizetype(simdjson::SIMDJSON_PADDING) &&
                simdjson::validate_utf8(m_buffer->constData(), size_t(m_buffer->size()))) {
                triedPlain = true;
                m_end = m_buffer->constData() + m_buffer->size();
                const PlainAnswer plain = plainPage(m_buffer->constData(), texts, readSet);
                if (plain != PlainAnswer::No)
                    return plain == PlainAnswer::Kept;
                restart();
            }
        }
        std::optional<Document> opened;
        if (m_buffer)
            opened.emplace(*m_buffer);
        else
            opened.emplace(m_in);
        Document &document = *opened;
        if (!document.isOpen())
            return false;
        m_end = document.textEnd();
        if constexpr (Plain) {
            if (!triedPlain) {
                const PlainAnswer plain = plainPage(document.textBegin(), texts, readSet);
                if (plain != PlainAnswer::No)
                    return plain == PlainAnswer::Kept;
                restart();
            }
        }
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
            const int which = pageKey(key);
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
                const PlainAnswer plain = plainObjectRow(row, sink);
                ok = plain == PlainAnswer::No ? objectRow(row, sink) : plain == PlainAnswer::Kept;
            }
            if (!ok)
                return false;
        }
        return true;
    }

    // A row set of a page written plainly: p at its '['. False when a row is refused, or (m_notPlain set)
    // when the set is not written plainly.
    struct RawRows
    {
        const char *p;
    };
    template <class Sink> bool rowSet(RawRows &rows, Sink &sink)
    {
        const char *p = rows.p + 1;
        const char *const end = m_end;
        if (*p != ']') {
            for (;;) {
                if (*p == '"') {
                    const char *const close = rowQuote(p + 1, end);
                    if (!close)
                        return notPlain();
                    const Answer answer = sink.textRow(p + 1, close - (p + 1), true);
                    if (answer == Answer::Decode)
                        return notPlain();
                    if (answer != Answer::Kept)
                        return false;
                    p = close + 1;
                } else {
                    const PlainAnswer plain = plainObjectAt(p, sink);
                    if (plain != PlainAnswer::Kept)
                        return plain == PlainAnswer::No ? notPlain() : false;
                }
                const Next next = nextMember(p, ']');
                if (next == Next::Closed)
                    break;
                if (next == Next::Wrong)
                    return notPlain();
            }
        }
        if (p >= end)
            return notPlain();
        rows.p = p + 1;
        return true;
    }

private:
    // Which of the page's keys this is: 0 .. 2 its texts (OUT_CODE, OUT_MSG, OUT_VAL), 3 .. 5 its row sets
    // (OUT_ROW1 .. OUT_ROW3); -1 for any other.
    static int pageKey(std::string_view key)
    {
        static constexpr std::string_view names[6] = {"OUT_CODE", "OUT_MSG",  "OUT_VAL",
                                                      "OUT_ROW1", "OUT_ROW2", "OUT_ROW3"};
        for (int i = 0; i < 6; ++i)
            if (key == names[i])
                return i;
        return -1;
    }

    bool notPlain()
    {
        m_notPlain = true;
        return false;
    }

    // A page written plainly, as the server writes its pages: no white space; no key but the six below, each
    // once and without an escape; OUT_CODE, OUT_MSG and OUT_VAL texts without a backslash, or null; the row
    // sets arrays of texts without a backslash and of object rows written plainly (plainObjectAt). Read
    // straight from the page's bytes, checked as UTF-8 beforehand, every text closed before the end (a raw
    // control character in a text is kept as it is, as JSON reading the page gives it back). No: the page
    // (or what readSet was handed) is not written so.
    template <class ReadSet> PlainAnswer plainPage(const char *p, QString *const (&texts)[3], ReadSet &readSet)
    {
        const char *const end = m_end;
        if (!p || p >= end || *p != '{')
            return PlainAnswer::No;
        ++p;
        bool seen[6] = {};
        if (*p != '}') {
            for (;;) {
                if (*p != '"')
                    return PlainAnswer::No;
                const char *const close = closingQuote(p + 1, end);
                if (!close || close[1] != ':')
                    return PlainAnswer::No;
                const std::string_view key(p + 1, size_t(close - (p + 1)));
                p = close + 2;
                const int which = pageKey(key);
                if (which < 0 || seen[which])
                    return PlainAnswer::No;
                seen[which] = true;
                if (which < 3) {
                    const char *text = nullptr;
                    qsizetype size = 0;
                    if (!plainValue(p, text, size))
                        return PlainAnswer::No;
                    *texts[which] = text ? valueText(text, size, m_unescape) : QString();
                } else {
                    if (*p != '[')
                        return PlainAnswer::No;
                    RawRows rows{p};
                    m_notPlain = false;
                    if (!readSet(which - 3, rows))
                        return m_notPlain ? PlainAnswer::No : PlainAnswer::Refused;
                    p = rows.p;
                }
                if (p >= end)
                    return PlainAnswer::No;
                const Next next = nextMember(p, '}');
                if (next == Next::Closed)
                    break;
                if (next == Next::Wrong)
                    return PlainAnswer::No;
            }
        }
        return p + 1 == end ? PlainAnswer::Kept : PlainAnswer::No;
    }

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

    // An object row written plainly, as the server writes its rows: {"C_n":"text" or null, ...} with no white
    // space, no escape in a key, no backslash in a text and columns below kPlainColumns. Such a row is read
    // straight from the page's bytes: the parser's first pass has checked them as UTF-8 and found every
    // string's closing quote, and the parser itself only passes over the row afterwards (the array moves past
    // a row left unread). Any other form answers No, having handed the sink nothing, and is read member by
    // member by objectRow, as JSON reads it (which also refuses what is wrong: a repeated column, a number).
    static constexpr int kPlainColumns = 128;

    template <class Sink> PlainAnswer plainObjectRow(od::value &row, Sink &sink) const
    {
        const char *p = row.raw_json_token().data();
        return p ? plainObjectAt(p, sink) : PlainAnswer::No;
    }

    // The same for the row whose '{' is at p; p is moved past its '}' unless the answer is No.
    template <class Sink> PlainAnswer plainObjectAt(const char *&at, Sink &sink) const
    {
        const char *p = at;
        const char *const end = m_end;
        if (!end || p >= end || *p != '{')
            return PlainAnswer::No;
        struct Member
        {
            int column;
            const char *s;
            qsizetype n;
        };
        QVarLengthArray<Member, 64> members;
        quint64 seen[kPlainColumns / 64] = {};
        ++p;
        if (*p != '}') {
            for (;;) {
                // The bytes read here lie before end or in the parser's padding after it; what is taken must
                // lie before end (checked at each member, and at the row's closing brace).
                if (end - p < 6 || p[0] != '"' || p[1] != 'C' || p[2] != '_')
                    return PlainAnswer::No;
                p += 3;
                unsigned column = unsigned(*p - '0');
                if (column > 9)
                    return PlainAnswer::No;
                ++p;
                if (column) {
                    for (unsigned digit; (digit = unsigned(*p - '0')) <= 9; ++p) {
                        column = column * 10 + digit;
                        if (column >= unsigned(kPlainColumns))
                            return PlainAnswer::No;
                    }
                }
                if (p[0] != '"' || p[1] != ':')
                    return PlainAnswer::No;
                p += 2;
                quint64 &bits = seen[column / 64];
                const quint64 bit = quint64(1) << (column % 64);
                if (bits & bit)
                    return PlainAnswer::No;
                bits |= bit;
                Member &member = members.emplace_back(Member{int(column), nullptr, 0});
                if (!plainValue(p, member.s, member.n))
                    return PlainAnswer::No;
                const Next next = nextMember(p, '}');
                if (next == Next::Closed)
                    break;
                if (next == Next::Wrong)
                    return PlainAnswer::No;
            }
        }
        if (p >= end)
            return PlainAnswer::No;
        at = p + 1;
        sink.beginObject();
        for (const Member &m : members)
            sink.column(m.column, m.s, m.n);
        return sink.endObject() ? PlainAnswer::Kept : PlainAnswer::Refused;
    }

    // A value written plainly at p: a text without a backslash (its bytes to s, n) or null (s nullptr); p is
    // moved past it. False for anything else.
    bool plainValue(const char *&p, const char *&s, qsizetype &n) const
    {
        if (*p == '"') {
            const char *const close = closingQuote(p + 1, m_end);
            if (!close)
                return false;
            s = p + 1;
            n = close - s;
            p = close + 1;
            return true;
        }
        if (p[0] == 'n' && p[1] == 'u' && p[2] == 'l' && p[3] == 'l') {
            s = nullptr;
            n = 0;
            p += 4;
            return true;
        }
        return false;
    }

    // After a member or row written plainly: a comma (p moved past it, more follow), the closing bracket
    // (p left on it) or anything else.
    enum class Next
    {
        More,
        Closed,
        Wrong
    };
    static Next nextMember(const char *&p, char closing)
    {
        if (*p == ',') {
            ++p;
            return Next::More;
        }
        return *p == closing ? Next::Closed : Next::Wrong;
    }

    // closingQuote for a text row.
    const char *rowQuote(const char *p, const char *end) const
    {
#if defined(__x86_64__)
        if (m_wide)
            return closingQuoteWide(p, end);
#endif
        return closingQuote(p, end);
    }

    // The closing quote of a text whose bytes start at p, or nullptr when a backslash comes before it or it
    // does not lie before end. Blocks of 32 bytes are read from p while p lies before end: the parser's
    // padding (at least 64 bytes) follows the text.
    static const char *closingQuote(const char *p, const char *end)
    {
#if defined(__x86_64__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        for (; p < end; p += 32) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
            const unsigned q = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(low, quote))) |
                               unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(high, quote))) << 16;
            const unsigned b = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(low, backslash))) |
                               unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(high, backslash))) << 16;
            if (q | b) {
                const int at = __builtin_ctz(q | b);
                return (q >> at) & 1u && p + at < end ? p + at : nullptr;
            }
        }
        return nullptr;
#else
        for (; p < end; ++p) {
            if (*p == '"')
                return p;
            if (*p == '\\')
                return nullptr;
        }
        return nullptr;
#endif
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
                // A text without escapes is taken where it lies and left for the object's next step to pass
                // over (a scalar is one token): moved past here, the call's result is stored and read back
                // in pieces, which stalls every value of every row.
                std::string_view s;
                if (!plainText(value, s) && value.get_string().get(s))
                    return false;
                sink.column(column, s.data(), qsizetype(s.size()));
            }
        }
        return sink.endObject();
    }

    const QByteArrayView m_in;
    const QByteArray *const m_buffer = nullptr;
    const bool m_unescape;
    const char *m_end = nullptr; // the end of the text of the page being read
    bool m_notPlain = false;     // the row set just read is not written plainly
#if defined(__x86_64__)
    const bool m_wide = scanLevel() >= int(RowScan::Avx512); // closingQuoteWide can be had here
#endif
};

} // namespace

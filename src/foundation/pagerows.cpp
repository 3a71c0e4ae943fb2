#include "foundation/pagerows.h"

#include "foundation/jsonscan.h"
#include "foundation/strutil.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace kv {

void PageRows::clear()
{
    code.clear();
    msg.clear();
    val.clear();
    for (Set &s : sets) {
        s.rows.clear();
        s.isObject.clear();
    }
}

namespace {

// Nesting the page readers take on (the page itself is level 1); a deeper page is left to the general
// reader.
constexpr int kMaxDepth = 256;
constexpr int kMaxColumn = 1000;

// A value's text: made once from its bytes, without spare room, un-escaped when asked.
QString valueText(const char *s, qsizetype n, bool unescape)
{
    if (n == 0)
        return QString();
    if (n <= 4) // too short to hold "&quot;" or "&#92;"
        return sharedShortText(QByteArrayView(s, n));
    // Text with multi-byte characters takes fewer UTF-16 units than bytes: decoded into room on the stack
    // (never more units than bytes) and made into a text of its own size, not decoded at the byte count and
    // shrunk after.
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = static_cast<unsigned char>(s[i]) < 0x80;
    QString t;
    if (ascii) {
        t = QString::fromLatin1(s, n);
    } else if (n <= 512) {
        QVarLengthArray<QChar, 512> room(n);
        // Stateless, as QString::fromUtf8 decodes: a leading byte-order mark is dropped as it always was.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar *end = utf8.appendToBuffer(room.data(), QByteArrayView(s, n));
        t = QString(room.constData(), end - room.constData());
    } else {
        t = QString::fromUtf8(s, n);
        if (t.size() != n)
            t.squeeze();
    }
    if (unescape && std::memchr(s, '&', size_t(n)))
        t = func_UnescapeJsonValue(t);
    return t;
}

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

    char bytes[4] = {};
    int size = 0;
};

// The reader walks a page with the shared JSON parser and hands each row of a row set to a sink, which
// keeps it in its own form (or drops it). A sink answers:
//   bool textRow(const char *s, qsizetype n)    a text row, its JSON string decoded; false refuses it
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
        std::optional<json::Document> opened;
        if (m_buffer)
            opened.emplace(*m_buffer);
        else
            opened.emplace(m_in);
        json::Document &document = *opened;
        if (!document.isOpen())
            return false;
        json::od::object root;
        if (document.doc().get_object().get(root))
            return false;
        bool seen[6] = {};
        for (auto member : root) {
            json::od::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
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
            json::od::value value = field.value();
            bool ok = false;
            if (which >= 0 && which < 3) {
                ok = scalar(value, *texts[which]);
            } else if (which >= 3 && isArray(value)) {
                json::od::array rows;
                ok = !value.get_array().get(rows) && readSet(which - 3, rows);
            } else {
                ok = json::skipChecked(value, 2, kMaxDepth); // the page itself is level 1
            }
            if (!ok)
                return false;
        }
        return document.endsHere();
    }

    // A row set: every row goes to the sink.
    template <class Sink> bool rowSet(json::od::array rows, Sink &sink)
    {
        for (auto item : rows) {
            json::od::value row;
            json::od::json_type type{};
            if (std::move(item).get(row) || row.type().get(type))
                return false;
            bool ok = false;
            if (type == json::od::json_type::string) {
                std::string_view s;
                ok = !row.get_string().get(s) && sink.textRow(s.data(), qsizetype(s.size()));
            } else if (type == json::od::json_type::object) {
                ok = objectRow(row, sink);
            }
            if (!ok)
                return false;
        }
        return true;
    }

private:
    static bool isArray(json::od::value &v)
    {
        json::od::json_type type{};
        return !v.type().get(type) && type == json::od::json_type::array;
    }

    // A text or null (""); anything else is left to the general reader.
    bool scalar(json::od::value v, QString &target)
    {
        json::od::json_type type{};
        if (v.type().get(type))
            return false;
        if (type == json::od::json_type::null) {
            bool isNull = false;
            target.clear();
            return !v.is_null().get(isNull) && isNull;
        }
        std::string_view s;
        if (type != json::od::json_type::string || v.get_string().get(s))
            return false;
        target = valueText(s.data(), qsizetype(s.size()), m_unescape);
        return true;
    }

    // "C_n" written plainly (no sign, no leading zero), n below kMaxColumn; -1 otherwise.
    static int columnOf(std::string_view key)
    {
        if (key.size() < 3 || key.size() > 5 || key[0] != 'C' || key[1] != '_')
            return -1;
        if (key[2] == '0' && key.size() > 3)
            return -1;
        int n = 0;
        for (size_t i = 2; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9')
                return -1;
            n = n * 10 + (key[i] - '0');
        }
        return n < kMaxColumn ? n : -1;
    }

    template <class Sink> bool objectRow(json::od::value row, Sink &sink)
    {
        json::od::object members;
        if (row.get_object().get(members))
            return false;
        sink.beginObject();
        QVarLengthArray<bool, 128> seen;
        for (auto member : members) {
            json::od::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
                return false;
            const int column = columnOf(key);
            if (column < 0)
                return false;
            if (column >= seen.size())
                seen.resize(column + 1, false);
            if (seen[column])
                return false;
            seen[column] = true;
            json::od::value value = field.value();
            json::od::json_type type{};
            if (value.type().get(type))
                return false;
            if (type == json::od::json_type::null) {
                bool isNull = false;
                if (value.is_null().get(isNull) || !isNull)
                    return false;
                sink.column(column, nullptr, 0);
            } else {
                std::string_view s;
                if (type != json::od::json_type::string || value.get_string().get(s))
                    return false;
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

    bool textRow(const char *s, qsizetype n)
    {
        QStringList values;
        values.reserve(m_hint);
        const char *from = s;
        m_sep.forEach(s, n, [&](const char *hit) {
            values.append(valueText(from, hit - from, m_unescape));
            from = hit + m_sep.size;
        });
        values.append(valueText(from, s + n - from, m_unescape));
        add(std::move(values), false);
        return true;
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
        m_slots[c] = valueText(s, n, m_unescape);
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
};

// Rows packed straight from the page's bytes: per row one buffer of the values' UTF-8 and one vector of
// their ends, no text per value.
class PackedSink
{
public:
    PackedSink(QList<PackedRow> &rows, const Separator &separator, bool unescape)
        : m_rows(rows), m_sep(separator), m_unescape(unescape)
    {
    }

    bool textRow(const char *s, qsizetype n)
    {
        if (n > kMaxRowBytes)
            return false;
        PackedRow row;
        row.ends.reserve(m_hint);
        // The pieces' ends within the text first: the row's bytes then take the text's size less the
        // separators, which un-escaping can only shrink further.
        m_sep.forEach(s, n, [&row, s](const char *hit) { row.ends.push_back(quint32(hit - s)); });
        row.ends.push_back(quint32(n));
        const qsizetype room = n - qsizetype(row.ends.size() - 1) * m_sep.size;
        row.utf8 = QByteArray(room, Qt::Uninitialized);
        char *const d = room ? row.utf8.data() : nullptr; // an empty buffer stays unallocated
        const bool escapes = m_unescape && n && std::memchr(s, '&', size_t(n));
        quint32 from = 0, at = 0;
        for (quint32 &end : row.ends) {
            const qsizetype len = qsizetype(end - from);
            if (escapes) {
                at += quint32(copyUnescaped(d + at, s + from, len));
            } else if (len <= 16 && qsizetype(from) + 16 <= n && qsizetype(at) + 16 <= room) {
                // Most values are short: one fixed 16-byte move, whose surplus the next value overwrites.
                std::memcpy(d + at, s + from, 16);
                at += quint32(len);
            } else if (len) {
                std::memcpy(d + at, s + from, size_t(len));
                at += quint32(len);
            }
            from = end + quint32(m_sep.size);
            end = at;
        }
        fit(row.utf8, at);
        add(std::move(row));
        return true;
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
        PackedRow row;
        row.utf8 = QByteArray(qsizetype(m_bytes.size()), Qt::Uninitialized);
        row.ends.reserve(size_t(m_spans.size()));
        char *const d = m_bytes.empty() ? nullptr : row.utf8.data();
        quint32 at = 0;
        for (const Span &span : m_spans) {
            const size_t len = span.end - span.begin;
            if (len) {
                std::memcpy(d + at, m_bytes.data() + span.begin, len);
                at += quint32(len);
            }
            row.ends.push_back(at);
        }
        add(std::move(row));
        return true;
    }

private:
    // Offsets are 32-bit: a larger row is left to the general reader.
    static constexpr qsizetype kMaxRowBytes = 0xFFFFFFF0;

    struct Span
    {
        size_t begin = 0, end = 0;
    };

    // Cuts the buffer to the bytes written; gives the spare room back only when un-escaping left much.
    static void fit(QByteArray &bytes, quint32 size)
    {
        const qsizetype room = bytes.size();
        if (qsizetype(size) == room)
            return;
        bytes.truncate(qsizetype(size));
        if (room - qsizetype(size) > room / 8)
            bytes.squeeze();
    }
    void add(PackedRow &&row)
    {
        m_hint = row.ends.size();
        m_rows.append(std::move(row));
    }

    QList<PackedRow> &m_rows;
    const Separator &m_sep;
    const bool m_unescape;
    size_t m_hint = 0;                  // the previous row's value count
    std::string m_bytes;                // the object row being read: its values in the order they came
    QVarLengthArray<Span, 128> m_spans; // and where each column's value lies in m_bytes
};

// Checks rows without keeping them.
struct DroppingSink
{
    bool textRow(const char *, qsizetype) { return true; }
    void beginObject() {}
    void column(int, const char *, qsizetype) {}
    bool endObject() { return true; }
};

} // namespace

namespace {

template <typename In> bool readRows(const In &utf8, QChar separator, bool unescape, PageRows &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    return reader.page(texts, [&](int set, json::od::array rows) {
        ListSink sink(out.sets[set], sep, unescape);
        return reader.rowSet(rows, sink);
    });
}

} // namespace

bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRows(utf8, separator, unescape, out);
}

bool readPageRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRows(utf8, separator, unescape, out);
}

void PackedPage::clear()
{
    code.clear();
    msg.clear();
    val.clear();
    rows.clear();
}

namespace {

template <typename In> bool readPacked(const In &utf8, QChar separator, bool unescape, PackedPage &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    PackedSink kept(out.rows, sep, unescape);
    DroppingSink dropped;
    return reader.page(texts, [&](int set, json::od::array rows) {
        return set == 0 ? reader.rowSet(rows, kept) : reader.rowSet(rows, dropped);
    });
}

} // namespace

bool readPackedRows(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPacked(utf8, separator, unescape, out);
}

bool readPackedRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPacked(utf8, separator, unescape, out);
}

} // namespace kv

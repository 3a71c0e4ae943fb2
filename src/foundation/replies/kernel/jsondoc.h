// The JSON parser's front end as one kernel compiles it (a page opened as a document, the validating walk,
// numbers read as text): included by kernel/body.h only, inside that kernel's namespace, after simdjson.

static_assert(kJsonReadRoom >= qsizetype(simdjson::SIMDJSON_PADDING));

namespace od = simdjson::ondemand;
using json::isNumberToken;
using json::kMaxDepth;
using json::numberUtf8;

// A page opened for reading. The parser reads a little past the end of the text, so the bytes are read
// where they lie when their buffer has that room and copied otherwise. A raw control character inside a
// string (not JSON, yet the readers have always taken it) is escaped in a copy first.
// One document per thread at a time: a second Document on the same thread ends the first.
class Document
{
public:
    explicit Document(QByteArrayView utf8);
    explicit Document(const QByteArray &utf8);
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // False when the bytes are not JSON the parser can start on (empty, invalid UTF-8, unclosed string).
    bool isOpen() const { return m_open; }
    od::document &doc() { return m_doc; }
    // The text the parser reads (the bytes given, or the copy it reads instead), the parser's padding after
    // it; nullptr while not open.
    const char *textBegin() const { return m_begin; }
    const char *textEnd() const { return m_end; }
    // After the root value: true when nothing but white space follows it.
    bool endsHere();

private:
    void open(const char *data, size_t size, size_t room);

    od::document m_doc;
    const char *m_begin = nullptr;
    const char *m_end = nullptr;
    bool m_open = false;
};

// Reads a value nobody keeps, checking it whole (strings, numbers, literals); depth is its level, and an
// array or object deeper than maxDepth is refused.
bool skipChecked(od::value v, int depth, int maxDepth);

// A number value read as its text (UTF-8): as numberUtf8 shows it, or, for one a double cannot hold (beyond
// its largest value, or so small that it would read as 0), as it is written: the console reads values as
// text, and such a number does not make a page unreadable. False when the value is no JSON number. A number
// kept as written is left unread: the parser passes over it as it moves on. Without out only checked.
bool readNumber(od::value v, std::string *out);
namespace {

// The parser and a copy buffer per thread: their room grows to the largest page read and is reused.
struct ThreadState
{
    // Room for a little more nesting than the readers take on: they refuse deeper pages themselves. Should
    // the memory not be had here, the first page read asks for it again and fails cleanly.
    ThreadState() { (void)!parser.allocate(1 << 16, size_t(kMaxDepth) + 16); }

    od::parser parser;
    std::unique_ptr<char[]> copy;
    size_t copyRoom = 0;

    // The buffer with room for size bytes and the parser's padding.
    char *room(size_t size)
    {
        const size_t want = size + simdjson::SIMDJSON_PADDING;
        if (want > copyRoom) {
            const size_t grown = std::max(want, copyRoom + copyRoom / 2);
            copy.reset(new char[grown]);
            copyRoom = grown;
        }
        return copy.get();
    }
};

ThreadState &state()
{
    thread_local ThreadState s;
    return s;
}

// The text with every raw control character inside a string written as a \u escape.
std::string escapeRawControls(const char *p, size_t n)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n + 64);
    bool inString = false;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (inString && c == '\\' && i + 1 < n) {
            out.push_back(char(c));
            out.push_back(p[++i]);
            continue;
        }
        if (c == '"')
            inString = !inString;
        if (inString && c < 0x20) {
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
            continue;
        }
        out.push_back(char(c));
    }
    return out;
}

// The token without the white space the parser counts into it.
std::string_view withoutTrailingSpace(std::string_view t)
{
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// A digit other than 0 before the exponent: the number is not 0, even where a double reads it so.
bool nonZeroBeforeExponent(std::string_view t)
{
    for (const char c : t) {
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

Document::Document(QByteArrayView utf8)
{
    open(utf8.data(), size_t(utf8.size()), 0);
}

Document::Document(const QByteArray &utf8)
{
    // The bytes after the text up to the buffer's end belong to it: read in place when they suffice.
    const qsizetype room = utf8.capacity() - utf8.size();
    open(utf8.constData(), size_t(utf8.size()), room > 0 ? size_t(room) : 0);
}

void Document::open(const char *data, size_t size, size_t room)
{
    ThreadState &s = state();
    if (size == 0)
        return;
    const char *text = data;
    if (room < simdjson::SIMDJSON_PADDING) {
        char *copy = s.room(size);
        std::memcpy(copy, data, size);
        std::memset(copy + size, 0, simdjson::SIMDJSON_PADDING);
        text = copy;
    }
    auto opened = s.parser.iterate(simdjson::padded_string_view(text, size, size + simdjson::SIMDJSON_PADDING));
    if (opened.error() == simdjson::UNESCAPED_CHARS) {
        const std::string escaped = escapeRawControls(data, size);
        char *copy = s.room(escaped.size());
        std::memcpy(copy, escaped.data(), escaped.size());
        std::memset(copy + escaped.size(), 0, simdjson::SIMDJSON_PADDING);
        // A second result rather than the first assigned again: the compiler makes such an assignment for the
        // build's own instruction set, which cannot take in the kernel's.
        auto reopened = s.parser.iterate(
            simdjson::padded_string_view(copy, escaped.size(), escaped.size() + simdjson::SIMDJSON_PADDING));
        m_open = !std::move(reopened).get(m_doc);
        m_begin = m_open ? copy : nullptr;
        m_end = m_open ? copy + escaped.size() : nullptr;
        return;
    }
    m_open = !std::move(opened).get(m_doc);
    m_begin = m_open ? text : nullptr;
    m_end = m_open ? text + size : nullptr;
}

bool Document::endsHere()
{
    // The parser places the read position past the end once the root value is read whole; a position
    // still inside the text means more follows it.
    const char *at = nullptr;
    return m_doc.current_location().get(at) == simdjson::OUT_OF_BOUNDS;
}

bool skipChecked(od::value v, int depth, int maxDepth)
{
    od::json_type type{};
    if (v.type().get(type))
        return false;
    if ((type == od::json_type::array || type == od::json_type::object) && depth > maxDepth)
        return false;
    switch (type) {
    case od::json_type::array: {
        od::array a;
        if (v.get_array().get(a))
            return false;
        for (auto item : a) {
            od::value e;
            if (std::move(item).get(e) || !skipChecked(e, depth + 1, maxDepth))
                return false;
        }
        return true;
    }
    case od::json_type::object: {
        od::object o;
        if (v.get_object().get(o))
            return false;
        for (auto member : o) {
            std::string_view key;
            if (member.error())
                return false;
            od::field &f = member.value_unsafe(); // taken where it lies (see kernel/body.h)
            if (f.unescaped_key().get(key) || !skipChecked(f.value(), depth + 1, maxDepth))
                return false;
        }
        return true;
    }
    case od::json_type::string: {
        std::string_view s;
        return !v.get_string().get(s);
    }
    case od::json_type::number: {
        return readNumber(v, nullptr);
    }
    case od::json_type::boolean: {
        bool b = false;
        return !v.get_bool().get(b);
    }
    case od::json_type::null: {
        bool isNull = false;
        return !v.is_null().get(isNull) && isNull;
    }
    }
    return false;
}

bool isJson(QByteArrayView utf8)
{
    Document document(utf8);
    if (!document.isOpen())
        return false;
    od::value root;
    // A scalar at the root is read through the document itself.
    od::json_type type{};
    if (document.doc().type().get(type))
        return false;
    bool ok = false;
    switch (type) {
    case od::json_type::array:
    case od::json_type::object:
        ok = !document.doc().get_value().get(root) && skipChecked(root, 1, kMaxDepth);
        break;
    case od::json_type::string: {
        std::string_view s;
        ok = !document.doc().get_string().get(s);
        break;
    }
    case od::json_type::number: {
        double d = 0;
        std::string_view text;
        ok = !document.doc().get_double().get(d) ||
             (!document.doc().raw_json().get(text) && isNumberToken(withoutTrailingSpace(text)));
        break;
    }
    case od::json_type::boolean: {
        bool b = false;
        ok = !document.doc().get_bool().get(b);
        break;
    }
    case od::json_type::null: {
        bool isNull = false;
        ok = !document.doc().is_null().get(isNull) && isNull;
        break;
    }
    }
    return ok && document.endsHere();
}

bool readNumber(od::value v, std::string *out)
{
    // The token first: reading the number moves the parser past it.
    const std::string_view token = withoutTrailingSpace(v.raw_json_token());
    double d = 0;
    if (v.get_double().get(d)) {
        // Beyond the largest double: the parser refuses the value, the grammar may still take it.
        if (!isNumberToken(token))
            return false;
        if (out)
            out->assign(token);
        return true;
    }
    if (!out)
        return true;
    if (d == 0 && nonZeroBeforeExponent(token))
        out->assign(token);
    else
        *out = numberUtf8(d);
    return true;
}

#pragma once
// The one JSON parser the reply readers share (simdjson, on demand): a page's bytes opened as a document,
// a validating walk over values nobody keeps, and the text of a number. Only the reply readers include
// this header; everything else reads pages through them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

#include <string>
#include <string_view>

namespace kv::json {

namespace od = simdjson::ondemand;

// Nesting deeper than this is refused, as the general readers always have; the root object is level 1.
inline constexpr int kMaxDepth = 1024;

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
    // After the root value: true when nothing but white space follows it.
    bool endsHere();

private:
    void open(const char *data, size_t size, size_t room);

    od::document m_doc;
    bool m_open = false;
};

// Reads a value nobody keeps, checking it whole (strings, numbers, literals); depth is its level, and an
// array or object deeper than maxDepth is refused.
bool skipChecked(od::value v, int depth, int maxDepth);

// True when the bytes are one JSON value, checked whole.
bool isJson(QByteArrayView utf8);

// The text of a number as the replies have always shown it: a whole number without a fraction, any other
// in its shortest form.
QString numberText(double d);
// The same as UTF-8.
std::string numberUtf8(double d);

// A number value read as its text (UTF-8): as numberUtf8 shows it, or, for one a double cannot hold (beyond
// its largest value, or so small that it would read as 0), as it is written: the console reads values as
// text, and such a number does not make a page unreadable. False when the value is no JSON number. A number
// kept as written is left unread: the parser passes over it as it moves on. Without out only checked.
bool readNumber(od::value v, std::string *out);
// Whether the text is one JSON number, exactly as the grammar writes it (no white space).
bool isNumberToken(std::string_view text);

} // namespace kv::json

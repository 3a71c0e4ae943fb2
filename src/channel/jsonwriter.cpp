/*
 * Builds a JSON object as text in one buffer: the constructor opens the brace, add appends an
 * escaped name and value, and finish closes the brace. Call finish once, after the last add, since
 * it writes into the same buffer.
 */
#include "jsonwriter.h"

namespace kv {

void appendJsonString(QByteArray &out, const QString &value)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = value.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character are
        // negative and would pass for control characters below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (u < 0x20) {
                out.append("\\u00");
                out.append(hex[u >> 4]);
                out.append(hex[u & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

JsonObjectWriter::JsonObjectWriter()
{
    m_out.append('{');
}

void JsonObjectWriter::add(QLatin1StringView name, const QString &value)
{
    if (!m_first)
        m_out.append(',');
    m_first = false;
    appendJsonString(m_out, QString(name));
    m_out.append(':');
    appendJsonString(m_out, value);
}

QByteArray JsonObjectWriter::finish()
{
    m_out.append('}');
    return m_out;
}

} // namespace kv

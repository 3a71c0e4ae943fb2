#include "foundation/pagerows.h"

#include "foundation/strutil.h"

#include <QHash>
#include <QVarLengthArray>

#include <cstring>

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

constexpr int kMaxDepth = 256;
constexpr int kMaxColumn = 1000;

class Reader
{
public:
    Reader(QByteArrayView in, QChar separator, bool unescape)
        : m_p(in.data()), m_end(in.data() + in.size()), m_unescape(unescape)
    {
        const QByteArray sep = QString(separator).toUtf8();
        m_sepLen = int(sep.size());
        std::memcpy(m_sep, sep.constData(), size_t(m_sepLen));
    }

    bool page(PageRows &out)
    {
        ws();
        if (!take('{'))
            return false;
        bool seen[6] = {};
        ws();
        if (!take('}')) {
            for (;;) {
                ws();
                const char *k = nullptr;
                qsizetype kn = 0;
                if (!string(k, kn))
                    return false;
                const QByteArrayView key(k, kn);
                ws();
                if (!take(':'))
                    return false;
                ws();
                static const char *const names[6] = {"OUT_CODE", "OUT_MSG",  "OUT_VAL",
                                                     "OUT_ROW1", "OUT_ROW2", "OUT_ROW3"};
                int which = -1;
                for (int i = 0; i < 6 && which < 0; ++i)
                    if (key == QByteArrayView(names[i]))
                        which = i;
                if (which >= 0) {
                    if (seen[which]) // a repeated key: left to the general reader
                        return false;
                    seen[which] = true;
                }
                bool ok = false;
                if (which >= 0 && which < 3) {
                    QString *target[3] = {&out.code, &out.msg, &out.val};
                    ok = scalar(*target[which]);
                } else if (which >= 3 && peek('[')) {
                    ok = rowSet(out.sets[which - 3]);
                } else {
                    ok = skipValue(0);
                }
                if (!ok)
                    return false;
                ws();
                if (take(','))
                    continue;
                if (take('}'))
                    break;
                return false;
            }
        }
        ws();
        return m_p == m_end;
    }

private:
    void ws()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }
    bool peek(char c) const { return m_p < m_end && *m_p == c; }
    bool take(char c)
    {
        if (!peek(c))
            return false;
        ++m_p;
        return true;
    }
    bool literal(const char *word)
    {
        const size_t n = std::strlen(word);
        if (size_t(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    // A JSON string at the read position: [s, s + n) is its content, decoded when it holds escapes (then
    // it lives in a scratch buffer until the next decoded string).
    bool string(const char *&s, qsizetype &n)
    {
        if (!take('"'))
            return false;
        const char *const start = m_p;
        bool escaped = false;
        unsigned char high = 0;
        for (;;) {
            if (m_p >= m_end)
                return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"')
                break;
            if (c == '\\') {
                if (m_end - m_p < 2)
                    return false;
                escaped = true;
                m_p += 2;
                continue;
            }
            if (c < 0x20)
                return false;
            high |= c;
            ++m_p;
        }
        const char *const stop = m_p++;
        if ((high & 0x80) && !QByteArrayView(start, stop - start).isValidUtf8())
            return false;
        if (!escaped) {
            s = start;
            n = stop - start;
            return true;
        }
        if (!decode(start, stop))
            return false;
        s = m_scratch.constData();
        n = m_scratch.size();
        return true;
    }

    static int hex4(const char *p)
    {
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = p[i];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    void appendUtf8(char32_t u)
    {
        if (u < 0x80) {
            m_scratch.append(char(u));
        } else if (u < 0x800) {
            m_scratch.append(char(0xC0 | (u >> 6)));
            m_scratch.append(char(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            m_scratch.append(char(0xE0 | (u >> 12)));
            m_scratch.append(char(0x80 | ((u >> 6) & 0x3F)));
            m_scratch.append(char(0x80 | (u & 0x3F)));
        } else {
            m_scratch.append(char(0xF0 | (u >> 18)));
            m_scratch.append(char(0x80 | ((u >> 12) & 0x3F)));
            m_scratch.append(char(0x80 | ((u >> 6) & 0x3F)));
            m_scratch.append(char(0x80 | (u & 0x3F)));
        }
    }

    bool decode(const char *p, const char *stop)
    {
        m_scratch.clear();
        while (p < stop) {
            if (*p != '\\') {
                m_scratch.append(*p++);
                continue;
            }
            const char e = p[1];
            p += 2;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                m_scratch.append(e);
                break;
            case 'b':
                m_scratch.append('\b');
                break;
            case 'f':
                m_scratch.append('\f');
                break;
            case 'n':
                m_scratch.append('\n');
                break;
            case 'r':
                m_scratch.append('\r');
                break;
            case 't':
                m_scratch.append('\t');
                break;
            case 'u': {
                if (stop - p < 4)
                    return false;
                const int u = hex4(p);
                p += 4;
                if (u < 0 || (u >= 0xDC00 && u <= 0xDFFF))
                    return false; // a lone low surrogate
                if (u >= 0xD800 && u <= 0xDBFF) {
                    if (stop - p < 6 || p[0] != '\\' || p[1] != 'u')
                        return false;
                    const int low = hex4(p + 2);
                    if (low < 0xDC00 || low > 0xDFFF)
                        return false;
                    p += 6;
                    appendUtf8(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                } else {
                    appendUtf8(char32_t(u));
                }
                break;
            }
            default:
                return false;
            }
        }
        return true;
    }

    // Short plain values (codes, flags, statuses, small numbers) repeat across rows and pages: one shared
    // text for each from a bounded pool, which spares an allocation per value and the room it takes. Such
    // a value is too short to hold "&quot;" or "&#92;".
    static bool poolable(const char *s, qsizetype n)
    {
        if (n > 4)
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(s[i]) & 0x80)
                return false;
        return true;
    }
    static QString pooled(const char *s, qsizetype n)
    {
        constexpr qsizetype kPoolLimit = 16384;
        thread_local QHash<quint64, QString> pool;
        quint64 key = quint64(n);
        for (qsizetype i = 0; i < n; ++i)
            key |= quint64(static_cast<unsigned char>(s[i])) << (8 * (i + 1));
        const auto it = pool.constFind(key);
        if (it != pool.constEnd())
            return *it;
        const QString t = QString::fromLatin1(s, n);
        if (pool.size() < kPoolLimit)
            pool.insert(key, t);
        return t;
    }

    // A value's text: made once from its bytes, without spare room, un-escaped when asked.
    QString text(const char *s, qsizetype n) const
    {
        if (n == 0)
            return QString();
        if (poolable(s, n))
            return pooled(s, n);
        QString t = QString::fromUtf8(s, n);
        if (t.size() != n)
            t.squeeze(); // multi-byte characters: the text took fewer units than bytes
        if (m_unescape && std::memchr(s, '&', size_t(n)))
            t = func_UnescapeJsonValue(t);
        return t;
    }

    const char *findSeparator(const char *s, const char *e) const
    {
        while (s < e) {
            const auto *hit = static_cast<const char *>(std::memchr(s, m_sep[0], size_t(e - s)));
            if (!hit || e - hit < m_sepLen)
                return nullptr;
            if (std::memcmp(hit, m_sep, size_t(m_sepLen)) == 0)
                return hit;
            s = hit + 1;
        }
        return nullptr;
    }

    bool scalar(QString &target)
    {
        if (literal("null")) {
            target.clear();
            return true;
        }
        const char *s = nullptr;
        qsizetype n = 0;
        if (!string(s, n))
            return false;
        target = text(s, n);
        return true;
    }

    bool textRow(PageRows::Set &set, qsizetype &sizeHint)
    {
        const char *s = nullptr;
        qsizetype n = 0;
        if (!string(s, n))
            return false;
        QStringList values;
        values.reserve(sizeHint);
        const char *const e = s + n;
        for (;;) {
            const char *hit = findSeparator(s, e);
            if (!hit) {
                values.append(text(s, e - s));
                break;
            }
            values.append(text(s, hit - s));
            s = hit + m_sepLen;
        }
        sizeHint = values.size();
        set.rows.append(std::move(values));
        set.isObject.push_back(false);
        return true;
    }

    // "C_n" written plainly (no sign, no leading zero), n below kMaxColumn; -1 otherwise.
    static int columnOf(QByteArrayView key)
    {
        if (key.size() < 3 || key.size() > 5 || key[0] != 'C' || key[1] != '_')
            return -1;
        if (key[2] == '0' && key.size() > 3)
            return -1;
        int n = 0;
        for (qsizetype i = 2; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9')
                return -1;
            n = n * 10 + (key[i] - '0');
        }
        return n < kMaxColumn ? n : -1;
    }

    bool objectRow(PageRows::Set &set, qsizetype &sizeHint)
    {
        ++m_p; // '{'
        QStringList values;
        values.reserve(sizeHint);
        QVarLengthArray<bool, 128> seen;
        ws();
        if (!take('}')) {
            for (;;) {
                ws();
                const char *k = nullptr;
                qsizetype kn = 0;
                if (!string(k, kn))
                    return false;
                const int column = columnOf(QByteArrayView(k, kn));
                if (column < 0)
                    return false;
                ws();
                if (!take(':'))
                    return false;
                ws();
                if (column >= seen.size())
                    seen.resize(column + 1, false);
                if (seen[column])
                    return false;
                seen[column] = true;
                if (column >= values.size())
                    values.resize(column + 1);
                if (!scalar(values[column]))
                    return false;
                ws();
                if (take(','))
                    continue;
                if (take('}'))
                    break;
                return false;
            }
        }
        sizeHint = values.size();
        set.rows.append(std::move(values));
        set.isObject.push_back(true);
        return true;
    }

    bool rowSet(PageRows::Set &set)
    {
        ++m_p; // '['
        qsizetype sizeHint = 0;
        ws();
        if (take(']'))
            return true;
        for (;;) {
            ws();
            bool ok = false;
            if (peek('"'))
                ok = textRow(set, sizeHint);
            else if (peek('{'))
                ok = objectRow(set, sizeHint);
            if (!ok)
                return false;
            ws();
            if (take(','))
                continue;
            return take(']');
        }
    }

    bool number()
    {
        take('-');
        if (take('0')) {
        } else if (peek('1') || peek('2') || peek('3') || peek('4') || peek('5') || peek('6') || peek('7') ||
                   peek('8') || peek('9')) {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        } else {
            return false;
        }
        auto digits = [this] {
            const char *from = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            return m_p > from;
        };
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    bool skipValue(int depth)
    {
        if (depth > kMaxDepth || m_p >= m_end)
            return false;
        const char c = *m_p;
        if (c == '"') {
            const char *s = nullptr;
            qsizetype n = 0;
            return string(s, n);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_p;
            ws();
            if (take(close))
                return true;
            for (;;) {
                ws();
                if (c == '{') {
                    const char *s = nullptr;
                    qsizetype n = 0;
                    if (!string(s, n))
                        return false;
                    ws();
                    if (!take(':'))
                        return false;
                    ws();
                }
                if (!skipValue(depth + 1))
                    return false;
                ws();
                if (take(','))
                    continue;
                return take(close);
            }
        }
        if (c == 't')
            return literal("true");
        if (c == 'f')
            return literal("false");
        if (c == 'n')
            return literal("null");
        return number();
    }

    const char *m_p;
    const char *const m_end;
    const bool m_unescape;
    char m_sep[4] = {};
    int m_sepLen = 0;
    QByteArray m_scratch;
};

} // namespace

bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    Reader reader(utf8, separator, unescape);
    return reader.page(out);
}

} // namespace kv

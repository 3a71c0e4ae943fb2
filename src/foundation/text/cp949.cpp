#include "cp949.h"

#include <QMutex>

#include <cerrno>
#include <iconv.h>

namespace kv::cp949 {

namespace {

// iconv descriptors are not thread-safe; one per direction behind a mutex keeps this cheap and safe.
struct Converter
{
    explicit Converter(const char *to, const char *from) : cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    iconv_t cd;
    QMutex mutex;
};

Converter &encoder()
{
    static Converter c("CP949", "UTF-8");
    return c;
}

Converter &decoder()
{
    static Converter c("UTF-8", "CP949");
    return c;
}

// Converts one UTF-8 encoded character (or a run of them) and reports whether it worked.
bool convert(Converter &c, const QByteArray &in, QByteArray &out)
{
    if (c.cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 4 + 8);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(c.cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - static_cast<int>(outLeft));
    return rc != static_cast<size_t>(-1) && inLeft == 0;
}

} // namespace

QByteArray encode(const QString &text)
{
    Converter &c = encoder();
    QMutexLocker lock(&c.mutex);
    QByteArray out;
    const QByteArray whole = text.toUtf8();
    if (convert(c, whole, out))
        return out;
    // Some character is not in the code page: go character by character and substitute '?'.
    QByteArray result;
    result.reserve(whole.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray piece;
        if (convert(c, text.mid(i, len).toUtf8(), piece))
            result += piece;
        else
            result += '?';
        i += len;
    }
    return result;
}

QString decode(const QByteArray &bytes)
{
    Converter &c = decoder();
    QMutexLocker lock(&c.mutex);
    QByteArray out;
    if (convert(c, bytes, out))
        return QString::fromUtf8(out);
    // Invalid bytes somewhere: decode what is valid and mark each bad byte.
    QString result;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x80) {
            result += QLatin1Char(static_cast<char>(b));
            ++i;
            continue;
        }
        QByteArray piece;
        if (i + 1 < bytes.size() && convert(c, bytes.mid(i, 2), piece)) {
            result += QString::fromUtf8(piece);
            i += 2;
        } else {
            result += QChar(0xFFFD);
            ++i;
        }
    }
    return result;
}

int byteLength(const QString &text)
{
    return static_cast<int>(encode(text).size());
}

bool fitsBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return text.isEmpty();
    // Fast paths: text that fits even at two bytes a character, and text whose bound fits: ASCII takes one
    // byte, any other character at most two (one lacking in the code page, a surrogate pair among them,
    // becomes a one-byte '?').
    if (text.size() * 2 <= maxBytes)
        return true;
    qsizetype bound = 0;
    for (const QChar c : text)
        bound += c.unicode() < 0x80 ? 1 : 2;
    if (bound <= maxBytes)
        return true;
    if (bound == text.size())
        return false; // ASCII: a byte a character
    return encode(text).size() <= maxBytes;
}

QString cutToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    if (fitsBytes(text, maxBytes))
        return text;
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.left(maxBytes);
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const int w = static_cast<int>(encode(text.mid(i, len)).size());
        if (used + w > maxBytes)
            break;
        used += w;
        i += len;
    }
    return text.left(i);
}

} // namespace kv::cp949

#pragma once
// Texts kept back to back as UTF-8 in one buffer, with the offset where each ends. A record of a hundred
// short texts then costs one allocation instead of a hundred (each with its own header and rounding),
// and a row read from a reply can be taken over whole, without copying.

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kv {

// Bytes the text takes as UTF-8; exact for well-formed text (a surrogate pair takes four).
inline qsizetype utf8Size(QStringView text)
{
    qsizetype n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : (u >= 0xD800 && u < 0xDC00) ? 1 : 3;
    }
    return n;
}

// Appends the text to out as UTF-8.
inline void appendUtf8(QByteArray &out, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *s = text.utf16();
    qsizetype k = 0;
    while (k < n && s[k] < 0x80)
        ++k;
    if (k == n) { // plain ASCII, by far the most common: no conversion
        const qsizetype at = out.size();
        out.resize(at + n);
        char *d = out.data() + at;
        for (qsizetype j = 0; j < n; ++j)
            d[j] = char(s[j]);
        return;
    }
    out.append(text.toUtf8());
}

// Whether the text is the one the UTF-8 bytes hold: compared unit by unit while the bytes are ASCII (codes
// and order numbers always are), decoded otherwise.
inline bool sameText(const QString &text, QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    const char16_t *const t = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype m = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0x80)
            return QAnyStringView::equal(text, QUtf8StringView(utf8.data(), utf8.size()));
        if (i >= m || t[i] != b)
            return false;
    }
    return m == n;
}

// A short ASCII text's bytes and length packed into one word, a key that tells such texts apart without
// hashing them; 0 for an empty text, one longer than maxBytes (at most 7) or one that is not ASCII.
inline quint64 shortAsciiKey(QByteArrayView utf8, qsizetype maxBytes)
{
    const qsizetype n = utf8.size();
    if (n == 0 || n > maxBytes || n > 7)
        return 0;
    quint64 key = quint64(n);
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c & 0x80)
            return 0;
        key |= quint64(c) << (8 * (i + 1));
    }
    return key;
}

// Short ASCII values (codes, flags, statuses, small numbers) repeat across rows and pages: one shared text
// for each of up to four characters from a bounded pool, which spares an allocation per value and the
// room it takes. Anything longer or not ASCII is decoded as usual.
QString sharedShortText(QByteArrayView utf8);

// One buffer holds a whole row (or set) of values: a 32-bit count of values, the gap between values, the
// values' ends (each the offset just past its value among the bytes that follow), then the bytes. Value i
// begins the gap's size after value i - 1 ends (value 0 at 0): a row split at a separator keeps its text
// as it came, separators in the gaps, and one made from values has them back to back (gap 0). The ends
// never run backwards, each lies at least the gap past the one before, and the last is the bytes' size,
// so no value can leave the buffer: every way of making one keeps that.
namespace packed {

inline qsizetype headerSize(qsizetype count)
{
    return qsizetype(sizeof(quint32)) * (count + 2);
}
inline const quint32 *header(const QByteArray &buffer)
{
    return reinterpret_cast<const quint32 *>(buffer.constData());
}
inline quint32 countOf(const QByteArray &buffer)
{
    return buffer.isEmpty() ? 0 : header(buffer)[0];
}
// Value i's bytes (i below the count); empty for an empty buffer.
Q_ALWAYS_INLINE QByteArrayView valueOf(const QByteArray &buffer, qsizetype i)
{
    if (buffer.isEmpty())
        return {};
    const quint32 *const h = header(buffer);
    const quint32 b = i ? h[i + 1] + h[1] : 0;
    return {buffer.constData() + headerSize(h[0]) + b, qsizetype(h[i + 2] - b)};
}
// A buffer of count values with ends all 0 (count > 0).
QByteArray emptyValues(qsizetype count);
// A buffer of count values whose value k is the bytes of texts[k] (which may lie in any buffer).
QByteArray fromViews(const QByteArrayView *texts, qsizetype count);
// A buffer of count values whose value k is texts[k] as UTF-8.
QByteArray fromTexts(const QString *texts, qsizetype count);
// The same buffer with value i replaced by text (which may lie in the buffer itself).
void replaceValue(QByteArray &buffer, qsizetype i, QByteArrayView text);

} // namespace packed

// One row of values as UTF-8 in one buffer (see above): a row read from a reply is taken over by a record
// whole, without copying its values or their ends.
class PackedRow
{
public:
    PackedRow() = default;
    // The values of bytes that end at ends[0 .. count): ends that run backwards or past the bytes are
    // clamped and bytes past the last end dropped, so that a bad row can never make a read leave it.
    PackedRow(QByteArrayView bytes, const quint32 *ends, qsizetype count);

    // A row of count values in size bytes, gap bytes between two values, for a writer that knows them
    // all: it must write every end through ends() (each at least the gap past the one before, the last
    // exactly the bytes it wrote) and the bytes through bytes().
    static PackedRow sized(qsizetype count, qsizetype size, quint32 gap = 0);
    quint32 *ends() { return reinterpret_cast<quint32 *>(m_buffer.data()) + 2; }
    const quint32 *ends() const { return packed::header(m_buffer) + 2; } // count() of them
    char *bytes() { return m_buffer.data() + packed::headerSize(count()); }
    // Keeps the first size bytes (at least the last end): a writer that wrote fewer than it had room for.
    void fitBytes(qsizetype size);

    int count() const { return int(packed::countOf(m_buffer)); }
    // Value i's bytes; empty when i is out of range.
    QByteArrayView value(int i) const
    {
        return i < 0 || i >= count() ? QByteArrayView() : packed::valueOf(m_buffer, i);
    }
    QString text(int i) const
    {
        const QByteArrayView v = value(i);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    QStringList texts() const;
    // The bytes the values lie in, gaps included (without gaps, the values back to back).
    QByteArrayView utf8() const
    {
        const int n = count();
        return n ? QByteArrayView(m_buffer.constData() + packed::headerSize(n), packed::header(m_buffer)[n + 1])
                 : QByteArrayView();
    }
    const QByteArray &buffer() const { return m_buffer; }
    static PackedRow fromTexts(const QStringList &values);
    bool operator==(const PackedRow &other) const { return m_buffer == other.m_buffer; }

private:
    QByteArray m_buffer;
};

// A fixed number of texts in one buffer laid out as a row's. Reading a text decodes it; writing one
// splices the buffer, so fill a whole set at once where that is the usual case (take, assign).
template <int N> class PackedTexts
{
public:
    static constexpr int size() { return N; }

    Q_ALWAYS_INLINE QByteArrayView utf8(int i) const { return packed::valueOf(m_buffer, i); }
    QString at(int i) const
    {
        const QByteArrayView v = utf8(i);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    bool isEmpty(int i) const { return utf8(i).isEmpty(); }
    // Whether text i is the given ASCII text, without decoding it.
    bool is(int i, QLatin1StringView ascii) const { return utf8(i) == QByteArrayView(ascii.data(), ascii.size()); }

    void set(int i, QStringView text) { setUtf8(i, text.toUtf8()); }
    void setUtf8(int i, QByteArrayView text)
    {
        if (m_buffer.isEmpty()) {
            if (text.isEmpty())
                return;
            m_buffer = packed::emptyValues(N);
        }
        packed::replaceValue(m_buffer, i, text);
    }

    // Empties several texts in one pass over the buffer (one copy instead of one per text); indexes out of
    // range are ignored.
    void clear(std::initializer_list<int> texts) { clear(texts.begin(), qsizetype(texts.size())); }
    void clear(const int *texts, qsizetype count)
    {
        bool drop[N] = {};
        bool any = false;
        for (qsizetype t = 0; t < count; ++t) {
            const int i = texts[t];
            if (i >= 0 && i < N && !utf8(i).isEmpty())
                any = drop[i] = true;
        }
        if (!any)
            return;
        QByteArrayView kept[N];
        for (int k = 0; k < N; ++k)
            kept[k] = drop[k] ? QByteArrayView() : utf8(k);
        m_buffer = packed::fromViews(kept, N);
    }

    // Takes over the row's buffer: values past N are not read, missing ones are empty. A row of at least
    // N values is shared, not copied.
    void take(PackedRow &&row) { take(row); }
    void take(const PackedRow &row)
    {
        if (row.count() >= N) {
            m_buffer = row.buffer();
            return;
        }
        QByteArrayView texts[N];
        for (int k = 0; k < row.count(); ++k)
            texts[k] = row.value(k);
        m_buffer = packed::fromViews(texts, N);
    }
    // The same, but the row's bytes are copied over the buffer held when this set alone holds it and the
    // row fits it without much to spare (a changed row of the same record keeps about the same size):
    // the buffer is not given back and another taken. Otherwise as take().
    void takeOver(const PackedRow &row, qsizetype spare)
    {
        const QByteArray &from = row.buffer();
        const qsizetype n = from.size(), cap = m_buffer.capacity();
        if (row.count() < N || !m_buffer.isDetached() || cap < n || cap > n + spare) {
            take(row);
            return;
        }
        m_buffer.resize(n);
        std::memcpy(m_buffer.data(), from.constData(), size_t(n));
    }
    // Sets all N texts at once.
    void assign(const QString *texts) { m_buffer = packed::fromTexts(texts, N); }
    // Sets all N texts at once from UTF-8.
    void assignUtf8(const QByteArrayView *texts) { m_buffer = packed::fromViews(texts, N); }
    // Copies text `from` of another set into text i.
    template <int M> void copy(int i, const PackedTexts<M> &other, int from) { setUtf8(i, other.utf8(from)); }

    // The bytes the texts lie in (those of values past N, in a row taken over, and the gaps included).
    QByteArrayView bytes() const
    {
        if (m_buffer.isEmpty())
            return {};
        const qsizetype h = packed::headerSize(packed::countOf(m_buffer));
        return {m_buffer.constData() + h, m_buffer.size() - h};
    }
    const QByteArray &buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
};

} // namespace kv

Q_DECLARE_TYPEINFO(kv::PackedRow, Q_RELOCATABLE_TYPE);

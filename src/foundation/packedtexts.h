#pragma once
// Texts kept back to back as UTF-8 in one buffer, with the offset where each ends. A record of a hundred
// short texts then costs one allocation instead of a hundred (each with its own header and rounding),
// and a row read from a reply can be taken over whole, without copying.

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

// Short ASCII values (codes, flags, statuses, small numbers) repeat across rows and pages: one shared text
// for each of up to four characters from a bounded pool, which spares an allocation per value and the
// room it takes. Anything longer or not ASCII is decoded as usual.
QString sharedShortText(QByteArrayView utf8);

// One row of values as UTF-8: the values back to back without separators; value i ends at ends[i].
struct PackedRow
{
    QByteArray utf8;
    std::vector<quint32> ends;

    int count() const { return int(ends.size()); }
    // Value i's bytes; empty when i is out of range.
    QByteArrayView value(int i) const
    {
        if (i < 0 || i >= count())
            return {};
        const quint32 b = i ? ends[size_t(i - 1)] : 0;
        return {utf8.constData() + b, qsizetype(ends[size_t(i)] - b)};
    }
    QString text(int i) const
    {
        const QByteArrayView v = value(i);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    QStringList texts() const;
    static PackedRow fromTexts(const QStringList &values);
    bool operator==(const PackedRow &other) const = default;
};

// A fixed number of texts in one UTF-8 buffer. Reading a text decodes it; writing one splices the buffer,
// so fill a whole set at once where that is the usual case (take, assign).
template <int N> class PackedTexts
{
public:
    static constexpr int size() { return N; }

    QByteArrayView utf8(int i) const { return {m_bytes.constData() + begin(i), qsizetype(m_end[i] - begin(i))}; }
    QString at(int i) const
    {
        const QByteArrayView v = utf8(i);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    bool isEmpty(int i) const { return begin(i) == m_end[i]; }
    // Whether text i is the given ASCII text, without decoding it.
    bool is(int i, QLatin1StringView ascii) const { return utf8(i) == QByteArrayView(ascii.data(), ascii.size()); }

    void set(int i, QStringView text) { setUtf8(i, text.toUtf8()); }
    void setUtf8(int i, QByteArrayView text)
    {
        const quint32 b = begin(i), old = m_end[i] - b;
        m_bytes.replace(qsizetype(b), qsizetype(old), text);
        const qint64 delta = qint64(text.size()) - qint64(old);
        for (int k = i; k < N; ++k)
            m_end[k] = quint32(qint64(m_end[k]) + delta);
    }

    // Empties several texts in one pass over the buffer (one copy instead of one per text); indexes out of
    // range are ignored.
    void clear(std::initializer_list<int> texts) { clear(texts.begin(), qsizetype(texts.size())); }
    void clear(const int *texts, qsizetype count)
    {
        bool drop[N] = {};
        qsizetype removed = 0;
        for (qsizetype t = 0; t < count; ++t) {
            const int i = texts[t];
            if (i >= 0 && i < N && !drop[i]) {
                drop[i] = true;
                removed += qsizetype(m_end[i] - begin(i));
            }
        }
        if (removed == 0)
            return;
        QByteArray bytes(m_bytes.size() - removed, Qt::Uninitialized);
        char *const d = bytes.data();
        quint32 from = 0, at = 0;
        for (int k = 0; k < N; ++k) {
            const quint32 end = m_end[k];
            if (!drop[k] && end > from) {
                std::memcpy(d + at, m_bytes.constData() + from, end - from);
                at += end - from;
            }
            from = end;
            m_end[k] = at;
        }
        m_bytes = std::move(bytes);
    }

    // Takes over the row's buffer: values past N are dropped, missing ones are empty. Offsets that run
    // backwards or past the buffer are clamped, so a bad row can never make a read leave the buffer.
    void take(PackedRow &&row) { take(row); }
    // The same sharing the row's buffer (no copy while the buffer has no spare room).
    void take(const PackedRow &row)
    {
        m_bytes = row.utf8;
        const quint32 size = quint32(m_bytes.size());
        const int n = std::min(N, row.count());
        const quint32 *const ends = row.ends.data();
        // A well-formed row (by far the usual) is checked in one pass without a chain from value to value,
        // and its ends are copied whole; only a bad one is clamped end by end.
        bool wellFormed = n == 0 || ends[n - 1] <= size;
        for (int k = 1; k < n; ++k)
            wellFormed &= ends[k] >= ends[k - 1];
        quint32 at = 0;
        if (wellFormed) {
            if (n > 0) {
                std::memcpy(m_end, ends, size_t(n) * sizeof(quint32));
                at = ends[n - 1];
            }
        } else {
            for (int k = 0; k < n; ++k) {
                at = std::clamp(ends[k], at, size);
                m_end[k] = at;
            }
        }
        for (int k = n; k < N; ++k)
            m_end[k] = at;
        if (at < size)
            m_bytes.truncate(qsizetype(at));
        if (m_bytes.capacity() - m_bytes.size() > 16 + m_bytes.size() / 8)
            m_bytes.squeeze(); // records live long: no room to spare in each
    }
    // Sets all N texts at once.
    void assign(const QString *texts)
    {
        QByteArray bytes;
        qsizetype room = 0;
        for (int k = 0; k < N; ++k)
            room += utf8Size(texts[k]);
        bytes.reserve(room);
        for (int k = 0; k < N; ++k) {
            appendUtf8(bytes, texts[k]);
            m_end[k] = quint32(bytes.size());
        }
        if (bytes.capacity() > bytes.size())
            bytes.squeeze();
        m_bytes = std::move(bytes);
    }
    // Sets all N texts at once from UTF-8.
    void assignUtf8(const QByteArrayView *texts)
    {
        QByteArray bytes;
        qsizetype room = 0;
        for (int k = 0; k < N; ++k)
            room += texts[k].size();
        bytes.reserve(room);
        for (int k = 0; k < N; ++k) {
            bytes.append(texts[k]);
            m_end[k] = quint32(bytes.size());
        }
        m_bytes = std::move(bytes);
    }
    // Copies text `from` of another set into text i.
    template <int M> void copy(int i, const PackedTexts<M> &other, int from) { setUtf8(i, other.utf8(from)); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    quint32 begin(int i) const { return i ? m_end[i - 1] : 0; }

    QByteArray m_bytes;
    quint32 m_end[N] = {};
};

} // namespace kv

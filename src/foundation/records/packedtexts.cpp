/*
 * Builds and edits the buffers that PackedRow and PackedTexts read, and keeps a pool of short
 * texts for values that repeat. The builders add up the bytes first so that the buffer is
 * allocated once, then write the header words and the bytes. Readers do not check the ends again,
 * so every function here must leave them rising and within the bytes. Changing a value in place
 * means moving the ends of all values after it.
 */
#include "foundation/records/packedtexts.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kv {

QString sharedShortText(QByteArrayView utf8)
{
    const quint64 key = shortAsciiKey(utf8, 4);
    if (!key)
        return utf8.isEmpty() ? QString() : QString::fromUtf8(utf8);
    // A table of slots by the key's hash: a slot holds the text last made for a key that falls there, so
    // the pool stays bounded and a lookup is one comparison.
    struct Slot
    {
        quint64 key = 0; // 0 is no key: every key holds its length, and the empty text is never pooled
        QString text;
    };
    constexpr int kSlots = 4096;
    thread_local std::unique_ptr<Slot[]> pool(new Slot[kSlots]);
    // The shift leaves the top 12 bits, 0 to 4095, which matches kSlots; the two must be changed
    // together. The pool belongs to one thread, so no lock is needed.
    Slot &slot = pool[(key * 0x9E3779B97F4A7C15ULL) >> 52];
    if (slot.key == key)
        return slot.text;
    // A key other than 0 proves the bytes are ASCII, so Latin-1 decoding is exact. A colliding key
    // simply replaces the slot; texts handed out earlier keep their own share of the data.
    QString t = QString::fromLatin1(utf8.data(), utf8.size());
    slot.key = key;
    slot.text = t;
    return t;
}

namespace packed {

namespace {

quint32 *writableHeader(QByteArray &buffer)
{
    // data() detaches a shared buffer, and any growth may move it, so fetch this pointer anew
    // after each change of size.
    return reinterpret_cast<quint32 *>(buffer.data());
}

} // namespace

QByteArray emptyValues(qsizetype count)
{
    QByteArray b(headerSize(count), '\0');
    writableHeader(b)[0] = quint32(count);
    return b;
}

QByteArray fromViews(const QByteArrayView *texts, qsizetype count)
{
    if (count <= 0)
        return {};
    qsizetype room = 0;
    for (qsizetype k = 0; k < count; ++k)
        room += texts[k].size();
    const qsizetype h = headerSize(count);
    // The memory is uninitialized, so every header word has to be written. "ab", "" and "c" give a
    // 20-byte header with the ends 2, 2 and 3, then 3 bytes.
    QByteArray b(h + room, Qt::Uninitialized);
    quint32 *const e = writableHeader(b);
    e[0] = quint32(count);
    e[1] = 0;
    char *const d = b.data() + h;
    quint32 at = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype n = texts[k].size();
        if (n)
            std::memcpy(d + at, texts[k].data(), size_t(n));
        at += quint32(n);
        e[k + 2] = at;
    }
    return b;
}

QByteArray fromTexts(const QString *texts, qsizetype count)
{
    if (count <= 0)
        return {};
    qsizetype room = 0;
    for (qsizetype k = 0; k < count; ++k)
        room += utf8Size(texts[k]);
    const qsizetype h = headerSize(count);
    QByteArray b;
    b.reserve(h + room); // exact for well-formed texts: no growing, and no spare room
    b.resize(h);
    for (qsizetype k = 0; k < count; ++k) {
        appendUtf8(b, texts[k]);
        // The end is taken from the real size after appending, so it stays right even if the
        // estimate was off for ill-formed text.
        writableHeader(b)[k + 2] = quint32(b.size() - h);
    }
    writableHeader(b)[0] = quint32(count);
    writableHeader(b)[1] = 0;
    if (b.capacity() > b.size())
        b.squeeze();
    return b;
}

void replaceValue(QByteArray &buffer, qsizetype i, QByteArrayView text)
{
    const quint32 count = countOf(buffer);
    const qsizetype h = headerSize(count);
    const quint32 *const e = header(buffer);
    // The buffer must not be empty and i must be below the count. With gap 1 and ends 2 and 4,
    // value 1 starts at 3 and is 1 byte long; replacing it with 3 bytes moves its end to 6. Both
    // offsets are read before the replace, which may move the buffer.
    const quint32 b = i ? e[i + 1] + e[1] : 0, old = e[i + 2] - b;
    buffer.replace(h + qsizetype(b), qsizetype(old), text); // a shared buffer is copied first
    const qint64 delta = qint64(text.size()) - qint64(old);
    if (delta) {
        quint32 *const w = writableHeader(buffer);
        for (qsizetype k = i; k < qsizetype(count); ++k)
            w[k + 2] = quint32(qint64(w[k + 2]) + delta);
    }
}

} // namespace packed

PackedRow::PackedRow(QByteArrayView bytes, const quint32 *ends, qsizetype count)
{
    if (count <= 0)
        return;
    const quint32 size = quint32(std::min<qsizetype>(bytes.size(), 0xFFFFFFFF));
    quint32 last = 0;
    // The first pass finds the final end to size the row, and the second stores the same clamped
    // ends: 3, 2, 9 over 5 bytes become 3, 3, 5.
    for (qsizetype k = 0; k < count; ++k)
        last = std::clamp(ends[k], last, size);
    *this = sized(count, last);
    quint32 *const e = this->ends();
    quint32 at = 0;
    for (qsizetype k = 0; k < count; ++k) {
        at = std::clamp(ends[k], at, size);
        e[k] = at;
    }
    if (last)
        std::memcpy(this->bytes(), bytes.data(), last);
}

PackedRow PackedRow::sized(qsizetype count, qsizetype size, quint32 gap)
{
    PackedRow row;
    if (count <= 0)
        return row;
    row.m_buffer = QByteArray(packed::headerSize(count) + size, Qt::Uninitialized);
    quint32 *const h = reinterpret_cast<quint32 *>(row.m_buffer.data());
    h[0] = quint32(count);
    h[1] = gap;
    return row;
}

void PackedRow::fitBytes(qsizetype size)
{
    const qsizetype h = packed::headerSize(count());
    const qsizetype room = m_buffer.size() - h;
    if (size >= room)
        return;
    // The cut is needed even when little is freed, because operator== compares whole buffers and
    // leftover bytes would count.
    m_buffer.truncate(h + size);
    if (room - size > (h + room) / 8)
        m_buffer.squeeze(); // gives the spare room back only when un-escaping left much
}

QStringList PackedRow::texts() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(text(i));
    return out;
}

PackedRow PackedRow::fromTexts(const QStringList &values)
{
    PackedRow row;
    // These rows have gap 0, so operator== finds one different from a row split at separators,
    // even with equal values.
    row.m_buffer = packed::fromTexts(values.constData(), values.size());
    return row;
}

} // namespace kv

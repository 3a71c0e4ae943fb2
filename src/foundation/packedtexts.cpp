#include "foundation/packedtexts.h"

#include <memory>

namespace kv {

QString sharedShortText(QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    if (n > 4)
        return QString::fromUtf8(utf8);
    quint64 key = quint64(n);
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        ascii = ascii && !(c & 0x80);
        key |= quint64(c) << (8 * (i + 1));
    }
    if (!ascii)
        return QString::fromUtf8(utf8);
    // A table of slots by the key's hash: a slot holds the text last made for a key that falls there, so
    // the pool stays bounded and a lookup is one comparison.
    struct Slot
    {
        quint64 key = 0; // 0 is no key: every key holds its length, and the empty text is never pooled
        QString text;
    };
    constexpr int kSlots = 4096;
    thread_local std::unique_ptr<Slot[]> pool(new Slot[kSlots]);
    Slot &slot = pool[(key * 0x9E3779B97F4A7C15ULL) >> 52];
    if (slot.key == key)
        return slot.text;
    QString t = QString::fromLatin1(utf8.data(), n);
    if (n > 0) {
        slot.key = key;
        slot.text = t;
    }
    return t;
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
    qsizetype room = 0;
    for (const QString &v : values)
        room += utf8Size(v);
    row.utf8.reserve(room);
    row.ends.reserve(size_t(values.size()));
    for (const QString &v : values) {
        appendUtf8(row.utf8, v);
        row.ends.push_back(quint32(row.utf8.size()));
    }
    return row;
}

} // namespace kv

#include "foundation/packedtexts.h"

#include <QHash>

namespace kv {

QString sharedShortText(QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    bool ascii = n <= 4;
    for (qsizetype i = 0; ascii && i < n; ++i)
        ascii = !(static_cast<unsigned char>(utf8[i]) & 0x80);
    if (!ascii)
        return QString::fromUtf8(utf8);
    constexpr qsizetype kPoolLimit = 16384;
    thread_local QHash<quint64, QString> pool;
    quint64 key = quint64(n);
    for (qsizetype i = 0; i < n; ++i)
        key |= quint64(static_cast<unsigned char>(utf8[i])) << (8 * (i + 1));
    const auto it = pool.constFind(key);
    if (it != pool.constEnd())
        return *it;
    const QString t = QString::fromLatin1(utf8.data(), n);
    if (pool.size() < kPoolLimit)
        pool.insert(key, t);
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

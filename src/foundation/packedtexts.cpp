#include "foundation/packedtexts.h"

namespace kv {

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
        room += PackedTexts<1>::utf8Size(v);
    row.utf8.reserve(room);
    row.ends.reserve(size_t(values.size()));
    for (const QString &v : values) {
        PackedTexts<1>::appendUtf8(row.utf8, v);
        row.ends.push_back(quint32(row.utf8.size()));
    }
    return row;
}

} // namespace kv

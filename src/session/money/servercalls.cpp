/*
 * Converts the text pages of a paged call to UTF-8 bytes in the same order, copying each into a
 * buffer reserved with kJsonReadRoom bytes beyond its size.
 */
#include "session/money/servercalls.h"

#include "foundation/replies/replydoc.h"

namespace kv::session {

QList<QByteArray> ServerCalls::callPageBytes(const QString &proc, const QString &callType, const QString &params,
                                             const QString &pageCount, int timeoutMs)
{
    QList<QByteArray> out;
    for (const QString &page : callPages(proc, callType, params, pageCount, timeoutMs)) {
        const QByteArray utf8 = page.toUtf8();
        QByteArray room;
        room.reserve(utf8.size() + kJsonReadRoom);
        room.append(utf8);
        out.append(std::move(room));
    }
    return out;
}

} // namespace kv::session

#pragma once
// Pages as the channel delivers them to a load: UTF-8 with the reader's room after each, made before any
// timing starts.

#include "foundation/replies/replydoc.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace bench {

inline QByteArray receivedPage(const QByteArray &utf8)
{
    QByteArray b;
    b.reserve(utf8.size() + kv::kJsonReadRoom);
    b.append(utf8);
    return b;
}

inline QList<QByteArray> receivedPages(const QStringList &pages)
{
    QList<QByteArray> out;
    out.reserve(pages.size());
    for (const QString &p : pages)
        out << receivedPage(p.toUtf8());
    return out;
}

} // namespace bench

#pragma once
// The boards' column lists: a column shown at design (with its caption, numbers formatted when asked) or
// kept hidden for the board's own use.

#include "foundation/records/rowmodel.h"

namespace kv::dispatch::columns {

inline kv::GridColumn shown(const QString &name, const QString &caption = {}, bool number = false)
{
    return kv::GridColumn{name, caption, true, false, number};
}

inline kv::GridColumn hidden(const QString &name, const QString &caption = {})
{
    return kv::GridColumn{name, caption, false, false, false};
}

inline kv::GridColumn shown(const char *name, const QString &caption = {}, bool number = false)
{
    return shown(QString::fromLatin1(name), caption, number);
}

inline kv::GridColumn hidden(const char *name, const QString &caption = {})
{
    return hidden(QString::fromLatin1(name), caption);
}

} // namespace kv::dispatch::columns

#pragma once
// Which code picker of the main window each code column of the order board shows its captions from (the
// pickers are the templates of the columns): the common codes (delivery types, order types, VAN kinds,
// order counts), the order paths and the POS types. The lookups read the session's pickers when a cell
// is painted, so a later load of the codes shows without another call.

#include "session/lists/codetables.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace kv {

enum class CodeColumnSet
{
    Common,    // after proc_syscode
    OrderPath, // after procO3List
    PosType,   // after procPTList
};

using CodeLookup = std::function<QString(const QString &)>;

// (column component name, picker) in the order the columns take their templates.
QList<QPair<QString, CodeItems CodePickers::*>> codeColumnTemplates(CodeColumnSet set);
// One lookup per column of the set: the description of the picker's item with the cell's code ("" when
// the picker has no such item, and the grid then shows the code).
QHash<QString, CodeLookup> codeColumnLookups(CodeColumnSet set);

} // namespace kv

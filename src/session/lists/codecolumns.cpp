/*
 * Ties the order board's code columns to the code pickers their captions come from.
 * codeColumnTemplates pairs column names with a pointer to a CodePickers member, and
 * codeColumnLookups turns those pairs into functions from a code to its description. No item is
 * read while the pairs or the functions are built.
 */
#include "session/lists/codecolumns.h"

namespace kv {

QList<QPair<QString, CodeItems CodePickers::*>> codeColumnTemplates(CodeColumnSet set)
{
    using P = CodeItems CodePickers::*;
    const auto cols = [](std::initializer_list<const char *> names, P picker) {
        QList<QPair<QString, P>> out;
        for (const char *n : names)
            out.append({QString::fromLatin1(n), picker});
        return out;
    };
    switch (set) {
    case CodeColumnSet::Common:
        return cols({"CTV_MAIN_DRVY_TYPE_CD", "CTV_MAIN_ST_DVRY_TYPE_CD", "CTV_MAIN_CTH_DVRY_TYPE_CD",
                     "grdA3Col_DVRY_TYPE_CD", "grdA3Col_CTH_DVRY_TYPE_CD", "grdA3Col_ST_DVRY_TYPE_CD",
                     "grdHUBCol_DVRY_TYPE_CD", "grdHUBCol_CTH_DVRY_TYPE_CD", "CTV_MAIN_COMP_DVRY_TYPE_CD",
                     "CTV_MAIN_COMP_ST_DVRY_TYPE_CD", "CTV_MAIN_COMP_CTH_DVRY_TYPE_CD"},
                    &CodePickers::CCB_O8) +
               cols({"CTV_MAIN_TYPE_CD", "CTV_MAIN_COMP_TYPE_CD", "CTV_TAKEOUT_ORD_TYPE"}, &CodePickers::CCB_O1) +
               cols({"CTV_MAIN_VAN_TYPE_CD", "CTV_MAIN_COMP_VAN_TYPE_CD"}, &CodePickers::CCB_VAN) +
               cols({"CTV_MAIN_DRVY_CNT", "CTV_MAIN_COMP_DVRY_CNT"}, &CodePickers::cicbDvryCnt);
    case CodeColumnSet::OrderPath:
        return cols(
            {"CTV_MAIN_COMP_ORD_PATH_CD", "CTV_TAKEOUT_ORD_PATH_CD", "CTV_MAIN_ORD_PATH_CD", "grdA3Col_ORD_PATH_CD"},
            &CodePickers::CCB_O3);
    case CodeColumnSet::PosType:
        return cols({"CTV_MAIN_POS_TYPE_CD", "CTV_MAIN_COMP_POS_TYPE_CD"}, &CodePickers::CCB_PT);
    }
    // Reached only for a value that is none of the enumerators; codeColumnLookups then returns an
    // empty hash.
    return {};
}

QHash<QString, CodeLookup> codeColumnLookups(CodeColumnSet set)
{
    QHash<QString, CodeLookup> out;
    // The function captures the member pointer, not the list, so codePickers() is called afresh on
    // each lookup and replaced items leave nothing dangling.
    for (const auto &[name, picker] : codeColumnTemplates(set))
        out.insert(name, [picker](const QString &code) { return codeItemText(codePickers().*picker, code); });
    return out;
}

} // namespace kv

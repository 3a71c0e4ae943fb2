#pragma once
// The item lists of the main window's hidden code pickers (value = code, description = name). They are
// templates: the order board's and the past-orders window's code columns and the cancel-reason menus are
// built from them. Kept as plain lists so the code loaders need no window.

#include <QString>
#include <QVector>

namespace kv {

struct CodeItem
{
    QString value;
    QString description;
    int image = -1; // image index in the status image list, -1 none
    int tag = 0;
};
using CodeItems = QVector<CodeItem>;

struct CodePickers
{
    CodeItems CCB_O8, CCB_O7, CCB_O1, CCB_O2, CCB_O4, CCB_O4_1, CCB_WA, CCB_UT, CCB_VAN, CCB_O3, CCB_PT, cicbDvryCnt;
};

// The session's pickers; resetCodePickers puts back their items as created.
CodePickers &codePickers();
void resetCodePickers();

// The built-in order-status items of CCB_O2 (37 items; 3005 stands twice).
CodeItems builtInOrderStatusItems();
// Index of the first item with that value, or -1.
int codeItemIndex(const CodeItems &items, const QString &value);
// Description of the first item with that value ("" when none): what a code column shows.
QString codeItemText(const CodeItems &items, const QString &value);
// What a list's code cell shows: the description, or the code itself when no item names it (empty stays
// empty).
QString codeItemCaption(const CodeItems &items, const QString &value);

// Loads one code group into COM_CODE_LIST unless a row of that group is already held.
void proc_LoadCodeGroup(const QString &group);

} // namespace kv

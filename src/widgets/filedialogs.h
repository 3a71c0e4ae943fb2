#pragma once
// The main window's file dialogs: SD_FILE (save) and OD_FILE (open). Filters are written the way the
// console's dialogs take them ("Text (*.x)|*.x|All files (*.*)|*.*"). A test answers them through
// kv::FileDialogSeam (foundation/system/filedialogs.h).

#include <QString>

class QWidget;

namespace kv {

// The chosen file, empty when the dialog was cancelled.
QString chooseOpenFile(QWidget *parent, const QString &filter);
QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter = {});
// A workbook to write: the save dialog for "xlsx (*.xlsx)", the name given ".xlsx" when it has none.
QString chooseWorkbookSaveFile(QWidget *parent, const QString &proposedName);

// "Name (*.a)|*.a|..." as a dialog's name filter list ("Name (*.a);;...").
QString dialogNameFilters(const QString &filter);

} // namespace kv

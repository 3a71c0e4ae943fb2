#pragma once
// The main window's file dialogs: SD_FILE (save) and OD_FILE (open). Filters are written the way the
// console's dialogs take them ("Text (*.x)|*.x|All files (*.*)|*.*"). A test answers them through
// kv::FileDialogSeam (foundation/system/filedialogseam.h).
// Every dialog is Qt's own one, so that it speaks the console's Korean (the desktop's dialog speaks the
// desktop's language), and opens in the folder of the last file chosen in this run, or in the user's
// documents folder before the first choice (never in the program's working folder).

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace kv {

// The folder the next dialog opens in: the last chosen file's folder while it exists, else the user's
// documents folder (the home folder where there is none).
QString fileDialogFolder();
// The dialog a choice shows, not yet shown: save or open, in fileDialogFolder(), the proposed name
// selected, the filters set.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, bool save, const QString &proposedName,
                                            const QString &filter);

// The chosen file, empty when the dialog was cancelled.
QString chooseOpenFile(QWidget *parent, const QString &filter);
QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter = {});
// A workbook to write: the save dialog for "xlsx (*.xlsx)", the name given ".xlsx" when it has none.
QString chooseWorkbookSaveFile(QWidget *parent, const QString &proposedName);

// "Name (*.a)|*.a|..." as a dialog's name filter list ("Name (*.a);;...").
QString dialogNameFilters(const QString &filter);

} // namespace kv

#pragma once
// The main window's file dialogs: SD_FILE (save) and OD_FILE (open). Filters are written the way the
// console's dialogs take them ("Text (*.x)|*.x|All files (*.*)|*.*"). While a test has activated the seam,
// no dialog is shown: each call takes the next queued answer (empty: cancelled) and is recorded.

#include <QString>
#include <QStringList>

class QWidget;

namespace kv {

// The chosen file, empty when the dialog was cancelled.
QString chooseOpenFile(QWidget *parent, const QString &filter);
QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter = {});

// "Name (*.a)|*.a|..." as a dialog's name filter list ("Name (*.a);;...").
QString dialogNameFilters(const QString &filter);

class FileDialogSeam
{
public:
    static void activate(); // also clears queued answers and the record
    static void deactivate();
    static bool isActive();
    static void queue(const QString &answer);
    static int pending();
    // "open|<filter>" or "save|<proposed name>" per dialog asked for, in order.
    static QStringList asked();
};

} // namespace kv

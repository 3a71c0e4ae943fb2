#pragma once
// The test seam of the console's file dialogs (open, save): a dialog about to show asks it first. While a
// test has activated it, or has queued answers, no dialog shows: each takes the next queued answer (none or
// an empty text is a cancel) and is recorded. A dialog with no answer while real boxes are forbidden (the
// test environment) is a test fault, as a message box is.

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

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

    // For a dialog about to show, recorded as record: the test's answer, or nothing when it may show.
    static std::optional<QString> answer(const QString &record);
};

} // namespace kv

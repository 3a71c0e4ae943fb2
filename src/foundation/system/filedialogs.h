#pragma once
// The test seam of the console's file dialogs (the workbook save and open dialogs): while answers are
// queued, a dialog takes the next one instead of showing (an empty text is a cancel). With none queued
// while real boxes are forbidden (the test environment), a dialog is a test fault, as a message box is.

#include <QString>

namespace kv {

class FileDialogAnswers
{
public:
    static void enqueue(const QString &path);
    static bool hasAnswer();
    static QString take();
    static void clear();
};

} // namespace kv

// The console's open and save dialogs; a test answers them through the file dialog seam.

#include "widgets/dialogs/filedialogs.h"

#include "foundation/system/filedialogseam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>

namespace kv {

namespace {

// The one value behind the whole file: remembered() writes through this reference and
// fileDialogFolder() reads it. It is empty until a first choice and lives as long as the program
// runs.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// A chosen file's folder is where the next dialog opens.
QString remembered(const QString &file)
{
    // A cancelled dialog arrives here as an empty string and must leave the folder of the last
    // real choice in place.
    if (!file.isEmpty())
        lastFolder() = QFileInfo(file).absolutePath();
    return file;
}

// Runs the dialog modally and gives back one path; a cancel, an empty selection and a dialog
// destroyed while waiting all come out as an empty string.
QString chosenFile(QWidget *parent, bool save, const QString &proposedName, const QString &filter)
{
    // The parent may be destroyed while the dialog waits (a timer closes it), taking the dialog along.
    const QPointer<QFileDialog> dialog = makeFileDialog(parent, save, proposedName, filter).release();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The guard is null when the dialog went away with its parent during exec(); nothing may be
    // read from it or deleted then.
    if (!dialog)
        return {};
    const QStringList files = dialog->selectedFiles();
    delete dialog.data();
    return accepted && !files.isEmpty() ? files.constFirst() : QString();
}

} // namespace

QString fileDialogFolder()
{
    const QString last = lastFolder();
    // The folder may have been deleted or its drive removed since the last choice, so it is
    // checked anew each time.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, bool save, const QString &proposedName,
                                            const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Qt wants this option set before the other properties; the Korean labels below also rely on
    // Qt's own dialog being used.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDirectory(fileDialogFolder());
    if (!filter.isEmpty())
        dialog->setNameFilters(dialogNameFilters(filter).split(QStringLiteral(";;")));
    // A bare name is placed in the dialog folder, while an absolute path keeps its own folder.
    if (!proposedName.isEmpty())
        dialog->selectFile(QFileInfo(proposedName).isAbsolute() ? proposedName
                                                                : QDir(fileDialogFolder()).filePath(proposedName));
    // The labels in the console's words, whether or not the platform's catalogue is installed.
    dialog->setWindowTitle(save ? QStringLiteral("다른 이름으로 저장") : QStringLiteral("열기"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("찾는 위치:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("파일 이름:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("파일 형식:"));
    dialog->setLabelText(QFileDialog::Accept, save ? QStringLiteral("저장") : QStringLiteral("열기"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("취소"));
    return dialog;
}

// Splits at each bar and takes the parts in pairs of name and pattern: "Text (*.x)|*.x|All files
// (*.*)|*.*" gives "Text (*.x);;All files (*.*)", and "xlsx|*.xlsx" gives "xlsx (*.xlsx)".
QString dialogNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // A last name without a pattern has no partner and is dropped; an empty filter gives an empty
    // result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const int open = name.indexOf(QLatin1Char('('));
        // The bracketed part of the name is cut because the patterns are appended again below;
        // otherwise "Text (*.x)" would become "Text (*.x) (*.x)".
        if (open >= 0)
            name = name.left(open).trimmed();
        // Qt separates patterns by spaces, so "*.a;*.b" becomes "*.a *.b".
        out << name + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString chooseOpenFile(QWidget *parent, const QString &filter)
{
    // An answer from the seam replaces the dialog but still passes through remembered(), so it
    // sets the next folder as a real choice does.
    if (const auto answer = FileDialogSeam::answer(QStringLiteral("open|") + filter))
        return remembered(*answer);
    return remembered(chosenFile(parent, false, QString(), filter));
}

QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter)
{
    // The key for a save holds the proposed name, not the filter as for an open.
    if (const auto answer = FileDialogSeam::answer(QStringLiteral("save|") + proposedName))
        return remembered(*answer);
    return remembered(chosenFile(parent, true, proposedName, filter));
}

QString chooseWorkbookSaveFile(QWidget *parent, const QString &proposedName)
{
    QString file = chooseSaveFile(parent, proposedName, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
    // The check ignores case: "a.XLSX" stays as it is, while "a.xls" becomes "a.xls.xlsx". A
    // cancelled choice stays empty and gets no suffix.
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    return file;
}

} // namespace kv

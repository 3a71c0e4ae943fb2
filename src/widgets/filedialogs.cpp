// The console's open and save dialogs; a test answers them through the file dialog seam.

#include "widgets/filedialogs.h"

#include "foundation/system/filedialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace kv {

QString dialogNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts go in pairs, name then pattern. A last part without a partner is dropped, so "Text
    // (*.x)|*.x|All" gives one entry.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const int open = name.indexOf(QLatin1Char('('));
        // The name loses its own bracket because the pattern is put back in brackets: "Text (*.x)"
        // with "*.x;*.y" becomes "Text (*.x *.y)".
        if (open >= 0)
            name = name.left(open).trimmed();
        out << name + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString chooseOpenFile(QWidget *parent, const QString &filter)
{
    // An answer from the seam is returned as it stands, and no dialog opens.
    if (const auto answer = FileDialogSeam::answer(QStringLiteral("open|") + filter))
        return *answer;
    return QFileDialog::getOpenFileName(parent, QString(), QString(), dialogNameFilters(filter));
}

QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter)
{
    if (const auto answer = FileDialogSeam::answer(QStringLiteral("save|") + proposedName))
        return *answer;
    return QFileDialog::getSaveFileName(parent, QString(), proposedName, dialogNameFilters(filter));
}

QString chooseWorkbookSaveFile(QWidget *parent, const QString &proposedName)
{
    QString file = chooseSaveFile(parent, proposedName, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
    // An empty name means cancelled and must stay empty. Otherwise "report" becomes "report.xlsx",
    // while "report.XLSX" is kept.
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    return file;
}

} // namespace kv

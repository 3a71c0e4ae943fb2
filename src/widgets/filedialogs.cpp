// The console's open and save dialogs with their seam for tests.

#include "widgets/filedialogs.h"

#include <QFileDialog>
#include <QQueue>

namespace kv {

namespace {

struct SeamState
{
    bool active = false;
    QQueue<QString> answers;
    QStringList asked;
};

SeamState &seam()
{
    static SeamState s;
    return s;
}

QString answered(const QString &record)
{
    seam().asked << record;
    return seam().answers.isEmpty() ? QString() : seam().answers.dequeue();
}

} // namespace

QString dialogNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const int open = name.indexOf(QLatin1Char('('));
        if (open >= 0)
            name = name.left(open).trimmed();
        out << name + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString chooseOpenFile(QWidget *parent, const QString &filter)
{
    if (seam().active)
        return answered(QStringLiteral("open|") + filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), dialogNameFilters(filter));
}

QString chooseSaveFile(QWidget *parent, const QString &proposedName, const QString &filter)
{
    if (seam().active)
        return answered(QStringLiteral("save|") + proposedName);
    return QFileDialog::getSaveFileName(parent, QString(), proposedName, dialogNameFilters(filter));
}

void FileDialogSeam::activate()
{
    seam() = SeamState{true, {}, {}};
}

void FileDialogSeam::deactivate()
{
    seam() = SeamState{};
}

bool FileDialogSeam::isActive()
{
    return seam().active;
}

void FileDialogSeam::queue(const QString &answer)
{
    seam().answers.enqueue(answer);
}

int FileDialogSeam::pending()
{
    return int(seam().answers.size());
}

QStringList FileDialogSeam::asked()
{
    return seam().asked;
}

} // namespace kv

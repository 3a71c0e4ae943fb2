#include "foundation/system/filedialogs.h"

#include <QStringList>

namespace kv {

namespace {
QStringList &answers()
{
    static QStringList queue;
    return queue;
}
} // namespace

void FileDialogSeam::enqueue(const QString &path)
{
    answers().append(path);
}

bool FileDialogSeam::hasAnswer()
{
    return !answers().isEmpty();
}

QString FileDialogSeam::take()
{
    return answers().isEmpty() ? QString() : answers().takeFirst();
}

void FileDialogSeam::clear()
{
    answers().clear();
}

} // namespace kv

/*
 * Keeps one process-wide queue of paths, oldest taken first; take() returns an empty text when
 * none is left, so hasAnswer() is what tells a queued cancel from an empty queue.
 */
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

void FileDialogAnswers::enqueue(const QString &path)
{
    answers().append(path);
}

bool FileDialogAnswers::hasAnswer()
{
    return !answers().isEmpty();
}

QString FileDialogAnswers::take()
{
    return answers().isEmpty() ? QString() : answers().takeFirst();
}

void FileDialogAnswers::clear()
{
    answers().clear();
}

} // namespace kv

/*
 * Decides whether a file dialog is answered by a test or may show, from one shared state made of a
 * switch, a queue of answers and a record of requests. answer() looks at that state first, then at
 * the ban on real boxes, and lets the dialog show when neither applies.
 */
#include "foundation/system/filedialogseam.h"

#include "foundation/system/msgbox.h"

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

} // namespace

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

std::optional<QString> FileDialogSeam::answer(const QString &record)
{
    SeamState &s = seam();
    // Queued answers count even without activate(). Once they run out in that case, the next
    // dialog goes on to the checks below.
    if (s.active || !s.answers.isEmpty()) {
        s.asked << record;
        return s.answers.isEmpty() ? QString() : s.answers.dequeue();
    }
    if (MsgBoxSeam::realBoxesForbidden()) {
        MsgBoxSeam::fail(QStringLiteral("a file dialog was opened with no answer queued: ") + record);
        return QString();
    }
    return std::nullopt;
}

} // namespace kv

/*
 * Forwards to kv::MsgBoxSeam, which holds the queued answers and the record of boxes; the answerer
 * has no fields of its own. Its lifetime switches the seam on and off, so read the record while it
 * lives. Two answerers at once would share one queue, and the first to go would deactivate the
 * seam for both.
 */
#include "msgboxanswerer.h"

#include <QTest>

namespace kv::test {

MsgBoxAnswerer::MsgBoxAnswerer()
{
    kv::MsgBoxSeam::activate();
}

MsgBoxAnswerer::~MsgBoxAnswerer()
{
    const int left = pendingAnswers();
    // A test that has already failed may have stopped before its later boxes, so its leftover
    // answers are not reported as a second failure.
    if (left > 0 && !QTest::currentTestFailed()) {
        const QString message =
            QStringLiteral("%1 message-box answer(s) queued but never used; boxes shown: %2").arg(left).arg(report());
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
    kv::MsgBoxSeam::deactivate();
}

MsgBoxAnswerer &MsgBoxAnswerer::answer(int result)
{
    kv::MsgBoxSeam::enqueue(result);
    return *this;
}

QList<kv::MsgBoxSeam::Shown> MsgBoxAnswerer::shown() const
{
    return kv::MsgBoxSeam::shown();
}

int MsgBoxAnswerer::shownCount() const
{
    return int(kv::MsgBoxSeam::shown().size());
}

kv::MsgBoxSeam::Shown MsgBoxAnswerer::last() const
{
    const QList<kv::MsgBoxSeam::Shown> all = kv::MsgBoxSeam::shown();
    return all.isEmpty() ? kv::MsgBoxSeam::Shown{} : all.last();
}

QStringList MsgBoxAnswerer::texts() const
{
    QStringList out;
    for (const kv::MsgBoxSeam::Shown &box : kv::MsgBoxSeam::shown())
        out << box.text;
    return out;
}

int MsgBoxAnswerer::pendingAnswers() const
{
    return kv::MsgBoxSeam::pendingAnswers();
}

int MsgBoxAnswerer::dropPending()
{
    return kv::MsgBoxSeam::dropPending();
}

QString MsgBoxAnswerer::report() const
{
    QStringList lines;
    // Each box becomes one entry, such as [Q] "Delete?" -> 1.
    for (const kv::MsgBoxSeam::Shown &box : kv::MsgBoxSeam::shown())
        lines << QStringLiteral("[%1] \"%2\" -> %3").arg(box.kind, box.text).arg(box.result);
    return lines.isEmpty() ? QStringLiteral("none") : lines.join(QStringLiteral("; "));
}

} // namespace kv::test

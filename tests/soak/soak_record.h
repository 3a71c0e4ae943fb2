#pragma once
// What a soak run keeps while it runs, and the checks made on the server's journal at its end: the user's
// actions (their kind, the requests the server received meanwhile, the boxes shown, how they ended), the
// event loop's longest pause and the program's memory.

#include "journal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace soak {

enum class Outcome
{
    Succeeded, // every step the road checks passed and no box spoke of a fault
    Refused,   // the user was shown a refusal or an error
    Unknown,   // the user was told the outcome is unknown (no reply, a lost connection)
    Failed,    // a step did not pass, and no box told the user why
};

inline QString outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Succeeded:
        return QStringLiteral("succeeded");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::Unknown:
        return QStringLiteral("unknown");
    case Outcome::Failed:
        return QStringLiteral("a step did not pass, no box");
    }
    return {};
}

struct Action
{
    QString kind;
    int firstSequence = 0; // requests of the action: sequence numbers above firstSequence up to lastSequence
    int lastSequence = 0;
    QStringList boxes;  // "[kind] text"
    QStringList failed; // road steps that did not pass
    Outcome outcome = Outcome::Succeeded;
    QSet<QString> boardAfter; // the live orders the board held when the action ended
};

// A box that tells the user the outcome of a request is unknown: the network failed, the reply was lost or
// unreadable, or the result could not be confirmed.
inline bool saysUnknown(const QString &text)
{
    static const QStringList marks = {QStringLiteral("인터넷 연결"), QStringLiteral("확인할 수 없"),
                                      QStringLiteral("서버 응답"), QStringLiteral("서버접속"),
                                      QStringLiteral("응답이 없"), QStringLiteral("시간이 초과")};
    return std::any_of(marks.begin(), marks.end(), [&text](const QString &m) { return text.contains(m); });
}

inline Outcome judge(const QStringList &boxes, const QStringList &failed)
{
    if (std::any_of(boxes.begin(), boxes.end(), saysUnknown))
        return Outcome::Unknown;
    if (std::any_of(boxes.begin(), boxes.end(), [](const QString &b) {
            return b.startsWith(QLatin1String("[E]")) || b.contains(QStringLiteral("오류")) ||
                   b.contains(QStringLiteral("실패"));
        }))
        return Outcome::Refused;
    return failed.isEmpty() ? Outcome::Succeeded : Outcome::Failed;
}

// The event loop's longest pause: a timer that should fire every 50 ms notes the longest gap between two
// of its ticks (a blocking request keeps it from firing).
class LoopWatch
{
public:
    LoopWatch()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start(50);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The resident memory of this process in kB (0 when it cannot be read).
inline qint64 residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Replies that never reached the console whole, by the profile's fault names.
inline bool replyLost(const kvts::JournalEntry &e)
{
    static const QSet<QString> lost = {QStringLiteral("silence"),    QStringLiteral("drop-before"),
                                       QStringLiteral("drop-during"), QStringLiteral("half-frame"),
                                       QStringLiteral("bad-length"),  QStringLiteral("closed")};
    if (lost.contains(e.fault))
        return true;
    // A reply held past the time-out was given up.
    return (e.fault == QLatin1String("delay") || e.fault == QLatin1String("slow-page")) &&
           e.steps.contains(QStringLiteral("closed"));
}

// The procedures that only read: every one whose replies carry a list ("OUT_ROWn").
inline QSet<QString> readingProcedures(const QList<kvts::JournalEntry> &journal)
{
    QSet<QString> out;
    for (const auto &e : journal)
        if (!e.isRequest())
            for (const auto &rows : e.rows)
                if (!rows.isEmpty())
                    out.insert(e.procedure);
    return out;
}

// Requests that change something and reached the server twice within one user action: the same procedure
// with the same values.
inline QStringList sentTwice(const QList<kvts::JournalEntry> &journal, const QList<Action> &actions)
{
    const QSet<QString> reads = readingProcedures(journal);
    QStringList out;
    for (const Action &a : actions) {
        QHash<QString, int> seen;
        for (const auto &e : journal) {
            if (!e.isRequest() || e.sequence <= a.firstSequence || e.sequence > a.lastSequence ||
                reads.contains(e.procedure))
                continue;
            const QString key = e.procedure + QLatin1Char('/') + e.callType + QLatin1Char(' ') +
                                e.values.join(QChar(0x2502));
            if (++seen[key] == 2)
                out << QStringLiteral("%1: %2 #%3").arg(a.kind, e.procedure).arg(e.sequence);
        }
    }
    return out;
}

// Actions that told the user success while a request of theirs that changes something lost its reply.
inline QStringList lostButSucceeded(const QList<kvts::JournalEntry> &journal, const QList<Action> &actions)
{
    const QSet<QString> reads = readingProcedures(journal);
    QStringList out;
    for (const auto &e : journal) {
        if (!e.isFault() || e.sequence == 0 || reads.contains(e.procedure) || !replyLost(e))
            continue;
        for (const Action &a : actions)
            if (e.sequence > a.firstSequence && e.sequence <= a.lastSequence && a.outcome == Outcome::Succeeded)
                out << QStringLiteral("%1: %2 #%3 (%4) was shown as done")
                           .arg(a.kind, e.procedure)
                           .arg(e.sequence)
                           .arg(e.fault);
    }
    return out;
}

} // namespace soak

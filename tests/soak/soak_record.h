#pragma once
// What a soak run keeps while it runs, and how each user action is judged on the server's journal: the
// action's kind and index, the requests the server received meanwhile, the boxes shown, the road steps that
// did not pass; the event loop's pauses and the window's paints; the console's memory. Every action ends
// done, refused or told unknown, each checked on the server's records; one that did none of these fails the
// run, naming its seed and index.

#include "channel/outcome.h"
#include "channel/serverwait.h"
#include "journal.h"

#include "writeprocs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>

namespace soak {

enum class Outcome
{
    Done,       // the road's checks of the server's records passed, and every write of the action was answered
    Refused,    // the action's own write was refused, and a box showed the server's text
    Unknown,    // the action's own write lost its reply, a box showed the unknown-outcome text, and the screen the
                // write changes was read again after the loss
    Told,       // not done, and a box told the user so: a read or a device the action needed failed, or its write
                // never left the console
    NotStarted, // before its click the server held nothing the action needs (no suitable order): no write, nothing
                // went wrong
    Failed,     // neither took effect nor told the user
};

inline QString outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Done:
        return QStringLiteral("done");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::Unknown:
        return QStringLiteral("unknown");
    case Outcome::Told:
        return QStringLiteral("not done, told");
    case Outcome::NotStarted:
        return QStringLiteral("could not start");
    case Outcome::Failed:
        return QStringLiteral("FAILED (not done, not told)");
    }
    return {};
}

// The kind of the action at `index` of a run with `seed`, the user's pause after it and the steps the
// server's day takes before it (new orders, orders moving on): a function of the two numbers alone, so a
// seed and an index name the same action in every run.
struct Step
{
    int kind = 0;
    int pauseMs = 0;
    int orderSteps = 0;
};
// `earlyKind` (when 0 or more) is the kind of one action early in every run, at index earlyIndex(seed).
inline int earlyIndex(quint64 seed)
{
    return 1 + int(seed % 3);
}
// `conflictKind` (when 0 or more) is the kind of one action early in every run, at index conflictIndex(seed),
// whose order another desk changes first (soak_conflict.h).
inline int conflictIndex(quint64 seed)
{
    return earlyIndex(seed) + 2;
}
inline Step stepAt(quint64 seed, int index, int kindCount, int earlyKind = -1, int conflictKind = -1)
{
    const std::array<quint32, 3> words = {quint32(seed), quint32(seed >> 32), quint32(index)};
    QRandomGenerator gen(words.data(), qsizetype(words.size()));
    Step s;
    s.kind = int(gen.bounded(quint32(kindCount)));
    s.pauseMs = 1000 + int(gen.bounded(1000u));
    s.orderSteps = 2 + int(gen.bounded(5u));
    if (earlyKind >= 0 && index == earlyIndex(seed))
        s.kind = earlyKind;
    if (conflictKind >= 0 && index == conflictIndex(seed))
        s.kind = conflictKind;
    return s;
}

// A change another desk made to the order of the action's write just before the write reached the server: the
// order, the status it took, the sequence of the user's write it went before; and, when the action ended, the
// order's status at the server and on the board (empty: finished at the server, not on the board).
struct OtherDeskChange
{
    QString ordNo;
    QString status;
    int sequence = 0;
    QString serverAfter;
    QString boardAfter;
};

// How a conflict with another desk ended (soak_conflict.h).
enum class Conflict
{
    None,        // no other desk changed the action's order
    RefusedTold, // the server refused the user's write and a box showed its text
    Seen,        // the user's write got no refusal (its reply lost, told unknown): the board shows the order as the
                 // server holds it after the other desk's change
    Failed,      // neither told nor seen
};

struct Action
{
    int index = 0; // 0, 1 ... in the run
    QString kind;
    // An action of several presses (the prints of "receipt printed") is recorded and judged press by press,
    // each as an action of its own with the same index: its press (0, 1 ...) of `presses`. -1: one press.
    int press = -1;
    int presses = 1;
    int firstSequence = 0; // requests of the action: sequence numbers above firstSequence up to lastSequence
    int lastSequence = 0;
    QStringList boxes;        // "[kind] text"
    QStringList failed;       // road steps that did not pass
    QStringList deviceFaults; // faults the printer or the caller-ID server played meanwhile
    Outcome outcome = Outcome::Done;
    QString why;                       // what the outcome rests on (the refusal, the lost write, the failed step)
    QSet<QString> boardAfter;          // the live orders the board held when the action ended
    QList<kvts::AppliedWrite> applied; // the writes the server carried out for the action's requests
    // Decided before the click from the server's records (soak_start.h): why the action cannot start (empty:
    // the server held what it needs, so it is expected to start), and whether a start always sends a write.
    QString cannotStart;
    bool writeExpected = false;
    OtherDeskChange otherDesk; // empty ordNo: no other desk changed the action's order
    Conflict conflict = Conflict::None;
};

// "action 3 (receipt printed, print 2 of 4)": the action, and its press where it has several.
inline QString actionLabel(const Action &a)
{
    return a.press < 0 ? QStringLiteral("action %1 (%2)").arg(a.index).arg(a.kind)
                       : QStringLiteral("action %1 (%2, press %3 of %4)")
                             .arg(a.index)
                             .arg(a.kind)
                             .arg(a.press + 1)
                             .arg(a.presses);
}

// Which procedures change something at the server: the test server's own list (what each procedure is for,
// not the shape of its reply).
class WriteList
{
public:
    bool isWrite(const QString &procedure) const { return kvts::isWriteProcedure(procedure); }
};

// Replies that never reached the console whole, by the profile's fault names.
inline bool replyLost(const kvts::JournalEntry &e)
{
    static const QSet<QString> lost = {
        QStringLiteral("silence"),    QStringLiteral("drop-before"),   QStringLiteral("drop-during"),
        QStringLiteral("half-frame"), QStringLiteral("bad-length"),    QStringLiteral("closed"),
        QStringLiteral("drop"),       QStringLiteral("garbage-frame"), QStringLiteral("wrong-key-frame")};
    if (lost.contains(e.fault))
        return true;
    // A reply held past the time-out was given up.
    return e.steps.contains(QStringLiteral("closed")) || e.steps.contains(QStringLiteral("silence"));
}

// The message of a reply's first frame ("OUT_MSG"), from the journal's payloads.
inline QString replyMessage(const kvts::JournalEntry &e)
{
    for (const QString &payload : e.payloads) {
        const QJsonObject o = QJsonDocument::fromJson(payload.toUtf8()).object();
        if (o.contains(QStringLiteral("OUT_MSG")))
            return o.value(QStringLiteral("OUT_MSG")).toString().trimmed();
    }
    return {};
}

// The fate of one request at the server, as the console could see it.
struct Fate
{
    enum Kind
    {
        Answered, // a whole reply with "OUT_CODE" "1"
        Refused,  // a whole reply with another code
        Lost,     // no whole reply reached the console
    };
    Kind kind = Lost;
    int sequence = 0;
    QString procedure;
    QString message;        // the refusal's text; the fault for a lost reply
    bool unhandled = false; // the test server has no handler for the procedure
    // The server closed the connection after this request's reply: a request the console wrote before it
    // noticed went nowhere, and so is on no journal line.
    bool closedAfter = false;
};

// The requests of one action's range with their fates: sequence -> fate. `pauseFrom`: where the pause before
// the action began (the previous action's last request); a request of that pause whose reply never came held
// the one connection into the action (until its time-out), so it is the action's too.
inline QMap<int, Fate> fatesOf(const QList<kvts::JournalEntry> &journal, int first, int last, int pauseFrom = -1)
{
    QMap<int, Fate> out;
    for (const auto &e : journal) {
        if (e.sequence > pauseFrom && e.sequence <= first && pauseFrom >= 0) {
            if (e.isFault() && replyLost(e)) {
                Fate &f = out[e.sequence];
                f.sequence = e.sequence;
                f.procedure = e.procedure;
                f.kind = Fate::Lost;
                f.message = e.fault;
            }
            continue;
        }
        if (e.sequence <= first || e.sequence > last)
            continue;
        if (e.isRequest()) {
            Fate &f = out[e.sequence];
            f.sequence = e.sequence;
            f.procedure = e.procedure;
            if (f.message.isEmpty())
                f.message = QStringLiteral("no reply");
            continue;
        }
        Fate &f = out[e.sequence];
        f.sequence = e.sequence;
        f.procedure = e.procedure;
        f.unhandled = e.unhandled;
        f.closedAfter = e.isFault() && e.steps.contains(QStringLiteral("drop"));
        if (e.isFault() && replyLost(e)) {
            f.kind = Fate::Lost;
            f.message = e.fault;
        } else if (e.outCode == QLatin1String("1") || (e.isReply() && e.outCode.isEmpty())) {
            f.kind = Fate::Answered;
            f.message.clear();
        } else {
            f.kind = Fate::Refused;
            f.message = replyMessage(e);
        }
    }
    return out;
}

// The first line of the unknown-outcome text: a box that carries it told the user.
inline bool saysUnknown(const QString &box)
{
    return box.contains(kv::unknownOutcomeText().section(QLatin1Char('\n'), 0, 0));
}

// A box that tells the user something went wrong (a read that failed has no outcome to tell, only that it
// failed): an error or warning box, or one that speaks of a failure, the connection or a reply not received.
inline bool saysFailure(const QString &box)
{
    static const QStringList marks = {
        QStringLiteral("실패"),         QStringLiteral("오류"),        QStringLiteral("인터넷 연결"),
        QStringLiteral("확인할 수 없"), QStringLiteral("알 수 없"),    QStringLiteral("받지 못"),
        QStringLiteral("응답이 없"),    QStringLiteral("시간이 초과"), QStringLiteral("서버접속")};
    return box.startsWith(QLatin1String("[E]")) || box.startsWith(QLatin1String("[W]")) ||
           std::any_of(marks.cbegin(), marks.cend(), [&box](const QString &m) { return box.contains(m); });
}

// The live order list: the board stays open behind every screen and shows every order, so it is the screen of
// every order's write.
inline bool readsScreenOf(const QString &write, const QString &read, const QSet<QString> &background,
                          const QSet<QString> &readBefore)
{
    if (!background.contains(read) || readBefore.contains(read))
        return true;
    return read == QLatin1String("CS01_01_V07") && write.startsWith(QLatin1String("CS01_"));
}

// Judges one action on the journal lines of its requests and, where the server keeps them, the writes it
// carried out (by sequence; null where it keeps none). `background`: the procedures the program sends while
// the user does nothing (the board's and the messages' polls), whose failures are no step's own. Sets
// outcome and why.
//
// Refused and unknown rest on the action's own write (a request of its range, not of the pause before it):
// refused when the server refused it and a box showed the server's text; unknown when its reply was lost, a
// box told the unknown-outcome text and, after the loss, the screen it changes was read again: a read the
// action made before the write, or one no poll makes; the live order list for an order's write. A failed read
// (a poll's among them) or a failure box is never a refusal: where a box told it, the action is "not done,
// told".
inline void judge(Action &a, const QMap<int, Fate> &fates, const WriteList &writes, const QSet<int> *applied,
                  const QSet<QString> &background = {})
{
    for (const Fate &f : fates)
        if (f.unhandled) {
            a.outcome = Outcome::Failed;
            a.why = QStringLiteral("#%1 %2 has no handler at the test server").arg(f.sequence).arg(f.procedure);
            return;
        }
    QList<Fate> lostWrites, refusedWrites, troubledReads;
    int writesSent = 0;
    for (const Fate &f : fates) {
        const bool write = writes.isWrite(f.procedure);
        const bool own = f.sequence > a.firstSequence;
        writesSent += write && own ? 1 : 0;
        if (f.kind == Fate::Answered)
            continue;
        if (!write)
            troubledReads << f;
        else if (!own)
            continue; // a write of the pause before is no press of this action
        else if (f.kind == Fate::Lost)
            lostWrites << f;
        else
            refusedWrites << f;
    }
    const auto describe = [](const Fate &f) {
        return QStringLiteral("#%1 %2 (%3)").arg(f.sequence).arg(f.procedure, f.message);
    };
    const auto toldFailure = [&a] { return std::find_if(a.boxes.cbegin(), a.boxes.cend(), saysFailure); };

    if (!lostWrites.isEmpty()) {
        const Fate &lost = lostWrites.constFirst();
        if (std::none_of(a.boxes.cbegin(), a.boxes.cend(), saysUnknown)) {
            a.outcome = Outcome::Failed;
            a.why = QStringLiteral("the reply of %1 was lost and the user was not told the outcome is unknown")
                        .arg(describe(lost));
            return;
        }
        // Told unknown: after the loss, the screen the write changes is read again.
        QSet<QString> readBefore;
        for (const Fate &f : fates)
            if (f.sequence > a.firstSequence && f.sequence < lost.sequence && !writes.isWrite(f.procedure))
                readBefore.insert(f.procedure);
        const bool reread = std::any_of(fates.cbegin(), fates.cend(), [&](const Fate &f) {
            return f.sequence > lost.sequence && f.kind == Fate::Answered && !writes.isWrite(f.procedure) &&
                   readsScreenOf(lost.procedure, f.procedure, background, readBefore);
        });
        a.outcome = reread ? Outcome::Unknown : Outcome::Failed;
        a.why = reread ? describe(lost)
                       : QStringLiteral("told unknown, but the screen %1 changes was not read again after request #%2")
                             .arg(lost.procedure)
                             .arg(lost.sequence);
        return;
    }
    if (!refusedWrites.isEmpty()) {
        // A refusal told: a box with the server's own text.
        const Fate &refused = refusedWrites.constFirst();
        const bool shown = !refused.message.isEmpty() &&
                           std::any_of(a.boxes.cbegin(), a.boxes.cend(),
                                       [&refused](const QString &b) { return b.contains(refused.message); });
        a.outcome = shown ? Outcome::Refused : Outcome::Failed;
        a.why = shown ? describe(refused)
                      : QStringLiteral("%1 was refused and no box showed the server's text").arg(describe(refused));
        return;
    }
    // A device's fault (the printer's, the caller-ID server's) and its failure box: not done, told.
    if (!a.deviceFaults.isEmpty() && std::any_of(a.boxes.cbegin(), a.boxes.cend(), [](const QString &b) {
            return b.startsWith(QLatin1String("[E]")) || b.startsWith(QLatin1String("[W]"));
        })) {
        a.outcome = Outcome::Told;
        a.why = a.deviceFaults.join(QStringLiteral(", "));
        return;
    }
    // A write acknowledged as done is one the server carried out.
    if (applied)
        for (const Fate &f : fates)
            if (f.sequence > a.firstSequence && f.kind == Fate::Answered && writes.isWrite(f.procedure) &&
                !applied->contains(f.sequence)) {
                a.outcome = Outcome::Failed;
                a.why = QStringLiteral("#%1 %2 was acknowledged as done and the server did not carry it out")
                            .arg(f.sequence)
                            .arg(f.procedure);
                return;
            }
    // Expected to start, a write of its kind never left the console and nothing was told: the click did nothing.
    const bool startedNothing = a.cannotStart.isEmpty() && writesSent == 0 && a.deviceFaults.isEmpty() &&
                                std::none_of(a.boxes.cbegin(), a.boxes.cend(), saysFailure);
    if (a.failed.isEmpty()) {
        if (a.writeExpected && startedNothing) {
            a.outcome = Outcome::Failed;
            a.why = QStringLiteral("expected to start (the server held what it needs) and no write was sent, nothing "
                                   "told");
            return;
        }
        a.outcome = Outcome::Done;
        return;
    }
    // A read that failed, and a box that said so (or showed the server's refusal of it): the action did not
    // go, and the user knows. A read written onto a connection the server had just closed after a whole reply
    // failed too, without a journal line.
    const auto closed = std::find_if(fates.cbegin(), fates.cend(), [](const Fate &f) { return f.closedAfter; });
    if (!troubledReads.isEmpty() || closed != fates.cend()) {
        auto told = toldFailure();
        for (const Fate &f : std::as_const(troubledReads))
            if (told == a.boxes.cend() && f.kind == Fate::Refused && !f.message.isEmpty())
                told = std::find_if(a.boxes.cbegin(), a.boxes.cend(),
                                    [&f](const QString &b) { return b.contains(f.message); });
        if (told != a.boxes.cend()) {
            a.outcome = Outcome::Told;
            a.why = QStringLiteral("%1, told: %2")
                        .arg(troubledReads.isEmpty() ? QStringLiteral("the server closed the connection after #%1 %2")
                                                           .arg(closed->sequence)
                                                           .arg(closed->procedure)
                                                     : describe(troubledReads.constFirst()),
                             *told);
            return;
        }
    }
    // Nothing of the step's own went wrong on the wire and no write went out: the step found nothing to act on,
    // which the server's records before the click must have said; an action they gave something to act on
    // sent nothing and failed.
    if (writesSent == 0 && a.deviceFaults.isEmpty() &&
        std::all_of(troubledReads.cbegin(), troubledReads.cend(),
                    [&background](const Fate &f) { return background.contains(f.procedure); })) {
        if (!a.cannotStart.isEmpty()) {
            a.outcome = Outcome::NotStarted;
            a.why = a.cannotStart + QStringLiteral(" (") + a.failed.constFirst() + QLatin1Char(')');
            return;
        }
        // Not sent, and a box said so (the connection was busy or gone): the user knows it did not go.
        const auto told = toldFailure();
        if (told != a.boxes.cend()) {
            a.outcome = Outcome::Told;
            a.why = QStringLiteral("no write was sent, told: %1").arg(*told);
            return;
        }
        a.outcome = Outcome::Failed;
        a.why = QStringLiteral("expected to start (the server held what it needs) and no write was sent: %1")
                    .arg(a.failed.join(QStringLiteral("; ")));
        return;
    }
    a.outcome = Outcome::Failed;
    a.why = QStringLiteral("a check of the server's records did not pass and no box told the user: %1")
                .arg(a.failed.join(QStringLiteral("; ")));
}

// Judges the presses of a run in order (one for most actions; each print of a print action), each alone on the
// requests, boxes, steps and device faults of its own part of the action. `pauseFrom`: where the pause before
// the first press began; each later press's pause is the press before it. `appliedKept`: each press's
// `applied` holds the writes the server carried out for its requests (false: the server keeps none).
inline void judgePresses(QList<Action> &presses, const QList<kvts::JournalEntry> &journal, const WriteList &writes,
                         bool appliedKept, const QSet<QString> &background, int pauseFrom)
{
    for (Action &p : presses) {
        QSet<int> applied;
        for (const kvts::AppliedWrite &w : std::as_const(p.applied))
            applied.insert(w.sequence);
        judge(p, fatesOf(journal, p.firstSequence, p.lastSequence, pauseFrom), writes, appliedKept ? &applied : nullptr,
              background);
        pauseFrom = p.lastSequence;
    }
}

// Writes of the same record with the same content (kvts::duplicateKey: a status change is its order and
// the status it goes to) that reached the server twice for one press, looked for in the whole journal: twice
// within one user action (the user pressed once), or again in a pause between actions, where the user
// pressed nothing (the program sent it again by itself), whether it was first sent by an action, in an
// earlier pause or at the desk's start before the first action. The same write in a later action is the
// user's own second press.
inline QStringList sentTwice(const QList<kvts::JournalEntry> &journal, const QList<Action> &actions,
                             const WriteList &writes)
{
    QStringList out;
    if (actions.isEmpty())
        return out;
    const int runStart = actions.constFirst().firstSequence;
    QHash<QString, int> firstSent; // write -> the sequence it was first sent with
    QHash<QString, int> perAction; // action index + write -> times sent within it
    for (const auto &e : journal) {
        if (!e.isRequest() || !writes.isWrite(e.procedure))
            continue;
        kvts::AppliedWrite w;
        w.sequence = e.sequence;
        w.procedure = e.procedure;
        w.callType = e.callType;
        w.values = e.values;
        const QString key = kvts::duplicateKey(w);
        if (key.isEmpty())
            continue; // sent again, it changes nothing more
        const auto in = std::find_if(actions.cbegin(), actions.cend(), [&e](const Action &a) {
            return e.sequence > a.firstSequence && e.sequence <= a.lastSequence;
        });
        if (in != actions.cend()) {
            if (++perAction[QString::number(in->index) + QLatin1Char(' ') + key] == 2)
                out << QStringLiteral("action %1 (%2): %3 #%4")
                           .arg(in->index)
                           .arg(in->kind, e.procedure)
                           .arg(e.sequence);
        } else if (e.sequence > runStart && firstSent.contains(key)) {
            // The last action that ended before it: the pause after it.
            int after = -1;
            for (const Action &a : actions)
                if (a.lastSequence < e.sequence)
                    after = a.index;
            out << QStringLiteral("the pause after action %1: %2 #%3 sent again by itself (first #%4)")
                       .arg(after)
                       .arg(e.procedure)
                       .arg(e.sequence)
                       .arg(firstSent.value(key));
        }
        if (!firstSent.contains(key))
            firstSent.insert(key, e.sequence);
    }
    return out;
}

// Writes whose effect the server applied twice for one press: twice within one user action (the user pressed
// once), or applied again in a pause between actions (`pauseWrites`: the writes the server carried out outside
// every action's requests, where the user pressed nothing, the desk's start before the first action among
// them), after a first one anywhere in the run.
inline QStringList appliedTwice(const QList<Action> &actions, const QList<kvts::AppliedWrite> &pauseWrites = {})
{
    QStringList out;
    QList<kvts::AppliedWrite> all = pauseWrites;
    QMap<int, QList<kvts::AppliedWrite>> byAction; // the presses of one action are one press of the user's
    QHash<int, QString> kindOf;
    for (const Action &a : actions) {
        byAction[a.index] += a.applied;
        kindOf.insert(a.index, a.kind);
        all += a.applied;
    }
    for (auto it = byAction.cbegin(); it != byAction.cend(); ++it)
        for (const kvts::DuplicateWrite &d : kvts::duplicateWrites(it.value()))
            out << QStringLiteral("action %1 (%2): %3").arg(it.key()).arg(kindOf.value(it.key()), d.describe());
    std::sort(all.begin(), all.end(),
              [](const kvts::AppliedWrite &x, const kvts::AppliedWrite &y) { return x.sequence < y.sequence; });
    QSet<int> inPause;
    for (const kvts::AppliedWrite &w : pauseWrites)
        inPause.insert(w.sequence);
    const int runStart = actions.isEmpty() ? 0 : actions.constFirst().firstSequence;
    for (const kvts::DuplicateWrite &d : kvts::duplicateWrites(all))
        if (inPause.contains(d.second.sequence) && d.second.sequence > runStart) {
            int after = -1;
            for (const Action &a : actions)
                if (a.lastSequence < d.second.sequence)
                    after = a.index;
            out << QStringLiteral("the pause after action %1: %2 by itself").arg(after).arg(d.describe());
        }
    return out;
}

// The program's blocking waits: it stands in front of the window layer's wait presenter (which still shows
// every wait) and keeps, for the event loop's pauses, the time spent in blocking waits since it was last
// asked, each wait counted up to its own time-out (the loop stands still inside a wait, whose event rounds run
// no timers). A wait that outlasts its own time-out by more than 5 s is noted for itself.
class WaitTimeouts final : public kv::WaitPresenter
{
public:
    explicit WaitTimeouts(qint64 slackMs = 5000) : m_inner(kv::waitPresenter.get()), m_slackMs(slackMs)
    {
        kv::waitPresenter = this;
    }
    ~WaitTimeouts() override { kv::waitPresenter = m_inner; }
    WaitTimeouts(const WaitTimeouts &) = delete;
    WaitTimeouts &operator=(const WaitTimeouts &) = delete;

    void begin(const QString &what, int timeoutMs) override
    {
        close();
        m_what = what;
        m_timeoutMs = timeoutMs;
        m_running.start();
        m_counting.start();
        m_counted = 0;
        m_any = true;
        if (m_inner)
            m_inner->begin(what, timeoutMs);
    }
    void tick(qint64 elapsedMs) override
    {
        if (m_inner)
            m_inner->tick(elapsedMs);
    }
    void showNotice(const QString &text) override
    {
        if (m_inner)
            m_inner->showNotice(text);
    }
    void end() override
    {
        close();
        if (m_inner)
            m_inner->end();
    }
    // The milliseconds spent in blocking waits since the last call, each wait up to its time-out, and forget
    // them; -1 when no wait ran at all in that time. A wait still running counts up to now.
    qint64 takeWaited()
    {
        qint64 waited = m_waited;
        if (m_running.isValid()) {
            waited += runningShare();
            m_counted += m_counting.restart();
        }
        const bool any = m_any || m_running.isValid();
        m_waited = 0;
        m_any = false;
        return any ? waited : -1;
    }
    // Each wait that lasted more than its time-out and the slack (5 s).
    QStringList overlong() const { return m_overlong; }

private:
    // What the running wait adds since it was last counted, up to what is left of its time-out.
    qint64 runningShare() const
    {
        return std::min<qint64>(m_counting.elapsed(), std::max<qint64>(0, m_timeoutMs - m_counted));
    }
    void close()
    {
        if (!m_running.isValid())
            return;
        const qint64 lasted = m_running.elapsed();
        m_waited += runningShare();
        if (lasted > qint64(m_timeoutMs) + m_slackMs)
            m_overlong << QStringLiteral("a wait for \"%1\" lasted %2 ms (time-out %3 ms)")
                              .arg(m_what)
                              .arg(lasted)
                              .arg(m_timeoutMs);
        m_running.invalidate();
    }

    kv::WaitPresenter *m_inner = nullptr;
    qint64 m_slackMs;
    QString m_what;
    int m_timeoutMs = 0;
    QElapsedTimer m_running;  // since the wait began (invalid: none runs)
    QElapsedTimer m_counting; // since the running wait was last counted
    qint64 m_counted = 0;     // of the running wait, counted already
    qint64 m_waited = 0;
    bool m_any = false;
    QStringList m_overlong;
};

// The event loop's pauses: a timer that should fire every 50 ms notes each gap between two of its ticks.
// Inside a blocking wait the loop runs no timers, so a gap may hold the program's waits: it is over the limit
// when it is more than 5 s longer than the time spent in them (each up to its own time-out). A gap in which no
// wait ran is judged against the connection's read time-out and 5 s.
class LoopWatch
{
public:
    using TimeoutNow = std::function<qint64()>;
    using InFlight = std::function<QString()>;
    // slackMs: how long the loop may stand still beyond the waits (5 s).
    LoopWatch(TimeoutNow timeout, InFlight inFlight, qint64 slackMs = 5000)
        : m_timeout(std::move(timeout)), m_inFlight(std::move(inFlight)), m_slackMs(slackMs)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 gap = now - m_last;
            m_last = now;
            // Asked each tick: the waits are those that ran since the last one.
            const qint64 limit = m_timeout() + m_slackMs;
            if (m_paused || gap <= 1000)
                return;
            if (gap > m_longest) {
                m_longest = gap;
                m_longestWhat = QStringLiteral("%1 ms during %2, limit %3 ms").arg(gap).arg(m_inFlight()).arg(limit);
            }
            if (gap > limit)
                m_over << QStringLiteral("%1 ms during %2 (limit %3 ms)").arg(gap).arg(m_inFlight()).arg(limit);
        });
        m_timer.start(50);
    }
    // While paused the soak does its own work (reading the journal, judging the run): the loop stands still
    // for the soak, not for the program. The gap is counted again from the moment the watch resumes.
    void pause(bool paused)
    {
        m_paused = paused;
        m_last = m_clock.elapsed();
    }
    qint64 longestMs() const { return m_longest; }
    QString longest() const { return m_longestWhat; }
    QStringList overLimit() const { return m_over; }

private:
    bool m_paused = false;
    TimeoutNow m_timeout;
    InFlight m_inFlight;
    qint64 m_slackMs;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    QString m_longestWhat;
    QStringList m_over;
};

// Milliseconds the calling thread has spent ready to run but waiting for a CPU (the kernel's run-queue
// delay, /proc/thread-self/schedstat), -1 where the kernel does not keep it.
inline qint64 runQueueWaitMs()
{
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 ns = f.readLine().split(' ').value(1).trimmed().toLongLong(&ok);
    return ok ? ns / 1000000 : -1;
}

// The window's paints: every paint event of a shown widget counts; while the program is idle the watch asks
// the active window for an update every 200 ms, so a window that can paint does so well within a second.
// Notes each gap of more than a second between two paints, with what was in flight. The time the GUI thread
// was ready but got no CPU (another program's load, not this one's) is taken out of the gap: a window that
// waits for its turn on a busy machine is not one a blocking request held.
class PaintWatch : public QObject
{
public:
    using InFlight = std::function<QString()>;
    explicit PaintWatch(InFlight inFlight) : m_inFlight(std::move(inFlight))
    {
        m_clock.start();
        qApp->installEventFilter(this);
        QObject::connect(&m_ask, &QTimer::timeout, [] {
            // One pixel of each shown window: cheap, and a paint whenever the loop can deliver one.
            const QWidgetList tops = QApplication::topLevelWidgets();
            for (QWidget *t : tops)
                if (t->isVisible())
                    t->update(QRect(0, 0, 1, 1));
        });
        m_ask.start(200);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void pause(bool paused)
    {
        m_paused = paused;
        m_last = m_clock.elapsed();
    }
    qint64 longestMs() const { return m_longest; }
    QString longest() const { return m_longestWhat; }
    int gapsOverOneSecond() const { return m_gaps; }
    qint64 paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++m_paints;
            const qint64 now = m_clock.elapsed();
            const qint64 wall = now - m_last;
            m_last = now;
            // The run-queue delay is read at most every 20 ms (paints may come many times a millisecond); what
            // accrued since the last reading, less than 20 ms before the last paint, counts for this gap.
            qint64 noCpu = 0;
            if (now - m_waitReadAt >= 20 || m_waitAt < 0) {
                const qint64 waited = runQueueWaitMs();
                if (waited >= 0 && m_waitAt >= 0)
                    noCpu = std::clamp<qint64>(waited - m_waitAt, 0, wall);
                m_waitAt = waited;
                m_waitReadAt = now;
            }
            const qint64 gap = wall - noCpu;
            if (!m_paused && gap > 1000) {
                ++m_gaps;
                if (gap > m_longest) {
                    m_longest = gap;
                    m_longestWhat = QStringLiteral("%1 ms without a paint (%2 ms more waiting for a CPU), during %3")
                                        .arg(gap)
                                        .arg(noCpu)
                                        .arg(m_inFlight());
                }
            }
        }
        return false;
    }

private:
    InFlight m_inFlight;
    QTimer m_ask;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_waitAt = -1; // the run-queue delay at the last reading
    qint64 m_waitReadAt = 0;
    qint64 m_longest = 0;
    QString m_longestWhat;
    int m_gaps = 0;
    qint64 m_paints = 0;
    bool m_paused = false;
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

} // namespace soak

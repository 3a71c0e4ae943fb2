#pragma once
// Other desks on the same orders. By the seed and the index, another desk of the organisation changes the order
// of a user's status change just before the user's write reaches the server (the test server's ORDERS_OTHER_DESK),
// so a replay meets the same conflict; no step shields its order from it. The action is judged as every action is
// (soak_record.h), and the conflict beside it: the server refused the user's write and a box showed the server's
// text, or the write got no refusal (its reply lost and told unknown) and, once the screen was read again, the
// board shows the order as the server holds it after the other desk's change. A conflict neither told nor seen
// fails its action.

#include "orders_seed.h"
#include "procs_orders.h"
#include "serverfixture.h"
#include "soak_record.h"

#include <QRandomGenerator>
#include <QString>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace soak {

// The kind of action another desk meets, and what that desk does: it cancels the order.
inline const QString kConflictKind = QStringLiteral("status change");
inline const QString kOtherDeskCancel = QStringLiteral("4002");

// The status another desk gives the order of the action at `index` before the user's write (empty: no other
// desk): a cancel on the status change at conflictIndex(seed) and on one other status change in two, by the seed
// and the index alone.
inline QString otherDeskAt(quint64 seed, int index, const QString &kind)
{
    if (kind != kConflictKind)
        return {};
    if (index == conflictIndex(seed))
        return kOtherDeskCancel;
    const std::array<quint32, 4> words = {quint32(seed), quint32(seed >> 32), quint32(index), 0x6f746872u};
    QRandomGenerator gen(words.data(), qsizetype(words.size()));
    return gen.bounded(2u) == 0 ? kOtherDeskCancel : QString();
}

inline QString conflictName(Conflict c)
{
    switch (c) {
    case Conflict::None:
        return QStringLiteral("none");
    case Conflict::RefusedTold:
        return QStringLiteral("refused and told");
    case Conflict::Seen:
        return QStringLiteral("seen after re-read");
    case Conflict::Failed:
        return QStringLiteral("FAILED (neither told nor seen)");
    }
    return {};
}

// Judges the conflict of an action whose order another desk changed first (a.otherDesk), after the action
// itself was judged: by the fate of the user's write the change went before. Refused: told when the action was
// judged refused on a box with the server's text. Not refused: seen when the board, once the action ended and its
// re-read landed (collectOtherDesk), shows the order as the server holds it (neither of them, for an order the other
// desk finished) and the action did not fail otherwise. Else the action fails, its reason the conflict's.
inline void judgeConflict(Action &a, const QList<kvts::JournalEntry> &journal)
{
    a.conflict = Conflict::None;
    const OtherDeskChange &d = a.otherDesk;
    if (d.ordNo.isEmpty())
        return;
    const Fate mine = fatesOf(journal, d.sequence - 1, d.sequence).value(d.sequence);
    const QString what = QStringLiteral("another desk set order %1 to %2 just before #%3 %4")
                             .arg(d.ordNo, d.status)
                             .arg(d.sequence)
                             .arg(mine.procedure);
    const auto fail = [&a, &what](const QString &reason) {
        a.conflict = Conflict::Failed;
        a.why = what + QStringLiteral(": ") + reason +
                (a.outcome == Outcome::Failed && !a.why.isEmpty() ? QStringLiteral("; ") + a.why : QString());
        a.outcome = Outcome::Failed;
    };
    if (mine.kind == Fate::Refused) {
        const bool told =
            !mine.message.isEmpty() &&
            std::any_of(a.boxes.cbegin(), a.boxes.cend(), [&](const QString &b) { return b.contains(mine.message); });
        if (told && a.outcome == Outcome::Refused) {
            a.conflict = Conflict::RefusedTold;
            return;
        }
        fail(QStringLiteral("the server refused it (%1) and no box showed the server's text").arg(mine.message));
        return;
    }
    const bool seen = d.boardAfter == d.serverAfter;
    if (seen && a.outcome != Outcome::Failed) {
        a.conflict = Conflict::Seen;
        return;
    }
    fail(seen ? QStringLiteral("the action failed")
              : QStringLiteral("after the re-read the board shows \"%1\", the server holds \"%2\" (empty: finished)")
                    .arg(d.boardAfter, d.serverAfter));
}

} // namespace soak

namespace soakrun {

// Before an action: the status another desk gives the order of its next status change (empty: none), and no
// change of another desk recorded yet.
inline void armOtherDesk(kv::test::ServerFixture &fx, const QString &status)
{
    fx->data().setValue(kvts::orders::kOtherDeskValue, status);
    fx->data().clearTable(kvts::orders::kOtherDeskChanges);
}

// After an action: the other desk is gone; the change it made goes to the press whose requests hold the user's
// write, with the order's status at the server (empty: finished) and on the board (`boardStatus`: empty when
// the board does not show the order) as the action left them.
inline void collectOtherDesk(kv::test::ServerFixture &fx, QList<soak::Action> &presses,
                             const std::function<QString(const QString &)> &boardStatus, int rereadMs)
{
    fx->data().setValue(kvts::orders::kOtherDeskValue, QString());
    for (const kvts::Dataset::Row &r : fx->data().rows(kvts::orders::kOtherDeskChanges)) {
        soak::OtherDeskChange d{r.value(0), r.value(1), r.value(2).toInt(), QString(), QString()};
        kvts::orders::withOrderGenerator(fx->data(), [&d](kvts::orders::OrderGenerator &gen) {
            const kvts::orders::DemoOrder *o = gen.order(d.ordNo);
            d.serverAfter = o && !o->isFinished() ? o->status : QString();
        });
        // The re-read an unknown outcome starts may land after its box was answered: the board is given
        // up to rereadMs to show the order as the server holds it before it is read.
        (void)QTest::qWaitFor([&] { return boardStatus(d.ordNo) == d.serverAfter; }, rereadMs);
        d.boardAfter = boardStatus(d.ordNo);
        for (soak::Action &p : presses)
            if (d.sequence > p.firstSequence && d.sequence <= p.lastSequence)
                p.otherDesk = d;
    }
    fx->data().clearTable(kvts::orders::kOtherDeskChanges);
}

// The other desks of a run. The early conflict is owed until it is met: the status change at conflictIndex(seed),
// then the next action and the next while its other desk found no write of the user's to go before (the write
// never left: a reply of the pause held the connection; or a fault took the request before the server acted on it).
struct OtherDesks
{
    bool on = true;
    bool owed = false;
    // The action's kind: the conflict's while one is owed.
    int kindAt(int drawn, int conflictKind) const { return on && owed ? conflictKind : drawn; }
    // The status the other desk gives the order of the action's status change (empty: none).
    QString statusAt(quint64 seed, int index, const QString &kind) const
    {
        if (!on)
            return {};
        return owed && kind == soak::kConflictKind ? soak::kOtherDeskCancel : soak::otherDeskAt(seed, index, kind);
    }
    // After the action: still owed when the early conflict's action met no other desk, over at most kOwedActions
    // actions after it (a day that never lets a status change go would otherwise be nothing else).
    static constexpr int kOwedActions = 3;
    void after(quint64 seed, int index, const QList<soak::Action> &presses)
    {
        const int from = soak::conflictIndex(seed);
        if (on && (owed || index == from))
            owed = index < from + kOwedActions &&
                   std::none_of(presses.cbegin(), presses.cend(),
                                [](const soak::Action &p) { return !p.otherDesk.ordNo.isEmpty(); });
    }
};

// The conflicts of a run, one line each, and how many were met and judged (refused and told, or seen).
inline QStringList conflictLines(const QList<soak::Action> &actions, int *met, int *judged)
{
    QStringList lines;
    *met = 0;
    *judged = 0;
    for (const soak::Action &a : actions) {
        if (a.conflict == soak::Conflict::None)
            continue;
        ++*met;
        if (a.conflict == soak::Conflict::RefusedTold || a.conflict == soak::Conflict::Seen)
            ++*judged;
        lines << QStringLiteral("  %1: order %2 set to %3 by another desk before #%4: %5")
                     .arg(soak::actionLabel(a), a.otherDesk.ordNo, a.otherDesk.status)
                     .arg(a.otherDesk.sequence)
                     .arg(soak::conflictName(a.conflict));
    }
    return lines;
}

// The run's check of its conflicts, (check, "PASS ..." / "FAIL ..." / "INFO ..."): asked of a run of two minutes or
// more with other desks, which meets at least one conflict and judges it.
inline std::pair<QString, QString> conflictCheck(int met, int judged, bool asked)
{
    const QString counts = QStringLiteral("%1 met, %2 judged").arg(met).arg(judged);
    const QString name = QStringLiteral("a conflict with another desk met and judged (refused and told, or seen "
                                        "after re-read)");
    if (!asked)
        return {name, QStringLiteral("INFO (asked of a run of two minutes or more with other desks; %1)").arg(counts)};
    return {name, (judged > 0 ? QStringLiteral("PASS (") : QStringLiteral("FAIL (")) + counts + QLatin1Char(')')};
}

} // namespace soakrun

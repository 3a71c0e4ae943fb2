#pragma once
// What a soak run records of one press of a user action: the requests the server received meanwhile, the
// writes it carried out for them, the boxes shown (less those a planted silent fault kept from the user), the
// boxes no step expected, the road steps that failed and the faults the devices played. Most actions are one
// press; a print action is one press per print, each judged alone.

#include "soak_plants.h"
#include "soak_record.h"
#include "soak_watch.h"

#include "foundation/system/msgbox.h"
#include "serverfixture.h"

#include <QElapsedTimer>
#include <QDebug>
#include <QHash>
#include <QMap>
#include <QTest>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace soakrun {

class PressRecorder
{
public:
    // `lastSequence`: the last request the server received.
    PressRecorder(kv::test::ServerFixture &fx, std::function<int()> lastSequence)
        : m_fx(fx), m_lastSequence(std::move(lastSequence))
    {
    }

    // The press starts: its requests follow the last one received; its failed steps and unexpected boxes are
    // caught from here on.
    void begin(soak::Action &a)
    {
        a.firstSequence = m_lastSequence();
        m_devicesBefore = deviceFaults(m_fx);
        m_boxesFrom = kv::MsgBoxSeam::shown().size();
        m_unexpected.clear();
        g_failedSteps = &a.failed;
        g_unexpectedBoxes = &m_unexpected;
    }

    // Whether a box shown since the press began told the user its outcome is unknown.
    bool toldUnknown() const
    {
        const QList<kv::MsgBoxSeam::Shown> shown = kv::MsgBoxSeam::shown();
        for (qsizetype at = std::min(m_boxesFrom, shown.size()); at < shown.size(); ++at)
            if (soak::saysUnknown(shown.at(at).text))
                return true;
        return false;
    }

    // A press told unknown starts a re-read of the screen its write changes. The re-read waits its turn in the
    // queue (a background load whose reply a fault dropped holds the queue until its time-out), so the press
    // is recorded on until a live-list load sent after the step has been answered, or `timeoutMs` passed: a
    // re-read that landed after the step returned is the press's own, not the pause's.
    void awaitReread(int timeoutMs)
    {
        if (!toldUnknown())
            return;
        const int from = m_lastSequence();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            const QMap<int, soak::Fate> fates = soak::fatesOf(m_fx.journal(), from, m_lastSequence());
            if (std::any_of(fates.cbegin(), fates.cend(), [](const soak::Fate &f) {
                    return f.kind == soak::Fate::Answered && f.procedure == kvts::orders::kOrderProc;
                })) {
                qInfo().noquote() << QStringLiteral("soak: told unknown; a live load answered %1 ms after the step")
                                         .arg(clock.elapsed());
                return;
            }
            QTest::qWait(250);
        }
        qInfo().noquote() << QStringLiteral("soak: told unknown; no live load answered within %1 ms of the step")
                                 .arg(timeoutMs);
    }

    // The press ended: what it sent, what the server carried out, what the user was shown.
    void end(soak::Action &a)
    {
        g_failedSteps = nullptr;
        g_unexpectedBoxes = nullptr;
        a.lastSequence = m_lastSequence();
        for (const kvts::AppliedWrite &w : m_fx->appliedWrites())
            if (w.sequence > a.firstSequence && w.sequence <= a.lastSequence)
                a.applied << w;
        const QList<kv::MsgBoxSeam::Shown> shown = kv::MsgBoxSeam::shown();
        m_boxesFrom = std::min(m_boxesFrom, shown.size());
        for (qsizetype at = m_boxesFrom; at < shown.size(); ++at) {
            const kv::MsgBoxSeam::Shown &box = shown.at(at);
            // A silent plant keeps its box (or every box from its act on) from the user: not in the record.
            if (!g_plant.silenced.isEmpty() && box.text.contains(g_plant.silenced)) {
                g_plant.silenced.clear();
                continue;
            }
            if (g_plant.silentFrom >= 0 && at >= g_plant.silentFrom)
                continue;
            a.boxes << QStringLiteral("[%1] %2").arg(
                box.kind, QString(box.text).replace(QLatin1Char('\n'), QStringLiteral(" / ")));
        }
        // A box no step expected is in the record too, as a rule; one that is not is kept as the failure said it.
        for (const QString &box : std::as_const(m_unexpected))
            if (std::none_of(shown.cbegin() + m_boxesFrom, shown.cend(), [&box](const kv::MsgBoxSeam::Shown &b) {
                    return !b.text.isEmpty() && box.contains(b.text);
                }))
                a.boxes << QStringLiteral("[?] ") + QString(box).replace(QLatin1Char('\n'), QStringLiteral(" / "));
        // The caller-ID line plays its faults all the time; they are only the call's own. A printer's fault is
        // any press's that prints.
        const QHash<QString, int> devicesAfter = deviceFaults(m_fx);
        for (auto it = devicesAfter.cbegin(); it != devicesAfter.cend(); ++it)
            if (it.value() > m_devicesBefore.value(it.key()) &&
                (!it.key().startsWith(QLatin1String("caller-id")) || a.kind == QLatin1String("call received")))
                a.deviceFaults << it.key();
    }

private:
    kv::test::ServerFixture &m_fx;
    std::function<int()> m_lastSequence;
    QHash<QString, int> m_devicesBefore;
    qsizetype m_boxesFrom = 0;
    QStringList m_unexpected;
};

} // namespace soakrun

#pragma once
// What a soak run watches besides the server's journal: the road steps that failed, the boxes no step
// expected, the faults the devices played; and the cells of its table.

#include "procs_orders.h"
#include "serverfixture.h"

#include <QDebug>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace soakrun {

// Road steps a user action runs report "PASS ..." and "FAIL ..." lines; the running action keeps the failed ones.
inline QStringList *g_failedSteps = nullptr;
inline QStringList *g_unexpectedBoxes = nullptr;
inline QtMessageHandler g_previousHandler = nullptr;

inline void stepCatcher(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_failedSteps && type == QtInfoMsg && message.startsWith(QLatin1String("FAIL ")))
        g_failedSteps->append(message.mid(5));
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A box no road step expected: the user reads it, and it closes.
inline void unexpectedBox(const QString &message)
{
    if (g_unexpectedBoxes)
        g_unexpectedBoxes->append(message);
    qInfo().noquote() << "soak: a box no step expected:" << message;
}

// The faults the devices beside the server played, by name.
inline QHash<QString, int> deviceFaults(kv::test::ServerFixture &fx)
{
    QHash<QString, int> out;
    const QHash<QString, int> played = fx->playedFaults();
    for (auto it = played.cbegin(); it != played.cend(); ++it)
        if (it.key().startsWith(QLatin1String("printer")) || it.key().startsWith(QLatin1String("caller-id")))
            out.insert(it.key(), it.value());
    return out;
}

// The time-out of a background request of the request queue: a reply a fault dropped holds the queue that long.
constexpr int kQueueTimeoutMs = 30000;

// Whether a live load of the order board reached the server after the request numbered `sequence`.
inline bool liveLoadAfter(kv::test::ServerFixture &fx, int sequence)
{
    const QList<kvts::Request> asked = fx->requests(kvts::orders::kOrderProc);
    return std::any_of(asked.cbegin(), asked.cend(), [sequence](const kvts::Request &r) {
        return r.sequence > sequence && kvts::TestServer::isLiveLoad(r);
    });
}

inline QString cell(const QString &text, int width)
{
    return text.leftJustified(width);
}

} // namespace soakrun

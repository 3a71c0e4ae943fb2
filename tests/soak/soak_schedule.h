#pragma once
// What a soak run plays by its seed and each action's index alone, never by the clock: the faults of each
// action and of the pause after it, and the steps the server's day takes before each action. The test server
// draws a request's fault by its procedure and its place among that procedure's requests since the profile
// was set, and the board's polls fall with the clock; a profile set afresh for every action and every pause
// counts from there, so the action at an index plays the same faults on its own requests in every run of its
// seed, faults on or off, and `scripts/soak --actions INDEX+1 SEED RATE` replays it.

#include "faultprofile.h"
#include "soak_record.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <numeric>

namespace soakrun {

// The early schedule: each of the first actions plays kEarlyKindsPerAction reply kinds (a seeded order of the
// kinds) within its first kEarlyActionReplies replies; the action that prints early in every run (soak::earlyIndex)
// plays each device kind within the device's first kEarlyDeviceEvents events. A run of two minutes so plays every kind.
constexpr int kEarlyActionReplies = 6;
constexpr int kEarlyKindsPerAction = 2;
constexpr int kEarlyDeviceEvents = 3;

// The reply kinds the early schedule gives the action at `index` (none past the first actions).
inline QList<int> earlyReplyKinds(quint64 seed, int index)
{
    if (index < 0 || index * kEarlyKindsPerAction >= kvts::FaultProfile::kReplyKindCount)
        return {};
    std::array<int, kvts::FaultProfile::kReplyKindCount> order{};
    std::iota(order.begin(), order.end(), 0);
    const std::array<quint32, 3> words = {quint32(seed), quint32(seed >> 32), 0x6561726cu};
    QRandomGenerator gen(words.data(), qsizetype(words.size()));
    for (int i = int(order.size()) - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(gen.bounded(quint32(i + 1)))]);
    QList<int> out;
    for (int i = index * kEarlyKindsPerAction;
         i < std::min((index + 1) * kEarlyKindsPerAction, kvts::FaultProfile::kReplyKindCount); ++i)
        out << order[size_t(i)];
    return out;
}

// The fault profile of the action at `index` (pause false) or of the pause after it (pause true), at `rate`
// of the replies: a function of the seed, the index and the rate alone. An action with early reply kinds plays
// those kinds alone, sharing the whole rate; `carried` are early kinds of earlier actions that found no reply
// to play on there (a slow page waits for a list asked for by pages), placed again. The early kinds are placed by the
// count of the action's replies, the polls' among them, so they may fall on another of its first replies in another
// run; every other draw is by the request's procedure and its place among the action's requests of that procedure.
inline kvts::FaultProfile faultsAt(quint64 seed, int index, bool pause, double rate, bool earlyKinds = true,
                                   const QList<int> &carried = {})
{
    const std::array<quint32, 4> words = {quint32(seed), quint32(seed >> 32), quint32(index), pause ? 1u : 0u};
    QRandomGenerator gen(words.data(), qsizetype(words.size()));
    kvts::FaultProfile p = kvts::FaultProfile::uniform(gen.generate64(), rate);
    if (pause || rate <= 0 || !earlyKinds)
        return p;
    QList<int> early = carried;
    for (const int k : earlyReplyKinds(seed, index))
        if (!early.contains(k))
            early << k;
    if (!early.isEmpty()) {
        for (int k = 0; k < kvts::FaultProfile::kReplyKindCount; ++k)
            p.rates[size_t(k)] = early.contains(k) ? rate / double(early.size()) : 0;
        p.earlyReplies = kEarlyActionReplies;
    }
    if (index == soak::earlyIndex(seed))
        p.earlyDeviceEvents = kEarlyDeviceEvents;
    return p;
}

} // namespace soakrun

#pragma once
// Aiming the road at a few of its roads. Each runner keeps its roads in a table of (name, user kinds, step),
// in the order they run; the name is the road's function as the runner calls it ("gridClicks",
// "storeLimitRoad"). KV_ROAD, a name or a comma list of names, runs only the named roads after the login of
// each user kind they are made for; the login and its own checks always run, a user kind with no named road
// skips its run, and a name no table holds fails the test with the list of the known ones. Without KV_ROAD
// every road runs, in the table's order. A road passes alone: what it needs of the session (the devices of
// "설정", a saved courier order, an agent's store) it sets up itself when no road before it did, as the user
// would or through the test server's dataset. The table's order is kept whatever the list's.

#include "road_ui.h"

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

#include <span>
#include <utility>

namespace roadrun {

// The user kinds the runners log in as, one flag each.
enum RoadUser : unsigned
{
    Branch = 1u << 0,     // demo
    HeadOffice = 1u << 1, // demohq
    Agent = 1u << 2,      // demoagent, the call-centre agent (user kind '1')
    HubBranch = 1u << 3,  // demohub, the branch user who works the hubs
    NotAgent = Branch | HeadOffice,
    BoardUsers = Branch | HeadOffice | Agent,
};

inline RoadUser roadUser(const QString &id)
{
    if (id == QLatin1String("demo"))
        return Branch;
    if (id == QLatin1String("demohq"))
        return HeadOffice;
    if (id == QLatin1String("demoagent"))
        return Agent;
    return HubBranch;
}

inline QString roadUserNames(unsigned users)
{
    QStringList names;
    if (users & Branch)
        names << QStringLiteral("demo");
    if (users & HeadOffice)
        names << QStringLiteral("demohq");
    if (users & Agent)
        names << QStringLiteral("demoagent");
    if (users & HubBranch)
        names << QStringLiteral("demohub");
    return names.join(QStringLiteral(", "));
}

// One road of a runner's table. Run is the runner's context (its checks, boxes and devices); when, if set,
// is a condition of the session after the login (the user's stores, the board chosen), asked at the road's
// turn (it may first bring the session there as the user would), and whenText says it in words for a named
// road that it kept from running.
template <typename Run> struct RoadStep
{
    const char *name;
    unsigned users;
    void (*step)(Run &);
    bool (*when)(Run &) = nullptr;
    const char *whenText = nullptr;
};

// A road of free functions (RoadChecks::FreeRoad) as a table's step: {KV_FREE_ROAD(X, users)} runs
// checks.run(kv::road::X, boxes) for those users and records "X" as its name.
template <auto road, typename Run> void freeRoadStep(Run &run)
{
    run.checks.run(road, run.boxes);
}
// clang-format off
#define KV_FREE_ROAD(X, users) #X, users, &roadrun::freeRoadStep<kv::road::X>
// clang-format on

// The names of a KV_ROAD value, in its order, each once; empty: every road runs.
inline QStringList parseRoadFilter(const QString &value)
{
    QStringList names;
    for (const QString &part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

inline QStringList roadFilter()
{
    return parseRoadFilter(qEnvironmentVariable("KV_ROAD"));
}

// The known roads by name, with the user kinds each runs for; a runner adds its table.
using KnownRoads = QMap<QString, unsigned>;
template <typename Run> void addKnownRoads(KnownRoads &known, std::span<const RoadStep<Run>> roads)
{
    for (const RoadStep<Run> &road : roads)
        known[QString::fromLatin1(road.name)] |= road.users;
}

// The names of the filter that no table holds, for the failure's text (the known ones, with their user
// kinds, are printed line by line, since a failure's message is cut at a thousand characters); empty when
// all are known.
inline QString unknownRoads(const QStringList &filter, const KnownRoads &known)
{
    QStringList unknown;
    for (const QString &name : filter)
        if (!known.contains(name))
            unknown << name;
    if (unknown.isEmpty())
        return {};
    qInfo().noquote() << "the known roads (the user kinds they run for):";
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        qInfo().noquote() << QStringLiteral("  %1 (%2)").arg(it.key(), roadUserNames(it.value()));
    return QStringLiteral("KV_ROAD names no road: %1; the %2 known roads are printed above")
        .arg(unknown.join(QStringLiteral(", ")))
        .arg(known.size());
}

// Why a user kind's run has nothing to do under the filter (none of the named roads is made for it); empty
// when it has, or when there is no filter.
template <typename Run>
QString nothingNamedFor(std::span<const RoadStep<Run>> roads, RoadUser user, const QStringList &filter)
{
    if (filter.isEmpty())
        return {};
    QStringList whose;
    for (const RoadStep<Run> &road : roads) {
        if (!filter.contains(QLatin1String(road.name)))
            continue;
        if (road.users & user)
            return {};
        whose << QStringLiteral("%1 (%2)").arg(QLatin1String(road.name), roadUserNames(road.users));
    }
    return QStringLiteral("KV_ROAD names no road of %1%2")
        .arg(roadUserNames(user),
             whose.isEmpty() ? QString() : QStringLiteral("; named: ") + whose.join(QStringLiteral(", ")));
}

// Runs the table's roads made for the user, in order: all of them without a filter, else the named ones. A
// road for this user that does not run because its condition of the session does not hold (after the
// condition tried to bring the session there) is a failed check naming the condition: a road never ends
// without its checks and without a failure line.
template <typename Run>
void runRoads(std::span<const RoadStep<Run>> roads, Run &run, RoadUser user, const QStringList &filter)
{
    for (const RoadStep<Run> &road : roads) {
        const QString name = QString::fromLatin1(road.name);
        if (!(road.users & user) || (!filter.isEmpty() && !filter.contains(name)))
            continue;
        if (road.when && !road.when(run)) {
            run.checks.add(QStringLiteral("the road %1 runs").arg(name), false,
                           QStringLiteral("its condition does not hold in this session: ") +
                               QString::fromLatin1(road.whenText));
            continue;
        }
        int shownBefore = 0;
        if constexpr (requires { run.boxes.shownCount(); })
            shownBefore = run.boxes.shownCount();
        road.step(run);
        // A user clicks only what the program shows (roadui::shownToUser).
        if (const QStringList hidden = std::exchange(roadui::hiddenClicks(), {}); !hidden.isEmpty())
            run.checks.add(QStringLiteral("the road %1 clicks only controls the program shows").arg(name), false,
                           hidden.join(QStringLiteral("; ")));
        // Answers a road queued and no box took would answer the next road's boxes: each road leaves none.
        if constexpr (requires { run.boxes.dropPending(); }) {
            const int left = run.boxes.dropPending();
            if (left > 0)
                run.checks.add(QStringLiteral("the road %1 leaves no answer unused").arg(name), false,
                               QStringLiteral("%1 answer(s) queued for boxes that were not shown; the road's boxes: %2")
                                   .arg(left)
                                   .arg(run.boxes.texts().mid(shownBefore).join(QStringLiteral(" / "))));
        }
    }
}

} // namespace roadrun

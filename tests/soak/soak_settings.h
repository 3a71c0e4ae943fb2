#pragma once
// What a soak run is asked for (from the environment: its length, seed, fault rate and plant), the kinds of
// action the seed draws from, and what the run found.

#include "faultprofile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace soakrun {

// Seeds whose runs once found a fault of the program; each is run again by the soak test.
// 20261214: "인쇄" whose print data request lost its reply printed nothing and told the user nothing.
inline const QList<quint64> kSeedList = {20261214};

// The orders printed by one "receipt printed" action.
constexpr int kPrintsPerAction = 4;

// The kinds of action, in the order the seed draws from.
inline const QStringList kKinds = {QStringLiteral("order taken"),
                                   QStringLiteral("order modified"),
                                   QStringLiteral("status change"),
                                   QStringLiteral("dispatch"),
                                   QStringLiteral("dispatch with confirmation"),
                                   QStringLiteral("map board dispatch"),
                                   QStringLiteral("classic board dispatch"),
                                   QStringLiteral("classic board status change and messages"),
                                   QStringLiteral("order-driven board"),
                                   QStringLiteral("transfer and withdrawal"),
                                   QStringLiteral("people save"),
                                   QStringLiteral("store save"),
                                   QStringLiteral("receipt printed"),
                                   QStringLiteral("upload"),
                                   QStringLiteral("call received")};

inline int printKind()
{
    return int(kKinds.indexOf(QStringLiteral("receipt printed")));
}

// The kind whose order another desk changes first, early in every run (soak_conflict.h).
inline int conflictKind()
{
    return int(kKinds.indexOf(QStringLiteral("status change")));
}

struct Settings
{
    quint64 seed = 0;
    int actions = 0; // 0: as many as fit in `minutes`
    double minutes = 2;
    double rate = 1.0 / 20;
    QString rateText = QStringLiteral("1/20");
    // Test only: the first status change at or after this action index is acknowledged by the server
    // without being applied (-1: none).
    int plantAt = -1;
    // A planted fault of the console (kPlants; empty: none), armed from action index consolePlantAt on.
    QString consolePlant;
    int consolePlantAt = 0;
    bool endChecks = true;
    // The early schedule of the faults (soak_schedule.h); off, every fault is a draw of the index's own.
    bool earlyFaults = true;
    // Test only: a wait before each action, beside the user's pause (the polls go on meanwhile).
    int waitBeforeMs = 0;
    // Other desks change the orders of the user's status changes first (soak_conflict.h): on unless
    // KV_SOAK_OTHER_DESKS=0, never in a run with a planted console fault (the plant needs its write to go through).
    // A run of two minutes or more with them meets such a conflict and judges it, or fails.
    bool otherDesks = true;
};

inline Settings settingsFromEnvironment()
{
    Settings s;
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("KV_SOAK_ACTIONS", &ok);
    if (ok && actions > 0)
        s.actions = actions;
    const double minutes = qEnvironmentVariable("KV_SOAK_MINUTES").toDouble(&ok);
    if (ok && minutes > 0)
        s.minutes = minutes;
    double rate = 0;
    if (kvts::FaultProfile::parseRate(qEnvironmentVariable("KV_SOAK_RATE"), &rate)) {
        s.rate = rate;
        s.rateText = qEnvironmentVariable("KV_SOAK_RATE");
    }
    s.consolePlant = qEnvironmentVariable("KV_SOAK_PLANT");
    const int plantAt = qEnvironmentVariableIntValue("KV_SOAK_PLANT_AT", &ok);
    if (ok && plantAt >= 0)
        s.consolePlantAt = plantAt;
    s.otherDesks = s.consolePlant.isEmpty() && qEnvironmentVariable("KV_SOAK_OTHER_DESKS") != QLatin1String("0");
    return s;
}

inline bool soakAsked()
{
    return !qEnvironmentVariableIsEmpty("KV_SOAK_MINUTES") || !qEnvironmentVariableIsEmpty("KV_SOAK_ACTIONS");
}

// What a run found: the actions that failed (each line names the seed and the index), the first one's
// index, the checks at the end and the table.
struct RunResult
{
    QStringList failures;
    int firstFailedIndex = -1;
    bool checksPassed = true;
    QStringList table;
    // By action index: its kind, and the faults played on its writes (the reads fall with the program's
    // timers too), each "PROCEDURE fault" in the order of the requests, and the devices' faults; the writes it sent,
    // each "PROCEDURE first-value" (the order or record it names).
    QMap<int, QString> kinds;
    QMap<int, QStringList> ownFaults;
    QMap<int, QStringList> ownWrites;
    // Conflicts with another desk: met (another desk changed an action's order first) and judged (refused and
    // told, or seen after the re-read).
    int conflictsMet = 0;
    int conflictsJudged = 0;
};

} // namespace soakrun

/*
 * Tests set running, startResult and runResult to choose the answers, then read the recorded lists
 * and counters. The lists only grow, so a fresh object gives a clean record.
 */
#pragma once
// Recording fake of the process service: nothing is started or ended; every call is kept in order.

#include "platform/processes.h"

namespace kv::platform {

class FakeProcesses : public Processes
{
public:
    qint64 start(const QString &program, const QStringList &arguments) override
    {
        calls << QStringLiteral("start ") + program;
        started << program;
        // Grows only here, while started also grows in runAndWait(), so the two lists' indexes
        // match only as long as no runAndWait() call comes in between.
        startedArgs << arguments;
        return startResult;
    }
    int runAndWait(const QString &program, const QStringList &) override
    {
        calls << QStringLiteral("run ") + program;
        started << program;
        return runResult;
    }
    bool isRunning(const QString &name) override
    {
        // A query leaves no entry in calls.
        for (const QString &r : running)
            if (processNameMatches(r, name))
                return true;
        return false;
    }
    bool terminateByName(const QString &name) override
    {
        calls << QStringLiteral("terminate ") + name;
        terminated << name;
        // Terminating does not shorten running, so a listed name still counts as running
        // afterwards.
        return isRunning(name);
    }
    void endThisProcess(int exitCode) override
    {
        calls << QStringLiteral("end ") + QString::number(exitCode);
        ++endCount;
        lastExitCode = exitCode;
    }

    QStringList running; // executable names the fake reports as running
    qint64 startResult = 4242;
    int runResult = 0;
    QStringList calls;
    QStringList started;
    QList<QStringList> startedArgs;
    QStringList terminated;
    int endCount = 0;
    int lastExitCode = -1;
};

} // namespace kv::platform

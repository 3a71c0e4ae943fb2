#pragma once
// Processes on Linux: started through QProcess, found and ended through /proc and signals.

#include "platform/processes.h"

#include <QList>

namespace kv::platform {

class LinuxProcesses : public Processes
{
public:
    qint64 start(const QString &program, const QStringList &arguments) override;
    int runAndWait(const QString &program, const QStringList &arguments) override;
    bool isRunning(const QString &name) override;
    bool terminateByName(const QString &name) override;
    int terminateProgram(const QString &path) override;
    [[noreturn]] void endThisProcess(int exitCode) override;
};

// Running processes as (pid, executable path) read from /proc.
struct ProcessEntry
{
    qint64 pid = 0;
    QString executable;    // full path, or the command name when the path is unreadable
    uint owner = uint(-2); // the user id owning the process (-2 when unknown)
};
QList<ProcessEntry> listProcesses();

} // namespace kv::platform

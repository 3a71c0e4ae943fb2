/*
 * Starts programs through QProcess and finds running ones by walking /proc. isRunning() and both
 * terminate methods take a new snapshot from listProcesses() on each call, so a process can end
 * between the listing and the signal. Matching goes by processNameMatches(), except in
 * terminateProgram(), which compares the full resolved path.
 */
#include "platform/linux/linuxprocesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace kv::platform {

qint64 LinuxProcesses::start(const QString &program, const QStringList &arguments)
{
    qint64 pid = -1;
    // The program's own folder becomes its working folder; a bare name resolves against the
    // current directory.
    const QString folder = QFileInfo(program).absolutePath();
    if (!QProcess::startDetached(program, arguments, folder, &pid))
        return -1;
    return pid;
}

int LinuxProcesses::runAndWait(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // A failed start gives -1, the same result as a crash further down.
    if (!p.waitForStarted())
        return -1;
    // -1 means no time limit: the calling thread blocks until the program ends.
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QList<ProcessEntry> listProcesses()
{
    QList<ProcessEntry> out;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &p : pids) {
        bool ok = false;
        // /proc also holds folders such as "sys"; only numeric names are processes.
        const qint64 pid = p.toLongLong(&ok);
        if (!ok)
            continue;
        ProcessEntry e;
        e.pid = pid;
        e.owner = QFileInfo(QStringLiteral("/proc/%1").arg(p)).ownerId();
        e.executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(p));
        // A program whose file was replaced or removed while it runs (an update) shows its path marked
        // " (deleted)": it is still that program.
        static const QString deleted = QStringLiteral(" (deleted)");
        // The existence check spares a file whose real name ends in this mark.
        if (e.executable.endsWith(deleted) && !QFileInfo::exists(e.executable))
            e.executable.chop(deleted.size());
        // The exe link cannot be read for kernel threads or, without the rights, other users'
        // processes; comm gives only a name, cut by the kernel to 15 characters.
        if (e.executable.isEmpty()) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(p));
            if (comm.open(QIODevice::ReadOnly))
                e.executable = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        if (!e.executable.isEmpty())
            out << e;
    }
    return out;
}

bool LinuxProcesses::isRunning(const QString &name)
{
    for (const ProcessEntry &e : listProcesses())
        if (processNameMatches(e.executable, name))
            return true;
    return false;
}

bool LinuxProcesses::terminateByName(const QString &name)
{
    bool result = false;
    const qint64 self = ::getpid();
    for (const ProcessEntry &e : listProcesses()) {
        if (e.pid == self || !processNameMatches(e.executable, name))
            continue;
        result = ::kill(pid_t(e.pid), SIGTERM) == 0;
    }
    return result;
}

int LinuxProcesses::terminateProgram(const QString &path)
{
    // The program file itself, links resolved, as /proc shows the running executable.
    const QString program = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so nothing is signalled.
    if (program.isEmpty())
        return 0;
    int ended = 0;
    const qint64 self = ::getpid();
    const uint user = ::getuid();
    for (const ProcessEntry &e : listProcesses()) {
        // Skips this process, other users' processes and same-named programs in other folders.
        if (e.pid == self || e.owner != user || e.executable != program)
            continue;
        if (::kill(pid_t(e.pid), SIGTERM) == 0)
            ++ended;
    }
    return ended;
}

void LinuxProcesses::endThisProcess(int exitCode)
{
    // _exit() runs no destructors or exit handlers and flushes no stdio buffers, so they are
    // flushed first.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

} // namespace kv::platform

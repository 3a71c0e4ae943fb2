/*
 * Hands out one process-control object, the installed replacement or else the Linux default, and
 * matches executable names.
 */
#include "platform/processes.h"

#include "platform/linux/linuxprocesses.h"

namespace kv::platform {

namespace {
Processes *g_processes = nullptr;
} // namespace

Processes &processes()
{
    static LinuxProcesses defaultProcesses;
    return g_processes ? *g_processes : defaultProcesses;
}

void setProcesses(Processes *p)
{
    g_processes = p;
}

bool processNameMatches(const QString &executable, const QString &wanted)
{
    if (wanted.isEmpty())
        return false;
    if (executable.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    // Cuts at both separators, so "C:\apps\Foo.exe" leaves "Foo.exe"; a wanted text that holds a
    // separator can match only in full, above.
    const QString base = executable.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return base.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace kv::platform

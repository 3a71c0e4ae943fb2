#pragma once
// Services the program installs at start-up. A routine that reaches another subsystem through a hook calls
// it with callService(): an installed hook runs; a missing one is never silent: it logs one line naming
// the service (once per name) and counts as missing, so the gap shows in the log, in the demo and in the
// program's own start-up check (missingServices() in mainwindow/program.h). A hook installed with a
// stand-in for a function still to come registers it as one (standins.h).
//
//   callService(startup::hooks().applyMenuRights, "startup.applyMenuRights", rights);

#include <QString>
#include <QStringList>

#include <utility>

namespace kv {

// Logs once per name that the service was asked for but is not installed, and keeps the name.
void reportMissingService(const QString &name);
// The names reported missing since the start (or the last reset).
QStringList reportedMissingServices();
void resetReportedMissingServices();

// Calls hook with args when it is installed; otherwise reports it missing. Returns whether it ran.
template <typename Hook, typename... Args> bool callService(const Hook &hook, const char *name, Args &&...args)
{
    if (!hook) {
        reportMissingService(QString::fromLatin1(name));
        return false;
    }
    hook(std::forward<Args>(args)...);
    return true;
}

} // namespace kv

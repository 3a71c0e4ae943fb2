/*
 * Collects the installers that static registrars add and runs them on a server, either all in name
 * order or one by name.
 */
#include "procedureset.h"

#include <algorithm>

namespace kvts {

namespace {

QList<ProcedureSet> &registry()
{
    // Made on first use, because registrars in other source files may run before this file's own
    // statics are initialised.
    static QList<ProcedureSet> sets;
    return sets;
}

} // namespace

ProcedureSetRegistrar::ProcedureSetRegistrar(const char *name, ProcedureSetInstaller install)
{
    registry().append({QString::fromUtf8(name), install});
}

QList<ProcedureSet> procedureSets()
{
    QList<ProcedureSet> sets = registry();
    std::sort(sets.begin(), sets.end(), [](const ProcedureSet &a, const ProcedureSet &b) { return a.name < b.name; });
    return sets;
}

void installProcedureSets(TestServer &server)
{
    for (const ProcedureSet &set : procedureSets()) {
        if (set.install)
            set.install(server);
    }
}

bool installProcedureSet(TestServer &server, const QString &name)
{
    for (const ProcedureSet &set : procedureSets()) {
        // A set without an installer counts as not found.
        if (set.name == name && set.install) {
            set.install(server);
            return true;
        }
    }
    return false;
}

} // namespace kvts

#include "foundation/system/services.h"

#include "foundation/system/log.h"

namespace kv {

namespace {

QStringList &reported()
{
    static QStringList names;
    return names;
}

} // namespace

void reportMissingService(const QString &name)
{
    if (reported().contains(name))
        return;
    reported().append(name);
    proc_WriteLog(QStringLiteral("SERVICE MISSING: ") + name + QStringLiteral(" is not installed"));
}

QStringList reportedMissingServices()
{
    return reported();
}

void resetReportedMissingServices()
{
    reported().clear();
}

} // namespace kv

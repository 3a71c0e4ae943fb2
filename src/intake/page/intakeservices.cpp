/*
 * Keeps the installed desk and the map-page hook in file-local holders, which the pages reach
 * through the accessors below.
 */
#include "intake/page/intakeservices.h"

#include "foundation/system/services.h"

namespace kv::intake {

namespace {
kv::ServiceRef<IntakeDesk> g_desk{"intake.desk"};
kv::Hook<void(QWidget *, const QUrl &)> g_mapPage{"intake.mapPage"};
} // namespace

void setIntakeDesk(IntakeDesk *desk)
{
    g_desk = desk;
}

kv::Hook<void(QWidget *, const QUrl &)> &mapPageHook()
{
    return g_mapPage;
}

IntakeDesk *intakeDesk()
{
    return g_desk;
}

} // namespace kv::intake

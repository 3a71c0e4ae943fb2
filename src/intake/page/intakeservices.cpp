#include "intake/page/intakeservices.h"

namespace kv::intake {

namespace {
IntakeDesk *g_desk = nullptr;
} // namespace

void setIntakeDesk(IntakeDesk *desk)
{
    g_desk = desk;
}

std::function<void(QWidget *, const QUrl &)> &mapPageHook()
{
    static std::function<void(QWidget *, const QUrl &)> hook;
    return hook;
}

IntakeDesk *intakeDesk()
{
    return g_desk;
}

} // namespace kv::intake

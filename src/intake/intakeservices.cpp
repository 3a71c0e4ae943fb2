/*
 * Keeps one borrowed desk pointer for the program, null until set.
 */
#include "intake/intakeservices.h"

namespace kv::intake {

namespace {
IntakeDesk *g_desk = nullptr;
} // namespace

void setIntakeDesk(IntakeDesk *desk)
{
    g_desk = desk;
}

IntakeDesk *intakeDesk()
{
    return g_desk;
}

} // namespace kv::intake

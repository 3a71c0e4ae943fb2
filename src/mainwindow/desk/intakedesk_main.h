#pragma once
// The main window's side of the intake pages: the screen a closed page returns to.

#include "intake/page/intakeservices.h"

namespace kv {

kv::intake::IntakeDesk &mainIntakeDesk();

} // namespace kv

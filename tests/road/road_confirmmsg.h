#pragma once
// The rider choice with the assignment's confirmation message: "설정" switches it on, the board's rider
// choice then sends the assignment that asks for the message, and "설정" switches it off again.

#include "procs_resend.h"
#include "road_checks.h"
#include "road_ui.h"

#include <QCheckBox>

namespace roadrun {

bool setConfirmMessage(bool on);

} // namespace roadrun

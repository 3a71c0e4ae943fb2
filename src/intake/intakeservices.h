#pragma once
// What the intake pages ask of the main window: going back to the screen a page was opened from. The
// composition root installs the main window's implementation; tests install a recording one.

#include <QString>

namespace kv::intake {

class IntakeDesk
{
public:
    virtual ~IntakeDesk() = default;
    // Shows the work screen named (current-screen name "FRM_ORD" or "FRM_ORD_OLD") and presses its
    // top-menu button.
    virtual void returnToScreen(const QString &screen) = 0;
};

void setIntakeDesk(IntakeDesk *desk);
IntakeDesk *intakeDesk();

} // namespace kv::intake

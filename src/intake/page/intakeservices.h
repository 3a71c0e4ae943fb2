#pragma once
// What the intake pages ask of the main window: going back to the screen a page was opened from. The
// composition root installs the main window's implementation; tests install a recording one.

#include "foundation/system/services.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kv::intake {

class IntakeDesk
{
public:
    virtual ~IntakeDesk() = default;
    // Shows the work screen named (current-screen name "FRM_ORD" or "FRM_ORD_OLD") and presses its
    // top-menu button.
    virtual void returnToScreen(const QString &screen) = 0;
    // The main window's modify routines (TFRM_MAIN.proc_Ord_Modify and proc_Ord_Modify_Quick) for an order
    // of the customer's history: order number, status, origin and short number.
    virtual void openOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                                    const QString &shortNum) = 0;
    virtual void openCourierOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                                           const QString &shortNum) = 0;
};

void setIntakeDesk(IntakeDesk *desk);
// Loads the customer's map page into the page's browser holder (a plain GET); the program installs it.
kv::Hook<void(QWidget *holder, const QUrl &url)> &mapPageHook();
IntakeDesk *intakeDesk();

} // namespace kv::intake

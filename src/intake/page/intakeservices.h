#pragma once
// What the intake pages ask of the main window: going back to the screen a page was opened from. The
// composition root installs the main window's implementation; tests install a recording one.

#include "foundation/system/services.h"
#include "intake/goods/basket.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kv::intake {

struct MadeOrder;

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
    // The modify page of an order a new-order page made by a save whose reply was lost (madeorder.h): the
    // intake's or the courier window's, by the order's type, with origin "1". unsavedGoods (the lines typed
    // on the new page) replace the order's goods on the modify page, to go out with its "수정". True when the
    // modify page shows the order.
    virtual bool openMadeOrder(const MadeOrder &order, const QList<BasketLine> &unsavedGoods) = 0;
};

void setIntakeDesk(IntakeDesk *desk);
// Loads the customer's map page into the page's browser holder (a plain GET); the program installs it.
kv::Hook<void(QWidget *holder, const QUrl &url)> &mapPageHook();
IntakeDesk *intakeDesk();

} // namespace kv::intake

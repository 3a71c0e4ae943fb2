#pragma once
// The courier order's saves over the intake calls: the new-order save, the modify save and the
// confirmation that follows either. The window runs the input checks and the questions first and acts on
// the outcome (close or stay); the boxes and log lines are written here.

#include "channel/outcome.h"
#include "courier/courierorder.h"

namespace kv::intake {
class IntakeCalls;
}

namespace kv::courier {

inline const QString kInsertProc = QStringLiteral("CS01_05_V12");
inline const QString kModifyProc = QStringLiteral("CS01_22_V14");
inline const QString kConfirmProc = QStringLiteral("CS01_19_V01");

struct InsertOutcome
{
    bool saved = false;   // the server accepted the order and answered its confirmation: the window closes
    bool unknown = false; // the order's reply or its confirmation's was lost, not told yet: the window's
                          // MadeOrderWatch (intake/save/madeorder.h) reads again, tells and acts
    QString ordNo;        // the order number when the server gave it
};

// Sends the new order with status newStatus ("1001" or "4003") through the intake's new-order request
// (intake::sendNewOrder), then its confirmation. A refusal, a request that never left and a failure while
// the request is built keep the window and its input with a box saying why. A lost reply is only logged
// (unknown): nothing is sent after a lost order reply, and the confirmation is not sent again.
InsertOutcome insertOrder(kv::intake::IntakeCalls &calls, const OrderForm &form, const User &user,
                          const QString &newStatus);
// Sends the changed order once: done, refused (the server's text shown) or unknown (told with
// kv::unknownOutcomeText(); the caller reads the order again). The confirmation runs after an answered reply;
// a request that never left the console is told with the network text and confirms nothing.
kv::OutcomeKind updateOrder(kv::intake::IntakeCalls &calls, const OrderForm &form, const User &user);
// The confirmation after either save (intake::confirmOrder); a lost reply reads the order's detail again
// as the user's before it is told unknown.
bool confirmOrder(kv::intake::IntakeCalls &calls, const QString &ordNo, const QString &userId);

// The box shown when the modify save stops because the chosen delivery group adds a delay.
QString delayGuardText(int delayMinutes);

} // namespace kv::courier

// TFRM_MAIN: receipt printing of an order (the board's print entries and the "인쇄" button).

#include "devices/receiptdata.h"
#include "devices/receiptprint.h"
#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "orders/board/frm_ord.h"

void TFRM_MAIN::proc_Print(const QString &sOrdNo, int iGubun, int iPrt)
{
    // A new printer is built for each call over PRINT_SET, so the job uses the printer settings as
    // they stand at that moment.
    kv::receipt::ReceiptPrinter printer(kv::receipt::sessionReceiptServices(), PRINT_SET);
    printer.print(sOrdNo, iGubun, iPrt);
}

// Asks the board for its focused order and prints it. Outside the board screen it does nothing;
// when the board gives a reason in "why", that text is shown and no receipt is made.
void TFRM_MAIN::printFocusedOrder()
{
    if (gs_CurForm != QLatin1String("FRM_ORD") || !FRM_ORD)
        return;
    const TFRM_ORD::PrintableOrder focused = FRM_ORD->focusedPrintOrder();
    if (!focused.why.isEmpty()) {
        func_ShowMsg(focused.why, QStringLiteral("I"));
        return;
    }
    // Only these four fields are filled; joined() turns them into the one text that print() takes
    // in place of a bare order number.
    kv::receipt::OrderText order;
    order.ordNo = focused.ordNo;
    order.address = focused.address;
    order.endCount = focused.endCount;
    order.storeName = focused.storeName;
    kv::receipt::ReceiptPrinter printer(kv::receipt::sessionReceiptServices(), PRINT_SET);
    printer.print(order.joined(), 1, -1, true);
}

// TFRM_MAIN: receipt printing of an order (the board's print entries and the "인쇄" button).

#include "devices/receiptdata.h"
#include "devices/receiptprint.h"
#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "orders/board/frm_ord.h"

#include <QSortFilterProxyModel>
#include <QTableView>

void TFRM_MAIN::proc_Print(const QString &sOrdNo, int iGubun, int iPrt)
{
    kv::receipt::ReceiptPrinter printer(kv::receipt::sessionReceiptServices(), PRINT_SET);
    printer.print(sOrdNo, iGubun, iPrt);
}

void TFRM_MAIN::printFocusedOrder()
{
    if (gs_CurForm != QLatin1String("FRM_ORD") || !FRM_ORD || !FRM_ORD->CTV_MAIN)
        return;
    const QModelIndex current = FRM_ORD->CTV_MAIN->currentIndex();
    if (!current.isValid())
        return;
    auto cell = [&](const char *name) {
        const int col = FRM_ORD->liveColumn(QLatin1String(name));
        return col < 0 ? QString() : current.sibling(current.row(), col).data(Qt::EditRole).toString();
    };
    kv::receipt::OrderText order;
    order.ordNo = cell("CTV_MAIN_ORD_NO");
    order.address = cell("CTV_MAIN_ADDR4");
    order.endCount = cell("CTV_MAIN_END_CNT");
    order.storeName = cell("CTV_MAIN_ORD_ST_NAME");
    if (order.ordNo.isEmpty())
        return;
    kv::receipt::ReceiptPrinter printer(kv::receipt::sessionReceiptServices(), PRINT_SET);
    printer.print(order.joined(), 1, -1, true);
}

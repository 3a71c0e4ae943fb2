// "지정배차/추천배차" and "타배송원배차" of the board's order menu: the rider-choice window for the menu's
// order, or the order-driven dispatch board when the user works with that one.

#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work.h"
#include "orders/delivery/ordermodel.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QAbstractProxyModel>
#include <QTableView>

namespace kv::orders {

void BoardOrderMenu::NEtcDvryClick()
{
    using kv::orders::ColId;
    if (gi_SelBrCount < 1) {
        func_ShowMsg(kv::orders::kNoBranchChecked, QStringLiteral("I"));
        return;
    }
    if (USER_SET.ViewWorkControlType.str() == QLatin1String("1")) {
        kv::callService(openOrderDrivenBoard, "board.openOrderDrivenBoard");
        return;
    }
    const QModelIndex at = kv::grid::baseIndex(m_board.grids.CTV_MAIN->currentIndex());
    if (!at.isValid() || at.model() != m_board.liveModel)
        return;
    const auto cell = [&](ColId id, int role) {
        const int col = m_board.liveModel->columnOf(id);
        return col < 0 ? QString() : m_board.liveModel->data(m_board.liveModel->index(at.row(), col), role).toString();
    };
    kv::orders::SingleOrderChoice order;
    order.ordNo = popupState.fields.orderNo;
    order.status = popupState.fields.orderStatus;
    order.focused.price = cell(ColId::ORD_AMT, Qt::EditRole);
    order.focused.distance = cell(ColId::DISTANCE, Qt::DisplayRole);
    order.focused.startName = cell(ColId::ORD_ST_NAME, Qt::DisplayRole);
    order.focused.destination = cell(ColId::ADDR4, Qt::DisplayRole);
    order.focused.ordNo = cell(ColId::ORD_NO, Qt::EditRole);

    // The riders are asked for again in full; the window shows the rider table as it stands and takes
    // the fresh answer in once when it comes.
    gs_DvryListStamp.clear();
    if (m_board.sameDay) {
        kv::orders::RiderListLoad &riders = m_board.sameDay->riders;
        connect(
            &riders, &kv::orders::RiderListLoad::loaded, this,
            [](bool ok) {
                if (ok && FRM_ORD_WORK && FRM_ORD_WORK->isVisible())
                    FRM_ORD_WORK->btnDvrySearchClick();
            },
            Qt::SingleShotConnection);
        riders.proc_Dvry_List();
    }
    kv::orders::openRiderChoiceSingle(m_board.window, order);
}

} // namespace kv::orders

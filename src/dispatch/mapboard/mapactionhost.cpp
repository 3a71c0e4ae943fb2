// The map board's actions over its panels.

#include "dispatch/mapboard/mapactionhost.h"

#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/ordermodel.h"

namespace kv::dispatch {

// ---- the view ----

QList<WaitingRow> MapLogicView::waitingRows() const
{
    // The rows come in the proxy's order and without those it filters out, so the result is what
    // the grid shows. The values are read from the model, so each proxy row is first turned into
    // its model row; one that has none is skipped.
    MapGridModel *m = m_logic.waiting.model();
    MapGridProxy *p = m_logic.waiting.proxy();
    QList<WaitingRow> out;
    for (int r = 0; r < p->rowCount(); ++r) {
        const int s = p->sourceRowAt(r);
        if (s < 0)
            continue;
        out << waitingRowAt(*m, s);
    }
    return out;
}

std::optional<WaitingRow> MapLogicView::waitingRowOf(const QString &ordNo) const
{
    // Looks in the model rather than the proxy, so an order hidden by the current filter is found
    // too. A row outside the model counts as not found.
    const int row = m_logic.waiting.waitingRow(ordNo);
    MapGridModel *m = m_logic.waiting.model();
    if (row < 0 || row >= m->rowCount())
        return std::nullopt;
    return waitingRowAt(*m, row);
}

// Answers from the logic's flag, not from the widget. hideFilteredPanel clears the same flag
// before it calls its hook, so the two agree even when no hook is set.
bool MapLogicView::filteredPanelShown() const
{
    return m_logic.waiting.orderViewShown;
}

QList<FilteredRow> MapLogicView::filteredRows() const
{
    MapGridModel *m = m_logic.waiting.filteredModel();
    MapGridProxy *p = m_logic.waiting.filteredProxy();
    QList<FilteredRow> out;
    for (int r = 0; r < p->rowCount(); ++r) {
        const int s = p->sourceRowAt(r);
        if (s < 0)
            continue;
        // The number and the tick come from the grid. An order that go_A1Orders no longer holds is
        // still listed, with its sequence number and status left blank.
        FilteredRow f;
        f.chk = m->text(s, QStringLiteral("cxGrid_ORD_CHK"));
        f.ordNo = m->text(s, QStringLiteral("cxGrid_ORD_NO"));
        // The grid shows no sequence number or status: the order's own.
        if (const PA1Order o = go_A1Orders.find(f.ordNo)) {
            f.todayAllNo = QString::number(o->ORD_TODAY_ALL_NO);
            f.status = o->ORD_STATUS_CD();
        }
        out << f;
    }
    return out;
}

void MapLogicView::hideFilteredPanel()
{
    m_logic.waiting.orderViewShown = false;
    if (hideFilteredPanelHook)
        hideFilteredPanelHook();
}

void MapLogicView::deleteOrderPins(const QString &ordNo)
{
    PA1Order o = go_A1Orders.find(ordNo);
    if (!o) {
        // An order already gone from the global list may still have pins on the map. A blank order
        // carrying just the number stands in for it, so that eraseOrder has an order to work from.
        o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, ordNo);
    }
    m_logic.drawing.eraseOrder(o);
}

// Puts back the image and caption worked out from the rider's present record. An unknown code
// changes nothing.
void MapLogicView::resetRiderPin(const QString &wkCode)
{
    if (const TMyWorker *w = riderByCode(wkCode))
        m_logic.drawing.changeRiderMarker(w->WkCode, riderNormalImage(*w), riderCaption(*w));
}

// The code is cleared before markSelectedRow runs, so the marking is made with no rider selected.
// During an action, the rider code in the action's selection must be cleared as well, because
// MapActionHost::push writes that one back over FLastWkCode.
void MapLogicView::riderDeselected()
{
    m_logic.selection.FLastWkCode.clear();
    m_logic.selection.label.clear();
    m_logic.selection.markSelectedRow();
}

void MapLogicView::refreshChangedRiders()
{
    m_logic.riders.refreshChangedRiders();
}

void MapLogicView::filterWaiting()
{
    m_logic.waiting.filterWaiting();
}

void MapLogicView::reloadWaiting()
{
    m_logic.waiting.reloadWaiting();
}

// The grid and the map are updated independently: an order that is not in the waiting list but is
// drawn still gets its marker redrawn. The order must not be null.
void MapLogicView::readyOrderChanged(const PA1Order &order)
{
    const int row = m_logic.waiting.waitingRow(order->ORD_NO());
    if (row >= 0) {
        // The bulk calls bracket the cell changes of this one row and must stay paired around
        // SetReadyCallUpdate.
        m_logic.waiting.model()->beginBulk();
        m_logic.waiting.SetReadyCallUpdate(row, order);
        m_logic.waiting.model()->endBulk();
    }
    // Without the hook the order counts as not drawn, and the map is left alone.
    if (orderDrawn && orderDrawn(order->ORD_NO()))
        m_logic.drawing.drawWaitingOrder(order, 2);
}

void MapLogicView::hideLeaveButton()
{
    m_logic.selection.leaveVisible = false;
    if (hideLeaveButtonHook)
        hideLeaveButtonHook();
}

void MapLogicView::rebuildAllRiders()
{
    // As the all-riders view does: no rider's orders stay listed on the rider-order panel.
    m_logic.selection.proc_WorkOrder(QString(), false);
    if (rebuildAllRidersHook)
        rebuildAllRidersHook();
}

// The bundle number comes from the order board's live list, not from the map board. It is empty
// when that board or its model does not exist, or when the order is not in the list.
QString MapLogicView::boardBundleNo(const QString &ordNo) const
{
    if (!FRM_ORD || !FRM_ORD->liveModel())
        return {};
    const kv::orders::DeliveryOrderModel *m = FRM_ORD->liveModel();
    const int row = m->rowOf(ordNo);
    const PA1Order o = row >= 0 ? m->orderAt(row) : PA1Order();
    return o ? o->ORD_GRP_NO() : QString();
}

QStringList MapLogicView::takeLeftTicks()
{
    return m_logic.waiting.leftTicks.take(m_logic.waiting.FWORK_CONTROL_ORD_NO);
}

// Only the first checked type counts: with B and A checked in that order, the flag of group B is
// returned. No value means that nothing is checked or that the type has no group, which differs
// from a group whose flag is empty.
std::optional<QString> lockCthOfCheckedType(const QStringList &selDvryTypeCd, const QVector<TDVRY_GRP_INFO> &groups)
{
    if (selDvryTypeCd.isEmpty())
        return std::nullopt;
    for (const TDVRY_GRP_INFO &g : groups)
        if (g.DVRY_TYPE_CD == selDvryTypeCd.constFirst())
            return g.DVRY_LOCKTIME_CTH_YN.str();
    return std::nullopt;
}

// ---- the host ----

MapActionHost::MapActionHost(MapBoardLogic &logic, MapActionServices &services, MapDeskServices &desk,
                             MapKeyTarget &target)
    : view(logic), actions(services, view), keys(actions, desk, target), m_logic(logic)
{
    // The store numbers and the store records are parallel lists. The index is checked against the
    // second list too, in case it is shorter. The caller must pass a valid pointer for found,
    // since it is written in every case.
    keys.storeTel = [](const QString &stCode, bool *found) {
        const qsizetype i = gsl_StNo.indexOf(stCode);
        *found = i >= 0 && i < ST_LIST.size();
        return *found ? ST_LIST.at(i).ST_TEL.str() : QString();
    };
    keys.checkedRiderOrders = [this] { return checkedRiderOrders(); };
}

// Copies the panels' state into the action's selection just before an action, so the action works
// on the present rows and not on those of the previous run. A focus hook that is not set counts as
// no focus.
void MapActionHost::pull()
{
    const MapSelectedRider &s = m_logic.selection;
    const MapWaitingOrders &w = m_logic.waiting;
    MapSelection &sel = actions.selection();
    sel.riderCode = s.FLastWkCode;
    sel.orderNo = s.FORDER_NO;
    sel.orderStatus = s.FSTATUS_CD;
    sel.orderTodayNo = s.FTODAY_ALL_NO;
    sel.orderRider = s.FWORK_CODE;
    sel.orderType = s.FORD_TYPE_CD;
    sel.riderOrderFocused = riderOrderFocused && riderOrderFocused();
    sel.waitingNo = w.FO_ORD_NO;
    sel.waitingStatus = w.FO_ORD_STATUS_CD;
    sel.waitingType = w.FO_ORD_TYPE_CD;
    sel.waitingFocused = waitingFocused && waitingFocused();
    keys.setMenuRider(s.FSELECT_WK_CODE);
    // The store of the order the row click chose, found by its number: the row current when the item runs may
    // be another order's (a reload that took the clicked row off moves the focus to its neighbour).
    const int row = sel.orderNo.isEmpty()
                        ? -1
                        : m_logic.selection.model()->findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), sel.orderNo);
    // When no order is chosen or its row has gone, the store code is empty instead of keeping the
    // one from an earlier action.
    keys.focusedStoreCode =
        row >= 0 ? m_logic.selection.model()->text(row, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")) : QString();
    actions.setUser(orders::sessionAssignUser());
    // Worked out again before each action, so a change in the checked delivery types takes effect
    // at the next one.
    actions.setLockFlag(lockCthOfCheckedType(gsl_SelDvryTypeCd, DVRY_GRP_INFO));
}

// Writes back only the rider, the menu's rider and the waiting order. The chosen rider order's
// fields go one way: a change an action makes to them in its selection is lost, and the next pull
// overwrites it.
void MapActionHost::push()
{
    MapSelectedRider &s = m_logic.selection;
    MapWaitingOrders &w = m_logic.waiting;
    const MapSelection &sel = actions.selection();
    s.FLastWkCode = sel.riderCode;
    s.FSELECT_WK_CODE = keys.menuRider();
    w.FO_ORD_NO = sel.waitingNo;
    w.FO_ORD_STATUS_CD = sel.waitingStatus;
    w.FO_ORD_TYPE_CD = sel.waitingType;
}

// The one way in for the buttons, menu items and function keys. The order matters: the refresh
// comes after push so that the panels draw the state the action left. If the action throws,
// neither push nor the refresh runs.
void MapActionHost::run(const std::function<void()> &action)
{
    pull();
    action();
    push();
    if (refresh)
        refresh();
}

QList<orders::CheckedOrder> MapActionHost::checkedRiderOrders() const
{
    QList<orders::CheckedOrder> out;
    // Reads the model itself, not a proxy, so ticked rows are collected in model order whatever
    // the view shows. A row counts only when its check cell is exactly "Y".
    MapGridModel *m = m_logic.selection.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->text(r, QStringLiteral("CTV_WK_ORD_CHK")) != QLatin1String("Y"))
            continue;
        out << orders::CheckedOrder{m->text(r, QStringLiteral("CTV_WK_ORD_ORD_NO")),
                                    m->text(r, QStringLiteral("CTV_WK_ORD_STATUS_CD")),
                                    m->text(r, QStringLiteral("CTV_WK_ORD_TYPE"))};
    }
    return out;
}

} // namespace kv::dispatch

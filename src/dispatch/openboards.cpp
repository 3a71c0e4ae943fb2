/*
 * Passes each call on to the dispatch board window of the given kind, or, where no kind is given,
 * to the board that supports the call. The board is looked up anew from the global flags and
 * window pointers each time, so nothing is stored here, and a closed board gives false, -1, an
 * empty text or no action. On the map board the waiting grid and FWORK_CONTROL_ORD_NO run in
 * parallel, row for row, and must change together. Ticks of orders leaving the map or classic grid
 * are noted in leftTicks and put back by appendWaiting if the order returns.
 */
#include "dispatch/openboards.h"

#include "dispatch/classic/classicboard.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/orderboard/orderboard.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "orders/sameday/samedaymodel.h"

#include <QWidget>

namespace kv::dispatch {

namespace {

// The flag decides, not the pointer: with gb_WorkControl2 off the board counts as closed even if
// the pointer is still set.
TFRM_WORK_CONTROL2 *mapBoard()
{
    return gb_WorkControl2 ? FRM_WORK_CONTROL2 : nullptr;
}

// The pointer is tested as well because board() is called through it.
kv::dispatch::ClassicBoard *classicBoard()
{
    return gb_WorkControl && FRM_WORK_CONTROL ? &FRM_WORK_CONTROL->board() : nullptr;
}

kv::dispatch::OrderBoard *orderBoard()
{
    return gb_WorkControlO && FRM_WORK_CONTROL_O ? &FRM_WORK_CONTROL_O->board() : nullptr;
}

int readyColumn(const TFRM_WORK_CONTROL2 *b, const char *name)
{
    return b->readyRows->columnOf(QString::fromLatin1(name));
}

} // namespace

bool OpenBoards::isOpen(Kind kind) const
{
    switch (kind) {
    case Classic:
        return classicBoard() != nullptr;
    case Map:
        return mapBoard() != nullptr;
    case OrderDriven:
        return orderBoard() != nullptr;
    case None:
        break;
    }
    return false;
}

// For the map board the row is the order number's place in FWORK_CONTROL_ORD_NO, not a search of
// the grid. An unknown number gives -1, as a closed board does.
int OpenBoards::waitingRow(Kind kind, const QString &ordNo) const
{
    if (kind == Map && mapBoard())
        return int(mapBoard()->FWORK_CONTROL_ORD_NO.indexOf(ordNo));
    if (kind == OrderDriven && orderBoard())
        return orderBoard()->waitingRow(ordNo);
    if (kind == Classic && classicBoard())
        return classicBoard()->waitingRow(ordNo);
    return -1;
}

int OpenBoards::appendWaiting(Kind kind, const QString &ordNo)
{
    // An order ticked before the lists wrote the grid anew comes back ticked (leftticks.h).
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr) {
        // The row starts empty and gets only its order number here; writeWaiting fills the rest.
        // The number is added to the list in the same step, so that the new row and the list's
        // last entry stay at the same index. No check for an order already listed is made here.
        const int row = b->readyRows->appendRow({});
        b->readyRows->setCell(row, readyColumn(b, "DMO_ORD_NO"), ordNo);
        b->FWORK_CONTROL_ORD_NO.append(ordNo);
        kv::dispatch::MapWaitingOrders &waiting = b->panelLogic().waiting;
        // A tick the near-order panel still holds stays there alone: the order goes once, as the user ticked it.
        if (waiting.leftTicks.takeBack(ordNo) && !waiting.filteredTicked(ordNo))
            waiting.model()->setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        return row;
    }
    if (OrderBoard *o = kind == OrderDriven ? orderBoard() : nullptr)
        return o->appendWaiting(ordNo);
    if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr) {
        const int row = c->appendWaiting(ordNo);
        // Without a new row takeBack is not called, so the remembered tick is not used up.
        if (row >= 0 && c->leftTicks().takeBack(ordNo))
            c->waitingRows.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        return row;
    }
    return -1;
}

// The order-driven board has no branch here, so its stamp is always empty.
QString OpenBoards::waitingStamp(Kind kind, int row) const
{
    if (const TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr)
        return b->readyRows->cell(row, readyColumn(b, "DMO_ORD_MOD_DATE")).toString();
    if (const ClassicBoard *c = kind == Classic ? classicBoard() : nullptr)
        return c->waitingStamp(row);
    return {};
}

// Each condition tests the kind before the open board. If the board of that kind is closed, the
// remaining branches fail on the kind and nothing is written to another board.
void OpenBoards::writeWaiting(Kind kind, int row, const PA1Order &order)
{
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr)
        b->SetReadyCallUpdate(row, order);
    else if (OrderBoard *o = kind == OrderDriven ? orderBoard() : nullptr)
        o->writeWaiting(row, order);
    else if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr)
        c->writeWaiting(row, order);
}

// An order the lists take off a board's waiting grid while the user has it ticked is kept, and the board's next
// "배차" press tells it was not sent (leftticks.h): the grid alone would leave nothing ticked to tell.
void OpenBoards::removeWaiting(Kind kind, int row)
{
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr) {
        // The -1 of an order not found ends here, as does a row past the list.
        if (row >= 0 && row < b->FWORK_CONTROL_ORD_NO.size()) {
            kv::dispatch::MapWaitingOrders &waiting = b->panelLogic().waiting;
            // A tick in the near-order panel counts too: the panel's row leaves with the order.
            waiting.leftTicks.noteLeaving(*waiting.model(), row,
                                          waiting.filteredTicked(b->FWORK_CONTROL_ORD_NO.at(row)));
            b->readyRows->removeRowAt(row);
            b->FWORK_CONTROL_ORD_NO.removeAt(row);
        }
    } else if (OrderBoard *o = kind == OrderDriven ? orderBoard() : nullptr) {
        // Here too the tick is noted while the row still exists; after the removal the index would
        // mean the next order.
        o->leftTicks.noteLeaving(o->stripRows, row);
        o->removeWaiting(row);
    } else if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr) {
        c->leftTicks().noteLeaving(c->waitingRows, row);
        c->removeWaiting(row);
    }
}

void OpenBoards::clearWaiting(Kind kind, bool alsoSelection)
{
    // The map and classic boards write their grids again from the lists: a ticked order that does not come
    // back is told at the next press. The order-driven board's strip is the user's own pick, not written again.
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr) {
        kv::dispatch::MapWaitingOrders &waiting = b->panelLogic().waiting;
        // The near-order panel is not written again: its ticked row stays, but its order may not come back.
        for (int row = 0; row < waiting.model()->rowCount(); ++row)
            waiting.leftTicks.noteLeaving(
                *waiting.model(), row,
                waiting.filteredTicked(waiting.model()->text(row, QStringLiteral("DMO_ORD_NO"))));
        b->readyRows->clearRows();
        b->FWORK_CONTROL_ORD_NO.clear();
        // Only the map board looks at alsoSelection; the other two clear the same way whatever its
        // value.
        if (alsoSelection)
            b->FSLSelectOrdNo.clear();
    } else if (OrderBoard *o = kind == OrderDriven ? orderBoard() : nullptr) {
        o->clearWaiting();
    } else if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr) {
        c->leftTicks().noteAll(c->waitingRows);
        c->clearWaiting();
    }
}

// Only the classic board is asked; false also when it is closed, whatever other boards are open.
bool OpenBoards::mapVisible() const
{
    const ClassicBoard *c = classicBoard();
    return c && c->mapVisible();
}

void OpenBoards::drawWaitingOrder(Kind kind, const PA1Order &order, int addType)
{
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr)
        b->SetDrawMapOrdReadyAdd(order, addType);
    else if (OrderBoard *o = kind == OrderDriven ? orderBoard() : nullptr)
        o->drawWaitingOrder(order, addType);
    else if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr)
        c->drawing.drawWaitingOrder(order, addType);
}

// Does nothing for the order-driven board, which has no branch here.
void OpenBoards::eraseWaitingOrder(Kind kind, const PA1Order &order)
{
    if (TFRM_WORK_CONTROL2 *b = kind == Map ? mapBoard() : nullptr)
        b->SetDrawMapDeleteOrd(order);
    else if (ClassicBoard *c = kind == Classic ? classicBoard() : nullptr)
        c->drawing.eraseOrder(order);
}

// FWORK_CONTROL_ORD_NO2 and nearOrderRows are matched by index, like the waiting pair, and work on
// the map board only.
void OpenBoards::removeSecondOrder(const QString &ordNo)
{
    TFRM_WORK_CONTROL2 *b = mapBoard();
    if (!b)
        return;
    const qsizetype row = b->FWORK_CONTROL_ORD_NO2.indexOf(ordNo);
    if (row < 0)
        return;
    // The grid may hold fewer rows than the list, so its row is removed only if it exists; the
    // number leaves the list in either case. When the last one goes, the panel is hidden.
    if (row < b->nearOrderRows->rowCount())
        b->nearOrderRows->removeRowAt(int(row));
    b->FWORK_CONTROL_ORD_NO2.removeAt(row);
    if (b->FWORK_CONTROL_ORD_NO2.isEmpty())
        b->pnl_Order_View->hide();
}

// For the order-driven kind the call goes to the window itself, not to its board(), so
// orderBoard() serves only as the test that it is open.
void OpenBoards::writeBroughtRiders(Kind kind)
{
    if (kind == Map && mapBoard())
        mapBoard()->proc_WorkReadInfo();
    else if (kind == OrderDriven && FRM_WORK_CONTROL_O && orderBoard())
        FRM_WORK_CONTROL_O->proc_WorkReadInfo();
    else if (kind == Classic && classicBoard())
        classicBoard()->readRiderInfo();
}

void OpenBoards::writeChangedRiders(Kind kind)
{
    if (kind == Map && mapBoard())
        mapBoard()->proc_WorkChangeInfo();
    else if (kind == OrderDriven && FRM_WORK_CONTROL_O && orderBoard())
        FRM_WORK_CONTROL_O->proc_WorkChangeInfo();
    else if (kind == Classic && classicBoard())
        classicBoard()->changeRiderInfo();
}

// No kind is given, so the first open board in the order order-driven, map, classic does the
// redraw, and the others are not called even if open.
void OpenBoards::redrawMovedRiders()
{
    if (OrderBoard *o = orderBoard())
        o->redrawMovedRiders();
    else if (TFRM_WORK_CONTROL2 *b = mapBoard())
        b->redrawMovedRiders();
    else if (ClassicBoard *c = classicBoard())
        c->drawing.redrawMovedRiders();
}

// Rider orders are drawn and erased through here on the order-driven board only; without it the
// call has no effect.
void OpenBoards::drawRiderOrder(const PA1Order &order, int addType)
{
    if (OrderBoard *o = orderBoard())
        o->addRiderOrder(order, addType);
}

void OpenBoards::eraseRiderOrder(const QString &stCode, const QString &todayAllNo)
{
    if (OrderBoard *o = orderBoard())
        o->eraseRiderOrder(stCode, todayAllNo);
}

void OpenBoards::redrawChangedStripOrders()
{
    if (OrderBoard *o = orderBoard())
        o->refreshWaitingStrip(false);
}

} // namespace kv::dispatch

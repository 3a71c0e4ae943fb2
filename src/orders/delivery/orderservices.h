#pragma once
// What the delivery-order applier asks of other subsystems: the open dispatch board and the effects that
// must run after an apply (sounds, receipts). Windows install real implementations; tests record.

#include "foundation/records/records_order.h"

#include <QString>

namespace kv::orders {

// The dispatch board that is open, addressed as one: the classic board, else the map board, else the
// order-driven board (the first open one in this order).
class DispatchBoards
{
public:
    enum Kind
    {
        None,
        Classic,
        Map,
        OrderDriven
    };
    virtual ~DispatchBoards() = default;

    virtual bool isOpen(Kind kind) const = 0;
    // The waiting grid of a board: its row of an order (-1 when absent), appending a row, the change
    // stamp last written into a row, writing a row and deleting one.
    virtual int waitingRow(Kind kind, const QString &ordNo) const = 0;
    virtual int appendWaiting(Kind kind, const QString &ordNo) = 0;
    virtual QString waitingStamp(Kind kind, int row) const = 0;
    virtual void writeWaiting(Kind kind, int row, const PA1Order &order) = 0; // SetReadyCallUpdate
    virtual void removeWaiting(Kind kind, int row) = 0;
    // Empties the waiting grid with its order-number index and, when alsoSelection, the board's list of
    // selected orders (a full rebuild of the ready orders).
    virtual void clearWaiting(Kind kind, bool alsoSelection) = 0;
    // The map of the classic board is showing.
    virtual bool mapVisible() const = 0;
    // SetDrawMapOrdReadyAdd: draws a waiting order's pins and line on the board's map (addType 1 a new
    // order, 2 the same order again: its pin moved and recoloured).
    virtual void drawWaitingOrder(Kind kind, const PA1Order &order, int addType) = 0;
    // SetDrawMapDeleteOrd: takes a waiting order's pins and line off the board's map.
    virtual void eraseWaitingOrder(Kind kind, const PA1Order &order) = 0;
    // The map board's second order grid: drop the order when listed (hiding the panel when it empties).
    virtual void removeSecondOrder(const QString &ordNo) = 0;
    // Batch-level refreshes: the riders a batch brought (gsl_WkRefresh; proc_WorkReadInfo) and the riders
    // whose orders changed (gsl_WkOrdChanged; proc_WorkChangeInfo) written again on the board.
    virtual void writeBroughtRiders(Kind kind) = 0;
    virtual void writeChangedRiders(Kind kind) = 0;
    // proc_SetWorkPosotionChange: redraws the riders whose position changed (gsl_WkPosChange).
    virtual void redrawMovedRiders() = 0;
    // The order-driven board's selected rider page: an order of that rider drawn (SetDrawMapOrdBaeChaAdd;
    // addType as above), and an order taken off with its store's pin when nothing else shows it
    // (SetDrawMapOrdDelete).
    virtual void drawRiderOrder(const PA1Order &order, int addType) = 0;
    virtual void eraseRiderOrder(const QString &stCode, const QString &todayAllNo) = 0;
    // The order-driven board re-checks the orders of gsl_OrdChangeMulti in its strip and empties the list.
    virtual void redrawChangedStripOrders() = 0;
};

// Effects an apply collects and runs after it: they may show windows or wait, so never inside one.
class OrderEffects
{
public:
    virtual ~OrderEffects() = default;
    // Plays sound resource idx (the mute setting is the player's business; proc_playsound).
    virtual void playSound(int idx) = 0;
    // Prints the receipt entry (order number, address, count and store name joined by the character 2) on
    // printer (0 to 3); kind as the main window's proc_Print takes it.
    virtual void printReceipt(const QString &entry, int kind, int printer) = 0;
};

// The open bundle window, kept in step with the live orders while a batch is applied. Nothing here may
// show a box, wait or load: a window that must close because of a batch closes and tells the user in
// afterBatch(), which the applier calls once the batch is applied.
class BundleUpkeep
{
public:
    virtual ~BundleUpkeep() = default;
    virtual bool isOpen() const = 0;
    // A live row was written from the order: the bundle and candidate lists follow it.
    virtual void upkeepUpdate(const PA1Order &order) = 0;
    // The order left the live grid. closeWhenBase: the window closes when the order is its base order.
    // candidatesOnly: only the candidate list loses it.
    virtual void upkeepRemove(const QString &ordNo, bool closeWhenBase, bool candidatesOnly) = 0;
    // After a full load: orders no longer on the live grid leave both lists.
    virtual void upkeepKeepOnly(const TA1Orders &live) = 0;
    virtual void afterBatch() = 0;
};

} // namespace kv::orders

#pragma once
// What the map board's rider and order panels ask of the board's map page: its pins, lines and rider
// markers. The board implements it over its page; the panels' tests record the calls.

#include "foundation/records/records_order.h"

#include <QString>

namespace kv::dispatch {

class PanelMap
{
public:
    virtual ~PanelMap() = default;

    // Removes an order's pins and lines (SetDrawMapDeleteOrd; the record may be a stand-in carrying only
    // its keys).
    virtual void eraseOrder(const PA1Order &order) = 0;
    // Draws a waiting order: 1 new, 2 again.
    virtual void drawWaitingOrder(const PA1Order &order, int addType) = 0;
    // Redraws the riders listed in gsl_WkPosChange.
    virtual void redrawMovedRiders() = 0;
    // Pins and line of one order of the selected rider. hasRow: the rider-order grid lists the order
    // already; destMoved: the destination stored in that row differs from the order's.
    virtual void drawRiderOrder(const PA1Order &order, bool hasRow, bool destMoved) = 0;
    // Hides and forgets the selected rider's destination pins and lines and the store pins that no shown
    // order needs any more.
    virtual void clearRiderOrderDrawing() = 0;
    // Gives a rider's marker its picture and caption.
    virtual void changeRiderMarker(const QString &wkCode, const QString &image, const QString &caption) = 0;
    // Moves a rider's marker to his position.
    virtual void moveRiderMarker(const QString &wkCode) = 0;
    // With a selected rider: closes his marker's info overlay and shows every other rider marker. Without
    // one: shows the marker of every rider whose board mark is "S".
    virtual void riderMarkerPass(const QString &selectedWkCode) = 0;
    // Asks the page for its state ("1": zoom level, "2": the map centre); the answer comes back through
    // the board.
    virtual void getInfo(const QString &kind) = 0;
};

} // namespace kv::dispatch

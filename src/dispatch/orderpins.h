#pragma once
// What the boards' pages draw of riders, stores and orders, shared by every board: where an order's pin
// stands, the path text of a line, the minutes an order has waited, and the rider and store records by
// code.

#include "foundation/records/records_order.h"
#include "foundation/records/records_rider.h"
#include "foundation/records/records_store.h"

#include <QString>

namespace kv::dispatch {

// The rider of the rider table by code; nothing for an empty or unknown code.
TMyWorker *riderByCode(const QString &code);
// What an action says when the rider it was started on left the list since (pointerhold.h): the rider by
// name while the rider table still has him, else by code. The action sends nothing.
QString riderGoneText(const QString &code);
// The store of the store table by code; nothing for an empty or unknown code.
const TST_LIST *storeByCode(const QString &code);

// A path of two points: longitude, ",", latitude, the points joined by "│".
QString linePath(const QString &lng1, const QString &lat1, const QString &lng2, const QString &lat2);

// Where an order's pin stands: its destination, or just east of its start (longitude + 0.001128) when the
// destination has no coordinates (fallback).
struct PinPoint
{
    QString lng, lat;
    bool fallback = false;
};
PinPoint orderPinPoint(const TA1ORDER &o, bool trimStart);

// Whole minutes between the order's request change and now, over the full difference ("0" without an
// order time; an unreadable time counts as now).
QString orderMinutesText(const TA1ORDER &o);

} // namespace kv::dispatch

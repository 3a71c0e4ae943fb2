#pragma once
// The live and completed delivery-order lists ("CS01_01_V07", call type "ADM10") of the demo
// organisation, served from a seeded order generator (orders_seed.h) that advances one step per live
// request. Values: ORDERS_SEED (generator seed, default 2026; read when the first request comes),
// ORDERS_PAGE_ROWS (rows per page; default the request's page count), ORDERS_STEPS (generator steps per
// live request, default 1), ORDERS_MOVE (an order number: the next live request moves that order to its
// next status, see OrderGenerator::moveOn, while it sits out that request's generator steps; then the value
// is cleared), ORDERS_EARLIER_STEPS (busy steps of the day before the first list, default none: see
// OrderGenerator::playEarlierDay; the other lists of the board take as many steps). Stores come from "ref_stores"
// (ST_CODE, ST_NAME, BR_CODE, HD_CODE, and DVRY_TYPE_CD, the delivery type the orders carry), two orders of three from
// the demo branch's stores, and riders from "ref_riders" when present.
//
// A head-office user (user type "7...") gets the orders of its own head office only.
//
// What each answer carried (its stamp and rows) is in the server's journal (journal.h).
//
// Faults are scripted with the server's scripts; the replies below are the ones a test needs most.

#include "dataset.h"
#include "serverreply.h"

#include <QDateTime>

#include <functional>

namespace kvts::orders {

inline const QString kOrderProc = QStringLiteral("CS01_01_V07");
// Status change of a delivery order (order value 0, new status value 4) and the settlement cancel
// "CS01_27_V01" ("ADM1"): the change moves the order in the generator, so the next live list carries it.
inline const QString kStatusProc = QStringLiteral("CS01_11_V03");
// Its request comes with seven values (the dispatch boards: "…│new status│││") or eight (the order board);
// every change asked for is appended to STATUS_CHANGES as (order number, new status, value count).
inline const QString kStatusChanges = QStringLiteral("STATUS_CHANGES");
inline const QString kMoveValue = QStringLiteral("ORDERS_MOVE");
// Another desk of the organisation on the same orders: while ORDERS_OTHER_DESK holds a status, the next status
// change that comes finds its order given that status by another desk just before it (then the value is
// cleared), as when two dispatchers act on one order at once. The other desk's change is a desk's own
// (OrderGenerator::changeStatus, with its history line), so after a cancel ("4002") the request is refused as any
// change of a finished order is. An order that is unknown or already finished is left alone. Each change made is
// appended to OTHER_DESK_CHANGES as (order number, status it took, sequence of the request it went before).
inline const QString kOtherDeskValue = QStringLiteral("ORDERS_OTHER_DESK");
inline const QString kOtherDeskChanges = QStringLiteral("OTHER_DESK_CHANGES");
// The user the other desk's changes carry in the order's history.
inline const QString kOtherDeskUser = QStringLiteral("desk2");
inline const QString kEarlierStepsValue = QStringLiteral("ORDERS_EARLIER_STEPS");
// An order copy ("CS01_30_V01", "ADM3": order value 0, tag value 3, "1" received, "2" requested) makes a
// new order of the generator that the next live list carries; the bundle-dispatch cancel ("CS01_65_V01",
// "ADM1": order value 0, type value 4) puts a dispatched or picked-up order back to requested without a
// rider, with "2" every dispatched or picked-up order of its bundle too.
inline const QString kCopyProc = QStringLiteral("CS01_30_V01");
// The orders made from another one by a re-take of a cancelled order: (new order, source order).
inline const QString tOrderSources = QStringLiteral("order_sources");
inline const QString kBundleCancelProc = QStringLiteral("CS01_65_V01");

// The time a hand-run server starts its orders at (ORDERS_BASE_TIME, "yyyy-MM-dd HH:mm:ss"); invalid when
// not set: the generators then keep their fixed day. Every live list of the board follows it.
QDateTime ordersBaseTime(const Dataset &data);

class OrderGenerator;
// Runs change on this server's order generator (made from the data on first use) under the lock of the
// order procedures, so a change is never half seen by a list. False, with change not run, when the order
// procedures are not installed on the server whose data this is.
bool withOrderGenerator(Dataset &data, const std::function<void(OrderGenerator &)> &change);

// A reply whose code is not "1" (its stamp and rows as given).
Reply failedOrderReply(const QString &code, const QString &msg, const QString &stamp);
// Two pages, the second of which is not JSON.
Reply notJsonOrderReply();
// One page with a row of too few values and one whole row.
Reply shortRowOrderReply(const QString &stamp);

} // namespace kvts::orders

#pragma once
// The riders' lists of carried orders and the dispatch boards' list of orders waiting for dispatch, kept
// in step with every order the delivery-order applier places.

#include "foundation/records/records_order.h"
#include "orders/delivery/orderservices.h"

namespace kv::orders {

// Keeps the riders' carried-order lists (MY_WORKER) after an order's record was filled: an order leaves
// the list of its previous rider and enters its new rider's while dispatched or started (3001, 3003);
// an order that leaves those statuses leaves its rider's list. Riders whose lists changed are noted in
// gsl_WkOrdChanged. An unknown rider is skipped on its own side only.
void proc_WkAddA1Order(const PA1Order &order);

// Keeps go_A1Orders / gsl_A1OrdNo (orders waiting for dispatch: 2001 and 1002 while visible) and the
// open board's waiting grid. boards may be null (no board exists).
// notListed: the caller knows the order's number is not in go_A1Orders (a full load that met the
// number first), so the list is not searched.
void proc_SetA1ReadyOrder(const PA1Order &order, DispatchBoards *boards, qint64 nowMs, bool notListed = false);
// The same for an order whose number's UTF-8 bytes and their key (kv::KeyIndex::keyOf) the caller holds:
// the list is searched by them, without keying the number's text again.
void proc_SetA1ReadyOrder(const PA1Order &order, DispatchBoards *boards, qint64 nowMs, const kv::KeyIndex::Key &key,
                          QByteArrayView number);

// Hands the open dispatch board its full set of waiting orders: the map board, else the classic board,
// get their waiting grid rebuilt from go_A1Orders (requests and waiting orders); the order-driven board
// only has the rows it already holds rewritten from the live list. boards may be null.
void SetWorkControlFirstReadyData(DispatchBoards *boards, const TA1Orders &liveOrders);

// The order-driven board is kept by the applier only while it is open and the classic board is not.
bool orderBoardKept(const DispatchBoards *boards);

// Takes the order off the order-driven board's waiting grid when it is there; withPin also removes its
// pin from the board's map. Nothing unless the board is kept (above).
void takeOffOrderBoard(DispatchBoards *boards, const TA1ORDER &order, bool withPin = true);

} // namespace kv::orders

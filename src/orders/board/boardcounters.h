#pragma once
// The board's status counters and the completed orders' payment summary as they are shown: the counter
// slot of a status, whether an order counts for the current selection, the nine label texts, the summary
// text, the full recount after a selection change and the store-order counters. The counts themselves
// live in BoardCounters and follow the rows of the order models (ordermodel.h): every row remembers what
// it added, so a rewrite, a removal or a reload takes back exactly that.

#include "orders/delivery/ordermodel.h"

#include <QString>

#include <array>

class QAbstractItemModel;

namespace kv::orders {

// Slot of a status: 1 received (1001), 2 requested (2001, 2002), 3 dispatched (3001), 4 departed (3003),
// 5 completed (4001), 6 waiting (1002, 1007), 7 cancelled (4002), 8 every other code.
int func_GetStatusTypeIndex(int status);
// A status text as a number; 1001 for a text that is not one.
int statusNumberOr1001(const QString &status);

// Whether an order counts for the current selection: call-centre agents by checked order path, else by
// checked POS type; everyone else by the order's or the dispatch branch being checked, and a branch
// user also for an order of no dispatch branch that is not dispatched yet.
bool func_CheckOrderViewYN(const QString &ordBrCode, const QString &cthBrCode, const QString &pathCd,
                           const QString &posTypeCd, int status);

// FI_CALL_SUM: element 0 every counted order, 1..8 by slot.
using CallSums = std::array<int, 9>;
CallSums callSums(const BoardCounters &counters);

// The nine label texts (total first, then slots 1..8). Before the completed orders are loaded the
// completed and cancelled labels read "-" and the total leaves them out.
std::array<QString, 9> counterLabelTexts(const CallSums &sums, bool completedLoaded);

// "선결제(n):amt 현금(n):amt 현금(P)(n):amt 카드(n):amt", every number with thousands separators.
QString paymentSummaryText(const BoardCounters &counters);

// Counts every row of both grids again by func_CheckOrderViewYN (after a picker changed the selection
// or a full load); the store counters and the payment summary are left alone.
void proc_RecountStatusCalls(DeliveryOrderModel &live, DeliveryOrderModel &comp);

// Store-order counters from the rows a store-order grid shows: element 0 every row, 1 statuses 1001,
// 1002 and 2001, 5 status 4001, 7 status 4002, 8 any other status; statusColumn is the status column of
// the shown model. Any grid of store-order rows can use it.
using StoreOrderCounts = std::array<int, 10>;
StoreOrderCounts procA2Check(const QAbstractItemModel *shown, int statusColumn);

// The label texts of the store-order counters (element 0 first, then 1..8).
std::array<QString, 9> storeOrderLabelTexts(const StoreOrderCounts &counts);

} // namespace kv::orders

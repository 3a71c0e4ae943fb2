#pragma once
// A store's app and table orders as the modify page loads and saves them (call type "ADM3"), on the live
// board's store orders (board_seed.h), so that a change shows on the next store-order list:
//   "CS01_56_V01" the order (order number, user ID, list kind): OUT_ROW1 the header as a text row of 47
//                 values, OUT_ROW2 its goods lines, OUT_ROW3 their add-ons (the demo goods of the store
//                 until the console replaced them);
//   "CS01_62_V01" the save (17 values): table numbers, visit time, amounts, payment, goods summary, phone,
//                 remark and kitchen minutes become the order's, and its history gains a change row;
//   "CS01_58_V01" the goods reset (order number, user ID): the order's goods are dropped;
//   "CS01_59_V01" a goods line (26 values; goods number "0" is the line of an order without goods): kept
//                 with the next line number, which OUT_VAL carries;
//   "CS01_61_V01" an add-on line (11 values, value 3 the goods line's number);
//   "CS01_60_V01" the confirmation (order number).
// Unknown orders and wrong value counts are refused; faults are scripted with the server's scripts.

#include "board_seed.h"
#include "dataset.h"

#include <functional>

namespace kvts {
class TestServer;
}

namespace kvts::apporders {

inline const QString kLoadProc = QStringLiteral("CS01_56_V01");
inline const QString kSaveProc = QStringLiteral("CS01_62_V01");
inline const QString kResetProc = QStringLiteral("CS01_58_V01");
inline const QString kGoodsProc = QStringLiteral("CS01_59_V01");
inline const QString kAddOnProc = QStringLiteral("CS01_61_V01");
inline const QString kConfirmProc = QStringLiteral("CS01_60_V01");

// Rows: order number, line number, then the goods line's values as received.
inline const QString kGoodsLines = QStringLiteral("APP_GOODS_LINES");
// Rows: order number, goods line number, then the add-on's values as received.
inline const QString kAddOnLines = QStringLiteral("APP_ADDON_LINES");
// Rows: order number, for orders whose demo goods were dropped.
inline const QString kReplaced = QStringLiteral("APP_GOODS_REPLACED");
// Rows: order number, one per confirmation received.
inline const QString kConfirmed = QStringLiteral("APP_CONFIRMED");

// Runs a step on the board's generator (holding its lock); the board's procedure set provides it.
using BoardAccess = std::function<void(Dataset &, const std::function<void(orders::BoardGenerator &)> &)>;
void addProcedures(TestServer &server, const BoardAccess &board);

// The header of "CS01_56_V01" for an order (47 values).
QStringList headerValues(const orders::DemoStoreOrder &o);

} // namespace kvts::apporders

#pragma once
// The goods procedures of the test server (procs_goods.cpp) that other procedure files reach: the goods
// save behind "CS05_02_V01" (which also serves the order-app registration with six values), and the
// stored options and group members the store goods load serves once a store's were written.

#include "dataset.h"

namespace kvts {
struct Request;
class Reply;
} // namespace kvts

namespace kvts::goods {

// The goods save: 13 values (store, goods number or empty for a new goods, user, name, status, order
// status, price, discount, period, time, daily and per-order limit, description).
Reply saveGoods(const Request &req, Dataset &data);
inline constexpr int kGoodsSaveValues = 13;

// The options and add-ons of one goods as the goods load serves them (OUT_ROW3 rows).
QList<Dataset::Row> optionRows(const Dataset &data, const QString &st, const QString &goodsNo);
// The group memberships of the store's goods (OUT_ROW2 rows): those saved, or fallback when the store's
// group goods were never saved.
QList<Dataset::Row> memberRows(const Dataset &data, const QString &st, const QList<Dataset::Row> &items,
                               const std::function<QList<Dataset::Row>()> &fallback);

} // namespace kvts::goods

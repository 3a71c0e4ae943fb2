#pragma once
// A dispatched (or started) courier order opened again from the live board: on the rider page, a rider's "즉시배차"
// first asks whether the order, named in the question, should change rider. "아니오" sends nothing and
// leaves the window open on the order; the server still holds the order with its first rider. The road
// runs right after the courier dispatch, which leaves such an order on the board (aimed alone, name those
// roads too: KV_ROAD=courierOrder,courierModify,courierDispatch,courierRedispatchQuestionRoad).

#include "road_checks.h"

#include <functional>

namespace kv::road {

int courierRedispatchQuestionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                                  const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

#pragma once
// Lost replies on the delivery intake page beyond the order itself.
// - The customer's record: "저장" on the customer tab whose reply is lost after the server saved the name,
//   and the reading of the customer lost too. The user is told that the reading failed and that the
//   outcome is unknown; the next "저장" reads the record (showing the saved name) and sends nothing.
// - A goods line: "접수" whose goods line's reply is lost after the server stored it. The order is taken,
//   the line is named as of unknown outcome, the order is read again and the outcome told unknown; no line
//   goes out twice and the server holds the line once.
// - The courier customer's recent places: a lookup whose reading of the places fails tells the read failure
//   and keeps the places the window showed.

#include "road_checks.h"

#include <functional>

namespace kv::road {

namespace lostmore {
using Check = std::function<void(const QString &, bool, const QString &)>;
} // namespace lostmore

// The delivery intake page with the demo member's phone: the customer's record saved with its reply lost,
// then an order whose goods line's reply is lost.
int lostMoreRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostmore::Check &add);
// The courier window: the demo courier customer looked up (the recent places shown), then looked up again
// with the reading of the places lost.
int lostPlacesReadRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostmore::Check &add);

} // namespace kv::road

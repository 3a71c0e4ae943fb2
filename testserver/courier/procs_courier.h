#pragma once
// The courier order saves share their procedures with the delivery intake's saves ("CS01_05_V12",
// "CS01_22_V14"): the intake's handlers hand a courier request to these.

#include "testserver.h"

namespace kvts::courier {

// A courier order kind: "1005" quick, "1006" call van, "1007" cargo.
bool isCourierType(const QString &ordType);
// The new courier order (74 values): it joins the live orders with its start and destination.
kvts::Reply insertOrder(const kvts::Request &req, kvts::Dataset &data);
// A changed courier order (69 values).
kvts::Reply modifyOrder(const kvts::Request &req, kvts::Dataset &data);
// The courier window's detail load ("CS01_13_V02"): the order in 86 text columns.
kvts::Reply detail(const kvts::Request &req, kvts::Dataset &data);
// Whether the order of that number is a courier order.
bool isCourierOrder(const QString &ordNo, kvts::Dataset &data);

} // namespace kvts::courier

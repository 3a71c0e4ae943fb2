#pragma once
// The receipt print data of an order as the test server sends it (one page of "CS01_25_V02").

#include "orders_seed.h"

#include <QJsonObject>

namespace kvts::print {

QJsonObject printPage(const orders::DemoOrder &o);

} // namespace kvts::print

#pragma once
// The intake pages' checks: the delivery intake (customer, goods, save, modify, hold, address lists, menu
// board, money transfer) and the courier intake.

#include "road_checks.h"

#pragma once
// Every record of the session state.

#include "foundation/records_devices.h"
#include "foundation/records_goods.h"
#include "foundation/records_order.h"
#include "foundation/records_org.h"
#include "foundation/records_reference.h"
#include "foundation/records_rider.h"
#include "foundation/records_session.h"
#include "foundation/records_store.h"

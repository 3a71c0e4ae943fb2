#pragma once
// Every record of the session state.

#include "foundation/records/records_devices.h"
#include "foundation/records/records_goods.h"
#include "foundation/records/records_order.h"
#include "foundation/records/records_org.h"
#include "foundation/records/records_reference.h"
#include "foundation/records/records_rider.h"
#include "foundation/records/records_session.h"
#include "foundation/records/records_store.h"

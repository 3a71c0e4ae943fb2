#pragma once
// The bundle-delivery groups of the same-day parcels: the group list ("CS01_54_V01", paged, the change
// stamp in "OUT_VAL"), a new group ("CS01_52_V01"), a group emptied and a parcel put into it
// ("CS01_55_V01" modes "4" and "1"), and the grouping page at "/windows/kakaoDvryMap_V02.html".

#include "procs_apporders.h"

namespace kvts::grouping {

void addProcedures(TestServer &server, const apporders::BoardAccess &board);

} // namespace kvts::grouping

/*
 * Copies an order's values into named cells of one grid row, for waiting orders and for a rider's
 * orders, and turns a distance in metres into kilometres. The two writers only fill the row they
 * are given: finding or adding it is the caller's part, and so are the cells not named here.
 * Nothing is kept between calls.
 */
#include "dispatch/mapordercells.h"

#include "dispatch/mapboard/mapgrid.h"

#include <cmath>

namespace kv::dispatch {

void writeWaitingOrderCells(MapGridModel &grid, int row, const TA1ORDER &o)
{
    auto set = [&](const char *name, const QVariant &v) { grid.setValue(row, QString::fromLatin1(name), v); };
    set("DMO_CU_ADDR", o.GetAddr());
    set("DMO_ORD_TODAY_ALL_NO", o.ORD_TODAY_ALL_NO);
    set("DMO_ST_NAME", o.ORD_ST_NAME());
    set("DMO_ST_CODE", o.ORD_ST_CODE());
    set("DMO_ST_LNG_X", o.SA_LNG_X());
    set("DMO_ST_LAT_Y", o.SA_LAT_Y());
    set("DMO_CU_LNG_X", o.EA_LNG_X());
    set("DMO_CU_LAT_Y", o.EA_LAT_Y());
    set("DMO_ORD_NO", o.ORD_NO());
    set("DMO_ORD_STATUS", o.ORD_STATUS_CD());
    set("DMO_ORD_AMT", o.ORD_AMT);
    set("DMO_DVRY_AMT", o.DVRY_AMT);
    set("DMO_ORD_DATE", o.ORD_DATE());
    set("DMO_READY_CHANGE_DATE", o.READY_CHANGE_DATE());
    set("DMO_ORD_BR_CODE", o.ORD_BR_CODE());
}

// The keys follow the grid, not the order's field names: CTV_WK_ORD_DRVY_TYPE_CD takes
// DVRY_TYPE_CD, and CTV_WK_ORD_ADDR4 takes the text of GetAddr().
void writeRiderOrderCells(MapGridModel &grid, int row, const TA1ORDER &o)
{
    auto set = [&](const char *name, const QVariant &v) { grid.setValue(row, QString::fromLatin1(name), v); };
    set("CTV_WK_ORD_ADDR4", o.GetAddr());
    set("CTV_WK_ORD_STATUS_CD", o.ORD_STATUS_CD());
    set("CTV_WK_ORD_ORD_ST_NAME", o.ORD_ST_NAME());
    set("CTV_WK_ORD_ORD_NO", o.ORD_NO());
    set("CTV_WK_ORD_EA_LNG_X", o.EA_LNG_X());
    set("CTV_WK_ORD_EA_LAT_Y", o.EA_LAT_Y());
    set("CTV_WK_ORD_DRVY_TYPE_CD", o.DVRY_TYPE_CD());
    set("CTV_WK_ORD_CTH_WK_CODE", o.CTH_WK_CODE());
    set("CTV_WK_ORD_ORD_ST_CODE", o.ORD_ST_CODE());
    set("CTV_WK_ORD_SA_LNG_X", o.SA_LNG_X());
    set("CTV_WK_ORD_SA_LAT_Y", o.SA_LAT_Y());
    set("CTV_WK_ORD_READY_TIME2", o.READY_TIME());
    set("CTV_WK_ORD_CTH_DATE2", o.CTH_DATE());
    set("CTV_WK_ORD_PICKUP_DATE", o.PICKUP_DATE());
    set("CTV_WK_ORD_READY_CHANGE_DATE", o.READY_CHANGE_DATE());
}

std::optional<double> orderDistanceKm(double metres)
{
    // Truncated as a double, never cast to an integer: a distance beyond the integer's range would wrap.
    if (!std::isfinite(metres) || metres < 1)
        return std::nullopt;
    // 1234.9 becomes 1234 and then 1.234; 0.9, zero and negative distances have already left with
    // no value.
    return std::trunc(metres) / 1000.0;
}

} // namespace kv::dispatch

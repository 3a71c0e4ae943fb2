/*
 * Builds the column lists for the classic board's grids by taking the map board's lists and
 * changing them. The rider and rider-order lists drop a few columns by name and blank or append
 * others, while the waiting list is also reordered and has visibility flags set. Each call works
 * on its own copy, so nothing done here reaches the map board's own lists.
 */
#include "dispatch/classic/classiccolumns.h"

#include "dispatch/gridcolumns.h"
#include "dispatch/mapboard/boardcolumns.h"

#include <algorithm>

namespace kv::dispatch {

using kv::GridColumn;

namespace {

QList<GridColumn> without(QList<GridColumn> columns, const QStringList &names)
{
    // A name that matches no column is passed over, so a column renamed in the map board's list
    // would quietly reappear here.
    columns.removeIf([&](const GridColumn &c) { return names.contains(c.name); });
    return columns;
}

} // namespace

using columns::hidden;
using columns::shown;

QList<GridColumn> classicRiderColumns()
{
    QList<GridColumn> c = without(riderColumns(), {QStringLiteral("CTV_DVRY_CHK"), QStringLiteral("CTV_DVRY_DISTANCE"),
                                                   QStringLiteral("CTV_DVRY_VIEW"), QStringLiteral("CTV_DVRY_WK_TEL")});
    for (GridColumn &col : c) {
        if (col.name == QLatin1String("CTV_DVRY_ATTEND") || col.name == QLatin1String("CTV_DVRY_WK_STATUS"))
            col.caption.clear();
    }
    return c;
}

QList<GridColumn> classicWaitingColumns()
{
    // The map board's waiting columns without its bundle, packing, branch, view and order-kind columns, the
    // cooking minutes after the elapsed ones; the request time and the amount shown, the distance and the
    // payment kept hidden.
    QList<GridColumn> c =
        without(readyOrderColumns(),
                {QStringLiteral("DMO_ORD_GRP_NO"), QStringLiteral("DMO_ORD_CHK_VIEW"),
                 QStringLiteral("DMO_PICKUP_READY_TYPE"), QStringLiteral("DMO_ORD_BR_NAME"),
                 QStringLiteral("DMO_ORD_VIEW"), QStringLiteral("DMO_ORD_TYPE_CD"), QStringLiteral("DMO_ORD_GRP_NO2")});
    // Looks a column up afresh at each use, because erasing and inserting invalidate earlier
    // iterators. The result is dereferenced unchecked, so each name asked for must still be in the
    // list.
    const auto at = [&c](const char *name) {
        return std::find_if(c.begin(), c.end(), [name](const GridColumn &g) { return g.name == QLatin1String(name); });
    };
    // Copied before the erase, which destroys the original element.
    const GridColumn cook = *at("DMO_READY_TIME");
    c.erase(at("DMO_READY_TIME"));
    c.insert(at("DMO_ADD_TIME") + 1, cook);
    at("DMO_ORD_CHK")->caption.clear();
    at("DMO_READY_CHANGE_DATE_VIEW")->shown = true;
    at("DMO_ORD_AMT")->shown = at("DMO_ORD_AMT")->number = true;
    *at("DMO_ST_CU_DIS") =
        GridColumn{QStringLiteral("DMO_ST_CU_DIS"), QStringLiteral("가맹점과 거리"), false, false, false};
    at("DMO_PAY_TYPE")->shown = false;
    at("DMO_ORD_MOD_DATE")->caption.clear();
    return c;
}

QList<GridColumn> classicRiderOrderColumns()
{
    QList<GridColumn> c = without(riderOrderColumns(), {QStringLiteral("CTV_WK_ORD_TYPE")});
    c.append(GridColumn{QStringLiteral("CTV_WK_ORD_ETC"), QString(), false, false, false});
    return c;
}

} // namespace kv::dispatch

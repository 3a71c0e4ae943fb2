#pragma once
// What a double-click on a row of the rider or store statistics opens: the detailed performance of that
// rider or store over the searched period, at most one month.

#include "people/detail/frm_ppl_detail_grade.h"
#include "settlement/stats/statsquery.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace kv::settlement {

// The period the detail window takes from the tab's range. Day mode: the start and end dates ("yyyy-MM-dd",
// today when not a date), the end cut to the start plus one month minus one day. Month mode: the first day of
// the start month (today when the text is not a month) to one month later minus one day.
struct StatsDetailRange
{
    QDate from, to;
};
StatsDetailRange statsDetailPeriod(const StatsRangeInput &in, const QDate &today);

// The opening for a row of the rider (StatsRider) or store (StatsStore) grid; cells are the row's cells in the
// grid's column order. Nothing for another tab or a row without its code.
std::optional<kv::people::DetailGradeRequest> statsDetailRequest(int tab, const QStringList &cells,
                                                                 const StatsDetailRange &range);

} // namespace kv::settlement

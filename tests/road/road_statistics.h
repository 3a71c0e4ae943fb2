#pragma once
// The statistics road: "통계", every tab clicked and searched with its "조회", as the user kind that logged
// in; each tab sends its own procedure once with the values that user kind sends, shows the server's rows
// and totals them in its footer.

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsquery.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>

namespace kv::road {

QString statsTabProcedure(int tab, bool branch);

// One column a tab shows: its band (empty for a column that is its own band; nested bands joined by " / "),
// its caption, the position of its value in the server's row and its footer. A figure the console computes
// (a distance) has no position: its cells are not the server's.
struct StatsShown
{
    enum Footer
    {
        None,
        Sum,
        Percent, // the footer's own percentage, checked by statsPercentFooters
        Rows,    // "전체: n"
        Own,     // the console's own figure
    };
    QString band, caption;
    int position = -1;
    Footer footer = None;
};

// A server's value as a number (thousands separators skipped; anything else 0).
double statsValue(const QString &text);

// The footer percentages of a tab from the sums of the server's rows: {position of the "%" value, text}.
QList<QPair<int, QString>> statsPercentFooters(int tab, const std::function<double(int)> &sum);

// "통계", every tab clicked and searched with its "조회": each tab sends its procedure once with the values the
// user kind sends, shows the columns of its table with the server's values at their positions, and totals
// them in its footer.
int statisticsTabsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                       const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

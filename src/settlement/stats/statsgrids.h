#pragma once
// The six statistics grids without widgets: each column's band, caption and reply position (its tag),
// its format and its footer; the footers and figures the console computes itself (footer percentages,
// the riders' distances) and the status and text filters of the rider and store grids.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::settlement {

enum class StatsFormat
{
    Text,
    Count,    // ",0."
    Percent,  // ",0.0#"
    Distance, // ",0.00Km"
};
enum class StatsFooter
{
    None,
    Sum,
    Percent, // computed after the load
    Average,
    RowCount, // "전체: n"
};
struct StatsColumn
{
    QString band;    // the band over the column ("" for a column that is its own band)
    QString caption; // the column's own caption (the band's when it stands alone)
    int tag = 0;
    StatsFormat format = StatsFormat::Count;
    StatsFooter footer = StatsFooter::None;
    bool hidden = false;
};
const QList<StatsColumn> &statsColumns(int tab);
QList<int> statsTags(int tab);
// The column a header shows: band and caption on two levels, joined by a line break where both exist.
QString statsHeader(const StatsColumn &c);

// The looks of the grids: the columns that open a group and get the strip along their left edge, the
// column each grid starts sorted by (ascending), and what a header click sorts by on the rider and store
// grids: the clicked column, the first column of the group band "가맹점정보", or -1 for a header that
// does not sort.
QSet<int> statsStripColumns(int tab);
// How many of the grid's first and last columns stay in place while it scrolls sideways.
QPair<int, int> statsFrozenColumns(int tab);
int statsInitialSortColumn(int tab);
int statsSortColumn(int tab, int column, bool onGroupBand);

// procFormat: the digits with a point before the last one (5 "0.5", 123 "12.3", 0 "0.0").
QString procFormat(qint64 value);
// A computed footer percentage: procFormat of the truncated ratio × 1000 and "%"; "0%" when the
// numerator is not above 0; empty when the ratio × 1000 does not fit in 64 bits.
QString footerPercent(double numerator, double denominator);
// A cell as the grid shows it in its format.
QString statsCellText(const StatsColumn &c, const QString &value);

// The footers of a tab over its rows (cells in column order): sums, row counts, averages and, after
// them, the tab's computed percentages (procPeriodSummary, procWeekSummary, procTimeSummary,
// procStoreSummary). A footer the tab does not compute stays empty.
QStringList statsFooters(int tab, const QList<QStringList> &rows);
// The same over rows read where they lie: cell(row, column) for row 0 .. rowCount - 1.
QStringList statsFooters(int tab, int rowCount, const std::function<QString(int row, int column)> &cell);

// A cell as a number: whole numbers (thousands separators skipped) and decimals; 0 for anything else.
double statsNumber(const QString &text);
// The same footers over the cells as numbers (statsNumber of each cell, or read where it lies): numbers(row,
// columns, out) gives a row's cells at the columns, in their order, as numbers.
using StatsRowNumbers = std::function<void(int row, const QList<int> &columns, double *out)>;
QStringList statsFooterNumbers(int tab, int rowCount, const StatsRowNumbers &numbers);

// procAvDistance for one rider row: "총거리" the metres / 1000, "평균거리" the whole metres per order /
// 1000, both 0 when the rider has no order or no distance.
void procAvDistance(QStringList &cells);

// The filter of the rider and store grids: a status among the checked ones (none checked: any) and the
// trimmed text in the name columns.
struct StatsRowFilter
{
    QSet<QString> statuses;
    QString text;
    bool accepts(int tab, const QStringList &cells) const;
    // The same over a row's cells read where they lie: cell(column).
    bool accepts(int tab, const std::function<QString(int column)> &cell) const;
};

} // namespace kv::settlement

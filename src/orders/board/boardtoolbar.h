#pragma once
// The board's toolbar commands without the window: what the Excel button writes on each tab and under
// which proposed file names, which delivery-grid columns make way for the export columns while the grids
// are written (and come back afterwards, whatever happened), the order in which "선택인쇄" prints the
// same-day labels, the printer those labels go to, and the settings key of a counter label's colour.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QTableView;

namespace kv::orders {

// The tab in front when the Excel button is clicked (every tab that is none of the others is Delivery).
enum class ExcelTab
{
    Delivery,
    Store,
    SameDay,
    EndSameDay,
    Hub
};
// The grids an export writes.
enum class ExcelGrid
{
    Live,
    Completed,
    Store,
    SameDay,
    Hub
};

struct ExcelExport
{
    ExcelGrid grid = ExcelGrid::Live;
    QString proposedName; // empty: the save dialog proposes the name it was given last
};

struct ExcelPlan
{
    QList<ExcelExport> exports; // in turn, each with a save dialog of its own
    QString message;            // shown instead of any export
    bool swapColumns = false;   // the delivery grids show their export columns while they are written
};

// The business date as "yyyyMMdd": the day changes at the day-change hour (05:00 unless set otherwise).
QString bizDateText(const QDateTime &now);
ExcelPlan excelPlan(ExcelTab tab, const QDateTime &now);

// Component names of a delivery grid's address and phone columns that the export hides, and of the three
// export columns it shows in their place (the export columns carry the values only for the order paths
// whose data may leave the console).
QStringList excelScreenColumns(bool completed);
QStringList excelExportColumns(bool completed);

// Puts a delivery grid's export columns in place of its screen columns for its lifetime; the destructor
// gives every one of these columns back the visibility it had before, so a column the user or the rights
// had hidden stays hidden. column maps a component name to the grid's column (-1: none).
class ExportColumnSwap
{
public:
    ExportColumnSwap(QTableView *view, const std::function<int(const QString &)> &column, bool completed);
    ~ExportColumnSwap();
    ExportColumnSwap(const ExportColumnSwap &) = delete;
    ExportColumnSwap &operator=(const ExportColumnSwap &) = delete;

private:
    QPointer<QTableView> m_view;
    QList<QPair<int, bool>> m_saved; // column, hidden before
};

// The order numbers of a label print: empty numbers dropped, the rest sorted as text.
QStringList labelPrintOrder(QStringList ordNos);

// The settings key ("Status" section) of a counter label's colour: "CB_" followed by its Tag; empty for
// a label without a status (Tag 0 or none).
QString counterColourKey(const QVariant &tag);

} // namespace kv::orders

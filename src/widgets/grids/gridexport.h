#pragma once
// Grid helpers shared by the console's lists: row heights by font size and the export of a view's rows
// to an Excel workbook (.xlsx), opened afterwards with the desktop's spreadsheet program.

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QTableView;

namespace kv::grid {

// Data row height for a font size (8..14; 26 for any other); the header is 5 higher.
int dataRowHeight(int fontSize);
inline int headerHeight(int fontSize)
{
    return dataRowHeight(fontSize) + 5;
}

// One column of an export: its caption, whether the grid hides it (kept in the sheet with width 0 and
// empty cells) and whether it holds text ("@", left) rather than numbers ("#,##0", right).
struct ExportColumn
{
    QString caption;
    // The band over the column; when any column has one, a row of bands (equal neighbours merged) is
    // written above the captions.
    QString band;
    bool hidden = false;
    bool text = true;
};

// Writes every row of model (in its order: a proxy's filter and sort apply) to file as one worksheet:
// header row in light green, centred; text columns as text cells (a leading zero stays), number columns
// as numbers. An existing file is replaced. Returns false with error set when the file cannot be written.
// With bands (one caption per column), row 1 holds them, runs of one caption merged, and the column
// captions and rows follow one row lower.
bool exportRowsToXlsx(const QAbstractItemModel &model, const QList<ExportColumn> &columns, const QString &file,
                      QString *error = nullptr, const QStringList &bands = {});

// The columns of a view: captions and bands (kHeaderBandRole) from the header, hidden as the view hides
// them, text unless the first row's value is a number.
QList<ExportColumn> exportColumnsOf(const QTableView &view);

// proc_ExportGridToExcel: exports the view's rows and opens the file through the platform's process
// service. On failure shows the reason and opens nothing.
bool proc_ExportGridToExcel(const QTableView &view, const QString &file);

} // namespace kv::grid

#pragma once
// Reads the first worksheet of an .xlsx workbook as a block of texts, without a spreadsheet program.
//
// The block runs from A1 to the last row and the last column that hold a value: shared and inline strings,
// numbers (written as the general format shows them), the cached values of formulas, booleans and error
// values. Cells without a value (only a style) never widen the block. Everything read is bounded: the
// inflated size of each part, the number of rows and columns; a cell beyond the bounds refuses the file
// rather than sizing the block. Widget-free and safe on any bytes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::sheet {

enum class SheetError
{
    None,
    NotWorkbook, // not a zip archive, or no workbook part in it
    NoSheet,     // the workbook names no worksheet, or its part is missing
    BadCellRef,  // a cell or row reference that cannot be read
    TooLarge,    // over the row, column or inflated-size bounds
};

struct SheetLimits
{
    int maxRows = 20002; // 20,000 data rows under up to two header rows
    int maxColumns = 64;
    qint64 maxPartBytes = 96LL * 1024 * 1024; // inflated size of one part (sheet, shared strings)
};

struct Sheet
{
    QList<QStringList> rows; // rows[r][c], every row columnCount() wide

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().size()); }
    // 1-based, as the sheet counts; an empty text outside the block.
    QString cell(int row, int column) const;
};

struct SheetResult
{
    Sheet sheet;
    SheetError error = SheetError::None;
    QString detail; // what was wrong, for the log (a reference, a part name)

    bool ok() const { return error == SheetError::None; }
};

// The user's text for an error.
QString sheetErrorText(SheetError error);

SheetResult readFirstSheet(const QByteArray &workbook, const SheetLimits &limits = {});
SheetResult readFirstSheetFile(const QString &path, const SheetLimits &limits = {});

// "B12" -> row 12, column 2. False for anything else (no letters, no digits, zero, past XFD or 1048576).
bool parseCellRef(QStringView ref, int *row, int *column);
// 1 -> "A", 28 -> "AB".
QString columnName(int column);

} // namespace kv::sheet

#pragma once
// The one base of the console's grid models, without widgets: rows that a load or a poll rewrites, the
// views told of each change, and the rule of every such grid in one place: a refresh writes its rows one by
// one by the records' keys (keptrows.h), never a reset, except the first fill of an empty grid. On top of
// it: a column layout (component names, captions, which columns show), code captions (a code column shows
// its code's caption, EditRole keeps the code), row looks (background, text colour, bold for the whole
// row) and, in TextRowModel, cells addressed by column index or component name. A grid of a work screen
// derives from it, or fills a TextRowModel from its records, and adds only how a record becomes cells;
// its header's UserRole gives a column's component name, which the grid export and the saved column
// layouts read.

#include "foundation/records/keptrows.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kv {

// The header role that gives a column's band: the caption of the group over it in a banded grid (the
// banded header draws it, the export writes it as a row above the captions); empty for none.
inline constexpr int kHeaderBandRole = Qt::UserRole + 2;
// The header role that tells a column holding numbers (GridColumn::number), whatever type its cells have:
// the export writes such cells as numbers.
inline constexpr int kHeaderNumberRole = Qt::UserRole + 3;

struct GridColumn
{
    QString name;    // component name
    QString caption; // header text
    bool shown;      // shown at design (then as the saved layout says)
    bool system;     // never shown, kept for the board's code
    bool number;     // shown with the number format
};

// A code column shown by caption: the grid shows the caption of the cell's code (the code itself when
// the caption is empty or the column has none); EditRole keeps the code.
using CodeCaption = std::function<QString(const QString &code)>;
QVariant shownCode(const QHash<int, CodeCaption> &captions, int column, const QVariant &value);

// The look of a row: what is not set stays the grid's.
struct RowLook
{
    std::optional<QColor> background, foreground;
    std::optional<bool> bold;
    std::optional<bool> strikeOut; // a row that is gone but still listed (marked for deletion)
};

// What a grid's header answers for a column of the layout (bands: one per column, those beyond none):
// the caption, the component name (UserRole), the band and whether the column holds numbers.
QVariant columnHeaderData(const QList<GridColumn> &columns, const QStringList &bands, int section,
                          Qt::Orientation orientation, int role);

// A row look as a model answers it for Qt::BackgroundRole, Qt::ForegroundRole and Qt::FontRole (an
// unset part and any other role: no value, so the view's own look stays).
QVariant rowLookData(const RowLook &look, int role);

// The base of the grids' row models: the views' notices of each change (none inside a bulk, which tells
// the views once, as a reset at its end), the row-by-row refresh, the row looks and the code captions, and
// what a cell answers for them. A model derived from it keeps its own rows and wraps each change of them
// in the notices below. It is shaped as a table (rows without children); a model whose rows have rows of
// their own (a tree) answers index() and parent() itself and passes the parent to the notices.
class RowModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Opens and closes a bulk change: what changes inside it reaches the views once, as a reset at the end.
    void beginBulk();
    void endBulk();
    // The look of a row (background, text colour, bold) the grid shows; unset: the grid's own.
    void setRowLook(std::function<RowLook(int row)> look) { m_rowLook = std::move(look); }

    // Brings the rows to a fresh list by the records' keys (refreshRows in keptrows.h): rows whose record
    // went are removed, rows that stay are written in place, new records are added at the bottom, each
    // with its own notice, so that the views keep their selection. Filling a grid that shows no rows is
    // one reset; so is any refresh inside a bulk. rows writes this model through its notices.
    void refresh(RefreshedRows &rows, const QStringList &freshKeys);

    // Table-shaped: a row of the top level has no children.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool inBulk() const { return m_bulk > 0; }
    // The views' notices around a change of the rows (under parent, the top level by default); none
    // inside a bulk.
    void beginRowsInsert(int first, int last, const QModelIndex &parent = {});
    void endRowsInsert();
    void beginRowsRemove(int first, int last, const QModelIndex &parent = {});
    void endRowsRemove();
    void beginRowsReset();
    void endRowsReset();
    void cellsChanged(int row, int firstColumn, int lastColumn);
    // A code column (column < 0: none) shows captions: DisplayRole gives the caption, EditRole keeps the
    // code that the filters, counters and colours read.
    void setColumnCodeCaption(int column, CodeCaption caption);
    // The caption lookups by column.
    const QHash<int, CodeCaption> &codeCaptions() const { return m_captions; }
    // What a cell answers: the row's look under the background, text colour and font roles; its value
    // under EditRole and (the code's caption in a code column) DisplayRole; nothing for other roles.
    QVariant cellData(const QModelIndex &index, int role, const std::function<QVariant()> &value) const;

private:
    int m_bulk = 0;
    std::function<RowLook(int row)> m_rowLook;
    QHash<int, CodeCaption> m_captions;
};

// Rows of texts written straight from a reply. Cells are addressed by column index or component name.
class TextRowModel : public RowModel
{
    Q_OBJECT
public:
    TextRowModel(QList<GridColumn> columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &name) const { return m_byName.value(name, -1); }

    // A new empty row at position (0 = top); returns it.
    int insertRowAt(int row);
    void removeRowAt(int row);
    void clearRows();
    void setRow(int row, const QList<QVariant> &cells);
    // A new row at the bottom holding the cells (missing cells empty, extra ones dropped); returns it.
    int appendRow(QList<QVariant> cells);
    // For a bulk writer between beginBulk and endBulk: the cells of a row to write in place (one per
    // column), so that a reload reuses the rows it replaces; and dropping the rows from count on.
    QList<QVariant> &rowCells(int row) { return m_rows[row]; }
    void truncateRows(int count);
    // Brings the rows to fresh ones (one list of cells per row) by the key held in column keyColumn (a
    // component name), as refresh() does: a row whose key stays is written in place, and the views keep
    // their selection. A key listed again counts once, at its first place.
    void refreshRows(const QString &keyColumn, const QList<QList<QVariant>> &fresh);
    void setCell(int row, int column, const QVariant &value);
    QVariant cell(int row, int column) const;
    QVariant cell(int row, const QString &name) const { return cell(row, columnOf(name)); }
    // Sorts the rows by one column (as text, or as numbers when both are numbers).
    void sortRows(int column, bool descending);
    // A code column shows captions: DisplayRole gives the caption, EditRole keeps the code that the
    // filters, counters and colours read.
    void setCodeCaption(const QString &name, CodeCaption caption);
    // A new header text for a column (a grid whose first column names what a search grouped by).
    void setColumnCaption(int column, const QString &caption);
    // The bands over the columns (kHeaderBandRole), one per column; columns beyond the list have none.
    void setBands(const QStringList &bands) { m_bands = bands; }
    // A column whose cells show their whole text as their hint (long memos cut off in the grid).
    void setTextHint(const QString &name);
    // A column of "Y" / "N" cells shown as check boxes, without the letters (EditRole keeps them).
    void setCheckColumn(const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QSet<int> m_hintColumns;
    QSet<int> m_checkColumns;
    QList<GridColumn> m_columns;
    QStringList m_bands;
    QHash<QString, int> m_byName;
    QList<QList<QVariant>> m_rows;
};

} // namespace kv

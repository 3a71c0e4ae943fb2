#pragma once
// Filtering of a grid by its user: a text per column that a row's cell must contain (the filter row under
// the header) and a value per column that a row's cell must equal (picked from the header's value list).
// All conditions are ANDed, on top of whatever base filter a subclass applies (acceptsBaseRow). The proxy
// reads the display texts of the source model, so a user filters by what the grid shows.
//
// GridFilterTableView is a table view with room for a filter row between its header and its rows;
// GridFilterRow fills that room with one text box per shown column, kept aligned with the header sections.

#include <QMap>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <QWidget>

class QLineEdit;
class QMenu;

namespace kv {

class GridFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The text the cells of the column must contain (case-insensitive); empty clears it.
    void setColumnText(int column, const QString &text);
    QString columnText(int column) const { return m_texts.value(column); }
    // The value the cells of the column must equal; clearColumnValue lifts it.
    void setColumnValue(int column, const QString &value);
    void clearColumnValue(int column);
    bool hasColumnValue(int column) const { return m_values.contains(column); }
    QString columnValue(int column) const { return m_values.value(column); }
    // Lifts every user condition (the base filter stays).
    void clearUserFilters();
    // The distinct display texts of the column among the rows the base filter and the other columns'
    // conditions let through, sorted; what the header's value list offers.
    QStringList distinctValues(int column) const;
    // Re-runs the filter after the base filter's inputs changed.
    void refilter() { invalidateFilter(); }

signals:
    void userFilterChanged();

protected:
    // The base filter of a subclass; every row passes by default.
    virtual bool acceptsBaseRow(int sourceRow, const QModelIndex &sourceParent) const;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString cellText(int sourceRow, int column, const QModelIndex &sourceParent) const;
    bool acceptsUser(int sourceRow, const QModelIndex &sourceParent, int skipColumn) const;

    QMap<int, QString> m_texts;
    QMap<int, QString> m_values;
};

class GridFilterRow;

// A table view that keeps room for a filter row under its horizontal header.
class GridFilterTableView : public QTableView
{
    Q_OBJECT
public:
    explicit GridFilterTableView(QWidget *parent = nullptr);
    void setFilterRow(GridFilterRow *row);
    GridFilterRow *filterRow() const { return m_row; }

protected:
    void updateGeometries() override;

private:
    GridFilterRow *m_row = nullptr;
};

// The caption of the value list's entry that lifts a column's value condition.
inline const QString kGridFilterAll = QStringLiteral("(전체)");

// A column's value list, shared by every header that offers one: "(전체)" followed by the distinct values;
// applying an entry ("(전체)" lifts the column's condition); and the list as a menu of checkable entries,
// the current one checked (built fresh; the caller shows and deletes it).
QStringList gridFilterChoices(const GridFilterModel *filter, int column);
void chooseGridFilterValue(GridFilterModel *filter, int column, const QString &choice);
QMenu *gridFilterMenu(GridFilterModel *filter, int column, QWidget *parent);

// One text box per shown column of the view, under its header, typed text filters at once. A click on a
// header section offers the column's distinct values plus "(전체)".
class GridFilterRow : public QWidget
{
    Q_OBJECT
public:
    // The view's model must be the filter (or a proxy chain ending in it is not supported).
    GridFilterRow(GridFilterTableView *view, GridFilterModel *filter);

    QLineEdit *editor(int column) const { return m_edits.value(column); }
    // The value list of a column's header: "(전체)" followed by the distinct values.
    QStringList headerChoices(int column) const;
    // Applies an entry of the value list ("(전체)" lifts the column's value condition).
    void chooseHeaderValue(int column, const QString &choice);
    // The value-list menu of a column (built fresh; the caller shows and deletes it).
    QMenu *headerMenu(int column, QWidget *parent);

    QSize sizeHint() const override;

public slots:
    void relayout();

private:
    void rebuild();

    GridFilterTableView *m_view;
    GridFilterModel *m_filter;
    QMap<int, QLineEdit *> m_edits;
    int m_rowHeight = 0;
};

} // namespace kv

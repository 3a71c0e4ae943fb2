#pragma once
// A grid's filter between its model and its view: an AND of named criteria lists, each list joining its
// criteria by OR (or by AND). A criterion is a column, an operator and a value. Columns are named by their
// component name, which the source model answers as horizontal header data under Qt::UserRole (the order
// models' convention); cells are read as Qt::DisplayRole texts. Lists are replaced between runs and take
// effect together in apply(): an apply in which no list changed touches no row. Sorting stays the
// QSortFilterProxyModel's.

#include <QList>
#include <QMap>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStringMatcher>

#include <vector>

namespace kv {
class PointerHold;
}

namespace kv::orders {

enum class FilterOp
{
    Equal,
    NotEqual,
    Contains, // the cell holds the text anywhere, letter case ignored
    Less,     // numbers when the value is a number (a cell without one fails), else text order
    LessEqual,
    In // the cell equals one of the values
};

struct FilterCriterion
{
    QString column;
    FilterOp op = FilterOp::Equal;
    QStringList values; // one value; In: any number
    bool operator==(const FilterCriterion &) const = default;
};

struct FilterList
{
    enum class Join
    {
        Or,
        And
    };
    Join join = Join::Or;
    QList<FilterCriterion> criteria;

    FilterList() = default;
    explicit FilterList(Join j) : join(j) {}
    FilterList &add(const QString &column, FilterOp op, const QString &value);
    FilterList &addIn(const QString &column, const QStringList &values);
    bool isEmpty() const { return criteria.isEmpty(); }
    bool operator==(const FilterList &) const = default;
};

// An empty list joining its criteria by OR.
inline FilterList orList()
{
    return FilterList(FilterList::Join::Or);
}

class GridFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridFilterProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;

    // Replaces the list under key (an empty list imposes nothing). True when it differs from the list held;
    // rows are not looked at until apply().
    bool setList(const QString &key, const FilterList &list);
    FilterList list(const QString &key) const { return m_lists.value(key); }
    QStringList keys() const { return m_lists.keys(); }
    // A list changed since the last apply.
    bool isPending() const { return m_pending; }
    // Re-evaluates every row once when a list changed since the last apply; otherwise touches nothing and
    // answers false.
    bool apply();
    // Number of applies that re-evaluated the rows (what a run without changes must not raise).
    int rebuildCount() const { return m_rebuilds; }
    // The source column of a component name, -1 when the model has none.
    int columnOf(const QString &name) const { return m_columns.value(name, -1); }

    // The rows under the user's pointer (pointerhold.h): while the hold holds, the rows the views show stay
    // where they are. The proxy neither re-sorts nor refilters by itself as cells change, and apply() and
    // resort() wait; on the hold's release what waited is done at once (filters applied, rows sorted and
    // filtered again). Cells still show their new values, rows the model appends come at the bottom, rows
    // the model removes go. Null: no hold.
    void setHold(kv::PointerHold *hold);
    // Sorts and filters every row again (what a change of a sort key asks), now or on the hold's release.
    void resort();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    struct Test
    {
        FilterOp op;
        QString text;
        double number = 0;
        bool isNumber = false;
        QStringList set;
        QStringMatcher matcher;
        // The cell's text is made once, on the first test that needs it.
        bool matches(const QVariant &cell, QString &text, bool &haveText) const;
    };
    // All criteria of one list on one column: the cell is read once.
    struct ColumnTests
    {
        int column;
        std::vector<Test> tests;
    };
    struct Compiled
    {
        FilterList::Join join;
        std::vector<ColumnTests> columns;
        bool costly = false; // holds a contains test: evaluated after the cheap lists
    };

    void mapColumns();
    void compile();

    QMap<QString, FilterList> m_lists;
    std::vector<Compiled> m_compiled;
    QHash<QString, int> m_columns;
    QSet<QString> m_missingLogged;
    bool m_pending = false;
    int m_rebuilds = 0;

    // True when a move waits for the hold's release (it is kept for then).
    bool heldBack();
    void holdingChanged(bool holding);
    void holdReleased();
    kv::PointerHold *m_hold = nullptr;
    bool m_dynamicBeforeHold = false; // re-sorted and refiltered by itself before the hold began
    bool m_stale = false;             // rows to sort and filter again on the release
    bool m_resortQueued = false;      // a sort after what a bound let through
};

} // namespace kv::orders

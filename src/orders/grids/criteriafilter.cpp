#include "orders/grids/criteriafilter.h"

#include "foundation/records/pointerhold.h"
#include "foundation/system/log.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace kv::orders {

FilterList &FilterList::add(const QString &column, FilterOp op, const QString &value)
{
    criteria.append({column, op, {value}});
    return *this;
}

FilterList &FilterList::addIn(const QString &column, const QStringList &values)
{
    criteria.append({column, FilterOp::In, values});
    return *this;
}

GridFilterProxy::GridFilterProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void GridFilterProxy::setSourceModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(model);
    if (model) {
        // Component names are looked up once per column layout, not per row.
        const auto remap = [this] {
            mapColumns();
            compile();
        };
        connect(model, &QAbstractItemModel::modelReset, this, remap);
        connect(model, &QAbstractItemModel::columnsInserted, this, remap);
        connect(model, &QAbstractItemModel::columnsRemoved, this, remap);
        connect(model, &QAbstractItemModel::columnsMoved, this, remap);
        connect(model, &QAbstractItemModel::headerDataChanged, this, remap);
        // Under a hold the proxy does not follow a cell's change by itself: its row is sorted and filtered
        // again on the release.
        const auto changedUnderHold = [this] {
            if (!m_hold || !m_dynamicBeforeHold || dynamicSortFilter() || heldBack() || m_resortQueued)
                return;
            // What a bound released goes through: the rows are sorted and filtered once after the change.
            m_resortQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_resortQueued = false;
                invalidate();
            });
        };
        connect(model, &QAbstractItemModel::dataChanged, this, changedUnderHold);
        connect(model, &QAbstractItemModel::rowsInserted, this, changedUnderHold);
    }
    mapColumns();
    compile();
    invalidateRowsFilter();
}

void GridFilterProxy::mapColumns()
{
    m_columns.clear();
    QAbstractItemModel *m = sourceModel();
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString name = m->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
        if (!name.isEmpty() && !m_columns.contains(name))
            m_columns.insert(name, c);
    }
}

bool GridFilterProxy::setList(const QString &key, const FilterList &list)
{
    const auto it = m_lists.constFind(key);
    if (it != m_lists.constEnd() ? *it == list : list.isEmpty())
        return false;
    if (list.isEmpty())
        m_lists.remove(key);
    else
        m_lists.insert(key, list);
    m_pending = true;
    return true;
}

void GridFilterProxy::setHold(kv::PointerHold *hold)
{
    if (m_hold)
        disconnect(m_hold, nullptr, this, nullptr);
    m_hold = hold;
    if (!hold)
        return;
    connect(hold, &kv::PointerHold::holdingChanged, this, &GridFilterProxy::holdingChanged);
    connect(hold, &kv::PointerHold::released, this, &GridFilterProxy::holdReleased);
    if (hold->holding())
        holdingChanged(true);
}

void GridFilterProxy::holdingChanged(bool holding)
{
    if (holding) {
        m_dynamicBeforeHold = dynamicSortFilter();
        // A cell change would move its row: it marks the rows stale instead (see below).
        setDynamicSortFilter(false);
        return;
    }
    // With something waiting the release follows at once and turns it back on after its run.
    if (m_dynamicBeforeHold && !m_stale)
        setDynamicSortFilter(true);
}

void GridFilterProxy::holdReleased()
{
    if (std::exchange(m_stale, false)) {
        if (m_pending)
            apply(); // sorts and filters every row again
        else
            invalidate();
    }
    if (m_hold && !m_hold->holding() && m_dynamicBeforeHold)
        setDynamicSortFilter(true);
}

bool GridFilterProxy::heldBack()
{
    if (!m_hold || m_hold->mayMove())
        return false;
    m_stale = true;
    return true;
}

void GridFilterProxy::resort()
{
    if (!heldBack())
        invalidate();
}

bool GridFilterProxy::apply()
{
    if (!m_pending || heldBack())
        return false;
    m_pending = false;
    compile();
    ++m_rebuilds;
    // One layout change and one pass over the rows: the row-by-row difference of a changed filter would
    // signal every run of rows that appears or goes.
    invalidate();
    return true;
}

void GridFilterProxy::compile()
{
    std::vector<Compiled> out;
    for (auto it = m_lists.constBegin(); it != m_lists.constEnd(); ++it) {
        Compiled c;
        c.join = it->join;
        for (const FilterCriterion &cr : it->criteria) {
            const int col = columnOf(cr.column);
            if (col < 0) {
                // A grid without the column cannot be restricted by it; the list's other criteria stay. Told
                // once per column, not on every run.
                if (sourceModel() && !m_missingLogged.contains(cr.column)) {
                    m_missingLogged.insert(cr.column);
                    proc_WriteLog(QStringLiteral("GridFilter ") + objectName() + QStringLiteral(" no column ") +
                                  cr.column);
                }
                continue;
            }
            Test t;
            t.op = cr.op;
            t.text = cr.values.value(0);
            t.number = t.text.toDouble(&t.isNumber);
            if (cr.op == FilterOp::In)
                t.set = cr.values;
            if (cr.op == FilterOp::Contains) {
                // A text without letters that have a case (Hangul, digits) matches the same either way, and
                // the exact search is the cheaper one.
                const bool caseless = t.text == t.text.toUpper() && t.text == t.text.toLower();
                t.matcher = QStringMatcher(t.text, caseless ? Qt::CaseSensitive : Qt::CaseInsensitive);
                c.costly = true;
            }
            auto same = std::find_if(c.columns.begin(), c.columns.end(),
                                     [col](const ColumnTests &ct) { return ct.column == col; });
            if (same == c.columns.end()) {
                c.columns.push_back({col, {}});
                same = c.columns.end() - 1;
            }
            same->tests.push_back(std::move(t));
        }
        if (!c.columns.empty())
            out.push_back(std::move(c));
    }
    // The cheap lists first: a row they reject is never searched for a text.
    std::stable_partition(out.begin(), out.end(), [](const Compiled &c) { return !c.costly; });
    m_compiled = std::move(out);
}

bool GridFilterProxy::Test::matches(const QVariant &cell, QString &text, bool &haveText) const
{
    const auto cellText = [&]() -> const QString & {
        if (!haveText) {
            text = cell.toString();
            haveText = true;
        }
        return text;
    };
    switch (op) {
    case FilterOp::Equal:
        return cellText() == this->text;
    case FilterOp::NotEqual:
        return cellText() != this->text;
    case FilterOp::Contains:
        return matcher.indexIn(cellText()) >= 0;
    case FilterOp::In:
        return set.contains(cellText());
    case FilterOp::Less:
    case FilterOp::LessEqual: {
        int cmp = 0;
        if (isNumber) {
            // A cell without a number is not within a numeric limit; a number cell is not read as text.
            bool ok = false;
            const int type = cell.typeId();
            const double v = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
                                 ? cell.toDouble(&ok)
                                 : cellText().toDouble(&ok);
            if (!ok)
                return false;
            cmp = v < number ? -1 : (v > number ? 1 : 0);
        } else {
            cmp = cellText().compare(this->text);
        }
        return op == FilterOp::Less ? cmp < 0 : cmp <= 0;
    }
    }
    return false;
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *m = sourceModel();
    for (const Compiled &list : m_compiled) {
        const bool any = list.join == FilterList::Join::Or;
        bool pass = !any;
        for (const ColumnTests &ct : list.columns) {
            // The stored value: a code column shows a caption but is filtered by its code.
            const QVariant cell = m->data(m->index(sourceRow, ct.column, sourceParent), Qt::EditRole);
            QString text;
            bool haveText = false;
            for (const Test &t : ct.tests) {
                if (t.matches(cell, text, haveText) == any) {
                    pass = any;
                    break;
                }
            }
            if (pass == any)
                break;
        }
        if (!pass)
            return false;
    }
    return true;
}

} // namespace kv::orders

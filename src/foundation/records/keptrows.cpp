/*
 * Ties a grid's rows, a pressed record and a selection to records by key instead of by row number.
 * refreshRows merges a fresh key list into the rows through the RefreshedRows interface.
 * PressedRecord and SelectionKeeper store keys and turn them back into rows with namedColumn and
 * rowOfKey when a row is needed. The keeper relies on signal order: its handler for rows about to
 * go must run before its selection model's own, its handler for a finished reset after it.
 */
#include "foundation/records/keptrows.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace kv {

// Rows that stay keep their order among themselves, whatever order freshKeys has; an empty
// freshKeys removes them all. Example: rows A, B, C and fresh keys C, D, A: B goes, A is written
// from item 2, C from item 0, and D is appended from item 1, giving A, C, D.
void refreshRows(RefreshedRows &rows, const QStringList &freshKeys)
{
    QHash<QString, int> fresh; // key -> its first item
    fresh.reserve(freshKeys.size());
    // value() falls back to i for a key not met yet, so min keeps the first place: in A, B, A the
    // last pass finds 0 for A and stores 0 again.
    for (int i = 0; i < freshKeys.size(); ++i)
        fresh.insert(freshKeys.at(i), std::min(fresh.value(freshKeys.at(i), i), i));
    // A row whose record went, or a second row of one record, goes (from the bottom up).
    QSet<QString> shown;
    QList<int> going;
    for (int row = 0; row < rows.count(); ++row) {
        const QString key = rows.keyAt(row);
        if (!fresh.contains(key) || shown.contains(key))
            going.append(row);
        else
            shown.insert(key);
    }
    // With rows 1 and 3 going, removing 3 first leaves 1 valid; the other way round, row 3 would
    // have become row 2.
    for (auto it = going.crbegin(); it != going.crend(); ++it)
        rows.removeAt(*it);
    // The rows that stay, then the new ones: the shown rows are unique now.
    QSet<QString> written;
    for (int row = 0; row < rows.count(); ++row) {
        const QString key = rows.keyAt(row);
        rows.writeAt(row, fresh.value(key));
        written.insert(key);
    }
    for (int i = 0; i < freshKeys.size(); ++i) {
        const QString &key = freshKeys.at(i);
        if (written.contains(key))
            continue;
        // Noted at once, so that a new key listed twice adds one row.
        written.insert(key);
        rows.append(i);
    }
}

int namedColumn(const QAbstractItemModel *model, const QString &name)
{
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
            return c;
    return -1;
}

int rowOfKey(const QAbstractItemModel *model, int keyColumn, const QString &key)
{
    // An empty key is refused because it would otherwise match the first row whose key cell is
    // blank.
    if (!model || keyColumn < 0 || key.isEmpty())
        return -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, keyColumn).data(Qt::EditRole).toString() == key)
            return r;
    return -1;
}

void PressedRecord::press(const QModelIndex &at, const QString &keyColumn, Qt::MouseButton button)
{
    // Cleared before the checks, so a press that hits no row, or a model without the key column,
    // leaves nothing held from the press before.
    clear();
    if (!at.isValid())
        return;
    const int col = namedColumn(at.model(), keyColumn);
    if (col < 0)
        return;
    m_model = at.model();
    m_keyColumn = keyColumn;
    m_key = at.sibling(at.row(), col).data(Qt::EditRole).toString();
    m_column = at.column();
    m_button = button;
}

QModelIndex PressedRecord::now() const
{
    if (!holds())
        return {};
    // Both the key column and the row are looked up again on each call, since either may have
    // moved since the press; m_column is used as it was.
    const int row = rowOfKey(m_model, namedColumn(m_model, m_keyColumn), m_key);
    return row < 0 ? QModelIndex() : m_model->index(row, m_column);
}

SelectionKeeper::SelectionKeeper(QAbstractItemModel *model, QString keyColumnName, QObject *parent)
    : QObject(parent), m_model(model), m_keyColumn(std::move(keyColumnName))
{
    // Connected before the selection model exists, so that this runs before it moves the current row
    // to a neighbour of the rows that go.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                const QModelIndex current = m_selection->currentIndex();
                // The removal is only noted here; the rowsRemoved handler clears the current index
                // once the selection model has made its own move.
                if (current.isValid() && current.parent() == parent && current.row() >= first && current.row() <= last)
                    m_currentGoing = true;
            });
    // The keys are read while the old rows still exist; after the reset their row numbers mean
    // nothing.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_selectedKeys.clear();
        m_currentKey.clear();
        // Several ranges may cover one row; the set takes it once.
        QSet<int> rows;
        for (const QItemSelectionRange &range : m_selection->selection())
            for (int r = range.top(); r <= range.bottom(); ++r)
                rows.insert(r);
        for (int r : std::as_const(rows))
            m_selectedKeys.append(keyOf(r));
        const QModelIndex current = m_selection->currentIndex();
        if (current.isValid()) {
            m_currentKey = keyOf(current.row());
            m_currentColumn = current.column();
        }
    });
    m_selection = new QItemSelectionModel(m_model, this);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        // The current row went: no row is current (its neighbour is not what the user pointed at).
        if (std::exchange(m_currentGoing, false))
            m_selection->clearCurrentIndex();
    });
    // Connected after the selection model, which clears itself on a reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Looked up after the reset, which may have changed the columns.
        const int col = keyColumn();
        QItemSelection selection;
        if (col >= 0 && !m_selectedKeys.isEmpty()) {
            // One pass over the rows, however many were selected.
            const QSet<QString> wanted(m_selectedKeys.cbegin(), m_selectedKeys.cend());
            for (int r = 0; r < m_model->rowCount(); ++r)
                if (wanted.contains(m_model->index(r, col).data(Qt::EditRole).toString()))
                    selection.select(m_model->index(r, 0), m_model->index(r, m_model->columnCount() - 1));
        }
        if (!selection.isEmpty())
            m_selection->select(selection, QItemSelectionModel::ClearAndSelect);
        const int current = rowOfKey(m_model, col, m_currentKey);
        // The new model may be narrower: column 7 becomes 4 when 5 columns are left. NoUpdate
        // moves the current cell without touching the selection just made.
        if (current >= 0)
            m_selection->setCurrentIndex(m_model->index(current, std::min(m_currentColumn, m_model->columnCount() - 1)),
                                         QItemSelectionModel::NoUpdate);
        m_selectedKeys.clear();
        m_currentKey.clear();
    });
}

int SelectionKeeper::keyColumn() const
{
    return namedColumn(m_model, m_keyColumn);
}

QString SelectionKeeper::keyOf(int row) const
{
    const int col = keyColumn();
    if (col < 0 || row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->index(row, col).data(Qt::EditRole).toString();
}

int SelectionKeeper::rowOf(const QString &key) const
{
    return rowOfKey(m_model, keyColumn(), key);
}

} // namespace kv

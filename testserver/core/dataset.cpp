/*
 * Keeps a scenario's state in four hashes guarded by one recursive mutex. Readers hand out copies,
 * so a result stays usable after the lock is released, and editing it doesn't change the store.
 * Row searches compare one column for exact text and pass over rows too short to have it. Counters
 * live among the named values, under a prefixed key.
 */
#include "dataset.h"

namespace kvts {

using Guard = QMutexLocker<QRecursiveMutex>;

QString Dataset::value(const QString &key, const QString &fallback) const
{
    Guard g(&m_mutex);
    return m_values.value(key, fallback);
}

void Dataset::setValue(const QString &key, const QString &value)
{
    Guard g(&m_mutex);
    m_values.insert(key, value);
}

bool Dataset::hasValue(const QString &key) const
{
    Guard g(&m_mutex);
    return m_values.contains(key);
}

// The last number given is kept as text in m_values, so clear() also restarts the counters. With
// `start` 100 the first call finds no number, stores "100" and returns 100; the next returns 101.
// `start` matters only while no readable number is stored.
qint64 Dataset::nextNumber(const QString &key, qint64 start)
{
    Guard g(&m_mutex);
    const QString counterKey = QStringLiteral("#counter:") + key;
    bool ok = false;
    const qint64 last = m_values.value(counterKey).toLongLong(&ok);
    const qint64 next = ok ? last + 1 : start;
    m_values.insert(counterKey, QString::number(next));
    return next;
}

QList<Dataset::Row> Dataset::rows(const QString &table) const
{
    Guard g(&m_mutex);
    return m_tables.value(table);
}

void Dataset::setRows(const QString &table, const QList<Row> &rows)
{
    Guard g(&m_mutex);
    m_tables.insert(table, rows);
}

void Dataset::appendRow(const QString &table, const Row &row)
{
    Guard g(&m_mutex);
    // The index operator makes an empty table when the name is new, so no setRows() is needed
    // first.
    m_tables[table].append(row);
}

std::optional<Dataset::Row> Dataset::findRow(const QString &table, int column, const QString &value) const
{
    Guard g(&m_mutex);
    for (const Row &row : m_tables.value(table)) {
        if (column >= 0 && column < row.size() && row.at(column) == value)
            return row;
    }
    return std::nullopt;
}

QList<Dataset::Row> Dataset::findRows(const QString &table, int column, const QString &value) const
{
    Guard g(&m_mutex);
    QList<Row> out;
    for (const Row &row : m_tables.value(table)) {
        if (column >= 0 && column < row.size() && row.at(column) == value)
            out.append(row);
    }
    return out;
}

// `change` edits the rows in place while the loop runs, so it must not add or remove tables or
// rows: that could invalidate the iteration. Each row is tested just before its own change.
int Dataset::updateRows(const QString &table, int column, const QString &value,
                        const std::function<void(Row &)> &change)
{
    Guard g(&m_mutex);
    auto it = m_tables.find(table);
    if (it == m_tables.end())
        return 0;
    int touched = 0;
    for (Row &row : *it) {
        if (column >= 0 && column < row.size() && row.at(column) == value) {
            change(row);
            ++touched;
        }
    }
    return touched;
}

int Dataset::removeRows(const QString &table, int column, const QString &value)
{
    Guard g(&m_mutex);
    auto it = m_tables.find(table);
    if (it == m_tables.end())
        return 0;
    return int(
        it->removeIf([&](const Row &row) { return column >= 0 && column < row.size() && row.at(column) == value; }));
}

void Dataset::clearTable(const QString &table)
{
    Guard g(&m_mutex);
    // The column names stay, so a refilled table can still be addressed by name.
    m_tables.remove(table);
}

QStringList Dataset::tableNames() const
{
    Guard g(&m_mutex);
    QStringList names = m_tables.keys();
    names.sort();
    return names;
}

void Dataset::setColumns(const QString &table, const QStringList &names)
{
    Guard g(&m_mutex);
    m_columns.insert(table, names);
}

int Dataset::column(const QString &table, const QString &name) const
{
    Guard g(&m_mutex);
    // An unknown table gives an empty list and so -1, which the row searches take as a column that
    // matches nothing.
    return int(m_columns.value(table).indexOf(name));
}

QVariant Dataset::extra(const QString &key) const
{
    Guard g(&m_mutex);
    return m_extras.value(key);
}

void Dataset::setExtra(const QString &key, const QVariant &value)
{
    Guard g(&m_mutex);
    m_extras.insert(key, value);
}

void Dataset::clear()
{
    Guard g(&m_mutex);
    m_values.clear();
    m_tables.clear();
    m_columns.clear();
    m_extras.clear();
}

} // namespace kvts

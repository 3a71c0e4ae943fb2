#pragma once
// The test server's state that procedures read and change: named values and named tables of rows.
// Handlers run on the server's own thread while tests read and seed the same object from theirs, so
// every access takes the lock; `locked` runs a compound change (read, decide, write) as one step.

#include <QHash>
#include <QList>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kvts {

class Dataset
{
public:
    // One row: the values of columns 0, 1, 2 ... (they become "C_0", "C_1" ... or a "│"-joined text).
    using Row = QStringList;

    Dataset() = default;
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    // Named single values: flags, stamps, the current state of a scenario.
    QString value(const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &key, const QString &value);
    bool hasValue(const QString &key) const;
    // Returns the next number of the named counter (the first call returns `start`).
    qint64 nextNumber(const QString &key, qint64 start = 1);

    // Named tables.
    QList<Row> rows(const QString &table) const;
    void setRows(const QString &table, const QList<Row> &rows);
    void appendRow(const QString &table, const Row &row);
    // The first row whose `column` holds `value`.
    std::optional<Row> findRow(const QString &table, int column, const QString &value) const;
    // Every row whose `column` holds `value`.
    QList<Row> findRows(const QString &table, int column, const QString &value) const;
    // Applies `change` to every row whose `column` holds `value`; returns how many rows it touched.
    int updateRows(const QString &table, int column, const QString &value, const std::function<void(Row &)> &change);
    int removeRows(const QString &table, int column, const QString &value);
    void clearTable(const QString &table);
    QStringList tableNames() const;

    // Optional column names of a table, so handlers can address columns by name.
    void setColumns(const QString &table, const QStringList &names);
    // The index of the named column, or -1.
    int column(const QString &table, const QString &name) const;

    // Anything else a scenario needs to keep (lists, maps, numbers).
    QVariant extra(const QString &key) const;
    void setExtra(const QString &key, const QVariant &value);

    // Forgets everything.
    void clear();

    // Runs `f` under the lock; the methods above may be called inside it (the lock is recursive).
    template <class F> auto locked(F &&f) const
    {
        QMutexLocker<QRecursiveMutex> guard(&m_mutex);
        return f();
    }

private:
    mutable QRecursiveMutex m_mutex;
    QHash<QString, QString> m_values;
    QHash<QString, QList<Row>> m_tables;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QVariant> m_extras;
};

} // namespace kvts

#pragma once
// A run of consecutive rows of an array that is shared, not copied: a store's delivery types are its rows of
// the session's delivery-type list, and thousands of stores each holding copies of theirs cost a copy of
// every field of every row at every load. The array is held as any Qt container is (copy on write): a later
// change to it, or a reload that replaces it, leaves the run as it was taken. A run that gains a row of its
// own is first copied into an array of its own.

#include <QVector>

#include <initializer_list>

namespace kv {

template <typename T> class SharedRun
{
public:
    using value_type = T;
    using const_iterator = const T *;
    using iterator = const_iterator; // rows change only through the run

    SharedRun() = default;
    SharedRun(std::initializer_list<T> rows) : m_rows(rows), m_count(m_rows.size()) {} // NOLINT: as a list

    // Rows [first, first + count) of rows. An empty run holds nothing of the array.
    void assign(const QVector<T> &rows, qsizetype first, qsizetype count)
    {
        if (first < 0 || count <= 0 || first > rows.size() - count) {
            clear();
            return;
        }
        m_rows = rows;
        m_first = first;
        m_count = count;
    }
    // A row at the end; the run's rows are copied into an array of its own first.
    void append(const T &row)
    {
        own(m_count + 1);
        m_rows.append(row);
        ++m_count;
    }
    SharedRun &operator<<(const T &row)
    {
        append(row);
        return *this;
    }
    void reserve(qsizetype n)
    {
        if (n > m_count)
            own(n);
    }
    // Nothing of an array is kept (clearing a shared container would make it an empty one of the same room).
    void clear()
    {
        m_rows = QVector<T>();
        m_first = 0;
        m_count = 0;
    }

    qsizetype size() const { return m_count; }
    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const T &at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_count);
        return m_rows.at(m_first + i);
    }
    const T &operator[](qsizetype i) const { return at(i); }
    const T &first() const { return at(0); }
    const T &last() const { return at(m_count - 1); }
    const_iterator begin() const { return m_rows.constData() + m_first; }
    const_iterator end() const { return begin() + m_count; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    // The run alone in an array of its own, with room for room rows.
    void own(qsizetype room)
    {
        if (m_first == 0 && m_count == m_rows.size() && m_rows.isDetached()) {
            m_rows.reserve(room);
            return;
        }
        QVector<T> mine;
        mine.reserve(room);
        for (const T &row : *this)
            mine.append(row);
        m_rows = std::move(mine);
        m_first = 0;
    }

    QVector<T> m_rows;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
};

} // namespace kv

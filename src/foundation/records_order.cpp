/*
 * Keeps shared records, a parallel list of their keys and a hash from key to first position.
 * Appends extend the hash while it is current; removals and key changes lower m_dirtyFrom, the
 * mark below which hash entries hold. A lookup that finds nothing below the mark reindexes the
 * tail once, however many removals came before.
 */
#include "foundation/records_order.h"

#include <algorithm>

int TA1Orders::add(PA1Order order)
{
    // Read before the move empties order; a null record is filed under the empty text.
    const QString key = order ? order->ORD_NO : QString();
    const int pos = count();
    m_items.append(std::move(order));
    m_keys.append(key);
    // A duplicate number keeps its earlier position; rows at or past the mark wait for
    // reindexFrom.
    if (pos < m_dirtyFrom && !m_index.contains(key))
        m_index.insert(key, pos);
    return pos;
}

void TA1Orders::clear()
{
    m_items.clear();
    m_keys.clear();
    m_index.clear();
    m_dirtyFrom = std::numeric_limits<int>::max();
}

void TA1Orders::replace(int index, PA1Order order)
{
    if (index < 0 || index >= count())
        return;
    const QString key = order ? order->ORD_NO : QString();
    if (key != m_keys.at(index)) {
        auto it = m_index.find(m_keys.at(index));
        if (it != m_index.end() && it.value() == index)
            m_index.erase(it);
        m_keys[index] = key;
        m_dirtyFrom = std::min(m_dirtyFrom, index); // a later duplicate of the old number may surface
        if (index < m_dirtyFrom && !m_index.contains(key))
            m_index.insert(key, index);
    }
    m_items[index] = std::move(order);
}

void TA1Orders::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    auto it = m_index.find(m_keys.at(index));
    if (it != m_index.end() && it.value() == index)
        m_index.erase(it);
    m_items.removeAt(index);
    m_keys.removeAt(index);
    // Later rows have moved up: after removing row 2 of 0 to 4, the hash still says 3 for the row
    // now at 2.
    if (index < m_dirtyFrom)
        m_dirtyFrom = index;
}

void TA1Orders::reindexFrom(int from) const
{
    // Entries at or after from may point at old positions: drop them and index the tail again. The
    // first occurrence of a number wins, as a search from the front would find it.
    for (auto it = m_index.begin(); it != m_index.end();) {
        if (it.value() >= from)
            it = m_index.erase(it);
        else
            ++it;
    }
    for (int i = from; i < m_keys.size(); ++i) {
        if (!m_index.contains(m_keys.at(i)))
            m_index.insert(m_keys.at(i), i);
    }
    m_dirtyFrom = std::numeric_limits<int>::max();
}

int TA1Orders::indexOf(const QString &ordNo) const
{
    auto it = m_index.constFind(ordNo);
    if (it != m_index.constEnd() && it.value() < m_dirtyFrom)
        return it.value();
    if (m_dirtyFrom < count()) {
        reindexFrom(m_dirtyFrom);
        it = m_index.constFind(ordNo);
        return it != m_index.constEnd() ? it.value() : -1;
    }
    return -1;
}

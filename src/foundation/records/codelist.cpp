#include "foundation/records/codelist.h"

namespace kv {

CodeList::CodeList(std::initializer_list<QString> codes)
{
    reserve(static_cast<qsizetype>(codes.size()));
    for (const QString &c : codes)
        append(c);
}

CodeList::CodeList(const QStringList &codes)
{
    append(codes);
}

void CodeList::noteFirst(const QString &code, qsizetype i)
{
    // One lookup: the entry is made when missing and set only then.
    const qsizetype before = m_first.size();
    qsizetype &first = m_first[code];
    if (m_first.size() != before)
        first = i;
}

void CodeList::startHash()
{
    m_hashed = true;
    m_first.reserve(m_codes.size());
    for (qsizetype k = 0; k < m_codes.size(); ++k)
        noteFirst(m_codes.at(k), k);
}

void CodeList::append(const QString &code)
{
    if (m_hashed)
        noteFirst(code, m_codes.size());
    m_codes.append(code);
    if (!m_hashed && m_codes.size() > kWalked)
        startHash();
}

qsizetype CodeList::indexOrAppend(const QString &code, bool &added)
{
    if (!m_hashed) {
        const qsizetype at = m_codes.indexOf(code);
        added = at < 0;
        if (!added)
            return at;
        append(code);
        return m_codes.size() - 1;
    }
    const qsizetype before = m_first.size();
    qsizetype &first = m_first[code];
    added = m_first.size() != before;
    if (added) {
        first = m_codes.size();
        m_codes.append(code);
    }
    return first;
}

void CodeList::append(const QStringList &codes)
{
    reserve(m_codes.size() + codes.size());
    for (const QString &c : codes)
        append(c);
}

void CodeList::insert(qsizetype i, const QString &code)
{
    if (i == m_codes.size()) {
        append(code);
        return;
    }
    m_codes.insert(i, code);
    rebuildFrom(i);
}

void CodeList::replace(qsizetype i, const QString &code)
{
    if (m_codes.at(i) == code)
        return;
    m_codes.replace(i, code);
    rebuildFrom(i);
}

void CodeList::removeAt(qsizetype i)
{
    m_codes.removeAt(i);
    rebuildFrom(i);
}

void CodeList::clear()
{
    m_codes.clear();
    m_first.clear();
    m_hashed = false;
}

void CodeList::reserve(qsizetype n)
{
    m_codes.reserve(n);
    if (n <= kWalked)
        return;
    if (!m_hashed)
        startHash();
    m_first.reserve(n);
}

qsizetype CodeList::indexOf(const QString &code, qsizetype from) const
{
    if (!m_hashed)
        return m_codes.indexOf(code, from);
    const auto it = m_first.constFind(code);
    if (it == m_first.cend())
        return -1;
    if (from < 0)
        from = qMax<qsizetype>(0, from + m_codes.size());
    if (*it >= from)
        return *it;
    // A later duplicate: rare, so a plain walk from there.
    return m_codes.indexOf(code, from);
}

// Positions before i are unchanged by an edit at i, and so is every first position below i; the rest is
// found again by one walk over the tail.
void CodeList::rebuildFrom(qsizetype i)
{
    if (!m_hashed) {
        if (m_codes.size() > kWalked)
            startHash();
        return;
    }
    for (auto it = m_first.begin(); it != m_first.end();) {
        if (it.value() >= i)
            it = m_first.erase(it);
        else
            ++it;
    }
    for (qsizetype k = i; k < m_codes.size(); ++k)
        noteFirst(m_codes.at(k), k);
}

} // namespace kv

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
    // Kept only when the code has no position yet: the first one stays.
    if (!m_first.insertNew(code, int(i)))
        m_repeats = true;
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
    const KeyIndex::Key key = KeyIndex::keyOf(code);
    const qsizetype at = m_codes.size();
    added = m_first.insertNew(key, code, int(at));
    if (!added)
        return m_first.value(key, code);
    m_codes.append(code);
    return at;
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
    reindex();
}

void CodeList::replace(qsizetype i, const QString &code)
{
    if (m_codes.at(i) == code)
        return;
    m_codes.replace(i, code);
    reindex();
}

void CodeList::removeAt(qsizetype i)
{
    if (m_hashed && i == m_codes.size() - 1) {
        // The last code: no other moves, and its entry goes only when it was the code's first place.
        const QString code = m_codes.takeLast();
        if (m_first.value(code) == i)
            m_first.remove(code);
        return;
    }
    m_codes.removeAt(i);
    reindex();
}

void CodeList::clear()
{
    m_codes.clear();
    m_first.clear();
    m_hashed = false;
    m_repeats = false;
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
    const qsizetype first = m_first.value(code);
    if (first < 0)
        return -1;
    if (from < 0)
        from = qMax<qsizetype>(0, from + m_codes.size());
    if (first >= from)
        return first;
    // A later duplicate: rare, so a plain walk from there.
    return m_codes.indexOf(code, from);
}

// An edit moves or drops the codes after it, and the codes it took out are no longer in the list to be looked
// up: the index is made again, in one walk as at its start.
void CodeList::reindex()
{
    m_repeats = false;
    if (m_hashed)
        m_first.clear();
    if (m_hashed || m_codes.size() > kWalked)
        startHash();
}

} // namespace kv

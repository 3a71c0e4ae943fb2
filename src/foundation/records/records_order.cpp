#include "foundation/records/records_order.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// --- Order lists -----------------------------------------------------------------------------------------

int TA1Orders::add(PA1Order order)
{
    const QString key = order ? order->ORD_NO() : QString();
    const int pos = count();
    m_items.append(std::move(order));
    m_keys.append(key);
    // A new number's position is exact even while earlier entries may be out of date; an existing entry
    // (an earlier duplicate) stays.
    if ((pos < m_dirtyFrom || !m_repeats) && !m_index.insertNew(key, pos))
        m_repeats = true;
    return pos;
}

int TA1Orders::addUnindexed(PA1Order order)
{
    const QString key = order ? order->ORD_NO() : QString();
    const int pos = count();
    m_items.append(std::move(order));
    m_keys.append(key);
    m_dirtyFrom = std::min(m_dirtyFrom, pos);
    return pos;
}

void TA1Orders::adoptIndex(kv::KeyIndex &&index)
{
    m_index = std::move(index);
    m_dirtyFrom = std::numeric_limits<int>::max();
}

void TA1Orders::reserve(qsizetype n)
{
    reserveUnindexed(n);
    m_index.reserve(n);
}

void TA1Orders::reserveUnindexed(qsizetype n)
{
    m_items.reserve(n);
    m_keys.reserve(n);
}

void TA1Orders::clear()
{
    m_items.clear();
    m_keys.clear();
    m_index.clear();
    m_dirtyFrom = std::numeric_limits<int>::max();
    m_removedSince = 0;
    m_repeats = false;
}

void TA1Orders::dropEntryOf(int index)
{
    // The number's entry goes when it points here or may be out of date (at or after the first stale
    // position): the tail is indexed again from its numbers alone.
    const QString &key = m_keys.at(index);
    const int at = m_index.value(key);
    if (at >= 0 && (at == index || at >= std::min(m_dirtyFrom, index)))
        m_index.remove(key);
}

void TA1Orders::replace(int index, PA1Order order)
{
    if (index < 0 || index >= count())
        return;
    const QString key = order ? order->ORD_NO() : QString();
    if (key != m_keys.at(index)) {
        dropEntryOf(index);
        m_keys[index] = key;
        m_dirtyFrom = std::min(m_dirtyFrom, index); // a later duplicate of the old number may surface
        // The new number at its exact position, unless it is listed already.
        if (!m_repeats && !m_index.insertNew(key, index))
            m_repeats = true;
    }
    m_items[index] = std::move(order);
}

void TA1Orders::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    // As in replace: an entry that may be out of date goes with the number that leaves.
    dropEntryOf(index);
    m_items.removeAt(index);
    m_keys.removeAt(index);
    if (index < m_dirtyFrom)
        m_dirtyFrom = index;
    ++m_removedSince;
}

void TA1Orders::reindexFrom(int from) const
{
    // Entries at or after from may point at old positions: drop them and index the tail again. The
    // first occurrence of a number wins, as a search from the front would find it. An entry at or after
    // from belongs to a record that is still listed (removing a record drops the entry pointing at it) and
    // that only moved towards the front, not before from: its number is in the tail, so the tail's numbers
    // are all that need looking at, however large the list.
    for (int i = from; i < m_keys.size(); ++i) {
        if (m_index.value(m_keys.at(i)) >= from)
            m_index.remove(m_keys.at(i));
    }
    for (int i = from; i < m_keys.size(); ++i)
        m_index.insertNew(m_keys.at(i), i);
    m_dirtyFrom = std::numeric_limits<int>::max();
    m_removedSince = 0;
}

template <typename Text> int TA1Orders::lookUp(const kv::KeyIndex::Key &key, const Text &ordNo) const
{
    const auto entry = [&] {
        if constexpr (std::is_same_v<Text, QString>)
            return m_index.value(key, ordNo);
        else
            return m_index.value(key); // a key that fits
    };
    const int at = entry();
    if (at >= 0 && at < m_dirtyFrom)
        return at;
    if (m_dirtyFrom < count() && !m_repeats && m_removedSince <= kLookBack) {
        // Every listed number has an entry, which says where it stood before at most m_removedSince
        // removals moved it to the front; a number without one is not listed.
        if (at < 0)
            return -1;
        for (int i = std::min(at, count() - 1); i >= 0 && i >= at - m_removedSince; --i) {
            if (m_keys.at(i) == ordNo)
                return i;
        }
    }
    if (m_dirtyFrom < count()) {
        reindexFrom(m_dirtyFrom);
        return entry();
    }
    return -1;
}

int TA1Orders::indexOf(const QString &ordNo) const
{
    return lookUp(kv::KeyIndex::keyOf(ordNo), ordNo);
}

int TA1Orders::indexOf(const kv::KeyIndex::Key &key, QByteArrayView utf8) const
{
    // A key that fits stands for ASCII bytes: they are the text's characters as they lie.
    if (key.fits())
        return lookUp(key, QLatin1StringView(utf8.data(), utf8.size()));
    return indexOf(QString::fromUtf8(utf8));
}

// --- Texts of a delivery-order record ------------------------------------------------------------------

namespace {

bool rowText(A1 field)
{
    return int(field) >= 0 && int(field) < TA1ORDER::kRowTexts;
}

} // namespace

QString TA1ORDER::text(A1 field) const
{
    switch (field) {
    case A1::ORD_NO:
        return m_ordNo;
    case A1::ORD_STATUS_CD:
        return m_status;
    case A1::ORD_TYPE:
        return m_ordType;
    case A1::SHARE_GROUP:
        return m_shareGroup;
    case A1::MASTER_ST_NAME:
        return m_masterStName;
    default:
        return rowText(field) ? at(field) : QString();
    }
}

bool TA1ORDER::isEmpty(A1 field) const
{
    return rowText(field) ? utf8(field).isEmpty() : text(field).isEmpty();
}

bool TA1ORDER::is(A1 field, QLatin1StringView ascii) const
{
    return rowText(field) ? utf8(field) == QByteArrayView(ascii.data(), ascii.size()) : text(field) == ascii;
}

void TA1ORDER::set(A1 field, const QString &text)
{
    switch (field) {
    case A1::ORD_TYPE:
        m_ordType = text;
        return;
    case A1::SHARE_GROUP:
        m_shareGroup = text;
        return;
    case A1::MASTER_ST_NAME:
        m_masterStName = text;
        return;
    case A1::ORD_NO:
        m_ordNo = text;
        break;
    case A1::ORD_STATUS_CD:
        m_status = text;
        break;
    default:
        if (!rowText(field))
            return;
    }
    const int i = int(field);
    m_row.set(i, text); // the bytes of an emptied text are replaced with the new ones
    m_blank[unsigned(i) >> 6] &= ~(quint64(1) << (unsigned(i) & 63));
}

void TA1ORDER::clearRowTexts(std::initializer_list<A1> fields)
{
    for (const A1 f : fields) {
        if (rowText(f) && f != A1::ORD_NO && f != A1::ORD_STATUS_CD) {
            const int i = int(f);
            m_blank[unsigned(i) >> 6] |= quint64(1) << (unsigned(i) & 63);
        }
    }
}

void TA1ORDER::takeRow(const kv::PackedRow &row)
{
    m_row.takeOver(row, 64);
    m_blank[0] = m_blank[1] = 0;
    // A changed row of an order carries the number the record holds already: kept, not decoded again.
    const QByteArrayView ordNo = m_row.utf8(int(A1::ORD_NO));
    if (!kv::sameText(m_ordNo, ordNo))
        m_ordNo = ordNo.isEmpty() ? QString() : QString::fromUtf8(ordNo);
    m_status = kv::sharedShortText(m_row.utf8(int(A1::ORD_STATUS_CD))); // a handful of codes: shared texts
}

// --- Previous state of a delivery order ----------------------------------------------------------------

void TA1OLDORDER::setUtf8(A1Old field, QByteArrayView text)
{
    const int i = int(field);
    const quint32 b = begin(i), old = m_end[i] - b;
    m_bytes.replace(qsizetype(b), qsizetype(old), text);
    const qint64 delta = qint64(text.size()) - qint64(old);
    for (int k = i; k < kCount; ++k)
        m_end[k] = quint32(qint64(m_end[k]) + delta);
}

namespace {

// Copies n bytes; the short texts of a previous state (codes, numbers, coordinates) without a call, in two
// copies of a fixed size that overlap, touching no byte outside either range.
inline void copyShort(char *to, const char *from, qsizetype n)
{
    const auto two = [to, from, n](auto word) {
        using Word = decltype(word);
        Word head, tail;
        std::memcpy(&head, from, sizeof(Word));
        std::memcpy(&tail, from + n - qsizetype(sizeof(Word)), sizeof(Word));
        std::memcpy(to, &head, sizeof(Word));
        std::memcpy(to + n - qsizetype(sizeof(Word)), &tail, sizeof(Word));
    };
    if (n >= 8 && n <= 16)
        two(quint64());
    else if (n >= 4 && n < 8)
        two(quint32());
    else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n >> 1] = from[n >> 1];
        to[n - 1] = from[n - 1];
    } else if (n > 16)
        std::memcpy(to, from, size_t(n));
}

} // namespace

void TA1OLDORDER::assignUtf8(const QByteArrayView *texts)
{
    qsizetype room = 0;
    for (int k = 0; k < kCount; ++k)
        room += texts[k].size();
    if (room == 0) {
        m_bytes.clear();
        std::fill(std::begin(m_end), std::end(m_end), 0u);
        return;
    }
    // The buffer held is written over when this state alone holds it and it fits without much to spare
    // (the texts of one order keep about the same size from row to row); otherwise a new one is made.
    // The texts never point into it: they come from the record's row.
    const qsizetype cap = m_bytes.capacity();
    if (m_bytes.isDetached() && cap >= room && cap <= room + 32)
        m_bytes.resize(room);
    else
        m_bytes = QByteArray(room, Qt::Uninitialized);
    char *const d = m_bytes.data();
    quint32 at = 0;
    for (int k = 0; k < kCount; ++k) {
        const qsizetype n = texts[k].size();
        copyShort(d + at, texts[k].data(), n);
        at += quint32(n);
        m_end[k] = at;
    }
}

#include "foundation/records/keyindex.h"

#include <QHashFunctions>

#include <cstring>
#include <utility>

namespace kv {

namespace {

__extension__ typedef unsigned __int128 Wide; // GCC and Clang on 64-bit targets

// The two halves of a full product folded together: every bit of either factor moves the result.
quint64 foldedProduct(quint64 a, quint64 b)
{
    const Wide r = Wide(a) * b;
    return quint64(r) ^ quint64(r >> 64);
}

} // namespace

void KeyIndex::hashKey(Key &k)
{
    // Seeded per process, as Qt's own hashes are, so that keys chosen to collide cannot be planned.
    static const quint64 seed = quint64(QHashSeed::globalSeed()) * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
    const quint64 h = foldedProduct(k.m_word[0] ^ seed ^ 0xA0761D6478BD642FULL, k.m_word[1] ^ 0xE7037ED1A0B428DBULL) ^
                      foldedProduct(k.m_word[2] ^ 0x8EBC6AF09C88C6E3ULL, seed ^ 0x589965CC75374CC3ULL);
    k.m_hash = quint32(h ^ (h >> 32));
}

KeyIndex::Key KeyIndex::keyOf(QStringView text)
{
    Key k;
    const qsizetype n = text.size();
    if (n > kInlineChars)
        return k;
    unsigned char bytes[24] = {};
    const char16_t *u = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) {
        any |= u[i];
        bytes[i] = static_cast<unsigned char>(u[i]);
    }
    if (any > 0xff)
        return k;
    bytes[23] = static_cast<unsigned char>(n);
    std::memcpy(k.m_word, bytes, sizeof k.m_word);
    hashKey(k);
    return k;
}

KeyIndex::Key KeyIndex::keyOf(QByteArrayView utf8)
{
    Key k;
    const qsizetype n = utf8.size();
    if (n > kInlineChars)
        return k;
    unsigned char bytes[24] = {};
    if (n)
        std::memcpy(bytes, utf8.data(), size_t(n));
    quint64 w[3];
    std::memcpy(w, bytes, sizeof w);
    // ASCII bytes are the text's Latin-1 characters; any other byte would need decoding.
    if ((w[0] | w[1] | w[2]) & 0x8080808080808080ULL)
        return k;
    w[2] |= quint64(n) << 56;
    std::memcpy(k.m_word, w, sizeof w);
    hashKey(k);
    return k;
}

int KeyIndex::value(const Key &key, const QString &text) const
{
    if (key.fits())
        return value(key);
    return m_other.isEmpty() ? -1 : m_other.value(text, -1);
}

void KeyIndex::place(const Key &k, int pos)
{
    const qsizetype mask = m_slots.size() - 1;
    Slot *s = m_slots.data();
    qsizetype i = k.m_hash & mask;
    while (!s[i].isFree())
        i = (i + 1) & mask;
    Slot &x = s[i];
    x.hash = k.m_hash;
    x.pos = pos;
    std::memcpy(x.word, k.m_word, sizeof x.word);
    ++m_used;
}

void KeyIndex::grow(qsizetype minCapacity)
{
    qsizetype cap = 16;
    while (cap < minCapacity)
        cap *= 2;
    if (cap <= m_slots.size())
        return;
    const QList<Slot> old = std::exchange(m_slots, QList<Slot>(cap));
    const qsizetype mask = cap - 1;
    Slot *s = m_slots.data();
    for (const Slot &x : old) {
        if (x.isFree())
            continue;
        qsizetype i = x.hash & mask;
        while (!s[i].isFree())
            i = (i + 1) & mask;
        s[i] = x;
    }
}

void KeyIndex::reserve(qsizetype n)
{
    grow(2 * n);
}

void KeyIndex::clear()
{
    m_slots = {};
    m_used = 0;
    m_other.clear();
}

bool KeyIndex::insertNew(const Key &k, const QString &text, int pos)
{
    if (!k.fits()) {
        const qsizetype before = m_other.size();
        int &at = m_other[text];
        if (m_other.size() == before)
            return false;
        at = pos;
        return true;
    }
    if (find(k))
        return false;
    if (2 * (m_used + 1) > m_slots.size())
        grow(2 * (m_used + 1));
    place(k, pos);
    return true;
}

bool KeyIndex::remove(const QString &text)
{
    const Key k = keyOf(text);
    if (!k.fits())
        return m_other.remove(text);
    const Slot *found = find(k);
    if (!found)
        return false;
    // The entries after the freed slot, up to the next free one, move back when the freed slot lies on
    // their way from their home slot (linear probing without markers for removed entries).
    // The slot's place is taken before writing: a table shared with a copy is copied by data(), and found
    // points into the shared one.
    const qsizetype mask = m_slots.size() - 1;
    qsizetype i = found - m_slots.constData();
    Slot *s = m_slots.data();
    for (qsizetype j = (i + 1) & mask; !s[j].isFree(); j = (j + 1) & mask) {
        const qsizetype home = s[j].hash & mask;
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            s[i] = s[j];
            i = j;
        }
    }
    s[i] = Slot{};
    --m_used;
    return true;
}

} // namespace kv

#pragma once
// An index of short texts to positions, for the lists whose rows are found by their key.

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace kv {

// Keys (order numbers, store and goods codes) to positions. A key of up to kInlineChars Latin-1 characters
// (every number and code the server hands out) is kept in the table's own slot beside its hash, so that a
// lookup reads one slot and follows no pointer (a probe compares the hash first); any other key is kept in
// a plain hash beside.
class KeyIndex
{
public:
    static constexpr int kInlineChars = 22;

    // A key as the slots keep it: its bytes, its length and its hash, made once and used for any number of
    // lookups. A key that does not fit() stands for a text that only the plain hash finds.
    class Key
    {
    public:
        bool fits() const { return (m_word[2] >> 56) <= quint64(kInlineChars); }

    private:
        friend class KeyIndex;
        quint64 m_word[3] = {0, 0, quint64(kNoFit) << 56}; // the bytes, zero after the end; last byte: length
        quint32 m_hash = 0;
    };
    // The key of a text.
    static Key keyOf(QStringView text);
    // The key of a text's UTF-8 bytes: the same as the text's when the bytes are ASCII; any other bytes
    // give a key that does not fit (the caller decodes them).
    static Key keyOf(QByteArrayView utf8);

    qsizetype size() const { return m_used + m_other.size(); }
    bool isEmpty() const { return size() == 0; }
    // The text's position, -1 when it has none (positions are at least -1; -1 is a position too for
    // insertNew, read back as none).
    int value(const QString &text) const { return value(keyOf(text), text); }
    // The same with the text's key made already.
    int value(const Key &key, const QString &text) const;
    // By a key that fits.
    int value(const Key &key) const
    {
        const Slot *s = find(key);
        return s ? s->pos : -1;
    }
    bool contains(const QString &text) const { return value(text) >= 0; }
    // Lists the text at pos unless it has a position already; returns whether it was listed.
    bool insertNew(const QString &text, int pos) { return insertNew(keyOf(text), text, pos); }
    // The same with the text's key made already (keyOf(text), or keyOf of its UTF-8 bytes when that
    // fits).
    bool insertNew(const Key &key, const QString &text, int pos);
    // Drops the text's entry; returns whether it had one.
    bool remove(const QString &text);
    void clear();
    // Makes room for n texts.
    void reserve(qsizetype n);
    // Asks for the slot a lookup of the key reads first, ahead of the lookup.
    void prefetch(const Key &key) const
    {
        if (!m_slots.isEmpty())
            __builtin_prefetch(m_slots.constData() + (key.m_hash & (m_slots.size() - 1)));
    }

private:
    static constexpr quint8 kNoFit = 0xfe;
    static constexpr quint8 kFree = 0xff;
    struct Slot
    {
        quint32 hash = 0;
        qint32 pos = -1;
        quint64 word[3] = {0, 0, quint64(kFree) << 56}; // a key's words; length kFree: a free slot
        bool isFree() const { return (word[2] >> 56) == kFree; }
    };
    static_assert(sizeof(Slot) == 32);
    static void hashKey(Key &k);
    const Slot *find(const Key &k) const
    {
        if (m_slots.isEmpty())
            return nullptr;
        const qsizetype mask = m_slots.size() - 1;
        const Slot *s = m_slots.constData();
        // At most half the slots are in use: a free one ends every search.
        for (qsizetype i = k.m_hash & mask;; i = (i + 1) & mask) {
            const Slot &x = s[i];
            if (x.hash == k.m_hash && x.word[0] == k.m_word[0] && x.word[1] == k.m_word[1] && x.word[2] == k.m_word[2])
                return &x;
            if (x.isFree())
                return nullptr;
        }
    }
    void place(const Key &k, int pos); // k is not listed and there is room
    void grow(qsizetype minCapacity);

    QList<Slot> m_slots; // a power of two of them, at most half in use
    qsizetype m_used = 0;
    QHash<QString, int> m_other; // texts that do not fit a slot
};

} // namespace kv

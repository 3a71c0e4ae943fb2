#pragma once
// A reply page read in one pass (as readPageRows reads it, foundation/pagerows.h) with the values of
// OUT_ROW1 to OUT_ROW3 kept as UTF-8 in one buffer (a text row copied whole, its separators left between
// its values): no text or list is made per value or row while the page is read, and a loader makes texts
// only of the values it keeps.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>

#include <cstring>
#include <vector>

namespace kv {

class PageCells
{
public:
    QString code, msg, val; // "" when absent or null

    // Rows of OUT_ROW1 .. OUT_ROW3 (set 0 .. 2); a missing set or one that is not an array has none.
    int rowCount(int set) const { return int(m_sets[set].isObject.size()); }
    bool isObject(int set, int row) const { return m_sets[set].isObject[size_t(row)]; }
    // Values of a row: a text row split at the separator (every piece, the empty one after a closing
    // separator included); an object row as C_0 ... C_highest, gaps empty.
    int valueCount(int set, int row) const
    {
        const std::vector<quint32> &first = m_sets[set].first;
        return int(first[size_t(row) + 1] - first[size_t(row)]);
    }
    // Value i of a row as UTF-8 (un-escaped when asked); empty when the row has no such value.
    QByteArrayView value(int set, int row, int i) const
    {
        const std::vector<quint32> &first = m_sets[set].first;
        const size_t at = first[size_t(row)] + size_t(i);
        if (i < 0 || at >= first[size_t(row) + 1])
            return {};
        return cell(m_cells[at]);
    }
    // The same for a row read often: its values, valueCount(set, row) of them, for cell().
    struct Cell;
    const Cell *values(int set, int row) const { return m_cells.data() + m_sets[set].first[size_t(row)]; }
    QByteArrayView cell(const Cell &c) const { return {m_bytes.constData() + c.at, qsizetype(c.size)}; }

    void clear();

    // For the reader.
    struct Cell
    {
        quint32 at = 0, size = 0;
    };
    struct Set
    {
        std::vector<quint32> first{0}; // row r's values are cells first[r] .. first[r + 1]
        std::vector<bool> isObject;    // per row
    };
    Set m_sets[3];
    std::vector<Cell> m_cells;
    QByteArray m_bytes;
};

// Reads the page like readPageRowsInPlace, keeping the rows' values as UTF-8; false exactly where that is
// false, and for a page whose values take 4 GiB or more.
bool readPageCellsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageCells &out);

// A value's text, made as readPageRows makes it: short ASCII values shared from a pool, others decoded to a
// text of their own size (a leading byte-order mark dropped, as QString::fromUtf8 drops it).
QString cellText(QByteArrayView utf8);

// The texts of one row's values, made together: the values that need a text of their own are decoded into
// one buffer, each followed by a terminating zero as every text's data is, and a value's text is a view of
// that buffer sharing it. A row then costs one allocation instead of one per value; a text kept from the
// row keeps the row's buffer (no larger than its values). Every text is the one cellText makes; an empty
// value and a byte-order mark alone are made by it.
class RowTexts
{
public:
    RowTexts() = default;
    // A copy shares the buffer as any text does; the holders counted ahead stay with the original.
    RowTexts(const RowTexts &o) : m_buffer(o.m_buffer), m_spans(o.m_spans), m_made(o.m_made) {}
    RowTexts &operator=(const RowTexts &o)
    {
        if (this != &o) {
            releaseAhead();
            m_buffer = o.m_buffer;
            m_spans = o.m_spans;
            m_made = o.m_made;
        }
        return *this;
    }
    ~RowTexts() { releaseAhead(); }

    // Makes the texts of a row of count values (cells of page).
    void make(const PageCells &page, const PageCells::Cell *values, int count);
    // Value i's text, utf8 being its bytes as given to make(); "" when the row has no such value. Read for
    // every field of every row a loader keeps: inline, so that a view of the buffer costs its holder count.
    QString text(int i, QByteArrayView utf8) const
    {
        if (i < 0 || i >= m_spans.size())
            return QString();
        const Span &s = m_spans[i];
        if (s.at < 0)
            return cellText(utf8);
        if (!s.size)
            return QString();
        // A view of the row's buffer: one more holder of it. The buffer is never written after make(), and a
        // text written later is copied first while others hold the buffer (Qt's copy on write). The holders
        // of the row's values were counted in one step when the buffer was made: each view takes one of
        // them, and only a value read twice counts its holder again.
        QString::DataPointer &d = const_cast<QString &>(m_buffer).data_ptr();
        if (m_ahead > 0)
            --m_ahead;
        else
            d.d_ptr()->ref();
        return QString(QString::DataPointer(d.d_ptr(), d.data() + s.at, s.size));
    }
    bool isMade() const { return m_made; }

private:
    struct Span
    {
        qsizetype at = -1; // in m_buffer; below 0: made from its bytes when read
        qsizetype size = 0;
    };
    // Gives back the holders counted ahead that no view took (the buffer itself still holds it).
    void releaseAhead()
    {
        if (m_ahead > 0)
            m_buffer.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(m_ahead);
        m_ahead = 0;
    }
    QString m_buffer;
    QVarLengthArray<Span, 64> m_spans;
    mutable int m_ahead = 0; // holders of m_buffer counted for views not yet handed out
    bool m_made = false;
};

// Whether a value's text is the given ASCII text, mostly without making it.
inline bool cellIs(QByteArrayView utf8, QLatin1StringView ascii)
{
    if (!utf8.isEmpty() && static_cast<unsigned char>(utf8[0]) == 0xEF) // perhaps a byte-order mark
        return cellText(utf8) == ascii;
    return utf8 == QByteArrayView(ascii.data(), ascii.size());
}

// Makes the texts of a page's values column by column, handing out a text made before for the same column
// when the bytes are the same (store codes, kinds, prices, group and delivery-type names repeat down a list,
// often taking turns: a few recent values of each column are kept): one text shared instead of one made per
// row. The bytes compared must stay where they are while it is used (one page).
class CellTexts
{
public:
    QString text(int column, QByteArrayView utf8)
    {
        QString t;
        if (!shared(column, utf8, t))
            t = cellText(utf8);
        return t;
    }
    // The same for a caller that makes its texts another way where a column's values do not repeat (a row's
    // texts made together): false, and nothing made, while the column is not remembered.
    bool shared(int column, QByteArrayView utf8, QString &out)
    {
        if (utf8.isEmpty()) {
            out = QString();
            return true;
        }
        if (column < 0 || column >= kColumns)
            return false;
        if (column >= m_memo.size())
            m_memo.resize(column + 1);
        Memo &memo = m_memo[column];
        if (memo.misses >= kGiveUp) {
            // A column whose values do not repeat (names, telephone numbers, positions) is not remembered:
            // keeping each text there costs more than it saves. It is looked at again now and then.
            if (++memo.misses < kGiveUp + kLookAgain)
                return false;
            memo.misses = kGiveUp - 2; // this value is remembered and the next decides: a repeat takes it back
        }
        for (int w = 0; w < kWays; ++w)
            if (memo.bytes[w].size() == utf8.size() && sameBytes(memo.bytes[w].data(), utf8.data(), utf8.size())) {
                memo.misses = 0;
                out = memo.text[w];
                return true;
            }
        ++memo.misses;
        const int w = memo.next;
        memo.next = (w + 1) % kWays;
        memo.bytes[w] = utf8;
        memo.text[w] = cellText(utf8);
        out = memo.text[w];
        return true;
    }
    void clear() { m_memo.clear(); }

private:
    // Most values are short: compared in place rather than by a call.
    static bool sameBytes(const char *a, const char *b, qsizetype n)
    {
        if (n > 16)
            return std::memcmp(a, b, size_t(n)) == 0;
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static constexpr int kColumns = 128;
    static constexpr int kWays = 4;       // recent values kept per column
    static constexpr int kGiveUp = 8;     // misses in a row after which a column is not remembered
    static constexpr int kLookAgain = 64; // values made without looking, before the column is looked at again
    struct Memo
    {
        QByteArrayView bytes[kWays];
        QString text[kWays];
        int next = 0;   // the way the next value new to the column takes
        int misses = 0; // in a row; from kGiveUp on, the values made since giving up (plus kGiveUp)
    };
    QVarLengthArray<Memo, 48> m_memo;
};

} // namespace kv

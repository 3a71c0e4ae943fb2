/*
 * Hands a page to the chosen JSON kernel, whose reader fills the private buffers, and then answers
 * lookups from them. Texts stay as offset and size spans into one UTF-8 buffer; members, cells and
 * keys refer to it, and each row names a run of cells. Lookups go from row to cell to span, and a
 * QString is made only at the last step. Absent members and rows out of range give empty results,
 * so callers need no bounds checks.
 */
#include "foundation/replies/replydoc.h"

#include "foundation/replies/columnkey.h"
#include "foundation/replies/replykernel.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kv {

namespace {

constexpr int kMaxColumn = 100000;

// n when the key is "C_<n>" written as QString::number writes n, 0 <= n < kMaxColumn; -1 otherwise.
int plainColumn(std::string_view key)
{
    return plainColumnKey(key, kMaxColumn);
}

int plainColumn(QStringView key)
{
    // The longest key that can pass is "C_99999", seven characters, so anything longer is refused
    // before it could overrun the buffer.
    if (key.size() > 7)
        return -1;
    char ascii[8];
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Without this check the narrowing below would keep only the low byte, and U+0143 would
        // pass for "C".
        if (key[i].unicode() > 0x7F)
            return -1;
        ascii[i] = char(key[i].unicode());
    }
    return plainColumn(std::string_view(ascii, size_t(key.size())));
}

} // namespace

bool ReplyDocument::read(const QByteArray &utf8)
{
    *this = ReplyDocument();
    m_valid = json::kernel().readDocument(*this, utf8);
    // A failed read may have filled some of the buffers, so they are dropped together.
    if (!m_valid)
        *this = ReplyDocument();
    return m_valid;
}

std::string_view ReplyDocument::bytes(Span s) const
{
    // The view points into m_text and holds only until the document is read again or destroyed.
    return std::string_view(m_text.constData() + s.at, s.size);
}

QString ReplyDocument::text(Span s) const
{
    return s.size ? QString::fromUtf8(m_text.constData() + s.at, qsizetype(s.size)) : QString();
}

QString ReplyDocument::value(QStringView key) const
{
    const QByteArray utf8 = key.toUtf8();
    const std::string_view wanted(utf8.constData(), size_t(utf8.size()));
    // Searched from the back, so the first match is the last of repeated keys.
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (bytes(it->key) == wanted)
            return text(it->value);
    return {};
}

int ReplyDocument::rowCount(int set) const
{
    return set >= 0 && set < 3 ? int(m_rows[set].size()) : 0;
}

const ReplyDocument::Row *ReplyDocument::rowAt(int set, int row) const
{
    if (set < 0 || set >= 3 || row < 0 || size_t(row) >= m_rows[set].size())
        return nullptr;
    return &m_rows[set][size_t(row)];
}

bool ReplyDocument::rowIsObject(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && r->kind != RowKind::Scalar && r->kind != RowKind::Text;
}

bool ReplyDocument::rowIsText(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && r->kind == RowKind::Text;
}

int ReplyDocument::rowSize(int set, int row) const
{
    return rowIsObject(set, row) ? int(m_rows[set][size_t(row)].count) : 0;
}

bool ReplyDocument::rowHas(int set, int row, QStringView key) const
{
    return rowIsObject(set, row) && cellOf(m_rows[set][size_t(row)], key);
}

QString ReplyDocument::rowText(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && (r->kind == RowKind::Scalar || r->kind == RowKind::Text) ? text(m_cells[r->first].value) : QString();
}

const ReplyDocument::Cell *ReplyDocument::cellOf(const Row &r, int column) const
{
    // Here a column is its own offset: with first 10 and count 3, column 2 is m_cells[12] and
    // column 3 is absent.
    if (r.kind == RowKind::PlainObject)
        return column >= 0 && quint32(column) < r.count ? &m_cells[r.first + quint32(column)] : nullptr;
    for (quint32 i = r.count; i-- > 0;) // the last of repeated keys counts
        if (m_cells[r.first + i].column == column)
            return &m_cells[r.first + i];
    return nullptr;
}

QString ReplyDocument::rowValue(int set, int row, int column) const
{
    // Numbers outside the plain range are looked up by key text. Compared as a number, -1 would
    // match a cell whose negative column merely points to m_keys[0].
    if (column < 0 || column >= kMaxColumn)
        return rowValue(set, row, QStringLiteral("C_%1").arg(column));
    if (!rowIsObject(set, row))
        return {};
    const Cell *c = cellOf(m_rows[set][size_t(row)], column);
    return c ? text(c->value) : QString();
}

const ReplyDocument::Cell *ReplyDocument::cellOf(const Row &r, QStringView key) const
{
    const int column = plainColumn(key);
    if (column >= 0)
        return cellOf(r, column);
    const QByteArray utf8 = key.toUtf8();
    const std::string_view wanted(utf8.constData(), size_t(utf8.size()));
    for (quint32 i = r.count; i-- > 0;) {
        const Cell &c = m_cells[r.first + i];
        // A column of -1 stands for m_keys[0], -2 for m_keys[1].
        if (c.column < 0 && bytes(m_keys[size_t(-1 - c.column)]) == wanted)
            return &c;
    }
    return nullptr;
}

QString ReplyDocument::rowValue(int set, int row, QStringView key) const
{
    if (!rowIsObject(set, row))
        return {};
    const Cell *c = cellOf(m_rows[set][size_t(row)], key);
    return c ? text(c->value) : QString();
}

QStringList ReplyDocument::rowColumns(int set, int row) const
{
    if (!rowIsObject(set, row))
        return {};
    const Row *r = rowAt(set, row);
    QStringList columns;
    if (r->kind == RowKind::PlainObject) {
        columns.reserve(r->count);
        for (quint32 i = 0; i < r->count; ++i)
            columns.append(text(m_cells[r->first + i].value));
        return columns;
    }
    // Any key "C_<n>" that reads as a number below 100000 sets the width, as the rows have always been
    // read; only the plainly written ones give values.
    int highest = -1;
    for (quint32 i = 0; i < r->count; ++i) {
        const Cell &c = m_cells[r->first + i];
        int n = c.column;
        if (n < 0) {
            const QString key = text(m_keys[size_t(-1 - n)]);
            bool ok = false;
            n = key.startsWith(QLatin1String("C_")) ? QStringView(key).mid(2).toInt(&ok) : -1;
            // A failed toInt gives 0, so without testing ok a key such as "C_x" would count as
            // column 0.
            if (!ok || n < 0 || n >= kMaxColumn)
                n = -1;
        }
        highest = std::max(highest, n);
    }
    // With keys "C_0" and "C_007" highest is 7: eight columns, of which only the first gets a
    // value. With no column key it stays -1 and the list is empty.
    columns.resize(highest + 1);
    for (quint32 i = 0; i < r->count; ++i) { // in order: the last of repeated keys counts
        const Cell &c = m_cells[r->first + i];
        if (c.column >= 0)
            columns[c.column] = text(c.value);
    }
    return columns;
}

} // namespace kv

// The page reader's sinks (kernel/pagereader.h), each keeping rows in one form, and the page readers
// (foundation/pagerows.h) made of the reader and a sink: included by kernel/body.h only, inside that
// kernel's namespace, after kernel/pagereader.h.

namespace {

// Rows as one text per value, for PageRows.
class ListSink
{
public:
    ListSink(PageRows::Set &set, const Separator &separator, bool unescape)
        : m_set(set), m_sep(separator), m_unescape(unescape)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        if (raw && hasBackslash(s, n))
            return Answer::Decode;
        QStringList values;
        values.reserve(m_hint);
        const char *from = s;
        qsizetype c = 0;
        m_sep.forEach(s, n, [&](const char *hit) {
            values.append(text(c++, from, hit - from));
            from = hit + m_sep.size;
        });
        values.append(text(c, from, s + n - from));
        add(std::move(values), false);
        return Answer::Kept;
    }
    // The row is laid out at the previous row's width up front and each column written in its place: the
    // columns then cost no growth checks, and the row is cut back to C_0 .. C_highest at its end.
    void beginObject()
    {
        m_values = QStringList(m_hint);
        m_slots = m_values.data();
        m_width = 0;
    }
    void column(int c, const char *s, qsizetype n)
    {
        if (c >= m_values.size()) {
            m_values.resize(c + 1);
            m_slots = m_values.data();
        }
        m_slots[c] = text(c, s, n);
        if (c >= m_width)
            m_width = c + 1;
    }
    bool endObject()
    {
        if (m_values.size() > m_width)
            m_values.resize(m_width);
        add(std::move(m_values), true);
        return true;
    }

private:
    // The text of column c's value: the one made for the same column of an earlier row when the bytes are
    // the same (store codes, kinds, prices and names repeat down a list), shared instead of made again.
    QString text(qsizetype c, const char *s, qsizetype n)
    {
        if (n <= 4) // empty or pooled already
            return valueText(s, n, m_unescape);
        if (c >= kMemoColumns)
            return valueText(s, n, m_unescape);
        if (c >= m_memo.size())
            m_memo.resize(c + 1);
        Memo &memo = m_memo[c];
        if (memo.size == n && std::memcmp(memo.bytes, s, size_t(n)) == 0)
            return memo.text;
        memo.bytes = s;
        memo.size = n;
        memo.text = valueText(s, n, m_unescape);
        return memo.text;
    }

    void add(QStringList &&values, bool isObject)
    {
        m_hint = values.size();
        m_set.rows.append(std::move(values));
        m_set.isObject.push_back(isObject);
    }

    PageRows::Set &m_set;
    const Separator &m_sep;
    const bool m_unescape;
    QStringList m_values;       // the object row being read
    QString *m_slots = nullptr; // its values, written in place
    qsizetype m_width = 0;      // C_highest + 1 so far
    qsizetype m_hint = 0;       // the previous row's value count
    // Per column the bytes last made into a text and that text. The bytes lie in the page or in the
    // parser's buffer of decoded strings, both kept for the whole page.
    struct Memo
    {
        const char *bytes = nullptr;
        qsizetype size = -1;
        QString text;
    };
    static constexpr qsizetype kMemoColumns = 128;
    QVarLengthArray<Memo, 48> m_memo;
};

// Rows kept as cells of one buffer for PageCells: each value's bytes (un-escaped when asked) appended to
// room for the whole page, which the values can never outgrow (a decoded or un-escaped value is never
// longer than its text in the page).
class CellSink
{
public:
    CellSink(PageCells &page, PageCells::Set &set, const Separator &separator, bool unescape)
        : m_page(page), m_set(set), m_sep(separator), m_unescape(unescape)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
#if defined(__x86_64__)
        if (Separator::wide() && n <= kSpanBytes && qsizetype(m_page.m_bytes.size()) - qsizetype(m_used) >= n) {
            // One pass finds the values and copies the row whole, the separators left between its cells.
            const size_t most = size_t(n / m_sep.size) + 1;
            if (m_places.size() < most)
                m_places.resize(most);
            quint32 *const places = m_places.data();
            const Scan scan = m_sep.spanWide(s, n, places, qsizetype(most), places, m_page.m_bytes.data() + m_used);
            if (raw && scan.backslash)
                return Answer::Decode;
            if (!(m_unescape && scan.ampersand)) {
                std::vector<PageCells::Cell> &cells = m_page.m_cells;
                const size_t first = cells.size();
                cells.resize(first + size_t(scan.count) + 1);
                PageCells::Cell *cell = cells.data() + first;
                quint32 from = 0;
                for (qsizetype k = 0; k <= scan.count; ++k) {
                    *cell++ = PageCells::Cell{m_used + from, places[k] - from};
                    from = places[k] + quint32(m_sep.size);
                }
                m_used += quint32(n);
                return endRow(false) ? Answer::Kept : Answer::Refused;
            }
        }
#endif
        if (raw && hasBackslash(s, n))
            return Answer::Decode;
        const char *from = s;
        bool fits = true;
        m_sep.forEach(s, n, [&](const char *hit) {
            fits = put(from, hit - from) && fits;
            from = hit + m_sep.size;
        });
        fits = put(from, s + n - from) && fits;
        return fits && endRow(false) ? Answer::Kept : Answer::Refused;
    }
    // The row is laid out at the previous object row's width up front and each column written in its place;
    // it is cut back to C_0 .. C_highest at its end.
    void beginObject()
    {
        m_start = m_page.m_cells.size();
        m_width = 0;
        m_page.m_cells.resize(m_start + m_hint);
    }
    void column(int c, const char *s, qsizetype n)
    {
        std::vector<PageCells::Cell> &cells = m_page.m_cells;
        const size_t at = m_start + size_t(c);
        if (at >= cells.size())
            cells.resize(at + 1);
        const quint32 begin = m_used;
        if (!append(s, n)) {
            m_full = true;
            return;
        }
        cells[at] = PageCells::Cell{begin, m_used - begin};
        if (size_t(c) >= m_width)
            m_width = size_t(c) + 1;
    }
    bool endObject()
    {
        if (m_full)
            return false;
        m_page.m_cells.resize(m_start + m_width);
        m_hint = m_width;
        return endRow(true);
    }

private:
    bool put(const char *s, qsizetype n)
    {
        const quint32 begin = m_used;
        if (!append(s, n))
            return false;
        m_page.m_cells.push_back(PageCells::Cell{begin, m_used - begin});
        return true;
    }
    bool append(const char *s, qsizetype n)
    {
        if (!n)
            return true;
        if (qsizetype(m_page.m_bytes.size()) - qsizetype(m_used) < n)
            return false;
        char *const d = m_page.m_bytes.data() + m_used;
        m_used +=
            quint32(m_unescape && hasAmpersand(s, n) ? copyUnescaped(d, s, n) : (std::memcpy(d, s, size_t(n)), n));
        return true;
    }
    // Most values are short: looked through in place rather than by a call.
    static bool hasAmpersand(const char *s, qsizetype n)
    {
        if (n > 16)
            return std::memchr(s, '&', size_t(n)) != nullptr;
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] == '&')
                return true;
        return false;
    }
    // False when the page's cells outgrow what the rows' 32-bit positions can address.
    bool endRow(bool isObject)
    {
        if (m_page.m_cells.size() > size_t(0xFFFFFFFF))
            return false;
        m_set.first.push_back(quint32(m_page.m_cells.size()));
        m_set.isObject.push_back(isObject);
        return true;
    }

public:
    quint32 m_used = 0; // bytes of the page's room written so far, by this set and those before

private:
    static constexpr qsizetype kSpanBytes = 256 * 1024; // longer rows are split value by value
    std::vector<quint32> m_places;                      // the text row being read: where its separators lie
    PageCells &m_page;
    PageCells::Set &m_set;
    const Separator &m_sep;
    const bool m_unescape;
    size_t m_start = 0;  // the object row being read: its first cell
    size_t m_width = 0;  // and C_highest + 1 so far
    size_t m_hint = 0;   // the previous object row's width
    bool m_full = false; // a value found no room
};

// Rows packed straight from the page's bytes: per row one buffer of the values' UTF-8 and one vector of
// their ends, no text per value.
class PackedSink
{
public:
    // pageBytes: the size of the page the rows come from (the room its list is given at its first row).
    PackedSink(QList<PackedRow> &rows, const Separator &separator, bool unescape, qsizetype pageBytes = 0)
        : m_rows(rows), m_sep(separator), m_unescape(unescape), m_pageBytes(pageBytes)
    {
    }

    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        if (n > kMaxRowBytes) // the decoded text may be shorter: that one decides
            return raw ? Answer::Decode : Answer::Refused;
#if defined(__x86_64__)
        if (Separator::wide() && n <= kSpanBytes) {
            // One pass finds the values; the row keeps the text whole with the separators between them.
            const size_t most = size_t(n / m_sep.size) + 1;
            if (m_places.size() < most)
                m_places.resize(most);
            // The row is made before its values are counted, for as many as the row before held: the scan
            // writes the ends and copies the text straight to their places. A row of another count moves
            // them once more.
            const qsizetype guess = std::min<qsizetype>(m_lastCount, qsizetype(most));
            PackedRow row = PackedRow::sized(guess, n, quint32(m_sep.size));
            const Scan scan = m_sep.spanWide(s, n, row.ends(), guess, m_places.data(), row.bytes());
            if (raw && scan.backslash)
                return Answer::Decode;
            if (!(m_unescape && scan.ampersand)) {
                const qsizetype count = scan.count + 1;
                if (count != guess) {
                    PackedRow fit = PackedRow::sized(count, n, quint32(m_sep.size));
                    std::memcpy(fit.ends(), scan.spilled ? m_places.data() : row.ends(),
                                size_t(count) * sizeof(quint32));
                    if (n)
                        std::memcpy(fit.bytes(), row.bytes(), size_t(n));
                    row = std::move(fit);
                    m_lastCount = count;
                }
                add(std::move(row));
                return Answer::Kept;
            }
        }
#endif
        const qsizetype blocks = blocksFor(n);
        if (qsizetype(m_masks.size()) < blocks)
            m_masks.resize(size_t(blocks));
        quint32 *const masks = m_masks.data();
        const Scan scan = m_sep.scan(s, n, masks);
        if (raw && scan.backslash)
            return Answer::Decode;
        // The row's bytes take the text's size less the separators, which un-escaping can only shrink
        // further; each piece is moved in place once, and its end written into the sized array.
        const qsizetype room = n - scan.count * m_sep.size;
        PackedRow row = PackedRow::sized(scan.count + 1, room);
        char *const d = row.bytes();
        quint32 *end = row.ends();
        const int sepSize = m_sep.size;
        qsizetype from = 0, at = 0;
        if (m_unescape && scan.ampersand) {
            for (qsizetype b = 0; b < blocks; ++b) {
                for (quint32 m = masks[b]; m; m &= m - 1) {
                    const qsizetype hit = b * kBlock + qsizetype(__builtin_ctz(m));
                    at += copyUnescaped(d + at, s + from, hit - from);
                    *end++ = quint32(at);
                    from = hit + sepSize;
                }
            }
            at += copyUnescaped(d + at, s + from, n - from);
            *end = quint32(at);
            row.fitBytes(at);
        } else if (raw) {
            split<true>(d, room, s, n, masks, blocks, sepSize, end);
        } else {
            split<false>(d, room, s, n, masks, blocks, sepSize, end);
        }
        add(std::move(row));
        return Answer::Kept;
    }

    void beginObject()
    {
        m_bytes.clear();
        m_spans.clear();
    }
    void column(int c, const char *s, qsizetype n)
    {
        if (c >= m_spans.size())
            m_spans.resize(c + 1, Span{});
        const size_t at = m_bytes.size();
        if (n && m_unescape) {
            m_bytes.resize(at + size_t(n));
            m_bytes.resize(at + size_t(copyUnescaped(m_bytes.data() + at, s, n)));
        } else if (n) {
            m_bytes.append(s, size_t(n));
        }
        m_spans[c] = Span{at, m_bytes.size()};
    }
    // The values came in any order: laid out again as C_0 .. C_highest, gaps empty.
    bool endObject()
    {
        if (m_bytes.size() > size_t(kMaxRowBytes))
            return false;
        PackedRow row = PackedRow::sized(m_spans.size(), qsizetype(m_bytes.size()));
        if (!m_spans.isEmpty()) {
            char *const d = row.bytes();
            quint32 *const ends = row.ends();
            quint32 at = 0;
            for (qsizetype k = 0; k < m_spans.size(); ++k) {
                const Span &span = m_spans[k];
                const size_t len = span.end - span.begin;
                if (len) {
                    std::memcpy(d + at, m_bytes.data() + span.begin, len);
                    at += quint32(len);
                }
                ends[k] = at;
            }
        }
        add(std::move(row));
        return true;
    }

private:
    // Offsets are 32-bit: a larger row is left to the general reader.
    static constexpr qsizetype kMaxRowBytes = 0xFFFFFFF0;
    // Rows up to this size are split in one pass, into room for as many separators as the text could hold.
    static constexpr qsizetype kSpanBytes = 256 * 1024;

    struct Span
    {
        size_t begin = 0, end = 0;
    };

    // Moves the pieces of s between the separators marked in masks to d (room bytes), back to back, and
    // writes where each ends. A piece goes in one 32-byte move where d has the room, the surplus being
    // overwritten by the next piece; with Slack kRawSlack bytes past the text may be read as well.
    template <bool Slack>
    static void split(char *d, qsizetype room, const char *s, qsizetype n, const quint32 *masks, qsizetype blocks,
                      int sepSize, quint32 *end)
    {
        qsizetype from = 0, at = 0;
        const auto put = [&](qsizetype to) {
            const qsizetype len = to - from;
            if (at + 32 <= room && (Slack || from + 32 <= n)) [[likely]] {
                std::memcpy(d + at, s + from, 32);
                if (len > 32) [[unlikely]]
                    std::memcpy(d + at + 32, s + from + 32, size_t(len - 32));
            } else if (len) {
                std::memcpy(d + at, s + from, size_t(len));
            }
            at += len;
        };
        for (qsizetype b = 0; b < blocks; ++b) {
            for (quint32 m = masks[b]; m; m &= m - 1) {
                const qsizetype hit = b * kBlock + qsizetype(__builtin_ctz(m));
                put(hit);
                *end++ = quint32(at);
                from = hit + sepSize;
            }
        }
        put(n);
        *end = quint32(at);
    }
    void add(PackedRow &&row)
    {
        if (m_rows.isEmpty() && m_pageBytes) {
            // As many rows as the page holds of rows like its first (a bounded guess: a list only grows).
            const qsizetype like = m_pageBytes / (row.buffer().size() + 4) + 1;
            m_rows.reserve(std::min<qsizetype>(like, kReserveRows));
        }
        m_rows.append(std::move(row));
    }
    static constexpr qsizetype kReserveRows = 1 << 16;

    QList<PackedRow> &m_rows;
    const Separator &m_sep;
    const bool m_unescape;
    const qsizetype m_pageBytes;
    std::vector<quint32> m_masks;       // the text row being read: its separators, block by block
    std::vector<quint32> m_places;      // or where each of them starts
    qsizetype m_lastCount = 1;          // the values of the last text row split in one pass
    std::string m_bytes;                // the object row being read: its values in the order they came
    QVarLengthArray<Span, 128> m_spans; // and where each column's value lies in m_bytes
};

// Checks rows without keeping them.
struct DroppingSink
{
    Answer textRow(const char *s, qsizetype n, bool raw)
    {
        return raw && hasBackslash(s, n) ? Answer::Decode : Answer::Kept;
    }
    void beginObject() {}
    void column(int, const char *, qsizetype) {}
    bool endObject() { return true; }
};

} // namespace

namespace {

template <typename In> bool readRowsAs(const In &utf8, QChar separator, bool unescape, PageRows &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    return reader.page(texts, [&](int set, od::array rows) {
        ListSink sink(out.sets[set], sep, unescape);
        return reader.rowSet(rows, sink);
    });
}

template <typename In> bool readPackedAs(const In &utf8, QChar separator, bool unescape, PackedPage &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull())
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    PackedSink kept(out.rows, sep, unescape, qsizetype(utf8.size()));
    DroppingSink dropped;
    // A page written plainly is read from its bytes; one that turns out not to be is read again from the
    // start.
    return reader.page<true>(
        texts, [&](int set, auto &rows) { return set == 0 ? reader.rowSet(rows, kept) : reader.rowSet(rows, dropped); },
        [&] { out.clear(); });
}

} // namespace

bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRowsAs(utf8, separator, unescape, out);
}

bool readPageRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out)
{
    return readRowsAs(utf8, separator, unescape, out);
}

bool readPageCellsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageCells &out)
{
    out.clear();
    if (separator.isSurrogate() || separator.isNull() || utf8.size() >= qsizetype(0xFFFFFFFF))
        return false;
    const Separator sep(separator);
    Reader reader(utf8, unescape);
    QString *const texts[3] = {&out.code, &out.msg, &out.val};
    // Room for every value at once (the values never take more than the page), left as it is: only what
    // the values write is read.
    out.m_bytes.resize(utf8.size());
    quint32 used = 0;
    // A page written plainly is read from its bytes; one that turns out not to be is read again from the
    // start.
    const auto restart = [&] {
        out.clear();
        out.m_bytes.resize(utf8.size());
        used = 0;
    };
    const bool ok = reader.page<true>(
        texts,
        [&](int set, auto &rows) {
            out.m_sets[set].first.assign(1, quint32(out.m_cells.size())); // its rows' cells follow those before
            CellSink sink(out, out.m_sets[set], sep, unescape);
            sink.m_used = used;
            const bool read = reader.rowSet(rows, sink);
            used = sink.m_used;
            return read;
        },
        restart);
    out.m_bytes.resize(used);
    return ok;
}

bool readPackedRows(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPackedAs(utf8, separator, unescape, out);
}

bool readPackedRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out)
{
    return readPackedAs(utf8, separator, unescape, out);
}

#include "foundation/replies/pagerows.h"

#include "foundation/replies/pagecells.h"

#include "foundation/replies/kernel/readparts.h"
#include "foundation/replies/replykernel.h"
#include "foundation/text/strutil.h"

#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <memory>
#include <utility>

namespace kv {

void PageRows::clear()
{
    code.clear();
    msg.clear();
    val.clear();
    for (Set &s : sets) {
        s.rows.clear();
        s.isObject.clear();
    }
}

namespace pageread {

// A value's text: made once from its bytes, without spare room, un-escaped when asked.
QString valueText(const char *s, qsizetype n, bool unescape)
{
    if (n == 0)
        return QString();
    if (n <= 4) // too short to hold "&quot;" or "&#92;"
        return sharedShortText(QByteArrayView(s, n));
    // Text with multi-byte characters takes fewer UTF-16 units than bytes: decoded into room on the stack
    // (never more units than bytes) and made into a text of its own size, not decoded at the byte count and
    // shrunk after.
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = static_cast<unsigned char>(s[i]) < 0x80;
    QString t;
    if (ascii) {
        t = QString::fromLatin1(s, n);
    } else if (n <= 512) {
        QVarLengthArray<QChar, 512> room(n);
        // Stateless, as QString::fromUtf8 decodes: a leading byte-order mark is dropped as it always was.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar *end = utf8.appendToBuffer(room.data(), QByteArrayView(s, n));
        t = QString(room.constData(), end - room.constData());
    } else {
        t = QString::fromUtf8(s, n);
        if (t.size() != n)
            t.squeeze();
    }
    if (unescape && std::memchr(s, '&', size_t(n)))
        t = func_UnescapeJsonValue(t);
    return t;
}

namespace {

// The widest instructions this processor offers the split, and the cap set on them.
int processorScan()
{
#if defined(__x86_64__)
    static const int level = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt") &&
            __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
            return int(RowScan::Avx512);
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
            return int(RowScan::Avx2);
        return int(RowScan::Sse2);
    }();
    return level;
#else
    return int(RowScan::Plain);
#endif
}

std::atomic<int> scanCap{int(RowScan::Avx512)};

} // namespace

int scanLevel()
{
    return std::min(processorScan(), scanCap.load(std::memory_order_relaxed));
}

void setScanCap(int level)
{
    scanCap.store(level, std::memory_order_relaxed);
}

} // namespace pageread

bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out)
{
    return json::kernel().readPageRows(utf8, separator, unescape, out);
}

bool readPageRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out)
{
    return json::kernel().readPageRowsInPlace(utf8, separator, unescape, out);
}

void PageCells::clear()
{
    code.clear();
    msg.clear();
    val.clear();
    for (Set &s : m_sets) {
        s.first.assign(1, 0);
        s.isObject.clear();
    }
    // The room is kept for the next page.
    m_cells.clear();
    m_bytes.resize(0);
}

QString cellText(QByteArrayView utf8)
{
    return pageread::valueText(utf8.data(), utf8.size(), false);
}

namespace {

// Bytes a value's last step may read, and units it may write, past the value's end.
constexpr qsizetype kSpare = 16;

// Widens the ASCII bytes that begin s (n bytes) into out; answers how many there were. Sixteen bytes are
// looked at together while sixteen remain, then eight, so that a code or a number costs a step or two, not
// one per byte. With spare set, sixteen bytes may be read from s + k and sixteen units written at out + k
// wherever k < n: the last bytes are then widened in one step, those past the value ignored.
qsizetype widenAscii(const unsigned char *s, qsizetype n, char16_t *out, bool spare)
{
    qsizetype k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= n; k += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + k));
        if (_mm_movemask_epi8(sixteen))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_unpacklo_epi8(sixteen, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k + 8), _mm_unpackhi_epi8(sixteen, _mm_setzero_si128()));
    }
    if (spare && k < n) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + k));
        // The first byte that is not ASCII, or the value's end: the bytes past it count as not ASCII.
        const unsigned past = n - k < 16 ? ~0u << unsigned(n - k) : 0u;
        const unsigned stop = unsigned(_mm_movemask_epi8(sixteen)) | past;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_unpacklo_epi8(sixteen, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k + 8), _mm_unpackhi_epi8(sixteen, _mm_setzero_si128()));
        return k + qsizetype(__builtin_ctz(stop));
    }
#else
    Q_UNUSED(spare);
#endif
    for (; k + 8 <= n; k += 8) {
        quint64 eight;
        std::memcpy(&eight, s + k, 8);
        if (eight & 0x8080808080808080ULL)
            break;
#if defined(__SSE2__)
        const __m128i wide =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(s + k)), _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), wide);
#else
        for (int j = 0; j < 8; ++j)
            out[k + j] = char16_t(s[k + j]);
#endif
    }
    while (k < n && s[k] < 0x80) {
        out[k] = char16_t(s[k]);
        ++k;
    }
    return k;
}

// Decodes s (n bytes, at least one not ASCII) into out when every character takes one, two or three bytes of
// well-formed UTF-8 (Hangul, the usual case) and no byte-order mark begins it where the value begins
// (atStart); answers the units written, or -1 for anything else, which the caller decodes the general way.
qsizetype decodeShortForms(const unsigned char *s, qsizetype n, bool atStart, char16_t *out)
{
    if (atStart && n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        return -1;
    qsizetype i = 0, o = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[o++] = char16_t(b);
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            if (i + 1 >= n || (s[i + 1] & 0xC0) != 0x80)
                return -1;
            out[o++] = char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        if (b >= 0xE0 && b <= 0xEF) {
            if (i + 2 >= n || (s[i + 1] & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80)
                return -1;
            if ((b == 0xE0 && s[i + 1] < 0xA0) || (b == 0xED && s[i + 1] >= 0xA0)) // too long, or a surrogate
                return -1;
            out[o++] = char16_t(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        return -1; // four bytes, or not UTF-8
    }
    return o;
}

} // namespace

void RowTexts::make(const PageCells &page, const PageCells::Cell *values, int count)
{
    m_made = true;
    releaseAhead();
    m_spans.resize(count);
    m_buffer = QString();
    // Room on the stack: never fewer bytes than UTF-16 units, and one zero after each value. The values are
    // gone over once: what is made alone is told as it comes, and the views are counted as they are made.
    qsizetype room = count + kSpare;
    for (int i = 0; i < count; ++i)
        room += values[i].size;
    QVarLengthArray<char16_t, 2048> units(room);
    char16_t *const base = units.data();
    const char *const bytesOfPage = page.m_bytes.constData();
    // The page's buffer keeps its room past the values it holds (the reader sizes it for the whole page):
    // where sixteen bytes past a value's end lie inside it, the value's last bytes are widened together.
    const qsizetype readable = page.m_bytes.capacity();
    qsizetype at = 0;
    int views = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype n = values[i].size;
        const auto *const bytes = reinterpret_cast<const unsigned char *>(bytesOfPage + values[i].at);
        // Made alone: an empty value, and a byte-order mark alone (no character).
        if (n == 0 || (n == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)) {
            m_spans[i] = Span{};
            continue;
        }
        const qsizetype k = widenAscii(bytes, n, base + at, qsizetype(values[i].at) + n + kSpare <= readable);
        qsizetype size = k;
        const qsizetype rest = k < n ? decodeShortForms(bytes + k, n - k, k == 0, base + at + k) : 0;
        if (rest >= 0) {
            size += rest;
        } else {
            // Stateless, as QString::fromUtf8 decodes: bytes that are not UTF-8 become replacement characters,
            // and a byte-order mark is dropped where the value begins but kept after its first characters.
            QStringDecoder utf8(QStringDecoder::Utf8,
                                k ? QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom
                                  : QStringDecoder::Flag::Stateless);
            QChar *const from = reinterpret_cast<QChar *>(base + at + k);
            size += utf8.appendToBuffer(from, QByteArrayView(bytes + k, n - k)) - from;
        }
        m_spans[i] = Span{at, size};
        views += size > 0;
        base[at + size] = u'\0';
        at += size + 1;
    }
    if (!views)
        return;
    m_buffer = QString(reinterpret_cast<const QChar *>(base), at);
    // The buffer is this row's alone until a view of it is handed out: the holders of every value it holds
    // are counted now, in one step instead of one a value.
    if (views < (1 << 20)) {
        m_buffer.data_ptr().d_ptr()->ref_.storeRelaxed(1 + views);
        m_ahead = views;
    }
}

bool readPageCellsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageCells &out)
{
    return json::kernel().readPageCellsInPlace(utf8, separator, unescape, out);
}

void PackedPage::clear()
{
    code.clear();
    msg.clear();
    val.clear();
    rows.clear();
}

RowScan rowScan()
{
    return RowScan(pageread::scanLevel());
}

void setRowScanLimit(RowScan limit)
{
    pageread::setScanCap(int(limit));
}

bool readPackedRows(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out)
{
    return json::kernel().readPackedRows(utf8, separator, unescape, out);
}

bool readPackedRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out)
{
    return json::kernel().readPackedRowsInPlace(utf8, separator, unescape, out);
}

namespace {

// Below this many bytes in all, pages are read one after the other: handing a page to another thread
// costs more than reading it.
constexpr qsizetype kParallelBytes = 1 << 20;

// The thread that reads pages beside the calling one. It stays once started and keeps the parser's
// buffers it grew for the largest page it read (a few times the page's size), which the next large reply
// needs again: one such thread, so that they are kept once.
QThreadPool *pageReader()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool; // lives as long as the program (its idle thread ends with it)
        p->setObjectName(QStringLiteral("pageReader"));
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

// Reads page i and prepares it (afterRead.prepare); false when the reader does not take the page on.
// Anything thrown (out of memory, on a thread with no one to tell) leaves the page to the general reader,
// which reports it on the calling thread.
bool readPage(const QByteArray &page, qsizetype i, QChar separator, bool unescape, PackedPage &out,
              const PageRead &afterRead)
{
    try {
        if (!readPackedRowsInPlace(page, separator, unescape, out))
            return false;
        if (afterRead.prepare)
            afterRead.prepare(i, out);
        return true;
    } catch (...) {
        out.clear();
        return false;
    }
}

// The rows of a page read are handed out this many at a time.
constexpr qsizetype kRowsAtOnce = 64;

// What the two readers of one call share. The reader thread may start only after the calling thread did
// everything and returned: it then finds no page left to read and no rows left to hand out, and touches
// nothing but this.
struct PageWork
{
    PageWork(const QList<QByteArray> &p, QChar sep, bool unesc, std::vector<PackedPage> &o, std::vector<char> &t,
             const PageRead &a)
        : pages(p), count(p.size()), separator(sep), unescape(unesc), out(o), taken(t), afterRead(a),
          state(new PageState[size_t(p.size())]), done(p.size())
    {
    }
    // Where a page stands. Its rows are published (rows set from -1) by the thread that read it, after
    // out[i], taken[i] and the page's preparation; a range is taken by raising next past it.
    struct PageState
    {
        std::atomic<qsizetype> rows{-1}; // -1 until read; 0 for a page not taken on or without rows
        std::atomic<qsizetype> next{0};  // the first row not yet handed out
        std::atomic<qsizetype> ended{0}; // rows whose range returned
        std::atomic<bool> failed{false}; // a range threw: the page is not taken on after all
    };
    // With out and taken, touched only for a page not yet read or for rows not yet handed out.
    const QList<QByteArray> &pages;
    const qsizetype count;
    const QChar separator;
    const bool unescape;
    std::vector<PackedPage> &out;
    std::vector<char> &taken;
    const PageRead &afterRead;
    std::unique_ptr<PageState[]> state;
    std::atomic<qsizetype> nextPage{0};
    std::latch done; // counts the pages read with all their rows handed out and returned

    void work()
    {
        for (qsizetype i = nextPage.fetch_add(1); i < count; i = nextPage.fetch_add(1)) {
            const bool ok = readPage(pages.at(i), i, separator, unescape, out[size_t(i)], afterRead);
            taken[size_t(i)] = ok;
            const qsizetype rows = ok && afterRead.rows ? out[size_t(i)].rows.size() : 0;
            state[i].rows.store(rows, std::memory_order_release);
            state[i].rows.notify_all();
            if (rows == 0)
                done.count_down();
            else
                handOut(i);
        }
        // Nothing left to read: the rows of the pages read, or being read, by the other thread.
        for (qsizetype i = 0; i < count; ++i) {
            state[i].rows.wait(-1, std::memory_order_acquire);
            handOut(i);
        }
    }

    void handOut(qsizetype i)
    {
        PageState &st = state[i];
        const qsizetype rows = st.rows.load(std::memory_order_acquire);
        for (qsizetype from = st.next.fetch_add(kRowsAtOnce); from < rows; from = st.next.fetch_add(kRowsAtOnce)) {
            const qsizetype to = std::min(from + kRowsAtOnce, rows);
            if (!st.failed.load(std::memory_order_relaxed)) {
                try {
                    afterRead.rows(i, out[size_t(i)], from, to);
                } catch (...) {
                    st.failed.store(true, std::memory_order_relaxed);
                }
            }
            if (st.ended.fetch_add(to - from, std::memory_order_acq_rel) + (to - from) == rows)
                done.count_down();
        }
    }
};

} // namespace

void readPackedPagesInPlace(const QList<QByteArray> &pages, QChar separator, bool unescape,
                            std::vector<PackedPage> &out, std::vector<char> &taken, const PageRead &afterRead)
{
    const size_t n = size_t(pages.size());
    out.clear();
    out.resize(n);
    taken.assign(n, 0);
    qsizetype bytes = 0;
    for (const QByteArray &p : pages)
        bytes += p.size();
    if (n < 2 || bytes < kParallelBytes || QThread::idealThreadCount() < 2) {
        for (size_t i = 0; i < n; ++i) {
            PackedPage &page = out[i];
            bool ok = readPage(pages.at(qsizetype(i)), qsizetype(i), separator, unescape, page, afterRead);
            if (ok && afterRead.rows && !page.rows.isEmpty()) {
                try {
                    afterRead.rows(qsizetype(i), page, 0, page.rows.size());
                } catch (...) {
                    ok = false;
                    page.clear();
                }
            }
            taken[i] = ok;
        }
        return;
    }
    auto work = std::make_shared<PageWork>(pages, separator, unescape, out, taken, afterRead);
    pageReader()->start([work] { work->work(); });
    work->work();
    work->done.wait();
    for (size_t i = 0; i < n; ++i) {
        if (work->state[i].failed.load(std::memory_order_relaxed)) {
            taken[i] = 0;
            out[i].clear();
        }
    }
}

} // namespace kv

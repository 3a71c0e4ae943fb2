#pragma once
// A reply page read in one pass over its UTF-8 text: the top-level texts and the rows of OUT_ROW1 to
// OUT_ROW3 as their values, each value made once, straight from the bytes. The large paged lists (orders,
// stores, goods) would otherwise keep a whole document, then a text per row, then a list per row.
//
// The reader takes on only the usual page: an object whose OUT_CODE, OUT_MSG and OUT_VAL are texts (or
// null) and whose row sets hold texts and objects of "C_n" texts (or nulls). Anything else (a number or
// Boolean where a text is expected, a nested value in a row, a repeated key, nesting deeper than 256,
// invalid UTF-8, a lone surrogate, malformed JSON) makes it answer false; the caller then reads the page
// with ReplyDocument (foundation/replydoc.h), which takes every JSON object and formats numbers its own
// way, or refuses the page. Both read with the same parser.

#include "foundation/records/packedtexts.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv {

struct PageRows
{
    QString code, msg, val; // "" when absent or null
    struct Set
    {
        // Values of each row: a text row split at the separator (every piece, the empty one after a
        // closing separator included); an object row as C_0 ... C_highest, gaps empty.
        QList<QStringList> rows;
        std::vector<bool> isObject; // per row
    };
    Set sets[3]; // OUT_ROW1 .. OUT_ROW3; a missing set or one that is not an array has no rows

    void clear();
};

// Reads the page; with unescape set, "&quot;" and "&#92;" in every value and top-level text are turned
// back into a quote and a backslash. False (out left in an unspecified state) when the page is not one
// this reader takes on.
bool readPageRows(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out);
// The same, reading the buffer where it lies when the room after its text suffices for the parser.
bool readPageRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out);

// A page with OUT_ROW1's rows packed (a row's values back to back as UTF-8), for lists kept packed: no
// text is made per value.
struct PackedPage
{
    QString code, msg, val; // as in PageRows
    QList<PackedRow> rows;  // OUT_ROW1 only; OUT_ROW2/3 are checked like the rest of the page but not kept

    void clear();
};

// Reads the page like readPageRows, with OUT_ROW1's rows packed: a text row split at the separator (every
// piece, the empty one after a closing separator included), an object row as C_0 .. C_highest with gaps
// empty, each value un-escaped ("&quot;", "&#92;") when asked. False exactly where readPageRows is false,
// and for a row of 4 GiB or more, which the packed offsets cannot address.
bool readPackedRows(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out);
// The same, reading the buffer where it lies when the room after its text (capacity beyond size) is
// enough for the parser, as the channel's decoder leaves it; otherwise the text is copied first.
bool readPackedRowsInPlace(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out);
// What is done with the pages of readPackedPagesInPlace beside reading them: prepare(i, out[i]) once for
// each page taken on, by the thread that read it, right after reading it; then rows(i, out[i], from, to)
// for every row of it, in ranges, each row once. A page's ranges go first to the thread that read it
// (while its rows are in that processor's cache) and to the other reading thread as well once that one
// has nothing of its own left, so that the two end together. Calls for different pages, and for
// different ranges of one page, may run at the same time: each must touch only what its own page or its
// own rows own. Either may throw only std::exception: the page then counts as not taken on.
struct PageRead
{
    std::function<void(qsizetype page, PackedPage &read)> prepare;
    std::function<void(qsizetype page, const PackedPage &read, qsizetype from, qsizetype to)> rows;
};
// Reads every page as readPackedRowsInPlace reads one: page i into out[i], taken[i] telling whether the
// reader took it on. The pages of a large reply (megabytes over several pages) are read two at a time:
// by the calling thread and by a reader thread beside it, each taking the next page not yet read. The
// answer is the same as reading them one after the other.
void readPackedPagesInPlace(const QList<QByteArray> &pages, QChar separator, bool unescape,
                            std::vector<PackedPage> &out, std::vector<char> &taken, const PageRead &afterRead = {});

// The widest vector instructions the packed reader splits rows with: the most the processor offers, unless
// capped (each level reads exactly alike; tests cap it to check every one the processor has).
enum class RowScan
{
    Plain,
    Sse2,
    Avx2,
    Avx512
};
RowScan rowScan();
void setRowScanLimit(RowScan limit);

} // namespace kv

/*
 * Gets the pages of a list request, reads each one and hands its rows to the list loaders.
 * Requests go to the installed page source if there is one, otherwise to the session's connection.
 * Page::read tries a one-pass reader first and falls back to reading the whole document; m_fast
 * records which of the two holds the page, and the row methods branch on it. A loader calls
 * readPage first and takes rows only if it answers true. The count of lost reads is shared by both
 * ways of walking pages, readPage and forEachReplyPage.
 */
#include "session/lists/reflists_common.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/strutil.h"
#include "session/lists/reflists.h"

#include <QLocale>

#include <utility>

namespace kv {

namespace {
LoaderProgress *g_progress = nullptr;
} // namespace

void setLoaderProgress(LoaderProgress *progress)
{
    // Only the pointer is kept: the object must outlive its use here or be replaced by null, which
    // turns the steps off.
    g_progress = progress;
}

void loaderProgressStep()
{
    if (g_progress)
        g_progress->step();
}

namespace reflists {

namespace {
PageSource *g_source = nullptr;
} // namespace

void setPageSource(PageSource *source)
{
    g_source = source;
}

QStringList requestPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                         int timeoutMs)
{
    // An installed source is asked before the connection is looked at, so prepared pages work with
    // no session open.
    if (g_source)
        return g_source->pages(proc, callType, params, pageCount, timeoutMs);
    // Without a connection the result is an empty list, which a caller cannot tell from a request
    // that brought no pages.
    if (!go_TcpClient)
        return {};
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QList<QByteArray> requestPagesUtf8(const QString &proc, const QString &callType, const QString &params,
                                   const QString &pageCount, int timeoutMs)
{
    if (g_source)
        return g_source->pagesUtf8(proc, callType, params, pageCount, timeoutMs);
    if (!go_TcpClient)
        return {};
    return serverCallPages(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QList<QByteArray> PageSource::pagesUtf8(const QString &proc, const QString &callType, const QString &params,
                                        const QString &pageCount, int timeoutMs)
{
    QList<QByteArray> out;
    for (const QString &p : pages(proc, callType, params, pageCount, timeoutMs))
        out.append(p.toUtf8());
    return out;
}

QString joinParams(const QStringList &values)
{
    // An empty value still adds its separator, so later values keep their position: "a", "", "b"
    // becomes a││b│.
    QString out;
    for (const QString &v : values)
        out += v + gs_Sep;
    return out;
}

QString userParams(bool extraEmpty)
{
    QStringList v = {USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str(),
                     QString()};
    if (extraEmpty)
        v.append(QString());
    return joinParams(v);
}

namespace {
// Only ever goes up, so a caller has to compare two readings rather than test for zero.
int g_lostListReads = 0;

bool pageRead(const QString &proc, const Page &reply)
{
    // A page that is no JSON object or has no result code is no answer at all: its list was not read.
    if (reply.code().trimmed().isEmpty()) {
        ++g_lostListReads;
        proc_WriteLog(proc + QStringLiteral(" is Fail ") + QStringLiteral("unreadable page"));
        return false;
    }
    // The code is compared untrimmed, although the emptiness test above trims it. A refusal is
    // logged but leaves g_lostListReads alone.
    if (reply.code() != QLatin1String("1")) {
        proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
        return false;
    }
    return true;
}

} // namespace

bool readPage(const QString &proc, const QString &page, Page &reply)
{
    // The page is overwritten even when the answer is false, so nothing taken from its earlier
    // content by takeRow may still be in use.
    reply.read(page);
    return pageRead(proc, reply);
}

bool readPage(const QString &proc, const QByteArray &page, Page &reply)
{
    reply.read(page);
    return pageRead(proc, reply);
}

int lostListReads()
{
    return g_lostListReads;
}

void logNoResult(const QString &proc)
{
    ++g_lostListReads;
    proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
}

void logException(const QString &proc, const std::exception &e)
{
    ++g_lostListReads;
    proc_WriteLog(proc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
}

RowTooShort::RowTooShort(int have, int need)
    : std::runtime_error("List index out of bounds (" + std::to_string(have) + " of " + std::to_string(need) + ")")
{
}

QStringList rowValues(const Page &reply, int row, int need)
{
    QStringList v = reply.values(row);
    // A longer row passes. After this check a loader can index 0 to need - 1 without testing each
    // value.
    if (v.size() < need)
        throw RowTooShort(int(v.size()), need);
    return v;
}

QStringList takeRowValues(Page &reply, int row, int need)
{
    QStringList v = reply.takeValues(row);
    if (v.size() < need)
        throw RowTooShort(int(v.size()), need);
    return v;
}

RowValues takeRow(Page &reply, int row, int need)
{
    RowValues v = reply.takeRow(row);
    if (v.size() < need)
        throw RowTooShort(v.size(), need);
    return v;
}

bool RowValues::isText(int i, const QString &s) const
{
    if (!m_cells)
        return m_list.value(i) == s;
    // An index outside the row reads as empty bytes, so it equals an empty s, just as
    // m_list.value(i) does above.
    const QByteArrayView utf8 = i >= 0 && i < m_count ? m_cells->cell(m_values[i]) : QByteArrayView();
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return at(i) == s; // as its text reads (a byte-order mark dropped, bytes not UTF-8 replaced)
    // Every byte is ASCII here, so one byte stands for one UTF-16 unit and the two lengths can be
    // compared directly.
    if (utf8.size() != s.size())
        return false;
    const QChar *const units = s.constData();
    for (qsizetype k = 0; k < utf8.size(); ++k)
        if (units[k].unicode() != char16_t(static_cast<unsigned char>(utf8[k])))
            return false;
    return true;
}

Page Page::parse(const QString &payload)
{
    Page p;
    p.read(payload);
    return p;
}

bool Page::readFast(const QByteArray &utf8)
{
    // The document of an earlier fallback read is dropped first, so its rows cannot linger behind
    // the new page.
    m_doc = ReplyDocument();
    // The one-pass reader takes the separator as a single character; with a longer or empty gs_Sep
    // each page goes through m_doc.
    m_fast = gs_Sep.size() == 1 && readPageCellsInPlace(utf8, gs_Sep.at(0), true, m_cells);
    return m_fast;
}

void Page::read(const QString &payload)
{
    // The conversion leaves room after the text: the page is read where it lies.
    const QByteArray utf8 = payload.toUtf8();
    if (readFast(utf8))
        return;
    // Whatever the failed attempt left in the cells is dropped; m_fast is already false, so the
    // accessors now look at m_doc.
    m_cells.clear();
    m_doc.read(utf8);
}

void Page::read(const QByteArray &utf8)
{
    if (readFast(utf8))
        return;
    // Any other page as its text reads: bytes that are not UTF-8 become replacement characters, a leading
    // byte-order mark is dropped.
    read(QString::fromUtf8(utf8));
}

int Page::cellCount(int row) const
{
    // Only one trailing piece is dropped: "a│b│" counts 2, and "a││" also counts 2, its second
    // value being empty. An object row keeps an empty last value.
    int n = m_cells.valueCount(0, row);
    // A text row's empty piece after its last separator is not a value.
    if (!m_cells.isObject(0, row) && n > 0 && cellIs(m_cells.value(0, row, n - 1), QLatin1StringView()))
        --n;
    return n;
}

QString Page::text(const QString &s)
{
    return s.contains(QLatin1Char('&')) ? func_UnescapeJsonValue(s) : s;
}

QStringList Page::values(int row) const
{
    if (m_fast) {
        if (row < 0 || row >= m_cells.rowCount(0))
            return {};
        const int n = cellCount(row);
        const PageCells::Cell *const cells = m_cells.values(0, row);
        RowTexts texts;
        texts.make(m_cells, cells, n);
        QStringList v;
        v.reserve(n);
        for (int i = 0; i < n; ++i)
            v.append(texts.text(i, m_cells.cell(cells[i])));
        return v;
    }
    return valuesRead(row);
}

QStringList Page::takeValues(int row)
{
    // The page is left unchanged, so the same row can be asked for again.
    return values(row);
}

RowValues Page::takeRow(int row)
{
    RowValues v;
    if (!m_fast) {
        v.m_list = valuesRead(row);
        return v;
    }
    if (row < 0 || row >= m_cells.rowCount(0))
        return v;
    // The row points into this page's cells instead of copying them. It must not be used after the
    // page is destroyed or read again.
    v.m_cells = &m_cells;
    v.m_values = m_cells.values(0, row);
    v.m_count = cellCount(row);
    return v;
}

int Page::runOf(int row, int i) const
{
    const int rows = rowCount();
    if (row < 0 || row >= rows)
        return 0;
    // With A, A, B in column i, runOf(0, i) gives 2 and runOf(1, i) gives 1: the count starts at
    // row and stops at the first different value.
    int end = row + 1;
    if (m_fast) {
        const QByteArrayView v = m_cells.value(0, row, i);
        while (end < rows && m_cells.value(0, end, i) == v)
            ++end;
    } else {
        // Here each comparison takes a row apart again, so a long run costs more than on a page
        // read in one pass.
        const QString v = valuesRead(row).value(i);
        while (end < rows && valuesRead(end).value(i) == v)
            ++end;
    }
    return end - row;
}

QStringList Page::valuesRead(int row) const
{
    // Object columns arrive already separated and are un-escaped one by one; a text row is split
    // and un-escaped in a single call below.
    if (m_doc.rowIsObject(0, row)) {
        QStringList v = m_doc.rowColumns(0, row);
        for (QString &value : v)
            value = text(value);
        return v;
    }
    if (row < 0 || row >= m_doc.rowCount(0))
        return {};
    QStringList v = func_SplitUnescape(gs_Sep, m_doc.rowText(0, row));
    // The emptiness test must come first, since constLast() needs a list with at least one
    // element.
    if (!v.isEmpty() && v.constLast().isEmpty())
        v.removeLast();
    return v;
}

int toIntOr0(const QString &text)
{
    bool ok = false;
    // " 12 " gives 12, while "12a", an empty text or a number beyond the int range gives 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void forEachReplyPage(const QString &proc, const QStringList &pages, bool unescape,
                      const std::function<void(const ServerReply &)> &take)
{
    // The first failed page ends the walk, but rows of earlier pages have already been handed to
    // take and are not withdrawn.
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page, unescape);
        if (!reply.isValid()) {
            ++g_lostListReads;
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + QStringLiteral("unreadable page"));
            break;
        }
        if (!reply.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QStringLiteral(":") + reply.msg());
            break;
        }
        take(reply);
    }
}

void forEachTextRow(const QString &proc, const QStringList &pages, const std::function<void(const QStringList &)> &take)
{
    forEachReplyPage(proc, pages, false, [&](const ServerReply &reply) {
        // ServerReply counts OUT_ROW1 as list 1, whereas the Page methods address it as list 0.
        for (int i = 0; i < reply.rowCount(1); ++i) {
            if (reply.rowIsObject(1, i)) {
                proc_WriteLog(proc + QStringLiteral(" row skipped: not a value text"));
                continue;
            }
            // The reply was parsed without un-escaping, so that happens once, here. Unlike
            // Page::values, an empty last piece is not removed.
            take(func_SplitUnescape(gs_Sep, reply.rowText(1, i)));
        }
    });
}

} // namespace reflists
} // namespace kv

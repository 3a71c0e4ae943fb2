#pragma once
// What the list loaders share: the paged request on the session's connection, the reading of each page
// (both row forms: "│"-joined texts and "C_n" objects) and the log lines of a failed load.

#include "channel/reply.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"
#include "foundation/replies/replydoc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace kv::reflists {

// Where the loaders get their pages from: the session's connection unless a source is installed (the
// benchmark feeds prepared pages this way).
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual QStringList pages(const QString &proc, const QString &callType, const QString &params,
                              const QString &pageCount, int timeoutMs) = 0;
    // The same pages as the UTF-8 bytes the connection hands over; by default those of pages().
    virtual QList<QByteArray> pagesUtf8(const QString &proc, const QString &callType, const QString &params,
                                        const QString &pageCount, int timeoutMs);
};
void setPageSource(PageSource *source);

// The pages of a paged request on go_TcpClient (time-out in ms, page count as sent).
QStringList requestPages(const QString &proc, const QString &callType, const QString &params,
                         const QString &pageCount = QStringLiteral("3000"), int timeoutMs = 30000);
// The same pages as the UTF-8 bytes they arrived in, for a loader that reads them where they lie: no text is
// made of a page between the connection and the reader.
QList<QByteArray> requestPagesUtf8(const QString &proc, const QString &callType, const QString &params,
                                   const QString &pageCount = QStringLiteral("3000"), int timeoutMs = 30000);

// Hands each page's reply (read with or without un-escaping) to take, page after page; stops at the
// first unreadable or refused page, the failure logged under proc.
void forEachReplyPage(const QString &proc, const QStringList &pages, bool unescape,
                      const std::function<void(const ServerReply &)> &take);
// Hands the separator-joined values of each text row of OUT_ROW1 to take, page after page, as
// forEachReplyPage reads them. Each object row is skipped with a log line.
void forEachTextRow(const QString &proc, const QStringList &pages,
                    const std::function<void(const QStringList &)> &take);

// USER_TYPE_CD, HD, BR, ST and an empty value (a second empty value with extraEmpty), each followed by
// the separator.
QString userParams(bool extraEmpty = false);
// The values, each followed by the separator.
QString joinParams(const QStringList &values);

// The text of one ASCII character (below 0x80), kept for the whole run in static storage: copying it or
// letting it go counts no holders, and a change made to a copy goes to the copy's own text.
inline QString asciiCharText(char c);

// The values of one row of OUT_ROW1, as Page::values gives them, read where they lie in a page read in one
// pass (the row's texts made together when the first is asked, foundation/pagecells.h RowTexts) or taken out of
// a page read whole.
class RowValues
{
public:
    int size() const { return m_cells ? m_count : int(m_list.size()); }
    // Value i; "" when the row has no such value. Read for every field of every row a loader keeps: made
    // in place, without a call, as the row's view is.
    Q_ALWAYS_INLINE QString at(int i) const
    {
        if (!m_cells)
            return m_list.value(i);
        if (i < 0 || i >= m_count)
            return QString();
        const QByteArrayView utf8 = m_cells->cell(m_values[i]);
        // Flags, kinds and states are one character: a lasting text, which no holder counts.
        if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x80)
            return asciiCharText(utf8[0]);
        if (!m_texts.isMade())
            m_texts.make(*m_cells, m_values, m_count);
        return m_texts.text(i, utf8);
    }
    // The same, the text shared with the rows before when the column's values repeat (texts: one page's, as
    // CellTexts keeps them); a column that does not repeat is made with the row's other texts.
    QString at(int i, CellTexts &texts) const
    {
        if (!m_cells || i < 0 || i >= m_count)
            return at(i);
        const QByteArrayView utf8 = m_cells->cell(m_values[i]);
        if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x80)
            return asciiCharText(utf8[0]);
        QString t;
        if (!texts.shared(i, utf8, t))
            t = at(i);
        return t;
    }
    // Whether value i is the text s; a value of ASCII bytes is compared as it lies, no text made.
    bool isText(int i, const QString &s) const;
    // Value i as toIntOr0 reads its text; plain digits (up to nine) are read from the bytes, no text made.
    int intAt(int i) const;
    // Whether value i is the given ASCII text.
    bool is(int i, QLatin1StringView ascii) const
    {
        if (m_cells)
            return cellIs(i >= 0 && i < m_count ? m_cells->cell(m_values[i]) : QByteArrayView(), ascii);
        return m_list.value(i) == ascii;
    }

private:
    friend class Page;
    QStringList m_list; // a page read whole
    const PageCells *m_cells = nullptr;
    mutable RowTexts m_texts; // the row's texts, made when the first is read
    const PageCells::Cell *m_values = nullptr;
    int m_count = 0;
};

// One reply page: its code, message and the rows of OUT_ROW1 in either form.
class Page
{
public:
    static Page parse(const QString &payload);
    // Reads the page into this one, the room of the page read before kept.
    void read(const QString &payload);
    // The same from the page's UTF-8 bytes, read where they lie when the buffer leaves the reader its room;
    // bytes that are not UTF-8 are read as their text would be (replacement characters).
    void read(const QByteArray &utf8);
    QString code() const { return m_fast ? m_cells.code : text(m_doc.value(u"OUT_CODE")); }
    QString msg() const { return m_fast ? m_cells.msg : text(m_doc.value(u"OUT_MSG")); }
    int rowCount() const { return m_fast ? m_cells.rowCount(0) : m_doc.rowCount(0); }
    // The values of a row: C_0, C_1, ... of an object row (gaps empty), the "│"-separated values of a
    // text row without the empty piece after its last separator; "&quot;" and "&#92;" turned back.
    QStringList values(int row) const;
    // The same values, for a loader that reads each row once.
    QStringList takeValues(int row);
    // The same values, made into texts only when one is read.
    RowValues takeRow(int row);
    // How many rows from row on have the same value i (1 at least, for a row of the page).
    int runOf(int row, int i) const;

private:
    static QString text(const QString &s);
    QStringList valuesRead(int row) const; // a page read whole
    bool readFast(const QByteArray &utf8); // the one-pass read, the texts of the page before dropped
    int cellCount(int row) const;          // the values of a row of a page read in one pass
    // The usual page is read in one pass (m_cells); any other whole (m_doc).
    bool m_fast = false;
    PageCells m_cells;
    ReplyDocument m_doc;
};

// One page parsed; a page whose OUT_CODE is not "1" is logged as "<proc> is Fail <code>:<msg>" and
// answers false. A page that is no JSON object or has no OUT_CODE is logged as "<proc> is Fail unreadable
// page", counts as a list read lost (lostListReads) and answers false.
bool readPage(const QString &proc, const QString &page, Page &reply);
bool readPage(const QString &proc, const QByteArray &page, Page &reply);

// "<proc> ERR[NO RESULT]".
void logNoResult(const QString &proc);
// "<proc> Exception Err <text>".
void logException(const QString &proc, const std::exception &e);
// How many list reads so far got no reply or an unreadable one (logNoResult, logException, an unreadable
// page): the loader compares it before and after each list to tell the user which lists it could not read.
// A refusal (a code other than "1") is the server's answer and does not count.
int lostListReads();

// The values of row r of OUT_ROW1 in either form; at least `need` values or a RowTooShort is thrown.
QStringList rowValues(const Page &reply, int row, int need);
// The same, the values taken out of the page (Page::takeValues).
QStringList takeRowValues(Page &reply, int row, int need);
// The same, the values made into texts only when one is read (Page::takeRow).
RowValues takeRow(Page &reply, int row, int need);

class RowTooShort : public std::runtime_error
{
public:
    RowTooShort(int have, int need);
};

// Integer value of a text, 0 when it is not a number.
int toIntOr0(const QString &text);

namespace detail {
// Every ASCII character, each followed by a terminating zero as every text's data is.
struct AsciiChars
{
    char16_t units[128][2];
    constexpr AsciiChars() : units{}
    {
        for (int c = 0; c < 128; ++c)
            units[c][0] = char16_t(c);
    }
};
inline constexpr AsciiChars kAsciiChars{};
} // namespace detail

inline QString asciiCharText(char c)
{
    return QString(
        QString::DataPointer::fromRawData(detail::kAsciiChars.units[static_cast<unsigned char>(c) & 0x7F], 1));
}

inline int RowValues::intAt(int i) const
{
    if (m_cells && i >= 0 && i < m_count) {
        const QByteArrayView b = m_cells->cell(m_values[i]);
        if (!b.isEmpty() && b.size() <= 9) {
            int n = 0;
            qsizetype k = 0;
            for (; k < b.size() && b[k] >= '0' && b[k] <= '9'; ++k)
                n = n * 10 + (b[k] - '0');
            if (k == b.size())
                return n;
        }
    }
    return toIntOr0(at(i));
}

} // namespace kv::reflists

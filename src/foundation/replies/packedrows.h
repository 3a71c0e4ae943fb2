#pragma once
// Rows kept as their reply pages were read: each page's values as UTF-8 (PageCells), a row being where it
// lies in its page, no text made per value. Rows of a page the one-pass reader does not take on are kept as
// their texts. A value's text is made only when a grid, a filter or an export asks for it. Shared by the
// grids whose searches bring many rows (the ledger, the statistics).

#include "foundation/replies/pagecells.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv {

// A plain "-?digits" of at most 18 digits (which cannot overflow), as the server writes nearly every number;
// false for anything else, which the caller reads the long way through its text.
bool plainWhole(QByteArrayView utf8, qint64 &value);

class PackedRows
{
public:
    // Reads a page to keep as readPageCellsInPlace reads it, its room for values made ready from the pages
    // kept before, so that a long search does not move each page's values as they grow.
    bool readPage(const QByteArray &utf8, QChar separator, PageCells &out);
    // Keeps a page read in one pass; answers its number for addRow.
    int keepPage(PageCells &&page);
    const PageCells &page(int number) const { return m_pages[size_t(number)]; }
    // Appends row `index` of the first row set of a kept page.
    void addRow(int page, int index) { m_rows.push_back({qint32(page), qint32(index)}); }
    // Appends a row kept as its texts (a page read whole).
    void addPlainRow(QStringList values);
    void reserve(qsizetype rows) { m_rows.reserve(size_t(rows)); }

    int count() const { return int(m_rows.size()); }
    int valueCount(int row) const
    {
        const Row &r = m_rows[size_t(row)];
        return r.page < 0 ? int(m_plain.at(r.index).size()) : m_pages[size_t(r.page)].valueCount(0, r.index);
    }
    // Value i of a row as UTF-8 where it lies, into utf8; false for a row kept as texts (then text()).
    bool bytes(int row, int i, QByteArrayView &utf8) const
    {
        const Row &r = m_rows[size_t(row)];
        if (r.page < 0)
            return false;
        utf8 = m_pages[size_t(r.page)].value(0, r.index, i);
        return true;
    }
    // The kept page a row lies in and its row there (for a row read often); nothing for a row kept as texts.
    const PageCells *pageOf(int row, int &index) const
    {
        const Row &r = m_rows[size_t(row)];
        index = r.index;
        return r.page < 0 ? nullptr : &m_pages[size_t(r.page)];
    }
    // Value i of a row as text; "" when the row has no such value.
    QString text(int row, int i) const;

    // Orders the rows by a key, latest first when descending: as numbers where both rows have one, else as
    // texts; rows of equal keys keep their order. whole(row, number) gives a row's key as a number without a
    // text where it can; text(row) gives it as a text otherwise (a number is then read from the text).
    // Answers, for each new position, the row that moved there, so that what is kept beside the rows can
    // follow.
    std::vector<qint32> sortBy(bool descending, const std::function<bool(int row, qint64 &number)> &whole,
                               const std::function<QString(int row)> &text);
    void clear();

private:
    struct Row
    {
        qint32 page = 0; // below 0: the row's texts are m_plain[index]
        qint32 index = 0;
    };
    void applyOrder(const std::vector<qint32> &order);

    std::vector<PageCells> m_pages;
    double m_valuesPerByte = 0; // of the last page read
    QList<QStringList> m_plain;
    std::vector<Row> m_rows;
};

} // namespace kv

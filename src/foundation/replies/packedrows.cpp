/*
 * Stores rows as small page-and-index references, so sorting moves only the references while pages
 * and plain texts stay where they were added. A page is read by readPage, handed over to keepPage,
 * and its rows then refer to it by the number returned. Sorting first tries a pass on numbers
 * alone and falls back to keys that may be texts; both end in applyOrder.
 */
#include "foundation/replies/packedrows.h"

#include <algorithm>
#include <numeric>

namespace kv {

bool plainWhole(QByteArrayView t, qint64 &value)
{
    const qsizetype start = !t.isEmpty() && t[0] == '-' ? 1 : 0;
    const qsizetype digits = t.size() - start;
    // A lone "-" leaves no digits and is refused, as is an empty value.
    if (digits < 1 || digits > 18)
        return false;
    qint64 v = 0;
    for (qsizetype i = start; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = start ? -v : v;
    return true;
}

bool PackedRows::readPage(const QByteArray &utf8, QChar separator, PageCells &out)
{
    // Five percent and 16 cells of slack: at 0.05 values per byte, a page of 2,000,000 bytes
    // reserves room for 105,016.
    if (m_valuesPerByte > 0)
        out.m_cells.reserve(size_t(m_valuesPerByte * double(utf8.size()) * 1.05) + 16);
    const bool read = readPageCellsInPlace(utf8, separator, true, out);
    // A failed or empty page leaves the last ratio standing, and zero is never divided by.
    if (read && !utf8.isEmpty())
        m_valuesPerByte = double(out.m_cells.size()) / double(utf8.size());
    return read;
}

int PackedRows::keepPage(PageCells &&page)
{
    m_pages.push_back(std::move(page));
    return int(m_pages.size()) - 1;
}

void PackedRows::addPlainRow(QStringList values)
{
    m_plain.append(std::move(values));
    // Page -1 marks a plain row; its index is taken after the append, so it is the last entry's.
    m_rows.push_back({-1, qint32(m_plain.size() - 1)});
}

QString PackedRows::text(int row, int i) const
{
    const Row &r = m_rows[size_t(row)];
    if (r.page < 0)
        return m_plain.at(r.index).value(i);
    return cellText(m_pages[size_t(r.page)].value(0, r.index, i));
}

std::vector<qint32> PackedRows::sortBy(bool descending, const std::function<bool(int row, qint64 &number)> &whole,
                                       const std::function<QString(int row)> &text)
{
    std::vector<qint32> order(m_rows.size());
    {
        // Numbers only (nearly every sort): the keys sorted beside their rows, close together.
        std::vector<std::pair<qint64, qint32>> numbers(m_rows.size());
        size_t i = 0;
        for (; i < numbers.size() && whole(int(i), numbers[i].first); ++i)
            numbers[i].second = qint32(i);
        // Reached with i at the end only if every row gave a number; one refusal drops this
        // attempt. No rows at all also ends here, with an empty order.
        if (i == numbers.size()) {
            const auto before = [descending](const std::pair<qint64, qint32> &x, const std::pair<qint64, qint32> &y) {
                return descending ? x.first > y.first : x.first < y.first;
            };
            std::stable_sort(numbers.begin(), numbers.end(), before);
            for (size_t k = 0; k < numbers.size(); ++k)
                order[k] = numbers[k].second;
            applyOrder(order);
            return order;
        }
    }
    // Each row's key is read once.
    struct Key
    {
        QString text;
        qint64 number = 0;
        bool isNumber = false;
    };
    std::vector<Key> keys(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Key &k = keys[i];
        if (whole(int(i), k.number)) {
            k.isNumber = true;
            continue;
        }
        k.text = text(int(i));
        // A text that does not parse leaves isNumber false, so the row is compared by its text.
        k.number = k.text.toLongLong(&k.isNumber);
    }
    std::iota(order.begin(), order.end(), 0);
    // A number's text is made only when it meets a row without a number.
    const auto keyText = [&keys, &text](qint32 i) {
        const Key &k = keys[size_t(i)];
        return k.isNumber && k.text.isEmpty() ? text(i) : k.text;
    };
    std::stable_sort(order.begin(), order.end(), [&keys, &keyText, descending](qint32 a, qint32 b) {
        const Key &x = keys[size_t(a)], &y = keys[size_t(b)];
        if (x.isNumber && y.isNumber)
            return descending ? x.number > y.number : x.number < y.number;
        return descending ? keyText(a) > keyText(b) : keyText(a) < keyText(b);
    });
    applyOrder(order);
    return order;
}

void PackedRows::applyOrder(const std::vector<qint32> &order)
{
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    // Entry k names the old row for position k: {2, 0, 1} puts old row 2 first. Each row must
    // appear exactly once, or rows would be lost or doubled.
    for (const qint32 i : order)
        sorted.push_back(m_rows[size_t(i)]);
    m_rows = std::move(sorted);
}

void PackedRows::clear()
{
    m_rows.clear();
    m_plain.clear();
    m_pages.clear();
    m_valuesPerByte = 0;
}

} // namespace kv

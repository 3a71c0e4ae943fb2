// Paging of the rating and cash histories.

#include "people/history/historypager.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "people/peoplecommon.h"

#include <cmath>

namespace kv::people {

// Collects a rider's history page by page and turns its rows into display text. load gathers the
// rows of one answer and apply merges them, moving the position on only after a full page; a
// shorter page keeps its place and is replaced by the next load. historyCaptions and historyCells
// hold no state, but their columns must stay in the same order.
void HistoryPager::reset()
{
    m_position = m_kind == Ratings ? 1 : 0;
    m_pageStart = 0;
    m_hasNext = false;
    m_rows.clear();
}

void HistoryPager::load(PeopleServices &services, const QString &wkCode, const QDate &from, const QDate &to)
{
    if (wkCode.isEmpty())
        return;
    const auto loaded =
        loadPages(services, proc(), QStringLiteral("ADM1"),
                  {position(), QString::number(kHistoryPageSize), from.toString(QStringLiteral("yyyyMMdd")),
                   to.toString(QStringLiteral("yyyyMMdd")), wkCode});
    if (!loaded)
        return;
    const PageRead &read = *loaded;
    QList<QStringList> rows;
    for (const ServerReply &reply : read.replies)
        for (int i = 0; i < reply.rowCount(1); ++i)
            rows << reply.rowColumns(1, i);
    // Applying an empty, cut-off read would drop the current page's rows and end the paging.
    if (read.cutShort && rows.isEmpty())
        return;
    apply(services, rows);
}

void HistoryPager::apply(PeopleServices &services, const QList<QStringList> &rows)
{
    // The page at this position replaces whatever an earlier reading of it left.
    m_rows = m_rows.mid(0, m_pageStart);
    m_rows.append(rows);
    // Starts from the old position, so a page without any numeric serial leaves it unchanged;
    // otherwise the last numeric one counts.
    qint64 serial = m_position;
    if (m_kind == Cash)
        for (const QStringList &row : rows) {
            const auto n = wholeOf(row.value(0));
            if (n)
                serial = *n;
            else
                services.log(proc() + QStringLiteral(" row without a numeric serial [") + row.value(0) +
                             QStringLiteral("] keeps the position ") + QString::number(serial));
        }
    // With 50 ratings held, a second page of 12 makes 62 rows and stays at page 2; reading it
    // again with 14 makes 64, not 76. Exactly 50 rows offer a next page even if it proves empty.
    m_hasNext = rows.size() == kHistoryPageSize;
    if (m_hasNext) {
        m_pageStart = m_rows.size();
        m_position = m_kind == Ratings ? m_position + 1 : serial;
    }
}

QStringList historyCaptions(HistoryPager::Kind kind)
{
    if (kind == HistoryPager::Ratings)
        return {QStringLiteral("평가일시"), QStringLiteral("평가자"), QStringLiteral("평가사용자코드"),
                QStringLiteral("평가점수")};
    return {QStringLiteral("일련번호"), QStringLiteral("일시"),     QStringLiteral("구분"),     QStringLiteral("메모"),
            QStringLiteral("추가캐쉬"), QStringLiteral("잔액캐쉬"), QStringLiteral("당일 순번")};
}

QStringList historyCells(HistoryPager::Kind kind, const QStringList &row)
{
    // A row with too few columns gives empty text here instead of an invalid access.
    const auto v = [&row](int i) { return row.value(i); };
    const auto whole = [&](int i) { return QString::number(wholeOf(v(i)).value_or(0)); };
    // The score rounded as a double and written with its own digits: one beyond 64 bits is never converted to
    // a whole number, which wraps (adding 0.0 makes a rounded -0 plain 0).
    if (kind == HistoryPager::Ratings)
        return {v(0), v(1), v(2), QString::number(std::round(decimalOf(v(3)).value_or(0)) + 0.0, 'f', 0)};
    // Amounts are read as decimals, and unreadable ones are shown as 0.
    const auto amount = [&](int i) { return groupedWhole(decimalOf(v(i)).value_or(0)); };
    return {whole(0), v(1), v(2), v(3), amount(4), amount(5), whole(6)};
}

} // namespace kv::people

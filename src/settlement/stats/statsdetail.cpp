/*
 * Turns a row of the rider or store statistics and the tab's searched range into the request for
 * the detail window. The period is worked out first and passed, with the row's cells, to the
 * request builder. That builder finds its cells through the tab's column list, so the cells must
 * stand in the grid's column order. Nothing is kept between calls.
 */
#include "settlement/stats/statsdetail.h"

#include "settlement/stats/statsgrids.h"

namespace kv::settlement {

namespace {

QDate dayOf(const QString &text, const QDate &today)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : today;
}

// The cell of the column with the tag and caption; empty when the grid has no such column.
QString cellOf(int tab, const QStringList &cells, int tag, const QString &caption)
{
    // The position in the column list is also the position in the row; a row shorter than the list
    // gives an empty text.
    const QList<StatsColumn> &cols = statsColumns(tab);
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].tag == tag && cols[i].caption == caption)
            return cells.value(i).trimmed();
    return {};
}

} // namespace

StatsDetailRange statsDetailPeriod(const StatsRangeInput &in, const QDate &today)
{
    if (in.monthMode) {
        QDate from = today;
        if (const std::optional<QString> month = statsMonthText(in.start)) {
            const QDate first = QDate::fromString(*month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
            if (first.isValid())
                from = first;
        }
        // From 2024-03-01 this ends on 2024-03-31; when the start fell back to today, say
        // 2024-03-15, it ends on 2024-04-14.
        return {from, from.addMonths(1).addDays(-1)};
    }
    const QDate from = dayOf(in.start, today);
    QDate to = dayOf(in.end, today);
    // Qt clamps the day when a month is added: from 2024-01-31 the limit is 2024-02-29, so a later
    // end becomes 2024-02-28.
    if (to >= from.addMonths(1))
        to = from.addMonths(1).addDays(-1);
    return {from, to};
}

std::optional<kv::people::DetailGradeRequest> statsDetailRequest(int tab, const QStringList &cells,
                                                                 const StatsDetailRange &range)
{
    kv::people::DetailGradeRequest r;
    if (tab == StatsRider) {
        r.title = QStringLiteral("배송원상세실적");
        r.searchTitle = QStringLiteral("배송원 명");
        r.code = cellOf(tab, cells, 1, QStringLiteral("배송원코드"));
        r.searchValue = cellOf(tab, cells, 2, QStringLiteral("배송원명"));
        r.findType = QStringLiteral("2");
    } else if (tab == StatsStore) {
        r.title = QStringLiteral("가맹점상세실적");
        r.searchTitle = QStringLiteral("가맹점 명");
        // The store grid has two columns with this caption; tag 21 picks the hidden one, not the
        // visible one with tag 26.
        r.code = cellOf(tab, cells, 21, QStringLiteral("가맹점코드"));
        r.searchValue = cellOf(tab, cells, 0, QStringLiteral("가맹점명"));
        r.findType = QStringLiteral("1");
    } else {
        return std::nullopt;
    }
    if (r.code.isEmpty())
        return std::nullopt;
    r.from = range.from;
    r.to = range.to;
    return r;
}

} // namespace kv::settlement

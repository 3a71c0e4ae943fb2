/*
 * Decides how the statistics grids look and sort, purely from a tab number and the column list of
 * statsColumns(tab); no state is kept between calls. Strips and sortable headers are found by
 * comparing band and caption texts, so they follow a column that moves but lose one whose text
 * changes. The frozen counts and the starting sort column are fixed positions instead, and have to
 * be kept in step with the column order by hand.
 */
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"

namespace kv::settlement {

namespace {

using BandCaption = QPair<QString, QString>;

bool isCount(const StatsColumn &c)
{
    return c.caption == QStringLiteral("건수");
}

// Both texts must match exactly, line breaks included. A pair with an empty band stands for a
// column that is its own band, and a pair that matches no column adds nothing, without any error.
QSet<int> columnsNamed(int tab, const QList<BandCaption> &names)
{
    QSet<int> out;
    const QList<StatsColumn> &cols = statsColumns(tab);
    for (int i = 0; i < cols.size(); ++i) {
        for (const BandCaption &n : names) {
            if (cols[i].band == n.first && cols[i].caption == n.second)
                out.insert(i);
        }
    }
    return out;
}

} // namespace

QSet<int> statsStripColumns(int tab)
{
    const QList<StatsColumn> &cols = statsColumns(tab);
    QSet<int> out;
    switch (tab) {
    case StatsPeriod:
        for (int i = 0; i < cols.size(); ++i) {
            if (isCount(cols[i]) || cols[i].caption == QStringLiteral("전체\n결제 건수") ||
                cols[i].caption == QStringLiteral("전체\n수수료 합계") ||
                cols[i].caption == QStringLiteral("전체\n발주 건수"))
                out.insert(i);
        }
        return out;
    case StatsWeek:
    case StatsTime: {
        // The first count column is passed over: with count columns at 1, 2 and 3, only 2 and 3
        // are returned.
        bool first = true;
        for (int i = 0; i < cols.size(); ++i) {
            if (!isCount(cols[i]))
                continue;
            if (!first)
                out.insert(i);
            first = false;
        }
        return out;
    }
    case StatsAccount:
        return columnsNamed(tab, {{QStringLiteral("배달대행료\n(자체발행)"), QStringLiteral("전체")},
                                  {{}, QStringLiteral("건당관리비\n수발주정산")},
                                  {QStringLiteral("배송관리비"), QStringLiteral("월정액")},
                                  {{}, QStringLiteral("배달플랫폼\n사용료")},
                                  {QStringLiteral("영업 수수료"), QStringLiteral("QLX 플랫폼")},
                                  {{}, QStringLiteral("일비\n리스비")}});
    case StatsRider:
        return columnsNamed(tab, {{QStringLiteral("배달대행료\n(플랫폼사 세무처리)"), QStringLiteral("건수")},
                                  {QStringLiteral("배달대행료\n(자체발행)"), QStringLiteral("건수")},
                                  {QStringLiteral("렌탈"), QStringLiteral("리스비")}});
    case StatsStore:
        return columnsNamed(tab, {{QStringLiteral("주문금액"), QStringLiteral("주문금액")},
                                  {QStringLiteral("배달대행건수"), QStringLiteral("완료")},
                                  {QStringLiteral("배달대행료"), QStringLiteral("세금계산서\n(플랫폼사)")},
                                  {QStringLiteral("배송 관리비"), QStringLiteral("월정액")}});
    default:
        return out;
    }
}

// The pair is the number of leading and of trailing columns. The trailing 5 of the rider grid
// includes the hidden status column, so adding or removing a column at either end changes what
// these numbers cover.
QPair<int, int> statsFrozenColumns(int tab)
{
    switch (tab) {
    case StatsPeriod:
        return {1, 0}; // "일자" or the target's name
    case StatsWeek:
    case StatsTime:
        return {2, 0}; // "총판명", "전체\n(건수)"
    case StatsRider:
        return {3, 5}; // the band "배송원"; "지원금" to "평균거리" and the hidden status after them
    case StatsStore:
        return {3, 0}; // the band "가맹점정보"
    default:
        return {0, 0};
    }
}

int statsInitialSortColumn(int tab)
{
    if (tab == StatsRider)
        return 2; // "배송원명"
    // A tab without columns has nothing to sort by, hence -1 rather than 0.
    return statsColumns(tab).isEmpty() ? -1 : 0;
}

int statsSortColumn(int tab, int column, bool onGroupBand)
{
    const QList<StatsColumn> &cols = statsColumns(tab);
    if (column < 0 || column >= cols.size() || cols[column].hidden)
        return -1;
    const StatsColumn &c = cols[column];
    const auto position = [&](int i) { // the column's place within its band
        int n = 0;
        // Walks left while the neighbour has the same band, so the columns of a band must stand
        // side by side for the count to be right.
        while (i - n - 1 >= 0 && cols[i - n - 1].band == cols[i].band)
            ++n;
        return n;
    };
    if (tab == StatsStore) {
        // Tested before the general refusal of group bands below: this is the one band whose own
        // header sorts, by column 0, while the captions under it do not.
        if (c.band == QStringLiteral("가맹점정보"))
            return onGroupBand ? 0 : -1;
        if (onGroupBand)
            return -1;
        if (c.band == QStringLiteral("주문건수") || c.band == QStringLiteral("주문금액") ||
            c.band == QStringLiteral("배달대행건수"))
            return column;
        // Only the first three columns of this band sort. If the band began at column 10, columns
        // 10 to 12 would have positions 0 to 2 and sort, and column 13 would give -1.
        if (c.band == QStringLiteral("배달대행료"))
            return position(column) < 3 ? column : -1;
        if (c.band == QStringLiteral("배송 관리비"))
            return position(column) < 4 ? column : -1;
        return -1;
    }
    if (tab == StatsRider) {
        if (onGroupBand)
            return -1;
        if (c.band == QStringLiteral("배송원") || c.band == QStringLiteral("배달대행료\n(플랫폼사 세무처리)") ||
            c.band == QStringLiteral("배달대행료\n(자체발행)") || c.band == QStringLiteral("렌탈") ||
            c.caption == QStringLiteral("전체\n(건수)") || c.caption == QStringLiteral("미차감 잔액\n(현재)"))
            return column;
        return -1;
    }
    return -1;
}

} // namespace kv::settlement

/*
 * Describes the grid of each statistics tab as a list of columns and derives headers, cell texts,
 * footers and the row filter from it. A column's position in the list is its position in the row,
 * while its tag is a key that does not depend on that position. Code that needs a certain column
 * looks it up by tag and format, so columns can be moved freely but a changed tag must be changed
 * in the footer, distance and filter code too. Footers add up the numbers of the rows first and
 * then work out percentages from those sums. The column lists are the only state kept here, and
 * they do not change once built.
 */
#include "settlement/stats/statsgrids.h"

#include "session/money/moneyaccount.h"
#include "settlement/stats/statsquery.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace kv::settlement {

namespace {

using F = StatsFormat;
using Ft = StatsFooter;

// The defaults describe a visible whole number with a summed footer, so the lists below name a
// format or footer only where a column differs from that.
StatsColumn col(const QString &band, const QString &caption, int tag, F format = F::Count, Ft footer = Ft::Sum,
                bool hidden = false)
{
    return {band, caption, tag, format, footer, hidden};
}

QList<StatsColumn> periodColumns()
{
    QList<StatsColumn> c = {col({}, QStringLiteral("일자"), 0, F::Text, Ft::None),
                            col({}, QStringLiteral("전체\n수수료 합계"), 2),
                            col(QStringLiteral("내그룹발주"), QStringLiteral("전체\n발주 건수"), 3)};
    const QList<QPair<QString, int>> groups = {{QStringLiteral("내그룹발주 / 내그룹수행"), 4},
                                               {QStringLiteral("내그룹발주 / 공유그룹 수행"), 7},
                                               {QStringLiteral("공유그룹 발주 / 내 그룹 수행"), 10}};
    // A group takes three tags in a row: count, percentage, fee. The group at 4 uses 4, 5 and 6,
    // the next one 7, 8 and 9. statsFooterNumbers relies on these numbers.
    for (const auto &[band, tag] : groups) {
        c << col(band, QStringLiteral("건수"), tag) << col(band, QStringLiteral("%"), tag + 1, F::Percent, Ft::Percent)
          << col(band, QStringLiteral("수수료"), tag + 2);
    }
    c << col({}, QStringLiteral("전체\n결제 건수"), 1);
    const QList<QPair<QString, int>> pays = {{QStringLiteral("선결제"), 13},
                                             {QStringLiteral("현금"), 15},
                                             {QStringLiteral("카드"), 17},
                                             {QStringLiteral("취소"), 19}};
    // Payment kinds take two tags, the count and then its percentage: 13 and 14, 15 and 16, up to
    // 19 and 20.
    for (const auto &[band, tag] : pays)
        c << col(band, QStringLiteral("건수"), tag) << col(band, QStringLiteral("%"), tag + 1, F::Percent, Ft::Percent);
    return c;
}

// Band i has its count at tag 2i+2 and its percentage at 2i+3: the first uses 2 and 3, the seventh
// 14 and 15, the twenty-fourth 48 and 49. The footer loop for the week and time tabs computes the
// same tags, so both must change together.
QList<StatsColumn> bandsOf(const QStringList &bands)
{
    QList<StatsColumn> c = {col(QStringLiteral("총판명"), QStringLiteral("총판명"), 0, F::Text, Ft::None),
                            col({}, QStringLiteral("전체\n(건수)"), 1)};
    for (int i = 0; i < bands.size(); ++i) {
        c << col(bands[i], QStringLiteral("건수"), 2 * i + 2)
          << col(bands[i], QStringLiteral("%"), 2 * i + 3, F::Percent, Ft::Percent);
    }
    return c;
}

QList<StatsColumn> timeColumns()
{
    QStringList hours;
    for (int h = 0; h < 24; ++h) {
        // The day starts at nine: h = 0 gives "09~10", h = 14 gives "23~24", h = 15 wraps to
        // "00~01" and h = 23 ends with "08~09".
        const int from = (h + 9) % 24;
        hours << QStringLiteral("%1~%2").arg(from, 2, 10, QLatin1Char('0')).arg(from + 1, 2, 10, QLatin1Char('0'));
    }
    return bandsOf(hours);
}

QList<StatsColumn> accountColumns()
{
    QList<StatsColumn> c = {col({}, QStringLiteral("총판/제휴본사 구분"), 0, F::Text, Ft::None, true),
                            col({}, QStringLiteral("일자"), 1, F::Text, Ft::None),
                            col({}, QStringLiteral("영업\n이익"), 2, F::Count, Ft::Average)};
    // Adds three columns with consecutive tags from the given one, so the two calls below take 3
    // to 5 and 6 to 8.
    const auto three = [&](const QString &band, int tag) {
        c << col(band, QStringLiteral("전체"), tag) << col(band, QStringLiteral("수수료"), tag + 1)
          << col(band, QStringLiteral("배송원"), tag + 2);
    };
    three(QStringLiteral("배달대행료\n(플랫폼사 세무처리)"), 3);
    three(QStringLiteral("배달대행료\n(자체발행)"), 6);
    c << col({}, QStringLiteral("건당관리비\n수발주정산"), 9);
    const QString fee = QStringLiteral("배송관리비");
    c << col(fee, QStringLiteral("월정액"), 10) << col(fee, QStringLiteral("초과건당"), 11)
      << col(fee, QStringLiteral("선분할"), 12) << col(fee, QStringLiteral("일차감"), 13);
    c << col({}, QStringLiteral("배달플랫폼\n사용료"), 14);
    const QString sales = QStringLiteral("영업 수수료");
    c << col(sales, QStringLiteral("QLX 플랫폼"), 15) << col(sales, QStringLiteral("노바렛 플랫폼"), 16)
      << col(sales, QStringLiteral("온라인 플랫폼"), 17) << col(sales, QStringLiteral("배달 플랫폼"), 18);
    c << col({}, QStringLiteral("일비\n리스비"), 19);
    return c;
}

// Tags here do not follow the display order (23 stands between 20 and 21, for example), so a tag
// must not be taken for a column index.
QList<StatsColumn> riderColumns()
{
    const QString rider = QStringLiteral("배송원");
    QList<StatsColumn> c = {col(rider, QStringLiteral("사번"), 0, F::Text, Ft::None),
                            col(rider, QStringLiteral("배송원코드"), 1, F::Text, Ft::None),
                            col(rider, QStringLiteral("배송원명"), 2, F::Text, Ft::RowCount),
                            col({}, QStringLiteral("전체\n(건수)"), 3)};
    const QString platform = QStringLiteral("배달대행료\n(플랫폼사 세무처리)");
    c << col(platform, QStringLiteral("건수"), 4) << col(platform, QStringLiteral("대행료"), 5)
      << col(platform, QStringLiteral("수수료"), 6) << col(platform, QStringLiteral("소득"), 7);
    const QString own = QStringLiteral("배달대행료\n(자체발행)");
    c << col(own, QStringLiteral("건수"), 8) << col(own, QStringLiteral("대행료"), 9)
      << col(own, QStringLiteral("수수료"), 10) << col(own, QStringLiteral("원천세"), 11)
      << col(own, QStringLiteral("소득"), 12);
    const QString receipt = QStringLiteral("현금영수증(알선중개)");
    c << col(receipt, QStringLiteral("건수"), 19) << col(receipt, QStringLiteral("금액"), 20)
      << col(receipt, QStringLiteral("수수료"), 23) << col(receipt, QStringLiteral("소득"), 21);
    const QString rental = QStringLiteral("렌탈");
    c << col(rental, QStringLiteral("리스비"), 13) << col(rental, QStringLiteral("가불"), 14)
      << col(rental, QStringLiteral("기타"), 16) << col(rental, QStringLiteral("미수금"), 15);
    // Both distance columns share tag 22 and are told apart by their order: procAvDistance takes
    // the first as the total and the second as the average. The hidden status column is there for
    // StatsRowFilter.
    c << col({}, QStringLiteral("지원금"), 24, F::Count, Ft::None) << col({}, QStringLiteral("미차감 잔액\n(현재)"), 17)
      << col({}, QStringLiteral("총거리"), 22, F::Distance, Ft::None)
      << col({}, QStringLiteral("평균거리"), 22, F::Distance, Ft::None)
      << col({}, QStringLiteral("상태"), 18, F::Text, Ft::None, true);
    return c;
}

QList<StatsColumn> storeColumns()
{
    const QString info = QStringLiteral("가맹점정보");
    QList<StatsColumn> c = {col(info, QStringLiteral("가맹점명"), 0, F::Text, Ft::RowCount),
                            col(info, QStringLiteral("가맹점코드"), 26, F::Text, Ft::None),
                            col(info, QStringLiteral("사업자번호"), 27, F::Text, Ft::None)};
    const QString orders = QStringLiteral("주문건수");
    const QStringList orderCaps = {QStringLiteral("전체"),    QStringLiteral("완료"), QStringLiteral("취소"),
                                   QStringLiteral("선 결제"), QStringLiteral("현금"), QStringLiteral("카드")};
    // The captions take tags 1 to 6 in list order, so inserting one in the middle would shift the
    // tags after it.
    for (int i = 0; i < orderCaps.size(); ++i)
        c << col(orders, orderCaps[i], i + 1);
    const QString money = QStringLiteral("주문금액");
    c << col(money, QStringLiteral("주문금액"), 7) << col(money, QStringLiteral("카드금액"), 8)
      << col(money, QStringLiteral("카드비율"), 9, F::Percent, Ft::Percent)
      << col(money, QStringLiteral("건당단가"), 10);
    const QString dv = QStringLiteral("배달대행건수");
    c << col(dv, QStringLiteral("완료"), 11) << col(dv, QStringLiteral("내그룹"), 12)
      << col(dv, QStringLiteral("공유그룹"), 13);
    const QString fee = QStringLiteral("배달대행료");
    c << col(fee, QStringLiteral("세금계산서\n(플랫폼사)"), 14)
      << col(fee, QStringLiteral("현금영수증\n(플랫폼사)"), 15)
      << col(fee, QStringLiteral(" 자체발행   (소속총판)"), 16)
      << col(fee, QStringLiteral("세금계산서\n(소속총판)"), 22) << col(fee, QStringLiteral("부가세"), 25);
    const QString mgmt = QStringLiteral("배송 관리비");
    c << col(mgmt, QStringLiteral("월정액"), 17) << col(mgmt, QStringLiteral("초과건당"), 18)
      << col(mgmt, QStringLiteral("선분할"), 19) << col(mgmt, QStringLiteral("일차감"), 20)
      << col(mgmt, QStringLiteral("건당관리비"), 24);
    // Hidden, but needed: tag 21 gives the detail window its store code and tag 23 is the status
    // StatsRowFilter compares.
    c << col({}, QStringLiteral("가맹점코드"), 21, F::Text, Ft::None, true)
      << col({}, QStringLiteral("상태"), 23, F::Text, Ft::None, true);
    return c;
}

} // namespace

// Reads a cell as a number, and gives 0 for an empty or unreadable text so that one bad cell does
// not spoil a total. "-1,234" gives -1234 on the quick path; "12.5" stops there at the point and
// is converted below.
double statsNumber(const QString &text)
{
    // Whole numbers, the usual cell, are read digit by digit ("," skipped); anything else goes through the
    // general conversion.
    const qsizetype n = text.size();
    qsizetype i = n > 0 && text.at(0) == QLatin1Char('-') ? 1 : 0;
    // Eighteen characters hold at most eighteen digits, which fit in 64 bits, so the sum below
    // cannot overflow. A lone "-" fails the first test and ends as 0.
    if (n > i && n <= 18) {
        qint64 v = 0;
        bool whole = true;
        for (qsizetype k = i; k < n && whole; ++k) {
            const char16_t c = text.at(k).unicode();
            if (c >= u'0' && c <= u'9')
                v = v * 10 + (c - u'0');
            else if (c != u',')
                whole = false;
        }
        if (whole)
            return i ? -double(v) : double(v);
    }
    bool ok = false;
    const double v =
        text.contains(QLatin1Char(',')) ? QString(text).remove(QLatin1Char(',')).toDouble(&ok) : text.toDouble(&ok);
    // The conversion also reads "nan" and "inf": no number, which would make every total over it the same.
    return ok && std::isfinite(v) ? v : 0.0;
}

namespace {

// Gives the first column with both the tag and the format, or -1. Hidden columns are found as
// well, which the row filter depends on.
int columnOfTag(const QList<StatsColumn> &cols, int tag, StatsFormat format)
{
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].tag == tag && cols[i].format == format)
            return i;
    }
    return -1;
}

} // namespace

// The tab number is the index into this array, so the order of the entries must match the tab
// constants. The lists are built on the first call and live until the program ends, so the
// returned reference stays valid. A number out of range gives an empty list, over which the
// callers' loops do nothing.
const QList<StatsColumn> &statsColumns(int tab)
{
    static const QList<StatsColumn> grids[StatsTabCount] = {
        periodColumns(),
        bandsOf({QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                 QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")}),
        timeColumns(),
        accountColumns(),
        riderColumns(),
        storeColumns()};
    static const QList<StatsColumn> none;
    return tab >= 0 && tab < StatsTabCount ? grids[tab] : none;
}

// The tags come in column order with repeats kept: the rider tab gives 22 twice, once for each
// distance column.
QList<int> statsTags(int tab)
{
    QList<int> tags;
    for (const StatsColumn &c : statsColumns(tab))
        tags << c.tag;
    return tags;
}

QString statsHeader(const StatsColumn &c)
{
    if (c.band.isEmpty() || c.band == c.caption)
        return c.caption;
    return c.band + QLatin1Char('\n') + c.caption;
}

// Takes a value in tenths and writes it with one decimal. The padding keeps a digit before the
// point: 5 becomes "05" and then "0.5", 123 becomes "12.3" and -7 becomes "-0.7".
QString procFormat(qint64 value)
{
    // The magnitude unsigned: the lowest value has no positive counterpart in 64 bits.
    const quint64 magnitude = value < 0 ? static_cast<quint64>(-(value + 1)) + 1 : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    if (digits.size() == 1)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - 1, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The ratio is scaled to tenths of a percent and cut, not rounded: 2 of 3 gives 666 and so
// "66.6%". A numerator that is zero, negative or not a number gives "0%", as does a zero
// denominator.
QString footerPercent(double numerator, double denominator)
{
    if (!(numerator > 0) || denominator == 0)
        return QStringLiteral("0%");
    // Sums of the server's figures may give any ratio: one beyond 64 bits is left out, never wrapped.
    const double scaled = std::trunc(numerator / denominator * 1000);
    // The upper bound is excluded because it is 2 to the power 63, one more than the highest
    // 64-bit value. Written as a negated range, the test also catches a result that is not a
    // number.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        return QString();
    return procFormat(static_cast<qint64>(scaled)) + QLatin1Char('%');
}

QString statsCellText(const StatsColumn &c, const QString &value)
{
    // The fixed English locale gives "," between thousands and "." before decimals whatever the
    // user's system uses.
    const QLocale en(QLocale::English);
    switch (c.format) {
    case StatsFormat::Text:
        return value;
    case StatsFormat::Count:
        // Halves are rounded away from zero: "1234.5" shows as "1,235". An empty cell shows as
        // "0".
        return en.toString(std::round(statsNumber(value)), 'f', 0);
    case StatsFormat::Percent: {
        QString t = en.toString(statsNumber(value), 'f', 2);
        // At most one trailing zero goes, so at least one decimal stays: "12.50" shows as "12.5"
        // and "12.00" as "12.0".
        if (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        return t;
    }
    case StatsFormat::Distance:
        return en.toString(statsNumber(value), 'f', 2) + QStringLiteral("Km");
    }
    return value;
}

QStringList statsFooters(int tab, const QList<QStringList> &rows)
{
    // A row shorter than the column list gives empty texts for the rest, which count as 0.
    return statsFooters(tab, int(rows.size()), [&rows](int row, int column) { return rows.at(row).value(column); });
}

QStringList statsFooters(int tab, int rowCount, const std::function<QString(int row, int column)> &cell)
{
    // Numbers are written in the order of the requested columns, as statsFooterNumbers expects.
    return statsFooterNumbers(tab, rowCount, [&cell](int row, const QList<int> &columns, double *out) {
        for (const int c : columns)
            *out++ = statsNumber(cell(row, c));
    });
}

// Gives one footer per column, in column order, empty where a column has none. The callback gets a
// row, the list of columns to add up and a buffer with one place per listed column; it must fill
// them all in that order, because the buffer is reused and an unfilled place would keep the
// previous row's number.
QStringList statsFooterNumbers(int tab, int rowCount, const StatsRowNumbers &numbers)
{
    const QList<StatsColumn> &cols = statsColumns(tab);
    QStringList footers(cols.size());
    QList<double> sums(cols.size(), 0.0);
    const QLocale en(QLocale::English);
    // Row by row, each row's cells read together.
    QList<int> summed;
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].footer == StatsFooter::Sum || cols[i].footer == StatsFooter::Average)
            summed << i;
    }
    std::vector<double> row(size_t(summed.size()));
    for (int r = 0; r < rowCount; ++r) {
        numbers(r, summed, row.data());
        for (qsizetype k = 0; k < summed.size(); ++k)
            sums[summed[k]] += row[size_t(k)];
    }
    for (int i = 0; i < cols.size(); ++i) {
        switch (cols[i].footer) {
        case StatsFooter::Sum:
            footers[i] = en.toString(std::round(sums[i]), 'f', 0);
            break;
        case StatsFooter::Average:
            // The average is over all rows, those with an empty cell included: 300 over 4 rows
            // gives "75". The test keeps an empty grid from dividing by zero.
            footers[i] = rowCount == 0 ? QStringLiteral("0") : en.toString(std::round(sums[i] / rowCount), 'f', 0);
            break;
        case StatsFooter::RowCount:
            footers[i] = QStringLiteral("전체: ") + en.toString(rowCount);
            break;
        default:
            break;
        }
    }
    // Reads a sum by tag, limited to Count columns; a missing column gives 0 and so takes the zero
    // paths of the percentages.
    const auto sumOf = [&](int tag) {
        const int c = columnOfTag(cols, tag, StatsFormat::Count);
        return c < 0 ? 0.0 : sums[c];
    };
    const auto setPercent = [&](int tag, double num, double den) {
        const int c = columnOfTag(cols, tag, StatsFormat::Percent);
        if (c >= 0)
            footers[c] = footerPercent(num, den);
    };
    // Without rows the sums already read "0" and the row count "전체: 0", while the percentage
    // footers stay empty.
    if (rowCount == 0)
        return footers;
    switch (tab) {
    case StatsPeriod: {
        const double f1 = sumOf(1);
        // A zero total leaves every percentage footer of this tab empty instead of "0%"; the week
        // and time tabs do the same.
        if (f1 == 0)
            break;
        setPercent(5, sumOf(4), f1);
        setPercent(8, sumOf(7), f1);
        // This share is measured against tags 10 and 4 together, not the total: 10 and 30 give 10
        // of 40, "25.0%".
        setPercent(11, sumOf(10), sumOf(10) + sumOf(4));
        setPercent(14, sumOf(13), f1);
        setPercent(16, sumOf(15), f1);
        setPercent(18, sumOf(17), f1);
        // The total is added to the tag 19 count for the denominator: 5 beside a total of 95 gives
        // 5 of 100, "5.0%".
        setPercent(20, sumOf(19), sumOf(19) + f1);
        break;
    }
    case StatsWeek:
    case StatsTime: {
        const double total = sumOf(1);
        if (total == 0)
            break;
        // Must equal the number of bands each tab passes to bandsOf; a smaller number would leave
        // the last percentages empty.
        const int bands = tab == StatsWeek ? 7 : 24;
        for (int b = 0; b < bands; ++b)
            setPercent(2 * b + 3, sumOf(2 * b + 2), total);
        break;
    }
    case StatsStore:
        // Tag 8 as a share of tag 7: 250 of 1000 gives "25.0%". If either sum is zero the footer
        // reads "0%".
        setPercent(9, sumOf(8) != 0 && sumOf(7) != 0 ? sumOf(8) : 0, sumOf(7));
        break;
    default:
        break;
    }
    return footers;
}

// Rewrites a rider row in place: the total distance goes from metres to kilometres and the average
// per order is filled in. It must run once per row, since a second run would take the kilometres
// for metres and divide again.
void procAvDistance(QStringList &cells)
{
    const QList<StatsColumn> &cols = statsColumns(StatsRider);
    const int count = columnOfTag(cols, 3, StatsFormat::Count);
    int total = -1, average = -1;
    for (int i = 0; i < cols.size(); ++i) {
        // The first distance column found becomes the total and the next one the average, so their
        // order in riderColumns matters.
        if (cols[i].format == StatsFormat::Distance)
            (total < 0 ? total : average) = i;
    }
    // A row shorter than the column list is left as it is, which keeps the indexed accesses below
    // in range.
    if (count < 0 || total < 0 || average < 0 || cells.size() < cols.size())
        return;
    const qint64 orders = session::wholeNumber(cells[count]).value_or(0);
    // Whole metres; a distance beyond 64 bits is truncated as it is, never cast (which wraps).
    const double distance = std::trunc(statsNumber(cells[total]));
    // More than zero orders is also what makes the division below possible; an unreadable count
    // was turned into 0 above.
    if (cells[count] != QLatin1String("0") && orders > 0 && distance > 0) {
        if (distance < 9223372036854775808.0) {
            const qint64 metres = static_cast<qint64>(distance);
            cells[total] = QString::number(double(metres) / 1000.0, 'f', 2);
            // The average is cut to whole metres before it becomes kilometres: 10000 metres over 3
            // orders give 3333 and so "3.33", beside a total of "10.00".
            cells[average] = QString::number(double(metres / orders) / 1000.0, 'f', 2);
        } else {
            cells[total] = QString::number(distance / 1000.0, 'f', 2);
            cells[average] = QString::number(std::trunc(distance / double(orders)) / 1000.0, 'f', 2);
        }
    } else {
        // Without orders or distance both cells are reset, so a raw figure in metres does not stay
        // in the row.
        cells[total] = QStringLiteral("0");
        cells[average] = QStringLiteral("0");
    }
}

bool StatsRowFilter::accepts(int tab, const QStringList &cells) const
{
    return accepts(tab, [&cells](int column) { return cells.value(column); });
}

// A row must pass both the status and the text test; an empty status list or a blank text switches
// that test off. Reading through the callback fetches just the cells the tests need.
bool StatsRowFilter::accepts(int tab, const std::function<QString(int column)> &cell) const
{
    const QList<StatsColumn> &cols = statsColumns(tab);
    const int statusTag = tab == StatsRider ? 18 : 23;
    const QList<int> nameTags = tab == StatsRider ? QList<int>{0, 1, 2} : QList<int>{0};
    if (!statuses.isEmpty()) {
        // The status must equal an entry exactly. With statuses set, a tab that has no such column
        // accepts no row.
        const int c = columnOfTag(cols, statusTag, StatsFormat::Text);
        if (c < 0 || !statuses.contains(cell(c)))
            return false;
    }
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // One match is enough, anywhere in the cell and in either case. A rider is found by the cells
    // with tags 0, 1 and 2, a store by its name.
    for (const int tag : nameTags) {
        const int c = columnOfTag(cols, tag, StatsFormat::Text);
        if (c >= 0 && cell(c).contains(t, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace kv::settlement

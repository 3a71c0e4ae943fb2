/*
 * Clicks through the tabs of the statistics screen, searches each one and compares what it shows
 * with the rows the test server replied. statisticsTabsRoad works out the first column's caption,
 * clicks search and takes request and reply from the journal; statsShownColumns lists the wanted
 * columns, and statsDifferences checks headers, cells and footers against them. The reply position
 * ties the tables together: it picks the server's value, names the sum behind a footer and keys
 * the percentages of statsPercentFooters. The tables also share the tab number, so they must
 * follow the screen's tab order.
 */
#include "road_statistics.h"
#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsquery.h"
#include <QLocale>
#include <QTest>
#include <cmath>
#include <functional>

namespace kv::road {

// The values a tab's request carries: the user's id and kind, then the tab's own.
int statsValueCount(int tab, bool branch)
{
    // Compared exactly with the size of the sent list, so one extra or missing value fails the
    // tab. On the period tab, for example, a head office must send 8 values and a branch user 6.
    switch (tab) {
    case kv::settlement::StatsPeriod:
        return branch ? 6 : 8;
    case kv::settlement::StatsAccount:
        return branch ? 6 : 9;
    case kv::settlement::StatsStore:
        return 7;
    default:
        return 6;
    }
}

// The screen's tabs as the user meets them: caption and procedure of each (a branch user's own for the
// period tabs).
QString statsTabTitle(int tab)
{
    static const QStringList titles = {QStringLiteral("기간별 통계"),   QStringLiteral("요일별 통계"),
                                       QStringLiteral("시간대별 통계"), QStringLiteral("기간별 정산 통계"),
                                       QStringLiteral("배송원별 통계"), QStringLiteral("가맹점별 통계")};
    return titles.value(tab);
}
QString statsTabProcedure(int tab, bool branch)
{
    switch (tab) {
    case 0:
        return branch ? QStringLiteral("CS02_02_V01") : QStringLiteral("CS02_03_V01");
    case 1:
        return QStringLiteral("CS02_04_V01");
    case 2:
        return QStringLiteral("CS02_05_V01");
    case 3:
        return branch ? QStringLiteral("CS02_06_V01") : QStringLiteral("CS02_07_V01");
    case 4:
        return QStringLiteral("CS02_08_V01");
    default:
        return QStringLiteral("CS02_09_V01");
    }
}

// The columns each tab shows, left to right, with the reply position behind each; label is the caption the
// search gives the first column.
QList<StatsShown> statsShownColumns(int tab, const QString &label)
{
    using S = StatsShown;
    QList<S> c;
    // Pairs captions and positions by index, so both lists need the same length; a shorter
    // position list would be read past its end.
    const auto counts = [&c](const QString &band, const QStringList &captions, const QList<int> &positions) {
        for (int i = 0; i < captions.size(); ++i)
            c << S{band, captions[i], positions[i], S::Sum};
    };
    // A count and its percentage are neighbours in the reply: position 13 means the count at 13
    // and the percentage at 14. statsPercentFooters names the same second position, so the two
    // must change together.
    const auto countAndPercent = [&c](const QString &band, int position) {
        c << S{band, QStringLiteral("건수"), position, S::Sum}
          << S{band, QStringLiteral("%"), position + 1, S::Percent};
    };
    switch (tab) {
    case 0:
        c << S{{}, label, 0} << S{{}, QStringLiteral("전체\n수수료 합계"), 2, S::Sum}
          << S{QStringLiteral("내그룹발주"), QStringLiteral("전체\n발주 건수"), 3, S::Sum};
        // Each of these bands takes three neighbouring positions for count, percentage and fee:
        // base 4 covers 4 to 6, base 7 covers 7 to 9 and base 10 covers 10 to 12.
        for (const auto &[band, position] : {std::pair{QStringLiteral("내그룹발주 / 내그룹수행"), 4},
                                             std::pair{QStringLiteral("내그룹발주 / 공유그룹 수행"), 7},
                                             std::pair{QStringLiteral("공유그룹 발주 / 내 그룹 수행"), 10}}) {
            countAndPercent(band, position);
            c << S{band, QStringLiteral("수수료"), position + 2, S::Sum};
        }
        c << S{{}, QStringLiteral("전체\n결제 건수"), 1, S::Sum};
        countAndPercent(QStringLiteral("선결제"), 13);
        countAndPercent(QStringLiteral("현금"), 15);
        countAndPercent(QStringLiteral("카드"), 17);
        countAndPercent(QStringLiteral("취소"), 19);
        break;
    case 1:
    case 2: {
        QStringList bands;
        // The hour bands start at nine: h = 0 gives "09~10", h = 15 wraps to "00~01" and h = 23
        // ends with "08~09". The 1 is added after the wrap, so h = 14 reads "23~24" and not
        // "23~00".
        if (tab == 1)
            bands = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                     QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};
        else
            for (int h = 0; h < 24; ++h)
                bands << QStringLiteral("%1~%2")
                             .arg((h + 9) % 24, 2, 10, QLatin1Char('0'))
                             .arg((h + 9) % 24 + 1, 2, 10, QLatin1Char('0'));
        // An empty label means that no first column is expected for this search; reply position 0
        // is then not compared at all.
        if (!label.isEmpty())
            c << S{{}, label, 0};
        c << S{{}, QStringLiteral("전체\n(건수)"), 1, S::Sum};
        // Band i has its count at 2i + 2 and its percentage at 2i + 3, behind label and total.
        // Saturday (i = 6) takes 14 and 15, the last hour band (i = 23) 48 and 49.
        for (int i = 0; i < bands.size(); ++i)
            countAndPercent(bands[i], 2 * i + 2);
        break;
    }
    case 3:
        // The label comes from position 1 here, not from 0 as on tabs 0 to 2. The profit column is
        // marked Own but has a position, so its cells are compared with the server's values while
        // its footer is not.
        c << S{{}, label, 1} << S{{}, QStringLiteral("영업\n이익"), 2, S::Own};
        counts(QStringLiteral("배달대행료\n(플랫폼사 세무처리)"),
               {QStringLiteral("전체"), QStringLiteral("수수료"), QStringLiteral("배송원")}, {3, 4, 5});
        counts(QStringLiteral("배달대행료\n(자체발행)"),
               {QStringLiteral("전체"), QStringLiteral("수수료"), QStringLiteral("배송원")}, {6, 7, 8});
        c << S{{}, QStringLiteral("건당관리비\n수발주정산"), 9, S::Sum};
        counts(
            QStringLiteral("배송관리비"),
            {QStringLiteral("월정액"), QStringLiteral("초과건당"), QStringLiteral("선분할"), QStringLiteral("일차감")},
            {10, 11, 12, 13});
        c << S{{}, QStringLiteral("배달플랫폼\n사용료"), 14, S::Sum};
        counts(QStringLiteral("영업 수수료"),
               {QStringLiteral("QLX 플랫폼"), QStringLiteral("노바렛 플랫폼"), QStringLiteral("온라인 플랫폼"),
                QStringLiteral("배달 플랫폼")},
               {15, 16, 17, 18});
        c << S{{}, QStringLiteral("일비\n리스비"), 19, S::Sum};
        break;
    case 4:
        c << S{QStringLiteral("배송원"), QStringLiteral("사번"), 0}
          << S{QStringLiteral("배송원"), QStringLiteral("배송원코드"), 1}
          << S{QStringLiteral("배송원"), QStringLiteral("배송원명"), 2, S::Rows}
          << S{{}, QStringLiteral("전체\n(건수)"), 3, S::Sum};
        counts(QStringLiteral("배달대행료\n(플랫폼사 세무처리)"),
               {QStringLiteral("건수"), QStringLiteral("대행료"), QStringLiteral("수수료"), QStringLiteral("소득")},
               {4, 5, 6, 7});
        counts(QStringLiteral("배달대행료\n(자체발행)"),
               {QStringLiteral("건수"), QStringLiteral("대행료"), QStringLiteral("수수료"), QStringLiteral("원천세"),
                QStringLiteral("소득")},
               {8, 9, 10, 11, 12});
        // Screen order and reply order part here: the fee is read from 23 before the income from
        // 21, and the rental columns below read 16 before 15. Sorting these numbers would pair
        // captions with the wrong values.
        counts(QStringLiteral("현금영수증(알선중개)"),
               {QStringLiteral("건수"), QStringLiteral("금액"), QStringLiteral("수수료"), QStringLiteral("소득")},
               {19, 20, 23, 21});
        counts(QStringLiteral("렌탈"),
               {QStringLiteral("리스비"), QStringLiteral("가불"), QStringLiteral("기타"), QStringLiteral("미수금")},
               {13, 14, 16, 15});
        // The first column has a position but no footer, so just its header and cells are checked.
        // The two distance columns have position -1 and are checked by their headers alone.
        c << S{{}, QStringLiteral("지원금"), 24} << S{{}, QStringLiteral("미차감 잔액\n(현재)"), 17, S::Sum}
          << S{{}, QStringLiteral("총거리"), -1, S::Own} << S{{}, QStringLiteral("평균거리"), -1, S::Own};
        break;
    default:
        c << S{QStringLiteral("가맹점정보"), QStringLiteral("가맹점명"), 0, S::Rows}
          << S{QStringLiteral("가맹점정보"), QStringLiteral("가맹점코드"), 26}
          << S{QStringLiteral("가맹점정보"), QStringLiteral("사업자번호"), 27};
        counts(QStringLiteral("주문건수"),
               {QStringLiteral("전체"), QStringLiteral("완료"), QStringLiteral("취소"), QStringLiteral("선 결제"),
                QStringLiteral("현금"), QStringLiteral("카드")},
               {1, 2, 3, 4, 5, 6});
        // The first caption equals its band, and such a header is compared as the bare caption.
        // The ratio at 9 is this tab's one percentage footer, worked out from the sums at 8 and 7.
        c << S{QStringLiteral("주문금액"), QStringLiteral("주문금액"), 7, S::Sum}
          << S{QStringLiteral("주문금액"), QStringLiteral("카드금액"), 8, S::Sum}
          << S{QStringLiteral("주문금액"), QStringLiteral("카드비율"), 9, S::Percent}
          << S{QStringLiteral("주문금액"), QStringLiteral("건당단가"), 10, S::Sum};
        counts(QStringLiteral("배달대행건수"),
               {QStringLiteral("완료"), QStringLiteral("내그룹"), QStringLiteral("공유그룹")}, {11, 12, 13});
        counts(QStringLiteral("배달대행료"),
               {QStringLiteral("세금계산서\n(플랫폼사)"), QStringLiteral("현금영수증\n(플랫폼사)"),
                QStringLiteral(" 자체발행   (소속총판)"), QStringLiteral("세금계산서\n(소속총판)"),
                QStringLiteral("부가세")},
               {14, 15, 16, 22, 25});
        counts(QStringLiteral("배송 관리비"),
               {QStringLiteral("월정액"), QStringLiteral("초과건당"), QStringLiteral("선분할"),
                QStringLiteral("일차감"), QStringLiteral("건당관리비")},
               {17, 18, 19, 20, 24});
        break;
    }
    return c;
}

double statsValue(const QString &text)
{
    // remove() changes its string, hence the copy. "1,234" gives 1234, while an empty text or
    // "12%" does not convert and adds 0 to a sum.
    bool ok = false;
    const double v = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? v : 0.0;
}

// A footer percentage as the screen computes it from two footers: the digits of the truncated ratio
// × 1000 with a point before the last one, and "%"; "0%" when the numerator is not above 0.
QString statsPercentText(double numerator, double denominator)
{
    // The negated test also catches a NaN numerator. Testing the denominator keeps an infinite
    // ratio away from the integer cast below.
    if (!(numerator > 0) || denominator == 0)
        return QStringLiteral("0%");
    // The ratio is cut, not rounded: 2 of 3 gives 666.67, then 666, and ends as "66.6%".
    const qint64 v = static_cast<qint64>(std::trunc(numerator / denominator * 1000));
    QString digits = QString::number(v);
    // A single digit gets a zero in front so that the point has something before it: 5 becomes
    // "05" and then "0.5%". A ratio cut to 0 ends as "0.0%", a different text from the "0%" above.
    if (digits.size() == 1)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - 1, QLatin1Char('.'));
    return digits + QLatin1Char('%');
}

QList<QPair<int, QString>> statsPercentFooters(int tab, const std::function<double(int)> &sum)
{
    QList<QPair<int, QString>> out;
    if (tab == 0) {
        const double f1 = sum(1);
        // With a total of 0 the list stays empty, and statsDifferences then skips the percentage
        // footers instead of expecting "0%".
        if (f1 == 0)
            return out;
        // The divisor is the sum at position 1 except twice: 11 divides by the sums at 10 and 4
        // together, and 20 by cancellations plus the total. With 5 cancelled and a total of 95,
        // that is 5 / 100, which becomes 50 and then "5.0%".
        out << QPair{5, statsPercentText(sum(4), f1)} << QPair{8, statsPercentText(sum(7), f1)}
            << QPair{11, statsPercentText(sum(10), sum(10) + sum(4))} << QPair{14, statsPercentText(sum(13), f1)}
            << QPair{16, statsPercentText(sum(15), f1)} << QPair{18, statsPercentText(sum(17), f1)}
            << QPair{20, statsPercentText(sum(19), sum(19) + f1)};
    } else if (tab == 1 || tab == 2) {
        const double total = sum(1);
        if (total == 0)
            return out;
        for (int i = 0; i < (tab == 1 ? 7 : 24); ++i)
            out << QPair{2 * i + 3, statsPercentText(sum(2 * i + 2), total)};
    } else if (tab == 5) {
        // Unlike the tabs above, this one returns an entry even when a sum is 0, so its footer
        // must then read "0%".
        out << QPair{9, sum(7) != 0 && sum(8) != 0 ? statsPercentText(sum(8), sum(7)) : QStringLiteral("0%")};
    }
    return out;
}

// What a tab shows against the server's rows: the headers of the shown columns, each shown cell against
// the server's value at its column's position ("0" for an empty one) and the footers against the sums of
// those values. Empty when all agree; otherwise what differs.
QStringList statsDifferences(const TFRM_STATISTICS::Tab &t, const QList<StatsShown> &wanted,
                             const QList<QStringList> &rows)
{
    QStringList out;
    const QAbstractItemModel *m = t.grid->model();
    QList<int> shown;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!t.grid->isColumnHidden(c))
            shown << c;
    const auto headerOf = [m](int c) {
        const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QString band = m->headerData(c, Qt::Horizontal, kv::kHeaderBandRole).toString();
        if (band == caption)
            band.clear();
        return band.isEmpty() ? caption : band + QStringLiteral(" | ") + caption;
    };
    QStringList headers, wantedHeaders;
    for (int c : shown)
        headers << headerOf(c);
    for (const StatsShown &s : wanted)
        wantedHeaders << (s.band.isEmpty() || s.band == s.caption ? s.caption
                                                                  : s.band + QStringLiteral(" | ") + s.caption);
    // Equal header lists also prove that shown and wanted have the same length. The loops below
    // index shown with wanted's numbers, so they depend on this early return.
    if (headers != wantedHeaders) {
        out << QStringLiteral("columns [%1], wanted [%2]")
                   .arg(headers.join(QStringLiteral(", ")), wantedHeaders.join(QStringLiteral(", ")))
                   .replace(QLatin1Char('\n'), QLatin1Char(' '));
        return out;
    }
    // The rows in any order: each shown row, as the values of the columns the server fills, against each
    // server row at those positions.
    const auto serverValue = [](const QStringList &row, int position) {
        // value() gives an empty string for a position past the end of a short row, so a missing
        // value counts as "0" just like an empty one.
        const QString v = row.value(position);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    QStringList seenRows, serverRows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int i = 0; i < wanted.size(); ++i)
            if (wanted[i].position >= 0)
                cells << m->index(r, shown[i]).data(Qt::EditRole).toString();
        seenRows << cells.join(QLatin1Char('|'));
    }
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const StatsShown &s : wanted)
            if (s.position >= 0)
                cells << serverValue(row, s.position);
        serverRows << cells.join(QLatin1Char('|'));
    }
    // Sorting removes the row order from the comparison but keeps repeats: a row shown twice and
    // sent once still leaves the lists unequal.
    seenRows.sort();
    serverRows.sort();
    if (seenRows != serverRows) {
        // Counts the shown rows the server lacks and keeps the first as a sample. When the lists
        // differ just in how often a row repeats, the message reports 0 such rows with empty
        // samples.
        int shownAlone = 0;
        QString firstSeen, firstServer;
        for (const QString &r : seenRows)
            if (!serverRows.contains(r) && shownAlone++ == 0)
                firstSeen = r;
        for (const QString &r : serverRows)
            if (!seenRows.contains(r) && firstServer.isEmpty())
                firstServer = r;
        out << QStringLiteral("%1 of %2 rows unlike the server's; shown [%3], the server's [%4]")
                   .arg(shownAlone)
                   .arg(seenRows.size())
                   .arg(firstSeen, firstServer);
    }
    // The footers: a sum of the server's values, the row count, or the percentage of two sums.
    const auto sum = [&](int position) {
        double total = 0;
        for (const QStringList &row : rows)
            total += statsValue(serverValue(row, position));
        return total;
    };
    const auto footerAt = [&t](int column) {
        return t.footerModel->rowCount() ? t.footerModel->cell(0, column).toString() : QString();
    };
    QHash<int, QString> percents;
    for (const auto &[position, text] : statsPercentFooters(t.index, sum))
        percents.insert(position, text);
    for (int i = 0; i < wanted.size(); ++i) {
        const StatsShown &s = wanted[i];
        const QString footer = footerAt(shown[i]);
        QString want;
        // Sums are rounded to whole numbers and grouped with commas, so 1234567.5 is wanted as
        // "1,234,568". A percentage is compared when statsPercentFooters gave one for this
        // position; columns marked None or Own fall through to the continue.
        if (s.footer == StatsShown::Sum)
            want = QLocale(QLocale::English).toString(std::llround(sum(s.position)));
        else if (s.footer == StatsShown::Rows)
            want = QStringLiteral("전체: %1").arg(QLocale(QLocale::English).toString(rows.size()));
        else if (s.footer == StatsShown::Percent && percents.contains(s.position))
            want = percents.value(s.position);
        else
            continue;
        if (footer != want)
            out << QStringLiteral("footer of %1 \"%2\", wanted \"%3\"")
                       .arg(QString(wantedHeaders[i]).replace(QLatin1Char('\n'), QLatin1Char(' ')), footer, want);
    }
    return out;
}

int statisticsTabsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                       const std::function<void(const QString &, bool, const QString &)> &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopStatistic, Qt::LeftButton);
    TFRM_STATISTICS *w = FRM_STATISTICS;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("\"통계\" shows the statistics screen"), false, {});
        return 0;
    }
    const bool branch = USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('5'));
    const QString who = branch ? QStringLiteral("a branch user") : QStringLiteral("a head-office user");
    const int shown = boxes.shownCount();
    for (int tab = 0; tab < kv::settlement::StatsTabCount; ++tab) {
        TFRM_STATISTICS::Tab &t = w->tabs[tab];
        const QString proc = statsTabProcedure(tab, branch);
        roadui::clickTab(w->CPC_STATISTICS, t.page);
        // The first column's caption: what the search grouped by ("대상별" is checked for a head office at
        // the start), and on the day and hour tabs the head office's column for "전체" only.
        const bool byTarget = !branch && t.byTarget && t.byTarget->isChecked();
        // Stays empty on the day and hour tabs for a branch user or when the target is not "전체",
        // and no first column is expected then. Tabs 4 and 5 have fixed captions and do not read
        // it.
        QString label;
        if (tab == 0)
            label = byTarget ? QStringLiteral("총판명") : QStringLiteral("일자");
        else if (tab == 3)
            label = byTarget ? QStringLiteral("대상명") : QStringLiteral("일자");
        else if ((tab == 1 || tab == 2) && !branch && t.target &&
                 t.target->currentText().trimmed().remove(QLatin1Char(' ')) == QStringLiteral("전체"))
            label = QStringLiteral("총판명");
        // Taken before the click, so that requests of earlier searches are not counted as sent by
        // this one.
        const qsizetype mark = fx.journal().size();
        QTest::mouseClick(t.search, Qt::LeftButton);
        const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, proc);
        const QStringList wrong = statsDifferences(t, statsShownColumns(tab, label), sent.rows);
        // At least one reply row is demanded, so a search that finds nothing fails the step
        // instead of passing on two empty lists.
        add(QStringLiteral("\"%1\" searched by %2 sends %3 once with %4 values; the grid shows its columns with the "
                           "server's values and totals them")
                .arg(statsTabTitle(tab), who, proc)
                .arg(statsValueCount(tab, branch)),
            w->CPC_STATISTICS->tabText(tab) == statsTabTitle(tab) && w->CPC_STATISTICS->currentIndex() == tab &&
                sent.count == 1 && sent.values.size() == statsValueCount(tab, branch) &&
                sent.values.value(0) == USER_INFO.ID && !sent.rows.isEmpty() &&
                t.grid->model()->rowCount() == sent.rows.size() && wrong.isEmpty(),
            QStringLiteral("tab \"%1\"; %2 sent [%3]; %4 rows of %5; %6")
                .arg(w->CPC_STATISTICS->tabText(tab))
                .arg(sent.count)
                .arg(sent.values.join(QLatin1Char('|')))
                .arg(t.grid->model()->rowCount())
                .arg(sent.rows.size())
                .arg(wrong.isEmpty() ? QStringLiteral("columns, cells and footers right")
                                     : wrong.join(QStringLiteral("; "))));
    }
    return boxes.shownCount() - shown;
}

} // namespace kv::road

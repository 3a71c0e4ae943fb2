#pragma once
// The statistics road: "통계", every tab clicked and searched with its "조회", as the user kind that logged
// in; each tab sends its own procedure once with the values that user kind sends, shows the server's rows
// and totals them in its footer.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace kv::road {

// The values a tab's request carries: the user's id and kind, then the tab's own.
inline int statsValueCount(int tab, bool branch)
{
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

// The summed count columns of a tab whose footer differs from the sum of the server's rows.
inline QStringList statsWrongSums(const TFRM_STATISTICS::Tab &t, const QList<QStringList> &rows)
{
    QStringList wrong;
    const QList<kv::settlement::StatsColumn> &cols = kv::settlement::statsColumns(t.index);
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].footer != kv::settlement::StatsFooter::Sum || cols[c].format != kv::settlement::StatsFormat::Count)
            continue;
        double sum = 0;
        for (const QStringList &r : rows)
            sum += r.value(cols[c].tag).toDouble();
        const QString shown = t.footerModel->rowCount() ? t.footerModel->cell(0, c).toString() : QString();
        if (QString(shown).remove(QLatin1Char(',')).toLongLong() != std::llround(sum) || shown.isEmpty())
            wrong << QStringLiteral("%1 \"%2\" for %3").arg(cols[c].caption, shown).arg(std::llround(sum));
    }
    return wrong;
}

inline int statisticsTabsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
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
        const QString proc = kv::settlement::statsProcedure(tab, branch);
        roadui::clickTab(w->CPC_STATISTICS, t.page);
        const qsizetype mark = fx.journal().size();
        QTest::mouseClick(t.search, Qt::LeftButton);
        const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, proc);
        const QStringList wrong = statsWrongSums(t, sent.rows);
        add(QStringLiteral("\"%1\" searched by %2 sends %3 once with %4 values; the grid totals the server's rows")
                .arg(kv::settlement::statsTabCaption(tab), who, proc)
                .arg(statsValueCount(tab, branch)),
            w->CPC_STATISTICS->currentIndex() == tab && sent.count == 1 &&
                sent.values.size() == statsValueCount(tab, branch) && sent.values.value(0) == USER_INFO.ID &&
                !sent.rows.isEmpty() && t.model->rowCount() == sent.rows.size() &&
                t.filter->rowCount() == sent.rows.size() && wrong.isEmpty(),
            QStringLiteral("%1 sent [%2]; %3 rows of %4; footers %5")
                .arg(sent.count)
                .arg(sent.values.join(QLatin1Char('|')))
                .arg(t.model->rowCount())
                .arg(sent.rows.size())
                .arg(wrong.isEmpty() ? QStringLiteral("right") : wrong.join(QStringLiteral(", "))));
    }
    return boxes.shownCount() - shown;
}

} // namespace kv::road

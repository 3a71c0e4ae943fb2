/*
 * Runs one statistics search against a reply held back for 1.8 s, then judges it from the server's
 * journal, the grid and what a WaitWatch sampled meanwhile.
 */
#include "road_wait.h"

namespace kv::road {

// Reports its results through add and returns how many message boxes appeared from just before the
// search on, or 0 when the statistics screen did not show.
int slowSearchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopStatistic, Qt::LeftButton);
    TFRM_STATISTICS *w = FRM_STATISTICS;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("\"통계\" shows the statistics screen for the slow search"), false, {});
        return 0;
    }
    const int shown = boxes.shownCount();
    const bool branch = USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('5'));
    TFRM_STATISTICS::Tab &t = w->tabs[0];
    const QString proc = kv::settlement::statsProcedure(0, branch);
    roadui::clickTab(w->CPC_STATISTICS, t.page);
    // The delay has to be in place before the click. At 1800 ms it leaves about 0.8 s in which a
    // notice due after the first second can be sampled.
    fx->scriptFault(proc, kvts::Fault::delay(1800));
    // Taken right before the click, so that earlier requests for the same procedure are not
    // counted.
    const qsizetype mark = fx.journal().size();
    roadwait::WaitWatch watch;
    // No wait follows: the checks below hold only if the click returns after the reply has been
    // handled.
    QTest::mouseClick(t.search, Qt::LeftButton);
    watch.stop();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, proc);
    const auto *presenter = dynamic_cast<kv::WidgetWaitPresenter *>(kv::waitPresenter.get());
    const bool noticeGone = presenter && presenter->notice() && !presenter->notice()->isVisible();

    add(QStringLiteral("a search the server answers after 1.8 s goes out once and shows the server's rows"),
        sent.count == 1 && !sent.rows.isEmpty() && t.model->rowCount() == sent.rows.size(),
        QStringLiteral("%1 sent; %2 rows of %3").arg(sent.count).arg(t.model->rowCount()).arg(sent.rows.size()));
    // The gap includes the stretch up to stop(): a last paint at 700 ms and a stop at 1900 ms give
    // 1200 and fail.
    add(QStringLiteral("while the search waits the window paints, never a second without a paint"),
        watch.rounds >= 10 && watch.longestGap() < 1000,
        QStringLiteral("%1 event rounds; longest %2 ms without a paint").arg(watch.rounds).arg(watch.longestGap()));
    const QRegularExpression noticeText(
        QStringLiteral("^서버의 응답을 기다리는 중입니다 \\(최대 \\d+초, \\d+초 경과\\)$"));
    // all_of is true for an empty list, so a wait without a notice has to be ruled out first.
    const bool noticesRight = !watch.notices.isEmpty() &&
                              std::all_of(watch.notices.cbegin(), watch.notices.cend(),
                                          [&noticeText](const QString &n) { return noticeText.match(n).hasMatch(); });
    add(QStringLiteral("the wait shows the busy cursor, and from its first second the notice naming it, its time-out "
                       "and the seconds gone; both are gone with the reply"),
        watch.busyCursor && noticesRight && watch.firstNoticeMs >= 1000 && noticeGone &&
            !QGuiApplication::overrideCursor(),
        QStringLiteral("cursor %1; notices [%2] from %3 ms; after: notice %4, cursor %5")
            .arg(watch.busyCursor ? QStringLiteral("busy") : QStringLiteral("never busy"),
                 watch.notices.join(QStringLiteral(" / ")))
            .arg(watch.firstNoticeMs)
            .arg(noticeGone ? QStringLiteral("gone") : QStringLiteral("still there"),
                 QGuiApplication::overrideCursor() ? QStringLiteral("still overridden") : QStringLiteral("back")));
    return boxes.shownCount() - shown;
}

} // namespace kv::road

#pragma once
// A slow reply never looks like a hang: the statistics screen's "조회" on a server that answers after
// 1.8 s. While the search waits, the window keeps painting (never a second without a paint), the busy cursor
// shows and, from the first second on, the notice names the wait and its time-out and counts the seconds;
// once the reply is in, cursor and notice are gone, the search went out once and the grid shows the
// server's rows.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/waitnotice.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsquery.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

namespace kv::road {

namespace roadwait {

// What the user could see while a request waits: sampled each event round (a posted event that posts
// itself again), and every paint of a widget.
class WaitWatch : public QObject
{
public:
    WaitWatch()
    {
        m_clock.start();
        qApp->installEventFilter(this);
        sample();
    }
    ~WaitWatch() override { qApp->removeEventFilter(this); }

    void stop()
    {
        m_watching = false;
        m_longestGap = qMax(m_longestGap, m_clock.elapsed() - m_lastPaint);
    }

    int rounds = 0;
    bool busyCursor = false;
    QStringList notices;       // each text shown, once
    qint64 firstNoticeMs = -1; // after the watch began
    qint64 longestGap() const { return m_longestGap; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_watching && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const qint64 now = m_clock.elapsed();
            m_longestGap = qMax(m_longestGap, now - m_lastPaint);
            m_lastPaint = now;
        }
        return false;
    }

private:
    void sample()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_watching)
                    return;
                ++rounds;
                if (const QCursor *c = QGuiApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor)
                    busyCursor = true;
                const auto *presenter = dynamic_cast<kv::WidgetWaitPresenter *>(kv::waitPresenter.get());
                if (presenter && presenter->notice() && presenter->notice()->isVisible()) {
                    const QString text = presenter->notice()->text();
                    if (firstNoticeMs < 0)
                        firstNoticeMs = m_clock.elapsed();
                    if (!notices.contains(text))
                        notices << text;
                }
                sample();
            },
            Qt::QueuedConnection);
    }

    QElapsedTimer m_clock;
    qint64 m_lastPaint = 0;
    qint64 m_longestGap = 0;
    bool m_watching = true;
};

} // namespace roadwait

inline int slowSearchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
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
    fx->scriptFault(proc, kvts::Fault::delay(1800));
    const qsizetype mark = fx.journal().size();
    roadwait::WaitWatch watch;
    QTest::mouseClick(t.search, Qt::LeftButton);
    watch.stop();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, proc);
    const auto *presenter = dynamic_cast<kv::WidgetWaitPresenter *>(kv::waitPresenter.get());
    const bool noticeGone = presenter && presenter->notice() && !presenter->notice()->isVisible();

    add(QStringLiteral("a search the server answers after 1.8 s goes out once and shows the server's rows"),
        sent.count == 1 && !sent.rows.isEmpty() && t.model->rowCount() == sent.rows.size(),
        QStringLiteral("%1 sent; %2 rows of %3").arg(sent.count).arg(t.model->rowCount()).arg(sent.rows.size()));
    add(QStringLiteral("while the search waits the window paints, never a second without a paint"),
        watch.rounds >= 10 && watch.longestGap() < 1000,
        QStringLiteral("%1 event rounds; longest %2 ms without a paint").arg(watch.rounds).arg(watch.longestGap()));
    const QRegularExpression noticeText(
        QStringLiteral("^서버의 응답을 기다리는 중입니다 \\(최대 \\d+초, \\d+초 경과\\)$"));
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

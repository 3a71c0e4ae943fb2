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

int slowSearchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road

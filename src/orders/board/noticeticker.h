#pragma once
// The board's notice ticker: one pinned-notice title at a time, turning to the next entry on its own
// timer and on advance(); a click on the shown title asks for that notice's article.

#include "orders/board/dvrybanner.h"

#include <QLabel>
#include <QList>
#include <QTimer>

namespace kv::orders {

class NoticeTicker : public QLabel
{
    Q_OBJECT
public:
    explicit NoticeTicker(QWidget *parent = nullptr);

    // Replaces the entries (the first one is shown) and starts turning; an empty list stops and hides.
    void setEntries(const QList<TickerEntry> &entries);
    const QList<TickerEntry> &entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    int currentIndex() const { return m_current; }
    // The next entry, after the last the first again.
    void advance();
    // Milliseconds between two turns (0 stops the timer; advance() still turns).
    void setTurnInterval(int ms);

signals:
    void entryClicked(qint64 seqNo);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showCurrent();
    QList<TickerEntry> m_entries;
    int m_current = -1;
    QTimer m_turn;
};

} // namespace kv::orders

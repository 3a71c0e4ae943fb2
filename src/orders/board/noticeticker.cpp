/*
 * Shows one notice title at a time: new entries, the timer and advance() all set m_current and
 * then redraw, so the text, the tooltip and a click's number come from the same entry.
 */
#include "orders/board/noticeticker.h"

#include "widgets/labels/plaintext.h"

#include <QMouseEvent>

namespace kv::orders {

NoticeTicker::NoticeTicker(QWidget *parent) : QLabel(parent)
{
    // A notice title is the server's text: plain, never markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    m_turn.setInterval(4000);
    connect(&m_turn, &QTimer::timeout, this, &NoticeTicker::advance);
}

void NoticeTicker::setEntries(const QList<TickerEntry> &entries)
{
    m_entries = entries;
    m_current = m_entries.isEmpty() ? -1 : 0;
    showCurrent();
    // An interval of 0 set earlier stays in force, so new entries do not restart the turning.
    if (m_entries.size() > 1 && m_turn.interval() > 0)
        m_turn.start();
    else
        m_turn.stop();
}

void NoticeTicker::advance()
{
    if (m_entries.isEmpty())
        return;
    // Of three entries, index 2 wraps to 0; the empty check above prevents a division by zero.
    m_current = (m_current + 1) % static_cast<int>(m_entries.size());
    showCurrent();
}

void NoticeTicker::setTurnInterval(int ms)
{
    m_turn.setInterval(ms);
    // A QTimer left running at 0 would fire on every event loop pass.
    if (ms <= 0)
        m_turn.stop();
    else if (m_entries.size() > 1)
        m_turn.start();
}

void NoticeTicker::showCurrent()
{
    if (m_current < 0) {
        clear();
        setToolTip(QString());
        return;
    }
    setText(m_entries.at(m_current).title);
    setToolTip(kv::plainToolTip(m_entries.at(m_current).title));
}

void NoticeTicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_current >= 0) {
        event->accept();
        emit entryClicked(m_entries.at(m_current).seqNo);
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace kv::orders

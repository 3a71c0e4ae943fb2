/*
 * Lets a window be dragged by chosen child widgets and centres windows on the screen or over
 * another window. WindowDrag filters the mouse events of its handles: a left press stores the grip
 * point, moves carry the window along, and a release ends the drag.
 */
#include "widgets/dialogs/windowdrag.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace kv {

// Being a child of the window, the object is freed with it, so addTitleStrip need not keep the
// pointer.
WindowDrag::WindowDrag(QWidget *window) : QObject(window), m_window(window)
{
}

void WindowDrag::addHandle(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        // Measured from the frame corner because move() places the frame. A press at (510, 320) on
        // a window at (500, 300) stores (10, 20); the cursor at (610, 420) then puts the window at
        // (600, 400).
        m_offset = me->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!m_dragging)
            break;
        m_window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_offset);
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QLabel *addTitleStrip(QWidget *popup, const QString &text)
{
    auto *strip = new QLabel(text, popup);
    strip->setStyleSheet(QStringLiteral("background:#34495e;color:white;padding:6px;font-weight:bold"));
    (new WindowDrag(popup))->addHandle(strip);
    return strip;
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *s = window->screen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

void centreOnWindow(QWidget *window, const QWidget *over)
{
    // A missing or hidden window gives no useful position, so the screen is used instead.
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    window->move(over->frameGeometry().center() - window->rect().center());
}

} // namespace kv

/*
 * Tells a PointerHold when the mouse enters, leaves or presses one of the watched widgets. The set
 * of widgets the pointer is in pairs the calls, so a repeated Enter or Leave is not reported
 * twice.
 */
#include "widgets/grids/pointerholdfilter.h"

#include "foundation/records/pointerhold.h"

#include <QEvent>
#include <QWidget>

namespace kv {

PointerHoldFilter::PointerHoldFilter(PointerHold *hold, QObject *parent) : QObject(parent), m_hold(hold)
{
}

void PointerHoldFilter::watch(QWidget *widget)
{
    if (!widget)
        return;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { left(gone); });
    // A widget already under the pointer may get no Enter event, so it is reported here.
    if (widget->isVisible() && widget->underMouse()) {
        m_inside.insert(widget);
        m_hold->pointerEntered();
    }
}

void PointerHoldFilter::left(QObject *widget)
{
    if (m_inside.remove(widget))
        m_hold->pointerLeft();
}

bool PointerHoldFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (!m_inside.contains(watched)) {
            m_inside.insert(watched);
            m_hold->pointerEntered();
        }
        break;
    // A hidden widget counts as left; a Leave that follows finds nothing to remove.
    case QEvent::Leave:
    case QEvent::Hide:
        left(watched);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_hold->pressed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv

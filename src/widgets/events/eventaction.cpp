/*
 * Each public function here builds an event filter that pairs a test on the event with an action
 * to run. The filter is a child of the watched object, so repeated calls on one object add
 * independent watchers.
 */
#include "widgets/events/eventaction.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace kv {

namespace {

class EventAction : public QObject
{
public:
    EventAction(QObject *watched, std::function<bool(QEvent *)> match, std::function<void()> action)
        : QObject(watched), m_match(std::move(match)), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the watched object does, so the action runs ahead of the
        // object's own handling.
        if (m_match(event))
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent *)> m_match;
    std::function<void()> m_action;
};

} // namespace

void onLeftRelease(QObject *watched, std::function<void()> action)
{
    new EventAction(
        watched,
        [](QEvent *e) {
            // The type is tested first, so the cast is reached only for a mouse event.
            return e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
        },
        std::move(action));
}

void onDoubleClick(QObject *watched, std::function<void()> action)
{
    new EventAction(
        watched, [](QEvent *e) { return e->type() == QEvent::MouseButtonDblClick; }, std::move(action));
}

void onMouseEnter(QObject *watched, std::function<void()> action)
{
    new EventAction(
        watched, [](QEvent *e) { return e->type() == QEvent::Enter; }, std::move(action));
}

} // namespace kv

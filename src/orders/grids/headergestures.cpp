/*
 * Watches the mouse on a table's header and calls the save callback once per gesture that moved or
 * resized a section. The event filter marks when a press is under way, and the header's signals
 * set the dirty flag only during that time.
 */
#include "orders/grids/headergestures.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace kv::orders {

HeaderGestureSaves::HeaderGestureSaves(QTableView *view, std::function<void()> save)
    : QObject(view), m_header(view->horizontalHeader()), m_save(std::move(save))
{
    m_header->viewport()->installEventFilter(this);
    const auto changed = [this] {
        if (m_pressed)
            m_dirty = true;
    };
    connect(m_header, &QHeaderView::sectionMoved, this, changed);
    connect(m_header, &QHeaderView::sectionResized, this, changed);
}

bool HeaderGestureSaves::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_header->viewport())
        return false;
    // Qt delivers the second press of a double click as its own event type, so both start a
    // gesture.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The header finishes the move or resize on this release; save after it has.
        QTimer::singleShot(0, this, [this] {
            m_pressed = false;
            if (!m_dirty)
                return;
            // Both flags are cleared before the callback, so a save starts from a clean state.
            m_dirty = false;
            m_save();
        });
    }
    return false;
}

} // namespace kv::orders

/*
 * Sends mouse-wheel notches to one chosen list of the page, wherever the mouse stands on it.
 * WheelRouter filters the application's events and offers each fitting notch to its route. The
 * page's route asks wheelTarget() for the list and then moves it. A notch that no list takes goes
 * on to the widget under the mouse.
 */
#include "intake/page/wheelroute.h"

#include "intake/page/frm_accept.h"

#include "foundation/system/log.h"
#include "widgets/grids/gridhelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv::intake {

WheelTarget wheelTarget(int flag, int pageTab, int addrSubPage, int addrListPage, bool optionsVisible)
{
    if (flag != 1)
        return WheelTarget::None;
    if (pageTab == 3 && addrSubPage == 2)
        return addrListPage == 0 ? WheelTarget::AddrWords : WheelTarget::AddrResults;
    if (pageTab == 4)
        return optionsVisible ? WheelTarget::Options : WheelTarget::Menu;
    return WheelTarget::None;
}

WheelRouter::WheelRouter(QWidget *window, const QString &name, std::function<bool(bool down)> route)
    : QObject(window), m_window(window), m_name(name), m_route(std::move(route))
{
    // On the application the filter sees the events of all widgets, so the children need no filter
    // of their own. Qt drops it when the router is destroyed with its window.
    qApp->installEventFilter(this);
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !m_window->isVisible())
        return QObject::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    // Objects that are not widgets and widgets of other windows pass through, so a dialog opened
    // over the page scrolls as usual.
    if (!w || !m_window->isAncestorOf(w))
        return QObject::eventFilter(watched, event);
    try {
        if (m_route(static_cast<QWheelEvent *>(event)->angleDelta().y() < 0))
            return true;
    } catch (const std::exception &e) {
        // After logging, control falls through to the default handling below, so an exception
        // never leaves the event filter.
        proc_WriteLog(m_name + QStringLiteral(".ApplicationEvents1Message Err : ") + QString::fromUtf8(e.what()));
    }
    return QObject::eventFilter(watched, event);
}

WheelRouter *installPageWheelRouter(TFRM_ACCEPT *page)
{
    return new WheelRouter(page, QStringLiteral("TFRM_ACCEPT"), [page](bool down) {
        // Looked up at each notch; a panel that is not found counts as closed, and the menu board
        // scrolls.
        const auto *options = page->findChild<QWidget *>(QStringLiteral("PNL_OPTION"));
        switch (wheelTarget(page->ApplicationEvents1Tag, page->cxPageControl1->currentIndex(),
                            page->addresses()->shownTabPage(), page->addresses()->shownListPage(),
                            options && options->isVisible())) {
        case WheelTarget::None:
            return false;
        case WheelTarget::AddrWords:
            page->addresses()->stepPlaces(down);
            break;
        case WheelTarget::AddrResults:
            page->addresses()->stepResults(down);
            break;
        case WheelTarget::Options:
            kv::grid::stepCurrentRow(page->findChild<QAbstractItemView *>(QStringLiteral("CTV_ADD_GOODS")), down);
            break;
        case WheelTarget::Menu:
            if (auto *menu = page->findChild<QScrollArea *>(QStringLiteral("cxScrollBox1")))
                menu->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                              : QAbstractSlider::SliderSingleStepSub);
            break;
        }
        // The notch counts as taken even when the list is at its end and cannot move further.
        return true;
    });
}

} // namespace kv::intake

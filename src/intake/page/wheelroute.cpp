#include "intake/page/wheelroute.h"

#include "intake/page/frm_accept.h"

#include "foundation/system/log.h"
#include "widgets/gridhelpers.h"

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

WheelRouter::WheelRouter(TFRM_ACCEPT *page) : QObject(page), m_page(page)
{
    qApp->installEventFilter(this);
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || m_page->ApplicationEvents1Tag != 1 || !m_page->isVisible())
        return QObject::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !m_page->isAncestorOf(w))
        return QObject::eventFilter(watched, event);
    try {
        const auto *options = m_page->findChild<QWidget *>(QStringLiteral("PNL_OPTION"));
        const WheelTarget t = wheelTarget(m_page->ApplicationEvents1Tag, m_page->cxPageControl1->currentIndex(),
                                          m_page->cxPageControl2->currentIndex(),
                                          m_page->cxPageControl4->currentIndex(), options && options->isVisible());
        const bool down = static_cast<QWheelEvent *>(event)->angleDelta().y() < 0; // turned towards the user
        switch (t) {
        case WheelTarget::None:
            return QObject::eventFilter(watched, event);
        case WheelTarget::AddrWords:
            kv::grid::stepCurrentRow(m_page->CTV_ADDR_WORD, down);
            break;
        case WheelTarget::AddrResults:
            kv::grid::stepCurrentRow(m_page->cxGridADDRGrpAll, down);
            break;
        case WheelTarget::Options:
            kv::grid::stepCurrentRow(m_page->findChild<QAbstractItemView *>(QStringLiteral("CTV_ADD_GOODS")), down);
            break;
        case WheelTarget::Menu:
            if (auto *menu = m_page->findChild<QScrollArea *>(QStringLiteral("cxScrollBox1")))
                menu->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                              : QAbstractSlider::SliderSingleStepSub);
            break;
        }
        return true;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TFRM_ACCEPT.ApplicationEvents1Message Err : ") + QString::fromUtf8(e.what()));
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kv::intake

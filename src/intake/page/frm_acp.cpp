/*
 * Hosts the intake windows as pages of one tab control and decides what comes to the front when
 * one closes. placeOnPage puts a window into its page, closeHostedPage hides the tab and brings up
 * the next visible one, and handToModifyPage opens an order's modify page before closing the page
 * that made it. Each close also arms the mouse filter, which for a short time swallows clicks near
 * the last recorded press.
 */
#include "intake/page/frm_acp.h"

#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "intake/page/intakerules.h"
#include "intake/page/intakeservices.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TFRM_ACP *FRM_ACP = nullptr;

TFRM_ACP::TFRM_ACP(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACP"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CCB_O2 = new QComboBox(this);
    CCB_O2->setObjectName(QStringLiteral("CCB_O2"));
    CCB_O2->hide();
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    for (int i = 0; i < pageCount; ++i) {
        auto *p = new QWidget(cxPageControl1);
        p->setObjectName(QStringLiteral("cxTabSheet%1").arg(i));
        auto *pl = new QVBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        // Pages are added in order and hiding a tab keeps its index, so page(i), setTabVisible and
        // setCurrentIndex can all take the same number.
        cxPageControl1->addTab(p, QString());
        cxPageControl1->setTabVisible(i, false);
    }
    layout->addWidget(cxPageControl1);
    // The host sees every mouse button event first, to hold the rest of a click that closed a page.
    qApp->installEventFilter(this);
}

QWidget *TFRM_ACP::page(int i) const
{
    return cxPageControl1->widget(i);
}

bool TFRM_ACP::holdingClicks() const
{
    // The timer is invalid until the first close, so nothing is held before then.
    return m_closedAt.isValid() && m_closedAt.elapsed() <= QApplication::doubleClickInterval();
}

void TFRM_ACP::holdClicksAfterClose()
{
    // Copied because m_lastPress moves on with later presses, while the held point has to stay
    // where the closing click was.
    m_heldAt = m_lastPress;
    m_closedAt.start();
}

bool TFRM_ACP::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter sits on the whole application, so events for objects outside this host pass
    // through untouched.
    if (!w || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    if (holdingClicks() && (at - m_heldAt).manhattanLength() <= QApplication::startDragDistance())
        return true;
    if (t != QEvent::MouseButtonRelease)
        m_lastPress = at;
    return QWidget::eventFilter(watched, event);
}

void TFRM_ACP::placeOnPage(int i, QWidget *window)
{
    QWidget *p = page(i);
    if (!p || !window)
        return;
    window->setParent(p);
    p->layout()->addWidget(window);
}

namespace kv::intake {

void closeHostedPage(QWidget *window, int tag, int giOrd, const QString &who)
{
    if (FRM_ACP && tag >= 0 && tag < TFRM_ACP::pageCount)
        FRM_ACP->cxPageControl1->setTabVisible(tag, false);
    window->hide();
    if (FRM_ACP)
        FRM_ACP->holdClicksAfterClose();
    if (FRM_ACP) {
        for (int i = 0; i < TFRM_ACP::pageCount; ++i)
            if (FRM_ACP->cxPageControl1->isTabVisible(i)) {
                FRM_ACP->cxPageControl1->setCurrentIndex(i);
                return;
            }
    }
    const QString screen = returnScreenName(giOrd);
    if (screen.isEmpty())
        return;
    if (IntakeDesk *desk = intakeDesk())
        desk->returnToScreen(screen);
    else
        proc_WriteLog(who + QStringLiteral(".proc_Close_Page: no screen to return to"));
}

bool handToModifyPage(const MadeOrder &order, const QList<BasketLine> &goods, const std::function<void()> &closePage)
{
    IntakeDesk *desk = intakeDesk();
    if (!desk) {
        kv::reportMissingService(QStringLiteral("intake.desk"));
        return false;
    }
    if (!desk->openMadeOrder(order, goods))
        return false;
    // Read before closePage runs, because closeHostedPage brings the first visible tab forward.
    // With modify page 5 current and page 0 still open, closing page 2 would leave page 0 in
    // front; the saved index puts 5 back.
    const int modifyTab = FRM_ACP ? FRM_ACP->cxPageControl1->currentIndex() : -1;
    closePage();
    if (FRM_ACP && modifyTab >= 0)
        FRM_ACP->cxPageControl1->setCurrentIndex(modifyTab);
    return true;
}

} // namespace kv::intake

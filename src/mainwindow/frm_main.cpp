/*
 * Hosts the work screens in a stacked widget and runs the login when the window is shown before
 * start-up is done. showEvent queues FormShow, which lets Tag decide between closing, doing
 * nothing and calling loginHook. A failed login sets Tag to 99 and closes the window, otherwise
 * Tag becomes 1.
 */
#include "mainwindow/frm_main.h"

#include <QShowEvent>

TFRM_MAIN *FRM_MAIN = nullptr;

namespace kv {
std::function<bool()> loginHook;
} // namespace kv

TFRM_MAIN::TFRM_MAIN(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FRM_MAIN"));
    setWindowTitle(QStringLiteral("켈보라관리자"));
    pnlMainBoard = new QStackedWidget(this);
    pnlMainBoard->setObjectName(QStringLiteral("pnlMainBoard"));
    setCentralWidget(pnlMainBoard);
    resize(1280, 800);
}

TFRM_MAIN::~TFRM_MAIN() = default;

void TFRM_MAIN::addWorkScreen(QWidget *screen)
{
    pnlMainBoard->addWidget(screen);
}

void TFRM_MAIN::showWorkScreen(QWidget *screen)
{
    pnlMainBoard->setCurrentWidget(screen);
}

void TFRM_MAIN::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs modal windows; let the show itself finish first.
    if (!m_showQueued && !event->spontaneous()) {
        // A second show before the timer fires must not queue FormShow twice.
        m_showQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_showQueued = false;
            FormShow();
        });
    }
}

void TFRM_MAIN::FormShow()
{
    if (Tag == 99) {
        close();
        return;
    }
    if (Tag == 1)
        return;
    Tag = 0;
    if (kv::loginHook && !kv::loginHook()) {
        Tag = 99;
        close();
        return;
    }
    Tag = 1;
}

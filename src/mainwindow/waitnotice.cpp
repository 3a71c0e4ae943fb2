#include "waitnotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace kv {

WidgetWaitPresenter::~WidgetWaitPresenter()
{
    end();
    if (QCoreApplication::instance())
        delete m_notice.data();
}

void WidgetWaitPresenter::begin(const QString &what, int timeoutMs)
{
    Q_UNUSED(what);
    Q_UNUSED(timeoutMs);
    if (m_busy)
        return;
    m_busy = true;
    m_repainted = -1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WidgetWaitPresenter::tick(qint64 elapsedMs)
{
    if (m_repainted >= 0 && elapsedMs - m_repainted < kRepaintMs)
        return;
    m_repainted = elapsedMs;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->isVisible() && w != m_notice)
            w->update();
}

void WidgetWaitPresenter::showNotice(const QString &text)
{
    if (text.isEmpty()) {
        if (m_notice)
            m_notice->hide();
        return;
    }
    if (!m_notice) {
        auto *label = new QLabel;
        label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setObjectName(QStringLiteral("serverWaitNotice"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setMargin(14);
        label->setStyleSheet(
            QStringLiteral("QLabel { background: #fffbe6; color: #202020; border: 1px solid #a08a3c; }"));
        m_notice = label;
    }
    const bool appearing = !m_notice->isVisible();
    QPoint centre = m_notice->geometry().center();
    if (appearing) {
        if (const QWidget *active = QApplication::activeWindow())
            centre = active->frameGeometry().center();
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            centre = screen->availableGeometry().center();
    }
    m_notice->setText(text);
    m_notice->adjustSize();
    QRect box = m_notice->rect();
    box.moveCenter(centre);
    m_notice->move(box.topLeft());
    if (appearing)
        m_notice->show();
}

void WidgetWaitPresenter::end()
{
    if (m_notice)
        m_notice->hide();
    if (!m_busy)
        return;
    m_busy = false;
    if (QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace kv

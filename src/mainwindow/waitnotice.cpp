/*
 * Turns the stages of a wait into a busy cursor, regular repaints and a small label window. begin
 * sets the cursor, tick asks for repaints, showNotice sets the label's text, and end takes cursor
 * and label away. Whether the label is visible is decided in placeNotice, from m_text and the open
 * message boxes; BoxWatch calls it whenever a box shows or hides, so it does not depend on the
 * next tick.
 */
#include "waitnotice.h"

#include "widgets/dialogs/msgboxform.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace kv {

namespace {

bool isMessageBox(const QObject *o)
{
    return qobject_cast<const MsgBoxForm *>(o) != nullptr;
}

// Whether a message box other than `leaving` is shown.
bool boxShown(const QObject *leaving)
{
    if (!QCoreApplication::instance())
        return false;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const QWidget *w : tops)
        if (w != leaving && w->isVisible() && isMessageBox(w))
            return true;
    return false;
}

} // namespace

// Hears every box come and go, so that the notice gives way the moment a box shows (a box that comes up
// inside a wait's event round runs its own loop, and the wait's ticks stop meanwhile).
class WidgetWaitPresenter::BoxWatch : public QObject
{
public:
    explicit BoxWatch(WidgetWaitPresenter *presenter) : m_presenter(presenter)
    {
        if (qApp)
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A box being hidden is named as leaving, so that it does not count as open whatever its
        // own state says at that moment.
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() && isMessageBox(watched))
            m_presenter->placeNotice(type == QEvent::Hide ? watched : nullptr);
        // Only listens: returning true would keep the event from the box.
        return false;
    }

private:
    WidgetWaitPresenter *m_presenter;
};

WidgetWaitPresenter::WidgetWaitPresenter() = default;

WidgetWaitPresenter::~WidgetWaitPresenter()
{
    // The watch goes first, so that no box event can reach the presenter while it is being taken
    // down.
    m_boxWatch.reset();
    end();
    if (QCoreApplication::instance())
        delete m_notice.data();
}

bool WidgetWaitPresenter::messageBoxOpen()
{
    return boxShown(nullptr);
}

void WidgetWaitPresenter::placeNotice(const QObject *leavingBox)
{
    if (!m_notice)
        return;
    const bool wanted = !m_text.isEmpty() && !boxShown(leavingBox);
    if (wanted == m_notice->isVisible())
        return;
    if (wanted)
        m_notice->show();
    else
        m_notice->hide();
}

void WidgetWaitPresenter::begin(const QString &what, int timeoutMs)
{
    Q_UNUSED(what);
    Q_UNUSED(timeoutMs);
    // A second begin before end is ignored. Override cursors stack, and end removes just one.
    if (m_busy)
        return;
    m_busy = true;
    m_repainted = -1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WidgetWaitPresenter::tick(qint64 elapsedMs)
{
    // The first tick of a wait always repaints; after that, ticks at 0, 100 and 250 ms repaint at
    // 0 and 250.
    if (m_repainted >= 0 && elapsedMs - m_repainted < kRepaintMs)
        return;
    m_repainted = elapsedMs;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (w->isVisible() && w != m_notice)
            w->update();
    placeNotice();
}

void WidgetWaitPresenter::showNotice(const QString &text)
{
    m_text = text;
    if (text.isEmpty()) {
        if (m_notice)
            m_notice->hide();
        return;
    }
    if (!m_boxWatch)
        m_boxWatch = std::make_unique<BoxWatch>(this);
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
    // A notice already on screen keeps its centre, so a longer text grows evenly to both sides
    // instead of jumping to another window.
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
        placeNotice();
}

void WidgetWaitPresenter::end()
{
    // Cleared even when no wait is running, so that a box closing later cannot bring the notice
    // back.
    m_text.clear();
    if (m_notice)
        m_notice->hide();
    // Without a matching begin there is no cursor of ours to restore, and restoring would remove
    // someone else's.
    if (!m_busy)
        return;
    m_busy = false;
    if (QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace kv

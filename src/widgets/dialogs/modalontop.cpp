/*
 * Raises the active modal dialog again whenever another window of the application is shown over
 * it. A single filter on the application object sees the show events, drops the irrelevant ones at
 * once and puts off the rest until control is back in the event loop. Only then does
 * raisesModalAgain decide, with the windows in their settled state.
 */
#include "widgets/dialogs/modalontop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kv {

namespace {

class ModalOnTop : public QObject
{
public:
    ModalOnTop(std::function<void(QWidget *)> raise, QObject *parent) : QObject(parent), m_raise(std::move(raise)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *shown = static_cast<QWidget *>(watched);
        if (!shown->isWindow() || !QApplication::activeModalWidget())
            return false;
        // After the show (and the raise that usually follows it) is done; a dialog shown now becomes the
        // modal one only then.
        QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(shown)] {
            // Asked again here because the dialog may have closed since the show event; a null is
            // turned down by raisesModalAgain. The guard w covers a shown window that was deleted
            // in between.
            QWidget *modal = QApplication::activeModalWidget();
            if (w && w->isVisible() && raisesModalAgain(w, modal))
                m_raise(modal);
        });
        // The event is only observed, so it goes on to its receiver in every case.
        return false;
    }

private:
    std::function<void(QWidget *)> m_raise;
};

} // namespace

bool raisesModalAgain(const QWidget *shown, const QWidget *modal)
{
    if (!shown || !modal || shown == modal || !shown->isWindow() || !modal->isVisible() || shown->isModal())
        return false;
    const Qt::WindowType type = shown->windowType();
    // Qt::Tool is not in this list: a tool window is left alone only when the parent walk below
    // finds the dialog among its owners.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    // parentWidget() crosses window borders, so a window opened from a child of the dialog also
    // counts as the dialog's own.
    for (const QWidget *p = shown->parentWidget(); p; p = p->parentWidget())
        if (p == modal)
            return false;
    return true;
}

QObject *installModalOnTop(std::function<void(QWidget *)> raise)
{
    // The guard empties when the application object deletes the filter, so a later application
    // gets a new one. While a filter exists, a further call returns it and ignores its raise
    // argument.
    static QPointer<QObject> filter;
    if (!filter && qApp) {
        if (!raise)
            raise = [](QWidget *w) { w->raise(); };
        filter = new ModalOnTop(std::move(raise), qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

} // namespace kv

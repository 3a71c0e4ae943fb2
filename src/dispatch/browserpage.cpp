#include "dispatch/browserpage.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWebEngineView>

namespace kv::dispatch {

BrowserPage::BrowserPage(QWebEngineView *view, QWidget *keyTarget) : kv::WebViewSink(view), m_keyTarget(keyTarget)
{
    connect(this, &kv::WebViewSink::dialogText, this, &BrowserPage::alertText);
    // Connected before any outside receiver: the focus proxy is watched before the board hears of the load.
    connect(this, &kv::WebViewSink::loadFinished, this, &BrowserPage::watchFocusProxy);
    view->installEventFilter(this);
    watchFocusProxy();
}

void BrowserPage::watchFocusProxy()
{
    QWidget *proxy = view()->focusProxy();
    if (!proxy || proxy == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    proxy->installEventFilter(this);
    m_watched = proxy;
}

bool BrowserPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, &BrowserPage::watchFocusProxy, Qt::QueuedConnection);
        return false;
    }
    // Presses only: releases and the shortcut probes that precede a press would hand the same key on
    // again. The key is the key pressed, never a character code read as a key.
    if (watched == m_watched && event->type() == QEvent::KeyPress && m_keyTarget) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(m_keyTarget, &copy);
    }
    return false;
}

} // namespace kv::dispatch

#include "dispatch/browserpage.h"

#include "widgets/webpost.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kv::dispatch {

namespace {

// A page whose alerts are read, never shown.
class AlertPage : public QWebEnginePage
{
public:
    AlertPage(QObject *parent, std::function<void(const QString &)> onAlert)
        : QWebEnginePage(parent), m_onAlert(std::move(onAlert))
    {
    }

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override { m_onAlert(msg); }

private:
    std::function<void(const QString &)> m_onAlert;
};

} // namespace

BrowserPage::BrowserPage(QWebEngineView *view, QWidget *keyTarget) : m_view(view), m_keyTarget(keyTarget)
{
    auto *page = new AlertPage(view, [this](const QString &text) {
        // Answered after the page's own script returns: the board's handling may call into the page.
        QMetaObject::invokeMethod(
            this, [this, text] { emit alertText(text); }, Qt::QueuedConnection);
    });
    view->setPage(page);
    connect(page, &QWebEnginePage::loadStarted, this, &BrowserPage::loadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, [this] {
        watchFocusProxy();
        emit loadFinished();
    });
    view->installEventFilter(this);
    watchFocusProxy();
}

void BrowserPage::runScript(const QString &statement)
{
    m_view->page()->runJavaScript(statement);
}

void BrowserPage::postPage(const QUrl &url, const QByteArray &body)
{
    m_view->load(kv::postRequest(url, body));
}

void BrowserPage::stopLoad()
{
    m_view->stop();
}

void BrowserPage::watchFocusProxy()
{
    QWidget *proxy = m_view->focusProxy();
    if (!proxy || proxy == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    proxy->installEventFilter(this);
    m_watched = proxy;
}

bool BrowserPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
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
